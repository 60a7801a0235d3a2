// The column property dialogs, the add and remove columns dialogs and the
// grid's editor that opens them.
#include "reports/ColumnDlgs.h"

#include "controls/SpinEdits.h"
#include "core/FontDescChooser.h"
#include "documents/DocumentServices.h"
#include "core/FontRegistry.h"
#include "core/MessageBox.h"
#include "engine/EngineDatabase.h"
#include "platform/ksscl/ListBox.h"
#include "reports/ColSummaryDlg.h"
#include "reports/ColumnList.h"
#include "reports/SamplePreviewPane.h"

#include <cmath>

namespace cd = coldlg;
namespace cg = colgrid;

namespace {

// Edits the columns of a report through small modal dialogs. Each property dialog loads the
// column's values into its controls, runs, and writes back only after OK, returning 1 then and 0
// otherwise; the add and remove dialogs work on the whole column list instead. EditColumnProperty
// picks the dialog for a grid row and turns picture columns away from several of them. Many radio
// buttons and check boxes map straight to stored values by subtracting or adding a base id, so
// control ids and stored values must keep the same order.
constexpr uint16_t kOk = 2;
constexpr uint16_t kCaptionString = 1000;
constexpr int16_t kPlainStrings = -1;
constexpr int16_t kTexts = 7004;
constexpr int16_t kNumberTexts = 2004;
constexpr uint16_t kNumberTaken = 1006;
constexpr uint16_t kNumberCaption = 9;
constexpr uint16_t kTooNarrow = 2115, kTooWide = 2116;
constexpr uint16_t kNoSortForPictures = 2113, kNoOptionsForPictures = 2117, kPictureAlignment = 2118,
                   kNoBreaksForPictures = 2119, kKeepOneColumn = 2120, kNoSummariesForPictures = 2114;
constexpr uint16_t kRemoveCaption = 1011;
constexpr double kInchTolerance = 1e-9;
constexpr uint16_t kDayBreakBoxes = 3;

void Warn(cWindow* parent, uint16_t message, const cString* parameter = nullptr)
{
    cWarningBox box(parent, message, kTexts, kCaptionString, kPlainStrings, kBoxOk);
    if (parameter)
        box.GetText().SubstituteParam(1, *parameter);
    box.Run();
}

// Null when the item is absent or of another class, so callers test the result.
cLengthSpinEditControl* LengthSpin(const cDirector& dialog)
{
    return dynamic_cast<cLengthSpinEditControl*>(dialog.FindItem(cd::kValue));
}

}  // namespace

// ---- Width ----------------------------------------------------------------------

cColWidthDlg::cColWidthDlg(cWindow* parent) : cBaseDialog(parent, 1)
{
    LoadTemplate(cd::kWidthTemplate);
}

cLength cColWidthDlg::Typed() const
{
    // The spin edit holds a number in the user's current unit, which is converted here. Without a
    // spin edit the value counts as 0.
    const cLengthSpinEditControl* spin = LengthSpin(*this);
    return LengthFromCurrentUnit(spin ? spin->GetValue() : 0.0, kAxisHorizontal);
}

uint16_t cColWidthDlg::Run(cColumnSpec& column)
{
    // An automatic column stores a display width of 0, so its design width is shown instead.
    const cLength shown = column.widthMode == kWidthAutomatic ? cLength(column.designWidth) : column.displayWidth;
    if (cLengthSpinEditControl* spin = LengthSpin(*this)) {
        // The limits are kept in inches and converted, because the spin edit works in the current
        // unit. The range is set before the value.
        spin->SetRange(cLength(cd::kNarrowestInches).InCurrentUnit(), cLength(cd::kWidestInches).InCurrentUnit(),
                       spin->GetStep());
        spin->SetValue(shown.InCurrentUnit());
    }
    SelectRadioButton(uint16_t(cd::kFirstRadio + column.widthMode));
    if (cBaseDialog::Run() != kOk)
        return 0;
    // Undoes the sum used to select the button above: the second radio of the group gives mode 1.
    const int16_t mode = int16_t(GetSelectedRadio(cd::kRadioGroup) - cd::kFirstRadio);
    column.widthMode = mode;
    // Only the fixed mode takes the typed length. Automatic clears the display width, and the
    // remaining mode copies the design width.
    if (mode == kWidthAutomatic)
        column.displayWidth = cLength(0.0);
    else if (mode == kWidthFixed)
        column.displayWidth = Typed();
    else
        column.displayWidth = cLength(column.designWidth);
    return 1;
}

