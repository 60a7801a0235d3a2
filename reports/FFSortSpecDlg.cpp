// The report's sort dialog: the entries and the fields offered, the
// option buttons of the selected entry, sorts kept in the catalog, and
// the saved columns written on OK.
#include "reports/FFSortSpecDlg.h"

#include "core/AppServices.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "engine/StringList.h"
#include "layout/DisplayField.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/win/Constants.h"
#include "query/SortSpecDlg.h"
#include "reports/FFReportRecords.h"
#include "reports/ReportColumnOwner.h"
#include "reports/ReportField.h"

#include <algorithm>
#include <memory>

using namespace reports;

namespace {

// Group kGroupDialogTexts: the saved-sort list's entry of the report's own
// sort, and what an entry's text gets for its kind or direction.
constexpr uint16_t kThisReportsSort = 46;
constexpr uint16_t kMarkByMonth = 47;
constexpr uint16_t kMarkByYear = 48;
constexpr uint16_t kMarkKeyword = 49;
constexpr uint16_t kMarkDescending = 50;
// An entry counts as text when its type shares at least one of these bits, so yes/no fields get
// the keyword option as well.
constexpr uint16_t kTextTypes = eng::fieldtype::kText | 0x20 | eng::fieldtype::kYesNo;

}  // namespace

// The dialog keeps references to the owner and to the saved columns, so both have to outlive it.
// Nothing is read from them until Prepare.
cFFSortSpecDlg::cFFSortSpecDlg(cWindow* parent, cReportColumnOwner& owner, cFFSavedColumnList& columns)
    : cReportDialog(parent, kTemplate), owner_(owner), columns_(columns)
{
}

// ShowLists adds one row per entry in the order of entries_, so the row selected is also the index
// into entries_. A negative result means that no entry is selected, and callers test for that
// before indexing.
int32_t cFFSortSpecDlg::SelectedEntry()
{
    return FindListItem(kSortList)->GetCurSel();
}

// The result holds indexes into items_ in ascending order, and row n of the fields list stands for
// element n of it. With items A (used), B, C (used), D it is {1, 3}, so row 1 is D. ShowLists and
// AddField both depend on this mapping.
std::vector<size_t> cFFSortSpecDlg::FreeItems() const
{
    std::vector<size_t> free;
    for (size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].used)
            free.push_back(i);
    return free;
}

// Both lists are rebuilt from entries_ and items_, so callers change those first and the used
// marks with them. Pass -1 to leave no entry selected.
void cFFSortSpecDlg::ShowLists(int32_t entrySelection)
{
    cListBox* sorted = FindListItem(kSortList);
    sorted->ResetContent();
    for (const cEntry& entry : entries_) {
        cString text(entry.text);
        // The kind takes precedence over the direction: a descending keyword entry shows the
        // keyword mark alone. An ascending entry without a kind gets no mark.
        if (entry.kind != 0 || entry.descending) {
            const uint16_t marker = entry.kind == kSortByMonth     ? kMarkByMonth
                                    : entry.kind == kSortByYear    ? kMarkByYear
                                    : entry.kind == kSortByKeyword ? kMarkKeyword
                                                                   : kMarkDescending;
            text.Append(cString(kGroupDialogTexts, marker, GetAppResourceModule()));
        }
        sorted->AddString(text.Text());
    }
    // The upper limit makes an empty list end at -1, no selection, whatever row was asked for.
    sorted->SetCurSel(std::min(entrySelection, sorted->GetCount() - 1));
    cListBox* fields = FindListItem(kFieldList);
    // Read before the list is emptied, because the selection goes with the rows. Keeping the row
    // number puts the selection on the following field after an add; if the last row was taken,
    // the limit below moves it up by one.
    const int32_t fieldSelection = fields->GetCurSel();
    fields->ResetContent();
    for (size_t item : FreeItems())
        fields->AddString(items_[item].text.Text());
    fields->SetCurSel(std::min(fieldSelection, fields->GetCount() - 1));
}

