// The columnar layout conversion: its steps from the column list to the
// headings, record band, group and report footers and page footer, and the
// object-level operations every band shares.
#include "reports/ColConvert.h"

#include "layout/GraphicList.h"
#include "layout/TextObject.h"

#include <algorithm>

namespace {

constexpr int16_t kSuffixGroup = 7004;
constexpr uint16_t kSuffixByYear = 1002;
constexpr uint16_t kSuffixByMonth = 1003;
constexpr int32_t kMeasureWidthAllowance = 11;
constexpr int32_t kMeasureHeightAllowance = 6;
constexpr int32_t kTextMargin = 3;
// Stands for an open end when a band is searched by object top, so a range from -32767 to 32767
// picks up a whole list.
constexpr int32_t kBandLimit = 32767;
constexpr int32_t kSavedHeaderExtra = 19;
constexpr int32_t kSavedGroupSpacing = 30;
constexpr int32_t kSavedRecordHeight = 40;
constexpr int32_t kSavedRecordShrink = 11;
constexpr int32_t kSavedFooterExtra = 20;
constexpr int32_t kSavedRowAllowance = 21;
constexpr int32_t kPictureType = kColumnTypePicture;

// The objects whose top lies in [low, high), taken out of the list.
std::unique_ptr<cGraphicList> TakeObjectsInBand(cGraphicList& list, int32_t low, int32_t high)
{
    // The cursor stays one node behind the object being tested, because TakeNext unlinks the node
    // after it. After a removal the cursor does not advance, since a new, untested successor has
    // just moved up behind it. The caller owns the returned list, and dropping it destroys the
    // objects.
    auto taken = std::make_unique<cGraphicList>();
    cListNode* node = list.GetHeadSentinel();
    while (node->GetNextNode() != list.GetTailSentinel()) {
        const auto* object = static_cast<const cGraphicObject*>(node->GetNextNode());
        const int32_t top = object->GetRect().top;
        if (top >= low && top < high)
            taken->Append(node->TakeNext());
        else
            node = node->GetNextNode();
    }
    return taken;
}

// Copies of the objects whose top lies in the band; a band at the top of
// the page takes everything above it too.
std::unique_ptr<cGraphicList> CopyBandObjects(const cGraphicList& list, const cRect& band)
{
    // Only an object's top decides its band, and the range is half-open. An object whose top
    // equals band.bottom belongs to the band below, even when two bands touch.
    const int32_t low = band.top == 0 ? -kBandLimit : band.top;
    auto copies = std::make_unique<cGraphicList>();
    for (cGraphicObject* object = list.GetHead(); object != list.GetTailSentinel(); object = list.NextOf(object))
        if (object->GetRect().top >= low && object->GetRect().top < band.bottom)
            if (auto copy = object->Duplicate())
                copies->Append(std::move(copy));
    return copies;
}

void MoveObjects(cGraphicList& list, cPoint delta)
{
    for (cGraphicObject* object = list.GetHead(); object != list.GetTailSentinel(); object = list.NextOf(object))
        object->MoveBy(delta);
}

void InsertObjects(cGraphicList& list, std::unique_ptr<cGraphicList> objects, bool atFront)
{
    // InsertListAfter takes a reference to a pointer to the base list type, so ownership first
    // moves into a variable of exactly that type.
    std::unique_ptr<cLinkedList> moved = std::move(objects);
    list.InsertListAfter(atFront ? list.GetHeadSentinel() : list.Last(), moved);
}

void SetMargins(cTextObject& object)
{
    for (uint16_t side = 0; side < 4; ++side)
        object.SetMargin(side, int8_t(kTextMargin));
}

}  // namespace

// The column gap is converted to pixels once, here. A change to columnSpacing after construction
// does not reach this converter.
cColRepConverter::cColRepConverter(cColumnList& columns, cGraphicList& layout, cFFPartList& parts,
                                   cColTextMeasurer& measurer)
    : columns_(columns), layout_(layout), parts_(parts), measurer_(measurer),
      textAttributes_(ColumnTextAttributes()), ruleAttributes_(ColumnRuleAttributes()),
      suffixOption4_(kSuffixGroup, kSuffixByYear), suffixOption3_(kSuffixGroup, kSuffixByMonth),
      columnGap_(columns.columnSpacing.ToPixels().value)
{
    // Converted objects lie where the conversion puts them, not on font heights.
    layout_.SetSnapToFontHeight(0);
}

