// The field selection dialog of new layouts.
#include "layout/FieldSelectDlg.h"

#include "controls/OwnerDrawLists.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/kssclutl/Exception.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// The selected rows, lowest first, whether the list takes one or several.
std::vector<int32_t> SelectedRows(const cBaseOwnerDrawListBox& list)
{
    std::vector<int32_t> rows;
    if (!list.IsMultipleSelection()) {
        if (const int32_t row = list.GetCurSel(); row != cListBox::kNone)
            rows.push_back(row);
        return rows;
    }
    // Ascending order matters to RemoveSelected, which takes the first row as the lowest and
    // removes from the last.
    for (int32_t row = 0; row < list.GetCount(); ++row)
        if (list.GetSel(row))
            rows.push_back(row);
    return rows;
}

// Throws when the template lacks the list or has another kind of control under the id, so the rest
// of the dialog can use both list pointers without a null check.
cBaseOwnerDrawListBox* BoundList(cDialog& dialog, uint16_t id)
{
    auto* list = dynamic_cast<cBaseOwnerDrawListBox*>(dialog.FindItem(id));
    if (!list)
        throw cResourceException();
    list->Empty();
    return list;
}

}  // namespace

cLayoutFieldDialog::cLayoutFieldDialog(cWindow* parent, cEngineSession* session, uint16_t templateId,
                                       uint16_t optionFlag, uint16_t typeMask)
    : cBaseDialog(parent, 1), session_(session), typeMask_(typeMask)
{
    LoadTemplate(templateId);
    fields_ = BoundList(*this, kFieldList);
    chosen_ = BoundList(*this, kChosenList);
    FillFieldList();
    if (fields_->GetCount() > 0)
        fields_->SetSelection(0);
    SetItemCheck(kOption, optionFlag);
}

// The lists hold bare pointers to items owned by the two vectors. This body runs before the
// vectors are destroyed, so the lists let go of the items while they still exist.
cLayoutFieldDialog::~cLayoutFieldDialog()
{
    // The entries are the dialog's.
    fields_->Empty();
    chosen_->Empty();
}

// Without a session or database the list stays empty and the field count 0, which also keeps Add
// all disabled.
void cLayoutFieldDialog::FillFieldList()
{
    cEngineDatabase* database = session_ ? session_->GetDatabase() : nullptr;
    if (!database)
        return;
    const std::unique_ptr<cStringList> names = database->GetFieldNamesOfType(GetFieldTypeMask());
    fieldCount_ = uint16_t(names->Count());
    for (int32_t i = 0; i < names->Count(); ++i) {
        // The position is both the row in list 100 and the index in fieldItems_, so neither may be
        // reordered on its own.
        auto item = std::make_unique<cLayoutFieldItem>(names->At(i)->Bytes().c_str(), uint16_t(i));
        fields_->AddItem(item.get());
        fieldItems_.push_back(std::move(item));
    }
    fields_->Redraw(1);
}

cLayoutFieldItem* cLayoutFieldDialog::FieldAt(int32_t position) const
{
    return position >= 0 && size_t(position) < fieldItems_.size() ? fieldItems_[size_t(position)].get() : nullptr;
}

cLayoutFieldItem* cLayoutFieldDialog::ChosenAt(int32_t index) const
{
    return index >= 0 && size_t(index) < chosenItems_.size() ? chosenItems_[size_t(index)].get() : nullptr;
}

uint16_t cLayoutFieldDialog::Execute()
{
    // Done here and not in the constructor, where the call would not reach a derived dialog's
    // override.
    UpdateButtons();
    return cBaseDialog::Execute();
}

uint16_t cLayoutFieldDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kAddAll: AddAll(); return 1;
    case kAdd: AddSelected(); return 1;
    case kRemove: RemoveSelected(); return 1;
    case kRemoveAll: RemoveAll(); return 1;
    case 2:
    case 3:
        // No validation: an empty choice is a choice too.
        SetResult(command);
        EndDialog();
        return 1;
    default: return cBaseDialog::DoCommand(command, source, value);
    }
}

void cLayoutFieldDialog::OnListNotify(cView*)
{
    UpdateButtons();
}

void cLayoutFieldDialog::OnListDoubleClick(cView* list)
{
    if (list == chosen_)
        RemoveSelected();
    else if (list == fields_)
        AddSelected();
}

// Fields already chosen are skipped: with positions 0, 1, 2 and field 1 taken, 0 and 2 are
// appended in that order. The old selection is cleared first, so only the newcomers end up
// selected.
void cLayoutFieldDialog::Choose(const std::vector<int32_t>& positions)
{
    chosen_->SetSelection(cOwnerDrawItemList::kNone);
    for (const int32_t position : positions) {
        cLayoutFieldItem* field = FieldAt(position);
        if (!field || !field->IsEnabled())
            continue;
        // List 110 gets an item of its own, since the one in list 100 stays there disabled. The
        // position copied along is the way back to it on removal.
        auto item = std::make_unique<cLayoutFieldItem>(field->Text().Text(), field->GetPosition());
        chosen_->AddItem(item.get());
        // Relies on the new item being the last row; rows of list 110 and indices of chosenItems_
        // have to stay in step.
        chosen_->SetSel(chosen_->GetCount() - 1, true);
        chosenItems_.push_back(std::move(item));
        field->SetEnabled(false);
        ++chosenCount_;
    }
    chosen_->TakeFocus();
    Repaint();
    UpdateButtons();
}

