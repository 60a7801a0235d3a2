// cColSummaryDlg: the summaries of one set of a columnar report's column
// (template 31074): the group set (kinds 0-6) or the report set (7-13).
// List 100 holds one item per kind of the set (cColSummaryItem), its mark
// on while the column prints that summary; box 104 turns the selected
// kind's mark on and off, as a double click on its item does. While a
// kind's mark is on, its label (edit 200) and its label and value fonts
// (buttons 101, 102) can be changed, and the preview shows the label and a
// sample value in those fonts. Nothing reaches the column before OK; then a
// kind that is on keeps its label and fonts, and one that is off loses them
// (empty label, the column's default font).
#pragma once

#include "controls/OwnerDrawItems.h"
#include "core/BaseDialog.h"

#include <array>
#include <cstdint>
#include <memory>

class cColumnSpec;
class cFontDescriptor;
class cSamplePreviewPane;

namespace colsum {
inline constexpr uint16_t kTemplate = 31074;
inline constexpr uint16_t kKinds = 100;
inline constexpr uint16_t kLabelFont = 101;
inline constexpr uint16_t kValueFont = 102;
inline constexpr uint16_t kPrints = 104;
inline constexpr uint16_t kLabel = 200;
inline constexpr uint16_t kPreview = 300;
inline constexpr int kSetSize = 7;
}  // namespace colsum

// A kind of the set in the list: its name after a box, ticked while on.
class cColSummaryItem : public cOwnerDrawStrObject {
public:
    cColSummaryItem(const char* text, int entry, bool on);

    KS_CLASS_IDENTITY(cColSummaryItem, cOwnerDrawStrObject)

    int GetEntry() const { return entry_; }
    bool IsOn() const { return on_; }
    void SetOn(bool on) { on_ = on; }
    void Draw(cPort& port, const cRect& rect, int16_t indent) override;

private:
    int entry_;
    bool on_;
};

// The sample figure a summary kind shows for a column of the type.
cString SummarySampleText(const cColumnSpec& column, int kind);

class cColSummaryDlg : public cBaseDialog {
public:
    // `reportSet` picks kinds 7-13; `first` is the kind selected first.
    cColSummaryDlg(cWindow* parent, cColumnSpec& column, bool reportSet, int first);
    ~cColSummaryDlg() override;

    KS_CLASS_IDENTITY(cColSummaryDlg, cBaseDialog)

    // 1 after OK, the column changed; 0 otherwise.
    using cBaseDialog::Run;
    uint16_t RunOnColumn();

    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;
    void OnTextChanged(cEditField* field) override;
    // The print box turns the selected kind on or off; the font buttons
    // choose its fonts.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    cSamplePreviewPane* GetPreview() const { return preview_; }
    cColSummaryItem* ItemAt(int index) const { return items_[size_t(index)]; }

private:
    int KindOf(int index) const { return index + (reportSet_ ? colsum::kSetSize : 0); }
    // The shown kind's label taken from the edit, then the selected one shown.
    void ShowSelected();
    void ShowPreview();
    void UpdateControls();
    void Toggle();
    void WriteBack();

    cColumnSpec& column_;
    bool reportSet_;
    int first_;
    int shown_ = -1;
    cSamplePreviewPane* preview_ = nullptr;
    std::array<cColSummaryItem*, colsum::kSetSize> items_{};
    std::array<cString, colsum::kSetSize> labels_;
    std::array<std::unique_ptr<cFontDescriptor>, colsum::kSetSize> labelFonts_;
    std::array<std::unique_ptr<cFontDescriptor>, colsum::kSetSize> valueFonts_;
};
