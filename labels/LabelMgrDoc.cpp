// The label manager.
#include "labels/LabelMgrDoc.h"

#include "core/ErrorReporter.h"
#include "core/IniProfile.h"
#include "core/Preferences.h"
#include "core/ProgramModule.h"
#include "core/ProgramServices.h"
#include "documents/Constants.h"
#include "documents/ReportManager.h"
#include "engine/EngineSpec.h"
#include "labels/LabelDesignDoc.h"
#include "labels/LabelPrintDoc.h"
#include "labels/LabelReportDoc.h"
#include "labels/LabelTask.h"
#include "labels/LabelTypeFile.h"
#include "labels/SavedLabel.h"
#include "layout/DesignDoc.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Handler.h"
#include "platform/kssclutl/Exception.h"

#include <initializer_list>

namespace {

// Carries one label definition from creation or loading through design and printing to the
// catalog. OpenDocument makes the definition and the task that works on it; NewReport and
// LoadReport then fill it, and LinkDesign hands it to the designer again each time. Both ways of
// saving go through SaveWith. The specifications and printer information handed out belong to the
// definition itself, so callers work on the live object.
cFont DefaultLabelFont()
{
    cFont font;
    // Without program services or preferences the font stays as its constructor made it.
    if (cProgramServices* program = GetProgramServices())
        if (const cPreferences* preferences = program->GetPreferences())
            preferences->GetDefaultFont(font);
    return font;
}

}  // namespace

// Nothing here needs the session yet: label_ and task_ stay null until OpenDocument, and the other
// methods test for that.
cLabelMgrDoc::cLabelMgrDoc(cMeridianDoc* parent, cEngineSession* session, std::string typeFile, cProfile* profile)
    : cReportMgrDoc(parent, session), typeFile_(std::move(typeFile)), profile_(profile)
{
}

// Defined here because the header only declares cSavedLabel and cLabelTask, and unique_ptr needs
// the complete types to delete them. Members go in reverse order, so task_ is destroyed before the
// label_ it was made over.
cLabelMgrDoc::~cLabelMgrDoc() = default;

uint16_t cLabelMgrDoc::OpenDocument()
{
    cEngineSession* session = GetSession();
    if (!session)
        return 0;
    try {
        label_ = std::make_unique<cSavedLabel>(*session);
        settings_.startPosition = 1;
        task_ = std::make_unique<cLabelTask>(nullptr, *session, *label_, typeFile_, profile_);
    } catch (const cException& e) {
        // The task was given a reference to the definition, so it goes first.
        task_.reset();
        label_.reset();
        ReportException(e);
        return 0;
    }
    if (!cReportMgrDoc::OpenDocument())
        return 0;
    // LinkDesign does nothing while design_ is null, so it has to follow the base class's opening.
    LinkDesign();
    return 1;
}

cMeridianDoc* cLabelMgrDoc::CreateDataDocument()
{
    // design_ is a plain pointer for later calls; this class never deletes the designer through
    // it.
    design_ = new cLabelDesignDoc(this, GetSession(), typeFile_);
    return design_;
}

void cLabelMgrDoc::LinkDesign()
{
    if (!design_ || !label_)
        return;
    design_->SetPrintSettings(&settings_);
    design_->SetLabelDefinition(label_.get());
}

// The designer, the specification document and the manager each carry their own flag: NewReport
// sets the designer's, PageLayoutChanged the manager's. Clearing just one would leave the save
// question standing.
void cLabelMgrDoc::ClearModified()
{
    for (cMeridianDoc* document : {static_cast<cMeridianDoc*>(this), GetDataDocument(), GetSpecDocument()})
        if (document)
            document->SetFlags(document->GetFlags() & ~kDocModified);
}

uint16_t cLabelMgrDoc::NewReport()
{
    if (!task_)
        return 0;
    try {
        // A cancelled dialog returns before the layout, the links or the flags are touched.
        if (!task_->New())
            return 0;
        task_->BuildInitialLayout(DefaultLabelFont());
        LinkDesign();
        // A new definition isn't stored yet, so it counts as changed from the start.
        if (design_)
            design_->SetFlags(design_->GetFlags() | kDocModified);
        return 1;
    } catch (const cException& e) {
        ReportException(e);
        return 0;
    }
}

uint16_t cLabelMgrDoc::LoadReport(const char* name, uint16_t, uint16_t flag)
{
    if (!task_ || !task_->ReadFromCatalog(name, flag))
        return 0;
    // The start lives in the manager's settings, so without this the previous definition's start
    // would carry over.
    settings_.startPosition = 1;
    // label_ needs no test: task_ is only set once label_ exists.
    label_->GetLayout().Recompute();
    LinkDesign();
    // Comes last so that a flag raised by the steps above is cleared too.
    ClearModified();
    return 1;
}

