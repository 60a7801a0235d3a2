// The table's pane base, corner, column header and row markers.
#include "controls/TablePanes.h"

#include "controls/TableGrid.h"
#include "controls/TableTrackers.h"
#include "controls/TableView.h"
#include "core/AppServices.h"
#include "platform/ksscl/Cursor.h"
#include "platform/kssclutl/Module.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Pen.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <algorithm>
#include <vector>

// ---- cTablePane ---------------------------------------------------------------------

cTablePane::cTablePane(cTableView& owner, cTableColumnList& columns)
    : cPanorama(&owner, cRect{}), owner_(owner), columns_(&columns)
{
    SetBackground(cColor::Palette(0).GetValue());
}

int32_t cTablePane::RowHeight() const
{
    return owner_.GetRowHeight();
}

int32_t cTablePane::RowCount() const
{
    return owner_.GetRowCount();
}

// Counts from the list's y origin, which RefreshRect shifts while a pane draws. The same call
// therefore gives port coordinates inside Draw and panorama coordinates elsewhere.
int32_t cTablePane::RowY(int32_t row) const
{
    return columns_->GetYOrigin() + row * RowHeight();
}

int32_t cTablePane::RowAtY(int32_t y) const
{
    // The divisor is held to 1 against a row height of 0. An empty table also answers row 0, so
    // callers must check RowCount() themselves.
    const int32_t row = (y - columns_->GetYOrigin()) / std::max(1, RowHeight());
    return std::clamp(row, int32_t(0), std::max(int32_t(0), RowCount() - 1));
}

uint16_t cTablePane::RowAtYChecked(int32_t y, int32_t& row) const
{
    // With ten rows of 20 pixels from origin 0, y = 205 gives 10, so the answer is row 9 with
    // kTableBelowRows. In an empty table row becomes -1 for y at or below the origin, so the code
    // must be looked at before the row is used.
    row = (y - columns_->GetYOrigin()) / std::max(1, RowHeight());
    if (row >= RowCount()) {
        row = RowCount() - 1;
        return kTableBelowRows;
    }
    row = std::max(int32_t(0), row);
    return 0;
}

// One light line at the left and top, two dark ones at the right and bottom. The last pixel column
// and row of the rectangle are left for the dividing line that callers draw after the bevel.
void cTablePane::DrawBevel(cPort& port, const cRect& r)
{
    port.SetPen(cPen(1, Palette(0)));
    port.MoveTo(r.left, r.bottom - 2);
    port.LineTo(r.left, r.top);
    port.LineTo(r.right - 1, r.top);
    port.SetPen(cPen(1, Palette(1)));
    port.MoveTo(r.right - 2, r.top);
    port.LineTo(r.right - 2, r.bottom - 2);
    port.LineTo(r.left, r.bottom - 2);
    port.MoveTo(r.right - 3, r.top + 1);
    port.LineTo(r.right - 3, r.bottom - 3);
    port.LineTo(r.left + 1, r.bottom - 3);
}

void cTablePane::DrawGridLine(cPort& port, int32_t x)
{
    const cRect visible = GetVisibleRect();
    port.FillRect(cRect{x - 1, visible.top, x + 2, visible.bottom}, Palette(35));
}

// Rows are all equally high, but columns differ in width, so a horizontal answer holds only for
// the present scroll position. With columns starting at 0, 80 and 200 and the view at 80, one unit
// forward is 200 - 80 = 120 and one back is 0 - 80 = -80.
int32_t cTablePane::UnitToPixels(uint16_t axis, int32_t units) const
{
    if (axis != SB_HORZ)
        return units * RowHeight();
    int32_t first = 0;
    if (units == 0 || columns_->IndexAtX(GetScrollPosition().x, first) != kColumnDone)
        return 0;
    // Going back past the first column stops at column 0.
    if (units < 0) {
        const int32_t target = columns_->IsValidIndex(first + units) ? first + units : 0;
        return columns_->At(target)->GetLeft() - columns_->At(first)->GetLeft();
    }
    // Going forward stops at the last column's right end. Measuring from the visible left edge,
    // not the column's left, makes the step end on a column boundary.
    const int32_t target = std::min(first + units - 1, columns_->Count() - 1);
    return columns_->At(target)->GetRight() - GetVisibleRect().left;
}

