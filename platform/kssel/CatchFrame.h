// Protected blocks, throwing, passing and rethrowing, exception
// specifications and the one-exception reserve.
//
// Exceptions are C++ exceptions and catch clauses are native catch clauses:
// a clause takes its class and every class derived from it, and unwinding
// destroys the fully constructed objects newest first. A protected block
// declares a cCatchFrame as its first local:
//
//     try {
//         cCatchFrame frame;
//         ...
//     } catch (const cEngineError& e) {
//         ...                       // taken by class
//     } catch (const cExceptionObject& e) {
//         if (!IsKindOf(cSomeError::ClassDescriptor(), e))
//             PassException();      // on to the next outer block
//         ...
//     }
//
// The frames form a chain per task; the innermost open one is the current
// frame, and a root frame, never closed, ends the chain. A frame scopes the
// exception-specification markers: a throw, a pass or a rethrow consults
// only the markers made since the current frame opened. Since the frame is
// a local of the try block, unwinding closes it before the clauses run,
// so inside a clause the current frame is the enclosing one.
//
// Invariants: frames and markers are locals and close strictly innermost
// first; a frame remembers the top marker of the moment it opened, which
// stays on the marker chain until the frame closes.
#pragma once

#include "platform/kssel/ExceptionObject.h"

#include <cstddef>
#include <cstdint>

class cExceptionSpec;

class cCatchFrame {
public:
    // Opens a protected block: the current frame becomes this one's
    // previous, and this one becomes current.
    cCatchFrame();
    // Closes it: the previous frame becomes current again.
    ~cCatchFrame();
    cCatchFrame(const cCatchFrame&) = delete;
    cCatchFrame& operator=(const cCatchFrame&) = delete;
    static void* operator new(std::size_t) = delete;

    // None for the root frame.
    const cCatchFrame* Previous() const { return previous; }

private:
    friend class cTaskExceptionState;
    friend uint16_t CheckExceptionSpecs(const cCatchFrame& frame, const cClassDescriptor* exceptionClass);

    struct RootTag {};
    explicit cCatchFrame(RootTag) {}

    cCatchFrame* previous = nullptr;
    const cExceptionSpec* markersBelow = nullptr;  // the top marker when the frame opened
};

// The calling task's innermost open frame; its root frame when none is open.
const cCatchFrame& CurrentCatchFrame();

// An exception specification in force for as long as the marker lives: a
// throw, pass or rethrow of an exception it does not admit calls the task's
// unexpected handler instead, and then returns to its caller.
class cExceptionSpec {
public:
    // Admits no exception.
    cExceptionSpec();
    // Admits the class and every class derived from it.
    explicit cExceptionSpec(const cClassDescriptor* admitted);
    ~cExceptionSpec();
    cExceptionSpec(const cExceptionSpec&) = delete;
    cExceptionSpec& operator=(const cExceptionSpec&) = delete;
    static void* operator new(std::size_t) = delete;

    bool Admits(const cClassDescriptor* exceptionClass) const;

private:
    friend uint16_t CheckExceptionSpecs(const cCatchFrame& frame, const cClassDescriptor* exceptionClass);

    const cClassDescriptor* admitted;
    const cExceptionSpec* below;
};

// 1 when every marker made since the frame opened admits the class (also
// when there is none), else 0. A class of none stands for an exception that
// is not a cExceptionObject; only an empty region admits it.
uint16_t CheckExceptionSpecs(const cCatchFrame& frame, const cClassDescriptor* exceptionClass);

// Throws a copy of the exception, as its dynamic class. Returns only when a
// specification rejects it, after the unexpected handler returned; the
// object is then untouched. Uncaught, it ends in the terminate handler.
void ThrowException(const cExceptionObject& exception);

// Inside a clause: throws the exception the clause took on to the next
// outer block, the same object (or the one ReplaceCaught gave). With none
// taken the task ends at once with exit code 1, no handler called. Returns
// only when a specification rejects it and the unexpected handler returns.
void RethrowException();

// Inside a clause that does not handle the exception: sends it on to the
// next outer block, as RethrowException does the taken one.
void PassException();

// A native clause has taken its exception when it runs; these mark the
// shapes where a clause takes a named, an unnamed or any exception.
void AcceptException();
void AcceptUnnamedException();
void AcceptAnyException();

// Inside a clause: the next RethrowException of this clause throws a copy of
// `replacement` in place of the exception the clause took.
void ReplaceCaught(const cExceptionObject& replacement);

// Postponing: keeps a copy of the exception when the reserve holds none;
// while it holds one, later exceptions are ignored.
void SaveReserveException(const cExceptionObject& exception);
// Throws the kept exception and empties the reserve; with none kept,
// returns at once.
void ThrowReserveException();
