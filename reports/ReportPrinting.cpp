// Report pages drawn on a port and printed through the print engine.
#include "reports/ReportPrinting.h"

#include "layout/GraphicList.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/PrintEngine.h"
#include "platform/kssclutl/Exception.h"
#include "platform/win/Constants.h"

// Shifts page coordinates by the drawer's origin and hands texts and graphic objects to the port.
// PrintReport builds such a drawer for each engine page and lets the run draw through it, until
// PreparePage finds no further page.
void cPortPageDrawer::DrawText(const cRect& rect, const cString& text, bool alignRight)
{
    cRect at{rect.left + origin_.x, rect.top + origin_.y, rect.right + origin_.x, rect.bottom + origin_.y};
    port_.DrawText(text.Text(), at, uint16_t(DT_SINGLELINE | (alignRight ? DT_RIGHT : 0)));
}

void cPortPageDrawer::DrawObjects(cGraphicList& objects, int32_t top, const cRect& slice)
{
    const cPoint at{origin_.x, origin_.y + top};
    const cRect area{slice.left + at.x, slice.top + at.y, slice.right + at.x, slice.bottom + at.y};
    objects.OffsetBy(at);
    // Moves the shared objects back even when Draw throws; otherwise the next page would start
    // from shifted positions.
    struct cBack {
        cGraphicList& objects;
        cPoint at;
        ~cBack() { objects.OffsetBy({-at.x, -at.y}); }
    } back{objects, at};
    const cPortState state(port_);
    port_.SetClipRect(area);
    objects.Draw(port_, area);
}

int32_t PrintReport(cReportRun& run, const cPrintSetup& setup, const cString& name, cPoint origin,
                    cProgressDialog* progress)
{
    cPrintEngine engine(setup);
    engine.SetProgress(progress);
    engine.StartDocument(name);
    int32_t printed = 0;
    try {
        for (int32_t page = 1; run.PreparePage(page); ++page) {
            engine.StartPage();
            cPortPageDrawer drawer(engine.GetPort(), origin);
            run.PrintPage(page, drawer);
            engine.EndPage();
            // Set only after EndPage, so a cancel thrown during page 3 returns 2. EndDocument
            // still runs then.
            printed = page;
        }
    } catch (const cPrintCancelledException&) {
    }
    engine.EndDocument();
    return printed;
}
