// The sheet pictures of the label dialogs.
#include "labels/LabelPreviewArea.h"

#include "controls/Factory.h"
#include "core/Length.h"
#include "labels/Constants.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelSheet.h"
#include "labels/SheetPreview.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/Pen.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/win/Constants.h"

#include <string>

namespace {

// Draws a label type as a small sheet of paper and lets the mouse change it. The base pane resizes
// the labels or their gaps by dragging; the options pane turns that off and instead numbers the
// labels and lets clicks choose the start and the order. Positions are worked out afresh from the
// type and the pane's bounds whenever they are needed, so drawing and hit testing agree. Mouse
// changes reach the dialog through Notify, which sends the pane's id as a command; the setters
// only redraw.
const cColor kInk(RGB(0, 0, 0));
const cColor kQuiet(RGB(128, 128, 128));
const cColor kPaper(RGB(255, 255, 255));
// The size handle's half width, and how near a press must come to it.
constexpr int32_t kHandle = 2;
// Number texts keep this far inside their label.
constexpr int32_t kNumberInset = 4;

double Inches(const cLabelInfo& type, cLabelInfo::Member member)
{
    return type.lengths[member].inches;
}

void DrawLabelShape(cPort& port, const cRect& rect, bool oval)
{
    if (oval)
        port.Ellipse(rect);
    else
        port.RoundRect(rect, 10, 10);
}

}  // namespace

cLabelPreviewArea::cLabelPreviewArea(cView* enclosure, const cTemplateItem& item) : cPane(enclosure, item)
{
    SetBackground(RGB(192, 192, 192));
}

// The whole record is replaced, so a caller changing one length must start from a full copy, as
// DoMouseMove does.
void cLabelPreviewArea::SetType(const cLabelInfo& type)
{
    cLabelInfo::CopyTo(type, type_);
    Invalidate();
}

// The paper's size in screen pixels gives PlaceSheet the proportions, and the pane's bounds less 2
// pixels on each side give it the room.
cRect cLabelPreviewArea::GetSheetRect() const
{
    cRect box = GetBounds();
    box = {box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
    return PlaceSheet(box, LengthToPixels(Inches(type_, cLabelInfo::kPaperWidth), kAxisHorizontal).value,
                      LengthToPixels(Inches(type_, cLabelInfo::kPaperHeight), kAxisVertical).value)
        .sheet;
}

// The scale of the drawn sheet, taken separately for each axis. Paper 8.5 inches wide drawn 170
// pixels wide gives 0.05 inch per pixel. A sheet without pixels gives 0.0, which ToPixels tests
// before it divides.
double cLabelPreviewArea::InchesPerPixel(uint16_t axis) const
{
    const cRect sheet = GetSheetRect();
    const int32_t pixels = axis == kAxisHorizontal ? sheet.Width() : sheet.Height();
    const double inches = Inches(type_, axis == kAxisHorizontal ? cLabelInfo::kPaperWidth : cLabelInfo::kPaperHeight);
    return pixels > 0 ? inches / pixels : 0.0;
}

// The length's own axis word picks the scale, so it must be right for the member. At 0.05 inch per
// pixel a half-inch margin is 10 pixels.
double cLabelPreviewArea::ToPixels(const cLength& length) const
{
    const double perPixel = InchesPerPixel(length.axis);
    return perPixel > 0 ? length.inches / perPixel : 0.0;
}

// Counts on the page at its full pixel size, not on the small picture, so resizing the pane
// doesn't change how many labels fit.
void cLabelPreviewArea::GetLabelCounts(uint16_t& across, uint16_t& down) const
{
    const auto page = [&](cLabelInfo::Member member, uint16_t axis) {
        return LengthToPixels(Inches(type_, member), axis).value;
    };
    const int32_t width = page(cLabelInfo::kPaperWidth, kAxisHorizontal);
    const int32_t height = page(cLabelInfo::kPaperHeight, kAxisVertical);
    const cRect printable{page(cLabelInfo::kLeftMargin, kAxisHorizontal), page(cLabelInfo::kTopMargin, kAxisVertical),
                          width - page(cLabelInfo::kRightMargin, kAxisHorizontal),
                          height - page(cLabelInfo::kBottomMargin, kAxisVertical)};
    const cLabelSheet sheet(cLabelGeometry(type_), printable);
    across = sheet.GetAcross();
    down = sheet.GetDown();
}

// Rows and columns count from 1. The offset is summed in inches and rounded once, so rounding
// errors don't build up across the sheet. With a margin of 0.1875, a width of 2.625 and a gap of
// 0.125, column 3 starts at 0.1875 + 2 * 2.75 = 5.6875 inches; at 0.05 inch per pixel that is
// 113.75 pixels, and from a sheet at 2 it rounds to 116.
cRect cLabelPreviewArea::LabelRect(uint16_t row, uint16_t column) const
{
    const cRect sheet = GetSheetRect();
    const double x = Inches(type_, cLabelInfo::kLeftMargin) +
                     (column - 1) * (Inches(type_, cLabelInfo::kWidth) + Inches(type_, cLabelInfo::kHorizontalGap));
    const double y = Inches(type_, cLabelInfo::kTopMargin) +
                     (row - 1) * (Inches(type_, cLabelInfo::kHeight) + Inches(type_, cLabelInfo::kVerticalGap));
    const auto left = int32_t(sheet.left + ToPixels(cLength(x, kAxisHorizontal)) + 0.5);
    const auto top = int32_t(sheet.top + ToPixels(cLength(y, kAxisVertical)) + 0.5);
    return {left, top, left + int32_t(ToPixels(type_.lengths[cLabelInfo::kWidth]) + 0.5),
            top + int32_t(ToPixels(type_.lengths[cLabelInfo::kHeight]) + 0.5)};
}

// A square centred on the lower right corner of the first label, so half of it lies outside the
// label.
cRect cLabelPreviewArea::SizeHandle() const
{
    const cRect first = LabelRect(1, 1);
    return {first.right - kHandle, first.bottom - kHandle, first.right + kHandle, first.bottom + kHandle};
}

std::optional<std::pair<uint16_t, uint16_t>> cLabelPreviewArea::LabelAt(cPoint point) const
{
    uint16_t across = 0;
    uint16_t down = 0;
    GetLabelCounts(across, down);
    for (uint16_t row = 1; row <= down; ++row)
        for (uint16_t column = 1; column <= across; ++column) {
            const cRect rect = LabelRect(row, column);
            // The right and bottom edges are left out, so labels that touch never share a pixel. A
            // point in a gap or margin finds no label. The pair is row first, then column.
            if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom)
                return std::make_pair(row, column);
        }
    return std::nullopt;
}

