/*
 * Sends pointer, wheel and key events to a TkvPaintPanel showing a two-node graph, then checks
 * both the graph's state and the pixels the panel draws. Both nodes use one white 20 x 20 picture
 * on a white background. Their frames are red when focused and blue when selected, so counting
 * those colours around a node tells its state. Move, Click and Drag send events in the order a
 * window system would, with a move before each press, so the panel knows what lies under the
 * pointer. Offscreen() holds what the graph painted, while grab() also shows the overlay drawn
 * above it.
 */
#include "app/PaintPanel.h"
#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/Picture.h"
#include "graph/RubberBand.h"
#include "kernel/Colors.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The graph view on the offscreen platform with two nodes of 20 x 20 pixels joined by a link;
// no grid, no captions, no snapping.
class GraphViewInputTest : public ::testing::Test {
protected:
    GraphViewInputTest() {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        // A white picture on a white background means only frames, links and bands give non-white
        // pixels.
        picture.SetImage(image, TPicture::kBitmap);
        graph.SetDefaultNodePicture(&picture);
        // The grid, captions and snapping to the grid are off, so nothing else is drawn and a
        // dropped node lands exactly where the pointer leaves it.
        graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmViewGrid) & ~JobModeBit(gejmViewObjectsCaptions) &
                         ~JobModeBit(gejmAdjustObjInsrtnToGrid));
        graph.SetBackColor(clWhite);
        // Node a gets id 1 at (60, 60) and b gets id 2 at (160, 60); the link from 1 to 2 gets id
        // 3.
        a = AddNode(1, 60, 60);
        b = AddNode(2, 160, 60);
        link = new TkvGELink(&graph);
        graph.AddLink(1, 2, link, 3);
        panel.resize(300, 200);
        panel.SetGraph(&graph);
        panel.show();
        // Waiting until the panel is exposed lets its first paint happen before any test reads
        // pixels.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    TkvGENode* AddNode(qint32 id, int x, int y) {
        auto* node = new TkvGENode(&graph, x, y);
        // Focused and selected frames use different colours, so a pixel count can tell the two
        // states apart.
        node->SetFrameColor(gesiFocused, clRed);
        node->SetFrameColor(gesiSelected, clBlue);
        graph.AddNode(0, 0, node, id);
        return node;
    }
    // A pointer move with the buttons and keys held, as the window system reports it.
    void Move(QPoint to, Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // The changed button is NoButton, as for every move; `buttons` is the set held down during
        // it.
        QMouseEvent event(QEvent::MouseMove, to, panel.mapToGlobal(to), Qt::NoButton, buttons, keys);
        QApplication::sendEvent(&panel, &event);
    }
    // Press at `from`, move a pixel and on to `to`, release there.
    void Drag(Qt::MouseButton button, QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        Move(from);
        QTest::mousePress(&panel, button, keys, from);
        // The one-pixel step starts the drag, and later movement is measured from there. So a drag
        // from (160, 60) to (161, 120) moves by (0, 60).
        Move(from + QPoint(1, 0), button, keys);
        Move(to, button, keys);
        QTest::mouseRelease(&panel, button, keys, to);
    }
    void Click(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        Move(at);
        QTest::mouseClick(&panel, Qt::LeftButton, keys, at);
    }
    // Pixels of the colour in the rectangle of the shown image.
    int Count(const QRect& rect, TColor colour) const {
        const QImage shown = panel.Offscreen();
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) n += shown.pixelColor(x, y) == ColorToQColor(colour);
        return n;
    }
    static int NotWhite(const QImage& image, const QRect& rect) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) n += image.pixelColor(x, y) != QColor(Qt::white);
        return n;
    }
    // Both corners are inclusive, so Around(c, 16) covers 33 x 33 pixels.
    static QRect Around(const QPoint& centre, int reach) {
        return QRect(centre - QPoint(reach, reach), centre + QPoint(reach, reach));
    }
    const TGEItemList& Selected() const { return graph.Selection().Items(); }

    TPicture picture;
    TkvGE graph;
    TkvGENode* a;
    TkvGENode* b;
    TkvGELink* link;
    // Members are destroyed in reverse order, so the panel goes first, before the graph and the
    // picture it shows.
    TkvPaintPanel panel;
};

}  // namespace

