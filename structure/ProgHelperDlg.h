// cProgHelperDlg: the formula helper, the frame of the dialogs in which the
// user writes a program of the engine (a field's formula, a report's
// derived column). Beside the program text (18440) it offers categories of
// things to insert (list 232, or one button per category): the fields,
// then groups of functions and operators from the resource library; the
// items of the chosen category show in list 231 and a double click inserts
// one at the caret. OK first has the dialog check the program
// (CheckOnOk); a refusal keeps the dialog open with the caret where the
// engine stopped understanding the text.
//
// A dialog over the helper may give its own category buttons, category
// title and the text an item inserts. The lists live in cProgHelperLists,
// on whichever dialog base the formula dialog has.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

// The category and item lists on the dialog base a formula dialog has: a
// plain dialog (cProgHelperDlg) or the field property frame (the field
// formula dialog), so that both offer the same help.
template <class tDialog>
class cProgHelperLists : public tDialog {
public:
    static constexpr uint16_t kItemList = 231;
    static constexpr uint16_t kCategoryList = 232;
    static constexpr uint16_t kProgramEdit = 18440;
    static constexpr uint16_t kCategoryTitle = 18441;
    static constexpr int32_t kCategories = 9;
    // Category 0 is the fields; the last offers every item of the others.
    static constexpr int32_t kFieldCategory = 0;
    static constexpr int32_t kAllItemsCategory = kCategories - 1;

    using tDialog::tDialog;

    // The names the field category offers.
    void SetNameList(std::vector<cString> names) { names_ = std::move(names); }
    const std::vector<cString>& GetNameList() const { return names_; }
    using tDialog::GetItemText;

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

    // Shows the category's items.
    void ShowCategory(int32_t category);
    int32_t GetSelectedCategory() const { return category_; }
    // Inserts the text of the entry of list 231 at the caret.
    void InsertItem(int32_t entry);
    // The resource name list of the category's items (0 for none).
    virtual uint16_t CategoryItemListId(int32_t category) const;

protected:
    // The category list filled and the fields shown.
    void ShowHelp();
    virtual uint16_t CategoryButtonId(int32_t category) const;
    virtual void FillCategoryList();
    // The category's entry in list 232, and the title over its items.
    cString CategoryName(int32_t category) const;
    virtual cString LoadCategoryName(int32_t category) { return CategoryName(category); }
    virtual cString GetItemText(int32_t entry);

private:
    // The names of the resource list that the items lack yet.
    void AddItemsOf(uint16_t nameList);

    std::vector<cString> names_;
    std::vector<cString> items_;
    int32_t category_ = kFieldCategory;
};

extern template class cProgHelperLists<cBaseDialog>;

class cProgHelperDlg : public cProgHelperLists<cBaseDialog> {
public:
    cProgHelperDlg(cWindow* parent, uint16_t templateNumber);

    KS_CLASS_IDENTITY(cProgHelperDlg, cBaseDialog)

    void SetProgramText(const cString& text);
    cString GetProgramText();

    // Fills the category list, shows the fields, runs: 2 after OK.
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

protected:
    // Nonzero refuses OK (the dialog has shown why).
    virtual uint16_t CheckOnOk() { return 0; }
    // After a passing check: false keeps the dialog open.
    virtual bool Accept() { return true; }
    // The engine's error message, the caret at the position (counted from 1).
    void ShowProgramError(uint16_t position);
};
