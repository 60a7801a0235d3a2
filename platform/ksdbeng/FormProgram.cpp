// The per-record steps of form programs and mass updates. Databases of
// this engine carry no record, field or layout programs yet, so the steps
// find nothing to run.
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/Records.h"
#include "platform/ksdbeng/Session.h"

namespace eng {

namespace {

constexpr uint16_t kEndRun = 1;

Record& DataRecord(Session& session, RecordHandle h)
{
    Record& record = session.RecordOf(h);
    if (!record.IsData())
        Fail(status::kFatal);
    return record;
}

// A step whose program does not exist: status::kNoProgram, no redirection.
Status NoProgram(SessionNumber sn, RecordHandle h, uint32_t* redirect)
{
    if (redirect)
        *redirect = 0;
    return Run(sn, [&](Session& s) {
        DataRecord(s, h);
        Fail(status::kNoProgram);
    });
}

}  // namespace

// No field formulas exist to recompute.
Status EngRunRecordStep(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) { DataRecord(s, h); });
}

Status EngRunRecordEntryProgram(SessionNumber sn, RecordHandle h, uint32_t& startField)
{
    return NoProgram(sn, h, &startField);
}

Status EngRunRecordExitProgram(SessionNumber sn, RecordHandle h)
{
    return NoProgram(sn, h, nullptr);
}

Status EngRunFieldEntryProgram(SessionNumber sn, RecordHandle h, uint32_t, uint32_t& nextField)
{
    return NoProgram(sn, h, &nextField);
}

Status EngRunFieldExitProgram(SessionNumber sn, RecordHandle h, uint32_t, uint32_t& nextField)
{
    return NoProgram(sn, h, &nextField);
}

Status EngFormProgramStepF(SessionNumber sn, RecordHandle h, uint16_t mode)
{
    return Run(sn, [&](Session& s) {
        if (h == 0 && mode == kEndRun)
            return;
        DataRecord(s, h);
        // Update formulas are understood by a later engine.
        if (!s.UpdateSpec().empty())
            Fail(status::kSetUnusable);
    });
}

Status EngFormProgramStepG(SessionNumber sn, RecordHandle h, uint16_t)
{
    return Run(sn, [&](Session& s) { DataRecord(s, h); });
}

}  // namespace eng
