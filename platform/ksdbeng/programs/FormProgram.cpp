// The form-program steps of record entry (the record's and the fields'
// programs, the record step of calculated fields) and the form the program
// registers for them.
#include "platform/ksdbeng/programs/FormProgram.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/formula/FormulaSession.h"
#include "platform/ksdbeng/formula/FormulaText.h"
#include "platform/ksdbeng/programs/ProgramState.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Formats.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace eng {

namespace {


// Turns a handle into a record that programs may work on. The steps below call it before they look
// for a program, so a handle to another kind of record fails with kFatal even where no program
// exists.
Record& DataRecord(Session& session, RecordHandle h)
{
    Record& record = session.RecordOf(h);
    if (!record.IsData())
        Fail(status::kFatal);
    return record;
}

// The host of record entry: assignments go into the record at once and are
// told to the program.
class EntryHost : public RecordHost {
public:
    using RecordHost::RecordHost;

protected:
    void Write(const Field& field, const std::string& stored) override
    {
        // An unchanged value ends here, so the program hears of real changes and not of each
        // assignment that runs.
        if (record_.Value(field.slot) == stored)
            return;
        // The record is changed before the program is told, so a callback that reads the record
        // finds the new value. The text handed over is the display form, not the stored one, and
        // its buffer lives no longer than this call.
        record_.SetProgrammedValue(field.slot, stored);
        std::string shown = DisplayText(field, stored, context_.format);
        session_.Call<&SessionCallbacks::progAssign, uint16_t>(0, static_cast<uint16_t>(field.id),
                                                               static_cast<uint16_t>(shown.size()), uint16_t(0),
                                                               static_cast<void*>(shown.data()));
    }
};

// The fields in the order the cursor moves, with their pages.
std::vector<std::pair<FieldId, uint16_t>> CursorOrder(Session& session)
{
    FormState& form = ProgramsOf(session).form;
    if (form.registered)
        return form.order;
    // Without a registered form the cursor goes through all fields in catalogue order, as if they
    // stood on a single page 1.
    std::vector<std::pair<FieldId, uint16_t>> order;
    const FieldCatalogue& fields = session.Db().Fields();
    for (size_t i = 0; i < fields.Count(); ++i)
        order.emplace_back(fields.At(i).id, 1);
    return order;
}

// Finds the field a cursor move leads to from `from`. A field outside the order has the position
// -1 and counts as standing on the first entry's page. An empty order, which needs a database
// without fields, gives kBadGoto.
FieldId Moved(Session& session, uint8_t move, FieldId from)
{
    auto order = CursorOrder(session);
    if (order.empty())
        throw RunError{runerror::kBadGoto};
    auto at = std::find_if(order.begin(), order.end(), [&](const auto& entry) { return entry.first == from; });
    std::ptrdiff_t here = at == order.end() ? -1 : at - order.begin();
    std::ptrdiff_t last = std::ptrdiff_t(order.size()) - 1;
    uint16_t page = here >= 0 ? order[size_t(here)].second : order.front().second;
    switch (move) {
    // Next and previous wrap around. With three fields, next from position 2 gives 0 and previous
    // from 0 gives 2. From a field outside the order, next gives the first field and previous the
    // last.
    case token::kNextField: return order[here >= last || here < 0 ? 0 : size_t(here + 1)].first;
    case token::kPreviousField: return order[here <= 0 ? size_t(last) : size_t(here - 1)].first;
    case token::kFirstField: return order.front().first;
    case token::kLastField: return order.back().first;
    case token::kPageUp: {
        // The first field of the page before, or of the first page.
        uint16_t before = 0;
        // Looks for the highest page number below the present one, since page numbers may have
        // gaps. With pages 1, 1, 4, 4 and the cursor on page 4, `before` becomes 1. It stays 0
        // when no page is lower, and the loop after it then returns the very first entry.
        for (const auto& [id, p] : order)
            if (p < page)
                before = std::max(before, p);
        for (const auto& [id, p] : order)
            if (p == before || before == 0)
                return id;
        return order.front().first;
    }
    // Any other move is a page down: the first entry in cursor order with a higher page number, or
    // the last field when no page is higher.
    default: {
        for (const auto& [id, p] : order)
            if (p > page)
                return id;
        return order.back().first;
    }
    }
}

// The field a program's navigation names.
uint32_t Destination(Session& session, const Navigation& navigation, FieldId from)
{
    // The result 0 means the program asked for no navigation. Cursor moves return at once, while a
    // statement or a field named by the program goes through the checks at the end.
    FieldId target = 0;
    switch (navigation.kind) {
    case Navigation::Kind::kNone:
        return 0;
    case Navigation::Kind::kMove:
        return static_cast<uint32_t>(Moved(session, navigation.move, from));
    case Navigation::Kind::kStatement:
        // A number no active program carries leaves the target at 0, which ends in kBadGoto below.
        if (const FieldProgram* p = StatementProgram(session, navigation.number))
            target = p->field;
        break;
    case Navigation::Kind::kField:
        target = navigation.field;
        break;
    }
    // The field counts as being on the form unless the program's answer overwrites the 1. The
    // question is asked just for fields the database has.
    uint16_t onForm = 1;
    if (target && session.Db().Fields().Find(target))
        session.Call<&SessionCallbacks::isFieldInLayout, uint16_t>(0, target, &onForm);
    // An unknown field, one that is not on the form and one hidden from the user give the same
    // error, so the user is not told which it was.
    if (!target || !session.Db().Fields().Find(target) || !onForm || HiddenFrom(session, target))
        throw RunError{runerror::kBadGoto};
    return static_cast<uint32_t>(target);
}

// Runs a field's program of the timing asked for; kNoProgram when it has none.
uint32_t RunFieldProgram(Session& session, RecordHandle h, uint32_t fid, bool entry)
{
    Record& record = DataRecord(session, h);
    auto field = static_cast<FieldId>(fid);
    const FieldProgram* p = ActiveProgram(session, field);
    // A field has a single active program, so its timing decides whether the entry or the exit
    // step runs it. Asked for at the other time, or when empty, it counts as no program.
    bool runs = p && (entry ? p->program->timing == Program::Timing::kEntry : p->program->RunsOnExit());
    if (!runs || p->program->Empty())
        Fail(status::kNoProgram);
    EntryHost host(session, record);
    try {
        // The destination is worked out inside the try, so a bad goto is told to the user like any
        // other run error. Assignments made before the error stay in the record, as the host
        // writes them at once and nothing here takes them back.
        return Destination(session, RunProgram(session, host, *p->program, field), field);
    } catch (const RunError& error) {
        TellUser(session, MessageOf(error), true);
        Fail(status::kProgramFailed);
    }
}

// The record-entry program: the statement of the form's number, or else the
// structure's.
const FieldProgram* RecordEntryProgram(Session& session)
{
    FormState& form = ProgramsOf(session).form;
    // A number of 0 means none, on the form as well as in the structure. The form's number wins,
    // so 5 on the form and 3 in the structure runs statement 5. The number is then looked up among
    // the active programs, which may be the form's or the structure's.
    uint16_t number = form.registered && form.layout.entry ? form.layout.entry : StructurePrograms(session).entry;
    return number ? StatementProgram(session, number) : nullptr;
}

}  // namespace

