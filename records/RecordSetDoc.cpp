// The record set document: its result set, cursor and view, the status
// bar's position and count, the movement commands, the field texts, and
// what an engine failure does to the set.
#include "records/RecordSetDoc.h"

#include "core/AppServices.h"
#include "core/ControlsProvider.h"
#include "core/MeridianStatusBar.h"
#include "core/WaitCursor.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/Protected.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "engine/ResultSet.h"
#include "engine/SavedLayout.h"
#include "layout/GraphicList.h"
#include "layout/LayoutFieldNavigator.h"
#include "platform/kssel/CatchFrame.h"
#include "records/BrowseCursor.h"
#include "records/EngineCalls.h"
#include "records/RecordEditMgrDoc.h"
#include "records/RecordEntryProgramHandler.h"
#include "records/RecordStatus.h"
#include "records/FormEditDoc.h"
#include "records/TableViewDoc.h"
#include "records/TextViewDlg.h"

namespace {

// Keeps the records that record entry shows: a result set, a cursor built on it, and one view,
// either form or table. Retrieves and adds replace set and cursor together, after which the view,
// status bar and tool buttons take their position, count and mode from here. Because the cursor is
// built on the set, the old cursor has to go before its set does. Engine failures pass through
// MapEngineStatus, which either notes a new state or abandons the set.
constexpr uint16_t kLongValueType = 128;

cString RecordText(uint16_t number)
{
    return cString(kGroupRecordTexts, number, GetAppResourceModule());
}

cString Decimal(uint32_t number)
{
    return cString(std::to_string(number).c_str());
}

void EnableTool(cAppToolDirector* director, uint16_t command, bool enabled)
{
    // Without a director, or without a tool for the command, nothing happens.
    if (cToolBarItem* item = director ? director->FindItem(command) : nullptr)
        item->SetState(enabled ? 1 : 0);
}

}  // namespace

// Only the value 1 asks for the table. The view itself is made in OpenDocument, which may still
// fall back to the form.
cRecordSetDoc::cRecordSetDoc(uint16_t startInTableView, cRecordEditMgrDoc* manager, cEngineSession* session)
    : cMeridianDoc(manager, session), manager_(manager), tableView_(startInTableView == 1)
{
}

// Takes things down from the outside in: windows and views first, then the handler, and the set
// last, after the cursor that reads it.
cRecordSetDoc::~cRecordSetDoc()
{
    textWindow_.reset();
    closedTextWindow_.reset();
    view_.reset();
    retired_.reset();
    // The session is cleared only if it still holds this document's handler, so one installed by
    // another document stays in place.
    if (cEngineSession* session = GetSession(); session && session->GetFormProgramHandler() == handler_.get()) {
        session->SetFormProgramHandler(nullptr);
        // The form's programs are record entry's: they go with it.
        if (cEngineDatabase* database = session->GetDatabase())
            database->RegisterFormFields({}, 0);
    }
    handler_.reset();
    cursor_.reset();
    recordCopy_.reset();
    set_.reset();
}

std::unique_ptr<cResultSet> cRecordSetDoc::NewSetForSpecs()
{
    cRetrieveSpec* retrieve = manager_ ? manager_->GetRetrieveSpec() : nullptr;
    cSortSpec* sort = manager_ ? manager_->GetSortSpec() : nullptr;
    cEngineSession* session = GetSession();
    cWaitCursor wait;
    // Both specs are needed; if either is missing, the set covers the whole database.
    if (retrieve && sort)
        return session->NewResultSetForSpecs(*retrieve, *sort);
    return session->NewWholeDatabaseResultSet();
}