uint16_t cTablePane::RefreshRect(const cRect& area)
{
    // Rows are drawn near the port's origin, through the list's y origin:
    // far down a long table the panorama's own pixels pass what the drawing
    // engine keeps exact and fast.
    const cPoint position = GetScrollPosition();
    cPort port(*this);
    port.SetClipRect(area);
    port.SetFont(GetFont());
    // The area is in view coordinates, so it is filled before the port's origin moves.
    if (GetBackground() != kColorTransparent)
        port.FillRect(area, GetBackground());
    port.MoveOrigin(-position.x, 0);
    const int32_t yOrigin = columns_->GetYOrigin();
    // Horizontal scrolling is done by the port's origin, vertical scrolling by this shift. With
    // rows of 20 and the view at 100000, row 5000 then has RowY 0. Draw must find its rows through
    // RowY and RowAtY for this to work.
    columns_->SetYOrigin(yOrigin - position.y);
    Draw(port, area.Offset(position.x, 0));
    // Hit tests and invalidation count on the unshifted origin, and the list is not this pane's
    // own, so it must be put back as soon as Draw returns.
    columns_->SetYOrigin(yOrigin);
    return 1;
}

void cTablePane::DoMouseMove(cPoint point, uint16_t flags)
{
    // A pointer above the pane counts as being at its top edge; x is passed on as it is.
    cPanorama::DoMouseMove({point.x, std::max(int32_t(0), point.y)}, flags);
}

// ---- cTableCornerPane -----------------------------------------------------------------

void cTableCornerPane::Draw(cPort& port, const cRect&)
{
    if (GetColumns().Count() == 0)
        return;
    const cRect r = GetExtent();
    port.FillRect(r, Palette(4));
    DrawBevel(port, r);
    port.SetPen(cPen(1, Palette(8)));
    port.MoveTo(r.right - 1, r.top);
    port.LineTo(r.right - 1, r.bottom - 1);
    port.LineTo(-1, r.bottom - 1);
}

bool cTableCornerPane::GetPlacement(const cRect&, cRect& frame) const
{
    // The extra pixel holds the dividing line under the header. With a header height of 20, corner
    // and header take 0 to 21 and the markers start at 21, so the three frames must change
    // together.
    frame = cRect::FromSize(0, 0, GetOwner().GetMarkerWidth(), GetOwner().GetHeaderHeight() + 1);
    return true;
}

// ---- cColumnHeaderPane ----------------------------------------------------------------

bool cColumnHeaderPane::GetPlacement(const cRect& paneArea, cRect& frame) const
{
    frame = {GetOwner().GetMarkerWidth(), 0, paneArea.right, GetOwner().GetHeaderHeight() + 1};
    return true;
}

cRect cColumnHeaderPane::TitleCellRect(int32_t column) const
{
    const cTableColumn* c = GetColumns().At(column);
    const cRect visible = GetExtent();
    return c ? cRect{c->GetLeft(), visible.top, c->GetRight(), visible.bottom} : cRect{};
}

void cColumnHeaderPane::Draw(cPort& port, const cRect& area)
{
    DrawTitles(port, area);
}

void cColumnHeaderPane::DrawTitles(cPort& port, const cRect& area)
{
    cTableColumnList& columns = GetColumns();
    int32_t first = 0;
    int32_t last = 0;
    if (columns.IndexAtXClamped(area.left, first) != kColumnDone)
        return;
    columns.IndexAtXClamped(area.right, last);
    const int32_t height = GetOwner().GetHeaderHeight();
    const bool printing = GetOwner().IsPrinting();
    port.SetBackMode(TRANSPARENT);
    port.SetTextColor(Palette(8));
    for (int32_t i = first; i <= last; ++i) {
        const cTableColumn& column = *columns.At(i);
        // On paper only the title texts are drawn, without face, bevel or dividing lines.
        if (!printing) {
            const cRect cell = TitleCellRect(i);
            port.FillRect(cRect{cell.left, cell.top, cell.right, cell.top + height + 1}, Palette(4));
            DrawBevel(port, cRect{cell.left - 1, cell.top, cell.right, cell.top + height + 1});
            port.SetPen(cPen(1, Palette(8)));
            port.MoveTo(cell.right - 1, cell.top);
            port.LineTo(cell.right - 1, cell.top + height);
            port.LineTo(cell.left - 1, cell.top + height);
        }
        int32_t zone = 0;
        columns.BorderZoneStart(i, zone);
        // The text ends before the zone where a press resizes the column. With the column at 100
        // and the zone at 176 the title gets 103 to 175: a text of 60 pixels is centred, one of 90
        // starts at the left so that its beginning can be read.
        cRect title{column.GetLeft() + 3, 2, zone - 1, height - 4 + 2};
        const bool fits = port.TextWidth(column.GetTitle().Text()) <= title.Width();
        port.DrawText(column.GetTitle().Text(), title, uint16_t((fits ? DT_CENTER : DT_LEFT) | DT_SINGLELINE));
    }
}

