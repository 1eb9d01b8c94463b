#include "CliRunner.h"
#include "TestPaths.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A logic module that runs as an ELP: it marks its graph as running, counts rounds of waiting
// until it is asked to stop, writes the count into Mary's caption and ends.
const QByteArray kLoopModule =
    "main :- graphID(G), setOP(G, `_Running`, 1), rounds(G, 0, N), getOR(G, `Mary`, O),\n"
    "        setOP(O, `Caption`, N), setOP(G, `_Running`, 0).\n"
    "rounds(G, N, N) :- finish(G), !.\n"
    "rounds(G, N0, N) :- delay(5), N1 is N0 + 1, rounds(G, N1, N).\n";

// Graph programs run headless: goals that change the graph, and the graph's own run clause.
class CliRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        graph = dir.filePath(QStringLiteral("likes.vgr"));
        ASSERT_TRUE(QFile::copy(FixturesDir() + QStringLiteral("/logic/likes.vgr"), graph));
        saved = dir.filePath(QStringLiteral("saved.vgr"));
        loop = dir.filePath(QStringLiteral("loop.pro"));
        WriteFileBytes(loop, kLoopModule);
    }

    // Mary's caption in the graph file, as info prints it.
    QString MarysCaption(const QString& file) {
        const TCliResult info = RunCli({"info", file});
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("\\tTkvGENode\\tMary\\t(.*)\\n")).match(info.out);
        return match.hasMatch() ? match.captured(1) : QStringLiteral("(no Mary in %1)").arg(info.out);
    }
    // A copy of the graph whose graph properties are those given (component text form lines).
    QString GraphWith(const QByteArray& graphProps) {
        const QString file = dir.filePath(QStringLiteral("changed.vgr"));
        QByteArray text = ReadFileBytes(graph);
        text.replace("  Caption = 'People'&#13;&#10;", graphProps);
        WriteFileBytes(file, text);
        return file;
    }

    QTemporaryDir dir;
    QString graph;
    QString saved;
    QString loop;
};

TEST_F(CliRun, QuerySavesWhatTheGoalsChanged) {
    const QByteArray before = ReadFileBytes(graph);
    const TCliResult r = RunCli({"query", graph, "--save", saved,
                                 "graphID(G), getOR(G, \"Mary\", O), setOP(O, \"Caption\", \"done\")",
                                 "graphID(G), hostDo(1, [G, 1, `AValue`, `johnny`])"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("yes\n"))) << r.out.toStdString();
    EXPECT_EQ(MarysCaption(saved), QStringLiteral("done"));
    const TCliResult facts = RunCli({"query", saved, "e(re(1, `John`, person, johnny, []))"});
    EXPECT_TRUE(facts.out.endsWith(QStringLiteral("yes\n"))) << facts.out.toStdString();
    EXPECT_EQ(ReadFileBytes(graph), before);
}

TEST_F(CliRun, QuerySavesOnlyWhenEveryGoalRan) {
    const TCliResult r = RunCli({"query", "--timeout", "1", graph, "--save", saved,
                                 "graphID(G), hostDo(1, [G, 2, `Caption`, `lost`])", "repeat, fail"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(saved));
}

TEST_F(CliRun, RunRunsTheRunClauseUntilItIsAskedToStop) {
    const TCliResult r = RunCli({"run", graph, "--elm", loop, "--for", "100", "--save", saved});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("?- main\nyes\n"))) << r.out.toStdString();
    bool counted = false;
    EXPECT_GT(MarysCaption(saved).toInt(&counted), 0);
    EXPECT_TRUE(counted) << MarysCaption(saved).toStdString();
    // The program ended the run itself, so the saved graph is not marked as running.
    const TCliResult again = RunCli({"query", saved, "graphID(G), getOP(G, `_Running`, `0`)"});
    EXPECT_TRUE(again.out.endsWith(QStringLiteral("yes\n"))) << again.out.toStdString();
}

TEST_F(CliRun, TheAnswerOfTheRunClauseDoesNotMatter) {
    const TCliResult r = RunCli({"run", GraphWith("  ARunClause = ' likes(mary, _) '&#13;&#10;")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("?- likes(mary, _)\nno\n"))) << r.out.toStdString();
}

TEST_F(CliRun, AGraphWithNothingToRunFails) {
    const QString file = GraphWith("  ARunClause = '   '&#13;&#10;");
    const TCliResult r = RunCli({"run", file, "--save", saved});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, file + QStringLiteral(": the graph's run clause is empty\n"));
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(saved));
}

}  // namespace