void cFFSortSpecDlg::Prepare()
{
    for (uint16_t option : {kByMonth, kByYear, kKeyword})
        FindItem(option)->Disable();
    // The items have to be there before LoadSpec, which finds the saved columns among them.
    FillFieldList();
    cListBox* saved = FindListItem(kSavedSorts);
    saved->AddString(cString(kGroupDialogTexts, kThisReportsSort, GetAppResourceModule()).Text());
    // The catalog names follow the report's own sort, which keeps row 0; PickSavedSort tells the
    // two cases apart by that row. The list of names may be null, and then the own sort is the
    // single row.
    const std::unique_ptr<cStringList> names = owner_.GetSession().ListCatalogNames(eng::catalogkind::kSort, 0);
    for (int32_t i = 0; names && i < names->Count(); ++i)
        saved->AddString(names->At(i)->Text());
    saved->SetCurSel(0);
    // With no entry there is no selection, and ShowEntryOptions then returns without touching the
    // buttons, so they are reset here.
    if (!LoadSpec())
        ResetEntryOptions();
}

// A database field is stored with column 0 and a derived column with field 0, so the pair of
// numbers identifies an item. Rebuilding the items also drops their used marks.
void cFFSortSpecDlg::FillFieldList()
{
    items_.clear();
    for (const cFieldChoice& choice : FieldChoices(*owner_.GetSession().GetDatabase(), kEveryTypeButPictures))
        items_.push_back({choice.name, choice.id, 0, false});
    for (cDisplayField* column : owner_.DerivedColumns()) {
        const cReportField report(*column);
        items_.push_back({report.DerivedLabel(), 0, report.Column(), false});
    }
}

// Both numbers are compared because derived columns share field 0 and database fields share column
// 0.
void cFFSortSpecDlg::MarkUsed(uint16_t field, uint16_t column, bool used)
{
    for (cFieldItem& item : items_)
        if (item.field == field && item.column == column)
            item.used = used;
}

// Appends to entries_ and skips items already marked used, so both must be cleared before it is
// called again. The last entry ends up selected, and the result tells whether there are entries at
// all.
bool cFFSortSpecDlg::LoadSpec()
{
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        const cFFSavedColumn* saved = columns_.At(i);
        if (!saved)
            continue;
        // A saved column with a field counts as that field whatever its derivedColumn says; the
        // items hold column 0 for fields and would not match otherwise.
        const uint16_t column = saved->field ? 0 : saved->derivedColumn;
        // Leaving out used items keeps a field at most once in the sort: when a field is saved
        // twice, the first place counts and the second is dropped.
        const auto item = std::find_if(items_.begin(), items_.end(), [&](const cFieldItem& candidate) {
            return candidate.field == saved->field && candidate.column == column && !candidate.used;
        });
        // A derived column no longer on the layout is dropped.
        if (item == items_.end())
            continue;
        entries_.push_back({item->text, saved->field, column, saved->ascending == 0, saved->sortKind});
        item->used = true;
    }
    ShowLists(int32_t(entries_.size()) - 1);
    ShowEntryOptions();
    return !entries_.empty();
}

// The fields are found by asking the spec about each database field in items_, so a field that is
// not offered here is left out. Like LoadSpec, it appends and expects entries_ and the used marks
// to be cleared.
void cFFSortSpecDlg::LoadSavedSortSpec(cSortSpec& spec)
{
    std::vector<cSortItem> levels;
    for (const cFieldItem& item : items_)
        if (item.field && spec.FieldHasEntry(item.field))
            levels.emplace_back(spec.GetFieldLevel(item.field), item.field);
    // A stable sort leaves fields that compare equal in the order of the fields list.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const cSortItem& a, const cSortItem& b) { return a.Compare(b) < 0; });
    for (const cSortItem& level : levels) {
        const uint16_t field = level.GetFieldRef();
        // The search cannot fail, since the levels were built from these same items, so the result
        // is used without a test against end().
        const auto item = std::find_if(items_.begin(), items_.end(),
                                       [&](const cFieldItem& candidate) { return candidate.field == field; });
        // Entries from the catalog start with kind 0; month, year and keyword have to be chosen
        // again in the dialog.
        entries_.push_back({item->text, field, 0, spec.GetFieldAscending(field) == 0, 0});
        item->used = true;
    }
    ShowLists(int32_t(entries_.size()) - 1);
    ShowEntryOptions();
}

