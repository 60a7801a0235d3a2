// The page setup dialog from its template: what it shows, margins that do
// not fit, a paper and orientation chosen, Cancel, and its screenshot.
#include "printing/PageSetupDialog.h"

#include "core/Length.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/View.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"
#include "printing/Constants.h"
#include "printing/PrintingTesting.h"

#include <gtest/gtest.h>

namespace {

// Runs the dialog on a cPrinterInfo under a script that plays the user, then checks that
// information once the dialog is gone. The fixture fixes resolution, unit and bin codes, so the
// expected texts and row counts do not depend on the machine.
class PageSetupDialogTest : public printingtest::PrintingTest {
protected:
    PageSetupDialogTest()
    {
        SetScreenResolution(96, 96);
        SetCurrentUnit(kUnitInch);
        printers.printers.front().binCodes = {1, 4, 99};  // 99 has no name
    }

    uint16_t Run(std::function<void(cBaseDialog&)> script)
    {
        cPageSetupDialog dialog(nullptr, info);
        // The controls are empty of printer data until Prepare has run, so it comes before the
        // script.
        dialog.Prepare();
        return testkit::ExecuteScripted(dialog, [&](cDialog& d) { script(static_cast<cBaseDialog&>(d)); });
    }

    cPrinterInfo info;
};

TEST_F(PageSetupDialogTest, MarginsThatDoNotFitKeepItOpenAndOkTakesPaperOrientationAndMargins)
{
    const uint16_t result = Run([&](cBaseDialog& dialog) {
        auto& paper = dynamic_cast<cComboBox&>(*dialog.FindItem(130));
        auto& bins = dynamic_cast<cComboBox&>(*dialog.FindItem(140));
        EXPECT_EQ(paper.GetCount(), 3);
        // Of the codes 1, 4 and 99 the last has no name and gets no row.
        EXPECT_EQ(bins.GetCount(), 2);
        EXPECT_EQ(dialog.GetSelectedRadio(110), 110);
        auto& setupDialog = dynamic_cast<cPageSetupDialog&>(dialog);
        ASSERT_NE(setupDialog.GetPortraitPicture(), nullptr);
        EXPECT_TRUE(setupDialog.GetPortraitPicture()->IsVisible());
        EXPECT_FALSE(setupDialog.GetLandscapePicture()->IsVisible());
        cString left;
        dialog.GetItemText(150, left);
        EXPECT_EQ(left, cString("0.50"));
        testkit::WriteScreenshot(*dialog.GetWindow(), "page-setup-dialog");

        // Each margin is within the paper's width, but together they leave no room, so OK is
        // refused with one message.
        dialog.SetItemText(150, "4.25");
        dialog.SetItemText(160, "4.25");
        testkit::ClickButtonAsUser(dialog, 2);
        // A result of 0 means the dialog is still open.
        EXPECT_EQ(dialog.GetResult(), 0);
        EXPECT_EQ(boxes.Shown().size(), 1u);

        // The left field still holds 4.25 from the refused try; only the right one has to shrink.
        dialog.SetItemText(160, "1");
        dialog.SetItemText(170, "lots");  // put back to the half inch
        paper.SetCurSel(2);
        // Setting the row alone does not change the working copy; the notification makes the
        // dialog take the row's code.
        dialog.OnListNotify(&paper);
        dialog.SelectRadioButton(120);
        // The orientation is stored and the picture changed by the command, not by marking the
        // radio button.
        dialog.DoCommand(120);
        EXPECT_TRUE(setupDialog.GetLandscapePicture()->IsVisible()) << "the picture follows the orientation";
        EXPECT_FALSE(setupDialog.GetPortraitPicture()->IsVisible());
        testkit::ClickButtonAsUser(dialog, 2);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(info.GetPrinterSetup()->GetPaperCode(), kPaperA4);
    EXPECT_TRUE(info.IsLandscape());
    EXPECT_EQ(info.GetMargins()[0].inches, 4.25);
    EXPECT_EQ(info.GetMargins()[1].inches, 1.0);
    EXPECT_EQ(info.GetMargins()[2].inches, 0.5);
    EXPECT_EQ(boxes.Shown()[0].text,
              "The margins are too large for the paper. Make them smaller and try again.");
}

TEST_F(PageSetupDialogTest, CancelLeavesThePrinterInformationAsItWas)
{
    const uint16_t result = Run([](cBaseDialog& dialog) {
        dialog.SetItemText(150, "2");
        dialog.SelectRadioButton(120);
        // This writes landscape into the working copy's printer setup at once, so the check after
        // Cancel also proves that the copy does not share its setup with info.
        dialog.DoCommand(120);
        testkit::ClickButtonAsUser(dialog, 3);
    });
    EXPECT_EQ(result, 3);
    EXPECT_EQ(info.GetMargins()[0].inches, 0.5);
    EXPECT_FALSE(info.IsLandscape());
}

}  // namespace
