// The formula helper: the categories, their items, inserting one, and OK
// through the program's check.
#include "structure/ProgHelperDlg.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MessageBox.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Module.h"
#include "structure/Constants.h"
#include "structure/FieldPropertyDlg.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace structure;

namespace {

// Group kGroupFieldMessages: the categories' names.
constexpr uint16_t kCategoryNames = 2020;
// The name lists of the categories' items; a dialog's category buttons
// carry the same numbers. The fields' category has no list of its own, nor
// has the category of all items, which has no button either.
constexpr uint16_t kCategoryLists[cProgHelperDlg::kCategories] = {240, 227, 223, 225, 222, 221, 224, 226, 0};

}  // namespace

// Ties two lists to a program edit field. Choosing a category, through list 232 or a button's
// command, goes through ShowCategory, which rebuilds items_ and list 231 together; a double click
// there turns the row back into a text by its index in items_ and puts it into the edit. On OK,
// DoCommand asks CheckOnOk and then Accept, and ends the dialog only when both agree. Run fills
// both lists through ShowHelp before the dialog executes.
cProgHelperDlg::cProgHelperDlg(cWindow* parent, uint16_t templateNumber) : cProgHelperLists(parent, 1)
{
    LoadTemplate(templateNumber);
}

void cProgHelperDlg::SetProgramText(const cString& text)
{
    SetItemText(kProgramEdit, text.Text());
}

cString cProgHelperDlg::GetProgramText()
{
    cString text;
    GetItemText(kProgramEdit, text);
    return text;
}

uint16_t cProgHelperDlg::Run()
{
    // Preset so that a dialog ended without a passed OK reports Cancel; DoCommand replaces it once
    // the check and Accept agree.
    SetResult(kCmdCancel);
    ShowHelp();
    return Execute();
}

uint16_t cProgHelperDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdOk) {
        // Accept is reached only when CheckOnOk gives 0, so it works on a program that has passed
        // the check.
        if (CheckOnOk() == 0 && Accept()) {
            SetResult(kCmdOk);
            EndDialog();
        }
        // Handled on a refusal too, so OK does not travel on to the base's DoCommand.
        return 1;
    }
    return cProgHelperLists::DoCommand(command, source, value);
}

void cProgHelperDlg::ShowProgramError(uint16_t position)
{
    cWarningBox box(GetWindow(), msg::kFormulaError, kGroupFieldMessages, kProgramCaptionString, kPlainStringGroup,
                    kBoxOk);
    box.Run();
    if (cEditField* edit = FindEditItem(kProgramEdit)) {
        // Positions count from 1 and the edit's from 0: position 5 puts the caret at 4. Position 0
        // stays at 0 instead of becoming -1.
        const int32_t caret = position > 0 ? position - 1 : 0;
        edit->SetSel(caret, caret);
        FocusItem(kProgramEdit);
    }
}

// ---- The lists ----------------------------------------------------------------------

template <class tDialog>
void cProgHelperLists<tDialog>::ShowHelp()
{
    FillCategoryList();
    ShowCategory(kFieldCategory);
}

template <class tDialog>
uint16_t cProgHelperLists<tDialog>::CategoryButtonId(int32_t category) const
{
    // No range check here: callers keep the category within 0 to kCategories - 1, as the loop in
    // DoCommand does.
    return kCategoryLists[category];
}

template <class tDialog>
uint16_t cProgHelperLists<tDialog>::CategoryItemListId(int32_t category) const
{
    return category >= 0 && category < kCategories ? kCategoryLists[category] : 0;
}

template <class tDialog>
void cProgHelperLists<tDialog>::FillCategoryList()
{
    cListBox* list = this->FindListItem(kCategoryList);
    if (!list)
        return;
    list->ResetContent();
    // Entry n must be category n, since OnListNotify passes the selected row straight to
    // ShowCategory.
    for (int32_t category = 0; category < kCategories; ++category)
        list->AddString(CategoryName(category).Text());
}

template <class tDialog>
cString cProgHelperLists<tDialog>::CategoryName(int32_t category) const
{
    return cString(kGroupFieldMessages, uint16_t(kCategoryNames + category), GetAppResourceModule());
}

template <class tDialog>
void cProgHelperLists<tDialog>::ShowCategory(int32_t category)
{
    // Also drops the -1 of a list with no selection, leaving the shown category as it is.
    if (category < 0 || category >= kCategories)
        return;
    category_ = category;
    items_.clear();
    if (category == kFieldCategory) {
        items_ = names_;
    } else if (category == kAllItemsCategory) {
        // Categories 1 to 7 in turn; the field names are not added.
        for (int32_t other = kFieldCategory + 1; other < kAllItemsCategory; ++other)
            AddItemsOf(CategoryItemListId(other));
    } else {
        AddItemsOf(CategoryItemListId(category));
    }
    if (cListBox* list = this->FindListItem(kItemList)) {
        list->ResetContent();
        for (const cString& item : items_)
            list->AddString(item.Text());
    }
    if (cListBox* categories = this->FindListItem(kCategoryList))
        categories->SetCurSel(category);
    this->SetItemText(kCategoryTitle, LoadCategoryName(category).Text());
}

template <class tDialog>
void cProgHelperLists<tDialog>::AddItemsOf(uint16_t nameList)
{
    std::vector<std::string> names;
    if (!FindNameList(GetAppResourceModule(), nameList, names))
        return;
    // A name found in several lists is taken once, where it first turned up.
    for (const std::string& name : names)
        if (std::none_of(items_.begin(), items_.end(), [&name](const cString& item) { return item == name.c_str(); }))
            items_.emplace_back(name.c_str());
}

template <class tDialog>
cString cProgHelperLists<tDialog>::GetItemText(int32_t entry)
{
    // An entry outside items_ gives an empty text, which InsertItem takes as nothing to insert.
    return entry >= 0 && size_t(entry) < items_.size() ? items_[size_t(entry)] : cString();
}

template <class tDialog>
void cProgHelperLists<tDialog>::InsertItem(int32_t entry)
{
    const cString text = GetItemText(entry);
    cEditField* edit = this->FindEditItem(kProgramEdit);
    if (!edit || text.IsEmpty())
        return;
    edit->ReplaceSelection(text.Text());
    this->FocusItem(kProgramEdit);
}

template <class tDialog>
uint16_t cProgHelperLists<tDialog>::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // An id of 0 marks a category without a button; without that test a command 0 would show
    // category 8.
    for (int32_t category = 0; category < kCategories; ++category)
        if (CategoryButtonId(category) != 0 && command == CategoryButtonId(category)) {
            ShowCategory(category);
            return 1;
        }
    return tDialog::DoCommand(command, source, value);
}

template <class tDialog>
void cProgHelperLists<tDialog>::OnListNotify(cView* list)
{
    // The null test matters: a null list would otherwise match a missing control, and the next
    // line would call through a null pointer.
    if (list && list == this->FindItem(kCategoryList))
        ShowCategory(this->FindListItem(kCategoryList)->GetCurSel());
    else
        tDialog::OnListNotify(list);
}

template <class tDialog>
void cProgHelperLists<tDialog>::OnListDoubleClick(cView* list)
{
    if (list && list == this->FindItem(kItemList))
        InsertItem(this->FindListItem(kItemList)->GetCurSel());
    else
        tDialog::OnListDoubleClick(list);
}

// The bodies stand in this file only, so a further dialog base needs its own line here.
template class cProgHelperLists<cBaseDialog>;
template class cProgHelperLists<cFieldPropertyDlg>;
