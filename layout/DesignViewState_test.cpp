// The designers' view options and alignment choices: switching an option
// keeps the other, switching it to the state it has changes nothing, and
// each alignment choice asks the list for the code of its side.
#include "layout/DesignAlignDialog.h"
#include "layout/DesignViewState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DesignViewState, EachOptionSwitchesAloneAndTwiceOnStaysOn)
{
    struct Case {
        uint16_t word;
        bool tabOrder;  // else the program view
        bool on;
        uint16_t expected;
    };
    // The first eight rows take the program view through all four words, on and off; the other six
    // do the same for the tab-order view, less two that change nothing. Row {4, true, false, 3}
    // takes tab order off from both and must leave the programs on.
    for (const Case& c : std::vector<Case>{
             {0, false, true, 3}, {3, false, true, 3}, {2, false, true, 4}, {4, false, true, 4},
             {3, false, false, 0}, {4, false, false, 2}, {2, false, false, 2}, {0, false, false, 0},
             {0, true, true, 2}, {2, true, true, 2}, {3, true, true, 4}, {4, true, false, 3},
             {2, true, false, 0}, {3, true, false, 3}}) {
        const uint16_t now = c.tabOrder ? WithTabOrderView(c.word, c.on) : WithProgramView(c.word, c.on);
        EXPECT_EQ(now, c.expected) << c.word << (c.tabOrder ? " tab order " : " programs ") << c.on;
        // Reading the option back ties the switch to its query: both must agree on what the new
        // word means, besides matching the expected number.
        EXPECT_EQ(c.tabOrder ? IsTabOrderViewOn(now) : IsProgramViewOn(now), c.on);
    }
}

TEST(DesignAlignDialog, ChoicesGiveTheListsCodesAndStrayOnesLeaveTheAxis)
{
    struct Case {
        uint16_t horizontal, vertical;
        uint16_t across, down;
        bool spreadsAcross, spreadsDown;
    };
    // A spread choice gives code 0 like a choice that leaves the axis, so only the two Spreads
    // answers tell them apart. The last three rows pass zeros, choices of the other axis and
    // numbers of no choice; all give 0 and no spread.
    for (const Case& c : std::vector<Case>{
             {cAlignChoice::kLeaveAcross, cAlignChoice::kLeaveDown, 0, 0, false, false},
             {cAlignChoice::kLeft, cAlignChoice::kTop, 1, 1, false, false},
             {cAlignChoice::kCentreAcross, cAlignChoice::kMiddleDown, 2, 2, false, false},
             {cAlignChoice::kRight, cAlignChoice::kBottom, 3, 3, false, false},
             {cAlignChoice::kSpreadAcross, cAlignChoice::kSpreadDown, 0, 0, true, true},
             {0, 0, 0, 0, false, false},
             {cAlignChoice::kTop, cAlignChoice::kLeft, 0, 0, false, false},
             {200, 7, 0, 0, false, false}}) {
        const cAlignChoice choice{c.horizontal, c.vertical};
        EXPECT_EQ(choice.HorizontalCode(), c.across) << c.horizontal;
        EXPECT_EQ(choice.VerticalCode(), c.down) << c.vertical;
        EXPECT_EQ(choice.SpreadsAcross(), c.spreadsAcross);
        EXPECT_EQ(choice.SpreadsDown(), c.spreadsDown);
    }
}

}  // namespace
