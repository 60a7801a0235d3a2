// What a long import, export or copy tells the user while it runs: how far
// it has come of its total, and whether the user has asked it to stop. The
// thermometer (Thermometer.h) answers it on screen; a run without one
// (none given) goes on to the end.
#pragma once

#include <cstdint>

namespace exchange {

class cProgress {
public:
    virtual ~cProgress() = default;
    // `done` of the total the run was started with.
    virtual void Update(uint32_t done) = 0;
    virtual bool StopRequested() const = 0;
};

// The step between two updates of a run of that total: a hundredth, at
// least one.
inline uint32_t ProgressStep(uint32_t total)
{
    return total / 100 > 0 ? total / 100 : 1;
}

// The percent `done` is of `total`; a total of 0 shows 0 %, and no run
// passes 100 %.
inline uint16_t ProgressPercent(uint32_t done, uint32_t total)
{
    if (total == 0)
        return 0;
    return uint16_t(done >= total ? 100 : uint64_t(done) * 100 / total);
}

}  // namespace exchange
