/*
 * Tests automatic arrangement of graph nodes by the five layout engines. It covers overlap,
 * keeping the top-left node in place, arranging only a multi-node selection, link routes, grid
 * snapping and applying an arrangement; it also covers engine names and spline joints. The
 * ArrangeTest fixture turns grid snapping off when it is built. It stacks nodes at the origin and
 * joins them with links drawn from a fixed seed. It measures what a node shows as the union of its
 * hit rectangle and its caption rectangle.
 */
#include "GraphFixture.h"

#include "graph/CaptionMetrics.h"
#include "graph/GraphArrange.h"
#include "graph/HitTest.h"

#include <QRandomGenerator>

namespace {

class ArrangeTest : public GraphTest {
protected:
    ArrangeTest() { SetSnapping(false); }

    void SetSnapping(bool on) {
        // Clears the snap-to-grid bit from the current job mode first, so that switching it on or
        // off leaves every other mode bit as it was.
        const TGEJobModesSet mode = graph.ViewState().JobMode() & ~JobModeBit(gejmAdjustObjInsrtnToGrid);
        graph.ViewState().SetJobMode(on ? mode | JobModeBit(gejmAdjustObjInsrtnToGrid) : mode);
    }

    // Nodes with captions of different lengths, all at one point, joined at random.
    void Build(int nodes, int links) {
        // i % 5 * 4 gives 0, 4, 8, 12 or 16 x's after "Node "; for example, node 7 gets "Node
        // xxxxxxxx".
        for (int i = 1; i <= nodes; ++i) Node(i, 0, 0)->SetCaption(QStringLiteral("Node %1").arg(QString(i % 5 * 4, 'x')));
        // The fixed seed makes the links the same on every run, including any self-links or
        // repeated pairs that the bounds allow.
        QRandomGenerator random(7);
        for (int i = 0; i < links; ++i) Link(random.bounded(1, nodes + 1), random.bounded(1, nodes + 1));
    }

    // What a node shows: its frame and its caption.
    QRect Shown(const TkvGECustomObj& node) const {
        return NodeHitRect(node, graph.ViewState()) | CaptionRect(node, graph.ViewState());
    }

