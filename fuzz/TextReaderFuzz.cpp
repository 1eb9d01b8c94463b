// libFuzzer target over the component text form reader. Any input must either parse or raise;
// what parses must render back to text that reads as the same binary form once normalized.
#include "kernel/Encoding.h"
#include "kernel/TextForm.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = DecodeSingleByte(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QByteArray binary;
    try {
        binary = TextToBinary(text);
    } catch (const Exception&) {
        return 0;
    }
    // Text written by BinaryToText is the normal form: it must read and render unchanged.
    const QString normal = BinaryToText(binary);
    if (BinaryToText(TextToBinary(normal)) != normal) std::abort();
    return 0;
}
