// Painting the 10,000-node, 20,000-link graph (captions and grid on) into a 1920 x 1080 image,
// (a) scaled to fit and (b) at scale 1 over one corner, each beside a bare QPainter pass that
// draws the same lines, ellipses and texts into the same image; and the hit test at 1,000
// random points.
#include "BenchGraph.h"
#include "BenchMain.h"

#include "graph/ArrowPolygon.h"
#include "graph/CaptionMetrics.h"
#include "graph/DefaultNodePicture.h"
#include "graph/GraphClasses.h"
#include "graph/GraphRenderer.h"
#include "graph/HitTest.h"
#include "graph/LinkGeometry.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

namespace {

// The fit view scales the graph to this size, and both paint passes draw into an image of it.
const QSize kSurface(1920, 1080);
constexpr int kHitPoints = 1000;
// The values 0 and 1 are the paint benchmarks' args, which put "/0/" and "/1/" in the run names
// main looks up.
enum TView { kFit, kCorner };

// Built once, with the program's default node picture set, so nodes paint as the program paints
// them.
TkvGE& Graph() {
    static std::unique_ptr<TkvGE> graph = [] {
        auto g = MakeBenchGraph();
        g->SetDefaultNodePicture(&ProgramDefaultNodePicture());
        return g;
    }();
    return *graph;
}

// The corner view shows scale 1 from the origin. The fit view adds a 100-unit margin and takes the
// smaller scale. For objects spanning 6,040 by 6,100 with margins, that is min(1920 / 6040, 1080 /
// 6100) ≈ 0.177. The window then starts 50 units before the top-left object.
void ShowView(TView view) {
    TkvGE& graph = Graph();
    if (view == kCorner) {
        graph.SetScaleByX(1);
        graph.SetScaleByY(1);
        graph.SetWinX(0);
        graph.SetWinY(0);
        return;
    }
    const double width = graph.MaxObjectX() - graph.MinObjectX() + 100;
    const double height = graph.MaxObjectY() - graph.MinObjectY() + 100;
    const double scale = std::min(kSurface.width() / width, kSurface.height() / height);
    graph.SetScaleByX(scale);
    graph.SetScaleByY(scale);
    graph.SetWinX(static_cast<int>((graph.MinObjectX() - 50) * scale));
    graph.SetWinY(static_cast<int>((graph.MinObjectY() - 50) * scale));
}

// One image shared by every paint benchmark; each pass draws over the previous contents.
QImage& Surface() {
    static QImage image(kSurface, QImage::Format_RGB32);
    return image;
}

// What the bare pass draws: the two pieces and the arrow of every link on the surface, an
// ellipse for every node on it and every caption that starts on it, and the grid lines, in the
// same places.
struct TBareScene {
    // Grid lines, then the two pieces of each link on the surface.
    std::vector<QLine> lines;
    // Five points per arrow, drawn as a polyline.
    std::vector<std::array<QPoint, 5>> arrows;
    std::vector<QRect> ellipses;
    std::vector<std::pair<QPoint, QString>> texts;
};

// Sets the view first, so positions match what BM_PaintGraph paints in the same view. Built once,
// before timing.
TBareScene BareScene(TView view) {
    ShowView(view);
    TkvGE& graph = Graph();
    const TGEViewState& state = graph.ViewState();
    const QRect surface(QPoint(0, 0), kSurface);
    const QPoint origin(graph.WinX(), graph.WinY());
    TBareScene scene;
    // Grid lines every back square, across the whole surface.
    for (int y = 0; y < kSurface.height(); y += state.BackSquareHeight(0)) scene.lines.emplace_back(0, y, kSurface.width(), y);
    for (int x = 0; x < kSurface.width(); x += state.BackSquareWidth(0)) scene.lines.emplace_back(x, 0, x, kSurface.height());
    for (TkvGECustomObj* object : graph.Objects()) {
        // Object centres are turned into surface coordinates by subtracting the window origin.
        const QPoint at = object->GetCentre(graph.ScaleByX(), graph.ScaleByY()) - origin;
        if (auto* link = dynamic_cast<TkvGELink*>(object)) {
            TGELinkPath path;
            // Links without a surface path are skipped. Each link is drawn as two pieces meeting
            // at its split point.
            if (!LinkSurfacePath(*link, state, path)) continue;
            const QLine out(path.outPart.front(), path.splitPoint), in(path.splitPoint, path.inPart.back());
            // Only links whose end-to-end rectangle meets the surface are drawn.
            if (!QRect(out.p1(), in.p2()).normalized().intersects(surface)) continue;
            scene.lines.push_back(out);
            scene.lines.push_back(in);
            if (SegmentCarriesArrow(path.splitStart, path.splitEnd))
                scene.arrows.push_back(PlaceArrow(state.ArrowPolygon(geakSmall), path.splitStart, path.splitEnd,
                                                  path.splitPoint));
        } else if (surface.contains(at)) {
            // A 16 × 16 ellipse centred on the node.
            scene.ellipses.emplace_back(at - QPoint(8, 8), QSize(16, 16));
        }
        // Links and nodes both get their caption when their centre lies on the surface.
        if (surface.contains(at)) scene.texts.emplace_back(at + QPoint(9, 7), object->Caption());
    }
    return scene;
}

// The view is set before timing. A new QPainter per iteration puts the painter's begin and end
// inside the time.
void BM_PaintGraph(benchmark::State& state) {
    const auto view = static_cast<TView>(state.range(0));
    ShowView(view);
    for (auto _ : state) {
        QPainter painter(&Surface());
        TGERenderer(Graph(), painter, kSurface).Render();
    }
}

// Fills white, then draws the precomputed scene with the default caption font, so only QPainter
// calls are timed.
void BM_BarePainterPass(benchmark::State& state) {
    const TBareScene scene = BareScene(static_cast<TView>(state.range(0)));
    const TGEObjCaptionFont captionFont;
    const QFont font = CaptionQFont(captionFont, captionFont.Size());
    for (auto _ : state) {
        QPainter painter(&Surface());
        painter.fillRect(QRect(QPoint(0, 0), kSurface), Qt::white);
        painter.setPen(QColor(0xA0, 0xA0, 0xFF));
        for (const QLine& line : scene.lines) painter.drawLine(line);
        for (const auto& arrow : scene.arrows) painter.drawPolyline(arrow.data(), static_cast<int>(arrow.size()));
        painter.setBrush(QColor(0x40, 0x80, 0xE0));
        for (const QRect& r : scene.ellipses) painter.drawEllipse(r);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (const auto& [at, text] : scene.texts) painter.drawText(at, text);
    }
    // The counters show in the table how much the bare pass drew.
    state.counters["lines"] = static_cast<double>(scene.lines.size());
    state.counters["arrows"] = static_cast<double>(scene.arrows.size());
    state.counters["ellipses"] = static_cast<double>(scene.ellipses.size());
    state.counters["texts"] = static_cast<double>(scene.texts.size());
}

// Seed 17 gives the same 1,000 points on every run. Adding the window origin turns surface points
// into the coordinates ObjectAt is given.
void BM_ObjectAt(benchmark::State& state) {
    ShowView(kFit);
    QRandomGenerator random(17);
    std::vector<QPoint> points;
    for (int i = 0; i < kHitPoints; ++i)
        points.emplace_back(random.bounded(kSurface.width()) + Graph().WinX(),
                            random.bounded(kSurface.height()) + Graph().WinY());
    int found = 0;
    for (auto _ : state)
        for (const QPoint& p : points) found += ObjectAt(Graph(), p).index >= 0;
    benchmark::DoNotOptimize(found);
}

// MinTime(1.0) adds "/min_time:1.000" to the run names that main looks up.
BENCHMARK(BM_PaintGraph)->Arg(kFit)->Arg(kCorner)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BarePainterPass)->Arg(kFit)->Arg(kCorner)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ObjectAt)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// BM_ObjectAt's time covers all 1,000 points per iteration, so dividing by kHitPoints gives
// milliseconds per point.
int main(int argc, char** argv) {
    return RunBenchmarks<QGuiApplication>(argc, argv, RegisterGraphClasses, [](const TRatioReporter& reporter) {
        reporter.PrintRatio("BM_PaintGraph/0/min_time:1.000", "BM_BarePainterPass/0/min_time:1.000",
                            "paint, whole graph scaled to fit", "the bare QPainter pass");
        reporter.PrintRatio("BM_PaintGraph/1/min_time:1.000", "BM_BarePainterPass/1/min_time:1.000",
                            "paint, one corner at scale 1", "the bare QPainter pass");
        std::printf("paint, one corner at scale 1: %.1f ms (target under 16 ms)\n",
                    reporter.Time("BM_PaintGraph/1/min_time:1.000"));
        std::printf("ObjectAt: %.3f ms per point (target at most 1 ms)\n",
                    reporter.Time("BM_ObjectAt/iterations:3") / kHitPoints);
    });
}
