/*
 * Exercises the convert and layout commands, where convert chooses reader and writer by each
 * file's extension (.vgr, .gv, .dot, .graphml). A graph converted from a DOT fixture is sent
 * through each interchange format and back, and the object rows that info prints must match after
 * every round trip. Malformed DOT, a GraphML edge to an absent node, an unknown output extension,
 * a missing argument and an output equal to the input all end with exit code 1. layout must
 * rearrange the graph with each of five engines without changing its objects, and it refuses any
 * other engine.
 */
#include "CliRunner.h"
#include "TestPaths.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the path of a file in the fixtures' interchange folder.
QString Interchange(const QString& name) { return FixturesDir() + QStringLiteral("/interchange/") + name; }

// The object lines of `info`, without the heading.
QString Objects(const QString& graph) {
    const TCliResult info = RunCli({"info", graph});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    return info.out.section('\n', 1);
}

}  // namespace

TEST(CliInterchange, ConvertsBetweenGraphDotAndGraphMLByExtension) {
    QTemporaryDir dir;
    const QString first = dir.filePath("plant.vgr");
    const TCliResult imported = RunCli({"convert", Interchange("attributes.gv"), first});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.isEmpty() && imported.err.isEmpty());
    // The second link has no caption, so its row ends in a tab followed directly by the newline.
    EXPECT_EQ(Objects(first),
              "1\tTkvGENode\tNode1\tPump\n"
              "2\tTkvGENode\tNode2\ttank\n"
              "3\tTkvGENode\tNode3\tvalve\n"
              "4\tTkvGELink\tLink1\tfeeds\n"
              "5\tTkvGELink\tLink2\t\n");
    // The rows of the first conversion are the reference that every round trip below must
    // reproduce.
    const QString expected = Objects(first);
    for (const char* via : {"plant.graphml", "plant.dot", "plant.gv"}) {
        const QString exchanged = dir.filePath(via);
        // Each format gets its own way-back file, e.g. plant.dot comes back as back-plant.dot.vgr,
        // so a failed trip cannot be hidden by the result of an earlier one.
        const QString back = dir.filePath(QStringLiteral("back-") + via + QStringLiteral(".vgr"));
        ASSERT_EQ(RunCli({"convert", first, exchanged}).exitCode, 0) << via;
        ASSERT_EQ(RunCli({"convert", exchanged, back}).exitCode, 0) << via;
        EXPECT_EQ(Objects(back), expected) << via;
    }
    const QString graphml = dir.filePath("direct.graphml");
    ASSERT_EQ(RunCli({"convert", Interchange("clusters.gv"), graphml}).exitCode, 0);
    // Only the presence of the name cluster_inner in the GraphML text is checked, not how the
    // cluster is written.
    EXPECT_TRUE(ReadFileBytes(graphml).contains("cluster_inner"));
}

TEST(CliInterchange, ConvertRefusesWhatItCannotReadOrWrite) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.vgr");
    const QString malformed = Interchange("malformed.gv");
    const QString same = dir.filePath("same.gv");
    // This small but valid DOT file lets the extension, usage and same-file cases fail for their
    // own reason and not because the input is unreadable.
    WriteFileBytes(same, "digraph { a -> b }");
    const struct {
        QStringList args;
        QString err;
    } rows[] = {
        {{"convert", malformed, out}, malformed + ": Invalid DOT: Error: syntax error in line 2 near ';'\n"},
        {{"convert", Interchange("dangling-edge.graphml"), out},
         Interchange("dangling-edge.graphml") + ": the edge from a to missing names a node the file does not have\n"},
        {{"convert", same, dir.filePath("out.txt")}, dir.filePath("out.txt") + ": the extension is none of .vgr, .gv, .dot and .graphml\n"},
        {{"convert", same}, "usage: velmora-cli convert IN OUT\n"},
    };
    for (const auto& row : rows) {
        const TCliResult r = RunCli(row.args);
        EXPECT_EQ(r.exitCode, 1) << row.args.join(' ').toStdString();
        EXPECT_EQ(r.err.toStdString(), row.err.toStdString());
    }
    EXPECT_FALSE(QFile::exists(out));
    // Converting a file onto itself fails, and the next check shows the file still holds its
    // original text.
    EXPECT_EQ(RunCli({"convert", same, same}).exitCode, 1);
    EXPECT_EQ(ReadFileBytes(same), "digraph { a -> b }");
}

TEST(CliInterchange, LayoutArrangesTheWholeGraphWithTheEngine) {
    QTemporaryDir dir;
    const QString graph = dir.filePath("chain.vgr");
    ASSERT_EQ(RunCli({"convert", Interchange("clusters.gv"), graph}).exitCode, 0);
    for (const char* engine : {"dot", "neato", "sfdp", "circo", "twopi"}) {
        const QString out = dir.filePath(QStringLiteral("out-") + engine + QStringLiteral(".vgr"));
        const TCliResult r = RunCli({"layout", graph, out, "--engine", engine});
        ASSERT_EQ(r.exitCode, 0) << engine << r.err.toStdString();
        // The object rows must stay the same while the bytes must differ, which shows the engine
        // moved the objects without changing their ids, classes, names or captions.
        EXPECT_EQ(Objects(out), Objects(graph)) << engine;
        EXPECT_NE(ReadFileBytes(out), ReadFileBytes(graph)) << engine;
    }
    // fdp is refused; the message lists the five accepted engines and then the usage line.
    const TCliResult bad = RunCli({"layout", graph, dir.filePath("x.vgr"), "--engine", "fdp"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err.toStdString(),
              "--engine takes dot, neato, sfdp, circo or twopi; usage: velmora-cli layout IN.vgr OUT.vgr "
              "[--engine dot|neato|sfdp|circo|twopi]\n");
    // layout refuses an output equal to its input, as convert does.
    EXPECT_EQ(RunCli({"layout", graph, graph}).exitCode, 1);
}
