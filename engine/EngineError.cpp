// Engine exceptions and the status check.
#include "engine/EngineError.h"

#include "core/ErrorReporter.h"
#include "engine/Constants.h"
#include "platform/ksdbeng/Engine.h"

template <class Self>
cEngineException<Self>::cEngineException(eng::SessionNumber sn, eng::Status status)
    : cExceptionClass<Self, cMessageException>(status), sessionNumber_(sn)
{
    errorRecord_.status = status;
    // The record keeps what the engine left when the fetch itself fails.
    eng::EngGetLastError(sn, &errorRecord_);
}

template class cEngineException<cEngineError>;
template class cEngineException<cEngineFatalError>;

uint16_t cEngineFatalError::IsStatus7503() const
{
    return GetErrorRecord().status == eng::status::kDamaged ? 1 : 0;
}

namespace {

// Bytes 6-7 of the engine's error record: the detail of a fatal error.
uint16_t FatalDetail(const cMessageException& fatal)
{
    return static_cast<const cEngineFatalError&>(fatal).GetErrorRecord().detailB;
}

bool IsFatalStatus(eng::Status status)
{
    return status == eng::status::kFatal || status == eng::status::kFatalSecurity ||
           status == eng::status::kDamaged;
}

}  // namespace

eng::Status CheckEngineStatus(eng::SessionNumber sn, eng::Status status)
{
    if (status == eng::status::kOk)
        return 0;
    if (IsFatalStatus(status))
        throw cEngineFatalError(sn, status);
    throw cEngineError(sn, status);
}

void RegisterEngineExceptionTypes()
{
    SetEngineExceptionKinds({cEngineError::Type(), cEngineFatalError::Type(), FatalDetail});
}
