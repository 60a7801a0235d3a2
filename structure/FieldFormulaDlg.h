// cFieldFormulaDlg: the formulas of the fields (template 31111), on the
// property dialog frame: the field list and the formula of the selected
// field. Leaving a field has the engine check its formula; an error keeps
// the field selected with the caret where the formula stops making sense.
// Under the formula the formula helper's lists offer the fields (as they
// are named in the editor) and the functions and operators by category; a
// double click inserts one at the caret.
// "Statements" sets which formulas' statements run on entering and on
// leaving a record (template 31410).
// OK hands every field's formula and the two statement numbers to the
// engine as one program table, which the engine stores only when the
// whole table passes; a refusal says why and keeps the dialog open with
// the edits as they were.
#pragma once

#include "structure/FieldPropertyDlg.h"
#include "structure/ProgHelperDlg.h"

#include <array>

extern template class cProgHelperLists<cFieldPropertyDlg>;

class cFieldFormulaDlg : public cProgHelperLists<cFieldPropertyDlg> {
public:
    cFieldFormulaDlg(cWindow* owner, cPendingFieldStore& store);
    KS_CLASS_IDENTITY(cFieldFormulaDlg, cFieldPropertyDlg)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    // The text of group structure::kGroupFieldMessages that explains a
    // check status of the program table (0 for a pass).
    static uint16_t StatusText(uint16_t status);

protected:
    bool AcceptField(eng::FieldId field) override;
    bool AcceptAll() override;
    void Show(eng::FieldId field) override;
    void Store(eng::FieldId field) override;
    cString Value(eng::FieldId field) override;
    void ApplyAll() override;
    void Clear(eng::FieldId field) override;
    std::vector<uint16_t> PropertyControls() const override;

private:
    // The statement numbers run on entering and on leaving a record; the
    // store takes them only at OK.
    std::array<uint16_t, 2> numbers_;
};

// The statement numbers (template 31410): each list offers none and every
// statement number a field's formula (as edited) starts with.
class cStatementOrderDlg : public cStructureDialog {
public:
    cStatementOrderDlg(cWindow* owner, cPendingFieldStore& store, std::array<uint16_t, 2>& numbers);
    KS_CLASS_IDENTITY(cStatementOrderDlg, cStructureDialog)

private:
    void FillList(uint16_t id, uint16_t current);
    bool Accept() override;

    cPendingFieldStore& store_;
    std::array<uint16_t, 2>& numbers_;
};