cColRepConverter::~cColRepConverter() = default;

int32_t cColRepConverter::PixelWidth(const cColumnSpec& column)
{
    return column.displayWidth.ToPixels().value;
}

// The column stores a length rather than pixels, so the count is tagged with the horizontal axis
// for the conversion. PixelWidth converts back on each call.
void cColRepConverter::SetPixelWidth(cColumnSpec& column, int32_t pixels)
{
    column.displayWidth = cLength(cPixelCoordinate{pixels, kAxisHorizontal});
}

bool cColRepConverter::IsGroupColumn(const cColumnSpec& column) const
{
    return column.IsVisible() && column.IsSorted() && column.optionCS == 0;
}

// Picks the next break for which a column needs a group part. Finer bits go first: with all three
// break flags set and pending at 0x7 the answer is 2. Once the caller has cleared 0x1 it is 3, and
// after 0x2 is cleared it is 4. With nothing pending the result is 1 or 0, depending on kBreakAB
// alone.
uint16_t cColRepConverter::GetGroupOption(const cColumnSpec& column)
{
    const uint16_t pending = column.pendingGroupOptions;
    if (pending == 0)
        return (column.breakFlags & kBreakAB) ? 1 : 0;
    if ((column.breakFlags & kBreakDB) && (pending & 0x1))
        return 2;
    if ((column.breakFlags & kBreakMB) && (pending & 0x2))
        return 3;
    return 4;
}

// Inverse of GetGroupOption, used to clear the bit just served. Options 0 and 1 have no bit and
// give 0, so clearing with them leaves the pending word as it was.
uint16_t cColRepConverter::PendingBitOf(uint16_t option)
{
    switch (option) {
    case 4:
        return 0x4;
    case 3:
        return 0x2;
    case 2:
        return 0x1;
    default:
        return 0;
    }
}

uint16_t cColRepConverter::PendingFromBreaks(uint16_t breakFlags)
{
    uint16_t pending = 0;
    if (breakFlags & kBreakYB)
        pending |= 0x4;
    if (breakFlags & kBreakMB)
        pending |= 0x2;
    if (breakFlags & kBreakDB)
        pending |= 0x1;
    return pending;
}

// Picture columns count by their width because BuildRecordBand draws pictures as high as they are
// wide. With a tallest row of 16 and a picture column 100 pixels wide, the result is 100 + 21 =
// 121.
int32_t cColRepConverter::GetSavedRowHeight() const
{
    int32_t height = columns_.tallestRow;
    for (int32_t i = 0; i < columns_.Count(); ++i)
        if (Column(i).fieldType == kPictureType)
            height = std::max(height, PixelWidth(Column(i)));
    return height + kSavedRowAllowance;
}

// ---- Object-level operations ----------------------------------------------------

int32_t cColRepConverter::MeasureText(const cFont& font, const cString& text, int32_t& height, int32_t& ascent)
{
    // Width and height come back with their allowances added, while the ascent is the bare font
    // value. A text measured as 40 by 16 is reported as 51 by 22.
    const cTextExtent extent = measurer_.Measure(font, text);
    height = extent.height + kMeasureHeightAllowance;
    ascent = extent.ascent;
    return extent.width + kMeasureWidthAllowance;
}

