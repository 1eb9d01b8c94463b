// Saving and loading graphs of 5,000, 10,000 and 20,000 nodes (twice as many links) with
// captions and an image pack, their objects named or unnamed (as an import or a generated graph
// gives them), beside libxml2 alone parsing and writing the 10,000-node files.
#include "graph/Graph.h"
#include "graph/GraphClasses.h"
#include "graph/GraphFile.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/ImageList.h"
#include "BenchMain.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// PrintPerObject takes kSizes[0] as the smallest size and kSizes[2] as the largest, so these three
// stay in ascending order.
constexpr int kSizes[] = {5000, 10000, 20000};
// Only this size gets the libxml2 baselines, and main's ratios look up load and save runs at it,
// so it has to be one of kSizes.
constexpr int kBaselineSize = 10000;
// Each node points at image img(i % 16), so all sixteen images are used once nodes reach 16.
constexpr int kImages = 16;

// Each node brings two links, so a graph holds three objects per node: 5,000 nodes give 15,000
// objects. The load check and the per-object times both divide by this.
int ObjectsOf(int nodes) { return 3 * nodes; }

// One generated graph and its file.
struct TBenchGraph {
    // Path of the saved file in the run's temporary directory.
    QString file;
    // The saved file's contents, kept in memory so the libxml2 parse reads no disk.
    QByteArray bytes;
    // The graph that was saved. Non-null marks the cache entry as built.
    std::unique_ptr<TkvGE> graph;
};

// One temporary directory for the whole run, created on the first call.
QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

// The fill colour varies with i, so the sixteen images differ: i = 3 gives rgba(120, 219, 90,
// 255). The image is stored as PNG.
std::unique_ptr<TkvGEImage> MakeImage(int i) {
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(qRgba(40 * (i % 6), 255 - 12 * i, 90, 255));
    auto image = std::make_unique<TkvGEImage>();
    image->SetName(QStringLiteral("img%1").arg(i));
    image->Picture()->SetImage(picture, TPicture::kPNGImage);
    return image;
}

// Nodes sit on a grid of 100 per row, 60 apart: node 250 is at (3000, 120). Each caption carries a
// CRLF line break, so the file must encode one.
std::unique_ptr<TkvGE> MakeGraph(int nodes, bool named) {
    auto graph = std::make_unique<TkvGE>();
    graph->SetName(QStringLiteral("bench"));
    for (int i = 0; i < kImages; ++i) graph->ImagesPackL()->Add(MakeImage(i));
    for (int i = 1; i <= nodes; ++i) {
        auto* node = new TkvGENode(graph.get(), (i % 100) * 60, (i / 100) * 60);
        node->SetName(QStringLiteral("Node%1").arg(i));
        node->SetCaption(QStringLiteral("Node %1\r\nsecond line").arg(i));
        node->SetAType(QStringLiteral("pump"));
        node->SetImagesLocal(true);
        node->SetImageName(QStringLiteral("img%1").arg(i % kImages));
        graph->AddNode(0, 0, node, i);
    }
    // Link ids follow the node ids, so node and link ids never collide.
    const int links = 2 * nodes;
    for (int i = 0; i < links; ++i) {
        auto* link = new TkvGELink(graph.get());
        link->SetName(QStringLiteral("Link%1").arg(i));
        link->SetCaption(QStringLiteral("link %1").arg(i));
        // Every fourth link gets one knee point, its coordinates wrapping at 977 and 613.
        if (i % 4 == 0) link->AddKnee(QPoint(i % 977, i % 613));
        // With 5,000 nodes, link 4999 runs from node 5000 to node 1 + 34996 % 5000 = 4997 and gets
        // id 10000.
        graph->AddLink(1 + i % nodes, 1 + (i * 7 + 3) % nodes, link, nodes + 1 + i);
    }
    // Names are cleared only after the whole graph is built, so the named and unnamed graphs
    // differ in nothing but names.
    if (!named)
        for (TkvGECustomObj* object : graph->Objects()) object->SetName(QString());
    return graph;
}

// The first call for a pair builds the graph, saves it and reads the file back. Later calls return
// that entry. std::map keeps the references it hands out valid across later inserts. If the file
// cannot be read back, bytes stays empty.
TBenchGraph& Data(int nodes, bool named) {
    static std::map<std::pair<int, bool>, TBenchGraph> cache;
    TBenchGraph& d = cache[{nodes, named}];
    if (d.graph) return d;
    d.file = Dir().filePath(QStringLiteral("bench-%1-%2.vgr").arg(nodes).arg(named ? "named" : "unnamed"));
    d.graph = MakeGraph(nodes, named);
    SaveGraphFile(d.file, *d.graph);
    QFile file(d.file);
    if (file.open(QIODevice::ReadOnly)) d.bytes = file.readAll();
    return d;
}

// Building and the first save happen in Data, before timing. Each timed save overwrites the same
// saved.vgr.
void BM_SaveGraphFile(benchmark::State& state) {
    TBenchGraph& d = Data(static_cast<int>(state.range(0)), state.range(1) != 0);
    const QString out = Dir().filePath(QStringLiteral("saved.vgr"));
    for (auto _ : state) SaveGraphFile(out, *d.graph);
}

