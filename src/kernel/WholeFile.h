#pragma once

#include "kernel/Exceptions.h"

#include <QByteArray>
#include <QString>

#include <limits>

// Every file the program reads or writes as a whole goes through these two, so that every file
// error reads the same: "Cannot read file PATH: REASON" or "Cannot write file PATH: REASON".

// The file's bytes. A missing or unreadable file, a folder, or a file larger than `maxBytes`
// raises EFileError.
QByteArray ReadWholeFile(const QString& fileName, qint64 maxBytes = std::numeric_limits<qint64>::max());

// Replaces the file by `bytes` atomically: the bytes go to a new file beside it, which is
// flushed to the disk and then renamed over the old one. On any error (a full disk, a missing
// folder, no permission) the old file stays as it was, the new one is removed and EFileError
// is raised. A symbolic link is followed: the file it names is replaced and the link stays.
// A replaced file keeps its permissions.
void WriteWholeFile(const QString& fileName, const QByteArray& bytes);

// The texts of the two kinds of file error, for errors met outside these functions.
QString FileReadErrorText(const QString& fileName, const QString& reason);
QString FileWriteErrorText(const QString& fileName, const QString& reason);
