/*
 * Tests how a graph adds, names, deletes and inverts nodes and links, and which change codes it
 * sends along the way. Most tests use the base fixture's graph and its Node, Link and Ids helpers.
 * They compare the recorded changes against expected pairs of code and object.
 */
#include "graph/GraphDefaults.h"
#include "GraphFixture.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <limits>

TEST_F(GraphTest, InteractiveNodesAreNamedAndCaptionedWithTheSmallestFreeCounter) {
    // With id -1 the graph picks the id. Deleting Node1 frees counter 1, so the third node is
    // named Node1 again and gets id 1.
    auto add = [this] { return static_cast<TkvGENode*>(graph.ObjectByIndex(graph.AddNode(10, 10, nullptr, -1))); };
    TkvGENode* first = add();
    TkvGENode* second = add();
    EXPECT_EQ(first->Name(), "Node1");
    EXPECT_EQ(first->Caption(), "Node1");
    EXPECT_EQ(second->Name(), "Node2");
    EXPECT_EQ(second->Caption(), "Node2");

    graph.DeleteObject(first);
    TkvGENode* third = add();
    EXPECT_EQ(third->Name(), "Node1");
    EXPECT_EQ(third->Id(), 1);
}

TEST_F(GraphTest, AddNodeConvertsTheSurfacePointAndSnapsWhenTheJobModeAsks) {
    const struct {
        int x, y, winX, winY;
        double scale;
        bool snap;
        QPoint expected;
    } cases[] = {
        {11, 9, 0, 0, 2.0, false, {6, 4}},     // 5.5 and 4.5 round to the even neighbour
        {10, 20, 30, -5, 1.0, false, {40, 15}},
        {20, 21, 0, 0, 1.0, true, {14, 28}},   // a tie goes to the right and bottom line
        {22, 6, 0, 0, 1.0, true, {28, 0}},
        {10, 10, 0, 0, 2.0, true, {7, 7}},     // scaled 20 snaps to 14
    };
    // Without snapping, each coordinate is divided by the scale and the window origin is added.
    // For example, 11 at scale 2 gives 5.5, which rounds to 6, and 10 plus 30 gives 40. Every case
    // uses a fresh graph because these settings stay on it.
    for (const auto& c : cases) {
        TkvGE g;
        g.SetWinX(c.winX);
        g.SetWinY(c.winY);
        g.SetScaleByX(c.scale);
        g.SetScaleByY(c.scale);
        g.SetJobMode(c.snap ? kInitialJobMode : kInitialJobMode & ~JobModeBit(gejmAdjustObjInsrtnToGrid));
        const auto* node = static_cast<TkvGENode*>(g.ObjectByIndex(g.AddNode(c.x, c.y, nullptr, -1)));
        EXPECT_EQ(node->GetPosition(), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(GraphTest, AddNodeTakesTheHostTemplateButKeepsItsPositionAndNoPlatformIcon) {
    TkvGENode templ;
    templ.SetCaption("Pump");
    templ.SetAType("device");
    templ.SetImageIndex_OS(5);
    templ.SetPosition(500, 500);
    TComponent* offered = nullptr;
    // The host is handed the new node and answers a template. The node takes the template's
    // caption and type, but not its platform image index or its 500,500 position.
    graph.OnGetTemplate = [&](TkvCustomGE*, TComponent* object, TPersistent*& result) {
        offered = object;
        result = &templ;
    };
    // Job mode 0 turns off snapping, so the click point 40,50 is kept exactly; one gecObjectAdded
    // without an object is sent.
    graph.SetJobMode(0);
    const auto* node = static_cast<TkvGENode*>(graph.ObjectByIndex(graph.AddNode(40, 50, nullptr, -1)));
    EXPECT_EQ(offered, node);
    EXPECT_EQ(node->Caption(), "Pump");
    EXPECT_EQ(node->AType(), "device");
    EXPECT_EQ(node->ImageIndex_OS(), -1);
    EXPECT_EQ(node->GetPosition(), QPoint(40, 50));
    EXPECT_EQ(node->Name(), "Node1");
    EXPECT_EQ(changes, (std::vector<TSeenChange>{{gecObjectAdded, nullptr}}));
}

TEST_F(GraphTest, AddLinkAnswersMissingEndsAndLeavesASuppliedLinkToTheCaller) {
    Node(1);
    Node(2);
    TkvGELink supplied;
    // AddLink answers -2 when the output end is missing and -3 when the input end is. With both
    // ends missing, the output check comes first. The supplied link stays unattached.
    EXPECT_EQ(graph.AddLink(9, 2, &supplied, -1), -2);
    EXPECT_EQ(graph.AddLink(1, 9, &supplied, -1), -3);
    EXPECT_EQ(graph.AddLink(9, 9, nullptr, -1), -2);
    EXPECT_EQ(graph.ObjsCount(), 2);
    EXPECT_EQ(graph.LinksCount(), 0);
    EXPECT_EQ(supplied.Graph(), nullptr);
}

TEST_F(GraphTest, AddLinkAttachesBothEndsAndAnnouncesItTwice) {
    TkvGENode* out = Node(1);
    TkvGENode* in = Node(2);
    changes.clear();
    // Ids 1 and 2 are taken, so the link gets 3. The first link is named Link1 and has an empty
    // caption. The addition is announced once without an object and once with the link.
    const int index = graph.AddLink(1, 2, nullptr, -1);
    ASSERT_GE(index, 0);
    auto* link = static_cast<TkvGELink*>(graph.ObjectByIndex(index));
    EXPECT_EQ(link->OutObj(), out);
    EXPECT_EQ(link->InpObj(), in);
    EXPECT_EQ(link->OutId(), 1);
    EXPECT_EQ(link->InpId(), 2);
    EXPECT_EQ(link->Id(), 3);
    EXPECT_EQ(link->Name(), "Link1");
    EXPECT_EQ(link->Caption(), "");
    EXPECT_EQ(graph.LinksCount(), 1);
    EXPECT_EQ(changes, (std::vector<TSeenChange>{{gecObjectAdded, nullptr}, {gecObjectAdded, link}}));
}

// The nodes take ids 1 to 3 and the links take 4 to 6. Deleting node 1 takes links 4 and 5 with
// it, leaving ids 2, 3 and 6. Each link is announced before the node, and one gecObjectsDeleted
// closes the deletion.
TEST_F(GraphTest, DeletingANodeAnnouncesItsLinksThenTheNodeThenOneDeletion) {
    TkvGENode* a = Node(1);
    Node(2);
    Node(3);
    TkvGELink* out = Link(1, 2);
    TkvGELink* in = Link(3, 1);
    TkvGELink* other = Link(2, 3);
    graph.Selection().Add(a);
    graph.Selection().Add(in);
    graph.Selection().AddStateBits(a, geosFocused);
    changes.clear();

    graph.DeleteObject(a);

    EXPECT_EQ(changes, (std::vector<TSeenChange>{
                           {gecObjectDeleting, out}, {gecObjectDeleting, in}, {gecObjectDeleting, a}, {gecObjectsDeleted, nullptr}}));
    EXPECT_EQ(Ids(), (std::vector<qint32>{2, 3, 6}));
    EXPECT_EQ(graph.ObjectByIndex(2), other);
    EXPECT_EQ(graph.NodesCount(), 2);
    EXPECT_EQ(graph.LinksCount(), 1);
    EXPECT_EQ(graph.Selection().Focused(), nullptr);
    EXPECT_TRUE(graph.Selection().Items().empty());
    EXPECT_TRUE(graph.ViewState().InState(gesModified));
}

TEST_F(GraphTest, DeletingALinkUnfocusesAndUnselectsIt) {
    Node(1);
    Node(2);
    TkvGELink* link = Link(1, 2);
    graph.Selection().AddStateBits(link, geosFocused);
    graph.Selection().Add(link);
    changes.clear();

    graph.DeleteLink(graph.IndexOfObject(link));

    EXPECT_EQ(changes, (std::vector<TSeenChange>{{gecObjectDeleting, link}, {gecObjectsDeleted, nullptr}}));
    EXPECT_EQ(graph.Selection().Focused(), nullptr);
    EXPECT_TRUE(graph.Selection().Items().empty());
    EXPECT_EQ(graph.LinksCount(), 0);
    EXPECT_EQ(graph.ObjsCount(), 2);
}

TEST_F(GraphTest, DeleteObjectFailuresGoToTheHostWhenItListens) {
    TkvGENode stranger;
    stranger.SetName("Stray");
    // With no OnMessage handler, deleting an object outside the graph throws EComponentError. With
    // a handler, the message text goes to it as the single value and nothing is thrown.
    EXPECT_THROW(graph.DeleteObject(&stranger), EComponentError);

    QVariantList reported;
    graph.OnMessage = [&](TkvCustomGE*, const QVariantList& values) { reported = values; };
    graph.DeleteObject(&stranger);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].toString(), "Object Stray does not belong to the graph");
}

TEST_F(GraphTest, DeleteListSkipsWhatIsAlreadyGoneAndKeepsTheGraph) {
    TkvGENode* a = Node(1);
    Node(2);
    TkvGELink* link = Link(1, 2);
    auto* panel = new TComponent(graph.Components().Container());
    panel->SetName("Panel1");
    std::vector<quint32> statesSeen;
    graph.OnChange = [&](TkvCustomGE* g, const TGEItemList*, int code, TComponent* object) {
        changes.push_back({code, object});
        statesSeen.push_back(g->ViewState().State() & gesDeleting);
        return false;
    };

    // The list holds the graph itself, node a, the link that goes with a, and a component in the
    // container. The link is announced once and only node 2 remains. gesDeleting is set while the
    // first change is sent and cleared at the end.
    graph.DeleteList({&graph, a, link, panel});

    EXPECT_EQ(graph.ObjsCount(), 1);
    EXPECT_EQ(graph.FindObjectByName("Panel1"), nullptr);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), TSeenChange{gecObjectDeleting, link}), 1);
    EXPECT_EQ(changes.back(), (TSeenChange{gecObjectsDeleted, nullptr}));
    EXPECT_EQ(statesSeen.front(), quint32(gesDeleting));
    EXPECT_FALSE(graph.ViewState().InState(gesDeleting));
}

