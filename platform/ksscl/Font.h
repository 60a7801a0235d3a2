// Fonts: a face name, a height in pixels (at 96 pixels to the inch) and the
// style bits (kFontBold, kFontItalic, kFontUnderline, kFontStrikeOut).
// Face names of the old system (Helv, MS Sans Serif, Tms Rmn, Courier,
// ...) are shown in the fonts that ship with the program.
#pragma once

#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

// The system's logical font record. A negative height is the height of
// the characters, a positive one the height of the character cell, both in
// the logical units of the port the font is used in; weights run from 100
// to 900, 400 being normal and 700 bold.
struct cLogFont {
    static constexpr size_t kFaceSize = 32;  // with the terminating zero

    int16_t height = 0;
    int16_t width = 0;
    int16_t escapement = 0;  // tenths of a degree, counter-clockwise
    int16_t orientation = 0;
    int16_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[kFaceSize] = {};

    void SetFaceName(const char* face);
};

class cFont {
public:
    // The default font: the dialog face at 10 points.
    cFont();
    cFont(const char* face, int16_t pixelHeight, uint8_t style = 0);
    // A sized font of the dialog face: kFontKindPointsOrPixels takes sizes
    // up to 72 as points and larger ones as pixels; kFontKindPixels always
    // pixels.
    cFont(uint16_t kind, int16_t size, uint8_t style);
    // The font of dialogs and menus: the dialog face at the size of a
    // dialog template's font (0: the program's dialog size, which menus and
    // the program's bars take).
    static cFont Dialog(uint16_t points = 0);

    const cString& GetFace() const { return face_; }
    int16_t GetPixelHeight() const { return height_; }
    uint8_t GetStyle() const { return style_; }
    void SetFace(const char* face) { face_ = face; }
    void SetPixelHeight(int16_t height) { height_ = height; }
    void SetStyle(uint8_t style) { style_ = style; }
    void Set(const char* face, int16_t pixelHeight, uint8_t style);
    bool IsBold() const { return style_ & kFontBold; }
    bool IsItalic() const { return style_ & kFontItalic; }

    // The font as a logical font record of pixel units (the character
    // height negated).
    cLogFont ToLogFont() const;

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
