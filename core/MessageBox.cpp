/*
 * Stores a box's texts and style until it is run, then hands them to the framework's message box
 * and returns the answer; cAskBox also records that answer as the dialog's result.
 */
#include "core/MessageBox.h"

#include "core/AppServices.h"
#include "platform/kssclutl/MessageBox.h"

cMessageBox::cMessageBox(cWindow* parent, const char* text, const char* caption, uint16_t style)
    : cBaseDialog(parent, 1), text_(text), caption_(caption), style_(style)
{
}

// Parameters come number first, but the strings are loaded group first.
cMessageBox::cMessageBox(cWindow* parent, uint16_t textNumber, int16_t textGroup, uint16_t captionNumber,
                         int16_t captionGroup, uint16_t style)
    : cBaseDialog(parent, 1),
      text_(textGroup, textNumber, GetAppResourceModule()),
      caption_(captionGroup, captionNumber, GetAppResourceModule()),
      style_(style)
{
}

uint16_t cMessageBox::DoCommand(uint16_t, cObject*, uint32_t)
{
    return 1;
}

uint16_t cMessageBox::Show(uint16_t icon)
{
    // The icon goes into the passed value only, so style_ stays the caller's and the box can be
    // run again.
    return ShowMessageBox(text_.Text(), caption_.Text(), style_ | icon);
}

uint16_t cAskBox::Run()
{
    SetResult(Show(kBoxIconQuestion));
    return GetResult();
}
