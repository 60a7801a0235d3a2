// The designers' view options.
#include "layout/DesignViewState.h"

namespace {

// Four words code two independent switches, so the bits cannot be tested singly: 2 and 3 each
// stand for one option alone, and 4 for both.
constexpr uint16_t kNone = 0;
constexpr uint16_t kTabOrderOnly = 2;
constexpr uint16_t kProgramsOnly = 3;
constexpr uint16_t kBoth = 4;

}  // namespace

uint16_t& DesignViewState()
{
    static uint16_t word = kNone;
    return word;
}

bool IsProgramViewOn(uint16_t word)
{
    return word == kProgramsOnly || word == kBoth;
}

bool IsTabOrderViewOn(uint16_t word)
{
    return word == kTabOrderOnly || word == kBoth;
}

uint16_t WithProgramView(uint16_t word, bool on)
{
    if (on == IsProgramViewOn(word))
        return word;
    // Past the early return the program view is off, so of the four words only 0 and 2 remain: 2
    // becomes 4, 0 becomes 3.
    if (on)
        return word != kNone ? kBoth : kProgramsOnly;
    return word == kBoth ? kTabOrderOnly : kNone;
}

uint16_t WithTabOrderView(uint16_t word, bool on)
{
    if (on == IsTabOrderViewOn(word))
        return word;
    if (on)
        return word != kNone ? kBoth : kTabOrderOnly;
    return word == kBoth ? kProgramsOnly : kNone;
}