void cLabelPreviewArea::Draw(cPort& port, const cRect&)
{
    const cRect sheet = GetSheetRect();
    if (sheet.IsEmpty())
        return;
    const cPortState kept(port);
    port.SetPen(cPen(1, kQuiet));
    port.SetBrush(cBrush(kPaper));
    port.Rectangle(sheet);
    // Dotted lines mark the margins, each running the full length of the sheet.
    port.SetPen(cPen(1, kInk, cColor(), kPenDot));
    const auto left = int32_t(sheet.left + ToPixels(type_.lengths[cLabelInfo::kLeftMargin]));
    const auto right = int32_t(sheet.right - ToPixels(type_.lengths[cLabelInfo::kRightMargin]));
    const auto top = int32_t(sheet.top + ToPixels(type_.lengths[cLabelInfo::kTopMargin]));
    const auto bottom = int32_t(sheet.bottom - ToPixels(type_.lengths[cLabelInfo::kBottomMargin]));
    port.Polyline({{left, sheet.top}, {left, sheet.bottom}});
    port.Polyline({{right, sheet.top}, {right, sheet.bottom}});
    port.Polyline({{sheet.left, top}, {sheet.right, top}});
    port.Polyline({{sheet.left, bottom}, {sheet.right, bottom}});
    DrawLabels(port);
}

void cLabelPreviewArea::DrawLabels(cPort& port)
{
    uint16_t across = 0;
    uint16_t down = 0;
    GetLabelCounts(across, down);
    // With a hollow brush the labels leave the paper and the margin lines visible.
    port.SetBrush(cBrush::Hollow());
    const bool oval = type_.shape == kLabelShapeOval;
    for (uint16_t row = 1; row <= down; ++row)
        for (uint16_t column = 1; column <= across; ++column) {
            // The first and last labels are black because they are the ones that can be dragged:
            // the first by its corner for the size, the last for the gaps. A display-only sheet
            // marks neither.
            const bool marked = !displayOnly_ && ((row == 1 && column == 1) || (row == down && column == across));
            port.SetPen(cPen(1, marked ? kInk : kQuiet));
            DrawLabelShape(port, LabelRect(row, column), oval);
        }
    // Drawn after the outlines so that none of them crosses the handle.
    if (!displayOnly_ && across > 0 && down > 0)
        port.FillRect(SizeHandle(), kInk);
}

