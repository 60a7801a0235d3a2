// cColRepConverter: turns a columnar report's column list into a
// free-form layout: headings with a rule under each in the first part (the
// page header), a record part with one value field per column, blank
// group footers for the sort columns to the right of every summarised
// column, group footers with summary rows, a report footer with the grand
// summaries under double rules, and the caller's last part (the page
// footer) moved below them; the fields of hidden columns, and of a summary
// report's columns, lie below the last part, where they are computed but
// never printed. It also sizes automatic-width columns from their headings
// and summary labels and, in the page-panel mode, splits the columns into
// pages side by side.
//
// One converter serves one conversion, on the caller's lists:
//   columnar view, first pass      mode 0
//   columnar view, after measuring mode 1 (page panels)
//   save as a free-form report     save mode (heights for editing)
// The part list must hold at least two parts, the first and the last of
// which are kept; parts between them stay after the new ones. A list
// without a visible column is refused: nothing changes and the answer is
// 0 panels.
//
// Conversion steps (ConvertColumnarReport):
//   1. set-up: attributes, the minimum column width, the half line, the
//      group spacing and the record height from the default font;
//   2. widths cut to the page, too-narrow columns widened, automatic ones
//      cleared for measuring (mode 0), pending group options and
//      report-summary marks;
//   3. headings measured; 4. group labels and report-footer rows
//      measured, the left margin the footer labels need;
//   5. the objects of the last part's band and below taken out (a copy of
//      the band kept as the page footer);
//   6. page panels (mode 1); 7. headings and rules; 8. the header band,
//      copied to every further panel; 9. the record band;
//   10-12. group footers (and a summary report's group headers);
//   13. the report footer; 14. the page footer moved below;
//   15. hidden fields; 16. working members cleared.
// What is left behind on failure: objects and parts made before the
// failing one stay in the lists; the exception goes on to the caller.
#pragma once

#include "layout/DrawAttributes.h"
#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"
#include "reports/ColConvertObjects.h"
#include "reports/ColumnList.h"
#include "reports/FFPart.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class cGraphicList;

inline constexpr int16_t kConvertForView = 0;
inline constexpr int16_t kConvertPanels = 1;

class cColRepConverter : public cObject {
public:
    KS_CLASS_IDENTITY(cColRepConverter, cObject)

    cColRepConverter(cColumnList& columns, cGraphicList& layout, cFFPartList& parts, cColTextMeasurer& measurer);
    ~cColRepConverter() override;

    // The number of pages side by side the columns take; 1 unless in mode
    // 1 or save mode; 0 when refused.
    int16_t ConvertColumnarReport(int32_t recordHeight, const cRect& pageRect, int16_t mode, int16_t saveMode,
                                  int16_t keepAutoWidths);
    // A column was cut to the page width: the caller tells the user.
    bool WasClipped() const { return clipped_; }
    // The record height of a report saved as free-form: the tallest row
    // measured, at least as high as the widest picture, plus 21.
    int32_t GetSavedRowHeight() const;

    // Width and height with their allowances (+11, +6) and the ascent.
    int32_t MeasureText(const cFont& font, const cString& text, int32_t& height, int32_t& ascent);
    void SetupFieldObject(cColFieldObject& field, cColumnSpec& column, bool summaryRow);
    static void MarkSummaryField(cColFieldObject& field, int kind);
    // The group option (0-4) a group column lays out next.
    static uint16_t GetGroupOption(const cColumnSpec& column);
    // The pending-option bit a group option uses up, and the pending
    // options a column's breaks give.
    static uint16_t PendingBitOf(uint16_t option);
    static uint16_t PendingFromBreaks(uint16_t breakFlags);

private:
    using cPartList = std::vector<std::unique_ptr<cFFPart>>;

