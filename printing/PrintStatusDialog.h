// cPrintStatusDialog: the box a print run shows while pages go to the
// printer: the document's name, the number of the page being printed and
// Cancel. Cancel only marks the box; the print engine's abort check sees
// the mark before the next page, so the page being printed is finished.
#pragma once

#include "platform/ksscl/PrintEngine.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cPrintStatusDialog : public cProgressDialog {
public:
    // `title` and `page` are the patterns of the two lines, with %1 for the
    // document's name and the page number.
    cPrintStatusDialog(const cString& documentName, const cString& title, const cString& page);

    KS_CLASS_IDENTITY(cPrintStatusDialog, cProgressDialog)

    void Show() override;
    // Command 3 (Cancel) cancels; answers whether it was handled.
    uint16_t DoCommand(uint16_t command);
    void Cancel() override;

    const cString& GetTitleLine() const { return titleLine_; }
    const cString& GetPageLine() const { return pageLine_; }

protected:
    void ShowNumber(int32_t number) override;

private:
    cString documentName_;
    cString titlePattern_;
    cString pagePattern_;
    cString titleLine_;
    cString pageLine_;
};
