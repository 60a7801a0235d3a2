// The sheet arithmetic of label runs.
#include "labels/LabelSheet.h"

#include "labels/Constants.h"
#include "labels/LabelGeometry.h"

#include <algorithm>

namespace {

// How many labels of `size` with `gap` between them fit from `from` to `to`.
uint16_t CountFitting(int32_t from, int32_t to, int32_t size, int32_t gap)
{
    if (size <= 0)
        return 0;
    uint16_t count = 0;
    for (int64_t end = int64_t(from) + size; end <= to && count < UINT16_MAX; end += int64_t(size) + std::max(gap, 0))
        ++count;
    return count;
}

}  // namespace

cLabelSheet::cLabelSheet(const cLabelGeometry& geometry, const cRect& printable)
{
    const cPixelPoint size = geometry.GetPixelSize();
    const cPixelPoint gaps = geometry.GetPixelGaps();
    across_ = CountFitting(printable.left, printable.right, size.x, gaps.x);
    down_ = CountFitting(printable.top, printable.bottom, size.y, gaps.y);
    const bool acrossFirst = geometry.GetFillOrder() != kLabelFillDown;
    const uint16_t outer = acrossFirst ? down_ : across_;
    const uint16_t inner = acrossFirst ? across_ : down_;
    cells_.reserve(size_t(across_) * down_);
    for (uint16_t i = 0; i < outer; ++i)
        for (uint16_t j = 0; j < inner; ++j) {
            const int32_t column = acrossFirst ? j : i;
            const int32_t row = acrossFirst ? i : j;
            const int32_t left = column * (size.x + gaps.x);
            const int32_t top = row * (size.y + gaps.y);
            cells_.push_back({left, top, left + size.x, top + size.y});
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
