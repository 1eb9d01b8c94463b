// libFuzzer target over the binary component form: the text converter, the component reader
// and the reader of component sequences. Malformed input must raise, never crash or hang, and
// the text written for any input that converts must convert back.
#include "kernel/Component.h"
#include "kernel/Filer.h"
#include "kernel/KernelClasses.h"
#include "kernel/TextForm.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    RegisterKernelClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // What bin2text writes, text2bin reads back to the same text.
    QString text;
    try {
        text = BinaryToText(bytes);
    } catch (const Exception&) {
    }
    if (!text.isEmpty() && BinaryToText(TextToBinary(text)) != text) std::abort();
    try {
        TReader reader(bytes);
        std::unique_ptr<TComponent> root(reader.ReadRootComponent(nullptr));
    } catch (const Exception&) {
    }
    try {
        TComponent owner;
        TReader reader(bytes);
        reader.ReadComponents(&owner, {});
    } catch (const Exception&) {
    }
    return 0;
}
