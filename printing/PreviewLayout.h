// The arithmetic of the print preview: the page labels, the zoom table and
// its steps, and the layout of the pages shown side by side (their grid,
// border and gaps, the zoom that fits them into the window, and the scroll
// position that keeps a clicked point in the middle when the zoom changes).
// Sizes are screen pixels; zooms are per mille of the printed size.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

namespace preview {

inline constexpr int16_t kZoomLevels[] = {250, 500, 750, 1000, 2000, 4000};
inline constexpr int16_t kSmallestZoom = kZoomLevels[0];
inline constexpr int16_t kLargestZoom = kZoomLevels[5];

// The next level of the table above the zoom, or the zoom when none is.
int16_t ZoomIn(int16_t zoom);
// The next level below, or the zoom when none is.
int16_t ZoomOut(int16_t zoom);

// The row as a number; when the document is more than one page wide the
// column follows as letters of `letters`, repeated once per round, so that
// with a to z column 27 of page 3 reads 3aa.
cString PageLabel(uint16_t column, uint16_t row, bool manyAcross, const cString& letters);

// A length at the zoom, truncated.
int32_t Zoomed(int32_t length, int32_t zoom);
// The frame around a page of the width, added to both its sides.
int32_t PageBorder(int32_t width);

struct cGrid {
    int32_t columns;
    int32_t rows;
};
cGrid GridOf(int32_t pages);

// The gaps between pages and around them.
struct cGaps {
    int32_t x;
    int32_t y;
};
// From the scroll bars' sizes.
cGaps ScreenGaps();

class cPageLayout {
public:
    cPageLayout(int32_t pages, cPoint paper, cGaps gaps) : pages_(pages), grid_(GridOf(pages)), paper_(paper), gaps_(gaps) {}

    // The grid's size at the zoom.
    cPoint Extent(int32_t zoom) const;
    // Page `index` at the zoom, centred in `visible` (its size) where the
    // grid is smaller.
    cRect PageRect(int32_t index, int32_t zoom, cPoint visible) const;
    // The zoom at which the pages fill the visible size, in whole percent.
    int32_t FitZoom(cPoint visible) const;
    int32_t GetPages() const { return pages_; }

private:
    int32_t pages_;
    cGrid grid_;
    cPoint paper_;
    cGaps gaps_;
};

// The scroll position after a zoom by new / old that brings the point
// (panorama coordinates before the zoom) to the middle of the visible size,
// kept inside the extent.
cPoint ScrollForZoom(cPoint clicked, int32_t oldZoom, int32_t newZoom, cPoint visible, cPoint extent);

}  // namespace preview