void cColRepConverter::SetupFieldObject(cColFieldObject& field, cColumnSpec& column, bool summaryRow)
{
    // A summary row is right-aligned whatever the column asks for. Otherwise code 0 lets the type
    // decide: numbers and money go right, and the rest keep the default alignment.
    const int16_t justification = summaryRow ? 2 : column.justification;
    uint16_t format = 0;
    switch (justification) {
    case 0:
        format = (column.fieldType & (kColumnTypeNumber | kColumnTypeMoney)) ? kTextRight : 0;
        break;
    case 2:
        format = kTextRight;
        break;
    case 3:
        format = kTextCentred;
        break;
    default:
        break;
    }
    // A column that does not truncate wraps its text. The column's wraps mark is set here only for
    // widths that are not automatic, which is why the column is passed as non-const.
    if (column.truncate == 0) {
        format |= kTextWordWrap | kTextOwnWrap;
        if (column.widthMode != kWidthAutomatic)
            column.wraps = 1;
    }
    field.SetFormatWord(format);
    SetMargins(field);
    field.SetFieldFormatWord(column.displayFlags);
    field.SetFormatMode(uint16_t(column.formatType));
    // A derived column has no database field behind it, so it is identified by its column number
    // and formula, and its field number is 0.
    field.SetIdentifierMode(column.IsDerived() ? kFieldClassDerived : kFieldClassDatabase);
    field.SetFieldIdentifier(uint16_t(column.columnNumber));
    field.SetFieldNumber(column.IsDerived() ? 0 : uint16_t(column.fieldId));
    if (column.IsDerived())
        field.SetNameText(&column.formula);
    if (column.fieldType == kPictureType)
        field.SetPictureFormat(column.pictureFormat);
}

void cColRepConverter::MarkSummaryField(cColFieldObject& field, int kind)
{
    // Report kinds are numbered on from the group kinds, so the remainder folds both onto the same
    // bits: kind 0 and kind kGroupSummaryKinds both give bit value 1.
    field.SetIdentifierMode(kFieldClassSummary);
    field.SetFirstValue(uint32_t(1) << (kind % kGroupSummaryKinds));
}

cColFieldObject& cColRepConverter::AddField(const cRect& rect, const cColumnSpec& column, const cFont& font,
                                            uint32_t colour)
{
    auto field = std::make_unique<cColFieldObject>(&layout_, textAttributes_, rect, uint16_t(column.fieldId));
    if (column.truncate != 0)
        field->clipMarker = column.widthMode == kWidthAutomatic ? 0 : 1;
    field->SetFont(font);
    field->SetTextColor(colour);
    // The reference is taken before the move, because the local pointer is empty afterwards. The
    // layout now owns the object, so the reference is good only as long as the object stays there.
    cColFieldObject& added = *field;
    layout_.Append(std::move(field));
    return added;
}

void cColRepConverter::AddLabel(const cRect& rect, const cString& text, const cFont& font, uint32_t colour,
                                uint16_t format)
{
    auto label = std::make_unique<cTextObject>(&layout_, textAttributes_, rect, text);
    label->SetFont(font);
    label->SetFormatWord(format);
    label->SetTextColor(colour);
    SetMargins(*label);
    layout_.Append(std::move(label));
}

void cColRepConverter::AddRule(int32_t left, int32_t right, int32_t y)
{
    auto rule = std::make_unique<cColGraphicObject>(&layout_, ruleAttributes_, cPoint{left, y}, cPoint{right, y});
    // Rules take the value colour of column 0, whichever column they are drawn for, so at least
    // one column must exist.
    const cColumnSpec& first = Column(0);
    rule->SetPenColor(first.ColorOf(first.valueFont.get()));
    layout_.Append(std::move(rule));
}

void cColRepConverter::AddGroupPart(const cColumnSpec& column, uint16_t kind, uint16_t option, const cRect& rect)
{
    // A group normally breaks on a field id. A derived column has none, so its part stores the
    // column number and marks the break source as a column. The boundary setting is filled in for
    // footers only.
    cPartRecord record;
    record.kind = kind;
    record.breakField = column.IsDerived() ? 0 : uint16_t(column.fieldId);
    if (kind == kPartGroupFooter)
        record.boundary = column.optionP != 0 ? 1 : 0;
    record.breakMode = option;
    if (column.IsDerived()) {
        record.breakColumn = uint16_t(column.columnNumber);
        record.breakSource = kBreakOnColumn;
    }
    AddPart(std::make_unique<cFFPart>(record, cPixelRect{rect}));
}

void cColRepConverter::FinishParts(const cRect& firstRect, const cRect& lastRect)
{
    // Old parts A, B, C with new parts X, Y become A, X, Y, B, C, where A and C keep their records
    // but take the new rectangles. At least two old parts are needed, because with one it would be
    // used as both first and last. The list is built aside because the old parts are read until
    // the end.
    cFFPartList rebuilt;
    const int32_t count = parts_.Count();
    rebuilt.Append(std::make_unique<cFFPart>(parts_.At(0)->GetRecord(), cPixelRect{firstRect}));
    for (auto& part : newParts_)
        rebuilt.Append(std::move(part));
    newParts_.clear();
    for (int32_t i = 1; i < count - 1; ++i)
        rebuilt.Append(std::make_unique<cFFPart>(*parts_.At(i)));
    rebuilt.Append(std::make_unique<cFFPart>(parts_.At(count - 1)->GetRecord(), cPixelRect{lastRect}));
    parts_ = rebuilt;
}

