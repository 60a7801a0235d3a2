// Numbers with meaning in the window framework: its own commands, colour
// values and palette entries, mouse flags, pen styles, font kinds, cursor
// kinds, view sizing codes and document flags.
#pragma once

#include <cstdint>

// Commands the framework sends or understands.
enum : uint16_t {
    kCmdOk = 2,
    kCmdCancel = 3,
    kCmdHelp = 4,
    kCmdClose5 = 5,             // a further closer that validates, like OK
    kCmdClose6 = 6,             // a further closer that does not validate
    kCmdControlActivity = 17,   // swallowed by directors
    kCmdControlChoice = 18,     // a control reports a choice to its director
    kCmdEditUndo = 0x0200,
    kCmdEditCut = 0x0201,
    kCmdEditCopy = 0x0202,
    kCmdEditPaste = 0x0203,
    kCmdEditClear = 0x0204,
    kCmdQuit = 0x01F0,
    kCmdHelpContents = 0x1005,
    kCmdRenderClipboard = 0x7000,
};

// Colour values: a COLORREF (red in bits 0-7), an entry of the framework's
// palette, or transparent (a hollow brush, no background).
enum : uint32_t {
    kColorPaletteFlag = 0x01000000,
    kColorTransparent = 0x02000000,
};
constexpr uint32_t PALETTEINDEX(uint16_t n) { return kColorPaletteFlag | n; }
constexpr uint32_t RGB(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// Entries of the framework's palette with a fixed role; the others follow
// the sixteen VGA colours.
enum : uint16_t {
    kPaletteWindow = 0,       // white
    kPaletteShadow = 1,       // dark grey
    kPaletteButtonFace = 4,   // light grey
    kPaletteBlack = 8,
    kPaletteFaceGrey = 12,    // the grey of dialog faces that the program tests for
    kPaletteStatusText = 19,  // dark blue
    kPaletteSize = 20,
};

// Mouse flags of the pane mouse operations.
enum : uint16_t {
    kMouseButtonHeld = 0x0001,
    kMouseOtherHolds = 0x0002,  // moving while another control holds the press
    kMouseShift = 0x0004,
    kMouseControl = 0x0008,
    kMouseInside = 0x1000,
    kMouseHook = 0x4000,        // the framework's pre-press and pre-release calls
};

// Modifier flags of keys, as the program sums them.
enum : uint16_t {
    kKeyAlt = 1,
    kKeyControl = 2,
    kKeyShift = 4,
};

// Pen styles as stored in layouts: 1000 + n; below 1000 a pattern id.
enum : uint16_t {
    kPenSolid = 1000,
    kPenDash = 1001,
    kPenDot = 1002,
    kPenDashDot = 1003,
    kPenDashDotDot = 1004,
    kPenNull = 1005,
    kPenLongDash = 1006,
    kPenSparseDot = 1007,
    kPenLongDashDot = 1008,
    kPenDashDotDotDot = 1009,
    kPenStyleBase = 1000,
};

// Font style bits and the sizing kind of the (kind, size, style) font.
enum : uint8_t {
    kFontBold = 1,
    kFontItalic = 2,
    kFontUnderline = 4,
    kFontStrikeOut = 8,
};
enum : uint16_t {
    kFontKindPixels = 1,
    kFontKindPointsOrPixels = 2,  // sizes up to 72 are points, larger ones pixels
    kFontLargestPointSize = 72,
};

// Framework cursor kinds.
enum : uint16_t {
    kCursorNone = 0,
    kCursorArrow = 1,
    kCursorLineHandle = 2,
    kCursorIBeam = 3,
    kCursorWait = 4,
    kCursorSizeNeSw = 5,
    kCursorBandSplit = 6,
    kCursorSizeNwSe = 7,
};

// How a view follows its enclosure when the enclosure changes size, per
// axis. In a frame window, views docked to an edge take a strip of the
// client area and the document window takes the rest.
enum : uint16_t {
    kSizeFixed = 1,     // keeps its place and size
    kSizeDockFar = 2,   // keeps its distance to the right or bottom edge; docks there in a frame
    kSizeStretch = 3,   // keeps its distance to both edges
    kSizeDockNear = 4,  // docks to the left or top edge in a frame
};

// Document flag bits.
enum : uint16_t {
    kDocReadOnly = 0x08,
    kDocModified = 0x10,
};

// Window creation styles of the framework.
enum : uint16_t {
    kWindowFillsFrame = 0x1000,  // a document window that fills the frame's client area
};

// Logical pixels per inch on both axes.
constexpr int32_t kLogicalPixelsPerInch = 96;
