// cColOptionsPageDlg: the options of a columnar report (template 31081),
// on top of the free-form report's option (box 140, empty values counted
// in summaries): box 100 prints the summaries only (a summary report), box
// 101 leaves a space before group summaries, box 103 marks a report
// converted from a stored one, spin edit 200 the space between columns
// (0 or more) and button 102 the list's default font. Nothing is written
// before OK.
#pragma once

#include "reports/FFOptionsDlg.h"

#include <memory>

class cColumnList;
class cFontDescriptor;

class cColOptionsPageDlg : public cFFOptionsDlg {
public:
    static constexpr uint16_t kTemplate = 31081;
    static constexpr uint16_t kSummaryReportBox = 100;
    static constexpr uint16_t kSpacingBandBox = 101;
    static constexpr uint16_t kFontButton = 102;
    static constexpr uint16_t kConvertedBox = 103;
    static constexpr uint16_t kSpacing = 200;

    cColOptionsPageDlg(cWindow* parent, cFFReportOptions& options, cColumnList& list);
    ~cColOptionsPageDlg() override;

    KS_CLASS_IDENTITY(cColOptionsPageDlg, cFFOptionsDlg)

protected:
    void Prepare() override;
    bool Accept() override;
    bool Command(uint16_t command, cObject* source) override;

private:
    cColumnList& list_;
    std::unique_ptr<cFontDescriptor> font_;
};

// Runs the options page on the report's options and columns; true after OK.
bool RunColOptionsPageDlg(cWindow* parent, cFFReportOptions& options, cColumnList& list);
