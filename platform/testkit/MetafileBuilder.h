// Metafiles built by tests: records appended one by one, the header
// written last with the sizes and the object count the records need.
// Arguments are in the natural order (x before y, left before right); the
// builder writes them in the order the records keep them.
#pragma once

#include "platform/ksscl/Metafile.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testkit {

// Pictures of COLORREF rows (top row first) as 24-bit packed bitmaps (the
// header, then the rows bottom first) and as bitmap files.
std::vector<uint8_t> PackedDib(const std::vector<std::vector<uint32_t>>& rows);
std::vector<uint8_t> BitmapFile(const std::vector<std::vector<uint32_t>>& rows);

class MetafileBuilder {
public:
    // A record with its parameter words as the record keeps them.
    MetafileBuilder& Record(uint16_t function, std::vector<uint16_t> words);

    MetafileBuilder& SetMapMode(uint16_t mode) { return Record(MetaRecord::kSetMapMode, {mode}); }
    MetafileBuilder& SetWindowOrg(int16_t x, int16_t y) { return Point(MetaRecord::kSetWindowOrg, x, y); }
    MetafileBuilder& SetWindowExt(int16_t x, int16_t y) { return Point(MetaRecord::kSetWindowExt, x, y); }
    MetafileBuilder& MoveTo(int16_t x, int16_t y) { return Point(MetaRecord::kMoveTo, x, y); }
    MetafileBuilder& LineTo(int16_t x, int16_t y) { return Point(MetaRecord::kLineTo, x, y); }
    MetafileBuilder& Rectangle(int16_t l, int16_t t, int16_t r, int16_t b) { return Box(MetaRecord::kRectangle, l, t, r, b); }
    MetafileBuilder& Ellipse(int16_t l, int16_t t, int16_t r, int16_t b) { return Box(MetaRecord::kEllipse, l, t, r, b); }
    // Pen style 0 solid, 5 none; brush style 0 solid, 1 hollow.
    MetafileBuilder& CreatePen(uint16_t style, int16_t width, uint32_t color);
    MetafileBuilder& CreateBrush(uint16_t style, uint32_t color, uint16_t hatch = 0);
    MetafileBuilder& CreateFont(int16_t height, const char* face, int16_t weight = 400);
    MetafileBuilder& CreatePalette(const std::vector<uint32_t>& colors);
    MetafileBuilder& SelectObject(uint16_t index) { return Record(MetaRecord::kSelectObject, {index}); }
    MetafileBuilder& DeleteObject(uint16_t index) { return Record(MetaRecord::kDeleteObject, {index}); }
    MetafileBuilder& SelectPalette(uint16_t index) { return Record(MetaRecord::kSelectPalette, {index}); }
    MetafileBuilder& SetTextColor(uint32_t color) { return Record(MetaRecord::kSetTextColor, Long(color)); }
    MetafileBuilder& SetBkMode(uint16_t mode) { return Record(MetaRecord::kSetBkMode, {mode}); }
    MetafileBuilder& TextOut(int16_t x, int16_t y, const std::string& text);
    MetafileBuilder& Polygon(const std::vector<std::pair<int16_t, int16_t>>& points);
    // A 24-bit bitmap of the rows (top row first), stretched over the
    // destination.
    MetafileBuilder& StretchDib(int16_t x, int16_t y, int16_t width, int16_t height,
                                const std::vector<std::vector<uint32_t>>& rows);

    // The bits, with the object count given or, for none, the number of
    // objects the records create.
    cMetafile Build(int objects = -1) const;

private:
    MetafileBuilder& Point(uint16_t function, int16_t x, int16_t y);
    MetafileBuilder& Box(uint16_t function, int16_t l, int16_t t, int16_t r, int16_t b);
    static std::vector<uint16_t> Long(uint32_t value) { return {uint16_t(value), uint16_t(value >> 16)}; }

    std::vector<uint16_t> words_;
    uint32_t largest_ = 3;
    int created_ = 0;
};

}  // namespace testkit
