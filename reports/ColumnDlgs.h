// The dialogs that edit one property of a columnar report's column (width,
// display options, sort, alignment, break options, column number) and the
// list of columns to add or remove, and cColumnDialogs, the grid's editor
// that opens them. Each sets its controls from the column, runs, and
// writes back only when it ends with OK, answering 1 then (0 otherwise).
// A property that does not apply to pictures is refused for a picture
// column with a warning, and its dialog does not open.
#pragma once

#include "core/BaseDialog.h"
#include "core/Length.h"
#include "reports/ColRepGrid.h"

#include <cstdint>
#include <functional>
#include <memory>

class cColumnList;
class cColumnSpec;
class cFontDescriptor;
class cSamplePreviewPane;
class cEngineDatabase;

namespace coldlg {
inline constexpr uint16_t kWidthTemplate = 31070;
inline constexpr uint16_t kOptionsTemplate = 31072;
inline constexpr uint16_t kSortTemplate = 31075;
inline constexpr uint16_t kAlignTemplate = 31076;
inline constexpr uint16_t kBreaksTemplate = 31077;
inline constexpr uint16_t kColumnsTemplate = 31078;
inline constexpr uint16_t kNumberTemplate = 31082;
inline constexpr uint16_t kHeadingTemplate = 31073;
inline constexpr uint16_t kPreviewPlace = 300;
inline constexpr uint16_t kFontButton = 101;
inline constexpr uint16_t kRadioGroup = 10;
inline constexpr uint16_t kFirstRadio = 100;
inline constexpr uint16_t kValue = 200;
inline constexpr uint16_t kKeywordBox = 110;
inline constexpr uint16_t kColumnsList = 100;
inline constexpr double kNarrowestInches = 0.1;
inline constexpr double kWidestInches = 20.0;
}  // namespace coldlg

class cColWidthDlg : public cBaseDialog {
public:
    explicit cColWidthDlg(cWindow* parent);
    KS_CLASS_IDENTITY(cColWidthDlg, cBaseDialog)

    // The column's width mode and printed width; for "as designed" the
    // editor makes the width the grid column's.
    using cBaseDialog::Run;
    uint16_t Run(cColumnSpec& column);

    uint16_t Validate() override;
    void OnTextChanged(cEditField* field) override;
    void NoteFocusGained(cView* view) override;

private:
    cLength Typed() const;
};

// The heading and its font, shown in a preview as they will print.
class cColHeadingDlg : public cBaseDialog {
public:
    explicit cColHeadingDlg(cWindow* parent);
    KS_CLASS_IDENTITY(cColHeadingDlg, cBaseDialog)

    using cBaseDialog::Run;
    uint16_t Run(cColumnSpec& column);
    void OnTextChanged(cEditField* field) override;
    void ButtonPressed(cView* button) override;
    cSamplePreviewPane* GetPreview() const { return preview_; }

private:
    void ShowFont();

    cSamplePreviewPane* preview_ = nullptr;
    std::unique_ptr<cFontDescriptor> font_;
};

class cColOptionsDlg : public cBaseDialog {
public:
    explicit cColOptionsDlg(cWindow* parent);
    KS_CLASS_IDENTITY(cColOptionsDlg, cBaseDialog)
    using cBaseDialog::Run;
    uint16_t Run(cColumnSpec& column);
};

class cColSortDlg : public cBaseDialog {
public:
    explicit cColSortDlg(cWindow* parent);
    KS_CLASS_IDENTITY(cColSortDlg, cBaseDialog)
    using cBaseDialog::Run;
    uint16_t Run(cColumnSpec& column);
    void ButtonPressed(cView* button) override;
};

class cColAlignDlg : public cBaseDialog {
public:
    explicit cColAlignDlg(cWindow* parent);
    KS_CLASS_IDENTITY(cColAlignDlg, cBaseDialog)
    using cBaseDialog::Run;
    uint16_t Run(cColumnSpec& column);
};

class cColAttributesDlg : public cBaseDialog {
public:
    explicit cColAttributesDlg(cWindow* parent);
    KS_CLASS_IDENTITY(cColAttributesDlg, cBaseDialog)
    using cBaseDialog::Run;
    uint16_t Run(cColumnSpec& column);
};

class cColNumberDlg : public cBaseDialog {
public:
    // `taken` answers whether another column has the number.
    cColNumberDlg(cWindow* parent, std::function<bool(int16_t)> taken);
    KS_CLASS_IDENTITY(cColNumberDlg, cBaseDialog)
    using cBaseDialog::Run;
    uint16_t Run(int16_t& number);
    uint16_t Validate() override;

private:
    std::function<bool(int16_t)> taken_;
    int16_t opened_ = 0;
};

// Fields to add as columns: those no column shows yet.
class cAddColumnsDlg : public cBaseDialog {
public:
    cAddColumnsDlg(cWindow* parent, cEngineDatabase& database, cColumnList& list,
                   uint16_t templateId = coldlg::kColumnsTemplate);
    KS_CLASS_IDENTITY(cAddColumnsDlg, cBaseDialog)

    uint16_t Run() override;
    void OnListDoubleClick(cView* list) override;

protected:
    virtual void Init();
    virtual void Apply();
    cListBox& List() const;

    cEngineDatabase& database_;
    cColumnList& list_;
};

// Columns to remove; at least one stays.
class cRemoveColumnsDlg : public cAddColumnsDlg {
public:
    cRemoveColumnsDlg(cWindow* parent, cEngineDatabase& database, cColumnList& list);
    KS_CLASS_IDENTITY(cRemoveColumnsDlg, cAddColumnsDlg)
    uint16_t Validate() override;

protected:
    void Init() override;
    void Apply() override;
};

// The grid's editor: the dialog of each property on the column.
class cColumnDialogs : public cColRepGridOwner {
public:
    cColumnDialogs(cWindow* parent, cColumnList& list, std::function<void()> modified,
                   std::function<void()> moved = {});
    bool EditColumnProperty(int16_t property, cColumnSpec& column) override;
    void ColumnsMoved() override;
    void MarkModified() override;

private:
    bool RefusedForPicture(const cColumnSpec& column, uint16_t message) const;

    cWindow* parent_;
    cColumnList& list_;
    std::function<void()> modified_;
    std::function<void()> moved_;
};
