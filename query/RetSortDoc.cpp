// The retrieve spec document: the commands that run, name, save, load and
// delete the retrieve spec typed on the form.
#include "query/RetSortDoc.h"

#include "controls/OwnerDrawItems.h"
#include "controls/OwnerDrawLists.h"
#include "core/AppServices.h"
#include "core/MenuManager.h"
#include "documents/Constants.h"
#include "documents/DatabaseDoc.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/Protected.h"
#include "documents/RetrieveMgrDoc.h"
#include "engine/EngineSession.h"
#include "engine/SavedSpec.h"
#include "engine/StringList.h"
#include "platform/ksscl/Constants.h"
#include "query/Constants.h"
#include "query/QueryTexts.h"
#include "query/SpecOptionsDlg.h"

using namespace query;

// Holds one retrieve spec in saved_, works on it through task_, and records in marker_ whether it
// is named, unsaved, the current one or the manager's own. OpenDocument must succeed first, since
// most commands use saved_ and task_ unchecked. Commands that replace the spec set marker_ before
// FillSpecList, because the places in the tool bar's list follow from it. Retrieve and Cancel end
// by passing their command to the manager. ActivateWindow notes the name and marker that Cancel
// later puts back.
cRetSortDoc::cRetSortDoc(cRetrieveMgrDoc* owner, cEngineSession* session) : cSpecDoc(owner, session), owner_(owner)
{
}

// The header only declares the types behind saved_ and task_, so the destructor stands where they
// are complete. Members are destroyed in reverse order, so task_ goes before the spec it was built
// on.
cRetSortDoc::~cRetSortDoc() = default;

uint16_t cRetSortDoc::OpenDocument()
{
    try {
        saved_ = std::make_unique<cSavedRetrieveSpec>(*GetSession());
        SetUnsavedName();
        task_ = std::make_unique<cRetrieveTask>(nullptr, *GetSession(), *saved_);
        marker_ = kMarkerUnsaved;
    } catch (...) {
        task_.reset();
        saved_.reset();
        throw;
    }
    return 1;
}

cTask& cRetSortDoc::GetTask() const
{
    return *task_;
}

void cRetSortDoc::SetUnsavedName()
{
    saved_->SetName(SpecialSpecName(msg::kUnsavedName).c_str());
}

void cRetSortDoc::BecomeUnsaved()
{
    SetUnsavedName();
    marker_ = kMarkerUnsaved;
}

cRetrieveSpec* cRetSortDoc::GetRetrieveSpec()
{
    cSpecPanorama* panorama = GetSpecPanorama();
    if (panorama && !panorama->CommitFieldEntry())
        return nullptr;
    return saved_ ? &saved_->GetSpec() : nullptr;
}

void cRetSortDoc::CopySpecFrom(cRetrieveSpec& spec)
{
    if (saved_ && &spec != &saved_->GetSpec())
        saved_->GetSpec().CopySpecFrom(spec);
}

void cRetSortDoc::TakeRequestSpec(cRetrieveSpec& spec)
{
    if (cSpecPanorama* panorama = GetSpecPanorama())
        panorama->CloseFieldEditor();
    task_->New();
    CopySpecFrom(spec);
    flags_ |= kChangedSinceShown;
    BecomeUnsaved();
    FillSpecList();
    Redraw();
}

cCatalogItem* cRetSortDoc::GetSavedSpec()
{
    return saved_.get();
}

cEngineSpec* cRetSortDoc::GetSpec()
{
    // Unlike GetRetrieveSpec, this commits nothing, so text still in an open editor may be absent
    // from the spec.
    return saved_ ? &saved_->GetSpec() : nullptr;
}

cMeridianDoc* cRetSortDoc::GetOwnerManager()
{
    return owner_;
}

void cRetSortDoc::DescribeOptions(cString& text)
{
    const cModule* module = GetAppResourceModule();
    text.LoadResource(kGroupSpecTexts, msg::kOptionsLead, module);
    // Without a spec the text reads as match all and not inverted. With match-any 0 and inverted 1
    // it is the lead, the match-all text and the inverted text, in that order.
    const cRetrieveSpec* spec = saved_ ? &saved_->GetSpec() : nullptr;
    const bool any = spec && spec->GetMatchAny();
    const bool inverted = spec && spec->GetInverted();
    text.Append(cString(kGroupOptionTexts, any ? msg::kMatchAny : msg::kMatchAll, module));
    text.Append(cString(kGroupOptionTexts, inverted ? msg::kInverted : msg::kNotInverted, module));
}

