// The columnar report's options page.
#include "reports/ColOptionsPageDlg.h"

#include "controls/SpinEdits.h"
#include "core/FontDescChooser.h"
#include "documents/DocumentServices.h"
#include "core/FontRegistry.h"
#include "platform/ksscl/Constants.h"
#include "reports/ColumnList.h"

namespace {

// Moves a columnar report's options between a dialog page and the column list. Prepare fills the
// controls and makes a font descriptor from the list's default font, Command lets the user change
// that descriptor, and Accept writes the values back. If the spacing control is absent or of
// another kind, SpacingSpin gives null and the spacing is left alone.
cLengthSpinEditControl* SpacingSpin(const cDirector& dialog)
{
    return dynamic_cast<cLengthSpinEditControl*>(dialog.FindItem(cColOptionsPageDlg::kSpacing));
}

}  // namespace

cColOptionsPageDlg::cColOptionsPageDlg(cWindow* parent, cFFReportOptions& options, cColumnList& list)
    : cFFOptionsDlg(parent, options, kTemplate), list_(list)
{
}

cColOptionsPageDlg::~cColOptionsPageDlg() = default;

void cColOptionsPageDlg::Prepare()
{
    LoadControls();
    // Any mode other than a record report checks the box, while Accept stores one of just two
    // modes.
    SetItemCheck(kSummaryReportBox, list_.reportMode != kRecordReport ? 1 : 0);
    SetItemCheck(kSpacingBandBox, list_.listOption1 != 0 ? 1 : 0);
    SetItemCheck(kConvertedBox, list_.converted != 0 ? 1 : 0);
    if (cLengthSpinEditControl* spin = SpacingSpin(*this)) {
        spin->SetRange(0.0, cLength(20.0).InCurrentUnit(), spin->GetStep());
        spin->SetValue(list_.columnSpacing.InCurrentUnit());
    }
    font_ = std::make_unique<cFontDescriptor>(list_.GetFontRegistry().GetDefaultFont(), &list_.GetFontRegistry());
}

bool cColOptionsPageDlg::Command(uint16_t command, cObject*)
{
    if (command != kFontButton || !font_)
        return false;
    // The chooser works on the page's own descriptor; the registry's default changes only in
    // Accept.
    cFontDescChooser chooser(GetWindow(), nullptr, *font_);
    DocumentServices().ChooseFont(nullptr, chooser);
    return true;
}

bool cColOptionsPageDlg::Accept()
{
    StoreControls();
    list_.reportMode = IsItemChecked(kSummaryReportBox) ? kSummaryReport : kRecordReport;
    list_.listOption1 = IsItemChecked(kSpacingBandBox) ? 1 : 0;
    list_.converted = IsItemChecked(kConvertedBox) ? 1 : 0;
    // Spacing passes through the current unit both ways, and a negative entry is stored as 0.
    if (const cLengthSpinEditControl* spin = SpacingSpin(*this))
        list_.columnSpacing = LengthFromCurrentUnit(std::max(spin->GetValue(), 0.0), kAxisHorizontal);
    if (font_)
        if (const cRegisteredFont* font = font_->GetFont())
            list_.GetFontRegistry().SetDefaultFont(*font);
    return true;
}

bool RunColOptionsPageDlg(cWindow* parent, cFFReportOptions& options, cColumnList& list)
{
    cColOptionsPageDlg dialog(parent, options, list);
    return dialog.Run() == kCmdOk;
}
