/*
 * Tests for importing the old plain-text graph format into a graph object. Each test feeds either
 * a fixture file or literal bytes to ImportOldTextGraph or ImportOldTextGraphBytes, then checks
 * the resulting nodes, links, view settings and collected warnings. The fixture maps every picture
 * name to a "/pictures/" path and gathers warnings, so tests can see both how picture paths are
 * built and what gets reported. Malformed input must throw EOldTextGraphError and an oversized
 * file EFileError. The last test round-trips an imported graph through the graph file format.
 */
#include "FixtureFiles.h"
#include "GraphFixture.h"
#include "graph/GraphCoords.h"
#include "graph/GraphFile.h"
#include "graph/OldTextGraph.h"
#include "kernel/WholeFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class OldTextGraphTest : public GraphTest {
protected:
    // Imports into the fixture's own graph; the two-argument form lets a loop import each case
    // into a fresh graph, so node ids from earlier cases never collide.
    void Import(const QByteArray& bytes) { Import(bytes, graph); }
    void Import(const QByteArray& bytes, TkvCustomGE& target) {
        // The mapper prefixes each picture name with "/pictures/", so an expected "/pictures/C"
        // shows that C was read as the picture field. The warning callback appends to `warnings`,
        // which stays empty unless the import reports something.
        ImportOldTextGraphBytes(bytes, target, [](const QString& name) { return QStringLiteral("/pictures/") + name; },
                                [this](const QString& text) { warnings << text; });
    }

    // A file with one node record whose rest of line is `textPart`.
    static QByteArray OneNode(const QByteArray& textPart) {
        // The node record has id 7 and type 9, as TextPartIsCutAtTabs checks. `textPart` is
        // appended with no separator, so any leading tab or space it carries reaches the parser as
        // is.
        return "one\ntwo\n1 0 0 0 0 1\n-\n7 3 4 9 0 0 0 0 1" + textPart + "\n-\n";
    }

    TkvGENode* NodeWithId(qint32 id) const { return NodeWithId(graph, id); }
    // FindObjectById gives a negative index for an unknown id. The result is then nullptr, and it
    // is also nullptr when the object found is not a node, because the dynamic_cast fails.
    static TkvGENode* NodeWithId(const TkvCustomGE& of, qint32 id) {
        const int index = of.FindObjectById(id);
        return index < 0 ? nullptr : dynamic_cast<TkvGENode*>(of.ObjectByIndex(index));
    }

    // Warning texts in the order the import reported them.
    QStringList warnings;
};

TEST_F(OldTextGraphTest, FixtureGivesNodesLinksAndTheirTexts) {
    // Recorded before the import so the test can show that importing leaves the view's job mode as
    // it was.
    const TGEJobModesSet jobMode = graph.ViewState().JobMode();
    ImportOldTextGraph(GraphFixture(QStringLiteral("old-text-graph.txt")), graph);
    EXPECT_EQ(graph.ViewState().JobMode(), jobMode);
    ASSERT_EQ(graph.NodesCount(), 3);
    ASSERT_EQ(graph.LinksCount(), 2);
    const TkvGENode* pump = NodeWithId(1);
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(QPoint(pump->AbsX(), pump->AbsY()), QPoint(10, 20));
    EXPECT_EQ(pump->AType(), QStringLiteral("5"));
    EXPECT_TRUE(pump->Visible());
    EXPECT_EQ(pump->Caption(), QStringLiteral("Pump"));
    EXPECT_EQ(pump->CaptionImageURL(), QStringLiteral("pump.bmp"));
    // A line break in the hint is stored as a carriage return; the escaped "\n" case in
    // TextPartIsCutAtTabs shows the same.
    EXPECT_EQ(pump->Hint(), QStringLiteral("Feeds\rthe tank"));
    // A missing field repeats the last one found.
    const TkvGENode* tank = NodeWithId(2);
    EXPECT_EQ(tank->Caption(), QStringLiteral("Tank"));
    EXPECT_EQ(tank->Hint(), QStringLiteral("Tank"));
    // A record may go on on the next line; the low byte of 256 is zero.
    const TkvGENode* valve = NodeWithId(3);
    EXPECT_EQ(QPoint(valve->AbsX(), valve->AbsY()), QPoint(100, 120));
    EXPECT_FALSE(valve->Visible());
    EXPECT_EQ(valve->Caption(), QStringLiteral("Valve"));
    QStringList links;
    for (const TkvGECustomObj* object : graph.Objects())
        if (const auto* link = dynamic_cast<const TkvGELink*>(object))
            links << QStringLiteral("%1>%2:%3").arg(link->OutObj()->Id()).arg(link->InpObj()->Id()).arg(link->Caption());
    // Links are listed in object order as out>in:caption. Their captions keep a leading space or
    // tab here; ImportedGraphSavesAndLoads shows the graph file trims them.
    EXPECT_EQ(links, QStringList({QStringLiteral("1>2: flows"), QStringLiteral("2>3:\tdrains")}));
}

