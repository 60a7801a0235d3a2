// cSortSpecDlg: the sort dialog of the retrieve managers. The user picks
// the fields the records are to be sorted by, in order of precedence, each
// ascending or descending, and may keep the sort under a name in the
// catalog or open a saved one. The caller takes the sort spec the dialog
// holds when it ends with OK.
//
// The dialog keeps the sort as a list of entries (field, direction) in
// order of precedence; the sort spec is written from it on OK, each entry
// at its level (1 first). A spec is read into the list by its levels
// (cSortItem), lowest first.
//
// Invariants:
//   1. A field is at most once in the sort; picture fields and fields
//      hidden from the user are never offered.
//   2. The lists on screen show the entries and the fields not sorted by,
//      in database order.
#pragma once

#include "core/BaseDialog.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEngineSession;
class cSavedSortSpec;
class cSortSpec;
class cSortTask;

// A field's level in a sort, ordering the fields while a spec is read.
class cSortItem {
public:
    cSortItem(uint16_t level, eng::FieldId field) : level_(level), field_(field) {}

    uint16_t GetLevel() const { return level_; }
    eng::FieldId GetFieldRef() const { return field_; }
    // Negative when this one sorts first.
    int32_t Compare(const cSortItem& other) const { return int32_t(level_) - int32_t(other.level_); }

private:
    uint16_t level_;
    eng::FieldId field_;
};

class cSortSpecDlg : public cBaseDialog {
public:
    struct cSortEntry {
        eng::FieldId field = 0;
        bool ascending = true;

        bool operator==(const cSortEntry&) const = default;
    };

    // A copy of the current sort spec (none: an empty sort), named as the
    // working sort.
    cSortSpecDlg(cWindow* parent, cEngineSession& session, cSortSpec* current);
    ~cSortSpecDlg() override;

    KS_CLASS_IDENTITY(cSortSpecDlg, cBaseDialog)

    // Shows the lists and runs the dialog: 2 for OK, 3 for Cancel.
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // ---- What the buttons do ------------------------------------------------

    // At the end of the sort with the direction chosen last; a field sorted
    // by already, a picture or a hidden field is refused (false).
    bool AddField(eng::FieldId field);
    void RemoveAt(size_t index);
    void ClearSort();
    void SetDirection(size_t index, bool ascending);
    // The entries become those of the spec, by level.
    void LoadFromSpec(cSortSpec& spec);
    // The spec is written from the entries.
    void WriteListsToSpec();

    const std::vector<cSortEntry>& GetEntries() const { return entries_; }
    // The fields that may still be added, in database order.
    std::vector<eng::FieldId> AvailableFields() const;
    cSavedSortSpec& GetSavedSpec() const { return *saved_; }
    cSortSpec& GetSpec() const;

private:
    bool IsSortable(eng::FieldId field) const;
    void FillLists();
    cListBox* SortList() const;
    cListBox* FieldList() const;
    int32_t SelectedSortEntry() const;

    cEngineSession& session_;
    std::unique_ptr<cSavedSortSpec> saved_;
    std::unique_ptr<cSortTask> task_;
    std::vector<cSortEntry> entries_;
    bool ascendingLast_ = true;
    bool settingButtons_ = false;
};
