/*
 * Reads whole files under a byte limit, and replaces whole files so the target never holds a
 * half-written one. TFileReader opens and checks the file, and its Read counts every byte against
 * the limit; ReadWholeFile calls Read until it returns 0. TAtomicFileWriter writes into a new
 * locked file beside the target, and Commit flushes it and renames it over the target. Until
 * Commit succeeds the target is untouched, and the destructor deletes the new file.
 */
#include "kernel/WholeFile.h"

#include "kernel/FileNames.h"
#include "kernel/TextEscape.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// The folder part of a path ("." for a bare name) and the name after it.
QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "a.dfm" gives ".", "/a.dfm" gives "/" and "dir/a.dfm" gives "dir".
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString SizeText(qint64 bytes) {
    constexpr qint64 kMB = 1024 * 1024;
    return bytes % kMB == 0 ? QStringLiteral("%1 MB").arg(bytes / kMB) : QStringLiteral("%1 bytes").arg(bytes);
}

// The file a write replaces: a symbolic link stands for the file it names.
QString WriteTarget(const QString& fileName) {
    const QByteArray path = EncodeFileName(fileName);
    struct stat status {};
    // Anything that is not itself a symbolic link, a missing file included, is written under its
    // own name.
    if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return fileName;
    // realpath follows every link in the chain and returns a buffer from malloc, hence the free.
    if (char* real = ::realpath(path.constData(), nullptr)) {
        const QString target = DecodeFileName(real);
        std::free(real);
        return target;
    }
    // A link to a file that does not exist yet: the write makes that file.
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
    if (length <= 0) return fileName;
    target.truncate(length);
    const QString named = DecodeFileName(target);
    // A relative link is read from the link's folder: "dir/link" naming "out.dfm" gives
    // "dir/out.dfm".
    return named.startsWith(QLatin1Char('/')) ? named : FolderOf(fileName) + QLatin1Char('/') + named;
}

// The writers' new files are named "." + the file's name + "." + a random base-36 number +
// ".tmp", and each writer holds a lock on its own while it lives. One whose lock is free was
// left by a writer that was killed, and goes.
bool IsNewFileName(const QString& entry, const QString& prefix) {
    static const QRegularExpression kRandom(QStringLiteral("^[0-9a-z]+$"));
    if (!entry.startsWith(prefix) || !entry.endsWith(QLatin1String(".tmp"))) return false;
    // Only the part between the prefix and ".tmp" is matched. It must be lowercase base-36 digits
    // as QString::number writes them, for example ".a.dfm.k3x9q.tmp" for prefix ".a.dfm.".
    return kRandom.match(QStringView(entry).sliced(prefix.size(), entry.size() - prefix.size() - 4)).hasMatch();
}

void RemoveLeftNewFiles(const QString& folder, const QString& prefix) {
    DIR* dir = ::opendir(EncodeFileName(folder).constData());
    if (!dir) return;
    const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsNewFileName(DecodeFileName(entry->d_name), prefix)) continue;
        const QByteArray path = EncodeFileName(folder) + '/' + entry->d_name;
        // O_NOFOLLOW keeps a link from being opened in place of the file. O_NONBLOCK keeps a FIFO
        // with a matching name from blocking the open.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat status {};
        // The non-blocking lock is granted only when no living writer holds the file, so files of
        // running writers stay. Any failure just skips the entry.
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// A new, empty file in the target's folder under a name nobody else uses, locked while it lives.
int CreateNewFile(const QString& fileName, const QString& target, QByteArray& path) {
    // The new file sits in the target's folder so the rename in Commit stays on one file system.
    const QString folder = FolderOf(target);
    const QString prefix = QLatin1Char('.') + NameOf(target) + QLatin1Char('.');
    RemoveLeftNewFiles(folder, prefix);
    // O_EXCL fails with EEXIST when the name is taken, so a clash draws another random name. Any
    // other error ends the write at once, and 100 clashes in a row are reported as EEXIST. The
    // lock lasts as long as the descriptor, which marks the file as live.
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = EncodeFileName(folder + QLatin1Char('/') + prefix +
                              QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp"));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST) WriteFailed(fileName, errno);
    }
    WriteFailed(fileName, EEXIST);
}

}  // namespace

