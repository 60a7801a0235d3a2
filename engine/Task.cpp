// Tasks: new, load, read, save, save-as and delete of a catalog item, and
// the messages of their engine statuses.
#include "engine/Task.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/ErrorReporter.h"
#include "core/MessageBox.h"
#include "core/WaitCursor.h"
#include "engine/CatalogItem.h"
#include "engine/Constants.h"
#include "engine/EngineSession.h"
#include "engine/TaskDialog.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"

#include <array>
#include <cstdio>

namespace tt = tasktext;

namespace {

constexpr cStatusMessage kTaskStatusMessages[] = {
    {eng::status::kNoMemory, tt::kNoMemory, false},
    {eng::status::kDiskFull, tt::kDiskFull, false},
    {eng::status::kCatalogItemRefused, tt::kRefused, true},
    {eng::status::kNoCatalogEntry, tt::kNotFound, true},
    {eng::status::kCannotWrite, tt::kCannotWrite, false},
    // A saved item that refers to a field hidden from the user.
    {eng::status::kNotPermitted, tt::kHiddenField, true},
};

// Pads with zeros to four digits, so 0x2A becomes "002A".
cString HexStatus(eng::Status status)
{
    std::array<char, 8> digits{};
    std::snprintf(digits.data(), digits.size(), "%04X", unsigned(status));
    return cString(digits.data());
}

}  // namespace

