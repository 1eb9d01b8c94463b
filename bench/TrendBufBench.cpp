// A trend buffer on a chart's line series fed 100,000 values, each written as text to its Value
// through the RTTI processor as a program's setOP does, beside appending the same points, stamped
// with the clock, to a bare QLineSeries.
#include "kernel/DateTimeValue.h"
#include "kernel/RTTIPrcssr.h"
#include "services/GraphReadyControls.h"
#include "services/ServicesClasses.h"
#include "services/TrendBuf.h"
#include "BenchMain.h"

#include <QApplication>
#include <QDateTime>
#include <QtCharts/QLineSeries>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kValues = 100000;

struct TBenchData {
    TBenchData() {
        texts.reserve(kValues);
        values.reserve(kValues);
        for (int i = 0; i < kValues; ++i) {
            values.push_back(50 + 40 * std::sin(i / 100.0));
            texts.push_back(QString::number(values.back(), 'g', 12));
        }
    }
    std::vector<double> values;
    std::vector<QString> texts;
};

const TBenchData& Data() {
    static const TBenchData data;
    return data;
}

// Feeds every value through `write` to a new buffer on a new chart (made before the clock runs);
// the chart draws them at once after the clock stopped, as at the next turn of the event loop.
template <class Write>
void FeedBuffer(benchmark::State& state, Write write) {
    for (auto _ : state) {
        state.PauseTiming();
        auto chart = std::make_unique<TChart_>();
        auto* series = new TLineSeries(chart.get());
        auto buffer = std::make_unique<TkvTrendBuf>();
        buffer->SetSeries(series);
        TkvRTTIPrcssr processor;
        processor.Attach(buffer.get());
        state.ResumeTiming();
        for (int i = 0; i < kValues; ++i) write(processor, i);
        state.PauseTiming();
        series->DrawNow();
        if (series->PointCount() != kValues) state.SkipWithError("points lost");
        if (buffer->RingBytes() > buffer->Depth() * 2 * sizeof(double))
            state.SkipWithError("the ring outgrew its depth");
        buffer.reset();
        chart.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_TrendBufValue(benchmark::State& state) {
    const TBenchData& d = Data();
    const QString value = QStringLiteral("Value");
    FeedBuffer(state, [&](TkvRTTIPrcssr& processor, int i) { processor.SetPropValue(value, d.values[i]); });
}

void BM_TrendBufValueText(benchmark::State& state) {
    const TBenchData& d = Data();
    const QString value = QStringLiteral("Value");
    FeedBuffer(state, [&](TkvRTTIPrcssr& processor, int i) { processor.SetPropFromText(value, d.texts[i]); });
}

void BM_QLineSeriesAppend(benchmark::State& state) {
    const TBenchData& d = Data();
    for (auto _ : state) {
        QLineSeries series;
        for (double y : d.values) series.append(static_cast<double>(QDateTime::currentMSecsSinceEpoch()), y);
        benchmark::DoNotOptimize(series.count());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

BENCHMARK(BM_TrendBufValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendBufValueText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QLineSeriesAppend)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QApplication>(argc, argv, RegisterServicesClasses, [](const TRatioReporter& reporter) {
        std::printf("%d values fed to a trend buffer on a chart (target: at most 3.0x):\n", kValues);
        const auto perValue = [&](const char* name) { return reporter.Time(name) * 1000 / kValues; };
        std::printf("per value: %.3f us as a number through the RTTI processor, %.3f us as text (as setOP writes it), "
                    "%.3f us appending to a bare QLineSeries\n",
                    perValue("BM_TrendBufValue"), perValue("BM_TrendBufValueText"), perValue("BM_QLineSeriesAppend"));
        reporter.PrintRatio("BM_TrendBufValue", "BM_QLineSeriesAppend", "writing Value through the RTTI processor",
                            "appending the same points to a bare QLineSeries");
    });
}
