// The report design manager: the current report manager and its
// replacement, the report list and box, the report commands and chores,
// saving, the reports of natural-language requests and printing a stored
// report with a chosen retrieve spec.
#include "documents/ReportDesignMgrDoc.h"

#include "controls/OwnerDrawLists.h"
#include "core/Constants.h"
#include "core/ControlsProvider.h"
#include "core/WaitCursor.h"
#include "documents/DatabaseDoc.h"
#include "documents/DatabaseDocWindow.h"
#include "documents/DocumentServices.h"
#include "documents/LayoutChooserDlg.h"
#include "documents/LayoutItem.h"
#include "documents/LayoutList.h"
#include "documents/Protected.h"
#include "documents/ReportManager.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "engine/StringList.h"
#include "engine/Task.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"
#include "platform/kssclutl/Replaceable.h"

#include <array>

namespace {

// The pointer must not be null and is dead afterwards, so a caller takes the document out of the
// current report's place before, or has not put it there.
void CloseAndDelete(cMeridianDoc* document)
{
    document->CloseDocument();
    delete document;
}

// A report manager that is not (or no longer) the current one: closed and
// deleted when it is let go.
struct cCloseAndDelete {
    // unique_ptr skips its deleter for a null pointer, so no null reaches CloseAndDelete from
    // here.
    void operator()(cMeridianDoc* document) const { CloseAndDelete(document); }
};
using cHeldReport = std::unique_ptr<cReportMgrDoc, cCloseAndDelete>;

// Indexed by report type, hence the one extra slot: types 1 to 3 can be filled, and slot 0, for no
// report, is refused by SetReportManagerMaker. constinit has the array ready before any dynamic
// initialization, so a static initializer elsewhere may install a maker.
constinit std::array<cReplaceable<cReportManagerMaker>, kReportTypeColumnar + 1> makers;

// The kind of the stored report a request of kind 11 or 12 runs, by its
// action code; 0 for a code that names no report.
uint16_t KindOfAction(uint16_t action)
{
    // The older report's action code has to be turned into the kind that LoadInto converts from
    // text; the other three codes already are catalog kinds. A result of 0 maps to type 0, for
    // which BuildManager makes nothing.
    switch (action) {
    case eng::catalogkind::kMailingLabel:
    case eng::catalogkind::kFreeFormReport:
    case eng::catalogkind::kColumnarReport: return action;
    case eng::saveditem::kOlderReport: return kKindStoredTextReport;
    default: return 0;
    }
}

// The database window paints its own background while the reports change
// places in it.
class cEraseFlagScope {
public:
    // A null window or one of another class leaves window_ null, and both ends of the scope then
    // do nothing.
    explicit cEraseFlagScope(cWindow* window) : window_(dynamic_cast<cDatabaseDocWindow*>(window))
    {
        if (window_) {
            // The former value is kept and put back, not simply cleared, so scopes may nest.
            saved_ = window_->GetEraseFlag();
            window_->SetEraseFlag(true);
        }
    }
    ~cEraseFlagScope()
    {
        if (window_)
            window_->SetEraseFlag(saved_);
    }
    cEraseFlagScope(const cEraseFlagScope&) = delete;
    cEraseFlagScope& operator=(const cEraseFlagScope&) = delete;

private:
    cDatabaseDocWindow* window_;
    bool saved_ = false;
};

// The request report lives while its request runs; it is closed, deleted
// and forgotten however the run ends.
class cRequestReportScope {
public:
    explicit cRequestReportScope(cReportMgrDoc*& field) : field_(field) {}
    ~cRequestReportScope()
    {
        // The report is closed and deleted before the field is cleared, so requestReport_ still
        // names it during its CloseDocument.
        report_.reset();
        field_ = nullptr;
    }
    cRequestReportScope(const cRequestReportScope&) = delete;
    cRequestReportScope& operator=(const cRequestReportScope&) = delete;

    // Null is allowed and means that there is no request report; ExecuteRequest tests the field
    // afterwards. A report held before would be closed and deleted by the reset.
    void Hold(cReportMgrDoc* report)
    {
        report_.reset(report);
        field_ = report;
    }

private:
    cReportMgrDoc*& field_;
    cHeldReport report_;
};

// What a chooser's entry names, copied: opening a report changes the list
// that holds the entry.
struct cChosenEntry {
    explicit cChosenEntry(const cLayoutItem& item) : name(item.Text()), kind(item.GetKind()), key(item.GetKey()) {}
    cString name;
    uint16_t kind;
    uint16_t key;
};

}  // namespace

