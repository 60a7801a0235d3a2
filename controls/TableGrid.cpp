// The cell grid of the table view: drawing, the current cell, keys, mouse,
// whole-cell scrolling and in-cell editing.
#include "controls/TableGrid.h"

#include "controls/TableTrackers.h"
#include "controls/TableView.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Pen.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <algorithm>

namespace {

// Used twice by EditFieldHeight: as the room below a cell that lets its editor reach the foot of
// the view, and as the height limit when no other case applies.
constexpr int32_t kTallestGrowth = 200;
// Taken off the view's height when the contents are wider than the view, so that an editor doesn't
// grow over the horizontal scroll bar.
constexpr int32_t kScrollBarHeight = 16;

}  // namespace

// ---- cCellEditField ---------------------------------------------------------------

cCellEditField::cCellEditField(cTableGrid& grid, const cRect& frame, uint16_t columnId, int32_t maxHeight,
                               uint32_t style)
    : cCellEditor(&grid, grid, frame, columnId, style, frame.Width(), maxHeight)
{
}

// ---- cTableGrid: geometry ---------------------------------------------------------

cTableGrid::cTableGrid(cTableView& owner, cTableColumnList& columns) : cTablePane(owner, columns) {}

// An open editor is deleted without handing its text over; text that must be kept has to go
// through AcceptEdit or TakeEditText before this.
cTableGrid::~cTableGrid()
{
    EndEdit();
}

// The grid takes what the marker pane on the left and the header on top leave of the area, with
// one pixel kept free below the header.
bool cTableGrid::GetPlacement(const cRect& paneArea, cRect& frame) const
{
    frame = {GetOwner().GetMarkerWidth(), GetOwner().GetHeaderHeight() + 1, paneArea.right, paneArea.bottom};
    return true;
}

// The rectangle is in the coordinates of the whole scrolled contents; PaneFrameOf turns it into
// pane coordinates. On a bad row or column rect is left as it was.
uint16_t cTableGrid::CellRect(int32_t row, int32_t column, cRect& rect) const
{
    if (row < 0 || row >= RowCount())
        return kTableBadRow;
    const cTableColumn* c = GetColumns().At(column);
    if (!c)
        return kTableBadColumn;
    rect = {c->GetLeft(), RowY(row), c->GetRight(), RowY(row) + RowHeight()};
    return 0;
}

// Gives a row and column even when the point misses: a negative row is raised to 0 and the column
// is clamped to the list. Draw relies on this for its lower right corner, where it ignores the
// status. With no columns, column is 0 without being a valid index.
uint16_t cTableGrid::CellAtPoint(cPoint point, int32_t& row, int32_t& column) const
{
    const uint16_t below = RowAtYChecked(point.y, row);
    row = std::max(int32_t(0), row);
    column = 0;
    const bool noColumns = GetColumns().IndexAtXClamped(point.x, column) != kColumnDone;
    return below || noColumns ? kTableNotOverCell : 0;
}

bool cTableGrid::InsideCells(cPoint point) const
{
    // The unsigned casts fold two tests into one: -1 becomes 4294967295 and fails the comparison.
    // The far edges themselves count as inside.
    return uint32_t(point.y - GetColumns().GetYOrigin()) <= uint32_t(TotalHeight()) &&
           uint32_t(point.x) <= uint32_t(GetColumns().TotalWidth());
}

int32_t cTableGrid::FirstVisibleRow() const
{
    return RowAtY(GetScrollPosition().y);
}

// With columns at 0-50 and 50-80 and a scroll position of 50, the lookup gives column 0; its right
// edge equals the position, so the answer is column 1. An empty list gives 0, which callers must
// not take for a valid index.
int32_t cTableGrid::FirstVisibleColumn() const
{
    int32_t column = 0;
    GetColumns().IndexAtXClamped(GetScrollPosition().x, column);
    // The position sits on a column's left edge, which IndexAtX gives the
    // column before.
    if (const cTableColumn* c = GetColumns().At(column); c && c->GetRight() == GetScrollPosition().x &&
                                                         GetColumns().IsValidIndex(column + 1))
        ++column;
    return column;
}

