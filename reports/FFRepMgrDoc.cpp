// The free-form report manager.
#include "reports/FFRepMgrDoc.h"

#include "core/AppServices.h"
#include "core/ErrorReporter.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "documents/ReportManager.h"
#include "engine/EngineSpec.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Collection.h"
#include "printing/PrinterInfo.h"
#include "reports/FFRepDesignDoc.h"
#include "reports/FFLayoutColumns.h"
#include "reports/FFRepDoc.h"
#include "reports/FFSortSpecDlg.h"
#include "reports/FFRepTask.h"
#include "reports/ReportDesignConstants.h"
#include "reports/SavedFFReport.h"

namespace {

// The second print choice prints the report's design.
constexpr uint16_t kPrintChoiceDesign = 1;

// A null document is ignored, because callers pass the results of GetDesigner and GetSpecDocument
// straight in. Only the modified bit changes; the other flags keep their values.
void ClearModified(cMeridianDoc* document)
{
    if (document)
        document->SetFlags(uint16_t(document->GetFlags() & ~kDocModified));
}

void MarkModified(cMeridianDoc* document)
{
    if (document)
        document->SetFlags(uint16_t(document->GetFlags() | kDocModified));
}

}  // namespace

cFFRepMgrDoc::cFFRepMgrDoc(cMeridianDoc* parent, cEngineSession* session) : cReportMgrDoc(parent, session) {}

// The print document holds a reference to the definition, so it has to be destroyed before it.
cFFRepMgrDoc::~cFFRepMgrDoc()
{
    // The designer may still hold the definition's layout while it goes.
    printDocument_.reset();
    report_.reset();
    task_.reset();
}

cFFRepDesignDoc* cFFRepMgrDoc::GetDesigner() const
{
    // Null when there is no data document or it is of another type, so callers test the result
    // before using it.
    return dynamic_cast<cFFRepDesignDoc*>(GetDataDocument());
}

uint16_t cFFRepMgrDoc::OpenDocument()
{
    cRetrieveMgrDoc::OpenDocument();
    cEngineSession* session = GetSession();
    // Without a session both report_ and task_ stay null, which is why the other methods test them
    // first.
    if (!session)
        return 0;
    // The definition comes first because the task is made with a reference to it. Both are made
    // here rather than in the constructor, so a derived class's MakeDefinition and MakeTask are
    // the ones called.
    report_ = MakeDefinition(*session);
    task_ = MakeTask(*session, *report_);
    AttachDefinition();
    return 1;
}

std::unique_ptr<cSavedFFReport> cFFRepMgrDoc::MakeDefinition(cEngineSession& session)
{
    return std::make_unique<cSavedFFReport>(session);
}

std::unique_ptr<cFFRepTask> cFFRepMgrDoc::MakeTask(cEngineSession& session, cSavedFFReport& report)
{
    return std::make_unique<cFFRepTask>(nullptr, session, report);
}

void cFFRepMgrDoc::MarkDesignerModified()
{
    MarkModified(GetDesigner());
}

cMeridianDoc* cFFRepMgrDoc::CreateDataDocument()
{
    return new cFFRepDesignDoc(this, GetSession());
}

void cFFRepMgrDoc::AttachDefinition()
{
    cFFRepDesignDoc* designer = GetDesigner();
    if (!designer || !report_)
        return;
    designer->AttachDefinition(*report_);
    // The page comes from the definition's own printer settings, so it is handed over again with
    // each attach.
    designer->SetPageRect(PrintableRect());
    if (cMeridianDoc* spec = GetSpecDocument())
        DocumentServices().LoadSpecDocument(*spec, GetRetrieveSpec());
}

cRect cFFRepMgrDoc::PrintableRect() const
{
    return report_ ? report_->GetPrinterInfo().GetPrintableRect() : cRect{};
}

// ---- The report -----------------------------------------------------------------

uint16_t cFFRepMgrDoc::NewReport()
{
    if (!task_ || !task_->New())
        return 0;
    AttachDefinition();
    MarkModified(GetDesigner());
    return 1;
}

uint16_t cFFRepMgrDoc::LoadReport(const char* name, uint16_t, uint16_t flag)
{
    if (!task_ || !name)
        return 0;
    // A task exists only once a definition does, so report_ needs no test of its own. A modified
    // report of the same name goes on to be read again.
    if (report_->GetName() == name && !IsModified())
        return 1;
    cFFRepDesignDoc* designer = GetDesigner();
    // The designer lets go of the definition before the read changes it, and takes it up again
    // below on either outcome.
    if (designer)
        designer->DetachDefinition();
    const uint16_t read = task_->ReadFromCatalog(name, flag);
    if (read)
        MeasureLayout();
    // Read or not, the designer shows what the definition holds now.
    AttachDefinition();
    // Cleared after attaching, so a flag set while attaching goes too. After a failed read the
    // flag is not cleared.
    if (read)
        ClearModified(designer);
    return read ? 1 : 0;
}

void cFFRepMgrDoc::MeasureLayout()
{
    cFFRepDesignDoc* designer = GetDesigner();
    cWindow* window = designer ? designer->GetWindow() : nullptr;
    if (!window || !report_)
        return;
    cGraphicList& layout = report_->GetLayout();
    cPane pane(window, window->GetBounds());
    layout.AttachPane(&pane);
    layout.Recompute();
    // The pane is a local of this method, so the layout must drop its pointer to it before
    // returning.
    layout.AttachPane(nullptr);
}

