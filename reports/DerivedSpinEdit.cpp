// The column-number spin edit: steps that land on the next number no other
// column uses, searched in one bounded pass.
#include "reports/DerivedSpinEdit.h"

#include "controls/Factory.h"
#include "platform/ksscl/Application.h"
#include "reports/ReportColumnOwner.h"

#include <algorithm>

cDerivedSpinEditControl::cDerivedSpinEditControl(cView* enclosure, const cTemplateItem& item)
    : cShortSpinEditControl(enclosure, item)
{
}

cDerivedSpinEditControl::cDerivedSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id,
                                                 int16_t minimum, int16_t maximum, int16_t step, uint16_t picture)
    : cShortSpinEditControl(enclosure, frame, id, minimum, maximum, step, picture)
{
}

cView* cDerivedSpinEditControl::Create(uint32_t windowId, const cTemplateItem& item, cDirector& director)
{
    return MakeFromTemplate<cDerivedSpinEditControl>(windowId, item, director);
}

void cDerivedSpinEditControl::SetOwner(const cReportColumnOwner* owner, uint16_t ownNumber)
{
    owner_ = owner;
    ownNumber_ = ownNumber;
    // Plain digits: a grouped "1,000" would be no number to the field.
    cString text;
    text.FormatLong(ownNumber);
    SetText(text);
}

bool cDerivedSpinEditControl::IsUsedByAnother(int32_t number) const
{
    return number != ownNumber_ && owner_->IsColumnNumberTaken(uint16_t(number));
}

void cDerivedSpinEditControl::StepSkippingUsed(int32_t direction)
{
    if (!owner_ || IsEmpty())
        return;
    if (!IsValid()) {
        CorrectValue();
        return;
    }
    int16_t minimum = 0, maximum = 0, step = 0;
    GetRange(minimum, maximum, step);
    if (step <= 0)
        step = 1;
    const int32_t start = GetValue();
    int32_t value = start;
    // Going to one end and back to the other visits every number twice at
    // most.
    const int32_t budget = 2 * ((int32_t(maximum) - minimum) / step + 1);
    for (int32_t tries = 0; tries < budget; ++tries) {
        if (direction > 0 && value < maximum)
            value = std::min<int32_t>(value + step, maximum);
        else if (direction < 0 && value > minimum)
            value = std::max<int32_t>(value - step, minimum);
        if (!IsUsedByAnother(value)) {
            cString text;
            text.FormatLong(value);
            SetText(text);
            NotifyStep();
            return;
        }
        if (direction > 0 && value >= maximum)
            direction = -1;
        else if (direction < 0 && value <= minimum)
            direction = 1;
    }
    MessageBeep(0);
}