// Answers in whole rows and columns, negative for up and left, and 0 where the cell already fits.
// The out-parameters are set only when the status is 0.
uint16_t cTableGrid::ScrollDistanceToCell(int32_t row, int32_t column, int32_t& columns, int32_t& rows) const
{
    if (row < 0 || row >= RowCount())
        return kTableBadRow;
    if (!GetColumns().IsValidIndex(column))
        return kTableBadColumn;
    const cRect bounds = GetBounds();
    const int32_t firstRow = FirstVisibleRow();
    const int32_t firstColumn = FirstVisibleColumn();
    if (row < firstRow)
        rows = row - firstRow;
    else
        rows = std::max(int32_t(0), row + 1 - bounds.Height() / std::max(1, RowHeight()) - firstRow);
    // A column to the left becomes the first one. For one to the right, leading columns are
    // dropped until its right edge fits: with widths 50, 30 and 20 in a pane 60 wide, column 2
    // ends at 100, so dropping column 0 leaves 50 and the answer is 1.
    if (column < firstColumn) {
        columns = column - firstColumn;
    } else {
        const int32_t right = GetColumns().At(column)->GetRight();
        int32_t k = 0;
        // Stopping at the column itself keeps the left edge of a column wider than the pane in
        // view.
        while (firstColumn + k < column && right - GetColumns().At(firstColumn + k)->GetLeft() > bounds.Width())
            ++k;
        columns = k;
    }
    return 0;
}

void cTableGrid::ScrollToCell(int32_t firstRow, int32_t firstColumn)
{
    const cTableColumn* c = GetColumns().At(firstColumn);
    // Column positions include the list's x origin while scroll positions start at 0, so the
    // origin is taken off. An unknown column scrolls to the left end.
    ScrollTo({c ? c->GetLeft() - GetColumns().GetXOrigin() : 0, firstRow * RowHeight()});
}

// A cell already in view causes no scrolling at all, and a bad row or column is reported before
// anything moves.
uint16_t cTableGrid::ScrollCellIntoView(int32_t row, int32_t column)
{
    int32_t columns = 0;
    int32_t rows = 0;
    if (const uint16_t status = ScrollDistanceToCell(row, column, columns, rows))
        return status;
    if (columns || rows)
        ScrollToCell(FirstVisibleRow() + rows, FirstVisibleColumn() + columns);
    return 0;
}

void cTableGrid::ScrollBy(int32_t dx, int32_t dy, bool redraw)
{
    // Whole cells only: the target is moved back to a row's top and a
    // column's left.
    const cPoint now = GetScrollPosition();
    int32_t x = now.x + dx;
    int32_t column = 0;
    // An axis with no movement is not snapped, so scrolling in one direction leaves the other
    // position exactly as it was.
    if (dx && GetColumns().IndexAtXClamped(x, column) == kColumnDone)
        x = GetColumns().At(column)->GetLeft();
    int32_t y = now.y + dy;
    // With rows 20 high, a move from 40 by 25 aims at 65 and lands on 60.
    if (dy && RowHeight() > 0)
        y -= y % RowHeight();
    // Feedback of a column being dragged is drawn over the cells, so it has to go before the
    // scroll shifts what is on the screen.
    if (auto* tracker = dynamic_cast<cColumnMoveTracker*>(GetOwner().GetHeader() ? GetOwner().GetHeader()->GetTracker() : nullptr))
        tracker->EraseFeedback();
    cPanorama::ScrollBy(x - now.x, y - now.y, redraw);
    // Header and marker follow the position reached, read back after the base class has scrolled,
    // and not the target computed above. The editor comes last because its frame depends on that
    // position too.
    GetOwner().ScrollHeaderTo(GetScrollPosition().x);
    GetOwner().ScrollMarkerTo(GetScrollPosition().y);
    PlaceEditField();
}

