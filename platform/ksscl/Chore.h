// Deferred work. A chore posted to the application (cApplication::PostChore)
// runs once from whichever message loop runs next, nested ones included,
// and is then deleted. Chores run in the order they were posted; one posted
// while the queue is being worked off waits for the next turn, so a chore
// that posts a chore cannot keep the loop from its other work.
//
// A chore that waits while busy stays in the queue, keeping its place,
// while the application is busy or an engine callback is running; it runs
// as soon as both are over.
//
// A timed chore runs every interval on the GUI thread while it lives; its
// creator owns it, and deleting it stops it. Intervals are measured on the
// tick counter (GetTickCount), so a test clock drives them.
#pragma once

#include "platform/kssclutl/Object.h"

#include <cstdint>

namespace loops {
struct TimedChoreAccess;
}

class cChore : public cObject {
public:
    cChore() = default;
    cChore(const cChore&) = delete;
    cChore& operator=(const cChore&) = delete;

    KS_CLASS_IDENTITY(cChore, cObject)

    // The work. The answer is the chore's own (the framework ignores it).
    virtual int Do() = 0;
    // True for chores that must not run while the program is busy or inside
    // an engine callback (commands and the application's chores).
    virtual bool WaitsWhileBusy() const { return false; }
};

class cTimedChore : public cObject {
public:
    explicit cTimedChore(uint32_t intervalMs);
    cTimedChore(const cTimedChore&) = delete;
    cTimedChore& operator=(const cTimedChore&) = delete;
    ~cTimedChore() override;

    KS_CLASS_IDENTITY(cTimedChore, cObject)

    uint32_t GetInterval() const { return interval_; }
    bool IsRunning() const { return running_; }

    // Runs each time the interval has passed; 1 keeps the chore running, 0
    // stops it (it stays with its owner).
    virtual int Do() = 0;

private:
    friend struct loops::TimedChoreAccess;

    uint32_t interval_;
    uint32_t due_;
    bool running_ = true;
};
