/*
 * Tests how a graph hosts controls as components: insertion of copies of the host's templates,
 * choice of parent, hiding while zoomed or panned, selector handles, resizing through a pressed
 * handle, deletion, parking, design mode, message and event routing, and saving and loading.
 * TRecordingDesigner stands in for the designer and records what the graph hands it. The fixture
 * shows the graph on a 400 x 300 panel and keeps one panel and one non-autosized label as
 * templates. InsertComponent takes a template and returns the new copy's monitor, from which the
 * helpers take the component.
 */
#include "FixtureFiles.h"
#include "GraphFixture.h"

#include "controls/ControlEvents.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "graph/GraphDesigner.h"
#include "graph/GraphFile.h"
#include "graph/GraphRenderer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace {

// Records what the graph hands to the designer.
class TRecordingDesigner : public TGEComponentDesigner {
public:
    // Keeps only the latest container; design mode being switched off leaves it null.
    void AttachContainer(TComponent* container) override { attached = container; }
    void SetActive(bool on) override { active = on; }
    void SetDesigning(TComponent* component, bool on) override { designing[component] = on; }

    TComponent* attached = nullptr;
    bool active = false;
    // Keyed by component, so after several calls it holds each component's latest design flag.
    std::map<TComponent*, bool> designing;
};

// A graph shown on a 400 x 300 surface, with a panel and a label as the host's templates.
class ComponentsTest : public GraphTest {
protected:
    ComponentsTest() {
        surface.SetBounds(0, 0, 400, 300);
        graph.SetVisible(true);
        graph.Components().SetSurface(&surface);
        graph.Components().SetDesigner(&designer);
        panelTemplate.SetBounds(0, 0, 120, 80);
        labelTemplate.SetBounds(0, 0, 40, 16);
        labelTemplate.SetAutoSize(false);
    }

    TPanel* InsertPanel(int x, int y) {
        // dynamic_cast gives null if the copy is not a TPanel.
        return dynamic_cast<TPanel*>(graph.Components().InsertComponent(x, y, true, &panelTemplate)->Component());
    }
    TLabel* InsertLabel(int x, int y) {
        return dynamic_cast<TLabel*>(graph.Components().InsertComponent(x, y, true, &labelTemplate)->Component());
    }
    void Focus(TComponent* component) { graph.Components().AddComponentStateBits(*graph.Components().MonitorOf(component), geosFocused); }
    int VisibleHandles(TComponent* component) const {
        TkvRectSelector* selector = graph.Components().MonitorOf(component)->Selector();
        int count = 0;
        // Counts the handles that are not hidden, out of the selector's kCount.
        for (int i = 0; i < TkvRectSelector::kCount; ++i) count += !selector->Point(i)->isHidden();
        return count;
    }

    TPanel surface;
    TRecordingDesigner designer;
    TPanel panelTemplate;
    TLabel labelTemplate;
};

}  // namespace

TEST_F(ComponentsTest, ACopyIsNamedFromItsClassCaptionedWithItsNameAndPlacedAtThePoint) {
    TPanel* panel = InsertPanel(30, 40);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Owner(), graph.Components().Container());
    // The copy is named from its class name without the leading T plus a number, and with no
    // caption on the template it takes its name as caption.
    EXPECT_EQ(panel->Name(), "Panel1");
    EXPECT_EQ(panel->Caption(), "Panel1");
    EXPECT_EQ(panel->Parent(), &surface);
    EXPECT_EQ(panel->BoundsRect(), QRect(30, 40, 120, 80));
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(changes.back(), (TSeenChange{gecObjectAdded, panel}));
    EXPECT_TRUE(graph.ViewState().InState(gesModified));
    EXPECT_TRUE(designer.designing[panel]);  // the graph starts in design mode

    labelTemplate.SetCaption(QStringLiteral("Level"));
    TLabel* label = InsertLabel(0, 0);
    EXPECT_EQ(label->Name(), "Label1");
    EXPECT_EQ(label->Caption(), "Level");  // a caption of its own stays
    // The template stays unowned; only the copy goes to the container.
    EXPECT_EQ(panelTemplate.Owner(), nullptr);
}

