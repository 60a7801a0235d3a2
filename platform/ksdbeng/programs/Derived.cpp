// Derived fields of reports and merges, and the report record.
#include "platform/ksdbeng/programs/Derived.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/formula/FormulaSession.h"
#include "platform/ksdbeng/programs/FormProgram.h"
#include "platform/ksdbeng/programs/ProgramState.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/ResultSets.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Formats.h"

#include <algorithm>

namespace eng {

namespace {

// Defines derived fields by formula, computes their values record by record and keeps each value
// on the record it belongs to. EngDefineDerived reads a formula into a program; Compute runs it
// with a DerivedHost, which answers the formula's references through session callbacks, database
// fields or a further Compute. Definitions, the mode and the report record live in the session's
// derived state, shared by all the operations here. The mode has to be set before fields are
// defined, since it decides how their formulas are read. Kept values are not computed again until
// they are cleared.
constexpr uint16_t kEmptyAnswer = 64;
constexpr uint16_t kMonthThreshold = 1;
constexpr uint16_t kYearThreshold = 2;
constexpr uint32_t kAbortPollRecords = 256;

// A field of the derived value's type, for its texts.
Field ShapeOf(uint16_t type)
{
    Field shape;
    shape.format.type = type;
    shape.format.decimals = -1;
    return shape;
}

// Type codes without a case here count as plain numbers.
VType TypeOfAnswer(uint16_t answer)
{
    switch (answer) {
    case fieldtype::kMoney: return VType::kMoney;
    case fieldtype::kDate: return VType::kDate;
    case fieldtype::kTime: return VType::kTime;
    case fieldtype::kYesNo: return VType::kYesNo;
    default: return VType::kNumber;
    }
}

// The type a formula's value has when its reading tells.
VType StaticType(const Program& program)
{
    // Searches backwards, so the last statement that yields a value decides the type. The answer
    // is kAny when no statement does, or when that statement's own type is open.
    for (auto stmt = program.statements.rbegin(); stmt != program.statements.rend(); ++stmt)
        if (stmt->kind == Stmt::Kind::kValue)
            return stmt->exprs[0].type;
    return VType::kAny;
}

// The mode at this moment picks the scope the formula is read in, and a later change of mode does
// not alter programs already read. A malformed formula throws FormulaFault, which the callers here
// catch.
std::shared_ptr<const Program> ReadDerived(Session& session, std::string_view formula)
{
    FormulaMode mode = ProgramsOf(session).derived.mode ? FormulaMode::kReport : FormulaMode::kMerge;
    return std::make_shared<Program>(ReadProgram(formula, ScopeOf(session, mode)));
}

class DerivedHost;
std::optional<Record::DerivedValue> Compute(Session& session, Record& record, const DerivedField& derived,
                                            DerivedHost* outer);

// What a derived field's formula reaches on the record it is computed for.
class DerivedHost : public RecordHost {
public:
    DerivedHost(Session& session, Record& record, const DerivedField& derived)
        : RecordHost(session, record), derived_(derived)
    {
        // Merge fields lose outside lookups even where the session allows them; for other fields
        // the session's setting stands.
        lookups_.outsideAllowed = lookups_.outsideAllowed && !derived.merge;
    }

    // The program is asked which field stands in the column, and the id it answers is then valued
    // like any other reference.
    Value Column(const Expr& column) override
    {
        int16_t field = session_.Call<&SessionCallbacks::rplrf, int16_t>(0, column.column, derived_.id);
        return ValueOfField(field);
    }

    Value Aggregate(const Expr& call) override
    {
        // Splits an argument into two ids of which at most one is set: a column fills the first,
        // anything else the second, and a missing argument leaves both 0.
        auto reference = [](const Expr* arg, int16_t& derived, int16_t& field) {
            derived = field = 0;
            if (!arg)
                return;
            if (arg->kind == Expr::Kind::kColumn)
                derived = arg->column;
            else
                field = arg->field;
        };
        int16_t sourceDerived = 0, sourceField = 0, groupDerived = 0, groupField = 0;
        reference(&call.args[0], sourceDerived, sourceField);
        reference(call.args.size() > 1 ? &call.args[1] : nullptr, groupDerived, groupField);
        // The threshold stays 0 with fewer than three arguments; a third one gives 1 for a month
        // group and 2 for any other.
        uint16_t threshold = 0;
        if (call.args.size() > 2)
            threshold = call.args[2].token == token::kMonthGroup ? kMonthThreshold : kYearThreshold;
        double value = 0;
        uint16_t answer = session_.Call<&SessionCallbacks::aggrCell, uint16_t>(
            0, derived_.id, uint16_t(call.token), sourceDerived, sourceField, groupDerived, groupField, threshold,
            &value);
        // The answer doubles as the type of the value, so the two codes that mean no value must be
        // sorted out before it is read as a type.
        if (answer == 0 || answer == kEmptyAnswer)
            return Value::Empty();
        return Value::Checked(TypeOfAnswer(answer), value);
    }

