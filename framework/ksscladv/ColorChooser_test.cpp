// The colour chooser over an answered common dialog: what it asks, what it
// keeps, and its custom colours through a stream.
#include "framework/ksscladv/ColorChooser.h"

#include "platform/ksscl/Application.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/Stream.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace {

class ColorChooserTest : public testing::Test {
protected:
    cMemoryModule module;
    cApplication app{&module, &module};
    testkit::FakeCommonDialogs dialogs;
};

TEST_F(ColorChooserTest, TheColourChooserAnswersTheChosenColour)
{
    cColorChooser chooser;
    EXPECT_EQ(chooser.GetColor(), PALETTEINDEX(8));
    EXPECT_EQ(chooser.GetCustomColors()[15], PALETTEINDEX(0));
    EXPECT_STREQ(chooser.GetClassName(), "cDialog");  // no name of its own
    EXPECT_EQ(chooser.Execute(), kChooserCancelled);
    EXPECT_EQ(dialogs.colorRequests.back().flags, CC_RGBINIT | CC_ENABLEHOOK);  // 0x11
    EXPECT_EQ(dialogs.colorRequests.back().rgbResult, PALETTEINDEX(8));
    EXPECT_EQ(chooser.GetColor(), PALETTEINDEX(8));

    chooser.SetFlags(kColorChooserFullOpen);
    chooser.SetCentered();
    dialogs.AnswerColor(RGB(10, 20, 30), 4);
    EXPECT_EQ(chooser.Execute(), kChooserConfirmed);
    EXPECT_EQ(dialogs.colorRequests.back().flags, CC_RGBINIT | CC_ENABLEHOOK | CC_FULLOPEN);
    EXPECT_EQ(chooser.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(chooser.GetCustomColors()[4], RGB(10, 20, 30));
}

TEST_F(ColorChooserTest, CustomColoursComeBackUnchangedThroughAStream)
{
    cColorChooser written;
    dialogs.AnswerColor(RGB(1, 2, 3), 0);
    dialogs.AnswerColor(RGB(200, 100, 50), 15);
    written.Execute();
    written.Execute();
    cMemoryStream stream;
    written.WriteCustomColors(stream);
    EXPECT_EQ(stream.GetLength(), 64u);
    EXPECT_EQ(stream.GetData()[0], 1);  // little-endian colour values
    stream.Rewind();
    cColorChooser read;
    read.ReadCustomColors(stream);
    EXPECT_EQ(read.GetCustomColors(), written.GetCustomColors());
    EXPECT_EQ(read.GetCustomColors()[15], RGB(200, 100, 50));
}

}  // namespace
