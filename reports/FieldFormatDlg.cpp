// The field format dialogs by field type: their start from the field and
// the engine, their commands and what OK writes.
#include "reports/FieldFormatDlg.h"

#include "core/AppServices.h"
#include "engine/EngineDatabase.h"
#include "layout/DisplayField.h"
#include "layout/PictureFormatDlg.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Module.h"
#include "reports/ReportField.h"

#include <memory>
#include <string>

using namespace reports;

namespace {

// The values are single bits because they serve twice: as the kind stored with the report field,
// and in RunFieldFormatDlg as masks on the field's type.
enum : uint16_t {
    kKindStored = 0,
    kKindNumber = 1,
    kKindMoney = 2,
    kKindDate = 4,
    kKindTime = 8,
    kKindOther = 16,
};
// These three are bits of the field's format word. kNotRepeatedBit and kNotPrintedBit are read by
// the base class for the style boxes, kSeparatorBit by the number and money dialogs.
constexpr uint16_t kSeparatorBit = 0x0800;
constexpr uint16_t kNotRepeatedBit = 0x4000;
constexpr uint16_t kNotPrintedBit = 0x8000;
constexpr int16_t kDefaultDecimals = 2;
constexpr uint8_t kSeparatorOn = 1;
constexpr uint8_t kSeparatorOff = 2;
// The groups that hold the format names. A name's place in its group fixes its stored code, row +
// 1, so reordering a group would change the meaning of saved formats.
constexpr int16_t kDateNames = 201;
constexpr int16_t kTimeNames = 202;

}  // namespace

// The pointer to member tells the shared code which default of the engine settings belongs to this
// kind, so dates and times need no code of their own.
const cFieldFormatNamedDlg::cNamedKind cFieldFormat4Dlg::kDateKind = {
    cFieldFormat4Dlg::kTemplate, kKindDate, kDateNames, &eng::FormatBlock::dateFormat};
const cFieldFormatNamedDlg::cNamedKind cFieldFormat8Dlg::kTimeKind = {
    cFieldFormat8Dlg::kTemplate, kKindTime, kTimeNames, &eng::FormatBlock::timeFormat};

// ---- The family's base --------------------------------------------------------------

cFieldFormatDlg::cFieldFormatDlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field,
                                 uint16_t styleFlag, uint16_t templateNumber)
    : cReportDialog(parent, templateNumber), database_(database), field_(field), styleFlag_(styleFlag)
{
}

void cFieldFormatDlg::Prepare()
{
    PrepareFormat();
    ShowStyleBoxes();
}

// The order matters: for "as stored" SaveFormat sets the whole format word to 0, the repeat and
// print bits included. Written first, the style boxes would be lost.
bool cFieldFormatDlg::Accept()
{
    SaveFormat();
    WriteStyleBoxes();
    return true;
}

void cFieldFormatDlg::CommandFailed(const cExceptionObject&)
{
    Warn(msg::kFormatFailed, msg::kCaptionReport);
}

// Tells whether there is a database field whose format can be asked for. A summary field with
// field id 0 has none, and StartDecimals then uses its own defaults.
bool cFieldFormatDlg::HasStoredFormat() const
{
    const cReportField report(field_);
    return report.Class() == kReportDatabaseField ||
           (report.Class() == kReportSummaryField && report.FieldId() != 0);
}

void cFieldFormatDlg::ClearFormat()
{
    field_.SetFieldFormatWord(0);
    cReportField(field_).SetFormatKind(kKindStored);
}

void cFieldFormatDlg::ShowStyleBoxes()
{
    // Without the style flag the boxes are disabled and not filled. A template may lack one of
    // them, hence the null test.
    if (!styleFlag_) {
        for (uint16_t box : {kRepeatBox, kNotPrintedBox})
            if (cView* item = FindItem(box))
                item->Disable();
        return;
    }
    const uint16_t word = field_.GetFieldFormatWord();
    // The bit means the opposite of the box, so a word of 0 shows Repeat checked and Not printed
    // unchecked; 0xC000 shows the reverse.
    SetItemCheck(kRepeatBox, !(word & kNotRepeatedBit));
    SetItemCheck(kNotPrintedBox, (word & kNotPrintedBit) != 0);
}

