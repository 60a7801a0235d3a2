// The sheet pictures: a page placed in its box, and labels numbered in
// either print order with the start label kept across a switch.
#include "labels/SheetPreview.h"

#include "labels/Constants.h"

#include <gtest/gtest.h>

namespace {

// Checks the page placement against hand-worked rectangles and the label numbering on a sheet of 3
// across and 10 down. The placement cases cover both page directions, a box away from the origin
// and a page without width. The numbering is checked first on single labels and then as a round
// trip over the whole sheet in both orders.
TEST(SheetPreview, APageTakesTheBoxesShorterSideAlongItsLongerOneCentred)
{
    struct Case {
        const char* what;
        cRect box;
        int32_t width, height;
        cRect sheet;
    };
    // In the tall box the 100-pixel width sets the size: the 77-pixel sheet starts at 10 + 23 / 2
    // = 21 and, being 100 high in 200, at 10 + 50 = 60.
    const Case cases[] = {
        {"letter upright in a wide box", {0, 0, 200, 100}, 816, 1056, {61, 0, 138, 100}},
        {"letter on its side in a wide box", {0, 0, 200, 100}, 1056, 816, {50, 11, 150, 88}},
        {"letter upright in a tall box", {10, 10, 110, 210}, 816, 1056, {21, 60, 98, 160}},
        {"a square page", {0, 0, 120, 120}, 500, 500, {0, 0, 120, 120}},
        {"no page", {0, 0, 120, 120}, 0, 500, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceSheet(c.box, c.width, c.height).sheet, c.sheet) << c.what;
    const cSheetPlacement letter = PlaceSheet({0, 0, 200, 100}, 816, 1056);
    // The divisor is the 77 pixels drawn and not the exact 77.27, so the two scales differ
    // slightly.
    EXPECT_FLOAT_EQ(letter.xScale, 816.0f / 77.0f);
    EXPECT_FLOAT_EQ(letter.yScale, 1056.0f / 100.0f);
}

TEST(SheetPreview, LabelsAreNumberedInPrintOrderAndTheStartLabelSurvivesASwitch)
{
    const cSheetOrder order(3, 10);
    // Five across first is index 4: row 4 / 3 + 1 = 2 and column 4 % 3 + 1 = 2. Down first, the
    // same label is 12.
    EXPECT_EQ(order.LabelOf(5, kLabelFillAcross), (cSheetLabel{2, 2}));
    EXPECT_EQ(order.NumberOf({2, 2}, kLabelFillDown), 12u);
    EXPECT_EQ(order.StartAfterSwitch(5, kLabelFillAcross), 12u);
    EXPECT_EQ(order.StartAfterSwitch(12, kLabelFillDown), 5u);
    EXPECT_EQ(order.LabelOf(30, kLabelFillDown), (cSheetLabel{10, 3}));
    // A column holds ten labels, so number 11 is the top of the second one.
    EXPECT_EQ(order.LabelOf(11, kLabelFillDown), (cSheetLabel{1, 2}));
    EXPECT_FALSE(order.LabelOf(31, kLabelFillAcross));
    EXPECT_FALSE(order.LabelOf(0, kLabelFillAcross));
    // Number 31 lies beyond the 30 labels and comes back unchanged.
    EXPECT_EQ(order.StartAfterSwitch(31, kLabelFillAcross), 31u);
    // Every number names one label, and the label gives its number back.
    for (const uint16_t fill : {kLabelFillAcross, kLabelFillDown})
        for (uint32_t n = 1; n <= 30; ++n) {
            const std::optional<cSheetLabel> label = order.LabelOf(n, fill);
            ASSERT_TRUE(label) << n;
            EXPECT_EQ(order.NumberOf(*label, fill), n) << n;
        }
}

}  // namespace
