#include "logic/SourceText.h"

#include "logic/SwiForeign.h"
#include "logic/SwiHandles.h"

#include "kernel/Encoding.h"
#include "kernel/WholeFile.h"

#include <QFileInfo>
#include <QStringDecoder>

QString DecodePrologSource(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Default);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return DecodeSingleByte(bytes, TCodePage::Windows1251);
}

namespace {

// Unifies `text` with the file's text as `decode` reads its bytes.
template <QString (*Decode)(const QByteArray&)>
foreign_t ReadFileText(term_t t0, int, control_t) {
    const term_t file = t0;
    const term_t text = t0 + 1;
    QString path;
    if (!SwiText::Get(file, CVT_ATOM | CVT_STRING, path)) return PL_type_error("text", file);
    if (!QFileInfo::exists(path)) return PL_existence_error("source_sink", file);
    // Within the bound of every file read whole; a larger or unreadable one is the guard's error.
    return SwiText::Unify(text, PL_STRING, Decode(ReadWholeFile(path, kMaxTextFileBytes)));
}

QString DecodeGraphFile(const QByteArray& bytes) { return DecodeSingleByte(bytes, TCodePage::Windows1251); }

}  // namespace

bool RegisterSourceReaders() {
    return RegisterGuardedForeign<ReadFileText<DecodePrologSource>>("vllib", "vl_read_source", 2) &&
           RegisterGuardedForeign<ReadFileText<DecodeGraphFile>>("vllib", "vl_read_graph_file", 2);
}
