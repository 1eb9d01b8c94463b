/*
 * Exercises the whole-file helpers on real files inside a fresh temporary folder. ReadWholeFile
 * and TFileReader read one file up to a byte bound. WriteWholeFile replaces a file's contents
 * through a new file written beside it. Every failure is expected as one EFileError message,
 * "Cannot read file <path>: <reason>" or "Cannot write file …", which Raised returns as a string.
 * A full disk is simulated by TFileSizeLimit, which lowers the process file-size limit for one
 * scope. Further tests cover name bytes that are not UTF-8 and the kinds FileKindOf reports.
 */
#include "kernel/WholeFile.h"

#include "kernel/FileNames.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Returns the message of an EFileError, or "<no error>" when the action succeeds. Any other
// exception passes through and fails the test.
QString Raised(const std::function<void()>& action) {
    try {
        action();
    } catch (const EFileError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

// Every write of this process fails past `bytes` as on a full disk, until the scope ends.
class TFileSizeLimit {
public:
    // Only the soft limit changes and the hard limit is kept as it was, which an unprivileged
    // process is allowed to do.
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG ("File too large") instead
        // of killing the test process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the old handler returns, so no write in between can raise the
    // signal without it being ignored.
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

class WholeFileTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Hidden entries are included, so leftover dot-named new files of a write appear in the
    // comparisons.
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }

    // gtest builds a new fixture for each test, so every test starts with its own empty folder.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(WholeFileTest, ReadsTheBytesOrRaisesOneLineNamingTheFileAndTheReason) {
    WriteFileBytes(Path("four"), "abcd");
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    // A bound equal to the file's size (4 bytes) is accepted; only a file larger than its bound is
    // refused.
    EXPECT_EQ(ReadWholeFile(Path("four")), QByteArray("abcd"));
    EXPECT_EQ(ReadWholeFile(Path("four"), 4), QByteArray("abcd"));
    // Most reasons are the system's error text; a size refusal names the bound instead.
    const struct {
        const char* name;
        qint64 maxBytes;
        QString message;
    } rows[] = {
        {"missing", 100, "Cannot read file " + Path("missing") + ": No such file or directory"},
        {"folder", 100, "Cannot read file " + Path("folder") + ": Is a directory"},
        {"four", 3, "Cannot read file " + Path("four") + ": larger than 3 bytes"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Raised([&] { ReadWholeFile(Path(row.name), row.maxBytes); }), row.message) << row.name;
}

// A device never ends and a huge file is refused before any of it is read; a pipe is read
// within the bound.
TEST_F(WholeFileTest, ReadsRegularFilesAndPipesWithinTheirBound) {
    // resize extends the file without writing its bytes, so a file of several gigabytes costs
    // little disk where sparse files are supported.
    const auto sparse = [&](const char* name, qint64 size) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return Path(name);
    };
    // 3 << 30 is 3 GiB, above the 2147483647-byte document bound. One byte over kMaxTextFileBytes
    // exceeds the text bound, which the message gives as 64 MB.
    const struct {
        QString file;
        qint64 maxBytes;
        QString reason;
    } rows[] = {
        {"/dev/zero", kMaxTextFileBytes, "not a regular file"},
        {"/dev/urandom", kMaxDocumentFileBytes, "not a regular file"},
        {sparse("huge", 3LL << 30), kMaxDocumentFileBytes, "larger than 2147483647 bytes"},
        {sparse("text", kMaxTextFileBytes + 1), kMaxTextFileBytes, "larger than 64 MB"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Raised([&] { ReadWholeFile(row.file, row.maxBytes); }),
                  "Cannot read file " + row.file + ": " + row.reason);
        // Constructing a TFileReader must fail with the same message as ReadWholeFile.
        EXPECT_EQ(Raised([&] { TFileReader reader(row.file, row.maxBytes); }),
                  "Cannot read file " + row.file + ": " + row.reason);
    }
    // With no bound given, ReadWholeFile applies the text bound, as this message shows.
    EXPECT_EQ(Raised([&] { ReadWholeFile(Path("text")); }), "Cannot read file " + Path("text") + ": larger than 64 MB");

    int ends[2];
    // Closing the write end lets the reader reach end of file after five bytes, and /dev/fd/N
    // names the read end as a path. A pipe has no size to check in advance, so the bound of 4 must
    // stop the read once it passes 4 bytes.
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "piped", 5), 5);
    ::close(ends[1]);
    const QString pipe = QStringLiteral("/dev/fd/%1").arg(ends[0]);
    EXPECT_EQ(Raised([&] { ReadWholeFile(pipe, 4); }), "Cannot read file " + pipe + ": larger than 4 bytes");
    ::close(ends[0]);
    // A new pipe is needed because the first one has been partly read. With the default bound, all
    // five bytes come back.
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "piped", 5), 5);
    ::close(ends[1]);
    EXPECT_EQ(ReadWholeFile(QStringLiteral("/dev/fd/%1").arg(ends[0])), QByteArray("piped"));
    ::close(ends[0]);
}

