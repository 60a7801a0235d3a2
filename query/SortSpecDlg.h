// cSortSpecDlg: the sort dialog of the retrieve managers. The user picks
// the fields the records are to be sorted by, in order of precedence, each
// ascending or descending, and may keep the sort under a name in the
// catalog or take a saved one, the database's sort or the owner's own sort
// from the saved-sort list. The caller takes the sort spec the dialog holds
// when it ends with OK.
//
// The dialog keeps the sort as a list of entries (field, direction) in
// order of precedence; the sort spec is written from it on OK, each entry
// at its level (1 first). A spec is read into the list by its levels
// (cSortItem), lowest first. The sort list shows each entry with its
// direction mark: a double click on the mark flips the direction, one on
// the name takes the field out; Ctrl+Up and Ctrl+Down move the selected
// entry while the sort list has the focus. The field list offers every
// sortable field; those sorted by already are greyed and cannot be added.
//
// The saved-sort list holds, from the top: the working sort (while the
// sort shown is not one of the others), the owner's sort (only when the
// caller offers it), the database's sort, then the saved sorts by name. An
// entry is told by its place, so a saved sort named like a special entry
// is still read from the catalog. The caller's sort-state word says which
// entry the sort shown came from:
//
//   built --> working (1)
//   run, owner's sort offered --> owner (4)
//   working/any --list: owner entry--> owner (4)
//   any --list: database entry--> database (2)
//   any --list: saved name--> saved (0); unreadable: working (1)
//   any --new, delete--> working (1)
//   any --save, save as (stored)--> saved (0)
//   any --Cancel--> the word as it was when the dialog was built
//
// Invariants:
//   1. A field is at most once in the sort; picture fields and fields
//      hidden from the user are never offered.
//   2. The lists on screen show the entries and the fields not sorted by,
//      in database order.
//   3. Before another entry comes in, a changed sort of its own (not the
//      database's) is offered for saving; Cancel keeps it and its entry.
//   4. Only a saved sort can be deleted.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cBaseOwnerDrawListBox;
class cBitmap;
class cEngineSession;
class cOwnerDrawSortListBox;
class cOwnerDrawStrObject;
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

    // Where the sort shown came from (the caller's sort-state word).
    enum : uint16_t { kStateSaved = 0, kStateWorking = 1, kStateDatabase = 2, kStateOwner = 4 };

    // A copy of the current sort spec (none: an empty sort), named as the
    // working sort. `current` is also the owner's sort the list may offer;
    // `state` is the caller's sort-state word (none: the dialog's own),
    // set to the working sort; `database` the database's sort (none: an
    // empty one).
    cSortSpecDlg(cWindow* parent, cEngineSession& session, cSortSpec* current, uint16_t* state = nullptr,
                 cSortSpec* database = nullptr);
    ~cSortSpecDlg() override;

    KS_CLASS_IDENTITY(cSortSpecDlg, cBaseDialog)

    // The caller's choice, before the dialog runs: the list offers the
    // owner's own sort, which the dialog starts from.
    void OfferOwnerSort() { ownerOffered_ = true; }
    bool IsOwnerSortOffered() const { return ownerOffered_; }

    // Shows the lists and runs the dialog: 2 for OK, 3 for Cancel.
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // An entry chosen in the saved-sort list comes in.
    void OnListNotify(cView* list) override;
    // A field double-clicked is added; a sort entry's mark flips its
    // direction, its name takes it out.
    void OnListDoubleClick(cView* list) override;
    // Ctrl+Up and Ctrl+Down move the selected sort entry; other keys with
    // Ctrl do nothing here.
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;

    // ---- What the buttons do ------------------------------------------------

    // Ascending, after the entry at `after` (none or past the end: at the
    // end); a field sorted by already, a picture or a hidden field is
    // refused (false).
    bool AddField(eng::FieldId field, int32_t after = -1);
    void RemoveAt(size_t index);
    void ClearSort();
    void SetDirection(size_t index, bool ascending);
    // The entry moves by the step (negative: up) as far as the ends allow;
    // answers where it is now.
    size_t MoveEntry(size_t index, int32_t step);
    // The entries become those of the spec, by level.
    void LoadFromSpec(cSortSpec& spec);
    // The spec is written from the entries.
    void WriteListsToSpec();

    const std::vector<cSortEntry>& GetEntries() const { return entries_; }
    // The fields that may still be added, in database order.
    std::vector<eng::FieldId> AvailableFields() const;
    cSavedSortSpec& GetSavedSpec() const { return *saved_; }
    cSortSpec& GetSpec() const;
    uint16_t GetSortState() const { return *state_; }
    // The saved-sort list's entries, from the top.
    const std::vector<std::string>& GetSavedSortEntries() const { return listed_; }
    // Whether the entries changed since the sort was last taken or saved.
    bool IsChanged() const { return changed_; }

private:
    // What an entry of the saved-sort list stands for.
    enum class eListEntry { kWorking, kOwner, kDatabase, kSaved };

    bool IsSortable(eng::FieldId field) const;
    bool IsSorted(eng::FieldId field) const;
    void FillFieldList();
    // The sort list shows the entries with the one at `selected` selected
    // (none: none), the field list greys the fields sorted by.
    void FillLists(int32_t selected);
    void FillSortList(cOwnerDrawSortListBox& list, const std::vector<cString>& names);
    void GreySortedFields();
    void ShowEntryDirection();
    void UpdateButtons();
    void AddSelectedField();
    void RemoveSelectedEntry();
    void MoveSelectedEntry(int32_t step);
    cOwnerDrawSortListBox* SortList() const;
    cBaseOwnerDrawListBox* FieldList() const;
    int32_t SelectedSortEntry() const;

    // ---- The saved-sort list ------------------------------------------------
    int32_t OwnerIndex() const { return workingShown_ ? 1 : 0; }
    int32_t DatabaseIndex() const { return OwnerIndex() + (ownerOffered_ ? 1 : 0); }
    eListEntry EntryAt(int32_t index) const;
    void FillSavedSortList();
    // The working entry at the top while the sort shown is none of the
    // others.
    void MarkModified();
    void ClearModified();
    // Selects the entry of the sort shown (by its name and the state).
    void SelectCurrentSort();
    void ShowSavedSortList();
    // 6 saved, 7 not (or nothing to save), 2 cancel.
    uint16_t AskToSave();
    // The entry comes in as the sort shown; false when a saved sort could
    // not be read.
    bool TakeEntry(eListEntry entry, const std::string& name);
    void TakeSpecial(cSortSpec* source, uint16_t nameNumber, uint16_t state);
    void BecomeWorking();
    void NewSort();
    void SaveSort(bool asNew);
    void DeleteSort();
    void ShowDeleteButton();

    cEngineSession& session_;
    std::unique_ptr<cSavedSortSpec> saved_;
    std::unique_ptr<cSortTask> task_;
    std::vector<cSortEntry> entries_;
    std::vector<eng::FieldId> offered_;  // the field list's rows
    std::unique_ptr<cBitmap> marks_;  // shared by the sort list's entries
    bool settingButtons_ = false;
    cSortSpec* owner_;
    cSortSpec* database_;
    uint16_t ownState_ = kStateWorking;
    uint16_t* state_;
    uint16_t stateBefore_;
    bool ownerOffered_ = false;
    bool workingShown_ = false;
    bool changed_ = false;
    std::vector<std::string> listed_;
    std::vector<std::unique_ptr<cOwnerDrawStrObject>> listItems_;  // what the list shows
};
