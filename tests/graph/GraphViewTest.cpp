/*
 * Tests zoom steps around the pointer, window-origin commands, rescaling, snapping to the grid and
 * generating grid lines. The GraphViewTest fixture counts OnRepaint calls, so each test can tell
 * which commands actually redrew, and reads the window origin as a point.
 */
#include "GraphFixture.h"

#include "graph/GraphGrid.h"

namespace {

class GraphViewTest : public GraphTest {
protected:
    GraphViewTest() {
        // Each repaint request is counted. The tests compare this count to see which commands were
        // applied and which were refused.
        graph.OnRepaint = [this](TkvCustomGE*) { ++repaints; };
    }
    QPoint Window() const { return {graph.WinX(), graph.WinY()}; }
    int repaints = 0;
};

}  // namespace

TEST_F(GraphViewTest, ZoomStepsKeepThePointUnderThePointerInPlace) {
    graph.ViewState().PointerMoved(100, 50);
    const struct {
        int direction;
        bool fine;
        double scale;
        QPoint window;
    } steps[] = {
        {+1, false, 1.1, {10, 5}},
        {+1, false, 1.2, {20, 10}},  // the anchor stays that of the last pointer move
        {-1, false, 1.1, {10, 5}},
        {-1, true, 1.095, {10, 5}},  // 109.5 rounds to 110, 54.75 to 55
    };
    for (const auto& s : steps) {
        graph.ZoomStep(s.direction, s.fine);
        EXPECT_NEAR(graph.ScaleByX(), s.scale, 1e-9);
        EXPECT_NEAR(graph.ScaleByY(), s.scale, 1e-9);
        EXPECT_EQ(Window(), s.window) << s.scale;
    }
    // Each of the four steps repaints and marks the graph modified. gesZooming is not left set
    // afterwards.
    EXPECT_EQ(repaints, 4);
    EXPECT_TRUE(graph.ViewState().InState(gesModified));
    EXPECT_FALSE(graph.ViewState().InState(gesZooming));
    graph.ViewState().PointerMoved(200, 100);  // anchor: window (10, 5) at scale 1.095
    graph.ZoomStep(+1, true);
    // P = (210, 105), C = (230, 115), Q at 1.1 = (231, 116): 10 - round(-1 / 1.095) = 11.
    EXPECT_EQ(Window(), QPoint(11, 6));
}

// A step is refused while editing in place or when JobMode lacks the gejmScalable bit. Then
// neither the scale nor the repaint count changes.
TEST_F(GraphViewTest, ZoomStepsAreRefusedWhenTheyCannotApply) {
    graph.ViewState().SetState(gesInPlaceEditing);
    graph.ZoomStep(+1, false);
    EXPECT_EQ(graph.ScaleByX(), 1.0);
    graph.ViewState().SetState(0);
    graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmScalable));
    graph.ZoomStep(+1, false);
    EXPECT_EQ(graph.ScaleByX(), 1.0);
    EXPECT_EQ(repaints, 0);
}

// Nine coarse steps take the scale from 1.0 to 0.1. The last two steps are refused, so there are
// nine repaints, not eleven.
TEST_F(GraphViewTest, ZoomingOutStopsBeforeTheScaleReachesZero) {
    for (int i = 0; i < 11; ++i) graph.ZoomStep(-1, false);
    EXPECT_NEAR(graph.ScaleByX(), 0.1, 1e-9);
    EXPECT_NEAR(graph.ScaleByY(), 0.1, 1e-9);
    EXPECT_EQ(repaints, 9);
    EXPECT_TRUE(graph.ViewState().InState(gesZoomed));
}

// SetWindow to the current origin neither repaints nor marks the graph modified. MoveOriginTo
// instead shifts the objects: the node goes from x 150 to 50 and the knee from 10 to -90.
// ShowFirstObject then moves the window onto the node at (50,20).
TEST_F(GraphViewTest, WindowCommandsMoveTheOriginOrTheObjects) {
    auto* node = Node(1, 150, 20);
    Node(2, 0, 0);
    auto* link = Link(1, 2, 3);
    link->AddKnee({10, 10});
    graph.ViewState().SetState(0);
    graph.SetWindow(0, 0);
    EXPECT_EQ(repaints, 0);
    EXPECT_FALSE(graph.ViewState().InState(gesModified));
    graph.SetWindow(100, 0);
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(graph.ViewState().InState(gesModified));
    graph.MoveOriginTo(0, 0);
    EXPECT_EQ(Window(), QPoint(0, 0));
    EXPECT_EQ(node->GetPosition(), QPoint(50, 20));
    EXPECT_EQ(link->Coords()->Point(0), QPoint(-90, 10));
    graph.ShowFirstObject();
    EXPECT_EQ(Window(), QPoint(50, 20));
    EXPECT_EQ(repaints, 3);
}

