// The table control over a real result set: status codes and the order of
// the owner's hooks, the current cell moved by keys, mouse and row markers
// (with wrapping), in-cell editing moved on by Enter, Tab and arrows,
// column drags with their one-level undo, width modes, and what the
// screenshots show.
#include "controls/TableView.h"

#include "controls/TableGrid.h"
#include "controls/TablePanes.h"
#include "controls/TableTesting.h"
#include "controls/TableTrackers.h"
#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// Rows 0 to 29 and columns 0 to 7 exist here, so 30 and 8 are the first bad numbers. An unknown
// column id is answered with the same status as a bad column position.
TEST_F(TableTest, StatusCodesAnswerBadRowsColumnsAndActions)
{
    AddRecords(30);
    MakeTable(30);
    int32_t id = 0;
    struct Case {
        const char* what;
        uint16_t status;
        uint16_t expected;
    };
    // The calls run here, in this order, while the array is filled; the loop below just compares
    // the stored answers. They all work on one table, so a new case must not leave it in a state
    // that changes the answers after it.
    const Case cases[] = {
        {"GoToCell past the rows", table->GoToCell(30, 0), kTableBadRow},
        {"GoToCell of no column", table->GoToCell(0, 8), kTableBadColumn},
        {"MoveToCell past the rows", table->MoveToCell(31, 0), kTableBadRow},
        {"MoveToCellById of an unknown id", table->MoveToCellById(0, 999), kTableBadColumn},
        {"SetCurrentCell of no column", table->SetCurrentCell(0, -1), kTableBadColumn},
        {"enter a cell of an unknown id", table->CellActionById(0, 999, 0), kTableBadColumn},
        {"an unknown action", table->CellActionById(0, 1, 7), kTableBadAction},
        {"accept without an edit", table->CellActionById(0, 1, 1), 0},
        {"a point below the rows", table->ColumnIdAtPoint({5, 31 * table->GetRowHeight() + 2}, id), kTableNotOverCell},
        {"repaint past the rows", Grid().RepaintRange(0, 0, 30, 0), kTableBadLastRow},
        {"repaint of no column", Grid().RepaintRange(0, 0, 0, 8), kTableBadLastColumn},
        {"a width of no column", table->SetColumnWidth(8, 50), kTableBadColumn},
        {"a move to no column", table->MoveColumn(8, 0), kTableBadTarget},
        {"a move from no column", table->MoveColumn(0, 8), kTableBadSource},
        {"an unknown width mode", table->SetColumnWidths(4, 0, 1.0), kTableBadAction},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.status, c.expected) << c.what;
    // TakeCalls hands out the hooks called since it was last asked and starts a new list, so an
    // empty answer here covers all the cases above.
    EXPECT_EQ(table->TakeCalls(), Calls()) << "accepting without an edit asks no hook";
}

// Left and Right wrap inside their row, while Up and Down stop at the first and last row instead
// of wrapping.
TEST_F(TableTest, KeysMoveTheCurrentCellAndWrapAtTheRowsEnds)
{
    AddRecords(5);
    MakeTable(5);
    struct Step {
        uint16_t key;
        uint16_t flags;
        int32_t row, column;
    };
    // The steps form one walk from cell (0, 0): each starts where the one before it ended, so a
    // step put in or taken out changes the cells expected after it.
    const Step steps[] = {
        {VK_LEFT, 0, 0, 7},  {VK_RIGHT, 0, 0, 0}, {VK_UP, 0, 0, 0},   {VK_DOWN, 0, 1, 0},
        {VK_TAB, 0, 1, 1},   {VK_TAB, kKeyShift, 1, 0}, {VK_DOWN, 0, 2, 0}, {VK_DOWN, 0, 3, 0},
        {VK_DOWN, 0, 4, 0},  {VK_DOWN, 0, 4, 0},
    };
    for (const Step& s : steps) {
        // A key that cannot move the cell, such as Up on row 0, is still answered with 1, as
        // handled.
        EXPECT_EQ(Grid().HandleKey(s.key, s.flags), 1);
        EXPECT_EQ(Grid().GetCurrentRow(), s.row) << s.key;
        EXPECT_EQ(Grid().GetCurrentColumn(), s.column) << s.key;
        EXPECT_TRUE(Grid().IsMarkShown());
    }
    const Calls calls = table->TakeCalls();
    // CanLeaveCell is given the cell to go to, not the one being left: Left from (0, 0) wraps to
    // column 7 and asks about 0 7.
    EXPECT_EQ(calls.front(), "CanLeaveCell 0 7");
    // Ten steps less the two that stay where they are, Up on row 0 and the last Down on row 4,
    // leave eight questions.
    EXPECT_EQ(calls.size(), 8u) << "Up on row 0 and Down on the last row ask nothing";
}

