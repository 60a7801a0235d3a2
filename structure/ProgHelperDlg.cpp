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

#include <string>

using namespace structure;

namespace {

// Group kGroupFieldMessages: the categories' names, and each category's
// items as one text of words separated by blanks.
constexpr uint16_t kCategoryNames = 2020;
constexpr uint16_t kCategoryItems = 2030;
constexpr uint16_t kCategoryButtons[cProgHelperDlg::kCategories] = {240, 227, 223, 225, 222, 221, 224, 226};

}  // namespace

cProgHelperDlg::cProgHelperDlg(cWindow* parent, uint16_t templateNumber) : cBaseDialog(parent, 1)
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
    SetResult(kCmdCancel);
    FillCategoryList();
    ShowCategory(kFieldCategory);
    return Execute();
}

uint16_t cProgHelperDlg::CategoryButtonId(int32_t category) const
{
    return kCategoryButtons[category];
}

void cProgHelperDlg::FillCategoryList()
{
    cListBox* list = FindListItem(kCategoryList);
    if (!list)
        return;
    list->ResetContent();
    for (int32_t category = 0; category < kCategories; ++category)
        list->AddString(CategoryName(category).Text());
}

cString cProgHelperDlg::CategoryName(int32_t category) const
{
    return cString(kGroupFieldMessages, uint16_t(kCategoryNames + category), GetAppResourceModule());
}

void cProgHelperDlg::ShowCategory(int32_t category)
{
    if (category < 0 || category >= kCategories)
        return;
    category_ = category;
    items_.clear();
    if (category == kFieldCategory) {
        items_ = names_;
    } else {
        std::string words;
        const cModule* module = GetAppResourceModule();
        if (module && module->FindString(kGroupFieldMessages, uint16_t(kCategoryItems + category), words)) {
            size_t at = 0;
            while (at < words.size()) {
                const size_t end = std::min(words.find(' ', at), words.size());
                if (end > at)
                    items_.emplace_back(words.substr(at, end - at).c_str());
                at = end + 1;
            }
        }
    }
    if (cListBox* list = FindListItem(kItemList)) {
        list->ResetContent();
        for (const cString& item : items_)
            list->AddString(item.Text());
    }
    if (cListBox* categories = FindListItem(kCategoryList))
        categories->SetCurSel(category);
    SetItemText(kCategoryTitle, LoadCategoryName(category).Text());
}

cString cProgHelperDlg::GetItemText(int32_t entry)
{
    return entry >= 0 && size_t(entry) < items_.size() ? items_[size_t(entry)] : cString();
}

void cProgHelperDlg::InsertItem(int32_t entry)
{
    const cString text = GetItemText(entry);
    cEditField* edit = FindEditItem(kProgramEdit);
    if (!edit || text.IsEmpty())
        return;
    edit->ReplaceSelection(text.Text());
    FocusItem(kProgramEdit);
}

uint16_t cProgHelperDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    for (int32_t category = 0; category < kCategories; ++category)
        if (command == CategoryButtonId(category)) {
            ShowCategory(category);
            return 1;
        }
    if (command == kCmdOk) {
        if (CheckOnOk() == 0 && Accept()) {
            SetResult(kCmdOk);
            EndDialog();
        }
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}

void cProgHelperDlg::OnListNotify(cView* list)
{
    if (list == FindItem(kCategoryList))
        ShowCategory(FindListItem(kCategoryList)->GetCurSel());
}

void cProgHelperDlg::OnListDoubleClick(cView* list)
{
    if (list == FindItem(kItemList))
        InsertItem(FindListItem(kItemList)->GetCurSel());
}

void cProgHelperDlg::ShowProgramError(uint16_t position)
{
    cWarningBox box(GetWindow(), msg::kFormulaError, kGroupFieldMessages, kProgramCaptionString, kPlainStringGroup,
                    kBoxOk);
    box.Run();
    if (cEditField* edit = FindEditItem(kProgramEdit)) {
        const int32_t caret = position > 0 ? position - 1 : 0;
        edit->SetSel(caret, caret);
        FocusItem(kProgramEdit);
    }
}
