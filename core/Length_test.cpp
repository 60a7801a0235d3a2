/*
 * Pins down the numbers that the length conversions, formatting and parsing give, mostly through
 * tables of cases. The resolution and the current unit are process-wide, so the fixture sets them
 * up before a test and puts them back after it. Tests change the resolution to separate the exact
 * path at 96 per inch from the scaled one, and give the axes different values to show which one a
 * conversion used.
 */
#include "core/Length.h"

#include "platform/kssclutl/String.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Every test starts on a 96 x 96 display with the inch as the unit and
// leaves it so.
class LengthUnits : public testing::Test {
protected:
    void SetUp() override { InitLengthUnits(kUnitInch); }
    void TearDown() override
    {
        // Without this, a resolution or unit set by one test would carry over into whatever runs
        // next in the process.
        SetScreenResolution(96, 96);
        SetCurrentUnit(kUnitInch);
    }
};

TEST_F(LengthUnits, PixelsAndLayoutUnitsAtBothResolutions)
{
    enum Direction { ToLayout, ToPixels };
    struct Case {
        int32_t ppi;
        Direction direction;
        int32_t from;
        int32_t to;
    };
    // The rows at 96 per inch take the integer path, where -31 and 31 both truncate to 0. Those at
    // 120 take the scaled path, whose added half makes 1 and -1 pixel come out as 26 and -25, not
    // as mirror images.
    const Case cases[] = {
        {96, ToLayout, 1, 32},      {96, ToLayout, -3, -96},    {96, ToPixels, 31, 0},
        {96, ToPixels, -31, 0},     {96, ToPixels, -40, -1},    {96, ToPixels, 3072, 96},
        {120, ToLayout, 120, 3072}, {120, ToLayout, 1, 26},     {120, ToLayout, -1, -25},
        {120, ToPixels, 3072, 120}, {120, ToPixels, 32, 1},     {120, ToPixels, -32, -1},
        {120, ToPixels, 25, 0},     {120, ToLayout, 0, 0},      {120, ToPixels, 0, 0},
    };
    for (const Case& c : cases) {
        // The conversion uses the resolution of its own axis only.
        for (const uint16_t axis : {uint16_t(kAxisHorizontal), uint16_t(kAxisVertical), uint16_t(7)}) {
            const bool horizontal = axis == kAxisHorizontal;
            // The other axis gets 72, so a conversion that read the wrong one would miss the
            // expected value: 1 pixel at 72 per inch is 43 layout units, not 26. Axis 7 stands for
            // any nonzero word and must act as the vertical axis.
            SetScreenResolution(horizontal ? c.ppi : 72, horizontal ? 72 : c.ppi);
            const int32_t got = c.direction == ToLayout ? PixelsToLayout(c.from, axis).value
                                                        : LayoutToPixels(c.from, axis).value;
            EXPECT_EQ(got, c.to) << c.ppi << " ppi, " << (c.direction == ToLayout ? "to layout " : "to pixels ")
                                 << c.from << ", axis " << axis;
        }
    }
}

