// The data field and new field dialogs: the field list, the proposed
// column number and what OK writes.
#include "reports/FFFieldDlg.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "reports/DerivedSpinEdit.h"
#include "reports/ReportColumnOwner.h"
#include "reports/ReportField.h"

using namespace reports;

cFFFieldDlg::cFFFieldDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field, uint16_t templateNumber)
    : cReportDialog(parent, templateNumber), owner_(owner), field_(field)
{
    // SelectedFieldId uses the list's row as an index into fields_, so rows and choices must keep
    // the same order.
    fields_ = FieldChoices(*owner.GetSession().GetDatabase(), kEveryType);
    if (cListBox* list = FindListItem(kFieldList))
        for (const cFieldChoice& choice : fields_)
            list->AddString(choice.name.Text());
}

uint16_t cFFFieldDlg::SelectedFieldId()
{
    // No list, no selection or a row beyond the choices gives 0, which stands for no field.
    cListBox* list = FindListItem(kFieldList);
    const int32_t selected = list ? list->GetCurSel() : -1;
    return selected >= 0 && size_t(selected) < fields_.size() ? fields_[size_t(selected)].id : 0;
}

void cFFFieldDlg::Propose(uint16_t number)
{
    // Accept lets this number through even when another column uses it, so only a number the field
    // may share, or a free one, belongs here.
    proposed_ = number;
    if (auto* spin = dynamic_cast<cDerivedSpinEditControl*>(FindItem(kNumberEdit)))
        spin->SetOwner(&owner_, number);
    else
        SetItemInt(kNumberEdit, int16_t(number));
}

void cFFFieldDlg::Prepare()
{
    // The field's present number counts as proposed, so OK without changes passes Accept even if
    // other fields share that number.
    Propose(cReportField(field_).Column());
    SetTextLimit(kNumberEdit, kNumberDigits);
    const uint16_t id = cReportField(field_).FieldId();
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].id == id)
            FindListItem(kFieldList)->SetCurSel(int32_t(i));
}

void cFFFieldDlg::OnListNotify(cView* list)
{
    if (list != FindItem(kFieldList))
        return;
    // A field that already has a column on the layout shares it, whatever number was typed before.
    // A result of 0 means it has none.
    if (const uint16_t shared = owner_.FindDataFieldColumn(SelectedFieldId())) {
        Propose(shared);
        return;
    }
    // A free number stays as typed. The edited field's own number counts as taken here, unlike in
    // Accept: with Name on 10 and 30 the highest in use, choosing a field without a column moves
    // the number from 10 to 40.
    if (owner_.IsColumnNumberTaken(uint16_t(GetItemInt(kNumberEdit))))
        Propose(owner_.NextColumnNumber());
}

void cFFFieldDlg::OnListDoubleClick(cView*)
{
    DoCommand(kCmdOk);
}

bool cFFFieldDlg::Accept()
{
    bool isNumber = false;
    const int16_t typed = GetItemInt(kNumberEdit, &isNumber);
    // An empty or unreadable edit and a number below the first column number get the same warning.
    // The dialog stays open with the focus in the edit.
    if (!isNumber || typed < int16_t(kFirstColumnNumber)) {
        Warn(msg::kNoColumnNumber);
        FocusItem(kNumberEdit);
        return false;
    }
    // The field's own number does not count against it.
    cReportField report(field_);
    const uint16_t own = report.Column();
    // With its column at 0 the field drops out of the search, so only other fields can make the
    // number taken. The number is put back before a warning or a return.
    report.SetColumn(0);
    // The proposed number is exempt because sharing is intended there: choosing Salary, already on
    // 20, proposes 20 and OK accepts it. Typing 30, used by a derived column, is refused.
    const bool taken = owner_.IsColumnNumberTaken(uint16_t(typed)) && uint16_t(typed) != proposed_;
    report.SetColumn(own);
    if (taken) {
        Warn(msg::kColumnNumberUsed);
        FocusItem(kNumberEdit);
        return false;
    }
    SaveField();
    return true;
}

void cFFFieldDlg::SaveField()
{
    const uint16_t number = uint16_t(GetItemInt(kNumberEdit));
    const uint16_t id = SelectedFieldId();
    cReportField report(field_);
    // The old format belongs to the old database field, so it is cleared only when the id changes;
    // a mere renumbering keeps it.
    if (report.FieldId() != id) {
        report.SetFieldId(id);
        field_.SetFieldFormatWord(0);
        report.SetFormatKind(0);
    }
    report.SetClass(kReportDatabaseField);
    const uint16_t old = report.Column();
    report.SetColumn(number);
    // The old number is read before SetColumn overwrites it, as the references are found by it.
    // With Name going from 10 to 15, its summary on 10 and group parts breaking on 10 move to 15.
    owner_.RenumberColumn(id, old, number);
}

// ---- A field just placed --------------------------------------------------------

cFFNewFieldDlg::cFFNewFieldDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field)
    : cFFFieldDlg(parent, owner, field, kTemplate)
{
}

void cFFNewFieldDlg::Prepare()
{
    // The selection must come first, because the shared column is looked up for the selected
    // field.
    if (cListBox* list = FindListItem(kFieldList); list && list->GetCount() > 0)
        list->SetCurSel(0);
    const uint16_t shared = owner_.FindDataFieldColumn(SelectedFieldId());
    Propose(shared ? shared : owner_.NextColumnNumber());
    SetTextLimit(kNumberEdit, kNumberDigits);
    CheckItem(kLabelBox);
}

bool cFFNewFieldDlg::Command(uint16_t command, cObject*)
{
    if (command != kMakeDerived && command != kMakeSummary)
        return false;
    // Closes with the command itself, without going through SaveField, so the field stays
    // unwritten for the dialog the caller opens next. Other commands answer false above.
    Close(command);
    return true;
}

void cFFNewFieldDlg::SaveField()
{
    // The base class writes the field id and column first, so that the label is made for a field
    // already defined.
    cFFFieldDlg::SaveField();
    const bool label = IsItemChecked(kLabelBox) != 0;
    owner_.SetLabelsWithNewFields(label);
    if (label)
        owner_.GetLayout().CreateLabelForField(field_);
}

uint16_t RunFFFieldDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field)
{
    cFFFieldDlg dialog(parent, owner, field);
    return dialog.Run();
}

uint16_t RunFFNewFieldDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field)
{
    cFFNewFieldDlg dialog(parent, owner, field);
    return dialog.Run();
}
