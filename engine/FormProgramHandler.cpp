// The per-record form-program steps.
#include "engine/FormProgramHandler.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "platform/ksdbeng/Engine.h"

namespace {

// A step with an out-value that the caller may not want.
template <class Step>
eng::Status WithOutValue(eng::SessionNumber sn, uint32_t* out, Step step)
{
    uint32_t value = out ? *out : 0;
    const eng::Status status = step(value);
    if (out)
        *out = value;
    return CheckEngineStatus(sn, status);
}

}  // namespace

eng::SessionNumber cFormProgramHandler::Number() const
{
    return session_ ? session_->GetSessionNumber() : 0;
}

eng::Status cFormProgramHandler::RunStepA(cEngineRecord& record)
{
    const eng::SessionNumber sn = Number();
    return CheckEngineStatus(sn, eng::EngFormProgramStepA(sn, record.GetHandle()));
}

eng::Status cFormProgramHandler::RunStepB(cEngineRecord& record, uint32_t* field)
{
    const eng::SessionNumber sn = Number();
    return WithOutValue(sn, field, [&](uint32_t& out) { return eng::EngFormProgramStepB(sn, record.GetHandle(), out); });
}

eng::Status cFormProgramHandler::RunStepC(cEngineRecord& record)
{
    const eng::SessionNumber sn = Number();
    return CheckEngineStatus(sn, eng::EngFormProgramStepC(sn, record.GetHandle()));
}

eng::Status cFormProgramHandler::RunStepD(cEngineRecord& record, uint32_t field, uint32_t* next)
{
    const eng::SessionNumber sn = Number();
    return WithOutValue(sn, next, [&](uint32_t& out) {
        return eng::EngFormProgramStepD(sn, record.GetHandle(), field, out);
    });
}

eng::Status cFormProgramHandler::RunStepE(cEngineRecord& record, uint32_t field, uint32_t* next)
{
    const eng::SessionNumber sn = Number();
    return WithOutValue(sn, next, [&](uint32_t& out) {
        return eng::EngFormProgramStepE(sn, record.GetHandle(), field, out);
    });
}

eng::Status cFormProgramHandler::RunStepF(cEngineRecord& record)
{
    const eng::SessionNumber sn = Number();
    return CheckEngineStatus(sn, eng::EngFormProgramStepF(sn, record.GetHandle(), eng::stepf::kApplyUpdate));
}

eng::Status cFormProgramHandler::EndSteps()
{
    const eng::SessionNumber sn = Number();
    return CheckEngineStatus(sn, eng::EngFormProgramStepF(sn, 0, eng::stepf::kEndRun));
}

eng::Status cFormProgramHandler::RunStepG(cEngineRecord& record, uint16_t word)
{
    const eng::SessionNumber sn = Number();
    return CheckEngineStatus(sn, eng::EngFormProgramStepG(sn, record.GetHandle(), word));
}
