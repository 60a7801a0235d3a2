// The engine session: its life, the session table, the database and
// exclusive use, and the defaults of its callback handlers.
#include "engine/EngineSession.h"

#include "engine/Constants.h"
#include "engine/DatabaseFiles.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/FormProgramHandler.h"
#include "engine/ReportHandler.h"
#include "engine/SecurityRecalculation.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksutil/CodePage.h"

#include <chrono>
#include <cstring>
#include <map>

namespace {

// Links each open session's number to its object, so that Find can answer from the number alone.
// The table owns nothing: the constructor adds an entry and the destructor erases it. As a static
// inside the function, it is built on the first call.
std::map<eng::SessionNumber, cEngineSession*>& SessionTable()
{
    static std::map<eng::SessionNumber, cEngineSession*> table;
    return table;
}

// Only differences between two values mean anything, since the clock's starting point is
// unspecified. The cut to 32 bits makes the count wrap after 2^32 ms, about 49.7 days; unsigned
// subtraction still works across the wrap: 5 - 0xFFFFFFFB gives 10.
uint32_t TickCount()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Sorts the failures of opening a database: Open returns those listed here for its caller to judge
// and passes the rest to CheckEngineStatus.
bool IsReportedOpenFailure(eng::Status status)
{
    switch (status) {
    case eng::status::kIndexFileUnusable:
    case eng::status::kIncompatible:
    case eng::status::kCannotOpen:
    case eng::status::kIndexReadOnly:
    case eng::status::kOpenRefused:
    case eng::status::kNotDatabase:
    case eng::status::kNotClosedProperly:
    case eng::status::kLockedByOther:
    case eng::status::kSharingConflict:
    case eng::status::kDiskFull:
        return true;
    default:
        return false;
    }
}

}  // namespace

cEngineSession::cEngineSession(const char* databasePath)
{
    // Comes before the engine session is opened, so a throw here leaves nothing to close and no
    // table entry.
    if (eng::EngGetVersion() != eng::kEngineVersion)
        throw cMessageException(kMessageWrongEngineVersion);
    eng::EngineParamBlock block;
    // A null path counts as an empty one, and the block then keeps the path it was built with. A
    // path as long as the field is refused too: a field of 100 bytes would take at most 99
    // characters.
    const size_t length = databasePath ? std::strlen(databasePath) : 0;
    // A path cut to fit would name another file.
    if (length >= sizeof block.databasePath)
        CheckEngineStatus(0, eng::status::kCannotOpen);
    if (length)
        std::memcpy(block.databasePath, databasePath, length);
    // The object is still under construction here. A virtual call made on it before the
    // constructor ends reaches this class's version, not that of a derived class.
    block.sessionObject = this;
    block.codePage = GetKBCodePage();
    block.callbacks = SessionCallbackEntries();
    const eng::Status status = eng::EngOpenSession(&block, sessionNumber_, nullptr);
    // The entry is made only for an opened session. When the check below throws, the destructor
    // does not run, so an entry made earlier would stay and point to a dead object.
    if (status == eng::status::kOk)
        SessionTable()[sessionNumber_] = this;
    CheckEngineStatus(sessionNumber_, status);
}

cEngineSession::~cEngineSession()
{
    // The callbacks are plain functions of the program, so nothing needs to
    // be read back and released: the entry goes and the engine session
    // closes, whatever state the engine is in.
    SessionTable().erase(sessionNumber_);
    // With the entry already gone, Find answers null for this number while the engine closes the
    // session.
    eng::EngCloseSession(sessionNumber_);
}

cEngineSession* cEngineSession::Find(eng::SessionNumber sn)
{
    // Looks up with find because operator[] would add a null entry for an unknown number.
    const auto found = SessionTable().find(sn);
    return found == SessionTable().end() ? nullptr : found->second;
}

// ---- Database files ---------------------------------------------------------

