// The per-task exception state and its handlers.
#include "platform/kssel/TaskExceptionState.h"

#include "platform/kstskglb/RuntimeConstants.h"

#include <cstdlib>

static_assert(sizeof(cTaskExceptionState) <= kTaskRecordCapacity, "the state must fit the record area");

namespace {

// The terminate handler may return; the task ends all the same.
[[noreturn]] void Terminate()
{
    CallTerminateHandler();
    std::_Exit(1);
}

// Destroys the thread's state when the thread ends.
struct StateOwner {
    cTaskExceptionState* state = nullptr;
    ~StateOwner()
    {
        delete state;
        state = nullptr;
    }
};

thread_local StateOwner owner;

}  // namespace

cTaskExceptionState::cTaskExceptionState()
    : terminateHandler(DefaultTerminate), unexpectedHandler(DefaultUnexpected)
{
    // An exception that nothing catches ends here, in the thread it was
    // thrown in, before anything is unwound.
    std::set_terminate(Terminate);
}

cTaskExceptionState& TaskExceptionState()
{
    if (!owner.state)
        owner.state = new cTaskExceptionState;
    return *owner.state;
}

cExceptionHandler SetTerminateHandler(cExceptionHandler handler)
{
    cExceptionHandler& slot = TaskExceptionState().terminateHandler;
    cExceptionHandler previous = slot;
    slot = handler;
    return previous;
}

cExceptionHandler SetUnexpectedHandler(cExceptionHandler handler)
{
    cExceptionHandler& slot = TaskExceptionState().unexpectedHandler;
    cExceptionHandler previous = slot;
    slot = handler;
    return previous;
}

void CallTerminateHandler()
{
    TaskExceptionState().terminateHandler();
}

void CallUnexpectedHandler()
{
    TaskExceptionState().unexpectedHandler();
}

void DefaultTerminate()
{
    std::_Exit(1);
}

void DefaultUnexpected()
{
    // Code after a throw must not run as if it had thrown, so a rejected
    // exception ends the task even when the terminate handler returns.
    Terminate();
}
