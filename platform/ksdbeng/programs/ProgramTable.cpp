// Program tables: storing the structure's, checking any, the order of the
// record step, the formula check and the record options.
#include "platform/ksdbeng/programs/ProgramTable.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/formula/FormulaSession.h"
#include "platform/ksdbeng/formula/FormulaText.h"
#include "platform/ksdbeng/programs/ProgramState.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/values/Clock.h"

#include <algorithm>
#include <map>
#include <set>

namespace eng {

namespace {

// Keeps a database's field programs as one packed setting and works out from them what the record
// step runs. CheckTable parses texts into a ProgramTable and looks for faults; EngWriteFieldTable
// packs a structure table that passed into the settings. StructurePrograms unpacks it again into
// the session's FormState, a cache that Recalculate, RecalculatesRecords and the check of layouts
// read from. Recalculate puts the parsed programs through RecalculationOrder and runs them on one
// record. The entry points work inside Run, and those that write settings open a WriteScope and
// commit it last.
constexpr const char* kTableSetting = "program_table";
constexpr const char* kStepOnChange = "record_step_on_change";
constexpr const char* kStepAfterExit = "record_step_after_exit";
constexpr const char* kNextNumber = "record_number";
// Inclusive: EngSetRecordOptionNumber accepts this number itself, and TakeNextNumber hands it out
// before going back to 0.
constexpr uint32_t kMaxRecordNumber = 999999999;
constexpr uint16_t kFieldTableKind = 9;
constexpr auto kStaleAfter = std::chrono::milliseconds(20);

// The entry word, the exit word, then the packed texts: UnpackTable relies on this order and on
// the texts starting at byte 4. Only the stored forms go in; the parsed programs are made anew on
// reading.
std::string PackTable(const ProgramTable& table)
{
    std::string bytes;
    AppendWord(bytes, table.entry);
    AppendWord(bytes, table.exit);
    FieldTexts texts;
    for (const FieldProgram& p : table.programs)
        texts.emplace_back(p.field, p.stored);
    return bytes + PackFieldTexts(texts);
}

// Null when the text does not read in the present scope. UnpackTable leaves such a program out, so
// callers of StructurePrograms can dereference each entry's program without a test.
std::shared_ptr<const Program> Parsed(Session& session, FormulaMode mode, std::string_view stored)
{
    try {
        return std::make_shared<Program>(ReadProgram(stored, ScopeOf(session, mode, true)));
    } catch (const FormulaFault&) {
        return nullptr;
    }
}

// A stored table; programs that no longer read are left out.
ProgramTable UnpackTable(Session& session, std::span<const uint8_t> bytes)
{
    ProgramTable table;
    size_t used = 0;
    // The length is tested first because subspan(4) is undefined on a shorter span. Bytes that are
    // too few or do not unpack, a setting not yet written among them, give an empty table with
    // entry and exit 0.
    std::optional<FieldTexts> texts = bytes.size() >= 4 ? UnpackFieldTexts(bytes.subspan(4), used) : std::nullopt;
    if (!texts)
        return table;
    table.entry = ReadWord(bytes.data());
    table.exit = ReadWord(bytes.data() + 2);
    const FieldCatalogue& fields = session.Db().Fields();
    // Walking the catalogue rather than the texts puts the programs in field order and drops the
    // text of a field that no longer exists.
    for (size_t i = 0; i < fields.Count(); ++i) {
        FieldId id = fields.At(i).id;
        auto found = std::find_if(texts->begin(), texts->end(), [&](const auto& t) { return t.first == id; });
        if (found == texts->end())
            continue;
        if (auto program = Parsed(session, FormulaMode::kStructure, found->second))
            table.programs.push_back({id, found->second, std::move(program)});
    }
    return table;
}

// Strongly connected groups of more than one field, or a field feeding
// itself, among the recalculated programs: the first one found.
std::vector<FieldId> FirstCycle(const std::vector<const FieldProgram*>& programs)
{
    std::map<FieldId, std::vector<FieldId>> feeds;  // field -> fields computed from it
    for (const FieldProgram* p : programs) {
        // The program's own field counts as written too. A program on field 1 that reads 2 and one
        // on field 2 that reads 1 give feeds[2] = {1} and feeds[1] = {2}.
        std::vector<FieldId> written = p->program->facts.writes;
        written.push_back(p->field);
        for (FieldId read : p->program->facts.reads)
            for (FieldId w : written)
                feeds[read].push_back(w);
    }
    // Whether `to` can be reached from `from`.
    auto reaches = [&](FieldId from, FieldId to) {
        // The start is not put into `seen`, so reaches(x, x) takes at least one step and holds
        // only when x feeds back into itself. `seen` ends the walk when it meets a loop.
        std::vector<FieldId> stack = {from};
        std::set<FieldId> seen;
        while (!stack.empty()) {
            FieldId at = stack.back();
            stack.pop_back();
            for (FieldId next : feeds[at]) {
                if (next == to)
                    return true;
                if (seen.insert(next).second)
                    stack.push_back(next);
            }
        }
        return false;
    };
    for (const FieldProgram* p : programs) {
        if (!reaches(p->field, p->field))
            continue;
        std::vector<FieldId> cycle;
        // Reachable both ways means in the same cycle. With fields 1 and 2 reading each other and
        // field 3 reading 1, the result is {1, 2}: field 3 is reached but does not lead back.
        for (const FieldProgram* q : programs)
            if (reaches(p->field, q->field) && reaches(q->field, p->field))
                cycle.push_back(q->field);
        return cycle;
    }
    return {};
}

RecordHandle NewTableRecord(Session& session, uint16_t kind, const ProgramTable& table, bool editable)
{
    RecordHandle h = NewRecordHandle(session, kind);
    Record& record = session.RecordOf(h);
    const FieldCatalogue& fields = session.Db().Fields();
    for (const FieldProgram& p : table.programs)
        if (const Field* field = fields.Find(p.field))
            record.SetValue(field->slot, editable ? EditableFormOf(fields, p.stored) : p.stored);
    // The values just filled in are the record's starting point, so they must not count as
    // changes.
    record.ClearDirty();
    return h;
}

FieldTexts TextsOf(Session& session, RecordHandle h)
{
    Record& record = session.RecordOf(h);
    if (record.IsSystem())
        Fail(status::kFatal);
    FieldTexts texts;
    const FieldCatalogue& fields = session.Db().Fields();
    // A blank text counts as no program, so emptying a field and writing the table removes its
    // program. Catalogue order here gives CheckTable's result its field order.
    for (size_t i = 0; i < fields.Count(); ++i)
        if (std::string_view text = Trimmed(record.Value(fields.At(i).slot)); !text.empty())
            texts.emplace_back(fields.At(i).id, std::string(text));
    return texts;
}

bool MayChangeStructure(Session& session)
{
    // The failure is turned into an answer so that EngWriteFieldTable can report kNotPermitted in
    // its result instead of failing the call.
    try {
        RequireRight(session, rightsmask::kStructure);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

FormulaMode ModeOf(Session& session, uint16_t mode)
{
    switch (mode) {
    case checkmode::kStructure: return FormulaMode::kStructure;
    case checkmode::kReportOrMerge:
        // One mode number stands for two modes, and the session's derived state decides between
        // them. ProgramsOf installs that state if the session has none yet.
        return ProgramsOf(session).derived.mode ? FormulaMode::kReport : FormulaMode::kMerge;
    case checkmode::kUpdate: return FormulaMode::kUpdate;
    case checkmode::kLayout: return FormulaMode::kLayout;
    default: Fail(status::kFieldRefused);
    }
}

}  // namespace

const FieldProgram* ProgramTable::Of(FieldId field) const
{
    for (const FieldProgram& p : programs)
        if (p.field == field)
            return &p;
    return nullptr;
}

// Read again after this connection wrote settings, after the fields
// changed, and otherwise at most this often (another writer's change).
const ProgramTable& StructurePrograms(Session& session)
{
    FormState& form = ProgramsOf(session).form;
    Database& db = session.Db();
    bool fresh = form.structureRead && db.SettingsGeneration() == form.settingsSeen &&
                 db.Fields().Generation() == form.fieldsGeneration && CoarseNow() - form.checked < kStaleAfter;
    if (fresh)
        return form.structure;
    std::vector<uint8_t> bytes = db.Setting(kTableSetting).value_or(std::vector<uint8_t>());
    // Writing another setting, as TakeNextNumber does, can lead here with the same bytes. The
    // parsed programs are then kept, and with them the pointers Recalculate holds while its
    // programs run. Changed fields force a new parse even of equal bytes, since formulas are read
    // against the present fields.
    if (!form.structureRead || bytes != form.structureBytes || db.Fields().Generation() != form.fieldsGeneration) {
        form.structure = UnpackTable(session, bytes);
        form.structureBytes = std::move(bytes);
        form.fieldsGeneration = db.Fields().Generation();
        form.structureRead = true;
    }
    // Noted even when the bytes were the same, or each later call would read the setting again.
    form.settingsSeen = db.SettingsGeneration();
    form.checked = CoarseNow();
    return form.structure;
}

void Recalculate(Session& session, Record& record)
{
    const ProgramTable& structure = StructurePrograms(session);
    if (structure.programs.empty())
        return;
    std::vector<const FieldProgram*> programs;
    for (const FieldProgram& p : structure.programs)
        programs.push_back(&p);
    RecordHost host(session, record);
    for (const FieldProgram* p : RecalculationOrder(programs)) {
        // Caught for each program, so one that fails does not stop those after it; they compute
        // from the value its field kept.
        try {
            RunProgram(session, host, *p->program, p->field);
        } catch (const RunError&) {
            // The field keeps what it was given.
        }
    }
}

bool RecalculatesRecords(Session& session)
{
    const ProgramTable& structure = StructurePrograms(session);
    return std::any_of(structure.programs.begin(), structure.programs.end(),
                       [](const FieldProgram& p) { return Recalculated(*p.program); });
}

// RecalculationOrder, RecalculatesRecords and the cycle check in CheckTable share this test, so a
// change here alters both what runs and which tables are refused.
bool Recalculated(const Program& program)
{
    return program.RunsOnExit() && !program.facts.navigates && !program.facts.recordEntry && !program.Empty();
}

std::vector<const FieldProgram*> RecalculationOrder(const std::vector<const FieldProgram*>& programs)
{
    std::vector<const FieldProgram*> pending;
    for (const FieldProgram* p : programs)
        if (Recalculated(*p->program))
            pending.push_back(p);
    // Statement 0 means unnumbered and sorts as 65535, behind the lower numbers. The sort is
    // stable, so equal keys keep the field order they came in.
    std::stable_sort(pending.begin(), pending.end(), [](const FieldProgram* a, const FieldProgram* b) {
        uint16_t x = a->program->statement, y = b->program->statement;
        return (x ? x : UINT16_MAX) < (y ? y : UINT16_MAX);
    });
    std::vector<const FieldProgram*> order;
    // Each round moves one program to the result. Say statement 10 reads field 2 and statement 20
    // is the program of field 2: sorted they stand 10, 20, but 10 must wait for its input, so the
    // result is 20, 10.
    while (!pending.empty()) {
        // The first program no other pending one assigns an input of.
        auto ready = std::find_if(pending.begin(), pending.end(), [&](const FieldProgram* p) {
            return std::none_of(pending.begin(), pending.end(), [&](const FieldProgram* q) {
                // A program that reads its own field does not wait for itself.
                if (q == p)
                    return false;
                std::vector<FieldId> written = q->program->facts.writes;
                written.push_back(q->field);
                const auto& reads = p->program->facts.reads;
                return std::any_of(written.begin(), written.end(), [&](FieldId w) {
                    return std::find(reads.begin(), reads.end(), w) != reads.end();
                });
            });
        });
        // When the pending programs wait on each other in a ring, none is ready. Taking the first
        // in statement order breaks the ring; without it the loop would erase the end iterator.
        if (ready == pending.end())
            ready = pending.begin();
        order.push_back(*ready);
        pending.erase(ready);
    }
    return order;
}

TableCheck CheckTable(Session& session, const FieldTexts& texts, FormulaMode mode, uint16_t entry, uint16_t exit,
                      ProgramTable& table)
{
    const FieldCatalogue& fields = session.Db().Fields();
    // Filled as the texts are read, so after a fault it may hold only part of the table. Use it
    // only when the status is 0.
    table = {};
    table.entry = entry;
    table.exit = exit;
    for (const auto& [id, text] : texts) {
        // An unknown field has no place in a formula to point at, so the number is simply 1.
        if (!fields.Find(id))
            return {tablestatus::kUnreadable, id, 1};
        FormulaScope scope = ScopeOf(session, mode, true);
        Program program;
        try {
            program = ReadProgram(text, scope);
        } catch (const FormulaFault& fault) {
            // Places count from 0 inside and from 1 in the answer: a fault at 4 is reported as 5.
            return {tablestatus::kUnreadable, id, static_cast<uint16_t>(fault.at + 1)};
        }
        if (program.facts.pictureAt != SIZE_MAX)
            return {tablestatus::kAssignsPicture, id, static_cast<uint16_t>(program.facts.pictureAt + 1)};
        table.programs.push_back(
            {id, StoredFormOf(fields, text), std::make_shared<Program>(std::move(program))});
    }
    // The programs in use together: a layout's over the structure's. The
    // structure's come first, so a fault the two make together is told at
    // the field of the table being checked.
    std::vector<const FieldProgram*> active;
    const ProgramTable* structure = mode == FormulaMode::kLayout ? &StructurePrograms(session) : nullptr;
    if (structure) {
        for (const FieldProgram& p : structure->programs)
            if (!table.Of(p.field))
                active.push_back(&p);
        // The exit program stays the structure's under a layout; table.exit already holds the
        // caller's number. If the structure's exit is 20 on field 3 and the layout gives field 3 a
        // program numbered 5, nothing is numbered 20 any more and the answer is kNoRecordProgram.
        exit = structure->exit;
    }
    // `active` points into table.programs, which must not grow from here on.
    for (const FieldProgram& p : table.programs)
        active.push_back(&p);
    std::map<uint16_t, FieldId> numbers;
    for (const FieldProgram* p : active) {
        uint16_t number = p->program->statement;
        // Unnumbered programs may occur any number of times. If fields 3 and 7 both have number
        // 10, the second emplace fails and the answer names field 7 and number 10.
        if (number && !numbers.emplace(number, p->field).second)
            return {tablestatus::kSameNumber, p->field, number};
    }
    // A separate pass, because a target may be the number of a program that comes later in
    // `active`.
    for (const FieldProgram* p : active)
        for (uint16_t target : p->program->facts.targets)
            if (!numbers.count(target))
                return {tablestatus::kNoTarget, p->field, target};
    if ((entry && !numbers.count(entry)) || (exit && !numbers.count(exit)))
        return {tablestatus::kNoRecordProgram, 0, 0};
    // Programs the record step does not recalculate may feed each other without a fault.
    std::vector<const FieldProgram*> recalculated;
    std::copy_if(active.begin(), active.end(), std::back_inserter(recalculated),
                 [](const FieldProgram* p) { return Recalculated(*p->program); });
    std::vector<FieldId> cycle = FirstCycle(recalculated);
    if (!cycle.empty())
        return {tablestatus::kCycle, cycle.front(), static_cast<uint16_t>(cycle.size())};
    return {};
}

Status EngReadFieldTable(SessionNumber sn, RecordHandle& h, uint16_t& first, uint16_t& second)
{
    h = 0;
    return Run(sn, [&](Session& s) {
        const ProgramTable& table = StructurePrograms(s);
        h = NewTableRecord(s, kFieldTableKind, table, true);
        first = table.entry;
        second = table.exit;
    });
}

Status EngWriteFieldTable(SessionNumber sn, RecordHandle h, uint16_t mode, uint16_t& result, FieldId& field,
                          uint16_t& number, uint16_t first, uint16_t second, RecordHandle& stored)
{
    // Cleared before Run, so a call that fails leaves no old answers behind.
    result = number = 0;
    field = 0;
    stored = 0;
    return Run(sn, [&](Session& s) {
        if (mode != checkmode::kStructure && mode != checkmode::kLayout)
            Fail(status::kFieldRefused);
        if (mode == checkmode::kStructure && !MayChangeStructure(s)) {
            result = tablestatus::kNotPermitted;
            return;
        }
        ProgramTable table;
        try {
            // A fault in the table is answered through result, field and number while the call
            // itself goes through; only a result of 0 leads on to the steps below.
            TableCheck check = CheckTable(s, TextsOf(s, h), ModeOf(s, mode), first, second, table);
            result = check.status;
            field = check.field;
            number = check.number;
        } catch (const std::bad_alloc&) {
            result = tablestatus::kNoMemory;
        }
        if (result)
            return;
        if (mode == checkmode::kLayout) {
            // A layout's table does not go into the database. The caller's record gets its
            // formulas back in editable form, and `stored` names a second record that holds the
            // stored forms.
            Record& editable = s.RecordOf(h);
            const FieldCatalogue& fields = s.Db().Fields();
            for (const FieldProgram& p : table.programs)
                editable.SetValue(fields.Require(p.field).slot, EditableFormOf(fields, p.stored));
            stored = NewTableRecord(s, recordkind::kSpec, table, false);
            return;
        }
        Database& db = s.Db();
        Database::WriteScope scope(db);
        std::string bytes = PackTable(table);
        // The session's cached table is not touched here; StructurePrograms sees the changed
        // settings at its next call and reads them again.
        db.SetSetting(kTableSetting, AsBytes(bytes));
        scope.Commit();
    });
}

Status EngCheckFormula(SessionNumber sn, const char* text, uint16_t mode, uint16_t& position)
{
    position = 0;
    return Run(sn, [&](Session& s) {
        FormulaMode formulaMode = ModeOf(s, mode);
        // CheckTable and Parsed pass true for this flag, so structure and layout formulas are
        // checked in the same scope here as when their table is written.
        bool designer = formulaMode == FormulaMode::kStructure || formulaMode == FormulaMode::kLayout;
        position = FaultPosition(text ? text : "", ScopeOf(s, formulaMode, designer));
    });
}

Status EngGetRecordOptions(SessionNumber sn, uint16_t& first, uint16_t& second)
{
    return Run(sn, [&](Session& s) {
        first = static_cast<uint16_t>(s.Db().SettingInt(kStepOnChange, 0));
        second = static_cast<uint16_t>(s.Db().SettingInt(kStepAfterExit, 0));
    });
}

Status EngSetRecordOptions(SessionNumber sn, uint16_t first, uint16_t second)
{
    return Run(sn, [&](Session& s) {
        RequireRight(s, rightsmask::kStructure);
        // Both options go into one scope, so they change together.
        Database::WriteScope scope(s.Db());
        s.Db().SetSettingInt(kStepOnChange, first);
        s.Db().SetSettingInt(kStepAfterExit, second);
        scope.Commit();
    });
}

Status EngGetRecordOptionNumber(SessionNumber sn, uint32_t& number)
{
    return Run(sn, [&](Session& s) { number = static_cast<uint32_t>(s.Db().SettingInt(kNextNumber, 0)); });
}

Status EngSetRecordOptionNumber(SessionNumber sn, uint32_t number)
{
    return Run(sn, [&](Session& s) {
        RequireRight(s, rightsmask::kStructure);
        // A number above the limit is refused, not cut down, and before anything is written.
        if (number > kMaxRecordNumber)
            Fail(status::kFieldRefused);
        Database::WriteScope scope(s.Db());
        s.Db().SetSettingInt(kNextNumber, number);
        scope.Commit();
    });
}

uint32_t TakeNextNumber(Session& session)
{
    Database& db = session.Db();
    // Opened before the read, so that reading the number and counting it on belong to one scope.
    Database::WriteScope scope(db);
    auto number = static_cast<uint32_t>(db.SettingInt(kNextNumber, 0));
    // The number stored is the next to hand out: with 41 stored, 41 is returned and 42 stored. At
    // 999999999 that number is still returned and 0 is stored, so numbers repeat after a full
    // round.
    db.SetSettingInt(kNextNumber, number >= kMaxRecordNumber ? 0 : number + 1);
    scope.Commit();
    return number;
}

}  // namespace eng