TEST_F(ComponentsTest, TheFocusedControlTakesTheNewComponentWhenItCanHoldControls) {
    const struct {
        const char* focused;
        bool checkContainer;
        const char* parent;
    } cases[] = {{"none", true, "surface"}, {"panel", true, "panel"}, {"label", true, "surface"},
                 {"label", false, "label"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focused) + (c.checkContainer ? " checked" : " unchecked"));
        TkvGE g;
        g.Components().SetSurface(&surface);
        // Clearing gejmCheckContainerOnObjIns stops the insertion from checking whether the
        // focused control can hold controls.
        const TGEJobModesSet mode = c.checkContainer ? kInitialJobMode : kInitialJobMode & ~JobModeBit(gejmCheckContainerOnObjIns);
        g.SetJobMode(mode);
        auto* panel = dynamic_cast<TPanel*>(g.Components().InsertComponent(100, 100, true, &panelTemplate)->Component());
        auto* label = dynamic_cast<TLabel*>(g.Components().InsertComponent(300, 200, true, &labelTemplate)->Component());
        if (std::string(c.focused) == "panel") g.Components().AddComponentStateBits(*g.Components().MonitorOf(panel), geosFocused);
        if (std::string(c.focused) == "label") g.Components().AddComponentStateBits(*g.Components().MonitorOf(label), geosFocused);
        // The label cannot hold controls: only an unchecked insertion puts anything into it.
        if (std::string(c.parent) == "label") {
            EXPECT_THROW(g.Components().InsertComponent(110, 120, true, &labelTemplate), EComponentError);
            continue;
        }
        auto* inserted = dynamic_cast<TControl*>(g.Components().InsertComponent(110, 120, true, &labelTemplate)->Component());
        // Inside the panel at (100, 100), the point (110, 120) becomes (10, 20).
        const TControl* expected = std::string(c.parent) == "panel" ? static_cast<TControl*>(panel) : &surface;
        EXPECT_EQ(inserted->Parent(), expected);
        // Inside the panel the point is taken in the panel's coordinates.
        EXPECT_EQ(inserted->Left(), expected == panel ? 10 : 110);
        EXPECT_EQ(inserted->Top(), expected == panel ? 20 : 120);
    }
}

TEST_F(ComponentsTest, ZoomingHidesTheComponentsBehindOutlinesAndZoomingBackShowsThemInPlace) {
    // The grid is off so that only the outline can put black pixels along its edge.
    graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmViewGrid));
    TPanel* panel = InsertPanel(40, 30);
    graph.SetScale(1.1, 1.1);
    EXPECT_FALSE(panel->Visible());

    QImage image(400, 300, QImage::Format_RGB32);
    ASSERT_TRUE(PaintGraph(graph, image, nullptr));
    // The outline at round(40 * 1.1), round(30 * 1.1), 132 x 88: dots on its edges only.
    const QRect outline(44, 33, 132, 88);
    int dots = 0;
    for (int x = outline.left(); x <= outline.right(); ++x) dots += image.pixelColor(x, outline.top()) == Qt::black;
    // More than 20 black pixels along the top edge show the dotted outline, and a centre that is
    // not black shows the panel is not painted inside it.
    EXPECT_GT(dots, 20);
    EXPECT_NE(image.pixelColor(outline.center()), Qt::black);

    graph.SetWindow(10, 5);  // the stored position does not move with the window while zoomed
    graph.SetScale(1.0, 1.0);
    EXPECT_TRUE(panel->Visible());
    // Back at scale 1, the stored (40, 30) is shown less the window (10, 5), which gives (30, 25).
    EXPECT_EQ(panel->BoundsRect(), QRect(30, 25, 120, 80));
}

