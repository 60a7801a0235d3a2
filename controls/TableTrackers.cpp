// Column resize and move drags in the table header.
#include "controls/TableTrackers.h"

#include "controls/TableGrid.h"
#include "controls/TableView.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

// ---- cTableMouseTracker -------------------------------------------------------------

cTableMouseTracker::cTableMouseTracker(cTableView& table, int32_t column)
    : cTracker(table.GetHeader()), table_(table), column_(column)
{
}

cRect cTableMouseTracker::HeaderArea() const
{
    return table_.GetHeader()->GetVisibleRect();
}

// R2_NOT inverts what is already on the screen, so the same drawing made twice restores it. The
// origins move back by each pane's scroll position, which lets callers draw in panorama
// coordinates: scrolled by 150, x 200 lands at 50 in the pane.
void cTableMouseTracker::DrawInverted(const std::function<void(cPort& header, cPort& grid)>& draw) const
{
    cColumnHeaderPane* header = table_.GetHeader();
    cTableGrid* grid = table_.GetGrid();
    cPort headerPort(*header);
    cPort gridPort(*grid);
    for (auto [port, pane] : {std::pair<cPort*, cPanorama*>{&headerPort, header}, {&gridPort, grid}}) {
        port->SetDrawMode(R2_NOT);
        port->MoveOrigin(-pane->GetScrollPosition().x, -pane->GetScrollPosition().y);
    }
    draw(headerPort, gridPort);
}

void cTableMouseTracker::ShowFeedbackAt(cPoint point)
{
    // The old feedback goes first, while drawnAt_ still holds the point it was drawn at.
    EraseFeedback();
    DrawFeedbackAt(point);
    drawnAt_ = point;
    shown_ = true;
}

void cTableMouseTracker::EraseFeedback()
{
    // Without this test, a call with nothing on the screen would draw feedback instead of removing
    // it.
    if (!shown_)
        return;
    DrawFeedbackAt(drawnAt_);
    shown_ = false;
}

// ---- cColumnResizeTracker -------------------------------------------------------------

cColumnResizeTracker::cColumnResizeTracker(cTableView& table, int32_t column)
    : cTableMouseTracker(table, column),
      minimumX_(table.GetColumns().At(column) ? table.GetColumns().At(column)->GetLeft() + kMinimumWidth : 0)
{
}

// Both limits are exclusive. For a column whose left edge is at 100, minimumX_ is 120, so 120 is
// refused and 121 is taken. The start point is refused too, as it would change nothing.
bool cColumnResizeTracker::Takes(int32_t x) const
{
    return x > minimumX_ && x < HeaderArea().right && x != GetStartPoint().x;
}

void cColumnResizeTracker::DrawFeedbackAt(cPoint point)
{
    DrawInverted([&](cPort& header, cPort& grid) {
        table_.GetHeader()->DrawResizeFeedback(header, column_, point.x);
        table_.GetGrid()->DrawResizeFeedback(grid, column_, point.x);
    });
}

void cColumnResizeTracker::BeginTracking(cPoint point, uint16_t flags)
{
    // The point is converted before the base class gets it, so the start and last points can be
    // compared with column positions and HeaderArea.
    point = table_.GetHeader()->PointToPanorama(point);
    table_.OnColumnResizeBegin(column_, point.x);
    cTracker::BeginTracking(point, flags);
}

void cColumnResizeTracker::ContinueTracking(cPoint point, uint16_t flags)
{
    point = table_.GetHeader()->PointToPanorama(point);
    table_.OnColumnResizeTrack(column_, point.x);
    if (point.x >= HeaderArea().right)
        return;
    // Compared before the base class is given the new point; a purely vertical move causes no
    // redraw.
    if (point.x != GetLastPoint().x) {
        if (Takes(point.x))
            ShowFeedbackAt(point);
        else
            EraseFeedback();
    }
    cTracker::ContinueTracking(point, flags);
}

void cColumnResizeTracker::EndTracking(cPoint point, uint16_t flags)
{
    point = table_.GetHeader()->PointToPanorama(point);
    // Erasing must come before the width changes, because the second drawing has to match the
    // first to cancel it.
    EraseFeedback();
    if (Takes(point.x)) {
        // Adds the distance dragged, so a press slightly off the border does not make the width
        // jump. With width 80, a press at 178 and a drop at 198 give 100.
        const int32_t width = table_.GetColumns().At(column_)->GetWidth() + point.x - GetStartPoint().x;
        table_.SetColumnWidth(column_, width);
        table_.GetGrid()->PlaceEditField();
    }
    cTracker::EndTracking(point, flags);
    table_.OnColumnResized(column_, point.x);
}

// ---- cColumnMoveTracker ---------------------------------------------------------------

void cColumnMoveTracker::DrawFeedbackAt(cPoint point)
{
    const int32_t dx = point.x - GetStartPoint().x;
    DrawInverted([&](cPort& header, cPort& grid) {
        table_.GetHeader()->DrawMoveFeedback(header, column_, dx);
        table_.GetGrid()->DrawMoveFeedback(grid, column_, dx);
    });
}

void cColumnMoveTracker::BeginTracking(cPoint point, uint16_t flags)
{
    point = table_.GetHeader()->PointToPanorama(point);
    // The base class comes first here, because the feedback is placed by its distance from the
    // start point.
    cTracker::BeginTracking(point, flags);
    table_.OnColumnMoveBegin(column_, point);
    ShowFeedbackAt(point);
}

void cColumnMoveTracker::ContinueTracking(cPoint point, uint16_t flags)
{
    point = table_.GetHeader()->PointToPanorama(point);
    table_.OnColumnMoveTrack(column_, point);
    ShowFeedbackAt(point);
    cTracker::ContinueTracking(point, flags);
}

void cColumnMoveTracker::EndTracking(cPoint point, uint16_t flags)
{
    point = table_.GetHeader()->PointToPanorama(point);
    EraseFeedback();
    const cRect area = HeaderArea();
    if (point.x < area.left || point.x > area.right)
        return;
    cTableColumnList& columns = table_.GetColumns();
    int32_t target = 0;
    // A drop inside the header but over no column goes to the nearest end: with 5 columns, the
    // empty space right of the last gives 4.
    if (columns.IndexAtX(point.x, target) != kColumnDone)
        target = point.x < 0 ? 0 : columns.Count() - 1;
    if (target == column_)
        return;
    // MoveColumn takes the target first, then the source.
    table_.MoveColumn(target, column_);
    table_.GetGrid()->PlaceEditField();
    cTracker::EndTracking(point, flags);
    table_.OnColumnMoved(column_, point);
}
