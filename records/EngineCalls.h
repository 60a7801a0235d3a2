// The engine calls record entry makes directly rather than through the
// engine interface's wrappers: counts, the last error, the record check,
// the record options and the questions about one field of the current
// user. Each answers what the engine answered; none throws.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>

class cEngineRecord;
class cEngineSession;
class cResultSet;

// The records in the set; 0 when the engine cannot say.
uint32_t CountRecords(const cResultSet& set);
// The records in the whole database.
uint32_t CountAllRecords(cEngineSession& session);
// The session's last failure: its status and the field it names.
eng::ErrorRecord LastError(cEngineSession& session);
// Nonzero when the record fails the check before a write.
eng::Status CheckRecord(cEngineRecord& record);

// The two flags that place the record step around a field's exit program:
// `runStep` 1 runs it when a changed field is left, `afterExit` 1 after the
// exit program, else before.
struct cRecordOptions {
    uint16_t runStep = 0;
    uint16_t afterExit = 0;
};
cRecordOptions GetRecordOptions(cEngineSession& session);

// The current user may enter the field: no field right restricts it and
// its attribute word is 0 (a field the engine does not know is not). One
// predicate for every walk of the fields.
bool IsFieldEnterable(cEngineSession& session, uint32_t field);
