/*
 * Checks how the documents read files that are not graph files. A file in the old line-based text
 * format is imported after the normal read fails, DOT and GraphML files become new unsaved graphs
 * beside them, and files that parse as neither are reported and left out of the list. Each test
 * writes a file into the fixture folder, calls ReadGraph, and checks the list count, the graph,
 * and the lines the recording host got for each message type.
 */
#include "DocumentsTestSupport.h"

#include "graph/GraphNode.h"

namespace {

using DocumentsImportTest = DocumentsFixture;

// This is the tail of the error that says the old-format import failed too; the XML test checks
// that it never appears.
const QString kNotOld = QStringLiteral(" is not Quendix's v.1.5 file or file structure is invalid");

TEST_F(DocumentsImportTest, AFileThatIsNoGraphFileIsImportedAsAnOldTextGraph) {
    // The sections are split by lines of "-": two title lines and a header, two node lines whose
    // captions follow a tab, and one link from Id 1 to Id 2 named "feeds".
    WriteText("old.txt", "title\nsecond\n2 1 0 0 0 1\n-\n1 10 20 3 0 0 0 0 1\tPump\n2 50 20 4 0 0 0 0 1\tTank\n-\n"
                         "1 2 0 0 feeds\n");
    TkvGE* graph = docs.ReadGraph(Path("old.txt"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(docs.Count(), 1);
    EXPECT_EQ(graph->NodesCount(), 2);
    EXPECT_EQ(graph->LinksCount(), 1);
    EXPECT_EQ(graph->ObjectByIndex(0)->Caption(), QStringLiteral("Pump"));
    // The imported graph keeps the text file as its URL and is not marked modified, unlike a DOT
    // import.
    EXPECT_EQ(graph->MyURL(), Path("old.txt"));
    EXPECT_FALSE(graph->ViewState().InState(gesModified));
    // The normal read's error comes first; then an info line says that the import is tried.
    EXPECT_EQ(host.LinesOf(etError).first(), "File " + Path("old.txt") + " is not Velmora's file or file structure is invalid");
    EXPECT_EQ(host.LinesOf(etInfo), QStringList({"May be this is Quendix's v.1.5 format: trying to import..."}));
}

TEST_F(DocumentsImportTest, AFileNeitherReadNorImportedIsReportedAndLeftOut) {
    // The only node has Id 1 while the link names Id 7, so the import fails after the normal read
    // has failed.
    WriteText("broken.txt", "title\nsecond\n1 1 0 0 0 1\n-\n1 10 20 3 0 0 0 0 1\n-\n1 7 0 0 to nowhere\n");
    EXPECT_EQ(docs.ReadGraph(Path("broken.txt")), nullptr);
    EXPECT_EQ(docs.Count(), 0);
    const QStringList errors = host.LinesOf(etError);
    // The normal read's error comes before the last two: the old-format failure, then the reason
    // naming Id 7.
    ASSERT_GE(errors.size(), 3);
    EXPECT_EQ(errors.at(errors.size() - 2), "File " + Path("broken.txt") + kNotOld);
    EXPECT_TRUE(errors.last().contains("a link names id 7, which no node has")) << errors.last().toStdString();
    EXPECT_TRUE(host.LinesOf(etProcess).last().endsWith("-> Errors"));
}

// Well-formed XML of another program is not a graph file, and no old text graph either.
TEST_F(DocumentsImportTest, XmlThatIsNoGraphIsNotImported) {
    // This XML parses, so no import is tried: there is no info line and no old-format error.
    WriteText("other.txt", "<?xml version=\"1.0\"?><project/>");
    EXPECT_EQ(docs.ReadGraph(Path("other.txt")), nullptr);
    EXPECT_EQ(docs.Count(), 0);
    EXPECT_TRUE(host.LinesOf(etInfo).isEmpty());
    for (const QString& error : host.LinesOf(etError)) EXPECT_FALSE(error.contains(kNotOld)) << error.toStdString();
}

TEST_F(DocumentsImportTest, DotAndGraphMLFilesOpenAsNewGraphsBesideThem) {
    WriteText("plant.gv", "digraph { pump [label=\"Pump\"]; pump -> tank }");
    TkvGE* graph = docs.ReadGraph(Path("plant.gv"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->NodesCount(), 2);
    EXPECT_EQ(graph->LinksCount(), 1);
    EXPECT_EQ(graph->ObjectByIndex(0)->Caption(), QStringLiteral("Pump"));
    // Saving writes a graph file of its own, never over the DOT file.
    EXPECT_EQ(graph->MyURL(), Path("plant.vgr"));
    // Modified and unnamed, so the next save asks for a file instead of writing over the source.
    EXPECT_TRUE(graph->ViewState().InState(gesModified));
    EXPECT_TRUE(graph->ViewState().InState(gesUnnamed));
    EXPECT_TRUE(host.LinesOf(etError).isEmpty());

    // Saving as .graphml exports the graph. Its URL stays plant.vgr and it stays unnamed, so the
    // export does not rename it.
    ASSERT_TRUE(docs.SaveGraphAs(graph, Path("plant.graphml")));
    EXPECT_EQ(graph->MyURL(), Path("plant.vgr"));
    EXPECT_TRUE(graph->ViewState().InState(gesUnnamed));
    TkvGE* again = docs.ReadGraph(Path("plant.graphml"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->NodesCount(), 2);
    EXPECT_EQ(again->ObjectByIndex(0)->Caption(), QStringLiteral("Pump"));
    // Node positions survive the trip through GraphML.
    EXPECT_EQ(again->ObjectByIndex(0)->GetPosition(), graph->ObjectByIndex(0)->GetPosition());
}

TEST_F(DocumentsImportTest, ADotFileThatDoesNotParseIsReportedWithItsLine) {
    WriteText("broken.dot", "digraph {\n  a -> ;\n}\n");
    EXPECT_EQ(docs.ReadGraph(Path("broken.dot")), nullptr);
    EXPECT_EQ(docs.Count(), 0);
    const QStringList errors = host.LinesOf(etError);
    // There are exactly two errors and no info line: a .dot file is never tried as the old text
    // format.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.at(0), "File " + Path("broken.dot") + " is not Velmora's file or file structure is invalid");
    EXPECT_TRUE(errors.at(1).contains("syntax error in line 2")) << errors.at(1).toStdString();
    EXPECT_TRUE(host.LinesOf(etInfo).isEmpty());
}

}  // namespace
