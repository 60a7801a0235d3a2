// Picture buttons: panes that the program draws from their state word,
// which the framework keeps:
//   bit 0 pressed       a press began on the button and is held
//   bit 2 disabled
//   bit 4 highlighted   the pointer is on the button
// The button's mouse entries are called twice around each press and
// release: first with kMouseHook added to the flags (the pre-press and
// pre-release hooks), then plainly, when the framework has updated the
// state. While a press is held, moving over another pane of the same
// enclosure reaches that pane's DoMouseMove with kMouseOtherHolds. A release
// on the button after a press on it tells the director (ButtonPressed).
//
// A button never takes the keyboard focus; its background defaults to
// transparent (the picture covers it).
#pragma once

#include "platform/ksscl/Pane.h"

#include <cstdint>

class cBitmapButton : public cPane {
public:
    enum : uint16_t {
        kStatePressed = 0x0001,
        kStateDisabled = 0x0004,
        kStateHighlighted = 0x0010,
    };

    cBitmapButton(cView* enclosure, const cTemplateItem& item);
    cBitmapButton(cView* enclosure, const cRect& frame, uint16_t id);

    KS_CLASS_IDENTITY(cBitmapButton, cPane)

    uint16_t GetState() const;
    bool IsPressed() const { return (GetState() & kStatePressed) != 0; }
    uint16_t GetCommand() const { return command_; }
    void SetCommand(uint16_t command) { command_ = command; }
    uint16_t TakeFocus() override { return 0; }

    bool WantsMouseHooks() const override { return true; }
    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseMove(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;
    void MouseLeft() override;
    void Enable(bool enable = true) override;

private:
    void Press(cPoint point, uint16_t flags);
    void Release(cPoint point, uint16_t flags);
    void Follow(cPoint point, uint16_t flags);
    // The pane of the enclosure under the point (the button's coordinates)
    // that is not this one, or none.
    cPane* OtherUnder(cPoint point) const;

    uint16_t command_;
    bool pressed_ = false;
    bool inside_ = false;
};
