// The warning box with a number in its text.
#include "reports/NumberedWarningBox.h"

cNumberedWarningBox::cNumberedWarningBox(cWindow* parent, int32_t number, uint16_t text, int16_t textGroup,
                                         uint16_t caption, int16_t captionGroup, uint16_t style)
    : cWarningBox(parent, text, textGroup, caption, captionGroup, style)
{
    cString shown;
    shown.FormatLong(number);
    GetText().SubstituteParam(1, shown);
}
