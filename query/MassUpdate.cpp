// Mass update: the manager of mode 5, the update document where the update
// programs are typed on the form, and the run that applies them.
#include "query/MassUpdate.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MessageBox.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/Protected.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/RecordCursor.h"
#include "engine/SavedSpec.h"
#include "engine/StringList.h"
#include "engine/Task.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Constants.h"
#include "query/Constants.h"
#include "query/MassOperations.h"
#include "query/QueryTexts.h"
#include "query/RetSortDoc.h"
#include "query/RetrieveProgHelper.h"
#include "query/SortSpecDlg.h"
#include "query/SpecOptionsDlg.h"
#include "records/Constants.h"
#include "records/ParsedRequest.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace query;

// ---- The manager -----------------------------------------------------------------

cMassUpdateDocMgr::cMassUpdateDocMgr(cDatabaseDocBase* database, cEngineSession* session)
    : cRetrieveMgrDoc(database, session)
{
}

// Defaulted here, not in the header, because the unique_ptr members need the complete types of the
// spec and the task to delete them.
cMassUpdateDocMgr::~cMassUpdateDocMgr() = default;

// The task keeps working on the saved spec it is given, so the spec is made and named first. Both
// exist before the base opens, so whatever the base's opening asks through GetRetrieveSpec or
// GetSortSpec finds a spec and not null.
uint16_t cMassUpdateDocMgr::OpenDocument()
{
    cEngineSession* session = GetSession();
    if (!session)
        ThrowNotAvailable();
    saved_ = std::make_unique<cSavedUpdateSpec>(*session);
    saved_->SetName(SpecialSpecName(msg::kUnsavedName).c_str());
    task_ = std::make_unique<cMassUpdateTask>(nullptr, *session, *saved_);
    return cRetrieveMgrDoc::OpenDocument();
}

// Null while there is no data document or it is of another type, so callers test the result before
// using it.
cUpdateModeDocument* cMassUpdateDocMgr::GetUpdateDocument() const
{
    return dynamic_cast<cUpdateModeDocument*>(GetDataDocument());
}

void cMassUpdateDocMgr::SetSortSpec(cSortSpec* spec)
{
    // The manager's own spec may come back as the argument. Without this test Clear would empty
    // the source before it is copied. The setter needs OpenDocument to have run, while the getter
    // answers null before that.
    if (!spec || spec == &saved_->GetSortSpec())
        return;
    saved_->GetSortSpec().Clear();
    saved_->GetSortSpec().CopySpecFrom(*spec);
}

cSortSpec* cMassUpdateDocMgr::GetSortSpec()
{
    return saved_ ? &saved_->GetSortSpec() : nullptr;
}

void cMassUpdateDocMgr::ConfigureSpecDocument()
{
    if (auto* spec = dynamic_cast<cRetSortDoc*>(GetSpecDocument()))
        spec->DisableCommand(kCmdRetrieveAgain);
}

void cMassUpdateDocMgr::SetupDialogButtons(cSortSpecDlg& dialog)
{
    dialog.OfferOwnerSort();
    dialog.SetItemText(kCmdOk, cString(kGroupSpecTexts, msg::kOwnerSortAccept, GetAppResourceModule()).Text());
}

// Works as SetSortSpec does: null and the manager's own spec are left alone, and any other spec
// replaces the contents of the held one. The object stays the same, so pointers handed out by
// GetRetrieveSpec remain good.
void cMassUpdateDocMgr::SetRetrieveSpec(cRetrieveSpec* spec)
{
    if (!spec || spec == &saved_->GetSpec())
        return;
    saved_->GetSpec().Clear();
    saved_->GetSpec().CopySpecFrom(*spec);
}

cRetrieveSpec* cMassUpdateDocMgr::GetRetrieveSpec()
{
    return saved_ ? &saved_->GetSpec() : nullptr;
}

