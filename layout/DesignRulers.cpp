// The designers' rulers.
#include "layout/DesignRulers.h"

#include "layout/Constants.h"
#include "layout/DesignGrid.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Panorama.h"
#include "platform/ksscl/Port.h"

#include <string>

namespace {

// Draws a ruler beside a scrolling surface, with a mark that follows a point on that surface.
// Positions are kept in surface coordinates, and the scroll position is asked of the surface at
// each use and subtracted last. Nothing here notices a scroll, so whoever scrolls the surface must
// have the ruler redrawn. MoveMark paints nothing itself: it stores the position and invalidates,
// and the next Draw shows it.
constexpr int32_t kBaseline = 17;
constexpr int16_t kNumberPoints = 8;

}  // namespace

cRulerPane::cRulerPane(cView* enclosure, const cRect& frame, cPanorama& surface, bool vertical)
    : cPane(enclosure, frame), surface_(surface), vertical_(vertical)
{
}

void cRulerPane::Draw(cPort& port, const cRect& area)
{
    const cDesignGridSettings& grid = DesignGridSettings();
    const int32_t unit = grid.PixelsPerUnit().x;
    const int32_t d = grid.divisionsPerUnit;
    if (unit <= 0 || d <= 0)
        return;
    port.SetFont(cFont("", cFont::PointsToPixels(kNumberPoints)));
    const cPoint scroll = surface_.GetScrollPosition();
    const int32_t offset = vertical_ ? scroll.y : scroll.x;
    const int32_t from = (vertical_ ? area.top : area.left) + offset;
    const int32_t to = (vertical_ ? area.bottom : area.right) + offset;
    // Positions along the ruler, across it.
    const auto line = [&](int32_t along1, int32_t across1, int32_t along2, int32_t across2) {
        if (vertical_) {
            port.MoveTo(across1, along1 - offset);
            port.LineTo(across2, along2 - offset);
        } else {
            port.MoveTo(along1 - offset, across1);
            port.LineTo(along2 - offset, across2);
        }
    };
    line(from, kBaseline, to, kBaseline);
    // Starts at the whole unit at or before the area, so a number whose tick lies outside but
    // whose digits reach in is drawn too. With unit 100, d 8 and from 250, i starts at 16,
    // position 200.
    for (int32_t i = std::max(0, from) / unit * d;; ++i) {
        // Multiplying before dividing keeps rounding from adding up: with unit 100 and d 8, tick 3
        // falls at 37 and tick 8 at exactly 100.
        const int32_t at = i * unit / d;
        if (at > to)
            break;
        line(at, RulerTickStart(i, grid.divisionsPerUnit, grid.centimetres != 0), at, kBaseline);
        if (i % d == 0 && i > 0) {
            const std::string number = std::to_string(i / d);
            if (vertical_)
                port.DrawTextAt(1, at - offset + 1, number.c_str());
            else
                port.DrawTextAt(at - offset + 2, 0, number.c_str());
        }
    }
    if (mark_ >= 0)
        line(mark_, 0, mark_, kBaseline);
}

cRect cRulerPane::MarkArea(int32_t mark) const
{
    const cPoint scroll = surface_.GetScrollPosition();
    const cRect bounds = GetBounds();
    if (vertical_)
        return {bounds.left, mark - scroll.y - 1, bounds.right, mark - scroll.y + 2};
    return {mark - scroll.x - 1, bounds.top, mark - scroll.x + 2, bounds.bottom};
}

void cRulerPane::MoveMark(cPoint point)
{
    const int32_t mark = vertical_ ? point.y : point.x;
    if (mark < 0 || mark == mark_)
        return;
    // Both strips are invalidated, the old one to erase the mark and the new one to draw it.
    if (mark_ >= 0) {
        const cRect old = MarkArea(mark_);
        Invalidate(&old);
    }
    mark_ = mark;
    const cRect now = MarkArea(mark_);
    Invalidate(&now);
}