void cFFSortSpecDlg::PickSavedSort()
{
    cListBox* saved = FindListItem(kSavedSorts);
    const int32_t chosen = saved->GetCurSel();
    if (chosen < 0)
        return;
    // Both loaders append and LoadSpec passes over used items, so the old entries and marks must
    // go first.
    entries_.clear();
    for (cFieldItem& item : items_)
        item.used = false;
    // Row 0 reads columns_ again, which still holds the sort the dialog was opened with, so
    // changes made since then are not brought back.
    if (chosen == 0) {
        LoadSpec();
    } else {
        cSavedSortSpec spec(owner_.GetSession());
        if (spec.ReadFromCatalog(saved->ItemText(chosen).Text(), 0, 0) == 0)
            LoadSavedSortSpec(spec.GetSpec());
    }
    // Reached with no entries when the report has no sort, the catalog read fails or none of its
    // fields is offered. The lists are redrawn because a failed read has not touched them.
    if (entries_.empty()) {
        ShowLists(-1);
        ResetEntryOptions();
    }
}

void cFFSortSpecDlg::AddField()
{
    cListBox* fields = FindListItem(kFieldList);
    const std::vector<size_t> free = FreeItems();
    const int32_t row = fields->GetCurSel();
    if (row < 0 || size_t(row) >= free.size())
        return;
    // The reference stays valid through the insert below, which changes entries_ and not items_.
    cFieldItem& item = items_[free[size_t(row)]];
    ascendingLast_ = true;
    const int32_t selected = SelectedEntry();
    // With entry 0 selected the new one goes to index 1; with none selected it goes to the end.
    // Index 0 is therefore used just for an empty sort, and a keyword entry keeps the first place.
    const size_t at = selected < 0 ? entries_.size() : size_t(selected) + 1;
    entries_.insert(entries_.begin() + std::ptrdiff_t(at), {item.text, item.field, item.column, false, 0});
    item.used = true;
    // The next field of the list is the one offered next.
    ShowLists(int32_t(at));
    ShowEntryOptions();
}

void cFFSortSpecDlg::RemoveField()
{
    const int32_t selected = SelectedEntry();
    if (selected < 0)
        return;
    // A copy, because the erase destroys the entry while its numbers are still needed to free the
    // item.
    const cEntry removed = entries_[size_t(selected)];
    entries_.erase(entries_.begin() + selected);
    MarkUsed(removed.field, removed.column, false);
    // The selection stays on the row, now the following entry, or moves up from the end. Of three
    // entries, removing row 1 selects row 1 and removing row 2 selects row 1; removing a sole
    // entry gives -1.
    ShowLists(selected < int32_t(entries_.size()) ? selected : selected - 1);
    if (entries_.empty())
        ResetEntryOptions();
    else
        ShowEntryOptions();
}

void cFFSortSpecDlg::ClearSort()
{
    entries_.clear();
    for (cFieldItem& item : items_)
        item.used = false;
    ShowLists(-1);
    ResetEntryOptions();
}

void cFFSortSpecDlg::MoveSelectedEntry(int32_t by)
{
    const int32_t selected = SelectedEntry();
    const int32_t target = selected + by;
    // The selection needs its own test: with none selected (-1) and a move of 1 the target would
    // be 0, which looks valid.
    if (selected < 0 || target < 0 || target >= int32_t(entries_.size()))
        return;
    std::swap(entries_[size_t(selected)], entries_[size_t(target)]);
    // The keyword kind stays with the first place only.
    for (size_t i = 1; i < entries_.size(); ++i)
        if (entries_[i].kind == kSortByKeyword)
            entries_[i].kind = 0;
    // Selecting the target keeps the selection on the moved entry, so repeated moves carry the
    // same one along.
    ShowLists(target);
    ShowEntryOptions();
}

// An unknown type comes back as 0, which fails the bit tests in ShowEntryOptions, so neither the
// date options nor the keyword box are enabled.
uint16_t cFFSortSpecDlg::EntryType(const cEntry& entry)
{
    if (entry.field)
        return owner_.GetSession().GetDatabase()->GetFieldType(entry.field);
    return owner_.DerivedColumnType(entry.column);
}

void cFFSortSpecDlg::ShowEntryOptions()
{
    const int32_t selected = SelectedEntry();
    if (selected < 0)
        return;
    // Selecting a radio button runs its command. Without this flag ApplyEntryOption would take it
    // for a choice of the user and write to the entry just selected.
    settingButtons_ = true;
    const cEntry& entry = entries_[size_t(selected)];
    const uint16_t type = EntryType(entry);
    const bool keyword = (type & kTextTypes) && selected == 0;
    FindItem(kKeyword)->Enable(keyword);
    SetItemCheck(kKeyword, keyword && entry.kind == kSortByKeyword);
    for (uint16_t direction : {kAscending, kDescending})
        FindItem(direction)->Enable();
    const bool date = type & eng::fieldtype::kDate;
    for (uint16_t option : {kByMonth, kByYear})
        FindItem(option)->Enable(date);
    // Directions, month and year form one radio group, so a date sorted by month or year shows
    // that button and no direction.
    if (date && entry.kind == kSortByMonth)
        SelectRadioButton(kByMonth);
    else if (date && entry.kind == kSortByYear)
        SelectRadioButton(kByYear);
    else
        SelectRadioButton(entry.descending ? kDescending : kAscending);
    settingButtons_ = false;
}

