// The record cycle of the record layer: loading and moving, beginning an
// edit, storing values, committing, adding, deleting, discarding, closing,
// and the reporting of the record statuses.
#include "records/RecordEditDoc.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/ErrorReporter.h"
#include "core/MenuManager.h"
#include "core/MeridianStatusBar.h"
#include "core/ControlsProvider.h"
#include "core/WaitCursor.h"
#include "documents/DatabaseDoc.h"
#include "documents/LayoutBox.h"
#include "documents/LayoutObject.h"
#include "documents/DocumentServices.h"
#include "documents/Protected.h"
#include "documents/TextBox.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/InputTemplate.h"
#include "engine/ResultSet.h"
#include "engine/SavedLayout.h"
#include "platform/kssel/CatchFrame.h"
#include "platform/ksscl/Application.h"
#include "records/BrowseCursor.h"
#include "records/EngineCalls.h"
#include "records/ProgramCalls.h"
#include "records/RecordCommands.h"
#include "records/RecordSetDoc.h"
#include "records/RecordStatus.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// The result is null without an application, and the boxes are then opened without an owner.
cWindow* BoxOwner()
{
    cApplication* application = GetApplication();
    return application ? application->GetActiveWindow() : nullptr;
}

cMeridianStatusBar* StatusBar()
{
    return DocumentServices().GetStatusBar();
}

void ClearFirstPane()
{
    if (cMeridianStatusBar* bar = StatusBar())
        bar->ClearPane1();
}

// The moves ask this to stay silent at either end of the set while a script drives them. A
// document whose database document is not a cDatabaseDoc counts as running none.
bool IsScriptRunning(const cMeridianDoc& document)
{
    const auto* database = dynamic_cast<const cDatabaseDoc*>(document.GetDatabaseDoc());
    return database && database->IsScriptRunning();
}

}  // namespace

// The record set must not be null, as it is dereferenced right here.
cRecordEditDoc::cRecordEditDoc(cRecordSetDoc* records, cEngineSession* session)
    : cMeridianViewDoc(records, session), records_(*records)
{
}

// The cursor can be null and can change while a command runs, so methods that call into the record
// set fetch it again afterwards, as DeleteRecord does, instead of holding the old pointer.
cBrowseCursor* cRecordEditDoc::Cursor() const
{
    return records_.GetCursor();
}

// Any answer other than Yes gives false.
bool cRecordEditDoc::Ask(uint16_t message, std::initializer_list<const char*> params, uint16_t style)
{
    return ShowTextBox<cQuestionBox>(BoxOwner(), kGroupRecordTexts, message, params, style) == kBoxAnswerYes;
}

void cRecordEditDoc::Stop(uint16_t message, std::initializer_list<const char*> params, int16_t group)
{
    ShowTextBox<cStopBox>(BoxOwner(), group, message, params);
}

// Runs engine work and turns exceptions into a record status. An engine error is mapped by the
// record set and shown here only if the mapping says kReportError; another exception is shown and
// gives the status the caller passed as failed.
uint16_t cRecordEditDoc::Guarded(uint16_t failed, const std::function<uint16_t()>& work)
{
    try {
        cCatchFrame frame;
        return work();
    } catch (const cEngineError& failure) {
        const uint16_t mapped = records_.MapEngineStatus(failure.GetStatus());
        if (mapped == recstatus::kReportError)
            ReportException(failure);
        return mapped;
    } catch (const cExceptionObject& failure) {
        ReportException(failure);
        return failed;
    }
}

// Turns the result of a lock call into a record status and tells the user why it failed. The
// outcome's status is returned whichever box was shown, so callers need only stop on a nonzero
// one.
uint16_t cRecordEditDoc::LockForChange(eng::Status status, bool entering, cEngineRecord* entered)
{
    const cLockOutcome outcome = LockOutcomeOf(status, entering);
    cString holder;
    // GetLockInfo fills the holder as part of the test and is asked only when another holds the
    // lock. With no holder known, the general message below is used.
    if (entered && status == eng::status::kLockedByOther && entered->GetLockInfo(holder).Length()) {
        cStopBox box(BoxOwner(), recmsg::kLockHeldBy, kGroupRecordTexts, kProgramCaptionString, kPlainStringGroup,
                     kBoxOk);
        box.GetText().Append(holder.Text());
        box.GetText().Append(cString(kGroupRecordTexts, recmsg::kLockHeldByEnd, GetAppResourceModule()).Text());
        box.Run();
    } else if (outcome.message)
        Stop(outcome.message);
    else if (outcome.status == recstatus::kOk)
        records_.UpdateStatusBar();
    return outcome.status;
}

// Called where CanCloseView refuses, so that the mode group shows record entry again, although the
// user has just picked another mode or tried to close.
void cRecordEditDoc::KeepRecordEntryButton()
{
    cAppToolDirector* director = DocumentServices().GetToolDirector();
    if (cToolBarItem* group = director ? director->FindItem(kToolModeGroup) : nullptr)
        group->SetSelection(int16_t(kToolRecordEntryMode));
}

// ---- Loading and moving -------------------------------------------------------

uint16_t cRecordEditDoc::LoadRecordAt(int32_t position, uint32_t field)
{
    cBrowseCursor* cursor = Cursor();
    if (!cursor)
        return recstatus::kNoRecord;
    const uint16_t status = cursor->GoTo(position);
    if (status != recstatus::kOk)
        return status;
    // Position and field change only once the cursor has arrived, so a failed load leaves the
    // user's place as it was.
    records_.SetCurrentPosition(position);
    records_.SetCurrentField(field);
    return recstatus::kOk;
}

