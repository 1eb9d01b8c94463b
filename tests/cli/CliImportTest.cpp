/*
 * Runs the command-line tool's import command on an old text graph and checks both what it prints
 * and what it writes. A successful import prints nothing, and reading the saved graph back through
 * info shows three nodes and two links with their captions. Inputs that are not old graphs, a
 * missing file and a missing argument each end with exit code 1 and one error line, and no output
 * file is left behind. An output named as the input is refused, and the input's bytes stay as they
 * were.
 */
#include "CliRunner.h"
#include "TestPaths.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString OldGraphFixture() { return FixturesDir() + QStringLiteral("/graph/old-text-graph.txt"); }

}  // namespace

TEST(CliImport, ImportedGraphSavesWithItsNodesLinksAndCaptions) {
    QTemporaryDir dir;
    const QString out = dir.filePath("imported.vgr");
    const TCliResult imported = RunCli({"import", OldGraphFixture(), out});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.isEmpty() && imported.err.isEmpty()) << imported.err.toStdString();
    const TCliResult info = RunCli({"info", out});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // section('\n', 1) drops the heading, so only the object rows are compared: id, class, name
    // and caption, tab separated, with the link ids 4 and 5 following the node ids 1 to 3.
    EXPECT_EQ(info.out.section('\n', 1),
              "1\tTkvGENode\tNode1\tPump\n"
              "2\tTkvGENode\tNode2\tTank\n"
              "3\tTkvGENode\tNode3\tValve\n"
              "4\tTkvGELink\tLink1\tflows\n"
              "5\tTkvGELink\tLink2\tdrains\n");
    // Only the end of the heading is fixed, so whatever the heading puts before the colon is left
    // free.
    EXPECT_TRUE(info.out.section('\n', 0, 0).endsWith(QStringLiteral(": 3 nodes, 2 links"))) << info.out.toStdString();
}

TEST(CliImport, FilesThatAreNotOldGraphsFailAndWriteNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.vgr");
    const QString xml = dir.filePath("other.txt"), broken = dir.filePath("broken.txt");
    WriteFileBytes(xml, "<?xml version=\"1.0\"?><project/>");
    WriteFileBytes(broken, "one\ntwo\n1 1 0 0 0 1\n-\n1 0 0 0 0 0 0 0 1\n-\n1 9 0 0 to nowhere\n");
    // Both format errors share this middle part, and the text after it names the line at which
    // reading stopped.
    const QString notOld = QStringLiteral(" is not Quendix's v.1.5 file or file structure is invalid: ");
    const struct {
        QStringList args;
        QString err;
    } rows[] = {
        {{"import", xml, out}, "File " + xml + notOld + "line 1: the number of nodes is missing at the end of the file\n"},
        {{"import", broken, out}, "File " + broken + notOld + "line 7: a link names id 9, which no node has\n"},
        {{"import", dir.filePath("none.txt"), out}, "File " + dir.filePath("none.txt") + " not found\n"},
        {{"import", broken}, "usage: velmora-cli import OLD.txt OUT.vgr\n"},
    };
    for (const auto& row : rows) {
        const TCliResult r = RunCli(row.args);
        EXPECT_EQ(r.exitCode, 1) << row.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.toStdString(), row.err.toStdString());
    }
    // This is checked once after all rows, so no row, the usage error included, may leave out.vgr
    // behind.
    EXPECT_FALSE(QFile::exists(out));
}

TEST(CliImport, RefusesToWriteOverItsInput) {
    QTemporaryDir dir;
    const QString old = dir.filePath("old.txt");
    WriteFileBytes(old, ReadFileBytes(OldGraphFixture()));
    // Input and output are one path, so the command must fail before writing; comparing bytes with
    // the fixture shows the input was neither truncated nor overwritten.
    const TCliResult r = RunCli({"import", old, old});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(ReadFileBytes(old), ReadFileBytes(OldGraphFixture()));
}
