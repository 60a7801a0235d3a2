// Grid selectors: cell geometry and tracking.
#include "platform/ksscl/GridSelector.h"

#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"

#include <algorithm>

// Divides a pane into equal cells, draws those that meet the area being redrawn, and reports the
// cell under the pointer on a press or a held move. Drawing and invalidating take their rectangles
// from CellRect, while tracking asks CellAt. Both constructors raise the counts to at least one,
// so the division by them in CellRect is valid.
cGridSelector::cGridSelector(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item),
      columns_(std::max<int16_t>(1, int16_t(item.Word(TemplateItemOffset::kMinimum)))),
      rows_(std::max<int16_t>(1, int16_t(item.Word(TemplateItemOffset::kMaximum))))
{
}

cGridSelector::cGridSelector(cView* enclosure, const cRect& frame, int16_t columns, int16_t rows)
    : cPane(enclosure, frame), columns_(std::max<int16_t>(1, columns)), rows_(std::max<int16_t>(1, rows))
{
}

cRect cGridSelector::CellRect(int16_t row, int16_t column) const
{
    const cRect bounds = GetBounds();
    // Multiplying before dividing spreads the remainder: 100 pixels in 3 columns give edges at 0,
    // 33, 66 and 100, with no gap between neighbours.
    const auto edge = [](int32_t extent, int32_t parts, int32_t index) { return extent * index / parts; };
    return {edge(bounds.Width(), columns_, column), edge(bounds.Height(), rows_, row),
            edge(bounds.Width(), columns_, column + 1), edge(bounds.Height(), rows_, row + 1)};
}

bool cGridSelector::CellAt(cPoint point, int16_t& row, int16_t& column) const
{
    // Outside the pane, row and column are left untouched.
    if (!GetBounds().Contains(point))
        return false;
    const cRect bounds = GetBounds();
    column = int16_t(std::min<int32_t>(columns_ - 1, point.x * columns_ / std::max(1, bounds.Width())));
    row = int16_t(std::min<int32_t>(rows_ - 1, point.y * rows_ / std::max(1, bounds.Height())));
    return true;
}

void cGridSelector::InvalidateCell(int16_t row, int16_t column)
{
    const cRect cell = CellRect(row, column);
    Invalidate(&cell);
}

void cGridSelector::Draw(cPort& port, const cRect& area)
{
    // The pane draws first, so the cells lie on top of it.
    cPane::Draw(port, area);
    for (int16_t row = 0; row < rows_; ++row)
        for (int16_t column = 0; column < columns_; ++column) {
            const cRect cell = CellRect(row, column);
            // A cell that only shares an edge with the area is skipped.
            if (!cell.Intersect(area).IsEmpty())
                DrawCell(port, row, column, cell);
        }
}

void cGridSelector::TrackGrid(cPoint point)
{
    int16_t row = 0, column = 0;
    // Dragging out of the pane reports nothing, so the last cell reported stands.
    if (CellAt(point, row, column))
        CellChosen(row, column);
}

void cGridSelector::DoMouseDown(cPoint point, uint16_t)
{
    TrackGrid(point);
}

void cGridSelector::DoMouseMove(cPoint point, uint16_t flags)
{
    // A held move reports its cell each time, even when the pointer has not left it.
    if (flags & kMouseButtonHeld)
        TrackGrid(point);
}