// Writes the record being left, moves the cursor, and only then takes over the new position. The
// from position serves to bring the cursor back when the target does not exist.
uint16_t cRecordEditDoc::MoveToRecord(int32_t from, int32_t to)
{
    cBrowseCursor* cursor = Cursor();
    if (!cursor)
        return recstatus::kNoRecord;
    // In mode kNone there is no record to write, so the commit is skipped.
    if (cursor->GetMode() != cCursorMode::kNone) {
        const uint16_t status = CommitCurrentRecord();
        // A new record left with nothing in it for a stored one holds nothing
        // to keep: it goes without a word.
        if (status == recstatus::kBlankRecord && to >= 0 && uint32_t(to) < records_.CountRecords()) {
            // Letting a blank record go needs a target among the stored ones. With 10 records,
            // targets 0 to 9 drop it, while 10 or -1 return kBlankRecord and the user stays on it.
            cursor->Unlock();
            cursor->SetMode(cCursorMode::kNone);
        } else if (status != recstatus::kOk && status != recstatus::kNothingToDo) {
            return status;
        }
    }
    uint16_t status = cursor->GoTo(to);
    if (status == recstatus::kNoSuchRecord) {
        // The cursor goes back to where it was, but the caller still gets kNoSuchRecord, by which
        // MoveWithin recognizes the end of the set.
        cursor->GoTo(from);
        return status;
    }
    if (status != recstatus::kOk)
        return status;
    records_.SetCurrentPosition(to);
    // Field 0 stands for no current field; the field of the record just left is not carried over.
    records_.SetCurrentField(0);
    ClearFirstPane();
    ClearTextKeep();
    return recstatus::kOk;
}

// Only kNoSuchRecord is treated as the end of the set; a refused commit or a failed read goes back
// unchanged. A running script gets kOk and no message at the end, though the record has not moved.
uint16_t cRecordEditDoc::MoveWithin(int32_t target, uint16_t atEndStatus, uint16_t endMessage)
{
    cWaitCursor wait;
    const uint16_t status = MoveToRecord(records_.GetCurrentPosition(), target);
    if (status != recstatus::kNoSuchRecord)
        return status;
    if (IsScriptRunning(*this))
        return recstatus::kOk;
    ShowStatusMessage(endMessage);
    return atEndStatus;
}

uint16_t cRecordEditDoc::MoveFirst()
{
    // At position 0 the command ends before MoveToRecord, so changes to the first record are not
    // committed by it. Under a script the move is made all the same, and the commit with it.
    if (records_.GetCurrentPosition() == 0 && !IsScriptRunning(*this)) {
        ShowStatusMessage(recmsg::kAtFirst);
        return recstatus::kAtFirst;
    }
    cWaitCursor wait;
    return MoveToRecord(records_.GetCurrentPosition(), 0);
}

// There is no check against the count here: on position 9 of 10 records the target is 10, and the
// cursor's kNoSuchRecord tells that the end was reached.
uint16_t cRecordEditDoc::MoveNext()
{
    return MoveWithin(records_.GetCurrentPosition() + 1, recstatus::kNoSuchRecord, recmsg::kAtLast);
}

uint16_t cRecordEditDoc::MovePrevious()
{
    return MoveWithin(records_.GetCurrentPosition() - 1, recstatus::kAtFirst, recmsg::kAtLast);
}

