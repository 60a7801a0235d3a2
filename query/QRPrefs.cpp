// The user's script menu: its entry of named block 30, the menu entries and
// the dialog that picks them.
#include "query/QRPrefs.h"

#include "core/AppServices.h"
#include "core/MenuManager.h"
#include "core/MenuText.h"
#include "core/MeridianStatusBar.h"
#include "documents/Constants.h"
#include "documents/DatabaseSession.h"
#include "documents/DocumentServices.h"
#include "engine/CatalogItem.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/NamedBlock.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Module.h"
#include "query/Constants.h"

#include <algorithm>

namespace {

// The id at list position i takes bytes 26 + 2 * i and 27 + 2 * i, low byte first, so the tenth
// ends at byte 45. The bytes before and after are not this class's and must survive a save.
constexpr size_t kIdsAt = 26;
constexpr uint16_t kMenuFullMessage = 108;  // of group 8500
// Item data of a row whose script is already on the menu; 0 marks a row that can be added. Add and
// TestAdd go by this mark, not by the row's text.
constexpr uint32_t kUnavailable = 1;

// "&1 " to "&9 ", then "1&0 ", as the menu numbers its entries.
cString MenuNumber(size_t position)
{
    // The ampersand goes before the last digit so that each of the ten entries has its own access
    // key: position 9 makes "10", split into "1&0", which answers to 0 and not to a second 1.
    const std::string number = std::to_string(position + 1);
    return cString((number.size() == 1 ? "&" + number : number.substr(0, 1) + "&" + number.substr(1)) + " ");
}

}  // namespace

// ---- The stored choice ---------------------------------------------------------------

cScriptPreference::cScriptPreference(cEngineSession& session, std::string user)
    : session_(session), user_(std::move(user))
{
}

std::array<uint16_t, cScriptPreference::kScripts> cScriptPreference::ReadIds()
{
    cNamedBlock block(kBlockUserSettings, session_);
    const std::vector<uint8_t> entry = ReadNamedBlockEntry(user_, 0, block);
    std::array<uint16_t, kScripts> ids{};
    // An id is taken only when both its bytes are there. An entry of 29 bytes yields just the id
    // at 26, as the one at 28 lacks its high byte; an entry too short for the first id reads as an
    // empty list.
    for (size_t i = 0; i < kScripts && kIdsAt + 2 * i + 1 < entry.size(); ++i) {
        ids[i] = uint16_t(entry[kIdsAt + 2 * i] | entry[kIdsAt + 2 * i + 1] << 8);
        if (ids[i] == 0)
            break;
    }
    return ids;
}

// Reads the entry afresh and changes only the id bytes, so that the user's other settings in it
// are kept.
void cScriptPreference::WriteIds(const std::array<uint16_t, kScripts>& ids)
{
    cNamedBlock block(kBlockUserSettings, session_);
    std::vector<uint8_t> entry = ReadNamedBlockEntry(user_, 0, block);
    // Grows a short entry to 46 bytes, filling with zeros, and never cuts a longer one.
    entry.resize(std::max(entry.size(), kIdsAt + 2 * kScripts));
    // All ten places are written, zeros too. Otherwise, when a list shrinks from five to three,
    // the old fourth and fifth ids would come back on the next read.
    for (size_t i = 0; i < kScripts; ++i) {
        entry[kIdsAt + 2 * i] = uint8_t(ids[i]);
        entry[kIdsAt + 2 * i + 1] = uint8_t(ids[i] >> 8);
    }
    CheckEngineStatus(session_.GetSessionNumber(), WriteNamedBlockEntry(entry, block));
}

// Names are looked up from the ids at each call. Nothing is written back, so the id of a deleted
// script stays in the entry until the next save.
std::vector<cString> cScriptPreference::LoadScriptNames()
{
    std::vector<cString> names;
    for (uint16_t id : ReadIds()) {
        if (id == 0)
            break;
        cString name;
        // A script deleted since has no name, and no entry.
        if (cCatalogItem::FindEntryName(session_, eng::catalogkind::kAssistantScript, id, name) == 0)
            names.push_back(name);
    }
    return names;
}

