/*
 * Checks that a paint panel draws the graph attached to it, repaints when the graph's view moves,
 * rebuilds its image on a resize, and lets go of a graph that is replaced or deleted. The fixture
 * puts two nodes on the row y = 50 at x = 20 and x = 180 and joins them by a link, so pixel (120,
 * 50) lies on the link. Colors are read back by grabbing the widget. Each test attaches a graph
 * with SetGraph before it looks at pixels.
 */
#include "app/PaintPanel.h"
#include "graph/Graph.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "kernel/Colors.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// A surface of 200 x 100 pixels and a graph with a link across it, drawn without grid.
class PaintPanelTest : public ::testing::Test {
protected:
    PaintPanelTest() {
        // Only the grid bit is cleared from the initial job mode, so a pixel off the link shows
        // the plain back color and not a grid line.
        graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmViewGrid));
        // The nodes get ids 1 and 2, which AddLink then joins; the link takes id 3.
        graph.AddNode(0, 0, new TkvGENode(&graph, 20, 50), 1);
        graph.AddNode(0, 0, new TkvGENode(&graph, 180, 50), 2);
        link = new TkvGELink(&graph);
        graph.AddLink(1, 2, link, 3);
        // The size is set before any graph is attached, so the first paint already fills 200 x 100
        // pixels.
        panel.resize(200, 100);
    }
    // Each call grabs the widget again, so the color reflects the latest paint.
    QColor Shown(int x, int y) { return panel.grab().toImage().pixelColor(x, y); }

    TkvGE graph;
    TkvGELink* link;
    TkvPaintPanel panel;
};

}  // namespace

TEST_F(PaintPanelTest, ShowsItsGraphAndRepaintsWhenTheViewChanges) {
    panel.SetGraph(&graph);
    EXPECT_TRUE(graph.Visible());
    // Attaching a graph makes it visible and paints it exactly once.
    EXPECT_EQ(graph.PaintsCount(), 1u);
    EXPECT_EQ(Shown(120, 50), ColorToQColor(link->PartColor(glpcInPassive)));
    const quint32 paints = graph.PaintsCount();
    // Moving the window origin by 20 pixels should repaint once, with the link at y = 30 and back
    // color at its old row.
    graph.SetWindow(0, 20);  // the link moves up by 20 pixels
    EXPECT_EQ(graph.PaintsCount(), paints + 1);
    EXPECT_EQ(Shown(120, 30), ColorToQColor(link->PartColor(glpcInPassive)));
    EXPECT_EQ(Shown(120, 50), ColorToQColor(graph.BackColor()));
}

TEST_F(PaintPanelTest, AResizeMakesANewImageAndAnotherGraphTakesTheSurface) {
    panel.SetGraph(&graph);
    // The resize and the explicit Repaint together add one paint to the first one, which gives the
    // count of 2 checked below.
    panel.resize(300, 150);
    panel.Repaint();
    EXPECT_EQ(panel.Offscreen().size(), QSize(300, 150));
    EXPECT_EQ(graph.PaintsCount(), 2u);
    TkvGE other;
    other.SetBackColor(clYellow);
    // Handing the panel another graph hides the old one and clears its OnRepaint. A later
    // SetWindow on the old graph therefore paints nothing.
    panel.SetGraph(&other);
    EXPECT_FALSE(graph.Visible());
    EXPECT_EQ(graph.OnRepaint, nullptr);
    EXPECT_EQ(Shown(120, 50), ColorToQColor(clYellow));
    graph.SetWindow(5, 5);
    EXPECT_EQ(graph.PaintsCount(), 2u);
}

TEST_F(PaintPanelTest, AGraphThatGoesAwayLeavesAnEmptySurface) {
    auto* shortLived = new TkvGE;
    panel.SetGraph(shortLived);
    // Deleting the attached graph must clear the panel's pointer, and the surface then shows the
    // palette's window color.
    delete shortLived;
    EXPECT_EQ(panel.Graph(), nullptr);
    EXPECT_EQ(Shown(10, 10), panel.palette().color(QPalette::Window));
}