uint16_t cRecordEditDoc::MoveLast()
{
    cWaitCursor wait;
    cBrowseCursor* cursor = Cursor();
    if (!cursor || cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kNoRecord;
    // The pending record must be written before GoToLast leaves it. Unlike in MoveToRecord, a
    // blank new record stops the command here and is reported.
    uint16_t status = CommitCurrentRecord();
    if (status != recstatus::kOk && status != recstatus::kNothingToDo) {
        ReportStatus(status);
        return status;
    }
    // Position and mode are read before GoToLast moves the cursor, because the test below asks
    // where the user stood.
    const int32_t before = records_.GetCurrentPosition();
    const bool wasStored = cursor->GetMode() == cCursorMode::kStored;
    status = cursor->GoToLast();
    if (status != recstatus::kOk)
        return status;
    const uint32_t count = records_.CountRecords();
    if (count == 0)
        return recstatus::kOk;
    // Positions start at 0, so 10 records give 9 as the last. A user already there on a stored
    // record gets the message; one on a new record goes on to LoadRecord.
    const int32_t last = int32_t(count) - 1;
    if (wasStored && before == last && !IsScriptRunning(*this)) {
        ShowStatusMessage(recmsg::kAtLast);
        return recstatus::kNoSuchRecord;
    }
    return LoadRecord(last);
}

// ---- Beginning an edit ----------------------------------------------------------

uint16_t cRecordEditDoc::RunRecordStepOn(cEngineRecord& record)
{
    // A failure of the step is reported here, before the caller sees the status.
    const uint16_t status = ProgramStatusOf(GuardedRecordStep(record));
    if (status != recstatus::kOk)
        ReportStatus(status);
    return status;
}

// Rights, cursor, position and lock are settled in that order before the record step runs, so the
// step works on a record that may be changed.
uint16_t cRecordEditDoc::BeginRecordEdit(int32_t position)
{
    cEngineSession* session = GetSession();
    if (session && session->HasItemsOfKind(eng::rightsmask::kEditRecords) != 0)
        return recstatus::kLockFailed;
    cBrowseCursor* cursor = Cursor();
    if (!cursor || cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kNoRecord;
    uint16_t status = cursor->GoTo(position);
    if (status != recstatus::kOk)
        return status;
    cEngineRecord& record = *cursor->GetRecord();
    // A record that already has a lock is not locked a second time.
    if (record.GetLockCount() == 0) {
        status = LockForChange(record.Lock(), false);
        if (status != recstatus::kOk)
            return status;
    }
    ClearTextKeep();
    return RunRecordStepOn(record);
}

uint16_t cRecordEditDoc::EditCurrentRecord()
{
    // The field is noted before the edit is accepted and set again afterwards, so that accepting
    // cannot lose the user's place.
    const uint32_t field = records_.GetCurrentField();
    if (const uint16_t status = AcceptCurrentEdit())
        return status;
    records_.SetCurrentField(field);
    cEngineSession* session = GetSession();
    if (session && session->HasItemsOfKind(eng::rightsmask::kEditRecords) != 0)
        return recstatus::kRefused;
    return BeginRecordEdit(records_.GetCurrentPosition());
}

// ---- Storing a value --------------------------------------------------------------

uint16_t cRecordEditDoc::StoreFieldValue(uint32_t field, uint16_t modified, const char* text)
{
    // The question of each value check, and the answer to No (or the stop).
    struct cValueCheck {
        uint16_t message;
        bool question;
        uint16_t refused;
    };
    // The engine's answers 1 to 6 pick the row at answer minus 1, so the order of the rows
    // matters. Answer 3 picks {113, false, 18}: message 113 is shown as a stop, and 18 is
    // returned.
    static constexpr cValueCheck kChecks[] = {
        {110, true, 16}, {112, true, 17}, {113, false, 18}, {120, false, 19}, {116, true, 20}, {117, true, 21},
    };
    if (field == 0)
        return recstatus::kLockFailed;
    // Return answers No: a value that fails a check is kept only on purpose.
    constexpr uint16_t kKeepOnlyOnPurpose = kBoxYesNo | kBoxDefaultButton2;
    cBrowseCursor* cursor = Cursor();
    if (!cursor)
        return recstatus::kNoRecord;
    cEngineRecord* record = cursor->GetRecord();
    if (!record)
        return recstatus::kOk;
    // The last argument is 0 on this first try. After a Yes the same value is sent again with 1.
    const uint16_t answer = record->StoreFieldValue(eng::FieldId(field), text, modified, 0);
    // An answer outside 1 to 6 has no row in the table. It is final and goes back as it is, with
    // the question flag cleared.
    if (answer < 1 || answer > 6) {
        records_.SetValueQuestionFlag(0);
        return answer;
    }
    // The flag is set before the box opens and stays set whatever the user answers; this method
    // clears it at a later store that raises no check.
    records_.SetValueQuestionFlag(1);
    const cValueCheck& check = kChecks[answer - 1];
    // Starting from the nonzero answer keeps a failure inside the protected part from passing as a
    // stored value.
    uint16_t result = answer;
    RunProtected(
        [&] {
            if (!check.question) {
                Stop(check.message);
                result = check.refused;
            } else if (Ask(check.message, {ValidationTextOf(eng::FieldId(field)).Text()}, kKeepOnlyOnPurpose)) {
                record->StoreFieldValue(eng::FieldId(field), text, modified, 1);
                result = recstatus::kOk;
            } else {
                result = check.refused;
            }
        });
    return result;
}

// Judges one character by itself, not the text it joins: \"1.5e3\" passes and so does \"--\",
// while \"x\" is refused in a number field. Other field types take everything, as does a call
// without a database or a field.
bool cRecordEditDoc::FieldTakes(uint32_t field, char character) const
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database || field == 0)
        return true;
    const uint16_t type = database->GetFieldType(eng::FieldId(field));
    if (type != eng::fieldtype::kNumber && type != eng::fieldtype::kMoney)
        return true;
    if ((character >= '0' && character <= '9') || std::string_view(" +-().,eE").find(character) != std::string_view::npos)
        return true;
    // A money field also takes the characters of the currency text. The length is bounded by the
    // array, so a text that fills it without an ending zero is not read past its end.
    eng::FormatBlock formats;
    return type == eng::fieldtype::kMoney && database->GetFieldSet(formats) == 0 &&
           std::string_view(formats.currency, strnlen(formats.currency, sizeof formats.currency)).find(character) !=
               std::string_view::npos;
}

// The text stands in an option record under the field's own id. Without such a record the result
// is empty, and the question is asked with an empty parameter.
cString cRecordEditDoc::ValidationTextOf(eng::FieldId field) const
{
    cString text;
    if (cEngineSession* session = GetSession())
        if (std::unique_ptr<cEngineRecord> texts = session->GetDatabase()->ReadOptionRecordB())
            texts->GetFieldText(field, text);
    return text;
}

// ---- Writing --------------------------------------------------------------------

uint16_t cRecordEditDoc::CommitCurrentRecord()
{
    if (!records_.IsUsable())
        return recstatus::kOk;
    cBrowseCursor* cursor = Cursor();
    if (!cursor)
        return recstatus::kNoRecord;
    cEngineRecord* record = cursor->GetRecord();
    // The lock marks a record that may have been changed. Without one there is nothing to write,
    // and the result is kOk without a store.
    if (cursor->GetMode() == cCursorMode::kNone || !record || record->GetLockCount() == 0)
        return recstatus::kOk;
    return Guarded(recstatus::kOk, [&]() -> uint16_t {
        // A new record with lock state 0 is blank. This comes before the checks, so an untouched
        // record is not refused for missing values, and callers can decide whether to drop it.
        if (cursor->GetMode() == cCursorMode::kNew && record->GetLockState() == 0)
            return recstatus::kBlankRecord;
        // Check, exit program and recalculation all come before Store, and each can stop the
        // commit, so nothing reaches the store after a refusal.
        if (CheckRecord(*record) != 0)
            return recstatus::kCheckFailed;
        uint32_t named = 0;
        const uint16_t status =
            RunRecordExitProgram(records_.GetCurrentPosition(), records_.GetCurrentField(), named);
        if (status != recstatus::kOk) {
            ReportStatus(status);
            return status;
        }
        // The exit program may name a field to go to; 0 leaves the current field alone. It takes
        // effect only after the program has succeeded.
        if (named)
            records_.SetCurrentField(named);
        // The calculated fields follow the values written, however the user
        // left the fields they are calculated from (a click on another row
        // leaves no field through its exit program).
        if (const uint16_t recalculated = RunRecordStepOn(*record))
            return recalculated;
        return cursor->Store();
    });
}

