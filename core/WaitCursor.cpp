// The wait-cursor owner is registered once and never cleared.
#include "core/WaitCursor.h"

namespace {
const cWaitCursorOwner* owner = nullptr;
}

void SetWaitCursorOwner(const cWaitCursorOwner* newOwner)
{
    owner = newOwner;
}

cWaitCursor::cWaitCursor()
{
    if (owner)
        previous_ = SetCursor(owner->GetWaitCursor());
}

cWaitCursor::~cWaitCursor()
{
    if (previous_ != 0)
        SetCursor(previous_);
}