cString cEngineSession::DataPath() const
{
    eng::EngineParamBlock block;
    // The path is read back from the engine at each call. A failure is not thrown but shows as an
    // empty text, which IndexPath relies on.
    if (eng::EngGetSessionBlock(sessionNumber_, &block) != eng::status::kOk)
        return cString();
    return cString(std::string(FieldText(block.databasePath, sizeof block.databasePath)));
}

cString cEngineSession::IndexPath() const
{
    const cString data = DataPath();
    return data.IsEmpty() ? data : IndexFileOf(data);
}

// ---- Database -------------------------------------------------------------

void cEngineSession::AttachDatabase()
{
    // The flag is set only after the object exists, so a throw while making it does not mark the
    // session open.
    database_ = CreateDatabaseObject();
    open_ = true;
    openingTime_ = TickCount();
}

// The order matters: the database object comes first because RefreshUserRights does nothing
// without it, then the work an older database or changed security asks for, and the rights last,
// so that they reflect that work.
void cEngineSession::CompleteOpen(uint16_t kind, uint8_t byteA, uint8_t byteB)
{
    AttachDatabase();
    // A current database with byteB 0 skips the whole block. A current one with byteB 4 skips both
    // kind handlers but still runs OnRecalcSecurity(4) and then EngCompleteOpen.
    if (kind != eng::openedkind::kCurrent || byteB != 0) {
        if (kind == eng::openedkind::kOlderKind2)
            OnOpenedKind2(byteA);
        else if (kind == eng::openedkind::kOlderKind1)
            OnOpenedKind1(byteA);
        if (byteB != 0)
            OnRecalcSecurity(byteB);
        // If this throws, the database object and the open flag stay set, so Close still has both
        // to undo.
        CheckEngineStatus(sessionNumber_, eng::EngCompleteOpen(sessionNumber_));
    }
    RefreshUserRights();
}

// Ends in one of three ways: 0 with the database attached, a reported failure as the return value,
// or an engine exception.
eng::Status cEngineSession::Open()
{
    uint16_t kind = 0;
    uint8_t byteA = 0;
    uint8_t byteB = 0;
    const eng::Status status = eng::EngOpenDatabase(sessionNumber_, eng::openmode::kProgram, kind, byteA, byteB);
    if (status == eng::status::kOk) {
        CompleteOpen(kind, byteA, byteB);
        return 0;
    }
    // CompleteOpen has not run at this point, so the session's database state is as it was before
    // the call.
    if (IsReportedOpenFailure(status))
        return status;
    return CheckEngineStatus(sessionNumber_, status);
}

eng::Status cEngineSession::Close()
{
    // The database object goes before the engine closes the database, so its destructor still runs
    // with the database open. Without an open database the engine is asked all the same, and its
    // status is returned unchecked.
    if (open_) {
        database_.reset();
        open_ = false;
    }
    // The engine ends exclusive use with the database.
    exclusiveUseCount_ = 0;
    return eng::EngCloseDatabase(sessionNumber_);
}

eng::Status cEngineSession::CreateNewDatabase()
{
    CheckEngineStatus(sessionNumber_, eng::EngCreateDatabase(sessionNumber_));
    AttachDatabase();
    // Creation counts as the first exclusive use. A BeginExclusiveUse after it only raises the
    // count to 2, and the engine is asked to unlock when the count goes from 1 to 0.
    exclusiveUseCount_ = 1;
    // The new database's rights decide at once which fields hold long values.
    RefreshUserRights();
    return 0;
}

eng::Status cEngineSession::BeginExclusiveUse()
{
    // Uses nest, and the engine is asked only on the way from 0 to 1. When another user holds the
    // database, that status is returned and the count stays 0; other failures go to the check.
    if (exclusiveUseCount_ == 0) {
        const eng::Status status = eng::EngLockExclusive(sessionNumber_);
        if (status == eng::status::kLockedByOther)
            return status;
        CheckEngineStatus(sessionNumber_, status);
    }
    ++exclusiveUseCount_;
    return 0;
}