uint16_t cColWidthDlg::Validate()
{
    // The typed width is ignored in the other modes, so a value out of range must not block OK
    // there.
    if (GetSelectedRadio(cd::kRadioGroup) != cd::kFirstRadio + kWidthFixed)
        return 1;
    const double inches = Typed().inches;
    // Converting between units can bring a limit back a hair off, so a width within 1e-9 inch of
    // either limit still passes.
    const bool narrow = inches < cd::kNarrowestInches - kInchTolerance;
    if (!narrow && inches <= cd::kWidestInches + kInchTolerance)
        return 1;
    cString limit;
    // The message names the limit that was broken, in the unit the user typed in.
    FormatLengthInCurrentUnit(cLength(narrow ? cd::kNarrowestInches : cd::kWidestInches), limit, true, 0, 2);
    Warn(GetWindow(), narrow ? kTooNarrow : kTooWide, &limit);
    return 0;
}

void cColWidthDlg::OnTextChanged(cEditField* field)
{
    // Typing a width implies the fixed mode; moving the focus into the edit does the same in
    // NoteFocusGained.
    if (field && field->GetId() == cd::kValue)
        SelectRadioButton(cd::kFirstRadio + kWidthFixed);
}

void cColWidthDlg::NoteFocusGained(cView* view)
{
    if (view && view == FindItem(cd::kValue))
        SelectRadioButton(cd::kFirstRadio + kWidthFixed);
}

// ---- Heading ----------------------------------------------------------------------

cColHeadingDlg::cColHeadingDlg(cWindow* parent) : cBaseDialog(parent, 1)
{
    LoadTemplate(cd::kHeadingTemplate);
    if (cView* place = FindItem(cd::kPreviewPlace)) {
        place->Hide();
        preview_ = new cSamplePreviewPane(place->GetEnclosure(), place->GetFrame());
    }
}

void cColHeadingDlg::ShowFont()
{
    if (!preview_ || !font_)
        return;
    preview_->SetPieceColour(0, font_->GetColor());
    preview_->SetPieceFont(0, *font_->MakeFont());
}

uint16_t cColHeadingDlg::Run(cColumnSpec& column)
{
    // The dialog changes this copy, so Cancel leaves the column's font alone. A column without a
    // heading font must have an owner here, because the copy is built with the owner's font
    // registry.
    font_ = column.headingFont ? std::make_unique<cFontDescriptor>(*column.headingFont)
                               : std::make_unique<cFontDescriptor>(column.GetDefaultFont(),
                                                                   &column.GetOwner()->GetFontRegistry());
    SetItemText(cd::kValue, column.heading.Text());
    if (preview_)
        preview_->SetPieceText(0, column.heading.Text());
    ShowFont();
    if (cBaseDialog::Run() != kOk)
        return 0;
    cString text;
    GetItemText(cd::kValue, text);
    column.heading = cPersistentString(text);
    // Gives the column a heading font object to assign to; its default value is overwritten by the
    // next statement.
    if (!column.headingFont)
        column.SetHeadingFont(column.GetDefaultFont());
    column.headingFont->Assign(*font_);
    return 1;
}

void cColHeadingDlg::OnTextChanged(cEditField* field)
{
    if (!preview_ || !field || field->GetId() != cd::kValue)
        return;
    cString text;
    GetItemText(cd::kValue, text);
    preview_->SetPieceText(0, text.Text());
}

void cColHeadingDlg::ButtonPressed(cView* button)
{
    // The base handles the press first; the font button then opens the chooser on the working
    // copy, and the preview changes only if the choice was accepted.
    cBaseDialog::ButtonPressed(button);
    if (button != FindItem(cd::kFontButton) || !font_)
        return;
    cFontDescChooser chooser(GetWindow(), nullptr, *font_);
    if (DocumentServices().ChooseFont(nullptr, chooser))
        ShowFont();
}

// ---- Options, alignment, breaks ----------------------------------------------------

cColOptionsDlg::cColOptionsDlg(cWindow* parent) : cBaseDialog(parent, 1)
{
    LoadTemplate(cd::kOptionsTemplate);
}

uint16_t cColOptionsDlg::Run(cColumnSpec& column)
{
    SetItemCheck(100, uint16_t(column.truncate));
    SetItemCheck(101, uint16_t(column.optionCS));
    SetItemCheck(102, uint16_t(column.optionP));
    if (cBaseDialog::Run() != kOk)
        return 0;
    column.truncate = int16_t(IsItemChecked(100));
    column.optionCS = int16_t(IsItemChecked(101));
    column.optionP = int16_t(IsItemChecked(102));
    return 1;
}

