// The field property dialogs: one frame with the list of the database's
// fields (list 201, each row the field's name and its value of the page's
// property), the controls of the selected field's property, OK, Cancel and
// "clear for all fields" (command 150); and its pages, one per property.
//
// The user moves from field to field inside one run. Each field's edit is
// kept as a staged value of the pending field store; OK makes the staged
// values of the page's property pending, and every run ends by dropping
// what is left of them:
//
//   running --another field chosen, the page accepts the old one--> running
//           --another field chosen, the page refuses--> running, the old
//                                     field selected again, a box says why
//   running --OK, every field accepted--> ended, result 1, staged values
//                                         pending, the rest dropped
//   running --Cancel--> ended, result 0, every staged value dropped
//
// A page edits only fields whose type shares a bit with its type mask; for
// the others its controls are disabled and their rows are greyed. A row
// shows the name, a separator line and the value (its first line).
#pragma once

#include "controls/OwnerDrawItems.h"
#include "structure/StructureDialog.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class cFieldPropertyDlg;
class cPendingFieldStore;

// A row of list 201: its texts asked of the page when drawn, greyed when
// the page does not edit the field.
class cFieldListItem : public cOwnerDrawStrObject {
public:
    cFieldListItem(cFieldPropertyDlg& page, eng::FieldId field, bool enabled);
    KS_CLASS_IDENTITY(cFieldListItem, cOwnerDrawStrObject)

    eng::FieldId Field() const { return field_; }
    // The separator line's place in a row: the name before it, the value
    // after it.
    static int32_t SeparatorAt(const cRect& row) { return row.left + row.Width() / 2; }
    void GetText(cString& text) const override;
    void Draw(cPort& port, const cRect& rect, int16_t indent) override;

private:
    cFieldPropertyDlg& page_;
    eng::FieldId field_;
};
class cListBox;
class cPane;

class cFieldPropertyDlg : public cStructureDialog {
public:
    KS_CLASS_IDENTITY(cFieldPropertyDlg, cStructureDialog)
    ~cFieldPropertyDlg() override;

    // Runs the dialog on the field (0: the first) and answers 1 after OK.
    uint16_t RunFor(eng::FieldId start);

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnTextChanged(cEditField* edit) override;
    void OnListNotify(cView* list) override;

    // The field whose property the controls show; 0 when none.
    eng::FieldId SelectedField() const { return selected_; }
    // Moves to the field as a choice in list 201 does: the old field must be
    // accepted first. True when the field is selected.
    bool ChooseField(eng::FieldId field);
    // The row of list 201 for the field: its name, a tab and the value.
    cString RowText(eng::FieldId field);
    const cFieldListItem* ItemAt(int32_t index) const;

protected:
    cFieldPropertyDlg(cWindow* owner, cPendingFieldStore& store, uint16_t templateNumber);

    // ---- What each page supplies --------------------------------------------

    virtual uint16_t TypeMask() const { return 0xFFFF; }
    virtual bool MayEdit(eng::FieldId field);
    // Before the selected field is left; false refuses (the page says why).
    virtual bool AcceptField(eng::FieldId) { return true; }
    // At OK, once the selected field is accepted and stored.
    virtual bool AcceptAll() { return true; }
    virtual void Show(eng::FieldId field) = 0;
    virtual void Store(eng::FieldId field) = 0;
    virtual cString Value(eng::FieldId field) = 0;
    // Makes the page's staged values pending.
    virtual void ApplyAll() = 0;
    virtual void Clear(eng::FieldId) {}
    // The ids of the page's own controls.
    virtual std::vector<uint16_t> PropertyControls() const = 0;
    // The selected field accepted and stored, then every field.
    bool Accept() override;

    // A warning of group structure::kGroupFieldMessages or another; false.
    bool Warn(uint16_t number, int16_t group);
    // The field selected, the message of group structure::kGroupFieldMessages
    // shown and the caret put at the place in the edit; false.
    bool RefuseAt(eng::FieldId field, uint16_t message, uint16_t editId, int32_t caret);
    // Disables (or enables) every control but the frame's own.
    void EnablePropertyControls(bool enable);
    cPendingFieldStore& Pending() const { return store_; }
    // Raised while the page fills its controls, so that the change notices
    // this causes do not store what is half shown.
    int busy_ = 0;

private:
    void FillList();
    void Select(eng::FieldId field);
    void ShowSelected();
    void Refresh();
    int32_t IndexOf(eng::FieldId field) const;
    void ClearAllFields();

    cPendingFieldStore& store_;
    cListBox* list_ = nullptr;
    cKestrelLBItemHelper helper_;
    std::vector<std::unique_ptr<cFieldListItem>> items_;
    eng::FieldId selected_ = 0;
};

// The help text of a field (template 31220).
class cFieldTextDlg : public cFieldPropertyDlg {
public:
    cFieldTextDlg(cWindow* owner, cPendingFieldStore& store);
    KS_CLASS_IDENTITY(cFieldTextDlg, cFieldPropertyDlg)

protected:
    void Show(eng::FieldId field) override;
    void Store(eng::FieldId field) override;
    cString Value(eng::FieldId field) override;
    void ApplyAll() override;
    void Clear(eng::FieldId field) override;
    std::vector<uint16_t> PropertyControls() const override;
};