void cFFSortSpecDlg::ResetEntryOptions()
{
    settingButtons_ = true;
    SelectRadioButton(kAscending);
    settingButtons_ = false;
    for (uint16_t option : {kAscending, kDescending, kByMonth, kByYear, kKeyword})
        FindItem(option)->Disable();
    UncheckItem(kKeyword);
}

void cFFSortSpecDlg::ApplyEntryOption(uint16_t command)
{
    if (settingButtons_)
        return;
    // Noted before the selection is tested, so the direction is remembered even when there is no
    // entry to apply it to.
    if (command == kAscending || command == kDescending)
        ascendingLast_ = command == kAscending;
    const int32_t selected = SelectedEntry();
    if (selected < 0)
        return;
    cEntry& entry = entries_[size_t(selected)];
    switch (command) {
    case kByMonth:
    case kByYear:
        // Month and year share the radio group with the directions, so choosing one of them makes
        // the entry ascending.
        entry.descending = false;
        entry.kind = command == kByMonth ? kSortByMonth : kSortByYear;
        break;
    case kKeyword:
        entry.descending = !ascendingLast_;
        entry.kind = IsItemChecked(kKeyword) ? kSortByKeyword : 0;
        break;
    default:
        // Choosing a direction drops a month or year kind, because it takes over their radio
        // button. The keyword kind has its own box and stays.
        entry.descending = !ascendingLast_;
        if (entry.kind != kSortByKeyword)
            entry.kind = 0;
        break;
    }
    ShowLists(selected);
}

bool cFFSortSpecDlg::Command(uint16_t command, cObject*)
{
    switch (command) {
    case kAdd:
        AddField();
        return true;
    case kRemove:
        RemoveField();
        return true;
    case kClear:
        ClearSort();
        return true;
    case kAscending:
    case kDescending:
    case kByMonth:
    case kByYear:
    case kKeyword:
        ApplyEntryOption(command);
        return true;
    default:
        return false;
    }
}

void cFFSortSpecDlg::OnListNotify(cView* list)
{
    if (list == FindItem(kSavedSorts))
        PickSavedSort();
    else if (list == FindItem(kSortList))
        ShowEntryOptions();
}

void cFFSortSpecDlg::OnListDoubleClick(cView* list)
{
    if (list == FindItem(kFieldList))
        AddField();
}

// The key counts as handled even when the entry is already at the end it is moved towards. With no
// entry selected it goes on to the base class.
uint16_t cFFSortSpecDlg::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    // Nothing else in the dialog takes Ctrl+Up or Ctrl+Down.
    if ((flags & kKeyControl) && (virtualKey == VK_UP || virtualKey == VK_DOWN) && SelectedEntry() >= 0) {
        MoveSelectedEntry(virtualKey == VK_UP ? -1 : 1);
        return 1;
    }
    return cReportDialog::HandleKey(virtualKey, flags);
}

bool cFFSortSpecDlg::Accept()
{
    SaveSpec();
    return true;
}

void cFFSortSpecDlg::SaveSpec()
{
    cFFSavedColumnList built;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const cEntry& entry = entries_[i];
        // LoadSpec takes kinds over as saved, so a keyword kind can sit on a later entry until it
        // is cleared here.
        const uint16_t kind = i > 0 && entry.kind == kSortByKeyword ? 0 : entry.kind;
        // The saved column holds ascending, the reverse of the entry's flag: derived column 30
        // descending is written as field 0, column 30, ascending 0.
        built.Append(std::make_unique<cFFSavedColumn>(entry.field, entry.column, entry.descending ? 0 : 1, kind));
    }
    columns_ = built;
}

// Any answer but OK returns false and leaves columns as they were, since SaveSpec runs from
// Accept.
bool RunFFSortSpecDlg(cWindow* parent, cReportColumnOwner& owner, cFFSavedColumnList& columns)
{
    cFFSortSpecDlg dialog(parent, owner, columns);
    return dialog.Run() == kCmdOk;
}
