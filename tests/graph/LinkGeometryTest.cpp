/*
 * Checks the geometry of one link. It covers where the split point lies along the knees under each
 * link centre priority and how the surface path is cut into out and in parts there. It also covers
 * how arrow polygons take their radii from the graph's arrow scales, which segments are long
 * enough for an arrow, and which way the arrow points. Last, it checks that knee edits keep their
 * order and leave the end nodes in place.
 */
#include "GraphFixture.h"

#include "graph/ArrowPolygon.h"
#include "graph/LinkGeometry.h"

#include <cmath>

namespace {

class LinkGeometryTest : public GraphTest {
protected:
    // Nodes 1 at (0, 0) and 2 at (100, 0) with link 3 between them, the arrow at 33 %.
    LinkGeometryTest() {
        Node(1, 0, 0);
        Node(2, 100, 0);
        link = Link(1, 2, 3);
        link->SetArrowPosPercent(33);
    }
    TkvGELink* link;
};

}  // namespace

// Out priority measures the percentage along the first segment, in priority along the last. With
// the knee (60, 80), 33 % of (0, 0)–(60, 80) is (19.8, 26.4), about (20, 26). 33 % of (60,
// 80)–(100, 0) is (73.2, 53.6), about (73, 54).
TEST_F(LinkGeometryTest, SplitPointFollowsKneesAndPriority) {
    const struct {
        const char* name;
        bool knee;
        TGELinkCenterPriorityEnm priority;
        int percent;
        QPoint expected;
    } cases[] = {
        {"no knees", false, gelcpOut, 33, {33, 0}},
        {"no knees, in priority", false, gelcpInp, 33, {33, 0}},
        {"knee, out priority", true, gelcpOut, 33, {20, 26}},
        {"knee, in priority", true, gelcpInp, 33, {73, 54}},
        {"at the start", true, gelcpOut, 0, {0, 0}},
        {"at the end", true, gelcpOut, 100, {60, 80}},
    };
    for (const auto& c : cases) {
        link->Coords()->Clear();
        if (c.knee) link->AddKnee({60, 80});
        graph.SetLinkCenterPriority(c.priority);
        link->SetArrowPosPercent(c.percent);
        EXPECT_EQ(link->GetPosition(), c.expected) << c.name;
    }
}

TEST_F(LinkGeometryTest, SurfacePathSplitsTheColoursAtTheSplitPoint) {
    // With the window origin at x 10, every surface x is 10 less than the graph x. In priority
    // puts the split 33 % along (80, 40)–(100, 0), at (86.6, 26.8), which is drawn at (77, 27).
    graph.SetWinX(10);
    link->AddKnee({60, 80});
    link->AddKnee({80, 40});
    const struct {
        TGELinkCenterPriorityEnm priority;
        std::vector<QPoint> out, in;
    } cases[] = {
        {gelcpOut, {{-10, 0}, {10, 26}}, {{10, 26}, {50, 80}, {70, 40}, {90, 0}}},
        {gelcpInp, {{-10, 0}, {50, 80}, {70, 40}, {77, 27}}, {{77, 27}, {90, 0}}},
    };
    for (const auto& c : cases) {
        graph.SetLinkCenterPriority(c.priority);
        TGELinkPath path;
        ASSERT_TRUE(LinkSurfacePath(*link, graph.ViewState(), path));
        EXPECT_EQ(path.outPart, c.out) << c.priority;
        EXPECT_EQ(path.inPart, c.in) << c.priority;
        EXPECT_EQ(path.splitPoint, c.out.back());
    }
}

// The small arrow's tip radius is 4 × xScale with halves rounded to even. Its barb radius is the
// root of (3 × xScale)² + (3 × yScale)².
TEST(ArrowPolygon, RadiiFollowTheArrowScalesRoundedToEven) {
    const struct {
        TGEArrowKind kind;
        double xScale, yScale;
        double tip, barb;
    } cases[] = {
        {geakSmall, 1, 1, 4, 4},   // sqrt(18) = 4.24
        {geakLarge, 1, 1, 5, 5},   // sqrt(25)
        {geakSmall, 2, 1, 8, 7},   // sqrt(45) = 6.7
        {geakSmall, 0.5, 1, 2, 3}, // tip 2; sqrt(2.25 + 9) = 3.35
        {geakSmall, 1.125, 1, 4, 5}, // tip 4.5 rounds to 4; sqrt(20.39) = 4.52
    };
    for (const auto& c : cases) {
        const TGEArrowPolygon polygon = BuildArrowPolygon(c.kind, c.xScale, c.yScale);
        EXPECT_EQ(polygon[0].radius, c.tip) << c.xScale;
        EXPECT_EQ(polygon[1].radius, c.barb) << c.xScale;
        EXPECT_EQ(polygon[3].radius, c.barb) << c.xScale;
        EXPECT_DOUBLE_EQ(polygon[0].angle, 0);
        EXPECT_DOUBLE_EQ(polygon[2].angle, M_PI);
    }
}

