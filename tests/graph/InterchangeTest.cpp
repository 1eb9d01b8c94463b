/*
 * Tests reading and writing graph interchange files in Graphviz DOT and GraphML. A parameterised
 * import suite loads fixture files and checks node and link counts and how each file's attributes
 * map onto objects. A refused suite checks that bad files raise an error naming the cause or line.
 * Direct parser tests cover texts that are no graph, parses that do not affect one another, layout
 * of unplaced graphs, and numeric keys used as ids. A round-trip suite saves a built graph
 * natively, exports it in each format, imports it, saves again and compares every object field by
 * field.
 */
#include "FixtureFiles.h"
#include "GraphFixture.h"

#include "graph/DotFile.h"
#include "graph/GraphFile.h"
#include "graph/GraphInterchange.h"
#include "graph/GraphMLFile.h"
#include "graph/GraphvizSession.h"
#include "graph/InterchangeFiles.h"
#include "kernel/XmlDocument.h"

#include <QTemporaryDir>

#include <functional>

namespace {

QString InterchangeFixture(const QString& name) { return FixturesDir() + QStringLiteral("/interchange/") + name; }

// Returns the first object in list order whose caption matches exactly, or null if none does.
const TkvGECustomObj* WithCaption(const TkvGE& graph, const QString& caption) {
    for (const TkvGECustomObj* object : graph.Objects())
        if (object->Caption() == caption) return object;
    return nullptr;
}

// Returns the first link in list order, or null if the graph has no links.
const TkvGELink* FirstLink(const TkvGE& graph) {
    for (const TkvGECustomObj* object : graph.Objects())
        if (object->IsLink()) return static_cast<const TkvGELink*>(object);
    return nullptr;
}

struct ImportCase {
    const char* file;
    int nodes;
    int links;
    std::function<void(const TkvGE&)> check;
};

class InterchangeImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(InterchangeImport, MakesTheGraphTheFileDescribes) {
    const ImportCase& c = GetParam();
    TkvGE graph;
    ImportInterchangeFile(InterchangeFixture(QString::fromLatin1(c.file)), graph);
    EXPECT_EQ(graph.NodesCount(), c.nodes);
    EXPECT_EQ(graph.LinksCount(), c.links);
    // After the counts, each case runs its own checks through its lambda.
    c.check(graph);
}

const ImportCase kImportCases[] = {
    {"attributes.gv", 3, 2,
     [](const TkvGE& graph) {
         const TkvGECustomObj* pump = WithCaption(graph, "Pump");
         ASSERT_NE(pump, nullptr);
         EXPECT_EQ(pump->Hint(), "Moves the water");
         EXPECT_EQ(pump->URL(), "open http://example.org/pump");
         EXPECT_EQ(pump->FrameKind(), geofkRect);
         EXPECT_EQ(pump->FrameColor(gesiPassive), clRed);
         EXPECT_EQ(pump->FrameDrawMask() & 1, 0);
         EXPECT_EQ(pump->AType(), "device");
         EXPECT_EQ(pump->AValue(), "42");
         // Attributes with no object property of their own are kept in AProps as name=value text.
         EXPECT_EQ(pump->AProps(), "fillcolor=\"yellow\", fontname=\"Helvetica\"");
         const TkvGECustomObj* tank = WithCaption(graph, "tank");
         ASSERT_NE(tank, nullptr);
         EXPECT_EQ(tank->FrameKind(), geofkCircle);
         EXPECT_EQ(tank->AProps(), "volume=300, fontname=\"Helvetica\"");
         const TkvGECustomObj* valve = WithCaption(graph, "valve");
         ASSERT_NE(valve, nullptr);
         EXPECT_TRUE(valve->AProps().contains("shape=\"diamond\""));
         const TkvGECustomObj* feeds = WithCaption(graph, "feeds");
         ASSERT_NE(feeds, nullptr);
         EXPECT_EQ(static_cast<const TkvGELink*>(feeds)->PartColor(glpcOutPassive), clLime);
         EXPECT_EQ(feeds->AProps(), "weight=\"2\"");
     }},
    {"clusters.gv", 5, 4,
     [](const TkvGE& graph) {
         // Cluster membership is kept as a group list, outermost cluster first. A node outside
         // every cluster has an empty AProps.
         EXPECT_EQ(WithCaption(graph, "a")->AProps(), "group=[\"cluster_outer\"]");
         EXPECT_EQ(WithCaption(graph, "c")->AProps(), "group=[\"cluster_outer\",\"cluster_inner\"]");
         EXPECT_EQ(WithCaption(graph, "d")->AProps(), "");
     }},
    {"html-label.gv", 2, 1,
     [](const TkvGE& graph) {
         // The HTML label is reduced to its text, with a line break kept as a newline.
         EXPECT_NE(WithCaption(graph, "Bold\nand plain"), nullptr);
         EXPECT_NE(WithCaption(graph, "cell"), nullptr);
     }},
    {"escaped-quotes.gv", 3, 1,
     [](const TkvGE& graph) {
         // Escaped quotes, line breaks and backslashes are decoded in captions and hints.
         const TkvGECustomObj* a = WithCaption(graph, "say \"hi\"");
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->Hint(), "two\nlines");
         EXPECT_NE(WithCaption(graph, "back\\slash"), nullptr);
         EXPECT_NE(WithCaption(graph, "name: c"), nullptr);
         EXPECT_NE(WithCaption(graph, "a to b"), nullptr);
     }},
    {"latin1.gv", 1, 0, [](const TkvGE& graph) { EXPECT_NE(WithCaption(graph, QStringLiteral("caf\u00e9")), nullptr); }},
    {"utf8.gv", 2, 1,
     [](const TkvGE& graph) {
         EXPECT_NE(WithCaption(graph, QStringLiteral("Привет, мир")), nullptr);
         EXPECT_NE(WithCaption(graph, QStringLiteral("日本")), nullptr);
     }},
    {"positions.gv", 2, 1,
     [](const TkvGE& graph) {
         EXPECT_EQ(WithCaption(graph, "a")->GetPosition(), QPoint(100, 50));
         EXPECT_EQ(WithCaption(graph, "b")->GetPosition(), QPoint(300, 250));
         const TkvGELink* link = FirstLink(graph);
         ASSERT_EQ(link->Coords()->Count(), 1);
         EXPECT_EQ(link->Coords()->Point(0), QPoint(200, 200));
     }},
    {"attributes.graphml", 2, 1,
     [](const TkvGE& graph) {
         // XML entities in the label are decoded.
         const TkvGECustomObj* first = WithCaption(graph, "First & \"quoted\"");
         ASSERT_NE(first, nullptr);
         EXPECT_EQ(first->Hint(), "hint");
         EXPECT_EQ(first->GetPosition(), QPoint(10, 20));
         EXPECT_EQ(first->FrameColor(gesiPassive), clBlue);
         // A node with no label takes its id as its caption.
         const TkvGECustomObj* second = WithCaption(graph, "n1");
         ASSERT_NE(second, nullptr);
         EXPECT_EQ(second->FrameColor(gesiPassive), clGreen);
         EXPECT_EQ(second->GetPosition(), QPoint(110, 220));
         EXPECT_EQ(FirstLink(graph)->AProps(), "weight=\"1.5\"");
     }},
    {"nested.graphml", 3, 1,
     [](const TkvGE& graph) {
         EXPECT_EQ(WithCaption(graph, "inner")->AProps(), "group=[\"outer\"]");
         EXPECT_EQ(WithCaption(graph, "other")->AProps(), "");
     }},
    {"yfiles.graphml", 2, 1,
     [](const TkvGE& graph) {
         const TkvGECustomObj* start = WithCaption(graph, "Start");
         ASSERT_NE(start, nullptr);
         EXPECT_EQ(start->GetPosition(), QPoint(15, 10));
         EXPECT_EQ(start->FrameKind(), geofkRect);
         EXPECT_EQ(WithCaption(graph, "End")->GetPosition(), QPoint(215, 110));
         const TkvGELink* link = FirstLink(graph);
         EXPECT_EQ(link->Caption(), "go");
         ASSERT_EQ(link->Coords()->Count(), 1);
         EXPECT_EQ(link->Coords()->Point(0), QPoint(15, 110));
     }},
    {"latin1.graphml", 1, 0,
     [](const TkvGE& graph) { EXPECT_NE(WithCaption(graph, QStringLiteral("caf\u00e9")), nullptr); }},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, InterchangeImport, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) {
                             // gtest names allow only letters, digits and underscores, so '.'
                             // becomes '_' and '-' is dropped. For example, "escaped-quotes.gv"
                             // becomes "escapedquotes_gv".
                             QString name = QString::fromLatin1(info.param.file);
                             return name.replace(QLatin1Char('.'), QLatin1Char('_')).remove(QLatin1Char('-')).toStdString();
                         });