int32_t cTableGrid::PageStep(uint16_t axis) const
{
    const cRect visible = GetVisibleRect();
    const cRect bounds = GetBounds();
    // A vertical page is one row less than fits, so one row stays in view as a link: 100 pixels
    // with rows 20 high give 4 rows, or 80. It is at least one row.
    if (axis == SB_VERT)
        return std::max(int32_t(1), bounds.Height() / std::max(1, RowHeight()) - 1) * RowHeight();
    int32_t last = 0;
    GetColumns().IndexAtXClamped(visible.left + bounds.Width(), last);
    // The column at the right edge of the pane becomes the next first one, since it may be cut
    // off. Taking at least the column after the first visible one makes the page advance even when
    // a single column fills the pane.
    const cTableColumn* c = GetColumns().At(std::max(last, FirstVisibleColumn() + 1));
    return c ? std::max(int32_t(1), c->GetLeft() - visible.left) : std::max(int32_t(1), bounds.Width());
}

int32_t cTableGrid::ScrollRange(uint16_t axis) const
{
    if (RowCount() == 0 || GetColumns().Count() == 0)
        return 0;
    const cRect bounds = GetBounds();
    // Counted in rows that don't fit, so that the end of the range is a row's top: 30 rows of 20
    // in a pane of 110 leave 25, or 500 pixels.
    if (axis == SB_VERT)
        return std::max(int32_t(0), RowCount() - bounds.Height() / std::max(1, RowHeight())) * RowHeight();
    return cPanorama::ScrollRange(axis);
}

// ---- The current cell -----------------------------------------------------------

uint16_t cTableGrid::SetCurrentCell(int32_t row, int32_t column)
{
    // Filled just to have CellRect check the cell; on a bad row or column nothing has changed yet.
    cRect rect;
    if (const uint16_t status = CellRect(row, column, rect))
        return status;
    RepaintCell(currentRow_, currentColumn_);
    // The cell is kept in two forms. The active column is held by id, so it can be found again
    // after columns have been moved; the current column is an index for drawing and key movement.
    activeRow_ = row;
    activeColumnId_ = GetColumns().At(column)->GetId();
    currentRow_ = row;
    currentColumn_ = column;
    markShown_ = true;
    RepaintCell(row, column);
    if (cMarkerPane* marker = GetOwner().GetMarker())
        marker->SetMarkerRow(row);
    return 0;
}

uint16_t cTableGrid::HideCurrentCell()
{
    if (markShown_ && GetColumns().Count() > 0) {
        cRect rect;
        // A current cell that no longer exists is reported, and the mark stays on.
        if (const uint16_t status = CellRect(currentRow_, currentColumn_, rect))
            return status;
        markShown_ = false;
        RepaintCell(currentRow_, currentColumn_);
    }
    markShown_ = false;
    return 0;
}

// The order is accept, ask, end. If the owner refuses to leave the cell, the typed text has
// already been handed over but the editor stays open.
uint16_t cTableGrid::MoveCurrentCell(int32_t row, int32_t column)
{
    // The edit belongs to the row it was typed in: it is taken there before
    // the owner lets that row go.
    if (const uint16_t refused = AcceptEdit(activeRow_, GetActiveColumn()))
        return refused;
    if (const uint16_t refused = GetOwner().CanLeaveCell(row, column))
        return refused;
    if (IsEditing()) {
        // Noted before SetCurrentCell overwrites the active cell, because the cell that held the
        // editor is the one to repaint.
        const int32_t editedRow = activeRow_;
        const int32_t editedColumn = GetActiveColumn();
        EndEdit();
        RepaintCell(editedRow, editedColumn);
    } else {
        HideCurrentCell();
    }
    SetCurrentCell(row, column);
    return 0;
}

uint16_t cTableGrid::MoveByRow(int32_t step)
{
    if (IsEditing()) {
        const int32_t target = activeRow_ + step;
        // The cast turns -1 into a huge number, so one test covers both ends. A step past the
        // first or last row does nothing and returns 0; rows don't wrap as columns do.
        if (uint32_t(target) >= uint32_t(RowCount()))
            return 0;
        const int32_t column = GetActiveColumn();
        if (const uint16_t refused = AcceptEdit(activeRow_, column))
            return refused;
        RepaintCell(activeRow_, column);
        // While editing, the editor travels with the move: it opens in the same column of the
        // target row. Without an edit just the mark moves.
        return EnterCell(target, column);
    }
    const int32_t target = currentRow_ + step;
    if (!markShown_ || GetColumns().Count() == 0 || uint32_t(target) >= uint32_t(RowCount()))
        return 0;
    const uint16_t status = MoveCurrentCell(target, currentColumn_);
    if (status == 0)
        ScrollCellIntoView(target, currentColumn_);
    return status;
}