void cLayoutFieldDialog::AddSelected()
{
    Choose(SelectedRows(*fields_));
}

void cLayoutFieldDialog::AddAll()
{
    // Passes every position, taken ones too; Choose drops those, so earlier choices keep their
    // place.
    std::vector<int32_t> every(fieldItems_.size());
    for (size_t i = 0; i < every.size(); ++i)
        every[i] = int32_t(i);
    Choose(every);
}

void cLayoutFieldDialog::RemoveSelected()
{
    const std::vector<int32_t> rows = SelectedRows(*chosen_);
    if (rows.empty())
        return;
    // From the bottom up, so the rows still to be removed keep their numbers: for rows 1 and 3,
    // removing 3 first leaves 1 where it was, while the reverse would shift 3 to 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (cLayoutFieldItem* field = FieldAt(ChosenAt(*row)->GetPosition()))
            field->SetEnabled(true);
        // The list drops its pointer before the erase destroys the item; the field was re-enabled
        // above because that needs the item's position.
        chosen_->RemoveItem(*row);
        chosenItems_.erase(chosenItems_.begin() + *row);
        --chosenCount_;
    }
    // Selects the row above the lowest removed one: after removing 2 and 4 that is row 1, after
    // removing 0 the new row 0. Repeated Remove thus keeps working until the list is empty, when
    // the focus goes to list 100.
    const int32_t lowest = rows.front();
    if (lowest > 0)
        chosen_->SetSelection(lowest - 1);
    else if (chosen_->GetCount() > 0)
        chosen_->SetSelection(0);
    if (chosen_->GetCount() > 0)
        chosen_->TakeFocus();
    else
        fields_->TakeFocus();
    Repaint();
    UpdateButtons();
}

void cLayoutFieldDialog::RemoveAll()
{
    // The positions are read while the items still exist, and the list is emptied before they are
    // destroyed.
    for (const auto& item : chosenItems_)
        if (cLayoutFieldItem* field = FieldAt(item->GetPosition()))
            field->SetEnabled(true);
    chosen_->Empty();
    chosenItems_.clear();
    chosenCount_ = 0;
    fields_->TakeFocus();
    Repaint();
    UpdateButtons();
}

// A template may leave a button out; the call then does nothing.
void cLayoutFieldDialog::EnableButton(uint16_t id, bool enable)
{
    if (cView* button = FindItem(id))
        button->Enable(enable);
}

void cLayoutFieldDialog::UpdateButtons()
{
    // Disabled rows can be selected too, so Add needs at least one selected field that is still
    // free.
    const std::vector<int32_t> rows = SelectedRows(*fields_);
    const bool freeSelected = std::any_of(rows.begin(), rows.end(), [this](int32_t row) {
        const cLayoutFieldItem* field = FieldAt(row);
        return field && field->IsEnabled();
    });
    EnableButton(kAdd, freeSelected);
    EnableButton(kRemove, !SelectedRows(*chosen_).empty());
    EnableButton(kAddAll, chosenCount_ < fieldCount_);
    EnableButton(kRemoveAll, chosenCount_ > 0);
}

void cLayoutFieldDialog::Repaint()
{
    fields_->Redraw(1);
    chosen_->Redraw(1);
}

uint16_t cLayoutFieldDialog::GetOptionState()
{
    // An absent box is told apart from an unchecked one, which answers 2 and not 0.
    if (!FindItem(kOption))
        return kOptionAbsent;
    return IsItemChecked(kOption) ? kOptionChecked : kOptionUnchecked;
}

// An item's position counts within the list filtered by type, so it cannot serve as an index over
// all the database's fields; the name is the link instead.
std::vector<int32_t> cLayoutFieldDialog::GetChosenFieldIds() const
{
    std::vector<int32_t> ids;
    cEngineDatabase* database = session_ ? session_->GetDatabase() : nullptr;
    if (!database)
        return ids;
    // By name over every field, as the list shows names.
    std::map<std::string, int32_t> byName;
    for (uint16_t index = 0, count = database->GetFieldCount(); index < count; ++index) {
        const eng::FieldId id = database->GetFieldIdAt(index);
        // When a name occurs twice, emplace keeps the id met first.
        byName.emplace(database->GetFieldNameString(id).Bytes(), int32_t(id));
    }
    // Follows the order of list 110. A name no longer found is left out, so the result can be
    // shorter than the chosen count.
    for (const auto& item : chosenItems_)
        if (const auto found = byName.find(item->Text().Bytes()); found != byName.end())
            ids.push_back(found->second);
    return ids;
}
