// Report pages on a drawing port (a print job's page, a preview, a
// picture), and a whole report printed through the print core, into the
// setup's printer or its PDF file.
#pragma once

#include "reports/ReportRun.h"

#include <cstdint>

class cPort;
class cPrintSetup;
class cProgressDialog;

class cPortPageDrawer : public cReportPageDrawer {
public:
    // `origin` is where the page's top left corner lies on the port.
    cPortPageDrawer(cPort& port, cPoint origin) : port_(port), origin_(origin) {}

    void DrawText(const cRect& rect, const cString& text, bool alignRight) override;
    // Moves the objects onto the page, draws the slice, and moves them back.
    void DrawObjects(cGraphicList& objects, int32_t top, const cRect& slice) override;

private:
    cPort& port_;
    cPoint origin_;
};

// Prints every page of the run as one document; the number of pages.
// Cancel in the progress dialog ends after the page being printed.
int32_t PrintReport(cReportRun& run, const cPrintSetup& setup, const cString& name, cPoint origin,
                    cProgressDialog* progress = nullptr);
