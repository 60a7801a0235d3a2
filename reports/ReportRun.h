// cReportRun: one run of a free-form report. It turns the definition's
// parts into run-time parts with the items they print, lays the records out
// on pages lazily as pages are asked for, keeps a window of the latest page
// records (record positions, never record contents), and draws a page
// through a cReportPageDrawer, fetching its records again by position.
//
// Pages: a page holds placements, one per part printed for one record; a
// part taller than the space left is split when it may be (its option
// word), else it starts a new page; a part taller than a whole page body is
// split all the same. Asking for a page before the first kept one lays the
// report out again from the first record, and gives the same page.
//
// Groups: a group part breaks on a sort column when that column's break
// level is above the part's threshold, or when a group outside it breaks.
// Group headers print before the first record of their group, footers after
// its last; a sort-column item that suppresses repeated values is blank
// except on the first record and where its column breaks.
//
// Summaries accumulate while records are laid out, each record once, also
// when pages are laid out again. A whole-report summary printed anywhere but
// in the report footer needs the figures before the first page: the run
// then makes one pass over the records before it lays pages out, or as
// many as the report's derived columns need (each pass starts with the
// source rewound, so that derived values are computed anew).
//
// Layout objects: a part made from a layout holds its own copy of the
// objects in its band, drawn through the page drawer; its display fields
// ask the run (DisplayFieldText) for the text of the placement being drawn.
//
// A report without record, group-header and group-footer parts prints its
// report header and footer once, on one page; it reads the records only
// for the figures they show.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/String.h"
#include "reports/FFPart.h"
#include "reports/ReportAccumulator.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class cDisplayField;
class cGraphicList;
class cPictureValue;
class cReportRecordSource;

// What a report item shows.
enum class eReportItemKind : uint8_t { Text, Field, Summary, PageNumber };

struct cReportItem {
    eReportItemKind kind = eReportItemKind::Text;
    // In the part's band: top 0 is the part's top.
    cRect rect;
    cString text;
    uint16_t field = 0;
    eSummaryKind summary = eSummaryKind::Total;
    // A summary over the group of this group part (its index in the part
    // list); -1 for the whole report.
    int32_t groupPart = -1;
    uint16_t fieldType = kTypeNumber;
    // -1: as many as the values have (at most 7).
    int16_t decimals = 0;
    bool suppressRepeats = false;
    // A date or time field's own named format (the engine's format number)
    // when the field's format kind is its type's; 0 prints it as the
    // database does.
    uint16_t formatKind = 0;
    uint16_t formatCode = 0;
    // Prints the keyword that placed the record in the report's keyword
    // sort rather than the whole text.
    bool keyword = false;
    // Text in capitals (the field's case option 1).
    bool capitals = false;
    // The display field of the part's objects this item answers; such an
    // item is drawn by its field, and its figures are formatted by the
    // source in the field's format.
    const cDisplayField* object = nullptr;
};

struct cRunPart {
    cPartRecord record;
    int32_t height = 0;
    std::vector<cReportItem> items;
    // The layout objects of the part's band, its top at 0.
    std::shared_ptr<cGraphicList> objects;
};

struct cPlacement {
    int32_t part = 0;
    int32_t record = 0;
    // The slice of the part the page shows.
    int32_t offset = 0;
    int32_t height = 0;
};

struct cPageRecord {
    int32_t number = 0;  // from 0
    std::vector<cPlacement> placements;
    // The texts of the captured fields for each record the page shows, as
    // they were when the record was laid out.
    std::map<int32_t, std::vector<cString>> captured;
};

// Where a page is drawn; a preview pane or a print port takes it.
class cReportPageDrawer {
public:
    virtual ~cReportPageDrawer() = default;
    virtual void DrawText(const cRect& rect, const cString& text, bool alignRight) = 0;
    // The part's objects with the part's top at `top` of the page, as far
    // as `slice` of the part (in the part's coordinates) shows.
    virtual void DrawObjects(cGraphicList& objects, int32_t top, const cRect& slice) = 0;
};

// A figure a derived formula asks for: of a field, over the whole report
// (no group field) or over the groups of a group field at a threshold.
struct cAggregateKey {
    uint16_t field = 0;
    uint16_t groupField = 0;
    uint16_t threshold = 0;
    auto operator<=>(const cAggregateKey&) const = default;
};

class cReportRun {
public:
    // `parts` in list order; `sortFields` the sort columns, outer first.
    cReportRun(cReportRecordSource& source, std::vector<cRunPart> parts, std::vector<uint16_t> sortFields,
               int32_t pageHeight, bool countEmpty);
    ~cReportRun();

