// What the benchmark programs that measure at several record counts share:
// the counts asked for (--records=N[,N...] or KESTREL_BENCH_RECORDS, by
// default 10 000 and 1 000 000), the arguments left for the benchmark
// library, and a reporter that keeps each case's time by count so that the
// counts can be printed side by side (the median of the repetitions, when
// repeated). Benchmark cases are named "<case>/<count>".
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace testkit {

inline std::vector<int32_t> BenchmarkRecordCounts(int argc, char** argv)
{
    std::string text = "10000,1000000";
    if (const char* given = std::getenv("KESTREL_BENCH_RECORDS"))
        text = given;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--records=", 0) == 0)
            text = argv[i] + 10;
    std::vector<int32_t> counts;
    for (size_t at = 0; at < text.size();) {
        const size_t comma = text.find(',', at);
        counts.push_back(std::stoi(text.substr(at, comma - at)));
        at = comma == std::string::npos ? text.size() : comma + 1;
    }
    return counts;
}

// The arguments without --records=.
inline std::vector<char*> BenchmarkArguments(int argc, char** argv)
{
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
        if (std::string(argv[i]).rfind("--records=", 0) != 0)
            args.push_back(argv[i]);
    return args;
}

// Case -> count -> the adjusted real time of its run.
using BenchmarkFigures = std::map<std::string, std::map<int32_t, double>>;

class cCountFiguresReporter : public benchmark::ConsoleReporter {
public:
    explicit cCountFiguresReporter(BenchmarkFigures& figures) : figures_(figures) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the median stands for the case.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.str();
            const size_t slash = name.rfind('/');
            figures_[name.substr(0, slash)][std::stoi(name.substr(slash + 1))] = run.GetAdjustedRealTime();
        }
    }

private:
    BenchmarkFigures& figures_;
};

// Prints the figures side by side, a case a row and a count a column, with
// the ratio of the last count's time to the first's.
inline void PrintCountFigures(const BenchmarkFigures& figures, const std::vector<int32_t>& counts, int nameWidth,
                              const char* unit = "us")
{
    std::printf("\n%-*s", nameWidth, "case");
    for (int32_t count : counts)
        std::printf("%14d rec", count);
    std::printf("   ratio\n");
    for (const auto& [name, byCount] : figures) {
        std::printf("%-*s", nameWidth, name.c_str());
        for (int32_t count : counts)
            std::printf("%14.1f %s", byCount.count(count) ? byCount.at(count) : 0.0, unit);
        const double first = byCount.begin()->second;
        std::printf("   %5.2f\n", first > 0 ? byCount.rbegin()->second / first : 0.0);
    }
}

}  // namespace testkit