// Draws three sides and leaves the bottom open.
void cColumnHeaderPane::DrawFeedbackBox(cPort& port, int32_t left, int32_t right)
{
    const cRect visible = GetVisibleRect();
    port.SetPen(cPen(1, Palette(35)));
    port.MoveTo(left, visible.bottom - 1);
    port.LineTo(left, visible.top);
    port.LineTo(right, visible.top);
    port.LineTo(right, visible.bottom - 1);
}

void cColumnHeaderPane::DrawResizeFeedback(cPort& port, int32_t column, int32_t x)
{
    if (const cTableColumn* c = GetColumns().At(column))
        DrawFeedbackBox(port, c->GetLeft(), x);
}

void cColumnHeaderPane::DrawMoveFeedback(cPort& port, int32_t column, int32_t dx)
{
    if (const cTableColumn* c = GetColumns().At(column))
        DrawFeedbackBox(port, c->GetLeft() + dx, c->GetRight() + dx);
}

// Takes panorama coordinates. The checks are ordered: a press right of the columns starts nothing,
// and a border is tried before a move, so a press on a border starts no move even when resizing is
// not allowed.
uint16_t cColumnHeaderPane::PressAt(cPoint point)
{
    int32_t column = 0;
    if (GetColumns().IndexAtX(point.x, column) != kColumnDone)
        return kTableBadSource;
    cTableGrid* grid = GetOwner().GetGrid();
    // With an editor open the press only ends the edit, by moving to the cell being edited; the
    // move's answer is handed back and no drag starts.
    if (grid && grid->IsEditing())
        return grid->MoveCurrentCell(grid->GetActiveRow(), grid->GetActiveColumn());
    int32_t border = 0;
    if (GetColumns().BorderAtX(point.x, border)) {
        if (GetOwner().ResizingAllowed()) {
            SetCurrentTracker(std::make_unique<cColumnResizeTracker>(GetOwner(), border));
            ShowCursor(Cursor::Resize);
        }
    } else if (GetOwner().MovingAllowed()) {
        SetCurrentTracker(std::make_unique<cColumnMoveTracker>(GetOwner(), column));
        ShowCursor(Cursor::Move);
    }
    return 0;
}

void cColumnHeaderPane::DoMouseDown(cPoint point, uint16_t flags)
{
    // The old tracker goes first, PressAt may set a new one, and the base class comes last so that
    // it finds that tracker. It gets the point in view coordinates, unlike PressAt.
    SetCurrentTracker(nullptr);
    const cPoint at = PointToPanorama(point);
    PressAt(at);
    cPanorama::DoMouseDown(point, flags);
}

void cColumnHeaderPane::DoMouseMove(cPoint point, uint16_t flags)
{
    cTablePane::DoMouseMove(point, flags);
    // During a drag the cursor chosen by PressAt stays, whatever the pointer passes over.
    if (GetTrackingState())
        return;
    const cPoint at = PointToPanorama(point);
    int32_t column = 0;
    if (GetColumns().IndexAtX(at.x, column) != kColumnDone)
        ShowCursor(Cursor::Arrow);
    else if (GetColumns().BorderAtX(at.x, column) && GetOwner().ResizingAllowed())
        ShowCursor(Cursor::Resize);
    else if (GetOwner().MovingAllowed())
        ShowCursor(Cursor::Move);
}

namespace {

// Looks for the resource before making the cursor and answers null when it is not there; the bytes
// read are used for nothing else.
std::unique_ptr<cCursor> LoadCursor(uint16_t number)
{
    const cModule* module = GetAppResourceModule();
    std::vector<uint8_t> bytes;
    if (!module || !module->FindData(cCursor::kResourceType, number, bytes))
        return nullptr;
    return std::make_unique<cCursor>(*module, number);
}

}  // namespace

cColumnHeaderPane::cColumnHeaderPane(cTableView& owner, cTableColumnList& columns)
    : cTablePane(owner, columns), resizeCursor_(LoadCursor(kResizeCursor)), moveCursor_(LoadCursor(kMoveCursor))
{
}

// Defined here because the header only declares cCursor, and the unique_ptr members need the
// complete type to delete it.
cColumnHeaderPane::~cColumnHeaderPane() = default;

const cCursor* cColumnHeaderPane::CursorPicture() const
{
    // Null means either the arrow or a picture that could not be loaded; callers fall back to a
    // framework shape in both cases.
    return cursor_ == Cursor::Resize ? resizeCursor_.get() : cursor_ == Cursor::Move ? moveCursor_.get() : nullptr;
}