// ---- Report managers ---------------------------------------------------------

cReportMgrDoc::cReportMgrDoc(cMeridianDoc* parent, cEngineSession* session) : cRetrieveMgrDoc(parent, session) {}

// The answer for managers that cannot convert the text form: LoadInto passes the 0 on as a failed
// load.
uint16_t cReportMgrDoc::OpenStoredReport(const char*)
{
    return 0;
}

uint16_t cReportMgrDoc::IsModified() const
{
    return cReportManager::IsModified(*this);
}

cReportManagerMaker SetReportManagerMaker(uint16_t type, cReportManagerMaker maker)
{
    // A refused type drops the maker passed in. Keeping slot 0 empty matters: every unknown kind
    // is looked up there.
    if (type == kReportTypeNone || type >= makers.size())
        return nullptr;
    return makers[type].Replace(std::move(maker));
}

// Two kinds share the columnar type, so the way back through ReportKindOfType is not exact: 2001
// gives type 3, and type 3 gives 23. A converted text report therefore counts as a columnar one
// from then on.
uint16_t ReportTypeOfKind(uint16_t kind)
{
    switch (kind) {
    case eng::catalogkind::kMailingLabel: return kReportTypeLabels;
    case eng::catalogkind::kFreeFormReport: return kReportTypeFreeForm;
    case eng::catalogkind::kColumnarReport:
    case kKindStoredTextReport: return kReportTypeColumnar;
    default: return kReportTypeNone;
    }
}

uint16_t ReportKindOfType(uint16_t type)
{
    switch (type) {
    case kReportTypeLabels: return eng::catalogkind::kMailingLabel;
    case kReportTypeFreeForm: return eng::catalogkind::kFreeFormReport;
    case kReportTypeColumnar: return eng::catalogkind::kColumnarReport;
    default: return 0;
    }
}

// ---- The manager ---------------------------------------------------------------

cReportDesignMgrDoc::cReportDesignMgrDoc(cDatabaseDocBase* database, cEngineSession* session)
    : cMeridianDoc(database, session), self_(std::make_shared<cReportDesignMgrDoc*>(this))
{
    // Called for its effect: a box found now is kept in reportBox_.
    GetReportBox();
    reportList_ = std::make_unique<cReportLayoutList>(session, DocumentServices().GetToolBarList(kToolReportBox));
}

// self_ is destroyed with the members after this body; a chore still waiting then fails to lock
// its weak pointer and does nothing.
cReportDesignMgrDoc::~cReportDesignMgrDoc()
{
    reportList_.reset();
    delete currentReport_;
}

cToolBarItem* cReportDesignMgrDoc::GetReportBox()
{
    // A lookup that finds nothing is not remembered, so a tool bar that comes up later is still
    // found. Once found, the pointer is kept for the manager's life, so the box must outlive its
    // use here.
    if (!reportBox_)
        if (cAppToolDirector* director = DocumentServices().GetToolDirector())
            reportBox_ = director->FindItem(kToolReportBox);
    return reportBox_;
}

cWindow* cReportDesignMgrDoc::DialogParent() const
{
    const cDatabaseDocBase* database = GetDatabaseDoc();
    return database ? database->GetDatabaseWindow() : nullptr;
}

// ---- Commands --------------------------------------------------------------------

void cReportDesignMgrDoc::PostCommandChore(const std::function<std::unique_ptr<cChore>()>& make)
{
    // The chore is made inside the protected block, so a cException from making it is reported
    // like one from posting it. Without an application `make` is not called. It runs before this
    // method returns, which is why the callers' lambdas may capture by reference.
    RunProtected<cException>([&] {
        if (cApplication* application = GetApplication())
            application->PostChore(make());
    });
}

