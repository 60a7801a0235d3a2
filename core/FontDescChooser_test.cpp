/*
 * Opens the chooser on a descriptor while a fake stands in for the system's font dialog, then
 * checks what the dialog was given and what the descriptor holds afterwards, once for a confirmed
 * and once for a cancelled choice.
 */
#include "core/FontDescChooser.h"

#include "core/FontRegistry.h"
#include "framework/ksscladv/Constants.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Font.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/Fakes.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace {

class FontDescChooserTest : public testing::Test {
protected:
    cMemoryModule module;
    cApplication app{&module, &module};
    testkit::FakeCommonDialogs dialogs;
    // Its font and colour differ from those in the tests, so a fall back to the defaults would be
    // noticed. As a fixture member it outlives the descriptors, whose destructors still use it.
    cFontRegistry registry{cFont("Liberation Sans", 13, 0), PALETTEINDEX(8)};
};

cLogFont Chosen(const char* face, int16_t height, uint16_t weight)
{
    cLogFont font;
    font.SetFaceName(face);
    font.height = height;
    font.weight = weight;
    return font;
}

TEST_F(FontDescChooserTest, ShowsTheDescriptorsFontAndKeepsAConfirmedChoice)
{
    cFontDescriptor descriptor(cFont("Liberation Serif", 16, 0), RGB(0, 0, 128), &registry);
    cFontDescChooser chooser(nullptr, nullptr, descriptor);
    EXPECT_EQ(chooser.GetStyle(), kFontChooserEffects | kFontChooserHelp);
    // The height is negative, as in a logical font that gives the character height; the descriptor
    // reports it as 20 pixels.
    dialogs.AnswerFont(Chosen("Liberation Mono", -20, 700), RGB(200, 0, 0));
    ASSERT_EQ(chooser.Choose(), 1);
    ASSERT_FALSE(dialogs.fontsGiven.empty());
    EXPECT_STREQ(dialogs.fontsGiven.back().faceName, "Liberation Serif");
    EXPECT_EQ(dialogs.fontRequests.back().colors, RGB(0, 0, 128));
    EXPECT_STREQ(descriptor.GetFont()->GetFace().Text(), "Liberation Mono");
    EXPECT_EQ(descriptor.GetFont()->GetPixelHeight(), 20);
    EXPECT_EQ(descriptor.GetColor(), RGB(200, 0, 0));
}

TEST_F(FontDescChooserTest, ACancelledDialogLeavesTheDescriptorAlone)
{
    cFontDescriptor descriptor(cFont("Liberation Serif", 16, 0), RGB(0, 0, 128), &registry);
    cFontDescChooser chooser(nullptr, nullptr, descriptor);
    // No answer was prepared, so the fake dialog returns as cancelled.
    EXPECT_EQ(chooser.Choose(), 0);
    EXPECT_STREQ(descriptor.GetFont()->GetFace().Text(), "Liberation Serif");
    EXPECT_EQ(descriptor.GetColor(), RGB(0, 0, 128));
}

}  // namespace