// Builds set, cursor, view and program handler in that order, as each step uses earlier ones.
// Returns 1 when all were built and 0 when a step failed.
uint16_t cRecordSetDoc::OpenDocument()
{
    cEngineSession* session = GetSession();
    if (!session)
        return 0;
    const bool opened = RunProtected([&] {
        set_ = NewSetForSpecs();
        countedSet_ = nullptr;
        adding_ = false;
        cursor_ = std::make_unique<cBrowseCursor>(*session, set_.get(), 0);
        // The table shows the form's fields: a form without any starts in
        // the form view, whatever view was asked for.
        if (const cGraphicList* shown = ShownLayout(); !shown || FormFieldPrograms(*shown).empty())
            tableView_ = false;
        // NewView reads tableView_, so the fallback above has to be settled first.
        view_ = NewView();
        handler_ = std::make_unique<cRecordEntryProgramHandler>(*this, session);
        session->SetFormProgramHandler(handler_.get());
        RegisterFormFields();
    });
    if (!opened) {
        view_.reset();
        cursor_.reset();
        set_.reset();
        handler_.reset();
        return 0;
    }
    UpdateNavigationCommands();
    return 1;
}

void cRecordSetDoc::RegisterFormFields()
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database)
        return;
    const cGraphicList* layout = ShownLayout();
    const std::vector<cFormFieldProgram> programs = layout ? FormFieldPrograms(*layout) : std::vector<cFormFieldProgram>();
    std::vector<eng::FormFieldEntry> fields;
    // The entries only point at the program texts, so the programs vector must stay alive and
    // unchanged until the registration call returns.
    for (const cFormFieldProgram& field : programs)
        fields.push_back({eng::FieldId(field.field), 1, field.program.c_str()});
    // Without a layout this registers an empty list under number 0, the same call that clears a
    // form's programs.
    const eng::Status status = database->RegisterFormFields(fields, layout ? layout->GetRecordEntryNumber() : 0);
    if (status == eng::status::kOk)
        return;
    // Another form's programs must not run on this one.
    database->RegisterFormFields({}, 0);
    if (view_)
        view_->ReportStatus(status == eng::status::kNotPermitted ? recstatus::kRegisterRefused
                                                                 : recstatus::kRegisterFailed);
}

const cGraphicList* cRecordSetDoc::ShownLayout()
{
    const cDatabaseDocBase* owner = GetDatabaseDoc();
    // Null when there is no database document or when its current layout is not a graphic list;
    // callers have to check.
    return dynamic_cast<const cGraphicList*>(owner ? LayoutObjectOf(owner->GetCurrentLayout()) : nullptr);
}

std::unique_ptr<cRecordEditDoc> cRecordSetDoc::NewView()
{
    if (tableView_)
        return std::make_unique<cTableEditDoc>(this, GetSession());
    return std::make_unique<cFormEditDoc>(this, GetSession());
}

uint16_t cRecordSetDoc::ShowTableView(bool table)
{
    if (!view_ || table == tableView_)
        return recstatus::kOk;
    // The edit must be accepted before anything is taken down: a refusal returns its status and
    // leaves the present view in use.
    if (const uint16_t refused = view_->AcceptCurrentEdit())
        return refused;
    view_->CloseFieldEditor();
    view_->CloseDocument();
    tableView_ = table;
    // The new view is made first, then swapped in. The old one is kept in retired_, so code still
    // running in it stays valid; it is destroyed at the next switch or with this document.
    retired_ = std::exchange(view_, NewView());
    if (cDatabaseDocBase* database = GetDatabaseDoc())
        database->ActivateModeView(manager_);
    return recstatus::kOk;
}

void cRecordSetDoc::CloseDocument()
{
    CloseTextWindow();
    if (view_)
        view_->CloseDocument();
}

cTextViewWindow& cRecordSetDoc::OpenTextWindow()
{
    // A window closed earlier can be freed here, outside its own close call.
    closedTextWindow_.reset();
    if (!textWindow_) {
        // The callback runs ForgetTextWindow when the window closes, which empties textWindow_, so
        // the next call here makes a new window.
        textWindow_ = std::make_unique<cTextViewWindow>(nullptr, [this] { ForgetTextWindow(); });
        textWindow_->ResetText();
        textWindow_->Open();
    }
    return *textWindow_;
}