TEST_F(OldTextGraphTest, TextPartIsCutAtTabs) {
    struct Case {
        const char* textPart;
        const char* caption;
        const char* picture;
        const char* hint;
    };
    // Each text part begins with a tab, optionally after a space, and is cut at tabs into caption,
    // a second field, picture and hint. With only "\tA\tB", the picture and hint repeat the last
    // field found, B. Empty picture fields give an empty URL with no "/pictures/" prefix. An empty
    // text part leaves all three empty.
    const Case cases[] = {
        {"\tA\tB\tC\tD", "A", "/pictures/C", "D"},
        {" \tA\tB\tC\tD", "A", "/pictures/C", "D"},
        {"\tA\tB", "A", "/pictures/B", "B"},
        {"\tone\t\t\tone\\ntwo", "one", "", "one\rtwo"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textPart);
        // A new graph for each case, so every import starts with no objects.
        TkvGE fresh;
        Import(OneNode(c.textPart), fresh);
        const TkvGENode* node = NodeWithId(fresh, 7);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(node->CaptionImageURL(), QString::fromLatin1(c.picture));
        EXPECT_EQ(node->Hint(), QString::fromLatin1(c.hint));
        // The type comes from the numeric part, so it stays 9 whatever the text part holds.
        EXPECT_EQ(node->AType(), QStringLiteral("9"));
    }
}

TEST_F(OldTextGraphTest, WindowAndScaleLeaveNodesAtTheirGraphPositions) {
    // The header gives window (10, 20), scale 2 and background "back.bmp", with the trailing space
    // and tab dropped. The nodes still land at their file positions (5, 5) and (3, 4), so the
    // window and scale do not shift stored graph coordinates.
    Import("one\ntwo\n2 0 0 10 20 2 back.bmp \t\n-\n1 5 5 0 0 0 0 0 1\n2 3 4 0 0 0 0 0 1\n-\n");
    EXPECT_EQ(graph.WinX(), 10);
    EXPECT_EQ(graph.WinY(), 20);
    EXPECT_EQ(graph.ScaleByX(), 2.0);
    EXPECT_EQ(graph.ScaleByY(), 2.0);
    EXPECT_EQ(graph.BackImageURL(), QStringLiteral("/pictures/back.bmp"));
    EXPECT_EQ(QPoint(NodeWithId(1)->AbsX(), NodeWithId(1)->AbsY()), QPoint(5, 5));
    EXPECT_EQ(QPoint(NodeWithId(2)->AbsX(), NodeWithId(2)->AbsY()), QPoint(3, 4));
}

TEST_F(OldTextGraphTest, HalvesOfTheSurfacePositionGoToTheEvenOne) {
    // 1 * 0.5 = 0.5 goes to 0 and 3 * 0.5 = 1.5 to 2; back in graph units they are 0 and 4.
    Import("one\ntwo\n2 0 0 0 0 0.5\n-\n1 1 1 0 0 0 0 0 1\n2 3 3 0 0 0 0 0 1\n-\n");
    EXPECT_EQ(QPoint(NodeWithId(1)->AbsX(), NodeWithId(1)->AbsY()), QPoint(0, 0));
    EXPECT_EQ(QPoint(NodeWithId(2)->AbsX(), NodeWithId(2)->AbsY()), QPoint(4, 4));
}