// The values a field takes (template 31100): the validation text, which a
// value must meet (strict: a value is refused, else the user is warned),
// the required mark and the value list, a value a line. Leaving a field
// has the engine check its validation text; OK writes every field's.
class cFieldMarkedTextDlg : public cFieldPropertyDlg {
public:
    cFieldMarkedTextDlg(cWindow* owner, cPendingFieldStore& store);
    KS_CLASS_IDENTITY(cFieldMarkedTextDlg, cFieldPropertyDlg)

protected:
    uint16_t TypeMask() const override;
    bool MayEdit(eng::FieldId field) override;
    bool AcceptField(eng::FieldId field) override;
    bool AcceptAll() override;
    void Show(eng::FieldId field) override;
    void Store(eng::FieldId field) override;
    cString Value(eng::FieldId field) override;
    void ApplyAll() override;
    void Clear(eng::FieldId field) override;
    std::vector<uint16_t> PropertyControls() const override;

private:
    // The text as stored: "!" first for a strict one.
    cString MarkedFromControls();
    // The engine's fault position refused in the field's text.
    bool RefuseText(eng::FieldId field, uint16_t position);
};

// How a field is indexed (template 31140): radio buttons 100 to 103 for the
// choice words 0 to 3; at most 115 fields are indexed.
class cFieldChoiceDlg : public cFieldPropertyDlg {
public:
    cFieldChoiceDlg(cWindow* owner, cPendingFieldStore& store);
    KS_CLASS_IDENTITY(cFieldChoiceDlg, cFieldPropertyDlg)

protected:
    uint16_t TypeMask() const override;
    bool AcceptAll() override;
    void Show(eng::FieldId field) override;
    void Store(eng::FieldId field) override;
    cString Value(eng::FieldId field) override;
    void ApplyAll() override;
    void Clear(eng::FieldId field) override;
    std::vector<uint16_t> PropertyControls() const override;
};

// A page whose text is none, one of a few named ones, or the user's own in
// edit 200: typing there chooses the own text (or none when the edit is
// emptied), and choosing the own text goes to the edit.
class cFieldOwnTextDlg : public cFieldPropertyDlg {
public:
    KS_CLASS_IDENTITY(cFieldOwnTextDlg, cFieldPropertyDlg)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnTextChanged(cEditField* edit) override;

protected:
    cFieldOwnTextDlg(cWindow* owner, cPendingFieldStore& store, uint16_t templateNumber, uint16_t noneButton,
                     uint16_t ownButton);

private:
    uint16_t noneButton_;
    uint16_t ownButton_;
};

// The input template of a field (template 31340): none (button 100), one of
// the engine's named templates (101 to 103) or the user's own text (104,
// with edit 200).
class cFieldPatternDlg : public cFieldOwnTextDlg {
public:
    cFieldPatternDlg(cWindow* owner, cPendingFieldStore& store);
    KS_CLASS_IDENTITY(cFieldPatternDlg, cFieldOwnTextDlg)

protected:
    uint16_t TypeMask() const override;
    void Show(eng::FieldId field) override;
    void Store(eng::FieldId field) override;
    cString Value(eng::FieldId field) override;
    void ApplyAll() override;
    void Clear(eng::FieldId field) override;
    std::vector<uint16_t> PropertyControls() const override;
};

// The format of a field (template 31330): a page for the selected field's
// type built into area 250 from template 31330 + the type's bit: the case
// of the letters of text, keywords and yes/no fields, the decimals of
// number fields, the thousands mark of number and money fields, and an
// example of the database's date or time format.
class cFieldFormatPropertyDlg : public cFieldPropertyDlg {
public:
    cFieldFormatPropertyDlg(cWindow* owner, cPendingFieldStore& store);
    ~cFieldFormatPropertyDlg() override;
    KS_CLASS_IDENTITY(cFieldFormatPropertyDlg, cFieldPropertyDlg)

    // The template of the page shown.
    uint16_t ShownPage() const { return page_; }

protected:
    uint16_t TypeMask() const override;
    void Show(eng::FieldId field) override;
    void Store(eng::FieldId field) override;
    cString Value(eng::FieldId field) override;
    void ApplyAll() override;
    void Clear(eng::FieldId field) override;
    std::vector<uint16_t> PropertyControls() const override;

private:
    void ShowPage(uint16_t page);
    void ShowExample(uint16_t type);

    cPane* pane_ = nullptr;
    uint16_t page_ = 0;
};

// The display text of a text field (template 31385): none, one of three
// named texts, or the user's own. A field with its own entry limit takes
// none.
class cFieldDisplayTextDlg : public cFieldOwnTextDlg {
public:
    cFieldDisplayTextDlg(cWindow* owner, cPendingFieldStore& store);
    KS_CLASS_IDENTITY(cFieldDisplayTextDlg, cFieldOwnTextDlg)

protected:
    uint16_t TypeMask() const override;
    bool AcceptField(eng::FieldId field) override;
    void Show(eng::FieldId field) override;
    void Store(eng::FieldId field) override;
    cString Value(eng::FieldId field) override;
    void ApplyAll() override;
    void Clear(eng::FieldId field) override;
    std::vector<uint16_t> PropertyControls() const override;

private:
    cString TextFromControls();
};
