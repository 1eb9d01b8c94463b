// Arranging a graph of 1,000 nodes and 2,000 links with each Graphviz engine, beside Graphviz
// alone reading the same graph as DOT and running the same engine on it; and importing the
// 10,000-node benchmark graph as GraphML, beside libxml2 alone parsing the same file.
#include "BenchGraph.h"
#include "BenchMain.h"

#include "graph/GraphArrange.h"
#include "graph/GraphClasses.h"
#include "graph/GraphInterchange.h"
#include "graph/GraphMLFile.h"
#include "graph/GraphvizSession.h"
#include "graph/InterchangeFiles.h"
#include "kernel/WholeFile.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <graphviz/gvc.h>
#include <libxml/parser.h>

#include <cstdio>
#include <string>

namespace {

// 1,000 nodes with exactly 2,000 links; the last link comes from the filler loop.
constexpr int kLayoutNodes = 1000;
constexpr int kLayoutLinks = 2000;
// The engines are passed as integer benchmark args, and main turns each back into the same run
// name.
constexpr TLayoutEngine kEngines[] = {TLayoutEngine::Dot, TLayoutEngine::Neato, TLayoutEngine::Sfdp,
                                      TLayoutEngine::Circo, TLayoutEngine::Twopi};

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

// 200 groups of five nodes, each a ring with four chords, joined into a tree by one link per
// group: the shape of a plant of small units, which every engine lays out in a moment.
TkvGE& LayoutGraph() {
    // Built once, on the first call, and reused by every engine's arrange.
    static std::unique_ptr<TkvGE> graph = [] {
        constexpr int kGroup = 5;
        auto g = std::make_unique<TkvGE>();
        for (int i = 1; i <= kLayoutNodes; ++i) {
            auto* node = new TkvGENode(g.get(), 0, 0);
            node->SetName(QStringLiteral("Node%1").arg(i));
            node->SetCaption(QStringLiteral("Node %1").arg(i));
            g->AddNode(0, 0, node, i);
        }
        int links = 0;
        // Link k is named Link<k> and gets id 1001 + k, after the node ids.
        const auto join = [&](int from, int to) {
            auto* link = new TkvGELink(g.get());
            link->SetName(QStringLiteral("Link%1").arg(links));
            g->AddLink(from, to, link, kLayoutNodes + 1 + links++);
        };
        // The first nodes are 1, 6, …, 996: 200 groups.
        for (int first = 1; first <= kLayoutNodes; first += kGroup) {
            // Five ring links k → k+1 mod 5 inside the group.
            for (int k = 0; k < kGroup; ++k) join(first + k, first + (k + 1) % kGroup);
            // Four chords k → k+2 mod 5, making nine links per group and 1,800 in all.
            for (int k = 0; k < kGroup - 1; ++k) join(first + k, first + (k + 2) % kGroup);
            // Group g hangs under group (g − 1) / 2 as in a binary tree. For first = 16, g = 3 and
            // the parent is group 1, so node 6 joins node 16. The 199 tree links bring the count
            // to 1,999.
            if (first > 1) join(1 + ((first - 1) / kGroup - 1) / 2 * kGroup, first);
        }
        while (links < kLayoutLinks) join(links % kLayoutNodes + 1, (links * 3) % kLayoutNodes + 1);
        return g;
    }();
    return *graph;
}

// The same boxes and edges as DOT, with the graph attributes an arrange gives Graphviz.
QByteArray LayoutDot(TLayoutEngine engine) {
    // DOT names the nodes by their index in the topology, and the edges use the same indices.
    const TArrangeTopology topology = TakeArrangeTopology(LayoutGraph(), engine);
    QByteArray dot = "digraph layout {\n";
    dot += engine == TLayoutEngine::Sfdp ? "overlap=prism;\n" : "overlap=false;\n";
    dot += engine == TLayoutEngine::Dot ? "splines=true;\n" : "splines=false;\n";
    dot += "sep=\"+8\"; nodesep=0.3; ranksep=0.5;\nnode [shape=box, fixedsize=true, label=\"\"];\n";
    // Graphviz reads width and height in inches of 72 points, so a size of 144 becomes width=2.
    for (size_t i = 0; i < topology.problem.sizes.size(); ++i)
        dot += QByteArray::number(static_cast<qulonglong>(i)) + " [width=" +
               QByteArray::number(topology.problem.sizes[i].x() / 72.0) +
               ", height=" + QByteArray::number(topology.problem.sizes[i].y() / 72.0) + "];\n";
    for (const TLayoutProblem::Edge& edge : topology.problem.edges)
        dot += QByteArray::number(edge.from) + " -> " + QByteArray::number(edge.to) + ";\n";
    return dot + "}\n";
}

// Each iteration arranges the same graph again, starting from the positions the previous one left.
void BM_Arrange(benchmark::State& state) {
    const auto engine = static_cast<TLayoutEngine>(state.range(0));
    for (auto _ : state) ArrangeGraph(LayoutGraph(), engine);
}

// The DOT text is built once, outside timing. Each iteration creates a session, parses, lays out
// and frees, so all of it is timed.
void BM_GraphvizAlone(benchmark::State& state) {
    const auto engine = static_cast<TLayoutEngine>(state.range(0));
    const QByteArray dot = LayoutDot(engine);
    const QByteArray name = LayoutEngineName(engine).toLatin1();
    for (auto _ : state) {
        TGraphvizSession session;
        Agraph_t* graph = agmemread(dot.constData());
        if (!graph || gvLayout(session.Context(), graph, name.constData()) != 0) state.SkipWithError("no layout");
        gvFreeLayout(session.Context(), graph);
        agclose(graph);
    }
}

// With the arg named "engine", runs are named like BM_Arrange/engine:0/iterations:2, the form main
// builds.
void Engines(benchmark::internal::Benchmark* b) {
    b->ArgName("engine");
    for (TLayoutEngine engine : kEngines) b->Arg(static_cast<int>(engine));
}

// Written once, on the first call. The graph it is exported from is freed as soon as the export
// ends.
const QString& GraphMLFile() {
    static const QString file = [] {
        const QString name = Dir().filePath(QStringLiteral("bench.graphml"));
        ExportInterchangeFile(name, *MakeBenchGraph());
        return name;
    }();
    return file;
}

void BM_ImportGraphML(benchmark::State& state) {
    for (auto _ : state) {
        auto graph = std::make_unique<TkvGE>();
        ImportInterchangeFile(GraphMLFile(), *graph);
        // A whole import of the benchmark graph gives 30,000 objects.
        if (graph->ObjsCount() != kBenchNodes + kBenchLinks) state.SkipWithError("the graph did not import whole");
        state.PauseTiming();  // freeing the graph is not part of importing
        graph.reset();
        state.ResumeTiming();
    }
}

// Reads from the file, so the disk read is timed, as it is on the import side.
void BM_Libxml2Parse(benchmark::State& state) {
    const QByteArray file = QFile::encodeName(GraphMLFile());
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadFile(file.constData(), nullptr, XML_PARSE_NONET);
        if (!doc) state.SkipWithError("libxml2 could not parse the file");
        xmlFreeDoc(doc);
    }
}

// The iteration counts appear in the run names main looks up: 2, 3 and 5.
BENCHMARK(BM_Arrange)->Apply(Engines)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GraphvizAlone)->Apply(Engines)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportGraphML)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Libxml2Parse)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Each engine's arrange is printed against Graphviz alone with the same engine and arg. The
    // import is printed against libxml2's parse of the same file.
    return RunBenchmarks<QGuiApplication>(argc, argv, RegisterGraphClasses, [](const TRatioReporter& reporter) {
        for (TLayoutEngine engine : kEngines) {
            const std::string arg = "/engine:" + std::to_string(static_cast<int>(engine)) + "/iterations:2";
            const std::string what = "arrange " + LayoutEngineName(engine).toStdString() + ", 1,000 nodes";
            reporter.PrintRatio("BM_Arrange" + arg, "BM_GraphvizAlone" + arg, what.c_str(), "Graphviz alone on DOT");
        }
        reporter.PrintRatio("BM_ImportGraphML/iterations:3", "BM_Libxml2Parse/iterations:5",
                            "import GraphML, 10,000 nodes", "libxml2's parse alone");
    });
}
