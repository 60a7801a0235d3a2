// The frame record: everything the word processor keeps of one embedded
// object's frame, 632 bytes written whole into the document in front of
// the object's stream, little-endian:
//
//   0   300  classDescription   the class's readable name, NUL-terminated
//   300 300  className          the class's key, NUL-terminated
//   600 i16  frameWidth         twips; 0 unknown after insert, -2 during a paste
//   602 i16  frameHeight
//   604 i16  marginLeft, 606 marginTop, 608 marginRight, 610 marginBottom (twips)
//   612 4    border             a cBorderSpec
//   616 u16  frameFlags         kFrameFit, kFrameReadOnly, kFramePrinterRendering,
//                               kFrameDrawing, kFrameRedrawAsked
//   618 u16  ownerWindow
//   620 u32  objectId
//   624 u32  oleObject          no meaning in a file: written 0, ignored on read
//   628 u32  objectType         1 linked, 2 embedded, 3 static
//
// Decoding trusts nothing of a document: both names end in a NUL whatever
// the bytes said, and the type is left for the caller to take from the
// object itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// BorderSpec, 4 bytes of nibbles (low nibble first):
//   byte 0: border colour, pattern (foreground) colour
//   byte 1: sides (1 left, 2 top, 4 right, 8 bottom; shadows: their corner), location 0-4
//   byte 2: style 0-15, background pattern 0-15 (0 none, 1 solid)
//   byte 3: background colour, reserved 0
struct cBorderSpec {
    uint8_t borderColour = 0;
    uint8_t patternColour = 0;
    uint8_t sides = 0;
    uint8_t location = 2;
    uint8_t style = 1;
    uint8_t pattern = 0;
    uint8_t backgroundColour = 1;

    static constexpr uint8_t kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAllSides = 15;

    std::array<uint8_t, 4> Encode() const;
    static cBorderSpec Decode(const uint8_t* bytes);
    bool operator==(const cBorderSpec&) const = default;
};

// The default of a new frame (bytes 00 20 01 01).
void InitBorderSpec(cBorderSpec& spec);

enum : uint16_t {
    kFrameFit = 1,
    kFrameReadOnly = 2,
    kFramePrinterRendering = 4,
    kFrameDrawing = 8,
    kFrameRedrawAsked = 16,
};

struct cOleFrameRecord {
    static constexpr size_t kSize = 632;
    static constexpr size_t kNameSize = 300;
    static constexpr int16_t kDefaultMargin = 180;
    static constexpr int16_t kSizeUnknownDuringPaste = -2;

    std::string classDescription;  // at most kNameSize - 1 characters
    std::string className;
    int16_t frameWidth = 0;
    int16_t frameHeight = 0;
    int16_t marginLeft = kDefaultMargin;
    int16_t marginTop = kDefaultMargin;
    int16_t marginRight = kDefaultMargin;
    int16_t marginBottom = kDefaultMargin;
    cBorderSpec border;
    uint16_t frameFlags = kFrameFit;
    uint16_t ownerWindow = 0;
    uint32_t objectId = 0;
    uint32_t objectType = 0;

    std::array<uint8_t, kSize> Encode() const;
    static cOleFrameRecord Decode(const uint8_t* bytes);
    bool operator==(const cOleFrameRecord&) const = default;
};
