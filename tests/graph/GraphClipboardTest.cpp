#include "GraphFixture.h"

#include "graph/GraphInteraction.h"
#include "kernel/ComponentClipboard.h"
#include "kernel/Exceptions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// A second graph to paste into, with the pointer where the first pasted node should land.
class GraphClipboardTest : public GraphTest {
protected:
    GraphClipboardTest() {
        target.OnChange = [this](TkvCustomGE*, const TGEItemList*, int code, TComponent*) {
            targetCodes.push_back(code);
            return false;
        };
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

TEST_F(GraphClipboardTest, TwoNodesAndTheirLinkArriveWithFreshIdsUniqueNamesAndTheFirstAtThePointer) {
    TkvGENode* a = Node(1, 100, 100);
    TkvGENode* b = Node(2, 160, 130);
    TkvGELink* ab = Link(1, 2);
    ab->AddKnee({130, 90});
    for (TComponent* item : std::initializer_list<TComponent*>{a, b, ab}) graph.Selection().Add(item);
    EXPECT_EQ(graph.CopyToClipboard(), 3);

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
    EXPECT_EQ(QPoint(pastedLink->OutId(), pastedLink->InpId()), QPoint(2, 3));
    EXPECT_EQ(pastedLink->Coords()->Point(0), QPoint(330, 190));
    EXPECT_EQ(target.Selection().Items(), TGEItemList({pastedA, pastedB, pastedLink}));
    EXPECT_TRUE(pastedA->StateFlags() & geosSelected);
    EXPECT_EQ(std::count(targetCodes.begin(), targetCodes.end(), gecSelectionChanged), 0);
    EXPECT_FALSE(target.ViewState().InState(gesPasting));
    EXPECT_EQ(target.ComponentContainer()->ComponentCount(), 0);
}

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
    const auto key = [](TkvGE& ge, int code, TGEShiftState shift) {
        ge.HandleKeyDown(code, shift);
        return code;
    };
    EXPECT_EQ(key(graph, gekC, gessCtrl), 0);
    EXPECT_EQ(key(target, gekV, gessCtrl), 0);  // the host declines, the graph pastes
    EXPECT_EQ(target.NodesCount(), 1);
    EXPECT_EQ(targetCodes.front(), gecPasteRequest);
    EXPECT_EQ(key(graph, gekX, gessCtrl), 0);
    EXPECT_EQ(graph.NodesCount(), 0);

    target.ViewState().SetState(target.ViewState().State() | gesInPlaceEditing);
    EXPECT_EQ(key(target, gekV, gessCtrl), gekV);
    EXPECT_EQ(target.NodesCount(), 1);
}

TEST_F(GraphClipboardTest, OtherContentPastesNothingAndUnreadableContentRaisesAndLeavesNothing) {
    QGuiApplication::clipboard()->setText("/no/such/file");
    EXPECT_FALSE(target.PasteFromClipboard());
    EXPECT_TRUE(targetCodes.empty());

    auto* data = new QMimeData;
    data->setData(ComponentsMimeType(), QByteArray("TPF0 not components at all"));
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_THROW(target.PasteFromClipboard(), Exception);
    EXPECT_EQ(target.ObjsCount(), 0);
    EXPECT_EQ(target.ComponentContainer()->ComponentCount(), 0);
}

}  // namespace