TEST_F(TableTest, TheOwnerRefusingALeaveKeepsTheCellAndTheEdit)
{
    AddRecords(5);
    MakeTable(5);
    // Action 0 opens an edit. The action takes a column id, while the grid's own calls count
    // columns by position, so the id is looked up from position 2 first.
    table->CellActionById(1, table->GetColumns().At(2)->GetId(), 0);
    ASSERT_TRUE(Grid().IsEditing());
    // The refuse map holds, by hook name, the status that the hook is to answer with. Any status
    // but 0 stops the move, and MoveCurrentCell hands it on unchanged, as 44 here.
    table->refuse["CanLeaveCell"] = 44;
    EXPECT_EQ(Grid().MoveCurrentCell(3, 3), 44);
    EXPECT_TRUE(Grid().IsEditing());
    // The refusal must come before anything is torn down: the edit is still open on the cell it
    // was entered in, not on the target (3, 3).
    EXPECT_EQ(Grid().GetActiveRow(), 1);
    EXPECT_EQ(Grid().GetActiveColumn(), 2);
}

// The same press does two things, depending on where the mark is: on another cell it moves the
// mark, on the current cell it opens the edit.
TEST_F(TableTest, ClicksMoveTheMarkAndASecondClickEdits)
{
    AddRecords(30);
    MakeTable(30);
    const cPoint inside = CellPoint(2, 1);
    Grid().DoMouseDown(inside, kMouseInside);
    EXPECT_EQ(Grid().GetCurrentRow(), 2);
    EXPECT_EQ(Grid().GetCurrentColumn(), 1);
    EXPECT_FALSE(Grid().IsEditing());
    Grid().DoMouseDown(inside, kMouseInside);
    EXPECT_TRUE(Grid().IsEditing());
    // DoMouseDown takes a point of the pane, but CanClickCell is told the point in the panorama,
    // so the expected text needs the converted one.
    const cPoint panorama = Grid().PointToPanorama(inside);
    // Both clicks ask CanClickCell first. The first then asks to leave for (2, 1); the second
    // stays in the cell, so it asks CanEnterCell and no CanLeaveCell.
    EXPECT_EQ(table->TakeCalls(), (Calls{"CanClickCell " + std::to_string(panorama.x) + " " + std::to_string(panorama.y),
                                         "CanLeaveCell 2 1",
                                         "CanClickCell " + std::to_string(panorama.x) + " " + std::to_string(panorama.y),
                                         "CanEnterCell 2 1"}));

    // OnCellMouseDown is called directly and takes panorama points. The first point lies below the
    // 30 rows, the second to the right of the last column.
    EXPECT_EQ(Grid().OnCellMouseDown({5, 31 * table->GetRowHeight()}, kMouseInside), kTableNotOverCell);
    EXPECT_EQ(Grid().OnCellMouseDown({table->GetColumns().TotalWidth() + 1, 5}, kMouseInside), kTableNotOverCell);
    table->refuse["CanClickCell"] = 9;
    // A refused click gives the hook's own status back to the caller.
    EXPECT_EQ(Grid().OnCellMouseDown(Grid().PointToPanorama(CellPoint(4, 4)), kMouseInside), 9);
}

TEST_F(TableTest, AMarkerPressMovesToItsRowInTheFirstVisibleColumn)
{
    AddRecords(30);
    // At 240 pixels the columns do not all fit, so going to column 5 has to scroll the grid
    // sideways.
    MakeTable(30, cRect::FromSize(0, 0, 240, 300));
    table->GoToCell(0, 5);
    const int32_t column = Grid().FirstVisibleColumn();
    // Without this the test could pass for the wrong reason: with nothing scrolled, the first
    // visible column would just be column 0.
    ASSERT_GT(column, 0);
    cMarkerPane& marker = *table->GetMarker();
    // Three pixels below the top edge of row 7. The view still starts at row 0, so the pane's y
    // can be worked out from the row height alone.
    marker.DoMouseDown({5, 7 * table->GetRowHeight() + 3}, kMouseInside);
    EXPECT_EQ(Grid().GetCurrentRow(), 7);
    EXPECT_EQ(Grid().GetCurrentColumn(), column);
    EXPECT_EQ(marker.GetMarkedRow(), 7);
}

