// The program's own exceptions, each carrying a message number: an expected
// failure that is shown and passed over (cMessageException, also the base of
// the engine's exceptions, whose number is the engine status), work that
// cannot go on (cFatalErrorException), and the end of the work in hand
// (cTerminateException, thrown only by TerminateProgram and taken by the
// application's message pump).
#pragma once

#include "platform/kssclutl/Exception.h"

#include <cstdint>

// An exception class of the program: the framework's base with a message
// number.
template <class Self>
class cNumberedException : public cExceptionClass<Self, cException> {
public:
    explicit cNumberedException(uint16_t number = 0) : number_(number) {}
    uint16_t GetNumber() const { return number_; }

private:
    uint16_t number_;
};

class cMessageException : public cNumberedException<cMessageException> {
public:
    using cNumberedException::cNumberedException;
};

class cFatalErrorException : public cNumberedException<cFatalErrorException> {
public:
    using cNumberedException::cNumberedException;
};

class cTerminateException : public cNumberedException<cTerminateException> {
public:
    using cNumberedException::cNumberedException;
};
