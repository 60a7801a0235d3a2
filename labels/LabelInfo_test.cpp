// The label type record: comparing by kind, copying, and its file image.
#include "labels/LabelInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Builds one sample label type, alters copies of it one detail at a time, and checks comparison
// under each kind, copying, the axes of a fresh record and the bytes of the file image. SampleType
// returns a separate record on each call, so a test can change its own without touching the
// reference. The image is checked against literal bytes as well as by reading it back, so an error
// made the same way in both directions still shows.
cLabelInfo SampleType()
{
    cLabelInfo info;
    // The values stand in Member order, from kWidth to kHorizontalGap. They fill the page exactly:
    // across, 0.1875 + 3 * 2.625 + 2 * 0.125 + 0.1875 = 8.5, and down, 0.5 + 10 * 1.0 + 0.5 = 11.
    const double values[] = {2.625, 1.0, 0.1875, 0.1875, 0.5, 0.5, 8.5, 11.0, 0.0, 0.125};
    for (uint16_t member = 0; member < cLabelInfo::kMemberCount; ++member)
        info.lengths[member].inches = values[member];
    info.shape = kLabelShapeRectangle;
    return info;
}

// One change to a sample record and whether it should still equal the original under kinds 0, 1
// and 2. The change text labels a failed check.
struct CompareCase {
    const char* change;
    std::function<void(cLabelInfo&)> apply;
    bool equalAll, equalPlacement, equalLabels;
};

TEST(LabelInfo, ComparesTheGroupsEachKindAsksFor)
{
    // The kinds nest: paper size counts only for the first, margins for the first two, and label
    // size, gaps and shape for all three. Flipping the axis words with 1 - axis changes nothing,
    // as only values compare. Minus zero equals zero as a double though its bytes differ, so a
    // bytewise comparison would fail that row.
    const CompareCase cases[] = {
        {"nothing", [](cLabelInfo&) {}, true, true, true},
        {"paper width", [](cLabelInfo& i) { i.lengths[cLabelInfo::kPaperWidth].inches = 8.27; }, false, true, true},
        {"paper height", [](cLabelInfo& i) { i.lengths[cLabelInfo::kPaperHeight].inches = 14.0; }, false, true, true},
        {"left margin", [](cLabelInfo& i) { i.lengths[cLabelInfo::kLeftMargin].inches = 0.25; }, false, false, true},
        {"bottom margin", [](cLabelInfo& i) { i.lengths[cLabelInfo::kBottomMargin].inches = 0.0; }, false, false, true},
        {"label width", [](cLabelInfo& i) { i.lengths[cLabelInfo::kWidth].inches = 4.0; }, false, false, false},
        {"label height", [](cLabelInfo& i) { i.lengths[cLabelInfo::kHeight].inches = 1.5; }, false, false, false},
        {"vertical gap", [](cLabelInfo& i) { i.lengths[cLabelInfo::kVerticalGap].inches = 0.1; }, false, false, false},
        {"horizontal gap", [](cLabelInfo& i) { i.lengths[cLabelInfo::kHorizontalGap].inches = 0.0; }, false, false,
         false},
        {"shape", [](cLabelInfo& i) { i.shape = kLabelShapeOval; }, false, false, false},
        {"every axis word", [](cLabelInfo& i) { for (cLength& l : i.lengths) l.axis = uint16_t(1 - l.axis); }, true,
         true, true},
        {"a zero into minus zero", [](cLabelInfo& i) { i.lengths[cLabelInfo::kVerticalGap].inches = -0.0; }, true,
         true, true},
    };
    const cLabelInfo original = SampleType();
    for (const CompareCase& c : cases) {
        // A new sample for each case keeps the changes from adding up.
        cLabelInfo changed = SampleType();
        c.apply(changed);
        EXPECT_EQ(original.Compare(changed, cLabelInfo::kCompareAll), c.equalAll) << c.change;
        EXPECT_EQ(original.Compare(changed, cLabelInfo::kCompareLabelsAndMargins), c.equalPlacement) << c.change;
        EXPECT_EQ(original.Compare(changed, cLabelInfo::kCompareLabels), c.equalLabels) << c.change;
        EXPECT_EQ(changed.Compare(original, cLabelInfo::kCompareAll), c.equalAll) << c.change << ", other way round";
    }
}

