/*
 * Gathers the nodes an arrange places and the links among them into a plain layout problem, turns
 * a layout solution back into node positions and link knees, and writes those into the graph.
 * TakeArrangeTopology records each node's id, its box in absolute units, the offset of its centre
 * from that box's centre, and the smallest node x and y as an anchor. PlaceArrangement reads
 * solution.centres and solution.routes by the same indexes as nodeIds and linkIds, so a solution
 * must come from the problem of that same topology. ApplyArrangement finds each object by id again
 * and passes over those not found, so the graph may change between the steps.
 */
#include "graph/GraphArrange.h"

#include "graph/CaptionMetrics.h"
#include "graph/Graph.h"
#include "graph/GraphCoords.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/HitTest.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace {

// Room around each box, so that neighbouring captions and frames do not touch.
constexpr int kBoxMargin = 4;

// Links never take part; with `selectedOnly` a node must also be in the graph's selection.
bool TakesPart(const TkvCustomGE& graph, const TkvGECustomObj& object, bool selectedOnly) {
    return !object.IsLink() && (!selectedOnly || graph.Selection().Contains(&object));
}

// The box of the node's frame and, when captions show, its caption, in absolute units.
QRectF NodeBox(const TkvCustomGE& graph, const TkvGECustomObj& node) {
    const TGEViewState& view = graph.ViewState();
    // The hit rectangle, joined with the caption rectangle when captions show, is in scaled units;
    // the margin is added there too, so in absolute units it shrinks as the scale grows.
    QRect scaled = NodeHitRect(node, view);
    if (view.HasJobMode(gejmViewObjectsCaptions) && !node.Caption().isEmpty()) scaled |= CaptionRect(node, view);
    scaled.adjust(-kBoxMargin, -kBoxMargin, kBoxMargin, kBoxMargin);
    // A scale of zero or less counts as 1, so the division cannot divide by zero; at ScaleByX 2, a
    // scaled box 40 wide at left 100 becomes 20 wide at left 50.
    const double sx = view.ScaleByX() > 0 ? view.ScaleByX() : 1.0;
    const double sy = view.ScaleByY() > 0 ? view.ScaleByY() : 1.0;
    return QRectF(scaled.left() / sx, scaled.top() / sy, scaled.width() / sx, scaled.height() / sy);
}

// Rounds each coordinate to the nearest integer, then passes the point through ClampToAbsRange.
QPoint Rounded(const QPointF& point) { return ClampToAbsRange(QPoint(qRound64(point.x()), qRound64(point.y()))); }

}  // namespace

