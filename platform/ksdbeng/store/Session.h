// The engine's sessions and the engine-wide state around them.
//
// A session is opened without a database (EngOpenSession), may then open,
// create and close one database at a time, and lends out record and result
// set handles, which die with its database. Every operation runs through
// Run (or RunEngine for the engine-wide ones), which turns a Failure into
// the status and the session's last error.
//
//   (none) --EngOpenSession--> open --EngOpenDatabase/EngCreateDatabase--> with database
//   with database --EngCloseDatabase--> open --EngCloseSession/EngDropSession--> (none)
//
// Invariants:
//   1. The session table holds sessions 1..kMaxSessions; an unknown number
//      finds nothing and gets status::kFatal without a last error.
//   2. A callback runs while the operation that made it is still on the
//      stack (depth > 0). Closing or dropping the session from inside a
//      callback is deferred until the outermost operation returns, and the
//      operation in progress is then stopped with status::kCancelled. An
//      exception of the caller's own thrown by a callback passes through
//      the engine, which counts the operation out on its way.
//   3. Record handles, result sets, open entries and transfers exist only
//      while the database that made them is open.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Failure.h"
#include "platform/ksdbeng/store/HandleTable.h"

#include <array>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Database;
struct Record;
struct ResultSet;
struct CatalogState;

// What is closed when the outermost operation returns.
enum class PendingClose { kNone, kDatabase, kSession };

// A spec's entries by field, in field order.
using SpecEntries = FieldTexts;

// What the programs layer keeps in a session while its database is open:
// the programs in use, derived fields and mass updates (ProgramState.h).
// The session owns it and drops it with the database, but knows of it only
// the report record that record handle 0 stands for.
class SessionPrograms {
public:
    virtual ~SessionPrograms() = default;
    // The report record while a retrieve hands one to _PREREPORT; else null.
    virtual Record* ReportRecord() = 0;
};

class Session {
public:
    explicit Session(SessionNumber number, const EngineParamBlock& block);
    ~Session();

    SessionNumber Number() const { return number_; }
    EngineParamBlock& Block() { return block_; }
    const ErrorRecord& LastError() const { return lastError_; }
    void RecordFailure(const Failure& failure);

    bool HasDatabase() const { return database_ != nullptr; }
    // The open database; status::kFatal when none is open.
    Database& Db()
    {
        if (!database_)
            NoDatabase();
        return *database_;
    }
    void AttachDatabase(std::unique_ptr<Database> database);
    // Frees every handle and closes the database.
    void CloseDatabase();

    HandleTable<Record>& Records() { return records_; }
    HandleTable<ResultSet>& Sets() { return sets_; }
    // The record or set of a handle; status::kFatal / kSetUnusable when none.
    // Record handle 0 is the report record while a retrieve hands one to
    // _PREREPORT.
    Record& RecordOf(RecordHandle h)
    {
        Record* record = records_.Find(h);
        return record ? *record : ReportRecordOf(h);
    }
    ResultSet& SetOf(SetHandle set);
    CatalogState& Catalog() { return *catalog_; }
    // The update spec that mass updates apply (the last one serialised or
    // loaded as an update spec).
    SpecEntries& UpdateSpec() { return updateSpec_; }
    // What the session's last recovery could not bring back.
    RecoveryLosses& LastRecovery() { return lastRecovery_; }
    // The programs layer's state of the open database; null until it
    // installs one (ProgramState.h).
    SessionPrograms* Programs() const { return programs_.get(); }
    void InstallPrograms(std::unique_ptr<SessionPrograms> programs) { programs_ = std::move(programs); }

    // Calls a callback slot when it is set; `fallback` otherwise. The slot is
    // read from the block at the moment of the call.
    template <auto Slot, class Answer, class... Args>
    Answer Call(Answer fallback, Args... args)
    {
        auto slot = block_.callbacks.*Slot;
        if (!slot)
            return fallback;
        Answer answer = slot(number_, args...);
        if (pending_ != PendingClose::kNone)
            Fail(status::kCancelled);
        return answer;
    }
    // -2 opens, 0..100 moves, -1 closes a progress display.
    template <auto Slot>
    void Progress(int16_t percent)
    {
        Call<Slot, uint16_t>(0, percent);
    }
    // Polls the user abort; status::kCancelled when the user stops.
    void CheckForAbort(bool allow = true);
    void Alert(uint16_t kind);

