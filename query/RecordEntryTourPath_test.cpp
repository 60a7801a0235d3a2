// A user's tour of record entry on the sample through the menus and the
// keys only: the records of one city found by typing into the form's
// fields, sorted by two fields, the current record and then the table
// printed into PDF files and read back, and landscape set in Page Setup
// seen in the preview and in the next print.
#include "query/QueryTesting.h"

#include "app/MeridianFrame.h"
#include "core/Preferences.h"
#include "platform/testkit/PdfReader.h"
#include "platform/win/Constants.h"
#include "printing/PageSetupDialog.h"
#include "printing/PreviewDocument.h"
#include "printing/PreviewPane.h"
#include "query/Constants.h"
#include "query/SortSpecDlg.h"
#include "records/TableViewDoc.h"

#include <functional>
#include <string>
#include <vector>

namespace querytest {
namespace {

using namespace query;

// The page setup dialog's landscape button.
constexpr uint16_t kLandscapeButton = 120;

class RecordEntryTourPath : public QueryTest {
protected:
    std::vector<std::string> ShownNames() const
    {
        return Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("Name"));
    }
    // File > Print with the print choice, into the file: its pages' texts.
    std::vector<testkit::PdfPage> PrintTo(const char* file, int16_t choice)
    {
        dialogs.choice = choice;
        dialogs.outputFile = PathOf(file);
        EXPECT_TRUE(testkit::ChooseMenuItem({"File", "Print..."}));
        return testkit::ReadPdf(dialogs.outputFile);
    }
    static bool Holds(const testkit::PdfPage& page, const char* text)
    {
        return page.text.find(text) != std::string::npos;
    }

    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
};

TEST_F(RecordEntryTourPath, FindACitysRecordsSortThemPrintTheRecordAndTheTableAndPreviewInLandscape)
{
    OpenSample();
    // Find: the form takes the spec; the tool bar's Retrieve runs it.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Find Records..."}));
    ASSERT_FALSE(EntryManager().IsDataCurrent()) << "the form shows the spec";
    Enter("City", "Boston");
    testkit::WriteScreenshot(*app->GetMainWindow(), "tour-find-typed");
    // F10 retrieves, with the DOS keys on.
    app->GetPreferences()->DOSAccelerators = 1;
    app->GetFrame()->ReadAcceleratorSetting();
    testkit::PressVirtualKey(VK_F10, 0, app->GetMainWindow());
    testkit::Pump();
    EXPECT_TRUE(TakeBoxes().empty());
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ada Byrne", "Tomas Reyes"}));

    // Sort by state, then by name from Z to A.
    WhenUp<cSortSpecDlg>([this](cSortSpecDlg& dialog) {
        for (const char* field : {"State", "Name"}) {
            cListBox* fields = dialog.FindListItem(sortdlg::kFieldList);
            fields->SetCurSel(fields->FindStringExact(-1, field));
            testkit::ClickButtonAsUser(dialog, sortdlg::kAdd);
        }
        dialog.DoCommand(sortdlg::kDescending);
        testkit::WriteScreenshot(*dialog.GetWindow(), "tour-sort");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Sort Records..."}));
    const std::vector<std::string> sorted = {"Tomas Reyes", "Ada Byrne"};
    EXPECT_EQ(ShownNames(), sorted);
    testkit::WriteScreenshot(*app->GetMainWindow(), "tour-found-sorted");

    // The current record, then the table, each on paper.
    const std::vector<testkit::PdfPage> record = PrintTo("tour-record.pdf", 0);
    ASSERT_EQ(record.size(), 1u);
    EXPECT_TRUE(Holds(record[0], "Tomas Reyes"));
    EXPECT_FALSE(Holds(record[0], "Ada Byrne"));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table View"}));
    ASSERT_NE(dynamic_cast<cTableEditDoc*>(EntryManager().GetRecordSet()->GetView()), nullptr);
    // Columns as wide as the form's boxes go on over a page to the right;
    // the names stand on the first.
    const std::vector<testkit::PdfPage> table = PrintTo("tour-table.pdf", 0);
    ASSERT_GE(table.size(), 1u);
    ASSERT_LE(table.size(), 2u) << "one page down for two records";
    for (const std::string& name : sorted)
        EXPECT_TRUE(Holds(table[0], name.c_str())) << name;
    EXPECT_FALSE(Holds(table[0], "Grace Holm")) << "only the records found";
    EXPECT_LT(table[0].width, table[0].height);

    // Landscape in Page Setup: the preview's pages and the next print lie
    // on their side.
    WhenUp<cPageSetupDialog>([](cPageSetupDialog& dialog) {
        dialog.SelectRadioButton(kLandscapeButton);
        dialog.DoCommand(kLandscapeButton);
        testkit::WriteScreenshot(*dialog.GetWindow(), "tour-page-setup");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Page Setup..."}));
    bool previewed = false;
    WhenPreviewUp([&](cPreviewDocument& preview) {
        const cRect page = preview.GetPane()->GetPageRect(0);
        EXPECT_GT(page.Width(), page.Height()) << "a landscape page";
        const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "tour-preview-landscape");
        EXPECT_TRUE(shot.HasInk(shot.AreaOf(*preview.GetPane())));
        previewed = true;
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Print Preview"}));
    EXPECT_TRUE(previewed);
    const std::vector<testkit::PdfPage> wide = PrintTo("tour-table-landscape.pdf", 0);
    ASSERT_FALSE(wide.empty());
    EXPECT_GT(wide[0].width, wide[0].height);
}

}  // namespace
}  // namespace querytest
