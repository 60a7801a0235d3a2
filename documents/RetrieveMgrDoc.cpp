// The retrieve managers: switching between the specification and the data document,
// the sort dialog, and the saved specs.
#include "documents/RetrieveMgrDoc.h"

#include "core/AppServices.h"
#include "core/ControlsProvider.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "documents/Protected.h"
#include "engine/SavedSpec.h"
#include "platform/ksscl/Constants.h"

// Switches a two-document mode between entering a spec and showing its data. DoCommand routes the
// spec commands to private steps that move dataCurrent_, from which Current() derives the document
// that gets requests and counts as active. Specs travel from the spec document or the sort dialog
// through TakeRetrieveSpec and TakeSortSpec into the subclass's setters, which in
// cRetrieveSortMgrDoc copy them into the saved items. The reload flag in flags_ carries an
// abandoned entry over to the next EnterSpec.
cRetrieveMgrDoc::cRetrieveMgrDoc(cDatabaseDocBase* database, cEngineSession* session)
    : cMeridianDoc(database, session), options_(std::make_unique<cRetrieveOptions>())
{
}

cRetrieveMgrDoc::cRetrieveMgrDoc(cMeridianDoc* parent, cEngineSession* session)
    : cMeridianDoc(parent, session), options_(std::make_unique<cRetrieveOptions>())
{
}

cRetrieveMgrDoc::~cRetrieveMgrDoc()
{
    // Both pointers start null and OpenDocument stores each document as soon as it is made, so
    // this also frees what a failed opening left behind.
    delete specDocument_;
    delete dataDocument_;
}

cMeridianDoc* cRetrieveMgrDoc::Current() const
{
    return dataCurrent_ ? dataDocument_ : specDocument_;
}

uint16_t cRetrieveMgrDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdEnterSpec:
        RunProtected<cException>([this] { EnterSpec(); });
        return 1;
    case kCmdSortSpec:
        RunProtected<cException>([this] { RunSortDialog(); });
        return 1;
    case kCmdRetrieve:
    case kCmdRetrieveAgain:
        RunProtected<cException>([this] { Retrieve(); });
        return 1;
    case kCmdCancel:
    case kCmdLeaveSpec:
        RunProtected<cException>([this] { LeaveSpec(); });
        return 1;
    default:
        return cMeridianDoc::DoCommand(command, source, value);
    }
}

void cRetrieveMgrDoc::EnterSpec()
{
    dataCurrent_ = false;
    // Without the flag the spec document keeps what it holds, as after a retrieve, when its entry
    // is already the manager's spec.
    if (flags_ & kManagerReloadSpec) {
        if (specDocument_)
            DocumentServices().LoadSpecDocument(*specDocument_, GetRetrieveSpec());
        flags_ &= uint16_t(~kManagerReloadSpec);
    }
    ShowInDatabaseWindow();
}

void cRetrieveMgrDoc::RunSortDialog()
{
    cDocumentServices& services = DocumentServices();
    cSortSpecDlg* dialog = services.NewSortDialog(*this, GetSortSpec());
    if (!dialog)
        return;
    try {
        SetupDialogButtons(*dialog);
        if (services.RunSortDialog(*dialog) == kCmdCancel)
            SortDialogCancelled();
        else
            TakeSortSpec(*dialog);
    } catch (...) {
        // The dialog is a raw pointer, so a failure in a step above deletes it here and then goes
        // on to DoCommand's protected block.
        services.DeleteSortDialog(dialog);
        throw;
    }
    services.DeleteSortDialog(dialog);
}

void cRetrieveMgrDoc::Retrieve()
{
    // A repeated retrieve with the data already showing would otherwise take the spec again and
    // mark the data modified.
    if (dataCurrent_)
        return;
    TakeRetrieveSpec(specDocument_);
    dataCurrent_ = true;
    ShowInDatabaseWindow();
}

void cRetrieveMgrDoc::LeaveSpec()
{
    if (dataCurrent_)
        return;
    cAppToolDirector* director = DocumentServices().GetToolDirector();
    // No director, no such item or an item with state 0 each keep the user in the spec, with
    // neither the flag nor the hook touched.
    cToolBarItem* leave = director ? director->FindItem(kToolLeaveSpec) : nullptr;
    if (!leave || !leave->GetState())
        return;
    flags_ |= kManagerReloadSpec;
    SpecEntryCancelled();
    dataCurrent_ = true;
    ShowInDatabaseWindow();
}

void cRetrieveMgrDoc::ReloadSpecOnEntry()
{
    flags_ |= kManagerReloadSpec;
}

void cRetrieveMgrDoc::MarkDataModified()
{
    if (dataDocument_)
        dataDocument_->SetFlags(dataDocument_->GetFlags() | kDocModified);
}

void cRetrieveMgrDoc::TakeRetrieveSpec(cMeridianDoc* specDocument)
{
    MarkDataModified();
    // A null spec document passes null on; cRetrieveSortMgrDoc's setter ignores it and keeps the
    // spec it has.
    SetRetrieveSpec(specDocument ? DocumentServices().GetSpecDocumentRetrieveSpec(*specDocument) : nullptr);
}

void cRetrieveMgrDoc::TakeSortSpec(cSortSpecDlg& dialog)
{
    MarkDataModified();
    SetSortSpec(DocumentServices().GetSortDialogSpec(dialog));
}

