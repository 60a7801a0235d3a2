// The colour chooser over the framework's common colour dialog.
#include "framework/ksscladv/ColorChooser.h"

#include "framework/ksscladv/Chooser.h"
#include "platform/kssclutl/Stream.h"
#include "platform/win/Constants.h"

cColorChooser* cColorChooser::running_ = nullptr;

cColorChooser::cColorChooser(cWindow* parent, cHandler* supervisor) : cDialog(parent, supervisor)
{
    custom_.fill(kChooserInitialCustomColor);
}

uint32_t* cColorChooser::SetColor(uint32_t color)
{
    color_ = color;
    return &color_;
}

uint16_t cColorChooser::Execute()
{
    SetResult(kChooserCancelled);
    cChooseColorRecord record;
    record.owner = ChooserOwner();
    record.rgbResult = color_;
    record.customColors = custom_.data();
    record.flags = CC_RGBINIT | CC_ENABLEHOOK | (flags_ & kColorChooserFullOpen ? CC_FULLOPEN : 0);
    record.hook = &Hook;
    const cRunningChooser<cColorChooser> running(running_, this);
    if (ChooseColor(record)) {
        color_ = record.rgbResult;
        SetResult(kChooserConfirmed);
    }
    return GetResult();
}

void cColorChooser::ReadCustomColors(cStream& stream)
{
    for (uint32_t& color : custom_)
        color = stream.ReadLong();
}

void cColorChooser::WriteCustomColors(cStream& stream) const
{
    for (uint32_t color : custom_)
        stream.WriteLong(color);
}

uint16_t cColorChooser::Hook(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, uint32_t lParam)
{
    return running_ ? running_->HookMessage(window, message, wParam, lParam) : 0;
}

uint16_t cColorChooser::HookMessage(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, uint32_t)
{
    return AnswerHookMessage(window, message, wParam, centred_, [this] { Help(); });
}
