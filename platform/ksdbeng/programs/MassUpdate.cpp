// Mass updates: checking and compiling the update spec, the record
// cursor's step, and the update of the rest of a set.
#include "platform/ksdbeng/programs/MassUpdate.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/access/Users.h"
#include "platform/ksdbeng/formula/FormulaSession.h"
#include "platform/ksdbeng/formula/FormulaSql.h"
#include "platform/ksdbeng/programs/FormProgram.h"
#include "platform/ksdbeng/programs/ProgramState.h"
#include "platform/ksdbeng/programs/ProgramTable.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Locks.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/ResultSets.h"

#include <algorithm>

namespace eng {

namespace {

constexpr uint32_t kPollRecords = 256;
// Records updated in one statement and one commit when the database is shared.
constexpr size_t kRunRecords = 4096;
constexpr const char* kIdTable = "mass_update_ids";

namespace updatecode {
constexpr uint16_t kNotChangeable = 1;
constexpr uint16_t kPicture = 2;
constexpr uint16_t kUnreadable = 2;
constexpr uint16_t kTooLong = 3;
constexpr uint16_t kRecordEntry = 5;
constexpr uint16_t kBadReference = 7;
constexpr uint16_t kAllEmpty = 10;
}  // namespace updatecode

// An update's host: every program reads the record as it was; the writes
// are kept until all programs ran. @ADD and @UPDATE are false.
class UpdateHost : public RecordHost {
public:
    using RecordHost::RecordHost;