// The refused field is taken from the session's last error, so this must run while that error
// still belongs to the failed check. A field that is not shown, or whose editor does not open,
// leaves the user on no field.
void cRecordEditDoc::GoToRefusedField()
{
    cEngineSession* session = GetSession();
    const uint32_t field = session ? LastError(*session).detailA : 0;
    if (field && IsFieldShown(field) && OpenFieldEditor(field) == 0) {
        records_.SetCurrentField(field);
        return;
    }
    records_.SetCurrentField(0);
    PaintCurrentField();
}

// Commits for a command that leaves the record. A failed check is always reported and leads the
// user to the field; the status goes back unchanged, so the caller can stop.
uint16_t cRecordEditDoc::CommitForLeave()
{
    const uint16_t status = CommitCurrentRecord();
    if (status == recstatus::kCheckFailed) {
        ReportStatus(status);
        GoToRefusedField();
        return status;
    }
    // Other failures are reported here only while adding, and a blank record never is.
    if (status != recstatus::kOk && status != recstatus::kNothingToDo && status != recstatus::kBlankRecord &&
        records_.IsAdding())
        ReportStatus(status);
    return status;
}

uint16_t cRecordEditDoc::CanCloseView()
{
    // Without a cursor, or when the cursor says its record is stored, nothing is pending and the
    // view may close. The result is 1 to close and 0 to stay.
    cBrowseCursor* cursor = Cursor();
    if (!cursor || cursor->IsStored())
        return 1;
    if (AcceptCurrentEdit() != 0) {
        KeepRecordEntryButton();
        return 0;
    }
    cEngineRecord* record = cursor->GetRecord();
    // A new record with nothing in it is given up without a question, the same test that
    // CommitCurrentRecord uses for a blank one.
    if (!record || (cursor->GetMode() == cCursorMode::kNew && record->GetLockState() == 0))
        return 1;
    const uint16_t status = CommitCurrentRecord();
    switch (status) {
    case recstatus::kOk:
    case recstatus::kNothingToDo:
    case recstatus::kBlankRecord: return 1;
    // A failed check offers no discard: the user is led back to the field and the view stays open.
    case recstatus::kCheckFailed:
        ReportStatus(status);
        GoToRefusedField();
        KeepRecordEntryButton();
        return 0;
    // For a full disk no separate report is made here; the user goes straight to the discard
    // question.
    case recstatus::kAddDiskFull:
    case recstatus::kWriteDiskFull: break;
    default:
        // Whether adding or not, a record that could not be written is
        // never dropped without the user's word.
        ReportStatus(status);
        break;
    }
    // ReportStatus gives kGoOn only for a Yes. Mode kNone then marks the cursor as holding
    // nothing, so a later CommitCurrentRecord does not try to write the discarded record.
    if (ReportStatus(recstatus::kDiscardQuestion) == recstatus::kGoOn) {
        cursor->SetMode(cCursorMode::kNone);
        return 1;
    }
    KeepRecordEntryButton();
    return 0;
}

// ---- Adding -----------------------------------------------------------------------

uint16_t cRecordEditDoc::NewRecord()
{
    cEngineSession* session = GetSession();
    if (session && session->HasItemsOfKind(eng::rightsmask::kEditRecords) != 0)
        return recstatus::kRefused;
    // The record being left is written first. kBlankRecord also stops here, so asking for a new
    // record on a blank new one does not start another.
    uint16_t status = CommitCurrentRecord();
    if (status != recstatus::kOk && status != recstatus::kNothingToDo) {
        ReportStatus(status);
        return status;
    }
    records_.SetCurrentField(0);
    records_.CloseTextWindow();
    // StartNewRecord dereferences the cursor without a test of its own, so a missing one has to be
    // caught here.
    if (!Cursor())
        return recstatus::kNoRecord;
    status = StartNewRecord();
    if (status != recstatus::kOk)
        return status;
    // The cursor is fetched again, since StartNewRecord may have switched the record set to the
    // whole database.
    records_.SetCurrentPosition(Cursor()->GetPosition());
    records_.UpdateStatusBar();
    records_.UpdateNavigationCommands();
    return recstatus::kOk;
}

uint16_t cRecordEditDoc::StartNewRecord()
{
    cBrowseCursor& cursor = *Cursor();
    // The record being left moves from the cursor to the record set, which keeps it as the source
    // for DittoRecord and DittoField. With nothing to keep, the older copy is cleared, so that a
    // ditto does not bring back values from an earlier record.
    if (cursor.GetMode() != cCursorMode::kNone && cursor.GetRecord())
        records_.SetRecordCopy(cursor.ReleaseRecord());
    else
        records_.SetRecordCopy(nullptr);
    // While adding, the cursor makes the next new record directly. Otherwise the record set first
    // changes over to the whole database, guarded because that can raise an engine error.
    if (records_.IsAdding())
        return cursor.NewRecord();
    return Guarded(recstatus::kNoRecord, [&]() -> uint16_t {
        records_.UseWholeDatabase();
        return recstatus::kOk;
    });
}