void cRetSortDoc::RefreshSpecDisplay()
{
    cString description;
    DescribeOptions(description);
    ShowStatus(description);
}

void cRetSortDoc::AdoptLoadedSpec()
{
    cSpecPanorama* panorama = GetSpecPanorama();
    // Read before the editor closes, so that the view can return to the same field once the form
    // shows the loaded entries; 0 stands for no field.
    const eng::FieldId field = panorama ? panorama->RememberCurrentField() : 0;
    if (panorama)
        panorama->CloseFieldEditor();
    SyncFormToSpec();
    flags_ |= kChangedSinceShown;
    Redraw();
    RecheckEntries(saved_->GetSpec());
    // The editor was closed above, so one open now stands on an entry the recheck stopped at, and
    // the view stays there. Otherwise the remembered field is tried, then the first editable one.
    if (panorama && !panorama->GetFieldEditor() && !(field && panorama->GoToFieldById(field)))
        panorama->GoToFirstEditableField();
    RefreshSpecDisplay();
}

// ---- Commands -------------------------------------------------------------------

uint16_t cRetSortDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // A disabled command counts as handled: returning 1 keeps it from the base class as well.
    if (std::find(disabled_.begin(), disabled_.end(), command) != disabled_.end())
        return 1;
    switch (command) {
    case kCmdRetrieve:
    case kCmdRetrieveAgain:
        RunProtected([&] { Retrieve(command); });
        return 1;
    case kCmdCancel:
    case kCmdLeaveSpec:
        RunProtected([&] { Cancel(command); });
        return 1;
    case kCmdSpecOptions:
        RunProtected([this] { EditOptions(); });
        return 1;
    case kCmdSpecList:
        RunProtected([this] { ChooseFromSpecList(); });
        return 1;
    default:
        return cSpecDoc::DoCommand(command, source, value);
    }
}

void cRetSortDoc::UpdateCommands(cCommandState& target)
{
    cSpecDoc::UpdateCommands(target);
    EnableMenuGroup(target, kGroupRetrieveMenu);
    for (uint16_t command : {kCmdRetrieve, kCmdRetrieveAgain, kCmdLeaveSpec, kCmdNewSpec, kCmdLoadSpec,
                             kCmdSaveSpec, kCmdSaveSpecAs, kCmdSpecOptions})
        target.Enable(command);
    // The mode stays where it is, on the menu and on the tool bar; printing
    // a report stays as it was.
    for (uint16_t command = kCmdModeBase + kModeRecordEntry; command <= kLastModeCommand; ++command)
        if (command != kCmdPrintReport && !target.IsChecked(command))
            target.Disable(command);
    target.Enable(kCmdDeleteSpec, marker_ == kMarkerNamed ? 1 : 0);
    // Comes last so that a command in disabled_ stays off even when the base class or the loop
    // above switched it on.
    for (const uint16_t command : disabled_)
        target.Disable(command);
}

cMenuManager* cRetSortDoc::UpdateMenus(cMenuManager* menus)
{
    return ShowMenuGroup(cSpecDoc::UpdateMenus(menus), kGroupRetrieveMenu);
}

void cRetSortDoc::Retrieve(uint16_t command)
{
    cSpecPanorama* panorama = GetSpecPanorama();
    if (panorama) {
        // Committing first puts the last typed entry into the spec before the check. A refused
        // entry ends the retrieve before the editor is closed.
        if (!panorama->CommitFieldEntry())
            return;
        panorama->RememberCurrentField();
        panorama->CloseFieldEditor();
    }
    if (CheckSpecAndShow(saved_->GetSpec(), kCheckRetrieve))
        RunRetrieve(command);
}

void cRetSortDoc::RunRetrieve(uint16_t command)
{
    if (owner_)
        owner_->DoCommand(command);
}

