// cRulersAndGridsDialog: the designers' rulers and grid settings (whether
// rulers and grid show, whether points snap to the grid and text to its
// font height, how many divisions a unit has), in the unit of the settings.
// A division count of 0 or above the unit's most becomes half the most.
#pragma once

#include "core/BaseDialog.h"
#include "layout/DesignGrid.h"

#include <cstdint>

class cRulersAndGridsDialog : public cBaseDialog {
public:
    // The controls of the dialog's template.
    enum : uint16_t {
        kTemplate = 30630,
        kSnapToFontHeight = 100,
        kShowGrid = 101,
        kSnapToGrid = 102,
        kShowRulers = 106,
        kDivisions = 107,
        kDivisionsLabel = 108,
    };

    cRulersAndGridsDialog(cWindow* owner, const cDesignGridSettings& settings);

    KS_CLASS_IDENTITY(cRulersAndGridsDialog, cBaseDialog)

    // The settings as the dialog shows them now.
    cDesignGridSettings GetValues();

private:
    void SetValues(const cDesignGridSettings& settings);

    bool centimetres_;
};