void cRecordSetDoc::CloseTextWindow()
{
    if (textWindow_)
        textWindow_->Close();
}

void cRecordSetDoc::ForgetTextWindow()
{
    // This is reached from the window's own callback, so the window is moved aside, not destroyed
    // while its code is running.
    closedTextWindow_ = std::move(textWindow_);
}

cMeridianDoc* cRecordSetDoc::GetActiveDocument()
{
    return view_ ? static_cast<cMeridianDoc*>(view_.get()) : this;
}

uint16_t cRecordSetDoc::CanClose(uint16_t reason, uint16_t ask)
{
    // Without a view there is no edit to ask about, and closing is allowed.
    return view_ ? view_->CanClose(reason, ask) : 1;
}

void cRecordSetDoc::Redraw()
{
    if (view_)
        view_->RedisplayRecord();
}

uint16_t cRecordSetDoc::ExecuteRequest(cParsedRequest* request)
{
    return view_ ? view_->ExecuteRequest(request) : cMeridianDoc::ExecuteRequest(request);
}

// ---- The records -------------------------------------------------------------------

uint16_t cRecordSetDoc::RunRetrieve(uint16_t report)
{
    if (adding_)
        recordCopy_.reset();
    // The old records are released before the new set is requested, so a failed retrieve does not
    // bring them back.
    cursor_.reset();
    set_.reset();
    std::unique_ptr<cResultSet> fresh;
    try {
        cCatchFrame frame;
        fresh = NewSetForSpecs();
    } catch (const cEngineError& failure) {
        // Leaves a cursor without a set, so that later code finds an empty cursor and not a null
        // pointer.
        cursor_ = std::make_unique<cBrowseCursor>(*GetSession());
        if (failure.GetStatus() == eng::status::kNoMemory && view_)
            view_->CloseFieldEditor();
        // MapEngineStatus also changes the state or abandons the set, and the order of this
        // condition means it is called only when report is non-zero.
        if (report && MapEngineStatus(failure.GetStatus()) == recstatus::kReportError)
            ReportException(failure);
        return recstatus::kCancelled;
    }
    // A successful retrieve makes an abandoned or unusable document work again.
    if (state_ == cRecordSetState::kAbandoned || state_ == cRecordSetState::kSetUnusable)
        state_ = cRecordSetState::kNormal;
    adding_ = false;
    SetResultSet(std::move(fresh));
    return recstatus::kOk;
}

// Takes ownership of the set and starts at its first record. A null set leaves an empty cursor,
// and the view is not asked to load anything.
void cRecordSetDoc::SetResultSet(std::unique_ptr<cResultSet> set)
{
    RunProtected([&] {
        cursor_.reset();
        set_ = std::move(set);
        // A new set can be allocated at the old one's address, so comparing pointers in
        // DatabaseCount is not enough; clearing this forces a fresh count.
        countedSet_ = nullptr;
        position_ = 0;
        field_ = 0;
        if (!set_) {
            cursor_ = std::make_unique<cBrowseCursor>(*GetSession());
            return;
        }
        cursor_ = std::make_unique<cBrowseCursor>(*GetSession(), set_.get(), 0);
        if (view_)
            view_->LoadRecordAt(0, 0);
    });
}

// Switches to the whole database for adding. Set and cursor are built in locals first, so an
// engine failure thrown on the way leaves the present records untouched.
void cRecordSetDoc::UseWholeDatabase()
{
    cEngineSession& session = *GetSession();
    std::unique_ptr<cResultSet> whole;
    {
        cWaitCursor wait;
        whole = session.NewWholeDatabaseResultSet();
    }
    std::unique_ptr<cBrowseCursor> fresh = cBrowseCursor::ForNewRecord(session, *whole);
    // The cursor is replaced before the set, so the old cursor is gone before the set it reads is
    // destroyed.
    cursor_ = std::move(fresh);
    set_ = std::move(whole);
    countedSet_ = nullptr;
    adding_ = true;
}