uint16_t cReportDesignMgrDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // For the commands handled here, 1 means that the command was taken, not that it worked: the
    // chores have yet to run, and the answers of the two save calls are dropped.
    switch (command) {
    case kCmdNewLabels:
        PostCommandChore([&] { return std::make_unique<cNewReportChore>(self_, eng::catalogkind::kMailingLabel); });
        return 1;
    case kCmdNewFreeForm:
        PostCommandChore([&] { return std::make_unique<cNewReportChore>(self_, eng::catalogkind::kFreeFormReport); });
        return 1;
    case kCmdNewColumnar:
        PostCommandChore([&] { return std::make_unique<cNewReportChore>(self_, eng::catalogkind::kColumnarReport); });
        return 1;
    case kCmdCloseAndChooseReport:
        PostCommandChore([&] { return std::make_unique<cOpenReportChore>(self_); });
        return 1;
    case kCmdChooseReport:
        PostCommandChore([&] { return std::make_unique<cPickReportChore>(self_, 0); });
        return 1;
    case kCmdReportBox:
        PostCommandChore([&] { return std::make_unique<cPickReportChore>(self_, 1); });
        return 1;
    case kCmdSaveReport:
        SaveReport();
        return 1;
    case kCmdSaveReportAs:
        SaveReportAs();
        return 1;
    default:
        return cMeridianDoc::DoCommand(command, source, value);
    }
}

void cReportDesignMgrDoc::UpdateCommands(cCommandState& target)
{
    cMeridianDoc::UpdateCommands(target);
    // Comes after the base class, so whatever that decided for these commands is overruled. They
    // are enabled without a current report too; a save then ends in SaveWith with 0.
    for (uint16_t command :
         {kCmdChooseReport, kCmdSaveReport, kCmdSaveReportAs, kCmdNewLabels, kCmdNewFreeForm, kCmdNewColumnar})
        target.Enable(command);
}

int cReportChore::Do()
{
    // The lock holds the small cell with the pointer, not the manager itself. The manager's self_
    // owns that cell, so a lock that succeeds shows that the manager still exists when Run starts.
    const std::shared_ptr<cReportDesignMgrDoc*> manager = manager_.lock();
    return manager ? Run(**manager) : 0;
}

// ---- The document's operations ---------------------------------------------------

uint16_t cReportDesignMgrDoc::CanClose(uint16_t reason, uint16_t ask)
{
    return currentReport_ ? currentReport_->CanClose(reason, ask) : 1;
}

void cReportDesignMgrDoc::CloseDocument()
{
    // The report stays in currentReport_ after closing; deleting it is left to the destructor.
    if (currentReport_)
        currentReport_->CloseDocument();
}

cMeridianDoc* cReportDesignMgrDoc::GetActiveDocument()
{
    return currentReport_ ? currentReport_->GetActiveDocument() : nullptr;
}

uint16_t cReportDesignMgrDoc::OpenDocument()
{
    cReportMgrDoc* chosen = nullptr;
    uint16_t type = kReportTypeNone;
    if (!ChooseReport(chosen, type))
        return 0;
    // Taken over directly, without ShowReportDocument: nothing is shown here and no earlier report
    // is closed, so this belongs at the start, when there is no current report.
    currentReport_ = chosen;
    currentType_ = type;
    return 1;
}

void cReportDesignMgrDoc::PreferencesChanged()
{
    if (currentReport_)
        currentReport_->PreferencesChanged();
}

void cReportDesignMgrDoc::UpdateToolBar(cAppToolDirector* toolBar)
{
    cMeridianDoc::UpdateToolBar(toolBar);
    if (cToolBarItem* modes = toolBar ? toolBar->FindItem(kToolModeGroup) : nullptr)
        modes->SetSelection(int16_t(kCmdModeBase + kModeReportDesign));
    cToolBarItem* box = GetReportBox();
    // Reading the list again is skipped while the box's state is 0, the same state in which
    // PickReportFromToolBar takes no choice from it.
    if (box && box->GetState())
        RefreshReportList(1);
}

// ---- The report list and box ---------------------------------------------------

void cReportDesignMgrDoc::RefreshReportList(uint16_t box)
{
    // The list is read before the box is set, because the selection is a position in the list just
    // read.
    reportList_->Refresh();
    if (box)
        RefreshReportBox();
}

