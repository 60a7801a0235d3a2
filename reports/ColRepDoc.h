// cColRepDoc: the view that runs, previews and prints a columnar report.
// Its layout is not drawn by hand but made from the definition's column
// list by the columnar conversion, and the columns of automatic width are
// sized from the data of the run itself; the pages are then the free-form
// report view's (FFRepDoc.h), on the converted layout.
//
// One print run (BeginPrinting):
//   1. the columns checked: none, or none visible, refuses the run;
//   2. the first conversion (mode 0) on copies of the definition's layout
//      and parts; each visible column's character width and line height
//      measured in its value font;
//   3. when a visible column has automatic width, a reading pass over the
//      report's records measures each such column on each record's value
//      (MeasureRecord) and adds up its summaries;
//   4. FinishMeasuring widens those columns for their summaries and for
//      sample values of their formats, and converts a second time, in
//      page panels, with the final widths;
//   5. the converted layout and parts print as a free-form report's, under
//      the definition's retrieve spec and the columns' sort: the values and
//      summaries in their fields' formats, the derived columns evaluated by
//      the engine, the rules drawn, the fields of hidden columns not.
// The print manager learns from GetPageCount how many pages side by side
// the columns take; page (column, row) is row's page seen through the
// column-th panel of the layout.
// A column cut to the page width in a conversion is told the user in a
// stop box before the pages print.
// A refusal in step 1 or a failing conversion leaves no run: the print
// manager prints nothing. The measured widths stay in the column list.
#pragma once

#include "documents/MeridianDoc.h"
#include "reports/ColConvertObjects.h"
#include "reports/ReportAccumulator.h"
#include "reports/ReportRun.h"

#include <cstdint>
#include <memory>
#include <vector>

class cColumnList;
class cColumnSpec;
class cFFRepDoc;
class cFFSavedColumnList;
class cGraphicList;
class cReportRecordSource;
class cSavedColReport;
class cSavedFFReport;

// Measures in a drawing port of its own, as the screen shows the texts.
class cPortTextMeasurer : public cColTextMeasurer {
public:
    cPortTextMeasurer();
    ~cPortTextMeasurer() override;
    cTextExtent Measure(const cFont& font, const cString& text) override;
    int32_t MeasureWrapped(const cFont& font, const cString& text, int32_t width) override;

private:
    struct cSurface;
    std::unique_ptr<cSurface> surface_;
};

// The sort entries of the columns: every visible sorted column of a
// database field, in column order (month, year and keyword sorts kept).
void BuildColumnSortEntries(const cColumnList& list, cFFSavedColumnList& entries);

class cColRepDoc : public cMeridianDoc {
public:
    // Without a measurer the view measures in a port of its own.
    cColRepDoc(cMeridianDoc* parent, cEngineSession& session, cSavedColReport& definition,
               cColTextMeasurer* measurer = nullptr);
    ~cColRepDoc() override;

    void CloseDocument() override {}
    cPrinterInfo* GetPrinterInfo() const override;
    uint16_t BeginPrinting(uint16_t choice, const cRect& page) override;
    uint16_t GetPageCount(const cRect& page, int32_t& across, int32_t& down) override;
    void PreparePage(uint16_t column, uint16_t row, uint16_t preview, uint16_t& stopAcross,
                     uint16_t& stopDown) override;
    void PrintPage(cPort& port, uint16_t column, uint16_t row) override;
    void EndPrinting() override;
    bool IsColumnarView() const { return true; }

    // ---- The steps of a run, for the run and its tests ------------------

    // Step 2: the first conversion on the page; false when refused.
    bool ConvertFirst(const cRect& page);
    // Step 3, per record of the reading pass.
    void MeasureRecord(cReportRecordSource& record);
    // Step 4.
    void FinishMeasuring();

    int16_t GetPagesAcross() const { return pagesAcross_; }
    int32_t GetLayoutLimit() const { return layoutLimit_; }
    int32_t GetRecordHeight() const { return recordHeight_; }
    bool MeasuresRecords() const { return measureSwitch_; }
    cSavedFFReport* GetRunReport() const { return runReport_.get(); }
    cReportRun* GetRun() const;

private:
    int32_t MeasureWidth(const cFont& font, const cString& text);
    // A value, and a sample date or time, as the engine prints the column's field.
    cString ValueText(const cColumnSpec& column, double value, int16_t decimals) const;
    cString SampleText(const cColumnSpec& column, const cString& sample) const;
    // The longest text a wrapping column met in the reading pass.
    void KeepLongest(int32_t column, const cString& text);
    void MeasureSummaries(cColumnSpec& column, const cSummaryFigures& figures);
    void MeasureSamples(cColumnSpec& column, const cSummaryFigures& figures);
    void WidenTo(cColumnSpec& column, int32_t width);
    int16_t Convert(int16_t mode);
    void ReadingPass();

    cEngineSession& session_;
    cSavedColReport& definition_;
    std::unique_ptr<cColTextMeasurer> ownMeasurer_;
    cColTextMeasurer& measurer_;
    cRect page_;
    int16_t pagesAcross_ = 1;
    int32_t pageWidth_ = 0;
    int32_t bodyHeight_ = 0;
    int32_t layoutLimit_ = 0;
    int32_t recordHeight_ = 0;
    bool measureSwitch_ = false;
    bool clipped_ = false;
    // Per column of the list: its figures over the reading pass.
    std::vector<cColumnAccumulator> figures_;
    std::vector<cString> longestWrapped_;
    std::unique_ptr<cSavedFFReport> runReport_;
    std::unique_ptr<cFFRepDoc> view_;
};