eng::Status cEngineSession::EndExclusiveUse()
{
    // An end without a begin is ignored; otherwise the unsigned count could wrap below 0.
    if (exclusiveUseCount_ == 0)
        return 0;
    // The count drops only after the unlock has passed its check, so a throw leaves it at 1 and
    // the end can be tried again.
    if (exclusiveUseCount_ == 1)
        CheckEngineStatus(sessionNumber_, eng::EngUnlockExclusive(sessionNumber_));
    --exclusiveUseCount_;
    return 0;
}

// The database object keeps its own copy of these two values, so this must run again whenever
// rights may have changed: after opening, creating, committing entry requests and in
// OnChangedRights. Only the low 16 bits of each value are kept.
void cEngineSession::RefreshUserRights()
{
    if (database_)
        database_->SetRightsWords(uint16_t(GetRightsValue(eng::rightsvalue::kLongValues)),
                                  uint16_t(GetRightsValue(eng::rightsvalue::kFieldRestrictions)));
}

uint32_t cEngineSession::GetRightsValue(uint16_t selector)
{
    // The status is not checked; a call that writes no value reads as 0.
    uint32_t value = 0;
    eng::EngGetUserRights(sessionNumber_, selector, value);
    return value;
}

// The engine refuses any right of a read-only database before it looks at
// the user's.
bool cEngineSession::IsReadOnly()
{
    // Any other status, a different failure included, counts as not read-only.
    return eng::EngHasItems(sessionNumber_, 0, eng::hasitems::kRights) == eng::status::kRightsRefused;
}

eng::Status cEngineSession::HasItemsOfKind(uint16_t kind)
{
    return eng::EngHasItems(sessionNumber_, kind, eng::hasitems::kRights);
}

eng::Status cEngineSession::CommitEntryRequests()
{
    eng::EntryRequest request(eng::entryop::kCommit);
    const eng::Status status = eng::EngRequestEntry(sessionNumber_, &request);
    // Runs even after a failed commit; the commit's own status is what the caller gets.
    RefreshUserRights();
    return status;
}

bool cEngineSession::KnowsEntry(std::string_view name)
{
    eng::EntryRequest request(eng::entryop::kRead);
    // A name the request does not accept is answered false without asking the engine, and so is
    // any status other than success.
    return request.SetName(name) && eng::EngRequestEntry(sessionNumber_, &request) == eng::status::kOk;
}

std::unique_ptr<cEngineDatabase> cEngineSession::CreateDatabaseObject()
{
    return std::make_unique<cEngineDatabase>(*this);
}

// ---- Callback handlers ----------------------------------------------------

uint16_t cEngineSession::OnPercentIndex(int16_t) { return 0; }
uint16_t cEngineSession::OnPercentSearch(int16_t) { return 0; }
uint16_t cEngineSession::OnPercentSort(int16_t) { return 0; }
uint16_t cEngineSession::OnPercentLex(int16_t) { return 0; }
uint16_t cEngineSession::OnConvertProgress(int16_t) { return 0; }
uint16_t cEngineSession::OnPercentRecovery(int16_t) { return 0; }
uint16_t cEngineSession::OnCheckForUserAbort(uint16_t) { return 0; }

uint16_t cEngineSession::OnProgAssign(uint16_t a, uint16_t b, uint16_t c, void* value)
{
    if (formProgramHandler_)
        formProgramHandler_->OnProgAssign(a, b, c, value);
    return 0;
}

uint16_t cEngineSession::OnChangedRights()
{
    RefreshUserRights();
    return 0;
}

// The two password defaults leave their buffers and the number behind the last pointer untouched.
uint16_t cEngineSession::OnGetNewPassword(char*, char*, char*, uint16_t, uint16_t*) { return 0; }
uint16_t cEngineSession::OnGetPassword(char*, char*, uint16_t, uint16_t*) { return 0; }
uint16_t cEngineSession::OnRemovePasswordPrompt() { return 0; }
uint16_t cEngineSession::OnUpgradePrompt(uint8_t*) { return 0; }
uint16_t cEngineSession::OnRecoverPhase(uint16_t) { return 0; }
uint16_t cEngineSession::OnRecoverWarning(uint16_t, uint16_t) { return 0; }
uint16_t cEngineSession::OnFatalError(uint16_t) { return 0; }
uint16_t cEngineSession::OnRecalcSecurity(uint16_t mask)
{
    // CompleteOpen also calls this while opening, when the database object exists but its rights
    // words have not been refreshed yet.
    return RecalculateSecurity(*this, mask);
}
uint16_t cEngineSession::OnAlertMessage(uint16_t) { return 0; }

