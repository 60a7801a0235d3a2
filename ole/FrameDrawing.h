// Painting a frame: its border and background (the plan of
// BorderGeometry.h, in the host's colours), then the object in the area
// its margins leave.
#pragma once

#include "ole/BorderGeometry.h"

#include <cstdint>

class cOleHost;
class cPort;

struct cFrameDrawing {
    cOleHost& host;
    uint16_t owner;
    int32_t zoom = 100;
    bool screen = true;  // false when printing or drawing for another device
    cDeviceResolution resolution;
};

// Draws the border and background; answers 1 when the object fits inside
// the margins, 0 when the margins were wider than the frame.
uint16_t DrawFrameBorder(cPort& port, const cFrameDrawing& drawing, const cBorderSpec& spec, const cRect& frame,
                         const cMargins& margins);
