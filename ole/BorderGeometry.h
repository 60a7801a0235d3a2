// Where a frame's border and background go: the plan of shapes that
// DrawFrameBorder paints, worked out in device units from the frame's
// rectangle, its margins (twips), its cBorderSpec, the zoom and the
// device's resolutions. Kept apart from the painting so that every style
// and location can be checked by its rectangles.
//
// Styles 0-9 are straight lines (6-9 two of them), 10-12 a rounded
// rectangle, 13-15 a box with a shadow in the corner that `sides` names.
// Locations place the border inside the margin: 0 against the object, 1 90
// twips off it, 2 midway, 3 90 twips inside the frame's edge, 4 at the edge;
// where a margin is too small for the border, the border stays at the edge.
#pragma once

#include "ole/FrameRecord.h"
#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <vector>

// Which colour a shape takes.
enum class cBorderInk : uint8_t {
    Background,  // the background pattern (or solid colour)
    Border,      // the border colour
    Outline,     // the shadow box's outline: black when printing, else colour 0
};

struct cBorderShape {
    enum class Kind : uint8_t {
        Fill,       // fill `rect` with the ink
        RoundRect,  // outline (pen `penWidth`, none when 0) and fill with the background when patterned
    } kind = Kind::Fill;
    cBorderInk ink = cBorderInk::Border;
    cRect rect;
    int32_t cornerWidth = 0;   // RoundRect: the ellipse of its corners
    int32_t cornerHeight = 0;
    int32_t penWidth = 0;
    bool clipped = false;      // RoundRect: drawn clipped to `clip`
    cRect clip;

    bool operator==(const cBorderShape&) const = default;
};

struct cMargins {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
};

struct cBorderPlan {
    std::vector<cBorderShape> shapes;
    // False when the margins were wider than the frame (they were halved
    // and the object is not drawn).
    bool objectFits = true;
    cMargins margins;  // as used, in twips
};

struct cDeviceResolution {
    int32_t across = 96;
    int32_t down = 96;
};

// Total thickness of a style, in twips (style & 15).
int16_t BorderThickness(uint8_t style);

cBorderPlan PlanFrameBorder(const cBorderSpec& spec, const cRect& frame, cMargins margins, int32_t zoom,
                            cDeviceResolution resolution);

// The object's rectangle: the frame less its margins, in device units.
cRect ObjectArea(const cRect& frame, const cMargins& margins, int32_t zoom, cDeviceResolution resolution);
