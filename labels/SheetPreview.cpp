// The sheet pictures' placement and print-order numbering.
#include "labels/SheetPreview.h"

#include "labels/Constants.h"

// Works out where a page picture lies in its box and how labels map to print numbers. Placement is
// done in whole pixels, with the scales taken from the rounded size so that they match the picture
// drawn. Numbering uses only the across and down counts: NumberOf and LabelOf are inverses on the
// sheet, and StartAfterSwitch chains them to renumber one label.
cSheetPlacement PlaceSheet(const cRect& box, int32_t pageWidth, int32_t pageHeight)
{
    cSheetPlacement placement;
    // A page without a size yields an empty rectangle and zero scales, and the divisions below are
    // never reached.
    if (pageWidth <= 0 || pageHeight <= 0)
        return placement;
    const int32_t boxWidth = box.Width();
    const int32_t boxHeight = box.Height();
    // This takes the box's shorter side. A 200 x 100 box and an 816 x 1056 page give 100 and
    // int(77.27) = 77, so the sheet runs from (200 - 77) / 2 = 61 to 138.
    const int32_t longer = boxWidth > boxHeight ? boxHeight : boxWidth;
    const bool landscape = pageWidth > pageHeight;
    const float ratio = landscape ? float(pageHeight) / float(pageWidth) : float(pageWidth) / float(pageHeight);
    const auto shorter = int32_t(float(longer) * ratio);
    const int32_t width = landscape ? longer : shorter;
    const int32_t height = landscape ? shorter : longer;
    const int32_t left = box.left + (boxWidth - width) / 2;
    const int32_t top = box.top + (boxHeight - height) / 2;
    placement.sheet = {left, top, left + width, top + height};
    // A very narrow page can have its shorter side cut to 0 pixels, and then the scales stay 0.
    if (width > 0 && height > 0) {
        placement.xScale = float(pageWidth) / float(width);
        placement.yScale = float(pageHeight) / float(height);
    }
    return placement;
}

uint32_t cSheetOrder::NumberOf(cSheetLabel label, uint16_t order) const
{
    // The label is not range-checked; row and column must start from 1. With 10 down, row 2 of
    // column 2 is 1 * 10 + 2 = 12.
    if (order == kLabelFillDown)
        return uint32_t(label.column - 1) * down_ + label.row;
    return uint32_t(label.row - 1) * across_ + label.column;
}

std::optional<cSheetLabel> cSheetOrder::LabelOf(uint32_t number, uint16_t order) const
{
    // On a sheet with no rows or columns the product is 0, so every number is turned away here and
    // the divisions below never see a zero divisor.
    if (number == 0 || number > uint32_t(across_) * down_)
        return std::nullopt;
    const uint32_t index = number - 1;
    if (order == kLabelFillDown)
        return cSheetLabel{uint16_t(index % down_ + 1), uint16_t(index / down_ + 1)};
    return cSheetLabel{uint16_t(index / across_ + 1), uint16_t(index % across_ + 1)};
}

uint32_t cSheetOrder::StartAfterSwitch(uint32_t start, uint16_t order) const
{
    // The order passed in is the one being left, in which the start number still has its meaning.
    const std::optional<cSheetLabel> label = LabelOf(start, order);
    if (!label)
        return start;
    return NumberOf(*label, order == kLabelFillDown ? kLabelFillAcross : kLabelFillDown);
}
