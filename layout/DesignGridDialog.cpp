// The designers' rulers and grid dialog.
#include "layout/DesignGridDialog.h"

#include "core/AppServices.h"
#include "layout/Constants.h"

// Shows a copy of the grid settings in check boxes and a number field, and reads them back into a
// new settings object on request. The unit is fixed when the dialog is built: it picks the word in
// the label and the range that GetValues applies. The caller's settings are never written to.
cRulersAndGridsDialog::cRulersAndGridsDialog(cWindow* owner, const cDesignGridSettings& settings)
    : cBaseDialog(owner, 1), centimetres_(settings.centimetres != 0)
{
    LoadTemplate(kTemplate);
    cString label;
    GetItemText(kDivisionsLabel, label);
    label.SubstituteParam(1, cString(kLayoutTextGroup, centimetres_ ? kTextUnitCentimetre : kTextUnitInch,
                                     GetAppResourceModule())
                                 .Text());
    SetItemText(kDivisionsLabel, label.Text());
    SetValues(settings);
}

void cRulersAndGridsDialog::SetValues(const cDesignGridSettings& settings)
{
    SetItemCheck(kShowGrid, settings.showGrid);
    SetItemCheck(kSnapToGrid, settings.snapToGrid);
    SetItemCheck(kShowRulers, settings.showRulers);
    SetItemCheck(kSnapToFontHeight, settings.snapToFontHeight);
    SetItemInt(kDivisions, int16_t(settings.divisionsPerUnit));
}

cDesignGridSettings cRulersAndGridsDialog::GetValues()
{
    cDesignGridSettings settings;
    // No control holds the unit, so it is carried over from the constructor.
    settings.centimetres = centimetres_ ? 1 : 0;
    settings.showGrid = IsItemChecked(kShowGrid) ? 1 : 0;
    settings.snapToGrid = IsItemChecked(kSnapToGrid) ? 1 : 0;
    settings.showRulers = IsItemChecked(kShowRulers) ? 1 : 0;
    settings.snapToFontHeight = IsItemChecked(kSnapToFontHeight) ? 1 : 0;
    bool number = false;
    const int16_t divisions = GetItemInt(kDivisions, &number);
    // Text that is no number is passed on as 0, which becomes 8 for inches or 5 for centimetres.
    settings.divisionsPerUnit = ValidDivisions(number ? divisions : 0, centimetres_);
    return settings;
}
