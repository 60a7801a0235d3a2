// The summary field dialogs: the kinds and the summarised fields, the
// start from the field, the heading of a new summary and what OK writes.
#include "reports/SummaryFieldDlg.h"

#include "core/AppServices.h"
#include "engine/EngineSession.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "reports/ReportColumnOwner.h"
#include "reports/ReportField.h"

using namespace reports;

namespace {

cString KindName(int32_t kind)
{
    return cString(kGroupSummaryKinds, uint16_t(kind), GetAppResourceModule());
}

}  // namespace

cFFSummaryDlg::cFFSummaryDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field,
                             uint16_t templateNumber)
    : cReportDialog(parent, templateNumber), owner_(owner), field_(field)
{
    if (cListBox* kinds = FindListItem(kKindList))
        for (int32_t kind = 0; kind < kKinds; ++kind)
            kinds->AddString(KindName(kind).Text());
    // The list shows fields_ first and derived_ behind it, and Prepare and SaveSummary turn rows
    // into indexes on that basis: with 3 fields, row 4 is derived_[1]. Leaving out or reordering
    // rows would break both.
    fields_ = FieldChoices(*owner.GetSession().GetDatabase(), kEveryTypeButPictures);
    derived_ = owner.DerivedColumns();
    if (cListBox* list = FindListItem(kFieldList)) {
        for (const cFieldChoice& choice : fields_)
            list->AddString(choice.name.Text());
        for (cDisplayField* column : derived_)
            list->AddString(cReportField(*column).DerivedLabel().Text());
    }
}

void cFFSummaryDlg::Prepare()
{
    const cReportField report(field_);
    const uint32_t mask = report.SummaryMask();
    // Rows stand in bit order and the lowest set bit wins: mask 6 (bits 1 and 2) selects row 1. A
    // mask without a bit below kKinds selects nothing here.
    for (int32_t kind = 0; kind < kKinds; ++kind)
        if (mask & (1u << kind)) {
            FindListItem(kKindList)->SetCurSel(kind);
            break;
        }
    // Stays -1 when the source is not among the choices; HasBothChoices accepts only rows from 0
    // up.
    int32_t chosen = -1;
    // A field id of 0 means that the summary is of a derived column, which is looked up through
    // Column() instead.
    if (report.FieldId() != 0) {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].id == report.FieldId())
                chosen = int32_t(i);
    } else if (cDisplayField* column = owner_.FindColumnField(report.Column())) {
        for (size_t i = 0; i < derived_.size(); ++i)
            if (derived_[i] == column)
                chosen = int32_t(fields_.size() + i);
    }
    FindListItem(kFieldList)->SetCurSel(chosen);
    UpdateOk();
}

bool cFFSummaryDlg::HasBothChoices()
{
    return FindListItem(kKindList)->GetCurSel() >= 0 && FindListItem(kFieldList)->GetCurSel() >= 0;
}

void cFFSummaryDlg::UpdateOk()
{
    if (cView* ok = FindItem(kCmdOk))
        ok->Enable(HasBothChoices());
}

void cFFSummaryDlg::OnListNotify(cView*)
{
    UpdateOk();
}

void cFFSummaryDlg::OnListDoubleClick(cView*)
{
    DoCommand(kCmdOk);
}

// SaveSummary shifts by one row and indexes with the other, so neither may be -1 when it is
// called.
bool cFFSummaryDlg::Accept()
{
    // Enter and a double click reach OK too.
    if (!HasBothChoices())
        return false;
    SaveSummary();
    return true;
}

void cFFSummaryDlg::SaveSummary()
{
    cReportField report(field_);
    report.SetClass(kReportSummaryField);
    // Replaces the whole mask with a single bit: row 2 writes 4.
    report.SetSummaryMask(1u << FindListItem(kKindList)->GetCurSel());
    const size_t chosen = size_t(FindListItem(kFieldList)->GetCurSel());
    if (chosen < fields_.size()) {
        report.SetFieldId(fields_[chosen].id);
        return;
    }
    // The 0 is what sends Prepare to the column when the dialog is opened on this field again.
    report.SetFieldId(0);
    report.SetColumn(cReportField(*derived_[chosen - fields_.size()]).Column());
}

// ---- A summary just placed ----------------------------------------------------------

cFFNewSummaryDlg::cFFNewSummaryDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field)
    : cFFSummaryDlg(parent, owner, field, kTemplate)
{
}

// Reads nothing from the field, unlike the base version: it starts on the first rows, with the
// heading that belongs to kind 0. An empty list gets no row, and UpdateOk then sees a choice
// missing.
void cFFNewSummaryDlg::Prepare()
{
    for (uint16_t list : {kKindList, kFieldList})
        if (cListBox* box = FindListItem(list); box && box->GetCount() > 0)
            box->SetCurSel(0);
    SetItemText(kHeading, KindName(0).Text());
    UpdateOk();
}

void cFFNewSummaryDlg::OnListNotify(cView* list)
{
    // The heading follows the kind and replaces whatever the box held; a change in the field list
    // leaves it alone.
    if (list == FindItem(kKindList) && FindListItem(kKindList)->GetCurSel() >= 0)
        SetItemText(kHeading, KindName(FindListItem(kKindList)->GetCurSel()).Text());
    cFFSummaryDlg::OnListNotify(list);
}

void cFFNewSummaryDlg::SaveSummary()
{
    // Comes first, so that the field already has its class, kind and source when the label is
    // added for it.
    cFFSummaryDlg::SaveSummary();
    cString heading;
    GetItemText(kHeading, heading);
    owner_.AddHeadingLabel(field_, heading);
}

// Answers true only when the dialog ended with kCmdOk; SaveSummary has its results written
// straight into the caller's field.
bool RunFFSummaryDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field)
{
    cFFSummaryDlg dialog(parent, owner, field);
    return dialog.Run() == kCmdOk;
}

bool RunFFNewSummaryDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field)
{
    cFFNewSummaryDlg dialog(parent, owner, field);
    return dialog.Run() == kCmdOk;
}