// Replaces the whole menu. Unknown names and repeats are passed over without leaving a gap,
// because a 0 would end the list: names with ids 5, 0, 5, 9 are saved as 5, 9 and eight zeros.
void cScriptPreference::SetFromNames(const std::vector<cString>& names)
{
    std::array<uint16_t, kScripts> ids{};
    size_t count = 0;
    for (const cString& name : names) {
        const uint16_t id = cCatalogItem::FindEntryId(session_, eng::catalogkind::kAssistantScript, name.Text());
        if (id != 0 && count < kScripts && std::find(ids.begin(), ids.begin() + count, id) == ids.begin() + count)
            ids[count++] = id;
    }
    WriteIds(ids);
}

// On a full menu the new name comes eleventh and SetFromNames leaves it out, so the ten listed
// scripts stay.
void cScriptPreference::AddScript(const char* name)
{
    std::vector<cString> names = LoadScriptNames();
    if (std::none_of(names.begin(), names.end(), [&](const cString& n) { return n.Bytes() == name; }))
        names.emplace_back(name);
    SetFromNames(names);
}

// Works before or after the script leaves the catalog: once it is gone LoadScriptNames no longer
// returns it, and the save drops its id.
void cScriptPreference::RemoveScript(const char* name)
{
    std::vector<cString> names = LoadScriptNames();
    std::erase_if(names, [&](const cString& n) { return n.Bytes() == name; });
    SetFromNames(names);
}

std::string ScriptMenuUser(cEngineSession& session)
{
    const auto* database = dynamic_cast<const cDatabaseSession*>(&session);
    return database ? database->GetLoggedInUser().Bytes() : std::string();
}

void UpdateScriptMenu(cMenuManager& menus, const std::vector<cString>& names)
{
    for (size_t position = 0; position < cScriptPreference::kScripts; ++position) {
        // Entry n answers to command kCmdListedScript + n, so position in the names decides which
        // command runs a script. A command the menus lack is skipped and the rest are still
        // updated.
        cMenuItemRecord* item = menus.FindCommand(uint16_t(kCmdListedScript + position));
        if (!item)
            continue;
        if (position >= names.size()) {
            item->state = 0;
            continue;
        }
        item->text = MenuNumber(position);
        // Only the name has its ampersands doubled, so that "R&D" shows as written; the one in the
        // number must stay single to mark the access key.
        item->text.Append(DoubledAmpersands(names[position]).Text());
        item->state = 1;
    }
}

void RemoveFromScriptMenu(cEngineSession& session, const char* name)
{
    cScriptPreference(session, ScriptMenuUser(session)).RemoveScript(name);
}

// ---- The dialog ---------------------------------------------------------------------

cQRprefDlg::cQRprefDlg(cWindow* parent, cEngineSession& session)
    : cBaseDialog(parent, 1), session_(session), preference_(session, ScriptMenuUser(session))
{
}

uint16_t cQRprefDlg::Execute()
{
    LoadTemplate(kTemplate);
    std::unique_ptr<cStringList> names = session_.ListCatalogNames(eng::catalogkind::kAssistantScript, 0);
    // Row n of the left list is all_[n]. Add uses the selected row as an index into all_, so the
    // list has to keep the order in which rows are added.
    for (int32_t i = 0; names && i < names->Count(); ++i)
        all_.push_back(*names->At(i));
    cListBox* all = FindListItem(kAll);
    cListBox* menu = FindListItem(kMenu);
    // The other methods use both lists without a check, so the dialog must not run when either is
    // missing.
    if (!all || !menu)
        return 3;
    for (const cString& name : preference_.LoadScriptNames())
        menu->AddString(name.Text());
    // Comes after the menu list is filled, since the marks are worked out from its rows.
    ShowAvailability();
    all->SetCurSel(all_.empty() ? -1 : 0);
    EnableItem(kRemove, 0);
    EnableMenuButtons();
    TestAdd();
    const uint16_t result = cBaseDialog::Execute();
    if (result != 2)
        return result;
    // Reached only after a change, as DoCommand turns an unchanged 2 into 3. Until here the edits
    // live in the list alone, and any other result leaves the stored menu as it was.
    preference_.SetFromNames(MenuNames());
    return 2;
}

std::vector<cString> cQRprefDlg::MenuNames()
{
    std::vector<cString> names;
    if (cListBox* menu = FindListItem(kMenu))
        for (int32_t i = 0; i < menu->GetCount(); ++i)
            names.push_back(menu->ItemText(i));
    return names;
}

