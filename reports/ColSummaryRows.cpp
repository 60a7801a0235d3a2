// The columnar conversion's summary rows and hidden fields: group-footer
// labels measured and automatic group columns widened to them, the left
// margin the report-footer labels need, one group-footer or report-footer
// row at a time, a summary report's group header bands, and the fields of
// hidden columns and of a summary report's columns below every part.
//
// A group column is a visible, sorted column without the CS option. Each
// of its pending group options (from its YB, MB and DB breaks) gives one
// more footer, innermost first; a column whose options are all laid out
// is marked groupFootersDone.
#include "reports/ColConvert.h"

#include "layout/GraphicList.h"

#include <algorithm>

namespace {

// Lays out the summary parts of a columnar report from the column list, in two stages. Measuring
// comes first: WidenGroupColumns and MeasureReportFooterRows record label and value metrics, mark
// the summarised columns and settle widths and the left margin. The row builders then read those
// records, so they depend on the measuring having run. Each builder takes a y position and returns
// the one below what it placed, so calls can be chained down the page. Header bands use up the
// pending group options and restore them at the end.
constexpr int32_t kHiddenSlotLimit = 70;
constexpr int32_t kHiddenFieldHeight = 16;
constexpr int32_t kHiddenFieldGap = 3;
constexpr int32_t kHiddenBandBelow = 32;
constexpr int32_t kSavedHeaderBand = 40;

// The row height of the kind: the larger of the two.
void Widen(cTextMetric& metric, const cTextMetric& other)
{
    // Height and ascent are compared separately and may come from different fonts: {20, 12}
    // widened by {18, 15} gives {20, 15}.
    metric.height = std::max(metric.height, other.height);
    metric.ascent = std::max(metric.ascent, other.ascent);
}

}  // namespace

// Returns the width of the widest label that the group column needs for the summaries printed by
// one column to its right, or 0 when that column is hidden or prints none. It also leaves behind
// what the footer rows read later: the mark on the summarised column and the label metrics on the
// group column.
int32_t cColRepConverter::MeasureGroupLabels(int32_t group, int32_t column)
{
    int32_t widest = 0;
    cColumnSpec& summarised = Column(column);
    if (summarised.IsHidden())
        return 0;
    cColumnSpec& groupColumn = Column(group);
    for (int kind = 0; kind < kGroupSummaryKinds; ++kind) {
        if (!summarised.Prints(kind))
            continue;
        // BuildGroupFooterRow draws rules and values only for columns with this mark.
        summarised.groupSummaryMark = 1;
        cString label;
        columns_.GetSummaryLabelFrom(kind, group, label);
        // The suffix is measured with the label because BuildGroupFooterRow appends one as well;
        // left out, the label could be wider than the column made for it.
        if (groupColumn.pendingGroupOptions & 0x2)
            label.Append(suffixOption3_);
        else if (groupColumn.pendingGroupOptions & 0x4)
            label.Append(suffixOption4_);
        int32_t height = 0, ascent = 0;
        const int32_t width = MeasureText(columns_.GetSummaryLabelFontFrom(kind, group), label, height, ascent);
        groupColumn.groupLabelMetrics[size_t(kind)] = {int16_t(height), ascent};
        widest = std::max(widest, width);
        hasGroupSummaries_ = true;
    }
    return widest;
}

void cColRepConverter::WidenGroupColumns()
{
    // Stops before the last column, which has no column to its right to summarise.
    for (int32_t group = firstVisible_; group < columns_.Count() - 1; ++group) {
        if (!IsGroupColumn(Column(group)))
            continue;
        for (int32_t column = group + 1; column < columns_.Count(); ++column) {
            // Measured even when the width may not change, since the call also sets the marks and
            // metrics the footers need.
            const int32_t width = MeasureGroupLabels(group, column);
            cColumnSpec& groupColumn = Column(group);
            // Only automatic widths grow, and only while keepAutoWidths_ is off. A 40 pixel column
            // with labels of 54 and then 48 pixels ends at 54.
            if (PixelWidth(groupColumn) < width && groupColumn.widthMode == kWidthAutomatic && !keepAutoWidths_)
                SetPixelWidth(groupColumn, width);
        }
    }
}

