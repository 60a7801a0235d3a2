// The drawing attribute record that tools, designers, the attribute
// selectors and graphic objects pass around: fill colour and pattern, pen
// colour, style and width, and the text colour of text kinds. Colours are
// the framework's colour values (palette references, RGB, or kNoColour).
#pragma once

#include "layout/Constants.h"

#include <cstdint>

class cGraphicObject;

struct cDrawAttributes {
    uint32_t fillColour = kColourWhite;
    uint16_t fillPattern = kPatternSolid;
    uint32_t penColour = kColourBlack;
    uint16_t penStyle = kPatternSolid;
    uint16_t penWidth = 1;
    uint32_t textColour = kColourBlack;

    // The object's attributes (its GetAttributes).
    static cDrawAttributes FromObject(const cGraphicObject& object);

    bool operator==(const cDrawAttributes&) const = default;
};
