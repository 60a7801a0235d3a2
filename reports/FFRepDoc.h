// cFFRepDoc: the view of a running free-form report, the print document
// the print manager drives for printing and for the preview.
//
// BeginPrinting, in order (a step that fails ends the run, says why when
// it has a message, and leaves nothing behind):
//   1. the view takes its session's report callbacks (on top of the
//      session's stack) and puts the engine in report state;
//   2. the derived columns of the layout are checked and defined (at most
//      159; each formula valid), each display field taking its formula's id;
//      group parts must break on a field or column that exists, and one the
//      report is not sorted on is left out if the user agrees;
//   3. the layout's objects become the run's parts, the display fields
//      answering through this view; the derived planner lets the engine
//      resolve the derived columns to check the sort columns and the group
//      figures, count the passes over the records and find the figures the
//      formulas ask for;
//   4. the definition's retrieve and sort find the records (none: refused);
//   5. the run begins on the page's height (refused when the page headers
//      and footers leave no room), after the passes (a progress dialog with
//      Stop shows them; Stop ends the run).
// Pages are laid out as the manager asks for them (it learns the end from
// PreparePage) and drawn through a page drawer on the manager's port, the
// same in the preview as on paper; a layout wider than the page prints on
// pages side by side, each the next page width of it. EndPrinting ends the
// run and gives the callbacks back.
//
// Callbacks: while the planner works they go to it; while pages are laid
// out and drawn, "#n" finds the field of column n and an aggregate takes
// the run's figure for the record at hand (empty while its figures are not
// all read). A layout function in a formula gets the report's name.
#pragma once

#include "documents/MeridianViewDoc.h"
#include "engine/ReportHandler.h"
#include "reports/ReportRun.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class cDerivedPlanner;
class cFFPartList;
class cEngineReportSource;
class cRecoverDlg;
class cReportEngineContext;
class cReportHandlerScope;
class cReportSortSpec;
class cResultSet;
class cSavedFFReport;
class cSortedReportSource;

class cFFRepDoc : public cMeridianViewDoc, public cReportHandler {
public:
    // The report prints its definition's layout; its parent is the
    // database's document or another document.
    cFFRepDoc(cDatabaseDocBase* database, cEngineSession& session, cSavedFFReport& report);
    cFFRepDoc(cMeridianDoc* parent, cEngineSession& session, cSavedFFReport& report);
    // `items` (in layout coordinates) are printed in place of the layout.
    cFFRepDoc(cMeridianDoc* parent, cEngineSession& session, cSavedFFReport& report, std::vector<cReportItem> items);
    ~cFFRepDoc() override;

    KS_CLASS_IDENTITY(cFFRepDoc, cMeridianViewDoc)

    void CloseDocument() override {}
    // A view that only works things out says nothing: no messages, no
    // progress of its passes.
    void SetQuiet() { quiet_ = true; }
    // After BeginPrinting: the result type of each derived column, by
    // number.
    std::map<uint16_t, uint16_t> DerivedColumnTypes() const;
    cPrinterInfo* GetPrinterInfo() const override;
    uint16_t BeginPrinting(uint16_t choice, const cRect& page) override;
    uint16_t GetPageCount(const cRect& page, int32_t& across, int32_t& down) override;
    void PreparePage(uint16_t column, uint16_t row, uint16_t preview, uint16_t& stopAcross,
                     uint16_t& stopDown) override;
    void PrintPage(cPort& port, uint16_t column, uint16_t row) override;
    void EndPrinting() override;

    // ---- What the layout's objects ask -------------------------------------
    cWindow* BuildWindow(cWindow*, uint16_t) override { return nullptr; }
    uint32_t GetHelpContext() override { return 0; }
    uint16_t GetFieldContentMode() override;
    uint16_t GetDisplayFieldText(eng::FieldId field, cDisplayField* displayField, cString& text) override;
    uint16_t GetDisplayFieldPicture(eng::FieldId field, cDisplayField* displayField, cPictureValue& picture) override;
    uint16_t GetPageNumber() override;

    // ---- The report callbacks ----------------------------------------------
    int16_t OnRplrf(int16_t column, int16_t field) override;
    uint16_t OnPreReport(cEngineRecord& record) override;
    uint16_t OnAggrCell(eng::SessionNumber sn, int16_t target, uint16_t code, int16_t sourceDerived,
                        int16_t sourceField, int16_t groupDerived, int16_t groupField, uint16_t threshold,
                        double* value) override;
    bool OnLayoutName(std::span<char> buffer) override;

    cReportRun* GetRun() const { return run_.get(); }
    // The messages of failed runs go here (none: the screen's owner).
    void SetMessageOwner(cWindow* owner) { messageOwner_ = owner; }
    // The passes before the first page, with their progress dialog.
    int32_t GetPasses() const { return run_ ? run_->GetPasses() : 0; }

protected:
    // A pass over the records (from 1) at its percent: the progress dialog
    // shows it; false once its Stop was pressed.
    virtual bool OnPassProgress(int32_t pass, int32_t passes, int32_t percent);
    cRecoverDlg* GetPassesDialog() const { return progress_.get(); }

private:
    // Steps of BeginPrinting; false when the run cannot go on.
    bool DefineDerived();
    // The parts the run prints into `parts`: a group on what no longer
    // exists fails, a group the report is not sorted on is left out when
    // the user agrees.
    bool CheckGroupParts(cFFPartList& parts);
    bool PlanDerived(const std::vector<cRunPart>& parts);
    void SetFieldTypes(std::vector<cRunPart>& parts);
    // The fields of a keyword sort's column print the keyword the record
    // was placed by.
    void MarkKeywordColumn(std::vector<cRunPart>& parts) const;
    // The sort columns' fields, outer first: a derived column's by the
    // field it was defined as (left out when the layout lacks it).
    std::vector<uint16_t> SortFields() const;
    // Whether a sort column is a derived column: the engine sorts only
    // database fields, so the program sorts the records itself.
    bool SortsOnDerived() const;
    void SortRecords();
    void Warn(uint16_t message, int32_t number = -1);
    eng::SessionNumber SessionNumber() const;

    cEngineSession& session_;
    cSavedFFReport& report_;
    std::vector<cReportItem> items_;
    cWindow* messageOwner_ = nullptr;
    int32_t pageWidth_ = 0;
    bool quiet_ = false;
    std::unique_ptr<cReportHandlerScope> callbacks_;
    std::unique_ptr<cReportEngineContext> engineContext_;
    std::unique_ptr<cDerivedPlanner> planner_;
    // The field each column number stands for.
    std::map<uint16_t, eng::FieldId> columns_;
    std::set<cAggregateKey> aggregates_;
    std::unique_ptr<cReportSortSpec> sort_;
    std::unique_ptr<cResultSet> set_;
    std::unique_ptr<cEngineReportSource> source_;
    std::unique_ptr<cSortedReportSource> sorted_;
    std::unique_ptr<cReportRun> run_;
    std::unique_ptr<cRecoverDlg> progress_;
};