void cReportDesignMgrDoc::RefreshReportBox()
{
    cToolBarItem* box = GetReportBox();
    if (!box)
        return;
    if (!currentReport_) {
        box->SetSelection(int16_t(cOwnerDrawItemList::kNone));
        return;
    }
    cString name;
    currentReport_->GetNameString(name);
    // The search uses the current type's kind, not the kind the report was opened with. A report
    // opened as 2001 is looked up as 23, which is how OpenReportOfKind lists it. When nothing
    // matches, the box keeps its selection.
    if (const cLayoutItem* item = reportList_->Find(name.Text(), 0, ReportKindOfType(currentType_), 0))
        box->SetSelection(int16_t(item->GetPosition()));
}

void cReportDesignMgrDoc::ListAsUnsaved(cReportMgrDoc& report, uint16_t kind, uint16_t key)
{
    cString name;
    report.GetNameString(name);
    // The former temporary entry goes first, so that the list does not collect one for each new
    // report.
    reportList_->RemoveTemporary();
    reportList_->InsertTemporaryReport(name.Text(), kind, key);
}

// ---- Current report --------------------------------------------------------------

cReportMgrDoc* cReportDesignMgrDoc::BuildManager(uint16_t kind)
{
    // The maker is held in a local object, so replacing the slot while it runs does not destroy
    // the function being called. An unknown kind reads slot 0 and ends with null, as does a maker
    // whose cException was reported.
    const cReportManagerMaker make = makers[ReportTypeOfKind(kind)].Get();
    cReportMgrDoc* manager = nullptr;
    if (make)
        RunProtected<cException>([&] { manager = make(*this, GetSession()); });
    return manager;
}

uint16_t cReportDesignMgrDoc::LoadInto(cReportMgrDoc& manager, const char* name, uint16_t kind, uint16_t key)
{
    // The text form is found by name alone; the key counts only for reports stored in the current
    // form.
    return kind == kKindStoredTextReport ? manager.OpenStoredReport(name) : manager.LoadReport(name, key, 1);
}

uint16_t cReportDesignMgrDoc::ShowReportDocument(cReportMgrDoc* document, uint16_t type)
{
    // The new report must be current before the window is asked to show it, because
    // GetActiveDocument answers through currentReport_. With a report A of type 1 and a document B
    // of type 3, the fields go to B and 3; a failure puts A and 1 back, a success closes and
    // deletes A. After a failure B still belongs to the caller.
    cReportMgrDoc* previous = currentReport_;
    const uint16_t previousType = currentType_;
    currentReport_ = document;
    currentType_ = type;
    if (!ShowInDatabaseWindow()) {
        currentReport_ = previous;
        currentType_ = previousType;
        // The window showed nothing while it tried: the old report's view
        // comes back.
        if (previous)
            ShowInDatabaseWindow();
        return 0;
    }
    if (cEngineSession* session = GetSession())
        eng::EngActivityBoundary(session->GetSessionNumber());
    // A document that was current already must survive; without the second test it would be
    // deleted while shown.
    if (previous && previous != document)
        CloseAndDelete(previous);
    return 1;
}

uint16_t cReportDesignMgrDoc::ShowUnlessCurrent(cReportMgrDoc* document, uint16_t type)
{
    // Takes over the document: on return it is either the current report or deleted, so a caller
    // must not touch it after a 0. The current report is tested first and so cannot reach the
    // delete below. The pointer must not be null.
    if (document == currentReport_ || ShowReportDocument(document, type))
        return 1;
    CloseAndDelete(document);
    return 0;
}

cReportMgrDoc* cReportDesignMgrDoc::CreateReport(uint16_t kind, uint16_t key)
{
    const uint16_t type = ReportTypeOfKind(kind);
    cReportMgrDoc* result = nullptr;
    // With the same type the current manager is reused, and it is asked CanClose before it drops
    // its report. With another type a second manager is prepared while the current one stays
    // untouched.
    if (currentReport_ && type == currentType_) {
        if (currentReport_->CanClose(0, 1) && currentReport_->NewReport())
            result = currentReport_;
    } else {
        cHeldReport made(BuildManager(kind));
        // The order matters: a manager must exist before the current report is asked to close, so
        // a kind without a maker raises no question, and the new document opens only after the
        // current one agreed. If a step fails, cHeldReport closes and deletes the new manager.
        if (made && (!currentReport_ || currentReport_->CanClose(0, 1)) && made->OpenDocument() &&
            made->NewReport())
            result = made.release();
    }
    // A refusal leaves the list alone, with the unsaved entry of the report that stays.
    if (result)
        ListAsUnsaved(*result, kind, key);
    return result;
}

