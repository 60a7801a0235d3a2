// The record statuses as data: what the reporter shows for each code, and
// how the engine's statuses become record statuses when a record is
// written, locked, run through a form program, or fails inside the record
// set. These are pure answers; the record layer and the record set act on
// them (ReportStatus, MapEngineStatus).
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "records/Constants.h"

#include <cstdint>

// What ReportStatus does with a code.
enum class cStatusReaction : uint16_t {
    kNothing,      // the producer has told the user, or the state is internal
    kStop,         // a stop box with OK
    kQuestion,     // Yes and No: No answers 22, Yes 39
    kStatusText,   // the first pane of the status bar, cleared again
    kKeptText,     // the first pane of the status bar, left shown
};

struct cStatusReport {
    cStatusReaction reaction = cStatusReaction::kNothing;
    uint16_t message = 0;  // of `group`
    int16_t group = kGroupRecordTexts;
};

// The reaction to a code; an unknown code shows nothing.
cStatusReport StatusReportOf(uint16_t code);

// The statuses of the browse cursor's write: adding a new record, and
// writing a changed one back.
uint16_t AddStatusOf(eng::Status status);
uint16_t WriteStatusOf(eng::Status status);

// A lock for editing or deleting (`entering` 1: a record entered through
// one of its fields, where a short read is a read failure), and the stop
// message to show first (0 for none).
struct cLockOutcome {
    uint16_t status = recstatus::kOk;
    uint16_t message = 0;
};
cLockOutcome LockOutcomeOf(eng::Status status, bool entering);

// A form program's status: Escape held (user abort) is a cancel, any other
// failure a failed step.
uint16_t ProgramStatusOf(eng::Status status);

// What an engine error caught in record entry does to the record set: its
// new state, whether the result set is given up, and the answer (28
// handled, 29 to be reported).
struct cEngineStatusOutcome {
    cRecordSetState state = cRecordSetState::kNormal;
    uint16_t result = recstatus::kReportError;
    bool abandon = false;
};
cEngineStatusOutcome EngineStatusOutcomeOf(eng::Status status);
