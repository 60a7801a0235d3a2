// cDesignAlignDialog: the designers' align dialog. One choice per axis:
// leave the axis, line the selection up along one of its sides or its
// middle, or spread it out evenly. The choices are the dialog's radio
// buttons (101 to 105 across, 106 to 110 down), which the designer keeps
// between runs for "align again".
#pragma once

#include "core/BaseDialog.h"

#include <cstdint>

// A pair of alignment choices and what they ask of the object list: codes
// 1 to 3 of AlignSelection per axis (0 leaves the axis), and whether the
// axis is first spread out.
struct cAlignChoice {
    enum : uint16_t {
        kLeaveAcross = 101,
        kLeft = 102,
        kCentreAcross = 103,
        kRight = 104,
        kSpreadAcross = 105,
        kLeaveDown = 106,
        kTop = 107,
        kMiddleDown = 108,
        kBottom = 109,
        kSpreadDown = 110,
    };

    uint16_t horizontal = kLeaveAcross;
    uint16_t vertical = kLeaveDown;

    // A choice outside its axis' buttons counts as leaving the axis.
    uint16_t HorizontalCode() const;
    uint16_t VerticalCode() const;
    bool SpreadsAcross() const { return horizontal == kSpreadAcross; }
    bool SpreadsDown() const { return vertical == kSpreadDown; }
};

class cDesignAlignDialog : public cBaseDialog {
public:
    enum : uint16_t {
        kTemplate = 30730,
        kAcrossGroup = 10,
        kDownGroup = 11,
    };

    cDesignAlignDialog(cWindow* owner, const cAlignChoice& choice);

    KS_CLASS_IDENTITY(cDesignAlignDialog, cBaseDialog)

    // The buttons chosen now.
    cAlignChoice GetChoice();
};