TEST_F(GraphTest, CountersFollowAdditionsAndDeletionsWhileBoundsOnlyWiden) {
    const auto prop = [this](const char* name) {
        return GetOrdProp(&graph, TkvGE::StaticClass()->FindProp(name));
    };
    const char* bounds[] = {"_MinObjectX", "_MaxObjectX", "_MinObjectY", "_MaxObjectY"};
    for (const char* name : bounds) EXPECT_EQ(prop(name), 0) << name;

    // Bounds start at 0 and widen to -5..10 on x and 0..7 on y. Deleting the nodes that set them
    // leaves them as they are, and writing _MinObjectX changes nothing.
    TkvGENode* right = Node(-1, 10, 4);
    TkvGENode* left = Node(-1, -5, 7);
    Node(1);
    Link(1, 2);
    EXPECT_EQ(prop("_NodesCount"), 3);
    EXPECT_EQ(prop("_NodalsCount"), 3);
    EXPECT_EQ(prop("_LinksCount"), 1);
    EXPECT_EQ(prop("_ObjsCount"), 4);

    graph.DeleteObject(right);
    graph.DeleteObject(left);
    SetOrdProp(&graph, TkvGE::StaticClass()->FindProp("_MinObjectX"), 99);
    EXPECT_EQ(prop("_MinObjectX"), -5);
    EXPECT_EQ(prop("_MaxObjectX"), 10);
    EXPECT_EQ(prop("_MinObjectY"), 0);
    EXPECT_EQ(prop("_MaxObjectY"), 7);
    EXPECT_EQ(prop("_NodesCount"), 1);
    EXPECT_EQ(prop("_LinksCount"), 0);
    EXPECT_EQ(prop("_ObjsCount"), 1);
}