TEST_F(OldTextGraphTest, FarPositionIsMovedIntoRangeWithAWarning) {
    // x = 2000000000 is past kMaxAbsCoordinate and is clamped to it, while y = -5 is kept. Exactly
    // one warning is given, and it quotes the position as read.
    Import("one\ntwo\n1 0 0 0 0 1\n-\n1 2000000000 -5 0 0 0 0 0 1\n-\n");
    EXPECT_EQ(QPoint(NodeWithId(1)->AbsX(), NodeWithId(1)->AbsY()), QPoint(kMaxAbsCoordinate, -5));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("2000000000:-5"))) << warnings.first().toStdString();
}

TEST_F(OldTextGraphTest, MalformedFilesFailWhole) {
    // Each input must fail as a whole. The cases are: empty or cut-short input; numbers that do
    // not parse ("x", "1.5.5", "+-1") or that overflow or are refused (99999999999, 1e999, a zero
    // last header value, negative values); a node record given twice; a trailing line of words;
    // and text in other formats.
    const char* const files[] = {
        "",
        "one\ntwo\n",
        "one\ntwo\n1 0 0 0 0 x\n",
        "one\ntwo\n1 0 0 0 0 1.5.5\n",
        "one\ntwo\n0 0 0 99999999999 0 1\n-\n",
        "one\ntwo\n0 0 0 0 0 1e999\n-\n",
        "one\ntwo\n0 0 0 0 0 0\n-\n",
        "one\ntwo\n-1 0 0 0 0 1\n-\n",
        "one\ntwo\n2147483647 2147483647 0 0 0 1\n-\n1 0 0 0 0 0 0 0 1\n",
        "one\ntwo\n2 0 0 0 0 1\n-\n1 0 0 0 0 0 0 0 1\n1 0 0 0 0 0 0 0 1\n-\n",
        "one\ntwo\n1 0 0 0 0 1\n-\n-4 0 0 0 0 0 0 0 1\n-\n",
        "one\ntwo\n1 1 0 0 0 1\n-\n1 0 0 0 0 0 0 0 1\n-\n1 2 0 0 to nowhere\n",
        "one\ntwo\n1 0 0 0 0 1\n-\n1 0 0 0 0 0 0 0 +-1\n-\n",
        "<?xml version=\"1.0\"?><QTRX><graph>\n",
        "\x7f" "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        TkvGE fresh;
        // The bare call with no mapper or warning callback; a fresh graph per case keeps failures
        // independent.
        EXPECT_THROW(ImportOldTextGraphBytes(QByteArray(file), fresh), EOldTextGraphError);
    }
}

TEST_F(OldTextGraphTest, FilesBeyondTheTextBoundAreNotRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // resize makes a file one byte longer than kMaxTextFileBytes without writing any content. The
    // import must refuse it by size, and the graph stays empty.
    ASSERT_TRUE(file.resize(kMaxTextFileBytes + 1));
    file.close();
    EXPECT_THROW(ImportOldTextGraph(path, graph), EFileError);
    EXPECT_EQ(graph.Objects().Count(), 0);
}

TEST_F(OldTextGraphTest, ImportedGraphSavesAndLoads) {
    QTemporaryDir dir;
    ImportOldTextGraph(GraphFixture(QStringLiteral("old-text-graph.txt")), graph);
    const QString saved = dir.filePath(QStringLiteral("imported.vgr"));
    // The imported graph is saved as a .vgr file and loaded into a new graph. Both must then hold
    // the same objects with the same ids in the same order.
    SaveGraphFile(saved, graph);
    TkvGE loaded;
    ASSERT_EQ(LoadGraphFile(saved, loaded), gfrLoaded);
    ASSERT_EQ(loaded.Objects().Count(), graph.Objects().Count());
    for (int i = 0; i < graph.Objects().Count(); ++i) {
        EXPECT_EQ(loaded.ObjectByIndex(i)->Id(), graph.ObjectByIndex(i)->Id());
        // The graph file keeps captions trimmed.
        EXPECT_EQ(loaded.ObjectByIndex(i)->Caption(), graph.ObjectByIndex(i)->Caption().trimmed());
    }
}

}  // namespace