// Gives at most one program for a field, in catalogue order: the registered form's, or else the
// structure's. The pointers lead into those tables, so they should not be kept across a new
// registration of the form.
std::vector<const FieldProgram*> ActivePrograms(Session& session)
{
    const ProgramTable& structure = StructurePrograms(session);
    FormState& form = ProgramsOf(session).form;
    std::vector<const FieldProgram*> active;
    const FieldCatalogue& fields = session.Db().Fields();
    for (size_t i = 0; i < fields.Count(); ++i) {
        FieldId id = fields.At(i).id;
        const FieldProgram* p = form.registered ? form.layout.Of(id) : nullptr;
        if (!p)
            p = structure.Of(id);
        if (p)
            active.push_back(p);
    }
    return active;
}

// Makes the same choice for one field as ActivePrograms does for all of them; the two have to stay
// in step, or a field would run one program by itself and another in the record step.
const FieldProgram* ActiveProgram(Session& session, FieldId field)
{
    FormState& form = ProgramsOf(session).form;
    const FieldProgram* p = form.registered ? form.layout.Of(field) : nullptr;
    return p ? p : StructurePrograms(session).Of(field);
}

// Searches active programs alone, so a statement of the structure is not found when the form has
// replaced that field's program. If two programs carry the same number, the one whose field comes
// first in the catalogue is taken.
const FieldProgram* StatementProgram(Session& session, uint16_t number)
{
    for (const FieldProgram* p : ActivePrograms(session))
        if (p->program->statement == number)
            return p;
    return nullptr;
}

