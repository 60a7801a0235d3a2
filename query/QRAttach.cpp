// Attaching a saved script to a form's button.
#include "query/QRAttach.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MessageBox.h"
#include "engine/Constants.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"

#include <algorithm>

namespace {
// Fills a list with the session's saved script names, keeps the chosen name and the caption in
// step, and hands both back through getters. Execute reads the names and fills the list before the
// dialogue runs. From then on a selection goes through OnListNotify and typing through
// OnTextChanged, and customised_ decides whether the caption still follows. OK and a double click
// on the list meet in Accept, which closes the dialogue only if the name is still among those
// saved.
constexpr uint16_t kOk = 2;
constexpr uint16_t kCancel = 3;
}  // namespace

cQRAttach::cQRAttach(cWindow* parent, cEngineSession& session, const char* scriptName, const char* caption)
    : cBaseDialog(parent, 1), session_(session), scriptName_(scriptName), caption_(caption)
{
    // An empty caption counts as not customised, so the first list notification fills it with the
    // script's name.
    customised_ = caption && *caption && caption_.Bytes() != scriptName_.Bytes();
}

void cQRAttach::ReadNames()
{
    names_.clear();
    std::unique_ptr<cStringList> names = session_.ListCatalogNames(eng::catalogkind::kAssistantScript, 0);
    for (int32_t i = 0; names && i < names->Count(); ++i)
        names_.push_back(*names->At(i));
    std::sort(names_.begin(), names_.end(), [](const cString& a, const cString& b) { return a.Compare(b) < 0; });
}

void cQRAttach::FillList()
{
    cListBox* list = FindListItem(kScripts);
    if (!list)
        return;
    list->ResetContent();
    EnableItem(kOk, names_.empty() ? 0 : 1);
    if (names_.empty())
        return;
    int32_t selected = 0;
    for (size_t i = 0; i < names_.size(); ++i) {
        list->AddString(names_[i].Text());
        if (names_[i].Bytes() == scriptName_.Bytes())
            selected = int32_t(i);
    }
    list->SetCurSel(selected);
    // Called directly so that scriptName_ and the caption take up the row just set, without
    // relying on the list to report a selection made by code.
    OnListNotify(list);
}

uint16_t cQRAttach::Execute()
{
    LoadTemplate(kTemplate);
    ReadNames();
    FillList();
    // Under the flag OnTextChanged ignores this write; an empty caption shown beside a set script
    // name would otherwise count as typed.
    settingCaption_ = true;
    SetItemText(kCaption, caption_.Text());
    settingCaption_ = false;
    return cBaseDialog::Execute();
}

void cQRAttach::OnListNotify(cView* list)
{
    auto* scripts = dynamic_cast<cListBox*>(list);
    if (!scripts || scripts->GetId() != kScripts)
        return;
    const int32_t selected = scripts->GetCurSel();
    if (selected < 0) {
        scriptName_ = cString();
        return;
    }
    scriptName_ = scripts->ItemText(selected);
    if (customised_)
        return;
    caption_ = scriptName_;
    settingCaption_ = true;
    SetItemText(kCaption, caption_.Text());
    settingCaption_ = false;
}

void cQRAttach::OnTextChanged(cEditField* field)
{
    if (settingCaption_ || !field || field->GetId() != kCaption)
        return;
    cString text;
    field->GetText(text);
    // Typing the script's own name again makes the caption follow once more: for a script Totals,
    // the text Print sets the flag and Totals clears it.
    customised_ = text.Bytes() != scriptName_.Bytes();
}

void cQRAttach::OnListDoubleClick(cView* list)
{
    if (list && list->GetId() == kScripts)
        Accept();
}

void cQRAttach::Accept()
{
    // What the edit shows is the caption, followed or typed.
    GetItemText(kCaption, caption_);
    ReadNames();
    if (std::any_of(names_.begin(), names_.end(), [&](const cString& n) { return n.Bytes() == scriptName_.Bytes(); })) {
        SetResult(kOk);
        EndDialog();
        return;
    }
    const cString caption(kPlainStringGroup, kProgramCaptionString, GetAppResourceModule());
    cString text(tasktext::kStatusGroup, tasktext::kNotFound, GetAppResourceModule());
    text.SubstituteParam(1, scriptName_);
    cStopBox(GetWindow(), text.Text(), caption.Text(), kBoxOk).Run();
    // With the name emptied, FillList settles on the first remaining row, or disables OK when none
    // is left.
    scriptName_ = cString();
    FillList();
}

uint16_t cQRAttach::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kOk) {
        Accept();
        return 1;
    }
    if (command == kCancel) {
        SetResult(kCancel);
        EndDialog();
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}
