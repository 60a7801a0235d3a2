// The borders and margins dialogs: what they show, the rules that enable
// their controls, and that only OK changes the frame.
#include "ole/FrameDialogs.h"

#include "ole/Constants.h"
#include "ole/OleTesting.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace {

// Drives the borders and margins dialogs as a user would, then checks the state of their controls
// and the settings left behind. A dialog is built first and then run by testkit::ExecuteScripted,
// whose callback picks, clicks and sends commands while it is open. Command 2 accepts and command
// 3 cancels, and that number comes back as the result. Combo, Choose and Click find the controls
// by id. The parsing test at the end needs no dialog and so does without the fixture.
class FrameDialogsTest : public testing::Test {
protected:
    cMemoryModule module;
    // The application is given the module's address, so the module is declared first: it is built
    // before the application and destroyed after it.
    cApplication app{&module, &module};
    cMemoryOleHost host;
};

cComboBox& Combo(cDialog& dialog, uint16_t id)
{
    // The id must name a combo box: for another kind of control the cast gives null, and the
    // reference would be taken from that.
    return *dynamic_cast<cComboBox*>(dialog.FindItem(id));
}

// A choice in a list, as the user makes it.
void Choose(cDialog& dialog, uint16_t id, int32_t index)
{
    Combo(dialog, id).SetCurSel(index);
    // The dialog is notified here by hand, after the selection is set, so its handler already
    // finds the new index.
    dialog.OnListNotify(&Combo(dialog, id));
}

void Click(cDialog& dialog, uint16_t id)
{
    auto* box = dynamic_cast<cCheckBox*>(dialog.FindItem(id));
    // The box is flipped before the command is sent, so the dialog reads the new state. A second
    // Click on the same id undoes the first.
    box->SetCheck(!box->IsChecked());
    dialog.DoCommand(id, box, 0);
}

}  // namespace

TEST_F(FrameDialogsTest, CancelLeavesTheBorderAsItWasWhateverWasTried)
{
    cBorderSpec spec;
    const cBorderSpec before = spec;
    cBorderDialog dialog(spec, false, host, 0);
    dialog.Build();
    const uint16_t result = testkit::ExecuteScripted(dialog, [](cDialog& d) {
        Choose(d, 19, 14);
        Choose(d, 23, 5);
        Click(d, 10);
        d.DoCommand(3);
    });
    EXPECT_EQ(result, 3);
    EXPECT_EQ(spec, before);
}

TEST_F(FrameDialogsTest, OkTakesTheChoicesAndAllGivesEverySide)
{
    cBorderSpec spec;
    cBorderDialog dialog(spec, false, host, 0);
    dialog.Build();
    const uint16_t result = testkit::ExecuteScripted(dialog, [](cDialog& d) {
        EXPECT_FALSE(d.FindItem(21)->IsEnabled()) << "no side: no border colour";
        EXPECT_FALSE(d.FindItem(26)->IsEnabled()) << "no pattern: no background colour";
        EXPECT_FALSE(d.FindItem(28)->IsVisible()) << "corners are for shadows";
        Click(d, 10);
        EXPECT_TRUE(dynamic_cast<cCheckBox*>(d.FindItem(12))->IsChecked());
        EXPECT_TRUE(d.FindItem(21)->IsEnabled());
        Choose(d, 21, 4);
        Choose(d, 23, 1);
        EXPECT_TRUE(d.FindItem(26)->IsEnabled());
        EXPECT_FALSE(d.FindItem(24)->IsEnabled()) << "solid needs no foreground";
        Choose(d, 26, 5);
        Choose(d, 19, 9);
        Choose(d, 17, 0);
        d.DoCommand(2);
    });
    EXPECT_EQ(result, 2);
    // In field order: border colour 4, pattern colour 0 as it was, all sides from box 10, location
    // 0, style 9, pattern 1 and background colour 5.
    EXPECT_EQ(spec, (cBorderSpec{4, 0, cBorderSpec::kAllSides, 0, 9, 1, 5}));
}

