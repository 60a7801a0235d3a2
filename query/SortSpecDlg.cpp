// The sort dialog: the entries of the sort, the lists that show them, and
// the named sorts of the catalog.
#include "query/SortSpecDlg.h"

#include "controls/OwnerDrawItems.h"
#include "controls/OwnerDrawLists.h"
#include "core/AppServices.h"
#include "documents/Protected.h"
#include "documents/TextBox.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "engine/Task.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Constants.h"
#include "platform/win/Constants.h"
#include "query/Constants.h"
#include "query/QueryTexts.h"

#include <algorithm>

using namespace query;

namespace {

// Takes the list's items out and deletes them.
void DeleteItems(cBaseOwnerDrawListBox& list)
{
    // Items are taken from the end, so the indexes of those still to go never shift. RemoveItem
    // hands the item over, and the unique_ptr deletes it at the end of the turn.
    while (list.GetCount() > 0) {
        const std::unique_ptr<cOwnerDrawObject> gone(list.RemoveItem(list.GetCount() - 1));
    }
}

}  // namespace

// Both specs are borrowed pointers and current may be null. Without a state word from the caller,
// the dialog points state_ at its own, so later code can use *state_ unchecked. stateBefore_ takes
// the value before the body overwrites it with kStateWorking; Cancel puts it back.
cSortSpecDlg::cSortSpecDlg(cWindow* parent, cEngineSession& session, cSortSpec* current, uint16_t* state,
                           cSortSpec* database)
    : cBaseDialog(parent, 1), session_(session), owner_(current), database_(database),
      state_(state ? state : &ownState_), stateBefore_(*state_)
{
    // The task works on *saved_, so the saved spec has to exist first.
    saved_ = std::make_unique<cSavedSortSpec>(session);
    saved_->SetName(SpecialSpecName(msg::kUnsavedName).c_str());
    task_ = std::make_unique<cSortTask>(nullptr, session, *saved_);
    if (const cModule* resources = GetAppResourceModule())
        marks_ = std::make_unique<cBitmap>(*resources, sortdlg::kMarksPicture, sortdlg::kMarkStates);
    // The spec copy and entries_ are both loaded from the caller's sort. From here on edits go to
    // entries_ alone, until WriteListsToSpec puts them into the copy.
    if (current) {
        saved_->GetSpec().CopySpecFrom(*current);
        LoadFromSpec(*current);
    }
    *state_ = kStateWorking;
    LoadTemplate(kTemplateSortSpec);
}

// The list's items go with this dialog, before the list does.
cSortSpecDlg::~cSortSpecDlg()
{
    // These items belong to listItems_ and the list holds only raw pointers to them, so emptying
    // it here keeps it from pointing at deleted items.
    if (auto* list = dynamic_cast<cOwnerDrawItemList*>(FindListItem(sortdlg::kSavedSorts)))
        list->Empty();
    // The sort list owns its entries, which show the marks going here.
    if (cOwnerDrawSortListBox* sorted = SortList())
        FillSortList(*sorted, {});
}

cSortSpec& cSortSpecDlg::GetSpec() const
{
    return saved_->GetSpec();
}

bool cSortSpecDlg::IsSortable(eng::FieldId field) const
{
    cEngineDatabase& database = *session_.GetDatabase();
    return database.GetFieldType(field) != eng::fieldtype::kPicture && !database.IsFieldHidden(field);
}

bool cSortSpecDlg::IsSorted(eng::FieldId field) const
{
    // A linear search is what keeps a field from being entered twice, since AddField asks here
    // before it inserts.
    return std::any_of(entries_.begin(), entries_.end(), [&](const cSortEntry& entry) { return entry.field == field; });
}

std::vector<eng::FieldId> cSortSpecDlg::AvailableFields() const
{
    cEngineDatabase& database = *session_.GetDatabase();
    std::vector<eng::FieldId> fields;
    const uint16_t count = database.GetFieldCount();
    for (uint16_t i = 0; i < count; ++i) {
        const eng::FieldId field = database.GetFieldIdAt(i);
        if (!IsSorted(field) && IsSortable(field))
            fields.push_back(field);
    }
    return fields;
}

