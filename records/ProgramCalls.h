// The record and field programs of a form, run through the engine with the
// Escape key looked at first: while Escape is held down the call is not
// made and the answer is the engine's user abort (status 0x7100). Each
// answers the engine's status.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"

#include <cstdint>

class cEngineRecord;

eng::Status GuardedRecordEntryProgram(cEngineRecord& record, uint32_t& startField);
eng::Status GuardedRecordExitProgram(cEngineRecord& record);
eng::Status GuardedFieldEntryProgram(cEngineRecord& record, uint32_t field, uint32_t& nextField);
eng::Status GuardedFieldExitProgram(cEngineRecord& record, uint32_t field, uint32_t& nextField);
eng::Status GuardedRecordStep(cEngineRecord& record);
