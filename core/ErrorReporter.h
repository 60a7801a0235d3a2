// The central error reporter: what the outermost handler of every command,
// chore and dialog does with the exception it caught, the error boxes that
// put a numbered message on the screen, the main loop's classifier, and
// TerminateProgram.
//
// A message number N is the text (5500, N) of the resource library, a
// detail number D the text (5510, D), an engine status S the text (4, S);
// "%1" in a text receives the number (or the status) in decimal.
//
// Decisions of ReportException, the first that holds deciding:
//   cTerminateException            passed on
//   cFatalErrorException(n)        TerminateProgram(n)
//   engine fatal error             passed on
//   engine error                   0x7100 nothing; 0x7501 message 1025;
//                                  else the engine's text
//   cMessageException(n)           message n
//   framework exception            its message, then what its class says:
//                                  go on, end the program, raise a fatal
//                                  error for the next handler, or pass it
//                                  on unseen
//   anything else                  message 13, then TerminateProgram(13)
#pragma once

#include "core/MessageException.h"

#include <cstdint>

// The engine layer's two exception classes (both cMessageException, the
// number their status), which the reporter treats apart. The engine layer
// builds on this one, so it names them here when it starts.
struct cEngineExceptionKinds {
    const cClassDescriptor* error = nullptr;
    const cClassDescriptor* fatal = nullptr;
    // The detail code of a fatal error's engine record, 0 for none.
    uint16_t (*fatalDetail)(const cMessageException& fatal) = nullptr;
};
void SetEngineExceptionKinds(const cEngineExceptionKinds& kinds);

// Shows or passes on a caught exception (see above). The second word is not
// used; callers pass 0 and do not test the result.
uint16_t ReportException(const cExceptionObject& exception, uint16_t unused = 0);

// The message in an error box, with the detail text after a line feed when
// detail is nonzero and its text is not empty. Messages 10, 11 and 1053
// first give up a small block of the reserve; the error-box block is given
// up for the time of the box. When the box cannot be built the emergency box
// is shown and TerminateProgram(number) follows. Answers 0.
uint16_t ShowMessageEx(uint16_t number, uint16_t detail);
uint16_t ShowMessage(uint16_t number);
uint16_t ShowMessage12();
uint16_t ShowOutOfMemoryMessage();
uint16_t ShowLowMemoryMessage();
// Builds the text and shows the box, the program's windows disabled around
// it. Throws when the text cannot be built.
void ShowErrorBox(uint16_t number, uint16_t detail);

// The engine's text for the status, in an exclamation box; message 14 when
// it cannot be shown. Answers 1.
uint16_t ShowEngineErrorMessage(const cMessageException& engineError);
// The engine's text for a fatal error (text 4096 when its record carries a
// detail code, which then fills "%1"), in a stop box with the windows
// disabled; message 14 when it cannot be shown. Answers 1.
uint16_t ShowEngineFatalError(const cMessageException& engineFatal);

// For the main loop's clause: kLoopPassOn, kLoopCloseDatabasesAndPassOn or
// kLoopCloseDatabasesAndResume, after showing what the exception needs.
uint16_t ClassifyLoopException(const cExceptionObject& exception);

// Gives up every reserve and throws cTerminateException(number).
[[noreturn]] void TerminateProgram(uint16_t number);