TEST_F(GraphTest, InvertingLinksExchangesEndsAndIdsButKeepsTheKneeOrder) {
    TkvGENode* a = Node(1);
    TkvGENode* b = Node(2);
    TkvGENode* c = Node(3);
    TkvGELink* ab = Link(1, 2);
    TkvGELink* bc = Link(2, 3);
    ab->AddKnee({5, 6});
    ab->AddKnee({7, 8});
    // The view state is cleared first, so the modified flag seen afterwards comes from the
    // inversion. The knees keep their order, 5:6 then 7:8.
    graph.ViewState().SetState(0);

    graph.InvertAllLinks();

    EXPECT_EQ(ab->OutObj(), b);
    EXPECT_EQ(ab->InpObj(), a);
    EXPECT_EQ(ab->OutId(), 2);
    EXPECT_EQ(ab->InpId(), 1);
    EXPECT_EQ(bc->OutObj(), c);
    EXPECT_EQ(ab->Coords()->Lines(), (QStringList{"5:6", "7:8"}));
    EXPECT_TRUE(graph.ViewState().InState(gesModified));
}

TEST_F(GraphTest, InvertingANodesLinksLeavesOtherLinksEndsAndClearsEveryLinkState) {
    TkvGENode* a = Node(1);
    Node(2);
    Node(3);
    TkvGELink* ab = Link(1, 2);
    TkvGELink* ca = Link(3, 1);
    TkvGELink* bc = Link(2, 3);
    graph.Selection().AddStateBits(bc, geosFocused | geosSelected);

    // Only links touching node a swap ends: ab now starts at 2 and ca ends at 3. bc keeps its ends
    // but loses its focused and selected bits, and the focus is cleared.
    graph.InvertNodeLinks(a);

    EXPECT_EQ(ab->OutId(), 2);
    EXPECT_EQ(ca->InpId(), 3);
    EXPECT_EQ(bc->OutId(), 2);
    EXPECT_EQ(bc->StateFlags(), 0);
    EXPECT_EQ(graph.Selection().Focused(), nullptr);

    // Given a link instead of a node, InvertNodeLinks changes nothing.
    graph.InvertNodeLinks(ab);
    EXPECT_EQ(ab->OutId(), 2) << "only nodes invert their links";
}