cColAlignDlg::cColAlignDlg(cWindow* parent) : cBaseDialog(parent, 1)
{
    LoadTemplate(cd::kAlignTemplate);
}

uint16_t cColAlignDlg::Run(cColumnSpec& column)
{
    // The radio's offset from the first one is the justification value, read back the same way
    // after OK.
    SelectRadioButton(uint16_t(cd::kFirstRadio + column.justification));
    if (cBaseDialog::Run() != kOk)
        return 0;
    column.justification = int16_t(GetSelectedRadio(cd::kRadioGroup) - cd::kFirstRadio);
    return 1;
}

cColAttributesDlg::cColAttributesDlg(cWindow* parent) : cBaseDialog(parent, 1)
{
    LoadTemplate(cd::kBreaksTemplate);
}

uint16_t cColAttributesDlg::Run(cColumnSpec& column)
{
    const bool date = column.fieldType == kColumnTypeDate;
    SetItemCheck(100, column.breakFlags & kBreakAB ? 1 : 0);
    // Box 100 + n stands for bit n of the flags, so box 102 is 1 << 2, or 4. For a column that is
    // not a date, boxes 101 to 103 are shown clear and disabled, and OK therefore removes those
    // bits.
    for (uint16_t box = 1; box <= kDayBreakBoxes; ++box) {
        SetItemCheck(uint16_t(100 + box), date && (column.breakFlags & (1u << box)) ? 1 : 0);
        EnableItem(uint16_t(100 + box), date);
    }
    if (cBaseDialog::Run() != kOk)
        return 0;
    // Drops just the four bits the boxes stand for; other bits in breakFlags survive.
    uint16_t flags = uint16_t(column.breakFlags & ~(kBreakAB | kBreakYB | kBreakMB | kBreakDB));
    for (uint16_t box = 0; box <= kDayBreakBoxes; ++box)
        if (IsItemChecked(uint16_t(100 + box)))
            flags |= uint16_t(1u << box);
    column.breakFlags = flags;
    return 1;
}

// ---- Sort -----------------------------------------------------------------------

cColSortDlg::cColSortDlg(cWindow* parent) : cBaseDialog(parent, 1)
{
    LoadTemplate(cd::kSortTemplate);
}

uint16_t cColSortDlg::Run(cColumnSpec& column)
{
    const bool date = column.fieldType == kColumnTypeDate;
    int16_t order = column.sortOrder;
    // Sorting by month or year needs a date, and its button is disabled below for other types.
    // Such a column opens as not sorted, and OK stores that.
    if ((order == kColumnByMonth || order == kColumnByYear) && !date)
        order = kColumnNotSorted;
    SelectRadioButton(uint16_t(cd::kFirstRadio + order));
    EnableItem(cd::kFirstRadio + kColumnByMonth, date);
    EnableItem(cd::kFirstRadio + kColumnByYear, date);
    const bool text = IsTextColumnType(column.fieldType);
    EnableItem(cd::kKeywordBox, text);
    // A column that is not text opens with the box clear and disabled, so OK also clears its
    // optionK.
    SetItemCheck(cd::kKeywordBox, text && column.optionK ? 1 : 0);
    if (cBaseDialog::Run() != kOk)
        return 0;
    column.sortOrder = int16_t(GetSelectedRadio(cd::kRadioGroup) - cd::kFirstRadio);
    column.optionK = int16_t(IsItemChecked(cd::kKeywordBox));
    return 1;
}

void cColSortDlg::ButtonPressed(cView* button)
{
    cBaseDialog::ButtonPressed(button);
    // Keeps the keyword box and the order consistent: choosing no sort clears the box, and ticking
    // the box moves any order other than ascending or descending to ascending.
    if (button == FindItem(cd::kFirstRadio + kColumnNotSorted)) {
        SetItemCheck(cd::kKeywordBox, 0);
    } else if (button == FindItem(cd::kKeywordBox) && IsItemChecked(cd::kKeywordBox)) {
        const uint16_t selected = GetSelectedRadio(cd::kRadioGroup);
        if (selected != cd::kFirstRadio + kColumnAscending && selected != cd::kFirstRadio + kColumnDescending)
            SelectRadioButton(cd::kFirstRadio + kColumnAscending);
    }
}