TEST(LabelInfo, AnUnknownKindAndANaNNeverCompareEqual)
{
    const cLabelInfo info = SampleType();
    // The record is compared with itself, so only the kind can make the result 0. The first number
    // past kCompareLabels is 3.
    for (const uint16_t kind : {3, 4, 0xFFFF})
        EXPECT_EQ(info.Compare(info, kind), 0) << kind;
    cLabelInfo withNaN = SampleType();
    // The width counts under every kind. A NaN in the paper width would leave kinds 1 and 2 equal.
    withNaN.lengths[cLabelInfo::kWidth].inches = std::nan("");
    for (const uint16_t kind : {0, 1, 2})
        EXPECT_EQ(withNaN.Compare(withNaN, kind), 0) << kind;
}

TEST(LabelInfo, CopyToTakesEveryValueAxisAndTheShape)
{
    cLabelInfo source = SampleType();
    source.shape = kLabelShapeOval;
    // A fresh record holds only 0 or 1 as an axis, so a 7 in the destination must have come from
    // the source. Compare ignores axes and can't show this.
    source.lengths[cLabelInfo::kTopMargin].axis = 7;
    cLabelInfo destination;
    cLabelInfo::CopyTo(source, destination);
    EXPECT_EQ(destination.Compare(source, cLabelInfo::kCompareAll), 1);
    EXPECT_EQ(destination.lengths, source.lengths);
    EXPECT_EQ(destination.shape, kLabelShapeOval);
}

TEST(LabelInfo, AFreshRecordHasEachMembersAxis)
{
    const cLabelInfo info;
    // 0 is horizontal and 1 vertical, in Member order.
    const uint16_t axes[] = {0, 1, 0, 0, 1, 1, 0, 1, 1, 0};
    for (uint16_t member = 0; member < cLabelInfo::kMemberCount; ++member) {
        EXPECT_EQ(info.lengths[member].axis, axes[member]) << member;
        EXPECT_EQ(info.lengths[member].inches, 0.0) << member;
    }
}

TEST(LabelInfo, TheImageIsTenLengthsAndTheShapeLittleEndian)
{
    cLabelInfo info;
    info.lengths[cLabelInfo::kWidth].inches = 1.0;         // 3FF0000000000000
    info.lengths[cLabelInfo::kHorizontalGap].inches = 2.5;  // 4004000000000000
    info.shape = kLabelShapeOval;
    const cLabelInfo::Image image = info.ToImage();
    // Eight bytes of double, low byte first, then the axis word: 1.0 ends in F0 3F. The untouched
    // height below is all zero but for its vertical axis, 1.
    const uint8_t width[10] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0};
    const uint8_t height[10] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    const uint8_t gap[10] = {0, 0, 0, 0, 0, 0, 0x04, 0x40, 0, 0};
    EXPECT_TRUE(std::equal(width, width + 10, image.begin()));
    EXPECT_TRUE(std::equal(height, height + 10, image.begin() + 10));
    // The horizontal gap is member 9, so it starts at 9 * 10 = 90, and the shape follows at 100.
    EXPECT_TRUE(std::equal(gap, gap + 10, image.begin() + 90));
    EXPECT_EQ(image[100], 2);
    EXPECT_EQ(image[101], 0);

    const cLabelInfo back = cLabelInfo::FromImage(image.data());
    EXPECT_EQ(back.lengths, info.lengths);
    EXPECT_EQ(back.shape, info.shape);
}

}  // namespace
