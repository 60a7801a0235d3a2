// The report view as a print document.
#include "reports/FFRepDoc.h"

#include "engine/EngineSession.h"
#include "engine/ReportSortSpec.h"
#include "engine/ResultSet.h"
#include "reports/DerivedPlanner.h"
#include "reports/EngineReportSource.h"
#include "reports/ReportBuild.h"
#include "reports/ReportCallbacks.h"
#include "reports/ReportPrinting.h"
#include "reports/SavedFFReport.h"

cFFRepDoc::cFFRepDoc(cMeridianDoc* parent, cEngineSession& session, cSavedFFReport& report,
                     std::vector<cReportItem> items)
    : cMeridianDoc(parent, &session), session_(session), report_(report), items_(std::move(items))
{
}

cFFRepDoc::~cFFRepDoc()
{
    EndPrinting();
}

cPrinterInfo* cFFRepDoc::GetPrinterInfo() const
{
    return &report_.GetPrinterInfo();
}

uint16_t cFFRepDoc::BeginPrinting(uint16_t, const cRect& page)
{
    EndPrinting();
    callbacks_ = std::make_unique<cReportHandlerScope>(session_, *this);
    sort_ = std::make_unique<cReportSortSpec>(&session_);
    BuildSortSpec(report_.GetColumns(), *sort_);
    set_ = session_.NewResultSet(report_.GetSpec(), sort_.get());
    source_ = std::make_unique<cEngineReportSource>(session_, *set_);
    run_ = std::make_unique<cReportRun>(*source_, BuildRunParts(report_.GetParts(), items_),
                                        BuildSortFields(report_.GetColumns()), page.bottom - page.top,
                                        report_.GetOptions().countEmptyValues != 0);
    if (run_->Begin())
        return 1;
    EndPrinting();
    return 0;
}

uint16_t cFFRepDoc::GetPageCount(const cRect&, int32_t& across, int32_t& down)
{
    // Pages are laid out as they are asked for: PreparePage tells the end.
    across = 1;
    down = 0;
    return 0;
}

void cFFRepDoc::PreparePage(uint16_t, uint16_t row, uint16_t, uint16_t&, uint16_t& stopDown)
{
    if (!run_ || !run_->PreparePage(row))
        stopDown = 1;
}

void cFFRepDoc::PrintPage(cPort& port, uint16_t, uint16_t row)
{
    if (!run_)
        return;
    cPortPageDrawer drawer(port, cPoint{});
    run_->PrintPage(row, drawer);
}

void cFFRepDoc::EndPrinting()
{
    run_.reset();
    source_.reset();
    set_.reset();
    sort_.reset();
    callbacks_.reset();
}

int16_t cFFRepDoc::OnRplrf(int16_t, int16_t)
{
    return 0;
}

uint16_t cFFRepDoc::OnPreReport(cEngineRecord&)
{
    return 0;
}

uint16_t cFFRepDoc::OnAggrCell(eng::SessionNumber, int16_t, uint16_t, int16_t, int16_t, int16_t, int16_t, uint16_t,
                               double* value)
{
    // An empty text: the first word of the result is 0.
    if (value)
        *value = 0;
    return kResultEmpty;
}
