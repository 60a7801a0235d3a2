// The spin button: its halves, its picture and its repeat.
#include "controls/SpinButton.h"

#include "controls/Constants.h"
#include "controls/Pictures.h"
#include "core/AppServices.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

namespace {

// Turns mouse presses on a picture into single and repeated steps sent to a client. A press steps
// at once and starts a delay chore; when that fires it only sets a flag and asks for a repaint,
// and Draw then swaps in the repeat chore. Mouse moves keep the half and the inside flag current,
// and the repeat reads both whenever it fires. One pointer owns whichever chore runs, so a new
// press or a release ends the old one.
constexpr uint16_t kSpinImages = 4;

}  // namespace

cSpinButton::cSpinButton(cView* enclosure, const cRect& frame, cSpinClient* client, uint16_t picture, uint16_t id)
    : cBitmapButton(enclosure, frame, id), client_(client)
{
    SetBackground(kColourHollow);
    picture_ = LoadControlPicture(picture, kSpinImages);
    SizeToPicture();
}

cSpinButton::~cSpinButton()
{
    // Either side may go first: this tells a living client to drop its pointer, while a client
    // that went earlier has already nulled client_ through ForgetClient.
    if (client_)
        client_->ForgetSpinButton();
}

void cSpinButton::SizeToPicture()
{
    // Without a picture the frame stays as given and the client is told no size.
    if (!picture_)
        return;
    SizeToImage(*this, picture_.get());
    if (client_)
        client_->SetSpinButtonRect(GetFrame());
}

void cSpinButton::SetPressedHalf(uint16_t half)
{
    pressedHalf_ = half;
    Refresh();
}

void cSpinButton::ClearPressedHalf()
{
    SetPressedHalf(kNoHalf);
}

bool cSpinButton::IsUpperHalf(cPoint point, const cRect& rect)
{
    int32_t d = int16_t(point.x - rect.left);
    if (d == 0)
        d = 1;
    const int32_t width = rect.right - rect.left;
    if (width == 0)
        return true;
    // For a point inside, both quotients are slopes from the bottom-left corner, zero or negative
    // because y grows downward. In a 20 by 20 square the diagonal gives -20 / 20 = -1; point (10,
    // 10) gives -10 / 10 = -1 and is upper, while (10, 15) gives -5 / 10, truncated to 0, and is
    // lower.
    return (point.y - rect.bottom) / d <= (rect.top - rect.bottom) / width;
}

// The picture is stretched over the button, so the diagonal is the
// button's own.
uint16_t cSpinButton::HalfAt(cPoint point) const
{
    return IsUpperHalf(point, GetBounds()) ? kUpperHalf : kLowerHalf;
}

bool cSpinButton::Hits(cPoint point) const
{
    return GetBounds().Contains(point);
}

uint16_t cSpinButton::ImageIndex() const
{
    const uint16_t state = GetState();
    if (state & kStateDisabled)
        return 3;
    if (state & kStatePressed) {
        if (pressedHalf_ == kLowerHalf)
            return 2;
        if (pressedHalf_ == kUpperHalf)
            return 1;
    }
    return 0;
}

void cSpinButton::DoMouseDown(cPoint point, uint16_t flags)
{
    if ((flags & kMouseHook) || !Hits(point)) {
        cBitmapButton::DoMouseDown(point, flags);
        return;
    }
    pressed_ = true;
    inside_ = true;
    pressedHalf_ = HalfAt(point);
    if (client_) {
        if (pressedHalf_ == kUpperHalf)
            client_->StepUp();
        else
            client_->StepDown();
    }
    timer_.reset();
    repeating_ = false;
    timer_ = std::make_unique<cStartTimer>(*this);
    CaptureMouse();
    cBitmapButton::DoMouseDown(point, flags);
}

// The button never takes the focus: a double click is another press.
void cSpinButton::DoDoubleClick(cPoint point, uint16_t flags)
{
    DoMouseDown(point, flags);
}

void cSpinButton::DoMouseMove(cPoint point, uint16_t flags)
{
    if (Hits(point) && pressed_) {
        const uint16_t half = HalfAt(point);
        if (half != pressedHalf_)
            SetPressedHalf(half);
        inside_ = true;
    } else {
        inside_ = false;
    }
    cBitmapButton::DoMouseMove(point, flags);
}

void cSpinButton::DoMouseUp(cPoint point, uint16_t flags)
{
    if (flags & kMouseHook) {
        cBitmapButton::DoMouseUp(point, flags);
        return;
    }
    timer_.reset();
    repeating_ = false;
    if (Hits(point) && pressed_) {
        const uint16_t half = HalfAt(point);
        if (half == pressedHalf_)
            pressedHalf_ = kNoHalf;
        else
            pressedHalf_ = half;
        inside_ = true;
    } else {
        inside_ = false;
    }
    pressed_ = false;
    ReleaseMouse();
    cBitmapButton::DoMouseUp(point, flags);
    Refresh();
    if (client_)
        client_->FocusAtEnd();
}

void cSpinButton::Draw(cPort& port, const cRect&)
{
    if (picture_)
        picture_->DrawImageStretched(port, ImageIndex(), GetBounds(), SRCCOPY);
    // The swap waits for a paint because StartRepeating deletes the start timer, which must not
    // happen while that timer's own Do is still running.
    if (repeating_)
        StartRepeating();
}

void cSpinButton::StartRepeating()
{
    timer_.reset();
    // Left set, the flag would make each later paint replace the chore and begin its 50 ms anew.
    repeating_ = false;
    timer_ = std::make_unique<cSpinTimerChore>(*this);
}

void cSpinButton::StartTimerFired()
{
    // With the pointer away at this moment the flag stays clear, so the repaint leaves the start
    // timer in place.
    if (inside_)
        repeating_ = true;
    Invalidate(nullptr, false);
}

void cSpinButton::RepeatFired()
{
    if (!inside_ || !client_)
        return;
    if (pressedHalf_ == kUpperHalf)
        client_->StepUp();
    else
        client_->StepDown();
}

int cStartTimer::Do()
{
    button_.StartTimerFired();
    return 1;
}

int cSpinTimerChore::Do()
{
    button_.RepeatFired();
    return 1;
}