uint16_t cRecordEditDoc::EnterForChange()
{
    cBrowseCursor* cursor = Cursor();
    if (!cursor || cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kNoRecord;
    // A lock count of 1 means the record has already been entered, so EnterRecord is not run a
    // second time.
    if (cursor->GetLockCount() == 1)
        return recstatus::kOk;
    cEngineSession* session = GetSession();
    if (session && session->HasItemsOfKind(eng::rightsmask::kEditRecords) != 0)
        return recstatus::kRefused;
    const uint32_t field = records_.GetCurrentField();
    uint32_t named = 0;
    const uint16_t status = EnterRecord(records_.GetCurrentPosition(), named);
    if (status != recstatus::kOk) {
        ReportStatus(status);
        return status;
    }
    // The field named on entering is opened only if it differs from the field the user was on and
    // is shown. If its editor does not open, the current field stays.
    if (named && named != field && IsFieldShown(named) && OpenFieldEditor(named) == 0)
        records_.SetCurrentField(named);
    return recstatus::kOk;
}

// The frame shared by DittoRecord and BlankRecord: it enters the record for change, runs the copy
// on it and shows the result.
uint16_t cRecordEditDoc::CopyIntoCurrentRecord(const std::function<void(cEngineRecord&)>& copy)
{
    cBrowseCursor* cursor = Cursor();
    if (!cursor || !cursor->GetRecord())
        return recstatus::kNoRecord;
    const uint32_t field = records_.GetCurrentField();
    // The editor is closed before the values under it change, and opened again on the same field
    // after the redisplay. If the record cannot be entered, it stays closed.
    CloseFieldEditor();
    if (const uint16_t status = EnterForChange())
        return status;
    copy(*cursor->GetRecord());
    RedisplayRecord();
    if (field && OpenFieldEditor(field) == 0)
        records_.SetCurrentField(field);
    return recstatus::kOk;
}

// The copy comes from StartNewRecord and stays with the record set, so the same record can be
// repeated into several new ones.
uint16_t cRecordEditDoc::DittoRecord()
{
    cEngineRecord* copy = records_.GetRecordCopy();
    if (!copy)
        return recstatus::kNoRecord;
    // Only the fields the user's rights let them see and change.
    return CopyIntoCurrentRecord([copy](cEngineRecord& current) { current.CopyVisibleFields(*copy); });
}

uint16_t cRecordEditDoc::BlankRecord()
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database || !records_.IsUsable())
        return recstatus::kOk;
    return CopyIntoCurrentRecord([this, database](cEngineRecord& current) {
        for (uint16_t index = 0; index < database->GetFieldCount(); ++index) {
            const eng::FieldId field = database->GetFieldIdAt(index);
            // Fields the user has no full right to, and hidden ones, keep their values, since the
            // user could not see or undo the change.
            if (database->GetFieldRight(field) != 0 || database->IsFieldHidden(field))
                continue;
            // A picture is emptied with an empty picture value and an ordinary field with an empty
            // text. Fields of a long value type that are not pictures are left as they are.
            if (IsPictureField(field))
                WriteFieldPicture(current, field, cPictureValue());
            else if (!database->IsLongValueType(database->GetFieldType(field)))
                current.SetFieldText(field, {});
        }
    });
}

// The position counts from 0. The edit is accepted here because PrepareCommand does not list this
// command.
uint16_t cRecordEditDoc::GoToRecordNumber(int32_t position)
{
    if (const uint16_t status = AcceptCurrentEdit())
        return status;
    CloseFieldEditor();
    records_.SetCurrentField(0);
    return MoveToRecord(records_.GetCurrentPosition(), position);
}

// Gives the first field in the shown order that can be entered, or the last one, by searching the
// reversed order. With fields 4, 7 and 9, of which 9 cannot be entered, the first is 4 and the
// last is 7. The result is 0 if none can be.
uint32_t cRecordEditDoc::EndEnterableField(bool last)
{
    std::vector<uint32_t> order = GetFieldOrder();
    if (last)
        std::reverse(order.begin(), order.end());
    cEngineSession* session = GetSession();
    for (uint32_t field : order)
        if (session && IsFieldEnterable(*session, field))
            return field;
    return 0;
}


// Repeats one field into the open editor, not into the record. With no copy, no field or no editor
// there is nothing to do, which counts as kOk.
uint16_t cRecordEditDoc::DittoField()
{
    cEngineRecord* copy = records_.GetRecordCopy();
    const uint32_t field = records_.GetCurrentField();
    if (!copy || !field || !HasFieldEditor() || !records_.IsUsable())
        return recstatus::kOk;
    // An open picture editor takes the picture of the copy; any other editor takes its text.
    if (GetPictureEditor())
        return InsertEditorPicture(ReadFieldPicture(*copy, field));
    cString text;
    copy->GetFieldText(eng::FieldId(field), text);
    InsertEditorText(text.Text());
    return recstatus::kOk;
}

// ---- Deleting ------------------------------------------------------------------------

