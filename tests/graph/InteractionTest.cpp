/*
 * Tests how a graph editor handles the mouse, keys and the wheel, and tests the rubber band it
 * draws with. The InteractionTest fixture builds on GraphTest: the graph is visible, a plain 20 x
 * 20 picture is the default for nodes, captions and grid snapping are off, a rubber band is
 * attached, and the host callbacks are recorded into counters and vectors. Helpers build event
 * sequences. A press adds the held bit of its own button to the shift state, the moves inside a
 * gesture carry that bit, and a release does not. The tests then check selection, focus,
 * view-state bits, positions, link knees and the callbacks the host receives.
 */
#include "GraphFixture.h"

#include "graph/GraphDefaults.h"
#include "graph/GraphInteraction.h"
#include "graph/GraphRenderer.h"
#include "graph/Picture.h"
#include "graph/RubberBand.h"

#include <vector>

namespace {

// A shown graph with 20 x 20 node pictures, no captions, no snapping, and the host's slots
// recorded.
class InteractionTest : public GraphTest {
protected:
    InteractionTest() {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Nodes without their own picture use this one, so every node in these tests has the same
        // 20 x 20 white image.
        picture.SetImage(image, TPicture::kBitmap);
        graph.SetDefaultNodePicture(&picture);
        // Starts from the initial job mode with captions and snapping cleared, so dragged
        // positions land exactly on the pointer delta. The grid test turns snapping back on.
        graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmViewObjectsCaptions) & ~JobModeBit(gejmAdjustObjInsrtnToGrid));
        graph.SetVisible(true);
        // The graph draws its selection rectangle through this band, so tests can check Active and
        // Drawn on it.
        graph.SetRubberBand(&band);
        graph.OnRepaint = [this](TkvCustomGE*) { ++repaints; };
        graph.OnModified = [this](TkvCustomGE*) { ++modified; };
        graph.OnPopupMenu = [this](TkvCustomGE*, int x, int y) { menus.push_back({x, y}); };
        graph.OnShowComponents = [this](TkvCustomGE*, bool show) { shown.push_back(show); };
    }

    void Move(int x, int y, TGEShiftState shift = 0) { graph.HandleMouseMove(nullptr, shift, x, y); }
    void Press(TGEMouseButton button, int x, int y, TGEShiftState shift = 0) {
        // Adds the pressed button's held bit to the shift state. Release leaves it out, because
        // the button is up by then.
        graph.HandleMouseDown(button, shift | Held(button), x, y);
    }
    void Release(TGEMouseButton button, int x, int y, TGEShiftState shift = 0) {
        graph.HandleMouseUp(button, shift, x, y);
    }
    // Hover to the point, press, move one pixel right (which starts a drag or cancels the menu)
    // and on to the end, release.
    void Gesture(TGEMouseButton button, QPoint from, QPoint to, TGEShiftState shift = 0) {
        Move(from.x(), from.y(), shift);
        Press(button, from.x(), from.y(), shift);
        // Moves inside the gesture carry the held bit, so the handler sees them as moves with the
        // button down. The drag is measured from this shifted point, one pixel right of the press.
        Move(from.x() + 1, from.y(), shift | Held(button));
        Move(to.x(), to.y(), shift | Held(button));
        Release(button, to.x(), to.y(), shift);
    }
    void Click(int x, int y, TGEShiftState shift = 0) {
        Move(x, y, shift);
        Press(gembLeft, x, y, shift);
        Release(gembLeft, x, y, shift);
    }
    // Returns the key after the handler has seen it. The tests expect 0 for a key the graph took,
    // and the key itself for one left to the host.
    int Key(int key, TGEShiftState shift = 0) {
        graph.HandleKeyDown(key, shift);
        return key;
    }
    static TGEShiftState Held(TGEMouseButton button) {
        // The middle button, or any other, maps to no held bit.
        return button == gembLeft ? gessLeft : button == gembRight ? gessRight : 0;
    }
    TComponent* Focused() const { return graph.Selection().Focused(); }
    const TGEItemList& Selected() const { return graph.Selection().Items(); }
    int SelectionChanges() const {
        int n = 0;
        // Counts only the gecSelectionChanged entries among the recorded changes.
        for (const TSeenChange& c : changes) n += c.code == gecSelectionChanged;
        return n;
    }
    quint32 State() const { return graph.ViewState().State(); }

    TPicture picture;
    TkvRubberBand band;
    int repaints = 0;
    int modified = 0;
    std::vector<QPoint> menus;
    std::vector<bool> shown;
};

}  // namespace

