// The tick counter and its test clock.
#include "platform/win/Tick.h"

#include <gtest/gtest.h>

namespace {

class Fixed : public cTickSource {
public:
    uint32_t Now() const override { return now; }
    uint32_t now = 0xFFFFFFF0u;
};

// The clock goes from 0xFFFFFFF0 to 0x10, and 0x10 minus 0xFFFFFFF0 is 0x20 in unsigned 32-bit
// arithmetic.
TEST(Tick, AnInstalledClockAnswersAndDifferencesSurviveTheWrap)
{
    Fixed clock;
    cTickSource* previous = SetTickSource(&clock);
    const uint32_t before = GetTickCount();
    clock.now += 0x20;  // past 2^32
    EXPECT_EQ(uint32_t(GetTickCount() - before), 0x20u);
    // The local clock must be taken out before it goes out of scope.
    EXPECT_EQ(SetTickSource(previous), &clock);
}

}  // namespace
