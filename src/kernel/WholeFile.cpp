#include "kernel/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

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

}  // namespace

QString FileReadErrorText(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot read file %1: %2").arg(fileName, reason);
}

QString FileWriteErrorText(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot write file %1: %2").arg(fileName, reason);
}

TFileReader::TFileReader(const QString& fileName, qint64 maxBytes) : fileName_(fileName), maxBytes_(maxBytes) {
    fd_ = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) ReadFailed(fileName, errno);
    auto closeOnError = qScopeGuard([this] { ::close(fd_); });
    struct stat status {};
    if (::fstat(fd_, &status) != 0) ReadFailed(fileName, errno);
    if (S_ISDIR(status.st_mode)) ReadFailed(fileName, EISDIR);
    // A device such as /dev/zero never ends; a pipe does, and the bound holds while it is read.
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode))
        throw EFileError(FileReadErrorText(fileName, QStringLiteral("not a regular file")));
    if (S_ISREG(status.st_mode)) size_ = status.st_size;
    if (size_ > maxBytes_) TooLarge();
    closeOnError.dismiss();
}

TFileReader::~TFileReader() {
    if (fd_ >= 0) ::close(fd_);
}

void TFileReader::TooLarge() const {
    throw EFileError(FileReadErrorText(fileName_, QStringLiteral("larger than ") + SizeText(maxBytes_)));
}

qsizetype TFileReader::Read(char* data, qsizetype size) {
    for (;;) {
        const ssize_t got = ::read(fd_, data, static_cast<size_t>(size));
        if (got < 0) {
            if (errno == EINTR) continue;
            ReadFailed(fileName_, errno);
        }
        if (got > maxBytes_ - read_) TooLarge();
        read_ += got;
        return got;
    }
}

QByteArray ReadWholeFile(const QString& fileName, qint64 maxBytes) {
    TFileReader reader(fileName, maxBytes);
    QByteArray bytes;
    if (reader.Size() >= 0) bytes.reserve(static_cast<qsizetype>(reader.Size()));
    char chunk[65536];
    while (const qsizetype got = reader.Read(chunk, sizeof chunk)) bytes.append(chunk, got);
    return bytes;
}

TAtomicFileWriter::TAtomicFileWriter(const QString& fileName) : fileName_(fileName), target_(WriteTarget(fileName)) {
    fd_ = CreateNewFile(fileName_, target_, newPath_);
    auto removeOnError = qScopeGuard([this] {
        ::close(fd_);
        ::unlink(newPath_.constData());
    });
    struct stat old {};
    if (::stat(QFile::encodeName(target_).constData(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd_, old.st_mode & 07777) != 0)
        WriteFailed(fileName_, errno);
    removeOnError.dismiss();
}

TAtomicFileWriter::~TAtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!newPath_.isEmpty()) ::unlink(newPath_.constData());
}

void TAtomicFileWriter::Write(QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype size = bytes.size();
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<size_t>(std::min<qsizetype>(size, 1 << 30)));
        if (written < 0) {
            if (errno == EINTR) continue;
            WriteFailed(fileName_, errno);
        }
        if (written == 0) WriteFailed(fileName_, EIO);
        data += written;
        size -= written;
    }
}

void TAtomicFileWriter::Commit() {
    if (::fsync(fd_) != 0) WriteFailed(fileName_, errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) WriteFailed(fileName_, errno);
    if (::rename(newPath_.constData(), QFile::encodeName(target_).constData()) != 0) WriteFailed(fileName_, errno);
    newPath_.clear();
}

void WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    TAtomicFileWriter file(fileName);
    file.Write(bytes);
    file.Commit();
}