// One long run over a single table. Later blocks rely on the cell and the edits left by earlier
// ones, so the order of the blocks matters.
TEST_F(TableTest, EditsMoveOnWithEnterTabAndArrowsHandingTheirTextsOver)
{
    AddRecords(8);
    MakeTable(8);
    const int32_t lastId = table->GetColumns().At(7)->GetId();
    table->GoToCell(2, 0);
    Grid().SetCurrentCell(2, 0);
    // With no edit open, Enter goes to the grid and opens one in the current cell. Once it is
    // open, the keys are sent to the edit field instead.
    ASSERT_EQ(Grid().HandleKey(VK_RETURN, 0), 1);
    ASSERT_TRUE(Grid().IsEditing());
    cString text;
    Grid().GetEditField()->GetText(text);
    // The field starts with the text that the cell shows.
    EXPECT_STREQ(text.Text(), "Row 2");
    table->TakeCalls();

    for (int press = 0; press < 3; ++press) {
        Grid().GetEditField()->SetText(("typed " + std::to_string(press)).c_str());
        // The modified mark decides whether a text is handed over when the edit moves on, so the
        // test sets it as typing would.
        Grid().GetEditField()->SetModify(true);
        Grid().NextRow();
    }
    // The presses accept rows 2, 3 and 4, and each opens the edit one row further down, so the
    // edit ends in row 5.
    EXPECT_EQ(Grid().GetActiveRow(), 5);
    EXPECT_EQ(table->edits.size(), 3u);
    // Edits are kept by row and column id. Press 0 typed into row 2, so press 2 typed into row 4.
    EXPECT_EQ(table->edits.at({4, table->GetColumns().At(0)->GetId()}), "typed 2");

    // Escape gives the edit up: its text is handed over to no row, and the
    // mark shows on the cell again.
    Grid().GetEditField()->SetText("given up");
    Grid().GetEditField()->SetModify(true);
    table->TakeCalls();
    EXPECT_EQ(Grid().GetEditField()->HandleKey(VK_ESCAPE, 0), 1);
    EXPECT_FALSE(Grid().IsEditing());
    EXPECT_TRUE(Grid().IsMarkShown());
    EXPECT_EQ(Grid().GetCurrentRow(), 5);
    EXPECT_EQ(Grid().GetCurrentColumn(), 0);
    EXPECT_FALSE(table->edits.contains({5, table->GetColumns().At(0)->GetId()}));
    // Escape asks CanEndEdit, not CanAcceptEdit, and then CanLeaveCell with the cell's own
    // position, because the mark returns to the same cell.
    EXPECT_EQ(table->TakeCalls(), (Calls{"CanEndEdit 5 0", "CanLeaveCell 5 0"}));

    // An unmodified edit hands nothing over.
    ASSERT_EQ(Grid().HandleKey(VK_RETURN, 0), 1);
    ASSERT_TRUE(Grid().IsEditing());
    table->TakeCalls();
    // The edit is in column 0, so going back one column wraps to column 7 and stays in row 5.
    Grid().GetEditField()->HandleKey(VK_TAB, kKeyShift);
    EXPECT_EQ(Grid().GetActiveColumn(), 7) << "Shift+Tab wraps to the last column";
    Grid().GetEditField()->HandleKey(VK_RETURN, 0);
    EXPECT_EQ(Grid().GetActiveColumn(), 0) << "Enter in the last column goes to the first";
    EXPECT_EQ(Grid().GetActiveRow(), 5);
    // Moving an edit on asks first about the cell to be closed and then about the one to be
    // opened. No SetCellText stands between them, since neither text was modified, and
    // CanLeaveCell is not asked while editing goes on.
    EXPECT_EQ(table->TakeCalls(), (Calls{"CanAcceptEdit 5 0", "CanEnterCell 5 7", "CanAcceptEdit 5 7",
                                         "CanEnterCell 5 0"}));
    EXPECT_FALSE(table->edits.contains({5, lastId}));

    // A typed text goes over once on the way out, to the row it was typed
    // in, before that row is left.
    Grid().GetEditField()->SetText("last");
    Grid().GetEditField()->SetModify(true);
    // Moving the current cell ends the edit by accepting it, so no separate accept is needed
    // before a move.
    EXPECT_EQ(Grid().MoveCurrentCell(6, 6), 0);
    EXPECT_FALSE(Grid().IsEditing());
    EXPECT_TRUE(Grid().IsMarkShown());
    // The text is stored before CanLeaveCell is asked. The first two calls name the edited cell
    // (5, 0), the last one the target (6, 6).
    EXPECT_EQ(table->TakeCalls(), (Calls{"CanAcceptEdit 5 0",
                                         "SetCellText 5 " + std::to_string(table->GetColumns().At(0)->GetId()),
                                         "CanLeaveCell 6 6"}));
    EXPECT_EQ(table->edits.at({5, table->GetColumns().At(0)->GetId()}), "last");
    EXPECT_FALSE(table->edits.contains({6, table->GetColumns().At(0)->GetId()}));

    // Cancelling drops the text and moves on.
    table->CellActionById(6, table->GetColumns().At(6)->GetId(), 0);
    // Row 6 has no entry in edits yet, so an entry found there afterwards could come from this
    // text alone.
    Grid().GetEditField()->SetText("dropped");
    Grid().GetEditField()->SetModify(true);
    // Action 2 gives up the open edit, whichever cell it is in, and then goes to the cell named in
    // the call.
    EXPECT_EQ(table->CellActionById(1, table->GetColumns().At(1)->GetId(), 2), 0);
    EXPECT_FALSE(table->edits.contains({6, table->GetColumns().At(6)->GetId()}));
    EXPECT_EQ(Grid().GetCurrentRow(), 1);

    // The current cell is (1, 1) after the cancel. A refused entry must leave no half-open field
    // there, and the mark must show again.
    table->refuse["CanEnterCell"] = 3;
    table->TakeCalls();
    EXPECT_EQ(Grid().EnterCell(1, 1), 3);
    EXPECT_FALSE(Grid().IsEditing());
    EXPECT_TRUE(Grid().IsMarkShown());
}

