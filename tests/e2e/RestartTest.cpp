/*
 * Runs the program twice in the same temporary setup, first with the demo project and then with no
 * arguments. The second run must reopen that project with its three graphs in order and make the
 * family graph current. Its facts must be loaded so a grandparent query succeeds, and it must add
 * to the same event log.
 */
#include "ProgramFixture.h"

#include "app/MainForm.h"
#include "app/MainFormDocuments.h"
#include "app/Session.h"
#include "graph/Graph.h"
#include "logic/AmziLSI.h"

namespace {

using RestartTest = ProgramFixture;

TEST_F(RestartTest, AStartWithoutArgumentsOpensTheProjectOfTheLastSession) {
    // The first run only opens and closes, which leaves the project recorded for the next start.
    RunProgram({DemoProject()}, [](T_Frm_Main&) {});
    QStringList graphs;
    RunProgram({}, [&](T_Frm_Main& main) {
        const TDocuments& docs = main.Documents()->Documents();
        EXPECT_EQ(docs.ProjectFileName(), DemoProject());
        for (const TkvGE* graph : docs.Graphs()) graphs << TDocuments::GraphName(*graph);
        ASSERT_NE(docs.CurrentGraph(), nullptr);
        EXPECT_EQ(TDocuments::GraphName(*docs.CurrentGraph()), "family");
        EXPECT_EQ(main.Session()->LSI()->Query(QStringLiteral("grandparent(anna, eva)"), true), 1)
            << "the current graph's facts and its logic module are in the engine";
    });
    EXPECT_EQ(graphs, QStringList({"family", "garden", "control"}));
    EXPECT_EQ(EventLog().filter("START SESSION").size(), 2) << "the event log goes on from one run to the next";
}

}  // namespace
