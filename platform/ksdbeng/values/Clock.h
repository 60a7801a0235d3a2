// A clock of a few milliseconds' grain, cheap enough to read on every
// fetch or value: for caches that are looked at again after a while.
#pragma once

#include <chrono>
#include <ctime>

namespace eng {

inline std::chrono::nanoseconds CoarseNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace eng