// Inserts the field as ascending right behind the entry at after, or at the end if after is
// negative or out of range. With three entries, after 0 gives position 1 and after -1 gives
// position 3. Returns false and changes nothing for a field already sorted by or not sortable.
bool cSortSpecDlg::AddField(eng::FieldId field, int32_t after)
{
    if (IsSorted(field) || !IsSortable(field))
        return false;
    const size_t at = after >= 0 && size_t(after) < entries_.size() ? size_t(after) + 1 : entries_.size();
    entries_.insert(entries_.begin() + std::ptrdiff_t(at), cSortEntry{field, true});
    changed_ = true;
    return true;
}

void cSortSpecDlg::RemoveAt(size_t index)
{
    if (index < entries_.size()) {
        entries_.erase(entries_.begin() + std::ptrdiff_t(index));
        changed_ = true;
    }
}

void cSortSpecDlg::ClearSort()
{
    // This has to look at entries_ before they are cleared. Clearing an empty sort is no change,
    // but an earlier change stays noted.
    changed_ = changed_ || !entries_.empty();
    entries_.clear();
}

void cSortSpecDlg::SetDirection(size_t index, bool ascending)
{
    // Choosing the direction an entry already has does not mark the sort as changed, so it causes
    // no question about saving.
    if (index < entries_.size() && entries_[index].ascending != ascending) {
        entries_[index].ascending = ascending;
        changed_ = true;
    }
}

// Moves an entry by step places, stopping at either end, and returns where it ended up so the
// caller can select it there. An index out of range comes back unchanged.
size_t cSortSpecDlg::MoveEntry(size_t index, int32_t step)
{
    if (index >= entries_.size())
        return index;
    // The sum is done in signed 64 bits because index 0 with step -1 would wrap around as size_t.
    // Clamped, it gives 0, which equals index, so nothing moves and changed_ stays as it was.
    const size_t to = size_t(std::clamp<int64_t>(int64_t(index) + step, 0, int64_t(entries_.size()) - 1));
    if (to == index)
        return index;
    const cSortEntry moved = entries_[index];
    entries_.erase(entries_.begin() + std::ptrdiff_t(index));
    // The target counts as the final position, in either direction. Moving entry 1 of three by +1
    // gives 2; after the erase two entries are left, and inserting at 2 puts it last.
    entries_.insert(entries_.begin() + std::ptrdiff_t(to), moved);
    changed_ = true;
    return to;
}

// Rebuilds entries_ from a spec by walking the database's fields, so entries for picture or hidden
// fields are dropped. It leaves changed_ alone; a caller that loads a fresh sort has to reset it.
void cSortSpecDlg::LoadFromSpec(cSortSpec& spec)
{
    cEngineDatabase& database = *session_.GetDatabase();
    std::vector<cSortItem> items;
    const uint16_t count = database.GetFieldCount();
    for (uint16_t i = 0; i < count; ++i) {
        const eng::FieldId field = database.GetFieldIdAt(i);
        if (spec.FieldHasEntry(field) && IsSortable(field))
            items.emplace_back(spec.GetFieldLevel(field), field);
    }
    // The walk yields database order, so the items must be put in the order Compare gives them.
    // The sort is stable: items that compare equal stay in database order.
    std::stable_sort(items.begin(), items.end(),
                     [](const cSortItem& a, const cSortItem& b) { return a.Compare(b) < 0; });
    entries_.clear();
    for (const cSortItem& item : items)
        entries_.push_back({item.GetFieldRef(), spec.GetFieldAscending(item.GetFieldRef()) != 0});
}

// Replaces the contents of the saved spec with entries_. An entry's position becomes its level,
// counted from 1, so levels have no gaps even if the spec loaded had some. Must run before the
// task writes to the catalog and before the dialog ends with OK.
void cSortSpecDlg::WriteListsToSpec()
{
    cSortSpec& spec = saved_->GetSpec();
    spec.Clear();
    uint16_t level = 1;
    for (const cSortEntry& entry : entries_)
        spec.WriteFieldEntry({level++, entry.ascending}, entry.field);
}

// ---- The dialog on screen ----------------------------------------------------------

cOwnerDrawSortListBox* cSortSpecDlg::SortList() const
{
    return dynamic_cast<cOwnerDrawSortListBox*>(FindListItem(sortdlg::kSortList));
}

cBaseOwnerDrawListBox* cSortSpecDlg::FieldList() const
{
    return dynamic_cast<cBaseOwnerDrawListBox*>(FindListItem(sortdlg::kFieldList));
}