void cColRepConverter::MeasureReportFooterRows(int32_t& leftMargin, int32_t& labelWidth)
{
    // Finds which report kinds are printed at all and whether the first visible column prints one.
    // Later steps index by kind minus 7, so kind 9 uses entry 2.
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        const cColumnSpec& column = Column(i);
        if (column.IsHidden())
            continue;
        for (int j = 0; j < kGroupSummaryKinds; ++j) {
            if (!column.Prints(kGroupSummaryKinds + j))
                continue;
            footerKindUsed_[size_t(j)] = true;
            hasReportSummaries_ = true;
            if (i == firstVisible_)
                firstColumnHasTotals_ = true;
        }
    }
    labelWidth = 0;
    for (int j = 0; j < kGroupSummaryKinds; ++j) {
        if (!footerKindUsed_[size_t(j)])
            continue;
        const int kind = kGroupSummaryKinds + j;
        cString label;
        columns_.GetSummaryLabelFrom(kind, firstVisible_, label);
        int32_t height = 0, ascent = 0;
        labelWidth = std::max(
            labelWidth, MeasureText(columns_.GetSummaryLabelFontFrom(kind, firstVisible_), label, height, ascent));
        footerRowMetrics_[size_t(j)] = {int16_t(height), ascent};
        footerLabelAscent_[size_t(j)] = ascent;
    }
    // Labels may take at most what the first column and one gap leave of the page: with a page of
    // 700, a column of 100 and a gap of 10 that is 590. The outer max keeps the limit from going
    // below 0.
    const int32_t firstWidth = PixelWidth(Column(firstVisible_));
    labelWidth = std::min(labelWidth, std::max(pageWidth_ - firstWidth - columnGap_, 0));
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        cColumnSpec& column = Column(i);
        if (column.IsHidden())
            continue;
        // Runs after the labels were measured, because it enlarges the row metrics stored there so
        // that each row also holds its tallest value font.
        for (int kind = kGroupSummaryKinds; kind < kColumnSummaryKinds; ++kind) {
            if (!column.Prints(kind))
                continue;
            int32_t height = 0, ascent = 0;
            MeasureText(column.GetSummaryValueFontObject(kind), cString("A"), height, ascent);
            column.footerValueAscent[size_t(kind - kGroupSummaryKinds)] = ascent;
            Widen(footerRowMetrics_[size_t(kind - kGroupSummaryKinds)], {int16_t(height), ascent});
        }
    }
    // When the first column prints totals, the labels need a margin of their own to its left.
    // Otherwise they may lie over that column and only the excess becomes margin: a label of 130
    // over a column of 100 gives 30. If it fits, leftMargin keeps the value passed in.
    if (firstColumnHasTotals_)
        leftMargin = labelWidth + columnGap_;
    else if (firstWidth < labelWidth)
        leftMargin = labelWidth - firstWidth;
    // The first case adds a gap that the label limit did not count. With a page of 700, a column
    // of 100, a gap of 10 and a label of 590, the margin of 600 would need 710 in all, so it is
    // cut to 590.
    if (leftMargin + firstWidth + columnGap_ > pageWidth_)
        leftMargin = std::max(pageWidth_ - firstWidth - columnGap_, 0);
}