TEST_F(ComponentsTest, PanningHidesTheComponentsAndTheNewWindowPlacesThemAtItsEnd) {
    TPanel* panel = InsertPanel(40, 30);
    TGEViewState& view = graph.ViewState();
    // Setting the panning bit directly hides the components. Clearing it shows them again, placed
    // from whatever window was set in between.
    view.SetState(view.State() | gesPanning);
    EXPECT_FALSE(panel->Visible());
    graph.SetWindow(-20, 10);
    view.SetState(view.State() & ~quint32(gesPanning));
    EXPECT_TRUE(panel->Visible());
    // With the window at (-20, 10), the stored (40, 30) is shown at (60, 20).
    EXPECT_EQ(panel->BoundsRect(), QRect(60, 20, 120, 80));
}

TEST_F(ComponentsTest, OneSelectedComponentShowsEightHandlesAndANodeBesideItTurnsThemIntoFourCorners) {
    TPanel* panel = InsertPanel(40, 30);
    graph.Selection().Add(panel);
    TkvRectSelector* selector = graph.Components().MonitorOf(panel)->Selector();
    ASSERT_NE(selector, nullptr);
    // Mode 1, with the panel as the only selected item, shows all eight handles.
    EXPECT_EQ(selector->Mode(), 1);
    EXPECT_EQ(VisibleHandles(panel), 8);
    // Resize handles sit two pixels outside the rectangle, each centred on its edge point.
    EXPECT_EQ(selector->Point(0)->geometry(), QRect(36, 26, 5, 5));
    // Handle 5, the bottom middle one, centres on (100, 112): halfway along the panel's width and
    // two pixels below its bottom edge at 110.
    EXPECT_EQ(selector->Point(5)->geometry(), QRect(98, 110, 5, 5));
    EXPECT_EQ(selector->Point(5)->cursor().shape(), Qt::SizeVerCursor);

    graph.Selection().Add(Node(1, 300, 200));
    EXPECT_EQ(selector->Mode(), 2);
    EXPECT_EQ(VisibleHandles(panel), 4);
    for (int corner : {0, 2, 4, 6}) EXPECT_FALSE(selector->Point(corner)->isHidden()) << corner;
    // In mode 2, corner handle 4 centres on (160, 110), exactly on the bottom-right corner rather
    // than two pixels outside it.
    EXPECT_EQ(selector->Point(4)->geometry(), QRect(158, 108, 5, 5));

    graph.Selection().Remove(panel);
    // Removing the panel from the selection drops its selector.
    EXPECT_EQ(graph.Components().MonitorOf(panel)->Selector(), nullptr);
}

TEST_F(ComponentsTest, APressedHandleStartsAResizeAndTheBandsRectangleBecomesTheComponents) {
    TPanel* panel = InsertPanel(40, 30);
    TLabel* label = nullptr;
    Focus(panel);
    label = InsertLabel(60, 50);
    graph.Selection().Add(label);
    TcRectSelectorPoint* handle = graph.Components().MonitorOf(label)->Selector()->Point(5);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), handle->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The press goes to the handle widget itself, as a real click would, not through the graph's
    // mouse handlers.
    QCoreApplication::sendEvent(handle, &press);
    EXPECT_TRUE(graph.ViewState().InState(gesComponentResizing));
    EXPECT_EQ(graph.Interaction().ResizedComponent(), graph.Components().MonitorOf(label));
    // The label stays hidden while it is being resized.
    EXPECT_FALSE(label->Visible());

    // The rectangle is given in surface coordinates and makes the label 21 pixels high.
    graph.Interaction().EndComponentResize(QRect(60, 50, 40, 21));
    EXPECT_FALSE(graph.ViewState().InState(gesComponentResizing));
    EXPECT_TRUE(label->Visible());
    EXPECT_EQ(label->BoundsRect(), QRect(20, 20, 40, 21));  // in the panel's coordinates
}

