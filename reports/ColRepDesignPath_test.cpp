// A user's path through columnar report design with the program's own
// commands, on the sample database: a new columnar report asked for and
// four fields chosen; a column's sort changed through its grid cell; the
// report saved under a name, closed and opened again by that name with the
// change; saved as a free-form report beside it; previewed; printed into a
// PDF whose text holds the headings and the records in the sorted order;
// a stored report without its page bands says that nothing printed.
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
#include "printing/Constants.h"
#include "printing/PrintingTesting.h"
#include "reports/ColRepDesignDoc.h"
#include "reports/FieldFormatDlg.h"
#include "reports/ColRepMgrDoc.h"
#include "reports/ColumnDlgs.h"
#include "reports/ColumnList.h"
#include "layout/FieldSelectDlg.h"
#include "reports/ReportServices.h"
#include "core/MenuManager.h"
#include "platform/ksscl/Window.h"
#include "reports/ColOptionsPageDlg.h"
#include "reports/ColRepGridPrintDoc.h"
#include "reports/ColRepTask.h"
#include "reports/ColSummaryDlg.h"
#include "reports/DerivedColumnDlg.h"
#include "reports/SavedColReport.h"
#include "reports/StoredReportFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using reppath::ChooseFields;

// The longest run of dark pixels along a row of the PDF's first page, as a
// share of the page's width: a rule across the columns makes a long one,
// text only short ones.
double LongestDarkRun(const std::string& pdf)
{
    const std::string image = pdf + "-page";
    const std::string command = "pdftoppm -r 72 -gray -singlefile -f 1 -l 1 '" + pdf + "' '" + image + "'";
    if (std::system(command.c_str()) != 0)
        return 0;
    std::ifstream in(image + ".pgm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, most = 0;
    in >> magic >> width >> height >> most;
    in.get();
    const std::vector<char> pixels{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (magic != "P5" || width <= 0 || pixels.size() < size_t(width) * size_t(height))
        return 0;
    int longest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0, run = 0; x < width; ++x) {
            run = uint8_t(pixels[size_t(y) * size_t(width) + size_t(x)]) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return double(longest) / width;
}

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
            testkit::ClickButtonAsUser(dialog, kChooserNewColumnar);
            testkit::ClickButtonAsUser(dialog, kChooserOpen);
        });
        testkit::WhenUp<cNewColRepFieldDlg>([](cNewColRepFieldDlg& dialog) {
            EXPECT_FALSE(dialog.FindItem(2)->IsEnabled()) << "OK waits for a field";
            ChooseFields(dialog, {"State", "Name", "City", "Salary"});
            EXPECT_TRUE(dialog.FindItem(2)->IsEnabled());
            testkit::ClickButtonAsUser(dialog, 2);
        });
        ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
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

    // The grid's current cell on the column of the heading.
    void GoToColumn(const char* heading) const
    {
        for (int32_t i = 0; i < Columns().Count(); ++i)
            if (cString(Columns().ColumnAt(i)->heading).Bytes() == heading)
                Designer().GetGrid()->MoveToCell(0, Designer().GetGrid()->GetColumns().IndexOfId(Columns().ColumnAt(i)->fieldId));
    }
    cColumnSpec& Column(const char* heading) const
    {
        for (int32_t i = 0; i < Columns().Count(); ++i)
            if (cString(Columns().ColumnAt(i)->heading).Bytes() == heading)
                return *Columns().ColumnAt(i);
        throw std::runtime_error(heading);
    }
    // State sorted ascending, through the sort command on its column.
    void SortStateThroughTheMenu()
    {
        GoToColumn("State");
        testkit::WhenUp<cColSortDlg>([](cColSortDlg& dialog) {
            dialog.SelectRadioButton(uint16_t(coldlg::kFirstRadio + kColumnAscending));
            testkit::ClickButtonAsUser(dialog, 2);
        });
        Choose(kColumnEditCommands[2].command);
    }
    // The first kind of the set's summary dialog on Salary turned on, with
    // the label given; the dialog's picture kept.
    void SetSalarySummary(uint16_t command, const char* label, const char* picture = nullptr)
    {
        GoToColumn("Salary");
        testkit::WhenUp<cColSummaryDlg>([&](cColSummaryDlg& dialog) {
            // The user's click on the box, as on the screen.
            const cView& prints = *dialog.FindItem(colsum::kPrints);
            testkit::Click(prints, {6, prints.GetFrame().Height() / 2});
            EXPECT_TRUE(dialog.ItemAt(0)->IsOn()) << "the tick is the kind's";
            dialog.SetItemText(colsum::kLabel, label);
            dialog.OnTextChanged(dialog.FindEditItem(colsum::kLabel));
            if (picture) {
                testkit::Pump();
                summaryShot = testkit::WriteScreenshot(*dialog.GetWindow(), picture);
            }
            testkit::ClickButtonAsUser(dialog, 2);
        });
        Choose(command);
    }
    std::vector<std::string> PrintToPdf(const char* name)
    {
        printDialogs.outputFile = PathOf(name);
        Choose(kCmdPrint);
        return printingtest::PageTexts(printDialogs.outputFile);
    }

    testkit::Screenshot summaryShot;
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
        testkit::ClickButtonAsUser(dialog, 2);
    });
    DoubleClickCell(colgrid::kSort, 0);
    EXPECT_EQ(Columns().ColumnAt(0)->sortOrder, kColumnAscending);
    testkit::WriteScreenshot(*Current()->GetDatabaseWindow(), "columnar-designer-grid");

    // Saved under a name, asked for since it never was.
    reppath::WhenSaveAsUpName("Staff by state");
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Save Report"}));
    testkit::Pump();
    EXPECT_FALSE(Manager().IsModified());
    EXPECT_TRUE(Stored("Staff by state", eng::catalogkind::kColumnarReport));

    // Closed without a question and opened again by its name.
    reppath::WhenChooserUpOpen("Staff by state");
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Close Report and Choose..."}));
    testkit::Pump();
    EXPECT_TRUE(TakeBoxes().empty());
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeColumnar);
    EXPECT_EQ(Manager().GetDefinition()->GetName(), "Staff by state");
    EXPECT_EQ(ColumnTexts(),
              (std::vector<std::string>{"State 10 1", "Name 20 0", "City 30 0", "Salary 40 0"}));
    EXPECT_EQ(Designer().GetGrid()->GetColumns().Count(), 4);

    // Saved as free-form: the widths never measured are asked about first;
    // No keeps the report from being saved.
    TakeBoxes();
    boxes->Answer(kBoxAnswerNo);
    Choose(kCmdSaveAsFreeForm);
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_FALSE(Stored("Staff sheet", eng::catalogkind::kFreeFormReport));

    // Yes saves it under a name of its own; the columnar report stays.
    boxes->Answer(kBoxAnswerYes);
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
        testkit::ClickButtonAsUser(dialog, 2);
    });
    Choose(kCmdAddColumns);
    testkit::Pump();
    ASSERT_EQ(Columns().Count(), 5);
    EXPECT_EQ(Designer().GetGrid()->GetColumns().Count(), 5);

    testkit::WhenUp<cRemoveColumnsDlg>([](cRemoveColumnsDlg& dialog) {
        dialog.FindListItem(coldlg::kColumnsList)->SetSel(0, true);
        testkit::ClickButtonAsUser(dialog, 2);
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
        testkit::ClickButtonAsUser(dialog, 3);
    });
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Design New Report", "Columnar Report"}));
    testkit::Pump();
    EXPECT_EQ(ColumnTexts(), before);
}

