// The WPG reader: the records of a WordPerfect Graphics file (version 1)
// drawn one by one onto the canvas in WPG units (1200 to the inch) with
// the y axis turned over within the picture's frame. Records it does not
// draw are passed over; a handler that cannot draw its record answers
// false, which the caller warns of.
//
//   Start --First--> reading --Next...--> ended (End record, or the end of
//                                                the bytes, or a cut record)
#pragma once

#include "platform/wordproc/MetaCanvas.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class cWpgReader {
public:
    cWpgReader(const std::vector<uint8_t>& file, cMetaCanvas& canvas);

    // Reads the first record: false when it is not Start WPG.
    bool First();
    const cCanvasRect& Frame() const { return frame_; }
    // Draws the next record; `ended` once there is none. False when the
    // record could not be drawn.
    bool Next(bool& ended);
    size_t Position() const { return at_; }
    // Deletes what the reader made.
    void Finish();

private:
    struct Record {
        uint8_t type = 0;
        std::span<const uint8_t> data;
    };

    bool ReadRecord(Record& record);
    bool Draw(const Record& record);
    // Handlers.
    bool FillAttributes(const Record& r);
    bool LineAttributes(const Record& r);
    bool Polymarker(const Record& r);
    bool Marker(int16_t x, int16_t y);
    bool Ellipse(const Record& r);
    bool Bitmap(const Record& r, bool second);
    bool Text(const Record& r);
    bool TextAttributes(const Record& r);
    bool ColorMap(const Record& r);
    bool CurvedPolyline(const Record& r);
    bool Text2(const Record& r);

    std::vector<cCanvasPoint> Points(const Record& r, size_t at, size_t count) const;
    int16_t Turn(int32_t y) const;
    void MakeFont();
    uint32_t Color(size_t index) const { return palette_[index & 0xFF]; }

    const std::vector<uint8_t>& file_;
    cMetaCanvas& canvas_;
    size_t at_ = 16;
    cCanvasRect frame_;
    std::array<uint32_t, 256> palette_{};
    uint16_t fill_ = 0xFFFF;
    uint16_t pen_ = 0xFFFF;
    uint16_t font_ = 0xFFFF;
    uint8_t markerType_ = 0;
    uint8_t markerColor_ = 0;
    int16_t markerHeight_ = 0;
    cCanvasFont logFont_;
};