// Keeps references to the session and the record, which must outlive the host. The context is
// taken once, here, and serves every program run with this host.
RecordHost::RecordHost(Session& session, Record& record)
    : session_(session), record_(record), context_(ContextOf(session))
{
    // A database open for reading alone gets no outside lookups.
    lookups_.outsideAllowed = !session.Db().ReadOnly();
}

// Reads the record as it stands now, so a statement sees what an earlier one assigned.
Value RecordHost::FieldValue(const Field& field)
{
    return ValueOfStored(KindOf(field), record_.Value(field.slot));
}

bool RecordHost::Hidden(FieldId id)
{
    return FieldState(session_.Db(), id) == entries::kHidden;
}

// Puts a value into a field. Long values and hidden fields are passed over without an error. A
// value the field cannot hold sets error_ and empties the field, so the old content does not pass
// for a result.
void RecordHost::Assign(const Field& field, const Value& value)
{
    if (field.IsLongValue() || Hidden(field.id))
        return;
    std::optional<std::string> stored = StoredFor(field, value, context_);
    // noValue_ lists the fields whose latest assignment failed. A failure adds the field once, and
    // a later good value takes it off again; error_ is not reset by that.
    auto listed = std::find(noValue_.begin(), noValue_.end(), field.id);
    if (!stored) {
        error_ = true;
        if (listed == noValue_.end())
            noValue_.push_back(field.id);
    } else if (listed != noValue_.end()) {
        noValue_.erase(listed);
    }
    Write(field, stored.value_or(std::string()));
}

// The plain form of the write, which tells nobody. EntryHost replaces it to inform the program.
void RecordHost::Write(const Field& field, const std::string& stored)
{
    if (record_.Value(field.slot) != stored)
        record_.SetProgrammedValue(field.slot, stored);
}

bool RecordHost::EntryState(uint8_t which)
{
    return which == token::kAdding ? session_.Call<&SessionCallbacks::inAdd, uint16_t>(0) != 0
                                   : session_.Call<&SessionCallbacks::inUpdate, uint16_t>(0) != 0;
}

// `field` is set when the statement is found and is otherwise left as the caller had it.
const Program* RecordHost::Statement(uint16_t number, FieldId& field)
{
    const FieldProgram* p = StatementProgram(session_, number);
    if (!p)
        return nullptr;
    field = p->field;
    return p->program.get();
}

// The statement form of a lookup, whose result goes into the field the statement names. A lookup
// that fails sets error_ and leaves the field's old value, unlike an assignment of an unfit value,
// which empties it.
void RecordHost::Lookup(const Stmt& stmt, const std::vector<Value>& args)
{
    const Field* target = session_.Db().Fields().Find(stmt.field);
    if (!target)
        return;
    Value found;
    if (stmt.token == token::kLookupStatement || stmt.token == token::kLookupRangeStatement) {
        std::optional<std::string> text =
            TableLookup(session_, args[0], args[1], stmt.token == token::kLookupRangeStatement, context_);
        found = text ? Value::Text(*text) : Value::Error();
    } else {
        // Outside lookups take four arguments, of which the second stays a value while the others
        // are turned into text. The host's lookups_ is passed along each time, so what it holds is
        // shared by all lookups of one host.
        OutsideRequest request{TextOf(args[0], context_), args[1], TextOf(args[2], context_),
                               TextOf(args[3], context_), stmt.token == token::kXLookupRangeStatement};
        found = OutsideLookup(session_, lookups_, request, context_);
    }
    if (found.IsError())
        error_ = true;
    else
        Assign(*target, found);
}