// A stored report from elsewhere that lacks its page bands cannot run:
// printing it says so instead of ending without a word.
TEST_F(ColRepDesignPath, AStoredReportWithoutItsPageBandsSaysWhyNothingPrinted)
{
    OpenSample();
    {
        cEngineSession& session = *Current()->GetSession();
        cSavedColReport made(session);
        FillNewColumnarReport(made, {session.GetDatabase()->FindFieldByName("Name"),
                                     session.GetDatabase()->FindFieldByName("City")});
        cFFPartList& parts = made.GetParts();
        cFFPartList headerOnly;
        headerOnly.Append(std::make_unique<cFFPart>(*parts.At(0)));
        parts = headerOnly;
        ASSERT_EQ(made.WriteToCatalog("One band", 1, 0), 0);
    }
    reppath::WhenChooserUpOpen("One band");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    testkit::Pump();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeColumnar);
    TakeBoxes();
    printDialogs.outputFile = PathOf("one.pdf");
    Choose(kCmdPrint);
    testkit::Pump();
    const std::string nothing = Text(kPrintMessageGroup, kMessageNothingToPrint, {"One band"});
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{nothing}));
    EXPECT_FALSE(std::filesystem::exists(PathOf("one.pdf")));
    Choose(kCmdPrintPreview);
    testkit::Pump();
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{nothing}));
    EXPECT_EQ(Current()->GetPreviewDocument(), nullptr);
}