    // Makes the writes, or none when the user may not make one of them.
    bool Commit()
    {
        for (const auto& [field, stored] : writes_)
            if (!MayChange(session_, field->id))
                return false;
        for (const auto& [field, stored] : writes_)
            if (record_.Value(field->slot) != stored)
                record_.SetValue(field->slot, stored);
        return true;
    }

protected:
    void Write(const Field& field, const std::string& stored) override
    {
        auto same = std::find_if(writes_.begin(), writes_.end(), [&](const auto& w) { return w.first == &field; });
        if (same != writes_.end())
            same->second = stored;
        else
            writes_.emplace_back(&field, stored);
    }
    bool EntryState(uint8_t) override { return false; }

private:
    std::vector<std::pair<const Field*, std::string>> writes_;
};

// The programs of the session's update spec, compiled when it changed.
const std::vector<UpdateProgram>& Programs(Session& session)
{
    UpdateState& state = ProgramsOf(session).update;
    const SpecEntries& spec = session.UpdateSpec();
    if (state.compiledFrom != spec || state.programs.empty() != spec.empty()) {
        state.programs.clear();
        for (const auto& [id, text] : spec) {
            if (Trimmed(text).empty() || !session.Db().Fields().Find(id))
                continue;
            try {
                auto program = std::make_shared<Program>(ReadProgram(text, ScopeOf(session, FormulaMode::kUpdate)));
                state.programs.push_back({id, std::move(program)});
            } catch (const FormulaFault&) {
                Fail(status::kMalformedSpec, static_cast<uint16_t>(id));
            }
        }
        state.compiledFrom = spec;
    }
    return state.programs;
}

// What became of one record of an update.
enum class Applied : uint8_t { kWritten, kRefused, kNoValue };

// Applies the programs to a record: none of the writes when the user may
// not make one of them, or when a program gave a field no value. Throws
// status::kProgramFailed after a program failed.
Applied ApplyPrograms(Session& session, Record& record, const std::vector<UpdateProgram>& programs)
{
    UpdateHost host(session, record);
    try {
        for (const UpdateProgram& p : programs)
            RunProgram(session, host, *p.program, p.field);
    } catch (const RunError& error) {
        TellUser(session, MessageOf(error), true);
        Fail(status::kProgramFailed);
    }
    if (host.GaveNoValue())
        return Applied::kNoValue;
    return host.Commit() ? Applied::kWritten : Applied::kRefused;
}

// SET of the UPDATE that applies the programs: SQL computes number and
// money arithmetic itself where it is exact when `arithmetic` is true, and
// every value is computed in C++ when it is false. None when a program
// cannot run inside SQL at all.
std::optional<Sql> Assignments(Session& session, const std::vector<UpdateProgram>& programs, bool arithmetic)
{
    Database& db = session.Db();
    Sql sets = SqlWords("UPDATE records SET ");
    for (size_t i = 0; i < programs.size(); ++i) {
        const Field& target = db.Fields().Require(programs[i].field);
        if (KindOf(target) == ValueKind::kKeyword || !MayChange(session, target.id))
            return std::nullopt;
        std::optional<Sql> value = UpdateSql(session, programs[i].program, target, arithmetic);
        if (!value)
            return std::nullopt;
        sets += (i ? ", " : "") + ColumnOf(target.id) + " = ";
        sets += *value;
    }
    return sets;
}

// Runs the programs as one UPDATE over the records `where` selects, inside
// the caller's write scope; false when a program failed or gave a field no
// value on a record (the statement then changed nothing) or the update
// cannot be read by SQLite.
bool RunUpdate(Session& session, const std::vector<UpdateProgram>& programs, const Sql& where, uint32_t& count)
{
    Database& db = session.Db();
    // Arithmetic nested too deep for SQLite to read is computed in C++.
    Sql update;
    std::optional<sql::Statement> statement;
    for (bool arithmetic : {true, false}) {
        update = *Assignments(session, programs, arithmetic);
        update += where;
        try {
            statement.emplace(db.Sql().Handle(), update.text);
            break;
        } catch (const Failure&) {
            if (!arithmetic)
                return false;
        }
    }
    BindParameters(*statement, update.parameters);
    TakeUpdateFailure();
    try {
        statement->Run();
    } catch (const Failure&) {
        // A program that fails on some record ends the statement, which
        // changes nothing; record by record it changes the records before.
        if (TakeUpdateFailure())
            return false;
        throw;
    }
    count += static_cast<uint32_t>(db.Sql().Changes());
    return true;
}

// Whether the ids rise and are every record from the first to the last.
bool EveryRecordOf(Database& db, std::span<const int64_t> ids, bool toTheEnd)
{
    if (std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<int64_t>()) != ids.end())
        return false;
    auto& between = db.Sql().Cached(toTheEnd ? "SELECT count(*) FROM records WHERE id >= ?1"
                                             : "SELECT count(*) FROM records WHERE id BETWEEN ?1 AND ?2");
    between.Bind(1, ids.front());
    if (!toTheEnd)
        between.Bind(2, ids.back());
    bool every = between.Step() && between.Int(0) == int64_t(ids.size());
    between.Reset();
    return every;
}

// WHERE over the records of the ids, listed in a temporary table.
Sql WhereListed(Database& db, std::span<const int64_t> ids)
{
    db.Sql().Execute(std::string("CREATE TEMP TABLE IF NOT EXISTS ") + kIdTable + "(id INTEGER PRIMARY KEY)");
    db.Sql().Execute(std::string("DELETE FROM temp.") + kIdTable);
    auto& insert = db.Sql().Cached(std::string("INSERT OR IGNORE INTO temp.") + kIdTable + "(id) VALUES (?1)");
    for (int64_t id : ids)
        insert.Bind(1, id).Run();
    return SqlWords(std::string(" WHERE id IN (SELECT id FROM temp.") + kIdTable + ")");
}

// The whole update as one statement; false when it cannot be one, or when
// a program failed on a record (the statement then changed nothing).
bool UpdateAtOnce(Session& session, const std::vector<UpdateProgram>& programs, std::span<const int64_t> ids,
                  uint32_t& count)
{
    Database& db = session.Db();
    if (!db.Locks().Exclusive() || ids.empty() || !Assignments(session, programs, false))
        return false;
    // A run of every record from the first on is said by its first id.
    bool everyOne = EveryRecordOf(db, ids, true);
    Database::WriteScope scope(db);
    Sql where;
    if (everyOne) {
        where = SqlWords(" WHERE id >= ");
        where.Parameter(ids.front());
    } else {
        where = WhereListed(db, ids);
    }
    if (!RunUpdate(session, programs, where, count))
        return false;
    scope.Commit();
    db.Records().DropCachedRows();
    return true;
}

// Shared, a run of records is updated in one statement and one commit with
// every record of it locked for the write: a run of every record from its
// first to its last under one lock on them all, any other run under a lock
// on each record, those another session holds refused. False when the
// statement cannot do it (a program failed on one of them): nothing of the
// run is changed then, and it goes record by record.
bool UpdateRun(Session& session, const std::vector<UpdateProgram>& programs, std::span<const int64_t> ids,
               uint32_t& count, uint32_t& refused)
{
    Database& db = session.Db();
    LockFile& locks = db.Locks();
    db.CommitHeld();
    Sql where;
    std::vector<int64_t> taken;
    uint32_t held = 0;  // records another session holds
    bool run = EveryRecordOf(db, ids, false) && locks.LockRun(ids.front(), ids.back());
    if (run) {
        where = SqlWords(" WHERE id BETWEEN ");
        where.Parameter(ids.front());
        where += SqlWords(" AND ");
        where.Parameter(ids.back());
    } else {
        std::vector<int64_t> listed;
        for (int64_t id : ids) {
            LockFile::Taken lock = locks.LockRecord(id, 0);
            if (lock == LockFile::Taken::kByOther || lock == LockFile::Taken::kNoRoom) {
                ++held;
                continue;
            }
            if (lock == LockFile::Taken::kNow)
                taken.push_back(id);
            listed.push_back(id);
        }
        where = WhereListed(db, listed);
    }
    struct Unlock {
        LockFile& locks;
        bool run;
        std::span<const int64_t> ids;
        const std::vector<int64_t>& taken;
        ~Unlock()
        {
            if (run)
                locks.UnlockRun(ids.front(), ids.back());
            for (int64_t id : taken)
                locks.UnlockRecord(id);
        }
    } unlock{locks, run, ids, taken};
    Database::WriteScope scope(db);
    uint32_t changed = 0;
    if (!RunUpdate(session, programs, where, changed))
        return false;
    scope.Commit();
    db.Records().DropCachedRows();
    count += changed;
    refused += held;
    return true;
}

struct Steps {
    bool entryProgram = false;
    bool recordStep = false;
    bool checks = false;
};

// One record of the per-record update.
Applied UpdateOne(Session& session, RecordHandle h, const std::vector<UpdateProgram>& programs, const Steps& steps)
{
    Record& record = session.RecordOf(h);
    uint32_t unused = 0;
    auto step = [&](Status status) {
        if (status == status::kProgramFailed || status == status::kLookupFailed || status == status::kCancelled)
            Fail(status);
        return status == 0 ? Applied::kWritten : status == status::kNoValue ? Applied::kNoValue : Applied::kRefused;
    };
    Applied applied = steps.entryProgram ? step(EngRunRecordEntryProgram(session.Number(), h, unused))
                                         : Applied::kWritten;
    if (applied == Applied::kWritten)
        applied = ApplyPrograms(session, record, programs);
    if (applied == Applied::kWritten && steps.recordStep)
        applied = step(EngRunRecordStep(session.Number(), h));
    if (applied == Applied::kWritten && steps.checks)
        applied = step(EngRunRecordExitProgram(session.Number(), h));
    if (applied != Applied::kWritten)
        return applied;
    try {
        RequireChangesAllowed(session, record);
        RecordWrite write(session, record.id);
        Database& db = session.Db();
        Database::WriteScope scope(db, true, Database::Reach::kRecords);
        if (!db.Records().Update(record))
            return Applied::kRefused;
        scope.Commit();
        write.Done();
    } catch (const Failure& failure) {
        if (failure.status == status::kFieldRefused || failure.status == status::kLockedByOther)
            return Applied::kRefused;
        throw;
    }
    return Applied::kWritten;
}

// Whether a program that an update may not run reads as a form's program
// that moves the cursor or needs record entry.
bool NeedsRecordEntry(Session& session, std::string_view text)
{
    try {
        Program program = ReadProgram(text, ScopeOf(session, FormulaMode::kLayout));
        return program.facts.navigates || program.facts.recordEntry;
    } catch (const FormulaFault&) {
        return false;
    }
}

}  // namespace

