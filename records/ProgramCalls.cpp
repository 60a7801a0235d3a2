// The Escape-guarded program calls.
#include "records/ProgramCalls.h"

#include "engine/EngineRecord.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/win/Constants.h"
#include "platform/win/Keyboard.h"

namespace {

bool EscapeHeld()
{
    return (uint16_t(GetAsyncKeyState(VK_ESCAPE)) & 0x8000) != 0;
}

template <class Call>
eng::Status Guarded(cEngineRecord& record, Call&& call)
{
    if (EscapeHeld())
        return eng::status::kCancelled;
    return call(record.GetSessionNumber(), record.GetHandle());
}

}  // namespace

eng::Status GuardedRecordEntryProgram(cEngineRecord& record, uint32_t& startField)
{
    startField = 0;
    return Guarded(record, [&](auto sn, auto h) { return eng::EngRunRecordEntryProgram(sn, h, startField); });
}

eng::Status GuardedRecordExitProgram(cEngineRecord& record)
{
    return Guarded(record, [](auto sn, auto h) { return eng::EngRunRecordExitProgram(sn, h); });
}

eng::Status GuardedFieldEntryProgram(cEngineRecord& record, uint32_t field, uint32_t& nextField)
{
    nextField = 0;
    return Guarded(record, [&](auto sn, auto h) { return eng::EngRunFieldEntryProgram(sn, h, field, nextField); });
}

eng::Status GuardedFieldExitProgram(cEngineRecord& record, uint32_t field, uint32_t& nextField)
{
    nextField = 0;
    return Guarded(record, [&](auto sn, auto h) { return eng::EngRunFieldExitProgram(sn, h, field, nextField); });
}

eng::Status GuardedRecordStep(cEngineRecord& record)
{
    return Guarded(record, [](auto sn, auto h) { return eng::EngRunRecordStep(sn, h); });
}