Value RecordHost::Call(const Expr& call, const std::vector<Value>& args)
{
    const FieldCatalogue& fields = session_.Db().Fields();
    // A call without arguments means the field whose program is running, which RunProgram sets
    // through SetOwn. Otherwise the first argument names the field.
    auto fieldOf = [&](const Expr& c) -> const Field* {
        return c.args.empty() ? fields.Find(own_) : fields.Find(c.args.front().field);
    };
    switch (call.token) {
    case token::kMessage: {
        std::string text = TextOf(args[0], context_);
        session_.Call<&SessionCallbacks::atMessage, uint16_t>(0, text.c_str());
        return Value::YesNo(true);
    }
    case token::kHelp: {
        const Field* field = fieldOf(call);
        if (field)
            session_.Call<&SessionCallbacks::atHelp, uint16_t>(0, field->help.c_str(), field->id);
        // The answer is No when there is no such field, and the program is then not asked to show
        // help.
        return Value::YesNo(field != nullptr);
    }
    case token::kDitto: {
        const Field* field = fieldOf(call);
        if (!field || field->IsLongValue())
            return Value::Error();
        std::vector<char> room(kDittoBufferSize, 0);
        uint16_t length = session_.Call<&SessionCallbacks::ditto, uint16_t>(0, field->id, room.data(),
                                                                            static_cast<void*>(nullptr));
        // The length the program answers is held to one less than the buffer, so a larger number
        // does not read beyond it.
        std::string text(room.data(), std::min<size_t>(length, kDittoBufferSize - 1));
        Value value = ValueOfStored(KindOf(*field), StoreFormOf(*field, text, context_.format).stored);
        // Ditto does two things: it fills the field and also gives the value to the surrounding
        // formula.
        Assign(*field, value);
        return value;
    }
    case token::kLayout: {
        // One character more than the name's room, all zero at first. A name that fills the room
        // without an ending zero is still read at its full length and no further.
        std::array<char, kLayoutNameRoom + 1> room{};
        session_.Call<&SessionCallbacks::atLayout, uint16_t>(0, room.data());
        return Value::Text(std::string(room.data(), strnlen(room.data(), kLayoutNameRoom)));
    }
    case token::kAdding:
    case token::kUpdating:
        return Value::YesNo(EntryState(call.token));
    case token::kNumber:
        try {
            return Value::Number(TakeNextNumber(session_));
        } catch (const Failure&) {
            // A number that cannot be taken becomes an error value, and the program goes on
            // instead of ending with the failure.
            return Value::Error();
        }
    case token::kUserId:
    case token::kGroup:
    case token::kFileName:
        return Value::Text(SessionText(session_, call.token));
    case token::kLookup:
    case token::kLookupRange: {
        std::optional<std::string> text =
            TableLookup(session_, args[0], args[1], call.token == token::kLookupRange, context_);
        // Within a formula a failed lookup is an error value and does not itself set error_; that
        // happens when the value is assigned to a field.
        return text ? Value::Text(*text) : Value::Error();
    }
    case token::kXLookup:
    case token::kXLookupRange: {
        OutsideRequest request{TextOf(args[0], context_), args[1], TextOf(args[2], context_),
                               TextOf(args[3], context_), call.token == token::kXLookupRange};
        return OutsideLookup(session_, lookups_, request, context_);
    }
    case token::kIsError:
        // Tells whether an assignment or lookup statement has failed so far with this host, which
        // can include programs run earlier for the same record.
        return Value::YesNo(error_);
    default:
        return Value::Error();
    }
}

Navigation RunProgram(Session& session, RecordHost& host, const Program& program, FieldId own)
{
    // One host may run many programs in turn, as in RecalculateFields, so the own field is set
    // anew for each run. Without this, a call with no argument would work on the previous
    // program's field.
    host.SetOwn(own);
    ProgramRunner runner(session.Db().Fields(), ContextOf(session), host);
    return runner.Run(program, own);
}

// Builds the order and the programs aside and puts them in place at the very end. If a field is
// unknown or its program cannot be read, the call fails with that field's id and the form
// registered before stays as it was.
Status EngRegisterFormFields(SessionNumber sn, std::span<const FormFieldEntry> fields, uint16_t recordEntry)
{
    return Run(sn, [&](Session& s) {
        FormState& form = ProgramsOf(s).form;
        ProgramTable layout;
        std::vector<std::pair<FieldId, uint16_t>> order;
        const FieldCatalogue& catalogue = s.Db().Fields();
        for (const FormFieldEntry& entry : fields) {
            if (!catalogue.Find(entry.field))
                Fail(status::kFieldRefused, static_cast<uint16_t>(entry.field));
            // Each entry joins the cursor order, also one without a program; a null or blank
            // program text just adds nothing to the layout.
            order.emplace_back(entry.field, entry.page);
            std::string_view text = Trimmed(entry.program ? entry.program : "");
            if (text.empty())
                continue;
            try {
                auto program =
                    std::make_shared<Program>(ReadProgram(text, ScopeOf(s, FormulaMode::kLayout, true)));
                layout.programs.push_back({entry.field, StoredFormOf(catalogue, text), std::move(program)});
            } catch (const FormulaFault&) {
                Fail(status::kFieldRefused, static_cast<uint16_t>(entry.field));
            }
        }
        layout.entry = recordEntry;
        // An empty list takes the form away: the structure's programs and the catalogue order
        // apply again.
        form.registered = !fields.empty();
        form.order = std::move(order);
        form.layout = std::move(layout);
    });
}

