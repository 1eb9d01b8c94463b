#pragma once

#include "kernel/Exceptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <limits>

// Every file the program reads or writes as a whole goes through these two, so that every file
// error reads the same: "Cannot read file PATH: REASON" or "Cannot write file PATH: REASON".

// The most a reader takes in, checked before reading and again while reading (a pipe has no
// size). Graphs and the program's other XML documents may be as large as the XML parser takes.
constexpr qint64 kMaxDocumentFileBytes = std::numeric_limits<int>::max();
// Files that are decoded whole in memory: component text and binary forms, string lists and
// Prolog source. Their decoded forms take a few times as much.
constexpr qint64 kMaxTextFileBytes = 64 * 1024 * 1024;

// The file's bytes. A missing or unreadable file, a folder, a device or socket (only regular
// files and pipes are read), or a file larger than `maxBytes` raises EFileError.
QByteArray ReadWholeFile(const QString& fileName, qint64 maxBytes = kMaxTextFileBytes);

// Raises the writers' EFileError when the name reaches an existing file that is not a regular
// one: a folder, or a device, pipe or socket, which a regular file would cut off from whoever
// reads it. The writers check it themselves; a caller may check before doing its work.
void RequireReplaceableFile(const QString& fileName);

// Replaces the file by `bytes` atomically: the bytes go to a new file beside it, which is
// flushed to the disk and then renamed over the old one. On any error (a full disk, a missing
// folder, no permission, a file that is not a regular one) the old file stays as it was, the new
// one is removed and EFileError is raised. A symbolic link is followed: the file it names is
// replaced and the link stays. A replaced file keeps its permissions. New files that writers
// killed before they ended left beside the file are removed.
void WriteWholeFile(const QString& fileName, const QByteArray& bytes);

// Reads a file piece by piece, with the checks and messages of ReadWholeFile, so that a large
// file need not be held in memory whole.
class TFileReader {
public:
    // A missing or unreadable file, a folder, a device or socket, or a file larger than
    // `maxBytes` raises EFileError.
    explicit TFileReader(const QString& fileName, qint64 maxBytes = kMaxTextFileBytes);
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    // Reads up to `size` bytes and answers how many; 0 at the end of the file. A read error, or
    // more than `maxBytes` in all, raises EFileError.
    qsizetype Read(char* data, qsizetype size);
    // The size of a regular file when it was opened; -1 for other files.
    qint64 Size() const { return size_; }

private:
    [[noreturn]] void TooLarge() const;

    QString fileName_;
    qint64 maxBytes_;
    int fd_ = -1;
    qint64 size_ = -1;
    qint64 read_ = 0;
};

// Writes a file as WriteWholeFile does, piece by piece: the pieces go to a new file beside it,
// and Commit() flushes it to the disk and renames it over the old one. A writer that is
// destroyed uncommitted, by an error or otherwise, removes the new file and leaves the old one
// as it was. Errors raise EFileError.
class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(const QString& fileName);
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    void Write(QByteArrayView bytes);
    void Commit();

private:
    QString fileName_;
    QString target_;
    QByteArray newPath_;
    int fd_ = -1;
};

// The texts of the two kinds of file error, for errors met outside these functions; the name is
// escaped as EscapeControls does, so that the message stays one printable line.
QString FileReadErrorText(const QString& fileName, const QString& reason);
QString FileWriteErrorText(const QString& fileName, const QString& reason);