struct RefusedCase {
    const char* file;
    const char* message;
};

class InterchangeRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(InterchangeRefused, RaisesWithTheCauseAndLine) {
    TkvGE graph;
    try {
        ImportInterchangeFile(InterchangeFixture(QString::fromLatin1(GetParam().file)), graph);
        // Reaching this line means the import did not throw, which fails the case. On an
        // exception, the message must contain the expected text, and the full message is printed
        // if it does not.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(GetParam().message))) << e.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, InterchangeRefused,
                         ::testing::Values(RefusedCase{"malformed.gv", "syntax error in line 2 near ';'"},
                                           RefusedCase{"malformed.graphml", "line 5"},
                                           RefusedCase{"entity.graphml", "entity declarations are not accepted"},
                                           RefusedCase{"dangling-edge.graphml", "names a node the file does not have"}),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.file);
                             return name.replace(QLatin1Char('.'), QLatin1Char('_')).remove(QLatin1Char('-')).toStdString();
                         });

TEST(InterchangeParse, RefusesTextsThatAreNoGraph) {
    // The view is 20 bytes long: an 18-character graph followed by a NUL and an 'x', so the parser
    // sees the NUL inside its input.
    EXPECT_THROW(ParseDot(QByteArrayView("digraph { a -> b }\0x", 20)), EGraphvizError);
    EXPECT_THROW(ParseDot(""), EGraphvizError);
    EXPECT_THROW(ParseGraphML("<graphml/>"), EInterchangeError);
    // A node element with no attributes is refused by the interchange layer, while unterminated
    // XML below fails earlier, in the XML layer.
    EXPECT_THROW(ParseGraphML("<graphml><graph><node/></graph></graphml>"), EInterchangeError);
    EXPECT_THROW(ParseGraphML("<graphml"), EXmlError);
}

