/*
 * Drives a graph that hosts controls through its mouse and key handlers: focus by pointer,
 * dragging, dropping into a container or back onto the surface, resizing by selector handles and
 * the rubber band, band selection, panning, grid snapping and arrow keys. The fixture focuses the
 * panel before inserting the first label, so that label goes inside the panel. It then removes the
 * focus, so the second label lands on the surface. Messages the graph raises through OnMessage are
 * recorded for the drop tests.
 */
#include "GraphFixture.h"

#include "controls/Label.h"
#include "controls/Panel.h"
#include "graph/RubberBand.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

// A graph on a 400 x 300 surface with the host's rubber band, a panel at (40, 30) holding a
// label at (20, 20) inside it, and a label of its own at (250, 200); drops do not snap.
class ComponentInteractionTest : public GraphTest {
protected:
    ComponentInteractionTest() {
        surface.SetBounds(0, 0, 400, 300);
        graph.SetVisible(true);
        // Snapping is off so that drop positions follow the pointer exactly; the snapping test
        // turns it back on.
        graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmAdjustObjInsrtnToGrid));
        graph.Components().SetSurface(&surface);
        graph.SetRubberBand(&band);
        graph.OnMessage = [this](TkvCustomGE*, const QVariantList& values) { messages.push_back(values); };
        TPanel panelTemplate;
        panelTemplate.SetBounds(0, 0, 120, 80);
        TLabel labelTemplate;
        labelTemplate.SetAutoSize(false);
        labelTemplate.SetBounds(0, 0, 40, 16);
        panel = static_cast<TPanel*>(graph.Components().InsertComponent(40, 30, true, &panelTemplate)->Component());
        Focus(panel);
        // Inserted while the panel holds the focus, this label goes into the panel, and (60, 50)
        // becomes (20, 20) in the panel's coordinates.
        inner = static_cast<TLabel*>(graph.Components().InsertComponent(60, 50, true, &labelTemplate)->Component());
        Unfocus();
        label = static_cast<TLabel*>(graph.Components().InsertComponent(250, 200, true, &labelTemplate)->Component());
    }
    // Focus on a component is set as a state bit on its monitor, not on the control itself.
    void Focus(TComponent* c) { graph.Components().AddComponentStateBits(*graph.Components().MonitorOf(c), geosFocused); }
    void Unfocus() {
        if (TComponent* focused = graph.Selection().Focused())
            graph.Components().RemoveComponentStateBits(*graph.Components().MonitorOf(focused), geosFocused);
    }
    // A left-button drag of `component` from a surface point to another, by moves that come
    // from the component and a release on the surface.
    void DragComponent(TComponent* component, QPoint from, QPoint to) {
        graph.HandleMouseMove(component, 0, from.x(), from.y());
        // The move with the left button held, one pixel on from the first move, is what starts the
        // drag.
        graph.HandleMouseMove(component, gessLeft, from.x() + 1, from.y());
        // Later moves come with no component, as if they came from the surface.
        graph.HandleMouseMove(nullptr, gessLeft, to.x(), to.y());
        graph.HandleMouseUp(gembLeft, 0, to.x(), to.y());
    }

    TPanel surface;
    TkvRubberBand band;
    TPanel* panel = nullptr;
    TLabel* inner = nullptr;
    TLabel* label = nullptr;
    std::vector<QVariantList> messages;
};

}  // namespace

TEST_F(ComponentInteractionTest, APointerComingOntoAComponentFocusesIt) {
    TkvGENode* node = Node(1, 300, 50);
    graph.HandleMouseMove(nullptr, 0, 300, 50);
    EXPECT_EQ(graph.Selection().Focused(), node);
    // Moving over the panel takes the focus from the node and clears the node's focused flag.
    graph.HandleMouseMove(panel, 0, 50, 40);
    EXPECT_EQ(graph.Selection().Focused(), panel);
    EXPECT_FALSE(node->HasStateFlag(geosFocused));
    EXPECT_TRUE(graph.Components().MonitorOf(panel)->HasState(geosFocused));
    graph.HandleMouseMove(nullptr, 0, 390, 290);  // nothing there
    EXPECT_EQ(graph.Selection().Focused(), nullptr);
    EXPECT_FALSE(graph.Components().MonitorOf(panel)->HasState(geosFocused));
}