TEST_F(ComponentsTest, ADeletedComponentLeavesFocusSelectionAndMonitorsAndTakesItsChildren) {
    TPanel* panel = InsertPanel(40, 30);
    Focus(panel);
    TLabel* label = InsertLabel(60, 50);
    graph.Selection().Add(label);
    ASSERT_EQ(graph.Components().Monitors().size(), 2u);
    changes.clear();
    // Deleting the panel also deletes the label inside it. Both monitors go, focus and selection
    // are cleared, and one gecObjectsDeleted change with no object is reported.
    graph.Components().DeleteComponent(panel);
    EXPECT_EQ(graph.Selection().Focused(), nullptr);
    EXPECT_TRUE(graph.Selection().Items().empty());
    EXPECT_TRUE(graph.Components().Monitors().empty());
    EXPECT_EQ(graph.Components().Container()->ComponentCount(), 0);
    EXPECT_EQ(changes, (std::vector<TSeenChange>{{gecObjectsDeleted, nullptr}}));
    // at() requires the designer to have been called for the panel; its last call turned design
    // off.
    EXPECT_FALSE(designer.designing.at(panel));
    // The template is not one of the graph's components, so deleting it throws.
    EXPECT_THROW(graph.Components().DeleteComponent(&panelTemplate), EComponentError);
}

TEST_F(ComponentsTest, ParkedComponentsWaitOffTheSurfaceAndComeBackToIt) {
    TPanel* panel = InsertPanel(40, 30);
    Focus(panel);
    TLabel* label = InsertLabel(60, 50);
    // Parking moves the top-level components off the surface to the container's parking place,
    // while children stay with their parents.
    graph.Components().ParkComponents(true);
    EXPECT_TRUE(graph.Components().ComponentsParked());
    EXPECT_EQ(surface.ControlCount(), 0);
    EXPECT_EQ(panel->Parent(), graph.Components().Container()->ParkingPlace());
    EXPECT_EQ(label->Parent(), panel);
    graph.Components().ParkComponents(false);
    EXPECT_EQ(panel->Parent(), &surface);
}

TEST_F(ComponentsTest, DesignModeAttachesTheDesignerAndDesignsEveryComponent) {
    TPanel* panel = InsertPanel(40, 30);
    graph.Selection().Add(panel);
    // Clearing the design-mode bit detaches and deactivates the designer, takes design off every
    // component and removes the selectors.
    graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmDesignMode));
    EXPECT_EQ(designer.attached, nullptr);
    EXPECT_FALSE(designer.active);
    EXPECT_FALSE(designer.designing[panel]);
    EXPECT_EQ(graph.Components().MonitorOf(panel)->Selector(), nullptr);  // selectors go with design mode
    graph.SetJobMode(kInitialJobMode);
    EXPECT_EQ(designer.attached, graph.Components().Container());
    EXPECT_TRUE(designer.active);
    EXPECT_TRUE(designer.designing[panel]);
}

TEST_F(ComponentsTest, DesignMessagesAreTheGraphsOnlyInDesignMode) {
    TPanel* panel = InsertPanel(40, 30);
    const QPointF at(5, 5);
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QEvent paint(QEvent::Paint);
    // In design mode the graph takes mouse messages: it returns true for move, press and release,
    // and the press and release select the panel. It returns false for paint, which leaves
    // painting to the control.
    EXPECT_TRUE(graph.HandleComponentMessage(panel, &move));
    EXPECT_EQ(graph.Selection().Focused(), panel);  // focus follows the pointer
    EXPECT_TRUE(graph.HandleComponentMessage(panel, &press));
    EXPECT_TRUE(graph.HandleComponentMessage(panel, &release));
    EXPECT_EQ(graph.Selection().Items(), TGEItemList{panel});
    EXPECT_FALSE(graph.HandleComponentMessage(panel, &paint));

    graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmDesignMode));
    // Outside design mode the graph does not take the press.
    EXPECT_FALSE(graph.HandleComponentMessage(panel, &press));
}

