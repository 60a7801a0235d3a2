// cPrintStatusDialog: the box a print run shows while pages go to the
// printer (template 33000): the document's name (item 101), the number of
// the page being printed (item 100) and Cancel. The template's texts of the
// two lines are the patterns, with %1 for the name and the number. Cancel
// only marks the box; the print engine's abort check sees the mark before
// the next page, so the page being printed is finished.
#pragma once

#include "platform/ksscl/PrintEngine.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cBaseDialog;
class cWindow;

class cPrintStatusDialog : public cProgressDialog {
public:
    cPrintStatusDialog(cWindow* owner, const cString& documentName);
    ~cPrintStatusDialog() override;

    KS_CLASS_IDENTITY(cPrintStatusDialog, cProgressDialog)

    // Builds the box from its template and puts it on the screen.
    void Show() override;
    // Command 3 (Cancel) cancels; answers whether it was handled.
    uint16_t DoCommand(uint16_t command);
    void Cancel() override;

    const cString& GetTitleLine() const { return titleLine_; }
    const cString& GetPageLine() const { return pageLine_; }
    // The box on the screen, once shown.
    cBaseDialog* GetBox() const;

protected:
    void ShowNumber(int32_t number) override;

private:
    class cBox;
    void SetPageLine(const cString& text);

    cWindow* owner_;
    cString documentName_;
    cString pagePattern_;
    cString titleLine_;
    cString pageLine_;
    std::unique_ptr<cBox> box_;
};