TEST_F(GraphTest, SetStateHidesTheComponentsWhilePanningOrZoomed) {
    // The components are hidden while the view is panning or zoomed. A transition notifies only
    // when "panning or zoomed" as a whole flips, so bits such as modified or dragging never
    // notify.
    const struct {
        quint32 from, to;
        std::vector<bool> shown;
    } cases[] = {
        {0, gesPanning, {false}},
        {gesPanning, 0, {true}},
        {gesPanning | gesZoomed, gesZoomed, {}},  // still zoomed: they stay hidden
        {0, gesZoomed, {false}},
        {gesZoomed, 0, {true}},
        {gesPanning | gesZoomed, 0, {true}},
        {gesModified, gesModified | gesDragging, {}},
    };
    for (const auto& c : cases) {
        // The callback is cleared while the start state is set, so only the transition to the
        // target state is recorded.
        graph.OnShowComponents = nullptr;
        graph.ViewState().SetState(c.from);
        std::vector<bool> shown;
        graph.OnShowComponents = [&](TkvCustomGE*, bool show) { shown.push_back(show); };
        graph.ViewState().SetState(c.to);
        EXPECT_EQ(shown, c.shown) << c.from << " -> " << c.to;
    }
}

TEST(RubberBand, DrawingARectangleTwiceErasesIt) {
    TkvRubberBand band;
    int changes = 0;
    QRect after;
    band.OnChange = [&] { ++changes; };
    band.OnAfterStretch = [&](const QRect& r) { after = r; };
    band.SetThickness(2);
    // Anchors the band at (50, 40). The last pair is the starting point of the moving corner,
    // which matters only under a constraint, as the next test shows.
    band.Begin(50, 40, 0, 0);
    EXPECT_TRUE(band.Active());
    // Stretching to (10, 70) normalises to (10, 40)-(50, 70). Thickness 2 draws a second rectangle
    // inset by one pixel on each side.
    band.Stretch(10, 70);
    ASSERT_EQ(band.Drawn().size(), 2u) << "two nested rectangles";
    EXPECT_EQ(band.Drawn()[0], QRect(QPoint(10, 40), QPoint(50, 70))) << "normalised";
    EXPECT_EQ(band.Drawn()[1], QRect(QPoint(11, 41), QPoint(49, 69)));
    // End erases what is drawn and reports the normalised final rectangle, (20, 30)-(50, 40), to
    // OnAfterStretch.
    band.End(20, 30);
    EXPECT_FALSE(band.Active());
    EXPECT_TRUE(band.Drawn().empty()) << "the last rectangle is erased";
    EXPECT_EQ(after, QRect(QPoint(20, 30), QPoint(50, 40)));
    EXPECT_EQ(changes, 4);
}

TEST(RubberBand, TheConstraintKeepsOneCoordinateOfTheMovingCorner) {
    const struct {
        TkvRubberBandConstraint constraint;
        QRect expected;
    } cases[] = {
        {rbcNone, QRect(QPoint(0, 0), QPoint(30, 40))},
        {rbcVerti, QRect(QPoint(0, 0), QPoint(5, 40))},
        {rbcHoriz, QRect(QPoint(0, 0), QPoint(30, 5))},
    };
    for (const auto& c : cases) {
        TkvRubberBand band;
        band.SetConstraint(c.constraint);
        band.Begin(0, 0, 5, 5);
        // The moving corner starts at (5, 5). rbcVerti keeps its x of 5 and follows y to 40;
        // rbcHoriz keeps y at 5 and follows x to 30.
        band.Stretch(30, 40);
        EXPECT_EQ(band.Drawn().front(), c.expected) << c.constraint;
        band.End(30, 40);
        // After End, Rect is the same rectangle that was last drawn.
        EXPECT_EQ(band.Rect(), c.expected);
    }
}