uint16_t cEngineSession::OnPreReport(uint16_t)
{
    if (!reportHandler_)
        return 0;
    // Handle 0 is the engine's current report record; the wrapper does not
    // free it.
    cEngineRecord current(0, this, eng::recordkind::kPlain);
    // The wrapper is a local object, so the handler must not keep a reference to it after
    // returning.
    return reportHandler_->OnPreReport(current);
}

int16_t cEngineSession::OnRplrf(int16_t column, int16_t field)
{
    return reportHandler_ ? reportHandler_->OnRplrf(column, field) : 0;
}

uint16_t cEngineSession::OnAtMessage(const char* text)
{
    if (formProgramHandler_)
        formProgramHandler_->OnMessage(cString(text));
    return 0;
}

uint16_t cEngineSession::OnAtHelp(const char* text, int16_t field)
{
    if (formProgramHandler_)
        formProgramHandler_->OnHelp(cString(text), uint16_t(field));
    // The cast turns a negative field number into a large one: -1 arrives as 65535.
    return 0;
}

uint16_t cEngineSession::OnDitto(int16_t field, char* buffer, void* context)
{
    return formProgramHandler_ ? formProgramHandler_->OnDitto(field, buffer, context) : 0;
}

uint16_t cEngineSession::OnInAdd() { return 0; }
uint16_t cEngineSession::OnInUpdate() { return 0; }
// CompleteOpen ignores what these two answer and goes on to EngCompleteOpen either way.
uint16_t cEngineSession::OnOpenedKind2(uint8_t) { return 0; }
uint16_t cEngineSession::OnOpenedKind1(uint8_t) { return 0; }

// The report handler is asked first, and the form handler only when there is no report handler, no
// buffer, or the report handler declines. The buffer must hold at least kLayoutNameRoom + 1 bytes,
// the size of the span.
uint16_t cEngineSession::OnAtLayout(char* buffer)
{
    // While a report runs, its formulas name the report.
    if (reportHandler_ && buffer && reportHandler_->OnLayoutName(std::span<char>(buffer, eng::kLayoutNameRoom + 1)))
        return 0;
    return formProgramHandler_ ? formProgramHandler_->OnAtLayout(buffer) : 0;
}

uint16_t cEngineSession::OnCopyDesignPhase(int16_t) { return 0; }

uint16_t cEngineSession::OnIsFieldInLayout(int16_t field, uint16_t* answer)
{
    // Without a handler the answer is left as the caller set it, and the return value 0 does not
    // tell the two cases apart.
    if (formProgramHandler_)
        formProgramHandler_->OnIsFieldInLayout(field, answer);
    return 0;
}

uint16_t cEngineSession::OnAggrCell(eng::SessionNumber sn, int16_t target, uint16_t code, int16_t sourceDerived,
                                    int16_t sourceField, int16_t groupDerived, int16_t groupField,
                                    uint16_t threshold, double* value)
{
    // Passes on the session number the engine gave, not this object's own. Without a report
    // handler the value is not written.
    return reportHandler_ ? reportHandler_->OnAggrCell(sn, target, code, sourceDerived, sourceField, groupDerived,
                                                       groupField, threshold, value)
                          : 0;
}

uint16_t cEngineSession::OnXLookupErrMsg(const char*, uint16_t) { return 0; }
uint16_t cEngineSession::OnPercentMassUpdate(int16_t) { return 0; }
void cEngineSession::ReportItemError(uint16_t, const char*) {}
