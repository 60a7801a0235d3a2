// The print dialog from its template: what it shows of the setup and the
// choices, what OK stores, numbers it refuses, and its screenshot.
#include "printing/PrintJobDialog.h"

#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/View.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"
#include "printing/Constants.h"
#include "printing/PrintingTesting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Each test gets a new fixture, hence a default setup and an empty record. Run builds and prepares
// a dialog over that record, lets the script act as the user and returns the dialog's result, so a
// test fills the record first and reads the setup and the record afterwards.
class PrintJobDialogTest : public printingtest::PrintingTest {
protected:
    // The dialog dereferences the record's setup, so it is set before any test body runs.
    PrintJobDialogTest() { record.setup = &setup; }

    uint16_t Run(std::function<void(cDialog&)> script)
    {
        cPrintJobDialog dialog(nullptr, record);
        dialog.Prepare();
        return testkit::ExecuteScripted(dialog, std::move(script));
    }

    cPrintSetup setup;
    cPrintDialogRecord record;
};

TEST_F(PrintJobDialogTest, OkStoresTheRangeCopiesCollationAndChoice)
{
    record.choices = {"Current record", "All records"};
    record.offerSetupAndPreview = false;
    const uint16_t result = Run([](cDialog& d) {
        auto& dialog = static_cast<cBaseDialog&>(d);
        EXPECT_TRUE(dialog.FindItem(1145)->IsVisible());
        // With offerSetupAndPreview false both the Setup and the Preview button must be gone.
        EXPECT_FALSE(dialog.FindItem(1024)->IsVisible());
        EXPECT_FALSE(dialog.FindItem(1033)->IsVisible());
        const auto& destinations = dynamic_cast<cComboBox&>(*dialog.FindItem(1139));
        EXPECT_EQ(destinations.ItemText(destinations.GetCurSel()), cString("Test Printer"));
        // The range has to be selected, because Validate ignores the two page fields while all
        // pages are chosen.
        dialog.SelectRadioButton(1058);
        dialog.SetItemText(1152, "2");
        dialog.SetItemText(1153, "4");
        dialog.SetItemText(1154, "3");
        dialog.CheckItem(1041);
        // Index 1 is the second of the two choices. The dialog starts at index 0, so the 1
        // expected in the record below can only come from this selection.
        dynamic_cast<cComboBox&>(*dialog.FindItem(1145)).SetCurSel(1);
        const testkit::Screenshot shot = testkit::WriteScreenshot(*d.GetWindow(), "print-dialog");
        EXPECT_FALSE(shot.IsEmpty());
        // Button 2 is OK. The fields reach the setup only when it is pressed, through Validate.
        testkit::ClickButtonAsUser(d, 2);
    });
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(setup.HasPageRange());
    EXPECT_EQ(setup.GetFromPage(), 2);
    EXPECT_EQ(setup.GetToPage(), 4);
    EXPECT_EQ(setup.GetCopies(), 3);
    EXPECT_TRUE(setup.GetCollate());
    EXPECT_EQ(record.choice, 1);
}

TEST_F(PrintJobDialogTest, WithoutChoicesTheListIsHiddenAndBadNumbersKeepItOpen)
{
    const uint16_t result = Run([](cDialog& d) {
        auto& dialog = static_cast<cBaseDialog&>(d);
        EXPECT_FALSE(dialog.FindItem(1145)->IsVisible());
        EXPECT_FALSE(dialog.FindItem(1097)->IsVisible());
        EXPECT_TRUE(dialog.FindItem(1033)->IsVisible());
        // One value for each way to fail: zero, text that is no number, and a negative number.
        for (const char* copies : {"0", "x", "-2"}) {
            dialog.SetItemText(1154, copies);
            testkit::ClickButtonAsUser(d, 2);
            // A result of 0 means the dialog has not ended, so the next value can be tried in the
            // same dialog.
            EXPECT_EQ(d.GetResult(), 0) << copies;
        }
        // Button 3 cancels. Neither the refused numbers nor the cancel may have touched the setup,
        // so copies are still 1, and the choice keeps its initial -1.
        testkit::ClickButtonAsUser(d, 3);
    });
    EXPECT_EQ(result, kPrintAnswerCancel);
    EXPECT_EQ(setup.GetCopies(), 1);
    EXPECT_EQ(record.choice, -1);
}

// Where the print goes is chosen with the keys: the system's printers and
// then the PDF file, or the PDF file alone (and chosen) with no printer.
TEST_F(PrintJobDialogTest, TheDestinationListOffersThePrintersAndThePdfFileAndTheKeysChooseOne)
{
    // One row is one dialog run: the destinations it must list, the key pressed in the list, and
    // whether the PDF file must be the one stored.
    struct Case {
        const char* name;
        bool queues;
        std::vector<std::string> offered;
        uint16_t key;  // pressed in the list before Return
        bool pdf;
    };
    // End goes to the last entry, the PDF file, and Home to the first, the printer. Without queues
    // the PDF file is the only entry, so Home lands on it as well.
    const Case cases[] = {
        {"printers, the PDF file chosen", true, {"Test Printer", "PDF file"}, VK_END, true},
        {"printers, the printer kept", true, {"Test Printer", "PDF file"}, VK_HOME, false},
        {"no queues", false, {"PDF file"}, VK_HOME, true},
    };
    for (const Case& c : cases) {
        // The guard must exist before Run, since Prepare fills the destination list. It ends with
        // the iteration, so the next case sees the queues again.
        std::optional<testkit::NoPrintQueues> none;
        if (!c.queues)
            none.emplace();
        // OK stores the destination in the setup, so each case takes a new one; otherwise a case
        // would start from the choice of the case before.
        cPrintSetup chosen;
        record.setup = &chosen;
        const uint16_t result = Run([&](cDialog& d) {
            auto& list = dynamic_cast<cComboBox&>(*static_cast<cBaseDialog&>(d).FindItem(1139));
            std::vector<std::string> offered;
            for (int32_t i = 0; i < list.GetCount(); ++i)
                offered.push_back(list.ItemText(i).Bytes());
            EXPECT_EQ(offered, c.offered) << c.name;
            // Key presses go to the window and control that have the focus, so both are made
            // active first.
            testkit::MakeActive(*d.GetWindow());
            list.Activate();
            testkit::PressVirtualKey(c.key);
            if (!c.queues)
                testkit::WriteScreenshot(*d.GetWindow(), "print-dialog-no-printer");
            // Return presses OK, which gives the result 2 checked below and stores the
            // destination.
            testkit::PressVirtualKey(VK_RETURN);
        });
        EXPECT_EQ(result, 2) << c.name;
        EXPECT_EQ(chosen.IsPdfFile(), c.pdf) << c.name;
    }
}

}  // namespace
