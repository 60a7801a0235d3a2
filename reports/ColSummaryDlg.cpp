// The summary dialog of a columnar report's column.
#include "reports/ColSummaryDlg.h"

#include "controls/OwnerDrawLists.h"
#include "core/FontDescChooser.h"
#include "documents/DocumentServices.h"
#include "core/FontRegistry.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/Port.h"
#include "reports/ColumnList.h"
#include "reports/SamplePreviewPane.h"

namespace {

// Lets the user switch a column's summaries on and off and edit their labels and fonts, working on
// copies until OK. The constructor fills the copies from the column; RunOnColumn shows the first
// kind, runs the dialog and has WriteBack store the result. In between, shown_ is the index of the
// kind whose label is in the edit, or -1 for none, and the handlers go through it. Indexes run
// from 0 to 6 within the set, and KindOf turns them into the column's kind numbers.
constexpr int16_t kTexts = 7004;
constexpr uint16_t kKindNames = 100;
constexpr uint16_t kGroupCaption = 2006, kReportCaption = 2005;
constexpr int16_t kSampleTexts = 7006;
constexpr int32_t kBoxSize = 9;
constexpr int16_t kBoxRoom = 14;

}  // namespace

// ---- The list's items ------------------------------------------------------------

cColSummaryItem::cColSummaryItem(const char* text, int entry, bool on)
    : cOwnerDrawStrObject(text), entry_(entry), on_(on)
{
}

void cColSummaryItem::Draw(cPort& port, const cRect& rect, int16_t indent)
{
    // Centres the box in the row: with a row from 0 to 19 the top is (19 - 9) / 2 = 5 and the
    // bottom 14.
    const int32_t top = rect.top + (rect.bottom - rect.top - kBoxSize) / 2;
    const cRect box{rect.left + 2, top, rect.left + 2 + kBoxSize, top + kBoxSize};
    port.FillRect(box, cColor(0xFFFFFF));
    port.MoveTo(box.left, box.top);
    for (const cPoint corner : {cPoint{box.right, box.top}, cPoint{box.right, box.bottom}, cPoint{box.left, box.bottom},
                                cPoint{box.left, box.top}})
        port.LineTo(corner.x, corner.y);
    if (on_) {
        port.MoveTo(box.left + 2, box.top + 4);
        port.LineTo(box.left + 4, box.bottom - 2);
        port.LineTo(box.right - 2, box.top + 2);
    }
    // The box ends 11 pixels from the left edge, so an indent raised by 14 keeps the text clear of
    // it.
    cOwnerDrawStrObject::Draw(port, rect, int16_t(indent + kBoxRoom));
}

cString SummarySampleText(const cColumnSpec& column, int kind)
{
    // The format type wins over the field type; -1 stands for neither being set.
    int16_t type = column.formatType ? column.formatType : column.fieldType ? column.fieldType : int16_t(-1);
    // Both sets share one meaning per place: report kind 9 and group kind 2 both give 2.
    const int set = kind % kGroupSummaryKinds;
    const bool count = set == 2;
    const bool spread = set == 0 || set == 5 || set == 6;
    // Text columns have no figure of their own to show, so they take the number sample, as place 2
    // does for any column. Places 0, 5 and 6 take it too, except that money keeps its own sample.
    if (count || (spread && type != kColumnTypeMoney) || IsTextColumnType(type))
        type = kColumnTypeNumber;
    cString sample(kSampleTexts, uint16_t(type));
    if (count) {
        const std::string text = sample.Bytes();
        // Cuts the decimals, so "1234.50" would become "1234". Without a point, find gives npos
        // and substr keeps the whole text.
        sample = cString(text.substr(0, text.find('.')).c_str());
    }
    return sample;
}

// ---- The dialog -------------------------------------------------------------------

