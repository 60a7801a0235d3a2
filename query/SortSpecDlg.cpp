// The sort dialog: the entries of the sort, the lists that show them, and
// the named sorts of the catalog.
#include "query/SortSpecDlg.h"

#include "core/AppServices.h"
#include "documents/Protected.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "engine/Task.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "query/Constants.h"

#include <algorithm>

using namespace query;

cSortSpecDlg::cSortSpecDlg(cWindow* parent, cEngineSession& session, cSortSpec* current)
    : cBaseDialog(parent, 1), session_(session)
{
    saved_ = std::make_unique<cSavedSortSpec>(session);
    saved_->SetName(cString(kGroupSpecKinds, msg::kUnsavedName, GetAppResourceModule()).Text());
    task_ = std::make_unique<cSortTask>(nullptr, session, *saved_);
    if (current) {
        saved_->GetSpec().CopySpecFrom(*current);
        LoadFromSpec(*current);
    }
    LoadTemplate(kTemplateSortSpec);
}

cSortSpecDlg::~cSortSpecDlg() = default;

cSortSpec& cSortSpecDlg::GetSpec() const
{
    return saved_->GetSpec();
}

bool cSortSpecDlg::IsSortable(eng::FieldId field) const
{
    cEngineDatabase& database = *session_.GetDatabase();
    return database.GetFieldType(field) != eng::fieldtype::kPicture && !database.IsFieldHidden(field);
}

std::vector<eng::FieldId> cSortSpecDlg::AvailableFields() const
{
    cEngineDatabase& database = *session_.GetDatabase();
    std::vector<eng::FieldId> fields;
    const uint16_t count = database.GetFieldCount();
    for (uint16_t i = 0; i < count; ++i) {
        const eng::FieldId field = database.GetFieldIdAt(i);
        const bool sorted = std::any_of(entries_.begin(), entries_.end(),
                                        [&](const cSortEntry& entry) { return entry.field == field; });
        if (!sorted && IsSortable(field))
            fields.push_back(field);
    }
    return fields;
}

bool cSortSpecDlg::AddField(eng::FieldId field)
{
    const std::vector<eng::FieldId> free = AvailableFields();
    if (std::find(free.begin(), free.end(), field) == free.end())
        return false;
    entries_.push_back({field, ascendingLast_});
    return true;
}

void cSortSpecDlg::RemoveAt(size_t index)
{
    if (index < entries_.size())
        entries_.erase(entries_.begin() + std::ptrdiff_t(index));
}

void cSortSpecDlg::ClearSort()
{
    entries_.clear();
}

void cSortSpecDlg::SetDirection(size_t index, bool ascending)
{
    ascendingLast_ = ascending;
    if (index < entries_.size())
        entries_[index].ascending = ascending;
}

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
    std::stable_sort(items.begin(), items.end(),
                     [](const cSortItem& a, const cSortItem& b) { return a.Compare(b) < 0; });
    entries_.clear();
    for (const cSortItem& item : items)
        entries_.push_back({item.GetFieldRef(), spec.GetFieldAscending(item.GetFieldRef()) != 0});
}

void cSortSpecDlg::WriteListsToSpec()
{
    cSortSpec& spec = saved_->GetSpec();
    spec.Clear();
    uint16_t level = 1;
    for (const cSortEntry& entry : entries_)
        spec.WriteFieldEntry({level++, entry.ascending}, entry.field);
}

// ---- The dialog on screen ----------------------------------------------------------

cListBox* cSortSpecDlg::SortList() const
{
    return FindListItem(sortdlg::kSortList);
}

cListBox* cSortSpecDlg::FieldList() const
{
    return FindListItem(sortdlg::kFieldList);
}

int32_t cSortSpecDlg::SelectedSortEntry() const
{
    cListBox* list = SortList();
    return list ? list->GetCurSel() : -1;
}

void cSortSpecDlg::FillLists()
{
    cEngineDatabase& database = *session_.GetDatabase();
    if (cListBox* sorted = SortList()) {
        const int32_t selected = sorted->GetCurSel();
        sorted->ResetContent();
        for (const cSortEntry& entry : entries_) {
            cString text(kGroupSpecTexts, entry.ascending ? msg::kSortAscending : msg::kSortDescending,
                         GetAppResourceModule());
            text.SubstituteParam(1, database.GetFieldNameString(entry.field));
            sorted->AddString(text.Text());
        }
        sorted->SetCurSel(std::min(selected, sorted->GetCount() - 1));
    }
    if (cListBox* fields = FieldList()) {
        fields->ResetContent();
        for (eng::FieldId field : AvailableFields())
            fields->AddString(database.GetFieldNameString(field).Text());
    }
    // Setting the buttons here is no choice of the user's.
    settingButtons_ = true;
    SelectRadioButton(ascendingLast_ ? sortdlg::kAscending : sortdlg::kDescending);
    settingButtons_ = false;
}

uint16_t cSortSpecDlg::Run()
{
    FillLists();
    return cBaseDialog::Run();
}

uint16_t cSortSpecDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case sortdlg::kAdd: {
        cListBox* fields = FieldList();
        const std::vector<eng::FieldId> free = AvailableFields();
        const int32_t chosen = fields ? fields->GetCurSel() : -1;
        const bool added = chosen >= 0 && size_t(chosen) < free.size() && AddField(free[size_t(chosen)]);
        FillLists();
        // The field added is the one the direction buttons act on next.
        if (added && SortList())
            SortList()->SetCurSel(int32_t(entries_.size()) - 1);
        return 1;
    }
    case sortdlg::kRemove:
        if (SelectedSortEntry() >= 0)
            RemoveAt(size_t(SelectedSortEntry()));
        FillLists();
        return 1;
    case sortdlg::kClear:
        ClearSort();
        FillLists();
        return 1;
    case sortdlg::kAscending:
    case sortdlg::kDescending:
        if (settingButtons_)
            return 1;
        if (SelectedSortEntry() >= 0)
            SetDirection(size_t(SelectedSortEntry()), command == sortdlg::kAscending);
        else
            ascendingLast_ = command == sortdlg::kAscending;
        FillLists();
        return 1;
    case sortdlg::kSaveAs:
        WriteListsToSpec();
        RunProtected([this] { task_->SaveAs(); });
        return 1;
    case sortdlg::kLoad:
        RunProtected([this] {
            if (task_->Load(0))
                LoadFromSpec(saved_->GetSpec());
        });
        FillLists();
        return 1;
    case kCmdOk:
        WriteListsToSpec();
        SetResult(kCmdOk);
        EndDialog();
        return 1;
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}
