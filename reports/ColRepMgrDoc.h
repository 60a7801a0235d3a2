// cColRepMgrDoc: the document that stands for one columnar report while
// the user works on it (report type 3). It is the free-form manager over a
// columnar definition (cSavedColReport) and task (cColRepTask), with the
// columnar designer (cColRepDesignDoc) as its data document: a report is
// saved only after the column checks pass, it can be saved as a free-form
// report (a converted copy under a name of its own, the columnar report
// unchanged), and it prints and previews through the columnar view
// (cColRepDoc).
//
// What the columnar report manager makes of a plain-English "report"
// request: the columns of the request's fields with their headings, sorts,
// breaks and summaries, a summary report for a request of the summary kind,
// a page header and footer, the request's retrieve spec and the name of a
// report not saved yet.
//
// A field named twice gets a derived column that shows the first column
// again (the formula "#" and its number). Sub-summaries need a sorted column
// to break on: the first column never carries them, and when a column before
// any sorted one carries them the first column is sorted ascending.
#pragma once

#include "reports/FFRepMgrDoc.h"

#include <functional>
#include <memory>
#include <vector>

class cColRepDesignDoc;
class cColumnList;
class cEngineDatabase;
class cFieldSpec;
class cParsedRequest;
class cSavedColReport;
class cStoredReportSource;

// Where the columnar manager reads a database's older stored reports (the
// engine's blocks of the session's database, unless replaced).
using cStoredReportSourceMaker = std::function<std::unique_ptr<cStoredReportSource>(cEngineSession&)>;
cStoredReportSourceMaker SetStoredReportSourceMaker(cStoredReportSourceMaker maker);

// The list's columns, in place of those it held.
void BuildColumnsFromFieldSpecs(cColumnList& list, const std::vector<std::unique_ptr<cFieldSpec>>& specs,
                                cEngineDatabase& database);
// The whole definition from the request.
void BuildReportFromRequest(cSavedColReport& definition, const cParsedRequest& request);

class cColRepMgrDoc : public cFFRepMgrDoc {
public:
    cColRepMgrDoc(cMeridianDoc* parent, cEngineSession* session);

    KS_CLASS_IDENTITY(cColRepMgrDoc, cFFRepMgrDoc)

    cSavedColReport* GetColumnarDefinition() const;
    cColRepDesignDoc* GetColumnarDesigner() const;

    // The column checks (CheckColumns) against the printable width.
    uint16_t CheckRun() override;
    // A free-form copy of the report, named and written as a new report;
    // 1 when it was written. The columnar report stays as it was.
    uint16_t SaveAsFreeForm();
    // The columns, sorts and summaries of the request; 0 when made.
    uint16_t ExecuteRequest(cParsedRequest* request) override;
    // The older stored report of the name converted into the report shown,
    // not stored yet (so modified) and named as a new report; 1 when it
    // was. A report that gives no column, or whose blocks are damaged, is
    // refused with a warning and the report shown stays.
    uint16_t ImportStoredReport(const char* name);
    uint16_t OpenStoredReport(const char* name) override { return ImportStoredReport(name); }
    // Printed: the report (choice 0), the column grid (1), the layout the
    // columns were converted into (2).
    void AddPrintChoices(cCollection<cObject>& list) override;
    cMeridianDoc* GetPrintDocument(uint16_t choice) override;
    void ChildDone(cObject* object, uint16_t code) override;

    ~cColRepMgrDoc() override;
    cMeridianDoc* CreateDataDocument() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void PrintPreview(cCollection<cObject>* extraCommands) override;
    void Print(uint16_t first, uint16_t second) override;

protected:
    std::unique_ptr<cSavedFFReport> MakeDefinition(cEngineSession& session) override;
    std::unique_ptr<cFFRepTask> MakeTask(cEngineSession& session, cSavedFFReport& report) override;

private:
    // The definition when the report can run: a report without its page
    // bands is told that nothing prints, and the column checks tell their
    // own; none otherwise.
    cSavedColReport* RunnableDefinition();

    // The print run of the report or of its grid, until the print manager
    // is done with it.
    std::unique_ptr<cMeridianDoc> printRun_;
};
