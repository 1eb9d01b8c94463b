#pragma once

// Files the tests write and read back. They go through Qt alone, so that a test never leans on
// the program's own file code that it checks.

#include <QByteArray>
#include <QString>

// The whole file, or "<missing>" when it cannot be read, which no content a test expects equals.
QByteArray ReadFileBytes(const QString& path);

// Writes the bytes as the whole file. A file that cannot be written fails the running test,
// naming the file; answers whether every byte was written.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
