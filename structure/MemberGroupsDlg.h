// The members and groups of a database (template 31350): the list of groups
// (two fixed ones, the administrators and the members in no group, then the
// numbered groups) and the members of the chosen group. The dialog opens a
// group of entry requests; every change goes to the engine at once as part
// of it, OK commits it and Cancel drops it:
//
//   open --OK, the rules hold--> committed, ended with 1
//   open --OK, a rule fails--> open, a box says why
//   open --OK, every member deleted, the user says yes--> committed: the
//        database has no login any more
//   open --Cancel--> dropped, ended with 0
//
// Secrets: a member's password is never shown nor held here beyond the
// dialog that takes a new one; a new member has no password until one is
// typed twice or "no password" is chosen; a copied member takes the flags
// and the group, never the password.
#pragma once

#include "structure/StructureDialog.h"
#include "engine/EngineDatabase.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <cstdint>
#include <vector>

class cPendingFieldStore;

class cMemberGroupsDlg : public cStructureDialog {
public:
    // The fixed groups' ids in the group list.
    static constexpr uint16_t kAdministrators = cEngineDatabase::kAdministratorEntries;
    static constexpr uint16_t kUngrouped = cEngineDatabase::kUngroupedEntries;

    cMemberGroupsDlg(cWindow* owner, cPendingFieldStore& store);
    ~cMemberGroupsDlg() override;
    KS_CLASS_IDENTITY(cMemberGroupsDlg, cStructureDialog)

    // Run answers 1 after OK (the changes committed), else 0.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    // On a numbered group: edits it; on a member: edits that one alone.
    void OnListDoubleClick(cView* list) override;

    // The chosen group: a fixed id, a slot 1 to 8, or 0.
    uint16_t SelectedGroup() const;
    void SelectGroup(uint16_t group);
    // The chosen member's name, empty when none or several.
    cString SelectedMember() const;
    void SelectMember(const char* name);

private:
    void FillGroups();
    void FillMembers();
    void UpdateButtons();
    void NewGroup();
    void EditGroup();
    // The members go with the group, or stay in no group, as the user says.
    void DeleteGroup();
    void NewMember();
    void EditMember();
    void DeleteMembers();
    void CopyMember();
    void MoveMembers();
    void FindMember();
    // The names of the chosen members, in list order.
    std::vector<cString> ChosenMembers() const;
    // Runs the member dialog on the bytes until a free name is given.
    void CreateMember(cEngineDatabase::ConstEntryData data);
    // The rules OK keeps; false (with the box shown) when one fails.
    bool MayCommit();
    // At OK: the rules kept, the group of requests committed.
    bool Accept() override;
    bool Warn(uint16_t number);

    cEngineDatabase& db_;
    cPendingFieldStore& store_;
    int32_t membersAtStart_ = 0;
    bool groupOpen_ = false;
};

// A group (template 31351), new or one made before: its name and each
// field's state for its members (full, read only, hidden), in list 20 with
// radio buttons 100 to 102 for the selected field.
class cGroupDlg : public cStructureDialog {
public:
    // `slot` 0 for a new group; else the group's slot and name.
    cGroupDlg(cWindow* owner, cPendingFieldStore& store, uint8_t slot = 0, const cString& name = cString());
    KS_CLASS_IDENTITY(cGroupDlg, cStructureDialog)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnTextChanged(cEditField* edit) override;

    // The slot the engine gave the group; 0 before OK.
    uint8_t GetSlot() const { return slot_; }
    void SetState(eng::FieldId field, uint8_t state);

private:
    // At OK: a free name; the group made with its fields' states.
    bool Accept() override;
    cString RowText(size_t index) const;

    cEngineDatabase& db_;
    std::vector<eng::FieldId> fields_;
    std::vector<uint8_t> states_;
    uint8_t slot_;
    cString name_;
};

// The group chosen members move to (template 31360): every group but the
// one they are in.
class cMoveMembersDlg : public cStructureDialog {
public:
    cMoveMembersDlg(cWindow* owner, cEngineDatabase& db, uint16_t current, size_t members);
    KS_CLASS_IDENTITY(cMoveMembersDlg, cStructureDialog)

    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;
    // The chosen group: a fixed id or a slot; 0 before OK.
    uint16_t Chosen() const { return chosen_; }

private:
    bool Accept() override;

    uint16_t chosen_ = 0;
};

// A member to find by name (template 31373).
class cFindMemberDlg : public cStructureDialog {
public:
    cFindMemberDlg(cWindow* owner, cEngineDatabase& db);
    KS_CLASS_IDENTITY(cFindMemberDlg, cStructureDialog)

    void OnTextChanged(cEditField* edit) override;
    const cString& Name() const { return name_; }

private:
    // A name the engine does not know is refused.
    bool Accept() override;

    cEngineDatabase& db_;
    cString name_;
};

// One member (templates 31370 new, 31371 edit): name, password typed twice
// or "no password", and the seven permission flags.
class cMemberDlg : public cStructureDialog {
public:
    enum class Mode : uint8_t { kNew, kEdit };
    // `data`: the member's bytes (for a new one, its flags and group).
    cMemberDlg(cWindow* owner, Mode mode, const cString& name, cEngineDatabase::ConstEntryData data);
    KS_CLASS_IDENTITY(cMemberDlg, cStructureDialog)

    void OnTextChanged(cEditField* edit) override;

    const cString& Name() const { return name_; }
    // The bytes to send: flags and group as chosen; the password bytes hold
    // the new password when one was typed, and the hidden mark asks the
    // engine to keep the one it has when none was.
    const std::array<uint8_t, eng::entries::kDataSize>& Data() const { return data_; }
    ~cMemberDlg() override;

private:
    // At OK: the controls taken into the name and the bytes.
    bool Accept() override;
    bool Refuse(uint16_t number);

    cString name_;
    std::array<uint8_t, eng::entries::kDataSize> data_{};
    bool hadPassword_;
};
