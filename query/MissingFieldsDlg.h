// cMissingFieldsDlg: tells the user which fields a spec has entries for
// that the form lacks, and lets the user switch to a form that shows them
// (end code 5) or stay on this one (3).
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"

#include <vector>

class cMissingFieldsDlg : public cBaseDialog {
public:
    cMissingFieldsDlg(cWindow* parent, const std::vector<cString>& names);

    KS_CLASS_IDENTITY(cMissingFieldsDlg, cBaseDialog)

    // Lists the names, then runs; the end code.
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

private:
    const std::vector<cString>& names_;
};
