// The thin control classes built from templates: the style adjustments of
// their factories, their colours, and the shade box's bevel.
#include "controls/StandardControls.h"

#include "controls/Constants.h"
#include "controls/ControlsTesting.h"
#include "platform/ksscl/Port.h"
#include "platform/testkit/TemplateItems.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

#include <gtest/gtest.h>

namespace {

using testkit::TemplateItem;

TEST_F(ControlsTest, TheFactoriesAdjustTheTemplatesStyles)
{
    struct Case {
        const char* className;
        uint32_t style;
        uint32_t built;
    };
    // The push button loses everything but WS_CHILD, and the edit field gains WS_BORDER. Both
    // expect WS_CHILD though their cases do not give it, so it is already in the style when the
    // factory adjusts it. The radio button and check box expect the bare button style, with no
    // other bit left.
    for (const Case& c : {Case{"cMeridianPushButton", BS_DEFPUSHBUTTON | WS_TABSTOP, WS_CHILD},
                          Case{"cMeridianEditText", ES_AUTOHSCROLL, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER},
                          Case{"cMeridianRadioButton", BS_AUTORADIOBUTTON | WS_TABSTOP, BS_RADIOBUTTON},
                          Case{"cMeridianCheckBox", BS_CHECKBOX, BS_AUTOCHECKBOX}}) {
        SCOPED_TRACE(c.className);
        auto dialog = Dialog({TemplateItem(c.className, 100, 4, 4, 60, 14, c.style, "Text")});
        const cView* built = dialog->FindItem(100);
        // An ASSERT, because the next line reads through the pointer.
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->GetStyle(), c.built);
    }
    auto dialog = Dialog({TemplateItem("cMeridianPushButton", 100, 4, 4, 60, 14)});
    EXPECT_STREQ(dialog->FindItem(100)->GetClassName(), "cMeridianPushButton");
    auto checks = Dialog({TemplateItem("cMeridianCheckBox", 100, 4, 4, 60, 14)});
    EXPECT_STREQ(checks->FindItem(100)->GetClassName(), "cCheckBox") << "answers as its framework base";
}

TEST_F(ControlsTest, TheTextAndPaneTakeTheSystemsColours)
{
    auto dialog = Dialog({TemplateItem("cMeridianDrawText", 100, 4, 4, 60, 10, 0, "Label"),
                          TemplateItem("cMeridianDialogPane", 110, 4, 20, 60, 40)});
    // The cast shows that the factory built this very class; a class name could not, since the
    // class answers with its base's.
    auto* text = dynamic_cast<cMeridianDrawText*>(dialog->FindItem(100));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTextColor().Resolve(), GetSysColor(COLOR_WINDOWTEXT));
    const cView* pane = dialog->FindItem(110);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetBackground(), GetSysColor(COLOR_WINDOW));
}

// The bevel goes up the left, along the top, down the right and back along
// the bottom; sunken, the two colours change places.
TEST_F(ControlsTest, ASunkenShadeBoxDrawsItsTopAndLeftInTheSecondColour)
{
    struct Case {
        bool sunken;
        uint32_t topLeft;
        uint32_t bottomRight;
    };
    // The colours set are the same in both cases, red first and blue second; only the sunken flag
    // decides which side gets which.
    for (const Case& c : {Case{false, RGB(255, 0, 0), RGB(0, 0, 255)}, Case{true, RGB(0, 0, 255), RGB(255, 0, 0)}}) {
        auto* box = new cMeridianShadeBox(&window, cRect::FromSize(20, 20, 40, 30), c.sunken, 1);
        box->SetColours(RGB(255, 0, 0), RGB(0, 0, 255));
        // The box is painted at once, so that the pixels read below are there.
        box->Refresh();
        {
            // The port lives in its own block and is gone before the box is hidden and painted
            // again.
            cPort port(*box);
            // The box is 40 by 30 with a pen of 1, so column 0 and row 0 are the top and left
            // lines, and column 39 and row 29 the right and bottom ones. Each point lies 10 along
            // its side, away from the corners where the colours meet.
            EXPECT_EQ(port.GetPixel(0, 10), c.topLeft);
            EXPECT_EQ(port.GetPixel(10, 0), c.topLeft);
            EXPECT_EQ(port.GetPixel(39, 10), c.bottomRight);
            EXPECT_EQ(port.GetPixel(10, 29), c.bottomRight);
        }
        box->SetShown(false);
        box->Refresh();
        {
            cPort port(*box);
            EXPECT_EQ(port.GetPixel(10, 0), cColor::PaletteEntry(kPaletteButtonFace)) << "a hidden box draws nothing";
        }
        // Deleted in each round, so that the next box does not share its place in the window with
        // this one.
        delete box;
    }
}

TEST_F(ControlsTest, AShadeBoxFromATemplateTakesItsFrameSunkenFlagAndPenWidth)
{
    cTemplateItem item = TemplateItem("cMeridianShadeBox", 100, 4, 4, 60, 20);
    const uint16_t words[] = {0, 0, 60, 20};
    for (size_t i = 0; i < 4; ++i) {
        // The frame's four words go into the record from byte 54 on, low byte first: the width 60,
        // at i = 2, puts 60 in byte 58 and 0 in byte 59.
        item.record[54 + 2 * i] = uint8_t(words[i]);
        item.record[55 + 2 * i] = uint8_t(words[i] >> 8);
    }
    // After the frame, which ends at byte 61, come the sunken flag and then the pen width, checked
    // below as true and 2.
    item.record[62] = 1;
    item.record[64] = 2;
    auto dialog = Dialog({item});
    auto* box = dynamic_cast<cMeridianShadeBox*>(dialog->FindItem(100));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsSunken());
    EXPECT_EQ(box->GetPenWidth(), 2);
    // The frame in the record has the item's own size, 60 by 20, so it must cover the whole box.
    EXPECT_EQ(box->GetShadeFrame(), box->GetBounds());
    // A template carries no colours, so both stay at the ink until SetColours is called.
    EXPECT_EQ(box->GetFirstColour(), kColourInk);
    EXPECT_EQ(box->GetSecondColour(), kColourInk);
}

}  // namespace