QString FileReadErrorText(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot read file %1: %2").arg(EscapeControls(fileName), reason);
}

QString FileWriteErrorText(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot write file %1: %2").arg(EscapeControls(fileName), reason);
}

TFileReader::TFileReader(const QString& fileName, qint64 maxBytes) : fileName_(fileName), maxBytes_(maxBytes) {
    fd_ = ::open(EncodeFileName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) ReadFailed(fileName, errno);
    // The destructor does not run when the constructor throws, so the guard closes the descriptor
    // on each failed check.
    auto closeOnError = qScopeGuard([this] { ::close(fd_); });
    struct stat status {};
    if (::fstat(fd_, &status) != 0) ReadFailed(fileName, errno);
    if (S_ISDIR(status.st_mode)) ReadFailed(fileName, EISDIR);
    // A device such as /dev/zero never ends; a pipe does, and the bound holds while it is read.
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode))
        throw EFileError(FileReadErrorText(fileName, QStringLiteral("not a regular file")));
    // Only a regular file has a known size up front. For a pipe, the limit is enforced as bytes
    // arrive in Read.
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
        // Checked before adding, so read_ never passes the limit: with a limit of 10, read_ 8 and
        // got 4, 4 > 2 throws.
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

void RequireReplaceableFile(const QString& fileName) {
    struct stat status {};
    // A missing file is allowed, since the write creates it. stat follows links, so a link to a
    // regular file is also allowed.
    if (::stat(EncodeFileName(fileName).constData(), &status) != 0 || S_ISREG(status.st_mode)) return;
    if (S_ISDIR(status.st_mode)) WriteFailed(fileName, EISDIR);
    throw EFileError(FileWriteErrorText(fileName, QStringLiteral("not a regular file")));
}

TAtomicFileWriter::TAtomicFileWriter(const QString& fileName) : fileName_(fileName), target_(WriteTarget(fileName)) {
    RequireReplaceableFile(fileName_);
    fd_ = CreateNewFile(fileName_, target_, newPath_);
    // The destructor will not run if this constructor throws, so the guard closes and deletes the
    // new file itself.
    auto removeOnError = qScopeGuard([this] {
        ::close(fd_);
        ::unlink(newPath_.constData());
    });
    struct stat old {};
    // The new file takes the permission bits of the file it replaces. With no old file, it keeps
    // 0666 less the umask.
    if (::stat(EncodeFileName(target_).constData(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd_, old.st_mode & 07777) != 0)
        WriteFailed(fileName_, errno);
    removeOnError.dismiss();
}

TAtomicFileWriter::~TAtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    // newPath_ is non-empty until Commit has renamed the file, so an abandoned write leaves the
    // target as it was.
    if (!newPath_.isEmpty()) ::unlink(newPath_.constData());
}

void TAtomicFileWriter::Write(QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype size = bytes.size();
    while (size > 0) {
        // Each call writes at most 1 GiB, and a partial write carries on from where it stopped.
        // Zero bytes written is treated as EIO so the loop cannot spin.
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
    // The data must reach the disk before the rename makes it the target. Otherwise a crash could
    // leave a partial file under the target's name.
    if (::fsync(fd_) != 0) WriteFailed(fileName_, errno);
    const int closed = ::close(fd_);
    // Cleared before the result is checked, so the destructor never closes the descriptor twice.
    fd_ = -1;
    if (closed != 0) WriteFailed(fileName_, errno);
    if (::rename(newPath_.constData(), EncodeFileName(target_).constData()) != 0) WriteFailed(fileName_, errno);
    // The new file is now the target, so the destructor must not unlink its old name. On a failed
    // rename newPath_ stays set, and the destructor removes the new file.
    newPath_.clear();
}

void WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    TAtomicFileWriter file(fileName);
    file.Write(bytes);
    file.Commit();
}