    // ---- Steps ---------------------------------------------------------------
    void PrepareColumns(int16_t mode);
    int32_t MeasureHeadings(int32_t& maxHeight);
    void LayOutPanels();
    void DistributePanelSlack(int32_t first, int32_t last, int32_t panel, int32_t lastLeft, int32_t& x);
    void BuildHeadings(int16_t mode, int32_t y, int32_t maxHeight, int32_t maxAscent);
    void CopyBandToPanels(const cRect& band, bool atFront);
    void BuildRecordBand(int32_t& y, int32_t& bandTop);
    int32_t FindLastSummaryColumn(bool& trailingGroups) const;
    void BuildBlankGroupFooters(int32_t lastSummary, int32_t& y, int32_t& bandTop);
    void BuildSummaryGroupFooters(int32_t lastSummary, int32_t& y, int32_t& bandTop);
    void BuildReportFooter(int32_t& y);
    void MovePageFooter(int32_t y, std::unique_ptr<cGraphicList> savedFooter);

    // ---- Summary rows and hidden fields --------------------------------------
    int32_t MeasureGroupLabels(int32_t group, int32_t column);
    void WidenGroupColumns();
    void MeasureReportFooterRows(int32_t& leftMargin, int32_t& labelWidth);
    int32_t BuildGroupHeaderBands(int32_t lastSummary, int32_t y, int32_t bandSpacing);
    int32_t BuildGroupFooterRow(int32_t lastSummary, int kind, int32_t y, bool& firstRowDone, int32_t& group,
                                bool& done, uint16_t& option);
    int32_t BuildReportFooterRow(int kind, int32_t y);
    int32_t PlaceHiddenColumnFields(int32_t hiddenCount, int32_t y, int16_t mode);
    void PlaceSummaryReportFields(int32_t y, int32_t height, int16_t mode);

    // ---- Helpers ---------------------------------------------------------------
    cColumnSpec& Column(int32_t index) const { return *columns_.ColumnAt(index); }
    static int32_t PixelWidth(const cColumnSpec& column);
    static void SetPixelWidth(cColumnSpec& column, int32_t pixels);
    bool IsGroupColumn(const cColumnSpec& column) const;
    cColFieldObject& AddField(const cRect& rect, const cColumnSpec& column, const cFont& font, uint32_t colour);
    void AddLabel(const cRect& rect, const cString& text, const cFont& font, uint32_t colour, uint16_t format);
    void AddRule(int32_t left, int32_t right, int32_t y);
    void AddGroupPart(const cColumnSpec& column, uint16_t kind, uint16_t option, const cRect& rect);
    void AddHiddenField(const cRect& rect, cColumnSpec& column, int16_t mode);
    void AddPart(std::unique_ptr<cFFPart> part) { newParts_.push_back(std::move(part)); }
    void FinishParts(const cRect& firstRect, const cRect& lastRect);
    uint16_t BottomBit() const { return saveMode_ ? 0 : kTextBottom; }

    cColumnList& columns_;
    cGraphicList& layout_;
    cFFPartList& parts_;
    cColTextMeasurer& measurer_;

    cDrawAttributes textAttributes_;
    cDrawAttributes ruleAttributes_;
    cString suffixOption4_;
    cString suffixOption3_;
    int32_t columnGap_ = 0;
    int32_t pageWidth_ = 0;
    int32_t ruleWidth_ = 1;
    int32_t halfLine_ = 0;
    int32_t leftMargin_ = 0;
    int32_t footerLabelWidth_ = 0;
    int32_t panels_ = 1;
    int32_t recordHeight_ = 0;
    int32_t groupSpacing_ = 0;
    int16_t mode_ = kConvertForView;
    int32_t firstVisible_ = 0;
    bool firstColumnHasTotals_ = false;
    bool hasReportSummaries_ = false;
    bool hasGroupSummaries_ = false;
    bool saveMode_ = false;
    bool keepAutoWidths_ = false;
    bool clipped_ = false;
    std::array<bool, kGroupSummaryKinds> footerKindUsed_{};
    std::array<cTextMetric, kGroupSummaryKinds> footerRowMetrics_{};
    std::array<int32_t, kGroupSummaryKinds> footerLabelAscent_{};
    cPartList newParts_;
};
