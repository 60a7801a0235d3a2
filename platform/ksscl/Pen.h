// Pens and brushes. Pen styles are the values layouts store: kPenSolid and
// the other 1000 + n styles, or below 1000 a pattern id drawn in the pen's
// colour on its second colour. Brushes are solid, hollow (a transparent
// colour) or an 8 x 8 pattern of two colours.
#pragma once

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Constants.h"

#include <array>
#include <cstdint>

class cPen {
public:
    // The default pen: one pixel, solid black.
    cPen() = default;
    cPen(int16_t width, cColor color, cColor color2 = cColor(), uint16_t style = kPenSolid)
        : width_(width), color_(color), color2_(color2), style_(style)
    {
    }

    int16_t GetWidth() const { return width_; }
    cColor GetColor() const { return color_; }
    cColor GetColor2() const { return color2_; }
    uint16_t GetStyle() const { return style_; }
    bool IsNull() const { return style_ == kPenNull || color_.IsTransparent(); }

private:
    int16_t width_ = 1;
    cColor color_ = cColor(RGB(0, 0, 0));
    cColor color2_ = cColor(RGB(255, 255, 255));
    uint16_t style_ = kPenSolid;
};

class cBrush {
public:
    // A solid brush; a transparent colour makes it hollow.
    explicit cBrush(cColor color = cColor(RGB(255, 255, 255))) : color_(color) {}
    static cBrush Hollow() { return cBrush(cColor(kColorTransparent)); }
    // Rows top to bottom, bit 7 the leftmost pixel; set bits take the
    // foreground colour.
    static cBrush Pattern(const std::array<uint8_t, 8>& rows, cColor foreground, cColor background);

    cColor GetColor() const { return color_; }
    cColor GetBackground() const { return background_; }
    bool IsHollow() const { return color_.IsTransparent(); }
    bool IsPattern() const { return patterned_; }
    const std::array<uint8_t, 8>& GetPattern() const { return pattern_; }

private:
    cColor color_;
    cColor background_ = cColor(RGB(255, 255, 255));
    bool patterned_ = false;
    std::array<uint8_t, 8> pattern_{};
};