cReportMgrDoc* cReportDesignMgrDoc::OpenReportOfKind(const char* name, uint16_t kind, uint16_t key)
{
    const uint16_t type = ReportTypeOfKind(kind);
    cReportMgrDoc* result = nullptr;
    if (currentReport_ && type == currentType_) {
        cString current;
        currentReport_->GetNameString(current);
        // The same report without changes needs neither a question nor a load. With changes,
        // asking for the same name goes on to the next branch: CanClose first, then the stored
        // form is loaded again.
        if (current.Compare(name, kCompareExact) == 0 && !currentReport_->IsModified())
            result = currentReport_;
        else if (currentReport_->CanClose(0, 1) && LoadInto(*currentReport_, name, kind, key))
            result = currentReport_;
    } else {
        cHeldReport made(BuildManager(kind));
        if (made && (!currentReport_ || currentReport_->CanClose(0, 1)) && made->OpenDocument() &&
            LoadInto(*made, name, kind, key))
            result = made.release();
    }
    // The unsaved entries go only after a success, since a refusing report remains current and
    // still needs its entry. The entry for a converted text report is added after this clearing,
    // or it would be removed at once.
    if (result) {
        reportList_->RemoveTemporary();
        reportList_->RemoveUnsaved();
        // The converted report is not stored yet.
        if (kind == kKindStoredTextReport)
            reportList_->InsertTemporaryReport(name, eng::catalogkind::kColumnarReport, 0);
    }
    return result;
}

uint16_t cReportDesignMgrDoc::OpenAndShowReport(const char* name, uint16_t kind, uint16_t key, uint16_t refresh)
{
    cWaitCursor wait;
    cReportMgrDoc* document = OpenReportOfKind(name, kind, key);
    const uint16_t shown = document ? ShowUnlessCurrent(document, ReportTypeOfKind(kind)) : 0;
    // Done after the document was opened and whether or not it was shown. Setting the box last
    // also helps after a failure: the user's pick in it gives way to the report that is still
    // current, if the list has it.
    if (refresh)
        reportList_->Refresh();
    RefreshReportBox();
    return shown;
}

uint16_t cReportDesignMgrDoc::NewReportOfKind(uint16_t kind)
{
    cReportMgrDoc* document = CreateReport(kind, 0);
    // A refusal and a missing maker both answer 1, because nothing was taken off the screen; 0 is
    // kept for a report that was made but could not be shown.
    if (!document)
        return 1;
    const uint16_t shown = ShowUnlessCurrent(document, ReportTypeOfKind(kind));
    RefreshReportList(1);
    return shown;
}

uint16_t cReportDesignMgrDoc::ChooseReport(cReportMgrDoc*& document, uint16_t& type)
{
    reportList_->Refresh();
    cReportOpenDlg chooser(DialogParent(), GetSession(), reportList_.get(), kTemplateReportOpen, 1);
    if (chooser.Run() != kChooserOpen)
        return 0;
    cReportMgrDoc* report = nullptr;
    uint16_t kind = chooser.GetNewReportKind();
    // Either a kind or a key marks the choice of a new report, and it is tested before the chosen
    // item, so a new report wins over a selected row.
    if (kind || chooser.GetNewReportKey()) {
        report = CreateReport(kind, chooser.GetNewReportKey());
    } else if (const cLayoutItem* item = chooser.GetChosenItem()) {
        const cChosenEntry chosen(*item);
        kind = chosen.kind;
        report = OpenReportOfKind(chosen.name.Text(), chosen.kind, chosen.key);
    }
    if (!report)
        return 0;
    // The outputs are written on success alone; until then the caller keeps its null and type 0.
    // The document may be the current report itself, so a caller that shows it goes through
    // ShowUnlessCurrent.
    document = report;
    type = ReportTypeOfKind(kind);
    return 1;
}

uint16_t cReportDesignMgrDoc::ChooseReportOfKind()
{
    RefreshReportList(1);
    cReportListDlg chooser(DialogParent(), GetSession(), reportList_.get(), kTemplateReportList,
                           ReportKindOfType(currentType_), 1);
    if (chooser.Run() == kCmdCancel)
        return 0;
    const cLayoutItem* item = chooser.GetChosenItem();
    // The dialog can end without a cancel and still have no item; the current report then stays as
    // it is.
    if (!item)
        return 0;
    const cChosenEntry chosen(*item);
    return OpenAndShowReport(chosen.name.Text(), chosen.kind, chosen.key, 0);
}