TEST_F(GraphTest, DeletingAnEmbeddedComponentFreesItAndAnnouncesTheDeletion) {
    auto* chart = new TComponent(graph.Components().Container());
    chart->SetName("Chart1");
    graph.Selection().Add(chart);
    // Deleting a component frees it and sends only gecObjectsDeleted, with no gecObjectDeleting
    // for the component itself.
    graph.DeleteObject(chart);
    EXPECT_EQ(graph.Components().Container()->ComponentCount(), 0);
    EXPECT_TRUE(graph.Selection().Items().empty());
    EXPECT_EQ(changes, (std::vector<TSeenChange>{{gecObjectsDeleted, nullptr}}));
}

TEST_F(GraphTest, AnObjectFreedDirectlyLeavesNoDanglingReferences) {
    TkvGENode* a = Node(1);
    Node(2);
    TkvGELink* link = Link(1, 2);
    graph.Selection().Add(a);
    graph.Selection().AddStateBits(a, geosFocused);

    // Deleting the node directly, not through the graph, still takes it out of the counts, the
    // selection and the focus. The link stays, but its output end becomes null.
    delete a;

    EXPECT_EQ(graph.ObjsCount(), 2);
    EXPECT_EQ(graph.NodesCount(), 1);
    EXPECT_EQ(graph.Selection().Focused(), nullptr);
    EXPECT_TRUE(graph.Selection().Items().empty());
    EXPECT_EQ(link->OutObj(), nullptr);
}

TEST_F(GraphTest, AnObjectCannotBeAddedTwice) {
    TkvGENode* node = Node(4);
    Node(5);
    TkvGELink* link = Link(4, 5);
    // Adding an object a second time throws EComponentError. The ids stay 1, 4 and 5, and the link
    // keeps output end 4 after the failed AddLink(5, 4).
    EXPECT_THROW(graph.AddNode(0, 0, node, 9), EComponentError);
    EXPECT_THROW(graph.AddLink(5, 4, link, 9), EComponentError);
    EXPECT_EQ(Ids(), (std::vector<qint32>{1, 4, 5}));
    EXPECT_EQ(link->OutId(), 4);
}