void cFieldFormatDlg::WriteStyleBoxes()
{
    // The boxes were not filled from the field in this case, so their state must not be written to
    // it.
    if (!styleFlag_)
        return;
    field_.SetFormatFlag2(IsItemChecked(kRepeatBox) != 0);
    field_.SetFormatBit15(IsItemChecked(kNotPrintedBox) != 0);
}

// ---- Numbers and money -------------------------------------------------------------

cFieldFormat1Dlg::cFieldFormat1Dlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field,
                                   uint16_t styleFlag)
    : cFieldFormat1Dlg(parent, database, field, styleFlag, kTemplate)
{
}

// Lets cFieldFormat2Dlg reuse the number dialog's logic with its own template.
cFieldFormat1Dlg::cFieldFormat1Dlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field,
                                   uint16_t styleFlag, uint16_t templateNumber)
    : cFieldFormatDlg(parent, database, field, styleFlag, templateNumber)
{
}

// Returns the decimals to begin with, -1 for no fixed number, and also sets the separator box.
// Where no database format exists it starts with 2 decimals and the separator on.
int16_t cFieldFormat1Dlg::StartDecimals()
{
    if (!HasStoredFormat()) {
        CheckItem(kSeparatorBox);
        return kDefaultDecimals;
    }
    eng::FieldFormat format;
    database_.GetFieldFormat(cReportField(field_).FieldId(), format);
    SetItemCheck(kSeparatorBox, format.separator == kSeparatorOn);
    return format.decimals;
}

uint16_t cFieldFormat1Dlg::CustomKind()
{
    return IsItemChecked(kMoneyBox) ? kKindMoney : kKindNumber;
}

void cFieldFormat1Dlg::EnableDecimals(bool on)
{
    for (uint16_t item : {kDecimalsEdit, kDecimalsLabel})
        if (cView* view = FindItem(item))
            view->Enable(on);
}

// -1 turns the fixed box off and disables the edit, which still gets 2, so a usable number is
// there once the box is checked.
void cFieldFormat1Dlg::ShowDecimals(int16_t decimals)
{
    const bool fixed = decimals != -1;
    SetItemCheck(kFixedBox, fixed);
    EnableDecimals(fixed);
    SetItemInt(kDecimalsEdit, fixed ? decimals : kDefaultDecimals);
}

void cFieldFormat1Dlg::PrepareFormat()
{
    // One character limits typed decimals to 0 to 9, which SaveFormat stores as the codes 1 to 10.
    SetTextLimit(kDecimalsEdit, 1);
    // Called before the field's own format is looked at, because it sets the separator box and a
    // custom format below has to replace that state.
    int16_t decimals = StartDecimals();
    const uint16_t kind = cReportField(field_).FormatKind();
    uint16_t chosen = kAsStored;
    if (OpensAsCustom(kind)) {
        chosen = kCustom;
        // The code is the number of decimals plus 1, with 0 for not fixed: code 3 gives 2
        // decimals, code 1 gives none, and code 0 gives -1, which ShowDecimals takes as not fixed.
        decimals = int16_t(field_.GetFormatCode()) - 1;
        SetItemCheck(kSeparatorBox, (field_.GetFieldFormatWord() & kSeparatorBit) != 0);
        SetItemCheck(kMoneyBox, kind == kKindMoney);
    }
    ShowDecimals(decimals);
    // Selected last, because a text change reported while the decimals are filled in picks kCustom
    // through OnTextChanged and would hide that the field is kept as stored.
    SelectRadioButton(chosen);
}