TEST_F(InteractionTest, TheFocusFollowsThePointer) {
    auto* a = Node(1, 100, 100);
    auto* b = Node(2, 200, 100);
    auto* link = Link(1, 2);
    Move(100, 100);
    EXPECT_EQ(Focused(), a);
    EXPECT_TRUE(a->HasStateFlag(geosFocused));
    // Link(1, 2) runs out of a, so focusing a marks the out end of that link.
    EXPECT_TRUE(link->HasStateFlag(geosOutEndFocused)) << "the node's links are marked";
    // A point five pixels off b's position still focuses b.
    Move(200, 105);
    EXPECT_EQ(Focused(), b);
    EXPECT_FALSE(a->HasStateFlag(geosFocused));
    // The link's position is a point on it that hovering finds.
    Move(link->GetPosition().x(), link->GetPosition().y());
    EXPECT_EQ(Focused(), link);
    // Moving onto empty space clears the focus and the focus flags.
    Move(150, 300);
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_FALSE(link->HasStateFlag(geosFocused));

    graph.SetJobMode(graph.JobMode() & ~JobModeBit(gejmEnableLinks));
    // Focuses a first, so the next move shows whether the link is passed over.
    Move(100, 100);
    Move(link->GetPosition().x(), link->GetPosition().y());
    EXPECT_EQ(Focused(), a) << "with links disabled hovering a link keeps the focus";
}

TEST_F(InteractionTest, ClicksSelectCtrlAddsShiftRemovesAndEmptySpaceSelectsTheGraph) {
    auto* a = Node(1, 100, 100);
    auto* b = Node(2, 200, 100);
    // Clears the changes recorded while the nodes were built, so the count below starts here.
    changes.clear();
    Click(100, 100);
    EXPECT_EQ(Selected(), TGEItemList({a}));
    EXPECT_TRUE(a->HasStateFlag(geosSelected));
    Click(200, 100, gessCtrl);
    EXPECT_EQ(Selected(), TGEItemList({a, b}));
    Click(200, 100);
    EXPECT_EQ(Selected(), TGEItemList({b})) << "a plain click selects alone";
    EXPECT_FALSE(a->HasStateFlag(geosSelected));
    Click(100, 100, gessShift);
    EXPECT_EQ(Selected(), TGEItemList({b, a})) << "Shift adds what is not selected";
    // Four selection changes: the plain click, the Ctrl click, the plain click that selects b
    // alone, and the Shift click that adds a.
    EXPECT_EQ(SelectionChanges(), 4);
    Click(200, 100, gessShift);
    EXPECT_EQ(Selected(), TGEItemList({a}));
    EXPECT_FALSE(b->HasStateFlag(geosSelected));
    EXPECT_EQ(SelectionChanges(), 4) << "Shift removes without telling the host";
    // A click on empty space selects the graph itself, clears the node flags and drops the focus.
    Click(300, 300);
    EXPECT_EQ(Selected(), TGEItemList({&graph}));
    EXPECT_FALSE(a->HasStateFlag(geosSelected));
    EXPECT_EQ(Focused(), nullptr);
    Click(100, 100, gessCtrl);
    EXPECT_EQ(Selected(), TGEItemList({a})) << "the graph is selected only alone";
}

