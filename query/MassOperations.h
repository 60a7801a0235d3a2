// What the mass operations share: the right the user needs before a run,
// and exclusive use of the database held for the length of a run.
#pragma once

#include <cstdint>

class cEngineSession;
class cWindow;

// True when the user has the right of the mask; otherwise the box of the
// message (group 1500) says so.
bool RequireRight(cEngineSession& session, cWindow* owner, uint16_t mask, uint16_t message);

// Exclusive use of the database, taken without a question (the lock
// conflict handler's answer 18526 counts as taken) and given back when the
// object goes.
class cExclusiveUse {
public:
    explicit cExclusiveUse(cEngineSession& session);
    ~cExclusiveUse();
    cExclusiveUse(const cExclusiveUse&) = delete;
    cExclusiveUse& operator=(const cExclusiveUse&) = delete;

    bool IsHeld() const { return held_; }

private:
    cEngineSession& session_;
    bool held_ = false;
    bool mustEnd_ = false;
};