// The column edit commands of the Columns menu work on the grid's current
// column: State sorted, a subtotal and a total of Salary set through the
// summary dialog, a derived column of a tenth of Salary added; the views
// switch and switch back; the report prints with the derived values, the
// summaries and the rules under the records and before the totals.
TEST_F(ColRepDesignPath, ADerivedColumnAndSummariesFromTheMenusPrintWithRules)
{
    StartNewReport();
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeColumnar);

    // The Columns menu is in the menu bar; its edits wait for a column.
    cMenuManager& menus = *app->GetMenuManager();
    ASSERT_NE(menus.FindCommand(kCmdSwitchColumnarView), nullptr);
    EXPECT_EQ(menus.FindCommand(kCmdSwitchColumnarView)->state, 1);
    EXPECT_EQ(menus.FindCommand(kColumnEditCommands[0].command)->state, 1);
    GoToColumn("State");
    app->GetCurrentTarget()->UpdateCommands(menus);
    EXPECT_TRUE(menus.IsEnabled(kColumnEditCommands[0].command));
    EXPECT_TRUE(menus.IsEnabled(kCmdAddDerivedColumn));
    EXPECT_FALSE(menus.IsEnabled(kCmdSortSpec)) << "each column sorts itself";

    SortStateThroughTheMenu();
    EXPECT_EQ(Column("State").sortOrder, kColumnAscending);
    SetSalarySummary(kColumnEditCommands[8].command, "State total", "columnar-summary-dialog");
    EXPECT_FALSE(summaryShot.IsEmpty());
    SetSalarySummary(kColumnEditCommands[9].command, "All staff");
    const cColumnSpec& salary = Column("Salary");
    EXPECT_TRUE(salary.Prints(0));
    EXPECT_EQ(salary.summaryLabels[0].Bytes(), "State total");
    EXPECT_TRUE(salary.Prints(7));
    EXPECT_EQ(salary.summaryLabels[7].Bytes(), "All staff");
    EXPECT_EQ(std::count_if(salary.summaryFlags.begin(), salary.summaryFlags.end(), [](int16_t on) { return on; }), 2);
    // A label row for each summary in use.
    const std::vector<int16_t> rows = PropertyRows(Columns());
    EXPECT_NE(std::find(rows.begin(), rows.end(), int16_t(colgrid::kFirstLabel)), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), int16_t(colgrid::kFirstLabel + 7)), rows.end());

    // A derived column takes the next number and a formula naming Salary's.
    const int16_t next = Columns().NextColumnNumber();
    testkit::WhenUp<cDerivedColumnDlg>([next](cDerivedColumnDlg& dialog) {
        EXPECT_EQ(dialog.GetColumnNumber(), uint16_t(next));
        dialog.SetProgramText(cString("#40 / 10"));
        testkit::ClickButtonAsUser(dialog, 2);
    });
    Choose(kCmdAddDerivedColumn);
    ASSERT_EQ(Columns().Count(), 5);
    const cColumnSpec& derived = *Columns().ColumnAt(4);
    EXPECT_TRUE(derived.IsDerived());
    EXPECT_EQ(derived.columnNumber, next);
    EXPECT_EQ(derived.formula.Bytes(), "#40 / 10");
    EXPECT_EQ(derived.fieldType, kColumnTypeNumber) << "a figure, not text";
    EXPECT_EQ(Designer().GetGrid()->GetColumns().Count(), 5);
    EXPECT_TRUE(Manager().IsModified());
    testkit::Pump();
    const testkit::Screenshot grid = testkit::WriteScreenshot(*Current()->GetDatabaseWindow(), "columnar-grid-view");
    EXPECT_TRUE(grid.HasInk(grid.AreaOf(*Designer().GetGrid())));

    // The layout view and back: the caption and the shown pane follow.
    Choose(kCmdSwitchColumnarView);
    EXPECT_TRUE(Designer().IsLayoutView());
    cString title;
    Designer().GetWindow()->GetTitle(title);
    EXPECT_EQ(title.Bytes(), cString(colrep::kTextGroup, 2100).Bytes());
    EXPECT_FALSE(Designer().GetGrid()->IsVisible());
    EXPECT_EQ(menus.FindCommand(kColumnEditCommands[0].command)->state, 0) << "no column to edit in the layout";
    testkit::Pump();
    testkit::WriteScreenshot(*Current()->GetDatabaseWindow(), "columnar-layout-view");
    Choose(kCmdSwitchColumnarView);
    EXPECT_FALSE(Designer().IsLayoutView());
    Designer().GetWindow()->GetTitle(title);
    EXPECT_EQ(title.Bytes(), cString(colrep::kTextGroup, 2101).Bytes());
    EXPECT_TRUE(Designer().GetGrid()->IsVisible());

    // Printed: a tenth of each salary beside it, the labels and figures of
    // the summaries, and rules across the columns.
    const std::vector<std::string> pages = PrintToPdf("derived.pdf");
    ASSERT_FALSE(pages.empty());
    const std::string& first = pages[0];
    EXPECT_NE(first.find("State total"), std::string::npos) << first;
    EXPECT_NE(first.find("$99,250.00"), std::string::npos) << first;
    EXPECT_NE(pages.back().find("All staff"), std::string::npos) << pages.back();
    EXPECT_NE(pages.back().find("$637,700.00"), std::string::npos) << pages.back();
    EXPECT_NE(first.find("Derived"), std::string::npos) << first;
    const auto inOrder = [&first](std::initializer_list<const char*> texts) {
        size_t at = 0;
        for (const std::string text : texts) {
            if ((at = first.find(text, at)) == std::string::npos)
                return false;
            at += text.size();
        }
        return true;
    };
    EXPECT_TRUE(inOrder({"Ada Byrne", "$52,000.00", "5,200.00", "Tomas Reyes", "$47,250.00", "4,725.00"})) << first;
    // Rules under the headings, over the subtotals and doubled over the
    // total, each as wide as its column.
    EXPECT_GT(LongestDarkRun(printDialogs.outputFile), 0.08);
}

