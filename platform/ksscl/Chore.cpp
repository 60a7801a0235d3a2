// Chores are plain objects; the queue and the timing live in the loop
// machinery.
#include "platform/ksscl/Chore.h"

#include "platform/ksscl/Loop.h"
#include "platform/win/Tick.h"

const cObject* cChore::IsA(const char* name) const
{
    return SameName(name, "cChore") ? this : cObject::IsA(name);
}

const char* cChore::GetClassName() const
{
    return "cChore";
}

cTimedChore::cTimedChore(uint32_t intervalMs) : interval_(intervalMs), due_(GetTickCount() + intervalMs)
{
    loops::AddTimed(this);
}

cTimedChore::~cTimedChore()
{
    if (running_)
        loops::RemoveTimed(this);
}

const cObject* cTimedChore::IsA(const char* name) const
{
    return SameName(name, "cTimedChore") ? this : cObject::IsA(name);
}

const char* cTimedChore::GetClassName() const
{
    return "cTimedChore";
}