// A trial run: a temporary print document begins printing on the report's page and ends at once,
// with no page prepared or drawn. With no designer or no definition there is nothing to try, and
// the answer is 1.
uint16_t cFFRepMgrDoc::CheckRun()
{
    if (!GetDesigner() || !report_)
        return 1;
    const cRect printable = PrintableRect();
    cFFRepDoc check(this, *GetSession(), *report_, {});
    // A run that cannot begin says why itself.
    const uint16_t runs = check.BeginPrinting(1, {0, 0, printable.Width(), printable.Height()});
    check.EndPrinting();
    return runs ? 1 : 0;
}

// Save and SaveAs differ only in the task method passed here. The flags are cleared only after
// that method reports success, so a refused check or a failed write leaves them as they were.
uint16_t cFFRepMgrDoc::SaveWith(uint16_t (cFFRepTask::*write)())
{
    if (!task_ || !CheckRun())
        return 0;
    if (!((*task_).*write)())
        return 0;
    MarkSaved();
    return 1;
}

uint16_t cFFRepMgrDoc::Save()
{
    return SaveWith(&cFFRepTask::WriteToCatalog);
}

uint16_t cFFRepMgrDoc::SaveAs()
{
    return SaveWith(&cFFRepTask::SaveAs);
}

void cFFRepMgrDoc::MarkSaved()
{
    ClearModified(this);
    ClearModified(GetSpecDocument());
    ClearModified(GetDesigner());
}

uint16_t cFFRepMgrDoc::Delete()
{
    if (!task_)
        return 0;
    if (!task_->Delete())
        return 0;
    // The task reset the definition: the designer shows it empty.
    AttachDefinition();
    MarkSaved();
    return 1;
}

// ---- The document -----------------------------------------------------------------

uint16_t cFFRepMgrDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // Exceptions from the two commands handled here are reported and turned into 0; those from the
    // base class's commands pass through to the caller.
    if (command != kCmdSortSpec && command != kCmdDeleteLayout)
        return cReportMgrDoc::DoCommand(command, source, value);
    if (command == kCmdDeleteLayout) {
        try {
            return Delete();
        } catch (const cException& e) {
            ReportException(e);
            return 0;
        }
    }
    cFFRepDesignDoc* designer = GetDesigner();
    const std::unique_ptr<cFFLayoutColumns> owner = designer ? designer->GetColumnOwner() : nullptr;
    // The owner is also null when there is no designer, so this one test covers both uses of
    // designer below.
    if (!owner)
        return 0;
    try {
        // Leaving the dialog without a change marks nothing, yet the command still counts as
        // handled and returns 1.
        if (RunFFSortSpecDlg(designer->GetWindow(), *owner, report_->GetColumns()))
            MarkModified(designer);
    } catch (const cException& e) {
        ReportException(e);
        return 0;
    }
    return 1;
}

uint16_t cFFRepMgrDoc::CanClose(uint16_t reason, uint16_t)
{
    return QuerySaveChanges(reason) ? 1 : 0;
}

uint16_t cFFRepMgrDoc::QuerySaveChanges(uint16_t)
{
    // Save's result goes back through the callback, so the close question learns when a report was
    // refused or not written.
    return cReportManager::QueryClose(*this, [this] { return Save(); });
}

void cFFRepMgrDoc::GetNameString(cString& name) const
{
    name = report_ ? cString(report_->GetName().c_str()) : cString();
}

cPrinterInfo* cFFRepMgrDoc::GetPrinterInfo() const
{
    // The pointer leads into the definition, which keeps ownership. Changes made through it are
    // what PrintableRect reads next.
    return report_ ? &report_->GetPrinterInfo() : nullptr;
}

void cFFRepMgrDoc::PageLayoutChanged()
{
    cFFRepDesignDoc* designer = GetDesigner();
    if (!designer)
        return;
    designer->SetPageRect(PrintableRect());
    MarkModified(designer);
}

void cFFRepMgrDoc::ResetFontsHook()
{
    // The fonts are reset before the layout is recomputed, so that it is measured with the new
    // ones. The call at the end then also marks the design modified.
    if (cFFRepDesignDoc* designer = GetDesigner()) {
        designer->ResetFontsHook();
        if (report_)
            report_->GetLayout().Recompute();
    }
    PageLayoutChanged();
}

void cFFRepMgrDoc::AddPrintChoices(cCollection<cObject>& list)
{
    // The order matters: the design's label comes second to match choice 1 in GetPrintDocument.
    for (const uint16_t text : {kTextPrintReport, kTextPrintDesign})
        list.Add(new cString(kReportDesignLabels, text, GetAppResourceModule()));
}

cMeridianDoc* cFFRepMgrDoc::GetPrintDocument(uint16_t choice)
{
    if (choice == kPrintChoiceDesign)
        return GetDesigner();
    cEngineSession* session = GetSession();
    if (!report_ || !session)
        return nullptr;
    // Only one run is kept, so asking again destroys the previous one and its pointer must no
    // longer be used.
    printDocument_ = std::make_unique<cFFRepDoc>(this, *session, *report_);
    return printDocument_.get();
}

void cFFRepMgrDoc::ChildDone(cObject* object, uint16_t code)
{
    // The print document belongs to a unique_ptr and is released through it whatever the code;
    // deleting it directly would free it twice. Other children are deleted here unless the code is
    // 1.
    if (object && object == printDocument_.get())
        printDocument_.reset();
    else if (object && code != 1)
        delete object;
}

void cFFRepMgrDoc::PreferencesChanged()
{
    cReportManager::ApplyPreferences(*this);
}

void cFFRepMgrDoc::SetRetrieveSpec(cRetrieveSpec* spec)
{
    // The contents are copied into the definition's own spec, so a pointer got earlier from
    // GetRetrieveSpec still leads to the current one.
    if (report_ && spec)
        report_->GetSpec().CopySpecFrom(*spec);
}

cRetrieveSpec* cFFRepMgrDoc::GetRetrieveSpec()
{
    return report_ ? &report_->GetSpec() : nullptr;
}
