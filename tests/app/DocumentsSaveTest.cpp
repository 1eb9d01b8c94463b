/*
 * Checks saving and closing through the documents object: naming an unnamed graph through the save
 * dialog, a failed save, project round trips, the save questions asked on close, and recovery
 * copies. The recording host answers for the user. saveFiles answers the save dialogs in turn,
 * answers gives the replies to save questions, and the host records the questions, proposals and
 * log lines that the tests check.
 */
#include "DocumentsTestSupport.h"

#include "app/RecoveryStore.h"

namespace {

using DocumentsSaveTest = DocumentsFixture;

TEST_F(DocumentsSaveTest, SavingAsNamesTheGraphAndClearsItsBits) {
    TkvGE* graph = docs.NewGraph();
    graph->AddNode(5, 5, nullptr, -1);
    // SaveGraph opens a dialog for an unnamed graph, and this file answers it; the dialog is
    // counted in proposals.
    host.saveFiles = {Path("plant.vgr")};
    ASSERT_TRUE(docs.SaveGraph(graph)) << "an unnamed graph asks for a file";
    EXPECT_EQ(host.proposals.size(), 1);
    EXPECT_EQ(graph->MyURL(), Path("plant.vgr"));
    // The graph's name is the file's base name: "plant.vgr" gives "plant".
    EXPECT_EQ(TDocuments::GraphName(*graph), "plant");
    EXPECT_FALSE(docs.IsModified(*graph));
    EXPECT_FALSE(docs.IsUnnamed(*graph));
    EXPECT_TRUE(QFileInfo(Path("plant.vgr")).isFile());
    EXPECT_EQ(host.LinesOf(etProcess).last(), "Saving graph-file " + Path("plant.vgr") + "... -> OK");

    TkvGE* other = docs.NewGraph();
    // saveFiles has been used up, so the dialog gives no file and nothing is saved.
    EXPECT_FALSE(docs.SaveGraph(other)) << "a cancelled dialog saves nothing";
    EXPECT_TRUE(docs.IsUnnamed(*other));
}

TEST_F(DocumentsSaveTest, AFailedSaveKeepsTheGraphModifiedAndItsName) {
    docs.Open(MakeGraphFile("a.vgr"));
    TkvGE* graph = docs.CurrentGraph();
    const QByteArray before = ReadFileBytes(Path("a.vgr"));
    graph->ViewState().SetModified();
    // The folder does not exist, so the write fails. The graph keeps its modified bit and URL, its
    // old file keeps its bytes, and one error is logged.
    EXPECT_FALSE(docs.SaveGraphAs(graph, Path("no/such/folder/a.vgr")));
    EXPECT_TRUE(docs.IsModified(*graph));
    EXPECT_EQ(graph->MyURL(), Path("a.vgr"));
    EXPECT_EQ(ReadFileBytes(Path("a.vgr")), before);
    EXPECT_EQ(host.LinesOf(etError).size(), 1);
}

TEST_F(DocumentsSaveTest, ASavedProjectReadsBackAndSavesToTheSameBytes) {
    const QString a = MakeGraphFile("a.vgr", 2);
    const QString b = MakeGraphFile("b.vgr", 3);
    docs.Open(a);
    docs.Open(b);
    // An entry of the reopen list, so the project has a reopen section to write and later to read
    // back.
    reopen.Push("/elsewhere/old.vgr");
    ASSERT_TRUE(docs.SaveProjectAs(Path("p.vpr")));
    EXPECT_EQ(docs.ProjectFileName(), Path("p.vpr"));
    // Graph paths are stored relative to the project: the absolute path of a.vgr becomes "a.vgr".
    EXPECT_EQ(docs.Graphs()[0]->MyURL(), "a.vgr") << "graph paths follow the project's folder";
    EXPECT_FALSE(host.state & (asProjectModified | asProjectUnnamed));
    const QByteArray first = ReadFileBytes(Path("p.vpr"));
    EXPECT_TRUE(first.contains("<graph GraphURL=\"a.vgr\"/>"));
    // Index 1 is b, current because it was opened last.
    EXPECT_TRUE(first.contains("<graph index=\"1\"/>"));

    docs.CloseProject();
    EXPECT_EQ(docs.Count(), 0);
    ASSERT_EQ(docs.ReadProject(Path("p.vpr")), TOpenResult::Done);
    EXPECT_EQ(Names(), QStringList({"a", "b"}));
    EXPECT_EQ(CurrentName(), "b");
    // Saving again right after reading must give the same bytes, reopen section included.
    ASSERT_TRUE(docs.SaveProject());
    EXPECT_EQ(ReadFileBytes(Path("p.vpr")), first);
}

TEST_F(DocumentsSaveTest, SavingAnUnnamedProjectNamesItsGraphsFirst) {
    docs.NewProject();
    // The dialogs come in order: first for the unnamed graph, then for the project.
    host.saveFiles = {Path("g.vgr"), Path("p.vpr")};
    ASSERT_TRUE(docs.SaveAll());
    EXPECT_EQ(docs.ProjectFileName(), Path("p.vpr"));
    EXPECT_EQ(Names(), QStringList({"g"}));
    EXPECT_EQ(docs.Graphs()[0]->MyURL(), "g.vgr");
    EXPECT_TRUE(ReadFileBytes(Path("p.vpr")).contains("GraphURL=\"g.vgr\""));
    // With everything saved, QuerySaveChanges answers true and asks nothing.
    EXPECT_TRUE(docs.QuerySaveChanges());
    EXPECT_TRUE(host.questions.isEmpty()) << "nothing is left to save";
}

TEST_F(DocumentsSaveTest, ClosingAModifiedGraphAsksOnce) {
    // One reply to the save question, whether the graph should then be closed, and whether its
    // file should have changed.
    struct Case {
        TSaveAnswer answer;
        bool closed;
        bool written;
    };
    const QString file = MakeGraphFile("a.vgr");
    for (const Case& c : {Case{TSaveAnswer::Save, true, true}, Case{TSaveAnswer::DontSave, true, false},
                          Case{TSaveAnswer::Cancel, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        host.questions.clear();
        // Each pass reopens the file. The pass ends with CloseProject and a fresh file, so the
        // next pass starts from the same bytes.
        docs.Open(file);
        const QByteArray before = ReadFileBytes(file);
        docs.CurrentGraph()->AddNode(200, 200, nullptr, -1);
        docs.CurrentGraph()->ViewState().SetModified();
        host.answers = {c.answer};
        EXPECT_EQ(docs.CloseCurrentGraph(), c.closed);
        // Exactly one question per close, naming the graph without its extension.
        EXPECT_EQ(host.questions, QStringList({"Save changes to graph a?"}));
        EXPECT_EQ(docs.Count(), c.closed ? 0 : 1);
        EXPECT_EQ(ReadFileBytes(file) != before, c.written);
        docs.CloseProject();
        MakeGraphFile("a.vgr");
    }
}

TEST_F(DocumentsSaveTest, ClosingAProjectAsksOnceForItAndItsGraphs) {
    docs.NewProject();
    docs.NewGraph();
    // Cancel keeps the project and both graphs: graph1, made by NewProject, and the one added
    // after it.
    host.answers = {TSaveAnswer::Cancel};
    EXPECT_FALSE(docs.CloseProjectAsking());
    EXPECT_EQ(docs.Count(), 2);
    host.answers = {TSaveAnswer::DontSave};
    // NewProject asks again and, on DontSave, names the new project project2, the next number.
    EXPECT_TRUE(docs.NewProject());
    EXPECT_EQ(host.questions, QStringList({"Save changes to project project1?", "Save changes to project project1?"}));
    EXPECT_EQ(docs.ProjectFileName(), "project2");

    host.questions.clear();
    docs.CloseProject();
    docs.NewGraph();
    docs.NewGraph();
    EXPECT_FALSE(docs.QuerySaveChanges());
    // With no project, one question lists both unsaved graphs, and QuerySaveChanges answers false.
    EXPECT_EQ(host.questions, QStringList({"Save changes to graphs graph1, graph2?"}));
}

TEST_F(DocumentsSaveTest, RecoveryCopiesAreWrittenOfferedAndRestored) {
    TRecoveryStore store(Path("recovery/"));
    docs.SetRecoveryStore(&store);
    const QString a = MakeGraphFile("a.vgr", 2);
    docs.Open(a);
    TkvGE* graph = docs.CurrentGraph();
    graph->AddNode(300, 300, nullptr, -1);
    graph->ViewState().SetModified();
    docs.NewGraph();
    // Both the modified named graph and the new unnamed graph get a copy; entries list the named
    // one first.
    docs.WriteRecoveryCopies();

    std::vector<TRecoveryStore::TEntry> entries = store.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].OriginalPath, a);
    EXPECT_FALSE(entries[0].Unnamed);
    EXPECT_TRUE(entries[1].Unnamed);
    EXPECT_TRUE(entries[0].Time.isValid());

    // A run ended by a signal keeps the copies; the next run restores the named one.
    docs.KeepRecoveryCopies();
    docs.CloseProject();
    EXPECT_EQ(store.Entries().size(), 2u);
    TRecordingHost nextHost;
    TReopenList nextReopen;
    TDocuments next(nextHost, nextReopen);
    // The copy is restored into a fresh documents object: 2 nodes from the file plus the one added
    // give 3. The graph has its original URL and is modified but named.
    TkvGE* restored = next.RestoreGraph(entries[0].CopyFile, entries[0].OriginalPath, entries[0].Unnamed);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(next.CurrentGraph(), restored);
    EXPECT_EQ(restored->MyURL(), a);
    EXPECT_EQ(restored->NodesCount(), 3);
    EXPECT_TRUE(next.IsModified(*restored));
    EXPECT_FALSE(next.IsUnnamed(*restored));
    // Discard removes each copy, so the store's folder lists none.
    TRecoveryStore::Discard(entries[0]);
    TRecoveryStore::Discard(entries[1]);
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(DocumentsSaveTest, SavingOrClosingAGraphRemovesItsRecoveryCopy) {
    TRecoveryStore store(Path("recovery/"));
    docs.SetRecoveryStore(&store);
    docs.Open(MakeGraphFile("a.vgr"));
    docs.CurrentGraph()->ViewState().SetModified();
    docs.NewGraph();
    docs.WriteRecoveryCopies();
    ASSERT_EQ(store.Entries().size(), 2u);
    // Saving the named graph removes its copy. Closing the unnamed one with DontSave removes the
    // other.
    docs.SaveGraph(docs.Graphs()[0]);
    EXPECT_EQ(store.Entries().size(), 1u);
    host.answers = {TSaveAnswer::DontSave};
    docs.CloseCurrentGraph();
    EXPECT_TRUE(store.Entries().empty());
}

}  // namespace