// ---- The conversion ---------------------------------------------------------------

int16_t cColRepConverter::ConvertColumnarReport(int32_t recordHeight, const cRect& pageRect, int16_t mode,
                                                int16_t saveMode, int16_t keepAutoWidths)
{
    // With no visible column, or fewer than two parts, the conversion returns 0 before it has
    // changed columns, layout or parts. Otherwise it returns the number of panels, which is at
    // least 1.
    const bool anyVisible = [this] {
        for (int32_t i = 0; i < columns_.Count(); ++i)
            if (Column(i).IsVisible())
                return true;
        return false;
    }();
    // A list the column checks would refuse never reaches the band builders.
    if (!anyVisible || parts_.Count() < 2)
        return 0;

    // 1. Set-up.
    saveMode_ = saveMode != 0;
    keepAutoWidths_ = keepAutoWidths != 0;
    pageWidth_ = pageRect.right - pageRect.left;
    ruleWidth_ = ruleAttributes_.penWidth;
    int32_t wHeight = 0, wAscent = 0;
    // The width of a "W" in the default font sets the narrowest fixed column: a glyph 12 wide
    // measures 23 with its allowance and gives 20. Its height, allowance included, gives the half
    // line used for spacing, so 16 becomes 22 and then 11.
    const int32_t minimumWidth =
        MeasureText(columns_.GetFontRegistry().GetDefaultFont(), cString("W"), wHeight, wAscent) - 3;
    halfLine_ = wHeight / 2;
    groupSpacing_ = saveMode_ ? kSavedGroupSpacing : (columns_.listOption1 != 0 ? halfLine_ : 0);
    // When saving, the caller's record height is ignored in favour of the computed row height,
    // with 40 as the least.
    recordHeight_ = saveMode_ ? std::max(GetSavedRowHeight(), kSavedRecordHeight) : recordHeight;
    mode_ = mode;
    panels_ = 1;
    leftMargin_ = 0;
    clipped_ = false;

    // 2. Widths and marks.
    int32_t hiddenCount = 0;
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        cColumnSpec& column = Column(i);
        if (PixelWidth(column) > pageWidth_) {
            SetPixelWidth(column, pageWidth_);
            clipped_ = true;
        }
        if (column.IsHidden()) {
            ++hiddenCount;
            continue;
        }
        // The bits are added to whatever the column already holds, so the clean-up at the end of
        // the conversion has to leave this word at zero.
        column.pendingGroupOptions |= PendingFromBreaks(column.breakFlags);
        if (mode == kConvertForView) {
            column.wraps = column.decDigits = column.intDigits = column.hasNegative = 0;
            column.charWidth = column.lineHeight = 0;
            column.headingWidth = 0;
            if (!saveMode_)
                column.panelFill = 0;
            // A fixed width is raised to the minimum. An automatic width goes back to zero, so
            // that MeasureHeadings, when it may change widths, starts from the heading and not
            // from the result of an earlier conversion.
            if (column.widthMode != kWidthAutomatic && PixelWidth(column) < minimumWidth)
                SetPixelWidth(column, minimumWidth);
            else if (column.widthMode == kWidthAutomatic && !saveMode_)
                SetPixelWidth(column, 0);
        }
        if (column.PrintsAnyReportSummary())
            column.reportSummaryMark = 1;
    }

    // 3-4. Headings, group labels and report-footer rows measured.
    int32_t maxHeadingHeight = 0;
    // This must come first among the measuring and layout steps: it finds firstVisible_ and
    // settles heading widths, and both the panel layout and the headings depend on them.
    const int32_t maxHeadingAscent = MeasureHeadings(maxHeadingHeight);
    WidenGroupColumns();
    MeasureReportFooterRows(leftMargin_, footerLabelWidth_);

    // 5. The last part's band and what lies below it.
    const cRect lastRect = parts_.At(parts_.Count() - 1)->GetRect();
    // The ignored results destroy what was taken. The footer objects are copied before their
    // originals go, and the copies return in MovePageFooter once the height of the bands above is
    // known.
    TakeObjectsInBand(layout_, lastRect.bottom, kBandLimit);
    std::unique_ptr<cGraphicList> savedFooter = CopyBandObjects(layout_, lastRect);
    TakeObjectsInBand(layout_, lastRect.top, lastRect.bottom);
    const cRect firstRect = parts_.At(0)->GetRect();
    int32_t y = firstRect.bottom + 1;

    // 6-8. Panels, headings, the header band.
    if (mode == kConvertPanels)
        LayOutPanels();
    BuildHeadings(mode, y, maxHeadingHeight, maxHeadingAscent);
    // With y at 50, headings 22 high, a rule 1 wide and a half line of 11, the header ends at 50 +
    // 22 + 3 + 11 - 1 = 85. When saving, it ends at 105.
    const int32_t headerBottom =
        y + maxHeadingHeight + (ruleWidth_ + 2) + halfLine_ + (saveMode_ ? kSavedHeaderExtra : -1);
    // firstRect still has its old bottom, so this copies what stood in the first part but not the
    // new headings. Those start one pixel below it and are already spread over the panels.
    if (mode == kConvertPanels)
        CopyBandToPanels(firstRect, true);
    const cRect headerRect{0, firstRect.top, kPartWidth, headerBottom};
    y = headerBottom;
    int32_t bandTop = headerBottom;

    // 9. Record band.
    if (columns_.reportMode == kRecordReport)
        BuildRecordBand(y, bandTop);
    bandTop = y;

    // 10-12. Group footers.
    bool trailingGroups = false;
    const int32_t lastSummary = FindLastSummaryColumn(trailingGroups);
    // Blank footers go in before the summary footers, because the parts appear in the order in
    // which they are added and y only moves down.
    if (trailingGroups && columns_.reportMode != kSummaryReport)
        BuildBlankGroupFooters(lastSummary, y, bandTop);
    if (hasGroupSummaries_)
        BuildSummaryGroupFooters(lastSummary, y, bandTop);

    // 13-14. Report footer and page footer.
    if (hasReportSummaries_)
        BuildReportFooter(y);
    // The footer keeps its height and starts one pixel below the last band. If it lay at 700 to
    // 750 and y is 199, it moves to 200 to 250, and the objects get the matching shift of -500.
    const cRect movedFooter{lastRect.left, y + 1, lastRect.right, lastRect.bottom - lastRect.top + y + 1};
    MovePageFooter(y - lastRect.top + 1, std::move(savedFooter));
    FinishParts(headerRect, movedFooter);
    // The copy looks for objects by their new position, so it has to follow MovePageFooter.
    if (mode == kConvertPanels)
        CopyBandToPanels(movedFooter, false);

    // 15. Hidden fields below every part.
    y = movedFooter.bottom + 32;
    if (hiddenCount != 0)
        y = PlaceHiddenColumnFields(hiddenCount, y, mode);
    if (columns_.reportMode == kSummaryReport)
        PlaceSummaryReportFields(y, 16, mode);

    // 16. Working members.
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        // These members hold state for one conversion only. Leftover pending bits or done marks
        // would change the group footers of the next run. The summary marks are cleared only in
        // panel mode.
        cColumnSpec& column = Column(i);
        if (mode == kConvertPanels)
            column.groupSummaryMark = column.reportSummaryMark = 0;
        column.groupFootersDone = 0;
        column.pendingGroupOptions = 0;
        column.layoutX = 0;
        column.groupLabelMetrics = {};
        column.groupValueMetrics = {};
        column.footerValueAscent = {};
    }
    return int16_t(panels_);
}

