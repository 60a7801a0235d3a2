// Colours. A value is a COLORREF (red in bits 0-7), an entry of the
// framework's palette (PALETTEINDEX(n)) or kColorTransparent. Palette
// references stay references: they are stored in layouts as they are and
// resolved only when drawn, so every machine shows them alike.
//
// The palette has 20 entries: 0 window white, 1 shadow grey, 4 and 12 the
// face grey of buttons and dialogs, 8 black, 19 the status text blue; the
// others are the remaining VGA colours.
#pragma once

#include "platform/ksscl/Constants.h"

#include <cstdint>

class cColor {
public:
    cColor(uint32_t value = 0) : value_(value) {}

    static cColor FromRGB(uint8_t r, uint8_t g, uint8_t b) { return cColor(RGB(r, g, b)); }
    static cColor Palette(uint16_t index) { return cColor(PALETTEINDEX(index)); }

    uint32_t GetValue() const { return value_; }
    bool IsPaletteEntry() const { return (value_ & 0xFF000000) == kColorPaletteFlag; }
    bool IsTransparent() const { return value_ == kColorTransparent; }
    // The value as it is kept: a palette reference stays one.
    uint32_t GetRGB() const { return value_; }
    // The COLORREF the value stands for (black for transparent).
    uint32_t Resolve() const;
    // True when the value resolves to the COLORREF.
    bool ResolvesTo(uint32_t rgb) const { return Resolve() == (rgb & 0x00FFFFFF); }
    // Equal when both resolve to the same colour.
    bool SameAs(const cColor& other) const { return Resolve() == other.Resolve(); }
    bool operator==(const cColor& other) const { return value_ == other.value_; }

    // The COLORREF of palette entry n (entries past the end wrap).
    static uint32_t PaletteEntry(uint16_t index);

private:
    uint32_t value_;
};