cMeridianDoc* cRetrieveMgrDoc::CreateSpecDocument()
{
    return DocumentServices().NewSpecDocument(*this);
}

uint16_t cRetrieveMgrDoc::OpenDocument()
{
    specDocument_ = CreateSpecDocument();
    if (!specDocument_)
        return 0;
    // The old bit is cleared first and bit 0 of GetDataDocFlag decides the new one: 1 sets it, 2
    // leaves it clear. It is in place before the spec document opens.
    const uint16_t flags = specDocument_->GetFlags() & uint16_t(~kSpecDocDataFlag);
    specDocument_->SetFlags(flags | ((GetDataDocFlag() & 1) ? kSpecDocDataFlag : 0));
    if (!specDocument_->OpenDocument())
        return 0;
    dataDocument_ = CreateDataDocument();
    if (!dataDocument_ || !dataDocument_->OpenDocument())
        return 0;
    ConfigureSpecDocument();
    dataCurrent_ = true;
    return 1;
}

void cRetrieveMgrDoc::CloseDocument()
{
    if (specDocument_)
        specDocument_->CloseDocument();
    if (dataDocument_)
        dataDocument_->CloseDocument();
}

cMeridianDoc* cRetrieveMgrDoc::GetActiveDocument()
{
    cMeridianDoc* current = Current();
    return current ? current->GetActiveDocument() : this;
}

void cRetrieveMgrDoc::PreferencesChanged()
{
    if (specDocument_)
        specDocument_->PreferencesChanged();
    if (dataDocument_)
        dataDocument_->PreferencesChanged();
}

uint16_t cRetrieveMgrDoc::ExecuteRequest(cParsedRequest* request)
{
    cMeridianDoc* current = Current();
    return current ? current->ExecuteRequest(request) : cMeridianDoc::ExecuteRequest(request);
}

// ---- Saved specs --------------------------------------------------------------

cRetrieveSortMgrDoc::cRetrieveSortMgrDoc(cDatabaseDocBase* database, cEngineSession* session)
    : cRetrieveMgrDoc(database, session)
{
    // Data counts as current from the start, but until OpenDocument makes the data document
    // Current() is null and requests go to the base class.
    SetDataCurrent(true);
}

cRetrieveSortMgrDoc::~cRetrieveSortMgrDoc()
{
    DeleteSavedSpecs();
}

void cRetrieveSortMgrDoc::DeleteSavedSpecs()
{
    savedRetrieve_.reset();
    savedSort_.reset();
}

void cRetrieveSortMgrDoc::SetSavedSortSpec(std::unique_ptr<cSavedSortSpec> item)
{
    savedSort_ = std::move(item);
}

void cRetrieveSortMgrDoc::SetSavedRetrieveSpec(std::unique_ptr<cSavedRetrieveSpec> item)
{
    savedRetrieve_ = std::move(item);
}

uint16_t cRetrieveSortMgrDoc::OpenDocument()
{
    // The try covers only the making of the saved specs. A failure of the base opening, called
    // after it, leaves them in place.
    try {
        cCatchFrame frame;
        const cString name(kGroupTaskTexts, kTextDefaultSpecName, GetAppResourceModule());
        cEngineSession* session = GetSession();
        if (!session)
            ThrowNotAvailable();
        // Each spec is tested by itself, so a subclass may supply one and have the other made. The
        // created-here mark goes with a retrieve spec made here, the options word 1 with a sort
        // spec made here.
        if (!savedRetrieve_) {
            savedRetrieve_ = std::make_unique<cSavedRetrieveSpec>(*session);
            savedRetrieve_->SetName(name.Text());
            SetCreatedHere(true);
        }
        if (!savedSort_) {
            savedSort_ = std::make_unique<cSavedSortSpec>(*session);
            savedSort_->SetName(name.Text());
            GetOptions().SetWord(1);
        }
    } catch (...) {
        DeleteSavedSpecs();
        throw;
    }
    return cRetrieveMgrDoc::OpenDocument();
}

void cRetrieveSortMgrDoc::SetSortSpec(cSortSpec* spec)
{
    // Copying into the saved item keeps the pointer from GetSortSpec valid and leaves the caller
    // owning its spec; a null spec changes nothing.
    if (savedSort_ && spec)
        savedSort_->GetSpec().CopySpecFrom(*spec);
}

cSortSpec* cRetrieveSortMgrDoc::GetSortSpec()
{
    return savedSort_ ? &savedSort_->GetSpec() : nullptr;
}

void cRetrieveSortMgrDoc::SetRetrieveSpec(cRetrieveSpec* spec)
{
    if (savedRetrieve_ && spec)
        savedRetrieve_->GetSpec().CopySpecFrom(*spec);
}

cRetrieveSpec* cRetrieveSortMgrDoc::GetRetrieveSpec()
{
    return savedRetrieve_ ? &savedRetrieve_->GetSpec() : nullptr;
}

void cRetrieveSortMgrDoc::CopySavedSortSpecFrom(const cSavedSortSpec& source)
{
    // The whole item is copied, its name included, where SetSortSpec replaces only the spec
    // inside.
    if (savedSort_)
        savedSort_->CopyFrom(source);
}

void cRetrieveSortMgrDoc::CopySavedRetrieveSpecFrom(const cSavedRetrieveSpec& source)
{
    if (savedRetrieve_)
        savedRetrieve_->CopyFrom(source);
}
