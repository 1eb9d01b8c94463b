/*
 * Tests copy, cut and paste of graph nodes, links and embedded components through the system
 * clipboard, either between two graphs or back into the same one. Each test builds and selects
 * objects in the fixture's source graph, copies or cuts them, then pastes into target. It then
 * checks ids, names, positions, link ends, the selection and the change codes. The target's
 * OnChange handler records every code it receives. The destructor clears the clipboard so that no
 * test sees another test's content.
 */
#include "GraphFixture.h"

#include "controls/Label.h"
#include "controls/Panel.h"
#include "graph/GEDataModule.h"
#include "graph/GraphInteraction.h"
#include "kernel/ComponentClipboard.h"
#include "kernel/Exceptions.h"

#include <algorithm>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// A second graph to paste into, with the pointer where the first pasted node should land.
class GraphClipboardTest : public GraphTest {
protected:
    GraphClipboardTest() {
        // The handler answers false, which declines requests such as gecPasteRequest; the key test
        // shows that the graph then pastes by itself.
        target.OnChange = [this](TkvCustomGE*, const TGEItemList*, int code, TComponent*) {
            targetCodes.push_back(code);
            return false;
        };
        // The first pasted node lands at 300,200. Every other pasted object keeps the offset it
        // had from that node.
        target.SetMouseX(300);
        target.SetMouseY(200);
        // Pasted objects land exactly where they are put, not snapped to the grid.
        target.SetJobMode(target.JobMode() & ~JobModeBit(gejmAdjustObjInsrtnToGrid));
    }
    // Later tests find an empty clipboard.
    ~GraphClipboardTest() override { QGuiApplication::clipboard()->clear(); }
    TkvGECustomObj* TargetObject(int index) const { return target.ObjectByIndex(index); }

    TkvGE target;
    std::vector<int> targetCodes;
};

// The source copies node a at 100,100, node b at 160,130, and their link with a knee at 130,90;
// CopyToClipboard answers 3, one per selected item. Everything moves by the pointer minus a's
// position, which is 200,100. So b lands at 360,230 and the knee at 330,190.
TEST_F(GraphClipboardTest, TwoNodesAndTheirLinkArriveWithFreshIdsUniqueNamesAndTheFirstAtThePointer) {
    TkvGENode* a = Node(1, 100, 100);
    TkvGENode* b = Node(2, 160, 130);
    TkvGELink* ab = Link(1, 2);
    ab->AddKnee({130, 90});
    for (TComponent* item : std::initializer_list<TComponent*>{a, b, ab}) graph.Selection().Add(item);
    EXPECT_EQ(graph.CopyToClipboard(), 3);

    // The existing node takes id 1 and is then given a's name, so the paste must pick fresh ids 2,
    // 3 and 4 and another name for a's copy; b's copy keeps b's name.
    auto* existing = new TkvGENode(&target, 0, 0);
    ASSERT_GE(target.AddNode(0, 0, existing, -1), 0);
    existing->SetName(a->Name());
    ASSERT_TRUE(target.PasteFromClipboard());
    ASSERT_EQ(target.ObjsCount(), 4);
    auto* pastedA = static_cast<TkvGENode*>(TargetObject(1));
    auto* pastedB = static_cast<TkvGENode*>(TargetObject(2));
    auto* pastedLink = static_cast<TkvGELink*>(TargetObject(3));
    EXPECT_EQ(pastedA->Id(), 2);
    EXPECT_EQ(pastedB->Id(), 3);
    EXPECT_EQ(pastedLink->Id(), 4);
    EXPECT_NE(pastedA->Name(), existing->Name());
    EXPECT_EQ(pastedB->Name(), b->Name());
    EXPECT_EQ(QPoint(pastedA->AbsX(), pastedA->AbsY()), QPoint(300, 200));
    EXPECT_EQ(QPoint(pastedB->AbsX(), pastedB->AbsY()), QPoint(360, 230));
    EXPECT_EQ(pastedLink->OutObj(), pastedA);
    EXPECT_EQ(pastedLink->InpObj(), pastedB);
    // The link's end ids follow the copies of its ends, 2 and 3, not the copied ids 1 and 2.
    EXPECT_EQ(QPoint(pastedLink->OutId(), pastedLink->InpId()), QPoint(2, 3));
    EXPECT_EQ(pastedLink->Coords()->Point(0), QPoint(330, 190));
    EXPECT_EQ(target.Selection().Items(), TGEItemList({pastedA, pastedB, pastedLink}));
    EXPECT_TRUE(pastedA->StateFlags() & geosSelected);
    // Selecting the pasted items sends no gecSelectionChanged to the host. The gesPasting state is
    // cleared once the paste ends, and no component is created in the target.
    EXPECT_EQ(std::count(targetCodes.begin(), targetCodes.end(), gecSelectionChanged), 0);
    EXPECT_FALSE(target.ViewState().InState(gesPasting));
    EXPECT_EQ(target.Components().Container()->ComponentCount(), 0);
}