TEST_F(InteractionTest, TheRubberBandSelectsTheObjectsWhoseCentreItHolds) {
    auto* a = Node(1, 100, 100);
    auto* b = Node(2, 200, 150);
    Node(3, 400, 400);
    auto* link = Link(1, 2);  // its centre lies a third of the way from a to b
    // Shifts the view window by (50, 50), so surface points map to absolute points 50 further on.
    graph.SetWindow(50, 50);
    changes.clear();
    Gesture(gembLeft, {20, 20}, {150, 100});  // (70, 70) to (200, 150) in scaled units
    EXPECT_FALSE(band.Active());
    EXPECT_TRUE(band.Drawn().empty());
    // The band (70, 70)-(200, 150) holds a at (100, 100), b at (200, 150) on its edge, and the
    // link centre near (133, 117). It does not hold node 3 at (400, 400).
    EXPECT_EQ(Selected(), TGEItemList({a, b, link})) << "edges included, in list order";
    EXPECT_EQ(SelectionChanges(), 1);
    // This band covers (300, 300)-(350, 350) in absolute terms and holds no centre, so the graph
    // itself is selected.
    Gesture(gembLeft, {250, 250}, {300, 300});
    EXPECT_EQ(Selected(), TGEItemList({&graph}));
}

TEST_F(InteractionTest, DraggingMovesTheSelectedObjectsTogether) {
    auto* a = Node(1, 100, 100);
    auto* b = Node(2, 200, 100);
    auto* c = Node(3, 300, 300);
    auto* link = Link(1, 2);
    link->AddKnee({150, 50});
    Click(100, 100);
    Click(200, 100, gessCtrl);
    modified = 0;
    // The drag starts at the one-pixel move to (203, 103), so the delta to (233, 113) is (30, 10).
    // Both selected nodes move by that delta, and c stays where it is.
    Gesture(gembLeft, {202, 103}, {233, 113});
    EXPECT_EQ(b->GetPosition(), QPoint(230, 110));
    EXPECT_EQ(a->GetPosition(), QPoint(130, 110));
    EXPECT_EQ(c->GetPosition(), QPoint(300, 300));
    EXPECT_EQ(link->Coords()->Point(0), QPoint(150, 50)) << "a plain drag leaves the knees";
    EXPECT_FALSE(State() & gesDragging);
    EXPECT_FALSE(a->HasStateFlag(geosDragged) || b->HasStateFlag(geosDragged));
    EXPECT_TRUE(State() & gesModified);
    EXPECT_GT(modified, 0);
    EXPECT_EQ(graph.ObjectByIndex(graph.Objects().Count() - 1), b) << "the dragged node comes to the front";
}

TEST_F(InteractionTest, ACtrlDragOfALoneNodeTakesTheKneesOfItsLinks) {
    auto* a = Node(1, 100, 100);
    Node(2, 200, 100);
    auto* link = Link(1, 2);
    link->AddKnee({150, 50});
    // The drag starts at (101, 100), so the delta is (10, 20). a moves from (100, 100) to (110,
    // 120), and the knee moves from (150, 50) to (160, 70).
    Gesture(gembLeft, {100, 100}, {111, 120}, gessCtrl);
    EXPECT_EQ(a->GetPosition(), QPoint(110, 120));
    EXPECT_EQ(link->Coords()->Point(0), QPoint(160, 70));
}

TEST_F(InteractionTest, ACtrlDragBendsAStraightLinkAtItsReferencePoint) {
    Node(1, 100, 100);
    Node(2, 220, 100);
    auto* link = Link(1, 2);
    const QPoint reference = link->GetPosition();
    // A Ctrl drag from the reference point of a straight link adds one knee, which ends at the
    // release point itself.
    Gesture(gembLeft, reference, reference + QPoint(0, 40), gessCtrl);
    ASSERT_EQ(link->Coords()->Count(), 1);
    EXPECT_EQ(link->Coords()->Point(0), reference + QPoint(0, 40));
    const QPoint knee = link->Coords()->Point(0);
    // Dragging an existing knee moves it by the delta from (knee.x + 1, knee.y), which is (5, 5),
    // and adds no new knee.
    Gesture(gembLeft, knee, knee + QPoint(6, 5));
    EXPECT_EQ(link->Coords()->Count(), 1) << "a knee is dragged without a new one";
    EXPECT_EQ(link->Coords()->Point(0), knee + QPoint(5, 5));
}

