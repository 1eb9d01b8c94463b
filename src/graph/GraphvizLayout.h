#pragma once

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// The Graphviz layout engines an arrange can run.
enum class TLayoutEngine { Dot, Neato, Sfdp, Circo, Twopi };

// The engine's Graphviz name ("dot", "neato", ...), and the engine of a name (none when unknown).
QString LayoutEngineName(TLayoutEngine engine);
std::optional<TLayoutEngine> LayoutEngineNamed(const QString& name);
// The force-directed engine for a graph of that many nodes: neato, or sfdp on large graphs,
// where neato's cost grows too fast.
TLayoutEngine ForceDirectedEngine(qsizetype nodeCount);

// A layout problem as plain data, so that it can be solved on another thread: boxes (width and
// height in graph units, which the layout takes as points) joined by edges between their indexes.
struct TLayoutProblem {
    struct Edge {
        int from;
        int to;
    };
    TLayoutEngine engine = TLayoutEngine::Dot;
    std::vector<QPointF> sizes;
    std::vector<Edge> edges;
};

// The solution in graph units, y growing downwards: each box's centre, and each edge's route as
// the points its spline passes through between its ends (none for a straight edge).
struct TLayoutSolution {
    std::vector<QPointF> centres;
    std::vector<std::vector<QPointF>> routes;
};

// Runs the engine through Graphviz's libraries; boxes keep apart and do not overlap. Raises
// EGraphvizError when Graphviz fails. Safe to call from any thread (Graphviz runs one at a time).
TLayoutSolution SolveLayout(const TLayoutProblem& problem);

// The points a Graphviz spline (a cubic B-spline given by its control points, first and last
// on the curve) passes through between its ends: the joints of its pieces.
std::vector<QPointF> SplineJoints(const std::vector<QPointF>& controlPoints);