int32_t cColRepConverter::MeasureHeadings(int32_t& maxHeight)
{
    // The greatest height and the greatest ascent may come from different headings, so each is
    // tracked on its own; BuildHeadings needs both to place the labels.
    int32_t maxAscent = 0;
    bool found = false;
    maxHeight = 0;
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        cColumnSpec& column = Column(i);
        column.panelFill = 0;
        if (column.IsHidden())
            continue;
        if (!found) {
            firstVisible_ = i;
            found = true;
        }
        int32_t height = 0, ascent = 0;
        const int32_t width = MeasureText(column.GetHeadingFontObject(), column.heading, height, ascent);
        column.headingAscent = ascent;
        // An automatic column grows to fit its heading. Any other keeps its width and only
        // remembers what the heading needs, so that BuildHeadings can tell when it does not fit.
        if (column.widthMode == kWidthAutomatic && !keepAutoWidths_)
            SetPixelWidth(column, std::max(PixelWidth(column), width));
        else
            column.headingWidth = width;
        maxHeight = std::max(maxHeight, height);
        maxAscent = std::max(maxAscent, ascent);
    }
    return maxAscent;
}

void cColRepConverter::LayOutPanels()
{
    int32_t firstOfPanel = firstVisible_;
    int32_t previous = -1;
    int32_t x = leftMargin_;
    panels_ = 1;
    for (int32_t i = firstVisible_; i < columns_.Count(); ++i) {
        cColumnSpec& column = Column(i);
        if (column.IsHidden())
            continue;
        int32_t w = PixelWidth(column);
        // The clamp made during set-up is not enough, because automatic widths may have grown past
        // the page since then.
        if (w > pageWidth_) {
            w = i == 0 ? pageWidth_ - leftMargin_ : pageWidth_;
            SetPixelWidth(column, w);
            clipped_ = true;
        }
        // Panel arithmetic in 64 bits: many panels never wrap.
        if (int64_t(pageWidth_) * panels_ < int64_t(x) + w && previous >= 0) {
            // With a page of 600, a gap of 10 and three columns of 250, the first two start at 0
            // and 260. The third would end at 770, so it opens panel 2 at x = 600. The closed
            // panel's slack is shared out first; the x that call returns is replaced at once. The
            // test on previous keeps the first column from leaving an empty panel behind it.
            DistributePanelSlack(firstOfPanel, previous, panels_, Column(previous).layoutX, x);
            x = pageWidth_ * panels_;
            ++panels_;
            firstOfPanel = i;
        }
        column.layoutX = x;
        x += w + columnGap_;
        previous = i;
    }
    if (previous >= 0)
        DistributePanelSlack(firstOfPanel, previous, panels_, Column(previous).layoutX, x);
}