bool cQRprefDlg::OnMenu(const cString& name)
{
    const std::vector<cString> names = MenuNames();
    return std::any_of(names.begin(), names.end(), [&](const cString& n) { return n.Bytes() == name.Bytes(); });
}

void cQRprefDlg::ShowAvailability()
{
    cListBox* all = FindListItem(kAll);
    // Taken before the rows are rebuilt, because emptying the list loses the selection.
    const int32_t selected = all->GetCurSel();
    all->ResetContent();
    for (const cString& name : all_) {
        const bool taken = OnMenu(name);
        cString text(name);
        if (taken)
            text.Append("  (on the menu)");
        const int32_t index = all->AddString(text.Text());
        all->SetItemData(index, taken ? kUnavailable : 0);
    }
    all->SetCurSel(selected);
}

void cQRprefDlg::TestAdd()
{
    cListBox* all = FindListItem(kAll);
    cListBox* menu = FindListItem(kMenu);
    const int32_t selected = all->GetCurSel();
    if (menu->GetCount() >= int32_t(cScriptPreference::kScripts)) {
        EnableItem(kAdd, 0);
        if (cMeridianStatusBar* bar = DocumentServices().GetStatusBar())
            bar->ShowMessageText(cString(query::qrdlg::kGroup, kMenuFullMessage, GetAppResourceModule()));
        return;
    }
    EnableItem(kAdd, selected >= 0 && all->GetItemData(selected) != kUnavailable ? 1 : 0);
}

void cQRprefDlg::EnableMenuButtons()
{
    cListBox* menu = FindListItem(kMenu);
    EnableItem(kClear, menu->GetCount() > 0 ? 1 : 0);
}

void cQRprefDlg::Add()
{
    cListBox* all = FindListItem(kAll);
    cListBox* menu = FindListItem(kMenu);
    const int32_t selected = all->GetCurSel();
    // Checked again here because a double click comes straight to Add, whatever the state of the
    // button.
    if (selected < 0 || all->GetItemData(selected) == kUnavailable ||
        menu->GetCount() >= int32_t(cScriptPreference::kScripts))
        return;
    // The new row goes below the selected one, or at the end when none is selected. It then
    // becomes the selection, so scripts added one after another keep their order.
    const int32_t after = menu->GetCurSel();
    const int32_t index = menu->InsertString(after < 0 ? -1 : after + 1, all_[size_t(selected)].Text());
    menu->SetCurSel(index);
    changed_ = true;
    ShowAvailability();
    // Moves on to the next row so that repeated Adds walk down the list; the last row stays
    // selected. TestAdd reads this selection, so it must run afterwards.
    all->SetCurSel(selected + 1 < all->GetCount() ? selected + 1 : selected);
    EnableItem(kRemove, 1);
    EnableMenuButtons();
    TestAdd();
}

void cQRprefDlg::Remove()
{
    cListBox* menu = FindListItem(kMenu);
    const int32_t selected = menu->GetCurSel();
    if (selected < 0)
        return;
    menu->DeleteString(selected);
    changed_ = true;
    ShowAvailability();
    // The deleted row was the selected one, so Remove stays off until OnListNotify sees a new
    // selection.
    EnableItem(kRemove, 0);
    EnableMenuButtons();
    TestAdd();
}

void cQRprefDlg::Clear()
{
    FindListItem(kMenu)->ResetContent();
    changed_ = true;
    ShowAvailability();
    EnableItem(kRemove, 0);
    EnableMenuButtons();
    TestAdd();
}

void cQRprefDlg::OnListNotify(cView* list)
{
    if (!list)
        return;
    if (list->GetId() == kMenu) {
        EnableItem(kRemove, FindListItem(kMenu)->GetCurSel() >= 0 ? 1 : 0);
        EnableMenuButtons();
    } else if (list->GetId() == kAll) {
        TestAdd();
    }
}

void cQRprefDlg::OnListDoubleClick(cView* list)
{
    if (list && list->GetId() == kAll)
        Add();
    else if (list && list->GetId() == kMenu)
        Remove();
}

uint16_t cQRprefDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kAdd: Add(); return 1;
    case kRemove: Remove(); return 1;
    case kClear: Clear(); return 1;
    case 2:
        // Any edit counts as a change, even one undone by hand: adding a script and removing it
        // again still saves.
        if (!changed_)
            command = 3;
        SetResult(command);
        EndDialog();
        return 1;
    default: return cBaseDialog::DoCommand(command, source, value);
    }
}