UpdateCheck CheckUpdateSpec(Session& session, const SpecEntries& entries)
{
    const FieldCatalogue& fields = session.Db().Fields();
    bool any = false;
    for (const auto& [id, text] : entries) {
        if (Trimmed(text).empty())
            continue;
        any = true;
        const Field* field = fields.Find(id);
        if (!field || HiddenFrom(session, id))
            return {updatecode::kBadReference, id, 0};
        if (field->IsLongValue())
            return {updatecode::kPicture, id, 0};
        if (!MayChange(session, id))
            return {updatecode::kNotChangeable, id, 0};
        if (text.size() > kMaxUpdateProgram)
            return {updatecode::kTooLong, id, static_cast<uint16_t>(kMaxUpdateProgram)};
        Program program;
        try {
            program = ReadProgram(text, ScopeOf(session, FormulaMode::kUpdate));
        } catch (const FormulaFault& fault) {
            if (NeedsRecordEntry(session, text))
                return {updatecode::kRecordEntry, id, 0};
            uint16_t code = fault.code == faultcode::kBadReference ? updatecode::kBadReference : updatecode::kUnreadable;
            return {code, id, static_cast<uint16_t>(fault.at + 1)};
        }
        if (program.facts.statements > kMaxUpdateStatements)
            return {updatecode::kTooLong, id, static_cast<uint16_t>(kMaxUpdateStatements)};
        if (program.facts.navigates || program.facts.recordEntry)
            return {updatecode::kRecordEntry, id, 0};
        for (FieldId written : program.facts.writes) {
            const Field* target = fields.Find(written);
            if (target && target->IsLongValue())
                return {updatecode::kPicture, written, 0};
            if (!MayChange(session, written))
                return {updatecode::kNotChangeable, written, 0};
        }
    }
    if (!any)
        return {updatecode::kAllEmpty, 0, 0};
    return {};
}