void cColRepConverter::DistributePanelSlack(int32_t first, int32_t last, int32_t panel, int32_t lastLeft, int32_t& x)
{
    // Only wrapping, automatic columns that are still narrower than charWidth times intDigits gain
    // from more room. The same test decides the count and the widening, so the shares match.
    const auto growable = [](const cColumnSpec& column) {
        return column.wraps != 0 && column.widthMode == kWidthAutomatic &&
               PixelWidth(column) < int32_t(column.charWidth) * column.intDigits;
    };
    int32_t count = 0;
    for (int32_t i = first; i <= last; ++i)
        if (growable(Column(i)))
            ++count;
    if (count == 0) {
        x = lastLeft;
        return;
    }
    // Slack runs from the right edge of the last column to the panel edge, less one pixel. On a
    // page of 600 with the last column at 400 and 99 wide it is 100, so two growable columns get
    // 50 each. A remainder of the division stays unused.
    int32_t slack = pageWidth_ * panel - (lastLeft + PixelWidth(Column(last)));
    if (slack > 0)
        --slack;
    const int32_t share = slack / count;
    int32_t shift = 0;
    for (int32_t i = first; i <= last; ++i) {
        cColumnSpec& column = Column(i);
        // The column moves by the growth of those before it, and its own share is added to the
        // shift only afterwards. BuildHeadings later recomputes layoutX, so it is the new widths
        // that last.
        column.layoutX += shift;
        if (growable(column)) {
            SetPixelWidth(column, PixelWidth(column) + share);
            shift += share;
        }
    }
    x = lastLeft + count * share;
}

