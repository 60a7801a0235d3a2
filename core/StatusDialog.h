// cStatusDialog: the base of the program's progress dialogs. The caller
// builds it, calls Execute (which returns at once), works, calls
// SetProgress with a percentage now and then, looks at IsCancelled, and
// deletes the dialog when the work ends. SetProgress is the only place the
// dialog lets the framework handle pending messages, at most once per pump
// interval, so that the dialog paints and its cancel button is heard while
// the caller's work holds the loop. A dialog built with the delayed-show
// flag appears only once the work has lasted longer than the show delay.
//
// The template's control 100 is the progress bar (a cProgressBar of the
// controls); control 3 is the cancel button, whose command sets the
// cancelled flag and nothing else (the dialog stays open, its result
// unchanged; the close box is refused). Where the work has no count,
// ShowActivity keeps a bar that shows activity moving.
//
// States: built --Execute (no delay) or SetProgress (after the delay)-->
// shown --deleted by the caller. Once set, the cancelled flag stays set.
// Times are tick counts; differences are taken modulo 2^32, so a counter
// that wraps during the work stalls nothing.
#pragma once

#include "core/BaseDialog.h"

#include <cstdint>
#include <memory>

class cProgressBar;
class cView;

class cStatusDialog : public cBaseDialog {
public:
    // The dialog belongs to the owner (none: the application's active
    // window), is centred when shown, and is built from template
    // `templateNumber` of the program's resource library.
    cStatusDialog(cWindow* owner, uint16_t templateNumber, uint16_t delayedShow, uint32_t showDelay,
                  uint32_t pumpInterval);
    ~cStatusDialog() override;

    // Command 3 sets the cancelled flag; the others go to the dialog base.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    uint16_t FalseQuery(uint16_t, uint16_t, uint16_t) override { return 0; }
    // Shows the dialog (or, with the delayed-show flag, starts the delay)
    // and returns at once with the result.
    uint16_t Execute() override;
    // Shows a delayed dialog once the delay is over, lets the framework
    // handle pending messages when the pump interval has passed, and hands
    // the percent to the progress bar.
    virtual void SetProgress(uint16_t percent);
    // As SetProgress, but the bar only shows that work goes on.
    virtual void ShowActivity();

    uint16_t IsCancelled() const { return cancelled_; }
    // Whether the dialog has been put on screen.
    uint16_t WasShown() const { return shown_; }
    // Control 100, which callers may also set directly.
    cView* GetProgressControl() const { return progress_; }

    // Invalidates and repaints every view inside the view, depth first.
    static void RefreshViewTree(cView& view);

private:
    void PutOnScreen();
    // Shows a delayed dialog and pumps when their times have come.
    void KeepUp();

    std::unique_ptr<cModalHelper> companion_;
    cView* progress_ = nullptr;
    uint16_t cancelled_ = 0;
    uint16_t delayedShow_;
    uint16_t shown_ = 0;
    uint32_t showDelay_;
    uint32_t startTick_ = 0;
    uint32_t lastPumpTick_ = 0;
    uint32_t pumpInterval_;
};
