// Saving and loading a graph of 10,000 nodes and 20,000 links with captions and an image pack,
// beside libxml2 alone parsing and writing the same file.
#include "graph/Graph.h"
#include "graph/GraphClasses.h"
#include "graph/GraphFile.h"
#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "graph/ImageList.h"
#include "RatioReporter.h"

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

constexpr int kNodes = 10000;
constexpr int kLinks = 20000;
constexpr int kImages = 16;

// The graph every benchmark works on, saved once into a file.
struct TBenchData {
    QTemporaryDir dir;
    QString file;
    QByteArray bytes;
    std::unique_ptr<TkvGE> graph;
};

std::unique_ptr<TkvGEImage> MakeImage(int i) {
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(qRgba(40 * (i % 6), 255 - 12 * i, 90, 255));
    auto image = std::make_unique<TkvGEImage>();
    image->SetName(QStringLiteral("img%1").arg(i));
    image->Picture()->SetImage(picture, TPicture::kPNGImage);
    return image;
}

std::unique_ptr<TkvGE> MakeGraph() {
    auto graph = std::make_unique<TkvGE>();
    graph->SetName(QStringLiteral("bench"));
    for (int i = 0; i < kImages; ++i) graph->ImagesPackL()->Add(MakeImage(i));
    for (int i = 1; i <= kNodes; ++i) {
        auto* node = new TkvGENode(graph.get(), (i % 100) * 60, (i / 100) * 60);
        node->SetName(QStringLiteral("Node%1").arg(i));
        node->SetCaption(QStringLiteral("Node %1\r\nsecond line").arg(i));
        node->SetAType(QStringLiteral("pump"));
        node->SetImagesLocal(true);
        node->SetImageName(QStringLiteral("img%1").arg(i % kImages));
        graph->AddNode(0, 0, node, i);
    }
    for (int i = 0; i < kLinks; ++i) {
        auto* link = new TkvGELink(graph.get());
        link->SetName(QStringLiteral("Link%1").arg(i));
        link->SetCaption(QStringLiteral("link %1").arg(i));
        if (i % 4 == 0) link->AddKnee(QPoint(i % 977, i % 613));
        graph->AddLink(1 + i % kNodes, 1 + (i * 7 + 3) % kNodes, link, kNodes + 1 + i);
    }
    return graph;
}

TBenchData& Data() {
    static TBenchData data = [] {
        TBenchData d;
        d.file = d.dir.filePath(QStringLiteral("bench.vgr"));
        d.graph = MakeGraph();
        SaveGraphFile(d.file, *d.graph);
        QFile file(d.file);
        if (file.open(QIODevice::ReadOnly)) d.bytes = file.readAll();
        return d;
    }();
    return data;
}

void BM_SaveGraphFile(benchmark::State& state) {
    TBenchData& d = Data();
    const QString out = d.dir.filePath(QStringLiteral("saved.vgr"));
    for (auto _ : state) SaveGraphFile(out, *d.graph);
}

void BM_LoadGraphFile(benchmark::State& state) {
    TBenchData& d = Data();
    for (auto _ : state) {
        auto graph = std::make_unique<TkvGE>();
        if (LoadGraphFile(d.file, *graph) != gfrLoaded || graph->ObjsCount() != kNodes + kLinks)
            state.SkipWithError("the graph did not load whole");
        state.PauseTiming();  // freeing the graph is not part of loading
        graph.reset();
        state.ResumeTiming();
    }
}

void BM_Libxml2Parse(benchmark::State& state) {
    TBenchData& d = Data();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(d.bytes.constData(), static_cast<int>(d.bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
        if (!doc) state.SkipWithError("libxml2 could not parse the file");
        xmlFreeDoc(doc);
    }
}

void BM_Libxml2Write(benchmark::State& state) {
    TBenchData& d = Data();
    xmlDocPtr doc = xmlReadMemory(d.bytes.constData(), static_cast<int>(d.bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    const QByteArray out = QFile::encodeName(d.dir.filePath(QStringLiteral("libxml2.vgr")));
    for (auto _ : state)
        if (xmlSaveFormatFileEnc(out.constData(), doc, "WINDOWS-1251", 1) < 0) state.SkipWithError("libxml2 could not write");
    xmlFreeDoc(doc);
}

BENCHMARK(BM_SaveGraphFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadGraphFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Libxml2Parse)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Libxml2Write)->Unit(benchmark::kMillisecond)->Iterations(10);


}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterGraphClasses();
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\ngraph file of %d nodes, %d links, %d images: %lld bytes\n", kNodes, kLinks, kImages,
                static_cast<long long>(Data().bytes.size()));
    reporter.PrintRatio("BM_LoadGraphFile/iterations:3", "BM_Libxml2Parse/iterations:10", "load", "libxml2 alone");
    reporter.PrintRatio("BM_SaveGraphFile/iterations:3", "BM_Libxml2Write/iterations:10", "save", "libxml2 alone");
    benchmark::Shutdown();
    return 0;
}
