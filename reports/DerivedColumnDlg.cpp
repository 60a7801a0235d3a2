// The derived column dialogs: the category buttons, the names offered,
// the checks at OK and what OK writes.
#include "reports/DerivedColumnDlg.h"

#include "core/AppServices.h"
#include "core/ErrorReporter.h"
#include "core/MessageBox.h"
#include "engine/EngineSession.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssel/CatchFrame.h"
#include "reports/DerivedSpinEdit.h"
#include "reports/ReportColumnOwner.h"
#include "reports/ReportDialog.h"
#include "reports/ReportField.h"

using namespace reports;

namespace {

// The category of all items has no button.
constexpr uint16_t kCategoryButtons[cProgHelperDlg::kCategories] = {240, 227, 223, 2105, 222, 221, 2104, 2106, 0};
constexpr uint16_t kHeadingStart = 6;
constexpr uint16_t kNewCaption = 8;
constexpr uint16_t kEditCaption = 9;
constexpr int16_t kGroupFormulaTexts = 229;
constexpr uint16_t kFieldsTitle = 2011;

// The engine reads formulas as a report's while it lives, and as before
// once it goes, whatever way the check ends.
class cDerivedModeScope {
public:
    explicit cDerivedModeScope(eng::SessionNumber session) : session_(session)
    {
        // The destructor sets the mode to off and does not restore an earlier state, so two scopes
        // on one session must not nest: the end of the inner one would switch the mode off for the
        // outer one.
        eng::EngSetDerivedMode(session_, {1, 0});
    }
    ~cDerivedModeScope() { eng::EngSetDerivedMode(session_, {0, 0}); }
    // A copy would switch the mode off when it is destroyed, while the first scope is still in
    // use.
    cDerivedModeScope(const cDerivedModeScope&) = delete;
    cDerivedModeScope& operator=(const cDerivedModeScope&) = delete;

private:
    eng::SessionNumber session_;
};

// The digits a derived column's entry begins with.
cString LeadingDigits(const cString& text)
{
    // Stops at the first character that is no digit, or at the end of the text: "40: Salary * 2"
    // gives "40", and a text that starts with a letter gives an empty string.
    std::string digits;
    for (const char* c = text.Text(); *c >= '0' && *c <= '9'; ++c)
        digits.push_back(*c);
    return cString(digits.c_str());
}

}  // namespace

cDerivedColumnDlg::cDerivedColumnDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field,
                                     uint16_t templateNumber)
    : cProgHelperDlg(parent, templateNumber), owner_(owner), field_(field),
      columnNumber_(cReportField(field).Column())
{
    std::vector<cString> names;
    for (const cFieldChoice& choice : FieldChoices(*owner.GetSession().GetDatabase(), kEveryTypeButPictures))
        names.push_back(choice.name);
    // Taken before the derived columns are appended, this count marks where they begin in the
    // list. GetItemText tells the two kinds of entry apart by it, so the order of the two loops
    // matters.
    databaseNames_ = names.size();
    // A column does not name itself.
    for (cDisplayField* column : owner.DerivedColumns())
        if (column != &field)
            names.push_back(cReportField(*column).DerivedLabel());
    SetNameList(std::move(names));
}

uint16_t cDerivedColumnDlg::CategoryButtonId(int32_t category) const
{
    // The category is used as an index without a check and must be below kCategories.
    return kCategoryButtons[category];
}

uint16_t cDerivedColumnDlg::CaptionText() const
{
    return kEditCaption;
}

void cDerivedColumnDlg::FillCategoryList()
{
    cProgHelperDlg::FillCategoryList();
    const cString caption(kGroupDialogTexts, CaptionText(), GetAppResourceModule());
    // Without a caption text the window keeps the title it has.
    if (!caption.IsEmpty())
        SetTitle(caption.Text());
    // The spin control is given the owner as well as the number; any other kind of control under
    // this id just shows the number.
    if (auto* spin = dynamic_cast<cDerivedSpinEditControl*>(FindItem(kNumberEdit)))
        spin->SetOwner(&owner_, columnNumber_);
    else
        SetItemInt(kNumberEdit, int16_t(columnNumber_));
    // Four digits allow at most 9999, which fits the int16_t that CheckOnOk and SaveColumn read
    // back.
    SetTextLimit(kNumberEdit, kNumberDigits);
}

cString cDerivedColumnDlg::LoadCategoryName(int32_t)
{
    return cString(kGroupFormulaTexts, kFieldsTitle, GetAppResourceModule());
}

