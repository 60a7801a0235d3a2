// Field movement and form programs of the record layer: entering a record
// with its entry program, the entry and exit programs of fields with the
// redirections they ask for, the record step around field exits as the two
// record options place it, and the search for a field the user may enter.
//
// Every walk that follows redirections keeps the fields it has seen: a
// field seen twice ends the walk with status 13, so programs that name
// each other cannot keep the cursor moving.
#include "records/RecordEditDoc.h"

#include "core/MeridianStatusBar.h"
#include "documents/DocumentServices.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "records/BrowseCursor.h"
#include "records/EngineCalls.h"
#include "records/ProgramCalls.h"
#include "records/RecordSetDoc.h"
#include "records/RecordStatus.h"

#include <algorithm>
#include <set>

namespace {

// A field program's status: "no program" is nothing to run.
uint16_t FieldProgramStatusOf(eng::Status status, uint32_t& named)
{
    // Callers follow a non-zero name, so a field without a program has to leave 0 here as well as
    // report success.
    if (status == eng::status::kNoProgram) {
        named = 0;
        return recstatus::kOk;
    }
    return ProgramStatusOf(status);
}

}  // namespace

bool cRecordEditDoc::HasFieldEntry(uint32_t field)
{
    const std::vector<uint32_t> order = GetFieldOrder();
    return field && std::find(order.begin(), order.end(), field) != order.end();
}

// Does not go round: in an order of 4, 7, 9 the field after 7 is 9, while 9 itself or a field
// missing from the order gives 0.
uint32_t cRecordEditDoc::FieldAfter(uint32_t field)
{
    const std::vector<uint32_t> order = GetFieldOrder();
    auto at = std::find(order.begin(), order.end(), field);
    return at == order.end() || at + 1 == order.end() ? 0 : *(at + 1);
}

uint32_t cRecordEditDoc::FirstField()
{
    const std::vector<uint32_t> order = GetFieldOrder();
    return order.empty() ? 0 : order.front();
}

uint16_t cRecordEditDoc::GetInitialField(uint32_t& field)
{
    field = 0;
    return recstatus::kOk;
}

