// The print setup dialog from its template: the default or a chosen
// printer with its papers, bins and orientation taken on OK and not on
// Cancel, its screenshot; and F1 in the print dialogs showing their help.
#include "printing/PrintSetupDialog.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/Help.h"
#include "platform/ksscl/View.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"
#include "printing/Constants.h"
#include "printing/PrintJobDialog.h"
#include "printing/PrintingTesting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the print setup dialog with scripted picks and clicks and checks what the shared setup
// holds afterwards. The fixture adds a second printer with two papers and two bins beside the
// default one, so that a change of printer shows in the lists. Run builds, prepares and executes a
// new dialog for each script, and only the setup outlives it.
enum : uint16_t {
    kDefaultPrinter = 1058,
    kSpecificPrinter = 1059,
    kPrinterList = 1136,
    kLandscape = 1057,
    kPaperList = 1137,
    kBinList = 1138,
};

class PrintSetupDialogTest : public printingtest::PrintingTest {
protected:
    PrintSetupDialogTest()
    {
        cPrinterDescription wide;
        wide.name = "Wide Printer";
        wide.paperCodes = {kPaperA4, kPaperLegal};
        wide.defaultPaper = kPaperA4;
        wide.binCodes = {1, 2};
        // Added behind the printer already there, so it is row 1 of the printer list and the
        // default stays row 0.
        printers.printers.push_back(wide);
        // Each test starts on the default printer, Test Printer.
        setup.UseDefaultPrinter();
    }

    // Answers the command that closed the dialog: 2 for OK and 3 for Cancel.
    uint16_t Run(std::function<void(cBaseDialog&)> script)
    {
        cPrintSetupDialog dialog(nullptr, setup);
        dialog.Prepare();
        return testkit::ExecuteScripted(dialog, [&](cDialog& d) { script(static_cast<cBaseDialog&>(d)); });
    }
    // The cast to a reference throws if the item is not a combo box, so a wrong id fails the test
    // at once.
    static cComboBox& List(cBaseDialog& dialog, uint16_t id) { return dynamic_cast<cComboBox&>(*dialog.FindItem(id)); }
    static void Pick(cBaseDialog& dialog, uint16_t id, int32_t row)
    {
        // The row is set from code, so the notice a user's pick would cause is sent by hand; the
        // dialog refills its lists from it.
        List(dialog, id).SetCurSel(row);
        dialog.OnListNotify(dialog.FindItem(id));
    }

    cPrintSetup setup;
};