uint16_t cRecordEditDoc::DeleteRecord(int32_t position)
{
    cBrowseCursor* cursor = Cursor();
    if (!cursor || cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kNoRecord;
    if (records_.CountRecords() == 0 && !records_.IsAdding())
        return recstatus::kEmptySet;
    // While adding, the record meant is the one on the cursor, so none is loaded by position.
    if (!records_.IsAdding())
        if (const uint16_t status = LoadRecord(position))
            return status;
    // The lock comes before the question, so the user is not asked about a record that another
    // holds.
    if (cursor->GetLockCount() != 1)
        if (const uint16_t status = LockForChange(cursor->LockCurrent(), false))
            return status;
    const uint32_t field = records_.GetCurrentField();
    uint16_t status = recstatus::kOk;
    bool answeredNo = false;
    // A failure while asking or deleting is reported, and the record is
    // given up as after a delete.
    RunProtected([&] {
        if (!Ask(recmsg::kDeleteQuestion))
            answeredNo = true;
        else
            status = DeleteConfirmed(position);
    });
    // After a No the user returns to the same field, and the cursor stays on the record.
    if (answeredNo) {
        records_.SetCurrentField(field);
        return recstatus::kCancelled;
    }
    records_.CloseTextWindow();
    // The cursor is fetched again after the delete. Mode kNone keeps a later commit from writing
    // the record that has just been given up.
    if ((cursor = Cursor()) != nullptr)
        cursor->SetMode(cCursorMode::kNone);
    const uint32_t left = records_.CountRecords();
    cResultSet* set = records_.GetResultSet();
    if (left == 0 && set && set->GetState() == 1)
        return recstatus::kEmptySet;
    // The record before the deleted one is shown: after position 4 that is 3. After position 0 it
    // is 0 again, now the record that followed.
    if (left > 0 && LoadRecord(position > 0 ? position - 1 : 0) == recstatus::kOk)
        records_.SetCurrentField(0);
    return status;
}

uint16_t cRecordEditDoc::DeleteConfirmed(int32_t position)
{
    CloseFieldEditor();
    records_.SetCurrentField(0);
    cBrowseCursor& cursor = *Cursor();
    // A record that was never stored has nothing to delete in the database; it goes when
    // DeleteRecord sets the cursor to kNone.
    if (cursor.GetMode() != cCursorMode::kStored)
        return recstatus::kOk;
    cEngineRecord* record = cursor.GetRecord();
    // The fetch only tests that the position still yields a record. The delete itself is done
    // through the cursor's own record.
    std::unique_ptr<cEngineRecord> probe = records_.GetResultSet()->FetchAt(uint32_t(position));
    if (!probe)
        return recstatus::kNoSuchRecord;
    return record->DeleteFromDatabase() == 0 ? recstatus::kOk : recstatus::kDeleteFailed;
}

// ---- Discarding changes -----------------------------------------------------------------

uint16_t cRecordEditDoc::CancelChanges()
{
    // The question comes before anything is touched, so a No leaves editor, lock and record as
    // they were.
    if (!Ask(recmsg::kCancelQuestion))
        return recstatus::kCancelled;
    cBrowseCursor* cursor = Cursor();
    if (!cursor)
        return recstatus::kNoRecord;
    // On a new record, discarding means starting over: the lock is given up, a fresh record is
    // made, and it is entered in the same way as the first. The field named on entering is not
    // used here.
    if (cursor->GetMode() == cCursorMode::kNew) {
        CloseFieldEditor();
        cursor->Unlock();
        cursor->NewRecord();
        uint32_t field = 0;
        const uint16_t status = EnterRecord(cursor->GetPosition(), field);
        if (status != recstatus::kOk) {
            ReportStatus(status);
            return status;
        }
        records_.SetCurrentField(0);
        PaintCurrentField();
        records_.UpdateStatusBar();
        records_.UpdateNavigationCommands();
        return recstatus::kOk;
    }
    // Unlocking and then fetching again brings back the stored values. A record without a lock was
    // not changed, so there only the editor closes, without its text being accepted.
    if (cursor->IsLocked() == 1) {
        CloseFieldEditor();
        cursor->Unlock();
        cursor->Refetch();
    } else {
        CloseFieldEditor();
    }
    records_.SetCurrentField(0);
    RedisplayRecord();
    return recstatus::kOk;
}

// ---- Statuses ----------------------------------------------------------------------------

uint16_t cRecordEditDoc::ReportCheckFailure(uint16_t code)
{
    // The last error is read before any box opens, as it holds the name of the refused field.
    // Without a session an empty error stands in, which leads to the general message.
    cEngineSession* session = GetSession();
    const eng::ErrorRecord error = session ? LastError(*session) : eng::ErrorRecord{};
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    const cString name = database && error.detailA ? database->GetFieldNameString(error.detailA) : cString();
    // For this status the user may let the value pass: Yes gives kGoOn and No gives kCancelled.
    // The other case only informs, and the code goes back unchanged.
    if (code == recstatus::kFieldQuestion)
        return Ask(173, {name.Text()}) ? recstatus::kGoOn : recstatus::kCancelled;
    // The field the engine named is named to the user, shown or not.
    if (error.status == eng::status::kFieldRefused && !name.IsEmpty())
        Stop(recmsg::kFieldRefusedNamed, {name.Text()});
    else
        Stop(recmsg::kValueRefused);
    return code;
}

// Shows a status in the way its report asks for. The result is the code itself, except after a
// question, where it is kGoOn for Yes and kCancelled for No; CanCloseView depends on this.
uint16_t cRecordEditDoc::ReportStatus(uint16_t code)
{
    if (code == recstatus::kOk)
        return recstatus::kOk;
    const cStatusReport report = StatusReportOf(code);
    uint16_t answer = code;
    RunProtected([&] {
        switch (report.reaction) {
        case cStatusReaction::kNothing: return;
        // Returning here leaves the protected part before ClearFirstPane, which is what keeps this
        // message standing in the status bar.
        case cStatusReaction::kKeptText: ShowStatusMessage(report.message); return;
        case cStatusReaction::kStatusText: ShowStatusMessage(report.message); break;
        case cStatusReaction::kStop:
        case cStatusReaction::kQuestion:
            // These two codes need the name of the field from the engine's error, so they pass by
            // the table's fixed message.
            if (code == recstatus::kCheckFailed || code == recstatus::kFieldQuestion)
                answer = ReportCheckFailure(code);
            else if (report.reaction == cStatusReaction::kQuestion)
                answer = Ask(report.message) ? recstatus::kGoOn : recstatus::kCancelled;
            else
                Stop(report.message, {}, report.group);
            break;
        }
        ClearFirstPane();
    });
    return answer;
}

void cRecordEditDoc::ShowStatusMessage(uint16_t number)
{
    ShowStatusText(cString(kGroupRecordTexts, number, GetAppResourceModule()));
}

void cRecordEditDoc::ShowStatusText(const cString& text)
{
    if (cMeridianStatusBar* bar = StatusBar())
        bar->SetPane1Text(text);
}

// The template stands in an option record under the field's own id. An empty result means that
// there is none, or no database or field to ask about.
cString cRecordEditDoc::GetFieldTemplate(uint32_t field)
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    cString pattern;
    if (!database || !field)
        return pattern;
    if (const std::unique_ptr<cEngineRecord> templates = database->ReadOptionRecordA())
        templates->GetFieldText(eng::FieldId(field), pattern);
    return pattern;
}