// ---- Column number --------------------------------------------------------------------

cColNumberDlg::cColNumberDlg(cWindow* parent, std::function<bool(int16_t)> taken)
    : cBaseDialog(parent, 1), taken_(std::move(taken))
{
    LoadTemplate(cd::kNumberTemplate);
}

uint16_t cColNumberDlg::Run(int16_t& number)
{
    // Remembered so that Validate accepts the column's present number without asking whether it is
    // taken.
    opened_ = number;
    SetItemInt(cd::kValue, number);
    if (cBaseDialog::Run() != kOk)
        return 0;
    number = GetItemInt(cd::kValue);
    return 1;
}

uint16_t cColNumberDlg::Validate()
{
    bool isNumber = false;
    const int16_t number = GetItemInt(cd::kValue, &isNumber);
    // Text that is no number, or a number outside 1 to kHighestColumnNumber, is refused before the
    // test for duplicates.
    if (!isNumber || number < 1 || number > kHighestColumnNumber)
        return 0;
    // An empty callback counts as nothing taken.
    if (number != opened_ && taken_ && taken_(number)) {
        cWarningBox box(GetWindow(), kNumberTaken, kNumberTexts, kNumberCaption, kNumberTexts, kBoxOk);
        box.Run();
        return 0;
    }
    return 1;
}

// ---- Add and remove columns --------------------------------------------------------

cAddColumnsDlg::cAddColumnsDlg(cWindow* parent, cEngineDatabase& database, cColumnList& list, uint16_t templateId)
    : cBaseDialog(parent, 1), database_(database), list_(list)
{
    LoadTemplate(templateId);
}

cListBox& cAddColumnsDlg::List() const
{
    return *FindListItem(cd::kColumnsList);
}

uint16_t cAddColumnsDlg::Run()
{
    // Init and Apply are virtual, so this one sequence also serves the remove dialog. Init runs
    // here because a call from the base constructor would not reach the derived class's version.
    Init();
    const uint16_t result = cBaseDialog::Run();
    if (result == kOk)
        Apply();
    return result;
}

void cAddColumnsDlg::OnListDoubleClick(cView* list)
{
    // A double click on an entry counts as pressing OK.
    if (list == FindItem(cd::kColumnsList))
        DoCommand(kOk);
}

void cAddColumnsDlg::Init()
{
    for (uint16_t i = 0; i < database_.GetFieldCount(); ++i) {
        const eng::FieldId id = database_.GetFieldIdAt(i);
        // Fields that already have a column are left out, so the same field cannot be added twice
        // from this list.
        if (list_.FindColumnById(int16_t(id)))
            continue;
        const int32_t at = List().AddString(database_.GetFieldNameString(id).Text());
        // Going through uint16_t keeps the sign from filling the upper half: an id of -2 is stored
        // as 65534 and becomes -2 again through int16_t. The data is attached at the position
        // AddString returned.
        List().SetItemData(at, uint32_t(uint16_t(id)));
    }
}

void cAddColumnsDlg::Apply()
{
    for (int32_t i = 0; i < List().GetCount(); ++i) {
        if (!List().GetSel(i))
            continue;
        const auto id = int16_t(List().GetItemData(i));
        auto column = std::make_unique<cColumnSpec>(list_, id);
        column->heading = cPersistentString(database_.GetFieldNameString(id));
        // Asked anew for each column, after the previous one was appended, so the list has already
        // taken that one into account.
        column->columnNumber = list_.NextColumnNumber();
        column->fieldType = int16_t(database_.GetFieldType(id));
        // A picture starts at a set width of 2 inches, with the design width in pixels derived
        // from it.
        if (column->fieldType == kColumnTypePicture) {
            column->widthMode = kWidthAsDesigned;
            column->displayWidth = cLength(2.0);
            column->designWidth = column->displayWidth.ToPixels();
        }
        list_.Append(std::move(column));
    }
}

cRemoveColumnsDlg::cRemoveColumnsDlg(cWindow* parent, cEngineDatabase& database, cColumnList& list)
    : cAddColumnsDlg(parent, database, list)
{
    SetTitle(cString(kTexts, kRemoveCaption).Text());
}