void cLabelPreviewArea::Notify()
{
    // In the options dialog this arrives as kPreview and leads to PreviewChanged. Without a
    // director nothing is sent.
    if (cDirector* director = GetDirector())
        director->DoCommand(GetId(), this, 1);
}

void cLabelPreviewArea::DoMouseDown(cPoint point, uint16_t)
{
    // Cleared first, so a press that starts nothing can't continue an earlier drag.
    drag_ = Drag::None;
    uint16_t across = 0;
    uint16_t down = 0;
    GetLabelCounts(across, down);
    if (displayOnly_ || across == 0 || down == 0)
        return;
    const cRect handle = SizeHandle();
    const cRect last = LabelRect(down, across);
    // The handle is tested before the last label. On a sheet with a single label the two overlap,
    // and the corner then resizes while the rest of the label changes the gaps.
    if (point.x >= handle.left && point.x <= handle.right && point.y >= handle.top && point.y <= handle.bottom)
        drag_ = Drag::Size;
    else if (point.x >= last.left && point.x < last.right && point.y >= last.top && point.y < last.bottom)
        drag_ = Drag::Gaps;
    last_ = point;
}

void cLabelPreviewArea::DoMouseMove(cPoint point, uint16_t)
{
    if (drag_ == Drag::None)
        return;
    const double perX = InchesPerPixel(kAxisHorizontal);
    const double perY = InchesPerPixel(kAxisVertical);
    cLabelInfo changed;
    // The copy brings along the members this drag doesn't touch, such as the paper and the shape.
    cLabelInfo::CopyTo(type_, changed);
    if (drag_ == Drag::Size) {
        const cRect first = LabelRect(1, 1);
        // The size follows the pointer's distance from the first label's upper left corner, not
        // the step since the last move. At 0.05 inch per pixel, 60 pixels make 3 inches.
        const double width = (point.x - first.left) * perX;
        const double height = (point.y - first.top) * perY;
        const double roomX = Inches(type_, cLabelInfo::kPaperWidth) - Inches(type_, cLabelInfo::kLeftMargin) -
                             Inches(type_, cLabelInfo::kRightMargin);
        const double roomY = Inches(type_, cLabelInfo::kPaperHeight) - Inches(type_, cLabelInfo::kTopMargin) -
                             Inches(type_, cLabelInfo::kBottomMargin);
        // Both sides must be positive and smaller than the space between the margins; if either
        // fails, neither changes. With 8.5-inch paper and margins of 0.1875 the width must stay
        // under 8.125.
        if (width > 0 && height > 0 && width < roomX && height < roomY) {
            changed.lengths[cLabelInfo::kWidth].inches = width;
            changed.lengths[cLabelInfo::kHeight].inches = height;
            SetType(changed);
        }
    } else {
        // The gaps grow by the step since the last move, which is why last_ is renewed at the end
        // of each one.
        const double gapX = Inches(type_, cLabelInfo::kHorizontalGap) + (point.x - last_.x) * perX;
        const double gapY = Inches(type_, cLabelInfo::kVerticalGap) + (point.y - last_.y) * perY;
        // A negative gap would make labels overlap, so a step that leads to one on either axis
        // changes neither.
        if (gapX >= 0 && gapY >= 0) {
            changed.lengths[cLabelInfo::kHorizontalGap].inches = gapX;
            changed.lengths[cLabelInfo::kVerticalGap].inches = gapY;
            SetType(changed);
        }
    }
    last_ = point;
    Notify();
}

void cLabelPreviewArea::DoMouseUp(cPoint, uint16_t)
{
    drag_ = Drag::None;
}

// ---- The options sheet ------------------------------------------------------------

cOptionsLabelPreviewArea::cOptionsLabelPreviewArea(cView* enclosure, const cTemplateItem& item)
    : cLabelPreviewArea(enclosure, item)
{
    // Turns off the size handle and the marked labels; this class handles presses itself.
    SetDisplayOnly(true);
}

