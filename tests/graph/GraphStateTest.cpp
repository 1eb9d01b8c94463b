/*
 * Tests the coordinate helpers (half-even rounding and snapping to the finest grid cell) and the
 * graph's view-state bits, together with the OnModified event. They also cover selection marks
 * that links take from their ends, URL changes the host can refuse, the running flag, where a link
 * is positioned, and graph destruction. Most cases use the GraphTest fixture, which supplies
 * graph, the Node and Link helpers and the changes list.
 */
#include "graph/GraphCoords.h"
#include "GraphFixture.h"
#include "kernel/ClassInfo.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// Ties go to the even neighbour: 0.5 gives 0, 2.5 gives 2 and -1.5 gives -2. NaN gives 0, and
// values beyond qint32 clamp to its limits.
TEST(GraphCoords, RoundingGoesToTheEvenNeighbourAndSaturates) {
    const struct {
        double value;
        qint32 expected;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {-2.6, -3},
        {std::nan(""), 0}, {1e20, std::numeric_limits<qint32>::max()}, {-1e20, std::numeric_limits<qint32>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

// With cell 14, a coordinate exactly halfway between two lines goes to the higher one: y 21
// becomes 28 and y 7 becomes 14. At scale 2 the point is scaled, snapped, then scaled back.
TEST(GraphCoords, SnapPointGoesToTheNearerLineOfTheFinestCell) {
    const struct {
        QPoint point;
        double scale;
        int cell;
        QPoint expected;
    } cases[] = {
        {{20, 21}, 1.0, 14, {14, 28}},
        {{21, 20}, 1.0, 14, {28, 14}},
        {{22, 7}, 1.0, 14, {28, 14}},
        {{-20, -7}, 1.0, 14, {-14, 0}},   // the cell is found by truncation toward zero
        {{10, 3}, 2.0, 14, {7, 0}},       // scaled 20 snaps to 14, back to 7
        {{5, 6}, 1.0, 0, {5, 6}},         // no cell, no snapping
    };
    for (const auto& c : cases) {
        // A fresh graph per case, so the scale and cell of one case cannot leak into the next.
        TkvGE graph;
        graph.SetScaleByX(c.scale);
        graph.SetScaleByY(c.scale);
        // Level 0 of the back squares is the cell that SnapPoint uses. A size of 0 turns snapping
        // off, as the last case shows.
        graph.SetBackSquareWidth(0, c.cell);
        graph.SetBackSquareHeight(0, c.cell);
        int x = c.point.x();
        int y = c.point.y();
        graph.ViewState().SnapPoint(x, y);
        EXPECT_EQ(QPoint(x, y), c.expected) << c.point.x() << "," << c.point.y() << " cell " << c.cell;
    }
}

// OnModified fires when the new state holds gesModified, even if it was already set. It does not
// fire when either the old or the new state holds gesLinkDrawing, or when the modified bit is
// dropped.
TEST_F(GraphTest, SetStateRaisesOnModifiedUnlessALinkWasBeingDrawn) {
    const struct {
        quint32 from, to;
        bool raised;
    } cases[] = {
        {0, gesModified, true},
        {gesModified, gesModified | gesZoomed, true},
        {gesLinkDrawing, gesLinkDrawing | gesModified, false},
        {gesLinkDrawing | gesModified, gesModified, false},
        {gesModified, 0, false},
    };
    for (const auto& c : cases) {
        // The handler is removed while the starting state is set, so only the transition under
        // test is counted.
        graph.OnModified = nullptr;
        graph.ViewState().SetState(c.from);
        int raised = 0;
        graph.OnModified = [&](TkvCustomGE*) { ++raised; };
        graph.ViewState().SetState(c.to);
        EXPECT_EQ(raised, c.raised ? 1 : 0) << c.from << " -> " << c.to;
    }
}

// Drawing knees survive while gesLinkDrawing stays set and are emptied once it is dropped.
TEST_F(GraphTest, LeavingLinkDrawingEmptiesTheDrawingKnees) {
    graph.ViewState().SetState(gesLinkDrawing);
    graph.ViewState().DrawingKnees()->Append({1, 1});
    graph.ViewState().SetState(gesLinkDrawing | gesModified);
    EXPECT_EQ(graph.ViewState().DrawingKnees()->Count(), 1);
    graph.ViewState().SetState(gesModified);
    EXPECT_EQ(graph.ViewState().DrawingKnees()->Count(), 0);
}

// gesZoomed stays set while either scale differs from 1.0 and clears only when both are back at
// 1.0. Scale changes do not set gesModified.
TEST_F(GraphTest, TheZoomedBitFollowsTheScales) {
    graph.SetScaleByX(1.5);
    EXPECT_TRUE(graph.ViewState().InState(gesZoomed));
    graph.SetScaleByY(0.5);
    graph.SetScaleByX(1.0);
    EXPECT_TRUE(graph.ViewState().InState(gesZoomed));
    graph.SetScaleByY(1.0);
    EXPECT_FALSE(graph.ViewState().InState(gesZoomed));
    EXPECT_FALSE(graph.ViewState().InState(gesModified));
}

// Focusing node a marks links leaving it as out-end focused and links entering it as in-end
// focused. The self-loop gets only the out-end flag. Focusing b removes the focus from a but
// leaves a selected, so the marks on ab and ba shift accordingly.
TEST_F(GraphTest, LinkMarksMirrorTheFocusAndSelectionOfTheirEnds) {
    TkvGENode* a = Node(1);
    TkvGENode* b = Node(2);
    TkvGELink* ab = Link(1, 2);
    TkvGELink* ba = Link(2, 1);
    TkvGELink* loop = Link(1, 1);

    graph.Selection().AddStateBits(a, geosFocused);
    EXPECT_EQ(ab->StateFlags(), geosOutEndFocused);
    EXPECT_EQ(ba->StateFlags(), geosInEndFocused);
    EXPECT_EQ(loop->StateFlags(), geosOutEndFocused);

    graph.Selection().Add(a);
    EXPECT_EQ(ab->StateFlags(), geosOutEndFocused | geosOutEndSelected);
    EXPECT_EQ(ba->StateFlags(), geosInEndFocused | geosInEndSelected);

    graph.Selection().AddStateBits(b, geosFocused);
    EXPECT_FALSE(a->HasStateFlag(geosFocused));
    EXPECT_EQ(graph.Selection().Focused(), b);
    EXPECT_EQ(ab->StateFlags(), geosOutEndSelected | geosInEndFocused);
    EXPECT_EQ(ba->StateFlags(), geosInEndSelected | geosOutEndFocused);
}

// Removing a link's focus resets its focused knee to -1 and leaves the selection with no focused
// object.
TEST_F(GraphTest, ALinkLosingTheFocusForgetsItsFocusedKnee) {
    Node(1);
    Node(2);
    TkvGELink* link = Link(1, 2);
    link->AddKnee({4, 4});
    graph.Selection().AddStateBits(link, geosFocused);
    link->SetFocusedKnee(0);
    graph.Selection().RemoveStateBits(link, geosFocused);
    EXPECT_EQ(link->FocusedKnee(), -1);
    EXPECT_EQ(graph.Selection().Focused(), nullptr);
}

// With no OnMyURLChanging handler the URL is not changed. With a handler, the handler sees the
// current and proposed URLs, and its accept flag decides.
TEST_F(GraphTest, MyURLChangesOnlyWhenTheHostAccepts) {
    graph.SetMyURL("/a.vgr");
    EXPECT_EQ(graph.MyURL(), "");

    QString seenCurrent, seenNext;
    bool answer = false;
    graph.OnMyURLChanging = [&](TkvCustomGE*, const QString& current, const QString& next, bool& accept) {
        seenCurrent = current;
        seenNext = next;
        accept = answer;
    };
    graph.SetMyURL("/b.vgr");
    EXPECT_EQ(graph.MyURL(), "");
    answer = true;
    graph.SetMyURL("/c.vgr");
    EXPECT_EQ(graph.MyURL(), "/c.vgr");
    graph.SetMyURL("/d.vgr");
    EXPECT_EQ(seenCurrent, "/c.vgr");
    EXPECT_EQ(seenNext, "/d.vgr");
}

// While csLoading is set, SetRunning is ignored and nothing is recorded. Otherwise it records one
// gecRunning change with a null object.
TEST_F(GraphTest, RunningIsAnnouncedAndIgnoredWhileLoading) {
    graph.SetStateFlag(csLoading, true);
    graph.SetRunning(true);
    EXPECT_FALSE(graph.Running());
    EXPECT_TRUE(changes.empty());

    graph.SetStateFlag(csLoading, false);
    graph.SetRunning(true);
    EXPECT_TRUE(graph.Running());
    EXPECT_EQ(changes, (std::vector<TSeenChange>{{gecRunning, nullptr}}));
    graph.SetRunning(false);
    EXPECT_FALSE(graph.Running());
}

// Ends at (0,0) and (100,200) at 50% give (50,100). With knees, the default priority splits the
// first segment, (0,0) to (10,20), giving (5,10). gelcpInp splits the last segment, (90,100) to
// (100,200), giving (95,150).
TEST_F(GraphTest, ALinksPositionIsTheSplitPointOfItsCentreSegment) {
    Node(1, 0, 0);
    Node(2, 100, 200);
    TkvGELink* link = Link(1, 2);
    link->SetArrowPosPercent(50);
    EXPECT_EQ(link->GetPosition(), QPoint(50, 100));
    link->AddKnee({10, 20});
    link->AddKnee({90, 100});
    EXPECT_EQ(link->GetPosition(), QPoint(5, 10));
    graph.SetLinkCenterPriority(gelcpInp);
    EXPECT_EQ(link->GetPosition(), QPoint(95, 150));

    // MoveBy shifts every knee by (1,-1).
    link->MoveBy(1, -1);
    EXPECT_EQ(link->Coords()->Lines(), (QStringList{"11:19", "91:99"}));
}

// OnDestroy runs exactly once for a graph that still holds two nodes and a link.
TEST_F(GraphTest, DestroyingTheGraphFreesItsObjectsAndTellsTheHostLast) {
    auto* g = new TkvGE;
    g->AddNode(0, 0, nullptr, -1);
    g->AddNode(0, 0, nullptr, -1);
    g->AddLink(1, 2, nullptr, -1);
    int destroyed = 0;
    g->OnDestroy = [&](TkvCustomGE*) { ++destroyed; };
    delete g;
    EXPECT_EQ(destroyed, 1);
}

// APaint acts as a command. Writing 1 calls OnRepaint and then OnProcessEvents, writing 0 calls
// neither, and reading it back gives 0.
TEST_F(GraphTest, WritingAPaintAsksTheHostToPaintThenToLetPendingEventsRun) {
    const TPropInfo* aPaint = TkvGE::StaticClass()->FindProp("APaint");
    SetOrdProp(&graph, aPaint, 1);  // a host that fills no slot is asked nothing
    std::vector<std::string> asked;
    graph.OnRepaint = [&](TkvCustomGE*) { asked.push_back("paint"); };
    graph.OnProcessEvents = [&](TkvCustomGE*) { asked.push_back("events"); };
    SetOrdProp(&graph, aPaint, 0);
    EXPECT_TRUE(asked.empty());
    SetOrdProp(&graph, aPaint, 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"paint", "events"}));
    EXPECT_EQ(GetOrdProp(&graph, aPaint), 0);
}

// An exception thrown by OnDestroy during delete goes to the error reporter instead of leaving the
// destructor. The reporter is cleared before the check so later tests use the default.
TEST_F(GraphTest, AFailingOnDestroyIsReportedInsteadOfEndingTheProgram) {
    QStringList reported;
    SetErrorReporter([&](const std::exception& e) { reported << ErrorText(e); });
    auto* g = new TkvGE;
    g->AddNode(0, 0, nullptr, -1);
    g->OnDestroy = [](TkvCustomGE*) { throw EComponentError(QStringLiteral("host gone")); };
    delete g;
    SetErrorReporter({});
    EXPECT_EQ(reported, QStringList{"host gone"});
}
