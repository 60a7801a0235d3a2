// cRetSortDoc: the retrieve spec document of a retrieve manager (record
// entry's, and the mass delete's). The user types the retrieve spec on the
// form, names and saves it, loads or deletes a saved one by name, sets its
// options, and runs it: the manager then takes the spec and shows the
// records it selects.
//
// The spec shown is one of: a named saved spec (marker 0), a new unsaved
// one (marker 1, named by the unsaved-spec text), the database's current
// retrieve spec, the one record entry last ran (marker 2, named by the
// current-spec text), or, for a manager that keeps a retrieve spec of its
// own (a report's, the mass update's), that spec (marker 4, named by the
// own-spec text).
// The tool bar's saved-spec list offers the unsaved entry (while the spec
// shown is unsaved), the own-spec entry (for such a manager), the
// current-spec entry, then the saved specs by name; an entry is told by
// its place, so a saved spec named like a special entry is still read from
// the catalog.
//
//   open --> unsaved (1)
//   activation, manager with a spec of its own --> own (4)
//   any --list: own entry--> own (4)
//   any --list: current entry--> current (2)
//   any --list: a saved name--> named (0); unreadable: unsaved (1)
//   unsaved --save, save as (name given)--> named (0)
//   named --load, save as--> named (0)
//   named --delete, new--> unsaved (1); a deleted spec's entries stay
//   any --retrieve, spec checks--> the manager shows the records
//   any --cancel--> the manager's records again; the name shown at
//          activation comes back, the entries typed stay
//
// Invariants:
//   1. Nothing is run or saved that fails the whole-spec check; the view
//      goes to the field the check names.
//   2. The delete command is off while the spec has no name of its own.
//   3. Saving an unsaved spec asks for a name.
#pragma once

#include "documents/Constants.h"
#include "query/SpecDoc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cRetrieveMgrDoc;
class cRetrieveSpec;
class cRetrieveTask;
class cSavedRetrieveSpec;
class cTask;

class cRetSortDoc : public cSpecDoc {
public:
    enum : uint16_t { kMarkerNamed = 0, kMarkerUnsaved = 1, kMarkerCurrent = 2, kMarkerOwn = 4 };
    // Flag bits.
    enum : uint16_t { kChangedSinceShown = 0x01 };

    cRetSortDoc(cRetrieveMgrDoc* owner, cEngineSession* session);
    ~cRetSortDoc() override;

    KS_CLASS_IDENTITY(cRetSortDoc, cSpecDoc)

    // Creates the saved spec (unsaved, named by the unsaved text) and its
    // task; an exception deletes what was made and passes on.
    uint16_t OpenDocument() override;

    // Commits the open entry first; none when the commit is refused.
    cRetrieveSpec* GetRetrieveSpec();
    cSavedRetrieveSpec* GetSavedRetrieveSpec() const { return saved_.get(); }
    // The spec the manager holds comes onto the form.
    void CopySpecFrom(cRetrieveSpec& spec);
    // A request's spec comes onto the form as a new unsaved spec.
    void TakeRequestSpec(cRetrieveSpec& spec);
    // After a saved spec was read: the form shows every entry, and the
    // first wrong one is selected.
    virtual void AdoptLoadedSpec();
    uint16_t GetMarker() const { return marker_; }
    uint16_t GetSpecFlags() const { return flags_; }
    cTask& GetTask() const;

    cCatalogItem* GetSavedSpec() override;
    cEngineSpec* GetSpec() override;
    // "Retrieve: records matching every entry, those that match."
    void DescribeOptions(cString& text) override;
    uint16_t SaveSpec(uint16_t command) override;
    cMeridianDoc* GetOwnerManager() override;
    void RefreshSpecDisplay() override;

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The retrieve spec's menu; its commands on, but the delete while the
    // spec has no name of its own and the modes but the current one (the
    // spec is left by Retrieve or Leave first).
    void UpdateCommands(cCommandState& target) override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    uint16_t ActivateWindow() override;
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    void CloseDocument() override;

    // The tool bar's saved-spec list, filled with the entries and the one
    // of the spec shown selected.
    void FillSpecList();
    uint32_t GetHelpContext() override { return 10010; }
    // Retrieve, Leave and the saved-spec list.
    uint16_t GetToolBarSet() override;
    uint16_t GetAcceleratorId() override { return kAcceleratorsRetrieveSpec; }
    // The command stays off while this spec is shown, and does nothing.
    void DisableCommand(uint16_t command) { disabled_.push_back(command); }

protected:
    void EntryStored() override { flags_ |= kChangedSinceShown; }
    // The spec was checked: the manager runs it.
    virtual void RunRetrieve(uint16_t command);
    void NewSpec() override;
    void LoadSpec() override;
    void DeleteSpec() override;

private:
    void Retrieve(uint16_t command);
    void Cancel(uint16_t command);
    void EditOptions();
    void BecomeUnsaved();
    void SetUnsavedName();
    // The entry chosen in the tool bar's list comes onto the form.
    void ChooseFromSpecList();
    void TakeCurrentSpec();
    void TakeOwnSpec();
    void TakeSpecialSpec(cRetrieveSpec* source, uint16_t nameNumber, uint16_t marker);
    // Whether the manager keeps a retrieve spec of its own, which the list
    // then offers.
    bool ServesOwnSpec() const;
    int32_t OwnEntry() const { return marker_ == kMarkerUnsaved ? 1 : 0; }
    int32_t CurrentEntry() const { return OwnEntry() + (ServesOwnSpec() ? 1 : 0); }
    int32_t ShownEntry();

    cRetrieveMgrDoc* owner_;
    std::vector<uint16_t> disabled_;
    std::unique_ptr<cSavedRetrieveSpec> saved_;
    std::unique_ptr<cRetrieveTask> task_;
    uint16_t flags_ = 0;
    uint16_t marker_ = kMarkerUnsaved;
    std::string shownName_;
    uint16_t shownMarker_ = kMarkerUnsaved;
};