void cRemoveColumnsDlg::Init()
{
    for (int32_t i = 0; i < list_.Count(); ++i) {
        const cColumnSpec& column = *list_.ColumnAt(i);
        // A derived column is described by its own text, since its name does not come from the
        // database field.
        const cString entry =
            column.IsDerived() ? DerivedColumnText(column) : database_.GetFieldNameString(column.fieldId);
        const int32_t at = List().AddString(entry.Text());
        List().SetItemData(at, uint32_t(uint16_t(column.fieldId)));
    }
}

uint16_t cRemoveColumnsDlg::Validate()
{
    // At least one column must remain: with three entries, two may be selected but not all three.
    // An empty list passes, as there is nothing to remove.
    if (List().GetCount() == 0 || List().GetSelCount() < List().GetCount())
        return 1;
    Warn(GetWindow(), kKeepOneColumn);
    return 0;
}

void cRemoveColumnsDlg::Apply()
{
    // From the last to the first, so the entries' places do not move.
    for (int32_t i = List().GetCount() - 1; i >= 0; --i) {
        if (!List().GetSel(i))
            continue;
        // Looks the column up by id instead of trusting the entry's position; an id no longer in
        // the list gives a negative index and is skipped.
        const int32_t at = list_.IndexOfColumnId(int16_t(List().GetItemData(i)));
        if (at >= 0)
            list_.Remove(at);
    }
}

// ---- The grid's editor ------------------------------------------------------------

cColumnDialogs::cColumnDialogs(cWindow* parent, cColumnList& list, std::function<void()> modified,
                               std::function<void()> moved)
    : parent_(parent), list_(list), modified_(std::move(modified)), moved_(std::move(moved))
{
}

// Shows the warning itself and returns true, so callers that test it with && skip opening their
// dialog.
bool cColumnDialogs::RefusedForPicture(const cColumnSpec& column, uint16_t message) const
{
    if (column.fieldType != kColumnTypePicture)
        return false;
    Warn(parent_, message);
    return true;
}

// Returns true when a dialog was accepted and false when it was cancelled, refused or the property
// is unknown. It does not call MarkModified, so reporting the change is left to the caller.
bool cColumnDialogs::EditColumnProperty(int16_t property, cColumnSpec& column)
{
    switch (property) {
    case cg::kHeading:
        return cColHeadingDlg(parent_).Run(column);
    case cg::kNumber: {
        cColNumberDlg dialog(parent_, [this, &column](int16_t number) {
            // The column itself is skipped, otherwise its own number would count as taken.
            for (int32_t i = 0; i < list_.Count(); ++i)
                if (list_.ColumnAt(i) != &column && list_.ColumnAt(i)->columnNumber == number)
                    return true;
            return false;
        });
        int16_t number = column.columnNumber;
        if (!dialog.Run(number))
            return false;
        // The number is stored only after the dialog accepted it; until then the edit works on a
        // local copy.
        column.columnNumber = number;
        return true;
    }
    case cg::kSort:
        return !RefusedForPicture(column, kNoSortForPictures) && cColSortDlg(parent_).Run(column);
    case cg::kAlignment:
        // Unlike the other properties, alignment warns about a picture and then opens the dialog
        // anyway.
        if (column.fieldType == kColumnTypePicture)
            Warn(parent_, kPictureAlignment);
        return cColAlignDlg(parent_).Run(column);
    case cg::kWidth:
        return cColWidthDlg(parent_).Run(column);
    case cg::kOptions:
        return !RefusedForPicture(column, kNoOptionsForPictures) && cColOptionsDlg(parent_).Run(column);
    case cg::kBreaks:
        return !RefusedForPicture(column, kNoBreaksForPictures) && cColAttributesDlg(parent_).Run(column);
    default: {
        // A set's row opens the dialog on its first kind, a label row on its own.
        if (property < cg::kGroupSummaries || property > cg::kLastLabel || RefusedForPicture(column, kNoSummariesForPictures))
            return false;
        // A label row gives its own kind: the row at kFirstLabel + 9 yields 9, which selects the
        // report set because it is at least 7, and the dialog then opens on 9 % 7 = 2.
        const int first = property == cg::kGroupSummaries  ? 0
                          : property == cg::kReportSummaries ? kGroupSummaryKinds
                                                             : property - cg::kFirstLabel;
        return cColSummaryDlg(parent_, column, first >= kGroupSummaryKinds, first).RunOnColumn() != 0;
    }
    }
}

void cColumnDialogs::ColumnsMoved()
{
    // Either callback may be empty, and calling an empty std::function would throw.
    if (moved_)
        moved_();
}

void cColumnDialogs::MarkModified()
{
    if (modified_)
        modified_();
}