// The box starts with the text for an unknown status, which stays if no row matches; the other
// branches replace the text before they fill in its parameters. The lock status is tested ahead of
// the table, so a row for it would have no effect.
void ShowCatalogStatus(cWindow* parent, cEngineSession& session, eng::Status status, const char* name,
                       std::span<const cStatusMessage> table)
{
    cWarningBox box(parent, tt::kOtherStatus, tt::kStatusGroup, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    if (status == eng::status::kLockedByOther) {
        // Starts zero-filled, so an engine that leaves no text gives an empty holder and the
        // message without a user name is used.
        std::array<char, sizeof(eng::ErrorRecord::text) + 1> holder{};
        session.GetLastErrorText(holder);
        const bool named = holder[0] != 0;
        box.SetText(cString(tt::kStatusGroup, named ? tt::kInUseBy : tt::kInUse, GetAppResourceModule()));
        box.GetText().SubstituteParam(1, name);
        if (named)
            box.GetText().SubstituteParam(2, holder.data());
    } else {
        const cStatusMessage* found = nullptr;
        // The search runs on after a match, so of two rows with the same status the later one
        // would win.
        for (const cStatusMessage& entry : table)
            if (entry.status == status)
                found = &entry;
        if (found) {
            box.SetText(cString(tt::kStatusGroup, found->message, GetAppResourceModule()));
            if (found->withName)
                box.GetText().SubstituteParam(1, name);
        } else {
            box.GetText().SubstituteParam(1, HexStatus(status));
        }
    }
    box.Run();
}

// ---- cTask ----------------------------------------------------------------

cTask::cTask(cWindow* owner, cEngineSession& session, cCatalogItem& target)
    : ownItem_(std::make_unique<cCatalogItem>(session, target.GetKind())),
      owner_(owner),
      session_(session),
      target_(&target),
      kind_(target.GetKind()),
      subKind_(target.GetEntry().SubKind())
{
}

// Defined here because the header only declares cCatalogItem, and unique_ptr needs the complete
// type to delete it.
cTask::~cTask() = default;

uint16_t cTask::New()
{
    target_->Reset();
    return 1;
}

// Fills parameter 1 of the title the window already has, so it must run after BuildWindow. A task
// with the base's empty kind name just drops the parameter.
void cTask::PutKindInTitle(cDialog& dialog)
{
    cString kind;
    GetKindName(kind);
    cString title;
    dialog.GetWindow()->GetTitle(title);
    title.SubstituteParam(1, kind);
    dialog.SetTitle(title.Text());
}

std::unique_ptr<cLoadTaskDlg> cTask::MakeLoadDialog()
{
    return std::make_unique<cLoadTaskDlg>(owner_, session_, target_);
}

std::unique_ptr<cSaveAsTaskDlg> cTask::MakeSaveAsDialog()
{
    return std::make_unique<cSaveAsTaskDlg>(owner_, session_, target_, this);
}

uint16_t cTask::Load(uint16_t mode)
{
    const std::unique_ptr<cLoadTaskDlg> dialog = MakeLoadDialog();
    dialog->BuildWindow();
    PutKindInTitle(*dialog);
    // The task's own entries go in before Run, which adds the catalog names through FillNameList;
    // this order puts them on top.
    if (cListBox* list = dialog->GetList())
        AddListEntries(*list);
    if (dialog->Run() != taskdlg::kOk)
        return 0;
    const cString name(dialog->GetChosenName());
    // Stored before the read, so the index is that of the latest choice even when reading the
    // entry then fails.
    chosenIndex_ = dialog->GetChosenIndex();
    return ReadFromCatalog(name.Text(), mode);
}

// Equal handles mean that both items refer to one open entry; clearing the handle in ownItem_
// leaves the target as its holder, where EndSearch would close it under the target. Two zero
// handles also count as equal, and nothing is closed.
void cTask::ReleaseKeptEntry()
{
    // A target that still holds the kept entry (a failed read, or the same
    // entry opened again) keeps it open; otherwise it is closed here.
    if (ownItem_->GetEntry().OpenHandle() == target_->GetEntry().OpenHandle())
        ownItem_->GetEntry().SetOpenHandle(0);
    else
        ownItem_->EndSearch();
}

uint16_t cTask::ReadFromCatalog(const char* name, uint16_t mode)
{
    cWaitCursor wait;
    // ownItem_ must take over the entry before the read, since a successful read puts another one
    // into the target and the old handle would be lost. From here on, every way out has to pass
    // through ReleaseKeptEntry exactly once.
    ownItem_->CopyEntry(*target_);
    try {
        const eng::Status status = target_->ReadFromCatalog(name, 0, mode);
        ReleaseKeptEntry();
        if (status == 0)
            return 1;
        ReportError(status, name);
    } catch (const cException& e) {
        ReleaseKeptEntry();
        ReportException(e);
    } catch (...) {
        // Exceptions of other types are passed on, but the kept entry is settled first, as on the
        // other paths.
        ReleaseKeptEntry();
        throw;
    }
    return 0;
}

uint16_t cTask::WriteToCatalog()
{
    if (!target_->IsStored())
        return SaveAs();
    cWaitCursor wait;
    try {
        const std::string name = target_->GetName();
        // The first 1 is the replace flag, the argument SaveNamed fills from its own parameter, so
        // saving under the item's present name overwrites it without a question.
        const eng::Status status = target_->WriteToCatalog(name.c_str(), 1, 1);
        if (status == 0)
            return 1;
        ReportError(status, name.c_str());
    } catch (const cException& e) {
        ReportException(e);
    }
    return 0;
}

uint16_t cTask::SaveAs()
{
    const std::unique_ptr<cSaveAsTaskDlg> dialog = MakeSaveAsDialog();
    dialog->BuildWindow();
    PutKindInTitle(*dialog);
    // The dialog does the storing itself and ends with kOk only after SaveNamed succeeded, so
    // nothing is left to write here.
    return dialog->Run() == taskdlg::kOk ? 1 : 0;
}

uint16_t cTask::Delete()
{
    cWaitCursor wait;
    const std::string name = target_->GetName();
    // A target without a name has no entry to delete, so the user is not asked.
    if (name.empty())
        return 0;
    cQuestionBox ask(owner_, tt::kAskDelete, tt::kTaskGroup, kProgramCaptionString, kPlainStringGroup, kBoxYesNo);
    ask.GetText().SubstituteParam(1, name.c_str());
    if (ask.Run() != kBoxAnswerYes)
        return 0;
    const eng::Status status = cCatalogItem::DeleteEntry(session_, kind_, name.c_str());
    if (status != 0) {
        ReportError(status, name.c_str());
        return 0;
    }
    // Reset comes only after the engine has deleted the entry; a refusal or an answer other than
    // yes leaves the target as it was.
    target_->Reset();
    return 1;
}

void cTask::GetKindName(cString& name)
{
    name.Clear();
}

void cTask::ReportError(eng::Status status, const char* name)
{
    ShowCatalogStatus(owner_, session_, status, name, kTaskStatusMessages);
}

void cTask::AddListEntries(cListBox&) {}

void cTask::LoadKindCaption(cString& name, uint16_t number)
{
    name.LoadResource(tt::kTaskGroup, number, GetAppResourceModule());
}