// A link copied without its ends is pasted between whichever objects hold its end ids in the
// receiving graph. In its own graph those are nodes 1 and 2. The empty target has neither node, so
// the link is dropped and the paste answers false.
TEST_F(GraphClipboardTest, ALinkAloneConnectsTheObjectsOfItsIdsOrIsDropped) {
    Node(1);
    Node(2);
    TkvGELink* link = Link(1, 2);
    graph.Selection().Add(link);
    graph.CopyToClipboard();

    ASSERT_TRUE(graph.PasteFromClipboard());
    ASSERT_EQ(graph.LinksCount(), 2);
    auto* second = static_cast<TkvGELink*>(graph.ObjectByIndex(3));
    EXPECT_EQ(second->OutObj(), graph.ObjectByIndex(0));
    EXPECT_EQ(second->InpObj(), graph.ObjectByIndex(1));
    EXPECT_NE(second->Id(), link->Id());

    EXPECT_FALSE(target.PasteFromClipboard());
    EXPECT_EQ(target.ObjsCount(), 0);
}

TEST_F(GraphClipboardTest, GraphsGivenOneListShareWhatThePasteReadAndACopyEmptiesIt) {
    EXPECT_NE(&graph.ClipboardList(), &target.ClipboardList());  // each its own list at first
    // With one list shared by both graphs, after the paste the list holds exactly the three
    // objects the target made from the clipboard.
    TGEClipboardList shared;
    graph.SetClipboardList(&shared);
    target.SetClipboardList(&shared);
    Node(1);
    Node(2);
    Link(1, 2);
    for (int i = 0; i < 3; ++i) graph.Selection().Add(graph.ObjectByIndex(i));
    graph.CopyToClipboard();
    ASSERT_TRUE(target.PasteFromClipboard());
    const std::vector<TComponent*> read = shared.Items();
    ASSERT_EQ(read.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NE(std::find(read.begin(), read.end(), TargetObject(i)), read.end()) << i;
    EXPECT_EQ(&graph.ClipboardList(), &shared);

    // A pasted item that goes leaves the list.
    target.DeleteObject(TargetObject(2));
    // Deleting a pasted object takes it off the shared list, so the count drops from 3 to 2. A
    // later copy empties the list, and passing null gives the target a list of its own again.
    EXPECT_EQ(shared.Items().size(), 2u);
    graph.CopyToClipboard();
    EXPECT_TRUE(shared.Items().empty());
    target.SetClipboardList(nullptr);
    EXPECT_NE(&target.ClipboardList(), &shared);
}

// After the cut, the source keeps only node 2 and the target can paste the cut node. With
// gesInPlaceEditing set, the second cut deletes nothing, so the count stays 1.
TEST_F(GraphClipboardTest, CutCopiesThenDeletesTheSelection) {
    TkvGENode* a = Node(1);
    Node(2);
    graph.Selection().Add(a);
    graph.CutToClipboard();
    EXPECT_EQ(graph.NodesCount(), 1);
    ASSERT_TRUE(target.PasteFromClipboard());
    EXPECT_EQ(target.NodesCount(), 1);

    graph.Selection().Add(graph.ObjectByIndex(0));
    graph.ViewState().SetState(graph.ViewState().State() | gesInPlaceEditing);
    graph.CutToClipboard();  // an open in-place editor keeps its keys
    EXPECT_EQ(graph.NodesCount(), 1);
}

TEST_F(GraphClipboardTest, TheClipboardKeysCopyCutAndPasteUnlessAnEditorIsOpen) {
    graph.SetVisible(true);
    target.SetVisible(true);
    TkvGENode* a = Node(1);
    graph.Selection().Add(a);
    // HandleKeyDown must take the key code by reference and set it to 0 once the graph handles the
    // key; the lambda hands back what is left.
    const auto key = [](TkvGE& ge, int code, TGEShiftState shift) {
        ge.HandleKeyDown(code, shift);
        return code;
    };
    EXPECT_EQ(key(graph, gekC, gessCtrl), 0);
    // Ctrl+V first sends gecPasteRequest to the host. The fixture's handler declines it, so the
    // graph pastes the copied node itself.
    EXPECT_EQ(key(target, gekV, gessCtrl), 0);  // the host declines, the graph pastes
    EXPECT_EQ(target.NodesCount(), 1);
    EXPECT_EQ(targetCodes.front(), gecPasteRequest);
    EXPECT_EQ(key(graph, gekX, gessCtrl), 0);
    EXPECT_EQ(graph.NodesCount(), 0);

    target.ViewState().SetState(target.ViewState().State() | gesInPlaceEditing);
    // With an in-place editor open, Ctrl+V is left as gekV and nothing more is pasted, so the
    // target keeps its one node.
    EXPECT_EQ(key(target, gekV, gessCtrl), gekV);
    EXPECT_EQ(target.NodesCount(), 1);
}

TEST_F(GraphClipboardTest, OtherContentPastesNothingAndUnreadableContentRaisesAndLeavesNothing) {
    // Plain text on the clipboard is not graph content: the paste answers false and sends no
    // change code at all.
    QGuiApplication::clipboard()->setText("/no/such/file");
    EXPECT_FALSE(target.PasteFromClipboard());
    EXPECT_TRUE(targetCodes.empty());

    auto* data = new QMimeData;
    // Bytes under the components MIME type that cannot be read make the paste throw and leave
    // neither an object nor a component behind.
    data->setData(ComponentsMimeType(), QByteArray("TPF0 not components at all"));
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_THROW(target.PasteFromClipboard(), Exception);
    EXPECT_EQ(target.ObjsCount(), 0);
    EXPECT_EQ(target.Components().Container()->ComponentCount(), 0);
}

// A paste of many nodes and links into the graph they came from ends well in time (it used to
// take long), and each link joins the pasted copies of its ends, which got the next free ids.
TEST_F(GraphClipboardTest, ManyObjectsPasteIntoTheirOwnGraphAndLinksJoinTheCopies) {
    // Node ids run from 1 to 20000, placed in rows of 400 spaced 30 apart. Link i joins nodes i
    // and i + 1 and has id 20000 + i, so the 22000 objects hold ids 1 to 22000.
    constexpr int kNodes = 20000;
    constexpr int kLinks = 2000;
    graph.Model().Reserve(kNodes + kLinks);
    for (int id = 1; id <= kNodes; ++id) graph.AddNode(0, 0, new TkvGENode(&graph, id % 400 * 30, id / 400 * 30), id);
    for (int i = 1; i <= kLinks; ++i) graph.AddLink(i, i + 1, new TkvGELink(&graph), kNodes + i);
    for (TkvGECustomObj* object : graph.Objects()) graph.Selection().Add(object);
    ASSERT_EQ(graph.CopyToClipboard(), kNodes + kLinks);

    QElapsedTimer pasting;
    pasting.start();
    ASSERT_TRUE(graph.PasteFromClipboard());
    // The bound is 20000 ms on the paste alone; the setup and the copy are not timed.
    EXPECT_LT(pasting.elapsed(), 20000);
    ASSERT_EQ(graph.NodesCount(), 2 * kNodes);
    ASSERT_EQ(graph.LinksCount(), 2 * kLinks);
    // Copies of the nodes take ids from kNodes + kLinks + 1 on, in their order.
    const auto* lastLink = static_cast<const TkvGELink*>(graph.ObjectByIndex(2 * (kNodes + kLinks) - 1));
    EXPECT_EQ(QPoint(lastLink->OutId(), lastLink->InpId()),
              QPoint(kNodes + 2 * kLinks, kNodes + 2 * kLinks + 1));
    EXPECT_EQ(lastLink->OutObj(), graph.ObjectByIndex(kNodes + 2 * kLinks - 1));
    EXPECT_EQ(lastLink->InpObj(), graph.ObjectByIndex(kNodes + 2 * kLinks));
}

// Both graphs shown on surfaces of their own, the source holding a panel with a label inside.
class ComponentClipboardTest : public GraphClipboardTest {
protected:
    ComponentClipboardTest() {
        // Both graphs are made visible and each gets a surface. The panel is inserted at 40,30 and
        // marked focused, so the label inserted at 60,50 goes inside it, at 20,20 relative to the
        // panel. The focus is then cleared again.
        for (TkvGE* ge : {&graph, &target}) ge->SetVisible(true);
        graph.Components().SetSurface(&surface);
        target.Components().SetSurface(&targetSurface);
        panelTemplate.SetBounds(0, 0, 120, 80);
        labelTemplate.SetBounds(0, 0, 40, 16);
        labelTemplate.SetAutoSize(false);
        panel = static_cast<TPanel*>(graph.Components().InsertComponent(40, 30, true, &panelTemplate)->Component());
        graph.Components().AddComponentStateBits(*graph.Components().MonitorOf(panel), geosFocused);
        label = static_cast<TLabel*>(graph.Components().InsertComponent(60, 50, true, &labelTemplate)->Component());
        graph.Components().RemoveComponentStateBits(*graph.Components().MonitorOf(panel), geosFocused);
    }
    // The pasted panel of that name in the target, with its one label checked.
    TPanel* PastedPanel(const QString& name, const QString& labelName) const {
        // Looks up both objects by name across the target. It checks that the label sits inside
        // the panel at the copied offset 20,20, has a monitor, and carries the click handler name.
        // If either object is missing, it returns null after a failed expectation.
        auto* pasted = dynamic_cast<TPanel*>(target.FindObjectByName(name));
        auto* inside = dynamic_cast<TLabel*>(target.FindObjectByName(labelName));
        EXPECT_TRUE(pasted && inside) << name.toStdString();
        if (!pasted || !inside) return nullptr;
        EXPECT_EQ(inside->Parent(), pasted);
        EXPECT_EQ(inside->BoundsRect(), QRect(20, 20, 40, 16));
        EXPECT_NE(target.Components().MonitorOf(inside), nullptr);
        EXPECT_EQ(inside->OnClick.Name, "C_OnClick");
        return pasted;
    }

    TPanel surface;
    TPanel targetSurface;
    TPanel panelTemplate;
    TLabel labelTemplate;
    TPanel* panel = nullptr;
    TLabel* label = nullptr;
};

TEST_F(ComponentClipboardTest, APanelTravelsWithItsLabelAndLandsAtThePointer) {
    const struct {
        const char* name;
        bool withLabel;
        bool shown;
    } cases[] = {{"panel selected", false, true},
                 {"panel and its label selected", true, true},
                 {"into a graph without a surface", false, false}};
    // Each case pastes into a fresh graph with its pointer at 300,200. The panel lands at the
    // pointer with its size of 120 by 80, its monitor placed there too, and only the panel
    // selected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TkvGE into;
        into.SetVisible(true);
        if (c.shown) into.Components().SetSurface(&targetSurface);
        into.SetMouseX(300);
        into.SetMouseY(200);
        // Walking a separate list built from the selection lets items be removed from the
        // selection without disturbing the loop.
        for (TComponent* item : TGEItemList(graph.Selection().Items())) graph.Selection().Remove(item);
        graph.Selection().Add(panel);
        if (c.withLabel) graph.Selection().Add(label);
        // The label goes inside its panel only, never a second time on its own.
        EXPECT_EQ(graph.CopyToClipboard(), 1);

        ASSERT_TRUE(into.PasteFromClipboard());
        ASSERT_EQ(into.Components().Container()->ComponentCount(), 2);
        auto* pasted = dynamic_cast<TPanel*>(into.FindObjectByName(QStringLiteral("Panel1")));
        auto* inside = dynamic_cast<TLabel*>(into.FindObjectByName(QStringLiteral("Label1")));
        ASSERT_TRUE(pasted && inside);
        // Without a surface the panel waits on the parking place.
        EXPECT_EQ(pasted->Parent(), c.shown ? &targetSurface : into.Components().Container()->ParkingPlace());
        EXPECT_EQ(pasted->BoundsRect(), QRect(300, 200, 120, 80));
        EXPECT_TRUE(pasted->Visible());
        EXPECT_EQ(inside->Parent(), pasted);
        EXPECT_EQ(inside->BoundsRect(), QRect(20, 20, 40, 16));
        ASSERT_EQ(into.Components().Monitors().size(), 2u);
        EXPECT_EQ(QPoint(into.Components().MonitorOf(pasted)->X, into.Components().MonitorOf(pasted)->Y), QPoint(300, 200));
        EXPECT_NE(into.Components().MonitorOf(inside), nullptr);
        EXPECT_EQ(into.Selection().Items(), TGEItemList({pasted}));
        EXPECT_TRUE(into.Components().MonitorOf(pasted)->HasState(geosSelected));
        EXPECT_FALSE(into.ViewState().InState(gesPasting));
        // The source keeps its own.
        EXPECT_EQ(graph.Components().Container()->ComponentCount(), 2);
        EXPECT_EQ(label->Parent(), panel);
    }
}