    // Operation depth, for the deferred close of invariant 2.
    void Enter() { ++depth_; }
    // The close to carry out once the outermost operation has left.
    PendingClose Leave()
    {
        if (--depth_ > 0 || pending_ == PendingClose::kNone)
            return PendingClose::kNone;
        return std::exchange(pending_, PendingClose::kNone);
    }
    // True when the caller is itself inside a callback of this session.
    bool InCallback() const { return depth_ > 1; }
    void RequestClose(PendingClose what);

    uint64_t CatalogChangesSeen() const { return catalogChangesSeen_; }
    void SeeCatalogChanges(uint64_t count) { catalogChangesSeen_ = count; }

private:
    [[noreturn]] static void NoDatabase();
    // The report record for handle 0; status::kFatal for any other handle.
    Record& ReportRecordOf(RecordHandle h);

    SessionNumber number_;
    EngineParamBlock block_;
    ErrorRecord lastError_;
    HandleTable<Record> records_;
    HandleTable<ResultSet> sets_;
    std::unique_ptr<CatalogState> catalog_;
    SpecEntries updateSpec_;
    RecoveryLosses lastRecovery_;
    std::unique_ptr<SessionPrograms> programs_;
    std::unique_ptr<Database> database_;
    int depth_ = 0;
    PendingClose pending_ = PendingClose::kNone;
    uint64_t catalogChangesSeen_ = 0;
};

// A progress display open for the life of a piece of work: -2 at the start,
// -1 at the end, whatever way the work ends.
template <auto Slot>
class ProgressScope {
public:
    explicit ProgressScope(Session& session) : session_(session) { session_.Progress<Slot>(-2); }
    ~ProgressScope()
    {
        // Nothing may leave a destructor: a closing session or a failing
        // handler takes the display with it.
        try {
            session_.Progress<Slot>(-1);
        } catch (...) {
        }
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    void Report(int16_t percent) { session_.Progress<Slot>(percent); }

private:
    Session& session_;
};

// Engine-wide state.
struct EngineState {
    std::array<std::unique_ptr<Session>, kMaxSessions + 1> sessions;
    std::string workDirectory;
    std::string networkId;
    // The session whose database most recently opened; engine-wide
    // comparisons use its collating sequence.
    SessionNumber current = 0;

    Session* Find(SessionNumber sn) const { return sn && sn <= kMaxSessions ? sessions[sn].get() : nullptr; }
    void Destroy(SessionNumber sn);
};

// Every operation reaches it first: a plain object, no function's static
// with a guard to test on each call.
extern EngineState engineState;
inline EngineState& Engine()
{
    return engineState;
}

// Counts an operation of a session in and out, also when a callback's own
// exception passes through, and carries out a close requested meanwhile.
class OperationScope {
public:
    OperationScope(Session& session, SessionNumber sn) : session_(session), sn_(sn) { session_.Enter(); }
    ~OperationScope()
    {
        if (PendingClose pending = session_.Leave(); pending != PendingClose::kNone)
            Close(pending);
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    void Close(PendingClose pending);

    Session& session_;
    SessionNumber sn_;
};

// Runs an operation of a session: the body gets the session; a Failure
// becomes the status and the last error.
template <class Body>
Status Run(SessionNumber sn, Body&& body)
{
    Session* session = Engine().Find(sn);
    if (!session)
        return status::kFatal;
    OperationScope scope(*session, sn);
    try {
        body(*session);
    } catch (const Failure& failure) {
        session->RecordFailure(failure);
        return failure.status;
    } catch (const std::bad_alloc&) {
        session->RecordFailure(Failure(status::kNoMemory));
        return status::kNoMemory;
    } catch (const std::exception&) {
        session->RecordFailure(Failure(status::kFatal));
        return status::kFatal;
    }
    return status::kOk;
}

// Runs an engine-wide operation.
template <class Body>
Status RunEngine(Body&& body)
{
    try {
        body();
    } catch (const Failure& failure) {
        return failure.status;
    } catch (const std::bad_alloc&) {
        return status::kNoMemory;
    } catch (const std::exception&) {
        return status::kFatal;
    }
    return status::kOk;
}

}  // namespace eng
