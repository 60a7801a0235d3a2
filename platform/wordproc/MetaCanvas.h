// A drawing surface that records what is drawn as Windows metafile
// records, the way a metafile device context of the old system did: each
// call appends one record with its parameters in the record's order, an
// object made by a Create call takes the lowest free slot of the object
// table (the slot is its handle in later records) and gives it back when
// deleted, and Close writes the header (sizes, the object table's size,
// the largest record) and the end record.
//
//   recording --Close--> closed (the bits are taken; further calls are
//                                 ignored)
//
// Coordinates are 16-bit logical units, x before y, left before right;
// colours are COLORREFs (0x00BBGGRR).
#pragma once

#include "platform/ksscl/Metafile.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct cCanvasPoint {
    int16_t x = 0;
    int16_t y = 0;
};

struct cCanvasRect {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
};

// What CreateFont takes, as the LOGFONT of the old system.
struct cCanvasFont {
    int16_t height = 0;
    int16_t width = 0;
    int16_t escapement = 0;
    int16_t orientation = 0;
    int16_t weight = 400;
    uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0;
    uint8_t outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
    std::string face;
};

namespace CanvasMode {
inline constexpr uint16_t kAnisotropic = 8;
inline constexpr uint16_t kTransparent = 1;
inline constexpr uint16_t kOpaque = 2;
inline constexpr uint16_t kAlternate = 1;
inline constexpr uint16_t kWinding = 2;
}  // namespace CanvasMode

namespace CanvasStyle {
inline constexpr uint16_t kPenSolid = 0;
inline constexpr uint16_t kPenNull = 5;
inline constexpr uint16_t kBrushSolid = 0;
inline constexpr uint16_t kBrushNull = 1;
inline constexpr uint16_t kBrushHatched = 2;
}  // namespace CanvasStyle

// No object of the table.
inline constexpr uint16_t kNoObject = 0xFFFF;

class cMetaCanvas {
public:
    cMetaCanvas();

    void SetMapMode(uint16_t mode);
    void SetWindowOrg(int16_t x, int16_t y);
    void SetWindowExt(int16_t x, int16_t y);

    // Object slots.
    uint16_t CreatePen(uint16_t style, int16_t width, uint32_t color);
    uint16_t CreateBrush(uint16_t style, uint32_t color, uint16_t hatch = 0);
    uint16_t CreateFont(const cCanvasFont& font);
    void SelectObject(uint16_t object);
    void DeleteObject(uint16_t object);
    // Selects the object made in place of the one held (kNoObject for
    // none), deletes that one, and holds the new one.
    void SelectInstead(uint16_t& held, uint16_t made);

    void SetTextColor(uint32_t color);
    void SetBkColor(uint32_t color);
    void SetBkMode(uint16_t mode);
    void SetTextAlign(uint16_t align);
    void SetPolyFillMode(uint16_t mode);
    void SetRop2(uint16_t mode);
    void SaveDC();
    void RestoreDC();
    void IntersectClipRect(const cCanvasRect& rect);

    void MoveTo(int16_t x, int16_t y);
    void LineTo(int16_t x, int16_t y);
    void Polyline(const std::vector<cCanvasPoint>& points);
    void Polygon(const std::vector<cCanvasPoint>& points);
    void PolyPolygon(const std::vector<std::vector<cCanvasPoint>>& polygons);
    void Rectangle(const cCanvasRect& rect);
    void RoundRect(const cCanvasRect& rect, int16_t cornerWidth, int16_t cornerHeight);
    void Ellipse(const cCanvasRect& rect);
    // The curve runs counter-clockwise from the ray through `start` to the
    // ray through `end`; Pie closes it to the centre, Chord straight.
    void Arc(const cCanvasRect& rect, cCanvasPoint start, cCanvasPoint end);
    void Pie(const cCanvasRect& rect, cCanvasPoint start, cCanvasPoint end);
    void Chord(const cCanvasRect& rect, cCanvasPoint start, cCanvasPoint end);
    void SetPixel(int16_t x, int16_t y, uint32_t color);
    void TextOut(int16_t x, int16_t y, const std::string& text);
    // A packed device-independent bitmap (BITMAPINFOHEADER, colour table,
    // bits) stretched over the destination with the raster operation.
    void StretchDib(const cCanvasRect& destination, int16_t sourceWidth, int16_t sourceHeight,
                    const std::vector<uint8_t>& packedDib, uint32_t rop = 0x00CC0020);

    // Bytes recorded so far, the header not counted.
    size_t GetRecordedSize() const { return records_.size() * 2; }
    // Ends the recording and answers the metafile.
    cMetafile Close();

private:
    void Record(uint16_t function, const std::vector<uint16_t>& words);
    void Point(uint16_t function, int16_t x, int16_t y);
    void Box(uint16_t function, const cCanvasRect& rect, std::vector<uint16_t> before = {});
    void Points(uint16_t function, const std::vector<cCanvasPoint>& points);
    uint16_t TakeSlot();

    std::vector<uint16_t> records_;
    std::vector<bool> slots_;
    uint32_t largestRecord_ = 3;
    bool closed_ = false;
};
