// The button: its caption falls back to its script name, and copies own
// their strings.
#include "layout/ButtonObject.h"

#include "layout/LayoutTesting.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"

#include <gtest/gtest.h>

namespace layouttest {
namespace {

// Checks the fallback between the button's two texts, the independence of a duplicate, and the
// painted result. The text tests need no owner list or drawing surface. The drawing test samples
// single pixels at places worked out from the button's rectangle, so it depends on the order and
// offsets in DrawShape.
TEST(Button, TheCaptionIsTheCaptionElseTheScriptNameElseNone)
{
    cButtonObject button(nullptr, cDrawAttributes(), {0, 0, 80, 25});
    EXPECT_TRUE(button.IsKind(cObjectKind::Button));
    EXPECT_EQ(button.GetCaption(), nullptr);
    button.SetScriptName("Monthly");
    EXPECT_EQ(*button.GetCaption(), "Monthly");
    button.SetCaption("Run");
    EXPECT_EQ(*button.GetCaption(), "Run");
    // The second caption takes the path that reassigns an existing string, while the first one
    // created it.
    button.SetCaption("Go");
    EXPECT_EQ(*button.GetCaption(), "Go");
    button.SetCaption(nullptr);
    EXPECT_EQ(*button.GetCaption(), "Monthly");
    button.SetScriptName(nullptr);
    EXPECT_EQ(button.GetScriptName(), nullptr);
    EXPECT_EQ(button.GetCaption(), nullptr);
}

TEST(Button, ADuplicateOwnsCopiesOfBothStrings)
{
    cButtonObject button(nullptr, cDrawAttributes(), {0, 0, 80, 25});
    button.SetScriptName("Monthly");
    button.SetCaption("Run");
    std::unique_ptr<cGraphicObject> copy = button.Duplicate();
    auto* copied = dynamic_cast<cButtonObject*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // This compares addresses, not texts: the copy must hold a string object of its own.
    EXPECT_NE(copied->GetScriptName(), button.GetScriptName());
    EXPECT_EQ(*copied->GetCaption(), "Run");
    // The copy is destroyed before the original is read again, so a string shared between them
    // would already be gone.
    copy.reset();
    EXPECT_EQ(*button.GetScriptName(), "Monthly");
    EXPECT_EQ(*button.GetCaption(), "Run");
}

class ButtonDrawing : public LayoutTest {};

TEST_F(ButtonDrawing, AButtonIsRaisedWithItsCaptionInTheMiddle)
{
    cBitmap surface(120, 40);
    cPort port(surface);
    // The button leaves a border on the bitmap, with its top at 5 and its bottom at 35. Row 5 is
    // thus the outline, row 6 the highlight (top + 1) and row 33 the shadow (bottom - 2).
    cButtonObject button(nullptr, cDrawAttributes(), {10, 5, 110, 35});
    button.SetCaption("Run");
    button.Draw(port);
    EXPECT_EQ(port.GetPixel(20, 6), RGB(255, 255, 255)) << "the highlight";
    EXPECT_EQ(port.GetPixel(20, 33), cColor::PaletteEntry(kPaletteShadow)) << "the shadow";
    EXPECT_EQ(port.GetPixel(60, 5), RGB(0, 0, 0)) << "the outline";
    // This point lies inside the edges and well left of the centred caption, so only the face
    // shows there.
    EXPECT_EQ(port.GetPixel(20, 20), cColor::PaletteEntry(kPaletteButtonFace)) << "the face";
    int32_t inked = 0;
    // The window of 30 x 16 pixels surrounds the button's centre at (60, 20). Counting pixels that
    // differ from the face avoids depending on exact glyph shapes.
    for (int32_t x = 45; x < 75; ++x)
        for (int32_t y = 12; y < 28; ++y)
            inked += port.GetPixel(x, y) != cColor::PaletteEntry(kPaletteButtonFace);
    EXPECT_GT(inked, 10) << "the caption";
}

}  // namespace
}  // namespace layouttest
