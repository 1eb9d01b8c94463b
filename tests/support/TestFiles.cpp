/*
 * Reads and writes whole files through QFile, turning failures into a marker value or a test
 * failure.
 */
#include "support/TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure, not only a file that would not open.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (!written) ADD_FAILURE() << "cannot write " << qPrintable(path) << ": " << qPrintable(file.errorString());
    return written;
}
