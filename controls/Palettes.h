// The colours and fill patterns the designers and the pop-up selectors
// offer: the readers of the two list resources of the resource library,
// and the application-wide palettes built from them.
//
//   colour list (type 1024)   count, then per colour three words red,
//                             green, blue on 0-65535; the colour value is
//                             made of the three high bytes (red in bits 0-7)
//   pattern list (type 1025)  count, then per pattern the resource number of
//                             its 8 x 8 bitmap
//
// A list that is missing or ends before its count says is refused
// (cDamagedResourceException, naming it). The colour palette holds the 88
// colours of colour list 128; the pattern palette the patterns of pattern
// list 128, in the list's order.
//
// cFocusPane is a pane that takes the keyboard focus only while it is
// allowed to (the focus pane of the colour palette).
#pragma once

#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Pen.h"

#include <cstdint>
#include <optional>
#include <vector>

class cModule;

class cColorChoiceList {
public:
    cColorChoiceList(const cModule& module, uint16_t number);

    uint16_t Count() const { return uint16_t(colours_.size()); }
    // 0 at or beyond the count.
    uint32_t ColorValueAt(uint16_t index) const;

private:
    std::vector<uint32_t> colours_;
};

class cPatternChoiceList {
public:
    cPatternChoiceList(const cModule& module, uint16_t number);

    uint16_t Count() const { return uint16_t(patterns_.size()); }
    // None at or beyond the count.
    std::optional<uint16_t> PatternIdAt(uint16_t index) const;
    // The pattern's bitmap as a brush, in the ink on the fill colour; none
    // beyond the count. Throws as cBitmap when the bitmap is missing.
    std::optional<cBrush> MakePatternBrush(uint16_t index) const;

private:
    const cModule& module_;
    std::vector<uint16_t> patterns_;
};

class cColorPalette {
public:
    static constexpr uint16_t kColours = 88;

    // Refuses a colour list of another length.
    explicit cColorPalette(const cModule& module);

    uint16_t Count() const { return uint16_t(colours_.size()); }
    // None for a missing entry.
    const uint32_t* ColorAt(int32_t index) const;

private:
    std::vector<uint32_t> colours_;
};

class cPatternPalette {
public:
    cPatternPalette(const cModule& module, uint16_t number);

    uint16_t Count() const { return uint16_t(patterns_.size()); }
    // None for a missing entry.
    std::optional<uint16_t> PatternAt(int32_t index) const;

private:
    std::vector<uint16_t> patterns_;
};

// The pattern's brush: the pattern bitmap in the foreground on the
// background colour.
cBrush PatternBrush(const cModule& module, uint16_t patternId, uint32_t foreground, uint32_t background);

class cFocusPane : public cPane {
public:
    cFocusPane(cView* enclosure, const cTemplateItem& item);
    cFocusPane(cView* enclosure, const cRect& frame);

    KS_CLASS_IDENTITY(cFocusPane, cPane)


    bool AcceptsFocus() const { return acceptFocus_; }
    void SetAcceptFocus(bool accept);
    uint16_t TakeFocus() override;

private:
    bool acceptFocus_ = false;
};
