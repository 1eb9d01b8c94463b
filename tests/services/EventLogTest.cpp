/*
 * Tests the event log writing to a temporary file. SetUp gives every prefix slot a text and sets a
 * separator. It also replaces the tick counter, current time and date format with fixture
 * functions, so stamps depend only on the tick field. Each test opens the log, sends messages with
 * DoMsg, closes it, then reads the file back as CRLF-terminated lines.
 */
#include "kernel/Exceptions.h"
#include "kernel/Strings.h"
#include "services/EventLog.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An event log with the data module's settings, a fixed clock and a fixed date format.
class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetFileName(dir.filePath("velmora.log"));
        log.SetJobMode(0);
        const char* prefixes[] = {"pb", "pe", " p", " i", " w", " e", "", "", ""};
        // The array has nine entries, so psCount must not exceed nine.
        for (int slot = 0; slot < TkvCustomEventLog::psCount; ++slot) log.SetPrefix(slot, prefixes[slot]);
        log.SetProcessSeparatorStr("------------------");
        // The lambda reads tick when it is called, so a test sets tick before a DoMsg to move the
        // stamped time.
        log.TickCount = [this] { return tick; };
        log.CurrentDateTime = [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 15, 2, 40)); };
        log.FormatDate = [](const QDate& d) { return d.toString("dd.MM.yyyy"); };
    }

    QStringList FileLines(const QString& name = "velmora.log") {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Every file written ends with CRLF unless it is empty.
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        TStringList lines;
        lines.SetText(QString::fromLatin1(bytes));
        return lines.ToStringList();
    }

    QTemporaryDir dir;
    TkvEventLog log;
    qint64 tick = 1000;
};

}  // namespace

TEST_F(EventLogTest, FirstAndLastLinesOfASession) {
    log.Open();
    tick = 1007;
    log.DoMsg(etInfo, "START SESSION", -1);
    // Stamps add the ticks since Open (1000) to the fixed time. Tick 1007 gives 02.040 plus 7 ms,
    // shown as 02:047; tick 39078 is 38.078 s later, shown as 40:118.
    tick = 1000 + 38078;
    log.DoMsg(etInfo, "STOP SESSION", -1);
    log.Close();
    EXPECT_EQ(FileLines(), (QStringList{"13.12.2026 09:15:02:047  i  START SESSION",
                                        "13.12.2026 09:15:40:118  i  STOP SESSION"}));
}

// A line is the date, the time, a space, a three-character prefix, a space and then the text.
TEST_F(EventLogTest, PrefixesArePaddedOrCutToThreeCharacters) {
    log.SetPrefix(TkvCustomEventLog::psInfo, "x");
    log.SetPrefix(TkvCustomEventLog::psWarning, "ABCDE");
    log.Open();
    log.DoMsg(etInfo, "one", 0);
    log.DoMsg(etWarning, "two", 1);
    log.Close();
    EXPECT_EQ(FileLines(), (QStringList{"13.12.2026 09:15:02:040 x   one", "13.12.2026 09:15:02:040 ABC two"}));
}

TEST_F(EventLogTest, ProcessEndIsFollowedBySeparatorUnlessFiltered) {
    log.SetIndentInFile(2);
    log.Open();
    log.DoMsg(etProcessEnd, "done", 0);
    log.SetWriteToLogFileFilter(MsgTypeBit(etProcessEnd));
    log.DoMsg(etProcessEnd, "hidden", 0);
    log.DoMsg(etError, "", 0);  // empty texts are never queued
    log.DoMsg(etOther, "   ", 0);
    log.Close();
    // Indent 2 adds two spaces after the prefix's trailing space. The separator follows
    // etProcessEnd with the same layout and a blank prefix. Filtering etProcessEnd drops both the
    // message and its separator. The whitespace-only etOther text comes out as five spaces with no
    // stamp.
    EXPECT_EQ(FileLines(), (QStringList{"13.12.2026 09:15:02:040 pe    done",
                                        "13.12.2026 09:15:02:040       ------------------", "     "}));
}

TEST_F(EventLogTest, ReopeningSwitchesToTheNewFileAndTheFirstKeepsItsLines) {
    log.Open();
    log.DoMsg(etInfo, "first", 0);
    // Setting a new name and opening again leaves the first file with only what was written
    // before.
    log.SetFileName(dir.filePath("second.log"));
    log.Open();
    log.DoMsg(etInfo, "second", 0);
    log.Close();
    EXPECT_EQ(FileLines(), QStringList{"13.12.2026 09:15:02:040  i  first"});
    EXPECT_EQ(FileLines("second.log"), QStringList{"13.12.2026 09:15:02:040  i  second"});
}

