#pragma once

#include "graph/GraphvizLayout.h"

#include <QPoint>

#include <utility>
#include <vector>

class TkvCustomGE;

// An arrange in three steps, so that the layout itself can run on another thread: the topology
// is taken from the graph on the user-interface thread, solved as plain data anywhere, and the
// result is given to the graph in one step on the user-interface thread again.

// The nodes an arrange places (by id), the links among them, and the problem Graphviz solves.
struct TArrangeTopology {
    std::vector<qint32> nodeIds;
    // Where each node's centre lies in the box it takes with its frame and caption, from the
    // box's centre.
    std::vector<QPointF> centreOffsets;
    std::vector<qint32> linkIds;
    // The top-left node centre before the arrange: the arranged nodes start there again, so that
    // they stay where the window shows them.
    QPoint anchor;
    TLayoutProblem problem;
};

// The selected nodes when more than one is selected, otherwise every node, with the links whose
// both ends are among them. Each node takes the box of its frame and its shown caption.
TArrangeTopology TakeArrangeTopology(const TkvCustomGE& graph, TLayoutEngine engine);

// Positions and knees in absolute graph units, by object id.
struct TArrangement {
    std::vector<std::pair<qint32, QPoint>> positions;
    std::vector<std::pair<qint32, std::vector<QPoint>>> knees;
};

// The solution in the graph's units, anchored where the topology was taken. Links get knees
// along their routes, or none with `straightLinks`.
TArrangement PlaceArrangement(const TArrangeTopology& topology, const TLayoutSolution& solution,
                              bool straightLinks = false);

// Moves the nodes and sets the links' knees in one step, snapping nodes to the grid when the
// graph snaps insertions; objects that went meanwhile are passed over. Modified, repainted.
void ApplyArrangement(TkvCustomGE& graph, const TArrangement& arrangement);

// The three steps at once, on the calling thread.
void ArrangeGraph(TkvCustomGE& graph, TLayoutEngine engine, bool straightLinks = false);
