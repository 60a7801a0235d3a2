// The exception state of a task: the record that the exception library
// keeps per task (per thread), placed by the per-task record's allocation
// operator and reached through TaskExceptionState() alone.
//
// The record is made on the first use in a thread and destroyed when the
// thread ends. Its handlers:
//  - the terminate handler runs when an exception has nowhere to go: it is
//    not caught anywhere, or a rejected one meets the default unexpected
//    handler. When it returns, the task ends with exit code 1.
//  - the unexpected handler runs when an exception specification rejects a
//    throw, pass or rethrow; when it returns, so does that call.
#pragma once

#include "platform/kssel/CatchFrame.h"
#include "platform/kstskglb/TaskGlobals.h"

#include <exception>

using cExceptionHandler = void (*)();

class cTaskExceptionState : public cTaskGlobals {
public:
    cTaskExceptionState();

    cCatchFrame rootFrame{cCatchFrame::RootTag{}};
    cCatchFrame* currentFrame = &rootFrame;
    const cExceptionSpec* topMarker = nullptr;

    cExceptionHandler terminateHandler;
    cExceptionHandler unexpectedHandler;

    // The reserve holds an exception while `reserve` is set.
    std::exception_ptr reserve;
    const cClassDescriptor* reserveClass = nullptr;

    // ReplaceCaught: what the clause that handles `replaced` rethrows instead.
    std::exception_ptr replaced;
    std::exception_ptr replacement;
};

// The calling task's state, made on first use.
cTaskExceptionState& TaskExceptionState();

// Each answers the handler it replaced.
cExceptionHandler SetTerminateHandler(cExceptionHandler handler);
cExceptionHandler SetUnexpectedHandler(cExceptionHandler handler);
void CallTerminateHandler();
void CallUnexpectedHandler();

// Ends the task at once with exit code 1, without a message.
[[noreturn]] void DefaultTerminate();
// Calls the task's terminate handler, then ends the task with exit code 1.
[[noreturn]] void DefaultUnexpected();