uint16_t cMassUpdateDocMgr::ExecuteRequest(cParsedRequest* request)
{
    const uint16_t kind = request ? request->GetRequestKind() : 0;
    // A saved item run by name is taken only when its action code says it is an update; saved
    // items of other kinds go to the base with the rest. A null request has kind 0 here and goes
    // there too.
    const bool named = kind == eng::requestkind::kRunSaved && request->GetActionCode() == eng::saveditem::kUpdate;
    if (kind != eng::requestkind::kUpdate && !named)
        return cRetrieveMgrDoc::ExecuteRequest(request);
    // The update document must be the current one before it takes the request. If the retrieve
    // command does not bring it forward, the test below answers kRequestNotApplicable and the
    // specs are left untouched.
    if (!IsDataCurrent())
        DoCommand(kCmdRetrieve);
    cUpdateModeDocument* update = GetUpdateDocument();
    return update && IsDataCurrent() ? update->TakeRequest(*request) : uint16_t(kRequestNotApplicable);
}

void cMassUpdateDocMgr::RunOperation()
{
    if (cUpdateModeDocument* update = GetUpdateDocument())
        update->DoCommand(kCmdRunMassUpdate);
}

cMeridianDoc* cMassUpdateDocMgr::CreateDataDocument()
{
    return new cUpdateModeDocument(this);
}

// The flag set here lets RunChecked skip its own check of the retrieve spec. It is set after the
// base has taken the spec, so an exception from the base leaves the flag as it was.
void cMassUpdateDocMgr::TakeRetrieveSpec(cMeridianDoc* specDocument)
{
    cRetrieveMgrDoc::TakeRetrieveSpec(specDocument);
    if (cUpdateModeDocument* update = GetUpdateDocument())
        update->MarkRetrieveTaken();
}

// The spec document can refuse the close, but it is passed 0 for ask; the caller's value goes to
// the update document alone. With no update document the close is allowed.
uint16_t cMassUpdateDocMgr::CanClose(uint16_t reason, uint16_t ask)
{
    cMeridianDoc* spec = GetSpecDocument();
    if (spec && !spec->CanClose(reason, 0))
        return 0;
    cMeridianDoc* update = GetDataDocument();
    return update ? update->CanClose(reason, ask) : 1;
}

// ---- The update document -----------------------------------------------------------

cUpdateModeDocument::cUpdateModeDocument(cMassUpdateDocMgr* manager)
    : cSpecDoc(manager, manager->GetSession()), manager_(manager)
{
}

cUpdateModeDocument::~cUpdateModeDocument() = default;

cCatalogItem* cUpdateModeDocument::GetSavedSpec()
{
    return &manager_->GetSavedUpdateSpec();
}

cEngineSpec* cUpdateModeDocument::GetSpec()
{
    return &manager_->GetSavedUpdateSpec().GetUpdateSpec();
}

void cUpdateModeDocument::DescribeOptions(cString& text)
{
    const cModule* module = GetAppResourceModule();
    const cUpdateSpec& spec = manager_->GetSavedUpdateSpec().GetUpdateSpec();
    text.LoadResource(kGroupSpecTexts, msg::kOptionsLead, module);
    // Each pair holds a switch and its text. With the entry and exit programs on and the record
    // step off, the result is the lead followed by the entry and exit texts, in table order.
    const std::pair<uint16_t, uint16_t> steps[] = {{spec.RunsEntryProgram(), msg::kRunsEntryProgram},
                                                   {spec.RunsRecordStep(), msg::kRunsRecordStep},
                                                   {spec.RunsExitProgram(), msg::kRunsExitProgram}};
    for (const auto& [on, message] : steps)
        if (on)
            text.Append(cString(kGroupUpdateOptionTexts, message, module));
}

void cUpdateModeDocument::RefreshSpecDisplay()
{
    cString description;
    DescribeOptions(description);
    ShowStatus(description);
}

// The dialog works on the update spec the manager holds. Only kCmdOk marks the document modified
// and rewrites the status line.
void cUpdateModeDocument::EditOptions()
{
    cUpdateOptionsDlg dialog(GetWindow(), manager_->GetSavedUpdateSpec().GetUpdateSpec());
    if (dialog.Run() != kCmdOk)
        return;
    SetFlags(GetFlags() | kDocModified);
    RefreshSpecDisplay();
}

// The field's text comes from the cursor's record only while kRecordShown is set and the cursor
// has a current record. Otherwise the base answers, so the same form serves for both the spec and
// the run.
uint16_t cUpdateModeDocument::GetFieldText(eng::FieldId field, cString& text)
{
    cEngineRecord* record = cursor_ ? cursor_->GetCurrentRecord() : nullptr;
    if (!(flags_ & kRecordShown) || !record)
        return cSpecDoc::GetFieldText(field, text);
    text.Clear();
    record->GetFieldText(field, text);
    return 0;
}