uint16_t cRecordSetDoc::RefreshView()
{
    if (view_)
        view_->RedisplayRecord();
    UpdateStatusBar();
    UpdateNavigationCommands();
    return 0;
}

uint16_t cRecordSetDoc::ShowCurrentField()
{
    if (view_)
        view_->PaintCurrentField();
    return 0;
}

void cRecordSetDoc::UpdateNavigationCommands()
{
    cAppToolDirector* director = DocumentServices().GetToolDirector();
    if (!director)
        return;
    EnableTool(director, kCmdSortSpec, !adding_);
    const auto setMoves = [&](bool back, bool forward) {
        EnableTool(director, kCmdPreviousRecord, back);
        EnableTool(director, kCmdFirstRecord, back);
        EnableTool(director, kCmdNextRecord, forward);
        EnableTool(director, kCmdLastRecord, forward);
    };
    if (!set_) {
        setMoves(false, false);
        return;
    }
    const uint32_t count = CountRecords();
    if (count == 0) {
        setMoves(false, false);
    } else {
        // Until the set is final, its count may still grow. With 10 records counted and position
        // 9, Next stays enabled while the set is unfinished, and is disabled once it is final
        // because 9 < 9 is false.
        const bool final = set_->GetState() != 0 || adding_;
        // The count is at least 1 in this branch, so count - 1 cannot wrap around.
        setMoves(position_ != 0, !final || uint32_t(position_) < count - 1);
    }
    EnableTool(director, kCmdDeleteRecord, GetCurrentRecordMode() != cCursorMode::kNone);
}

// Turns an engine status into a record status and applies its effect on the set. When the set is
// abandoned, AbandonResultSet sets the state itself.
uint16_t cRecordSetDoc::MapEngineStatus(eng::Status status)
{
    const cEngineStatusOutcome outcome = EngineStatusOutcomeOf(status);
    if (outcome.abandon) {
        AbandonResultSet();
        return outcome.result;
    }
    state_ = outcome.state;
    return outcome.result;
}

void cRecordSetDoc::AbandonResultSet()
{
    // The redisplay below can meet another engine failure and lead back here; this check ends the
    // repeat.
    if (state_ == cRecordSetState::kAbandoned)
        return;
    cursor_ = std::make_unique<cBrowseCursor>(*GetSession());
    set_.reset();
    recordCopy_.reset();
    position_ = 0;
    field_ = 0;
    adding_ = false;
    // Set before the view and status bar are refreshed, so they already find the set abandoned.
    state_ = cRecordSetState::kAbandoned;
    if (view_)
        view_->RedisplayRecord();
    UpdateStatusBar();
    UpdateNavigationCommands();
}

uint32_t cRecordSetDoc::CountRecords() const
{
    // The leading colons pick the free function; without them the name would mean this method.
    return set_ ? ::CountRecords(*set_) : 0;
}

cCursorMode cRecordSetDoc::GetCurrentRecordMode() const
{
    return cursor_ ? cursor_->GetMode() : cCursorMode::kNone;
}

void cRecordSetDoc::SetRecordCopy(std::unique_ptr<cEngineRecord> copy)
{
    // A copy that still holds its single lock is unlocked before it is let go. Passing null just
    // drops the present copy.
    if (recordCopy_ && recordCopy_->GetLockCount() == 1)
        recordCopy_->Unlock();
    recordCopy_ = std::move(copy);
}

// ---- Fields -----------------------------------------------------------------------------

uint16_t cRecordSetDoc::GetFieldText(int32_t position, uint32_t field, cString& text)
{
    // A single blank is the answer when there is no set, field, cursor or record; an unusable
    // document gives an empty text instead. Both return kOk.
    text.Assign(" ");
    if (!IsUsable()) {
        text.Assign("");
        return recstatus::kOk;
    }
    if (!set_ || !field || !cursor_)
        return recstatus::kOk;
    // The cursor is shared, so reading another row's text moves it; code that needs the current
    // record must go to position_ again.
    if (const uint16_t status = cursor_->GoTo(position))
        return status;
    if (cEngineRecord* record = cursor_->GetRecord())
        GetRecordFieldText(*record, field, text);
    return recstatus::kOk;
}

