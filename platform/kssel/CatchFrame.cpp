// Frames, markers and the throw paths, over native C++ exceptions.
//
// A throw, pass or rethrow first asks the markers of the current frame's
// region; a rejected exception goes to the unexpected handler, and the call
// returns when that handler does. Otherwise the exception is thrown
// natively. The reserve keeps a captured exception and its class:
//
//   empty --SaveReserveException--> holding --ThrowReserveException--> empty
//           (later saves ignored)
#include "platform/kssel/CatchFrame.h"

#include "platform/kssel/TaskExceptionState.h"

#include <cstdlib>
#include <exception>

namespace {

// A copy of the exception as its dynamic class, held apart from any throw.
std::exception_ptr Capture(const cExceptionObject& exception)
{
    std::exception_ptr copy;
    try {
        exception.Raise();
    } catch (...) {
        copy = std::current_exception();
    }
    return copy;
}

const cClassDescriptor* ClassOf(const std::exception_ptr& exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const cExceptionObject& object) {
        return object.GetClass();
    } catch (...) {
        return nullptr;
    }
}

bool Admitted(const cClassDescriptor* exceptionClass)
{
    if (CheckExceptionSpecs(CurrentCatchFrame(), exceptionClass))
        return true;
    CallUnexpectedHandler();
    return false;
}

// Sends a handled exception on, unless a marker rejects it; with none, the
// task ends at once.
void SendOn(const std::exception_ptr& exception)
{
    if (!exception)
        std::_Exit(1);
    if (Admitted(ClassOf(exception)))
        std::rethrow_exception(exception);
}

}  // namespace

cCatchFrame::cCatchFrame()
{
    cTaskExceptionState& state = TaskExceptionState();
    previous = state.currentFrame;
    markersBelow = state.topMarker;
    state.currentFrame = this;
}

cCatchFrame::~cCatchFrame()
{
    TaskExceptionState().currentFrame = previous;
}

const cCatchFrame& CurrentCatchFrame()
{
    return *TaskExceptionState().currentFrame;
}

cExceptionSpec::cExceptionSpec() : cExceptionSpec(nullptr) {}

cExceptionSpec::cExceptionSpec(const cClassDescriptor* admitted)
    : admitted(admitted), below(TaskExceptionState().topMarker)
{
    TaskExceptionState().topMarker = this;
}

cExceptionSpec::~cExceptionSpec()
{
    TaskExceptionState().topMarker = below;
}

bool cExceptionSpec::Admits(const cClassDescriptor* exceptionClass) const
{
    return admitted && IsAncestor(admitted, exceptionClass);
}

uint16_t CheckExceptionSpecs(const cCatchFrame& frame, const cClassDescriptor* exceptionClass)
{
    for (const cExceptionSpec* m = TaskExceptionState().topMarker; m && m != frame.markersBelow; m = m->below)
        if (!m->Admits(exceptionClass))
            return 0;
    return 1;
}

void ThrowException(const cExceptionObject& exception)
{
    if (Admitted(exception.GetClass()))
        exception.Raise();
}

void RethrowException()
{
    cTaskExceptionState& state = TaskExceptionState();
    std::exception_ptr taken = std::current_exception();
    // A replacement made in another clause, for another exception, is stale.
    if (state.replaced && state.replaced == taken)
        taken = state.replacement;
    state.replaced = nullptr;
    state.replacement = nullptr;
    SendOn(taken);
}

void PassException()
{
    SendOn(std::current_exception());
}

void AcceptException() {}
void AcceptUnnamedException() {}
void AcceptAnyException() {}

void ReplaceCaught(const cExceptionObject& replacement)
{
    cTaskExceptionState& state = TaskExceptionState();
    state.replaced = std::current_exception();
    state.replacement = Capture(replacement);
}

void SaveReserveException(const cExceptionObject& exception)
{
    cTaskExceptionState& state = TaskExceptionState();
    if (state.reserve)
        return;
    state.reserve = Capture(exception);
    state.reserveClass = exception.GetClass();
}

void ThrowReserveException()
{
    cTaskExceptionState& state = TaskExceptionState();
    if (!state.reserve)
        return;
    std::exception_ptr kept = std::move(state.reserve);
    state.reserve = nullptr;
    if (Admitted(state.reserveClass))
        std::rethrow_exception(kept);
}
