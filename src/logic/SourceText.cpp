#include "logic/SourceText.h"

#include "logic/SwiHandles.h"

#include "kernel/Encoding.h"
#include "kernel/WholeFile.h"

#include <QStringDecoder>

QString DecodePrologSource(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Default);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return DecodeSingleByte(bytes, TCodePage::Windows1251);
}

namespace {

foreign_t ReadSource(term_t file, term_t text) {
    QString path;
    if (!SwiText::Get(file, CVT_ATOM | CVT_STRING, path)) return PL_type_error("text", file);
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const EFileError&) {
        return PL_existence_error("source_sink", file);
    }
    return SwiText::Unify(text, PL_STRING, DecodePrologSource(bytes));
}

}  // namespace

void RegisterSourceReader() {
    PL_register_foreign_in_module("vllib", "vl_read_source", 2, reinterpret_cast<pl_function_t>(&ReadSource), 0);
}
