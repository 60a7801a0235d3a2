/*
 * Keeps an ordered vector of item pointers and mirrors it, row for row, into a framework list box
 * or combo box. The base class holds the vector and does the index checks; a template adapter
 * turns its row calls into the box's own calls, so one body serves both kinds of box. Changes go
 * to the vector and to the box at the same index, so an index means the same item on either side.
 * The selection is not stored here: it is read from the box when asked for.
 */
#include "documents/ItemListControl.h"

#include "documents/ListItem.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/ListBox.h"

#include <algorithm>

namespace {

// The rows of a framework list or combo box, which share their row calls.
template <class Box>
class cBoxItems final : public cItemListControl {
public:
    explicit cBoxItems(Box& box) : box_(box) {}
    cView* GetView() const override { return &box_; }

private:
    void InsertRow(int32_t index, const char* text) override { box_.InsertString(index, text); }
    void DeleteRow(int32_t index) override { box_.DeleteString(index); }
    void DeleteRows() override { box_.ResetContent(); }
    int32_t SelectedRow() const override { return box_.GetCurSel(); }
    void SelectRow(int32_t index) override { box_.SetCurSel(index); }

    Box& box_;
};

template <class Box>
std::unique_ptr<cItemListControl> ItemsOver(Box* box)
{
    // A missing box gives a null control, so the caller must test the result before using it.
    if (!box)
        return nullptr;
    return std::make_unique<cBoxItems<Box>>(*box);
}

}  // namespace

std::unique_ptr<cItemListControl> cItemListControl::Over(cListBox* box)
{
    return ItemsOver(box);
}

std::unique_ptr<cItemListControl> cItemListControl::Over(cComboBox* box)
{
    return ItemsOver(box);
}

cItemListControl::~cItemListControl()
{
    // Only items still held are deleted. A caller whose items belong to someone else has to call
    // Empty before the control goes.
    for (cListItem* item : items_)
        delete item;
}

void cItemListControl::AddItem(cListItem* item)
{
    InsertItem(GetCount(), item);
}

void cItemListControl::InsertItem(int32_t index, cListItem* item)
{
    // The clamped index serves both the vector and the box, which keeps them in step: with 3
    // items, 7 becomes 3 (the end) and -2 becomes 0.
    index = std::clamp(index, 0, GetCount());
    items_.insert(items_.begin() + index, item);
    InsertRow(index, item->Text().Text());
}

cListItem* cItemListControl::RemoveItem(int32_t index)
{
    // ItemAt does the range check, so the erase and the row deletion below run only for an index
    // that exists.
    cListItem* item = ItemAt(index);
    if (!item)
        return nullptr;
    items_.erase(items_.begin() + index);
    DeleteRow(index);
    return item;
}

void cItemListControl::Empty()
{
    items_.clear();
    DeleteRows();
}

int32_t cItemListControl::IndexOf(const cListItem* item) const
{
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? kNone : int32_t(found - items_.begin());
}

cListItem* cItemListControl::ItemAt(int32_t index) const
{
    return index >= 0 && index < GetCount() ? items_[size_t(index)] : nullptr;
}

int32_t cItemListControl::GetSelection() const
{
    return SelectedRow();
}

void cItemListControl::SetSelection(int32_t index)
{
    // An index outside the list clears the selection instead of reaching the box: with 3 items, 3
    // becomes kNone.
    SelectRow(index >= 0 && index < GetCount() ? index : kNone);
}

void cItemListControl::Redraw(uint16_t now)
{
    // Read before the rows go, because emptying the box loses its selection. The items and their
    // order stay the same, so the old index still names the same item afterwards.
    const int32_t selected = GetSelection();
    DeleteRows();
    for (int32_t row = 0; row < GetCount(); ++row)
        InsertRow(row, items_[size_t(row)]->Text().Text());
    SelectRow(selected);
    if (now)
        GetView()->Refresh();
}

void cItemListControl::Enable(bool enable)
{
    GetView()->Enable(enable);
}
