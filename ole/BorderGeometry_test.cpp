// Where borders go: each location against margins of every size, the two
// lines of the double styles, the rounded and shadow families, and devices
// whose resolutions differ across and down. At 1440 dpi a device unit is a
// twip, so the expected rectangles read as the twips they stand for.
#include "ole/BorderGeometry.h"

#include <gtest/gtest.h>

namespace {

constexpr cDeviceResolution kTwipDevice{1440, 1440};
const cRect kFrame{0, 0, 3000, 2000};

cBorderSpec Spec(uint8_t style, uint8_t location, uint8_t sides = cBorderSpec::kAllSides, uint8_t pattern = 0)
{
    cBorderSpec spec;
    spec.style = style;
    spec.location = location;
    spec.sides = sides;
    spec.pattern = pattern;
    return spec;
}

// The rectangle the border's strips outline: the left strip's left, the
// top strip's top and so on.
cRect Outer(const cBorderPlan& plan)
{
    cRect r{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const cBorderShape& s : plan.shapes) {
        r.left = std::min(r.left, s.rect.left);
        r.top = std::min(r.top, s.rect.top);
        r.right = std::max(r.right, s.rect.right);
        r.bottom = std::max(r.bottom, s.rect.bottom);
    }
    return r;
}

}  // namespace

TEST(BorderGeometry, EachLocationPlacesTheBorderInTheMargin)
{
    // Style 1 is 30 twips thick.
    struct Case {
        uint8_t location;
        int16_t margin;
        int32_t inset;  // of every side
    } cases[] = {
        {0, 180, 150},  // against the object
        {0, 20, 0},     // margin thinner than the border: at the edge
        {1, 180, 60},   // 90 twips off the object
        {1, 100, 0},
        {2, 180, 75},   // midway: 90 - 15
        {2, 20, 0},
        {3, 180, 90},   // 90 twips inside the edge
        {3, 100, 0},
        {4, 180, 0},    // at the edge
        {9, 180, 0},
    };
    for (const Case& c : cases) {
        const cBorderPlan plan =
            PlanFrameBorder(Spec(1, c.location), kFrame, {c.margin, c.margin, c.margin, c.margin}, 100, kTwipDevice);
        EXPECT_EQ(Outer(plan), (cRect{c.inset, c.inset, 3000 - c.inset, 2000 - c.inset}))
            << "location " << int(c.location) << ", margin " << c.margin;
        EXPECT_TRUE(plan.objectFits);
    }
}

TEST(BorderGeometry, AnUnborderedSideLiesAtTheObjectForInsideLocations)
{
    const cBorderPlan plan =
        PlanFrameBorder(Spec(1, 0, cBorderSpec::kLeft, 1), kFrame, {180, 180, 180, 180}, 100, kTwipDevice);
    ASSERT_EQ(plan.shapes.size(), 2u);
    EXPECT_EQ(plan.shapes[0].ink, cBorderInk::Background);
    EXPECT_EQ(plan.shapes[0].rect, (cRect{150, 180, 2820, 1820}));
    EXPECT_EQ(plan.shapes[1].rect, (cRect{150, 180, 180, 1820})) << "the left strip alone";
}

TEST(BorderGeometry, DoubleStylesDrawTwoLines)
{
    struct Case {
        uint8_t style;
        int32_t first, gapToSecond, second;
    } cases[] = {
        {6, 15, 30, 15},
        {7, 45, 90, 45},
        {8, 45, 90, 15},
        {9, 90, 135, 45},
    };
    for (const Case& c : cases) {
        const cBorderPlan plan =
            PlanFrameBorder(Spec(c.style, 4, cBorderSpec::kLeft), kFrame, {180, 180, 180, 180}, 100, kTwipDevice);
        ASSERT_EQ(plan.shapes.size(), 2u) << int(c.style);
        EXPECT_EQ(plan.shapes[0].rect, (cRect{0, 0, c.first, 2000})) << int(c.style);
        EXPECT_EQ(plan.shapes[1].rect, (cRect{c.gapToSecond, 0, c.gapToSecond + c.second, 2000})) << int(c.style);
    }
}