TEST_F(WholeFileTest, ReplacesAFileKeepingItsPermissionsAndTheLinkThatNamesIt) {
    WriteWholeFile(Path("new"), "first");
    EXPECT_EQ(ReadFileBytes(Path("new")), QByteArray("first"));

    WriteFileBytes(Path("target"), "old");
    QFile::setPermissions(Path("target"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Writing through the link must change the target's contents and leave link a symbolic link to
    // target.
    ASSERT_TRUE(QFile::link(Path("target"), Path("link")));
    WriteWholeFile(Path("link"), "replaced");
    EXPECT_EQ(ReadFileBytes(Path("target")), QByteArray("replaced"));
    EXPECT_EQ(QFileInfo(Path("link")).symLinkTarget(), Path("target"));
    // 0x7077 keeps the owner, group and other bits of QFile::Permissions and drops the User bits,
    // which describe the running user's access rather than the file's mode.
    EXPECT_EQ(QFile::permissions(Path("target")) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(Entries(), (QStringList{"link", "new", "target"}));  // no new file left behind
}

TEST_F(WholeFileTest, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    const QByteArray bytes(20000, 'x');
    // A limit of 0 fails the first write, and 5000 fails partway through the 20000 bytes. The last
    // two rows fail on the path itself.
    const struct {
        const char* name;
        const char* file;
        rlim_t sizeLimit;
        const char* reason;
    } rows[] = {
        {"disk full at once", "old", 0, "File too large"},
        {"disk full in the middle", "old", 5000, "File too large"},
        {"missing folder", "none/old", RLIM_INFINITY, "No such file or directory"},
        {"a folder in the way", "folder", RLIM_INFINITY, "Is a directory"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Recreated on each pass so every row starts from the same old file. mkdir simply returns
        // false when the folder already exists.
        WriteFileBytes(Path("old"), "old contents");
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
        QString message;
        {
            TFileSizeLimit limit(row.sizeLimit);
            message = Raised([&] { WriteWholeFile(Path(row.file), bytes); });
        }
        EXPECT_EQ(message, "Cannot write file " + Path(row.file) + ": " + row.reason);
        EXPECT_EQ(ReadFileBytes(Path("old")), QByteArray("old contents"));
        // Only the folder and the untouched old file remain, so no new file of the failed write is
        // left behind.
        EXPECT_EQ(Entries(), (QStringList{"folder", "old"}));
    }
}

// A device or a pipe named as the file to write stays what it is.
TEST_F(WholeFileTest, ASpecialFileIsNeverReplaced) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    for (const QString& file : {Path("fifo"), QStringLiteral("/dev/null")}) {
        EXPECT_EQ(Raised([&] { WriteWholeFile(file, "bytes"); }), "Cannot write file " + file + ": not a regular file");
        struct stat status {};
        // lstat looks at the name itself, so a regular file put in place of the FIFO, or of
        // /dev/null, would show here.
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &status), 0);
        EXPECT_FALSE(S_ISREG(status.st_mode)) << qPrintable(file);
    }
    EXPECT_EQ(Entries(), QStringList{"fifo"});
}

// A write killed before it ended leaves its new file; the next write beside it removes that,
// and leaves alone the new file of a write still running and every other file.
TEST_F(WholeFileTest, AWriteRemovesTheNewFilesOfKilledWrites) {
    // Names of the form "." + file name + "." + part + ".tmp"; only those of g.vgr that no lock
    // holds are expected to be removed.
    WriteFileBytes(Path(".g.vgr.k3x9q1.tmp"), "left by a killed write");
    WriteFileBytes(Path(".g.vgr.zz.tmp"), "another");
    WriteFileBytes(Path(".g.vgr.running.tmp"), "being written");
    WriteFileBytes(Path(".g.vgr.notes"), "not ours");
    WriteFileBytes(Path(".h.vgr.k3x9q1.tmp"), "of another file");
    const int running = ::open(QFile::encodeName(Path(".g.vgr.running.tmp")).constData(), O_RDONLY);
    // The exclusive flock marks this file as belonging to a write still running. It is held across
    // WriteWholeFile and released afterwards.
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    WriteWholeFile(Path("g.vgr"), "graph");
    ::close(running);
    // Both unlocked .tmp files of g.vgr are gone. The locked one, the name without .tmp and the
    // other file's leftover remain, and no new file of this write is left.
    EXPECT_EQ(Entries(), (QStringList{".g.vgr.notes", ".g.vgr.running.tmp", ".h.vgr.k3x9q1.tmp", "g.vgr"}));
    EXPECT_EQ(ReadFileBytes(Path("g.vgr")), QByteArray("graph"));
}

// A name whose bytes are not UTF-8 reaches the same file when it is written and read again.
TEST_F(WholeFileTest, FileNamesKeepTheirBytes) {
    // Bytes that are not valid UTF-8 decode one by one to U+DC00 plus the byte, so 0xE9 becomes
    // U+DCE9. Valid UTF-8 decodes as usual, and encoding maps each escaped character back to its
    // byte.
    const struct {
        QByteArray bytes;
        QString name;
    } rows[] = {
        {"\xe9t\xe9", QString::fromUtf16(u"\xdce9t\xdce9")},
        {"\xc3\xa9t\xc3\xa9", QString::fromUtf16(u"\u00e9t\u00e9")},
        {"a\xc3", QString::fromUtf16(u"a\xdcc3")},
        {"\xf0\x9f\x98\x80\xed\xa0\x80", QString::fromUtf16(u"\U0001F600\xdced\xdca0\xdc80")},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DecodeFileName(row.bytes), row.name) << row.bytes.toHex().constData();
        EXPECT_EQ(EncodeFileName(row.name), row.bytes) << row.bytes.toHex().constData();
    }
    // The path is built from the decoded name, so it carries the escaped characters rather than
    // QFile's own decoding of those bytes.
    const QString name = dir.path() + QLatin1Char('/') + DecodeFileName("\xe9t\xe9");
    WriteWholeFile(name, "latin-1");
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/\xe9t\xe9";
    const auto remove = qScopeGuard([&] { ::unlink(bytes.constData()); });  // a name Qt cannot spell
    struct stat status {};
    // stat on the raw bytes shows the file exists under its original byte name.
    EXPECT_EQ(::stat(bytes.constData(), &status), 0);
    EXPECT_EQ(ReadWholeFile(name), QByteArray("latin-1"));
    // The four checks cover each kind FileKindOf reports: regular file, folder, missing name, and
    // anything else such as a device.
    EXPECT_EQ(FileKindOf(name), TFileKind::Regular);
    EXPECT_EQ(FileKindOf(dir.path()), TFileKind::Folder);
    EXPECT_EQ(FileKindOf(Path("missing")), TFileKind::Missing);
    EXPECT_EQ(FileKindOf(QStringLiteral("/dev/null")), TFileKind::Other);
}