TEST(InterchangeParse, EachTextIsReadAlone) {
    // Only the first graph in a text is read, and the leftover one does not carry over into the
    // next parse.
    EXPECT_EQ(ParseDot("digraph A { a } digraph B { leftover }").nodes.at(0).key, "a");
    const TInterchangeGraph next = ParseDot("digraph C { c }");
    EXPECT_EQ(next.name, "C");
    ASSERT_EQ(next.nodes.size(), 1u);
    EXPECT_EQ(next.nodes.at(0).key, "c");
}

TEST(InterchangeParse, ReadsUnplacedGraphsAndArrangesThem) {
    TkvGE graph;
    // The text has no positions, so the graph is arranged in layers.
    FillFromInterchange(ParseDot("digraph { a -> b -> c; a -> c }"), graph);
    ASSERT_EQ(graph.NodesCount(), 3);
    const QPoint a = WithCaption(graph, "a")->GetPosition();
    const QPoint b = WithCaption(graph, "b")->GetPosition();
    const QPoint c = WithCaption(graph, "c")->GetPosition();
    // Layered downwards in link direction.
    EXPECT_LT(a.y(), b.y());
    EXPECT_LT(b.y(), c.y());
}

TEST(InterchangeParse, KeepsNumericKeysAsIds) {
    TkvGE graph;
    FillFromInterchange(ParseDot("digraph { 7 -> x; 1 -> 7 }"), graph);
    // Numeric keys become node ids. With 1 and 7 taken, the node "x" ends up with id 2.
    EXPECT_GE(graph.FindNodalById(7), 0);
    EXPECT_GE(graph.FindNodalById(1), 0);
    EXPECT_EQ(graph.ObjectByIndex(graph.FindNodalById(2))->Caption(), "x");
}

// A graph with what an interchange file must carry through: captions, hints, URLs and the
// semantic texts of nodes and links, positions and knees.
class InterchangeRoundTrip : public GraphTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Builds a graph whose fields stress every format: quotes, a CR in a hint, a URL with a query,
    // a backslash in AProps, Cyrillic and CJK text, negative coordinates, an empty caption, two
    // knees on one link, and the cycle 1-2-5-1.
    void Build() {
        TkvGENode* a = Node(1, 100, 40);
        a->SetCaption("Pump \"A\"");
        a->SetHint("Moves\rwater");
        a->SetURL("open http://example.org/a?x=1&y=2");
        a->SetAType("device");
        a->SetAValue("on");
        a->SetAProps("power=5, name=\"back\\\\slash\"");
        a->SetFrameKind(geofkRect);
        TkvGENode* b = Node(2, -300, 500);
        b->SetCaption(QStringLiteral("Бак, 日本"));
        b->SetFrameKind(geofkCircle);
        Node(5, 0, 0)->SetCaption("");
        TkvGELink* link = Link(1, 2);
        link->SetCaption("feeds");
        link->SetHint("link hint");
        link->SetAType("flow");
        link->AddKnee(QPoint(100, 500));
        link->AddKnee(QPoint(-50, 520));
        Link(2, 5)->SetAValue("3.5");
        Link(5, 1);
    }
};