TEST_F(FrameDialogsTest, AShadowWithoutACornerBecomesBottomRight)
{
    cBorderSpec spec;
    // The left side alone names no corner, which is what makes the dialog choose one.
    spec.sides = cBorderSpec::kLeft;
    cBorderDialog dialog(spec, false, host, 0);
    dialog.Build();
    testkit::ExecuteScripted(dialog, [](cDialog& d) {
        Choose(d, 19, 14);
        EXPECT_TRUE(d.FindItem(31)->IsVisible());
        EXPECT_FALSE(d.FindItem(11)->IsVisible());
        EXPECT_TRUE(d.FindItem(21)->IsEnabled());
        d.DoCommand(2);
    });
    EXPECT_EQ(spec.style, 14);
    // 12 is right (4) plus bottom (8).
    EXPECT_EQ(spec.sides, 12);
    EXPECT_EQ(spec.backgroundColour, 1) << "no pattern keeps the background colour 1";
}

TEST_F(FrameDialogsTest, AReadOnlyFrameShowsItsSettingsWithoutOk)
{
    cBorderSpec spec;
    spec.style = 13;
    // 6 is top (2) plus right (4), the corner that radio button 29 stands for.
    spec.sides = 6;
    cBorderDialog dialog(spec, true, host, 0);
    dialog.Build();
    testkit::ExecuteScripted(dialog, [](cDialog& d) {
        EXPECT_TRUE(dynamic_cast<cRadioButton*>(d.FindItem(29))->IsChecked()) << "top-right";
        EXPECT_FALSE(d.FindItem(2)->IsEnabled());
        testkit::Pump();
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("ole-borders-dialog");
        ASSERT_FALSE(shot.IsEmpty());
        // The preview's sample frame: a black shadow at its top right.
        EXPECT_GT(shot.CountUnlike(cRect{250, 150, 360, 250}, RGB(255, 255, 255)), 100);
        d.DoCommand(3);
    });
}

TEST_F(FrameDialogsTest, TheMarginsDialogEditsInchesAndRefusesWhatIsNoMargin)
{
    cOleFrameRecord record;
    cMarginsDialog dialog(record, false);
    dialog.Build();
    const uint16_t result = testkit::ExecuteScripted(dialog, [](cDialog& d) {
        cString text;
        // The default margin of 180 twips is shown in inches: 180 / 1440 = 0.125.
        d.FindItem(10)->GetText(text);
        EXPECT_STREQ(text.Text(), "0.125");
        d.FindItem(10)->SetText("0.5");
        d.FindItem(13)->SetText("-1");
        d.DoCommand(2);
        EXPECT_TRUE(d.GetWindow()->IsVisible()) << "a negative margin keeps the dialog open";
        d.FindItem(13)->SetText("1");
        Click(d, 14);
        d.DoCommand(2);
    });
    EXPECT_EQ(result, 2);
    // 0.5 inch is 720 twips and 1 inch is 1440. The top margin was not touched and keeps its 180,
    // and the click on box 14 cleared the fit flag a new record starts with.
    EXPECT_EQ(record.marginLeft, 720);
    EXPECT_EQ(record.marginTop, 180);
    EXPECT_EQ(record.marginBottom, 1440);
    EXPECT_FALSE(record.frameFlags & kFrameFit);
}

TEST(MarginsDialog, ParsesLengthsInInches)
{
    // Spaces around a number are accepted. "23" is refused because 23 * 1440 = 33120 is more than
    // an int16_t holds.
    struct Case {
        const char* text;
        bool ok;
        int16_t twips;
    } cases[] = {{"0.125", true, 180}, {"1", true, 1440}, {" 2.5 ", true, 3600}, {"2.5 ", true, 3600},
                 {"", false, 0},       {"abc", false, 0}, {"-0.1", false, 0}, {"23", false, 0},
                 {"nan", false, 0}};
    for (const Case& c : cases) {
        int16_t twips = 0;
        EXPECT_EQ(cMarginsDialog::ParseMargin(c.text, twips), c.ok) << c.text;
        // The length is compared for accepted texts alone; what a refused text leaves in twips is
        // not laid down here.
        if (c.ok) {
            EXPECT_EQ(twips, c.twips) << c.text;
        }
    }
}