// The report box shows the report list: its selected row is an item of it.
uint16_t cReportDesignMgrDoc::PickReportFromToolBar()
{
    cToolBarItem* box = GetReportBox();
    cOwnerDrawItemList* rows = reportList_->GetControl();
    if (!box || !box->GetState() || !rows)
        return 0;
    // An index without an item, or a row of another class, gives null here and ends the pick with
    // 0.
    const auto* item = dynamic_cast<const cLayoutItem*>(rows->ItemAt(rows->GetSelection()));
    if (!item)
        return 0;
    // The unsaved entry is the report already shown.
    if (item == reportList_->GetTemporary())
        return 1;
    const cChosenEntry chosen(*item);
    return OpenAndShowReport(chosen.name.Text(), chosen.kind, chosen.key, 1);
}

uint16_t cReportDesignMgrDoc::CloseAndChooseReport()
{
    cWaitCursor wait;
    const cEraseFlagScope erasing(DialogParent());
    // A report that refuses stays current, and the chooser comes up all the same; CreateReport and
    // OpenReportOfKind ask the report again before they replace it. One that agrees is taken out
    // of both fields before it is closed, so GetActiveDocument does not lead to it while it goes.
    if (currentReport_ && currentReport_->CanClose(0, 1)) {
        cReportMgrDoc* closing = currentReport_;
        currentReport_ = nullptr;
        currentType_ = kReportTypeNone;
        CloseAndDelete(closing);
    }
    cReportMgrDoc* chosen = nullptr;
    uint16_t type = kReportTypeNone;
    // With nothing chosen, the record entry command goes through this object's own DoCommand,
    // whose default case hands it to the base class.
    if (!ChooseReport(chosen, type))
        return DoCommand(uint16_t(kCmdModeBase + kModeRecordEntry));
    const uint16_t shown = ShowUnlessCurrent(chosen, type);
    RefreshReportBox();
    return shown;
}

// ---- Saving ------------------------------------------------------------------------

uint16_t cReportDesignMgrDoc::SaveWith(uint16_t (cReportMgrDoc::*save)())
{
    cWaitCursor wait;
    uint16_t saved = 0;
    // A running request comes first, so Save As chosen in its preview stores the previewed report
    // and not the one being designed. If the design right is missing the answer is 0, with no
    // fallback to the current report.
    if (requestReport_) {
        cEngineSession* session = GetSession();
        if (session && session->HasItemsOfKind(eng::rightsmask::kDesign) == eng::status::kOk)
            saved = (requestReport_->*save)();
    } else if (currentReport_) {
        saved = (currentReport_->*save)();
    }
    if (saved) {
        // The temporary entry goes before the list is read again, or the report could stand there
        // twice: as unsaved and as stored.
        reportList_->RemoveTemporary();
        RefreshReportList(1);
    }
    return saved;
}

uint16_t cReportDesignMgrDoc::SaveReport()
{
    // A call through a pointer to a virtual member still reaches the override of the manager at
    // hand.
    return SaveWith(&cReportMgrDoc::Save);
}

uint16_t cReportDesignMgrDoc::SaveReportAs()
{
    return SaveWith(&cReportMgrDoc::SaveAs);
}

// ---- Running reports -----------------------------------------------------------

cReportMgrDoc* cReportDesignMgrDoc::RunStoredReport(const char* name, uint16_t kind)
{
    // Works on a manager of its own, so the current report is neither asked to close nor changed.
    // A manager that refuses to open or load is closed and deleted before the return.
    cHeldReport report;
    RunProtected<cException>([&] {
        report.reset(BuildManager(kind));
        if (report && !(report->OpenDocument() && LoadInto(*report, name, kind, 0)))
            report.reset();
    });
    return report.release();
}

