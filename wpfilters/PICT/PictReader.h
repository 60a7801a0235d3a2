// The PICT reader: the QuickDraw records of a Macintosh picture (version
// 1 with byte opcodes, version 2 with word opcodes) drawn onto the canvas
// in the picture's own coordinates. A record it cannot draw is read past
// and answered as unsupported, which the caller warns of.
//
// The picture follows a 512-byte header, or starts the file where the
// header is left out. Bitmaps, pixel maps of 1 to 8 bits through their
// colour tables and direct pixel maps of 16 and 32 bits, packed or not,
// are drawn as bitmaps; their pixel data is always read past whole.
//
//   Frame --Next...--> ended (OpEndPic, or the end of the bytes)
//
// Every read is bounded by the bytes present: a record cut by the end of
// the file ends the picture as OpEndPic would.
#pragma once

#include "platform/wordproc/MetaCanvas.h"
#include "wpfilters/frame/Dib.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class cPictReader {
public:
    cPictReader(const std::vector<uint8_t>& file, cMetaCanvas& canvas);

    // Reads the size and the frame after the 512-byte header; false when
    // the frame is no rectangle.
    bool Frame(cCanvasRect& frame);
    // Runs the next record: false when it is unsupported; `ended` after
    // the last.
    bool Next(bool& ended);
    size_t Position() const { return at_; }
    // Deselects and deletes what the reader made.
    void Finish();

private:
    enum class Verb { kFrame, kPaint, kErase, kInvert, kFill };
    struct Shape {
        enum class Kind { kRect, kRoundRect, kOval, kPolygon } kind = Kind::kRect;
        cCanvasRect rect;
        std::vector<cCanvasPoint> points;
        bool kept = false;
    };

    // Reading.
    bool Bytes(size_t count, std::vector<uint8_t>& out);
    bool Skip(size_t count);
    bool Word(int16_t& value);
    bool Long(uint32_t& value);
    bool Rect(cCanvasRect& rect);
    void Pad();
    // Records.
    bool Run(uint16_t op, const std::vector<uint8_t>& data, bool& ended);
    bool ShapeRecord(uint16_t op, const std::vector<uint8_t>& data);
    bool DrawShape(const Shape& shape, Verb verb);
    bool Arc(uint16_t op, const std::vector<uint8_t>& data);
    bool Polygon(uint16_t op, const std::vector<uint8_t>& record);
    bool Text(const std::vector<uint8_t>& data, uint16_t op);
    struct PixMap {
        int32_t rowBytes = 0;
        cCanvasRect bounds;
        uint16_t packType = 0, pixelSize = 0, cmpCount = 0;
        std::vector<uint32_t> colors;  // 0x00RRGGBB by pixel value
    };
    bool Bitmap(const std::vector<uint8_t>& data, bool packed, bool region);
    bool DirectBits(bool region);
    // Rows of `rowLength` bytes; packed ones counted by a byte, or a word
    // when `rowBytes` is past 250, and run by units of `unit` bytes.
    bool PixelData(int32_t rowBytes, size_t rowLength, int32_t height, bool packed, size_t unit,
                   std::vector<uint8_t>* rows);
    bool ReadPixMap(int32_t rowBytes, bool table, PixMap& map);
    bool PixMapImage(const PixMap& map, bool packed, bool region);
    bool SkipRegion();
    void DrawDib(const cDib& dib, const cCanvasRect& target, uint32_t rop);
    bool PixelPattern(const std::vector<uint8_t>& data, uint16_t op);
    // Tools.
    void MakePen();
    uint16_t MakeBrush(const std::array<uint8_t, 8>* pattern, uint32_t color);
    void SetPattern(int which, const std::array<uint8_t, 8>& pattern, uint32_t color);
    uint16_t BrushFor(Verb verb);
    void MoveTo(int32_t h, int32_t v);
    void LineTo(int32_t h, int32_t v);

    const std::vector<uint8_t>& file_;
    cMetaCanvas& canvas_;
    size_t header_ = 512;
    size_t at_ = 512;
    int version_ = 1;
    bool drawing_ = true;
    int32_t h_ = 0, v_ = 0;
    uint32_t foreground_ = 0x000000, background_ = 0xFFFFFF;
    int32_t penV_ = 0, penH_ = 0;
    bool penDirty_ = true;
    uint16_t pen_ = kNoObject;
    uint16_t nullPen_ = kNoObject, nullBrush_ = kNoObject;
    // The pen-pattern, fill and background brushes, with their patterns.
    std::array<uint16_t, 3> brushes_{kNoObject, kNoObject, kNoObject};
    std::array<std::array<uint8_t, 8>, 3> patterns_{};
    std::array<bool, 3> patterned_{};
    std::array<bool, 3> brushDirty_{true, true, true};
    cCanvasFont font_;
    uint16_t fontObject_ = kNoObject;
    bool fontDirty_ = true, textColorDirty_ = true;
    int textMode_ = 0;
    int16_t ovalWidth_ = 0, ovalHeight_ = 0;
    Shape rect_, roundRect_, oval_, polygon_;
    bool arcKept_ = false;
    cCanvasRect arcRect_;
    cCanvasPoint arcStart_, arcEnd_;
};