TEST_F(PrintSetupDialogTest, OkTakesTheChosenPrinterWithItsPaperBinAndOrientation)
{
    const uint16_t result = Run([](cBaseDialog& dialog) {
        EXPECT_EQ(dialog.GetSelectedRadio(kDefaultPrinter), kDefaultPrinter);
        EXPECT_FALSE(dialog.FindItem(kBinList)->IsEnabled()) << "the default printer has no bins";
        cString line;
        dialog.GetItemText(1088, line);
        EXPECT_EQ(line, cString("(currently Test Printer)"));
        // Selecting the button only changes its state. The command after it runs the dialog's own
        // handling, which enables the printer list.
        dialog.SelectRadioButton(kSpecificPrinter);
        dialog.DoCommand(kSpecificPrinter);
        Pick(dialog, kPrinterList, 1);
        EXPECT_EQ(List(dialog, kPaperList).GetCount(), 2) << "the papers of the printer chosen";
        EXPECT_TRUE(dialog.FindItem(kBinList)->IsEnabled());
        // Row 1 of the papers {A4, Legal} is Legal, and row 1 of the bins {1, 2} is code 2, the
        // values checked after OK. They are picked after the printer, because a change of printer
        // refills both lists.
        Pick(dialog, kPaperList, 1);
        Pick(dialog, kBinList, 1);
        // No command is needed here, as the orientation is read from the buttons on OK.
        dialog.SelectRadioButton(kLandscape);
        const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "print-setup-dialog");
        EXPECT_TRUE(shot.HasInk(shot.Bounds()));
        testkit::ClickButtonAsUser(dialog, 2);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(setup.GetDeviceName(), cString("Wide Printer"));
    EXPECT_EQ(setup.GetPaperCode(), kPaperLegal);
    EXPECT_EQ(setup.GetPaperBin(), 2);
    EXPECT_TRUE(setup.IsLandscape());
}

// The PDF file stands beside the system's printers, and alone (and the
// default) when the system has none; OK on it makes the setup print into
// a PDF file on the paper chosen.
TEST_F(PrintSetupDialogTest, ThePdfFileIsOfferedBesideThePrintersAndIsTheDefaultWithoutThem)
{
    struct Case {
        const char* name;
        bool queues;
        const char* current;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"printers", true, "(currently Test Printer)", {"Test Printer", "Wide Printer", "PDF file"}},
        {"no queues", false, "(currently PDF file)", {"PDF file"}},
    };
    for (const Case& c : cases) {
        // The queues are missing for as long as this object lives, so it is made only for the case
        // that needs it and ends with the loop's pass.
        std::optional<testkit::NoPrintQueues> none;
        if (!c.queues)
            none.emplace();
        const uint16_t result = Run([&](cBaseDialog& dialog) {
            cString line;
            dialog.GetItemText(1088, line);
            EXPECT_EQ(line, cString(c.current)) << c.name;
            cComboBox& printers = List(dialog, kPrinterList);
            std::vector<std::string> offered;
            for (int32_t i = 0; i < printers.GetCount(); ++i)
                offered.push_back(printers.ItemText(i).Bytes());
            EXPECT_EQ(offered, c.offered) << c.name;
            dialog.SelectRadioButton(kSpecificPrinter);
            dialog.DoCommand(kSpecificPrinter);
            // The PDF file is the last row in both cases: row 2 of three, or row 0 when it stands
            // alone.
            Pick(dialog, kPrinterList, printers.GetCount() - 1);
            EXPECT_GE(List(dialog, kPaperList).GetCount(), 3) << "Qt's own papers: " << c.name;
            Pick(dialog, kPaperList, 0);
            testkit::ClickButtonAsUser(dialog, 2);
        });
        EXPECT_EQ(result, 2) << c.name;
        EXPECT_TRUE(setup.IsPdfFile()) << c.name;
        // Puts the shared setup back on the default printer, so that the next case does not start
        // on the PDF file.
        setup.UseDefaultPrinter();
    }
}

TEST_F(PrintSetupDialogTest, CancelLeavesTheSetupAsItWas)
{
    const uint16_t result = Run([](cBaseDialog& dialog) {
        dialog.SelectRadioButton(kSpecificPrinter);
        // The pick shows the other printer's lists but leaves the setup alone, since only Validate
        // writes to it.
        Pick(dialog, kPrinterList, 1);
        dialog.SelectRadioButton(kLandscape);
        testkit::ClickButtonAsUser(dialog, 3);
    });
    EXPECT_EQ(result, 3);
    EXPECT_EQ(setup.GetDeviceName(), cString("Test Printer"));
    EXPECT_EQ(setup.GetPaperCode(), kPaperLetter);
    EXPECT_FALSE(setup.IsLandscape());
}

TEST_F(PrintSetupDialogTest, FOneInThePrintDialogsShowsTheirHelp)
{
    std::unique_ptr<cResourceLibrary> library = ShippedResources();
    cApplication application{library.get(), library.get()};
    cPrintDialogRecord record;
    record.setup = &setup;
    // Both dialogs are made and prepared up front, since the cases below hold references to them.
    cPrintJobDialog print(nullptr, record);
    print.Prepare();
    cPrintSetupDialog printSetup(nullptr, setup);
    printSetup.Prepare();
    struct Case {
        cBaseDialog& dialog;
        uint32_t context;
    };
    for (const Case& c : {Case{print, 49190}, Case{printSetup, 33012}}) {
        testkit::ExecuteScripted(c.dialog, [](cDialog& d) {
            // The key goes to the first control and not to the dialog's own window, so the help
            // must also come up when a control has the focus.
            testkit::PressVirtualKey(VK_F1, 0, d.GetWindow()->FirstChild());
            testkit::ClickButtonAsUser(d, 3);
        });
        // Only the last context is kept, so it is checked after each dialog and not once at the
        // end.
        EXPECT_EQ(application.GetHelp().GetLastContext(), c.context);
    }
}

}  // namespace