void cRetSortDoc::Cancel(uint16_t command)
{
    if (cSpecPanorama* panorama = GetSpecPanorama())
        panorama->CloseFieldEditor();
    flags_ |= kChangedSinceShown;
    // Only the name and marker go back to those noted at activation; the entries are left as they
    // are. With no name noted, the spec becomes unsaved.
    if (shownName_.empty()) {
        BecomeUnsaved();
    } else {
        saved_->SetName(shownName_.c_str());
        marker_ = shownMarker_;
    }
    if (owner_)
        owner_->DoCommand(command);
}

void cRetSortDoc::NewSpec()
{
    if (QuerySaveChanges(1) == kBoxAnswerCancel)
        return;
    if (!task_->New())
        return;
    if (cSpecPanorama* panorama = GetSpecPanorama())
        panorama->CloseFieldEditor();
    flags_ |= kChangedSinceShown;
    BecomeUnsaved();
    Redraw();
    FillSpecList();
    if (cSpecPanorama* panorama = GetSpecPanorama())
        panorama->GoToFirstEditableField();
    RefreshSpecDisplay();
}

void cRetSortDoc::LoadSpec()
{
    if (QuerySaveChanges(1) == kBoxAnswerCancel)
        return;
    if (!task_->Load(0))
        return;
    marker_ = kMarkerNamed;
    SetFlags(GetFlags() & uint16_t(~kDocModified));
    FillSpecList();
    AdoptLoadedSpec();
}

uint16_t cRetSortDoc::SaveSpec(uint16_t command)
{
    // Only a plain save of a named spec goes without asking for a name. The current spec, for
    // instance, has marker 2, which is not kMarkerNamed (0), so saving it asks.
    const bool asks = command == kCmdSaveSpecAs || marker_ != kMarkerNamed;
    const uint16_t saved = SaveThroughTask(*task_, kCheckRetrieve, asks);
    if (saved) {
        marker_ = kMarkerNamed;
        FillSpecList();
    }
    return saved;
}

void cRetSortDoc::EditOptions()
{
    // The dialog writes to the spec itself on OK. The document then counts as modified even if the
    // same options were chosen again.
    cRetrieveOptionsDlg dialog(GetWindow(), saved_->GetSpec());
    if (dialog.Run() != kCmdOk)
        return;
    flags_ |= kChangedSinceShown;
    SetFlags(GetFlags() | kDocModified);
    RefreshSpecDisplay();
}

void cRetSortDoc::DeleteSpec()
{
    if (marker_ != kMarkerNamed || !DeleteKeepingEntries(*task_, saved_->GetSpec()))
        return;
    flags_ |= kChangedSinceShown;
    BecomeUnsaved();
    FillSpecList();
    if (cSpecPanorama* panorama = GetSpecPanorama())
        panorama->GoToFirstEditableField();
}

// ---- The document tree ---------------------------------------------------------

uint16_t cRetSortDoc::ActivateWindow()
{
    // Noted before a manager's own spec gets its name and marker below, so Cancel restores what
    // was there before this activation.
    shownName_ = saved_ ? saved_->GetName() : std::string();
    shownMarker_ = marker_;
    const uint16_t result = cSpecDoc::ActivateWindow();
    if (saved_ && ServesOwnSpec()) {
        saved_->SetName(SpecialSpecName(msg::kOwnSpecName).c_str());
        marker_ = kMarkerOwn;
    } else if (saved_ && saved_->GetName().empty()) {
        BecomeUnsaved();
    }
    FillSpecList();
    RefreshSpecDisplay();
    flags_ &= uint16_t(~kChangedSinceShown);
    return result;
}

uint16_t cRetSortDoc::CanClose(uint16_t, uint16_t ask)
{
    cSpecPanorama* panorama = GetSpecPanorama();
    // A refused commit blocks the close even when ask is 0, while a committed entry marks the
    // document modified, so that the question below can take it into account.
    if (panorama && panorama->IsEntryModified()) {
        if (!panorama->CommitFieldEntry())
            return 0;
        SetFlags(GetFlags() | kDocModified);
    }
    if (panorama)
        panorama->CloseFieldEditor();
    // The manager keeps the spec it serves: nothing of it is lost.
    if (ServesOwnSpec())
        SetFlags(GetFlags() & uint16_t(~kDocModified));
    // The question is the spec's own only while the user is looking at it.
    const bool shown = owner_ && !owner_->IsDataCurrent();
    // Only Cancel stops the close; the other answers let it go on. With ask 0, or while the
    // manager shows its records, no question is put.
    if (ask && shown && IsModified())
        return QuerySaveChanges(1) == kBoxAnswerCancel ? 0 : 1;
    return 1;
}