void BM_LoadGraphFile(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    TBenchGraph& d = Data(nodes, state.range(1) != 0);
    for (auto _ : state) {
        auto graph = std::make_unique<TkvGE>();
        // A whole load of 10,000 nodes must give 30,000 objects.
        if (LoadGraphFile(d.file, *graph) != gfrLoaded || graph->ObjsCount() != ObjectsOf(nodes))
            state.SkipWithError("the graph did not load whole");
        state.PauseTiming();  // freeing the graph is not part of loading
        graph.reset();
        state.ResumeTiming();
    }
}

// Parses from memory, so only libxml2's parse is timed. XML_PARSE_NONET keeps the parser off the
// network.
void BM_Libxml2Parse(benchmark::State& state) {
    TBenchGraph& d = Data(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        xmlDocPtr doc =
            xmlReadMemory(d.bytes.constData(), static_cast<int>(d.bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
        if (!doc) state.SkipWithError("libxml2 could not parse the file");
        xmlFreeDoc(doc);
    }
}

// The document is parsed once, outside timing. Each iteration writes it formatted, in
// WINDOWS-1251.
void BM_Libxml2Write(benchmark::State& state) {
    TBenchGraph& d = Data(static_cast<int>(state.range(0)), state.range(1) != 0);
    xmlDocPtr doc =
        xmlReadMemory(d.bytes.constData(), static_cast<int>(d.bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    const QByteArray out = QFile::encodeName(Dir().filePath(QStringLiteral("libxml2.vgr")));
    for (auto _ : state)
        if (xmlSaveFormatFileEnc(out.constData(), doc, "WINDOWS-1251", 1) < 0)
            state.SkipWithError("libxml2 could not write");
    xmlFreeDoc(doc);
}

// Six runs, named first, named like BM_SaveGraphFile/nodes:5000/named:1/iterations:3, as RunName
// rebuilds them.
void GraphSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"nodes", "named"});
    for (int named : {1, 0})
        for (int nodes : kSizes) b->Args({nodes, named});
}

void BaselineSize(benchmark::internal::Benchmark* b) {
    b->ArgNames({"nodes", "named"});
    for (int named : {1, 0}) b->Args({kBaselineSize, named});
}

// The fixed iteration counts appear in the run names, so they must match the counts main and
// PrintPerObject pass to RunName: 3 here and 10 for libxml2.
BENCHMARK(BM_SaveGraphFile)->Apply(GraphSizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadGraphFile)->Apply(GraphSizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Libxml2Parse)->Apply(BaselineSize)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Libxml2Write)->Apply(BaselineSize)->Unit(benchmark::kMillisecond)->Iterations(10);

// ("BM_LoadGraphFile", 10000, true, 3) gives "BM_LoadGraphFile/nodes:10000/named:1/iterations:3".
std::string RunName(const char* benchmark, int nodes, bool named, int iterations) {
    return std::string(benchmark) + "/nodes:" + std::to_string(nodes) + "/named:" + (named ? "1" : "0") +
           "/iterations:" + std::to_string(iterations);
}

// Microseconds per object of each size, and how the largest size compares with the smallest.
void PrintPerObject(const TRatioReporter& reporter, const char* benchmark, const char* what) {
    for (bool named : {true, false}) {
        std::printf("%s, %s objects, time per object:", what, named ? "named" : "unnamed");
        double first = 0, last = 0;
        for (int nodes : kSizes) {
            const double ms = reporter.Time(RunName(benchmark, nodes, named, 3));
            // Milliseconds to microseconds per object: 30 ms for 5,000 nodes gives 30,000 / 15,000
            // = 2.00 us.
            const double perObject = ms * 1000.0 / ObjectsOf(nodes);
            std::printf(" %d nodes %.2f us;", nodes, perObject);
            if (nodes == kSizes[0]) first = perObject;
            last = perObject;
        }
        // A missing smallest run leaves first at 0, and then the ratio is not printed.
        if (first > 0) std::printf(" %d against %d nodes: %.2fx", kSizes[2], kSizes[0], last / first);
        std::printf("\n");
    }
}

}  // namespace

// The summary's Data calls return the cached entries, so no graph is built again. PrintRatio
// prints nothing when either run is missing.
int main(int argc, char** argv) {
    return RunBenchmarks<QGuiApplication>(argc, argv, RegisterGraphClasses, [](const TRatioReporter& reporter) {
        std::printf("files of %d nodes, %d links, %d images: %lld bytes named, %lld bytes unnamed\n", kBaselineSize,
                    2 * kBaselineSize, kImages, static_cast<long long>(Data(kBaselineSize, true).bytes.size()),
                    static_cast<long long>(Data(kBaselineSize, false).bytes.size()));
        for (bool named : {true, false}) {
            const std::string load = RunName("BM_LoadGraphFile", kBaselineSize, named, 3);
            const std::string save = RunName("BM_SaveGraphFile", kBaselineSize, named, 3);
            const std::string parse = RunName("BM_Libxml2Parse", kBaselineSize, named, 10);
            const std::string write = RunName("BM_Libxml2Write", kBaselineSize, named, 10);
            reporter.PrintRatio(load, parse, named ? "load, named" : "load, unnamed", "libxml2 alone");
            reporter.PrintRatio(save, write, named ? "save, named" : "save, unnamed", "libxml2 alone");
        }
        PrintPerObject(reporter, "BM_LoadGraphFile", "load");
        PrintPerObject(reporter, "BM_SaveGraphFile", "save");
    });
}