uint16_t cUpdateModeDocument::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdEnterSpec:
        RunProtected([this] {
            cSpecPanorama* panorama = GetSpecPanorama();
            // The open entry is committed before its editor closes. If the commit fails the user
            // stays in the field and the manager is not asked to switch, though the command still
            // counts as handled.
            if (panorama && !panorama->CommitFieldEntry())
                return;
            if (panorama)
                panorama->CloseFieldEditor();
            manager_->DoCommand(kCmdEnterSpec);
        });
        return 1;
    case kCmdRunMassUpdate:
        RunProtected([this] { RunChecked(); });
        return 1;
    case kCmdSpecOptions:
        RunProtected([this] { EditOptions(); });
        return 1;
    case kCmdAllRecords:
        RunProtected([this] { ChooseAllRecords(); });
        return 1;
    case kCmdSpecList:
        RunProtected([this] { ChooseFromSpecList(); });
        return 1;
    case kCmdUpdateThis:
    case kCmdUpdateAll:
    case kCmdSkipThis:
        // Skips are counted here because Step only moves the cursor for this command. The
        // confirmation dialog therefore sends its buttons through DoCommand and does not call Step
        // itself.
        if (command == kCmdSkipThis)
            ++running_.skipped;
        Step(command);
        return 1;
    default:
        return cSpecDoc::DoCommand(command, source, value);
    }
}

void cUpdateModeDocument::UpdateCommands(cCommandState& target)
{
    cSpecDoc::UpdateCommands(target);
    EnableMenuGroup(target, kGroupUpdateMenu);
    for (uint16_t command : {kCmdEnterSpec, kCmdSortSpec, kCmdAllRecords, kCmdRunMassUpdate, kCmdSpecOptions,
                             kCmdNewSpec, kCmdLoadSpec, kCmdSaveSpec, kCmdSaveSpecAs})
        target.Enable(command);
    target.Enable(kCmdDeleteSpec, (flags_ & kUnsaved) ? 0 : 1);
}

cMenuManager* cUpdateModeDocument::UpdateMenus(cMenuManager* menus)
{
    return ShowMenuGroup(cSpecDoc::UpdateMenus(menus), kGroupUpdateMenu);
}

// Only the retrieve spec is emptied; the sort spec and the update programs stay. Clearing
// kRetrieveTaken makes RunChecked check the emptied spec, since it no longer is the one taken from
// the spec document.
void cUpdateModeDocument::ChooseAllRecords()
{
    manager_->GetSavedUpdateSpec().GetSpec().Clear();
    manager_->ReloadSpecOnEntry();
    flags_ &= uint16_t(~kRetrieveTaken);
    SetFlags(GetFlags() | kDocModified);
}

// Only Cancel to the save question keeps the document open. The reason plays no part.
uint16_t cUpdateModeDocument::CanClose(uint16_t, uint16_t ask)
{
    return QuerySaveChanges(ask) == kBoxAnswerCancel ? 0 : 1;
}

// ---- Naming, saving, loading ------------------------------------------------------

void cUpdateModeDocument::BecomeUnsaved()
{
    // The name and the flag are set before the list is filled, because FillSpecList reads the flag
    // to decide whether the unsaved entry is listed and chosen.
    manager_->GetSavedUpdateSpec().SetName(SpecialSpecName(msg::kUnsavedName).c_str());
    flags_ |= kUnsaved;
    FillSpecList();
}

uint16_t cUpdateModeDocument::SaveSpec(uint16_t command)
{
    // Save As asks for a name, and so does a plain save while the update has none. A save that
    // returns 0 leaves the flag and the list as they were.
    const bool asks = command == kCmdSaveSpecAs || (flags_ & kUnsaved);
    const uint16_t saved = SaveThroughTask(manager_->GetTask(), kCheckUpdate, asks);
    if (saved) {
        flags_ &= uint16_t(~kUnsaved);
        FillSpecList();
    }
    return saved;
}