TEST(BorderGeometry, MarginsWiderThanTheFrameAreHalvedAndTheObjectIsLeftOut)
{
    const cBorderPlan plan =
        PlanFrameBorder(Spec(1, 0), cRect{0, 0, 300, 2000}, {200, 180, 200, 180}, 100, kTwipDevice);
    EXPECT_FALSE(plan.objectFits);
    EXPECT_EQ(plan.margins.left, 150);
    EXPECT_EQ(plan.margins.right, 150);
    EXPECT_EQ(plan.margins.top, 180);
}

TEST(BorderGeometry, TopAndBottomTakeTheVerticalResolution)
{
    // 144 dpi across, 72 down: the 30-twip lines are 3 units wide and 2 high.
    const cBorderPlan plan = PlanFrameBorder(Spec(1, 4), cRect{0, 0, 300, 100}, {180, 180, 180, 180}, 100, {144, 72});
    ASSERT_EQ(plan.shapes.size(), 4u);
    EXPECT_EQ(plan.shapes[0].rect, (cRect{0, 0, 3, 100}));
    EXPECT_EQ(plan.shapes[1].rect, (cRect{0, 0, 300, 2}));
    EXPECT_EQ(plan.shapes[2].rect, (cRect{297, 0, 300, 100}));
    EXPECT_EQ(plan.shapes[3].rect, (cRect{0, 98, 300, 100}));
}

TEST(BorderGeometry, ARoundedBorderOnSomeSidesIsClippedToThem)
{
    const cBorderPlan plan =
        PlanFrameBorder(Spec(11, 4, cBorderSpec::kLeft | cBorderSpec::kTop), kFrame, {180, 180, 180, 180}, 100,
                        kTwipDevice);
    ASSERT_EQ(plan.shapes.size(), 1u);
    const cBorderShape& shape = plan.shapes[0];
    EXPECT_EQ(shape.kind, cBorderShape::Kind::RoundRect);
    EXPECT_EQ(shape.penWidth, 72);
    EXPECT_TRUE(shape.clipped);
    EXPECT_EQ(shape.clip, kFrame);
    EXPECT_EQ(shape.rect, (cRect{36, 36, 3000 + 360 - 36, 2000 + 360 - 36})) << "open sides pushed out of the clip";
    EXPECT_EQ(shape.cornerWidth, 360);
    EXPECT_EQ(shape.cornerHeight, 360);
}

TEST(BorderGeometry, AShadowFallsInTheCornerItsSidesName)
{
    // Style 13: a 30-twip shadow, outline 15; at the outside location the
    // sides away from the corner move in by a line.
    const cBorderPlan plan = PlanFrameBorder(Spec(13, 4, 12), kFrame, {180, 180, 180, 180}, 100, kTwipDevice);
    ASSERT_EQ(plan.shapes.size(), 6u);
    EXPECT_EQ(plan.shapes[0].rect, (cRect{2970, 60, 3000, 2000})) << "right strip, free at its top";
    EXPECT_EQ(plan.shapes[1].rect, (cRect{60, 1970, 3000, 2000})) << "bottom strip, free at its left";
    EXPECT_EQ(plan.shapes[2].ink, cBorderInk::Outline);
    EXPECT_EQ(plan.shapes[2].rect, (cRect{30, 30, 45, 1970}));
    const cBorderPlan topLeft = PlanFrameBorder(Spec(13, 2, 3), kFrame, {180, 180, 180, 180}, 100, kTwipDevice);
    EXPECT_EQ(topLeft.shapes[0].rect.left, 75) << "middle location: 90 - 15 in";
    EXPECT_EQ(topLeft.shapes[0].rect.right, 105);
}