// RecalcScale(2, 2) divides node positions by the scale, so 21 becomes 10.5 and rounds to the even
// 10. The knee stays at (10,10).
TEST_F(GraphViewTest, RecalcScaleKeepsThePictureAndTheKnees) {
    auto* node = Node(1, 150, 21);
    Node(2, 0, 0);
    auto* link = Link(1, 2, 3);
    link->AddKnee({10, 10});
    graph.RecalcScale(2, 2);
    EXPECT_EQ(node->GetPosition(), QPoint(75, 10));  // 10.5 rounds to the even 10
    EXPECT_EQ(link->Coords()->Point(0), QPoint(10, 10));
    EXPECT_EQ(graph.ScaleByX(), 2.0);
    EXPECT_TRUE(graph.ViewState().InState(gesZoomed));
    graph.ScaleToUnity();
    EXPECT_FALSE(graph.ViewState().InState(gesZoomed));
    EXPECT_EQ(repaints, 1);
}

// The results match cell 14 in the SnapPoint cases: (20,21) becomes (14,28) and (-20,6) becomes
// (-14,0). The snapping does not set gesModified.
TEST_F(GraphViewTest, AdjustToGridSnapsNodesAndKneesWithoutModifying) {
    auto* node = Node(1, 20, 21);
    Node(2, 0, 0);
    auto* link = Link(1, 2, 3);
    link->AddKnee({-20, 6});
    graph.ViewState().SetState(0);
    graph.AdjustToGrid();
    EXPECT_EQ(node->GetPosition(), QPoint(14, 28));
    EXPECT_EQ(link->Coords()->Point(0), QPoint(-14, 0));
    EXPECT_FALSE(graph.ViewState().InState(gesModified));
}

// With WinX 30 and cell 14, the first line is at -(30 % 14) = -2 and each following line is 14
// further. With WinY -5, C++ gives -5 % 14 = -5, so lines fall at 5 and 19 inside 27.
TEST(GraphGrid, LinesStartAtTheRemainderOfTheWindowOrigin) {
    TkvGE graph;
    graph.SetWinX(30);
    std::vector<int> at;
    for (const TGEGridLine& line : GridLines(graph.ViewState(), 100, false)) at.push_back(line.at);
    EXPECT_EQ(at, std::vector<int>({-2, 12, 26, 40, 54, 68, 82, 96}));
    graph.SetWinY(-5);
    at.clear();
    for (const TGEGridLine& line : GridLines(graph.ViewState(), 27, true)) at.push_back(line.at);
    EXPECT_EQ(at, std::vector<int>({5, 19}));
}

// Levels are set up fine to coarse with colours 0x11, 0x22, 0x33 and widths 1, 2, 3. Mask bit 0
// gives coarse lines the middle colour, and bit 1 gives middle lines the fine colour, so mask 3
// paints all three in 0x11. Bit 2 hides fine lines, and adding more bits hides middle and then
// coarse lines. Widths never change with the mask.
TEST(GraphGrid, TheMaskShiftsColoursToFinerLevelsAndHidesLines) {
    TkvGE graph;
    for (int level = 0; level < 3; ++level) {
        graph.SetBackLineColor(level, 0x11 * (level + 1));
        graph.SetBackLineWidth(level, level + 1);
    }
    graph.SetWinX(42);  // lines at absolute 42 (fine), 56 (middle), 70, ... , 112 (coarse)
    const struct {
        int mask;
        TColor coarse, middle, fine;  // 0: not drawn
    } cases[] = {
        {0, 0x33, 0x22, 0x11}, {1, 0x22, 0x22, 0x11}, {2, 0x33, 0x11, 0x11}, {3, 0x11, 0x11, 0x11},
        {4, 0x33, 0x22, 0},    {5, 0x22, 0x22, 0},    {6, 0x33, 0, 0},       {7, 0, 0, 0},
    };
    for (const auto& c : cases) {
        graph.SetBackSquareLinesDrawMask(c.mask);
        TColor coarse = 0, middle = 0, fine = 0;
        for (const TGEGridLine& line : GridLines(graph.ViewState(), 80, false)) {
            const int absolute = line.at + 42;
            // Every line binds a reference, but only the three sampled positions write through it.
            // Other fine lines alias fine and are skipped by the next line's test.
            TColor& seen = absolute == 112 ? coarse : absolute == 56 ? middle : fine;
            if (absolute == 112 || absolute == 56 || absolute == 42) seen = line.color;
            EXPECT_EQ(line.width, absolute % 112 == 0 ? 3 : absolute % 28 == 0 ? 2 : 1);
        }
        EXPECT_EQ(coarse, c.coarse) << c.mask;
        EXPECT_EQ(middle, c.middle) << c.mask;
        EXPECT_EQ(fine, c.fine) << c.mask;
    }
}