TEST_F(ComponentInteractionTest, ADraggedPanelMovesWithItsLabelAndIsOutlinedMeanwhile) {
    graph.HandleMouseMove(panel, 0, 50, 40);
    graph.HandleMouseMove(panel, gessLeft, 51, 40);
    ASSERT_TRUE(graph.ViewState().InState(gesDragging));
    EXPECT_FALSE(panel->Visible());  // its outline stands in for it
    graph.HandleMouseMove(nullptr, gessLeft, 81, 60);
    // The panel started at (40, 30) and the drag began at (51, 40). Moving to (81, 60) adds (30,
    // 20), which gives (70, 50).
    EXPECT_EQ(graph.Components().MonitorOf(panel)->X, 70);
    EXPECT_EQ(graph.Components().MonitorOf(panel)->Y, 50);
    graph.HandleMouseUp(gembLeft, 0, 81, 60);
    EXPECT_FALSE(graph.ViewState().InState(gesDragging));
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->BoundsRect(), QRect(70, 50, 120, 80));
    EXPECT_EQ(panel->Parent(), &surface);
    // The inner label keeps its parent and its place relative to the panel.
    EXPECT_EQ(inner->Parent(), panel);
    EXPECT_EQ(inner->BoundsRect().topLeft(), QPoint(20, 20));
}

TEST_F(ComponentInteractionTest, ADropGoesIntoAContainerUnderThePointerAndALabelSendsItToTheSurface) {
    // The drag starts one pixel on: the label moves by (105 - 256, 95 - 205) into the panel.
    DragComponent(label, {255, 205}, {105, 95});
    EXPECT_EQ(label->Parent(), panel);
    // (250, 200) moved by (-151, -110) is (99, 90) on the surface; less the panel's (40, 30), that
    // is (59, 60) inside the panel.
    EXPECT_EQ(label->BoundsRect().topLeft(), QPoint(250 - 151 - 40, 200 - 110 - 30));
    EXPECT_TRUE(messages.empty());

    DragComponent(label, {105, 95}, {65, 55});  // onto the inner label: not a container
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].value(0).value<TComponent*>(), inner);
    // Dropping onto a control that is not a container raises one message, whose first value is the
    // control under the pointer.
    EXPECT_EQ(messages[0].value(1).toInt(), -4);
    EXPECT_EQ(label->Parent(), &surface);
    // The drag moves by (65 - 106, 55 - 95) = (-41, -40) from the label's surface place (99, 90),
    // so it lands at (58, 50) on the surface.
    EXPECT_EQ(label->BoundsRect().topLeft(), QPoint(99 - 41, 90 - 40));
}

TEST_F(ComponentInteractionTest, DraggingHandleFiveChangesOnlyTheHeight) {
    graph.Selection().Add(panel);
    // Handle 5 is the bottom middle handle, so pressing it starts a rubber band that is limited to
    // vertical change.
    TcRectSelectorPoint* handle = graph.Components().MonitorOf(panel)->Selector()->Point(5);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), handle->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    ASSERT_TRUE(band.Active());
    EXPECT_EQ(band.Constraint(), rbcVerti);
    graph.HandleMouseMove(nullptr, gessLeft, 200, 150);
    // The top stays at 30 and only the release's y counts, so the height becomes 170 - 30 = 140
    // while the width stays 120.
    graph.HandleMouseUp(gembLeft, 0, 230, 170);
    EXPECT_FALSE(band.Active());
    EXPECT_FALSE(graph.ViewState().InState(gesComponentResizing));
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->BoundsRect(), QRect(40, 30, 120, 140));
}

TEST_F(ComponentInteractionTest, ACornerHandleResizesBothWaysFromTheOppositeCorner) {
    graph.Selection().Add(label);
    TcRectSelectorPoint* handle = graph.Components().MonitorOf(label)->Selector()->Point(0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), handle->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    // Handle 0 is the top-left corner, so the band is unconstrained and the opposite corner (290,
    // 216) stays fixed, which gives 50 x 26.
    EXPECT_EQ(band.Constraint(), rbcNone);
    graph.HandleMouseUp(gembLeft, 0, 240, 190);
    EXPECT_EQ(label->BoundsRect(), QRect(240, 190, 50, 26));
}

