// cDerivedSpinEditControl: the spin edit in which a report dialog edits a
// column number. Its steps skip the numbers that other columns of the
// report use, turning back at the range's ends; the column's own number is
// always free. When every number of the range is taken the text stays as
// it was and the bell rings. Dialog templates name the class; until the
// dialog gives it an owner it does not step.
#pragma once

#include "controls/SpinEdits.h"

#include <cstdint>

class cDirector;
class cReportColumnOwner;

class cDerivedSpinEditControl : public cShortSpinEditControl {
public:
    cDerivedSpinEditControl(cView* enclosure, const cTemplateItem& item);
    cDerivedSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, int16_t minimum, int16_t maximum,
                            int16_t step, uint16_t picture);

    KS_CLASS_IDENTITY(cDerivedSpinEditControl, cShortSpinEditControl)

    // The factory the class registry files under the class's name.
    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDirector& director);

    // Shows the own number.
    void SetOwner(const cReportColumnOwner* owner, uint16_t ownNumber);
    uint16_t GetOwnNumber() const { return ownNumber_; }

    void StepUp() override { StepSkippingUsed(1); }
    void StepDown() override { StepSkippingUsed(-1); }

private:
    void StepSkippingUsed(int32_t direction);
    bool IsUsedByAnother(int32_t number) const;

    const cReportColumnOwner* owner_ = nullptr;
    uint16_t ownNumber_ = 0;
};