cString cDerivedColumnDlg::GetItemText(int32_t entry)
{
    const cString text = cProgHelperDlg::GetItemText(entry);
    // Both tests are needed: in the other categories an entry number past databaseNames_ does not
    // stand for a derived column. With six database names, entry 6 of the fields category, "40:
    // Salary * 2", is inserted as "#40".
    if (entry < int32_t(databaseNames_) || GetSelectedCategory() != kFieldCategory)
        return text;
    cString reference("#");
    reference.Append(LeadingDigits(text));
    return reference;
}

uint16_t cDerivedColumnDlg::RunWithFormula()
{
    SetProgramText(cReportField(field_).Formula());
    return Run();
}

uint16_t cDerivedColumnDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    try {
        cCatchFrame frame;
        return cProgHelperDlg::DoCommand(command, source, value);
    } catch (const cExceptionObject& failure) {
        ReportException(failure);
        return 0;
    }
}

void cDerivedColumnDlg::Refuse(uint16_t text)
{
    cWarningBox(GetWindow(), text, kGroupMessages, msg::kCaptionDesign, kGroupMessages, kBoxOk).Run();
    FocusItem(kNumberEdit);
}

// SaveColumn does not check the number or formula again, so this relies on CheckOnOk having
// returned 0. The call is virtual, which lets the dialog for a new column do its own steps.
bool cDerivedColumnDlg::Accept()
{
    SaveColumn();
    return true;
}

// Returns 0 to let OK go on and anything else to refuse it: 1 for a bad number, otherwise the
// position at which the formula fails.
uint16_t cDerivedColumnDlg::CheckOnOk()
{
    bool isNumber = false;
    const int16_t typed = GetItemInt(kNumberEdit, &isNumber);
    if (!isNumber || typed < int16_t(kFirstColumnNumber)) {
        Refuse(msg::kNoColumnNumber);
        return 1;
    }
    // The column's own number counts as taken too, so it is let through when it equals
    // columnNumber_.
    if (owner_.IsColumnNumberTaken(uint16_t(typed)) && uint16_t(typed) != columnNumber_) {
        Refuse(msg::kColumnNumberUsed);
        return 1;
    }
    const cString formula = GetProgramText();
    // Starting at 1 makes an empty formula fail, since the engine is not asked about it and
    // nothing sets the position to 0.
    uint16_t position = 1;
    if (!formula.IsEmpty()) {
        // The scope closes with this block, so the mode is already off when the error is shown.
        const cDerivedModeScope derived(owner_.GetSession().GetSessionNumber());
        eng::EngCheckFormula(owner_.GetSession().GetSessionNumber(), formula.Text(), eng::checkmode::kReportOrMerge,
                             position);
    }
    if (position != 0)
        ShowProgramError(position);
    return position;
}

void cDerivedColumnDlg::SaveColumn()
{
    cReportField report(field_);
    const uint16_t number = uint16_t(GetItemInt(kNumberEdit));
    // The old number must be read before SetColumn replaces it, as RenumberColumn needs both.
    const uint16_t old = report.Column();
    report.SetColumn(number);
    owner_.RenumberColumn(0, old, number);
    report.SetFormula(GetProgramText());
}

// ---- A column just placed ---------------------------------------------------------

cNewDerivedColumnDlg::cNewDerivedColumnDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field)
    : cDerivedColumnDlg(parent, owner, field, kTemplate)
{
}

uint16_t cNewDerivedColumnDlg::CaptionText() const
{
    return kNewCaption;
}

void cNewDerivedColumnDlg::FillCategoryList()
{
    // Must come before the base call, which shows columnNumber_ in the number edit. CheckOnOk
    // compares with it as well.
    columnNumber_ = owner_.NextColumnNumber();
    cDerivedColumnDlg::FillCategoryList();
    cString heading(kGroupDialogTexts, kHeadingStart, GetAppResourceModule());
    cString number;
    number.FormatLong(columnNumber_);
    heading.Append(number);
    SetItemText(kHeading, heading.Text());
}

// The field just placed shows nothing yet; here it becomes the column.
void cNewDerivedColumnDlg::SaveColumn()
{
    cReportField report(field_);
    // The field id and class are set before the base method writes the number and the formula, so
    // the field is already a derived column by then.
    report.SetFieldId(0);
    report.SetClass(kReportDerivedColumn);
    cDerivedColumnDlg::SaveColumn();
    cString heading;
    GetItemText(kHeading, heading);
    // The heading is passed on even when the user has cleared it; whether a label is placed is
    // decided by the owner.
    owner_.AddHeadingLabel(field_, heading);
}

bool RunDerivedColumnDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field)
{
    cDerivedColumnDlg dialog(parent, owner, field);
    return dialog.RunWithFormula() == kCmdOk;
}

bool RunNewDerivedColumnDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field)
{
    cNewDerivedColumnDlg dialog(parent, owner, field);
    return dialog.RunWithFormula() == kCmdOk;
}