// Lays out one summary kind for one group and returns the y below the row. The group is the
// nearest one at or left of lastSummary whose footers are not done; since groupFootersDone is not
// assigned here, the caller must set it before the search can move outward. When no group is left,
// done becomes true, group is -1 and y comes back unchanged.
int32_t cColRepConverter::BuildGroupFooterRow(int32_t lastSummary, int kind, int32_t y, bool& firstRowDone,
                                              int32_t& group, bool& done, uint16_t& option)
{
    cTextMetric row;
    group = -1;
    for (int32_t i = lastSummary; i >= firstVisible_; --i) {
        cColumnSpec& column = Column(i);
        if (IsGroupColumn(column) && column.groupFootersDone == 0) {
            group = i;
            break;
        }
        if (column.IsHidden() || !column.Prints(kind))
            continue;
        cTextMetric& value = column.groupValueMetrics[size_t(kind)];
        // A height of 0 means not measured yet; the result is kept on the column for later rows of
        // the same kind.
        if (value.height == 0) {
            int32_t height = 0, ascent = 0;
            MeasureText(column.GetSummaryValueFontObject(kind), cString("!"), height, ascent);
            value = {int16_t(height), ascent};
        }
        Widen(row, value);
    }
    if (group < 0) {
        done = true;
        return y;
    }
    cColumnSpec& groupColumn = Column(group);
    option = GetGroupOption(groupColumn);
    Widen(row, groupColumn.groupLabelMetrics[size_t(kind)]);
    const int32_t x0 = groupColumn.layoutX;

    // Tested before anything is placed, so a skipped kind leaves neither a label nor a rule. The
    // group and option outputs are already set by then.
    bool anyPrints = false;
    for (int32_t j = group + 1; j <= lastSummary; ++j)
        if (Column(j).IsVisible() && Column(j).groupSummaryMark != 0 && Column(j).Prints(kind))
            anyPrints = true;
    // A kind no summarised column prints adds no row.
    if (!anyPrints)
        return y;

    int32_t ruleY = 0;
    // The rules stand above the group's first row only. With y at 100 and a rule width of 1, the
    // rule is at 101 and the row starts at 105.
    if (!firstRowDone) {
        ruleY = y + 1;
        y += ruleWidth_ + 4;
    }
    cString label;
    columns_.GetSummaryLabelFrom(kind, group, label);
    if (option == 4)
        label.Append(suffixOption4_);
    else if (option == 3)
        label.Append(suffixOption3_);
    const cTextMetric& labelMetric = groupColumn.groupLabelMetrics[size_t(kind)];
    // The bottom edge depends on the label's own ascent: in a row of height 20 and ascent 16, a
    // label with ascent 12 ends at y + 20 + 12 - 16, or y + 16. The values below use the same sum
    // with their own ascents.
    AddLabel(cRect{x0, y, x0 + PixelWidth(groupColumn), y + row.height + labelMetric.ascent - row.ascent}, label,
             columns_.GetSummaryLabelFontFrom(kind, group),
             groupColumn.ColorOf(columns_.GetSummaryLabelFontDescriptorFrom(group, kind)),
             uint16_t(kTextSingleLine | BottomBit()));

    for (int32_t j = group + 1; j <= lastSummary; ++j) {
        cColumnSpec& column = Column(j);
        if (column.IsHidden() || column.groupSummaryMark == 0)
            continue;
        const int32_t x = column.layoutX;
        const int32_t w = PixelWidth(column);
        // Drawn before the Prints test, so each marked visible column gets its rule even when it
        // has no value in this first row.
        if (!firstRowDone)
            AddRule(x + 1, x + w - 1, ruleY);
        if (!column.Prints(kind))
            continue;
        const cRect rect{x, y, x + w, y + row.height + column.groupValueMetrics[size_t(kind)].ascent - row.ascent};
        cColFieldObject& field = AddField(rect, column, column.GetSummaryValueFontObject(kind),
                                          column.ColorOf(column.GetSummaryValueFontDescriptor(kind)));
        SetupFieldObject(field, column, true);
        MarkSummaryField(field, kind);
        field.SetFormatWord(uint16_t(field.GetFormatWord() | BottomBit()));
    }
    // Set only after a row was really placed, so when the first kinds are skipped the rule goes to
    // the first kind that prints.
    firstRowDone = true;
    return y + row.height;
}

// Places one report-footer row: the label at the left edge, then a value under each visible column
// that prints the kind. The row metrics, label ascents and value ascents come from
// MeasureReportFooterRows.
int32_t cColRepConverter::BuildReportFooterRow(int kind, int32_t y)
{
    const size_t row = size_t(kind - kGroupSummaryKinds);
    const cTextMetric metric = footerRowMetrics_[row];
    cString label;
    columns_.GetSummaryLabelFrom(kind, firstVisible_, label);
    const cColumnSpec& first = Column(firstVisible_);
    AddLabel(cRect{0, y, footerLabelWidth_, y + metric.height + footerLabelAscent_[row] - metric.ascent}, label,
             columns_.GetSummaryLabelFontFrom(kind, firstVisible_),
             first.ColorOf(columns_.GetSummaryLabelFontDescriptorFrom(firstVisible_, kind)),
             uint16_t(kTextSingleLine | BottomBit()));

    int32_t start = 0;
    int32_t x = leftMargin_;
    // Without totals in the first column, the label may reach across it, so values start at the
    // next visible column and x is taken from that column's layout position.
    if (!firstColumnHasTotals_) {
        start = firstVisible_ + 1;
        while (start < columns_.Count() && Column(start).IsHidden())
            ++start;
        x = start < columns_.Count() ? Column(start).layoutX : x;
    }
    for (int32_t i = start; i < columns_.Count(); ++i) {
        cColumnSpec& column = Column(i);
        if (column.IsHidden())
            continue;
        const int32_t w = PixelWidth(column);
        if (column.Prints(kind)) {
            const cRect rect{x, y, x + w, y + metric.height + column.footerValueAscent[row] - metric.ascent};
            cColFieldObject& field = AddField(rect, column, column.GetSummaryValueFontObject(kind),
                                              column.ColorOf(column.GetSummaryValueFontDescriptor(kind)));
            SetupFieldObject(field, column, true);
            MarkSummaryField(field, kind);
            field.SetFormatWord(uint16_t(field.GetFormatWord() | BottomBit()));
        }
        // Columns that do not print the kind still move x on, otherwise later values would slide
        // left. From 30, a width of 80 with a gap of 10 and no panel fill leads to 120.
        x += w + columnGap_ + column.panelFill;
    }
    return y + metric.height;
}