Status EngResetUpdateCheck(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        s.UpdateSpec().clear();
        ProgramsOf(s).update = UpdateState{};
    });
}

Status EngFormProgramStepF(SessionNumber sn, RecordHandle h, uint16_t mode)
{
    return Run(sn, [&](Session& s) {
        UpdateState& state = ProgramsOf(s).update;
        if (h == 0 && mode == stepf::kEndRun) {
            state.running = false;
            if (s.HasDatabase())
                s.Db().CommitHeld();
            return;
        }
        Record& record = s.RecordOf(h);
        if (!record.IsData())
            Fail(status::kFatal);
        RequireRight(s, rightsmask::kMassUpdate);
        state.running = true;
        Applied applied = ApplyPrograms(s, record, Programs(s));
        if (applied == Applied::kRefused)
            Fail(status::kNotPermitted, 1);
        if (applied == Applied::kNoValue)
            Fail(status::kNoValue, 1);
        RecalculateFields(s, record);
    });
}

Status EngApplyMassUpdate(SessionNumber sn, SetHandle set, uint16_t option1, uint16_t option3, uint16_t option2,
                          UpdateCounts& counts)
{
    counts = {};
    uint32_t& count = counts.written;
    return Run(sn, [&](Session& s) {
        ResultSet& found = s.SetOf(set);
        RequireRight(s, rightsmask::kMassUpdate);
        const std::vector<UpdateProgram>& programs = Programs(s);
        CompleteSet(s, found);
        std::ptrdiff_t first = std::max<std::ptrdiff_t>(found.position, 0);
        if (first >= found.Size())
            return;
        std::span<const int64_t> ids(found.ids.data() + first, found.ids.size() - size_t(first));
        // The calculated fields follow the values updated, as the record
        // step works them out, whatever the options say.
        Steps steps{option1 != 0, option2 != 0 || HasCalculatedFields(s), option3 != 0};
        ProgressScope<&SessionCallbacks::percentMassUpdate> progress(s);
        s.CheckForAbort();
        if (!steps.entryProgram && !steps.recordStep && !steps.checks && !programs.empty() &&
            UpdateAtOnce(s, programs, ids, count)) {
            found.position = found.Size() - 1;
            progress.Report(100);
            return;
        }
        Database& db = s.Db();
        RecordHandle h = NewRecordHandle(s, recordkind::kData);
        // Whatever way the walk ends: the writes made are committed, the
        // record goes, and the run state is what it was.
        struct Held {
            Session& session;
            Database& db;
            RecordHandle h;
            bool wasRunning;
            ~Held()
            {
                ProgramsOf(session).update.running = wasRunning;
                session.Records().Recycle(h);
                try {
                    db.CommitHeld();
                } catch (...) {
                }
                db.NarrowAfterBulkWork();
            }
        } held{s, db, h, ProgramsOf(s).update.running};
        uint32_t& refused = counts.refused;
        ProgramsOf(s).update.running = true;
        // Programs that SQL can run, with no step that needs the record,
        // update a run of records at a time.
        const bool inRuns = !steps.entryProgram && !steps.recordStep && !steps.checks && !programs.empty() &&
                            Assignments(s, programs, false);
        // The runs, or the held writes, commit one after another over the
        // same index pages: they stay in memory between the commits.
        db.WidenForBulkWork();
        for (size_t start = 0; start < ids.size();) {
            const size_t end = std::min(ids.size(), start + kRunRecords);
            s.CheckForAbort();
            progress.Report(static_cast<int16_t>(100 * start / ids.size()));
            if (inRuns && UpdateRun(s, programs, ids.subspan(start, end - start), count, refused)) {
                found.position = first + std::ptrdiff_t(end) - 1;
                start = end;
                continue;
            }
            for (size_t i = start; i < end; ++i) {
                if (i % kPollRecords == 0)
                    s.CheckForAbort();
                found.position = first + std::ptrdiff_t(i);
                Record& record = s.RecordOf(h);
                record.Reset(recordkind::kData);
                if (!db.Records().Load(ids[i], record, ids.subspan(i)))
                    continue;
                switch (UpdateOne(s, h, programs, steps)) {
                case Applied::kWritten: ++count; break;
                case Applied::kRefused: ++refused; break;
                case Applied::kNoValue: ++counts.noValue; break;
                }
            }
            start = end;
        }
        progress.Report(100);
        auto detail = [](uint32_t n) { return static_cast<uint16_t>(std::min<uint32_t>(n, UINT16_MAX)); };
        if (refused)
            Fail(status::kNotPermitted, detail(refused));
        if (counts.noValue)
            Fail(status::kNoValue, detail(counts.noValue));
    });
}

}  // namespace eng