// The node and the panel count as two copied items. After the paste, the target selects the node
// first and then the panel.
TEST_F(ComponentClipboardTest, NodesAndComponentsPasteTogetherTheFirstNodeAtThePointer) {
    TkvGENode* a = Node(1, 100, 100);
    graph.Selection().Add(a);
    graph.Selection().Add(panel);
    EXPECT_EQ(graph.CopyToClipboard(), 2);
    ASSERT_TRUE(target.PasteFromClipboard());
    ASSERT_EQ(target.NodesCount(), 1);
    const auto* pastedA = static_cast<TkvGENode*>(target.ObjectByIndex(0));
    EXPECT_EQ(QPoint(pastedA->AbsX(), pastedA->AbsY()), QPoint(300, 200));
    // The panel keeps its distance to the node: it lay 60 left and 70 above it.
    TPanel* pasted = PastedPanel(QStringLiteral("Panel1"), QStringLiteral("Label1"));
    ASSERT_NE(pasted, nullptr);
    // The node shifted from 100,100 to 300,200, so the panel shifts from 40,30 by the same 200,100
    // to 240,130.
    EXPECT_EQ(pasted->BoundsRect().topLeft(), QPoint(240, 130));
    EXPECT_EQ(target.Selection().Items(), TGEItemList({target.ObjectByIndex(0), pasted}));
}