TEST_F(EventLogTest, AppendOrReplaceExistingFile) {
    for (const bool replace : {false, true}) {
        QFile old(dir.filePath("velmora.log"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old\r\n");
        old.close();
        // With the eljmCreateNewLogIfExists bit, the old line is dropped; with job mode 0, the new
        // line is appended after it.
        log.SetJobMode(replace ? 1u << eljmCreateNewLogIfExists : 0);
        log.Open();
        log.DoMsg(etInfo, "new", 0);
        log.Close();
        EXPECT_EQ(FileLines().size(), replace ? 1 : 2);
    }
}

TEST_F(EventLogTest, MessagesBeforeOpenAreDroppedAndEventsStillFire) {
    int doMsgs = 0, afterMsgs = 0;
    QVariantList lastArgs;
    log.SetOnDoMsg(TMethod{nullptr, "LogDoMsg", [&](const QVariantList& a) { ++doMsgs; lastArgs = a; return QVariant(); }});
    log.SetOnAfterDoMsg(TMethod{nullptr, "LogAfter", [&](const QVariantList&) { ++afterMsgs; return QVariant(); }});
    // Both events fire for each DoMsg, even before Open and even for empty text.
    log.DoMsg(etWarning, "early", 7);
    log.DoMsg(etWarning, "", 8);
    EXPECT_EQ(doMsgs, 2);
    EXPECT_EQ(afterMsgs, 2);
    // The handler's list has five entries: the message type at 1 and DoMsg's third argument at 3.
    ASSERT_EQ(lastArgs.size(), 5);
    EXPECT_EQ(lastArgs[1].toInt(), etWarning);
    EXPECT_EQ(lastArgs[3].toInt(), 8);
    log.Open();
    log.Close();
    // Messages sent before Open are not written later.
    EXPECT_TRUE(FileLines().isEmpty());
}

// A run that is killed keeps every line taken before: each reaches the file as it arrives.
TEST_F(EventLogTest, EachMessageIsInTheFileAsSoonAsItIsTaken) {
    log.Open();
    log.DoMsg(etInfo, "START SESSION", -1);
    EXPECT_EQ(FileLines(), QStringList{"13.12.2026 09:15:02:040  i  START SESSION"});
    log.DoMsg(etProcessEnd, "done", 0);
    log.DoMsg(etError, "broken", 0);
    // Nothing stays queued, because each message and the separator are already in the file.
    EXPECT_EQ(log.QueuedCount(), 0);
    EXPECT_EQ(FileLines(), (QStringList{"13.12.2026 09:15:02:040  i  START SESSION", "13.12.2026 09:15:02:040 pe  done",
                                        "13.12.2026 09:15:02:040     ------------------",
                                        "13.12.2026 09:15:02:040  e  broken"}));
}

TEST_F(EventLogTest, DosCodingAndUnopenableFile) {
    log.SetJobMode(1u << eljmDOSCoding);
    log.Open();
    log.DoMsg(etInfo, QStringLiteral("Пуск"), 0);
    log.Close();
    QFile f(dir.filePath("velmora.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // With eljmDOSCoding, the tail of the line is checked as raw bytes followed by CRLF.
    EXPECT_TRUE(f.readAll().endsWith(QByteArray("\x8F\xE3\xE1\xAA\r\n")));
    log.SetFileName(dir.filePath("no/such/folder/x.log"));
    // Opening a file in a folder that does not exist raises EFileError.
    EXPECT_THROW(log.Open(), EFileError);
}

TEST_F(EventLogTest, AFailedWriteRaisesAndTheLogStillCloses) {
    log.SetFileName(QStringLiteral("/dev/full"));  // every write fails as on a full disk
    log.SetJobMode(1u << eljmCreateNewLogIfExists);
    // Open succeeds here; the failure only comes when queued text is written.
    log.Open();
    log.DoMsg(etInfo, "lost", 0);
    try {
        // Flush raises EFileError carrying the file name and the system's message, yet it still
        // empties the queue.
        log.Flush();
        ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot write file /dev/full: No space left on device"));
    }
    EXPECT_EQ(log.QueuedCount(), 0);
    log.DoMsg(etInfo, "lost too", 0);
    // Close raises for the line still pending, but the log is closed afterwards.
    EXPECT_THROW(log.Close(), EFileError);
    EXPECT_FALSE(log.IsOpen());

    QStringList reported;
    // A reporter collects what the destructor cannot raise. It is cleared afterwards so later
    // tests keep the default behaviour.
    SetErrorReporter([&](const std::exception& e) { reported << ErrorText(e); });
    auto pending = std::make_unique<TkvEventLog>();
    pending->SetFileName(QStringLiteral("/dev/full"));
    pending->Open();
    pending->DoMsg(etInfo, "pending", 0);
    pending.reset();  // the failed last write is reported, not raised out of the destructor
    SetErrorReporter({});
    EXPECT_EQ(reported, QStringList{"Cannot write file /dev/full: No space left on device"});
}
