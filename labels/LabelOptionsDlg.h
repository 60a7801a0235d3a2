// cLabelOptionsDlg: how a label run fills its sheets: the copies of each
// label, the print order (down each column or across each row) and the
// label of the first sheet at which printing starts, so that a partly used
// sheet can be finished. The numbered sheet shows the same choices and
// takes a double-clicked label as the start and a click on the start label
// as a switch of the order. The copies and order are the definition's
// geometry's, the start the manager's print settings; OK writes them,
// Cancel leaves them. A start beyond the sheet opens as 1; copies under 1
// are taken as 1.
#pragma once

#include "core/BaseDialog.h"

#include <cstdint>

class cOptionsLabelPreviewArea;
class cSavedLabel;
struct cLabelPrintSettings;

class cLabelOptionsDlg : public cBaseDialog {
public:
    enum : uint16_t {
        kTemplate = 30960,
        kPreview = 100,
        kCopies = 110,
        kStart = 120,
        kNumbers = 130,
        kOrderGroup = 150,
        kDownFirst = 160,
        kAcrossFirst = 170,
    };

    cLabelOptionsDlg(cWindow* owner, cSavedLabel& label, cLabelPrintSettings& settings);

    KS_CLASS_IDENTITY(cLabelOptionsDlg, cBaseDialog)

    uint16_t Execute() override;
    void Setup();
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    uint16_t Validate() override;

    uint16_t GetStart() const { return start_; }
    uint16_t GetOrder() const { return order_; }
    cOptionsLabelPreviewArea& GetPreview() const { return *preview_; }

private:
    void OrderChosen(uint16_t order);
    void PreviewChanged();
    void StartTyped();

    cSavedLabel& label_;
    cLabelPrintSettings& settings_;
    cOptionsLabelPreviewArea* preview_ = nullptr;
    uint16_t start_;
    uint16_t order_;
};
