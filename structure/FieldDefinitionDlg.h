// cFieldDefinitionDlg: the dialog in which fields get their names and
// types: a new database's whole field list, or more fields and changes of
// the fields of a database (template 31300). The user types a name, picks
// a type and adds, changes or deletes entries of the list; the edits live
// in the pending field store (PendingFieldStore.h) while the dialog runs.
//
//   running --OK, the store applies--> ended, result 1 (the engine has it all)
//   running --OK, the apply fails--> running: the engine is as it was, the
//                                    box says why, the list keeps the edits
//   running --Cancel--> ended, result 0: the fields added in this run are
//                       dropped, the deletions forgotten, staged edits gone
//
// Every name passes the store's check (empty, in use, refused by the
// engine) before it reaches the list, so none of those reaches the engine.
//
// Buttons: Add is enabled while the cleaned name is not empty and free;
// Change while a field is selected and its name or type would change; Delete
// while a field is selected; OK while the list is not empty. The default
// button is Add while it is enabled, else OK.
#pragma once

#include "core/BaseDialog.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cPendingFieldStore;

class cFieldDefinitionDlg : public cBaseDialog {
public:
    // `newDatabase`: the dialog defines the fields of a database just made,
    // which holds no records yet.
    cFieldDefinitionDlg(cWindow* owner, cPendingFieldStore& store, bool newDatabase);

    KS_CLASS_IDENTITY(cFieldDefinitionDlg, cBaseDialog)

    // Fills the list, runs the dialog and answers its result.
    uint16_t Run() override;
    // True when this run added fields.
    bool AddedFields() const;

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnTextChanged(cEditField* edit) override;
    void OnListNotify(cView* list) override;

    // ---- What the buttons do, for the commands and for tests --------------

    void AddField();
    void ChangeField();
    void DeleteField();
    // The id of the field selected in the list, or 0.
    eng::FieldId SelectedField() const;
    void SelectField(eng::FieldId field);

private:
    cString TypedName();
    uint16_t ChosenType();
    // The message of group `group` in a warning box; answers false, so
    // refusals read `return Refuse(...)`.
    bool Refuse(int16_t group, uint16_t number);
    // The check of an edited name and type for a field (0: a new field);
    // true when they may be given.
    bool Accepts(eng::FieldId field, const cString& name, uint16_t type);
    cString ListText(eng::FieldId field);
    void FillList();
    void ShowField(eng::FieldId field);
    void UpdateButtons();
    bool ApplyChanges();

    cPendingFieldStore& store_;
    bool newDatabase_;
    eng::FieldId nextNewId_;
    uint16_t remaining_;
    bool existingRemoved_ = false;
    cString shownName_;
    uint16_t shownType_ = 0;
};