// Gives -1 both when nothing is selected and when the list is not there, so callers need only one
// test.
int32_t cSortSpecDlg::SelectedSortEntry() const
{
    cListBox* list = SortList();
    return list ? list->GetCurSel() : -1;
}

// Every field but picture and hidden ones, in database order, the first
// selected.
void cSortSpecDlg::FillFieldList()
{
    cBaseOwnerDrawListBox* fields = FieldList();
    if (!fields)
        return;
    // offered_ and names grow side by side, so row i of the list stands for offered_[i].
    // AddSelectedField and GreySortedFields rely on that match.
    cEngineDatabase& database = *session_.GetDatabase();
    std::vector<cString> names;
    offered_.clear();
    const uint16_t count = database.GetFieldCount();
    for (uint16_t i = 0; i < count; ++i) {
        const eng::FieldId field = database.GetFieldIdAt(i);
        if (IsSortable(field)) {
            offered_.push_back(field);
            names.push_back(database.GetFieldNameString(field));
        }
    }
    DeleteItems(*fields);
    // offered_ is cut to the count the list reports, with a negative result taken as zero, so that
    // it has no fields without a row.
    offered_.resize(size_t(std::max(fields->FillFromStrings(names), 0)));
    fields->SetSelection(0);
}

// Brings the screen in line with entries_ after a change; selected is the row to choose in the
// sort list. The list is filled and its row selected first, because the direction and button
// updates below read that selection.
void cSortSpecDlg::FillLists(int32_t selected)
{
    if (cOwnerDrawSortListBox* sorted = SortList()) {
        cEngineDatabase& database = *session_.GetDatabase();
        std::vector<cString> names;
        for (const cSortEntry& entry : entries_)
            names.push_back(database.GetFieldNameString(entry.field));
        FillSortList(*sorted, names);
        sorted->SetSelection(selected);
    }
    GreySortedFields();
    ShowEntryDirection();
    UpdateButtons();
}

void cSortSpecDlg::GreySortedFields()
{
    cBaseOwnerDrawListBox* fields = FieldList();
    if (!fields)
        return;
    // Fields in the sort are disabled rather than removed, which keeps the rows matched to
    // offered_.
    for (size_t i = 0; i < offered_.size(); ++i)
        if (cOwnerDrawObject* item = fields->ItemAt(int32_t(i)))
            item->SetEnabled(!IsSorted(offered_[i]));
    fields->Invalidate();
}

// The selected entry's direction, enabled; with none selected, ascending
// and disabled. Setting the buttons here is no choice of the user's.
void cSortSpecDlg::ShowEntryDirection()
{
    const int32_t selected = SelectedSortEntry();
    const bool shown = selected >= 0 && size_t(selected) < entries_.size();
    // While this is set, DoCommand ignores the two direction commands. Without it, showing the
    // direction of an entry could be taken for a choice and lead back into FillLists.
    settingButtons_ = true;
    SelectRadioButton(!shown || entries_[size_t(selected)].ascending ? sortdlg::kAscending : sortdlg::kDescending);
    settingButtons_ = false;
    EnableItem(sortdlg::kAscending, shown ? 1 : 0);
    EnableItem(sortdlg::kDescending, shown ? 1 : 0);
}

// Add while the field chosen is not sorted by, Remove while a sort entry is
// chosen, Clear while there is a sort.
void cSortSpecDlg::UpdateButtons()
{
    cBaseOwnerDrawListBox* fields = FieldList();
    // A greyed field can still be the selected row, so having a selection is not enough to allow
    // Add.
    const bool addable = fields && fields->GetSelection() >= 0 && fields->IsSelectedItemEnabled();
    EnableItem(sortdlg::kAdd, addable ? 1 : 0);
    EnableItem(sortdlg::kRemove, SelectedSortEntry() >= 0 ? 1 : 0);
    EnableItem(sortdlg::kClear, entries_.empty() ? 0 : 1);
}

