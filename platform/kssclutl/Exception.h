// The framework's exceptions. `cException` is the base of every exception
// the framework throws and of the program's own; each framework class names
// the message it is reported with and what the reporter does after showing
// it, so that the central reporter needs one virtual call per exception.
//
//   class                        message  after the message
//   cException (any other)       10       goes on
//   cGeneralException            10       goes on (out of resources)
//   cGraphicsException           10       goes on
//   cWindowCreationException     10       goes on
//   cFileException               1030     goes on
//   cStreamException             1041     goes on
//   cResourceException           1043     goes on
//   cClipboardException          1045     goes on
//   cMemoryException             1053     goes on
//   cPrinterException            1057     goes on
//   cPrintCancelledException     none     passed on silently
//   cTerminationException        1037     the program ends
#pragma once

#include "platform/kssclutl/Constants.h"
#include "platform/kssel/ExceptionObject.h"

#include <cstdint>
#include <new>  // the placement copy of cExceptionClass::CopyTo

enum class ExceptionFatality : uint8_t {
    None,      // show the message and go on
    Fatal,     // show the message, then end the program
    Terminal,  // show the message, then raise a fatal error for the next handler
    PassOn,    // show nothing and pass the exception on
};

class cException : public cExceptionClass<cException, cExceptionObject> {
public:
    virtual uint16_t MessageNumber() const { return kMessageOutOfResources; }
    virtual ExceptionFatality Fatality() const { return ExceptionFatality::None; }
};

// A framework class reported with a fixed message.
template <class Self, uint16_t Message, ExceptionFatality Kind = ExceptionFatality::None>
class cFrameworkException : public cExceptionClass<Self, cException> {
public:
    uint16_t MessageNumber() const override { return Message; }
    ExceptionFatality Fatality() const override { return Kind; }
};

// Memory could not be had: the size asked for, and 1 when a sized block was
// asked for, 0 for a global block.
class cMemoryException : public cFrameworkException<cMemoryException, kMessageOutOfMemory> {
public:
    explicit cMemoryException(uint32_t requestedSize = 0, uint16_t sizedBlock = 0)
        : requestedSize_(requestedSize), sizedBlock_(sizedBlock)
    {
    }
    uint32_t GetRequestedSize() const { return requestedSize_; }
    uint16_t GetSizedBlock() const { return sizedBlock_; }

private:
    uint32_t requestedSize_;
    uint16_t sizedBlock_;
};

// A stream ended before the bytes asked for, or holds what cannot be read.
class cStreamException : public cFrameworkException<cStreamException, kMessageStreamError> {};
// A resource the caller asked for is not in the module.
class cResourceException : public cFrameworkException<cResourceException, kMessageResourceMissing> {};
class cFileException : public cFrameworkException<cFileException, kMessageFileError> {};
// A drawing object could not be made or a picture not be played.
class cGraphicsException : public cFrameworkException<cGraphicsException, kMessageOutOfResources> {};
class cPrinterException : public cFrameworkException<cPrinterException, kMessagePrinterError> {};
// The user cancelled printing; the print run takes it, nothing is shown.
class cPrintCancelledException
    : public cFrameworkException<cPrintCancelledException, 0, ExceptionFatality::PassOn> {};
// Any other failure of the framework, reported as a lack of resources.
class cGeneralException : public cFrameworkException<cGeneralException, kMessageOutOfResources> {};
class cClipboardException : public cFrameworkException<cClipboardException, kMessageClipboardError> {};
class cWindowCreationException : public cFrameworkException<cWindowCreationException, kMessageOutOfResources> {};
// The framework cannot go on.
class cTerminationException
    : public cFrameworkException<cTerminationException, kMessageCannotGoOn, ExceptionFatality::Fatal> {};

// The descriptors that catch clauses pass to IsKindOf for "any framework
// exception" and for "out of memory".
const cClassDescriptor* ExceptionBaseClass();
const cClassDescriptor* OutOfMemoryExceptionClass();