// The format cell opens the field format dialog of the column's type; the
// column takes the format on OK only, and prints in it.
TEST_F(ColRepDesignPath, AColumnsFormatCellSetsHowItsValuesPrint)
{
    StartNewReport();
    GoToColumn("Salary");
    cMenuManager& menus = *app->GetMenuManager();
    app->GetCurrentTarget()->UpdateCommands(menus);
    const uint16_t formatCommand = kColumnEditCommands[4].command;
    ASSERT_EQ(kColumnEditCommands[4].property, colgrid::kFormat);
    EXPECT_TRUE(menus.IsEnabled(formatCommand));
    const uint16_t before = Column("Salary").displayFlags;
    testkit::WhenUp<cFieldFormat2Dlg>([](cFieldFormat2Dlg& dialog) {
        dialog.SelectRadioButton(cFieldFormatDlg::kCustom);
        dialog.SetItemText(cFieldFormatDlg::kDecimalsEdit, "0");
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    Choose(formatCommand);
    EXPECT_EQ(Column("Salary").displayFlags, before) << "Cancel keeps the format";
    testkit::WhenUp<cFieldFormat2Dlg>([](cFieldFormat2Dlg& dialog) {
        dialog.SelectRadioButton(cFieldFormatDlg::kCustom);
        testkit::ClickButtonAsUser(dialog, cFieldFormatDlg::kCustom);
        dialog.CheckItem(cFieldFormatDlg::kFixedBox);
        dialog.DoCommand(cFieldFormatDlg::kFixedBox);
        dialog.SetItemText(cFieldFormatDlg::kDecimalsEdit, "0");
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(formatCommand);
    EXPECT_NE(Column("Salary").displayFlags, before);
    EXPECT_TRUE(Manager().IsModified());
    const std::vector<std::string> pages = PrintToPdf("formatted.pdf");
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("$52,000"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[0].find("$52,000.00"), std::string::npos) << "no places: " << pages[0];
}

// The options page makes a summary report: the subtotals and the total
// print, the records do not.
TEST_F(ColRepDesignPath, TheOptionsPageChangesWhatPrints)
{
    StartNewReport();
    SortStateThroughTheMenu();
    SetSalarySummary(kColumnEditCommands[8].command, "State total");
    const std::vector<std::string> before = PrintToPdf("records.pdf");
    ASSERT_FALSE(before.empty());
    EXPECT_NE(before[0].find("Ada Byrne"), std::string::npos) << before[0];

    testkit::Screenshot page;
    testkit::WhenUp<cColOptionsPageDlg>([&page](cColOptionsPageDlg& dialog) {
        EXPECT_FALSE(dialog.IsItemChecked(cColOptionsPageDlg::kSummaryReportBox));
        dialog.CheckItem(cColOptionsPageDlg::kSummaryReportBox);
        testkit::Pump();
        page = testkit::WriteScreenshot(*dialog.GetWindow(), "columnar-options-page");
        testkit::ClickButtonAsUser(dialog, 2);
    });
    Choose(kCmdReportOptions);
    EXPECT_FALSE(page.IsEmpty());
    EXPECT_EQ(Columns().reportMode, kSummaryReport);
    EXPECT_TRUE(Manager().IsModified());

    const std::vector<std::string> after = PrintToPdf("summaries.pdf");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].find("Ada Byrne"), std::string::npos) << after[0];
    EXPECT_NE(after[0].find("State total"), std::string::npos) << after[0];
    EXPECT_NE(after[0].find("$99,250.00"), std::string::npos) << after[0];

    // Cancel leaves the options as they are.
    testkit::WhenUp<cColOptionsPageDlg>([](cColOptionsPageDlg& dialog) {
        dialog.UncheckItem(cColOptionsPageDlg::kSummaryReportBox);
        testkit::ClickButtonAsUser(dialog, 3);
    });
    Choose(kCmdReportOptions);
    EXPECT_EQ(Columns().reportMode, kSummaryReport);

    // The grid prints too, as the second print choice.
    cMeridianDoc* grid = Manager().GetPrintDocument(1);
    ASSERT_NE(dynamic_cast<cColRepGridPrintDoc*>(grid), nullptr);
    const cRect sheet = cRect::FromSize(0, 0, 600, 800);
    ASSERT_EQ(grid->BeginPrinting(0, sheet), 1);
    int32_t across = 0, down = 0;
    EXPECT_EQ(grid->GetPageCount(sheet, across, down), 1);
    EXPECT_GE(across, 1);
    EXPECT_GE(down, 1);
    Manager().ChildDone(grid, 0);
}

// A report of the older stored form opens converted, as a report not saved
// yet: modified, so that leaving it asks; one that gives no column, or
// whose blocks are damaged, is refused with a warning and the report shown
// stays.
TEST_F(ColRepDesignPath, AStoredReportImportedIsANewReportNotSavedYet)
{
    StartNewReport();
    cEngineDatabase& database = *Current()->GetSession()->GetDatabase();
    storedfixture::cMemorySource stored;
    for (const char* name : {"Name", "City", "State", "Salary"})
        stored.fields.push_back({database.FindFieldByName(name), name});
    stored.table = storedfixture::Table(0, {{"Old staff", 0, 10, 0, 0}, {"Nothing", 0, 20, 0, 0},
                                            {"Broken", 0, 10, 0, 30}});
    stored.fieldTexts[10] = {"20, H(Staff name)", "30", "10, AS", "40, T"};
    stored.fieldTexts[20] = {"", "", "", ""};
    stored.blocks[30] = {1, 2, 3};
    cReplacement<cStoredReportSourceMaker> sources{
        SetStoredReportSourceMaker,
        [&stored](cEngineSession&) { return std::make_unique<storedfixture::cMemorySource>(stored); }};

    // The new report in the designer goes without being saved.
    TakeBoxes();
    boxes->Answer(kBoxAnswerNo);
    ASSERT_EQ(Reports().OpenAndShowReport("Old staff", kKindStoredTextReport, 0, 0), 1);
    ASSERT_EQ(Reports().GetCurrentType(), kReportTypeColumnar);
    EXPECT_EQ(Manager().GetDefinition()->GetName(), "Untitled Report");
    EXPECT_EQ(ColumnTexts(), (std::vector<std::string>{"State 10 1", "Staff name 20 0", "City 30 0", "Salary 40 0"}));
    EXPECT_TRUE(Column("Salary").Prints(7));
    EXPECT_EQ(Designer().GetGrid()->GetColumns().Count(), 4);
    EXPECT_TRUE(Manager().IsModified()) << "not in the catalog yet";

    // Leaving it asks; Cancel keeps it.
    TakeBoxes();
    boxes->Answer(kBoxAnswerCancel);
    EXPECT_EQ(Manager().CanClose(0, 1), 0);
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_EQ(Columns().Count(), 4);

    for (const char* refused : {"Nothing", "Broken"}) {
        TakeBoxes();
        EXPECT_EQ(Manager().ImportStoredReport(refused), 0) << refused;
        const std::vector<std::string> shown = TakeBoxes();
        ASSERT_EQ(shown.size(), 1u) << refused;
        EXPECT_EQ(shown[0], Text(7004, std::string(refused) == "Broken" ? 2124 : 2123)) << refused;
        EXPECT_EQ(Columns().Count(), 4) << refused;
    }
}

}  // namespace