// The unsaved entry while the update has no name, then the saved updates.
void cUpdateModeDocument::FillSpecList()
{
    // Unseen (a script's run), the update leaves the tool bar alone.
    if (!GetWindow())
        return;
    std::vector<std::string> entries;
    if (flags_ & kUnsaved)
        entries.push_back(SpecialSpecName(msg::kUnsavedName));
    if (std::unique_ptr<cStringList> names = GetSession()->ListCatalogNames(eng::catalogkind::kMassUpdate, 0))
        for (int32_t i = 0; i < names->Count(); ++i)
            entries.push_back(names->At(i)->Bytes());
    if (!ShowSpecList(std::move(entries)))
        return;
    // While the update is unsaved, its entry is the first, so index 0 is right. Otherwise the name
    // is looked up: with A and B listed and B loaded, shown is 1; a name not in the list gives -1.
    // The search uses GetSpecListEntries because entries has been moved from.
    int32_t shown = 0;
    if (!(flags_ & kUnsaved)) {
        const std::vector<std::string>& listed = GetSpecListEntries();
        const auto found = std::find(listed.begin(), listed.end(), manager_->GetSavedUpdateSpec().GetName());
        shown = found == listed.end() ? -1 : int32_t(found - listed.begin());
    }
    SelectSpecListEntry(shown);
}

void cUpdateModeDocument::ChooseFromSpecList()
{
    const int32_t chosen = ChosenSpecListEntry();
    // Nothing is chosen, or the choice is the unsaved entry, which stands for the update already
    // on the form and has nothing to read from the catalog.
    if (chosen < 0 || ((flags_ & kUnsaved) && chosen == 0))
        return;
    // The name is copied before the save question, because saving refills the list and the index
    // could then point at another entry.
    const std::string name = GetSpecListEntries()[size_t(chosen)];
    if (QuerySaveChanges(1) == kBoxAnswerCancel) {
        // The tool bar already shows the user's new choice; filling the list again puts the
        // selection back on the update that is still loaded.
        FillSpecList();
        return;
    }
    if (manager_->GetTask().ReadFromCatalog(name.c_str(), 0)) {
        AdoptLoadedUpdate();
        return;
    }
    // The chosen update could not be read, so the form starts again with an empty, unsaved and
    // unmodified update rather than keep what a failed read may have left.
    manager_->GetTask().New();
    manager_->ReloadSpecOnEntry();
    BecomeUnsaved();
    SetFlags(GetFlags() & uint16_t(~kDocModified));
    Redraw();
    if (cSpecPanorama* panorama = GetSpecPanorama())
        panorama->GoToFirstEditableField();
}

void cUpdateModeDocument::UpdateToolBar(cAppToolDirector* toolBar)
{
    // The base sets up the tool bar first; the list is then filled into it.
    cSpecDoc::UpdateToolBar(toolBar);
    FillSpecList();
}

void cUpdateModeDocument::CloseDocument()
{
    EmptySpecList();
    cSpecDoc::CloseDocument();
}

// Cancel to the save question or a New that fails returns before anything on the form changes. The
// modified flag is cleared only after the spec document was reloaded, so the new update starts
// unmodified.
void cUpdateModeDocument::NewSpec()
{
    if (QuerySaveChanges(1) == kBoxAnswerCancel || !manager_->GetTask().New())
        return;
    if (cSpecPanorama* panorama = GetSpecPanorama())
        panorama->CloseFieldEditor();
    BecomeUnsaved();
    manager_->ReloadSpecOnEntry();
    SetFlags(GetFlags() & uint16_t(~kDocModified));
    flags_ &= uint16_t(~kRetrieveTaken);
    Redraw();
    if (cSpecPanorama* panorama = GetSpecPanorama())
        panorama->GoToFirstEditableField();
}

void cUpdateModeDocument::LoadSpec()
{
    if (QuerySaveChanges(1) == kBoxAnswerCancel || !manager_->GetTask().Load(0))
        return;
    AdoptLoadedUpdate();
}