uint16_t cColumnHeaderPane::GetCursorNumber() const
{
    const cCursor* picture = CursorPicture();
    return picture ? picture->GetNumber() : 0;
}

void cColumnHeaderPane::ShowCursor(Cursor cursor)
{
    if (cursor == cursor_)
        return;
    // Must be set before CursorPicture is asked, as that chooses the picture by cursor_.
    cursor_ = cursor;
    if (const cCursor* picture = CursorPicture())
        SetPaneCursor(*picture);
    else
        SetCursorKind(cursor == Cursor::Resize ? kCursorBandSplit
                      : cursor == Cursor::Move ? kCursorLineHandle
                                               : kCursorArrow);
}

// ---- cMarkerPane ----------------------------------------------------------------------

bool cMarkerPane::GetPlacement(const cRect& paneArea, cRect& frame) const
{
    frame = {0, GetOwner().GetHeaderHeight() + 1, GetOwner().GetMarkerWidth(), paneArea.bottom};
    return true;
}

cRect cMarkerPane::MarkerCellRect(int32_t row) const
{
    return {0, RowY(row), GetOwner().GetMarkerWidth(), RowY(row) + RowHeight()};
}

void cMarkerPane::Draw(cPort& port, const cRect& area)
{
    // RowAtY answers 0 for an empty table, so without this check a marker would be drawn for a row
    // that does not exist.
    if (GetColumns().Count() == 0 || RowCount() == 0)
        return;
    // The bottom edge counts as inside, so an area from 0 to 40 with rows of 20 draws rows 0 to 2
    // if there are that many.
    const int32_t last = RowAtY(area.bottom);
    for (int32_t row = RowAtY(area.top); row <= last; ++row)
        DrawMarkerCell(port, row);
}

void cMarkerPane::DrawMarkerCell(cPort& port, int32_t row)
{
    const cRect cell = MarkerCellRect(row);
    port.FillRect(cRect{cell.left + 1, cell.top, cell.right - 1, cell.bottom}, Palette(4));
    DrawBevel(port, cell);
    port.SetPen(cPen(1, Palette(8)));
    port.MoveTo(cell.right - 1, cell.top);
    port.LineTo(cell.right - 1, cell.bottom - 1);
    port.LineTo(cell.left - 1, cell.bottom - 1);
    if (row == markedRow_)
        DrawArrow(port, row);
}

void cMarkerPane::DrawArrow(cPort& port, int32_t row)
{
    const cRect cell = MarkerCellRect(row);
    const int32_t middle = (cell.top + cell.bottom) / 2;
    port.SetPen(cPen(1, Palette(8)));
    port.SetBrush(cBrush(Palette(8)));
    // The arrow keeps its size in a wider marker column.
    const int32_t tip = cell.left + cTableView::kMarkerWidth - 4;
    port.Polygon({{cell.left + 4, cell.top + 3}, {tip, middle}, {cell.left + 4, cell.bottom - 5}});
}

void cMarkerPane::SetMarkerRow(int32_t row)
{
    if (row == markedRow_)
        return;
    const int32_t old = markedRow_;
    // Set before the repaint, since DrawMarkerCell compares each row with it to decide on the
    // arrow.
    markedRow_ = row;
    // The old row loses its arrow and the new one gains it. Either may lie past the end, for
    // instance after the table got shorter, and is then skipped.
    for (int32_t changed : {old, row})
        if (changed < RowCount()) {
            // Outside a draw the cell is in panorama coordinates, so the scroll position is taken
            // off: row 50 of 20 pixels at 1000, with the view at 900, is repainted at 100 to 120.
            const cRect cell = MarkerCellRect(changed).Offset(-GetScrollPosition().x, -GetScrollPosition().y);
            Invalidate(&cell);
        }
}

void cMarkerPane::DoMouseDown(cPoint point, uint16_t flags)
{
    cPanorama::DoMouseDown(point, flags);
    const cPoint at = PointToPanorama(point);
    // RowAtY would turn a press below the last row into that row, so such a press is dropped
    // first.
    if (at.y >= RowY(RowCount()) || RowCount() == 0)
        return;
    cTableGrid* grid = GetOwner().GetGrid();
    // Goes to the first visible column, so that choosing a row need not scroll the table sideways.
    GetOwner().MoveToCell(RowAtY(at.y), grid ? grid->FirstVisibleColumn() : 0);
    if (grid)
        grid->Activate();
}
