// GetTickCount over the steady clock, truncated to 32 bits as the old
// counter was, or over an installed clock.
#include "platform/win/Tick.h"

#include "platform/kssclutl/Replaceable.h"

#include <chrono>

namespace {

constinit cReplaceable<cTickSource*> tickSource;

uint32_t SteadyMilliseconds()
{
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return uint32_t(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace

uint32_t GetTickCount()
{
    const cTickSource* source = tickSource.Get();
    return source ? source->Now() : SteadyMilliseconds();
}

cTickSource* SetTickSource(cTickSource* source)
{
    return tickSource.Replace(source);
}
