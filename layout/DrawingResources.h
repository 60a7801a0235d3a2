// The pens and brushes layout objects draw with: the five shared ones (the
// plain pen and brush of no colour, the outline pen of drag feedback, and
// the palette-0 pen and brush), the brush of a fill pattern code and the
// pen of a style code, and the marker picture of the label designer, which
// objects draw their marker cell from while it is loaded.
#pragma once

#include "platform/ksscl/Pen.h"
#include "platform/ksscl/Region.h"
#include "platform/kssclutl/Exception.h"

#include <cstdint>
#include <memory>

class cBitmap;

namespace layoutdraw {

cBrush PlainBrush();
cPen PlainPen();
cPen OutlinePen();
cBrush Palette0Brush();
cPen Palette0Pen();

// A fill pattern code in the colours: the hollow pattern gives a hollow
// brush, every other code a solid one in the foreground colour (a hollow
// one for kNoColour).
cBrush PatternBrush(uint16_t pattern, uint32_t foreground, uint32_t background);
// A pen of the style code (a dash style 1000 + n, or a pattern code drawn
// solid) in the colours.
cPen StylePen(uint16_t width, uint32_t colour, uint32_t colour2, uint16_t style);

// The region `make` answers, or none when making it fails: a region that
// cannot be made is never hit.
template <class Make>
std::unique_ptr<cRegion> RegionOrNone(Make make)
{
    try {
        return std::make_unique<cRegion>(make());
    } catch (const cException&) {
        return nullptr;
    }
}

// The shared marker picture: three cells of 20 x 20 pixels side by side,
// or none while no label designer has it loaded.
const cBitmap* GetMarkerPicture();
void SetMarkerPicture(const cBitmap* picture);

}  // namespace layoutdraw
