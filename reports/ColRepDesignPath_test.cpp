// A user's path through columnar report design with the program's own
// commands, on the sample database: a new columnar report asked for and
// four fields chosen; a column's sort changed through its grid cell; the
// report saved under a name, closed and opened again by that name with the
// change; saved as a free-form report beside it; previewed; printed into a
// PDF whose text holds the headings and the records in the sorted order.
#include "records/SamplePathTesting.h"
#include "reports/ReportPathTesting.h"

#include "controls/OwnerDrawLists.h"
#include "controls/TableGrid.h"
#include "core/Length.h"
#include "documents/Constants.h"
#include "documents/LayoutChooserDlg.h"
#include "documents/ReportDesignMgrDoc.h"
#include "engine/CatalogItem.h"
#include "engine/TaskDialog.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/GuiTest.h"
#include "printing/PreviewDocument.h"
#include "printing/PreviewPane.h"
#include "printing/PrintingTesting.h"
#include "reports/ColRepDesignDoc.h"
#include "reports/ColRepMgrDoc.h"
#include "reports/ColumnDlgs.h"
#include "reports/ColumnList.h"
#include "reports/FieldSelectDlg.h"
#include "reports/ReportServices.h"
#include "reports/SavedColReport.h"

#include <string>
#include <vector>

namespace {

using reppath::ChooseFields;

class ColRepDesignPath : public rectest::SamplePathTest {
protected:
    // The program's start-up takes its length unit from the preferences;
    // the tests after this one keep the unit they started with.
    ~ColRepDesignPath() override { SetCurrentUnit(unit_); }

    // Report design entered with a new columnar report of four fields.
    void StartNewReport()
    {
        OpenSample();
        testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
            dialog.SelectRadioButton(kChooserNewColumnar);
            dialog.DoCommand(kChooserNewColumnar);
            dialog.DoCommand(kChooserOpen);
        });
        testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
            ChooseFields(dialog, {"State", "Name", "City", "Salary"});
            dialog.DoCommand(2);
        });
        Choose(uint16_t(kCmdModeBase + kModeReportDesign));
        testkit::Pump();
    }
    cReportDesignMgrDoc& Reports() const
    {
        return dynamic_cast<cReportDesignMgrDoc&>(*Current()->GetModeDocument());
    }
    cColRepMgrDoc& Manager() const { return dynamic_cast<cColRepMgrDoc&>(*Reports().GetCurrentReport()); }
    cColRepDesignDoc& Designer() const { return *Manager().GetColumnarDesigner(); }
    cColumnList& Columns() const { return Manager().GetColumnarDefinition()->GetColumnList(); }

    // Each column as its heading, number and sort.
    std::vector<std::string> ColumnTexts() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < Columns().Count(); ++i) {
            const cColumnSpec& column = *Columns().ColumnAt(i);
            texts.push_back(cString(column.heading).Bytes() + " " + std::to_string(column.columnNumber) + " " +
                            std::to_string(column.sortOrder));
        }
        return texts;
    }
    bool Stored(const char* name, uint16_t kind) const
    {
        cCatalogItem item(*Current()->GetSession(), kind);
        return item.ReadFromCatalog(name, 0, 0) == 0;
    }
    // The grid cell of the property row and grid column, double-clicked.
    void DoubleClickCell(int16_t property, int32_t gridColumn) const
    {
        cColRepGrid& grid = *Designer().GetGrid();
        int32_t row = 0;
        while (grid.PropertyOfRow(row) != property)
            ++row;
        cRect rect;
        grid.GetGrid()->CellRect(row, gridColumn, rect);
        testkit::DoubleClick(*grid.GetGrid(), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        testkit::Pump();
    }

    const uint16_t unit_ = GetCurrentUnit();
    cReportServices reports;
    cReplacement<cDocumentServices*> reportsInstalled_{SetDocumentServices, &reports};
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs printDialogs;
};