// Touching one of the option boxes switches to the custom format, since SaveFormat ignores these
// boxes while "as stored" is selected.
bool cFieldFormat1Dlg::Command(uint16_t command, cObject*)
{
    switch (command) {
    case kFixedBox:
        EnableDecimals(IsItemChecked(kFixedBox) != 0);
        SelectRadioButton(kCustom);
        return true;
    case kSeparatorBox:
    case kMoneyBox:
        SelectRadioButton(kCustom);
        return true;
    default:
        return false;
    }
}

void cFieldFormat1Dlg::OnTextChanged(cEditField*)
{
    SelectRadioButton(kCustom);
}

void cFieldFormat1Dlg::SaveFormat()
{
    if (GetSelectedRadio(kFormatGroup) == kAsStored) {
        ClearFormat();
        return;
    }
    field_.SetFormatFlag(IsItemChecked(kSeparatorBox) != 0);
    // The 1 added keeps "no decimals" (code 1) apart from "not fixed" (code 0); 2 decimals are
    // stored as 3.
    field_.SetFormatCode(IsItemChecked(kFixedBox) ? uint16_t(GetItemInt(kDecimalsEdit) + 1) : 0);
    cReportField(field_).SetFormatKind(CustomKind());
}

cFieldFormat2Dlg::cFieldFormat2Dlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field,
                                   uint16_t styleFlag)
    : cFieldFormat1Dlg(parent, database, field, styleFlag, kTemplate)
{
}

// Money takes its decimals from the engine's settings and not from the field. The separator alone
// comes from the field's format.
int16_t cFieldFormat2Dlg::StartDecimals()
{
    eng::FormatBlock settings;
    database_.GetFieldSet(settings);
    if (!HasStoredFormat()) {
        CheckItem(kSeparatorBox);
    } else {
        eng::FieldFormat format;
        database_.GetFieldFormat(cReportField(field_).FieldId(), format);
        // The box is cleared just for an explicit "off"; with another value it stays as it is.
        if (format.separator == kSeparatorOff)
            UncheckItem(kSeparatorBox);
    }
    // The setting holds the decimals plus 1, as the field's code does: 3 means 2 decimals, and 0
    // becomes -1, not fixed.
    return int16_t(settings.moneyDecimals) - 1;
}

uint16_t cFieldFormat2Dlg::CustomKind()
{
    return kKindMoney;
}

// A field whose stored kind is not money opens as stored, even if it carries a number format.
bool cFieldFormat2Dlg::OpensAsCustom(uint16_t kind) const
{
    return kind == kKindMoney;
}

// ---- Dates and times ---------------------------------------------------------------

cFieldFormatNamedDlg::cFieldFormatNamedDlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field,
                                           uint16_t styleFlag, const cNamedKind& kind)
    : cFieldFormatDlg(parent, database, field, styleFlag, kind.templateNumber), kind_(kind)
{
    // The rows must keep the order of the group, because the row is what gets saved. kind is held
    // by reference; the two kinds passed here are static and outlive the dialog.
    FillListFromGroup(kFormatList, kind.namesGroup, 0);
}

void cFieldFormatNamedDlg::PrepareFormat()
{
    eng::FormatBlock settings;
    database_.GetFieldSet(settings);
    // The default counts from 1, so 1 is row 0, and 0 becomes -1, no row. This row is offered when
    // the user changes from "as stored" to custom.
    remembered_ = int32_t(settings.*kind_.defaultFormat) - 1;
    uint16_t chosen = kAsStored;
    if (cReportField(field_).FormatKind() == kind_.formatKind) {
        chosen = kCustom;
        remembered_ = int32_t(field_.GetFormatCode()) - 1;
    }
    // Selecting the button runs Command, which shows remembered_ in the list, so remembered_ has
    // to be set by now.
    SelectRadioButton(chosen);
}

bool cFieldFormatNamedDlg::Command(uint16_t command, cObject*)
{
    cListBox* list = FindListItem(kFormatList);
    if (!list || (command != kAsStored && command != kCustom))
        return false;
    // "As stored" clears the selection in the list and leaves remembered_ alone, so going back to
    // custom brings the same row up again.
    list->SetCurSel(command == kAsStored ? -1 : remembered_);
    return true;
}