TEST(ArrowPolygon, TheGraphRebuildsItsArrowsWithTheScales) {
    TkvGE graph;
    EXPECT_EQ(graph.ViewState().ArrowPolygon(geakSmall)[0].radius, 4);
    graph.SetLinkArrowXScale(2);
    EXPECT_EQ(graph.ViewState().ArrowPolygon(geakSmall)[0].radius, 8);
    EXPECT_EQ(graph.ViewState().ArrowPolygon(geakLarge)[0].radius, 10);
    // A y scale of 0 leaves only the x part of the barb: the root of (3 × 2)² is 6.
    graph.SetLinkArrowYScale(0);
    EXPECT_EQ(graph.ViewState().ArrowPolygon(geakSmall)[1].radius, 6);
}

TEST(ArrowPolygon, OnlySegmentsLongerThanThirtyPixelsCarryAnArrow) {
    const struct {
        QPoint end;
        bool arrow;
    } cases[] = {{{30, 0}, false}, {{31, 0}, true}, {{0, -30}, false}, {{18, 24}, false}, {{22, 22}, true}};
    for (const auto& c : cases) EXPECT_EQ(SegmentCarriesArrow({0, 0}, c.end), c.arrow) << c.end.x() << "," << c.end.y();
}

TEST(ArrowPolygon, TheTipPointsFromStartToEnd) {
    const TGEArrowPolygon small = BuildArrowPolygon(geakSmall, 1, 1);
    const struct {
        QPoint end;
        QPoint tip, barb;
    } cases[] = {
        {{100, 0}, {54, 50}, {47, 53}},   // right
        {{-100, 0}, {46, 50}, {53, 47}},  // left
        {{0, 100}, {50, 54}, {47, 47}},   // down the surface
        {{0, -100}, {50, 46}, {53, 53}},  // up
    };
    for (const auto& c : cases) {
        // The polygon is placed at (50, 50) and turned along the segment. Because y grows
        // downwards, (0, 100) points down the surface. The back point lies a quarter of the tip
        // offset behind the centre, and the fifth point closes the outline at the tip.
        const auto points = PlaceArrow(small, {0, 0}, c.end, {50, 50});
        EXPECT_EQ(points[0], c.tip) << c.end.x() << "," << c.end.y();
        EXPECT_EQ(points[1], c.barb) << c.end.x() << "," << c.end.y();
        EXPECT_EQ(points[2], QPoint(50, 50) - (c.tip - QPoint(50, 50)) / 4);
        EXPECT_EQ(points[4], points[0]);
    }
}

TEST_F(LinkGeometryTest, KneeOperationsKeepTheOrderAndLeaveTheEnds) {
    link->AddKnee({10, 10});
    link->AddKnee({20, 20});
    link->AddKnee({30, 30});
    link->MoveBy(5, -5);
    EXPECT_EQ(link->Coords()->Lines(), QStringList({"15:5", "25:15", "35:25"}));
    link->SetFocusedKnee(1);
    link->MoveKneeBy(1, 1);
    // Deleting drops the middle knee after its nudge to (26, 16), clears the focus and marks the
    // graph modified. A second delete with no focus removes nothing.
    link->DeleteFocusedKnee();
    EXPECT_EQ(link->Coords()->Lines(), QStringList({"15:5", "35:25"}));
    EXPECT_EQ(link->FocusedKnee(), -1);
    EXPECT_TRUE(graph.ViewState().InState(gesModified));
    link->DeleteFocusedKnee();
    EXPECT_EQ(link->Coords()->Count(), 2);
    link->SnapToGrid();
    EXPECT_EQ(link->Coords()->Lines(), QStringList({"14:0", "42:28"}));
    EXPECT_EQ(link->OutObj()->GetPosition(), QPoint(0, 0));
}