// Drags a header tracker from one x to another, at the header's middle.
void Drag(cTableView& table, int32_t fromX, int32_t toX)
{
    // Plays the part of the mouse: a press makes the tracker, two moves pass through the middle of
    // the way, and the release carries no button flag.
    cColumnHeaderPane& header = *table.GetHeader();
    const int32_t y = table.GetHeaderHeight() / 2;
    header.DoMouseDown({fromX, y}, kMouseInside | kMouseButtonHeld);
    cTracker* tracker = header.GetTracker();
    // ASSERT leaves just this helper when it fails; the test that called it runs on.
    ASSERT_NE(tracker, nullptr);
    tracker->BeginTracking({fromX, y}, kMouseButtonHeld);
    tracker->ContinueTracking({(fromX + toX) / 2, y}, kMouseButtonHeld);
    tracker->ContinueTracking({toX, y}, kMouseButtonHeld);
    tracker->EndTracking({toX, y}, 0);
    // Leaves the header without a tracker, so that the check above cannot be met on the next drag
    // by the tracker of this one.
    header.SetCurrentTracker(nullptr);
}

// A width of 20 or less is not taken: the column keeps the width it had, instead of being held at
// the minimum.
TEST_F(TableTest, ResizeDragsKeepTheMinimumWidth)
{
    AddRecords(3);
    MakeTable(3);
    cTableColumnList& columns = table->GetColumns();
    // The edges are read once, before the first drag, so the drop points do not shift as the
    // column changes.
    const int32_t left = columns.At(1)->GetLeft();
    const int32_t right = columns.At(1)->GetRight();
    struct Case {
        int32_t dropX;
        int32_t width;
    };
    // Dropping at left + 20 leaves the old width and left + 21 gives 21. The third case drags the
    // narrowed column back out to its first border, and the last sets 90.
    const Case cases[] = {{left + 20, right - left}, {left + 21, 21}, {right, right - left}, {left + 90, 90}};
    for (const Case& c : cases) {
        // Read again for each case, since the drag has to start on the border where the last one
        // left it.
        const int32_t border = columns.At(1)->GetRight();
        table->TakeCalls();
        Drag(*table, border, c.dropX);
        EXPECT_EQ(columns.At(1)->GetWidth(), c.width) << c.dropX;
        // The columns stay joined: the next column starts where the resized one now ends.
        EXPECT_EQ(columns.At(2)->GetLeft(), columns.At(1)->GetRight());
        const Calls calls = table->TakeCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "OnLayoutChanged") << "the owner hears of every drag, even one that changes nothing";
    }
}

