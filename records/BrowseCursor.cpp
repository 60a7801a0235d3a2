// The browse cursor's moves, locks and writes.
#include "records/BrowseCursor.h"

#include "core/ErrorReporter.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/ResultSet.h"
#include "records/EngineCalls.h"
#include "records/RecordStatus.h"

namespace {

// Holds one engine record at a time and moves, locks and writes it on a result set owned
// elsewhere. GoTo, GoToLast and Refetch fetch through one exception guard and hand the outcome to
// TakeFetched, which updates record, position and mode together. The mode then steers Store: a new
// record is added to the database and the set, a stored one is written back. Store needs the
// record locked exactly once beforehand.
constexpr uint16_t kDataRecord = 1;

// Runs a fetch: an engine failure other than "no record there" answers
// its status, any other exception is reported and answers a fatal status.
template <class Fetch>
std::unique_ptr<cEngineRecord> Fetching(eng::Status& status, Fetch&& fetch)
{
    try {
        return fetch(&status);
    } catch (const cEngineError& failure) {
        status = failure.GetStatus();
    } catch (const cExceptionObject& failure) {
        ReportException(failure);
        status = eng::status::kFatal;
    }
    return nullptr;
}

}  // namespace

cBrowseCursor::cBrowseCursor(cEngineSession& session, cResultSet* set, int32_t position)
    : session_(session), set_(set)
{
    // The status is dropped here, so a caller learns whether the move worked from GetMode or
    // GetRecord.
    GoTo(position);
}

cBrowseCursor::cBrowseCursor(cEngineSession& session) : session_(session) {}

std::unique_ptr<cBrowseCursor> cBrowseCursor::ForNewRecord(cEngineSession& session, cResultSet& set)
{
    auto cursor = std::make_unique<cBrowseCursor>(session);
    // The set must be in place before NewRecord, which otherwise answers kNoRecord and creates
    // nothing.
    cursor->set_ = &set;
    cursor->NewRecord();
    return cursor;
}

cBrowseCursor::~cBrowseCursor()
{
    if (record_ && record_->GetLockCount() == 1)
        record_->Unlock();
}

std::unique_ptr<cEngineRecord> cBrowseCursor::NewEmptyRecord() const
{
    return std::make_unique<cEngineRecord>(&session_, kDataRecord);
}

// The common end of every fetch. With no record at the position, the cursor keeps its old record,
// position and mode; after any other failure it drops the record and falls to mode kNone.
uint16_t cBrowseCursor::TakeFetched(std::unique_ptr<cEngineRecord> fetched, eng::Status status, int32_t position)
{
    if (!fetched && (status == 0 || status == eng::status::kNoRecord))
        return recstatus::kNoSuchRecord;
    if (!fetched) {
        record_.reset();
        mode_ = cCursorMode::kNone;
        return recstatus::kReadFailed;
    }
    record_ = std::move(fetched);
    position_ = position;
    mode_ = cCursorMode::kStored;
    stored_ = false;
    return recstatus::kOk;
}

uint16_t cBrowseCursor::GoTo(int32_t position)
{
    if (!set_)
        return recstatus::kNoRecord;
    // Already there, so the held record stays with its edits and lock. This covers a new record
    // too: in a set of 5 it sits at position 5, and GoTo(5) keeps it. Refetch is the way to force
    // a read.
    if (record_ && position == position_ && mode_ != cCursorMode::kNone)
        return recstatus::kOk;
    // Must come before the cast below, which would turn -1 into 4294967295.
    if (position < 0)
        return recstatus::kNoSuchRecord;
    eng::Status status = 0;
    auto fetched = Fetching(status, [&](eng::Status* s) { return set_->FetchAt(uint32_t(position), s); });
    return TakeFetched(std::move(fetched), status, position);
}

uint16_t cBrowseCursor::NewRecord()
{
    if (!set_)
        return recstatus::kNoRecord;
    record_ = NewEmptyRecord();
    mode_ = cCursorMode::kNew;
    // Positions count from 0, so the record count is the first free one: with 12 records, 0 to 11,
    // the new one gets 12.
    position_ = int32_t(CountRecords(*set_));
    stored_ = false;
    return recstatus::kOk;
}

