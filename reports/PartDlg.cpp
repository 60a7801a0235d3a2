// The part dialog: the kinds a part may take, its break column and mode,
// and what OK writes into the part.
#include "reports/PartDlg.h"

#include "core/AppServices.h"
#include "engine/EngineSession.h"
#include "layout/DisplayField.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "reports/FFPart.h"
#include "reports/ReportColumnOwner.h"
#include "reports/ReportField.h"

using namespace reports;

namespace {

// Fills the dialog from a part's record, keeps its controls in step with the chosen kind and
// writes the choices back on OK. Prepare loads the break columns and then selects a radio; that
// runs Command, which sets up the break lists and boxes for a page part, a group part or another
// part. A change of column refills the mode list, whose rows differ for dates. Accept turns list
// rows back into record values, so the order of breakColumns_ and the date offset must hold in
// both directions.
constexpr uint16_t kDateModes[] = {3, 2, 4};
constexpr uint16_t kValueModes[] = {0, 1};
// Stored date modes start after the value modes 0 and 1: the first date row is stored as 2, the
// third as 4. The numbers in kDateModes pick the row texts and are not what is stored.
constexpr uint16_t kDateModeOffset = 2;
// The type of a column whose results cannot be worked out.
constexpr uint16_t kUnknownType = eng::fieldtype::kText;

bool IsPageKind(uint16_t kind)
{
    return kind == kPartFirstPageHeader || kind == kPartPageHeader || kind == kPartPageFooter ||
           kind == kPartFirstPageFooter;
}

}  // namespace

cFFPartDlg::cFFPartDlg(cWindow* parent, cReportColumnOwner& owner, cFFPart& part, cFFPartList& parts, bool newPart)
    : cReportDialog(parent, kTemplate), owner_(owner), part_(part), parts_(parts), newPart_(newPart)
{
}

int32_t cFFPartDlg::Selection(uint16_t list)
{
    cListBox* box = FindListItem(list);
    return box ? box->GetCurSel() : -1;
}

void cFFPartDlg::Prepare()
{
    // The columns must be in place before InitFromPart, since selecting a group radio there reads
    // the column list.
    FillBreakColumns();
    FindListItem(kColumnList)->SetCurSel(0);
    InitFromPart();
}

// Row i of the list stands for breakColumns_[i]; other methods index one by the other, so both are
// filled in the same order. A derived column whose type comes out as 0 is treated as text.
void cFFPartDlg::FillBreakColumns()
{
    breakColumns_.clear();
    for (const cFieldChoice& field : FieldChoices(*owner_.GetSession().GetDatabase(), kEveryTypeButPictures))
        breakColumns_.push_back({field.name, field.type, kBreakOnField, field.id});
    for (cDisplayField* column : owner_.DerivedColumns()) {
        const cReportField report(*column);
        const uint16_t type = owner_.DerivedColumnType(report.Column());
        breakColumns_.push_back({report.DerivedLabel(), type ? type : kUnknownType, kBreakOnColumn, report.Column()});
    }
    cListBox* list = FindListItem(kColumnList);
    list->ResetContent();
    for (const cBreakColumn& column : breakColumns_)
        list->AddString(column.name.Text());
}

