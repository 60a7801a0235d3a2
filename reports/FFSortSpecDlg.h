// cFFSortSpecDlg: the sort of a free-form report (template 31800). The
// report sorts by entries, each a database field (not a picture) or one of
// the report's derived columns, ascending or descending, a date also by
// month or by year, and the first entry, when it is text, by keyword.
// The entries come from the report's saved columns and go back to them
// only on OK; a sort kept in the catalog can be picked (list 18502) to
// replace the entries by its fields in level order, and the report's own
// entry brings the report's sort back.
//
// Invariants:
//   1. A field or derived column is at most once in the sort; the fields
//      list offers those not in it.
//   2. The keyword kind is only ever kept on the first entry: moving an
//      entry off the first place clears it, and so does unchecking the box.
//   3. The month and year kinds only on a date; a derived column whose
//      result type is not known offers neither.
//   4. OK builds the whole new list of saved columns before it replaces
//      the report's, so a failure leaves the report's sort as it was.
#pragma once

#include "reports/ReportDialog.h"

#include <vector>

class cFFSavedColumnList;
class cReportColumnOwner;
class cSortSpec;

class cFFSortSpecDlg : public cReportDialog {
public:
    static constexpr uint16_t kTemplate = 31800;
    enum : uint16_t {
        kSortList = 18435,
        kFieldList = 18436,
        kRemove = 18455,
        kAdd = 18456,
        kClear = 18461,
        kAscending = 18462,
        kDescending = 18463,
        kByMonth = 18464,
        kByYear = 18465,
        kKeyword = 18472,
        kSavedSorts = 18502,
    };

    // An entry of the sort.
    struct cEntry {
        cString text;
        uint16_t field = 0;   // 0 for a derived column
        uint16_t column = 0;  // 0 for a database field
        bool descending = false;
        uint16_t kind = 0;
        bool operator==(const cEntry&) const = default;
    };

    cFFSortSpecDlg(cWindow* parent, cReportColumnOwner& owner, cFFSavedColumnList& columns);

    KS_CLASS_IDENTITY(cFFSortSpecDlg, cReportDialog)

    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;
    // Ctrl+Up and Ctrl+Down move the selected sort entry.
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;

    const std::vector<cEntry>& GetEntries() const { return entries_; }
    // Moves the selected entry up (-1) or down (1).
    void MoveSelectedEntry(int32_t by);

protected:
    void Prepare() override;
    bool Command(uint16_t command, cObject* source) override;
    bool Accept() override;

private:
    struct cFieldItem {
        cString text;
        uint16_t field = 0;
        uint16_t column = 0;
        bool used = false;
    };

    void FillFieldList();
    bool LoadSpec();
    void LoadSavedSortSpec(cSortSpec& spec);
    void PickSavedSort();
    void AddField();
    void RemoveField();
    void ClearSort();
    void ShowEntryOptions();
    void ResetEntryOptions();
    void ApplyEntryOption(uint16_t command);
    void SaveSpec();
    // The type bits of the entry (0 when not known).
    uint16_t EntryType(const cEntry& entry);
    void MarkUsed(uint16_t field, uint16_t column, bool used);
    // The lists on screen from the entries and items.
    void ShowLists(int32_t entrySelection);
    int32_t SelectedEntry();
    std::vector<size_t> FreeItems() const;

    cReportColumnOwner& owner_;
    cFFSavedColumnList& columns_;
    std::vector<cFieldItem> items_;
    std::vector<cEntry> entries_;
    bool ascendingLast_ = true;
    // Set while the dialog sets the option buttons itself.
    bool settingButtons_ = false;
};

// Runs the sort dialog on the report's saved columns; true after OK.
bool RunFFSortSpecDlg(cWindow* parent, cReportColumnOwner& owner, cFFSavedColumnList& columns);