    // Checks the parts and makes the pre-pass when one is needed; false
    // when the report cannot run (a page body without room).
    bool Begin();
    // Whether every page leaves room for the body between its header and
    // footer; Begin refuses a run without.
    bool HasBodyRoom() const { return BodyHeight(0) > 0 && BodyHeight(1) > 0; }
    int32_t GetPasses() const { return passes_; }
    // Passes over the records before the first page (the derived columns'
    // count); a whole-report figure outside the footer still takes one.
    void SetPrepasses(int32_t passes) { prepasses_ = passes; }
    // Told of each pass (from 1) and its percent; false stops the run.
    using cPassProgress = std::function<bool(int32_t pass, int32_t passes, int32_t percent)>;
    void SetPassProgress(cPassProgress progress) { progress_ = std::move(progress); }
    // A figure derived formulas ask for; before Begin.
    void AddAggregate(const cAggregateKey& key);
    // The figure for the record being laid out or drawn; none while its
    // values are not all read.
    std::optional<double> AggregateValue(const cAggregateKey& key, eSummaryKind kind, uint16_t fieldType) const;
    bool IsHeaderFooterOnly() const { return headerFooterOnly_; }
    // Fields whose values depend on the order the records are read in:
    // their texts are kept with the pages as the records are laid out, and
    // put back into a record fetched again to print it.
    void SetCapturedFields(std::vector<uint16_t> fields) { capturedFields_ = std::move(fields); }

    // Lays out as far as page `number` (from 1); the page, or none past
    // the end or before Begin.
    const cPageRecord* PreparePage(int32_t number);
    // Every page laid out; the number of pages.
    int32_t CountPages();
    void PrintPage(int32_t number, cReportPageDrawer& drawer);

    int32_t GetMaxPagesKept() const { return maxPagesKept_; }
    int32_t GetFirstKeptPage() const;

    // While a page is drawn: the text of a display field of the part being
    // drawn for its record; false when it is left blank or is none of the
    // part's fields.
    bool DisplayFieldText(const cDisplayField& field, cString& text);
    // The same for a picture field: false when the record has no picture.
    bool DisplayFieldPicture(const cDisplayField& field, cPictureValue& picture);
    // The page being drawn (from 0).
    int32_t GetDrawingPage() const { return drawing_.page; }
    // The record the run is at: the one drawn, else the one laid out.
    int32_t GetCurrentRecord() const { return drawing_.part ? drawing_.record : recordIndex_; }

private:
    // The text an item shows for the current record; false when it is left
    // blank.
    bool ItemText(const cReportItem& item, int32_t record, int32_t page, cString& text);

    int32_t HeaderHeight(int32_t page) const;
    int32_t FooterHeight(int32_t page) const;
    int32_t BodyHeight(int32_t page) const;
    int32_t FindPart(uint16_t kind) const;
    int32_t PageHeaderPart(int32_t page) const;
    int32_t PageFooterPart(int32_t page) const;

    void StartPagination();
    bool PaginationStep();
    void FetchForLayout(int32_t index);
    void ComputeBreaks();
    bool GroupBroken(uint16_t field, uint16_t threshold) const;
    bool GroupBroken(const cPartRecord& part) const { return GroupBroken(part.breakField, part.BreakThreshold()); }
    void Accumulate(int32_t index);
    void PlaceHeadersAndFooters();
    // Group headers go to the next page when the first record part after
    // them would not start on this one.
    void PlaceGroupHeaders(const std::vector<int32_t>& headers, int32_t record);
    const cReportItem* DrawnItem(const cDisplayField& field) const;
    void CaptureTexts(int32_t record);
    void PutCapturedTexts(const cPageRecord& page, int32_t record);
    cString FormatFigure(const cReportItem& item, double value);
    void ApplyOwnFormat(const cReportItem& item, cString& text);
    void NewPage(int32_t number);
    void FinishPage();
    void BreakPage();
    void PlacePart(int32_t part, int32_t record);
    void ClosePage();
    // False when stopped.
    bool RunPrepasses(int32_t passes);

    cReportRecordSource& source_;
    std::vector<cRunPart> parts_;
    std::vector<uint16_t> sortFields_;
    int32_t pageHeight_;
    bool countEmpty_;

    bool begun_ = false;
    int32_t recordCount_ = 0;
    int32_t maxPagesKept_ = 10;
    int32_t passes_ = 0;
    bool wholeFromPrepass_ = false;
    bool headerFooterOnly_ = true;
    int32_t prepasses_ = 0;
    std::vector<uint16_t> capturedFields_;
    cPassProgress progress_;
    std::deque<cPageRecord> pages_;
    std::unique_ptr<cPageRecord> current_;
    int32_t spaceLeft_ = 0;
    int32_t recordIndex_ = 0;
    bool pageFinished_ = false;
    bool done_ = false;
    // Records accumulated so far; each is accumulated once.
    int32_t accumulated_ = 0;
    // Break level of each sort column at the record last fetched.
    std::map<uint16_t, uint16_t> breaks_;
    std::map<uint16_t, cColumnAccumulator> whole_;
    std::map<std::pair<uint16_t, int32_t>, cGroupAccumulator> groups_;
    std::map<cAggregateKey, cGroupAccumulator> aggregateGroups_;
    struct cDrawing {
        const cRunPart* part = nullptr;
        int32_t record = 0;
        int32_t page = 0;
    } drawing_;
};