namespace {

// A mass update writes no record a program gave a field no value.
void RequireValues(Session& session, const RecordHost& host)
{
    // Outside a mass update a field without a value is let through, and the record entry goes on
    // with the empty field.
    if (ProgramsOf(session).update.running && host.GaveNoValue())
        Fail(status::kNoValue);
}

}  // namespace

// Runs the calculated fields with a single host, so a later formula sees the values of earlier
// ones and a failed assignment in any of them is still known at the end. Where a program wants to
// go is ignored, as this step moves no cursor.
void RecalculateFields(Session& session, Record& record)
{
    EntryHost host(session, record);
    try {
        for (const FieldProgram* p : RecalculationOrder(ActivePrograms(session)))
            RunProgram(session, host, *p->program, p->field);
    } catch (const RunError& error) {
        TellUser(session, MessageOf(error), true);
        Fail(status::kProgramFailed);
    }
    RequireValues(session, host);
}

// Asks for the same list RecalculateFields runs through, so false means that step would run no
// program.
bool HasCalculatedFields(Session& session)
{
    return !RecalculationOrder(ActivePrograms(session)).empty();
}

Status EngRunRecordStep(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) { RecalculateFields(s, DataRecord(s, h)); });
}

Status EngRunRecordEntryProgram(SessionNumber sn, RecordHandle h, uint32_t& startField)
{
    // Cleared before anything can fail, so a call that ends with an error leaves 0, the same as no
    // navigation.
    startField = 0;
    return Run(sn, [&](Session& s) {
        Record& record = DataRecord(s, h);
        bool massUpdate = ProgramsOf(s).update.running;
        const FieldProgram* p = RecordEntryProgram(s);
        if (!p || p->program->Empty()) {
            // A mass update goes through many records and takes a missing program as success,
            // whereas record entry is told kNoProgram.
            if (massUpdate)
                return;
            Fail(status::kNoProgram);
        }
        EntryHost host(s, record);
        try {
            Navigation to = RunProgram(s, host, *p->program, p->field);
            // A mass update has no cursor to move. The destination is not even worked out there,
            // so a goto to a field that is not on the form does not stop the update.
            if (!massUpdate)
                startField = Destination(s, to, p->field);
        } catch (const RunError& error) {
            TellUser(s, MessageOf(error), true);
            Fail(status::kProgramFailed);
        }
        RequireValues(s, host);
    });
}

// A record-exit program that does not exist has nothing to stop the write.
// In a mass update the record's values are checked too.
Status EngRunRecordExitProgram(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        Record& record = DataRecord(s, h);
        // The number comes from the structure alone; a form has no exit number of its own here.
        // The statement is still looked up among the active programs, so a form's program with
        // that number can be the one that runs.
        uint16_t number = StructurePrograms(s).exit;
        if (const FieldProgram* p = number ? StatementProgram(s, number) : nullptr) {
            EntryHost host(s, record);
            try {
                RunProgram(s, host, *p->program, p->field);
            } catch (const RunError& error) {
                TellUser(s, MessageOf(error), true);
                Fail(status::kProgramFailed);
            }
            RequireValues(s, host);
        }
        // This check also runs when there is no exit program. It comes last so that it sees what
        // the program assigned, and its detail is passed on with the status.
        if (ProgramsOf(s).update.running)
            if (Status checked = EngCheckRecord(s.Number(), h))
                Fail(checked, s.LastError().detailA);
    });
}

Status EngRunFieldEntryProgram(SessionNumber sn, RecordHandle h, uint32_t fid, uint32_t& nextField)
{
    // 0 means the cursor goes its usual way. It also stands after a failure, since the result is
    // stored when the program has run to its end.
    nextField = 0;
    return Run(sn, [&](Session& s) { nextField = RunFieldProgram(s, h, fid, true); });
}

Status EngRunFieldExitProgram(SessionNumber sn, RecordHandle h, uint32_t fid, uint32_t& nextField)
{
    nextField = 0;
    return Run(sn, [&](Session& s) { nextField = RunFieldProgram(s, h, fid, false); });
}

Status EngFormProgramStepG(SessionNumber sn, RecordHandle h, uint16_t)
{
    // Runs no program: the call succeeds for a handle to a data record and fails with kFatal for
    // another kind.
    return Run(sn, [&](Session& s) { DataRecord(s, h); });
}

}  // namespace eng