void cUpdateModeDocument::AdoptLoadedUpdate()
{
    // kUnsaved goes before the list is filled, so that the loaded name is chosen and no unsaved
    // entry is listed. Dropping kRetrieveTaken makes the next run check the retrieve spec that was
    // just read.
    flags_ &= uint16_t(~(kUnsaved | kRetrieveTaken));
    FillSpecList();
    manager_->ReloadSpecOnEntry();
    SetFlags(GetFlags() & uint16_t(~kDocModified));
    cSpecPanorama* panorama = GetSpecPanorama();
    if (panorama)
        panorama->CloseFieldEditor();
    SyncFormToSpec();
    Redraw();
    // The loaded programs are checked again once the form matches the spec. The editor was closed
    // above, so one found open afterwards was opened since then, and the cursor stays in that
    // field instead of going to the first.
    RecheckEntries(manager_->GetSavedUpdateSpec().GetUpdateSpec());
    if (panorama && !panorama->GetFieldEditor())
        panorama->GoToFirstEditableField();
}

void cUpdateModeDocument::DeleteSpec()
{
    // An unsaved update has no catalog entry to delete. After a successful delete the update goes
    // on under the unsaved name, and a later save asks for a new one.
    if ((flags_ & kUnsaved) ||
        !DeleteKeepingEntries(manager_->GetTask(), manager_->GetSavedUpdateSpec().GetUpdateSpec()))
        return;
    BecomeUnsaved();
    if (cSpecPanorama* panorama = GetSpecPanorama())
        panorama->GoToFirstEditableField();
}

// ---- The run -------------------------------------------------------------------------

uint16_t cUpdateModeDocument::TakeRequest(cParsedRequest& request)
{
    // Without a window there is nobody to ask, so a script's request replaces the current update
    // without the save question.
    if (GetWindow() && QuerySaveChanges(1) == kBoxAnswerCancel)
        return kStepStopped;
    if (cSpecPanorama* panorama = GetSpecPanorama())
        panorama->CloseFieldEditor();
    cSavedUpdateSpec& saved = manager_->GetSavedUpdateSpec();
    if (request.GetRequestKind() == eng::requestkind::kRunSaved) {
        const std::unique_ptr<cString> name = request.GetActionName();
        if (!name || !manager_->GetTask().ReadFromCatalog(name->Text(), 0))
            return kRequestNotApplicable;
        flags_ &= uint16_t(~(kUnsaved | kRetrieveTaken));
        SetFlags(GetFlags() & uint16_t(~kDocModified));
    } else {
        manager_->GetTask().New();
        // The held specs are emptied by New before the request's three are copied in. The update
        // then counts as unsaved and modified, unlike one read by name, which is unmodified.
        BecomeUnsaved();
        saved.GetUpdateSpec().CopySpecFrom(*request.GetUpdateSpec());
        saved.GetSpec().CopySpecFrom(*request.GetRetrieveSpec());
        saved.GetSortSpec().CopySpecFrom(*request.GetSortSpec());
        flags_ &= uint16_t(~kRetrieveTaken);
        SetFlags(GetFlags() | kDocModified);
    }
    manager_->ReloadSpecOnEntry();
    ShowSpec();
    if (cSpecPanorama* panorama = GetSpecPanorama(); panorama && !panorama->GetFieldEditor())
        panorama->GoToFirstEditableField();
    return 0;
}

// The retrieve spec is checked here only if it did not come from the spec document; the update
// spec is checked each time. A failed check returns an empty result and leaves last_ from the
// earlier run, while a run refused inside Run sets last_ to an empty result.
cUpdateModeDocument::cUpdateResult cUpdateModeDocument::RunChecked()
{
    cSpecPanorama* panorama = GetSpecPanorama();
    if (panorama && !panorama->CommitFieldEntry())
        return {};
    cSavedUpdateSpec& saved = manager_->GetSavedUpdateSpec();
    if (!(flags_ & kRetrieveTaken) && CheckSpec(saved.GetSpec(), kCheckRetrieve) != 0)
        return {};
    if (!CheckSpecAndShow(saved.GetUpdateSpec(), kCheckUpdate))
        return {};
    last_ = Run();
    return last_;
}

