/*
 * Shows a progress dialog beside work that runs in the caller, without holding the caller in a
 * modal loop. Execute returns at once; the work then calls SetProgress or ShowActivity, and both
 * go through KeepUp, which shows a delayed dialog when its time comes and pumps messages. The
 * cancel command only sets cancelled_.
 */
#include "core/StatusDialog.h"

#include "core/Constants.h"
#include "core/ControlsProvider.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/View.h"
#include "platform/ksscl/Window.h"
#include "platform/win/Tick.h"

cStatusDialog::cStatusDialog(cWindow* owner, uint16_t templateNumber, uint16_t delayedShow, uint32_t showDelay,
                             uint32_t pumpInterval)
    : cBaseDialog(owner, 1), delayedShow_(delayedShow), showDelay_(showDelay), pumpInterval_(pumpInterval)
{
    cApplication* application = GetApplication();
    LoadTemplate(templateNumber);
    progress_ = FindItem(kStatusProgressControl);
    cancelled_ = 0;
    companion_ = std::make_unique<cModalHelper>(1, application, GetWindow());
    startTick_ = 0;
    shown_ = 0;
    lastPumpTick_ = GetTickCount();
}

cStatusDialog::~cStatusDialog()
{
    Hide();
    if (companion_)
        companion_->Release();
}

uint16_t cStatusDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // The base class never sees this command; the flag is all that changes.
    if (command == kStatusCancelCommand) {
        cancelled_ = 1;
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

uint16_t cStatusDialog::Execute()
{
    if (delayedShow_) {
        startTick_ = GetTickCount();
        return GetResult();
    }
    PutOnScreen();
    if (cView* cancel = FindItem(kStatusCancelCommand))
        cancel->Activate();
    return GetResult();
}

void cStatusDialog::KeepUp()
{
    const uint32_t now = GetTickCount();
    // Unsigned subtraction holds across a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32.
    // startTick_ is 0 until Execute sets it, so Execute must come first for the delay to count
    // from there.
    if (!shown_ && delayedShow_ && now - startTick_ > showDelay_)
        PutOnScreen();
    if (now - lastPumpTick_ > pumpInterval_) {
        if (cApplication* application = GetApplication())
            application->PumpMessage();
        // Read again, so that time spent in the pump isn't counted towards the next interval.
        lastPumpTick_ = GetTickCount();
    }
}

// The bar takes the new state before the pump, which paints it.
void cStatusDialog::SetProgress(uint16_t percent)
{
    if (auto* bar = dynamic_cast<cProgressBar*>(progress_))
        bar->SetPercent(int16_t(percent));
    KeepUp();
}

void cStatusDialog::ShowActivity()
{
    if (auto* bar = dynamic_cast<cProgressBar*>(progress_))
        bar->ShowActivity();
    KeepUp();
}

void cStatusDialog::PutOnScreen()
{
    CentreOnScreen();
    Show();
    RefreshViewTree(*GetWindow());
    shown_ = 1;
}

void cStatusDialog::RefreshViewTree(cView& view)
{
    for (cView* child = view.FirstChild(); child; child = view.NextChild(child)) {
        // A child is refreshed before its own children; the view passed in is not refreshed
        // itself.
        child->Invalidate(nullptr, true);
        child->Update();
        RefreshViewTree(*child);
    }
}