cColSummaryDlg::cColSummaryDlg(cWindow* parent, cColumnSpec& column, bool reportSet, int first)
    : cBaseDialog(parent, 1), column_(column), reportSet_(reportSet), first_(first % kGroupSummaryKinds)
{
    LoadTemplate(colsum::kTemplate);
    SetTitle(cString(kTexts, reportSet ? kReportCaption : kGroupCaption).Text());
    // The template item only marks the place: it is hidden and the preview pane takes over its
    // frame.
    if (cView* place = FindItem(colsum::kPreview)) {
        place->Hide();
        preview_ = new cSamplePreviewPane(place->GetEnclosure(), place->GetFrame());
        preview_->SetBlank(true);
    }
    cFontRegistry* registry = column.GetOwner() ? &column.GetOwner()->GetFontRegistry() : nullptr;
    auto* list = dynamic_cast<cOwnerDrawItemList*>(FindItem(colsum::kKinds));
    for (int i = 0; i < colsum::kSetSize; ++i) {
        const int kind = KindOf(i);
        // Copies the kind's own font, or builds one from the column's default font when it has
        // none. The dialog edits these copies, so Cancel has nothing to undo.
        const auto copy = [&](const cFontDescriptor* own) {
            return own ? std::make_unique<cFontDescriptor>(*own)
                       : std::make_unique<cFontDescriptor>(column.GetDefaultFont(), registry);
        };
        labelFonts_[size_t(i)] = copy(column.GetSummaryLabelFontDescriptor(kind));
        valueFonts_[size_t(i)] = copy(column.GetSummaryValueFontDescriptor(kind));
        column.GetSummaryLabel(kind, labels_[size_t(i)]);
        items_[size_t(i)] = new cColSummaryItem(cString(kTexts, uint16_t(kKindNames + kind)).Text(), kind,
                                                column.Prints(kind));
        if (list)
            list->AddItem(items_[size_t(i)]);
    }
    // first_ was reduced to a place in the set by the constructor, so kind 9 selects row 2.
    if (list)
        list->SetSelection(first_);
}

// Defined here because the header only forward-declares cFontDescriptor, and destroying the
// unique_ptr members needs the complete type.
cColSummaryDlg::~cColSummaryDlg() = default;

uint16_t cColSummaryDlg::RunOnColumn()
{
    // Fills the edit, the boxes and the preview for the first kind before the dialog opens.
    ShowSelected();
    if (cBaseDialog::Run() != 2)
        return 0;
    WriteBack();
    return 1;
}

void cColSummaryDlg::ShowSelected()
{
    auto* list = dynamic_cast<cOwnerDrawItemList*>(FindItem(colsum::kKinds));
    // The typed label must be saved under the old kind before shown_ moves; afterwards it would be
    // lost or land on the wrong kind. On the first call shown_ is -1 and nothing is read.
    if (shown_ >= 0)
        GetItemText(colsum::kLabel, labels_[size_t(shown_)]);
    const int32_t selected = list ? list->GetSelection() : -1;
    shown_ = selected >= 0 && selected < colsum::kSetSize ? int(selected) : -1;
    if (shown_ >= 0)
        SetItemText(colsum::kLabel, labels_[size_t(shown_)].Text());
    UpdateControls();
}

void cColSummaryDlg::UpdateControls()
{
    // With no kind shown, everything is disabled and the preview is blank; with a kind that is
    // off, only the print box stays enabled.
    const bool on = shown_ >= 0 && items_[size_t(shown_)]->IsOn();
    for (const uint16_t id : {colsum::kLabel, colsum::kLabelFont, colsum::kValueFont})
        EnableItem(id, on ? 1 : 0);
    EnableItem(colsum::kPrints, shown_ >= 0 ? 1 : 0);
    SetItemCheck(colsum::kPrints, on ? 1 : 0);
    ShowPreview();
}

void cColSummaryDlg::ShowPreview()
{
    if (!preview_)
        return;
    if (shown_ < 0 || !items_[size_t(shown_)]->IsOn()) {
        preview_->SetBlank(true);
        preview_->Redraw();
        return;
    }
    const size_t i = size_t(shown_);
    cString label;
    // Reads the edit and not labels_, which is brought up to date only when the selection changes
    // or on OK, so the preview follows the typing.
    GetItemText(colsum::kLabel, label);
    preview_->SetPieceFontAndText(0, *labelFonts_[i]->MakeFont(), label.Text());
    preview_->SetPieceColour(0, labelFonts_[i]->GetColor());
    preview_->SetPieceFontAndText(1, *valueFonts_[i]->MakeFont(), SummarySampleText(column_, KindOf(shown_)).Text());
    preview_->SetPieceColour(1, valueFonts_[i]->GetColor());
    preview_->Redraw();
}