TEST_F(TableTest, AMoveDragCanBeUndoneOnce)
{
    AddRecords(3);
    MakeTable(3);
    cTableColumnList& columns = table->GetColumns();
    const int32_t nameId = columns.At(0)->GetId();
    const int32_t dayId = columns.At(3)->GetId();
    Grid().SetCurrentCell(1, 0);
    // Ten pixels into the title is clear of the border, where a press would start a resize. The
    // drop lands in column 3, so column 0 goes there and columns 1 to 3 each move one place left.
    Drag(*table, columns.At(0)->GetLeft() + 10, columns.At(3)->GetLeft() + 5);
    EXPECT_EQ(columns.At(3)->GetId(), nameId);
    EXPECT_EQ(columns.At(2)->GetId(), dayId);
    EXPECT_EQ(Grid().GetCurrentColumn(), 3) << "the current cell goes with its column";
    EXPECT_TRUE(table->GetLayoutHolder().IsChanged());

    // Puts the recorded layout back and drops the record, which is why the second call further
    // down finds nothing to undo.
    table->ApplyViewInfo();
    EXPECT_EQ(table->GetColumns().At(0)->GetId(), nameId);
    EXPECT_EQ(table->GetColumns().At(3)->GetId(), dayId);
    EXPECT_FALSE(table->GetLayoutHolder().IsChanged());
    table->ApplyViewInfo();
    EXPECT_EQ(table->GetColumns().At(0)->GetId(), nameId) << "a second undo does nothing";

    // Dropped on its own title, or outside the header: nothing moves.
    table->TakeCalls();
    Drag(*table, columns.At(2)->GetLeft() + 10, columns.At(2)->GetLeft() + 20);
    // Unlike a resize that changes nothing, a move dropped on its own title calls no hook at all.
    EXPECT_EQ(table->TakeCalls(), Calls());
    Drag(*table, columns.At(0)->GetLeft() + 10, 100000);
    EXPECT_EQ(columns.At(0)->GetId(), nameId);
}

// Mode 1 gives all columns one width, mode 2 multiplies the widths they have, and mode 3 works out
// a width for each, with the second argument as its lower limit.
TEST_F(TableTest, WidthModesAndTheFontUndo)
{
    AddRecords(3);
    MakeTable(3);
    cTableColumnList& columns = table->GetColumns();
    columns.At(0)->SetWidth(75);
    EXPECT_EQ(table->SetColumnWidths(2, 0, 1.5), 0);
    // 75 times 1.5 is 112.5, and the fraction is dropped.
    EXPECT_EQ(columns.At(0)->GetWidth(), 112);
    EXPECT_EQ(table->SetColumnWidths(1, 33, 0), 0);
    EXPECT_EQ(columns.At(5)->GetWidth(), 33);
    table->SetColumnWidths(3, 0, 0);
    // The width without a lower limit, so that the 200 that follows is seen to come from the
    // limit.
    const int32_t bare = columns.At(0)->GetWidth();
    EXPECT_GT(bare, 20);
    table->SetColumnWidths(3, 200, 0);
    EXPECT_EQ(columns.At(0)->GetWidth(), 200);
    EXPECT_TRUE(columns.WidthsFixed());
    EXPECT_FALSE(table->GetLayoutHolder().IsChanged()) << "width modes record nothing";

    EXPECT_EQ(table->MoveColumn(3, 3), 0);
    EXPECT_TRUE(table->GetLayoutHolder().IsChanged()) << "a move onto itself still records the layout";
    // Clears the record left by the move, so that the undo below can only bring back what the font
    // change recorded.
    table->ClearLayoutChanged();

    // A bigger font doubles the widths; its undo brings font and widths back.
    columns.At(0)->SetWidth(100);
    const int16_t oldHeight = table->GetViewInfo().GetCellFont()->GetFont()->GetPixelHeight();
    const int16_t oldRow = table->GetRowHeight();
    // Twice the old pixel height, so the widths are expected to grow by the same factor, from 100
    // to 200.
    const cFont big(cFont().GetFace().Text(), int16_t(oldHeight * 2));
    table->LayoutColumns(&big, 0x000000FF, true);
    EXPECT_EQ(columns.At(0)->GetWidth(), 200);
    EXPECT_GT(table->GetRowHeight(), oldRow);
    EXPECT_EQ(table->GetViewInfo().GetColor(), 0x000000FFu);
    // One undo brings back the font, the row height that follows from it and the widths together.
    table->ApplyViewInfo();
    EXPECT_EQ(table->GetViewInfo().GetCellFont()->GetFont()->GetPixelHeight(), oldHeight);
    EXPECT_EQ(table->GetRowHeight(), oldRow);
    EXPECT_EQ(table->GetColumns().At(0)->GetWidth(), 100);
    EXPECT_FALSE(table->GetLayoutHolder().IsChanged());
}