void cOptionsLabelPreviewArea::SetNumbersShown(bool shown)
{
    if (shown != numbers_) {
        numbers_ = shown;
        Invalidate();
    }
}

// Redraws only on a real change and sends no command, so the dialog can set the value while
// answering one without being called again.
void cOptionsLabelPreviewArea::SetStartPosition(uint16_t start)
{
    if (start != start_) {
        start_ = start;
        Invalidate();
    }
}

void cOptionsLabelPreviewArea::SetOrder(uint16_t order)
{
    if (order != order_) {
        order_ = order;
        Invalidate();
    }
}

void cOptionsLabelPreviewArea::SetOrderAndStart(uint16_t order, uint16_t start)
{
    SetOrder(order);
    SetStartPosition(start);
}

void cOptionsLabelPreviewArea::DrawLabels(cPort& port)
{
    // The outlines come first, with the numbers and the arrow on top.
    cLabelPreviewArea::DrawLabels(port);
    uint16_t across = 0;
    uint16_t down = 0;
    GetLabelCounts(across, down);
    const cSheetOrder sheet(across, down);
    for (uint16_t row = 1; row <= down; ++row)
        for (uint16_t column = 1; column <= across; ++column) {
            // A label's number depends on the order. On a sheet of 3 across and 10 down, row 2,
            // column 2 is 5 when filling across (3 + 2) and 12 when filling down (10 + 2).
            const uint32_t number = sheet.NumberOf({row, column}, order_);
            const cRect rect = LabelRect(row, column);
            if (numbers_) {
                cRect inside{rect.left + kNumberInset, rect.top + kNumberInset, rect.right - kNumberInset,
                             rect.bottom - kNumberInset};
                port.DrawText(std::to_string(number).c_str(), inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
            if (number != start_)
                continue;
            // The arrow points the way the labels fill.
            const int32_t cx = (rect.left + rect.right) / 2;
            const int32_t cy = (rect.top + rect.bottom) / 2;
            // A third of the label's shorter side, but at least 2 pixels so the arrow stays
            // visible on tiny labels.
            const int32_t r = std::max<int32_t>(2, std::min(rect.Width(), rect.Height()) / 3);
            port.SetBrush(cBrush(kInk));
            port.SetPen(cPen(1, kInk));
            if (order_ == kLabelFillAcross)
                port.Polygon({{cx - r, cy - r}, {cx + r, cy}, {cx - r, cy + r}});
            else
                port.Polygon({{cx - r, cy - r}, {cx + r, cy - r}, {cx, cy + r}});
        }
}

void cOptionsLabelPreviewArea::DoMouseDown(cPoint point, uint16_t)
{
    uint16_t across = 0;
    uint16_t down = 0;
    GetLabelCounts(across, down);
    const auto label = LabelAt(point);
    const cSheetOrder sheet(across, down);
    // Only a press on the start label switches the order; elsewhere it does nothing.
    if (!label || sheet.NumberOf({label->first, label->second}, order_) != start_)
        return;
    // The start has to be converted while order_ still holds the old order. The same label keeps
    // the start under its new number: 5 across becomes 12 down on a sheet of 3 by 10. Left
    // unconverted, 5 would move the start to row 5, column 1.
    start_ = uint16_t(sheet.StartAfterSwitch(start_, order_));
    order_ = order_ == kLabelFillAcross ? kLabelFillDown : kLabelFillAcross;
    Invalidate();
    Notify();
}

void cOptionsLabelPreviewArea::DoDoubleClick(cPoint point, uint16_t)
{
    uint16_t across = 0;
    uint16_t down = 0;
    GetLabelCounts(across, down);
    const auto label = LabelAt(point);
    if (!label)
        return;
    // The label under the pointer becomes the start, numbered in the present order: row 3, column
    // 1 is 3 when filling down and 7 when filling across 3 columns.
    start_ = uint16_t(cSheetOrder(across, down).NumberOf({label->first, label->second}, order_));
    Invalidate();
    Notify();
}

void RegisterLabelPreviewClasses(cClassRegistry& registry)
{
    // Each pane is filed under its class name as text, so renaming a class means changing its
    // string as well.
    FileFactory(registry, "cLabelPreviewArea", MakeFromTemplate<cLabelPreviewArea>);
    FileFactory(registry, "cOptionsLabelPreviewArea", MakeFromTemplate<cOptionsLabelPreviewArea>);
}
