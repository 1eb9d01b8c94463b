/*
 * Builds a Graphviz graph from a TLayoutProblem, runs the chosen engine and reads back box centres
 * and edge routes. Node i is named by its index and the edges are kept in problem order, so
 * results map back by index. All Graphviz work runs inside a TGraphvizSession, whose lock and
 * message capture turn a failed layout into an EGraphvizError.
 */
#include "graph/GraphvizLayout.h"

#include "graph/GraphvizSession.h"

#include <graphviz/gvc.h>

#include <array>

namespace {

// The order matches TLayoutEngine: LayoutEngineName indexes by the enum value and
// LayoutEngineNamed casts the index back.
constexpr std::array<const char*, 5> kEngineNames = {"dot", "neato", "sfdp", "circo", "twopi"};
// Above this many nodes neato's stress majorization takes too long.
constexpr qsizetype kForceDirectedLargeGraph = 3000;
// Graphviz counts node sizes in inches of 72 points.
constexpr double kPointsPerInch = 72.0;

void Set(void* object, const char* name, const QByteArray& value) {
    agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.constData()), const_cast<char*>(""));
}

// What keeps boxes apart, and straight edges where the engine routes none of its own.
void SetGraphAttributes(Agraph_t* graph, TLayoutEngine engine) {
    Set(graph, "overlap", engine == TLayoutEngine::Sfdp ? "prism" : "false");
    Set(graph, "splines", engine == TLayoutEngine::Dot ? "true" : "false");
    Set(graph, "sep", "+8");
    Set(graph, "nodesep", "0.3");
    Set(graph, "ranksep", "0.5");
}

}  // namespace

QString LayoutEngineName(TLayoutEngine engine) { return QString::fromLatin1(kEngineNames.at(static_cast<size_t>(engine))); }

std::optional<TLayoutEngine> LayoutEngineNamed(const QString& name) {
    for (size_t i = 0; i < kEngineNames.size(); ++i)
        if (name == QLatin1String(kEngineNames[i])) return static_cast<TLayoutEngine>(i);
    return std::nullopt;
}

TLayoutEngine ForceDirectedEngine(qsizetype nodeCount) {
    return nodeCount > kForceDirectedLargeGraph ? TLayoutEngine::Sfdp : TLayoutEngine::Neato;
}

std::vector<QPointF> SplineJoints(const std::vector<QPointF>& controlPoints) {
    std::vector<QPointF> joints;
    // Takes every third control point from index 3, without the last. Seven points (two pieces)
    // give the one at index 3; four points give none.
    for (size_t i = 3; i + 3 < controlPoints.size(); i += 3) joints.push_back(controlPoints[i]);
    return joints;
}

TLayoutSolution SolveLayout(const TLayoutProblem& problem) {
    TLayoutSolution solution;
    // Sized first so that even the empty return has one centre per box and one route per edge.
    solution.centres.resize(problem.sizes.size());
    solution.routes.resize(problem.edges.size());
    if (problem.sizes.empty()) return solution;
    TGraphvizSession session;
    GVC_t* context = session.Context();
    // Declared after the session, so the graph is closed before the session releases Graphviz's
    // lock.
    TGraphvizGraph graph(agopen(const_cast<char*>("layout"), Agdirected, nullptr));
    Agraph_t* g = graph.Get();
    SetGraphAttributes(g, problem.engine);
    agattr(g, AGNODE, const_cast<char*>("shape"), const_cast<char*>("box"));
    agattr(g, AGNODE, const_cast<char*>("fixedsize"), const_cast<char*>("true"));
    agattr(g, AGNODE, const_cast<char*>("label"), const_cast<char*>(""));
    Agsym_t* width = agattr(g, AGNODE, const_cast<char*>("width"), const_cast<char*>("0.75"));
    Agsym_t* height = agattr(g, AGNODE, const_cast<char*>("height"), const_cast<char*>("0.5"));
    std::vector<Agnode_t*> nodes;
    nodes.reserve(problem.sizes.size());
    for (size_t i = 0; i < problem.sizes.size(); ++i) {
        Agnode_t* node = agnode(g, QByteArray::number(static_cast<qulonglong>(i)).data(), 1);
        // Box sizes go in as inches: a width of 144 gives 2.
        agxset(node, width, QByteArray::number(problem.sizes[i].x() / kPointsPerInch).data());
        agxset(node, height, QByteArray::number(problem.sizes[i].y() / kPointsPerInch).data());
        nodes.push_back(node);
    }
    std::vector<Agedge_t*> edges;
    edges.reserve(problem.edges.size());
    // nodes.at throws std::out_of_range when an edge names an index outside the boxes.
    for (const TLayoutProblem::Edge& edge : problem.edges)
        // Each of our links is an edge of its own, also when two join the same nodes.
        edges.push_back(agedge(g, nodes.at(static_cast<size_t>(edge.from)), nodes.at(static_cast<size_t>(edge.to)),
                               nullptr, 1));
    if (gvLayout(context, g, LayoutEngineName(problem.engine).toLatin1().constData()) != 0)
        session.Fail(QStringLiteral("The %1 layout failed").arg(LayoutEngineName(problem.engine)));
    // Graphviz's y grows upwards, so it is negated for the solution's downward y.
    for (size_t i = 0; i < nodes.size(); ++i) solution.centres[i] = QPointF(ND_coord(nodes[i]).x, -ND_coord(nodes[i]).y);
    for (size_t i = 0; i < edges.size(); ++i) {
        const splines* spline = ED_spl(edges[i]);
        // Edges without a spline keep an empty route; only the first Bezier of a spline is read.
        if (!spline || spline->size < 1) continue;
        std::vector<QPointF> controls;
        const bezier& piece = spline->list[0];
        for (int p = 0; p < piece.size; ++p) controls.emplace_back(piece.list[p].x, -piece.list[p].y);
        solution.routes[i] = SplineJoints(controls);
    }
    // Frees the layout data before the holder closes the graph.
    gvFreeLayout(context, g);
    return solution;
}