void cColRepConverter::BuildHeadings(int16_t mode, int32_t y, int32_t maxHeight, int32_t maxAscent)
{
    int32_t panels = 1;
    int32_t x = leftMargin_;
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        cColumnSpec& column = Column(i);
        if (column.IsHidden())
            continue;
        uint16_t format = kTextCentred | kTextSingleLine | BottomBit();
        int32_t w = PixelWidth(column);
        if (mode == kConvertPanels && w > pageWidth_) {
            w = i == 0 ? pageWidth_ - leftMargin_ : pageWidth_;
            SetPixelWidth(column, w);
            clipped_ = true;
        }
        // A heading wider than its fixed column is not centred, as centring would cut it off at
        // both ends.
        if (column.widthMode != kWidthAutomatic && w < column.headingWidth)
            format = kTextSingleLine | BottomBit();
        if ((mode == kConvertPanels || saveMode_) && int64_t(pageWidth_) * panels < int64_t(x) + w) {
            int32_t last = i - 1;
            if (last >= firstVisible_) {
                while (last > firstVisible_ && Column(last).IsHidden())
                    --last;
                // The distance to the panel edge is kept on the last shown column, because the
                // record band and the report footer know nothing of panels and simply add it to
                // their step. With x at 520 on a page of 600 the fill is 80. It is negative when
                // only the column gap crossed the edge: x at 610 gives -10 and comes back to 600.
                Column(last).panelFill = pageWidth_ * panels - x;
            }
            ++panels;
            if (last >= firstVisible_)
                x += Column(last).panelFill;
        }
        // A heading with a smaller ascent has its bottom raised by the difference. With a greatest
        // height of 30 and a greatest ascent of 20, an ascent of 14 puts the bottom at y + 24.
        const cRect rect{x, y, x + w, y + maxHeight - (maxAscent - column.headingAscent)};
        column.layoutX = x;
        AddLabel(rect, column.heading, column.GetHeadingFontObject(), column.ColorOf(column.headingFont.get()),
                 format);
        AddRule(x + 1, x + w - 1, y + maxHeight + 1);
        x += w + columnGap_;
    }
    if (mode == kConvertPanels || saveMode_)
        panels_ = std::max(panels_, panels);
}

void cColRepConverter::CopyBandToPanels(const cRect& band, bool atFront)
{
    // The snapshot is taken before the loop. Copies keep their vertical position, so searching the
    // layout again for panel 3 would also find the copies made for panel 2. Panel 1 is the
    // original and gets no copy.
    std::unique_ptr<cGraphicList> original = CopyBandObjects(layout_, band);
    for (int32_t panel = 2; panel <= panels_; ++panel) {
        std::unique_ptr<cGraphicList> copy = CopyBandObjects(*original, cRect{band.left, -kBandLimit, band.right,
                                                                               kBandLimit});
        MoveObjects(*copy, cPoint{pageWidth_ * (panel - 1), 0});
        InsertObjects(layout_, std::move(copy), atFront);
    }
}

void cColRepConverter::BuildRecordBand(int32_t& y, int32_t& bandTop)
{
    int32_t x = leftMargin_;
    const int32_t recordHeight = recordHeight_;
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        cColumnSpec& column = Column(i);
        if (column.IsHidden())
            continue;
        const int32_t w = PixelWidth(column);
        // When saving, the field is 11 pixels shorter than its band, so a band of 40 holds a field
        // of 29. The band height does not change, even for a picture whose height follows its
        // width.
        int32_t h = saveMode_ ? recordHeight - kSavedRecordShrink : recordHeight;
        if (column.fieldType == kPictureType)
            h = w;
        cColFieldObject& field = AddField(cRect{x, y, x + w, y + h}, column, column.GetValueFontObject(),
                                          column.ColorOf(column.valueFont.get()));
        // The column only borrows this pointer; the layout owns the field.
        if (column.IsDerived() && mode_ == kConvertForView)
            column.derivedFieldObject = &field;
        SetupFieldObject(field, column, false);
        x += w + columnGap_ + column.panelFill;
    }
    AddPart(std::make_unique<cFFPart>(kPartRecord, cPixelRect{{0, bandTop, kPartWidth, y + recordHeight}}));
    y += recordHeight + ruleWidth_ + 2;
}

int32_t cColRepConverter::FindLastSummaryColumn(bool& trailingGroups) const
{
    // Scans from the right and stops at the first column with a group summary, noting sorted
    // columns passed on the way. If column 1 has a summary and column 2 is only sorted, the result
    // is 1 with trailingGroups set. A result of 0 also covers the case where no summary was found.
    trailingGroups = false;
    for (int32_t i = columns_.Count() - 1; i > firstVisible_; --i) {
        const cColumnSpec& column = Column(i);
        if (column.IsHidden())
            continue;
        if (column.groupSummaryMark != 0)
            return i;
        if (column.IsSorted())
            trailingGroups = true;
    }
    if (firstVisible_ == 0 && Column(0).IsSorted())
        trailingGroups = true;
    return 0;
}

