// The picture format: placing a picture in its frame, and its record.
#include "layout/PictureFormat.h"

#include "layout/LayoutTesting.h"

#include <gtest/gtest.h>

namespace layouttest {
namespace {

// Checks where FitPictureInFrame puts a picture rectangle for the sizing and placement codes, and
// how a format is written and read back. Format packs the three codes so that each table row can
// state its input inline; option keeps its default there and is set by hand where a test needs it.
// The tables compare whole rectangles, so position and size are checked together.
cPictureFormat Format(uint16_t sizing, uint16_t horizontal, uint16_t vertical)
{
    cPictureFormat format;
    format.sizing = sizing;
    format.horizontal = horizontal;
    format.vertical = vertical;
    return format;
}

TEST(PictureFormat, ANewFormatShrinksToFitAndCentres)
{
    const cPictureFormat format;
    EXPECT_EQ(format.sizing, 1);
    EXPECT_EQ(format.horizontal, 1);
    EXPECT_EQ(format.vertical, 1);
    EXPECT_EQ(format.option, 0);
}

TEST(PictureFormat, PicturesArePlacedInTheirFrameBySizingAndPlacement)
{
    struct Case {
        const char* name;
        cRect frame;
        cRect picture;
        cPictureFormat format;
        cRect expected;
    };
    // In the first row the room left over is 300 by 350, half of which gives the corner 150, 175.
    // The wide picture is scaled by 200/400, so its height of 100 becomes 50. Room can be
    // negative: (100 - 140) / 2 puts the overhanging picture at -20. With 7 pixels of odd room the
    // offset is 3, not 4.
    const Case cases[] = {
        {"a small picture keeps its size, centred", {0, 0, 400, 400}, {0, 0, 100, 50}, Format(1, 1, 1),
         {150, 175, 250, 225}},
        {"a wide picture shrinks by its width", {0, 0, 200, 200}, {0, 0, 400, 100}, Format(1, 0, 0), {0, 0, 200, 50}},
        {"a tall picture shrinks by its height", {0, 0, 200, 200}, {0, 0, 100, 400}, Format(1, 0, 0), {0, 0, 50, 200}},
        {"exactly as wide as the frame keeps its size", {0, 0, 200, 200}, {0, 0, 200, 100}, Format(1, 0, 0),
         {0, 0, 200, 100}},
        {"an empty picture takes the frame", {10, 10, 60, 60}, {0, 0, 0, 0}, Format(1, 1, 1), {10, 10, 60, 60}},
        {"stretched takes the frame", {10, 10, 60, 60}, {0, 0, 5, 5}, Format(2, 2, 2), {10, 10, 60, 60}},
        {"own size overhangs, centred", {0, 0, 100, 100}, {0, 0, 140, 120}, Format(0, 1, 1), {-20, -10, 120, 110}},
        {"own size overhangs, far edges", {0, 0, 100, 100}, {0, 0, 140, 120}, Format(0, 2, 2), {-40, -20, 100, 100}},
        {"odd room loses the half", {0, 0, 17, 10}, {0, 0, 10, 10}, Format(0, 1, 0), {3, 0, 13, 10}},
        {"unknown placements act as near", {0, 0, 100, 100}, {0, 0, 10, 10}, Format(0, 7, 9), {0, 0, 10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPictureInFrame(c.frame, c.picture, c.format), c.expected) << c.name;
}

TEST(PictureFormat, TheRecordIsNineBytesAndAnyVersionReadsTheSameBlock)
{
    RegisterLayoutStreamClasses();
    cPictureFormat format = Format(2, 0, 2);
    format.option = 1;
    // The version byte 1, then sizing, horizontal, vertical and option as 16-bit values with the
    // low byte first.
    const Bytes body = {1, 2, 0, 0, 0, 2, 0, 1, 0};
    EXPECT_EQ(Written([&](cStreamContext& c) { format.Write(c); }), body);
    EXPECT_EQ(*RoundTrip<cPictureFormat>(format), format);

    Bytes older = WrittenRoot(format);
    // Changes the version byte, which follows five bytes of prefix in the root form; the values
    // read must not depend on it.
    older[5] = 7;
    EXPECT_EQ(*ReadRoot<cPictureFormat>(older), format);
    ExpectEveryTruncationRefused<cPictureFormat>(WrittenRoot(format));
}

}  // namespace
}  // namespace layouttest
