// The options dialogs of the spec documents. cRetrieveOptionsDlg: the two
// options of a retrieve spec: whether the records that match are found or
// those that do not, and whether a record matches when every entry does or
// when any does. cUpdateOptionsDlg: which form-program steps a mass update
// runs on each record. OK stores the options and ends with 2; Cancel
// stores nothing.
#pragma once

#include "core/BaseDialog.h"

class cRetrieveSpec;
class cUpdateSpec;

class cRetrieveOptionsDlg : public cBaseDialog {
public:
    cRetrieveOptionsDlg(cWindow* parent, cRetrieveSpec& spec);

    KS_CLASS_IDENTITY(cRetrieveOptionsDlg, cBaseDialog)

    // The buttons show the spec's options first.
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

private:
    cRetrieveSpec& spec_;
};

class cUpdateOptionsDlg : public cBaseDialog {
public:
    cUpdateOptionsDlg(cWindow* parent, cUpdateSpec& spec);

    KS_CLASS_IDENTITY(cUpdateOptionsDlg, cBaseDialog)

    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

private:
    cUpdateSpec& spec_;
};
