// Timing for the benchmark programs that run their sides a few times
// alternately: the seconds since a start, the median of the runs, and the
// --records=N argument that sizes a run.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace testkit {

using BenchmarkClock = std::chrono::steady_clock;

inline double SecondsSince(BenchmarkClock::time_point start)
{
    return std::chrono::duration<double>(BenchmarkClock::now() - start).count();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The N of --records=N among the arguments (at least 1), else the fallback.
inline int RecordsArgument(int argc, char** argv, int fallback)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--records=", 10) == 0)
            fallback = std::max(1, std::atoi(argv[i] + 10));
    return fallback;
}

}  // namespace testkit
