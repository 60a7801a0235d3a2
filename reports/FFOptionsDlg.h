// cFFOptionsDlg: the options of a free-form report (template 31890): box
// 140 says whether empty values count in the report's summaries (option
// word 1 of the options record). The record is written only on OK, and
// then from the box as it stands.
#pragma once

#include "reports/ReportDialog.h"

class cFFReportOptions;

class cFFOptionsDlg : public cReportDialog {
public:
    static constexpr uint16_t kTemplate = 31890;
    static constexpr uint16_t kCountEmptyBox = 140;

    cFFOptionsDlg(cWindow* parent, cFFReportOptions& options, uint16_t templateNumber = kTemplate);

    KS_CLASS_IDENTITY(cFFOptionsDlg, cReportDialog)

    // A nonzero option word checks the box; otherwise the box stays as the
    // template has it.
    void LoadControls();
    void StoreControls();

protected:
    void Prepare() override { LoadControls(); }
    bool Accept() override;

private:
    cFFReportOptions& options_;
};

// Runs the options dialog on the record; true after OK.
bool RunFFOptionsDlg(cWindow* parent, cFFReportOptions& options);
