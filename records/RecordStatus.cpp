// The tables of the record statuses.
#include "records/RecordStatus.h"

#include <array>

namespace {

using enum cStatusReaction;

// Answers what to show for a record status and which record status an engine status becomes. The
// reports come from a constant table and the engine's statuses from switches; nothing here keeps
// state or shows anything, so the functions can be called in any order. Adding and writing treat
// their own cases first and pass the rest to a shared helper.
struct cReportRow {
    uint16_t code;
    cStatusReport report;
};

// A code has one row, and a code without a row is silent. A row that names no group takes the
// default kGroupRecordTexts; code 3 is the one that names another. The array's length follows from
// the rows.
constexpr std::array kReports{
    cReportRow{1, {kStop, 163}},
    cReportRow{3, {kStop, recmsg::kReadFailed, kGroupReadTexts}},
    cReportRow{6, {kStop, 166}},
    cReportRow{7, {kStop, 174}},
    cReportRow{8, {kStop, 175}},
    cReportRow{14, {kStop, 152}},
    cReportRow{22, {kKeptText, 147}},
    cReportRow{23, {kStop, recmsg::kValueRefused}},
    cReportRow{24, {kQuestion, 173}},
    cReportRow{25, {kStop, 123}},
    cReportRow{30, {kStatusText, 146}},
    cReportRow{31, {kStop, 150}},
    cReportRow{32, {kQuestion, 158}},
    cReportRow{33, {kStop, 169}},
    cReportRow{34, {kStop, 152}},
    cReportRow{35, {kStop, 153}},
    cReportRow{36, {kStop, 154}},
    cReportRow{37, {kStop, 155}},
    cReportRow{41, {kStop, 165}},
    cReportRow{42, {kStop, 170}},
    cReportRow{43, {kStop, 171}},
    cReportRow{44, {kStop, 176}},
    cReportRow{45, {kStop, 177}},
};

}  // namespace

// The search compares codes, so the rows' order is free. Code 3 finds its stop box, while code 2
// finds no row and gets the default report: kNothing, message 0.
cStatusReport StatusReportOf(uint16_t code)
{
    for (const cReportRow& row : kReports)
        if (row.code == code)
            return row.report;
    return {};
}

// A write answers one of these for the engine's statuses both kinds share.
static uint16_t SharedWriteStatus(eng::Status status, uint16_t otherwise)
{
    switch (status) {
    case eng::status::kCannotWrite: return recstatus::kCannotWrite;
    case eng::status::kFieldRefused: return recstatus::kCheckFailed;
    case eng::status::kDatabaseBusy: return recstatus::kDatabaseBusy;
    // The caller supplies the general failure, so one unlisted engine status, such as kFatal,
    // reads as 6 for an add and 7 for a write.
    default: return otherwise;
    }
}

// kRecordUnchanged has no case here and so counts as a failed add; only a write treats it as
// success.
uint16_t AddStatusOf(eng::Status status)
{
    switch (status) {
    case 0: return recstatus::kOk;
    case eng::status::kDiskFull: return recstatus::kAddDiskFull;
    case engstatus::kRecordRefused: return recstatus::kAddRefused;
    default: return SharedWriteStatus(status, recstatus::kAddFailed);
    }
}

// kRecordRefused has no case here and ends as kWriteFailed.
uint16_t WriteStatusOf(eng::Status status)
{
    switch (status) {
    case 0:
    case engstatus::kRecordUnchanged: return recstatus::kOk;
    case eng::status::kDiskFull: return recstatus::kWriteDiskFull;
    default: return SharedWriteStatus(status, recstatus::kWriteFailed);
    }
}

cLockOutcome LockOutcomeOf(eng::Status status, bool entering)
{
    switch (status) {
    case 0:
    case engstatus::kLockChanged:
    // The empty outcome is kOk with no message: a lock already held counts as a lock gained.
    case eng::status::kAlreadyLocked: return {};
    case eng::status::kLockedByOther: return {recstatus::kLockedByOther, recmsg::kLockedByOther};
    case eng::status::kTooManyLocks: return {recstatus::kTooManyLocks, recmsg::kTooManyLocks};
    case eng::status::kNoMemory: return {entering ? recstatus::kReadFailed : recstatus::kLockFailed, 0};
    default: return {recstatus::kLockFailed, 0};
    }
}

uint16_t ProgramStatusOf(eng::Status status)
{
    if (status == 0)
        return recstatus::kOk;
    return status == eng::status::kCancelled ? recstatus::kCancelled : recstatus::kProgramFailed;
}

cEngineStatusOutcome EngineStatusOutcomeOf(eng::Status status)
{
    switch (status) {
    // A status of 0 is still answered kReportError, since there was no failure to handle.
    case 0: return {cRecordSetState::kNormal, recstatus::kReportError, false};
    case eng::status::kCancelled:
    case engstatus::kSetGone: return {cRecordSetState::kAbandoned, recstatus::kHandled, true};
    case eng::status::kFatal:
    // The error is handled but `abandon` stays false, so this outcome does not ask for the set to
    // be given up.
    case eng::status::kSetUnusable: return {cRecordSetState::kSetUnusable, recstatus::kHandled, false};
    default: return {cRecordSetState::kFailed, recstatus::kReportError, false};
    }
}