TEST_F(GraphViewInputTest, PointingFramesANodeAndCtrlClickSelectsASecondOne) {
    // Before any move nothing is focused, so no red frame shows around a.
    EXPECT_EQ(Count(Around({60, 60}, 16), clRed), 0);
    Move({60, 60});
    EXPECT_EQ(graph.Selection().Focused(), a);
    EXPECT_GT(Count(Around({60, 60}, 16), clRed), 0) << "the focused frame";
    // No Move is needed before this click, because the pointer is already over a from the move
    // above.
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, {60, 60});
    EXPECT_EQ(Selected(), TGEItemList({a}));
    EXPECT_GT(Count(Around({60, 60}, 16), clBlue), 0) << "the selected frame";
    Click({160, 60}, Qt::ControlModifier);
    EXPECT_EQ(Selected(), TGEItemList({a, b}));
    EXPECT_GT(Count(Around({60, 60}, 16), clBlue), 0) << "the first stays selected";
    EXPECT_GT(Count(Around({160, 60}, 16), clBlue), 0);
    // The clicks leave keyboard focus on the panel, which keys such as Delete need.
    EXPECT_TRUE(panel.hasFocus());
}

TEST_F(GraphViewInputTest, SelectedNodesAreDraggedTogetherAndTheirLinkFollows) {
    Click({60, 60});
    Click({160, 60}, Qt::ControlModifier);
    Drag(Qt::LeftButton, {160, 60}, {161, 120});
    EXPECT_EQ(a->GetPosition(), QPoint(60, 120));
    EXPECT_EQ(b->GetPosition(), QPoint(160, 120));
    EXPECT_TRUE(graph.ViewState().InState(gesModified));
    // The node centres are now at y = 120, so the strip at y 118 to 122 between x 90 and 129
    // crosses the link. The same strip at y 58 to 62, where the link was, must be blank.
    EXPECT_GT(NotWhite(panel.Offscreen(), QRect(90, 118, 40, 5)), 0) << "the link is drawn where its ends are now";
    EXPECT_EQ(NotWhite(panel.Offscreen(), QRect(90, 58, 40, 5)), 0);
}

TEST_F(GraphViewInputTest, TheRightButtonDrawsALinkThroughTwoKneesThenPans) {
    // The fixture's link is removed, so the link drawn here is the only one and comes right after
    // the two nodes.
    graph.DeleteObject(link);
    Move({60, 60});
    QTest::mousePress(&panel, Qt::RightButton, Qt::NoModifier, {60, 60});
    Move({60, 150}, Qt::RightButton);
    // A right press on a starts a link. A release with Ctrl away from any object adds a knee at
    // the release point, here (60, 150).
    QTest::mouseRelease(&panel, Qt::RightButton, Qt::ControlModifier, {60, 150});
    Move({160, 150});
    // While the link is open, its last part follows the pointer in the graph's passive link
    // colour.
    EXPECT_GT(Count(QRect(100, 148, 20, 5), graph.LinkInPartColor_Passive()), 0) << "the rubber link";
    QTest::mousePress(&panel, Qt::RightButton, Qt::NoModifier, {160, 150});
    QTest::mouseRelease(&panel, Qt::RightButton, Qt::ControlModifier, {160, 150});
    Move({160, 60});
    QTest::mousePress(&panel, Qt::RightButton, Qt::NoModifier, {160, 60});
    // A release on b without Ctrl ends the link at b.
    QTest::mouseRelease(&panel, Qt::RightButton, Qt::NoModifier, {160, 60});
    ASSERT_EQ(graph.LinksCount(), 1);
    auto* made = static_cast<TkvGELink*>(graph.ObjectByIndex(2));
    EXPECT_EQ(made->OutObj(), a);
    EXPECT_EQ(made->InpObj(), b);
    ASSERT_EQ(made->Coords()->Count(), 2);
    EXPECT_EQ(made->Coords()->Point(0), QPoint(60, 150));
    EXPECT_EQ(made->Coords()->Point(1), QPoint(160, 150));

    // A right drag on empty ground pans. The first step, from (250, 180) to (251, 180), starts the
    // pan; the move on to (231, 170) is (-20, -10), so the window origin shifts by (20, 10).
    Drag(Qt::RightButton, {250, 180}, {231, 170});
    EXPECT_EQ(QPoint(graph.WinX(), graph.WinY()), QPoint(20, 10));
    // Node a, at graph point (60, 60), is now drawn at (40, 50), where its white picture shows.
    EXPECT_GT(Count(Around({40, 50}, 3), clWhite), 0);
    EXPECT_FALSE(graph.ViewState().InState(gesPanning));
}