uint16_t cBrowseCursor::GoToLast()
{
    if (!set_)
        return recstatus::kNoRecord;
    // The backward probe makes the set's size known.
    eng::Status status = 0;
    Fetching(status, [&](eng::Status* s) { return set_->FetchPrevious(s); });
    if (status != 0 && status != eng::status::kNoRecord)
        return recstatus::kLockFailed;
    const uint32_t count = CountRecords(*set_);
    // An empty set counts as success and leaves the cursor as it was; count - 1 would wrap round
    // below.
    if (count == 0)
        return recstatus::kOk;
    auto fetched = Fetching(status, [&](eng::Status* s) { return set_->FetchAt(count - 1, s); });
    return TakeFetched(std::move(fetched), status, int32_t(count - 1));
}

uint16_t cBrowseCursor::Refetch()
{
    if (!set_)
        return recstatus::kNoRecord;
    if (mode_ == cCursorMode::kNew) {
        record_ = NewEmptyRecord();
        return recstatus::kOk;
    }
    eng::Status status = 0;
    // Fetches directly because GoTo would return early for the position already held.
    auto fetched = Fetching(status, [&](eng::Status* s) { return set_->FetchAt(uint32_t(position_), s); });
    return TakeFetched(std::move(fetched), status, position_);
}

eng::Status cBrowseCursor::Lock(uint16_t& flag)
{
    flag = 0;
    if (!set_ || !record_)
        return recstatus::kNoRecord;
    return record_->LockWithFlag(&flag);
}

eng::Status cBrowseCursor::LockCurrent()
{
    uint16_t flag = 0;
    return Lock(flag);
}

eng::Status cBrowseCursor::Unlock()
{
    if (!set_ || !record_)
        return recstatus::kNoRecord;
    return record_->Unlock();
}

std::unique_ptr<cEngineRecord> cBrowseCursor::ReleaseRecord()
{
    mode_ = cCursorMode::kNone;
    // The move leaves record_ null, so the destructor no longer unlocks the record; its lock
    // passes to the caller with it.
    return std::move(record_);
}

uint16_t cBrowseCursor::IsLocked()
{
    if (!set_)
        return recstatus::kNoRecord;
    if (mode_ == cCursorMode::kNone || !record_)
        return 0;
    return record_->GetLockState();
}

uint16_t cBrowseCursor::GetLockCount() const
{
    return record_ ? record_->GetLockCount() : 0;
}

uint16_t cBrowseCursor::Store()
{
    if (!set_ || !record_)
        return recstatus::kNoRecord;
    // A count of 0 or 2 is turned away alike, before anything is written.
    if (record_->GetLockCount() != 1)
        return recstatus::kNothingToDo;
    stored_ = false;
    return mode_ == cCursorMode::kNew ? StoreNew() : StoreChanged();
}

uint16_t cBrowseCursor::StoreNew()
{
    if (record_->GetLockState() != 1)
        return recstatus::kBlankRecord;
    try {
        record_->AddToDatabase(1);
    } catch (const cEngineError& failure) {
        return AddStatusOf(failure.GetStatus());
    } catch (const cExceptionObject& failure) {
        // Whatever failed, the record was not added: it stays new, with its
        // values, for the user to try again.
        ReportException(failure);
        return recstatus::kAddFailed;
    }
    stored_ = true;
    try {
        record_->AddToResultSet(*set_);
    } catch (const cExceptionObject& failure) {
        ReportException(failure);
        return recstatus::kAddFailed;
    }
    // From here on another Store writes the record back instead of adding it a second time.
    mode_ = cCursorMode::kStored;
    return recstatus::kOk;
}

uint16_t cBrowseCursor::StoreChanged()
{
    eng::Status status = 0;
    // Only the status of this fetch matters: it shows whether the position can still be read. The
    // fetched copy is discarded and record_, with the user's values, is what gets written.
    Fetching(status, [&](eng::Status* s) { return set_->FetchAt(uint32_t(position_), s); });
    if (status != 0)
        return status == eng::status::kNoRecord ? recstatus::kNoSuchRecord : recstatus::kReadFailed;
    try {
        status = record_->Update(1);
    } catch (const cEngineError& failure) {
        status = failure.GetStatus();
    } catch (const cExceptionObject& failure) {
        // The write did not happen: the record stays changed and locked, so
        // the view does not close over it.
        ReportException(failure);
        return recstatus::kWriteFailed;
    }
    // Update can fail by its return value or by throwing an engine error; both arrive here as one
    // status to translate.
    const uint16_t result = WriteStatusOf(status);
    stored_ = result == recstatus::kOk;
    return result;
}
