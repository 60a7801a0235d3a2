// The shared drawing tools of layout objects.
#include "layout/DrawingResources.h"

#include "layout/Constants.h"
#include "platform/ksscl/Bitmap.h"

namespace layoutdraw {

namespace {

// A bare pointer that nothing here deletes: whoever sets it keeps the picture alive and resets it
// to null before destroying it.
const cBitmap* markerPicture = nullptr;

}  // namespace

cBrush PlainBrush()
{
    return cBrush(cColor(kNoColour));
}

cPen PlainPen()
{
    return cPen(1, cColor(kNoColour), cColor(kNoColour));
}

cPen OutlinePen()
{
    return cPen(1, cColor(kColourShadow), cColor(kColourWhite), kPenSolid);
}

cBrush Palette0Brush()
{
    return cBrush(cColor(kColourWhite));
}

cPen Palette0Pen()
{
    return cPen(1, cColor(kColourWhite), cColor(kColourWhite), kPenSolid);
}

// The third colour takes no part, so a two-colour pattern comes out as a plain fill in the
// foreground colour.
cBrush PatternBrush(uint16_t pattern, uint32_t foreground, uint32_t)
{
    if (pattern == kPatternHollow)
        return cBrush::Hollow();
    return cBrush(cColor(foreground));
}

cPen StylePen(uint16_t width, uint32_t colour, uint32_t colour2, uint16_t style)
{
    // The width narrows to a signed 16-bit value, so callers keep it within 32767.
    return cPen(int16_t(width), cColor(colour), cColor(colour2), style);
}

const cBitmap* GetMarkerPicture()
{
    return markerPicture;
}

void SetMarkerPicture(const cBitmap* picture)
{
    markerPicture = picture;
}

}  // namespace layoutdraw