TEST_F(InteractionTest, ADragEndsOnTheGridWhenSnappingIsOn) {
    graph.SetJobMode(graph.JobMode() | JobModeBit(gejmAdjustObjInsrtnToGrid));
    auto* a = Node(1, 98, 98);
    // The drag starts at (99, 98), so the raw end position is (110, 111); with snapping it lands
    // on (112, 112).
    Gesture(gembLeft, {98, 98}, {111, 111});
    EXPECT_EQ(a->GetPosition(), QPoint(112, 112));
}

TEST_F(InteractionTest, TheRightButtonDrawsLinksThroughKnees) {
    struct TStep {
        // Press is a right press. Release and CtrlRelease are right releases, where Ctrl leaves a
        // knee at the point. LeftRelease is a release of the left button.
        enum { Press, Release, CtrlRelease, LeftRelease } kind;
        QPoint at;
    };
    const QPoint a(100, 100), b(300, 100), empty1(150, 200), empty2(250, 200);
    const struct {
        const char* name;
        std::vector<TStep> steps;
        bool made;
        std::vector<QPoint> knees;
    } cases[] = {
        {"A to B", {{TStep::Press, a}, {TStep::Release, b}}, true, {}},
        {"A to A", {{TStep::Press, a}, {TStep::Release, a}}, false, {}},
        {"A to empty space", {{TStep::Press, a}, {TStep::Release, empty1}}, false, {}},
        {"A, two Ctrl knees, B",
         {{TStep::Press, a}, {TStep::CtrlRelease, empty1}, {TStep::Press, empty2}, {TStep::CtrlRelease, empty2},
          {TStep::Press, empty2}, {TStep::Release, b}},
         true, {empty1, empty2}},
        {"A, a Ctrl knee, back to A", {{TStep::Press, a}, {TStep::CtrlRelease, empty1}, {TStep::Press, empty1}, {TStep::Release, a}},
         true, {empty1}},
        {"a left release ends drawing",
         {{TStep::Press, a}, {TStep::CtrlRelease, empty1}, {TStep::LeftRelease, empty1}, {TStep::Press, empty2},
          {TStep::Release, b}},
         false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        graph.SetVisible(false);
        // Each case on a fresh pair of nodes.
        for (int i = graph.Objects().Count() - 1; i >= 0; --i) graph.DeleteObject(graph.ObjectByIndex(i));
        auto* na = Node(1, a.x(), a.y());
        auto* nb = Node(2, b.x(), b.y());
        graph.SetVisible(true);
        for (const TStep& step : c.steps) {
            // Each step first moves the pointer to its point. Every move except the one before a
            // press has the right button held.
            Move(step.at.x(), step.at.y(), step.kind == TStep::Press ? 0 : gessRight);
            switch (step.kind) {
                case TStep::Press: Press(gembRight, step.at.x(), step.at.y()); break;
                case TStep::Release: Release(gembRight, step.at.x(), step.at.y()); break;
                case TStep::CtrlRelease: Release(gembRight, step.at.x(), step.at.y(), gessCtrl); break;
                case TStep::LeftRelease: Release(gembLeft, step.at.x(), step.at.y()); break;
            }
        }
        EXPECT_EQ(graph.LinksCount(), c.made ? 1 : 0);
        if (c.made) {
            // The two nodes take indexes 0 and 1, so a new link is at index 2.
            auto* link = dynamic_cast<TkvGELink*>(graph.ObjectByIndex(2));
            ASSERT_TRUE(link);
            EXPECT_EQ(link->OutObj(), na);
            // Only the case with one knee ends back on A, so the input end is na there and nb in
            // every other case that makes a link.
            EXPECT_EQ(link->InpObj(), c.knees.size() == 1 ? na : nb);
            std::vector<QPoint> knees;
            for (int i = 0; i < link->Coords()->Count(); ++i) knees.push_back(link->Coords()->Point(i));
            EXPECT_EQ(knees, c.knees);
        }
        // Whether or not a link was made, the drawing state, the knees, the source and the node
        // marks must all be cleared.
        EXPECT_FALSE(State() & gesLinkDrawing);
        EXPECT_EQ(graph.ViewState().DrawingKnees()->Count(), 0);
        EXPECT_EQ(graph.Interaction().LinkSource(), nullptr);
        EXPECT_FALSE(na->HasStateFlag(geosLinkSource));
        EXPECT_FALSE(nb->HasStateFlag(geosLinkTarget));
    }
}

TEST_F(InteractionTest, ANewLinkIsAnnouncedAndMarksTheGraphModified) {
    Node(1, 100, 100);
    auto* b = Node(2, 300, 100);
    changes.clear();
    modified = 0;
    Gesture(gembRight, {100, 100}, {300, 100});
    ASSERT_EQ(graph.LinksCount(), 1);
    TComponent* link = graph.ObjectByIndex(2);
    // The new link appears in the recorded changes as a gecObjectAdded entry.
    EXPECT_NE(std::find(changes.begin(), changes.end(), TSeenChange{gecObjectAdded, link}), changes.end());
    EXPECT_GT(modified, 0);
    EXPECT_EQ(Focused(), b) << "the target takes the focus";
    // The target end of the link is marked because the target has the focus.
    EXPECT_TRUE(static_cast<TkvGELink*>(link)->HasStateFlag(geosInEndFocused));
}

TEST_F(InteractionTest, ARightClickOnEmptySpaceOrABackgroundNodeOpensTheMenu) {
    auto* back = Node(1, 100, 100);
    back->SetBackground(true);
    // Both a background node and empty space leave the right press as a pending menu rather than
    // the start of a link. The release opens the menu at the press point.
    for (const QPoint at : {QPoint(100, 100), QPoint(300, 300)}) {
        menus.clear();
        Move(at.x(), at.y());
        Press(gembRight, at.x(), at.y());
        EXPECT_TRUE(State() & gesMenuPending);
        EXPECT_FALSE(State() & gesLinkDrawing);
        Release(gembRight, at.x(), at.y());
        EXPECT_EQ(menus, std::vector<QPoint>({at}));
        EXPECT_FALSE(State() & gesMenuPending);
    }
}

TEST_F(InteractionTest, TheRightButtonOnEmptySpacePansAndHidesTheComponentsMeanwhile) {
    graph.SetWindow(10, 20);
    modified = 0;
    Gesture(gembRight, {100, 100}, {130, 90});  // the first move only cancels the menu
    // The pan is measured from (101, 100), so the pointer moves by (29, -10). The window moves the
    // opposite way, from (10, 20) to (-19, 30).
    EXPECT_EQ(QPoint(graph.WinX(), graph.WinY()), QPoint(-19, 30));
    EXPECT_TRUE(menus.empty());
    EXPECT_FALSE(State() & gesPanning);
    // The components are hidden when panning starts and shown again when it ends.
    EXPECT_EQ(shown, std::vector<bool>({false, true}));
    EXPECT_GT(modified, 0);

    graph.SetJobMode(graph.JobMode() & ~JobModeBit(gejmScrollable));
    Gesture(gembRight, {100, 100}, {130, 90});
    EXPECT_EQ(QPoint(graph.WinX(), graph.WinY()), QPoint(-19, 30)) << "not scrollable";
}

TEST_F(InteractionTest, TheMiddleButtonAndAHiddenGraphDoNothing) {
    auto* a = Node(1, 100, 100);
    Move(100, 100);
    Press(gembMiddle, 100, 100);
    Release(gembMiddle, 100, 100);
    EXPECT_TRUE(Selected().empty());
    // The middle button sets no view-state bit other than gesModified.
    EXPECT_EQ(State() & ~quint32(gesModified), 0u);
    graph.SetVisible(false);
    Move(300, 300);
    // While hidden, the graph ignores moves, so the focus stays on a.
    EXPECT_EQ(Focused(), a);
    Click(300, 300);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Key(gekNumPlus), gekNumPlus);
    // While hidden, the graph ignores the wheel and reports it unhandled.
    EXPECT_FALSE(graph.HandleWheel(1, 0, {5, 5}, {100, 100}));
}