// After the selected entry, which it becomes; the next field is chosen.
void cSortSpecDlg::AddSelectedField()
{
    cBaseOwnerDrawListBox* fields = FieldList();
    const int32_t chosen = fields ? fields->GetSelection() : -1;
    if (chosen < 0 || size_t(chosen) >= offered_.size())
        return;
    // Read before the lists are refilled, as it decides both where the field goes in and which
    // entry is selected afterwards.
    const int32_t after = SelectedSortEntry();
    if (!AddField(offered_[size_t(chosen)], after))
        return;
    // Moved on before FillLists, whose button update then judges the newly chosen field. On the
    // last row the selection stays where it is.
    fields->SetSelection(std::min(chosen + 1, fields->GetCount() - 1));
    // With entry 1 selected the new one is entry 2. With none selected it was appended, so the
    // last index is right.
    FillLists(after >= 0 ? after + 1 : int32_t(entries_.size()) - 1);
}

// The entry before it (or the first) is selected next.
void cSortSpecDlg::RemoveSelectedEntry()
{
    const int32_t selected = SelectedSortEntry();
    if (selected < 0)
        return;
    RemoveAt(size_t(selected));
    // Removing entry 2 selects entry 1; removing entry 0 selects the one that moved up into its
    // place.
    FillLists(entries_.empty() ? cListBox::kNone : std::max(selected - 1, 0));
}

// The entries' directions are their marks' states.
void cSortSpecDlg::FillSortList(cOwnerDrawSortListBox& list, const std::vector<cString>& names)
{
    // Rebuilds all rows from names. The loop is bounded by both the row count and entries_, since
    // the destructor passes no names while entries_ may still be filled.
    DeleteItems(list);
    list.AddItems(names, marks_.get());
    for (int32_t i = 0; i < list.GetCount() && size_t(i) < entries_.size(); ++i)
        if (auto* item = dynamic_cast<cOwnerDrawSortObject*>(list.ItemAt(i)))
            item->SetState(entries_[size_t(i)].ascending ? sortdlg::kMarkAscending : sortdlg::kMarkDescending);
}

void cSortSpecDlg::MoveSelectedEntry(int32_t step)
{
    cOwnerDrawSortListBox* sorted = SortList();
    const int32_t selected = sorted ? sorted->GetSelection() : -1;
    // Moving works only while the sort list has the focus, so the move commands do nothing when
    // the user is in another control.
    if (selected < 0 || !sorted->HasFocus())
        return;
    FillLists(int32_t(MoveEntry(size_t(selected), step)));
}

// The last entry comes selected.
uint16_t cSortSpecDlg::Run()
{
    // The field list comes first because FillLists greys its rows through offered_.
    FillFieldList();
    FillLists(int32_t(entries_.size()) - 1);
    // Name and state are set before the list is built and selected, since SelectCurrentSort finds
    // the row from those two. Without an owner's sort, the constructor's unsaved name and working
    // state still hold, and MarkModified supplies the row they need.
    RunProtected([this] {
        if (ownerOffered_) {
            saved_->SetName(SpecialSpecName(msg::kOwnSpecName).c_str());
            *state_ = kStateOwner;
        }
        FillSavedSortList();
        if (!ownerOffered_)
            MarkModified();
        SelectCurrentSort();
    });
    // Comes after SelectCurrentSort, which may itself change the state.
    ShowDeleteButton();
    return cBaseDialog::Run();
}

uint16_t cSortSpecDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case sortdlg::kAdd:
        AddSelectedField();
        if (cBaseOwnerDrawListBox* fields = FieldList())
            fields->Activate();
        return 1;
    case sortdlg::kRemove:
        RemoveSelectedEntry();
        return 1;
    case sortdlg::kClear:
        ClearSort();
        FillLists(cListBox::kNone);
        return 1;
    case sortdlg::kAscending:
    case sortdlg::kDescending:
        // Buttons set by ShowEntryDirection are not a user's choice, and with no entry selected
        // there is nothing to turn around.
        if (settingButtons_ || SelectedSortEntry() < 0)
            return 1;
        SetDirection(size_t(SelectedSortEntry()), command == sortdlg::kAscending);
        FillLists(SelectedSortEntry());
        return 1;
    case sortdlg::kMoveUp:
    case sortdlg::kMoveDown:
        MoveSelectedEntry(command == sortdlg::kMoveUp ? -1 : 1);
        return 1;
    case sortdlg::kNew:
        // New, Save and Delete go through RunProtected, as they work on the catalog through the
        // task.
        RunProtected([this] { NewSort(); });
        return 1;
    case sortdlg::kSave:
    case sortdlg::kSaveAs:
        RunProtected([&] { SaveSort(command == sortdlg::kSaveAs); });
        return 1;
    case sortdlg::kDelete:
        RunProtected([this] { DeleteSort(); });
        return 1;
    // OK puts the entries into the spec that GetSpec returns, and leaves the catalog as it is. The
    // state word keeps its current value for the caller.
    case kCmdOk:
        WriteListsToSpec();
        SetResult(kCmdOk);
        EndDialog();
        return 1;
    // The state word may be the caller's own and has been changed while the dialog was open, so
    // its value from before the constructor is restored.
    case kCmdCancel:
        *state_ = stateBefore_;
        return cBaseDialog::DoCommand(command, source, value);
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

