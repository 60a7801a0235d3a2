// Picture buttons: the state word through a press, and the director's news
// after a release on the button.
#include "platform/ksscl/BitmapButton.h"

#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Director.h"
#include "platform/kssclutl/Module.h"

// Turns mouse calls into two flags, pressed_ and inside_, from which GetState builds the word that
// drawing uses. Calls carrying kMouseHook change nothing here; the plain ones go to Press and
// Release, and moves during a held press go to Follow. The flags are updated before each Refresh,
// and the director hears of a press last.
cBitmapButton::cBitmapButton(cView* enclosure, const cTemplateItem& item) : cPane(enclosure, item), command_(item.id)
{
    SetBackground(kColorTransparent);
    FocusAnswerChanged();
}

cBitmapButton::cBitmapButton(cView* enclosure, const cRect& frame, uint16_t id) : cPane(enclosure, frame), command_(id)
{
    SetId(id);
    SetBackground(kColorTransparent);
    FocusAnswerChanged();
}

// Built anew on each call, so the enabled bit cannot go stale. A held press with the pointer on
// the button gives 0x0001 | 0x0010 = 0x0011.
uint16_t cBitmapButton::GetState() const
{
    uint16_t state = 0;
    if (pressed_)
        state |= kStatePressed;
    if (!IsEnabled())
        state |= kStateDisabled;
    if (inside_)
        state |= kStateHighlighted;
    return state;
}

void cBitmapButton::Enable(bool enable)
{
    cPane::Enable(enable);
    Invalidate();
}

void cBitmapButton::DoMouseDown(cPoint point, uint16_t flags)
{
    if (!(flags & kMouseHook))
        Press(point, flags);
}

void cBitmapButton::DoMouseMove(cPoint point, uint16_t flags)
{
    if (pressed_ && (flags & kMouseButtonHeld)) {
        Follow(point, flags);
        return;
    }
    // Another button's Follow sent this move, so the highlight stays as it was.
    if (flags & kMouseOtherHolds)
        return;
    const bool inside = GetBounds().Contains(point);
    if (inside != inside_) {
        inside_ = inside;
        Refresh();
    }
}

void cBitmapButton::MouseLeft()
{
    // During a press, Follow and Release keep inside_ up to date.
    if (pressed_ || !inside_)
        return;
    inside_ = false;
    Refresh();
}

void cBitmapButton::DoMouseUp(cPoint point, uint16_t flags)
{
    if (!(flags & kMouseHook))
        Release(point, flags);
}

void cBitmapButton::Press(cPoint point, uint16_t)
{
    pressed_ = true;
    inside_ = GetBounds().Contains(point);
    Refresh();
}

// Moving over another control while this one holds the press lets that one
// say what it is.
void cBitmapButton::Follow(cPoint point, uint16_t)
{
    const bool inside = GetBounds().Contains(point);
    if (inside != inside_) {
        inside_ = inside;
        Refresh();
    }
    if (inside)
        return;
    if (cPane* other = OtherUnder(point)) {
        // The other pane expects its own coordinates, so the point goes by way of the screen.
        const cPoint there = other->ScreenToLocal(LocalToScreen(point));
        other->DoMouseMove(there, kMouseOtherHolds | kMouseInside);
    }
}

void cBitmapButton::Release(cPoint point, uint16_t)
{
    // Read before pressed_ is cleared. A press dragged off and released outside gives false, and
    // the director is not told.
    const bool chosen = pressed_ && GetBounds().Contains(point);
    pressed_ = false;
    inside_ = GetBounds().Contains(point);
    Refresh();
    // Comes last, so the director's handler already sees the button released, and no member is
    // used after it returns.
    if (chosen)
        if (cDirector* director = GetDirector())
            director->ButtonPressed(this);
}

cPane* cBitmapButton::OtherUnder(cPoint point) const
{
    const cView* enclosure = GetEnclosure();
    if (!enclosure)
        return nullptr;
    const cPoint at = LocalToEnclosure(point);
    // The first visible sibling whose frame holds the point decides; if it is not a cPane the
    // result is null, and the search does not go on to those behind it.
    for (cView* sibling : enclosure->GetChildren())
        if (sibling != this && sibling->IsVisible() && sibling->GetFrame().Contains(at))
            return dynamic_cast<cPane*>(sibling);
    return nullptr;
}