cUpdateModeDocument::cUpdateResult cUpdateModeDocument::Run()
{
    cEngineSession& session = *GetSession();
    if (!RequireRight(session, GetWindow(), eng::rightsmask::kMassUpdate, msg::kNoRightToUpdate))
        return {};
    // Held to the end of the function, so the early returns below give it back too. On the normal
    // way out the cursor is destroyed first, by the reset before the return.
    cExclusiveUse exclusive(session);
    if (!exclusive.IsHeld())
        return {};
    cSpecPanorama* panorama = GetSpecPanorama();
    if (panorama) {
        // The field is remembered before its editor closes, so that ShowSpec can bring the user
        // back to it after the run.
        panorama->RememberCurrentField();
        panorama->CloseFieldEditor();
    }
    running_ = {};
    try {
        cCatchFrame frame;
        // Building the cursor selects the records and can fail or be cancelled. Cancelling is the
        // user's own choice and is not reported. In both cases cursor_ stays null and the result
        // has ran false.
        cursor_ = std::make_unique<cRecordCursor>(manager_->GetSavedUpdateSpec());
    } catch (const cEngineError& error) {
        if (error.GetStatus() != eng::status::kCancelled)
            ReportException(error);
        return {};
    }
    running_.ran = true;
    running_.selected = cursor_->GetRecordCount();
    // Walk runs protected, so that the lines below still put the spec back on the form, show the
    // counts and drop the cursor if it fails. ShowSpec must come before ShowResult because it
    // clears the status line that the count goes to.
    RunProtected([this] { Walk(running_); });
    const cUpdateResult result = running_;
    ShowSpec();
    ShowResult(result);
    cursor_.reset();
    return result;
}

// The result passed in is running_ itself, the same counts that Step adds to. Leaving early with
// no record selected or with Cancel keeps updated at 0, and ShowResult then shows nothing.
void cUpdateModeDocument::Walk(cUpdateResult& result)
{
    if (cursor_->IsAtEnd()) {
        cWarningBox box(GetWindow(), msg::kNoneToUpdate, kGroupMassTexts, msg::kNoneSelected, kGroupMassTexts,
                        kBoxOk);
        box.Run();
        return;
    }
    cQuestionBox ask(GetWindow(), msg::kUpdateAsk, kGroupMassTexts, kProgramCaptionString, kPlainStringGroup,
                     kBoxYesNoCancel);
    ask.GetText().SubstituteParam(1, DecimalText(result.selected));
    const uint16_t answer = ask.Run();
    if (answer != kBoxAnswerYes && answer != kBoxAnswerNo)
        return;
    ShowStatus(msg::kWorkingOn, kGroupMassTexts, DecimalText(result.selected));
    // The first record goes onto the form before the confirmation dialog opens, so the user sees
    // what the first button press acts on. Step shows each record after it.
    ShowRecord();
    if (answer == kBoxAnswerNo) {
        Step(kCmdUpdateAll);
        return;
    }
    cUpdateConfirmDlg confirm(*this);
    const uint16_t end = confirm.Run();
    // The dialog only reports this choice; the rest is updated here once it has closed. Cancel
    // counts the record on the form as skipped and no others: with 5 selected, 2 updated, 1
    // skipped and Cancel on the fourth, skipped is 2 and the fifth is in no count.
    if (end == kCmdUpdateAll)
        Step(kCmdUpdateAll);
    else if (end == kCmdCancel)
        ++result.skipped;
}