uint16_t cReportDesignMgrDoc::ExecuteRequest(cParsedRequest* request)
{
    if (!request)
        return 0;
    cDocumentServices& services = DocumentServices();
    // Declared ahead of the work, so that every way out, including an exception that passes
    // RunProtected, ends the request report.
    cRequestReportScope running(requestReport_);
    const uint16_t kind = services.GetRequestKind(*request);
    uint16_t status = 0;
    switch (kind) {
    case eng::requestkind::kReport:
    case eng::requestkind::kSummary:
        RunProtected<cException>([&] {
            cHeldReport report(BuildManager(eng::catalogkind::kColumnarReport));
            if (!report || !report->OpenDocument())
                return;
            status = report->ExecuteRequest(request);
            // A nonzero status is the method's answer; the local holder closes and deletes the
            // report, and no preview appears.
            if (status != 0)
                return;
            // Must come before the preview: SaveWith finds the report through requestReport_ when
            // Save As is chosen there. The command object and its collection are locals, good for
            // the length of the PrintPreview call.
            running.Hold(report.release());
            // The report may be saved under a name from its preview.
            cKeyedObject saveAs(kCmdSaveReportAs);
            cCollection<cObject> commands;
            commands.Add(&saveAs);
            requestReport_->PrintPreview(&commands);
        });
        break;
    case eng::requestkind::kPrint:
    case eng::requestkind::kRunSaved: {
        const cString name = services.GetRequestActionName(*request);
        // An action code that names no report gives kind 0, then type 0, then no manager: Hold
        // gets null, and the request ends with status 0 and nothing printed. These two request
        // kinds leave the status at 0 when they do print as well.
        running.Hold(RunStoredReport(name.Text(), KindOfAction(services.GetRequestActionCode(*request))));
        if (!requestReport_)
            break;
        if (kind == eng::requestkind::kRunSaved)
            requestReport_->PrintPreview(nullptr);
        else
            requestReport_->Print(0, 0);
        break;
    }
    default:
        break;
    }
    return status;
}

void cReportDesignMgrDoc::LoadNamedSpec(const cString& name, cRetrieveSpec& spec)
{
    cEngineSession* session = GetSession();
    if (!session)
        return;
    cSavedRetrieveSpec saved(*session);
    cTask task(DialogParent(), *session, saved);
    // If the read fails, the caller's spec stays as it was passed in.
    if (task.ReadFromCatalog(name.Text(), 0))
        spec.CopySpecFrom(saved.GetSpec());
}

void cReportDesignMgrDoc::RunReportChoice()
{
    cEngineSession* session = GetSession();
    if (!session)
        return;
    eng::EngActivityBoundary(session->GetSessionNumber());
    std::unique_ptr<cStringList> specNames;
    // If listing the names fails, the exception is reported and specNames stays null; the chooser
    // is still shown.
    RunProtected<cException>([&] { specNames = session->ListCatalogNames(eng::catalogkind::kRetrieve, 0); });
    reportList_->Refresh();
    cReportPickDlg chooser(DialogParent(), session, reportList_.get(), specNames.get(), kTemplateReportPick, 0);
    const uint16_t answer = chooser.Run();
    if (answer == kCmdCancel)
        return;
    const cLayoutItem* item = chooser.GetChosenItem();
    if (!item)
        return;
    cRetrieveSpec spec(session);
    const cChosenEntry chosen(*item);
    cString specName;
    uint16_t noSpec = 0;
    uint16_t currentSpec = 0;
    {
        cWaitCursor wait;
        chooser.GetSpecChoice(specName, noSpec, currentSpec);
        // A named spec wins over the current one. With neither, or when the database has no
        // current spec, the spec stays as constructed and is still set on the report below, unless
        // noSpec is nonzero.
        if (!specName.IsEmpty()) {
            LoadNamedSpec(specName, spec);
        } else if (currentSpec) {
            const auto* database = dynamic_cast<const cDatabaseDoc*>(GetDatabaseDoc());
            if (cRetrieveSpec* current = database ? database->GetRetrieveSpec() : nullptr)
                spec.CopySpecFrom(*current);
        }
    }
    // Declared after `spec`, so the report is closed and deleted first, and the pointer given to
    // SetRetrieveSpec stays good for the report's whole life.
    const cHeldReport report(RunStoredReport(chosen.name.Text(), chosen.kind));
    if (!report)
        return;
    if (!noSpec)
        report->SetRetrieveSpec(&spec);
    // Cancel has returned above, so every answer other than preview prints.
    if (answer == kChooserPreview)
        report->PrintPreview(nullptr);
    else
        report->Print(1, 0);
}