bool cRecordEditDoc::ShowTemplatePrompt(const cInputTemplate& shape)
{
    // A template without a single template character gives the user nothing to fill in, so a
    // message is shown in place of the prompt and false is returned.
    if (!shape.ContainsTemplateChar(shape.GetTemplate())) {
        ShowStatusMessage(recmsg::kTemplateUnusable);
        return false;
    }
    cString prompt(kGroupRecordTexts, recmsg::kTemplatePrompt, GetAppResourceModule());
    prompt.SubstituteParam(1, shape.GetTemplate().c_str());
    ShowStatusText(prompt);
    return true;
}

// Both codes mean that nothing was written and the user can still complete or correct the record.
uint16_t cRecordEditDoc::IsRetryStatus(uint16_t code)
{
    return code == recstatus::kCheckFailed || code == recstatus::kBlankRecord ? 1 : 0;
}

// ---- Commands, menus and the status bar ----------------------------------------------------

uint16_t cRecordEditDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdLayoutBox) {
        bool shown = false;
        cDatabaseDocBase* database = GetDatabaseDoc();
        const cString name = LayoutPickedInBox(database ? database->GetLayoutList() : nullptr, shown);
        if (!name.IsEmpty())
            RunProtected([&] { SelectLayout(name.Text()); });
        // The tool bar is updated even if no layout was picked or the change was refused, so the
        // box goes back to the name of the layout in use.
        UpdateToolBar(nullptr);
        return 1;
    }
    // The twin is looked up first, so the tool bar button opens the same dialog as the menu entry.
    // The dialog then calls DoRecordCommand with the number, which does not come back through
    // here.
    if (MenuTwinOf(command) == kCmdGoToRecord) {
        RunProtected([&] { AskAndGoToRecord(); });
        return 1;
    }
    if (MenuTwinOf(command) == kCmdGoToField) {
        RunProtected([&] { AskAndGoToField(); });
        return 1;
    }
    // kGoOn means that no record command took it, and the command goes on to the base class. Any
    // other status, a failure included, counts as handled.
    uint16_t status = recstatus::kGoOn;
    RunProtected([&] { status = DoRecordCommand(command, value); });
    if (status != recstatus::kGoOn)
        return 1;
    return cMeridianViewDoc::DoCommand(command, source, value);
}

// Lists the commands that leave or write the record and so need the open editor's value in it
// first. Commands not listed get kOk and see to the editor themselves if they have to.
uint16_t cRecordEditDoc::PrepareCommand(uint16_t command)
{
    switch (command) {
    case kCmdLeaveRecord:
    case kCmdCommitRecord:
    case kCmdNewRecord:
    case kCmdDeleteRecord:
    case kCmdFirstRecord:
    case kCmdLastRecord:
    case kCmdNextRecord:
    case kCmdPreviousRecord: return AcceptCurrentEdit();
    default: return recstatus::kOk;
    }
}

uint16_t cRecordEditDoc::MenuTwinOf(uint16_t command)
{
    // The tool bar's twins of the record commands, 0x4801 to 0x480C.
    static constexpr uint16_t kToolTwins[] = {kCmdNewRecord,   kCmdDeleteRecord, kCmdGoToField,  kCmdGoToRecord,
                                              kCmdFirstRecord, kCmdLastRecord,   kCmdNextRecord, kCmdPreviousRecord,
                                              kCmdFirstField,  kCmdLastField,    kCmdNextField,  kCmdPreviousField};
    // The base itself is no command, so the first twin has index 0. 0x4803 gives index 2, which is
    // kCmdGoToField; the order of the table must therefore follow the tool bar numbers.
    if (command > kToolRecordBase && command <= kToolRecordBase + std::size(kToolTwins))
        return kToolTwins[command - kToolRecordBase - 1];
    if (command == kCmdNextRecordTwin)
        return kCmdNextRecord;
    if (command == kCmdLastRecordTwin)
        return kCmdLastRecord;
    return command;
}

uint16_t cRecordEditDoc::DoRecordCommand(uint16_t command, uint32_t argument)
{
    command = MenuTwinOf(command);
    // The open editor's value goes into the record before the record is
    // left; a refused value keeps the user on the field.
    if (const uint16_t refused = PrepareCommand(command))
        return refused;
    // The position is noted to tell afterwards whether the record changed.
    const int32_t before = records_.GetCurrentPosition();
    const uint16_t status = RunRecordCommand(command, argument);
    // An editor left open would belong to the record before. New and delete are named because they
    // can end on the same position: deleting the record at 0 shows the next one, again at 0.
    if (status == recstatus::kOk &&
        (records_.GetCurrentPosition() != before || command == kCmdNewRecord || command == kCmdDeleteRecord))
        CloseFieldEditor();
    return status;
}

