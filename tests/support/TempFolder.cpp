/*
 * Answers the path even when the write failed, which WriteFileBytes reports itself.
 */
#include "support/TempFolder.h"

#include "support/TestFiles.h"

QString TTempFolder::Write(const QString& name, const QByteArray& bytes) const {
    const QString path = Path(name);
    WriteFileBytes(path, bytes);
    return path;
}
