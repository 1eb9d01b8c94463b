#pragma once

#include "RatioReporter.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstdio>

// Runs a program's benchmarks on the offscreen platform under an application of type TApp,
// after `prepare` (class registration and the like), then prints a blank line and hands the
// reporter to `summary` for the figures the program prints.
template <class TApp, class TPrepare, class TSummary>
int RunBenchmarks(int argc, char** argv, TPrepare prepare, TSummary summary) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApp app(argc, argv);
    prepare();
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    summary(static_cast<const TRatioReporter&>(reporter));
    benchmark::Shutdown();
    return 0;
}