void cFieldFormatNamedDlg::OnListNotify(cView* list)
{
    if (list != FindItem(kFormatList))
        return;
    // Taken over before the button is selected: that runs Command, which sets the list to
    // remembered_ and would otherwise put the previous row back.
    remembered_ = FindListItem(kFormatList)->GetCurSel();
    SelectRadioButton(kCustom);
}

void cFieldFormatNamedDlg::SaveFormat()
{
    if (GetSelectedRadio(kFormatGroup) == kAsStored) {
        ClearFormat();
        return;
    }
    cListBox* list = FindListItem(kFormatList);
    cReportField(field_).SetFormatKind(kind_.formatKind);
    // Row 2 is stored as code 3. With no row selected, or no list, -1 + 1 gives 0, which
    // PrepareFormat reads back as no row.
    field_.SetFormatCode(uint16_t((list ? list->GetCurSel() : -1) + 1));
}

cFieldFormat4Dlg::cFieldFormat4Dlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field,
                                   uint16_t styleFlag)
    : cFieldFormatNamedDlg(parent, database, field, styleFlag, kDateKind)
{
}

cFieldFormat8Dlg::cFieldFormat8Dlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field,
                                   uint16_t styleFlag)
    : cFieldFormatNamedDlg(parent, database, field, styleFlag, kTimeKind)
{
}

// ---- Other types -----------------------------------------------------------------

cFieldFormatOtherDlg::cFieldFormatOtherDlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field,
                                           uint16_t styleFlag)
    : cFieldFormatDlg(parent, database, field, styleFlag, kTemplate)
{
}

void cFieldFormatOtherDlg::PrepareFormat()
{
    // For these types custom means one thing, capitals, so the choice is read from the format
    // option and not from the format kind.
    SelectRadioButton(field_.GetFormatOption() == reportfield::kCapitalsOption ? kCustom : kAsStored);
}

void cFieldFormatOtherDlg::SaveFormat()
{
    if (GetSelectedRadio(kFormatGroup) == kAsStored) {
        ClearFormat();
        return;
    }
    cReportField(field_).SetFormatKind(kKindOther);
    field_.SetFormatOption(reportfield::kCapitalsOption);
}

uint16_t RunFieldFormatDlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t fieldType,
                           uint16_t styleFlag)
{
    std::unique_ptr<cFieldFormatDlg> dialog;
    // Pictures get no dialog here and the answer is 0; RunReportFormatDlg handles them before it
    // calls this function.
    if (fieldType & eng::fieldtype::kPicture)
        return 0;
    // The bits are tested in a fixed order and the first match decides, so a type with both the
    // number and the money bit gets the number dialog. A type with none of the four gets the
    // capitals dialog.
    if (fieldType & kKindNumber)
        dialog = std::make_unique<cFieldFormat1Dlg>(parent, database, field, styleFlag);
    else if (fieldType & kKindMoney)
        dialog = std::make_unique<cFieldFormat2Dlg>(parent, database, field, styleFlag);
    else if (fieldType & kKindDate)
        dialog = std::make_unique<cFieldFormat4Dlg>(parent, database, field, styleFlag);
    else if (fieldType & kKindTime)
        dialog = std::make_unique<cFieldFormat8Dlg>(parent, database, field, styleFlag);
    else
        dialog = std::make_unique<cFieldFormatOtherDlg>(parent, database, field, styleFlag);
    return dialog->Run();
}

uint16_t RunReportFormatDlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t fieldType)
{
    // The 1 is the style flag: opened this way, the dialog fills the repeat and print boxes and
    // writes them back.
    if (!(fieldType & eng::fieldtype::kPicture))
        return RunFieldFormatDlg(parent, database, field, fieldType, 1);
    // The dialog works on a local copy, so the field keeps its picture format unless the answer is
    // 2.
    cPictureFormat format = field.GetPictureFormat();
    const uint16_t answer = RunPictureFormatDlg(parent, format, true);
    if (answer == 2)
        field.SetPictureFormat(format);
    return answer;
}
