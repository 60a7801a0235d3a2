// cSpinButton: the two-arrow picture button at the right of a spin edit.
// Its diagonal from the bottom-left to the top-right corner splits it: a
// press above it steps the edit up, below it down, once at once; held on
// the button, the step repeats, first after 300 ms and then every 50 ms,
// while the pointer stays on the button, following the half under it.
// The button reaches its edit only through the spin-client interface.
//
// States: idle --press on a half--> stepped once, the start timer running
// --300 ms with the pointer on the button--> repeating every 50 ms
// --release--> idle. Leaving the button while pressed suspends the steps
// (inside 0) without stopping the chore; coming back resumes them.
//
// The picture holds four images side by side: 0 released, 1 upper half
// pressed, 2 lower half pressed, 3 disabled; the image in force is
// stretched over the button.
#pragma once

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/BitmapButton.h"
#include "platform/ksscl/Chore.h"

#include <cstdint>
#include <memory>

// What a spin button asks of its edit.
class cSpinClient {
public:
    virtual void StepUp() = 0;
    virtual void StepDown() = 0;
    // Glues the button to the edit's right side.
    virtual void PlaceSpinButton() = 0;
    // The edit takes the focus with the caret after its last character.
    virtual void FocusAtEnd() = 0;
    // The button's frame, once it sized itself.
    virtual void SetSpinButtonRect(const cRect& rect) = 0;
    // The button is going: the client no longer reaches it.
    virtual void ForgetSpinButton() = 0;

protected:
    ~cSpinClient() = default;
};

class cSpinButton : public cBitmapButton {
public:
    enum : uint16_t { kNoHalf = 0, kUpperHalf = 1, kLowerHalf = 2 };
    static constexpr uint16_t kDefaultId = 0x7FFF;
    static constexpr uint32_t kStartDelay = 300;
    static constexpr uint32_t kRepeatInterval = 50;

    // The picture is bitmap `picture` of the resource library (none for 0),
    // and sizes the button; throws as cBitmap when it is missing.
    cSpinButton(cView* enclosure, const cRect& frame, cSpinClient* client, uint16_t picture,
                uint16_t id = kDefaultId);
    ~cSpinButton() override;

    KS_CLASS_IDENTITY(cSpinButton, cBitmapButton)

    // Frame = one image's size at the same top-left corner; the client
    // hears the new frame.
    void SizeToPicture();
    // The client is going: the button no longer calls it.
    void ForgetClient() { client_ = nullptr; }
    uint16_t GetPressedHalf() const { return pressedHalf_; }
    void SetPressedHalf(uint16_t half);
    void ClearPressedHalf();
    // The start delay is over: the repeat chore replaces the start timer.
    void StartRepeating();
    // Whether the point lies on the upper half of the rectangle: the side
    // of the diagonal from bottom-left to top-right it falls on, with
    // integer divisions truncating toward zero (a point on the diagonal,
    // and one at the left edge, which counts as one pixel in, is upper).
    static bool IsUpperHalf(cPoint point, const cRect& rect);
    // The half of the button under the point.
    uint16_t HalfAt(cPoint point) const;
    // The image the state shows.
    uint16_t ImageIndex() const;

    bool IsHeld() const { return pressed_; }
    bool IsInside() const { return inside_; }
    bool IsRepeating() const { return repeating_; }
    // The start timer or the repeat chore, whichever runs.
    const cTimedChore* GetTimer() const { return timer_.get(); }
    const cBitmap* GetPicture() const { return picture_.get(); }

    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoDoubleClick(cPoint point, uint16_t flags) override;
    void DoMouseMove(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;
    void Draw(cPort& port, const cRect& area) override;

private:
    friend class cStartTimer;
    friend class cSpinTimerChore;

    bool Hits(cPoint point) const;
    void StartTimerFired();
    void RepeatFired();

    std::unique_ptr<cBitmap> picture_;
    cSpinClient* client_;
    uint16_t pressedHalf_ = kNoHalf;
    bool pressed_ = false;
    bool inside_ = false;
    bool repeating_ = false;
    std::unique_ptr<cTimedChore> timer_;
};

// The spin button's two chores: the start delay and the repeat.
class cStartTimer : public cTimedChore {
public:
    explicit cStartTimer(cSpinButton& button) : cTimedChore(cSpinButton::kStartDelay), button_(button) {}
    int Do() override;

private:
    cSpinButton& button_;
};

class cSpinTimerChore : public cTimedChore {
public:
    explicit cSpinTimerChore(cSpinButton& button) : cTimedChore(cSpinButton::kRepeatInterval), button_(button) {}
    int Do() override;

private:
    cSpinButton& button_;
};