TEST_F(InteractionTest, TheDeleteKeys) {
    auto* a = Node(1, 100, 100);
    auto* b = Node(2, 200, 100);
    Node(3, 300, 100);
    auto* link = Link(2, 3);
    link->AddKnee({250, 50});
    link->AddKnee({250, 150});
    // With nothing selected, Delete is left to the host.
    EXPECT_EQ(Key(gekDelete), gekDelete) << "nothing selected";
    Click(100, 100);
    Move(200, 100);
    // Delete removes the selection, a, and keeps the hovered b.
    EXPECT_EQ(Key(gekDelete), 0);
    EXPECT_EQ(graph.IndexOfObject(a), -1) << "the selection goes";
    EXPECT_EQ(Focused(), b) << "the focused object stays without Ctrl";
    // Ctrl+Delete also removes the focused b, and with it the link 2-3, which leaves node 3 alone.
    EXPECT_EQ(Key(gekDelete, gessCtrl), 0);
    EXPECT_EQ(graph.NodesCount(), 1);
    EXPECT_EQ(graph.LinksCount(), 0);

    Node(4, 200, 100);
    auto* bent = Link(3, 4);
    bent->AddKnee({250, 50});
    bent->AddKnee({250, 150});
    // Hovers the second knee of the new bent link, at (250, 150). Shift+Delete removes only that
    // knee, so (250, 50) stays.
    Move(250, 150);
    ASSERT_EQ(Focused(), bent);
    EXPECT_EQ(Key(gekDelete, gessShift), 0);
    ASSERT_EQ(bent->Coords()->Count(), 1);
    EXPECT_EQ(bent->Coords()->Point(0), QPoint(250, 50));

    // While an in-place editor is open, the delete keys go to the host.
    graph.ViewState().SetState(State() | gesInPlaceEditing);
    EXPECT_EQ(Key(gekDelete, gessCtrl), gekDelete) << "not while an editor is open";
}

