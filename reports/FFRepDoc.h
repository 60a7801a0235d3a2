// cFFRepDoc: the view of a running free-form report, the print document
// the print manager drives. BeginPrinting runs the definition's retrieve
// and sort on the session and begins the run on the page's height; pages
// are laid out as the manager asks for them (it learns the end from
// PreparePage) and drawn through a page drawer on the manager's port; the
// run ends with EndPrinting. While a run lives, the view is the receiver
// of its session's report callbacks, on top of the session's stack.
#pragma once

#include "documents/MeridianDoc.h"
#include "engine/ReportHandler.h"
#include "reports/ReportRun.h"

#include <memory>
#include <vector>

class cEngineReportSource;
class cReportHandlerScope;
class cReportSortSpec;
class cResultSet;
class cSavedFFReport;

class cFFRepDoc : public cMeridianDoc, public cReportHandler {
public:
    // `items` are the report's layout items in layout coordinates.
    cFFRepDoc(cMeridianDoc* parent, cEngineSession& session, cSavedFFReport& report, std::vector<cReportItem> items);
    ~cFFRepDoc() override;

    void CloseDocument() override {}
    cPrinterInfo* GetPrinterInfo() const override;
    uint16_t BeginPrinting(uint16_t choice, const cRect& page) override;
    uint16_t GetPageCount(const cRect& page, int32_t& across, int32_t& down) override;
    void PreparePage(uint16_t column, uint16_t row, uint16_t preview, uint16_t& stopAcross,
                     uint16_t& stopDown) override;
    void PrintPage(cPort& port, uint16_t column, uint16_t row) override;
    void EndPrinting() override;

    // The report callbacks; the run's columns are the report's own, so the
    // engine's lookups find nothing here.
    int16_t OnRplrf(int16_t column, int16_t field) override;
    uint16_t OnPreReport(cEngineRecord& record) override;
    uint16_t OnAggrCell(eng::SessionNumber sn, int16_t target, uint16_t code, int16_t sourceDerived,
                        int16_t sourceField, int16_t groupDerived, int16_t groupField, uint16_t threshold,
                        double* value) override;

    cReportRun* GetRun() const { return run_.get(); }

private:
    cEngineSession& session_;
    cSavedFFReport& report_;
    std::vector<cReportItem> items_;
    std::unique_ptr<cReportHandlerScope> callbacks_;
    std::unique_ptr<cReportSortSpec> sort_;
    std::unique_ptr<cResultSet> set_;
    std::unique_ptr<cEngineReportSource> source_;
    std::unique_ptr<cReportRun> run_;
};
