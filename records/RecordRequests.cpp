// The record layer's plain-English requests: a record added with values,
// the current record changed or deleted, and the moves between records and
// fields, each carried out through the record commands so that the field
// in edit is stored and left as a command from the menu would.
#include "records/RecordEditDoc.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "records/BrowseCursor.h"
#include "records/ParsedRequest.h"
#include "records/RecordSetDoc.h"

#include <memory>

// Carries out a parsed request according to its kind: adds, updates and deletes are done in
// ExecuteRequest, and moves and form changes go on to RunRecordAction. Where a menu command exists
// the work goes through ExecuteCommand, so an edit in progress is ended in the same way as from
// the menu. Results start as a failure code and turn to 0 only after the last step, so a branch
// that stops early reports failure. StoreRequestValues writes the values and relies on its caller
// to have made the record ready for editing.
uint16_t cRecordEditDoc::ExecuteCommand(uint16_t command, uint32_t argument)
{
    return Guarded(recstatus::kOk, [&] { return DoRecordCommand(command, argument); });
}

// Goes through the database's fields and stores each text the request holds for them. An empty
// text means the request says nothing about that field, so a field cannot be blanked this way. The
// first refused field ends the loop, and fields stored before it are not undone here.
bool cRecordEditDoc::StoreRequestValues(const cParsedRequest& request)
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database)
        return false;
    const std::unique_ptr<cUpdateSpec> values = request.GetUpdateSpec();
    for (uint16_t index = 0, count = database->GetFieldCount(); index < count; ++index) {
        const eng::FieldId field = database->GetFieldIdAt(index);
        cString text;
        values->GetFieldText(field, text);
        // The cast through uint16_t keeps the upper half of the field number zero: an id of -1
        // becomes 65535, not 4294967295.
        if (text.Length() && StoreFieldValue(uint32_t(uint16_t(field)), 1, text.Text()) != recstatus::kOk)
            return false;
    }
    RedisplayRecord();
    return true;
}

uint16_t cRecordEditDoc::ExecuteRequest(cParsedRequest* request)
{
    if (!request)
        return kRequestNotApplicable;
    // Assumed until a branch proves otherwise; each early return below relies on this value.
    uint16_t result = kRequestFieldNotReached;
    Guarded(recstatus::kOk, [&]() -> uint16_t {
        switch (request->GetRequestKind()) {
        case eng::requestkind::kAdd: {
            if (ExecuteCommand(kCmdNewRecord) != recstatus::kOk || !Cursor() || !Cursor()->GetRecord())
                return 0;
            // Read before the values are stored, so that the editor can reopen on the field the
            // new record started in. Zero means there was none, and no editor is opened.
            const uint32_t field = records_.GetCurrentField();
            if (BeginRecordEdit(records_.GetCurrentPosition()) != recstatus::kOk || !StoreRequestValues(*request))
                return 0;
            if (field)
                OpenFieldEditor(field);
            result = 0;
            return 0;
        }
        case eng::requestkind::kUpdate: {
            // Remembered before the field is left, so the update can end with the user back in the
            // same field.
            uint32_t target = records_.GetCurrentField();
            if (ExecuteCommand(kCmdLeaveField) != recstatus::kOk)
                return 0;
            cEngineSession* session = GetSession();
            if (session && session->HasItemsOfKind(eng::rightsmask::kEditRecords) != 0)
                return 0;
            if (!Cursor() || Cursor()->GetMode() == cCursorMode::kNone)
                return 0;
            uint32_t named = 0;
            // A record without an enterable field can still take the values, so that status is let
            // through; other refusals are reported and end the update.
            const uint16_t entered = EnterRecord(records_.GetCurrentPosition(), named);
            if (entered != recstatus::kOk && entered != recstatus::kNoEnterableField) {
                ReportStatus(entered);
                return 0;
            }
            // With no field in use beforehand, the one EnterRecord named is opened at the end.
            if (!target)
                target = named;
            CloseFieldEditor();
            if (!StoreRequestValues(*request))
                return 0;
            // The current field changes only if its editor really opened.
            if (target && OpenFieldEditor(target) == 0)
                records_.SetCurrentField(target);
            result = 0;
            return 0;
        }
        case eng::requestkind::kDelete:
            if (ExecuteCommand(kCmdDeleteRecord) == recstatus::kOk)
                result = 0;
            return 0;
        case eng::requestkind::kRecordAction: result = RunRecordAction(*request); return 0;
        default: result = kRequestNotApplicable; return 0;
        }
    });
    return result;
}

uint16_t cRecordEditDoc::RunRecordAction(const cParsedRequest& request)
{
    const int16_t action = request.GetActionCode();
    const uint16_t flag = request.GetActionFlag();
    // Callers of a request learn only whether it was done, so the different command statuses
    // become one failure code.
    const auto done = [](uint16_t status) { return status == recstatus::kOk ? uint16_t(0) : kRequestFieldNotReached; };
    switch (action) {
    case eng::recordaction::kOpenForm: {
        const std::unique_ptr<cString> form = request.GetFormName();
        // A request without a form name counts as done, with the layout left as it is.
        return !form || SelectLayout(form->Text()) ? 0 : kRequestFormNotFound;
    }
    case eng::recordaction::kGoToField: {
        const auto specs = request.GetFieldSpecs();
        if (!specs || specs->empty())
            return kRequestFieldNotReached;
        return done(ExecuteCommand(kCmdGoToField, uint32_t(uint16_t(specs->front()->GetFieldId()))));
    }
    case eng::recordaction::kGoToRecord: {
        const int32_t number = request.GetNumber();
        // Requests count records from 1 and the command from 0, so record 5 is sent as 4. Numbers
        // below 1 are refused first, since 0 - 1 would turn into a huge unsigned position.
        return number < 1 ? kRequestFieldNotReached : done(ExecuteCommand(kCmdGoToRecord, uint32_t(number - 1)));
    }
    case eng::recordaction::kFirst:
    case eng::recordaction::kLast:
    case eng::recordaction::kPrevious:
    case eng::recordaction::kNext: break;
    default: return kRequestNotApplicable;
    }
    // Both tables are indexed by the action's distance from kFirst, so their order must follow the
    // action codes: first, last, previous, next.
    static constexpr uint16_t kRecordMoves[] = {kCmdFirstRecord, kCmdLastRecord, kCmdPreviousRecord, kCmdNextRecord};
    static constexpr uint16_t kFieldMoves[] = {kCmdFirstField, kCmdLastField, kCmdPreviousField, kCmdNextField};
    const size_t index = size_t(action - eng::recordaction::kFirst);
    if (flag == eng::recordaction::kFlagRecord)
        return done(ExecuteCommand(kRecordMoves[index]));
    if (flag != eng::recordaction::kFlagField)
        return kRequestNotApplicable;
    if (action == eng::recordaction::kPrevious || action == eng::recordaction::kNext) {
        // The field in edit is left first, its programs run.
        const uint32_t field = records_.GetCurrentField();
        if (ExecuteCommand(kCmdLeaveField) != recstatus::kOk)
            return kRequestFieldNotReached;
        // Previous and next are relative to the current field, so it is put back after leaving the
        // editor.
        records_.SetCurrentField(field);
        cEngineSession* session = GetSession();
        if (session && session->HasItemsOfKind(eng::rightsmask::kEditRecords) != 0)
            return kRequestFieldNotReached;
    }
    return done(ExecuteCommand(kFieldMoves[index]));
}