uint16_t cTableGrid::MoveByColumn(int32_t step)
{
    const int32_t count = GetColumns().Count();
    if (count == 0)
        return 0;
    // Adding count first keeps a step of -1 from column 0 positive: with 4 columns it gives 3, and
    // a step of 1 from column 3 gives 0. The row stays the same.
    const auto wrapped = [count](int32_t column) { return (column + count) % count; };
    if (IsEditing()) {
        const int32_t column = GetActiveColumn();
        const int32_t target = wrapped(column + step);
        if (const uint16_t refused = AcceptEdit(activeRow_, column))
            return refused;
        if (step > 0)
            RepaintCell(activeRow_, column);
        return EnterCell(activeRow_, target);
    }
    if (!markShown_)
        return 0;
    const int32_t target = wrapped(currentColumn_ + step);
    const uint16_t status = MoveCurrentCell(currentRow_, target);
    if (status == 0)
        ScrollCellIntoView(currentRow_, target);
    return status;
}

uint16_t cTableGrid::NextRow()
{
    return MoveByRow(1);
}

uint16_t cTableGrid::PreviousRow()
{
    return MoveByRow(-1);
}

uint16_t cTableGrid::NextColumn()
{
    return MoveByColumn(1);
}

uint16_t cTableGrid::PreviousColumn()
{
    return MoveByColumn(-1);
}

// ---- Editing ----------------------------------------------------------------------

int32_t cTableGrid::GetActiveColumn() const
{
    return GetColumns().IndexOfId(activeColumnId_);
}

uint16_t cTableGrid::EnterCell(int32_t row, int32_t column)
{
    if (row < 0 || row >= RowCount())
        return kTableBadRow;
    if (!GetColumns().IsValidIndex(column))
        return kTableBadColumn;
    // The owner is asked after the range checks, so it sees valid indexes here, and its refusal
    // leaves the present edit untouched.
    if (const uint16_t refused = GetOwner().CanEnterCell(row, column))
        return refused;
    EditCell(row, column);
    return 0;
}

// Returns 0 when no edit is open, so callers can use it without a test. The editor stays open
// either way; closing it is up to the caller.
uint16_t cTableGrid::AcceptEdit(int32_t row, int32_t column)
{
    if (!IsEditing())
        return 0;
    if (const uint16_t refused = GetOwner().CanAcceptEdit(row, column))
        return refused;
    TakeEditText();
    RepaintCell(row, column);
    return 0;
}

uint16_t cTableGrid::CancelEditAndMove(int32_t row, int32_t column)
{
    if (const uint16_t refused = GetOwner().CanEndEdit(row, column))
        return refused;
    const int32_t editedRow = activeRow_;
    const int32_t editedColumn = GetActiveColumn();
    // Ending the edit first is what discards the text: MoveCurrentCell would otherwise find the
    // editor open and accept what was typed.
    EndEdit();
    RepaintCell(editedRow, editedColumn);
    MoveCurrentCell(row, column);
    return 0;
}

// Returns 1 when it goes on to open an editor and 0 when it doesn't, unlike the status codes of
// its neighbours, where 0 means success.
uint16_t cTableGrid::EditCell(int32_t row, int32_t column)
{
    if (row < 0 || row >= RowCount() || !GetColumns().IsValidIndex(column))
        return 0;
    if (row != currentRow_ || column != currentColumn_)
        HideCurrentCell();
    // The old text is taken while the active cell still names where it belongs and before EndEdit
    // deletes the field that holds it.
    TakeEditText();
    EndEdit();
    GetOwner().SetCurrentCell(row, column);
    int32_t id = 0;
    if (GetColumns().IdAt(column, id) != kColumnDone)
        return 0;
    BeginEdit(row, id);
    return 1;
}