void cRecordSetDoc::GetRecordFieldText(cEngineRecord& record, uint32_t field, cString& text)
{
    cEngineDatabase* database = GetSession()->GetDatabase();
    // Long values are not shown themselves: a fixed text marks that one exists, and an empty text
    // that none does.
    if (database && database->GetFieldType(eng::FieldId(field)) == kLongValueType)
        text.Assign(record.HasLongValue(eng::FieldId(field)) ? RecordText(recmsg::kLongValueText).Text() : "");
    else
        record.GetFieldTextInto(eng::FieldId(field), text);
}

uint16_t cRecordSetDoc::GetCurrentFieldText(uint32_t field, cString& text)
{
    if (!IsUsable()) {
        text.Assign("");
        return recstatus::kOk;
    }
    return GetFieldText(position_, field, text);
}

void cRecordSetDoc::AssignFieldFromProgram(uint32_t field, const char*)
{
    // The engine has stored the value; the view shows the record again.
    if (view_ && view_->IsFieldShown(field))
        view_->RedisplayRecord();
}

// ---- Status bar -------------------------------------------------------------------------

cString cRecordSetDoc::PositionText()
{
    if (!set_)
        return cString(" ");
    const uint32_t count = CountRecords();
    const bool hasRecord = cursor_ && cursor_->GetRecord();
    // No records found is said only if the database has some; an empty database shows a blank.
    if (count == 0 && !hasRecord)
        return CountAllRecords(*GetSession()) > 0 ? RecordText(recmsg::kNoRecordsFound) : cString(" ");
    cString text = RecordText(recmsg::kPosition);
    // Positions count from 0 inside and from 1 on the bar, so position 4 shows as 5.
    text.SubstituteParam(1, Decimal(uint32_t(position_) + 1));
    const bool newRecord = GetCurrentRecordMode() == cCursorMode::kNew;
    // A new record is not in the count yet and is added to it: with 10 records stored, the total
    // reads 11. While the set is unfinished, a text takes the place of the total.
    if (set_->GetState() != 0 || adding_)
        text.SubstituteParam(2, Decimal(count + (newRecord ? 1 : 0)));
    else
        text.SubstituteParam(2, RecordText(recmsg::kCountPending));
    return text;
}

cString cRecordSetDoc::DatabaseCountText()
{
    if (!set_)
        return cString();
    cString text = RecordText(recmsg::kDatabaseCount);
    text.SubstituteParam(1, Decimal(DatabaseCount()));
    return text;
}

uint32_t cRecordSetDoc::DatabaseCount()
{
    // The engine counts the whole database row by row, so the count is
    // taken again only when the records shown change: another set, or this
    // set's count changed by an add or a delete.
    const uint32_t shown = CountRecords();
    if (!countedSet_ || countedSet_ != set_.get() || countedShown_ != shown) {
        databaseCount_ = CountAllRecords(*GetSession());
        countedSet_ = set_.get();
        countedShown_ = shown;
    }
    return databaseCount_;
}

void cRecordSetDoc::UpdateStatusBar(cMeridianStatusBar*)
{
    // The bar passed in is not used; the update finds the bar through the document services.
    UpdateStatusBar();
}

void cRecordSetDoc::UpdateStatusBar()
{
    cMeridianStatusBar* bar = DocumentServices().GetStatusBar();
    // In message mode the bar's text is left alone.
    if (!bar || bar->IsInMessageMode())
        return;
    // The texts need counts from the engine, which can fail, so they are made under protection.
    RunProtected([&] {
        bar->SetPane2Text(PositionText());
        const cString count = DatabaseCountText();
        if (count.Length())
            bar->SetPane3Text(count);
        else
            bar->ClearPane3();
    });
}
