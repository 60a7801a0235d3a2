// The plan's shapes onto a port.
#include "ole/FrameDrawing.h"

#include "ole/OleHost.h"
#include "platform/ksscl/Port.h"

namespace {

// Paints a frame's border and background by walking the shapes PlanFrameBorder worked out, in the
// plan's order, so a later shape covers an earlier one. Rounded rectangles get a brush and a pen
// of their own, and other shapes are plain fills in the ink the plan names. Colours are looked up
// in the host by owner, index and use, where printing has one use for lines and backgrounds alike.
cColor ColourOf(const cFrameDrawing& d, uint16_t index, bool background)
{
    const uint16_t use = !d.screen ? kColourForPrinting : background ? kColourForScreenBackground : kColourForScreenLines;
    return cColor(d.host.Colour(d.owner, use, index) & 0x00FFFFFF);
}

// Pattern 1 is the background colour alone; the others the host's pattern
// in the pattern colour over it.
cBrush BackgroundBrush(const cFrameDrawing& d, const cBorderSpec& spec)
{
    const cColor background = ColourOf(d, spec.backgroundColour, true);
    if (spec.pattern <= 1)
        return cBrush(background);
    return cBrush::Pattern(d.host.PatternRows(d.owner, spec.pattern), ColourOf(d, spec.patternColour, false),
                           background);
}

cBrush InkBrush(const cFrameDrawing& d, const cBorderSpec& spec, cBorderInk ink)
{
    switch (ink) {
    case cBorderInk::Background: return BackgroundBrush(d, spec);
    case cBorderInk::Border: return cBrush(ColourOf(d, spec.borderColour, false));
    // Off the screen the outline is plain black, whatever the host's colour 0 is.
    case cBorderInk::Outline: return cBrush(d.screen ? ColourOf(d, 0, false) : cColor(RGB(0, 0, 0)));
    }
    return cBrush();
}

void DrawRoundRect(cPort& port, const cFrameDrawing& d, const cBorderSpec& spec, const cBorderShape& shape)
{
    // The clip, brush and pen belong to this one shape; restoring the state keeps them from the
    // shapes that follow.
    port.SaveState();
    if (shape.clipped)
        port.SetClipRect(shape.clip);
    // Pattern 0 means no background, so the inside stays unpainted.
    port.SetBrush(spec.pattern ? BackgroundBrush(d, spec) : cBrush::Hollow());
    if (shape.penWidth > 0)
        port.SetPen(cPen(static_cast<int16_t>(shape.penWidth), ColourOf(d, spec.borderColour, false)));
    else
        port.SetPen(cPen(1, cColor(kColorTransparent)));
    port.RoundRect(shape.rect, shape.cornerWidth, shape.cornerHeight);
    port.RestoreState();
}

}  // namespace

uint16_t DrawFrameBorder(cPort& port, const cFrameDrawing& drawing, const cBorderSpec& spec, const cRect& frame,
                         const cMargins& margins)
{
    const cBorderPlan plan = PlanFrameBorder(spec, frame, margins, drawing.zoom, drawing.resolution);
    for (const cBorderShape& shape : plan.shapes) {
        if (shape.kind == cBorderShape::Kind::RoundRect)
            DrawRoundRect(port, drawing, spec, shape);
        else
            port.FillRect(shape.rect, InkBrush(drawing, spec, shape.ink));
    }
    return plan.objectFits ? 1 : 0;
}