void cFFPartDlg::InitFromPart()
{
    const cPartRecord& record = part_.GetRecord();
    uint16_t chosen = 0;
    if (newPart_) {
        for (uint16_t kind = kPartFirstPageHeader; kind <= kPartFirstPageFooter; ++kind) {
            bool used = false;
            for (int32_t i = 0; i < parts_.Count(); ++i)
                used = used || parts_.At(i)->GetRecord().kind == kind;
            const bool free = !used || kind == kPartGroupHeader || kind == kPartGroupFooter;
            FindItem(kKindRadioBase + kind)->Enable(free);
        }
        for (uint16_t kind : {kPartFirstPageHeader, kPartPageHeader, kPartReportHeader, kPartRecord})
            if (!chosen && FindItem(kKindRadioBase + kind)->IsEnabled())
                chosen = kKindRadioBase + kind;
        if (!chosen)
            chosen = kKindRadioBase + kPartGroupFooter;
    } else {
        for (uint16_t kind = kPartFirstPageHeader; kind <= kPartFirstPageFooter; ++kind)
            FindItem(kKindRadioBase + kind)->Enable(kind == record.kind);
        chosen = kKindRadioBase + record.kind;
    }
    // The boxes are set before the radio is selected, because a page part's setup then unchecks
    // them, while the setups of the other kinds leave them as set.
    if (!newPart_) {
        SetItemCheck(kSplitBox, record.options != 0);
        SetItemCheck(kNewPageBox, record.boundary == 1);
    }
    // Choosing the radio runs the kind's setup (Command).
    SelectRadioButton(chosen);
    // The radio's setup took whatever rows were selected; this puts in the record's own column and
    // mode, so it has to come last.
    if (!newPart_ && record.IsGroupPart())
        SetupGroupPartFromPart();
}

bool cFFPartDlg::Command(uint16_t command, cObject*)
{
    // Kinds start at 1, so 150 itself is refused and 151 gives kind 1.
    if (command <= kKindRadioBase || command > kKindRadioBase + kPartFirstPageFooter)
        return false;
    const uint16_t kind = command - kKindRadioBase;
    if (IsPageKind(kind))
        SetupPagePart();
    else if (kind == kPartGroupHeader || kind == kPartGroupFooter)
        SetupGroupPart(Selection(kColumnList), Selection(kModeList));
    else
        SetupHeaderFooterPart();
    return true;
}

void cFFPartDlg::ClearBreak(bool boxesOn)
{
    FindListItem(kColumnList)->SetCurSel(-1);
    FindItem(kColumnList)->Disable();
    cListBox* modes = FindListItem(kModeList);
    // Setting modeListKind_ to 0 along with clearing the rows tells FillBreakModes that the list
    // is empty and must be refilled.
    if (modes->IsEnabled()) {
        modes->ResetContent();
        modeListKind_ = 0;
    }
    modes->Disable();
    FindItem(kModeLabel)->Disable();
    for (uint16_t box : {kSplitBox, kNewPageBox}) {
        if (!boxesOn)
            UncheckItem(box);
        FindItem(box)->Enable(boxesOn);
    }
}

void cFFPartDlg::SetupPagePart()
{
    ClearBreak(false);
}

void cFFPartDlg::SetupHeaderFooterPart()
{
    ClearBreak(true);
}

void cFFPartDlg::SetupGroupPart(int32_t columnEntry, int32_t modeEntry)
{
    FindItem(kColumnList)->Enable();
    if (columnEntry == -1)
        FindListItem(kColumnList)->SetCurSel(0);
    FindItem(kModeList)->Enable();
    FindItem(kModeLabel)->Enable();
    for (uint16_t box : {kSplitBox, kNewPageBox})
        FindItem(box)->Enable();
    FillBreakModes(modeEntry == -1 ? 0 : modeEntry);
}

void cFFPartDlg::SetupGroupPartFromPart()
{
    const cPartRecord& record = part_.GetRecord();
    // Stays at the first row when the break column is marked missing or is not offered.
    int32_t entry = 0;
    if (record.breakSource != kBreakMissing)
        for (size_t i = 0; i < breakColumns_.size(); ++i) {
            const cBreakColumn& column = breakColumns_[i];
            const uint16_t wanted = record.breakSource == kBreakOnColumn ? record.breakColumn : record.breakField;
            if (column.source == record.breakSource && column.number == wanted) {
                entry = int32_t(i);
                break;
            }
        }
    FindListItem(kColumnList)->SetCurSel(entry);
    const bool date = breakColumns_.empty() ? false : breakColumns_[size_t(entry)].type & eng::fieldtype::kDate;
    // The inverse of what Accept stores: for a date, mode 3 is row 1; for other types mode and row
    // are equal.
    SetupGroupPart(entry, date ? int32_t(record.breakMode) - kDateModeOffset : record.breakMode);
}

