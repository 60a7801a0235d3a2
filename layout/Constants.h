// Numbers with meaning in the layout objects: the stream class identifiers
// of their stored records, the kind codes and flag bits of graphic objects,
// the colour values and style codes they draw with, the tolerances of hit
// testing, the text format bits, the tool kinds, the designer commands the
// text editor takes, and the texts of the resource library they show.
#pragma once

#include "documents/Constants.h"
#include "platform/ksscl/Constants.h"

#include <cstdint>

// Stream class identifiers. Part of the stored format.
enum : uint16_t {
    kStreamIdListLink = 0xFC18,
    kStreamIdListNode = 0xFC17,
    kStreamIdLinkedList = 0xFBB4,
    kStreamIdGraphicList = 0xFBB3,
    kStreamIdGraphicObject = 0xFC16,
    kStreamIdGroup = 0xFC15,
    kStreamIdBox = 0xFC14,
    kStreamIdRoundBox = 0xFC13,
    kStreamIdOval = 0xFC12,
    kStreamIdLine = 0xFC11,
    kStreamIdTextObject = 0xFC0A,
    kStreamIdDisplayField = 0xFC09,
    kStreamIdBitmapPicture = 0xFC08,
    kStreamIdButton = 0xFC0B,
    kStreamIdMetafilePicture = 0xFC0C,
    kStreamIdFieldLabel = 0xFC0D,
    kStreamIdPictureFormat = 0xEC7D,
};

// The version byte every layout record opens with. The graphic list writes
// its own.
enum : uint8_t {
    kLayoutRecordVersion = 1,
    kGraphicListVersion = 2,
};

// The word that ends a graphic list's record.
enum : uint16_t { kGraphicListEndWord = 0xDEAD };

// Kind codes of graphic objects.
enum class cObjectKind : uint16_t {
    Box = 0,
    RoundBox = 1,
    Oval = 2,
    Line = 3,
    Text = 6,
    BitmapPicture = 7,
    DisplayField = 8,
    MetafilePicture = 10,
    FieldLabel = 11,
    Button = 12,
    Group = 13,
    Base = 14,
};

// The flag word of a graphic object.
enum : uint16_t {
    kFlagSelected = 0x0001,  // in the list's first selection mode
    kFlagHidden = 0x0002,
    kFlagMark0010 = 0x0010,
    kFlagLocked = 0x0020,
    kFlagMark0040 = 0x0040,
    kFlagOutline = 0x0080,
    kFlagMark0100 = 0x0100,
    kFlagMark0200 = 0x0200,
    kFlagSelectedAlternate = 0x0400,  // in the list's second selection mode
    kFlagEditing = 0x0800,
    kFlagMarker1 = 0x1000,
    kFlagMarker2 = 0x2000,
    kFlagMarker4 = 0x4000,
    kFlagMarkers = 0x7000,
};

// Colour values: palette entries and the value of no pen or no fill.
enum : uint32_t {
    kColourWhite = PALETTEINDEX(kPaletteWindow),
    kColourShadow = PALETTEINDEX(kPaletteShadow),
    kColourFace = PALETTEINDEX(kPaletteButtonFace),
    kColourBlack = PALETTEINDEX(kPaletteBlack),
    kNoColour = kColorTransparent,
};

// Pen styles and fill patterns as objects keep them: 0 none chosen, 1 the
// hollow pattern, 2 the solid one; 1000 + n a dash style (Pen.h).
enum : uint16_t {
    kPatternNone = 0,
    kPatternHollow = 1,
    kPatternSolid = 2,
    kPenStyleDotted = 19,  // the second outline of frameless display fields
};

// Geometry: handle squares, tolerances of hit testing, corners and the
// marker picture.
enum : int32_t {
    kHandleHalf = 3,         // a handle is the square 3 pixels around its corner
    kThinExtent = 2,         // objects this thin are hit within 1 pixel
    kLineSlop = 7,           // lines are hit within 7 pixels
    kRoundCorner = 15,       // rounded boxes' corner ellipse
    kButtonCorner = 5,       // buttons' corner ellipse
    kMarkerCell = 20,        // the marker picture's cells are 20 x 20
    kMarkerCells = 3,
    kTextMarkerInset = 17,   // text kinds put the marker this far from their far corner
};

// The marker picture of the label designer.
enum : uint16_t { kMarkerBitmap = 730 };

// Nesting of groups: the deepest a layout may hold (and a read accepts).
enum : uint16_t { kMaxGroupNesting = 17 };