TArrangeTopology TakeArrangeTopology(const TkvCustomGE& graph, TLayoutEngine engine) {
    // Only when two or more nodes are selected does the arrange stay within the selection; one
    // selected node still arranges the whole graph.
    int selectedNodes = 0;
    for (const TkvGECustomObj* object : graph.Objects())
        if (TakesPart(graph, *object, true)) ++selectedNodes;
    const bool selectedOnly = selectedNodes > 1;
    TArrangeTopology topology;
    topology.problem.engine = engine;
    QHash<const TkvGECustomObj*, int> indexes;
    // Starts at the int maximum so that the first node sets both values; x and y are minimised
    // separately and may come from different nodes.
    QPoint topLeft(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    for (const TkvGECustomObj* object : graph.Objects()) {
        if (!TakesPart(graph, *object, selectedOnly)) continue;
        const QPoint centre = object->GetPosition();
        const QRectF box = NodeBox(graph, *object);
        const QPointF scaledCentre = object->GetCentre(graph.ViewState().ScaleByX(), graph.ViewState().ScaleByY());
        const double sx = graph.ViewState().ScaleByX() > 0 ? graph.ViewState().ScaleByX() : 1.0;
        const double sy = graph.ViewState().ScaleByY() > 0 ? graph.ViewState().ScaleByY() : 1.0;
        // The index is the node's place in nodeIds and sizes; link ends are mapped through it to
        // edge indexes below.
        indexes.insert(object, static_cast<int>(topology.nodeIds.size()));
        topology.nodeIds.push_back(object->Id());
        // The node centre in absolute units minus its box centre; a node centred at (100, 50)
        // whose caption below puts its box centre at (100, 58) gets (0, -8).
        topology.centreOffsets.push_back(QPointF(scaledCentre.x() / sx, scaledCentre.y() / sy) - box.center());
        topology.problem.sizes.emplace_back(box.width(), box.height());
        topLeft.setX(std::min(topLeft.x(), centre.x()));
        topLeft.setY(std::min(topLeft.y(), centre.y()));
    }
    // With no nodes the anchor stays at its default and no links are gathered.
    if (topology.nodeIds.empty()) return topology;
    topology.anchor = topLeft;
    for (const TkvGECustomObj* object : graph.Objects()) {
        if (!object->IsLink()) continue;
        const auto* link = static_cast<const TkvGELink*>(object);
        const auto from = indexes.constFind(link->OutObj());
        const auto to = indexes.constFind(link->InpObj());
        // A link with an end outside the taken nodes is left out; linkIds and edges grow together,
        // so route i belongs to linkIds[i].
        if (from == indexes.cend() || to == indexes.cend()) continue;
        topology.linkIds.push_back(link->Id());
        topology.problem.edges.push_back({from.value(), to.value()});
    }
    return topology;
}

TArrangement PlaceArrangement(const TArrangeTopology& topology, const TLayoutSolution& solution, bool straightLinks) {
    TArrangement arrangement;
    if (topology.nodeIds.empty()) return arrangement;
    std::vector<QPointF> centres;
    QPointF topLeft(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    for (size_t i = 0; i < topology.nodeIds.size(); ++i) {
        // The solver gives box centres; adding the stored offset turns each back into a node
        // centre.
        centres.push_back(solution.centres.at(i) + topology.centreOffsets.at(i));
        topLeft.setX(std::min(topLeft.x(), centres.back().x()));
        topLeft.setY(std::min(topLeft.y(), centres.back().y()));
    }
    // Moves the arrangement so its smallest x and y land on the anchor; anchor (200, 100) and
    // arranged minimum (30, 40) give a shift of (170, 60).
    const QPointF shift = QPointF(topology.anchor) - topLeft;
    for (size_t i = 0; i < topology.nodeIds.size(); ++i)
        arrangement.positions.emplace_back(topology.nodeIds[i], Rounded(centres[i] + shift));
    for (size_t i = 0; i < topology.linkIds.size(); ++i) {
        std::vector<QPoint> knees;
        // With `straightLinks` the list stays empty, and ApplyArrangement then clears the link's
        // knees.
        if (!straightLinks)
            for (const QPointF& point : solution.routes.at(i)) knees.push_back(Rounded(point + shift));
        arrangement.knees.emplace_back(topology.linkIds[i], std::move(knees));
    }
    return arrangement;
}

void ApplyArrangement(TkvCustomGE& graph, const TArrangement& arrangement) {
    // Snapping comes after the arranged position is set, so a snapped node may sit off its
    // arranged place.
    const bool snap = graph.ViewState().HasJobMode(gejmAdjustObjInsrtnToGrid);
    for (const auto& [id, position] : arrangement.positions) {
        const int index = graph.FindNodalById(id);
        // A node that has gone since the topology was taken is passed over.
        if (index < 0) continue;
        TkvGECustomObj* node = graph.ObjectByIndex(index);
        node->SetPosition(position.x(), position.y());
        if (snap) node->SnapToGrid();
    }
    for (const auto& [id, knees] : arrangement.knees) {
        const int index = graph.FindObjectById(id);
        // The id must still name a link; anything else with that id is passed over.
        if (index < 0 || !graph.ObjectByIndex(index)->IsLink()) continue;
        TGELinkCoords* coords = static_cast<TkvGELink*>(graph.ObjectByIndex(index))->Coords();
        // The knees replace the link's existing ones rather than being added to them.
        coords->Clear();
        for (const QPoint& knee : knees) coords->Append(knee);
    }
    // Marked modified and repainted once, after every object has moved.
    graph.ViewState().SetModified();
    graph.Repaint();
}

void ArrangeGraph(TkvCustomGE& graph, TLayoutEngine engine, bool straightLinks) {
    // The topology is kept because PlaceArrangement needs its ids, offsets and anchor after
    // solving.
    const TArrangeTopology topology = TakeArrangeTopology(graph, engine);
    ApplyArrangement(graph, PlaceArrangement(topology, SolveLayout(topology.problem), straightLinks));
}
