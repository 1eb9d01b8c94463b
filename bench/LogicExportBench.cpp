// Writing the Prolog file of a graph of 10,000 nodes and 20,000 links and consulting it into
// the engine's database, beside SWI-Prolog consulting the same file by itself.
#include "BenchGraph.h"
#include "graph/GraphClasses.h"
#include "kernel/Strings.h"
#include "logic/AmziLSI.h"
#include "logic/LSEngine.h"
#include "logic/LSIConsoleBuffer.h"
#include "BenchMain.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// One engine for the whole run, with the graph's Prolog file written once for the baseline.
struct TBenchData {
    TBenchData() {
        graph = MakeBenchGraph();
        graph->OnMyURLChanging = [](TkvCustomGE*, const QString&, const QString&, bool& accept) { accept = true; };
        graph->SetMyURL(dir.filePath(QStringLiteral("bench.vgr")));
        lsi.SetConsole(&console);
        lsi.LSEngine().Init(QString());
        lsi.Init(QCoreApplication::applicationDirPath() + QStringLiteral("/vllib.blm"));
        prologFile = lsi.PrologFileOf(graph.get());
        lsi.ExportGraph(graph.get(), prologFile);
    }

    QTemporaryDir dir;
    std::unique_ptr<TkvGE> graph;
    TLSIConsoleBuffer console;
    TkvAmziLSI lsi;
    QString prologFile;
};

TBenchData& Data() {
    static TBenchData data;
    return data;
}

bool Holds(TkvCustomLS& engine, const QString& goal) {
    TTerm term = 0;
    return engine.ExecStr(term, goal);
}

bool HoldsTheGraph(TBenchData& d) {
    return Holds(*d.lsi.Engine(), QStringLiteral("aggregate_all(count, e(_), %1)").arg(kBenchNodes + kBenchLinks));
}

void BM_ExportGraph(benchmark::State& state) {
    TBenchData& d = Data();
    const QString out = d.dir.filePath(QStringLiteral("export.vge"));
    for (auto _ : state) d.lsi.ExportGraph(d.graph.get(), out);
}

// Writing the graph's Prolog file and consulting it into an empty database.
void BM_ExportAndConsult(benchmark::State& state) {
    TBenchData& d = Data();
    for (auto _ : state) {
        state.PauseTiming();
        d.lsi.ClearDatabase();
        state.ResumeTiming();
        d.lsi.ExportGraph(d.graph.get(), d.prologFile);
        d.lsi.Consult(d.prologFile);
        state.PauseTiming();
        if (!HoldsTheGraph(d)) state.SkipWithError("the database does not hold the graph");
        state.ResumeTiming();
    }
}

// All that happens when the graph becomes the current one (it has no logic modules): the
// clearing goals retract the previous facts one solution at a time.
void BM_BecomeCurrent(benchmark::State& state) {
    TBenchData& d = Data();
    const TStringList noModules;
    for (auto _ : state) {
        d.lsi.GraphBecameCurrent(d.graph.get(), noModules);
        state.PauseTiming();
        if (!HoldsTheGraph(d)) state.SkipWithError("the database does not hold the graph");
        state.ResumeTiming();
    }
}

// SWI-Prolog's own consult of the same file into a module of its own.
void BM_SwiConsult(benchmark::State& state) {
    TBenchData& d = Data();
    const QString goal = QStringLiteral("system:load_files(baseline:'%1', [silent(true), if(true)])").arg(d.prologFile);
    for (auto _ : state)
        if (!Holds(*d.lsi.Engine(), goal)) state.SkipWithError("SWI-Prolog could not consult the file");
    if (!Holds(*d.lsi.Engine(), QStringLiteral("aggregate_all(count, baseline:e(_), %1)").arg(kBenchNodes + kBenchLinks)))
        state.SkipWithError("SWI-Prolog's consult did not read every fact");
}

BENCHMARK(BM_ExportGraph)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportAndConsult)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BecomeCurrent)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SwiConsult)->Unit(benchmark::kMillisecond)->Iterations(5);


}  // namespace

constexpr const char* kSwiConsult = "BM_SwiConsult/iterations:5";
constexpr const char* kSwiName = "SWI-Prolog's bare consult";

int main(int argc, char** argv) {
    return RunBenchmarks<QGuiApplication>(argc, argv, RegisterGraphClasses, [](const TRatioReporter& reporter) {
        std::printf("Prolog file of %d nodes and %d links: %lld bytes\n", kBenchNodes, kBenchLinks,
                    static_cast<long long>(QFileInfo(Data().prologFile).size()));
        reporter.PrintRatio("BM_ExportAndConsult/iterations:5", kSwiConsult, "export and consult", kSwiName);
        reporter.PrintRatio("BM_BecomeCurrent/iterations:3", kSwiConsult, "export, clear and consult", kSwiName);
        Data().lsi.LSEngine().Close();
    });
}