// Text format words: bits 0 and 1 the alignment, the others the text
// drawing flags.
enum : uint16_t {
    kTextAlignLeft = 0,
    kTextAlignCentre = 1,
    kTextAlignRight = 2,
    kTextAlignAutomatic = 3,
    kAlignmentBits = 0x0003,
    kFormatWordBreak = 0x0010,
    kFormatSingleLine = 0x0020,
    kFormatGrow = 0x8000,
    kTextDefaultFormat = kFormatWordBreak,
    kDisplayFieldDefaultFormat = kFormatWordBreak | kTextAlignAutomatic,
};

// Margins of text kinds, and the width a text is measured in when it is
// not broken into lines.
enum : int32_t {
    kDefaultMargin = 3,
    kUnbrokenWidth = 10000,
};

// Anchors of FitToText: which corner stays.
enum : uint16_t {
    kAnchorByAlignment = 0,
    kAnchorBottomRight = 1,
    kAnchorBottomLeft = 2,
    kAnchorTopLeft = 3,
    kAnchorTopRight = 4,
};

// Field references: the field number that stands for no field.
enum : uint16_t { kNoField = 0x8000 };

// What a document shows in display fields, how it outlines frameless ones,
// and the alignment override that keeps each field's own.
enum : uint16_t {
    kContentDesignText = 0,
    kContentRecordValues = 1,
    kContentDesignState2 = 2,
    kContentDesignState3 = 3,
    kContentDesignState4 = 4,
    kContentRecordValues5 = 5,
    kDrawModeNoOutline = 0,
    kDrawModeOutline = 2,
    kDrawModeDottedOutline = 3,
    kBorderOverrideOwn = 3,
};

// Field types of the engine that display fields look at.
enum : uint16_t {
    kFieldTypePicture = 0x80,
    kFieldTypeRightAligned = 0x03,  // bits 0 and 1
};

// The sequence marker box of display fields.
enum : int32_t {
    kSequenceBoxWidth = 42,
    kSequenceBoxHeight = 20,
    kSequenceBoxInset = 2,
};

// Point size of the framework's default font in buttons and markers.
enum : int16_t { kSmallFontPoints = 10 };

// The designers' grid: divisions of an inch or a centimetre.
inline constexpr double kCentimetresPerInch = 2.54;
inline constexpr uint16_t kMostDivisionsPerInch = 16;
inline constexpr uint16_t kMostDivisionsPerCentimetre = 10;

// Tool kinds, as the design surface reads them.
enum : uint16_t {
    kToolKindSelect = 2,
    kToolKindShape = 4,
    kToolKindText = 5,
    kToolKindDisplayField = 9,
    kToolKindPicture = 11,
    kToolKindButton = 13,
};

// The field choice dialogs of the display field tool and of a new layout.
enum : uint16_t {
    kTemplateNewField = 30750,
    kTemplateChangeField = 30755,
    kTemplateNewLayoutFields = 31625,
    kFieldDialogList = 300,
    kFieldDialogLabelCheck = 301,
    kDialogCancelled = 3,
    kDialogConfirmed = 2,
};

// Resource texts of the layout objects.
enum : int16_t {
    kLayoutTextGroup = 3603,
    kKeywordGroup = 4540,
};
enum : uint16_t {
    kTextReferenceSeparator = 201,
    kTextNoField = 204,
    kTextUnitInch = 222,
    kTextUnitCentimetre = 223,
    kTextForeignFieldsLeftOut = 228,
    kTextSaveLayoutChanges = 240,
    kTextClipRefused = 242,
    kTextLayoutNotOpened = 241,
    kTextLayoutSaved = 243,
    kTextNoFieldsOnForm = 209,
    kTextLayoutLocked = 213,
    kTextLayoutLockedUnexplained = 218,
    kTextProgramViewStatus = 226,     // the status bar while the programs view is on
    kTextProgramViewSeparator = 200,  // between a field's name and its program in that view
    kKeywordLeadIn = 10,
    kKeywordDate = 20,
    kKeywordTime = 30,
    kKeywordPage = 40,
};

// Commands the in-place text editor handles (with the documents' commands
// that insert the date and the time).
enum : uint16_t {
    kCmdInsertDateKeyword = 0x210B,
    kCmdInsertTimeKeyword = 0x210C,
    kCmdInsertPageKeyword = 0x210D,
    kCmdFontDialog = 0x2C1A,
    kCmdStylePlain = 0x634A,
    kCmdStyle1 = 0x634B,
    kCmdStyle2 = 0x634C,
    kCmdStyle4 = 0x634D,
    kCmdFontFaceList = 0x484A,
    kCmdFontSizeList = 0x484B,
    kCmdFirstPrinterFont = 0x6001,
    kCmdDisabledWhileEditing1 = 0x2C0B,
    kCmdDisabledWhileEditing4 = 0x2C0E,
};

// The tool bar's font size list holds the sizes from 4 points on.
enum : int16_t { kSmallestListedPointSize = 4 };