TEST_F(TableTest, RowsNeverGoBelowNoneAndDescriptionsAreSized)
{
    AddRecords(3);
    MakeTable(3);
    table->RemoveRows(10);
    // Taking 10 rows from 3 stops at 0 instead of going to -7, so the two rows added next make
    // exactly 2.
    EXPECT_EQ(table->GetRowCount(), 0);
    table->AddRows(2);
    // Row 7 does not exist, yet the count still goes down by one, from 2 to 1.
    table->DeleteRow(7);
    EXPECT_EQ(table->GetRowCount(), 1);

    const std::vector<uint8_t> bytes = table->WriteColumnDescriptions();
    const cTableColumn& first = *table->GetColumns().At(0);
    // Guards the reads below: eight bytes before the title, four for "Name" and one for its
    // closing zero make 13.
    ASSERT_GE(bytes.size(), 13u);
    // The casts keep the low byte, which comes first in the record. The id starts at byte 0, the
    // width at byte 6 and the title at byte 8.
    EXPECT_EQ(bytes[0], uint8_t(first.GetId()));
    EXPECT_EQ(bytes[6], uint8_t(first.GetWidth()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[8])), "Name");
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes.back(), 0xFF);

    table->SetColumnList(std::make_unique<cTableColumnList>());
    // With no columns just the two closing 0xFF bytes are left.
    EXPECT_EQ(table->WriteColumnDescriptions(), (std::vector<uint8_t>{0xFF, 0xFF}));
    EXPECT_EQ(table->GoToRow(0), 0) << "GoToRow goes on although the cell has no column";
}

// A table whose header cannot be made.
class cHeaderlessTable : public cHarnessTable {
public:
    using cHarnessTable::cHarnessTable;

protected:
    // CreatePanes calls this while it builds the table, so the throw comes in the middle of making
    // the panes.
    cColumnHeaderPane* CreateHeaderPane() override { throw cResourceException(); }
};

TEST_F(TableTest, AFailureToMakeThePanesReachesTheOwner)
{
    AddRecords(3);
    records = std::make_unique<cResultSet>(*session);
    // The constructor makes no panes; CreatePanes does it in a second step. The object is
    // therefore complete when the exception comes, and deleting it is still the caller's duty.
    auto* failing = new cHeaderlessTable(&window, cRect::FromSize(0, 0, 200, 100), *records, 3, HarnessViewInfo(*session));
    EXPECT_THROW(failing->CreatePanes(), cResourceException);
    delete failing;  // the owner discards the table
}

TEST_F(TableTest, RowQueriesHoldToTheRows)
{
    AddRecords(3);
    // Ten rows over three records: the row count is given to the table and not read from the
    // result set.
    MakeTable(10);
    // With rows 20 pixels high, ten rows cover y 0 to 199, which the cases below rely on.
    table->SetRowHeight(20);
    struct Case {
        int32_t y;
        int32_t row;
        uint16_t checked;
    };
    // 39 / 20 is row 1 and 40 / 20 is row 2. A y above the rows gives row 0 with status 0; one
    // below them gives the last row, 9, and is reported.
    const Case cases[] = {{39, 1, 0}, {-5, 0, 0}, {40, 2, 0}, {199, 9, 0}, {5000, 9, kTableBelowRows}};
    for (const Case& c : cases) {
        EXPECT_EQ(Grid().RowAtY(c.y), c.row) << c.y;
        // No case expects -1, so a call that fails to set the row is noticed.
        int32_t row = -1;
        EXPECT_EQ(Grid().RowAtYChecked(c.y, row), c.checked) << c.y;
        EXPECT_EQ(row, c.row) << c.y;
    }
}

