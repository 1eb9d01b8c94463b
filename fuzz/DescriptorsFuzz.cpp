// libFuzzer target over the reader of property descriptor files. Any input must either read or
// raise; what reads must save and read back to the same descriptors.
#include "kernel/XmlDocument.h"
#include "props/PropsDescrs.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

bool Same(const TkvPropsDescrs& a, const TkvPropsDescrs& b) {
    if (a.ClassCount() != b.ClassCount()) return false;
    for (int cls = 0; cls < a.ClassCount(); ++cls) {
        if (a.ClassName(cls) != b.ClassName(cls) || a.RecordCount(cls) != b.RecordCount(cls)) return false;
        for (int i = 0; i < a.RecordCount(cls); ++i) {
            const TkvPropDescrRec &x = a.Record(cls, i), &y = b.Record(cls, i);
            if (x.Name != y.Name || x.AlterName != y.AlterName || x.Hint != y.Hint || x.Visible != y.Visible) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TkvPropsDescrs read;
    try {
        TXmlDocument document;
        document.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        read.LoadFromXML(document);
    } catch (const Exception&) {
        return 0;
    }
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("descriptors.vpd"));
    read.SaveToFile(file);
    TkvPropsDescrs again;
    again.LoadFromFile(file);
    if (!Same(read, again)) std::abort();
    return 0;
}