    std::vector<const TkvGECustomObj*> Nodes() const {
        std::vector<const TkvGECustomObj*> nodes;
        for (const TkvGECustomObj* object : graph.Objects())
            if (!object->IsLink()) nodes.push_back(object);
        return nodes;
    }
};

// Runs each TEST_P once per layout engine listed in INSTANTIATE_TEST_SUITE_P below.
class ArrangeEngines : public ArrangeTest, public ::testing::WithParamInterface<TLayoutEngine> {};

TEST_P(ArrangeEngines, NoTwoNodesOverlap) {
    Build(30, 45);
    ArrangeGraph(graph, GetParam());
    const auto nodes = Nodes();
    // Checks every unordered pair once: 435 pairs for 30 nodes.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t j = i + 1; j < nodes.size(); ++j)
            EXPECT_FALSE(Shown(*nodes[i]).intersects(Shown(*nodes[j])))
                << nodes[i]->Id() << " and " << nodes[j]->Id() << " overlap";
}

INSTANTIATE_TEST_SUITE_P(Engines, ArrangeEngines,
                         ::testing::Values(TLayoutEngine::Dot, TLayoutEngine::Neato, TLayoutEngine::Sfdp,
                                           TLayoutEngine::Circo, TLayoutEngine::Twopi),
                         [](const auto& info) { return LayoutEngineName(info.param).toStdString(); });

TEST_F(ArrangeTest, KeepsTheTopLeftNodeWhereTheWindowShowsIt) {
    Build(10, 12);
    // Node 11 lies left of the others, which all start at y 0, so after the Dot layout the
    // smallest x and y must still be -500 and 0.
    Node(11, -500, 300);
    ArrangeGraph(graph, TLayoutEngine::Dot);
    int left = INT_MAX;
    int top = INT_MAX;
    for (const TkvGECustomObj* node : Nodes()) {
        left = std::min(left, node->GetPosition().x());
        top = std::min(top, node->GetPosition().y());
    }
    EXPECT_EQ(left, -500);
    EXPECT_EQ(top, 0);
}

TEST_F(ArrangeTest, MoreThanOneSelectedNodeArrangesOnlyTheSelection) {
    Build(6, 8);
    // Node 6 is left out of the selection and moved far away, so any change to its position would
    // show.
    TkvGECustomObj* outside = graph.ObjectByIndex(graph.FindNodalById(6));
    outside->SetPosition(999, 999);
    for (qint32 id : {1, 2, 3}) graph.Selection().Add(graph.ObjectByIndex(graph.FindNodalById(id)));
    // Only the selected nodes 1 to 3 enter the topology. Arrangement here runs as separate steps:
    // take the topology, solve the layout, place the result, then apply it.
    const TArrangeTopology topology = TakeArrangeTopology(graph, TLayoutEngine::Dot);
    EXPECT_EQ(topology.nodeIds, (std::vector<qint32>{1, 2, 3}));
    ApplyArrangement(graph, PlaceArrangement(topology, SolveLayout(topology.problem)));
    EXPECT_EQ(outside->GetPosition(), QPoint(999, 999));
    EXPECT_NE(graph.ObjectByIndex(graph.FindNodalById(1))->GetPosition(),
              graph.ObjectByIndex(graph.FindNodalById(2))->GetPosition());
}

TEST_F(ArrangeTest, LayeredLinksFollowTheirRoutesOrStayStraight) {
    Build(4, 0);
    Link(1, 2);
    Link(2, 3);
    Link(3, 4);
    // The link from 1 to 4 skips two layers of the chain 1-2-3-4, so the layered Dot layout gives
    // it bend points; passing true to the second arrangement leaves it with none.
    TkvGELink* across = Link(1, 4);
    ArrangeGraph(graph, TLayoutEngine::Dot);
    EXPECT_GT(across->Coords()->Count(), 0);
    ArrangeGraph(graph, TLayoutEngine::Dot, true);
    EXPECT_EQ(across->Coords()->Count(), 0);
}

TEST_F(ArrangeTest, SnapsToTheGridWhenInsertionsSnap) {
    Build(8, 10);
    SetSnapping(true);
    ArrangeGraph(graph, TLayoutEngine::Neato);
    for (const TkvGECustomObj* node : Nodes()) {
        int x = node->GetPosition().x();
        int y = node->GetPosition().y();
        // SnapPoint changes x and y in place, so a node already on the grid comes back unchanged.
        graph.ViewState().SnapPoint(x, y);
        EXPECT_EQ(QPoint(x, y), node->GetPosition());
    }
}

TEST_F(ArrangeTest, AnArrangementIsAppliedInOneStepPassingOverObjectsThatWent) {
    Build(2, 1);
    // Clearing the state first shows that applying the arrangement is what sets gesModified.
    graph.ViewState().SetState(0);
    TArrangement arrangement;
    // Ids 77 and 78 match no object and are passed over. Id 3 is the one link Build made, which
    // the cast below relies on.
    arrangement.positions = {{1, QPoint(10, 20)}, {77, QPoint(1, 1)}};
    arrangement.knees = {{3, {QPoint(5, 5)}}, {78, {}}};
    ApplyArrangement(graph, arrangement);
    EXPECT_EQ(graph.ObjectByIndex(graph.FindNodalById(1))->GetPosition(), QPoint(10, 20));
    EXPECT_EQ(static_cast<TkvGELink*>(graph.ObjectByIndex(graph.FindObjectById(3)))->Coords()->Point(0), QPoint(5, 5));
    EXPECT_TRUE(graph.ViewState().State() & gesModified);
}

TEST(LayoutEngines, NamesReadBack) {
    for (TLayoutEngine engine : {TLayoutEngine::Dot, TLayoutEngine::Neato, TLayoutEngine::Sfdp, TLayoutEngine::Circo,
                                 TLayoutEngine::Twopi})
        EXPECT_EQ(LayoutEngineNamed(LayoutEngineName(engine)), engine);
    // "fdp" is not among the five engines, so no engine is found.
    EXPECT_EQ(LayoutEngineNamed("fdp"), std::nullopt);
    // ForceDirectedEngine chooses Neato for 100 and Sfdp for 10000.
    EXPECT_EQ(ForceDirectedEngine(100), TLayoutEngine::Neato);
    EXPECT_EQ(ForceDirectedEngine(10000), TLayoutEngine::Sfdp);
}

TEST(LayoutEngines, SplineJointsAreThePiecesEnds) {
    const std::vector<QPointF> controls{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    // Seven control points make two pieces that meet at (3, 3), which is the only joint. The
    // curve's own ends do not count, so four points, one piece, give no joint.
    EXPECT_EQ(SplineJoints(controls), (std::vector<QPointF>{{3, 3}}));
    EXPECT_TRUE(SplineJoints({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
}

}  // namespace
