// Sessions, the engine-wide operations and the session operations.
#include "platform/ksdbeng/store/Session.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/store/Catalog.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/ResultSets.h"
#include "platform/ksdbeng/values/Resources.h"
#include "platform/kssclutl/ResourceLibrary.h"

#include <algorithm>
#include <cstring>

namespace eng {

// The session works on its own copy of the block, so later changes to the caller's block reach it
// only through EngSetSessionBlock. The catalog object lives as long as the session; closing a
// database only resets its contents.
Session::Session(SessionNumber number, const EngineParamBlock& block)
    : number_(number), block_(block), catalog_(std::make_unique<CatalogState>())
{
    block_.sessionNumber = number;
}

Session::~Session()
{
    // Members are destroyed in reverse order of declaration, which would take the database before
    // the handles and programs made from it. The explicit close keeps the right order.
    CloseDatabase();
}

void Session::RecordFailure(const Failure& failure)
{
    // Clearing the record first also zeroes the text, so copying at most one byte less than its
    // size leaves it terminated; a longer text is cut.
    lastError_ = ErrorRecord{};
    lastError_.status = failure.status;
    lastError_.detailA = failure.detailA;
    lastError_.detailB = failure.detailB;
    std::strncpy(lastError_.text, failure.text.c_str(), sizeof lastError_.text - 1);
}

void Session::NoDatabase()
{
    // Fail throws, so Db() never goes on to dereference a null database.
    Fail(status::kFatal);
}

void Session::AttachDatabase(std::unique_ptr<Database> database)
{
    // The old database goes first, with its handles. The change count is then taken from the new
    // one, so EngGetChangeFlag reports only changes made after this point.
    CloseDatabase();
    database_ = std::move(database);
    catalogChangesSeen_ = database_->CatalogChanges();
}

// Drops what was made from the database before the database itself, which goes last. It does no
// harm when none is open, and the last error and the recovery losses stay readable afterwards.
void Session::CloseDatabase()
{
    sets_.Clear();
    records_.Clear();
    *catalog_ = CatalogState{};
    updateSpec_.clear();
    programs_.reset();
    database_.reset();
}

Record& Session::ReportRecordOf(RecordHandle h)
{
    // Only handle 0 can stand for the report record; an unknown nonzero handle, or 0 with no
    // report record at hand, ends in kFatal.
    Record* report = h == 0 && programs_ ? programs_->ReportRecord() : nullptr;
    if (!report)
        Fail(status::kFatal);
    return *report;
}

ResultSet& Session::SetOf(SetHandle set)
{
    ResultSet* found = sets_.Find(set);
    if (!found)
        Fail(status::kSetUnusable);
    // Takes out the ids of records deleted since the set was last used. A set reached directly
    // through Sets() has not had this done.
    found->Settle();
    return *found;
}

void Session::CheckForAbort(bool allow)
{
    if (Call<&SessionCallbacks::checkForUserAbort, uint16_t>(0, uint16_t(allow)) == kStopAnswer)
        Fail(status::kCancelled);
}

void Session::Alert(uint16_t kind)
{
    // The answer is ignored, but Call still throws kCancelled when the handler asked for a close.
    Call<&SessionCallbacks::alertMessage, uint16_t>(0, kind);
}

void Session::RequestClose(PendingClose what)
{
    // The enum rises from none to database to session, so the larger close wins: a database close
    // requested after a session close does not weaken it.
    if (what > pending_)
        pending_ = what;
}

void OperationScope::Close(PendingClose pending)
{
    switch (pending) {
    case PendingClose::kNone:
        break;
    case PendingClose::kDatabase:
        session_.CloseDatabase();
        break;
    case PendingClose::kSession:
        // This frees the session that session_ refers to, so nothing may touch it afterwards. Run
        // has recorded any failure by then, since its scope outlives the try block.
        Engine().Destroy(sn_);
        break;
    }
}

void EngineState::Destroy(SessionNumber sn)
{
    // Engine-wide comparisons then fall back to triple 0 instead of following a number that a new
    // session may take over.
    if (current == sn)
        current = 0;
    // Out of the table first, so nothing can reach it while it closes.
    std::unique_ptr<Session> session = std::move(sessions[sn]);
}

// Made when the library loads, before any program that uses it, so it
// outlives their statics.
EngineState engineState;

// Without its language tables the engine would read and store values
// wrongly (every yes or no as empty), so it does not start.
Status EngStartup()
{
    // Stays true when the tables are already loaded, so a repeated start succeeds without loading
    // them again.
    bool loaded = true;
    const Status status = RunEngine([&] {
        if (Resources().Loaded())
            return;
        std::string error;
        auto library = cResourceLibrary::Load(resid::kLibraryName, error);
        loaded = library && Resources().Load(*library);
    });
    return status ? status : loaded ? status::kOk : status::kFatal;
}

Status EngShutdown()
{
    return RunEngine([] {
        for (SessionNumber sn = 1; sn <= kMaxSessions; ++sn)
            Engine().Destroy(sn);
    });
}

uint16_t EngGetVersion()
{
    return kEngineVersion;
}

Status EngSetWorkDirectory(const char* path)
{
    return RunEngine([&] { Engine().workDirectory = path ? path : ""; });
}

Status EngSetBufferSizes(uint16_t, uint16_t, uint16_t, uint16_t)
{
    // SQLite sizes its own caches; the sizes are advisory.
    return status::kOk;
}

Status EngSetNetworkId(const char* networkId)
{
    return RunEngine([&] { Engine().networkId = networkId ? networkId : ""; });
}

Status EngReset()
{
    // Every engine operation undoes its own half-made work, so nothing is left.
    return status::kOk;
}

namespace {

const CollatingTriple& CurrentTriple(Session* session)
{
    // Without a database there is no collation setting to read, so triple 0 serves.
    if (!session || !session->HasDatabase())
        return Resources().Triple(0);
    return Resources().Triple(static_cast<size_t>(session->Db().SettingInt("collation", 1)));
}

}  // namespace

Status EngCompareChars(uint8_t first, uint8_t second, int16_t& order)
{
    return RunEngine([&] {
        const CollatingTriple& triple = CurrentTriple(Engine().Find(Engine().current));
        order = static_cast<int16_t>(CompareChars(triple, first, second));
    });
}

Status EngCompareText(SessionNumber sn, const char* first, const char* second, int16_t& order)
{
    return Run(sn, [&](Session& s) {
        int result = CompareTexts(CurrentTriple(&s), first ? first : "", second ? second : "");
        // Reduced to its sign before narrowing, since a large int could change in 16 bits: 65536
        // would become 0, "equal".
        order = static_cast<int16_t>(result < 0 ? -1 : result > 0 ? 1 : 0);
    });
}

Status EngOpenSession(EngineParamBlock* block, SessionNumber& sn, void*)
{
    return RunEngine([&] {
        // The path must end within its array, or reading it as a string would run past it. A null
        // block is caught first, before memchr looks into it.
        if (!block || !std::memchr(block->databasePath, 0, sizeof block->databasePath))
            Fail(status::kCannotOpen);
        EngineState& engine = Engine();
        // Takes the lowest free number, so the number of a closed session is given out again. Slot
        // 0 stays empty, as 0 means no session; with every slot taken the answer is kNoMemory.
        for (SessionNumber number = 1; number <= kMaxSessions; ++number) {
            if (!engine.sessions[number]) {
                engine.sessions[number] = std::make_unique<Session>(number, *block);
                block->sessionNumber = number;
                sn = number;
                return;
            }
        }
        Fail(status::kNoMemory);
    });
}

namespace {

Status CloseSession(SessionNumber sn)
{
    // Only asks for the close; the scope in Run carries it out on leaving. Inside a callback the
    // depth falls from 2 to 1, so the session lives on until the outer operation, stopped with
    // kCancelled, has left too.
    return Run(sn, [&](Session& s) { s.RequestClose(PendingClose::kSession); });
}

}  // namespace

Status EngCloseSession(SessionNumber sn)
{
    return CloseSession(sn);
}

Status EngDropSession(SessionNumber sn)
{
    // The session's block stops being called at once, whatever state it is in.
    if (Session* session = Engine().Find(sn))
        session->Block().callbacks = SessionCallbacks{};
    // An unknown number has skipped the step above and gets kFatal here.
    return CloseSession(sn);
}

Status EngGetSessionBlock(SessionNumber sn, EngineParamBlock* block)
{
    return Run(sn, [&](Session& s) {
        if (!block)
            Fail(status::kFatal);
        *block = s.Block();
    });
}

Status EngSetSessionBlock(SessionNumber sn, const EngineParamBlock* block)
{
    return Run(sn, [&](Session& s) {
        if (!block)
            Fail(status::kFatal);
        // Only the callbacks are taken over; the session's path and number stay as they were when
        // it was opened.
        s.Block().callbacks = block->callbacks;
    });
}

Status EngGetChangeFlag(SessionNumber sn, uint8_t& changed)
{
    // Reading the flag does not clear it; it stays set until SeeCatalogChanges takes the new
    // count.
    return Run(sn, [&](Session& s) { changed = s.Db().CatalogChanges() != s.CatalogChangesSeen(); });
}

Status EngGetDatabaseIdentity(SessionNumber sn, DatabaseIdentity& identity)
{
    return Run(sn, [&](Session& s) {
        const std::vector<uint8_t> stored = s.Db().Setting("database_id").value_or(std::vector<uint8_t>());
        // A missing identity arrives as an empty vector and fails here too, so the copy below
        // always fits the caller's array exactly.
        if (stored.size() != identity.size())
            Fail(status::kFatal);
        std::copy(stored.begin(), stored.end(), identity.begin());
    });
}

Status EngGetLastError(SessionNumber sn, ErrorRecord* record)
{
    // Does not go through Run, where a null record would be recorded as a failure and replace the
    // very error being asked about.
    Session* session = Engine().Find(sn);
    if (!session || !record)
        return status::kFatal;
    const ErrorRecord& last = session->LastError();
    // Read before the record is overwritten. A preset of 0 asks for the last error whatever it
    // was; any other value gets the details only when it matches the last status.
    uint16_t preset = record->status;
    if (preset == 0 || preset == last.status) {
        *record = last;
    } else {
        // The caller asks about a status the engine did not give: keep it,
        // with no details.
        *record = ErrorRecord{};
        record->status = preset;
    }
    return status::kOk;
}

}  // namespace eng