TEST_F(LengthUnits, InchesAndPixels)
{
    struct Case {
        int32_t ppi;
        double inches;
        int32_t pixels;
    };
    // -1.0 inch gives -95 because the half is added before truncation, 0.1 inch at 120 gives 12.5
    // and so 12, and 1e300 is held at the largest int32_t.
    const Case cases[] = {
        {96, 1.0, 96}, {120, 1.0, 120}, {96, -1.0, -95}, {96, 0.25, 24}, {120, 0.1, 12}, {96, 1e300, INT32_MAX},
    };
    for (const Case& c : cases) {
        SetScreenResolution(c.ppi, c.ppi);
        EXPECT_EQ(LengthToPixels(c.inches, kAxisVertical), (cPixelCoordinate{c.pixels, kAxisVertical}))
            << c.ppi << " ppi, " << c.inches;
    }
    // With 120 across and 96 down, 60 and 48 pixels are both half an inch.
    SetScreenResolution(120, 96);
    EXPECT_EQ(PixelCountToLength(60, kAxisHorizontal), cLength(0.5, kAxisHorizontal));
    EXPECT_EQ(PixelCountToLength(48, kAxisVertical), cLength(0.5, kAxisVertical));
    EXPECT_EQ(TruncateToLong(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncateToLong(-1e12), INT32_MIN);
    // Truncation goes toward zero; rounding down would give -3.
    EXPECT_EQ(TruncateToLong(-2.9), -2);
}

TEST_F(LengthUnits, FormattingInEachUnit)
{
    struct Case {
        double inches;
        uint16_t unit;
        bool withName;
        const char* text;
    };
    // The numbers 2 and 5 passed below bound the decimals: 1.0 is padded to 1.00, and 1.234567 is
    // rounded to 1.23457.
    const Case cases[] = {
        {1.0, kUnitCentimetre, true, "2.54cm"}, {1.0, kUnitInch, true, "1.00\""},  {1.0, kUnitInch, false, "1.00"},
        {0.5, kUnitCentimetre, false, "1.27"},  {1.234567, kUnitInch, true, "1.23457\""},
        {2.0, 7, true, "2.00\""},  // an unknown unit is the inch
    };
    for (const Case& c : cases) {
        // The old content shows that formatting replaces the text and does not append to it.
        cString text("old");
        cLength(c.inches, kAxisVertical).FormatIn(c.unit, text, c.withName, 2, 5);
        EXPECT_EQ(text, c.text) << c.inches << " in unit " << c.unit;
        cString number;
        // Converting first and formatting the plain number must give the same text as FormatIn.
        FormatNumberWithUnit(LengthInUnit(cLength(c.inches), c.unit), number, c.unit, c.withName, 2, 5);
        EXPECT_EQ(number, c.text);
    }
}

TEST_F(LengthUnits, ParsingKeepsTheAxisAndReportsTextThatIsNoNumber)
{
    struct Case {
        const char* text;
        uint16_t unit;
        bool number;
        double inches;
    };
    // Blanks around a number are accepted; an empty text or a trailing unit name is not. Unit 9 is
    // unknown and reads as inches, so 3 stays 3.0.
    const Case cases[] = {
        {"2.54", kUnitCentimetre, true, 1.0}, {" 1.5 ", kUnitInch, true, 1.5}, {"-5.08", kUnitCentimetre, true, -2.0},
        {"abc", kUnitInch, false, 0.0},       {"", kUnitCentimetre, false, 0.0}, {"1.5\"", kUnitInch, false, 0.0},
        {"3", 9, true, 3.0},
    };
    for (const Case& c : cases) {
        // Starting from 4.0 inches shows that a refused text really resets the length to 0.0, and
        // the vertical axis, not being the default, shows that it is kept.
        cLength length(4.0, kAxisVertical);
        EXPECT_EQ(length.ParseIn(c.unit, cString(c.text)), c.number) << c.text;
        EXPECT_DOUBLE_EQ(length.inches, c.inches) << c.text;
        EXPECT_EQ(length.axis, kAxisVertical) << c.text;
    }
    // ParseNumber does no check, so it reads the leading number of a text that ParseLength would
    // refuse.
    EXPECT_DOUBLE_EQ(ParseNumber(cString("2.5cm")), 2.5);
}

TEST_F(LengthUnits, TheCurrentUnitGovernsLaterFormatsAndParses)
{
    const cLength stored(1.0, kAxisVertical);
    cString text;
    stored.Format(text, true, 2, 5);
    EXPECT_EQ(text, "1.00\"");

    // Changing the unit leaves the stored length at 1.0 inch; only how it is shown and read
    // changes.
    SetCurrentUnit(kUnitCentimetre);
    EXPECT_EQ(GetCurrentUnit(), kUnitCentimetre);
    stored.Format(text, true, 2, 5);
    EXPECT_EQ(text, "2.54cm");
    EXPECT_DOUBLE_EQ(stored.InCurrentUnit(), 2.54);
    cLength set(0.0, kAxisVertical);
    set.SetFromCurrentUnit(2.54);
    EXPECT_EQ(set, cLength(1.0, kAxisVertical));
    EXPECT_TRUE(set.Parse(cString("5.08")));
    EXPECT_EQ(set, cLength(2.0, kAxisVertical));
    FormatNumberInCurrentUnit(3.0, text, true, 2, 5);
    EXPECT_EQ(text, "3.00cm");

    // The unknown word is replaced when it is stored, so GetCurrentUnit returns the inch and not
    // 2.
    SetCurrentUnit(2);  // a Units value edited by hand
    EXPECT_EQ(GetCurrentUnit(), kUnitInch);
    EXPECT_DOUBLE_EQ(stored.InCurrentUnit(), 1.0);
    InitLengthUnits(kUnitCentimetre);
    EXPECT_EQ(GetCurrentUnit(), kUnitCentimetre);
}

TEST_F(LengthUnits, LengthsFromAndToPixelCoordinates)
{
    const cLength length(cPixelCoordinate{96, kAxisHorizontal});
    EXPECT_EQ(length, cLength(1.0, kAxisHorizontal));
    EXPECT_EQ(length.ToPixels(), (cPixelCoordinate{96, kAxisHorizontal}));
    // Only the vertical resolution changes, so 60 pixels on that axis are now half an inch.
    SetScreenResolution(96, 120);
    EXPECT_EQ(cLength(cPixelCoordinate{60, kAxisVertical}), cLength(0.5, kAxisVertical));
    EXPECT_EQ(cLength(2.0, kAxisVertical).ToPixels(), (cPixelCoordinate{240, kAxisVertical}));
}

TEST_F(LengthUnits, PointsAndRectanglesConvertEachCoordinateOnItsAxis)
{
    const cLayoutRect inch{0, 0, 3072, 3072};
    EXPECT_EQ(LayoutRectToPixels(inch), (cPixelRect{0, 0, 96, 96}));
    SetScreenResolution(120, 120);
    EXPECT_EQ(LayoutRectToPixels(inch), (cPixelRect{0, 0, 120, 120}));
    EXPECT_EQ(PixelRectToLayout({0, 0, 120, 120}), inch);

    // On this display 120 pixels across and 72 down are each one inch, 3072 layout units. Swapping
    // the axes anywhere would give unequal coordinates.
    SetScreenResolution(120, 72);
    EXPECT_EQ(PixelRectToLayout({120, 72, 240, 144}), (cLayoutRect{3072, 3072, 6144, 6144}));
    EXPECT_EQ(LayoutRectToPixels({3072, 3072, 6144, 6144}), (cPixelRect{120, 72, 240, 144}));
    EXPECT_EQ(PixelPointToLayout({120, 72}), (cLayoutPoint{3072, 3072}));
    EXPECT_EQ(LayoutPointToPixels({3072, 3072}), (cPixelPoint{120, 72}));
    EXPECT_EQ(PixelToLayoutCoordinate({72, kAxisVertical}), (cLayoutCoordinate{3072, kAxisVertical}));
    EXPECT_EQ(LayoutToPixelCoordinate({3072, kAxisHorizontal}), (cPixelCoordinate{120, kAxisHorizontal}));
}

}  // namespace