TEST_F(GraphViewInputTest, TheWheelZoomsAroundThePointer) {
    Move({160, 60});
    // x = 400 lies outside the 300-pixel-wide panel, so this wheel event must leave the scale at
    // 1.0.
    QWheelEvent outside({400, 60}, panel.mapToGlobal(QPoint(400, 60)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&panel, &outside);
    EXPECT_DOUBLE_EQ(graph.ScaleByX(), 1.0);
    QWheelEvent down({160, 60}, panel.mapToGlobal(QPoint(160, 60)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&panel, &down);
    EXPECT_TRUE(down.isAccepted());
    // One notch of -120 steps the scale from 1.0 to 1.1.
    EXPECT_DOUBLE_EQ(graph.ScaleByX(), 1.1);
    // The scaled position of b minus the window origin is where b shows on screen. Worked through:
    // 160 x 1.1 = 176 and 60 x 1.1 = 66, so the origin must become (16, 6).
    EXPECT_EQ(graph.ViewState().ToScaled(b->GetPosition()) - QPoint(graph.WinX(), graph.WinY()), QPoint(160, 60))
        << "the node under the pointer stays there";
}

TEST_F(GraphViewInputTest, TheRubberBandShowsOnTheOverlayAndSelects) {
    Move({20, 20});
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, {20, 20});
    Move({100, 100}, Qt::LeftButton);
    // A left drag on empty ground from (20, 20) to (100, 100) draws a rubber band.
    ASSERT_FALSE(panel.RubberBand()->Drawn().empty());
    // The overlay covers the whole panel but lets mouse events through to the panel below.
    EXPECT_TRUE(panel.Overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(panel.Overlay()->geometry(), panel.rect());
    QApplication::processEvents();
    // grab() renders the panel together with its overlay child, while Offscreen() holds only the
    // graph's image.
    const QImage shown = panel.grab().toImage();
    EXPECT_GT(NotWhite(shown, QRect(25, 20, 30, 1)), 5) << "the band's top edge over the surface";
    EXPECT_EQ(NotWhite(panel.Offscreen(), QRect(25, 20, 30, 1)), 0) << "the band is not in the graph's image";
    QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, {100, 100});
    EXPECT_TRUE(panel.RubberBand()->Drawn().empty());
    // The band from (20, 20) to (100, 100) holds a but not b, and it crosses part of the link,
    // which is selected too.
    EXPECT_EQ(Selected(), TGEItemList({a, link}));
}

TEST_F(GraphViewInputTest, DeleteRemovesTheSelection) {
    Click({60, 60});
    Click({160, 60}, Qt::ControlModifier);
    // The pointer is moved away from both nodes, so Delete acts on the selection, not on an object
    // under the pointer.
    Move({250, 180});
    QTest::keyClick(&panel, Qt::Key_Delete);
    EXPECT_EQ(graph.NodesCount(), 0);
    EXPECT_EQ(graph.LinksCount(), 0);
}

TEST_F(GraphViewInputTest, SavedAndReadAgainTheMovedNodesAndTheNewLinkAreThere) {
    // Node a moves from (60, 60) by (30, 40) to (90, 100), because the helper's first step to (61,
    // 60) isn't counted.
    Drag(Qt::LeftButton, {60, 60}, {91, 100});
    // A right drag from b onto a makes a second link, going out of id 2 into id 1.
    Drag(Qt::RightButton, {160, 60}, {90, 100});
    ASSERT_EQ(graph.LinksCount(), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath("moved.vgr");
    SaveGraphFile(file, graph);
    TkvGE read;
    LoadGraphFile(file, read);
    ASSERT_EQ(read.NodesCount(), 2);
    ASSERT_EQ(read.LinksCount(), 2);
    EXPECT_EQ(read.ObjectByIndex(read.FindObjectById(1))->GetPosition(), QPoint(90, 100));
    // The new link was added last, so it is the last object of the graph read back.
    auto* made = dynamic_cast<TkvGELink*>(read.ObjectByIndex(read.Objects().Count() - 1));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->OutId(), 2);
    EXPECT_EQ(made->InpId(), 1);
}