TEST_F(TableTest, HeaderPressesResizeAtBordersAndMoveElsewhere)
{
    AddRecords(3);
    MakeTable(3);
    cColumnHeaderPane& header = *table->GetHeader();
    const int32_t right = table->GetColumns().At(0)->GetRight();
    struct Case {
        const char* what;
        int32_t x;
        bool resizing;
        uint16_t status;
        bool resize;  // the tracker started, when any
        bool tracker;
    };
    // A border can be caught 4 pixels to its right but not 6. With resizing refused, a press on
    // the border starts nothing, not even a move, and still answers 0.
    const Case cases[] = {
        {"4 pixels right of a border", right + 4, true, 0, true, true},
        {"6 pixels right of a border", right + 6, true, 0, false, true},
        {"a border, resizing refused", right, false, 0, false, false},
        {"right of the columns", table->GetColumns().TotalWidth() + 1, true, kTableBadSource, false, false},
    };
    for (const Case& c : cases) {
        table->SetResizingAllowed(c.resizing);
        // Drops the last case's tracker, which would otherwise be taken for one started by this
        // press.
        header.SetCurrentTracker(nullptr);
        EXPECT_EQ(header.PressAt({c.x, 5}), c.status) << c.what;
        EXPECT_EQ(header.GetTracker() != nullptr, c.tracker) << c.what;
        if (c.tracker) {
            // Both kinds are held as a plain tracker, so the cast tells a resize from a move.
            EXPECT_EQ(dynamic_cast<cColumnResizeTracker*>(header.GetTracker()) != nullptr, c.resize) << c.what;
        }
    }
    header.SetCurrentTracker(nullptr);
}

TEST_F(TableTest, TheHeaderShowsTheResourceCursorsOverBordersAndTitles)
{
    AddRecords(3);
    MakeTable(3);
    cColumnHeaderPane& header = *table->GetHeader();
    const int32_t right = table->GetColumns().At(0)->GetRight();
    const int32_t y = table->GetHeaderHeight() / 2;
    struct Case {
        const char* what;
        int32_t x;
        cColumnHeaderPane::Cursor cursor;
        uint16_t number;
    };
    const Case cases[] = {
        {"at a border", right + 1, cColumnHeaderPane::Cursor::Resize, cColumnHeaderPane::kResizeCursor},
        {"over a title", right + 20, cColumnHeaderPane::Cursor::Move, cColumnHeaderPane::kMoveCursor},
        {"right of the columns", table->GetColumns().TotalWidth() + 5, cColumnHeaderPane::Cursor::Arrow, 0},
    };
    for (const Case& c : cases) {
        // No button is held: the cursor follows the mouse position alone.
        header.DoMouseMove({c.x, y}, 0);
        EXPECT_EQ(header.GetCursor(), c.cursor) << c.what;
        EXPECT_EQ(header.GetCursorNumber(), c.number) << c.what;
    }
}

TEST_F(TableTest, ColumnsRepaintAndEditsMoveRelativeAndFollowTheirCaret)
{
    AddRecords(40);
    // 200 pixels show just some of the 40 rows, so that the caret has something to scroll to
    // later.
    MakeTable(40, cRect::FromSize(0, 0, 560, 200));
    EXPECT_EQ(table->RepaintColumn(2), 0);
    // Column 8 is reported as a bad first column, while RepaintRange reports it as a bad last one
    // when it ends the range.
    EXPECT_EQ(table->RepaintColumn(8), kTableBadFirstColumn);
    table->UpdatePanes();

    ASSERT_EQ(table->CellActionById(1, table->GetColumns().At(1)->GetId(), 0), 0);
    ASSERT_TRUE(Grid().IsEditing());
    // Relative to the edit at (1, 1), so it goes to (3, 2). The answer is 1 when the edit moved
    // and 0 when it stayed.
    EXPECT_EQ(Grid().EditRelative(2, 1), 1);
    EXPECT_EQ(Grid().GetActiveRow(), 3);
    EXPECT_EQ(Grid().GetActiveColumn(), 2);
    EXPECT_EQ(Grid().EditRelative(-9, 0), 0) << "no row above the first: the edit stays";
    EXPECT_EQ(Grid().GetActiveRow(), 3);

    // A caret that went down over the following rows (a field grown over
    // them) brings the row after it into view; one inside its row does not.
    const int32_t firstRow = Grid().FirstVisibleRow();
    cCellEditor& field = *Grid().GetEditField();
    // The caret is given relative to the field, so y 2 lies inside the edited row itself.
    Grid().FollowCaret(field, {2, 2});
    EXPECT_EQ(Grid().FirstVisibleRow(), firstRow);
    const int32_t visibleRows = Grid().GetVisibleRect().Height() / table->GetRowHeight();
    // Counted from row 3: with 9 rows visible the caret is 10 row heights down, in row 13, and row
    // 14 has to come into view.
    Grid().FollowCaret(field, {2, (visibleRows + 1) * table->GetRowHeight()});
    EXPECT_GT(Grid().FirstVisibleRow(), firstRow);
    cRect after;
    // Row 39 is the last, so the row looked for is held to it.
    Grid().CellRect(std::min(3 + visibleRows + 2, 39), 2, after);
    EXPECT_LE(after.bottom, Grid().GetVisibleRect().bottom) << "the row after the caret's is in view";
    Grid().FollowCaret(field, {-1, 5});
}

