/*
 * Tests how a graph gives out ids, orders its object list, looks objects up and makes unique
 * names. Objects are inserted sorted by id, with equal ids kept in arrival order, but moving
 * objects and renumbering do not re-sort the list. Lookups answer the first match in list order.
 * UniqueName builds a base from the class name and skips names that objects hold exactly or that
 * components hold ignoring case.
 */
#include "GraphFixture.h"
#include "kernel/ClassInfo.h"

namespace {

// A component class whose name loses a second leading "T" when it becomes a name base.
class TTView : public TComponent {
    VELMORA_CLASS(TTView)
public:
    using TComponent::TComponent;
};

void RegisterTView() {
    // The static initialiser registers the class only on the first call, so several tests can call
    // this.
    static const bool done = (RegisterClass<TTView, TComponent>("TTView"), true);
    (void)done;
}

}  // namespace

TEST_F(GraphTest, NextFreeIdIsTheSmallestPositiveIdNotTaken) {
    const struct {
        std::vector<qint32> ids;
        qint32 expected;
    } cases[] = {
        {{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {{1, 1, 2}, 3}, {{0, -4, 1}, 2}, {{5, 4, 3, 2, 1}, 6},
    };
    // Each case uses a fresh graph; for {0, -4, 1}, the -4 takes the next free id when added, 1 is
    // taken either way, and the answer is 2.
    for (const auto& c : cases) {
        TkvGE g;
        for (qint32 id : c.ids) g.AddNode(0, 0, new TkvGENode(&g), id);
        EXPECT_EQ(g.NextFreeId(), c.expected) << ::testing::PrintToString(c.ids);
    }
}

TEST_F(GraphTest, ObjectsAreInsertedBeforeTheFirstGreaterIdKeepingEqualIdsInArrivalOrder) {
    TkvGENode* five = Node(5);
    TkvGENode* firstTwo = Node(2);
    TkvGENode* nine = Node(9);
    TkvGENode* secondTwo = Node(2);
    // The second node 2 goes before 5, the first greater id, and after the earlier node 2.
    EXPECT_EQ(Ids(), (std::vector<qint32>{2, 2, 5, 9}));
    EXPECT_EQ(graph.ObjectByIndex(0), firstTwo);
    EXPECT_EQ(graph.ObjectByIndex(1), secondTwo);
    EXPECT_EQ(graph.ObjectByIndex(2), five);
    EXPECT_EQ(graph.ObjectByIndex(3), nine);
}

TEST_F(GraphTest, NegativeIdAsksForTheNextFreeIdWhileExplicitIdsMayRepeat) {
    Node(1);
    Node(3);
    // Ids 1 and 3 are taken, so -1 becomes 2, and an explicit 3 is accepted a second time.
    EXPECT_EQ(graph.ObjectByIndex(graph.AddNode(0, 0, new TkvGENode(&graph), -1))->Id(), 2);
    EXPECT_EQ(graph.ObjectByIndex(graph.AddNode(0, 0, new TkvGENode(&graph), 3))->Id(), 3);
    EXPECT_EQ(Ids(), (std::vector<qint32>{1, 2, 3, 3}));
}

TEST_F(GraphTest, BringToFrontAndSendToBackMoveWithinTheListWithoutResorting) {
    TkvGENode* a = Node(1);
    TkvGENode* b = Node(2);
    TkvGENode* c = Node(3);
    // BringToFront moves the node to the end of the list and SendToBack moves it to the start.
    a->BringToFront();
    EXPECT_EQ(Ids(), (std::vector<qint32>{2, 3, 1}));
    c->SendToBack();
    EXPECT_EQ(Ids(), (std::vector<qint32>{3, 2, 1}));
    // A new node still goes before the first greater id, and none is greater than 4, so it lands
    // last.
    Node(4);
    EXPECT_EQ(Ids(), (std::vector<qint32>{3, 2, 1, 4}));
    EXPECT_EQ(graph.IndexOfObject(b), 1);
}

TEST_F(GraphTest, RecalcObjectsIdsNumbersNodesFirstAndLinkEndsFollow) {
    TkvGENode* seven = Node(7);
    TkvGENode* three = Node(3);
    TkvGELink* link = Link(7, 3, 1);
    // The link's explicit id 1 sorts it before node 3 and node 7.
    ASSERT_EQ(graph.ObjectByIndex(0), link);
    ASSERT_EQ(graph.ObjectByIndex(1), three);

    // Nodes are numbered first, in list order, so node 3 at index 1 gets 1 and node 7 gets 2. The
    // link then gets 3, and its end ids follow the nodes' new ids.
    graph.RecalcObjectsIds();

    EXPECT_EQ(three->Id(), 1);
    EXPECT_EQ(seven->Id(), 2);
    EXPECT_EQ(link->Id(), 3);
    EXPECT_EQ(link->OutId(), 2);
    EXPECT_EQ(link->InpId(), 1);
    EXPECT_EQ(graph.ObjectByIndex(0), link) << "the list is not re-sorted";
}

TEST_F(GraphTest, LookupsAnswerTheFirstMatchInListOrder) {
    TkvGENode* n1 = Node(1);
    TkvGENode* n2 = Node(2);
    Link(1, 2, 4);
    Node(4);
    n1->SetImageName("tree");
    n2->SetImageName("Tree");
    const auto& list = graph.Objects();
    // Link 4 at index 2 comes before node 4 at index 3, so the general lookup finds the link and
    // the nodal lookup skips it.
    EXPECT_EQ(TkvCustomGE::FindObjectById(list, 4), 2);
    EXPECT_EQ(TkvCustomGE::FindNodalById(list, 4), 3);
    EXPECT_EQ(TkvCustomGE::FindObjectById(list, 5), -1);
    // Image names compare with case, so "Tree" finds only n2 at index 1.
    EXPECT_EQ(TkvCustomGE::FindByImageName(list, "Tree"), 1);
    EXPECT_EQ(TkvCustomGE::FindByImageName(list, "TREE"), -1);
}

TEST_F(GraphTest, FindObjectByNameMatchesObjectsExactlyAndComponentsIgnoringCase) {
    TkvGENode* node = Node(1);
    ASSERT_EQ(node->Name(), "Node1");
    auto* chart = new TComponent(graph.Components().Container());
    chart->SetName("Chart1");

    EXPECT_EQ(graph.FindObjectByName("Node1"), node);
    // Object names compare with case, and component names compare without it.
    EXPECT_EQ(graph.FindObjectByName("node1"), nullptr);
    EXPECT_EQ(graph.FindObjectByName("CHART1"), chart);
    EXPECT_EQ(graph.FindObjectByName(""), nullptr);
}

TEST_F(GraphTest, UniqueNamesAvoidObjectsAndComponentsAndDeriveBasesFromClassNames) {
    RegisterTView();
    Node(1);
    auto* node2 = new TComponent(graph.Components().Container());
    node2->SetName("NODE2");
    auto* view = new TTView(graph.Components().Container());

    // Node1 is held by the node and NODE2 by a component ignoring case, so the node's base gives
    // Node3.
    EXPECT_EQ(graph.UniqueName(graph.ObjectByIndex(0)), "Node3");
    // TTView loses both leading T's, giving the base View.
    EXPECT_EQ(graph.UniqueName(view), "View1");
    TComponent plain;
    EXPECT_EQ(graph.UniqueName(&plain), "Component1");

    TkvGELink link;
    EXPECT_EQ(graph.UniqueName(&link), "Link1");
}
