// The record entry manager: its commands, the retrieve from the form, the
// fallback to every record and the suspension of its records.
#include "records/RecordEditMgrDoc.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "documents/Constants.h"
#include "documents/DatabaseDoc.h"
#include "documents/DocumentServices.h"
#include "documents/PlaceholderViewDoc.h"
#include "documents/Protected.h"
#include "documents/TextBox.h"
#include "engine/EngineSpec.h"
#include "engine/ResultSet.h"
#include "engine/SavedSpec.h"
#include "engine/Task.h"
#include "platform/ksscl/Application.h"
#include "records/EngineCalls.h"
#include "records/ParsedRequest.h"
#include "records/RecordStatus.h"
#include "records/RecordEditDoc.h"
#include "records/RecordSetDoc.h"

namespace {

cString UnnamedSpecName()
{
    return cString(kGroupTaskTexts, kTextDefaultSpecName, GetAppResourceModule());
}

// Null when the database document is absent or of another type, so callers test the answer before
// they touch the database's own specifications.
cDatabaseDoc* DatabaseOf(const cMeridianDoc& document)
{
    return dynamic_cast<cDatabaseDoc*>(document.GetDatabaseDoc());
}

}  // namespace

cRecordEditMgrDoc::cRecordEditMgrDoc(cDatabaseDocBase* database, cEngineSession* session, uint16_t startInTableView)
    : cRetrieveSortMgrDoc(database, session), startInTableView_(startInTableView)
{
}

cRecordEditMgrDoc::~cRecordEditMgrDoc() = default;

// The cast is made anew on each call and nothing is cached. Null means there is no data document
// or it is of another type, and callers then skip their work on the records.
cRecordSetDoc* cRecordEditMgrDoc::GetRecordSet() const
{
    return dynamic_cast<cRecordSetDoc*>(GetDataDocument());
}

// Commands handled here answer 1 and those passed to the base answer what it answers, except for
// retrieving again, where the base's answer is dropped. When RunProtected reports that the work
// did not run through, the answer is 0.
uint16_t cRecordEditMgrDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    uint16_t result = 1;
    const bool ran = RunProtected([&] {
        switch (command) {
        case kCmdAllRecords: RunAllRecords(); break;
        case kCmdLeaveSpec:
            if (!IsDataCurrent()) {
                result = cRetrieveSortMgrDoc::DoCommand(command, source, value);
                RefreshRecords();
                break;
            }
            // Reached only with the records already on screen. The test in the next case then
            // fails as well, so the command changes nothing and answers 1.
            [[fallthrough]];
        case kCmdRetrieveAgain:
            if (!IsDataCurrent())
                cRetrieveSortMgrDoc::DoCommand(kCmdRetrieve, source, value);
            break;
        default: result = cRetrieveSortMgrDoc::DoCommand(command, source, value); break;
        }
    });
    return ran ? result : 0;
}

// The specification document is asked first, and its refusal ends the matter before the record set
// is asked. With neither document there is nothing to hold the view open, and the answer is 1.
uint16_t cRecordEditMgrDoc::CanClose(uint16_t reason, uint16_t ask)
{
    if (cMeridianDoc* spec = GetSpecDocument(); spec && !spec->CanClose(reason, ask))
        return 0;
    cRecordSetDoc* records = GetRecordSet();
    return records ? records->CanClose(reason, ask) : 1;
}

void cRecordEditMgrDoc::Redraw()
{
    if (cRecordSetDoc* records = GetRecordSet())
        records->Redraw();
}

cMeridianDoc* cRecordEditMgrDoc::CreateDataDocument()
{
    cMeridianDoc* made = nullptr;
    RunProtected([&] {
        made = new cRecordSetDoc(startInTableView_, this, GetSession());
        // Set only after the constructor has returned: if that throws, the flag keeps its value
        // and the answer stays null.
        SetDataCurrent(true);
    });
    return made;
}

cMeridianDoc* cRecordEditMgrDoc::CreateSpecDocument()
{
    if (cMeridianDoc* spec = cRetrieveSortMgrDoc::CreateSpecDocument())
        return spec;
    // The placeholder stands in when the base makes no document, so callers get one either way.
    return new cPlaceholderViewDoc(GetDatabaseDoc(), GetSession());
}

void cRecordEditMgrDoc::RefreshRecords()
{
    if (cRecordSetDoc* records = GetRecordSet()) {
        records->RefreshView();
        records->ShowCurrentField();
    }
}

// ---- Retrieving --------------------------------------------------------------------

