#include "kernel/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

QString ReasonOf(int error) { return QString::fromStdString(std::generic_category().message(error)); }

[[noreturn]] void ReadFailed(const QString& fileName, int error) {
    throw EFileError(FileReadErrorText(fileName, ReasonOf(error)));
}

[[noreturn]] void WriteFailed(const QString& fileName, int error) {
    throw EFileError(FileWriteErrorText(fileName, ReasonOf(error)));
}

QString SizeText(qint64 bytes) {
    constexpr qint64 kMB = 1024 * 1024;
    return bytes % kMB == 0 ? QStringLiteral("%1 MB").arg(bytes / kMB) : QStringLiteral("%1 bytes").arg(bytes);
}

// Closes a descriptor when the scope ends, however it ends.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now and answers errno of a failed close, 0 when it succeeded.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// The new file of a write: removed when the scope ends unless it has been renamed over the
// old one.
class TNewFile {
public:
    explicit TNewFile(QByteArray path) : path_(std::move(path)) {}
    ~TNewFile() {
        if (!path_.isEmpty()) ::unlink(path_.constData());
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    const QByteArray& Path() const { return path_; }
    void Committed() { path_.clear(); }

private:
    QByteArray path_;
};

// The file a write replaces: a symbolic link stands for the file it names.
QString WriteTarget(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isSymLink()) return fileName;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// A new, empty file in the target's folder under a name nobody else uses.
int CreateNewFile(const QString& fileName, const QString& target, QByteArray& path) {
    const QFileInfo info(target);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = QFile::encodeName(stem + QString::number(QRandomGenerator::global()->generate64(), 36) +
                                 QStringLiteral(".tmp"));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) WriteFailed(fileName, errno);
    }
    WriteFailed(fileName, EEXIST);
}

void WriteAll(const QString& fileName, int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(std::min<qint64>(left, 1 << 30)));
        if (written < 0) {
            if (errno == EINTR) continue;
            WriteFailed(fileName, errno);
        }
        if (written == 0) WriteFailed(fileName, EIO);
        data += written;
        left -= written;
    }
}

}  // namespace

QString FileReadErrorText(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot read file %1: %2").arg(fileName, reason);
}

QString FileWriteErrorText(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot write file %1: %2").arg(fileName, reason);
}

QByteArray ReadWholeFile(const QString& fileName, qint64 maxBytes) {
    TFileDescriptor fd(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) ReadFailed(fileName, errno);
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) ReadFailed(fileName, errno);
    if (S_ISDIR(status.st_mode)) ReadFailed(fileName, EISDIR);
    const auto tooLarge = [&] {
        throw EFileError(FileReadErrorText(fileName, QStringLiteral("larger than ") + SizeText(maxBytes)));
    };
    if (S_ISREG(status.st_mode) && status.st_size > maxBytes) tooLarge();
    QByteArray bytes;
    if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<qsizetype>(status.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            ReadFailed(fileName, errno);
        }
        if (got == 0) break;
        if (got > maxBytes - bytes.size()) tooLarge();
        bytes.append(chunk, got);
    }
    return bytes;
}

void WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    const QString target = WriteTarget(fileName);
    QByteArray path;
    TFileDescriptor fd(CreateNewFile(fileName, target, path));
    TNewFile newFile(path);
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd.Get(), old.st_mode & 07777) != 0)
        WriteFailed(fileName, errno);
    WriteAll(fileName, fd.Get(), bytes);
    if (::fsync(fd.Get()) != 0) WriteFailed(fileName, errno);
    if (const int error = fd.Close()) WriteFailed(fileName, error);
    if (::rename(newFile.Path().constData(), QFile::encodeName(target).constData()) != 0) WriteFailed(fileName, errno);
    newFile.Committed();
}
