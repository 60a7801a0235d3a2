// Numbers with meaning in the controls: the edit commands they handle, the
// commands the tool bar and its director exchange, the tool-bar controls and
// layouts, the resource library's pictures, lists and texts the controls
// read, and the colour values they draw with.
#pragma once

#include "controls/EditCommands.h"
#include "core/Constants.h"

#include <cstdint>

// ---- Commands -------------------------------------------------------------------

// Commands of 0x2000 and above go to the document that owns the tool bar;
// below it they stay with the framework's directors (but close, 0x0102).
enum : uint16_t {
    kFirstDocumentCommand = 0x2000,
    kCmdClose = 0x0102,
};

// The designers' tool pane: the tool selector and its eight tools (also the
// numbers of their pictures), the keep-tool button.
enum : uint16_t {
    kToolSelectorId = 0x5400,
    kFirstTool = 21505,
    kToolCount = 8,
    kKeepToolButton = 25422,
    kToolPaneTemplate = 100,
};

// ---- The tool bar ---------------------------------------------------------------

// The mode group, the layout and report boxes are the core's (core/Constants.h).
enum : uint16_t {
    kToolBarTemplate = 10000,  // the view template, also the tool bar's child id
    kToolLayoutNone = 100,     // the layout of a window without a document kind
    kToolFontNameBox = 18506,
    kToolFontSizeBox = 18507,
};

// Flags of a tool-bar layout record.
enum : uint16_t {
    kLayoutSelected = 0x0001,  // the selected button of its group
    kLayoutDisabled = 0x0002,
    kLayoutKept = 0x8000,      // scratch: the control stays in the new layout
};

// ---- Resources ------------------------------------------------------------------

enum : uint16_t {
    kColorListNumber = 128,    // the colour list (type 1024) and the pattern list (type 1025)
    kPatternListNumber = 128,
    kFillPicture = 21521,      // the tool pane's swatch labels
    kPenPicture = 21522,
    kPoleStripes = 21523,      // the barber pole's stripes
};

// Texts: the key names (group 10500), the tool pane's status texts
// (group 5, 49319 + tool position) and the width grid's label (3603, 216).
enum : int16_t {
    kKeyNameGroup = 10500,
    kToolStatusGroup = 5,
    kDesignTextGroup = 3603,
};
enum : uint16_t {
    kKeyNameNone = 10500,
    kKeyNameAlt = 10510,
    kKeyNameCtrl = 10520,
    kKeyNameShift = 10530,
    kKeyNameUp = 10540,
    kKeyNameDown = 10550,
    kKeyNameRight = 10560,
    kKeyNameLeft = 10570,
    kToolStatusText = 49319,
    kWidthGridLabel = 216,
};

// ---- Owner-drawn lists ------------------------------------------------------------

enum : int16_t {
    kSortMarkGap = 4,   // pixels between a state mark's line-high square and the text
};

// What a list with state marks sends its director when a key flipped a
// state.
enum : uint16_t {
    kCmdStateFlipped = 17,
};

// ---- Colours --------------------------------------------------------------------

enum : uint32_t {
    kColourFill = 0x01000000,     // palette entry 0: fills and backgrounds
    kColourShadow = 0x01000001,   // palette entry 1
    kColourFace = 0x01000004,     // palette entry 4: tool bar and progress faces
    kColourInk = 0x01000008,      // palette entry 8: text, borders, pens
    kColourDialog = 0x0100000C,   // palette entry 12: the face grey pictures are merged on
    kColourHollow = 0x02000000,   // transparent: hollow brushes, no background
};