uint16_t cLabelMgrDoc::SaveWith(uint16_t (cTask::*store)())
{
    if (!task_)
        return 0;
    // An edit still open in the designer has to end before the store, or its text could be missing
    // from what is saved.
    if (cGraphicList* list = design_ ? design_->GetLayoutList() : nullptr)
        list->EndEditing();
    // When the store fails or is cancelled the flags stay set, so the changes still count as
    // unsaved.
    if (!(task_.get()->*store)())
        return 0;
    ClearModified();
    return 1;
}

uint16_t cLabelMgrDoc::Save()
{
    return SaveWith(&cTask::WriteToCatalog);
}

uint16_t cLabelMgrDoc::SaveAs()
{
    return SaveWith(&cTask::SaveAs);
}

uint16_t cLabelMgrDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdSaveLayout: return Save();
    case kCmdSaveLayoutAs: return SaveAs();
    // A definition that was never stored has nothing to delete, and the command returns 0.
    case kCmdDeleteLayout: return task_ && label_->IsStored() ? task_->Delete() : 0;
    default: return cReportMgrDoc::DoCommand(command, source, value);
    }
}

void cLabelMgrDoc::UpdateCommands(cCommandState& target)
{
    cReportMgrDoc::UpdateCommands(target);
    for (const uint16_t command : std::initializer_list<uint16_t>{kCmdPrintPreview, kCmdPrint, kCmdPrintSetup, kCmdPageSetup,
                                                                   kCmdSaveLayoutAs})
        target.Enable(command);
    target.Enable(kCmdSaveLayout);
    target.Enable(kCmdDeleteLayout, label_ && label_->IsStored() ? 1 : 0);
}

uint16_t cLabelMgrDoc::CanClose(uint16_t, uint16_t)
{
    if (design_)
        design_->CanClose(0, 0);
    return cReportManager::QueryClose(*this, [this] { return Save(); });
}

void cLabelMgrDoc::GetNameString(cString& name) const
{
    name = label_ ? label_->GetName().c_str() : "";
}

cPrinterInfo* cLabelMgrDoc::GetPrinterInfo() const
{
    return label_ ? &label_->GetPrinterInfo() : nullptr;
}

cMeridianDoc* cLabelMgrDoc::GetPrintDocument(uint16_t choice)
{
    // Choice 1 without a designer falls through to a label run.
    if (choice == 1 && design_)
        return design_;
    if (!label_ || !GetSession())
        return nullptr;
    // A failure goes to the print manager, which tells it once.
    return new cLabelPrintDoc(GetDatabaseDoc(), label_->GetGeometry(), settings_, label_->GetPrinterInfo(),
                              std::make_unique<cLabelReportDoc>(this, *GetSession(), *label_));
}

// Frees finished children such as a label run. The designer can also be handed out for printing,
// so it is left alone here, or design_ would dangle.
void cLabelMgrDoc::ChildDone(cObject* child, uint16_t)
{
    if (child && child != design_ && child != this)
        delete child;
}

void cLabelMgrDoc::PageLayoutChanged()
{
    SetFlags(GetFlags() | kDocModified);
}

// The contents are copied into the definition; the caller's object isn't kept, and null changes
// nothing.
void cLabelMgrDoc::SetSortSpec(cSortSpec* spec)
{
    if (label_ && spec)
        label_->GetSortSpec().CopySpecFrom(*spec);
}

cSortSpec* cLabelMgrDoc::GetSortSpec()
{
    return label_ ? &label_->GetSortSpec() : nullptr;
}

void cLabelMgrDoc::SetRetrieveSpec(cRetrieveSpec* spec)
{
    if (label_ && spec)
        label_->GetSpec().CopySpecFrom(*spec);
}

cRetrieveSpec* cLabelMgrDoc::GetRetrieveSpec()
{
    return label_ ? &label_->GetSpec() : nullptr;
}

void RegisterLabelManagers()
{
    RegisterSavedLabelKind();
    SetReportManagerMaker(kReportTypeLabels, [](cMeridianDoc& parent, cEngineSession* session) -> cReportMgrDoc* {
        // Looked up each time a manager is made, not at registration. Without preferences the
        // profile is null.
        cProgramServices* program = GetProgramServices();
        cProfile* profile = program && program->GetPreferences() ? program->GetPreferences()->GetProfile() : nullptr;
        return new cLabelMgrDoc(&parent, session, cLabelTypeFile::UsersFile().Bytes(), profile);
    });
}