void cSortSpecDlg::OnListDoubleClick(cView* view)
{
    cOwnerDrawSortListBox* sorted = SortList();
    if (view == FieldList()) {
        DoCommand(sortdlg::kAdd);
        return;
    }
    if (!sorted || view != sorted) {
        cBaseDialog::OnListDoubleClick(view);
        return;
    }
    const int32_t selected = sorted->GetSelection();
    const auto* item = dynamic_cast<const cOwnerDrawSortObject*>(sorted->ItemAt(selected));
    if (!item)
        return;
    // A double click that did not flip the mark removes the entry. The item is deleted along with
    // the refilled list, so it must not be used after this call.
    if (!sorted->WasStateFlipped()) {
        RemoveSelectedEntry();
        return;
    }
    // The item already shows the new direction, and this carries it over to entries_. It has to be
    // read before FillLists, which deletes the item.
    SetDirection(size_t(selected), item->GetState() == sortdlg::kMarkAscending);
    FillLists(selected);
}

// Ctrl+Up and Ctrl+Down move the selected entry. Other keys with Ctrl return 0 here without
// reaching the base class; keys without Ctrl go straight to it.
uint16_t cSortSpecDlg::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (!(flags & kKeyControl))
        return cBaseDialog::HandleKey(virtualKey, flags);
    switch (virtualKey) {
    case VK_UP:
        DoCommand(sortdlg::kMoveUp);
        return 1;
    case VK_DOWN:
        DoCommand(sortdlg::kMoveDown);
        return 1;
    default:
        return 0;
    }
}

// ---- The saved-sort list -----------------------------------------------------------

cSortSpecDlg::eListEntry cSortSpecDlg::EntryAt(int32_t index) const
{
    if (workingShown_ && index == 0)
        return eListEntry::kWorking;
    if (ownerOffered_ && index == OwnerIndex())
        return eListEntry::kOwner;
    if (index == DatabaseIndex())
        return eListEntry::kDatabase;
    return eListEntry::kSaved;
}

// Reads the names anew, which also drops the row for the unsaved sort. Callers that still want
// that row call MarkModified afterwards.
void cSortSpecDlg::FillSavedSortList()
{
    listed_ = SavedSpecEntries(session_, eng::catalogkind::kSort, false, ownerOffered_);
    workingShown_ = false;
}

// Puts the unsaved sort's row at the front, which moves the other rows down by one. Indexes taken
// before this call are no longer valid. Calling it twice adds only one row.
void cSortSpecDlg::MarkModified()
{
    if (workingShown_)
        return;
    listed_.insert(listed_.begin(), SpecialSpecName(msg::kUnsavedName));
    workingShown_ = true;
}

void cSortSpecDlg::ClearModified()
{
    if (!workingShown_)
        return;
    listed_.erase(listed_.begin());
    workingShown_ = false;
}