    // Set when a reference cannot be resolved. The formula still goes on with an error value, so
    // whoever ran it must look here afterwards; Compute passes the flag on to the host of the
    // asking field.
    bool unusable = false;

private:
    // The sign of the id tells the kinds apart: positive is a database field, negative a derived
    // field, and 0 no field at all. Database fields with long values are refused. A derived field
    // is computed on the same record, with this host as the outer one.
    Value ValueOfField(int16_t id)
    {
        if (id == 0) {
            unusable = true;
            return Value::Error();
        }
        if (id > 0) {
            const Field* field = session_.Db().Fields().Find(id);
            if (!field || field->IsLongValue()) {
                unusable = true;
                return Value::Error();
            }
            return FieldValue(*field);
        }
        const DerivedField* other = FindDerived(session_, id);
        if (!other) {
            unusable = true;
            return Value::Error();
        }
        std::optional<Record::DerivedValue> computed = Compute(session_, record_, *other, this);
        if (!computed) {
            unusable = true;
            return Value::Error();
        }
        return ValueOfStored(KindOf(ShapeOf(computed->type)), computed->stored);
    }

    const DerivedField& derived_;
};

// The pointer goes into the record's list and is good only until a value is added, which any
// Compute on that record may do.
Record::DerivedValue* Kept(Record& record, FieldId id)
{
    for (Record::DerivedValue& kept : record.derived)
        if (kept.id == id)
            return &kept;
    return nullptr;
}

// The derived field's value on the record, computed once; `outer` is the
// host of the derived field whose formula asks for it. None when computing
// it would need itself (fields that refer to each other) or go deeper than
// formulas nest.
std::optional<Record::DerivedValue> Compute(Session& session, Record& record, const DerivedField& derived,
                                            DerivedHost* outer)
{
    // Looking for a kept value comes first, so a finished field never counts as a circular
    // reference.
    if (Record::DerivedValue* kept = Kept(record, derived.id))
        return *kept;
    DerivedState& state = ProgramsOf(session).derived;
    Record::DerivedValue computed{derived.id, {}, fieldtype::kText};
    auto& computing = state.computing;
    // The list holds the ids now being computed, outermost first. If -1 asks for -2 and -2 asks
    // for -1, the second request for -1 finds itself in the list and gets none, which ends the
    // recursion.
    if (computing.size() >= size_t(kMaxNesting) ||
        std::find(computing.begin(), computing.end(), derived.id) != computing.end())
        return std::nullopt;
    // A field without a program has an empty text value, which is not kept on the record.
    if (!derived.program) {
        if (outer)
            outer->unusable = true;
        return computed;
    }
    computing.push_back(derived.id);
    // The id is taken off by a destructor so that it also goes when an exception other than
    // RunError passes through; one left behind would make the field look circular from then on.
    struct Computing {
        std::vector<FieldId>& ids;
        ~Computing() { ids.pop_back(); }
    } inProgress{computing};
    try {
        DerivedHost host(session, record, derived);
        ProgramRunner runner(session.Db().Fields(), ContextOf(session), host);
        runner.Run(*derived.program, 0);
        Value value = runner.Result();
        // An empty or error result says nothing of its type, so the formula's own type is used: a
        // date formula that is empty on this record still counts as a date.
        VType type = value.IsEmpty() || value.IsError() ? StaticType(*derived.program) : value.type;
        computed.type = FieldTypeOf(type);
        computed.stored = StoredFor(ShapeOf(computed.type), value, ContextOf(session)).value_or(std::string());
        if (outer && host.unusable)
            outer->unusable = true;
    } catch (const RunError&) {
        // The emptied value is kept below like any other, so a failing formula is not run again
        // for this record.
        computed.stored.clear();
    }
    record.derived.push_back(computed);
    return computed;
}

// The record derived formulas run on outside a report pass: the report
// record, made empty when there is none.
Record& ReportRecord(Session& session)
{
    DerivedState& state = ProgramsOf(session).derived;
    if (!state.reportRecord) {
        state.reportRecord = std::make_unique<Record>();
        state.reportRecord->Reset(recordkind::kData);
    }
    return *state.reportRecord;
}

}  // namespace

const DerivedField* FindDerived(Session& session, FieldId id)
{
    // Without a database the answer is none, and the session's program state is not looked at.
    if (!session.HasDatabase())
        return nullptr;
    for (const DerivedField& field : ProgramsOf(session).derived.fields)
        if (field.id == id)
            return &field;
    return nullptr;
}

// None means that the id is no derived field or the record is not a data record, and the caller
// may then try a database field. A derived field that cannot be computed, as in a circular
// reference, gives the form of an empty text instead.
std::optional<std::string> DerivedText(Session& session, Record& record, FieldId id, TextForm form)
{
    const DerivedField* derived = FindDerived(session, id);
    if (!derived || !record.IsData())
        return std::nullopt;
    Record::DerivedValue value =
        Compute(session, record, *derived, nullptr).value_or(Record::DerivedValue{id, {}, fieldtype::kText});
    const FormatBlock& block = session.Db().Lang().Format();
    Field shape = ShapeOf(value.type);
    switch (form) {
    case TextForm::kShown: return DisplayText(shape, value.stored, block);
    case TextForm::kRaw: return RawText(shape, value.stored, block);
    default: return Form2Text(shape, value.stored, block);
    }
}

std::optional<Field> DerivedShape(Session& session, FieldId id)
{
    std::optional<uint16_t> type = DerivedType(session, id);
    if (!type)
        return std::nullopt;
    return ShapeOf(*type);
}

// The text is parsed by the field's type and replaces the kept value, so later reads on this
// record get it instead of the formula's result.
bool PutDerivedText(Session& session, Record& record, FieldId id, std::string_view text)
{
    const DerivedField* derived = FindDerived(session, id);
    if (!derived)
        return false;
    // The type must be settled before Kept is called: finding it may compute on the report record,
    // and if that is this record its list can grow and move.
    uint16_t type = DerivedType(session, id).value_or(fieldtype::kText);
    std::string stored = StoreFormOf(ShapeOf(type), text, session.Db().Lang().Format()).stored;
    if (Record::DerivedValue* kept = Kept(record, id))
        *kept = {id, stored, type};
    else
        record.derived.push_back({id, stored, type});
    return true;
}

// The formula's own type is preferred because it needs no record. Only when it is open is the
// formula run on the report record, and that value's type taken; if even that gives none, the type
// is text.
std::optional<uint16_t> DerivedType(Session& session, FieldId id)
{
    const DerivedField* derived = FindDerived(session, id);
    if (!derived)
        return std::nullopt;
    VType type = derived->program ? StaticType(*derived->program) : VType::kText;
    if (type != VType::kAny)
        return FieldTypeOf(type);
    std::optional<Record::DerivedValue> computed = Compute(session, ReportRecord(session), *derived, nullptr);
    return computed ? computed->type : fieldtype::kText;
}

// Does nothing unless the derived mode is on and the program has set the callback. Records that
// fail to load are skipped without a call.
void PreReport(Session& session, ResultSet& set)
{
    DerivedState& state = ProgramsOf(session).derived;
    if (!state.mode || !session.Block().callbacks.preReport)
        return;
    Database& db = session.Db();
    CompleteSet(session, set);
    auto record = std::make_unique<Record>();
    for (size_t i = 0; i < set.ids.size(); ++i) {
        // The check comes at records 0, 256, 512 and so on, so that a long set can be broken off
        // without a check for each record.
        if (i % kAbortPollRecords == 0)
            session.CheckForAbort();
        record->Reset(recordkind::kData);
        std::span<const int64_t> upcoming(set.ids.data() + i, set.ids.size() - i);
        if (!db.Records().Load(set.ids[i], *record, upcoming))
            continue;
        // For the length of the call the loaded record is the report record, so formulas the
        // callback sets off run on it. It is then taken back to be filled again for the next id.
        state.reportRecord = std::move(record);
        session.Call<&SessionCallbacks::preReport, uint16_t>(0, uint16_t(0));
        record = std::move(state.reportRecord);
    }
    // The record used last stays behind as the report record, so formulas evaluated after the pass
    // still have one to run on.
    state.reportRecord = std::move(record);
}

Status EngSetDerivedMode(SessionNumber sn, const std::array<uint8_t, 2>& mode)
{
    return Run(sn, [&](Session& s) {
        s.Db();
        DerivedState& state = ProgramsOf(s).derived;
        state.mode = mode[0] != 0;
        state.afterFirst = mode[1] != 0;
    });
}

// Starts a new list of definitions. The report record itself stays, but its derived values go,
// since the new fields are numbered from -1 again and would match the old values by id.
Status EngBeginDerived(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        s.Db();
        DerivedState& state = ProgramsOf(s).derived;
        state.fields.clear();
        state.open = true;
        if (state.reportRecord)
            state.reportRecord->derived.clear();
    });
}

