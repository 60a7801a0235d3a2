// cMissingFieldsDlg: tells the user which fields a spec has entries for
// that the form lacks, and lets the user switch to a form that shows them
// (end code 5) or stay on this one (3). cMissingFieldsFromFormDlg says the
// same of a layout the user picked: switch to a form that shows them (5),
// stay on the form shown (3), or take the picked one all the same (2).
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

class cMissingFieldsDlg : public cBaseDialog {
public:
    cMissingFieldsDlg(cWindow* parent, const std::vector<cString>& names);

    KS_CLASS_IDENTITY(cMissingFieldsDlg, cBaseDialog)

    // Lists the names, then runs; the end code.
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

protected:
    cMissingFieldsDlg(cWindow* parent, const std::vector<cString>& names, uint16_t templateNumber);

private:
    const std::vector<cString>& names_;
};

class cMissingFieldsFromFormDlg : public cMissingFieldsDlg {
public:
    cMissingFieldsFromFormDlg(cWindow* parent, const std::vector<cString>& names);

    KS_CLASS_IDENTITY(cMissingFieldsFromFormDlg, cMissingFieldsDlg)
};