void cRecordEditMgrDoc::TakeRetrieveSpec(cMeridianDoc* specDocument)
{
    cRetrieveSortMgrDoc::TakeRetrieveSpec(specDocument);
    cDatabaseDoc* database = DatabaseOf(*this);
    if (database && database->GetRetrieveSpec() && GetRetrieveSpec())
        database->GetRetrieveSpec()->CopySpecFrom(*GetRetrieveSpec());
    // A sort chosen while the specification was on screen has waited in pendingSort_ (see
    // TakeSortSpec). It must be applied before the retrieve below, and released only afterwards,
    // because the pointer passed leads into it. With none waiting, null leaves the sort in force
    // as it is.
    ApplySortSpec(pendingSort_ ? &pendingSort_->GetSpec() : nullptr);
    pendingSort_.reset();
    cRecordSetDoc* records = GetRecordSet();
    if (!records)
        return;
    if (records->RunRetrieve(0) != 0)
        Fallback();
    // Counted after a possible fallback, so the question below concerns the set now held,
    // whichever retrieve made it. Any answer but Yes goes on to show the empty set.
    const uint32_t count = records->CountRecords();
    if (count == 0) {
        const uint16_t answer = ShowTextBox<cQuestionBox>(GetApplication() ? GetApplication()->GetActiveWindow()
                                                                           : nullptr,
                                                          kGroupRecordTexts, recmsg::kEmptyRetrieve, {}, kBoxYesNo);
        if (answer == kBoxAnswerYes) {
            // The specification stays on screen for another try.
            SetDataCurrent(false);
            return;
        }
    }
    SetDataCurrent(true);
    ShowInDatabaseWindow();
    records->RefreshView();
}

// Two kinds of request are handled here: a retrieve spelled out in the request, and the running of
// a saved retrieve by name. Anything else, a null request included, goes to the base.
uint16_t cRecordEditMgrDoc::ExecuteRequest(cParsedRequest* request)
{
    if (!request)
        return cRetrieveSortMgrDoc::ExecuteRequest(request);
    const uint16_t kind = request->GetRequestKind();
    if (kind == eng::requestkind::kRetrieve) {
        const std::unique_ptr<cRetrieveSpec> retrieve = request->GetRetrieveSpec();
        const std::unique_ptr<cSortSpec> sort = request->GetSortSpec();
        return RunRequestSpecs(*retrieve, sort.get());
    }
    if (kind != eng::requestkind::kRunSaved || request->GetActionCode() != eng::saveditem::kRetrieve)
        return cRetrieveSortMgrDoc::ExecuteRequest(request);
    cEngineSession* session = GetSession();
    const std::unique_ptr<cString> name = request->GetActionName();
    if (!session || !name)
        return kRequestNotApplicable;
    // Starts as the refusal, so a name the catalog does not hold and an exception on the way both
    // answer it.
    uint16_t result = kRequestNotApplicable;
    RunProtected([&] {
        cSavedRetrieveSpec saved(*session);
        cTask task(GetApplication() ? GetApplication()->GetActiveWindow() : nullptr, *session, saved);
        if (task.ReadFromCatalog(name->Text(), 0))
            result = RunRequestSpecs(saved.GetSpec(), nullptr);
    });
    return result;
}

// Only the last step of the work sets 0, so an early return or an exception answers
// kRequestNotApplicable. Unlike TakeRetrieveSpec, this neither asks about an empty set nor falls
// back to all records when the retrieve fails.
uint16_t cRecordEditMgrDoc::RunRequestSpecs(cRetrieveSpec& retrieve, cSortSpec* sort)
{
    cRecordSetDoc* records = GetRecordSet();
    if (!records)
        return kRequestNotApplicable;
    uint16_t result = kRequestNotApplicable;
    RunProtected([&] {
        // The field in edit is left before either specification is touched. If the view refuses,
        // the request ends with the specifications and the record set unchanged.
        if (IsDataCurrent() && records->GetView() && records->GetView()->ExecuteCommand(kCmdLeaveField) != recstatus::kOk)
            return;
        SetRetrieveSpec(&retrieve);
        cDatabaseDoc* database = DatabaseOf(*this);
        if (database && database->GetRetrieveSpec())
            database->GetRetrieveSpec()->CopySpecFrom(retrieve);
        ApplySortSpec(sort);
        // A waiting sort is dropped even when the request brings none, so a later retrieve cannot
        // apply it.
        pendingSort_.reset();
        if (records->RunRetrieve(0) != 0)
            return;
        SetDataCurrent(true);
        ShowInDatabaseWindow();
        RefreshRecords();
        result = 0;
    });
    return result;
}

void cRecordEditMgrDoc::EmptySortSpecs()
{
    if (cDatabaseDoc* database = DatabaseOf(*this); database && database->GetSortSpec())
        database->GetSortSpec()->Clear();
    if (cSortSpec* sort = GetSortSpec())
        sort->Clear();
    if (cSavedSortSpec* saved = GetSavedSortSpec())
        saved->SetName(UnnamedSpecName().Text());
    // Sets the lowest bit and keeps the others: 4 becomes 5, and 5 stays 5.
    GetOptions().SetWord(GetOptions().GetWord() | 1);
}

void cRecordEditMgrDoc::EmptyRetrieveSpecs()
{
    if (cDatabaseDoc* database = DatabaseOf(*this); database && database->GetRetrieveSpec())
        database->GetRetrieveSpec()->Clear();
    if (cRetrieveSpec* retrieve = GetRetrieveSpec())
        retrieve->Clear();
    // Only the modified flag is cleared. Left set, it would mark the emptied specification as
    // holding changes.
    if (cMeridianDoc* spec = GetSpecDocument())
        spec->SetFlags(spec->GetFlags() & uint16_t(~kDocModified));
    if (cSavedRetrieveSpec* saved = GetSavedRetrieveSpec())
        saved->SetName(UnnamedSpecName().Text());
    unnamed_ = 1;
}

