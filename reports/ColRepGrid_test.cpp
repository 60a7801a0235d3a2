// The columnar designer's grid: its property rows, the text of each cell as
// a table of cases, the editor a double click, Enter and the edit command
// open (a single click only moves), border drags, its printing, and
// pictures of it.
#include "reports/ColRepGrid.h"

#include "controls/ControlsTesting.h"
#include "controls/TableGrid.h"
#include "reports/ColumnList.h"

#include <gtest/gtest.h>

namespace {

namespace cg = colgrid;

// Checks the design grid and its text functions on one list of four columns that the fixture
// fills. The text tests read the list directly, while MakeGrid builds a real grid over it for the
// tests that need panes. This owner takes the designer's place: it logs each edit it is asked for
// and gives a preset answer, so a test can tell an editor that was opened from a column that was
// changed.
class cRecordingOwner : public cColRepGridOwner {
public:
    bool EditColumnProperty(int16_t property, cColumnSpec& column) override
    {
        edits.push_back({property, column.fieldId});
        return changes;
    }
    void ColumnsMoved() override { ++moves; }
    void MarkModified() override { ++modified; }

    std::vector<std::pair<int16_t, int16_t>> edits;
    // The answer of EditColumnProperty; while it is false, an opened editor must not lead to
    // MarkModified.
    bool changes = false;
    int moves = 0;
    int modified = 0;
};

class ColRepGridTest : public ControlsTest {
protected:
    ColRepGridTest()
    {
        // Fixes how dragged pixels turn into inches: at 96 to the inch, 84 pixels are 0.875 inch.
        SetScreenResolution(96, 96);
        Add(1, "Name", kColumnTypeText, 10);
        cColumnSpec& state = Add(2, "State", kColumnTypeText, 20);
        state.sortOrder = kColumnAscending;
        state.optionK = 1;
        state.breakFlags = kBreakAB;
        cColumnSpec& salary = Add(3, "Salary", kColumnTypeMoney, 30);
        // Kind 0 is a group summary and kind 7 a report summary, so the list gains the label rows
        // 10 + 0 = 10 and 10 + 7 = 17.
        salary.summaryFlags[0] = 1;
        salary.summaryFlags[7] = 1;
        // Kind 0 gets no label here, so its label cell must fall back to the default text.
        salary.summaryLabels[7] = cPersistentString("Grand total");
        salary.displayFlags |= kColumnCommas;
        salary.formatType = kColumnTypeMoney;
        salary.displayFlags |= 3;
        salary.widthMode = kWidthFixed;
        salary.displayWidth = cLength(1.5);
        salary.truncate = 1;
        salary.optionP = 1;
        // Field 0 stands for no database field. The number cell of this column shows its formula
        // as well, which names Salary by its column number, 30.
        cColumnSpec& bonus = Add(0, "Bonus", kColumnTypeNumber, 40);
        bonus.formula = cPersistentString("#30 / 10");
    }

    cColumnSpec& Add(int16_t field, const char* heading, int16_t type, int16_t number)
    {
        auto column = std::make_unique<cColumnSpec>(list, field);
        column->heading = cPersistentString(heading);
        column->fieldType = type;
        column->columnNumber = number;
        // Taken before the move: afterwards the local pointer is empty, but the column itself
        // stays where it is, so the reference remains good.
        cColumnSpec& added = *column;
        list.Append(std::move(column));
        return added;
    }

    cColRepGrid& MakeGrid()
    {
        window.SetFrame(cRect::FromSize(0, 0, 780, 320));
        auto info = std::make_unique<cTableViewInfo>(cFont());
        // With no database the grid titles its columns by their headings, so the tests need no
        // engine session.
        info->SetColumnList(GridColumnsOf(list, nullptr));
        grid = new cColRepGrid(&window, cRect::FromSize(0, 0, 760, 300), std::move(info), list, &owner);
        grid->CreatePanes();
        // The rows are those of the list at this moment; a summary switched on later needs another
        // call to get its label row.
        grid->BuildPropertyRows();
        grid->SizePanes();
        grid->RefreshAll();
        testkit::Pump();
        return *grid;
    }
    // Runs before the list, the owner and the inherited window are destroyed, so the grid never
    // outlives what it points to. A test that made no grid deletes null, which does nothing.
    ~ColRepGridTest() override { delete grid; }

