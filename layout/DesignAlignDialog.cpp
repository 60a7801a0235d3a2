// The designers' align dialog.
#include "layout/DesignAlignDialog.h"

namespace {

// The buttons of an axis, from "leave" on, map to the list's codes 0 to 3;
// spreading aligns nothing on its axis.
uint16_t CodeOf(uint16_t choice, uint16_t leave)
{
    // The subtraction is signed, so a choice below its axis' first button turns negative rather
    // than wrapping to a large number, and gives 0 as well. With leave 106, choice 108 gives 2,
    // while 110, the spread button, gives 4 and so 0.
    const int32_t code = int32_t(choice) - int32_t(leave);
    return code >= 1 && code <= 3 ? uint16_t(code) : 0;
}

}  // namespace

uint16_t cAlignChoice::HorizontalCode() const
{
    return CodeOf(horizontal, kLeaveAcross);
}

uint16_t cAlignChoice::VerticalCode() const
{
    return CodeOf(vertical, kLeaveDown);
}

cDesignAlignDialog::cDesignAlignDialog(cWindow* owner, const cAlignChoice& choice) : cBaseDialog(owner, 1)
{
    LoadTemplate(kTemplate);
    // A choice outside the across buttons, for instance one of the down axis, falls back to the
    // leave button, so that the dialog opens with a button marked on this axis.
    SelectRadioButton(choice.horizontal >= cAlignChoice::kLeaveAcross && choice.horizontal <= cAlignChoice::kSpreadAcross
                          ? choice.horizontal
                          : uint16_t(cAlignChoice::kLeaveAcross));
    SelectRadioButton(choice.vertical >= cAlignChoice::kLeaveDown && choice.vertical <= cAlignChoice::kSpreadDown
                          ? choice.vertical
                          : uint16_t(cAlignChoice::kLeaveDown));
}

cAlignChoice cDesignAlignDialog::GetChoice()
{
    cAlignChoice choice;
    // A result of 0 is not taken over: the choice then keeps its initial value, which leaves the
    // axis.
    if (const uint16_t across = GetSelectedRadio(kAcrossGroup))
        choice.horizontal = across;
    if (const uint16_t down = GetSelectedRadio(kDownGroup))
        choice.vertical = down;
    return choice;
}