// Finds the row for the current sort, with name and state both having to fit for a special row. A
// sort that is not the working one loses the unsaved row first, so the indexes computed after that
// are for the final list.
void cSortSpecDlg::SelectCurrentSort()
{
    const std::string name = saved_->GetName();
    int32_t selected = -1;
    if (name == SpecialSpecName(msg::kUnsavedName) && *state_ == kStateWorking && workingShown_) {
        selected = 0;
    } else {
        ClearModified();
        if (ownerOffered_ && *state_ == kStateOwner && name == SpecialSpecName(msg::kOwnSpecName)) {
            selected = OwnerIndex();
        } else if (*state_ == kStateDatabase && name == SpecialSpecName(msg::kCurrentSpecName)) {
            selected = DatabaseIndex();
        } else {
            // The search starts behind the database's row, so a special entry is never taken for a
            // saved sort with the same text.
            const auto first = listed_.begin() + DatabaseIndex() + 1;
            const auto found = std::find(first, listed_.end(), name);
            if (found != listed_.end()) {
                selected = int32_t(found - listed_.begin());
            } else {
                // A saved sort no longer in the catalog: the database's
                // sort is shown.
                selected = DatabaseIndex();
                // Name and state follow the row chosen, or the next call would search for the
                // vanished name again.
                saved_->SetName(SpecialSpecName(msg::kCurrentSpecName).c_str());
                *state_ = kStateDatabase;
            }
        }
    }
    // Refilling drops the rows along with their selection, so the row is selected only afterwards.
    ShowSavedSortList();
    if (auto* list = dynamic_cast<cOwnerDrawItemList*>(FindListItem(sortdlg::kSavedSorts)))
        list->SetSelection(selected);
}

// The special entries in italics, the saved names plain.
void cSortSpecDlg::ShowSavedSortList()
{
    auto* list = dynamic_cast<cOwnerDrawItemList*>(FindListItem(sortdlg::kSavedSorts));
    if (!list)
        return;
    // The list lets go of its pointers before listItems_ destroys the items behind them.
    list->Empty();
    listItems_.clear();
    for (size_t i = 0; i < listed_.size(); ++i) {
        const bool special = EntryAt(int32_t(i)) != eListEntry::kSaved;
        const uint16_t flags = cOwnerDrawObject::kOwnText | (special ? cOwnerDrawObject::kNotStored : 0);
        listItems_.push_back(std::make_unique<cOwnerDrawStrObject>(listed_[i].c_str(), flags));
        list->AddItem(listItems_.back().get());
    }
}

// Settles the current sort before another replaces it. Yes means it was saved, No that it may be
// dropped, and Cancel that the caller must stop.
uint16_t cSortSpecDlg::AskToSave()
{
    // A working or owner's sort with entries is asked about even if unchanged. A saved sort is
    // asked about only when changed, and the database's sort not at all: there the answer is No
    // without a box.
    const bool ownSort = (*state_ & (kStateWorking | kStateOwner)) != 0 && !entries_.empty();
    if (!(changed_ && !(*state_ & kStateDatabase)) && !ownSort) {
        changed_ = false;
        return kBoxAnswerNo;
    }
    const std::string name = saved_->GetName();
    const uint16_t answer =
        ShowTextBox<cQuestionBox>(GetWindow(), kGroupSpecTexts, msg::kAskSaveChanges, {name.c_str()}, kBoxYesNoCancel);
    if (answer == kBoxAnswerNo) {
        changed_ = false;
        return kBoxAnswerNo;
    }
    if (answer != kBoxAnswerYes)
        return kBoxAnswerCancel;
    WriteListsToSpec();
    // A write that fails counts as Cancel, so the caller does not go on to replace entries that
    // were not saved.
    if (!task_->WriteToCatalog())
        return kBoxAnswerCancel;
    changed_ = false;
    *state_ = kStateSaved;
    return kBoxAnswerYes;
}

void cSortSpecDlg::OnListNotify(cView* view)
{
    if (view == SortList() || view == FieldList()) {
        ShowEntryDirection();
        UpdateButtons();
        return;
    }
    // Notices from the saved-sort list carry its view, so the comparison is with GetView and not
    // with the list itself.
    auto* list = dynamic_cast<cOwnerDrawItemList*>(FindListItem(sortdlg::kSavedSorts));
    if (!list || view != list->GetView()) {
        cBaseDialog::OnListNotify(view);
        return;
    }
    RunProtected([&] {
        const int32_t chosen = list->GetSelection();
        if (chosen < 0 || size_t(chosen) >= listed_.size())
            return;
        const eListEntry entry = EntryAt(chosen);
        // The unsaved row stands for what is already being edited, so choosing it changes nothing.
        if (entry == eListEntry::kWorking)
            return;
        // Told by its place now: saving below may move the entries.
        const std::string name = listed_[size_t(chosen)];
        // Kept now, because FillSavedSortList below clears the flag.
        const bool workingWasShown = workingShown_;
        const uint16_t answer = AskToSave();
        if (answer == kBoxAnswerCancel) {
            // The user's click has already moved the selection, so it is put back on the current
            // sort. If that is not the working sort, SelectCurrentSort takes the extra row out
            // again.
            MarkModified();
            SelectCurrentSort();
            return;
        }
        if (answer == kBoxAnswerYes) {
            FillSavedSortList();
            if (workingWasShown)
                MarkModified();
        }
        // The entry is passed by kind and name, since the row number may be out of date by now. If
        // it cannot be read, the dialog goes on with an empty working sort.
        if (TakeEntry(entry, name)) {
            LoadFromSpec(saved_->GetSpec());
            changed_ = false;
        } else {
            FillSavedSortList();
            MarkModified();
            BecomeWorking();
        }
        // Selects the last entry; an empty sort gives -1, meaning none.
        FillLists(int32_t(entries_.size()) - 1);
        ShowDeleteButton();
        SelectCurrentSort();
    });
}