// Cutting the panel frees it and its label along with their monitors and empties the selection.
// The clipboard still lets the target rebuild both.
TEST_F(ComponentClipboardTest, CutCopiesThePanelThenDeletesItWithItsLabel) {
    graph.Selection().Add(panel);
    graph.CutToClipboard();
    EXPECT_EQ(graph.Components().Container()->ComponentCount(), 0);
    EXPECT_TRUE(graph.Components().Monitors().empty());
    EXPECT_TRUE(graph.Selection().Items().empty());

    ASSERT_TRUE(target.PasteFromClipboard());
    EXPECT_NE(PastedPanel(QStringLiteral("Panel1"), QStringLiteral("Label1")), nullptr);
}

// Two pastes into the target give Panel1/Label1 and then Panel2/Label2: four components, each with
// a monitor. Pasting back into the source, where Panel1 and Label1 are taken, gives Panel2 and
// Label2 after the originals in container order.
TEST_F(ComponentClipboardTest, EveryPasteGetsNamesNoOtherItemCarries) {
    graph.Selection().Add(panel);
    graph.CopyToClipboard();
    ASSERT_TRUE(target.PasteFromClipboard());
    ASSERT_TRUE(target.PasteFromClipboard());
    EXPECT_NE(PastedPanel(QStringLiteral("Panel1"), QStringLiteral("Label1")), nullptr);
    EXPECT_NE(PastedPanel(QStringLiteral("Panel2"), QStringLiteral("Label2")), nullptr);
    EXPECT_EQ(target.Components().Container()->ComponentCount(), 4);
    EXPECT_EQ(target.Components().Monitors().size(), 4u);

    // Into the graph it came from.
    ASSERT_TRUE(graph.PasteFromClipboard());
    QStringList names;
    for (int i = 0; i < graph.Components().Container()->ComponentCount(); ++i)
        names << graph.Components().Container()->Components(i)->Name();
    EXPECT_EQ(names, QStringList({"Panel1", "Label1", "Panel2", "Label2"}));
}

