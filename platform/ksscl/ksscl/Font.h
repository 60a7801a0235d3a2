// Fonts: a face name, a height in pixels (at 96 pixels to the inch) and the
// style bits (kFontBold, kFontItalic, kFontUnderline, kFontStrikeOut).
// Face names of the old system (Helv, MS Sans Serif, Tms Rmn, Courier,
// ...) are shown in the fonts that ship with the program.
#pragma once

#include "platform/ksscl/ksscl/Constants.h"
#include "platform/ksscl/kssclutl/String.h"

#include <cstdint>
#include <vector>

class cFont {
public:
    // The default font: the dialog face at 10 points.
    cFont();
    cFont(const char* face, int16_t pixelHeight, uint8_t style = 0);
    // A sized font of the dialog face: kFontKindPointsOrPixels takes sizes
    // up to 72 as points and larger ones as pixels; kFontKindPixels always
    // pixels.
    cFont(uint16_t kind, int16_t size, uint8_t style);

    const cString& GetFace() const { return face_; }
    int16_t GetPixelHeight() const { return height_; }
    uint8_t GetStyle() const { return style_; }
    void SetFace(const char* face) { face_ = face; }
    void SetPixelHeight(int16_t height) { height_ = height; }
    void SetStyle(uint8_t style) { style_ = style; }
    bool IsBold() const { return style_ & kFontBold; }
    bool IsItalic() const { return style_ & kFontItalic; }

    static int16_t PointsToPixels(int16_t points);
    static int16_t PixelsToPoints(int16_t pixels);
    // The face names the screen offers.
    static std::vector<cString> GetFaceNames();

    bool operator==(const cFont& other) const;

private:
    cString face_;
    int16_t height_;
    uint8_t style_ = 0;
};
