// Numbers with meaning in the advanced view classes: the edit commands of
// the text controls, alignments, the number kinds of number fields, the
// style bits of the font chooser and the choosers' end states.
#pragma once

#include "platform/ksscl/Constants.h"

#include <cstdint>

// The edit commands of the text controls (the framework's 513 to 516).
enum : uint16_t {
    kCmdTextCut = kCmdEditCut,
    kCmdTextCopy = kCmdEditCopy,
    kCmdTextPaste = kCmdEditPaste,
    kCmdTextClear = kCmdEditClear,
};

// Alignment of the lines of a static text.
enum : uint16_t {
    kAlignLeft = 0,
    kAlignRight = 1,
    kAlignCentre = 2,
};

// Style bits of the font chooser; the default shows the effects.
enum : uint16_t {
    kFontChooserFixedPitch = 0x0001,
    kFontChooserEffects = 0x0002,
    kFontChooserHelp = 0x0004,
    kFontChooserDefaultStyle = kFontChooserEffects,
};

// Flag bit of the colour chooser: open with the custom colours shown.
enum : uint16_t { kColorChooserFullOpen = 0x0001 };

// The end state a chooser leaves in its dialog part.
enum : uint16_t {
    kChooserConfirmed = kCmdOk,
    kChooserCancelled = kCmdCancel,
};

// The choosers' colours start as black, the custom colours as white, both
// as palette references.
inline constexpr uint32_t kChooserInitialColor = PALETTEINDEX(kPaletteBlack);
inline constexpr uint32_t kChooserInitialCustomColor = PALETTEINDEX(kPaletteWindow);

// The status bar's text margin when built from a dialog item.
inline constexpr int32_t kStatusBarItemMargin = 10;