TEST_F(ComponentsTest, ConnectedEventsReachTheGraphsComponentEvents) {
    TPanel* panel = InsertPanel(40, 30);
    std::vector<TComponent*> clicked;
    graph.OnComponentClick = [&](TkvCustomGE*, TComponent* c) { clicked.push_back(c); };
    // Connected handlers are named C_ plus the event name; the panel's click then reaches
    // OnComponentClick.
    EXPECT_EQ(panel->OnClick.Name, "C_OnClick");
    EXPECT_EQ(panel->OnMouseMove.Name, "C_OnMouseMove");
    panel->Click();
    EXPECT_EQ(clicked, std::vector<TComponent*>{panel});

    // Outside design mode a move over a component takes the focus to it.
    graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmDesignMode));
    TkvGENode* node = Node(1);
    graph.Selection().AddStateBits(node, geosFocused);
    // A move delivered through the panel's own event, outside design mode, takes the focus from
    // the node to the panel.
    panel->OnMouseMove({SenderArg(panel), 0, 1, 1});
    EXPECT_EQ(graph.Selection().Focused(), panel);
    EXPECT_FALSE(node->HasStateFlag(geosFocused));
    EXPECT_TRUE(graph.Components().MonitorOf(panel)->HasState(geosFocused));
    // Focusing the node again clears the focused bit on the panel's monitor.
    graph.Selection().AddStateBits(node, geosFocused);
    EXPECT_FALSE(graph.Components().MonitorOf(panel)->HasState(geosFocused));
}

TEST_F(ComponentsTest, NestedComponentsSaveLoadAndSaveToTheSameBytesWithTheirHandlers) {
    TPanel* panel = InsertPanel(40, 30);
    Focus(panel);
    InsertLabel(60, 50);
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.vgr")), b = dir.filePath(QStringLiteral("b.vgr"));
    // Saving, loading and saving again must give identical bytes; the text of the file names the
    // panel as "object Panel1: TPanel".
    SaveGraphFile(a, graph);

    TkvGE loaded;
    ASSERT_EQ(LoadGraphFile(a, loaded, {}, {}), gfrLoaded);
    SaveGraphFile(b, loaded);
    EXPECT_EQ(ReadFileBytes(a), ReadFileBytes(b));
    EXPECT_TRUE(ReadFileBytes(a).contains("object Panel1: TPanel")) << ReadFileBytes(a).constData();

    const TComponent* container = loaded.Components().Container();
    // The panel comes first in the container, and the label keeps the panel as its parent and its
    // place (20, 20) inside it.
    ASSERT_EQ(container->ComponentCount(), 2);
    auto* panel2 = dynamic_cast<TPanel*>(container->Components(0));
    auto* label2 = dynamic_cast<TLabel*>(container->Components(1));
    ASSERT_TRUE(panel2 && label2);
    EXPECT_EQ(label2->Parent(), panel2);
    EXPECT_EQ(label2->BoundsRect(), QRect(20, 20, 40, 16));
    EXPECT_EQ(loaded.Components().Monitors().size(), 2u);
    // A loaded graph keeps its components parked until a surface is set and they are unparked.
    EXPECT_TRUE(loaded.Components().ComponentsParked());
    EXPECT_EQ(panel2->Parent(), loaded.Components().Container()->ParkingPlace());

    std::vector<TComponent*> clicked;
    loaded.OnComponentClick = [&](TkvCustomGE*, TComponent* c) { clicked.push_back(c); };
    // Handlers are connected again on load, so a click on the loaded label reaches the new graph's
    // OnComponentClick.
    label2->Click();
    EXPECT_EQ(clicked, std::vector<TComponent*>{label2});

    loaded.Components().SetSurface(&surface);
    loaded.Components().ParkComponents(false);
    EXPECT_EQ(panel2->Parent(), &surface);
    // Once unparked, the panel is back at its saved place (40, 30) on the surface.
    EXPECT_EQ(panel2->BoundsRect(), QRect(40, 30, 120, 80));
}