uint16_t cTableGrid::EditRelative(int32_t rows, int32_t columns)
{
    // A step off the grid is caught by EditCell, which returns 0 and leaves the open editor alone.
    return EditCell(activeRow_ + rows, GetActiveColumn() + columns);
}

cRect cTableGrid::PaneFrameOf(const cRect& rect) const
{
    return rect.Offset(-GetScrollPosition().x, -GetScrollPosition().y);
}

void cTableGrid::BeginEdit(int32_t row, int32_t columnId)
{
    const int32_t column = GetColumns().IndexOfId(columnId);
    // Scrolling comes first, since the editor's frame is computed from the scroll position.
    ScrollCellIntoView(row, column);
    cRect rect;
    CellRect(row, column, rect);
    // At the left edge of the view the frame moves one pixel right before it shrinks: a cell at
    // 100-150 becomes 101-151 and then 102-150.
    if (rect.left == GetVisibleRect().left)
        rect = rect.Offset(1, 0);
    rect = rect.Inflate(-1, -1);
    activeRow_ = row;
    activeColumnId_ = columnId;
    // The owner may supply a whole pane in place of a text field. Then pane_ is set, edit_ stays
    // null, and neither the cell's text nor OnEditBegun comes into play.
    if (std::unique_ptr<cView> pane = GetOwner().NewEditPane(*this, PaneFrameOf(rect), columnId)) {
        pane_ = pane.release();  // a child view: its enclosure deletes it
        pane_->Show();
        pane_->Activate();
        markShown_ = false;
        return;
    }
    const int32_t maxHeight = EditFieldHeight(rect);
    std::unique_ptr<cCellEditor> field = GetOwner().NewEditField(*this, PaneFrameOf(rect), columnId, maxHeight);
    field->SetFont(GetFont());
    cString text;
    GetOwner().GetCellText(row, columnId, text);
    ++textRequests_;
    field->SetText(text.Text());
    // Filling the field must not count as typing, or TakeEditText would write an unchanged text
    // back to the owner.
    field->SetModify(false);
    edit_ = field.release();  // a child view: its enclosure deletes it
    edit_->Show();
    edit_->Activate();
    markShown_ = false;
    GetOwner().OnEditBegun(*edit_);
}

void cTableGrid::TakeEditText()
{
    // A pane from NewEditPane is not covered here: its contents don't pass through SetCellText.
    if (!edit_ || !edit_->GetModify())
        return;
    cString text;
    edit_->GetText(text);
    // Handed over once: the next step leaves it where it went.
    edit_->SetModify(false);
    GetOwner().SetCellText(activeRow_, activeColumnId_, text);
}

void cTableGrid::EndEdit()
{
    // The keys come back to the cells when the editor had them.
    const bool focused = (edit_ && edit_->HasFocus()) || (pane_ && pane_->HasFocus());
    // The member is cleared before the delete runs, so anything called during the deletion finds
    // no editor.
    delete std::exchange(edit_, nullptr);
    delete std::exchange(pane_, nullptr);
    if (focused)
        Activate();
}

void cTableGrid::PlaceEditField()
{
    if (!edit_ && !pane_)
        return;
    cRect rect;
    // When the active row or column can't be found, the editor keeps its old place. The frame is
    // otherwise derived as in BeginEdit, including the shift at the left edge, which depends on
    // the scroll position.
    if (CellRect(activeRow_, GetActiveColumn(), rect))
        return;
    if (rect.left == GetVisibleRect().left)
        rect = rect.Offset(1, 0);
    cView& editor = edit_ ? static_cast<cView&>(*edit_) : *pane_;
    editor.SetFrame(PaneFrameOf(rect.Inflate(-1, -1)));
}

// Through the table, so that a table of records can move in its own order.
bool cTableGrid::Takes(char character)
{
    return GetOwner().CellTakes(activeColumnId_, character);
}

void cTableGrid::NextCell()
{
    GetOwner().NextColumn();
}