// An id of 0 asks for a new one, which is handed back through the same argument; any other id is
// used as given and replaces the field that has it.
Status EngDefineDerived(SessionNumber sn, const char* formula, int16_t key, FieldId& id)
{
    return Run(sn, [&](Session& s) {
        DerivedState& state = ProgramsOf(s).derived;
        DerivedField field;
        field.key = key;
        field.merge = !state.mode;
        try {
            // The formula is read before anything is changed, so a malformed one leaves both the
            // list and the caller's id as they were.
            field.program = ReadDerived(s, formula ? formula : "");
        } catch (const FormulaFault&) {
            Fail(status::kMalformedSpec);
        }
        if (id == 0) {
            // New ids go one below the lowest in use: the first is -1, and with -1 and -3 defined
            // the next is -4, not -2.
            FieldId lowest = 0;
            for (const DerivedField& f : state.fields)
                lowest = std::min(lowest, f.id);
            id = static_cast<FieldId>(lowest - 1);
        }
        field.id = id;
        auto same = std::find_if(state.fields.begin(), state.fields.end(), [&](const auto& f) { return f.id == id; });
        if (same != state.fields.end())
            *same = std::move(field);
        else
            state.fields.push_back(std::move(field));
    });
}

// Clears first so that every formula runs afresh. The results are not returned but stay on the
// report record; a field already computed for another's formula is found there and not run twice.
Status EngResolveDerived(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        Record& record = ReportRecord(s);
        record.derived.clear();
        for (const DerivedField& field : ProgramsOf(s).derived.fields)
            Compute(s, record, field, nullptr);
    });
}

