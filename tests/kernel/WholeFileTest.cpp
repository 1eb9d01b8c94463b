#include "kernel/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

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
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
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
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(WholeFileTest, ReadsTheBytesOrRaisesOneLineNamingTheFileAndTheReason) {
    Put(Path("four"), "abcd");
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    EXPECT_EQ(ReadWholeFile(Path("four")), QByteArray("abcd"));
    EXPECT_EQ(ReadWholeFile(Path("four"), 4), QByteArray("abcd"));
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
    EXPECT_EQ(Raised([&] { ReadWholeFile(QStringLiteral("/dev/zero"), 1 << 20); }),
              QStringLiteral("Cannot read file /dev/zero: larger than 1 MB"));
}

TEST_F(WholeFileTest, ReplacesAFileKeepingItsPermissionsAndTheLinkThatNamesIt) {
    WriteWholeFile(Path("new"), "first");
    EXPECT_EQ(Bytes(Path("new")), QByteArray("first"));

    Put(Path("target"), "old");
    QFile::setPermissions(Path("target"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(Path("target"), Path("link")));
    WriteWholeFile(Path("link"), "replaced");
    EXPECT_EQ(Bytes(Path("target")), QByteArray("replaced"));
    EXPECT_EQ(QFileInfo(Path("link")).symLinkTarget(), Path("target"));
    EXPECT_EQ(QFile::permissions(Path("target")) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(Entries(), (QStringList{"link", "new", "target"}));  // no new file left behind
}

TEST_F(WholeFileTest, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    const QByteArray bytes(20000, 'x');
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
        Put(Path("old"), "old contents");
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
        QString message;
        {
            TFileSizeLimit limit(row.sizeLimit);
            message = Raised([&] { WriteWholeFile(Path(row.file), bytes); });
        }
        EXPECT_EQ(message, "Cannot write file " + Path(row.file) + ": " + row.reason);
        EXPECT_EQ(Bytes(Path("old")), QByteArray("old contents"));
        EXPECT_EQ(Entries(), (QStringList{"folder", "old"}));
    }
}