void cTableGrid::PreviousCell()
{
    GetOwner().PreviousColumn();
}

void cTableGrid::CancelEdit()
{
    // Moving to the same cell drops the text and brings the current-cell mark back, which
    // BeginEdit had switched off.
    CancelEditAndMove(activeRow_, GetActiveColumn());
}

void cTableGrid::FollowCaret(cCellEditor& field, cPoint caret)
{
    if (caret.x < 0 || caret.y < 0) {
        field.Invalidate();
        return;
    }
    const cPoint at = PointToPanorama(field.LocalToEnclosure(caret));
    const int32_t current = GetOwner().GetCurrentRow();
    const int32_t last = RowCount() - 1;
    int32_t row = current;
    // Walks down from the current row until the caret lies above a row's bottom. With rows 20
    // high, a current row ending at 60 and a caret at 85, it passes two rows.
    for (int32_t bottom = RowY(row) + RowHeight(); row < last && at.y >= bottom; bottom += RowHeight())
        ++row;
    // One row beyond the caret's is brought into view, as far as there is one, so that a growing
    // text has room below it.
    if (row > current)
        ScrollCellIntoView(std::min(row + 1, last), GetOwner().GetCurrentColumn());
}

int32_t cTableGrid::EditFieldHeight(const cRect& cell) const
{
    const int32_t height = cell.Height();
    cRect visible = GetVisibleRect();
    // The cases below are tried in order, and the first that fits decides.
    visible.bottom = visible.top + GetBounds().Height();
    const cRect contents = GetExtent();
    if (contents.Width() > visible.Width())
        visible.bottom -= kScrollBarHeight;
    if (height > visible.Height())
        return height;
    if (contents.Height() < visible.Height())
        return visible.Height() - cell.top;
    // With the view at 0-400, contents down to 1000 and a cell at 100-120, 280 pixels lie below
    // the cell, so the limit is 300. A cell at 300-320 has 80 below it and falls through to 200.
    if (visible.bottom - cell.bottom > kTallestGrowth && visible.bottom <= contents.bottom)
        return visible.bottom - cell.top;
    if (visible.bottom + kTallestGrowth > contents.bottom)
        return contents.bottom - cell.top;
    return kTallestGrowth;
}

// ---- Events -----------------------------------------------------------------------

uint16_t cTableGrid::OnCellMouseDown(cPoint point, uint16_t flags)
{
    if (!InsideCells(point))
        return kTableNotOverCell;
    const int32_t row = RowAtY(point.y);
    int32_t column = 0;
    if (GetColumns().IndexAtX(point.x, column) != kColumnDone)
        return kTableBadSource;
    // Asked once the point is known to hit a column and before any cell changes.
    if (const uint16_t refused = GetOwner().CanClickCell(point, flags))
        return refused;
    // A click on the marked cell opens its editor; a click elsewhere moves the mark. During an
    // edit the mark is off, so even a click on the active cell goes through MoveCurrentCell.
    if (markShown_ && row == currentRow_ && column == currentColumn_)
        return EnterCell(row, column);
    return MoveCurrentCell(row, column);
}

uint16_t cTableGrid::OnCellDoubleClick(cPoint point, uint16_t flags)
{
    if (!InsideCells(point))
        return kTableNotOverCell;
    if (const uint16_t refused = GetOwner().CanDoubleClickCell(point, flags))
        return refused;
    int32_t column = 0;
    if (GetColumns().IndexAtX(point.x, column) != kColumnDone)
        return kTableBadSource;
    return EnterCell(RowAtY(point.y), column);
}

void cTableGrid::DoMouseDown(cPoint point, uint16_t flags)
{
    // The cell logic needs the point in contents coordinates, while the base class gets it
    // unchanged. The base runs even when the owner has refused the click.
    if (flags & kMouseInside)
        OnCellMouseDown(PointToPanorama(point), flags);
    cPanorama::DoMouseDown(point, flags);
}

void cTableGrid::DoDoubleClick(cPoint point, uint16_t flags)
{
    OnCellDoubleClick(PointToPanorama(point), flags);
}