void cColSummaryDlg::Toggle()
{
    if (shown_ < 0)
        return;
    cColSummaryItem& item = *items_[size_t(shown_)];
    item.SetOn(!item.IsOn());
    // A kind turned on again starts from the default label.
    if (item.IsOn() && labels_[size_t(shown_)].IsEmpty()) {
        column_.GetSummaryLabel(KindOf(shown_), labels_[size_t(shown_)]);
        SetItemText(colsum::kLabel, labels_[size_t(shown_)].Text());
    }
    if (auto* list = dynamic_cast<cOwnerDrawItemList*>(FindItem(colsum::kKinds)))
        list->Redraw(1);
    // Also sets the print box, which keeps it in step when the change came from a double click.
    UpdateControls();
}

void cColSummaryDlg::OnListNotify(cView* list)
{
    if (list == FindItem(colsum::kKinds))
        ShowSelected();
}

void cColSummaryDlg::OnListDoubleClick(cView* list)
{
    if (list != FindItem(colsum::kKinds))
        return;
    // Makes the clicked kind the shown one first, since Toggle acts on shown_ and could otherwise
    // turn the previous kind.
    ShowSelected();
    Toggle();
}

void cColSummaryDlg::OnTextChanged(cEditField* field)
{
    if (field && field->GetId() == colsum::kLabel)
        ShowPreview();
}

uint16_t cColSummaryDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case colsum::kPrints:
        // The box has turned itself; the kind follows it (once, however
        // often the box reports).
        if (shown_ >= 0 && (IsItemChecked(colsum::kPrints) != 0) != items_[size_t(shown_)]->IsOn())
            Toggle();
        return 1;
    case colsum::kLabelFont:
    case colsum::kValueFont: {
        if (shown_ < 0)
            return 1;
        const bool label = command == colsum::kLabelFont;
        // A reference to the dialog's working copy, so the chosen font shows in the preview at
        // once but reaches the column only through WriteBack.
        cFontDescriptor& font = label ? *labelFonts_[size_t(shown_)] : *valueFonts_[size_t(shown_)];
        cFontDescChooser chooser(GetWindow(), nullptr, font);
        if (DocumentServices().ChooseFont(nullptr, chooser))
            ShowPreview();
        return 1;
    }
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

void cColSummaryDlg::WriteBack()
{
    // The label still in the edit has not been stored yet, because ShowSelected does that only
    // when it runs again.
    if (shown_ >= 0)
        GetItemText(colsum::kLabel, labels_[size_t(shown_)]);
    for (int i = 0; i < colsum::kSetSize; ++i) {
        // Only the seven kinds of this set are written; in the report set index 2 is kind 9, and
        // kinds 0 to 6 stay as they were.
        const int kind = KindOf(i);
        const bool on = items_[size_t(i)]->IsOn();
        column_.summaryFlags[size_t(kind)] = on ? 1 : 0;
        if (on) {
            // A label equal to the default one stays the default.
            const cString standard{int16_t(kColumnSummaryLabelGroup), uint16_t(kind)};
            column_.summaryLabels[size_t(kind)] =
                cPersistentString(labels_[size_t(i)] == standard ? cString() : labels_[size_t(i)]);
            column_.CopySummaryLabelFont(kind, *labelFonts_[size_t(i)]);
            column_.CopySummaryValueFont(kind, *valueFonts_[size_t(i)]);
        } else {
            column_.summaryLabels[size_t(kind)] = cPersistentString();
            column_.SetSummaryLabelFont(kind, column_.GetDefaultFont());
            column_.SetSummaryValueFont(kind, column_.GetDefaultFont());
        }
    }
}
