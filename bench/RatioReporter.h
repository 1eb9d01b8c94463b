#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// Prints the usual table and keeps each benchmark's processor time, so a run can print its
// figures as ratios against a baseline measured in the same run (the machine may be shared,
// and both sides run on one thread).
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred) times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }

    // Prints "what: N.Nx <baselineName> (A ms against B ms of processor time)" when both ran;
    // `unit` names the unit both benchmarks report in.
    void PrintRatio(const std::string& ours, const std::string& baseline, const char* what,
                    const char* baselineName, const char* unit = "ms") const {
        const double a = Time(ours), b = Time(baseline);
        if (a <= 0 || b <= 0) return;
        std::printf("%s: %.1fx %s (%.1f %s against %.2f %s of processor time)\n", what, a / b, baselineName, a, unit,
                    b, unit);
    }

    // Processor time of a run in its unit; 0 when it did not run.
    double Time(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> times_;
};