// Clicks on the pasted panel and on its label reach the target's OnComponentClick in that order.
// The source's handler fails the test if it is called at all.
TEST_F(ComponentClipboardTest, PastedComponentsReportToTheTargetsHandlers) {
    graph.Selection().Add(panel);
    graph.CopyToClipboard();
    ASSERT_TRUE(target.PasteFromClipboard());
    TPanel* pasted = PastedPanel(QStringLiteral("Panel1"), QStringLiteral("Label1"));
    ASSERT_NE(pasted, nullptr);
    std::vector<TComponent*> clicked;
    target.OnComponentClick = [&](TkvCustomGE*, TComponent* c) { clicked.push_back(c); };
    graph.OnComponentClick = [&](TkvCustomGE*, TComponent*) { ADD_FAILURE() << "the source graph heard a click"; };
    auto* inside = static_cast<TLabel*>(target.FindObjectByName(QStringLiteral("Label1")));
    pasted->Click();
    inside->Click();
    EXPECT_EQ(clicked, std::vector<TComponent*>({pasted, inside}));
}

TEST_F(ComponentClipboardTest, UnreadableComponentsLeaveTheGraphAsItWas) {
    graph.Selection().Add(panel);
    graph.CopyToClipboard();
    QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(ComponentsMimeType());
    // Cutting off the last third of the copied bytes makes them unreadable before they go back on
    // the clipboard.
    bytes.chop(bytes.size() / 3);
    auto* data = new QMimeData;
    data->setData(ComponentsMimeType(), bytes);
    QGuiApplication::clipboard()->setMimeData(data);

    // The failed paste leaves the source with its two components, two monitors and its selection,
    // and with gesPasting cleared.
    EXPECT_THROW(graph.PasteFromClipboard(), Exception);
    EXPECT_EQ(graph.Components().Container()->ComponentCount(), 2);
    EXPECT_EQ(graph.Components().Monitors().size(), 2u);
    EXPECT_EQ(graph.Selection().Items(), TGEItemList({panel}));
    EXPECT_FALSE(graph.ViewState().InState(gesPasting));
}

}  // namespace
