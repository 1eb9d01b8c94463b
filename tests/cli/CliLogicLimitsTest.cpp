#include "CliRunner.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What the logic commands do with goals that print without end, block outside Prolog, or load
// huge modules: the tool stays within bounds and ends as its contract says.
class CliLogicLimits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        graph = dir.filePath(QStringLiteral("likes.vgr"));
        ASSERT_TRUE(QFile::copy(FixturesDir() + QStringLiteral("/logic/likes.vgr"), graph));
    }

    static QString CliPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-cli"); }

    QTemporaryDir dir;
    QString graph;
};

// A line the goal prints is on stdout while the goal still runs, not only once it has ended.
TEST_F(CliLogicLimits, ConsoleLinesReachTheOutputAsTheyCome) {
    QProcess process;
    process.start(CliPath(), {"query", graph, "writeln(first), sleep(60)"});
    ASSERT_TRUE(process.waitForStarted(30000));
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    while (!out.contains("\nfirst\n") && waited.elapsed() < 30000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        out += process.readAllStandardOutput();
    }
    EXPECT_TRUE(out.contains("\nfirst\n")) << out.toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
    kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(30000));
    out += process.readAllStandardOutput();
    EXPECT_EQ(out.count("\nfirst\n"), 1) << out.toStdString();
    EXPECT_EQ(process.exitCode(), 1);
}

// A goal waiting in a child process is beyond a reset: the child is ended, and the command with it.
TEST_F(CliLogicLimits, ATimeoutEndsAGoalBlockedInAChildProcess) {
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
    const QString goal = QStringLiteral("shell('echo $$ > %1; exec sleep 100')").arg(pidFile);
    QElapsedTimer took;
    took.start();
    const TCliResult r = RunCli({"query", "--timeout", "1", graph, goal, "assertz(never)"});
    EXPECT_LT(took.elapsed(), 30000);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("timeout: "))) << r.err.toStdString();
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t child = static_cast<pid_t>(file.readAll().trimmed().toInt());
    ASSERT_GT(child, 0);
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = kill(child, 0) != 0 && errno == ESRCH;
        if (!gone) QThread::msleep(50);
    }
    EXPECT_TRUE(gone);
}

// A logic module of 3 GB (a sparse file) is refused by its size, not read.
TEST_F(CliLogicLimits, AHugeModuleIsRefusedByItsSize) {
    const QString huge = dir.filePath(QStringLiteral("huge.pro"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(3LL * 1024 * 1024 * 1024));
    }
    const TCliResult r = RunCli({"query", "--timeout", "20", graph, "--elm", huge, "likes(john, mary)"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("huge.pro: larger than"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("?- likes(john, mary)\nlikes(john,mary)\nyes\n"))) << r.out.toStdString();
}

// Threads that a goal makes reach neither the graph nor the console: they get errors, and the
// tool goes on.
TEST_F(CliLogicLimits, OtherThreadsCannotReachTheHost) {
    const TCliResult r = RunCli(
        {"query", graph,
         "findall(Id, (between(1, 4, _), thread_create(getOR(0, `Pnl_Msgs`, _), Id, [])), Ids), "
         "maplist(thread_join, Ids, [S|_]), S = exception(error(host_error(_), _))",
         "thread_create(forall(between(1, 100, I), writeln(I)), Id, []), thread_join(Id, _)", "true"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("?- true\nyes\n"))) << r.out.toStdString();
}

// A goal that adds clauses without end is reset before the Prolog system runs out of memory, and
// the command goes on: at the bound --memory sets, and at the default bound under an address space
// limit (which the address sanitizer's own reservations do not fit).
TEST_F(CliLogicLimits, AGoalThatOutgrowsTheMemoryBoundIsResetAndTheCommandGoesOn) {
    struct Case {
        const char* name;
        QString script;
    };
    std::vector<Case> cases{{"--memory", "exec \"$0\" query \"$1\" --memory 64 \"$2\" true"}};
#if !defined(__SANITIZE_ADDRESS__)
    cases.push_back({"address space limit", "ulimit -v 600000; exec \"$0\" query \"$1\" \"$2\" true"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess process;
        process.start(QStringLiteral("/bin/sh"),
                      {"-c", c.script, CliPath(), graph, "length(L, 1000), repeat, assertz(junk(L)), fail"});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("\nlsCallStr: 119 the goal grew the program by more than ")))
            << out.toStdString();
        EXPECT_TRUE(out.endsWith(QStringLiteral("?- true\nyes\n"))) << out.toStdString();
    }
}

}  // namespace
