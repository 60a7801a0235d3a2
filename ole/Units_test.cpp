// Twips, device units and HIMETRIC, with the zooms' rounding.
#include "ole/Units.h"

#include <gtest/gtest.h>

// Checks the conversions against worked values, since frames must keep landing on the same pixels.
// The two zoomed conversions run through tables whose failing rows print their inputs; the others
// are checked call by call. The rows cover exact values, halves at the special zooms, truncation
// at 75 % and results too large for 16 bits.
TEST(Units, TwipsToDevice)
{
    struct Case {
        int32_t twips, resolution, zoom, device;
    } cases[] = {
        {1440, 96, 100, 96},   {15, 96, 100, 1},     {7, 96, 100, 0},     {1440, 96, 200, 192},
        {1455, 96, 50, 49},    // 97 / 2 = 48.5 rounds up
        {1425, 96, 50, 48},    // 95 / 2 = 47.5 rounds up
        {1440, 96, 25, 24},    {1470, 96, 25, 25},  // 98 / 4 = 24.5 rounds up
        {1455, 96, 75, 72},    // 97 * 75 / 100 = 72.75 truncates
        {1440, 300, 100, 300}, {-1440, 96, 100, -95}, // division toward zero after the half
        {1000000, 96, 100, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TwipsToDevice(c.twips, c.resolution, c.zoom), c.device)
            << c.twips << " twips at " << c.resolution << " dpi, " << c.zoom << "%";
}

// The zoom works in reverse here, so 200 % halves and 50 % doubles. Resolution 0 gives 32767, as
// do 30000 units at 96, which would be 450000 twips.
TEST(Units, DeviceToTwips)
{
    struct Case {
        int32_t units, resolution, zoom, twips;
    } cases[] = {
        {96, 96, 100, 1440}, {1, 96, 100, 15},   {1, 300, 100, 5},  {96, 96, 200, 720},
        {1, 96, 200, 8},     // 15 / 2 = 7.5 rounds up
        {96, 96, 50, 2880},  {96, 96, 25, 5760}, {96, 96, 75, 1920}, {10, 0, 100, 32767},
        {30000, 96, 100, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceToTwips(c.units, c.resolution, c.zoom), c.twips)
            << c.units << " units at " << c.resolution << " dpi, " << c.zoom << "%";
}

// 7 twips are 0.47 of a pixel and round to 0.
TEST(Units, PixelsAndHimetric)
{
    EXPECT_EQ(TwipsToPixels(1440, 96), 96);
    EXPECT_EQ(TwipsToPixels(540, 96), 36);
    EXPECT_EQ(TwipsToPixels(7, 96), 0);
    EXPECT_EQ(HimetricToTwips(2540), 1440);
    EXPECT_EQ(HimetricToTwips(-2540), -1440);
    EXPECT_EQ(HimetricToTwips(1), 1);  // 0.57 rounds to 1
    EXPECT_EQ(TwipsToHimetric(1440), 2540);
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
}