TEST_F(InteractionTest, ZoomKeysArrowKeysAndPaste) {
    auto* a = Node(1, 100, 100);
    Click(100, 100);
    // NumPlus zooms the view to 1.1. Ctrl+NumMinus then takes it to 1.095.
    EXPECT_EQ(Key(gekNumPlus), 0);
    EXPECT_DOUBLE_EQ(graph.ScaleByX(), 1.1);
    EXPECT_EQ(Key(gekNumMinus, gessCtrl), 0);
    EXPECT_DOUBLE_EQ(graph.ScaleByX(), 1.095);
    graph.ScaleToUnity();

    // Ctrl+arrow moves the selected node by one pixel and still passes the key to the host. Right
    // then Up takes a to (101, 99).
    EXPECT_EQ(Key(gekRight, gessCtrl), gekRight) << "moved, left to the host";
    Key(gekUp, gessCtrl);
    EXPECT_EQ(a->GetPosition(), QPoint(101, 99));
    // Shift+arrow resizes the selected node by one pixel of its 20-pixel picture: Right gives
    // 21/20 in x and Up gives 19/20 in y.
    EXPECT_EQ(Key(gekRight, gessShift), 0);
    EXPECT_DOUBLE_EQ(a->ScaleByX(), 21.0 / 20.0);
    Key(gekUp, gessShift);
    EXPECT_DOUBLE_EQ(a->ScaleByY(), 19.0 / 20.0);

    changes.clear();
    // Ctrl+V and Shift+Insert each raise one paste request with no object. A plain V is not
    // handled.
    EXPECT_EQ(Key(gekV, gessCtrl), 0);
    EXPECT_EQ(Key(gekInsert, gessShift), 0);
    EXPECT_EQ(Key(gekV), gekV);
    EXPECT_EQ(changes, std::vector<TSeenChange>({{gecPasteRequest, nullptr}, {gecPasteRequest, nullptr}}));
}

