// The program's own exceptions, each carrying a message number: an expected
// failure that is shown and passed over (cMessageException, also the base of
// the engine's exceptions, whose number is the engine status), work that
// cannot go on (cFatalErrorException), and the end of the work in hand
// (cTerminateException, thrown only by TerminateProgram and taken by the
// application's message pump).
#pragma once

#include "platform/ksscl/kssclutl/Exception.h"

#include <cstdint>

class cMessageException : public cExceptionClass<cMessageException, cException> {
public:
    explicit cMessageException(uint16_t number = 0) : number_(number) {}
    uint16_t GetNumber() const { return number_; }

private:
    uint16_t number_;
};

class cFatalErrorException : public cExceptionClass<cFatalErrorException, cException> {
public:
    explicit cFatalErrorException(uint16_t number = 0) : number_(number) {}
    uint16_t GetNumber() const { return number_; }

private:
    uint16_t number_;
};

class cTerminateException : public cExceptionClass<cTerminateException, cException> {
public:
    explicit cTerminateException(uint16_t number = 0) : number_(number) {}
    uint16_t GetNumber() const { return number_; }

private:
    uint16_t number_;
};
