// One event round trip as the program makes it: a click on a component placed on a graph of
// 10,000 nodes and 20,000 links becomes an onClick goal, whose clause reads the component's
// caption with getOP and writes it with setOP. Beside it, SWI-Prolog calling a foreign
// predicate that does nothing.
#include "BenchGraph.h"
#include "controls/ControlsClasses.h"
#include "controls/Label.h"
#include "graph/GraphClasses.h"
#include "kernel/Strings.h"
#include "logic/AmziLSI.h"
#include "logic/LSEngine.h"
#include "logic/LSIConsoleBuffer.h"
#include "BenchMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <SWI-Prolog.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The logic module: a click toggles the clicked component's caption.
const QByteArray kClickModule =
    "onClick(H, _) :- getOP(H, `Caption`, C), ( C == `on` -> N = `off` ; N = `on` ), setOP(H, `Caption`, N).\n";

// The graph made current with the module, and the component it clicks.
struct TBenchData {
    TBenchData() {
        RegisterControlsClasses();
        graph = MakeBenchGraph();
        graph->OnMyURLChanging = [](TkvCustomGE*, const QString&, const QString&, bool& accept) { accept = true; };
        graph->SetMyURL(dir.filePath(QStringLiteral("bench.vgr")));
        label = new TLabel(graph->Components().Container());
        label->SetName(QStringLiteral("Lbl_Status"));
        label->SetCaption(QStringLiteral("on"));
        const QString module = dir.filePath(QStringLiteral("click.pro"));
        QFile file(module);
        if (file.open(QIODevice::WriteOnly)) file.write(kClickModule);
        file.close();
        lsi.SetConsole(&console);
        lsi.LSEngine().Init(QString());
        lsi.Init(QCoreApplication::applicationDirPath() + QStringLiteral("/vllib.blm"));
        TStringList modules;
        modules.Add(module);
        lsi.GraphBecameCurrent(graph.get(), modules);
    }

    QTemporaryDir dir;
    std::unique_ptr<TkvGE> graph;
    TLabel* label = nullptr;
    TLSIConsoleBuffer console;
    TkvAmziLSI lsi;
};

TBenchData& Data() {
    static TBenchData data;
    return data;
}

void BM_ClickRoundTrip(benchmark::State& state) {
    TBenchData& d = Data();
    for (auto _ : state) d.lsi.SendEvent(d.label, QStringLiteral("onClick"));
    const QString before = d.label->Caption();
    d.lsi.SendEvent(d.label, QStringLiteral("onClick"));
    if (d.label->Caption() == before) state.SkipWithError("the click did not reach the component");
}

foreign_t DoNothing(term_t, int, control_t) { return TRUE; }

// SWI-Prolog calls a foreign predicate of its own, without our engine between.
void BM_SwiForeignCall(benchmark::State& state) {
    Data();  // the Prolog system runs
    static const bool registered =
        PL_register_foreign_in_module("user", "bench_nothing", 0, reinterpret_cast<pl_function_t>(&DoNothing),
                                      PL_FA_VARARGS) != 0;
    static const predicate_t nothing = PL_predicate("bench_nothing", 0, "user");
    if (!registered) state.SkipWithError("the foreign predicate could not be registered");
    for (auto _ : state) {
        const fid_t frame = PL_open_foreign_frame();
        if (!PL_call_predicate(nullptr, PL_Q_NORMAL, nothing, PL_new_term_refs(0)))
            state.SkipWithError("the foreign predicate failed");
        PL_discard_foreign_frame(frame);
    }
}

BENCHMARK(BM_ClickRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwiForeignCall)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QApplication>(argc, argv, RegisterGraphClasses, [](const TRatioReporter& reporter) {
        std::printf("One click on a component of a graph of %d nodes and %d links (target: at most 1000 us):\n",
                    kBenchNodes, kBenchLinks);
        reporter.PrintRatio("BM_ClickRoundTrip", "BM_SwiForeignCall", "onClick with getOP and setOP",
                            "SWI-Prolog's bare foreign call", "us");
        Data().lsi.LSEngine().Close();
    });
}