uint16_t cRetSortDoc::GetToolBarSet()
{
    return kToolRetrieveSpecLayout;
}

void cRetSortDoc::CloseDocument()
{
    EmptySpecList();
    cSpecDoc::CloseDocument();
}

// ---- The tool bar's saved-spec list ---------------------------------------------

void cRetSortDoc::FillSpecList()
{
    if (!saved_)
        return;
    // The marker and the manager's kind settle the places. For an unsaved spec with an own-spec
    // entry they are 0 unsaved, 1 own, 2 current, and saved names from 3; for a named spec without
    // one, 0 current and saved names from 1.
    std::vector<std::string> entries =
        SavedSpecEntries(*GetSession(), eng::catalogkind::kRetrieve, marker_ == kMarkerUnsaved, ServesOwnSpec());
    if (ShowSpecList(std::move(entries)))
        SelectSpecListEntry(ShownEntry());
}

// A named spec no longer in the catalog shows as the current one.
int32_t cRetSortDoc::ShownEntry()
{
    if (marker_ == kMarkerUnsaved)
        return 0;
    if (marker_ == kMarkerOwn && ServesOwnSpec())
        return OwnEntry();
    if (marker_ == kMarkerNamed) {
        const std::string name = saved_->GetName();
        const std::vector<std::string>& listed = GetSpecListEntries();
        // The search starts behind the current-spec entry, so a saved spec called like a special
        // entry is not mistaken for it.
        for (size_t i = size_t(CurrentEntry()) + 1; i < listed.size(); ++i)
            if (listed[i] == name)
                return int32_t(i);
    }
    // This changes the marker as well as choosing the entry: a named spec missing from the list
    // loses its delete command and asks for a name when saved.
    marker_ = kMarkerCurrent;
    return CurrentEntry();
}

void cRetSortDoc::ChooseFromSpecList()
{
    const int32_t chosen = ChosenSpecListEntry();
    const std::vector<std::string>& listed = GetSpecListEntries();
    // A negative place means no choice, and picking the unsaved entry while it is shown must not
    // ask about changes or empty the form.
    if (chosen < 0 || (marker_ == kMarkerUnsaved && chosen == 0))
        return;
    if (QuerySaveChanges(1) == kBoxAnswerCancel) {
        SelectSpecListEntry(ShownEntry());
        return;
    }
    if (ServesOwnSpec() && chosen == OwnEntry()) {
        TakeOwnSpec();
    } else if (chosen == CurrentEntry()) {
        TakeCurrentSpec();
    } else if (task_->ReadFromCatalog(std::string(listed[size_t(chosen)]).c_str(), 0)) {
        marker_ = kMarkerNamed;
    } else {
        // An entry that cannot be read leaves an empty unsaved spec, and the command ends here
        // because there is nothing to adopt.
        task_->New();
        flags_ |= kChangedSinceShown;
        BecomeUnsaved();
        FillSpecList();
        if (cSpecPanorama* panorama = GetSpecPanorama())
            panorama->GoToFirstEditableField();
        return;
    }
    SetFlags(GetFlags() & uint16_t(~kDocModified));
    FillSpecList();
    AdoptLoadedSpec();
}

void cRetSortDoc::TakeCurrentSpec()
{
    auto* database = dynamic_cast<cDatabaseDoc*>(GetDatabaseDoc());
    TakeSpecialSpec(database ? database->GetRetrieveSpec() : nullptr, msg::kCurrentSpecName, kMarkerCurrent);
}

void cRetSortDoc::TakeOwnSpec()
{
    TakeSpecialSpec(owner_ ? owner_->GetRetrieveSpec() : nullptr, msg::kOwnSpecName, kMarkerOwn);
}

// None to copy: an empty spec.
void cRetSortDoc::TakeSpecialSpec(cRetrieveSpec* source, uint16_t nameNumber, uint16_t marker)
{
    if (source)
        CopySpecFrom(*source);
    else
        task_->New();
    saved_->SetName(SpecialSpecName(nameNumber).c_str());
    marker_ = marker;
}

bool cRetSortDoc::ServesOwnSpec() const
{
    return (GetFlags() & kSpecDocDataFlag) != 0;
}