// Tries out a formula without defining a field. The host is made here instead of going through
// Compute, so the trial's own value is not kept on the report record, though derived fields it
// refers to may be. A formula that cannot be read or run is reported through the flags, not as a
// failed status.
Status EngEvaluateFormula(SessionNumber sn, const char* formula, uint16_t& unusable, uint16_t& typeError,
                          uint16_t& type)
{
    unusable = typeError = type = 0;
    return Run(sn, [&](Session& s) {
        DerivedField trial;
        trial.merge = !ProgramsOf(s).derived.mode;
        try {
            trial.program = ReadDerived(s, formula ? formula : "");
        } catch (const FormulaFault&) {
            unusable = 1;
            return;
        }
        typeError = trial.program->facts.typeErrorAt != SIZE_MAX;
        Record& record = ReportRecord(s);
        DerivedHost host(s, record, trial);
        ProgramRunner runner(s.Db().Fields(), ContextOf(s), host);
        try {
            runner.Run(*trial.program, 0);
        } catch (const RunError&) {
            unusable = 1;
        }
        unusable = unusable || host.unusable;
        // The value's type is looked at only when the formula leaves it open.
        VType result = StaticType(*trial.program);
        if (result == VType::kAny)
            result = runner.Result().type;
        type = FieldTypeOf(result);
    });
}

Status EngEndDerived(SessionNumber sn)
{
    return Run(sn, [&](Session& s) { ProgramsOf(s).derived.open = false; });
}

Status EngClearDerivedFields(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        DerivedState& state = ProgramsOf(s).derived;
        state.fields.clear();
        state.open = false;
        // Kept values are matched by id alone, and numbering starts again at -1 once the list is
        // empty. A value left on any record would be taken for that of a new field with the same
        // id.
        s.Records().ForEach([](Record& record) { record.derived.clear(); });
        state.reportRecord.reset();
    });
}

// Drops the values but not the definitions, so each field is computed anew when it is next asked
// for.
Status EngRewindReport(SessionNumber sn)
{
    return Run(sn, [&](Session& s) {
        s.Records().ForEach([](Record& record) { record.derived.clear(); });
        if (ProgramsOf(s).derived.reportRecord)
            ProgramsOf(s).derived.reportRecord->derived.clear();
    });
}

Status EngGetReportRecordText(SessionNumber sn, RecordHandle h, std::span<char> text, FieldId fid)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        // Derived fields are tried first; the id is required to be a database field only when that
        // gives none.
        if (std::optional<std::string> derived = DerivedText(s, record, fid, TextForm::kForm2)) {
            PutText(text, *derived);
            return;
        }
        const Field& field = s.Db().Fields().Require(fid);
        PutText(text, Form2Text(field, record.Value(field.slot), s.Db().Lang().Format()));
    });
}

}  // namespace eng