TEST_F(ColRepDesignPath, DesignedInTheGridSavedReopenedSavedAsFreeFormPreviewedAndPrinted)
{
    StartNewReport();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeColumnar);

    // One column per field in the order chosen, numbered by tens, unsorted,
    // and one grid column for each.
    EXPECT_EQ(ColumnTexts(),
              (std::vector<std::string>{"State 10 0", "Name 20 0", "City 30 0", "Salary 40 0"}));
    ASSERT_NE(Designer().GetGrid(), nullptr);
    EXPECT_EQ(Designer().GetGrid()->GetColumns().Count(), 4);
    EXPECT_TRUE(Manager().IsModified());

    // The state column sorted ascending through its sort cell's dialog.
    testkit::WhenUp<cColSortDlg>([](cColSortDlg& dialog) {
        dialog.SelectRadioButton(uint16_t(coldlg::kFirstRadio + kColumnAscending));
        dialog.DoCommand(2);
    });
    DoubleClickCell(colgrid::kSort, 0);
    EXPECT_EQ(Columns().ColumnAt(0)->sortOrder, kColumnAscending);
    testkit::WriteScreenshot(*Current()->GetDatabaseWindow(), "columnar-designer-grid");

    // Saved under a name, asked for since it never was.
    reppath::WhenSaveAsUpName("Staff by state");
    Choose(kCmdSaveReport);
    testkit::Pump();
    EXPECT_FALSE(Manager().IsModified());
    EXPECT_TRUE(Stored("Staff by state", eng::catalogkind::kColumnarReport));

    // Closed without a question and opened again by its name.
    reppath::WhenChooserUpOpen("Staff by state");
    Choose(kCmdCloseAndChooseReport);
    testkit::Pump();
    EXPECT_TRUE(TakeBoxes().empty());
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeColumnar);
    EXPECT_EQ(Manager().GetDefinition()->GetName(), "Staff by state");
    EXPECT_EQ(ColumnTexts(),
              (std::vector<std::string>{"State 10 1", "Name 20 0", "City 30 0", "Salary 40 0"}));
    EXPECT_EQ(Designer().GetGrid()->GetColumns().Count(), 4);

    // Saved as free-form under a name of its own; the columnar report stays.
    reppath::WhenSaveAsUpName("Staff sheet");
    Choose(kCmdSaveAsFreeForm);
    testkit::Pump();
    EXPECT_TRUE(Stored("Staff sheet", eng::catalogkind::kFreeFormReport));
    EXPECT_EQ(Manager().GetDefinition()->GetName(), "Staff by state");
    EXPECT_FALSE(Manager().IsModified());

    // Previewed: its first page shows.
    testkit::Screenshot preview;
    testkit::RunSoon([&] {
        printingtest::DrivePreview(dynamic_cast<cPreviewDocument*>(Current()->GetPreviewDocument()), [&](cPreviewDocument& shown) {
            shown.GetPane()->RedrawPages();
            testkit::Pump();
            preview = testkit::WriteScreenshot(*shown.GetPane(), "columnar-path-preview");
        });
    });
    Choose(kCmdPrintPreview);
    testkit::Pump();
    EXPECT_FALSE(preview.IsEmpty());

    // Printed: the headings, then the states in order.
    printDialogs.outputFile = PathOf("staff.pdf");
    Choose(kCmdPrint);
    testkit::Pump();
    const std::vector<std::string> pages = printingtest::PageTexts(printDialogs.outputFile);
    ASSERT_FALSE(pages.empty());
    const std::string& first = pages[0];
    const auto before = [&first](const std::string& a, const std::string& b) {
        const auto at = first.find(a);
        return at != std::string::npos && first.find(b, at) != std::string::npos;
    };
    EXPECT_TRUE(before("State", "Salary")) << first;
    EXPECT_TRUE(before("IA", "MA")) << first;
    EXPECT_TRUE(before("MA", "WA")) << first;
}

// Columns added and removed through the designer's commands, the grid
// following; a report the columns checks refuse is neither saved nor saved
// as free-form, and stays modified; a new report cancelled in its field
// dialog leaves the report as it was.
TEST_F(ColRepDesignPath, ColumnsComeAndGoAndAReportThatCannotRunIsNotSaved)
{
    StartNewReport();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeColumnar);

    testkit::WhenUp<cAddColumnsDlg>([](cAddColumnsDlg& dialog) {
        cListBox& fields = *dialog.FindListItem(coldlg::kColumnsList);
        for (int32_t row = 0; row < fields.GetCount(); ++row)
            fields.SetSel(row, fields.ItemText(row) == "Phone");
        dialog.DoCommand(2);
    });
    Choose(kCmdAddColumns);
    testkit::Pump();
    ASSERT_EQ(Columns().Count(), 5);
    EXPECT_EQ(Designer().GetGrid()->GetColumns().Count(), 5);

    testkit::WhenUp<cRemoveColumnsDlg>([](cRemoveColumnsDlg& dialog) {
        dialog.FindListItem(coldlg::kColumnsList)->SetSel(0, true);
        dialog.DoCommand(2);
    });
    Choose(kCmdRemoveColumns);
    testkit::Pump();
    ASSERT_EQ(Columns().Count(), 4);
    EXPECT_EQ(cString(Columns().ColumnAt(0)->heading).Bytes(), "Name");
    EXPECT_EQ(Designer().GetGrid()->GetColumns().Count(), 4);

    // A subtotal with no sorted column to break on: refused, with one
    // warning for each attempt.
    Columns().ColumnAt(2)->summaryFlags[0] = 1;
    TakeBoxes();
    boxes->Answer(kBoxAnswerOk);
    EXPECT_EQ(Manager().Save(), 0);
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_TRUE(Manager().IsModified());
    EXPECT_FALSE(Stored("Untitled Report", eng::catalogkind::kColumnarReport));
    boxes->Answer(kBoxAnswerOk);
    EXPECT_EQ(Manager().SaveAsFreeForm(), 0);
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_FALSE(Stored("Untitled Report", eng::catalogkind::kFreeFormReport));

    // The field dialog cancelled: the columns stay.
    const std::vector<std::string> before = ColumnTexts();
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) {
        ChooseFields(dialog, {"Name"});
        dialog.DoCommand(3);
    });
    boxes->Answer(kBoxAnswerNo);
    Choose(kCmdNewColumnar);
    testkit::Pump();
    EXPECT_EQ(ColumnTexts(), before);
}

}  // namespace