// Runs one field's entry program on the record at the position and hands back the field it names,
// or 0; following that name is left to the callers. Without a record the status is kNoRecord,
// where RunFieldExitPrograms succeeds.
uint16_t cRecordEditDoc::RunFieldEntryProgram(int32_t position, uint32_t field, uint32_t& next)
{
    next = 0;
    if (field == 0)
        return recstatus::kOk;
    cBrowseCursor* cursor = Cursor();
    if (!cursor || cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kNoRecord;
    if (const uint16_t status = cursor->GoTo(position))
        return status;
    return FieldProgramStatusOf(GuardedFieldEntryProgram(*cursor->GetRecord(), field, next), next);
}

// Hands back the last field entered, not 0: if 4 names 7 and 7 names nothing, next ends as 7. If 7
// names 4 again, next is 0 and the status kFieldLoop. Whether the user may enter the result is not
// asked here.
uint16_t cRecordEditDoc::RunFieldEntryChain(int32_t position, uint32_t field, uint32_t& next)
{
    std::set<uint32_t> visited;
    next = field;
    while (next) {
        const uint32_t entered = next;
        if (!visited.insert(entered).second) {
            next = 0;
            return recstatus::kFieldLoop;
        }
        const uint16_t status = RunFieldEntryProgram(position, entered, next);
        if (status != recstatus::kOk)
            return status;
        if (!next) {
            next = entered;
            break;
        }
    }
    return recstatus::kOk;
}

// next receives the field where the redirections end, not the one the exit program names:
// exitThenChain runs the named field's entry programs at once. The first part to fail ends the
// work, so with afterExit at 1 a failing exit program keeps the step from running, and otherwise a
// failing step keeps the exit program from running.
uint16_t cRecordEditDoc::RunFieldExitPrograms(int32_t position, uint32_t field, uint32_t& next)
{
    cEngineSession* session = GetSession();
    const cRecordOptions options = session ? GetRecordOptions(*session) : cRecordOptions{};
    next = 0;
    if (field == 0)
        return recstatus::kOk;
    if (cMeridianStatusBar* bar = DocumentServices().GetStatusBar())
        bar->ClearPane1();
    cBrowseCursor* cursor = Cursor();
    if (!cursor || cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kOk;
    if (const uint16_t status = cursor->GoTo(position))
        return status;
    cEngineRecord& record = *cursor->GetRecord();
    const auto exitThenChain = [&]() -> uint16_t {
        uint32_t named = 0;
        if (const uint16_t status = FieldProgramStatusOf(GuardedFieldExitProgram(record, field, named), named))
            return status;
        return named ? RunFieldEntryChain(position, named, next) : recstatus::kOk;
    };
    const auto step = [&] { return ProgramStatusOf(GuardedRecordStep(record)); };
    const bool stepRuns = GetRecordSet().GetModifiedFlag() && options.runStep == 1;
    if (!stepRuns)
        return exitThenChain();
    if (options.afterExit == 1) {
        if (const uint16_t status = exitThenChain())
            return status;
        return step();
    }
    if (const uint16_t status = step())
        return status;
    return exitThenChain();
}

// next comes in as the caller's proposal, or 0 for none, and on success goes out as a field the
// user may enter. A field named by an exit program beats the proposal; with neither, next stays 0.
uint16_t cRecordEditDoc::LeaveField(int32_t position, uint32_t field, uint32_t& next)
{
    uint32_t named = 0;
    if (const uint16_t status = RunFieldExitPrograms(position, field, named))
        return status;
    if (named) {
        next = named;
    } else if (next == 0) {
        return recstatus::kOk;
    } else {
        // A loop among the proposal's entry programs leaves chained at 0, and the proposal then
        // stands.
        uint32_t chained = 0;
        RunFieldEntryChain(position, next, chained);
        if (chained)
            next = chained;
    }
    cEngineSession* session = GetSession();
    if (HasFieldEntry(next) && session && IsFieldEnterable(*session, next))
        return recstatus::kOk;
    const uint32_t proposed = next;
    next = 0;
    const uint16_t status = FollowFieldChain(position, proposed, next);
    if (status != recstatus::kOk)
        next = 0;
    return status;
}

// A field that LeaveField settles on is returned as it is, its entry programs already run. One
// found by the search below still needs them, so the closing loop runs them and makes the field
// current.
uint16_t cRecordEditDoc::AdvanceField(uint32_t field, uint32_t& next)
{
    const int32_t position = GetRecordSet().GetCurrentPosition();
    if (field) {
        const uint16_t status = LeaveField(position, field, next);
        if (status != recstatus::kOk && status != recstatus::kNoEnterableField)
            return status;
    }
    if (next)
        return recstatus::kOk;
    if (const uint16_t status = NextEnterableField(position, field, next))
        return status;
    if (next == 0)
        return recstatus::kOk;
    std::set<uint32_t> visited;
    // Should City name Notes and Notes name City, both become current in turn, then City is met
    // again and the walk ends with next naming Notes.
    for (uint32_t reached = next; reached;) {
        if (!visited.insert(reached).second)
            return recstatus::kFieldLoop;
        GetRecordSet().SetCurrentField(reached);
        next = reached;
        // reached goes in by value and comes back by reference, so the loop goes on with the field
        // named and ends when there is none.
        RunFieldEntryProgram(position, reached, reached);
    }
    return recstatus::kOk;
}

// Goes round and tries the given field last: in an order of four, starting from index 1, the
// indexes tried are 2, 3, 0 and 1. Finding nothing leaves next at 0 with status kOk, so callers
// test next.
uint16_t cRecordEditDoc::NextEnterableField(int32_t, uint32_t field, uint32_t& next)
{
    next = 0;
    cEngineSession* session = GetSession();
    const std::vector<uint32_t> order = GetFieldOrder();
    if (!session || order.empty())
        return recstatus::kOk;
    auto at = std::find(order.begin(), order.end(), field);
    size_t index = at == order.end() ? 0 : size_t(at - order.begin()) + 1;
    std::set<uint32_t> visited;
    for (;; ++index) {
        const uint32_t candidate = order[index % order.size()];
        if (!visited.insert(candidate).second)
            return recstatus::kOk;
        if (IsFieldEnterable(*session, candidate)) {
            next = candidate;
            return recstatus::kOk;
        }
    }
}

// Walks to a field the user may enter, letting programs steer. A field outside the order can pass
// on just through its exit programs, and if they name nothing the walk ends with
// kNoEnterableField.
uint16_t cRecordEditDoc::FollowFieldChain(int32_t position, uint32_t field, uint32_t& next)
{
    cEngineSession* session = GetSession();
    std::set<uint32_t> visited;
    bool first = true;
    for (uint32_t f = field; f;) {
        if (!visited.insert(f).second) {
            next = 0;
            return recstatus::kFieldLoop;
        }
        // LeaveField and EnterRecord have run the starting field's entry programs before coming
        // here, so just the fields reached later have theirs run.
        if (!first) {
            uint32_t named = 0;
            if (const uint16_t status = RunFieldEntryProgram(position, f, named))
                return status;
            if (named) {
                f = named;
                continue;
            }
        }
        first = false;
        if (!HasFieldEntry(f)) {
            uint32_t after = 0;
            if (const uint16_t status = RunFieldExitPrograms(position, f, after))
                return status;
            f = after;
            continue;
        }
        if (session && IsFieldEnterable(*session, f)) {
            next = f;
            return recstatus::kOk;
        }
        uint32_t named = 0;
        cBrowseCursor* cursor = Cursor();
        if (cursor && cursor->GetRecord())
            if (const uint16_t status =
                    FieldProgramStatusOf(GuardedFieldExitProgram(*cursor->GetRecord(), f, named), named))
                return status;
        uint32_t enterable = 0;
        if (!named)
            NextEnterableField(position, f, enterable);
        // If nothing can be entered and no program names a field, an order of 4, 7 leads from 4 to
        // 7 by FieldAfter and back to 4 by FirstField; 4 is then seen twice and the walk ends with
        // kFieldLoop.
        f = named ? named : enterable ? enterable : FieldAfter(f) ? FieldAfter(f) : FirstField();
    }
    next = 0;
    return recstatus::kNoEnterableField;
}

uint16_t cRecordEditDoc::OpenEditorAtField(uint32_t field, uint32_t& target)
{
    if (const uint16_t accepted = AcceptCurrentEdit())
        return accepted;
    cEngineSession* session = GetSession();
    if (session && session->HasItemsOfKind(eng::rightsmask::kEditRecords) != 0)
        return recstatus::kRefused;
    if (const uint16_t status = ReachField(field, target))
        return status;
    // Closed after ReachField has succeeded, so that a failing program leaves the old editor open.
    CloseFieldEditor();
    return OpenFieldEditor(target);
}

// A record not yet held is entered with EnterRecord; in a held one the exit programs of the
// current field run instead. Field 0 asks for the field the record starts in. A failing program is
// reported here, so the caller can simply pass the status on.
uint16_t cRecordEditDoc::ReachField(uint32_t field, uint32_t& target)
{
    cRecordSetDoc& records = GetRecordSet();
    target = field;
    cBrowseCursor* cursor = records.GetCursor();
    if (!cursor || cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kNoRecord;
    const int32_t position = records.GetCurrentPosition();
    const uint32_t current = records.GetCurrentField();
    uint32_t named = 0;
    uint16_t status = recstatus::kOk;
    if (cursor->GetLockCount() != 1) {
        status = EnterRecord(position, named);
        if (status == recstatus::kOk && named && field)
            named = 0;  // the field asked for, not the one the record starts in
    } else if (current && current != target) {
        // The exit programs of the field left run; one that sends the caret
        // elsewhere wins.
        status = RunFieldExitPrograms(position, current, named);
    }
    if (status == recstatus::kOk && named && IsFieldShown(named))
        target = named;
    // Then the entry programs of the field reached; programs that send the
    // caret round a circle end the walk, the caret where it was.
    uint32_t reached = 0;
    if (status == recstatus::kOk && target != current)
        status = RunFieldEntryChain(position, target, reached);
    if (status != recstatus::kOk) {
        ReportStatus(status);
        return status;
    }
    if (reached && IsFieldShown(reached))
        target = reached;
    return recstatus::kOk;
}

// Unlike NextEnterableField this does not come back to the field itself: with nothing else
// enterable it gives 0.
uint32_t cRecordEditDoc::PreviousEnterableField(uint32_t field)
{
    const std::vector<uint32_t> order = GetFieldOrder();
    cEngineSession* session = GetSession();
    if (order.empty() || !session)
        return 0;
    const auto at = std::find(order.begin(), order.end(), field);
    const size_t start = at == order.end() ? 0 : size_t(at - order.begin());
    // From index 1 in an order of four, steps 1 to 3 try indexes 0, 3 and 2; a field missing from
    // the order gets one step more and tries 3, 2, 1 and 0. Adding twice the size keeps the
    // unsigned sum from going below zero: (1 + 8 - 2) % 4 is 3.
    for (size_t step = 1; step < order.size() + (at == order.end() ? 1 : 0); ++step) {
        const uint32_t candidate = order[(start + order.size() * 2 - step) % order.size()];
        if (candidate == field)
            break;
        if (IsFieldEnterable(*session, candidate))
            return candidate;
    }
    return 0;
}

uint16_t cRecordEditDoc::LeaveCurrentField()
{
    cRecordSetDoc& records = GetRecordSet();
    const uint32_t field = records.GetCurrentField();
    cBrowseCursor* cursor = Cursor();
    cEngineRecord* record = cursor ? cursor->GetRecord() : nullptr;
    // A new record that is not locked and has no text in the editor is left without accepting an
    // edit or running programs. A non-null record implies a cursor, so its mode can be asked for
    // here.
    if (field && record && records.IsAdding() && cursor->GetMode() == cCursorMode::kNew &&
        record->GetLockState() == 0 && !EditorHasText()) {
        CloseFieldEditor();
        records.SetCurrentField(0);
        PaintCurrentField();
        return recstatus::kOk;
    }
    if (!field)
        return recstatus::kOk;
    if (const uint16_t status = AcceptCurrentEdit())
        return status;
    CloseFieldEditor();
    // No field is proposed, so the current field becomes 0 unless a program names another.
    uint32_t next = 0;
    if (const uint16_t status = LeaveField(records.GetCurrentPosition(), field, next)) {
        ReportStatus(status);
        return status;
    }
    records.SetCurrentField(next);
    return recstatus::kOk;
}

// The field's programs come first, and a failure among them keeps the record's own exit program
// from running. A record whose lock count is not 1 runs neither and gives kNothingToDo.
uint16_t cRecordEditDoc::RunRecordExitProgram(int32_t position, uint32_t field, uint32_t& next)
{
    cBrowseCursor* cursor = Cursor();
    if (!cursor)
        return recstatus::kNoRecord;
    if (cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kOk;
    cEngineRecord* record = cursor->GetRecord();
    if (!record)
        return recstatus::kAtFirst;
    if (record->GetLockCount() != 1)
        return recstatus::kNothingToDo;
    if (const uint16_t status = RunFieldExitPrograms(position, field, next))
        return status;
    const eng::Status status = GuardedRecordExitProgram(*cursor->GetRecord());
    return status == eng::status::kNoProgram ? recstatus::kOk : ProgramStatusOf(status);
}

// The lock comes before the entry program, so a record that cannot be locked runs none. field is 0
// with status kOk when the program names no field. A loop among the entry programs followed here
// does fail, with kFieldLoop.
uint16_t cRecordEditDoc::EnterRecord(int32_t position, uint32_t& field)
{
    field = 0;
    cBrowseCursor* cursor = Cursor();
    if (!cursor || cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kNoRecord;
    if (const uint16_t status = cursor->GoTo(position))
        return status;
    uint16_t changed = 0;
    const eng::Status lock = cursor->Lock(changed);
    if (lock == 0 && changed)
        ShowStatusMessage(recmsg::kRecordChanged);
    if (const uint16_t status = LockForChange(lock, true, cursor->GetRecord()))
        return status;
    cEngineRecord& record = *cursor->GetRecord();
    uint32_t named = 0;
    const eng::Status entry = GuardedRecordEntryProgram(record, named);
    if (entry != 0 && entry != eng::status::kNoProgram)
        return ProgramStatusOf(entry);
    std::set<uint32_t> visited;
    while (named) {
        if (!visited.insert(named).second)
            return recstatus::kFieldLoop;
        uint32_t redirected = 0;
        if (const uint16_t status = RunFieldEntryProgram(position, named, redirected))
            return status;
        if (!redirected)
            break;
        named = redirected;
    }
    if (!named)
        return recstatus::kOk;
    cEngineSession* session = GetSession();
    if (HasFieldEntry(named) && session && IsFieldEnterable(*session, named)) {
        field = named;
        return recstatus::kOk;
    }
    // FollowFieldChain has set field to 0 in the two cases forgiven here: the record counts as
    // entered, just without a field to start in.
    const uint16_t status = FollowFieldChain(position, named, field);
    return status == recstatus::kFieldLoop || status == recstatus::kNoEnterableField ? recstatus::kOk : status;
}

// next comes in as a proposal, gives way to the field the record's entry program leads to, and is
// settled by LeaveField. With the lock count at 1 that entry program does not run again.
uint16_t cRecordEditDoc::EnterRecordAtField(int32_t position, uint32_t field, uint32_t& next)
{
    cBrowseCursor* cursor = Cursor();
    if (!cursor || cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kNoRecord;
    cursor->GoTo(position);
    if (cursor->GetLockCount() != 1) {
        uint32_t named = 0;
        const uint16_t status = EnterRecord(position, named);
        if (status != recstatus::kOk && status != recstatus::kNoEnterableField)
            return status;
        if (named)
            next = named;
    }
    return LeaveField(position, field, next);
}