uint16_t cFFPartDlg::SelectedColumnType()
{
    const int32_t selected = Selection(kColumnList);
    return selected >= 0 && size_t(selected) < breakColumns_.size() ? breakColumns_[size_t(selected)].type
                                                                    : kUnknownType;
}

// Refills the rows only when the list is empty or changes between date and value modes, then
// selects the row. modeListKind_ remembers what is there: 0 for no rows, the date flag for date
// rows, otherwise the type of the column last shown.
void cFFPartDlg::FillBreakModes(int32_t modeEntry)
{
    cListBox* modes = FindListItem(kModeList);
    const uint16_t type = SelectedColumnType();
    const bool date = type & eng::fieldtype::kDate;
    if (date && modeListKind_ != eng::fieldtype::kDate) {
        modes->ResetContent();
        for (uint16_t text : kDateModes)
            modes->AddString(cString(kGroupBreakModes, text, GetAppResourceModule()).Text());
        modeListKind_ = eng::fieldtype::kDate;
    } else if (!date) {
        if (modeListKind_ == eng::fieldtype::kDate || modeListKind_ == 0) {
            modes->ResetContent();
            for (uint16_t text : kValueModes)
                modes->AddString(cString(kGroupBreakModes, text, GetAppResourceModule()).Text());
        }
        modeListKind_ = type;
    }
    // There are three date rows but two value rows: with date row 2 selected, a change to a text
    // column falls back to row 0, while row 1 would be kept.
    if (modeEntry >= modes->GetCount())
        modeEntry = 0;
    modes->SetCurSel(modeEntry);
}

void cFFPartDlg::OnListNotify(cView* list)
{
    if (list == FindItem(kColumnList))
        FillBreakModes(Selection(kModeList));
}

void cFFPartDlg::OnListDoubleClick(cView*)
{
    DoCommand(kCmdOk);
}

bool cFFPartDlg::Accept()
{
    cPartRecord& record = part_.GetRecord();
    const uint16_t kind = GetSelectedRadio(kKindGroup) - kKindRadioBase;
    const int32_t selected = Selection(kColumnList);
    const bool group = kind == kPartGroupHeader || kind == kPartGroupFooter;
    // Without a usable column row the record's break fields are left as they were.
    if (group && selected >= 0 && size_t(selected) < breakColumns_.size()) {
        const cBreakColumn& column = breakColumns_[size_t(selected)];
        record.breakSource = column.source;
        record.breakField = column.source == kBreakOnField ? column.number : 0;
        record.breakColumn = column.source == kBreakOnColumn ? column.number : 0;
        const bool date = column.type & eng::fieldtype::kDate;
        record.breakMode = uint16_t(std::max(Selection(kModeList), 0) + (date ? kDateModeOffset : 0));
        // Has to follow the write of breakMode, which it copies from the record to the other
        // parts.
        if (!date)
            SyncGroupBreakModes();
    }
    if (newPart_)
        record.kind = kind;
    record.options = IsItemChecked(kSplitBox);
    record.boundary = IsItemChecked(kNewPageBox) ? 1 : 0;
    return true;
}

void cFFPartDlg::SyncGroupBreakModes()
{
    const cPartRecord& changed = part_.GetRecord();
    bool warned = false;
    for (int32_t i = 0; i < parts_.Count(); ++i) {
        cPartRecord& other = parts_.At(i)->GetRecord();
        // A new part is not yet in parts_ while its dialog runs, so the test against part_ matters
        // for an existing one.
        if (parts_.At(i) == &part_ || !other.IsGroupPart() || other.breakSource != changed.breakSource)
            continue;
        const bool same = changed.breakSource == kBreakOnColumn ? other.breakColumn == changed.breakColumn
                                                                : other.breakField == changed.breakField;
        if (!same || other.breakMode == changed.breakMode)
            continue;
        // One warning covers the whole run, and none appears when no mode differs.
        if (!warned)
            Warn(msg::kBreakModesSynced, msg::kCaptionReport);
        warned = true;
        other.breakMode = changed.breakMode;
    }
}
