/*
 * Drives the graph arrange commands through the shown main window. The tests check how the menu
 * groups the commands, that each command moves the current graph's nodes by running its layout
 * engine, and that cancelling through the progress dialog leaves the graph as it was. The layout
 * is still running after the command returns, so the tests poll Arranger().Running() with
 * QTRY_VERIFY_WITH_TIMEOUT before reading positions. TearDown closes the project, so the graphs
 * one test makes don't carry into the next.
 */
#include "app/GraphArrangeRunner.h"
#include "app/MainCommands.h"
#include "app/MainGraphCommands.h"
#include "controls/Action.h"
#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphvizSession.h"
#include "app/Documents.h"
#include "support/ShownMainWindow.h"

#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class GraphArrangeTest : public ShownMainWindowTest {
protected:
    void TearDown() override { Docs().CloseProject(); }

    TGraphArrangeRunner& Arranger() { return main.GraphCommands().Arranger(); }

    // A chain of nodes, all at one point.
    TkvGE& Chain(int nodes) {
        // Every node starts at (100, 100), so any placement that spreads them shows. Nodes get ids
        // 1 to n and each link joins id i to i + 1, so 4 nodes give the links 1-2, 2-3 and 3-4.
        TkvGE& graph = *Docs().NewGraph();
        for (int i = 1; i <= nodes; ++i) graph.AddNode(100, 100, nullptr, i);
        for (int i = 1; i < nodes; ++i) graph.AddLink(i, i + 1, nullptr, -1);
        // Clearing the view state drops any bits set while the chain was built, so the later
        // gesModified checks see only what arranging did.
        graph.ViewState().SetState(0);
        return graph;
    }

    std::vector<QPoint> Positions(const TkvGE& graph) {
        // Only nodes are collected, in object order, so two lists taken from one graph compare
        // node by node.
        std::vector<QPoint> positions;
        for (const TkvGECustomObj* object : graph.Objects())
            if (!object->IsLink()) positions.push_back(object->GetPosition());
        return positions;
    }

    void Trigger(TCommandId command) { main.Commands().Action(command).Action()->trigger(); }
};

TEST_F(GraphArrangeTest, TheArrangeCommandsMakeAGroupOfTheGEFunctions) {
    QMenu* arrange = main.Commands().Menu(QStringLiteral("Mn_GEArrange"));
    ASSERT_NE(arrange, nullptr);
    QStringList texts;
    for (QAction* action : arrange->actions()) texts << action->text();
    EXPECT_EQ(texts, QStringList({"Arrange &Layered", "Arrange &Force-Directed", "Arrange &Circular", "Arrange &Radial"}));
    const auto* button = main.findChild<QToolButton*>(QStringLiteral("TlBtn_GEFunctions"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->menu()->actions().contains(arrange->menuAction()));
}

TEST_F(GraphArrangeTest, ArrangeLayeredPlacesTheGraphShownInLayers) {
    TkvGE& graph = Chain(4);
    Trigger(TCommandId::GEArrangeLayered);
    // Running right after the trigger shows the layout goes on after the command has returned.
    EXPECT_TRUE(Arranger().Running());
    QTRY_VERIFY_WITH_TIMEOUT(!Arranger().Running(), 20000);
    const std::vector<QPoint> positions = Positions(graph);
    // In a layered layout of a chain, each node lies below the one before it, so y grows strictly
    // along the chain.
    for (size_t i = 1; i < positions.size(); ++i) EXPECT_LT(positions[i - 1].y(), positions[i].y());
    EXPECT_TRUE(graph.ViewState().InState(gesModified));
}

TEST_F(GraphArrangeTest, EachCommandRunsItsEngine) {
    for (TCommandId command : {TCommandId::GEArrangeForceDirected, TCommandId::GEArrangeCircular,
                               TCommandId::GEArrangeRadial}) {
        TkvGE& graph = Chain(5);
        Trigger(command);
        QTRY_VERIFY_WITH_TIMEOUT(!Arranger().Running(), 20000);
        const std::vector<QPoint> positions = Positions(graph);
        // Every node must have left the first node's spot. All nodes started at one point, so a
        // node still sharing that spot was never placed.
        for (size_t i = 1; i < positions.size(); ++i) EXPECT_NE(positions[i], positions[0]);
    }
}

TEST_F(GraphArrangeTest, ACancelledArrangeLeavesTheGraphAsItWas) {
    TkvGE& graph = Chain(20);
    const std::vector<QPoint> before = Positions(graph);
    // With a zero delay the progress dialog shows as soon as arranging starts, so the test needn't
    // wait long for it.
    Arranger().ProgressDelayMs = 0;
    {
        // Graphviz works on one layout at a time: while the test holds it, the layout waits.
        TGraphvizSession holdGraphviz;
        Trigger(TCommandId::GEArrangeLayered);
        QProgressDialog* progress = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (progress = main.findChild<QProgressDialog*>(QStringLiteral("Dlg_ArrangeProgress"))) && progress->isVisible(),
            5000);
        QPushButton* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Cancelling stops the runner at once, even while the layout is still waiting for
        // Graphviz.
        EXPECT_FALSE(Arranger().Running());
    }
    {
        // Taking the session again waits until the cancelled layout has released Graphviz, so its
        // result has arrived before the positions are compared.
        TGraphvizSession waitForTheLayoutToEnd;
    }
    // The short wait lets any queued events of the ended layout be handled; a cancelled result
    // must still not reach the graph.
    QTest::qWait(200);
    EXPECT_EQ(Positions(graph), before);
    EXPECT_FALSE(graph.ViewState().InState(gesModified));
}

}  // namespace
