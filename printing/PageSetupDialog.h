// cPageSetupDialog: the page setup dialog of template 33010: orientation,
// paper size and bin of the printer, and the four margins in the user's
// length unit. Every change goes to a working copy of the printer
// information; OK takes the margins when they leave room on the paper
// (else message 8020/10 and the dialog stays open) and hands the working
// copy to the caller's information. Cancel leaves it untouched.
//
// A margin field whose text is no length, or is longer than the paper
// (width for left and right, height for top and bottom), is put back to
// the working copy's margin, which is then used. The page's picture
// beside the orientation buttons shows the orientation chosen.
#pragma once

#include "core/BaseDialog.h"
#include "printing/PrinterInfo.h"

#include <array>
#include <cstdint>
#include <vector>

class cPageSetupDialog : public cBaseDialog {
public:
    cPageSetupDialog(cWindow* owner, cPrinterInfo& info);

    KS_CLASS_IDENTITY(cPageSetupDialog, cBaseDialog)

    // Fills the controls from the working copy.
    uint16_t Prepare();
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    uint16_t Validate() override;
    void OnListNotify(cView* list) override;

    const cPrinterInfo& GetWorkingCopy() const { return working_; }
    // The page pictures (bitmaps 1010 and 1020), one shown as the
    // orientation is.
    cView* GetPortraitPicture() const { return portrait_; }
    cView* GetLandscapePicture() const { return landscape_; }

private:
    void MakePictures();
    void ShowPicture(bool landscape);
    void ShowMargins(const std::array<cLength, 4>& margins);
    void TakeListChoice(uint16_t list);

    cPrinterInfo& info_;
    cPrinterInfo working_;
    std::vector<uint16_t> paperCodes_;
    std::vector<uint16_t> binCodes_;
    cView* portrait_ = nullptr;  // views of the dialog's window
    cView* landscape_ = nullptr;
};