// Both specifications are emptied before the retrieve, so that they do not go on describing a
// selection that failed.
void cRecordEditMgrDoc::Fallback()
{
    EmptySortSpecs();
    EmptyRetrieveSpecs();
    if (cRecordSetDoc* records = GetRecordSet())
        records->RunRetrieve(1);
}

// Unlike Fallback, this leaves the sort specification alone.
void cRecordEditMgrDoc::RunAllRecords()
{
    if (cSavedRetrieveSpec* saved = GetSavedRetrieveSpec())
        saved->Reset();
    EmptyRetrieveSpecs();
    if (cRecordSetDoc* records = GetRecordSet())
        records->RunRetrieve(1);
    RefreshRecords();
}

void cRecordEditMgrDoc::SpecEntryCancelled()
{
    cRecordSetDoc* records = GetRecordSet();
    if (!records)
        return;
    // Giving up the retrieve does not give up a sort chosen meanwhile: it is applied and the
    // records are retrieved again with it.
    if (pendingSort_) {
        ApplySortSpec(&pendingSort_->GetSpec());
        pendingSort_.reset();
        records->RunRetrieve(1);
    }
    // A set of 0 records counts like no set: with 12 records the function ends here, with 0 it
    // goes on to retrieve afresh.
    const bool hasSet = records->GetResultSet() != nullptr;
    if (hasSet && records->CountRecords() > 0)
        return;
    EmptySortSpecs();
    // Without a set the retrieve specs are emptied as well: the records
    // shown afterwards are every record, and the specs say so.
    EmptyRetrieveSpecs();
    records->RunRetrieve(1);
}

// ---- Sorting ---------------------------------------------------------------------------

// On the records the dialog's OK sorts them at once.
void cRecordEditMgrDoc::SetupDialogButtons(cSortSpecDlg& dialog)
{
    if (IsDataCurrent())
        DocumentServices().SetSortDialogAccept(
            dialog, cString(kGroupRecordTexts, recmsg::kSortButton, GetAppResourceModule()).Text());
}

// Null means no new sort and keeps the one in force; emptying it is the work of EmptySortSpecs.
void cRecordEditMgrDoc::ApplySortSpec(cSortSpec* spec)
{
    if (!spec)
        return;
    SetSortSpec(spec);
    cDatabaseDoc* database = DatabaseOf(*this);
    if (database && database->GetSortSpec() && GetSortSpec())
        database->GetSortSpec()->CopySpecFrom(*GetSortSpec());
}

// With the records on screen the sort takes effect at once. A failed retrieve drops the sort and
// tries again, and only a second failure empties the retrieve specifications too. With the
// specification on screen the choice is put by until TakeRetrieveSpec or SpecEntryCancelled
// applies it.
void cRecordEditMgrDoc::TakeSortSpec(cSortSpecDlg& dialog)
{
    cSortSpec* chosen = DocumentServices().GetSortDialogSpec(dialog);
    cRecordSetDoc* records = GetRecordSet();
    if (IsDataCurrent() && records) {
        ApplySortSpec(chosen);
        if (records->RunRetrieve(0) != 0) {
            EmptySortSpecs();
            if (records->RunRetrieve(1) != 0)
                EmptyRetrieveSpecs();
        }
        RefreshRecords();
        return;
    }
    RunProtected([&] {
        // Made even when the dialog gives no specification, so a sort then waits with its contents
        // untouched.
        pendingSort_ = std::make_unique<cSavedSortSpec>(*GetSession());
        if (chosen) {
            pendingSort_->GetSpec().CopySpecFrom(*chosen);
            SetSortSpec(chosen);
        }
    });
}

// Answers 0 when there is no record set or it has no view; otherwise the view's own answer.
uint16_t cRecordEditMgrDoc::AddRecordInActiveView()
{
    cRecordSetDoc* records = GetRecordSet();
    cRecordEditDoc* view = records ? records->GetView() : nullptr;
    return view ? view->DoCommand(kCmdNewRecord) : 0;
}

// ---- Suspension ---------------------------------------------------------------------------

void cRecordEditMgrDoc::LoadSpec(std::unique_ptr<cResultSet> set)
{
    cRecordSetDoc* records = GetRecordSet();
    // The set was taken by value, so without a record set to receive it, it is destroyed on
    // return.
    if (!records)
        return;
    records->SetResultSet(std::move(set));
    // While the specification is on screen the new set is held without being shown.
    if (IsDataCurrent())
        RefreshRecords();
}

void cRecordEditMgrDoc::ResetSpec()
{
    cRecordSetDoc* records = GetRecordSet();
    if (!records)
        return;
    // Runs the specifications in force again. If they no longer give a set, Fallback empties them
    // and retrieves without them.
    if (records->RunRetrieve(0) != 0)
        Fallback();
    if (IsDataCurrent())
        RefreshRecords();
}
