// Chores are plain objects; the queue and the timing live in the loop
// machinery.
#include "platform/ksscl/Chore.h"

#include "platform/ksscl/Loop.h"
#include "platform/win/Tick.h"

cTimedChore::cTimedChore(uint32_t intervalMs) : interval_(intervalMs), due_(GetTickCount() + intervalMs)
{
    loops::AddTimed(this);
}

cTimedChore::~cTimedChore()
{
    if (running_)
        loops::RemoveTimed(this);
}
