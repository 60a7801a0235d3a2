// Inside the framework: the stack of running loops, the chore queue, and
// the barrier through which every call from Qt into the program's code
// passes. Not for the program's code.
//
// Invariants:
//  1. Every loop the framework runs is on the loop stack while it runs;
//     a loop run by Qt itself (a message box, a file dialog) is marked as
//     foreign while it runs.
//  2. An exception thrown by the program's code inside a Qt callback is
//     caught at the barrier, kept as pending, and ends the innermost
//     framework loop; the code that ran that loop throws it again when the
//     loop returns. At most one exception is pending; a second one thrown
//     before the first is taken is dropped.
//  3. Chores run only from the drain, in posting order; a chore posted
//     during a drain runs in a later drain. Inside PumpMessage at most one
//     drain runs.
#pragma once

#include "platform/ksscl/Chore.h"

#include <cstdint>
#include <functional>
#include <memory>

class QDialog;
class QEventLoop;

namespace loops {

// Runs program code from a Qt callback (see invariant 2). False when it
// threw.
bool Guarded(const std::function<void()>& call);
// Throws the pending exception, if any.
void RethrowPending();
bool HasPending();

// Marks a loop as running for its lifetime.
class Frame {
public:
    enum class Kind { Loop, Modal, Dialog, Pump, Foreign };
    Frame(Kind kind, QEventLoop* loop = nullptr, QDialog* dialog = nullptr,
          const std::function<bool()>* done = nullptr);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    Kind kind;
    QEventLoop* loop;
    QDialog* dialog;
    const std::function<bool()>* done;
    bool drained = false;  // for a pump: a drain ran inside it
};

// Asks the conditions of the modal loops again and ends those that are met.
void CheckModalLoops();

// The queue of chores and timed chores.
void Post(std::unique_ptr<cChore> chore);
// Works off the chores queued before it began (see invariant 3) and runs
// the timed chores that are due.
void Drain();
// Deletes every queued chore (the application goes away).
void DiscardChores();
size_t QueuedChores();
void AddTimed(cTimedChore* chore);
void RemoveTimed(cTimedChore* chore);
int& EngineCallbackDepth();

}  // namespace loops