// Loads the chosen entry into the saved spec and sets the state to match, but leaves entries_ to
// the caller. New comes first, since TakeSpecial and ReadFromCatalog then fill the spec. False
// comes back only from a failed catalog read.
bool cSortSpecDlg::TakeEntry(eListEntry entry, const std::string& name)
{
    if (!saved_->GetName().empty())
        task_->New();
    switch (entry) {
    case eListEntry::kOwner:
        TakeSpecial(owner_, msg::kOwnSpecName, kStateOwner);
        return true;
    case eListEntry::kDatabase:
        TakeSpecial(database_, msg::kCurrentSpecName, kStateDatabase);
        return true;
    default:
        if (!task_->ReadFromCatalog(name.c_str(), 0))
            return false;
        *state_ = kStateSaved;
        return true;
    }
}

void cSortSpecDlg::TakeSpecial(cSortSpec* source, uint16_t nameNumber, uint16_t state)
{
    // With no source only the name and state are set, and the spec keeps what it holds.
    if (source)
        saved_->GetSpec().CopySpecFrom(*source);
    saved_->SetName(SpecialSpecName(nameNumber).c_str());
    *state_ = state;
}

// Changes only the data. The caller must have the unsaved row in place through MarkModified before
// SelectCurrentSort, which otherwise would not find this sort, and must refill the lists.
void cSortSpecDlg::BecomeWorking()
{
    saved_->SetName(SpecialSpecName(msg::kUnsavedName).c_str());
    *state_ = kStateWorking;
    entries_.clear();
    changed_ = false;
}

void cSortSpecDlg::NewSort()
{
    const uint16_t answer = AskToSave();
    if (answer == kBoxAnswerCancel)
        return;
    // The save may have added a name to the catalog, so the names are read again.
    if (answer == kBoxAnswerYes)
        FillSavedSortList();
    if (!task_->New())
        return;
    BecomeWorking();
    MarkModified();
    SelectCurrentSort();
    FillLists(cListBox::kNone);
    ShowDeleteButton();
}

// The entries go into the spec first, as that is what the task writes. If the write does not
// succeed, state, changed_ and the lists stay as they were, so the sort still counts as unsaved.
void cSortSpecDlg::SaveSort(bool asNew)
{
    WriteListsToSpec();
    if (!(asNew ? task_->SaveAs() : task_->WriteToCatalog()))
        return;
    *state_ = kStateSaved;
    changed_ = false;
    FillSavedSortList();
    // The state is already kStateSaved here, so the row is looked up by the spec's name in the
    // fresh list and the unsaved row stays out.
    SelectCurrentSort();
    ShowDeleteButton();
}

void cSortSpecDlg::DeleteSort()
{
    // The state is tested first, so Delete is never tried on a sort that is not in the saved
    // state. Once deleted, its entries are dropped too and the dialog shows an empty working sort.
    if (*state_ != kStateSaved || !task_->Delete())
        return;
    FillSavedSortList();
    MarkModified();
    BecomeWorking();
    SelectCurrentSort();
    FillLists(cListBox::kNone);
    ShowDeleteButton();
}

void cSortSpecDlg::ShowDeleteButton()
{
    // Depends on the state alone, so it has to be called again after anything that changes the
    // state.
    EnableItem(sortdlg::kDelete, *state_ == kStateSaved ? 1 : 0);
}