// Needs the cursor of a run and does nothing without one. A single update or a skip acts on the
// current record and moves to the next; kCmdUpdateAll takes the current record and all after it in
// one call.
void cUpdateModeDocument::Step(uint16_t command)
{
    if (!cursor_)
        return;
    if (cursor_->IsAtEnd()) {
        cWarningBox box(GetWindow(), msg::kAtEnd, kGroupMassTexts, kProgramCaptionString, kPlainStringGroup, kBoxOk);
        box.Run();
        return;
    }
    try {
        cCatchFrame frame;
        if (command == kCmdUpdateThis) {
            // StoreAndNext moves the cursor itself, so no Next follows. A status other than 0
            // counts the record as refused without an exception.
            if (cursor_->StoreAndNext() == 0)
                ++running_.updated;
            else
                ++running_.refused;
        } else if (command == kCmdUpdateAll) {
            const eng::Status status = cursor_->ApplyUpdate();
            const eng::UpdateCounts& applied = cursor_->GetAppliedCounts();
            // The counts are added, not set, because records may have been confirmed one by one
            // before. After 3 single updates, a call that writes 10 and refuses 1 gives updated 13
            // and refused 1.
            running_.updated += applied.written;
            running_.refused += applied.refused;
            running_.noValue += applied.noValue;
            // The records left are counted; the run's end says so.
            if (status && status != eng::status::kCancelled && status != eng::status::kNotPermitted &&
                status != eng::status::kNoValue)
                CheckEngineStatus(GetSession()->GetSessionNumber(), status);
            // No record is shown after this call; Run puts the spec back on the form.
            return;
        } else {
            cursor_->Next();
        }
    } catch (const cEngineError& error) {
        // The record's programs failed or gave a field no value: it is not
        // written, and the walk goes on past it.
        if (error.GetStatus() == eng::status::kNoValue)
            ++running_.noValue;
        else
            ++running_.refused;
        cursor_->Next();
    }
    // At the end there is no record to show, so the form keeps the last one until ShowSpec. The
    // dialog makes the same test to know when to close.
    if (!cursor_->IsAtEnd()) {
        ShowStatus(msg::kUpdatingRecord, kGroupMassTexts, DecimalText(cursor_->GetCurrentNumber()),
                   DecimalText(cursor_->GetRecordCount()));
        ShowRecord();
    }
}

// The flag must be set before the redraw, since GetFieldText reads it to choose the record's text
// over the update program's.
void cUpdateModeDocument::ShowRecord()
{
    flags_ |= kRecordShown;
    Redraw();
}

// Clearing the flag first makes the redraw fetch the update programs again. The user then returns
// to the field Run remembered, if there was one.
void cUpdateModeDocument::ShowSpec()
{
    flags_ &= uint16_t(~kRecordShown);
    ClearStatus();
    Redraw();
    cSpecPanorama* panorama = GetSpecPanorama();
    if (panorama && panorama->GetRememberedField())
        panorama->GoToFieldById(panorama->GetRememberedField());
}

// The status line gives the records written, and refused and valueless ones each get a box. With 7
// updated, 2 refused and 1 without a value, the line says 7 and two boxes follow. Skipped records
// are not reported, and 0 updated leaves the line empty.
void cUpdateModeDocument::ShowResult(const cUpdateResult& result)
{
    if (result.updated == 1)
        ShowStatus(msg::kUpdatedOne, kGroupMassTexts, cString());
    else if (result.updated > 1)
        ShowStatus(msg::kUpdatedMany, kGroupMassTexts, DecimalText(result.updated));
    auto warn = [this](uint16_t message, uint32_t count) {
        cWarningBox box(GetWindow(), message, kGroupMassTexts, kProgramCaptionString, kPlainStringGroup, kBoxOk);
        box.GetText().SubstituteParam(1, DecimalText(count));
        box.Run();
    };
    if (result.refused)
        warn(msg::kUpdateFailed, result.refused);
    if (result.noValue)
        warn(result.noValue == 1 ? msg::kNoValueOne : msg::kNoValueMany, result.noValue);
}

// ---- The confirmation -----------------------------------------------------------------

cUpdateConfirmDlg::cUpdateConfirmDlg(cUpdateModeDocument& document)
    : cBaseDialog(document.GetWindow(), 1), document_(document)
{
    LoadTemplate(kTemplateUpdateConfirm);
}

// Update and skip are passed to the document, which moves its cursor, and the dialog stays open
// until the cursor is at the end. It then ends with 2, for which Walk does nothing further. The
// other choices end it at once, with the command as the result.
uint16_t cUpdateConfirmDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdUpdateThis:
    case kCmdSkipThis:
        document_.DoCommand(command);
        if (document_.GetCursor() && document_.GetCursor()->IsAtEnd()) {
            SetResult(2);
            EndDialog();
        }
        return 1;
    case kCmdUpdateAll:
    case kCmdCancel:
    case 2:
        SetResult(command);
        EndDialog();
        return 1;
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

std::unique_ptr<cRetrieveProgHelper> cUpdateModeDocument::MakeProgramHelper(cEngineSpec& spec, eng::FieldId field,
                                                                             const cString& fieldName,
                                                                             const cString& text)
{
    return std::make_unique<cUpdateProgHelper>(GetWindow(), spec, field, fieldName, text);
}