uint16_t cRecordEditDoc::RunRecordCommand(uint16_t command, uint32_t argument)
{
    // Reports the status and then refreshes the view, whether the command succeeded or not. The
    // status returned is the command's own, not the user's answer to a question.
    const auto refreshed = [this](uint16_t status) {
        ReportStatus(status);
        records_.RefreshView();
        return status;
    };
    const bool usable = records_.IsUsable();
    switch (command) {
    case kCmdLeaveRecord:
    case kCmdCommitRecord: return CommitForLeave();
    case kCmdLeaveField: return LeaveCurrentField();
    // NewRecord reports a refused commit itself, so this case only redisplays and does not report
    // a second time.
    case kCmdNewRecord: {
        const uint16_t status = NewRecord();
        RedisplayRecord();
        return status;
    }
    // Without a usable record set the command does nothing and gives 0, which counts as handled,
    // so it does not go on to the base class.
    case kCmdDeleteRecord: return usable ? refreshed(DeleteRecord(records_.GetCurrentPosition())) : 0;
    case kCmdFirstRecord: return usable ? refreshed(MoveFirst()) : 0;
    case kCmdLastRecord: return usable ? refreshed(MoveLast()) : 0;
    case kCmdNextRecord: return usable ? refreshed(MoveNext()) : 0;
    case kCmdPreviousRecord: return usable ? refreshed(MovePrevious()) : 0;
    case kCmdCancelChanges: return usable ? refreshed(CancelChanges()) : 0;
    case kCmdGoToRecord: return usable ? refreshed(GoToRecordNumber(int32_t(argument))) : 0;
    case kCmdDittoRecord: return DittoRecord();
    case kCmdBlankRecord: return BlankRecord();
    case kCmdDittoField: return DittoField();
    case kCmdEditRecord: return refreshed(EditCurrentRecord());
    case kCmdValueList: ShowValueList(); return recstatus::kOk;
    case kCmdFieldHelp: return usable ? ShowFieldHelp(records_.GetCurrentField(), 1) : 0;
    case kCmdRecordOptions: ShowRecordOptions(); return recstatus::kOk;
    case kCmdSwitchView: return records_.ShowTableView(!records_.IsTableViewCurrent());
    case kCmdTableView: return records_.ShowTableView(true);
    case kCmdFormView: return records_.ShowTableView(false);
    default: return recstatus::kGoOn;
    }
}

void cRecordEditDoc::UpdateCommands(cCommandState& target)
{
    RunProtected([&] {
        // The base class sets its states first, so that those of the record commands have the last
        // word.
        cMeridianViewDoc::UpdateCommands(target);
        ApplyRecordCommands(target, RecordCommandStateOf(*this));
        // The switch entry names the view it goes to: its second text in
        // the table view.
        if (auto* menus = dynamic_cast<cMenuManager*>(&target))
            menus->SetAlternateText(kCmdSwitchView, records_.IsTableViewCurrent() ? 1 : 0);
    });
}

void cRecordEditDoc::UpdateToolBar(cAppToolDirector* toolBar)
{
    cMeridianViewDoc::UpdateToolBar(toolBar);
    cDatabaseDocBase* database = GetDatabaseDoc();
    const cSavedLayout* current = database ? database->GetCurrentLayout() : nullptr;
    const cString name = current ? cString(current->GetName()) : cString();
    SelectLayoutInBox(database ? database->GetLayoutList() : nullptr, name, toolBar);
    // A null tool bar, as DoCommand passes, stands for the one of the application.
    cAppToolDirector* director = toolBar ? toolBar : DocumentServices().GetToolDirector();
    if (cToolBarItem* views = director ? director->FindItem(kToolViewGroup) : nullptr)
        views->SetSelection(int16_t(records_.IsTableViewCurrent() ? kCmdTableView : kCmdFormView));
    // The layout enabled every button it placed; the moves follow the position.
    records_.UpdateNavigationCommands();
}

// Gives 1 when the named layout is in use at the end, also when it already was, and 0 when the old
// one stays.
uint16_t cRecordEditDoc::SelectLayout(const char* name)
{
    cDatabaseDocBase* database = GetDatabaseDoc();
    cEngineSession* session = GetSession();
    if (!database || !session || !name)
        return 0;
    if (const cSavedLayout* current = database->GetCurrentLayout(); current && current->GetName() == name)
        return 1;
    // A refused value keeps the old layout, as its form still holds the field to be corrected.
    if (AcceptCurrentEdit() != recstatus::kOk)
        return 0;
    auto layout = std::make_unique<cSavedLayout>(*session);
    // The new layout is read and tested before the shown form is touched, so an unreadable one
    // leaves the old form in place.
    if (layout->ReadFromCatalog(name, 0, 0) != eng::status::kOk || !LayoutObjectOf(layout.get()))
        return 0;
    // The field is noted before the editor closes and passed to the new form.
    const uint32_t field = records_.GetCurrentField();
    CloseFieldEditor();
    LeaveShownForm();
    // The database document takes over the layout here. The old form must have been left by now,
    // and the fields are registered from the new layout before its form is shown.
    database->SetCurrentLayout(layout.release());
    records_.RegisterFormFields();
    ShowNewForm(field);
    return 1;
}

cMenuManager* cRecordEditDoc::UpdateMenus(cMenuManager* menus)
{
    cMeridianViewDoc::UpdateMenus(menus);
    if (menus)
        menus->SetGroupState(kGroupRecords, 1);
    return menus;
}

void cRecordEditDoc::UpdateStatusBar(cMeridianStatusBar*)
{
    records_.UpdateStatusBar();
}

// Both arguments are ignored: whether the document may close depends only on the pending record.
uint16_t cRecordEditDoc::CanClose(uint16_t, uint16_t)
{
    return CanCloseView();
}

// Reads from the record at the current position, so the result follows each move.
uint16_t cRecordEditDoc::GetFieldText(eng::FieldId field, cString& text)
{
    return records_.GetFieldText(records_.GetCurrentPosition(), field, text);
}
