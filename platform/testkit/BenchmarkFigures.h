// Benchmark programs' figures: Google Benchmark's console report, keeping
// beside it each run's time by case and record count, for benchmarks named
// "<case>/<count>", so that a program can print the counts side by side
// (the median of the repetitions, when repeated).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testkit {

class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the median stands for the case.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.str();
            const size_t slash = name.rfind('/');
            figures[name.substr(0, slash)][std::stoi(name.substr(slash + 1))] = run.GetAdjustedRealTime();
        }
    }

    std::map<std::string, std::map<int32_t, double>> figures;  // case -> count -> time in the run's unit
};

}  // namespace testkit
