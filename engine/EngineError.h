// The status check through which almost every engine call passes, and the two
// exceptions it throws. Both carry the failing status as their message
// number, the session whose operation failed and the engine's last-error
// record as it stood when the exception was made. They are siblings: a
// clause for cEngineError lets cEngineFatalError pass, so the work that can
// go on after an engine failure never swallows one after which it cannot.
#pragma once

#include "core/MessageException.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>

// The part both engine exceptions share.
template <class Self>
class cEngineException : public cExceptionClass<Self, cMessageException> {
public:
    // Fetches the session's last-error record, its status word preset to
    // the failing status.
    cEngineException(eng::SessionNumber sn, eng::Status status);

    eng::SessionNumber GetSessionNumber() const { return sessionNumber_; }
    eng::Status GetStatus() const { return this->GetNumber(); }
    const eng::ErrorRecord& GetErrorRecord() const { return errorRecord_; }

    static const cClassDescriptor* Type() { return Self::ClassDescriptor(); }

private:
    eng::SessionNumber sessionNumber_;
    eng::ErrorRecord errorRecord_;
};

class cEngineError : public cEngineException<cEngineError> {
public:
    using cEngineException::cEngineException;
};

class cEngineFatalError : public cEngineException<cEngineFatalError> {
public:
    using cEngineException::cEngineException;
    // 1 when the record's status is the one after which the reporter closes
    // the databases and goes on.
    uint16_t IsStatus7503() const;
};

// Returns 0 for status 0; throws cEngineFatalError for the fatal statuses
// and cEngineError for every other one.
eng::Status CheckEngineStatus(eng::SessionNumber sn, eng::Status status);

// Builds both class descriptors at start-up and tells the central reporter
// which classes are the engine's.
void RegisterEngineExceptionTypes();