// A key of the grid counts as handled even when the move is refused or has nowhere to go, so it
// doesn't reach the base class.
uint16_t cTableGrid::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    switch (virtualKey) {
    case VK_RETURN:
        if (markShown_ && GetColumns().Count() > 0)
            EnterCell(currentRow_, currentColumn_);
        return 1;
    case VK_UP: PreviousRow(); return 1;
    case VK_DOWN: NextRow(); return 1;
    case VK_RIGHT: NextColumn(); return 1;
    case VK_LEFT: PreviousColumn(); return 1;
    case VK_TAB: (flags & kKeyShift) ? PreviousColumn() : NextColumn(); return 1;
    case VK_END:
        // Scrolls to the last row without moving the current cell. The active column serves while
        // an edit has the mark switched off.
        ScrollCellIntoView(RowCount() - 1,
                           markShown_ && GetColumns().Count() > 0 ? currentColumn_ : GetActiveColumn());
        return 1;
    default: return cPanorama::HandleKey(virtualKey, flags);
    }
}

uint16_t cTableGrid::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    // Characters below the space are control codes and must not start an edit.
    if (IsEditing() || !markShown_ || GetColumns().Count() == 0 || character < ' ')
        return cPanorama::HandleChar(character, repeat, flags);
    // A refusal, or a pane of the owner's in place of a text field, swallows the character.
    if (EnterCell(currentRow_, currentColumn_) != 0 || !edit_)
        return 1;
    // With the old text selected, the first character typed replaces it.
    edit_->SelectAll();
    return edit_->HandleChar(character, repeat, flags);
}

void cTableGrid::SetFont(const cFont& font)
{
    cPanorama::SetFont(font);
    if (edit_)
        edit_->SetFont(font);
}

// ---- Drawing ----------------------------------------------------------------------

void cTableGrid::Draw(cPort& port, const cRect& area)
{
    if (GetOwner().IsPrinting())
        port.SetFont(GetFont());
    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    // If the upper left corner of the area is over no cell, there is nothing to draw.
    if (CellAtPoint({area.left, area.top}, firstRow, firstColumn) != 0)
        return;
    int32_t lastRow = 0;
    int32_t lastColumn = 0;
    // The right and bottom of the area are exclusive, hence the -1. The status is ignored because
    // an area reaching past the cells still yields the clamped last cell.
    CellAtPoint({area.right - 1, area.bottom - 1}, lastRow, lastColumn);
    DrawGridLines(port, area, firstRow, firstColumn, lastRow, lastColumn);
    cString text;
    for (int32_t row = firstRow; row <= lastRow; ++row)
        for (int32_t column = firstColumn; column <= lastColumn; ++column)
            DrawCell(port, row, column, text);
}

void cTableGrid::DrawGridLines(cPort& port, const cRect& area, int32_t firstRow, int32_t firstColumn, int32_t lastRow,
                               int32_t lastColumn)
{
    const bool printing = GetOwner().IsPrinting();
    const cPen ordinary(1, Palette(printing ? 8 : 1));
    const cPen edge(1, Palette(8));
    cTableColumnList& columns = GetColumns();
    const int32_t bottom = std::min(area.bottom, RowY(RowCount()));
    const int32_t top = printing ? 0 : area.top - 1;
    for (int32_t i = firstColumn; i <= lastColumn; ++i) {
        // The line takes the last pixel inside the column: one at 50-80 gets its line at 79.
        // RepaintRange and the focus rectangle count on this.
        const int32_t x = columns.At(i)->GetRight() - 1;
        port.SetPen(i == columns.Count() - 1 ? edge : ordinary);
        port.MoveTo(x, top);
        port.LineTo(x, bottom);
    }
    const int32_t right = std::min(area.right, columns.At(lastColumn)->GetRight());
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        const int32_t y = RowY(row + 1) - 1;
        port.SetPen(row == RowCount() - 1 ? edge : ordinary);
        port.MoveTo(area.left, y);
        port.LineTo(right, y);
    }
}

