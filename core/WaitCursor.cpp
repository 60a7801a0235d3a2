// The wait-cursor owner is registered once and never cleared.
#include "core/WaitCursor.h"

#include "platform/kssclutl/Replaceable.h"

namespace {
constinit cReplaceable<const cWaitCursorOwner*> waitCursorOwner;
}

void SetWaitCursorOwner(const cWaitCursorOwner* owner)
{
    waitCursorOwner.Replace(owner);
}

cWaitCursor::cWaitCursor()
{
    // SetCursor returns the cursor it replaced, which is kept for the destructor. Without an owner
    // previous_ stays 0, and the destructor leaves the cursor alone.
    if (const cWaitCursorOwner* owner = waitCursorOwner.Get())
        previous_ = SetCursor(owner->GetWaitCursor());
}

cWaitCursor::~cWaitCursor()
{
    if (previous_ != 0)
        SetCursor(previous_);
}