TEST_F(ComponentInteractionTest, TheRubberBandSelectsTheComponentsOnTheSurfaceByTheirCentres) {
    TkvGENode* node = Node(1, 300, 40);
    // A press on empty space at the origin starts the band, and the release at (310, 120) closes
    // it.
    graph.HandleMouseDown(gembLeft, 0, 0, 0);
    graph.HandleMouseMove(nullptr, gessLeft, 310, 120);
    graph.HandleMouseUp(gembLeft, 0, 310, 120);
    // The panel's centre (100, 70) and the node lie in the band; the label at (270, 208) and the
    // label inside the panel (not on the surface) do not.
    EXPECT_EQ(graph.Selection().Items(), (TGEItemList{node, panel}));
    // The panel's selector takes mode 2 when a node is selected with it. The label was not
    // selected and has no selector.
    EXPECT_EQ(graph.Components().MonitorOf(panel)->Selector()->Mode(), 2);
    EXPECT_EQ(graph.Components().MonitorOf(label)->Selector(), nullptr);
}

TEST_F(ComponentInteractionTest, PanningHidesTheComponentsAndTheirEndPlacesThemAnew) {
    graph.HandleMouseDown(gembRight, 0, 200, 150);
    graph.HandleMouseMove(nullptr, gessRight, 201, 150);  // cancels the menu
    // Once the right button has moved on, the graph pans and hides the components.
    graph.HandleMouseMove(nullptr, gessRight, 211, 160);
    EXPECT_TRUE(graph.ViewState().InState(gesPanning));
    EXPECT_FALSE(panel->Visible());
    graph.HandleMouseMove(nullptr, gessRight, 221, 170);
    graph.HandleMouseUp(gembRight, 0, 221, 170);
    EXPECT_FALSE(graph.ViewState().InState(gesPanning));
    EXPECT_TRUE(panel->Visible());
    // After the pan, the panel's stored place (40, 30) is shown offset by the new window origin.
    EXPECT_EQ(panel->BoundsRect().topLeft(), QPoint(40 - graph.WinX(), 30 - graph.WinY()));
    EXPECT_NE(graph.WinX(), 0);
}

TEST_F(ComponentInteractionTest, WithSnappingADroppedComponentTakesTheNearestGridCorner) {
    graph.SetJobMode(kInitialJobMode | JobModeBit(gejmAdjustObjInsrtnToGrid));
    DragComponent(label, {255, 205}, {262, 212});  // moved by (6, 7) to (256, 207)
    EXPECT_EQ(label->BoundsRect().topLeft(), QPoint(252, 210));  // the 14-pixel grid
    // The monitor's stored X follows the snapped position, not the place where the drop landed.
    EXPECT_EQ(graph.Components().MonitorOf(label)->X, 252);
}

TEST_F(ComponentInteractionTest, ArrowKeysMoveAndResizeTheSelectedComponents) {
    graph.Selection().Add(label);
    graph.Selection().Add(Node(1, 300, 40));
    // The cases run in turn on the already-changed label. Ctrl with an arrow moves it by one
    // pixel; Shift with an arrow changes its width or height by one.
    const struct {
        int key;
        TGEShiftState shift;
        QRect bounds;
    } cases[] = {{gekRight, gessCtrl, QRect(251, 200, 40, 16)}, {gekDown, gessCtrl, QRect(251, 201, 40, 16)},
                 {gekRight, gessShift, QRect(251, 201, 41, 16)}, {gekUp, gessShift, QRect(251, 201, 41, 15)}};
    for (const auto& c : cases) {
        int key = c.key;
        graph.HandleKeyDown(key, c.shift);
        EXPECT_EQ(label->BoundsRect(), c.bounds) << c.key << " " << int(c.shift);
    }
    // A node selected beside the label does not keep the label from moving; its monitor's X ends
    // at 251.
    EXPECT_EQ(graph.Components().MonitorOf(label)->X, 251);
}