void cTableGrid::DrawCell(cPort& port, int32_t row, int32_t column, cString& text)
{
    cRect rect;
    if (CellRect(row, column, rect))
        return;
    const cTableColumn& c = *GetColumns().At(column);
    // The string is shared by the whole drawing loop, so it is emptied in case the owner leaves it
    // untouched; otherwise the previous cell's text would show.
    text.Assign("");
    GetOwner().GetCellText(row, c.GetId(), text);
    ++textRequests_;
    cRect textRect{rect.left + cTableView::kCellMargin, rect.top + 2, rect.right - 1, rect.bottom - 1};
    uint16_t format = c.GetFormat();
    if (GetOwner().IsPrinting())
        format &= uint16_t(~DT_WORDBREAK);
    port.SetBackMode(TRANSPARENT);
    port.SetTextColor(cColor(GetOwner().GetViewInfo().GetColor()));
    port.DrawText(text.Text(), textRect, format);
    if (markShown_ && row == currentRow_ && column == currentColumn_ && !GetOwner().IsPrinting())
        port.DrawFocusRect(cRect{rect.left, rect.top, rect.right - 1, rect.bottom - 1});
}

uint16_t cTableGrid::RepaintRange(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn)
{
    if (uint32_t(firstRow) >= uint32_t(RowCount()))
        return kTableBadFirstRow;
    if (uint32_t(lastRow) >= uint32_t(RowCount()))
        return kTableBadLastRow;
    if (!GetColumns().IsValidIndex(firstColumn))
        return kTableBadFirstColumn;
    if (!GetColumns().IsValidIndex(lastColumn))
        return kTableBadLastColumn;
    cRect first;
    cRect last;
    CellRect(firstRow, firstColumn, first);
    CellRect(lastRow, lastColumn, last);
    // One pixel more on each side takes in the lines of the neighbours above and to the left,
    // which lie just outside this range.
    const cRect area = PaneFrameOf(cRect{first.left - 1, first.top - 1, last.right + 1, last.bottom + 1});
    Invalidate(&area);
    return 0;
}

uint16_t cTableGrid::RepaintRow(int32_t row)
{
    const cRect visible = GetVisibleRect();
    int32_t first = 0;
    int32_t last = 0;
    if (const uint16_t status = GetColumns().IndexAtX(visible.left, first))
        return status;
    // The right side is clamped because the pane may be wider than the columns; the left side has
    // to hit a column or its status is returned.
    GetColumns().IndexAtXClamped(visible.right, last);
    return RepaintRange(row, first, row, last);
}

uint16_t cTableGrid::RepaintColumn(int32_t column)
{
    if (RowCount() <= 0)
        return kTableBadRow;
    const cRect visible = GetVisibleRect();
    // Rows may end above the foot of the pane; without the limit RepaintRange would refuse the
    // last row.
    const int32_t last = std::min(RowAtY(visible.bottom), RowCount() - 1);
    return RepaintRange(RowAtY(visible.top), column, last, column);
}

// Draws three sides and leaves the bottom open. The sides stop at the last row or at the foot of
// the view, whichever comes first.
void cTableGrid::DrawFeedbackBox(cPort& port, int32_t left, int32_t right)
{
    const cRect visible = GetVisibleRect();
    const int32_t bottom = std::min(RowY(RowCount()), visible.bottom) - 1;
    port.SetPen(cPen(1, Palette(35)));
    port.MoveTo(left, bottom);
    port.LineTo(left, visible.top);
    port.LineTo(right, visible.top);
    port.LineTo(right, bottom);
}

// The left edge stays put while the right one follows x; an unknown column draws nothing.
void cTableGrid::DrawResizeFeedback(cPort& port, int32_t column, int32_t x)
{
    if (const cTableColumn* c = GetColumns().At(column))
        DrawFeedbackBox(port, c->GetLeft(), x);
}

// The box keeps the column's width and shifts as a whole: 50-80 with dx 15 is drawn at 65-95.
void cTableGrid::DrawMoveFeedback(cPort& port, int32_t column, int32_t dx)
{
    if (const cTableColumn* c = GetColumns().At(column))
        DrawFeedbackBox(port, c->GetLeft() + dx, c->GetRight() + dx);
}