TEST_F(InteractionTest, TheWheelZoomsAroundThePointerOnlyOnTheSurface) {
    Move(40, 30);
    // (120, 30) lies outside the 100 x 100 surface, so the wheel is ignored and the scale stays at
    // 1.0.
    EXPECT_FALSE(graph.HandleWheel(1, 0, {120, 30}, {100, 100}));
    EXPECT_DOUBLE_EQ(graph.ScaleByX(), 1.0);
    EXPECT_TRUE(graph.HandleWheel(1, 0, {40, 30}, {100, 100}));
    EXPECT_DOUBLE_EQ(graph.ScaleByX(), 1.1);
    // Zooming keeps the point under the pointer fixed: (40, 30) still maps to (40, 30).
    EXPECT_EQ(graph.ViewState().SurfaceToAbsolute(40, 30), QPoint(40, 30)) << "the point under the pointer stays";
    EXPECT_TRUE(graph.HandleWheel(-1, gessCtrl, {40, 30}, {100, 100}));
    EXPECT_DOUBLE_EQ(graph.ScaleByX(), 1.095);
}

TEST_F(InteractionTest, ADoubleClickOnEmptySpaceInsertsANodeFromTheTemplate) {
    Node(1, 100, 100);
    graph.Defaults()->Node()->SetAType("made");
    Move(100, 100);
    // A double click on an existing node inserts nothing.
    graph.HandleMouseDown(gembLeft, gessLeft | gessDouble, 100, 100);
    EXPECT_EQ(graph.NodesCount(), 1) << "not on an object";
    Move(250, 60);
    // A double click on empty space inserts a node at the pointer, and the node takes its AType
    // from the default node template.
    graph.HandleMouseDown(gembLeft, gessLeft | gessDouble, 250, 60);
    ASSERT_EQ(graph.NodesCount(), 2);
    EXPECT_EQ(graph.ObjectByIndex(1)->GetPosition(), QPoint(250, 60));
    EXPECT_EQ(graph.ObjectByIndex(1)->AType(), "made");
}

TEST_F(InteractionTest, TheRubberLinkRunsFromTheSourceThroughTheKneesToThePointer) {
    // With the grid off and a white background, only the rubber link can colour the pixels checked
    // below.
    graph.SetJobMode(graph.JobMode() & ~JobModeBit(gejmViewGrid));
    graph.SetBackColor(0xFFFFFF);
    graph.SetLinkOutPartColor_Passive(0x0000FF);
    graph.SetLinkInPartColor_Passive(0x0000FF);
    Node(1, 20, 20);
    Move(20, 20);
    Press(gembRight, 20, 20);
    Move(20, 100, gessRight);
    Release(gembRight, 20, 100, gessCtrl);  // a knee at (20, 100)
    Move(150, 100);
    QImage image(200, 150, QImage::Format_RGB32);
    ASSERT_TRUE(PaintGraph(graph, image, nullptr));
    // (20, 60) lies on the segment from the source at (20, 20) to the knee at (20, 100). (100,
    // 100) lies on the segment from the knee to the pointer at (150, 100). (100, 60) lies on
    // neither.
    EXPECT_EQ(image.pixelColor(20, 60), QColor(Qt::red)) << "source to knee";
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::red)) << "knee to pointer";
    EXPECT_EQ(image.pixelColor(100, 60), QColor(Qt::white));
    Release(gembLeft, 150, 100);
    ASSERT_TRUE(PaintGraph(graph, image, nullptr));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white)) << "a left release ends the drawing";
}
