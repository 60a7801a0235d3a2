// The preview's labels, zoom steps and page layout.
#include "printing/PreviewLayout.h"

#include "platform/win/Constants.h"
#include "platform/win/Metrics.h"

#include <algorithm>

namespace preview {

// The levels ascend, so the first one above the zoom is the nearest. A fitted zoom between two
// levels joins the table again: 480 goes to 500.
int16_t ZoomIn(int16_t zoom)
{
    for (int16_t level : kZoomLevels)
        if (level > zoom)
            return level;
    return zoom;
}

// Walks down from the largest level, so 600 stops at 500 and not at 250.
int16_t ZoomOut(int16_t zoom)
{
    for (auto level = std::rbegin(kZoomLevels); level != std::rend(kZoomLevels); ++level)
        if (*level < zoom)
            return *level;
    return zoom;
}

cString PageLabel(uint16_t column, uint16_t row, bool manyAcross, const cString& letters)
{
    cString label;
    label.FormatLong(row);
    const int32_t count = letters.Length();
    // An empty alphabet would divide by zero below and column 0 would index before the first
    // letter, so both get the row alone.
    if (!manyAcross || count == 0 || column == 0)
        return label;
    // Columns count from 1. With 26 letters column 28 gives 27 % 26 = 1, the letter b, and 27 / 26
    // + 1 = 2 copies of it.
    const char letter = letters.Text()[(column - 1) % count];
    for (int32_t i = 0; i < (column - 1) / count + 1; ++i)
        label.Append(letter);
    return label;
}

int32_t Zoomed(int32_t length, int32_t zoom)
{
    return int32_t(float(length) * float(zoom) / 1000.0f);
}

int32_t PageBorder(int32_t width)
{
    return int32_t(float(width) * 0.01f + 2.0f);
}

cGrid GridOf(int32_t pages)
{
    // One page gives 1 x 1, two give 2 columns in 1 row, and four give 2 x 2.
    return {(pages / 2 + 1) / 2 + 1, pages / 4 + 1};
}

cGaps ScreenGaps()
{
    return {GetSystemMetrics(SM_CYHSCROLL) + 5, GetSystemMetrics(SM_CXVSCROLL) + 5};
}

cPoint cPageLayout::Extent(int32_t zoom) const
{
    const int32_t border = PageBorder(paper_.x);
    return {Zoomed(grid_.columns * (paper_.x + border), zoom) + 2 * grid_.columns * gaps_.x,
            Zoomed(grid_.rows * (paper_.y + border), zoom) + 2 * grid_.rows * gaps_.y};
}

cRect cPageLayout::PageRect(int32_t index, int32_t zoom, cPoint visible) const
{
    const int32_t column = index % grid_.columns;
    const int32_t row = index / grid_.columns;
    const int32_t border = PageBorder(paper_.x);
    const cPoint extent = Extent(zoom);
    // The shift is zero once the grid outgrows the window, so page 0 then starts one gap from the
    // origin.
    const int32_t shiftX = std::max(0, visible.x - extent.x) / 2;
    const int32_t shiftY = std::max(0, visible.y - extent.y) / 2;
    return cRect::FromSize(Zoomed(column * paper_.x, zoom) + gaps_.x * (column + 1) + shiftX,
                           Zoomed(row * paper_.y, zoom) + gaps_.y * (row + 1) + shiftY,
                           Zoomed(paper_.x + border, zoom), Zoomed(paper_.y + border, zoom));
}

int32_t cPageLayout::FitZoom(cPoint visible) const
{
    if (paper_.x <= 0 || paper_.y <= 0)
        return 1000;
    // One page of 816 x 1056 in 800 x 560 with gaps of 20 has a box of 760 x 520. The height
    // limits the width to 401, the border takes 6, and 395 / 816 gives 48 percent, zoom 480.
    const float boxWidth = float(visible.x / grid_.columns - 2 * gaps_.x);
    const float boxHeight = float(visible.y / grid_.rows - 2 * gaps_.y);
    const float paperRatio = float(paper_.x) / float(paper_.y);
    // The height limits when the box is relatively wider than the paper.
    const float width = boxWidth / boxHeight > paperRatio ? boxHeight * paperRatio : boxWidth;
    const float fitted = width - float(PageBorder(int32_t(width)));
    // Cutting to whole percent before multiplying by 10 rounds the zoom down; 10 is the floor for
    // a window too small for the pages.
    return std::max(10, int32_t(fitted / float(paper_.x) * 100.0f) * 10);
}

cPoint ScrollForZoom(cPoint clicked, int32_t oldZoom, int32_t newZoom, cPoint visible, cPoint extent)
{
    const auto axis = [&](int32_t point, int32_t shown, int32_t whole) {
        const int32_t scaled = int32_t(float(point) * float(newZoom) / float(oldZoom));
        return std::clamp(scaled - shown / 2, 0, std::max(0, whole - shown));
    };
    return {axis(clicked.x, visible.x, extent.x), axis(clicked.y, visible.y, extent.y)};
}

}  // namespace preview
