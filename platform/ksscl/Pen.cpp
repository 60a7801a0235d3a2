// Pattern brushes.
#include "platform/ksscl/Pen.h"

// Builds on a solid foreground brush, so a transparent foreground still counts as hollow.
cBrush cBrush::Pattern(const std::array<uint8_t, 8>& rows, cColor foreground, cColor background)
{
    cBrush brush(foreground);
    brush.background_ = background;
    brush.patterned_ = true;
    brush.pattern_ = rows;
    return brush;
}