    // The middle of the cell, clear of its borders. It needs the grid pane, so MakeGrid must have
    // run.
    cPoint CellPoint(int32_t row, int32_t column) const
    {
        cRect rect;
        grid->GetGrid()->CellRect(row, column, rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    cColumnList list;
    cRecordingOwner owner;
    cColRepGrid* grid = nullptr;
};

TEST_F(ColRepGridTest, RowsFollowTheSummariesInUse)
{
    cColumnList plain;
    EXPECT_EQ(PropertyRows(plain), (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Subtotal (0) and total (7) are in use: their label rows follow
    // their sets.
    EXPECT_EQ(PropertyRows(list), (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 17}));
    // Row 13 must come after 10 and before 9: label rows follow the summary kind, not the order of
    // the columns that print them.
    list.ColumnAt(0)->summaryFlags[3] = 1;
    EXPECT_EQ(PropertyRows(list), (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 9, 17}));
}

TEST_F(ColRepGridTest, CellsShowTheProperties)
{
    const cColumnSpec* name = list.ColumnAt(0);
    const cColumnSpec* state = list.ColumnAt(1);
    const cColumnSpec* salary = list.ColumnAt(2);
    const cColumnSpec* bonus = list.ColumnAt(3);
    struct Case {
        const cColumnSpec* column;
        int16_t property;
        const char* text;
    } cases[] = {
        {name, cg::kHeading, "Name"},
        {name, cg::kNumber, "10"},
        {bonus, cg::kNumber, "40: #30 / 10"},
        {name, cg::kSort, "None"},
        {state, cg::kSort, "Ascending, by keyword"},
        {name, cg::kAlignment, "Automatic"},
        {name, cg::kWidth, "Automatic"},
        {salary, cg::kWidth, "1.5\""},
        {salary, cg::kOptions, "Truncate, Page break"},
        {name, cg::kOptions, ""},
        {state, cg::kBreaks, "After break"},
        {salary, cg::kGroupSummaries, "Subtotal"},
        {salary, cg::kReportSummaries, "Total"},
        {salary, cg::kFirstLabel + 0, "Subtotal"},      // the default label
        {salary, cg::kFirstLabel + 7, "Grand total"},
        {name, cg::kFirstLabel + 7, ""},                // not printed: nothing
        {salary, cg::kFormat, "Commas 2 decimals "},
        {name, cg::kFormat, ""},
        {nullptr, cg::kHeading, ""},
        {name, 30, "N/A"},
        {name, -1, "N/A"},
    };
    // The last cases fix the edges: a missing column gives empty text, while a property outside
    // the known range, such as 30 or -1, gives "N/A".
    for (const Case& c : cases)
        EXPECT_EQ(PropertyCellText(c.column, c.property).Bytes(), c.text) << c.property;
}

TEST_F(ColRepGridTest, FormatsAreDescribedByTheFieldsType)
{
    cColumnSpec& column = *list.ColumnAt(0);
    struct Case {
        int16_t type;
        uint16_t flags;
        int16_t formatType;
        const char* text;
    } cases[] = {
        {0, 0, 0, "As stored"},
        {-1, 0, 0, "As stored"},
        {kColumnTypeDate, kColumnNoRepeats | 3, kColumnTypeDate, "Date format 3"},
        {kColumnTypeTime, kColumnNoRepeats, 0, ""},
        {kColumnTypeNumber, kColumnNoRepeats, kColumnTypeMoney, "Money "},
        {kColumnTypeText, kColumnNoRepeats | 0x1000, 0, "Upper case "},
        {kColumnTypeText, kColumnHidden, 0, "Repeat values Hidden"},
        {kColumnTypePicture, kColumnNoRepeats, 0, "Centered Middle scaled"},
        {kColumnTypePicture, kColumnHidden, 0, "Hidden"},
    };
    // All three fields are set anew for each case, so no flag carries over. Without
    // kColumnNoRepeats a text column reads "Repeat values", but a hidden picture reads "Hidden"
    // alone.
    for (const Case& c : cases) {
        column.fieldType = c.type;
        column.displayFlags = c.flags;
        column.formatType = c.formatType;
        EXPECT_EQ(PropertyCellText(&column, cg::kFormat).Bytes(), c.text) << c.type << " " << c.flags;
    }
}

TEST_F(ColRepGridTest, OpensTheEditorOfTheCellAndTakesDraggedWidths)
{
    cColRepGrid& shown = MakeGrid();
    // Ten property rows and the two label rows, 10 and 17.
    ASSERT_EQ(shown.GetRowCount(), 12);
    const testkit::Screenshot picture = testkit::WriteScreenshot(shown, "columnar-design-grid");
    EXPECT_TRUE(picture.HasInk(picture.Bounds()));

    // A single click moves the current cell only.
    shown.GetGrid()->OnCellMouseDown(CellPoint(2, 1), 0);
    EXPECT_EQ(shown.GetCurrentRow(), 2);
    EXPECT_EQ(shown.GetCurrentColumn(), 1);
    EXPECT_TRUE(owner.edits.empty());
    // A double click, Enter and the edit command open the same editor.
    shown.GetGrid()->OnCellDoubleClick(CellPoint(2, 1), 0);
    shown.GetGrid()->EnterCell(2, 1);
    shown.EditCurrentProperty(cg::kSort);
    // Row 2 is the sort row, and grid column 1 is State, whose field id is 2.
    const std::pair<int16_t, int16_t> sortOfState{cg::kSort, 2};
    EXPECT_EQ(owner.edits, (std::vector<std::pair<int16_t, int16_t>>(3, sortOfState)));
    EXPECT_EQ(owner.modified, 0);
    // The report summaries of the current column, whatever row is current.
    owner.changes = true;
    // The current row is still the sort row; the property comes from the argument and just the
    // column from the current cell.
    shown.EditCurrentProperty(cg::kReportSummaries);
    EXPECT_EQ(owner.edits.back(), (std::pair<int16_t, int16_t>{cg::kReportSummaries, 2}));
    EXPECT_EQ(owner.modified, 1);

    // A border drag sets the design width; the printed width follows only
    // a column printed as designed.
    // As the border tracker does: the grid column's width, then the news.
    shown.OnColumnResizeBegin(2, 400);
    shown.SetColumnWidth(2, 180);
    shown.OnColumnResized(2, 430);
    cColumnSpec& salary = *list.ColumnAt(2);
    EXPECT_EQ(salary.designWidth.value, 180);
    // Salary prints at a fixed width here, so the drag must leave its 1.5 inches alone.
    EXPECT_DOUBLE_EQ(salary.displayWidth.inches, 1.5);
    salary.widthMode = kWidthAsDesigned;
    shown.OnColumnResizeBegin(2, 430);
    shown.SetColumnWidth(2, 84);
    shown.OnColumnResized(2, 334);
    EXPECT_EQ(salary.designWidth.value, 84);
    EXPECT_DOUBLE_EQ(salary.displayWidth.inches, 84.0 / 96);
    // Calls the handler without really moving a column: what is checked is that the owner hears of
    // it.
    shown.OnColumnMoved(0, {0, 0});
    EXPECT_EQ(owner.moves, 1);
}

// One printed page of the grid, drawn for its picture.
class cPrintedPage : public cPane {
public:
    cPrintedPage(cView* enclosure, const cRect& frame, cTablePrintPane& printer)
        : cPane(enclosure, frame), printer_(printer)
    {
        SetBackground(RGB(255, 255, 255));
    }
    // Draws the first page whatever part needs repainting. The printer is held by reference and
    // must have its view and page count before this pane is painted.
    void Draw(cPort& port, const cRect&) override { printer_.PrintPage(port, printer_.GetPageRect(), 1, 1); }

private:
    cTablePrintPane& printer_;
};

TEST_F(ColRepGridTest, PrintsTheGridPageByPage)
{
    cColRepGrid& shown = MakeGrid();
    cColRepGridPrintPane printer(&window, cRect::FromSize(0, 0, 760, 300), shown);
    ASSERT_EQ(printer.CreateView(0, 0), 1);
    auto* printed = dynamic_cast<cColRepGrid*>(printer.GetTableView());
    ASSERT_NE(printed, nullptr);
    EXPECT_TRUE(printed->IsPrinting());
    EXPECT_EQ(printed->GetRowCount(), shown.GetRowCount());
    EXPECT_EQ(printed->GetColumns().Count(), 4);
    int32_t across = 0;
    int32_t down = 0;
    // At 500 by 400 the four columns take two pages across, while the twelve rows fit on one down.
    ASSERT_EQ(printer.CountPages(cRect::FromSize(0, 0, 500, 400), across, down), 1);
    EXPECT_EQ(across, 2);
    EXPECT_EQ(down, 1);
    auto* page = new cPrintedPage(&window, cRect::FromSize(0, 0, 500, 300), printer);
    page->Show();
    testkit::Pump();
    const testkit::Screenshot picture = testkit::WriteScreenshot(*page, "columnar-grid-printed");
    EXPECT_TRUE(picture.HasInk(picture.AreaOf(*page)));
    // The page goes before the printing ends, since painting it would call the printer again.
    delete page;
    printer.EndPrinting();
}

}  // namespace