// Gives each group column one band per pending option, stacked downward. Here lastSummary is
// excluded from the loop, while BuildGroupFooterRow includes it.
int32_t cColRepConverter::BuildGroupHeaderBands(int32_t lastSummary, int32_t y, int32_t bandSpacing)
{
    for (int32_t i = firstVisible_; i < lastSummary; ++i) {
        cColumnSpec& column = Column(i);
        if (!IsGroupColumn(column))
            continue;
        do {
            // A spacing of 20 gives a band of 27, which save mode raises to 40.
            const int32_t bandHeight = saveMode_ ? std::max(bandSpacing + 7, kSavedHeaderBand) : bandSpacing + 7;
            const uint16_t option = GetGroupOption(column);
            // Clearing the option's bit is what ends the loop. The body runs at least once, so a
            // group column with nothing pending still gets a band.
            column.pendingGroupOptions &= uint16_t(~PendingBitOf(option));
            const int32_t w = PixelWidth(column);
            cColFieldObject& field = AddField(cRect{column.layoutX, y, column.layoutX + w, y + bandSpacing}, column,
                                              column.GetValueFontObject(), column.ColorOf(column.valueFont.get()));
            SetupFieldObject(field, column, false);
            // Group headers follow the page header directly.
            AddGroupPart(column, kPartGroupHeader, option, cRect{0, y, kPartWidth, y + bandHeight});
            y += bandHeight + 1;
        } while (column.pendingGroupOptions != 0);
    }
    // The loop above emptied the pending options; they are rebuilt from the break flags so that
    // later work on the columns finds them again.
    for (int32_t i = firstVisible_; i < lastSummary; ++i) {
        cColumnSpec& column = Column(i);
        if (column.IsVisible())
            column.pendingGroupOptions |= PendingFromBreaks(column.breakFlags);
    }
    return y;
}

void cColRepConverter::AddHiddenField(const cRect& rect, cColumnSpec& column, int16_t mode)
{
    // The layout becomes the owner at the end. The pointer kept in derivedFieldObject stays valid
    // through that move, because only ownership changes hands, not the object's address.
    auto field = std::make_unique<cColFieldObject>(&layout_, textAttributes_, rect, uint16_t(column.fieldId));
    if (mode == kConvertForView && column.IsDerived())
        column.derivedFieldObject = field.get();
    // Takes part in the list's selections only while the list allows it.
    field->Lock();
    SetupFieldObject(*field, column, false);
    // Computed, never printed from the data.
    field->SetFormatBit15(true);
    layout_.Append(std::move(field));
}

int32_t cColRepConverter::PlaceHiddenColumnFields(int32_t hiddenCount, int32_t y, int16_t mode)
{
    // Shares the page among the hidden fields up to 70 pixels each: on a page of 700, 4 columns
    // get 70 and 20 columns get 35. hiddenCount must be at least 1, as it is the divisor.
    const int32_t slot = std::min(pageWidth_ / hiddenCount, kHiddenSlotLimit);
    int32_t x = 1;
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        cColumnSpec& column = Column(i);
        if (!column.IsHidden())
            continue;
        AddHiddenField(cRect{x, y, x + slot, y + kHiddenFieldHeight}, column, mode);
        x += slot + kHiddenFieldGap;
    }
    return y + kHiddenFieldHeight + kHiddenBandBelow;
}

void cColRepConverter::PlaceSummaryReportFields(int32_t y, int32_t height, int16_t mode)
{
    // Starts and steps as the visible columns do, so each field lies below its own column.
    int32_t x = leftMargin_;
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        cColumnSpec& column = Column(i);
        if (column.IsHidden())
            continue;
        const int32_t w = PixelWidth(column);
        AddHiddenField(cRect{x, y, x + w, y + height}, column, mode);
        x += w + columnGap_ + column.panelFill;
    }
}