void cColRepConverter::BuildBlankGroupFooters(int32_t lastSummary, int32_t& y, int32_t& bandTop)
{
    for (int32_t i = columns_.Count() - 1; i >= lastSummary; --i) {
        cColumnSpec& column = Column(i);
        if (!IsGroupColumn(column))
            continue;
        // The body runs once even with nothing pending, so a plain group still gets its one
        // footer. A column with two pending breaks gets two, and each starts where the one before
        // it ended.
        do {
            const uint16_t option = GetGroupOption(column);
            y += groupSpacing_;
            column.pendingGroupOptions &= uint16_t(~PendingBitOf(option));
            AddGroupPart(column, kPartGroupFooter, option, cRect{0, bandTop, kPartWidth, y});
            bandTop = y;
        } while (column.pendingGroupOptions != 0);
    }
}

void cColRepConverter::BuildSummaryGroupFooters(int32_t lastSummary, int32_t& y, int32_t& bandTop)
{
    bandTop = y;
    if (columns_.reportMode == kSummaryReport)
        y = bandTop = BuildGroupHeaderBands(lastSummary, y, 2 * halfLine_);
    Column(lastSummary).groupFootersDone = 1;
    uint16_t option = 0;
    bool firstRowDone = false;
    bool done = false;
    int32_t group = -1;
    // Each pass builds one group footer part. The rows report through group, option and done which
    // column and break they belong to, so group must be set by a row before it is used below. A
    // column with breaks still pending is not marked done.
    while (!done) {
        for (int kind = 0; kind < kGroupSummaryKinds && !done; ++kind)
            y = BuildGroupFooterRow(lastSummary, kind, y, firstRowDone, group, done, option);
        if (done)
            break;
        cColumnSpec& column = Column(group);
        y += groupSpacing_;
        column.pendingGroupOptions &= uint16_t(~PendingBitOf(option));
        AddGroupPart(column, kPartGroupFooter, option, cRect{0, bandTop, kPartWidth, y});
        bandTop = y;
        firstRowDone = false;
        if (column.pendingGroupOptions == 0)
            column.groupFootersDone = 1;
    }
}

void cColRepConverter::BuildReportFooter(int32_t& y)
{
    const int32_t bandTop = y;
    const int32_t ruleGap = ruleWidth_ + 2;
    // Two rules are drawn above the totals. With a rule 1 wide the gap is 3, so they lie at y + 1
    // and y + 5, and the rows start at y + 11.
    const int32_t second = y + ruleWidth_ + ruleGap + 1;
    int32_t x = leftMargin_;
    for (int32_t i = 0; i < columns_.Count(); ++i) {
        const cColumnSpec& column = Column(i);
        if (column.IsHidden())
            continue;
        const int32_t w = PixelWidth(column);
        AddRule(x + 1, x + w - 1, y + 1);
        AddRule(x + 1, x + w - 1, second);
        // This is the same step as in the record band, panel fill included, so the rules stay
        // under their columns on every panel.
        x += w + columnGap_ + column.panelFill;
    }
    y += ruleWidth_ + 2 * ruleGap + 4;
    for (int kind = kGroupSummaryKinds; kind < kColumnSummaryKinds; ++kind)
        if (footerKindUsed_[size_t(kind - kGroupSummaryKinds)])
            y = BuildReportFooterRow(kind, y);
    if (saveMode_)
        y += kSavedFooterExtra;
    AddPart(std::make_unique<cFFPart>(kPartReportFooter, cPixelRect{{0, bandTop, kPartWidth, y}}));
}

void cColRepConverter::MovePageFooter(int32_t dy, std::unique_ptr<cGraphicList> savedFooter)
{
    // The shift is negative when the new bands take less room than the old layout did. The list
    // must be the saved copies, since the originals are already gone from the layout.
    MoveObjects(*savedFooter, cPoint{0, dy});
    InsertObjects(layout_, std::move(savedFooter), false);
}
