/*
 * Checks the documents list itself: the numbering and order of new graphs, which graph becomes
 * current after a close or a move, how the current graph drives the logic server, closing while a
 * program runs, reading projects, the reopen list and its menu, the window caption, and where
 * Prolog files are written. Tests drive the fixture's docs, host and reopen list and read back
 * what the host recorded. BytesRead reads the process's own read counter, so one test can check
 * that a file named by many entries is read once.
 */
#include "DocumentsTestSupport.h"

#include "graph/GraphLMs.h"

#include <functional>

namespace {

using DocumentsTest = DocumentsFixture;

TEST_F(DocumentsTest, NewGraphTakesTheSmallestFreeNumberAndGoesAfterTheCurrentGraph) {
    for (int i = 0; i < 3; ++i) docs.NewGraph();
    host.answers = {TSaveAnswer::DontSave};
    // Closing graph2 makes graph1, the one before it, current.
    docs.SetCurrentGraph(docs.Graphs()[1]);
    ASSERT_TRUE(docs.CloseCurrentGraph());
    EXPECT_EQ(Names(), QStringList({"graph1", "graph3"}));
    EXPECT_EQ(CurrentName(), "graph1");

    // The new graph takes 2, the smallest free number, and goes right after the current graph1.
    TkvGE* made = docs.NewGraph();
    EXPECT_EQ(Names(), QStringList({"graph1", "graph2", "graph3"}));
    EXPECT_EQ(docs.CurrentGraph(), made);
    EXPECT_EQ(made->Name(), "graph2");
    // Even an unnamed graph has a URL: its name plus ".vgr".
    EXPECT_EQ(made->MyURL(), "graph2.vgr");
    EXPECT_TRUE(docs.IsModified(*made));
    EXPECT_TRUE(docs.IsUnnamed(*made));
    // No project is open, so a new graph marks no project modified.
    EXPECT_FALSE(host.state & asProjectModified) << "no project is open";
    EXPECT_EQ(docs.FindGraphNamed("graph2"), made);
    EXPECT_EQ(docs.FindGraphNamed("graph4"), nullptr);
}

TEST_F(DocumentsTest, ClosingTheCurrentGraphMakesItsNeighbourCurrent) {
    struct Case {
        int closed;
        QStringList left;
        QString current;
    };
    const QString files[] = {MakeGraphFile("a.vgr"), MakeGraphFile("b.vgr"), MakeGraphFile("c.vgr")};
    // Closing the first graph makes the next one current; closing the last or a middle one makes
    // the one before it current, e.g. closing b leaves a current.
    for (const Case& c : {Case{0, {"b", "c"}, "b"}, Case{2, {"a", "b"}, "b"}, Case{1, {"a", "c"}, "a"}}) {
        SCOPED_TRACE(c.closed);
        for (const QString& file : files) ASSERT_EQ(docs.Open(file), TOpenResult::Done);
        ASSERT_EQ(Names(), QStringList({"a", "b", "c"}));
        docs.SetCurrentGraph(docs.Graphs()[static_cast<size_t>(c.closed)]);
        EXPECT_TRUE(docs.CloseCurrentGraph());
        EXPECT_EQ(Names(), c.left);
        EXPECT_EQ(CurrentName(), c.current);
        EXPECT_TRUE(host.questions.isEmpty()) << "unmodified graphs close without a question";
        docs.CloseProject();
    }
    // After CloseProject there is no current graph, shown as "-".
    EXPECT_EQ(CurrentName(), "-");
}

TEST_F(DocumentsTest, NextAndPreviousDocumentWrapAround) {
    for (int i = 0; i < 3; ++i) docs.NewGraph();
    docs.SetCurrentGraph(docs.Graphs()[0]);
    // Going back from the first graph wraps to the last, and going forward from the last wraps to
    // the first.
    docs.PreviousDocument();
    EXPECT_EQ(CurrentName(), "graph3");
    docs.NextDocument();
    EXPECT_EQ(CurrentName(), "graph1");
    docs.NextDocument();
    EXPECT_EQ(CurrentName(), "graph2");
}

TEST_F(DocumentsTest, MovingAGraphReordersTheListOnly) {
    for (int i = 0; i < 3; ++i) docs.NewGraph();
    // Index 99 is past the end, so the graph goes last. The current graph stays graph3, the last
    // one made.
    docs.MoveGraph(docs.Graphs()[1], 99);
    EXPECT_EQ(Names(), QStringList({"graph1", "graph3", "graph2"}));
    docs.MoveGraph(docs.Graphs()[2], 0);
    EXPECT_EQ(Names(), QStringList({"graph2", "graph1", "graph3"}));
    EXPECT_EQ(CurrentName(), "graph3");
}

TEST_F(DocumentsTest, TheCurrentGraphDrivesTheLogicServer) {
    const QString a = MakeGraphFile("a.vgr");
    const QString b = MakeGraphFile("b.vgr");
    WriteText("app.pro", "app.\n");
    WriteText("own.pro", "own.\n");
    TRecordingLSI lsi;
    // missing.pro is never written, so the server is told it is not found and the next module
    // follows.
    TStringList appELMs({Path("app.pro"), Path("missing.pro")});
    docs.SetLogicServer(&lsi, &appELMs);
    docs.Open(a);
    TkvGE* first = docs.CurrentGraph();
    first->AELMs()->Add(Path("own.pro"));
    docs.Open(b);
    TkvGE* second = docs.CurrentGraph();
    second->SetRunning(true);
    host.state |= asELPRunning;

    lsi.calls.clear();
    docs.SetCurrentGraph(first);
    // Switching exports the graph's Prolog file, clears the server, consults it, then reconsults
    // the application's modules before the graph's own.
    EXPECT_EQ(lsi.calls, QStringList({"export a.vge", "clear", "consult a.vge", "reconsult app.pro",
                                      "not found missing.pro", "reconsult own.pro"}));
    // The graph being left has a running program, so it is asked to finish. The running bit of the
    // state is cleared and only the new current graph is visible.
    EXPECT_TRUE(second->TryFinish()) << "the graph left is asked to finish its ELP";
    EXPECT_FALSE(host.state & asELPRunning);
    EXPECT_FALSE(second->Visible());
    EXPECT_TRUE(first->Visible());
}

TEST_F(DocumentsTest, FileCloseWaitsForARunningELPThroughTheTimer) {
    docs.Open(MakeGraphFile("a.vgr"));
    TkvGE* graph = docs.CurrentGraph();
    graph->SetRunning(true);

    // A running program postpones the close. The timer switches to the closing interval until the
    // retry succeeds.
    EXPECT_FALSE(docs.CloseCurrentGraph());
    EXPECT_TRUE(docs.ClosePending());
    EXPECT_TRUE(graph->TryFinish());
    EXPECT_EQ(host.timerMs, TDocuments::kTimerWhileClosingMs);
    host.clock += 500;
    docs.RetryPendingClose();
    // The graph is still open 500 ms after the close and gone at 1100 ms, so the grace lies
    // between the two.
    EXPECT_EQ(docs.Count(), 1) << "still within the grace period";
    host.clock += 600;
    docs.RetryPendingClose();
    EXPECT_EQ(docs.Count(), 0);
    EXPECT_FALSE(docs.ClosePending());
    EXPECT_EQ(host.timerMs, TDocuments::kTimerMs);
}

TEST_F(DocumentsTest, ReadProjectMakesTheIndexedGraphCurrent) {
    struct Case {
        const char* name;
        QByteArray tail;
        TOpenResult result;
        QString current;
    };
    MakeGraphFile("a.vgr");
    MakeGraphFile("b.vgr");
    MakeGraphFile("c.vgr");
    // Entries are taken by their GraphURL whatever the element's name. The .VPR entry is skipped,
    // so the list is a, b, c, and the graph index counts only these.
    const QByteArray head =
        "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<QTRX><graphs><g GraphURL=\"a.vgr\"/>"
        "<x GraphURL=\"b.vgr\"/><y GraphURL=\"other.VPR\"/><z GraphURL=\"c.vgr\"/></graphs>";
    // Index 1 gives b, an index past the list falls back to the first graph, and no graph element
    // fails the read with no current graph.
    for (const Case& c : {Case{"index 1", "<graph index=\"1\"/>", TOpenResult::Done, "b"},
                          Case{"index past the list", "<graph index=\"7\"/>", TOpenResult::Done, "a"},
                          Case{"no graph element", "", TOpenResult::Failed, "-"}}) {
        SCOPED_TRACE(c.name);
        WriteText("p.vpr", head + c.tail + "</QTRX>\n");
        EXPECT_EQ(docs.ReadProject(Path("p.vpr")), c.result);
        EXPECT_EQ(Names(), QStringList({"a", "b", "c"}));
        EXPECT_EQ(CurrentName(), c.current);
        EXPECT_EQ(docs.ProjectFileName(), Path("p.vpr"));
        EXPECT_EQ(docs.Graphs()[0]->MyURL(), "a.vgr") << "graphs are stored relative to the project";
        // The loading and modified bits are clear after the read, even when it fails.
        EXPECT_FALSE(host.state & (asProjectLoading | asProjectModified));
        docs.CloseProject();
    }
}

TEST_F(DocumentsTest, AProjectThatCannotBeReadLeavesTheOpenOneOpen) {
    MakeGraphFile("a.vgr");
    WriteText("p.vpr",
              "<?xml version=\"1.0\"?><QTRX><graphs><g GraphURL=\"a.vgr\"/></graphs><graph index=\"0\"/></QTRX>");
    WriteText("bad.vpr", "<QTRX><graphs>");
    ASSERT_EQ(docs.ReadProject(Path("p.vpr")), TOpenResult::Done);

    // A missing or broken project leaves the one already open, with its graphs, in place.
    EXPECT_EQ(docs.ReadProject(Path("missing.vpr")), TOpenResult::NotFound);
    EXPECT_EQ(docs.ReadProject(Path("bad.vpr")), TOpenResult::Failed);
    EXPECT_EQ(docs.ProjectFileName(), Path("p.vpr"));
    EXPECT_EQ(Names(), QStringList({"a"}));
    EXPECT_EQ(host.LinesOf(etError).first(), "File " + Path("missing.vpr") + " not found");
}

TEST_F(DocumentsTest, GraphFilesThatCannotBeReadAreReportedAndLeftOut) {
    // The XML is cut off. The missing file gives a warning, while the broken one gives an error
    // and an "-> Errors" process line.
    WriteText("broken.vgr", "<QTRX><graph");
    EXPECT_EQ(docs.ReadGraph(Path("missing.vgr")), nullptr);
    EXPECT_EQ(docs.ReadGraph(Path("broken.vgr")), nullptr);
    EXPECT_EQ(docs.Count(), 0);
    ASSERT_EQ(host.LinesOf(etWarning).size(), 1);
    EXPECT_TRUE(host.LinesOf(etWarning)[0].endsWith("/missing.vgr not found"));
    EXPECT_EQ(host.LinesOf(etError).first(),
              "File " + Path("broken.vgr") + " is not Velmora's file or file structure is invalid");
    EXPECT_TRUE(host.LinesOf(etProcess).last().endsWith("-> Errors"));
}

TEST_F(DocumentsTest, TheReopenListFollowsOpeningAndClosing) {
    const QString a = MakeGraphFile("a.vgr");
    docs.Open(a);
    docs.CloseCurrentGraph();
    EXPECT_EQ(reopen.Entries(), QStringList({a}));
    docs.Open(a);
    EXPECT_TRUE(reopen.Entries().isEmpty()) << "opening a file takes it off the list";

    host.answers = {TSaveAnswer::DontSave};
    docs.NewGraph();
    docs.CloseCurrentGraph();
    docs.CloseCurrentGraph();
    EXPECT_EQ(reopen.Entries(), QStringList({a})) << "an unnamed graph is not offered again";

    docs.NewProject();
    host.answers = {TSaveAnswer::DontSave};
    docs.CloseProjectAsking();
    EXPECT_EQ(reopen.Entries(), QStringList({a})) << "nor is an unnamed project";
}

TEST_F(DocumentsTest, ReopenEntriesOfAProjectSkipOpenGraphs) {
    const QString a = MakeGraphFile("a.vgr");
    WriteText("p.vpr",
              "<?xml version=\"1.0\"?><QTRX><graphs><g GraphURL=\"a.vgr\"/></graphs>"
              "<ReopenURLs><URL URL=\"" +
                  a.toUtf8() + "\"/><URL URL=\"/x/y.vgr\"/></ReopenURLs></QTRX>");
    docs.ReadProject(Path("p.vpr"));
    // a.vgr is open, so only /x/y.vgr reaches the reopen list.
    EXPECT_EQ(reopen.Entries(), QStringList({"/x/y.vgr"}));
}

// The bytes the process has read from files so far.
qint64 BytesRead() {
    // /proc/self/io is the Linux per-process counter; rchar is the byte count read so far. Without
    // it the function answers -1.
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

TEST_F(DocumentsTest, AFileAProjectNamesManyTimesIsReadOnceForAllItsGraphs) {
    // The large file a.vgr has 2000 nodes, so reading it once per entry would blow the 3 * size
    // bound.
    const QString a = MakeGraphFile("a.vgr", 2000);
    MakeGraphFile("b.vgr");
    const qint64 size = QFileInfo(a).size();
    QByteArray xml = "<?xml version=\"1.0\"?><QTRX><graphs>";
    for (int i = 0; i < 20; ++i) xml += "<g GraphURL=\"a.vgr\"/><g GraphURL=\"b.vgr\"/>";
    // 20 pairs plus a last a.vgr make 41 entries. Even indexes are a and odd are b, and index 1
    // makes b current.
    WriteText("p.vpr", xml + "<g GraphURL=\"a.vgr\"/></graphs><graph index=\"1\"/></QTRX>");
    const qint64 before = BytesRead();
    ASSERT_EQ(docs.ReadProject(Path("p.vpr")), TOpenResult::Done);
    EXPECT_LT(BytesRead() - before, 3 * size) << "read once, not once for every entry";
    ASSERT_EQ(docs.Count(), 41) << "every entry is a graph of the list";
    for (int i = 0; i < docs.Count(); ++i) {
        EXPECT_EQ(docs.Graphs()[i]->NodesCount(), i % 2 ? 1 : 2000) << i;
        EXPECT_EQ(docs.Graphs()[i]->MyURL(), i % 2 ? "b.vgr" : "a.vgr") << i;
    }
    EXPECT_EQ(CurrentName(), "b");
    EXPECT_EQ(host.LinesOf(etWarning), QStringList());
}

TEST_F(DocumentsTest, AProjectsLongReopenListFillsTheListToItsCapacityOnly) {
    const QString a = MakeGraphFile("a.vgr");
    QByteArray xml = "<?xml version=\"1.0\"?><QTRX><graphs><g GraphURL=\"a.vgr\"/></graphs><ReopenURLs>";
    // Entries alternate between the open a.vgr and /x/i.vgr for odd i. The list fills with the
    // first kCapacity odd ones, so the last is /x/(2 * kCapacity - 1).
    for (int i = 0; i < 100000; ++i)
        xml += i % 2 ? "<URL URL=\"/x/" + QByteArray::number(i) + ".vgr\"/>" : "<URL URL=\"a.vgr\"/>";
    WriteText("p.vpr", xml + "</ReopenURLs><graph index=\"0\"/></QTRX>");
    ASSERT_EQ(docs.ReadProject(Path("p.vpr")), TOpenResult::Done);
    ASSERT_EQ(reopen.Entries().size(), TReopenList::kCapacity);
    EXPECT_EQ(reopen.Entries().first(), "/x/1.vgr");
    EXPECT_FALSE(reopen.Entries().contains("a.vgr")) << "the open graph is not offered";
    EXPECT_EQ(reopen.Entries().last(), QString("/x/%1.vgr").arg(2 * TReopenList::kCapacity - 1));
}

TEST_F(DocumentsTest, ReopenMenuCaptionsCountInBase28ProjectsFirst) {
    const QString a = MakeGraphFile("a.vgr");
    WriteText("p.vpr", "<QTRX/>");
    // 3 entries plus /f3.../f28 make 29, and the separator after the project makes 30 items.
    QStringList entries = {a, "gone.vgr", Path("p.vpr")};
    for (int i = 3; i < 29; ++i) entries << QStringLiteral("/f%1.vgr").arg(i);
    const std::vector<TReopenMenuItem> items = ReopenMenuItems(entries);
    ASSERT_EQ(items.size(), 30u);
    // The project comes first with &0 and a separator. Graphs count from &1 in base 28, digits 0-9
    // then A-R: &A is the tenth graph (/f10), &R the 27th, and /f28 gets no accelerator.
    EXPECT_EQ(items[0].Caption, "&0 " + Path("p.vpr"));
    EXPECT_TRUE(items[1].Separator);
    EXPECT_EQ(items[2].Caption, "&1 " + a);
    EXPECT_TRUE(items[2].Enabled);
    EXPECT_EQ(items[3].Caption, "&2 gone.vgr");
    EXPECT_FALSE(items[3].Enabled) << "an entry for a missing file is disabled";
    EXPECT_EQ(items[11].Caption, "&A /f10.vgr");
    EXPECT_EQ(items[28].Caption, "&R /f27.vgr");
    EXPECT_EQ(items[29].Caption, "/f28.vgr");
    EXPECT_EQ(items[29].Entry, "/f28.vgr");
}

TEST_F(DocumentsTest, CaptionNamesTheProjectAndTheCurrentGraph) {
    // With nothing open the caption is the program's name. A graph adds ".name"; a project adds "
    // - " with the project and the current graph.
    EXPECT_EQ(docs.Caption(), "Velmora");
    const QString a = MakeGraphFile("a.vgr");
    docs.Open(a);
    EXPECT_EQ(docs.Caption(), "Velmora.a");
    docs.NewProject();
    EXPECT_EQ(docs.Caption(), "Velmora - project1.graph1");
    EXPECT_EQ(docs.ProjectFileName(), "project1");
    EXPECT_TRUE(host.state & asProjectUnnamed);
    WriteText("my.plant.vpr", "<?xml version=\"1.0\"?><QTRX><graphs><g GraphURL=\"a.vgr\"/></graphs></QTRX>");
    host.answers = {TSaveAnswer::DontSave};
    docs.ReadProject(Path("my.plant.vpr"));
    docs.SetCurrentGraph(docs.Graphs()[0]);
    // Only ".vpr" is cut from the project's file, so "my.plant" keeps its dot. The tray hint drops
    // the folder.
    EXPECT_EQ(docs.Caption(), "Velmora - " + Path("my.plant") + ".a");
    EXPECT_EQ(docs.TrayHint(), "Velmora - my.plant.a");
}

// A logic server that writes the graphs' Prolog files as the engine's interface does and records
// where they went.
class TWritingLSI : public TRecordingLSI {
public:
    // The base class writes the Prolog file for real; the call is then recorded.
    void ExportGraph(TkvCustomGE* graph, const QString& fileName) override {
        TkvCustomLSI::ExportGraph(graph, fileName);
        calls << "export " + fileName;
    }
};

TEST_F(DocumentsTest, PrologFilesGoToAPrivateFolderAndNeverBesideTheGraph) {
    struct Case {
        const char* name;
        std::function<void(const QString& besideGraph)> plant;
    };
    WriteText("victim.txt", "mine");
    WriteText("g.pro", "own.\n");
    TkvGE* made = docs.NewGraph();
    made->AELMs()->Add(Path("g.pro"));
    ASSERT_TRUE(docs.SaveGraphAs(made, Path("g.vgr")));
    docs.CloseProject();
    // Two things are planted where a Prolog file beside the graph would go: a link to another
    // file, and a folder.
    for (const Case& c : {Case{"a link to someone's file",
                               [&](const QString& at) { ASSERT_TRUE(QFile::link(Path("victim.txt"), at)); }},
                          Case{"a folder in the way, as a graph's folder that cannot be written",
                               [&](const QString& at) { ASSERT_TRUE(QDir().mkdir(at)); }}}) {
        SCOPED_TRACE(c.name);
        const QString besideGraph = Path("g.vge");
        c.plant(besideGraph);
        const QFileInfo planted(besideGraph);
        TWritingLSI lsi;
        docs.SetLogicServer(&lsi, nullptr);
        ASSERT_EQ(docs.Open(Path("g.vgr")), TOpenResult::Done);

        // The export goes into the documents' private folder, yet the consult names only "g.vge".
        // The planted entry beside the graph is never used.
        const QString prologFile = docs.PrologFolder() + "/g.vge";
        EXPECT_EQ(lsi.calls, QStringList({"export " + prologFile, "clear", "consult g.vge", "reconsult g.pro"}))
            << "the graph's logic module is consulted whatever its folder holds";
        EXPECT_TRUE(ReadFileBytes(prologFile).contains("graphID(")) << ReadFileBytes(prologFile).toStdString();
        // The owner and user bits are masked out; whatever is left would be group or other access.
        EXPECT_EQ(QFileInfo(docs.PrologFolder()).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner |
                                                                  QFile::ExeOwner | QFile::ReadUser |
                                                                  QFile::WriteUser | QFile::ExeUser),
                  QFile::Permissions()) << "only the user may enter the folder";
        EXPECT_EQ(host.LinesOf(etError), QStringList());
        docs.CloseProject();
        EXPECT_FALSE(QFileInfo::exists(prologFile)) << "a closed graph leaves no Prolog file";
        // The linked file keeps its bytes, and the planted entry keeps its kind.
        EXPECT_EQ(ReadFileBytes(Path("victim.txt")), "mine");
        EXPECT_EQ(QFileInfo(besideGraph).isSymLink(), planted.isSymLink());
        EXPECT_EQ(QFileInfo(besideGraph).isDir(), planted.isDir());
        // Each planted kind is removed, so the next case starts with nothing beside the graph.
        QFile::remove(besideGraph);
        QDir().rmdir(besideGraph);
        // lsi dies at the end of each pass, so docs is unhooked from it before then.
        docs.SetLogicServer(nullptr, nullptr);
    }
}

}  // namespace
