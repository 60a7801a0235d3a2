// cRetSortDoc: the retrieve spec document of a retrieve manager (record
// entry's, and the mass delete's). The user types the retrieve spec on the
// form, names and saves it, loads or deletes a saved one by name, sets its
// options, and runs it: the manager then takes the spec and shows the
// records it selects.
//
// The spec shown is one of: a named saved spec (marker 0), a new unsaved
// one (marker 1, named by the unsaved-spec text).
//
//   open --> unsaved (1)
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

#include "query/SpecDoc.h"

#include <cstdint>
#include <memory>
#include <string>

class cRetrieveMgrDoc;
class cRetrieveSpec;
class cRetrieveTask;
class cSavedRetrieveSpec;
class cTask;

class cRetSortDoc : public cSpecDoc {
public:
    enum : uint16_t { kMarkerNamed = 0, kMarkerUnsaved = 1 };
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
    void UpdateCommands(cCommandState& target) override;
    uint16_t ActivateWindow() override;
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    uint32_t GetHelpContext() override { return 10010; }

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

    cRetrieveMgrDoc* owner_;
    std::unique_ptr<cSavedRetrieveSpec> saved_;
    std::unique_ptr<cRetrieveTask> task_;
    uint16_t flags_ = 0;
    uint16_t marker_ = kMarkerUnsaved;
    std::string shownName_;
    uint16_t shownMarker_ = kMarkerUnsaved;
};
