// The sheet arithmetic of label runs.
#include "labels/LabelSheet.h"

#include "core/Length.h"
#include "labels/Constants.h"
#include "labels/LabelGeometry.h"

#include <algorithm>

namespace {

// Where the n-th label along an axis starts and ends, from the start of the
// printable area: the sheet's lengths summed, then rounded to pixels once,
// so that no rounding of a label or gap adds up along a row.
int32_t PixelsAlong(double inches, uint16_t axis)
{
    return cLength(inches, axis).ToPixels().value;
}

// How many labels of `size` with `gap` between them fit in `room` pixels.
// The printable area's edges come from margins rounded to pixels, so a row
// that fills its page exactly may come out one pixel long.
uint16_t CountFitting(int32_t room, const cLength& size, const cLength& gap)
{
    if (PixelsAlong(size.inches, size.axis) <= 0)
        return 0;
    const double pitch = size.inches + std::max(gap.inches, 0.0);
    uint16_t count = 0;
    while (count < UINT16_MAX && PixelsAlong(count * pitch + size.inches, size.axis) <= room + 1)
        ++count;
    return count;
}

}  // namespace

cLabelSheet::cLabelSheet(const cLabelGeometry& geometry, const cRect& printable)
{
    const cLength& width = geometry.GetWidth();
    const cLength& height = geometry.GetHeight();
    const double pitchAcross = width.inches + std::max(geometry.GetHorizontalGap().inches, 0.0);
    const double pitchDown = height.inches + std::max(geometry.GetVerticalGap().inches, 0.0);
    across_ = CountFitting(printable.right - printable.left, width, geometry.GetHorizontalGap());
    down_ = CountFitting(printable.bottom - printable.top, height, geometry.GetVerticalGap());
    const bool acrossFirst = geometry.GetFillOrder() != kLabelFillDown;
    const uint16_t outer = acrossFirst ? down_ : across_;
    const uint16_t inner = acrossFirst ? across_ : down_;
    cells_.reserve(size_t(across_) * down_);
    for (uint16_t i = 0; i < outer; ++i)
        for (uint16_t j = 0; j < inner; ++j) {
            const double column = acrossFirst ? j : i;
            const double row = acrossFirst ? i : j;
            cells_.push_back({PixelsAlong(column * pitchAcross, width.axis), PixelsAlong(row * pitchDown, height.axis),
                              PixelsAlong(column * pitchAcross + width.inches, width.axis),
                              PixelsAlong(row * pitchDown + height.inches, height.axis)});
        }
}

std::optional<uint64_t> cLabelSheet::FirstIndexOf(uint32_t page, uint16_t start) const
{
    const uint32_t perSheet = GetLabelsPerSheet();
    if (page == 0 || perSheet == 0 || start == 0 || start > perSheet)
        return std::nullopt;
    return page == 1 ? 0 : uint64_t(page - 1) * perSheet - (start - 1);
}

uint32_t cLabelSheet::CountPages(uint32_t records, uint16_t copies, uint16_t start) const
{
    const uint32_t perSheet = GetLabelsPerSheet();
    if (perSheet == 0 || start == 0 || start > perSheet)
        return 1;
    const uint64_t total = uint64_t(records) * std::max<uint16_t>(copies, 1);
    const uint64_t first = perSheet - (start - 1);
    if (total <= first)
        return 1;
    return uint32_t(1 + (total - first + perSheet - 1) / perSheet);
}

std::vector<cLabelSheet::Label> cLabelSheet::LabelsOfPage(uint32_t page, uint32_t records, uint16_t copies,
                                                          uint16_t start) const
{
    std::vector<Label> labels;
    const std::optional<uint64_t> first = FirstIndexOf(page, start);
    if (!first)
        return labels;
    copies = std::max<uint16_t>(copies, 1);
    const uint64_t total = uint64_t(records) * copies;
    uint64_t index = *first;
    for (uint32_t cell = page == 1 ? start - 1u : 0; cell < cells_.size() && index < total; ++cell, ++index)
        labels.push_back({cell, uint32_t(index / copies), uint16_t(index % copies)});
    return labels;
}