// Compares objects pairwise by position in the list, so both graphs must keep the same order.
// Every object is checked for its texts; nodes are also checked for id, position and frame kind,
// and links for end ids and knees.
void ExpectSameObjects(const TkvGE& expected, const TkvGE& actual) {
    ASSERT_EQ(actual.NodesCount(), expected.NodesCount());
    ASSERT_EQ(actual.LinksCount(), expected.LinksCount());
    std::vector<const TkvGECustomObj*> wanted;
    std::vector<const TkvGECustomObj*> got;
    for (const TkvGECustomObj* o : expected.Objects()) wanted.push_back(o);
    for (const TkvGECustomObj* o : actual.Objects()) got.push_back(o);
    for (size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(wanted[i]->Caption().toStdString());
        EXPECT_EQ(got[i]->IsLink(), wanted[i]->IsLink());
        EXPECT_EQ(got[i]->Caption(), wanted[i]->Caption());
        EXPECT_EQ(got[i]->Hint(), wanted[i]->Hint());
        EXPECT_EQ(got[i]->URL(), wanted[i]->URL());
        EXPECT_EQ(got[i]->AType(), wanted[i]->AType());
        EXPECT_EQ(got[i]->AValue(), wanted[i]->AValue());
        EXPECT_EQ(got[i]->AProps(), wanted[i]->AProps());
        if (!wanted[i]->IsLink()) {
            EXPECT_EQ(got[i]->Id(), wanted[i]->Id());
            EXPECT_EQ(got[i]->GetPosition(), wanted[i]->GetPosition());
            EXPECT_EQ(got[i]->FrameKind(), wanted[i]->FrameKind());
            continue;
        }
        const auto* gotLink = static_cast<const TkvGELink*>(got[i]);
        const auto* wantedLink = static_cast<const TkvGELink*>(wanted[i]);
        EXPECT_EQ(gotLink->OutId(), wantedLink->OutId());
        EXPECT_EQ(gotLink->InpId(), wantedLink->InpId());
        ASSERT_EQ(gotLink->Coords()->Count(), wantedLink->Coords()->Count());
        for (int k = 0; k < gotLink->Coords()->Count(); ++k)
            EXPECT_EQ(gotLink->Coords()->Point(k), wantedLink->Coords()->Point(k));
    }
}

TEST_P(InterchangeRoundTrip, GraphFileThroughTheFormatKeepsEveryObject) {
    Build();
    QTemporaryDir dir;
    const QString first = dir.filePath("first.vgr");
    const QString exchanged = dir.filePath(QStringLiteral("graph.") + GetParam());
    const QString second = dir.filePath("second.vgr");
    // Both graphs that are compared come from native files, so only what the interchange step
    // loses can show as a difference.
    SaveGraphFile(first, graph);
    TkvGE loaded;
    ASSERT_EQ(LoadGraphFile(first, loaded), gfrLoaded);
    ExportInterchangeFile(exchanged, loaded);
    TkvGE imported;
    ImportInterchangeFile(exchanged, imported);
    SaveGraphFile(second, imported);
    TkvGE reloaded;
    ASSERT_EQ(LoadGraphFile(second, reloaded), gfrLoaded);
    ExpectSameObjects(loaded, reloaded);
    // On failure, the native file and the exchanged file are kept, and their location is added to
    // the failure message.
    if (HasFailure()) ADD_FAILURE() << "kept as " << KeepArtifacts(QStringLiteral("round-trip.") + GetParam(),
                                                                  ReadFileBytes(first), ReadFileBytes(exchanged)).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, InterchangeRoundTrip, ::testing::Values("gv", "dot", "graphml"));

TEST(InterchangeFiles, FormatsAreToldByExtension) {
    // The extension is matched without regard to case, and the folder part of the path is ignored.
    // A bare "dot" with no extension is not recognised.
    EXPECT_EQ(InterchangeFormatOf("a/b.GV"), TInterchangeFormat::Dot);
    EXPECT_EQ(InterchangeFormatOf("b.dot"), TInterchangeFormat::Dot);
    EXPECT_EQ(InterchangeFormatOf("b.GraphML"), TInterchangeFormat::GraphML);
    EXPECT_EQ(InterchangeFormatOf("b.vgr"), std::nullopt);
    EXPECT_EQ(InterchangeFormatOf("dot"), std::nullopt);
}

}  // namespace