TEST_F(TableTest, ScrollingGoesByWholeCellsAndEndKeepsTheMark)
{
    AddRecords(30);
    MakeTable(300, cRect::FromSize(0, 0, 300, 200));
    EXPECT_EQ(Grid().ScrollCellIntoView(1, 1), 0);
    EXPECT_EQ(Grid().GetScrollPosition(), (cPoint{0, 0})) << "a cell in view scrolls nothing";
    // The view goes to the end while the current cell stays at row 0, out of sight.
    Grid().HandleKey(VK_END, 0);
    EXPECT_EQ(Grid().GetCurrentRow(), 0) << "End moves the view, not the mark";
    // The first visible row and the whole rows that fit add up to 300: if 9 fit, the view starts
    // at row 291.
    EXPECT_EQ(Grid().FirstVisibleRow() + Grid().GetBounds().Height() / table->GetRowHeight(), 300);
    EXPECT_EQ(Grid().GetScrollPosition().y % table->GetRowHeight(), 0);
    EXPECT_EQ(table->GetMarker()->GetScrollPosition().y, Grid().GetScrollPosition().y);
    // Neither distance need match a cell, so the position is brought to the edge of a row and of a
    // column.
    Grid().ScrollBy(37, 13);
    EXPECT_EQ(Grid().GetScrollPosition().y % table->GetRowHeight(), 0);
    // The header must have the same x as the grid, as the marker has the same y, or titles and row
    // marks would stand beside the wrong cells.
    EXPECT_EQ(Grid().GetScrollPosition().x, table->GetColumns().At(Grid().FirstVisibleColumn())->GetLeft());
    EXPECT_EQ(table->GetHeader()->GetScrollPosition().x, Grid().GetScrollPosition().x);
}

TEST_F(TableTest, ScreenshotsShowTheTableAnEditAndADrag)
{
    AddRecords(30);
    MakeTable(30);
    table->GoToCell(3, 2);
    Grid().SetCurrentCell(3, 2);
    testkit::Pump();
    const testkit::Screenshot plain = testkit::WriteScreenshot(*table, "table-30-rows");
    const cRect gridArea = plain.AreaOf(Grid());
    ASSERT_FALSE(gridArea.IsEmpty());
    EXPECT_TRUE(plain.HasInk(gridArea));
    EXPECT_TRUE(plain.HasInk(plain.AreaOf(*table->GetHeader())));

    table->CellActionById(5, table->GetColumns().At(1)->GetId(), 0);
    testkit::Pump();
    const testkit::Screenshot editing = testkit::WriteScreenshot(*table, "table-cell-edited");
    EXPECT_TRUE(editing.HasInk(editing.AreaOf(*Grid().GetEditField())));
    // Closes the edit, so that the field is not in the picture of the drag.
    Grid().MoveCurrentCell(5, 1);

    cColumnHeaderPane& header = *table->GetHeader();
    const int32_t from = table->GetColumns().At(1)->GetLeft() + 10;
    const int32_t y = table->GetHeaderHeight() / 2;
    // Done step by step instead of with Drag, because the picture has to be taken between the last
    // move and the release.
    header.DoMouseDown({from, y}, kMouseInside | kMouseButtonHeld);
    cTracker* tracker = header.GetTracker();
    ASSERT_NE(tracker, nullptr);
    tracker->BeginTracking({from, y}, kMouseButtonHeld);
    tracker->ContinueTracking({from + 150, y}, kMouseButtonHeld);
    testkit::Pump();
    const testkit::Screenshot dragging = testkit::WriteScreenshot(*table, "table-column-drag");
    // Just the two counts are compared, not the pictures point by point.
    EXPECT_NE(dragging.CountUnlike(dragging.AreaOf(Grid()), 0), plain.CountUnlike(plain.AreaOf(Grid()), 0));
    tracker->EndTracking({from + 150, y}, 0);
}

}  // namespace
