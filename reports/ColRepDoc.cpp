// The columnar report view: its two conversions around the measuring pass,
// the automatic widths from the data, the items of the free-form run it
// hands the pages to, and the panels of a layout wider than the page.
#include "reports/ColRepDoc.h"

#include "core/Length.h"
#include "core/MessageBox.h"
#include "documents/TextBox.h"
#include "engine/EngineSession.h"
#include "platform/ksdbeng/Engine.h"
#include "engine/ReportSortSpec.h"
#include "engine/ResultSet.h"
#include "layout/GraphicList.h"
#include "layout/TextObject.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "printing/PrinterInfo.h"
#include "reports/ColConvert.h"
#include "reports/ColumnList.h"
#include "reports/ReportAccumulator.h"
#include "reports/EngineReportSource.h"
#include "reports/FFRepDoc.h"
#include "reports/ReportBuild.h"
#include "reports/ReportPrinting.h"
#include "reports/SavedColReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Sizes the columns of a columnar report and prints it through a free-form view built from the
// converted layout. BeginPrinting fixes the order of work: ConvertFirst sets the page measures and
// each shown column's character width, ReadingPass collects digits, figures and longest texts, and
// FinishMeasuring turns these into widths and a row height before converting again. The widths are
// written into the column specs of the definition itself, which is how the second conversion sees
// them. After that, PreparePage and PrintPage work on the run of the inner view, and a drawer
// shifts each panel to the left edge of its page. Without a view there is no run, and both calls
// cope with that.
constexpr int32_t kLowestPrinterResolution = 400;
constexpr int32_t kLayoutLimitBase = 32700;
constexpr double kBodyAllowance = 1.3;
constexpr int32_t kLongestMeasuredText = 26;
// A measured line's height and a text's wrapped height are given this
// much room more.
constexpr int32_t kLineAllowance = 6;
constexpr int16_t kSampleGroup = 7004;
constexpr uint16_t kFirstDateSample = 301;
constexpr uint16_t kLastDateSample = 312;
constexpr const char* kTimeSample = "23:55";
constexpr uint16_t kColumnCutNotice = 1008;
constexpr int kCountKind = 2;

bool IsTextType(int16_t type)
{
    return type == 16 || type == 32;
}

bool IsNumberType(int16_t type)
{
    return type == kColumnTypeNumber || type == kColumnTypeMoney;
}

bool IsMarked(const cColumnSpec& column)
{
    return column.groupSummaryMark != 0 || column.reportSummaryMark != 0;
}

// Decimals a column's format fixes; -1 when it fixes none.
int16_t FixedDecimals(const cColumnSpec& column)
{
    // The variant is stored one too high so that zero can mean "not fixed": variant 1 fixes no
    // decimals and variant 3 fixes two.
    const int16_t variant = int16_t(column.displayFlags & kColumnFormatVariant);
    return variant != 0 ? int16_t(variant - 1) : int16_t(-1);
}

// A fixed format wins, even when it fixes zero decimals. Otherwise a money column shows at least
// two decimals, and other columns show as many as decDigits holds.
int16_t PrintedDecimals(const cColumnSpec& column)
{
    const int16_t fixed = FixedDecimals(column);
    if (fixed >= 0)
        return fixed;
    return column.fieldType == kColumnTypeMoney ? std::max<int16_t>(column.decDigits, 2) : column.decDigits;
}

// A figure as a summary field prints it.
cString FigureText(double value, int16_t decimals)
{
    char text[64];
    // The clamp turns a negative count into 0 and stops at 15, since a caller may pass the -1 that
    // means "no fixed decimals".
    std::snprintf(text, sizeof text, "%.*f", int(std::clamp<int16_t>(decimals, 0, 15)), value);
    return cString(text);
}

// The digits before the decimal point, and the decimals the value needs;
// counted on the number, so that no separator of any locale is assumed.
int16_t IntegerDigits(double magnitude)
{
    int16_t digits = 1;
    // Each division by ten adds a digit: 1234.5 is floored to 1234, then gives 123.4, 12.34 and
    // 1.234, so 4 digits. Values below 10, zero included, count as one digit. The caller passes a
    // magnitude, because a negative number would also end the loop at once.
    for (double whole = std::floor(magnitude); whole >= 10.0; whole /= 10.0)
        ++digits;
    return digits;
}


uint16_t SortKindOf(const cColumnSpec& column)
{
    // Month and year order take precedence over optionK, which is looked at only when neither is
    // set. A result of 0 means no special kind.
    if (column.sortOrder == kColumnByMonth)
        return kSortByMonth;
    if (column.sortOrder == kColumnByYear)
        return kSortByYear;
    return column.optionK != 0 ? kSortByKeyword : 0;
}

// A page of a panel: the layout's x from the panel's left edge, and only
// what begins on the panel.
class cPanelDrawer : public cReportPageDrawer {
public:
    cPanelDrawer(cReportPageDrawer& page, int32_t left, int32_t width) : page_(page), left_(left), width_(width) {}

    void DrawText(const cRect& rect, const cString& text, bool alignRight) override
    {
        // The test is half-open and looks at the left edge only, so a text belongs to exactly one
        // panel. With panels 700 wide, a text starting at 690 is drawn on the first panel and one
        // starting at 700 on the second, at x 0. A text that runs past the right edge is passed on
        // at its full width.
        if (rect.left < left_ || rect.left >= left_ + width_)
            return;
        page_.DrawText(cRect{rect.left - left_, rect.top, rect.right - left_, rect.bottom}, text, alignRight);
    }

    // The panel's share of the part, moved to the page's left edge.
    void DrawObjects(cGraphicList& objects, int32_t top, const cRect& slice) override
    {
        // With left_ 700 and width_ 700, a slice from 600 to 1000 becomes 0 to 300. A slice that
        // lies wholly outside the panel ends up with left not below right, and is left out before
        // the objects are moved.
        const cRect shown{std::max(slice.left - left_, 0), slice.top, std::min(slice.right - left_, width_),
                          slice.bottom};
        if (shown.left >= shown.right)
            return;
        objects.OffsetBy({-left_, 0});
        // The same object list is drawn again for the other panels, so the shift has to be undone.
        // Doing it in a destructor puts the objects back even if DrawObjects throws.
        struct cBack {
            cGraphicList& objects;
            int32_t left;
            ~cBack() { objects.OffsetBy({left, 0}); }
        } back{objects, left_};
        page_.DrawObjects(objects, top, shown);
    }

private:
    cReportPageDrawer& page_;
    int32_t left_;
    int32_t width_;
};

}  // namespace

// ---- Measuring in a port -------------------------------------------------------

struct cPortTextMeasurer::cSurface {
    // The port is constructed on the bitmap, so the bitmap must stay declared first: members are
    // built in this order and destroyed in reverse. The port here is used only for measuring, so
    // the size of the bitmap does not matter to the callers.
    cBitmap bitmap{16, 16};
    cPort port{bitmap};
};

cPortTextMeasurer::cPortTextMeasurer() : surface_(std::make_unique<cSurface>()) {}

cPortTextMeasurer::~cPortTextMeasurer() = default;

cTextExtent cPortTextMeasurer::Measure(const cFont& font, const cString& text)
{
    // The port keeps its font between calls, so it is set before every measurement; the ascent
    // read below also depends on it.
    surface_->port.SetFont(font);
    cTextExtent extent;
    surface_->port.MeasureText(text.Text(), extent.width, extent.height);
    extent.ascent = surface_->port.GetTextMetrics().ascent;
    return extent;
}

int32_t cPortTextMeasurer::MeasureWrapped(const cFont& font, const cString& text, int32_t width)
{
    surface_->port.SetFont(font);
    int32_t measuredWidth = 0, height = 0;
    // The width is kept at 1 or more, so a column without any width still passes a positive
    // wrapping limit.
    surface_->port.MeasureText(text.Text(), measuredWidth, height, std::max(width, 1));
    return height;
}

// ---- What the run is made of ------------------------------------------------------

void BuildColumnSortEntries(const cColumnList& list, cFFSavedColumnList& entries)
{
    for (int32_t i = 0; i < list.Count(); ++i) {
        const cColumnSpec& column = *list.ColumnAt(i);
        // A column without a positive fieldId has no field to sort by and is passed over. Entries
        // keep the order of the column list, and any order other than descending, month and year
        // included, is entered as ascending.
        if (column.IsVisible() && column.IsSorted() && column.fieldId > 0)
            entries.Append(std::make_unique<cFFSavedColumn>(uint16_t(column.fieldId), 0,
                                                            column.sortOrder == kColumnDescending ? 0 : 1,
                                                            SortKindOf(column)));
    }
}

// ---- The view -----------------------------------------------------------------------

cColRepDoc::cColRepDoc(cMeridianDoc* parent, cEngineSession& session, cSavedColReport& definition,
                       cColTextMeasurer* measurer)
    : cMeridianDoc(parent, &session), session_(session), definition_(definition),
      ownMeasurer_(measurer ? nullptr : std::make_unique<cPortTextMeasurer>()),
      measurer_(measurer ? *measurer : *ownMeasurer_),
      measureSwitch_(definition.GetColumnList().HasVisibleAutoWidthColumn())
{
}

// The view is built on *runReport_, so it is released here, before the members themselves are
// destroyed.
cColRepDoc::~cColRepDoc()
{
    EndPrinting();
}

cPrinterInfo* cColRepDoc::GetPrinterInfo() const
{
    return &definition_.GetPrinterInfo();
}

cReportRun* cColRepDoc::GetRun() const
{
    return view_ ? view_->GetRun() : nullptr;
}

// Each call replaces runReport_, so references into its layout, parts or columns do not survive a
// second call. The view conversion is limited by layoutLimit_, the panel conversion works with
// recordHeight_, which must have been computed by then. The result is the number of panels, and
// callers treat 0 as failure.
int16_t cColRepDoc::Convert(int16_t mode)
{
    // Each conversion starts from the definition's own layout and parts.
    runReport_ = std::make_unique<cSavedFFReport>(session_);
    runReport_->Assign(definition_);
    cColRepConverter converter(definition_.GetColumnList(), runReport_->GetLayout(), runReport_->GetParts(),
                               measurer_);
    const int16_t panels = converter.ConvertColumnarReport(mode == kConvertForView ? layoutLimit_ : recordHeight_,
                                                           page_, mode, 0, 0);
    // Cutting in either conversion is remembered until ConvertFirst clears the flag, so the notice
    // can wait until both are done.
    clipped_ = clipped_ || converter.WasClipped();
    return panels;
}

// Resets what an earlier run left behind and prepares what MeasureRecord relies on: charWidth,
// lineHeight and one empty accumulator per column. It must therefore come before the reading pass.
bool cColRepDoc::ConvertFirst(const cRect& page)
{
    page_ = page;
    clipped_ = false;
    longestWrapped_.clear();
    pageWidth_ = page.right - page.left;
    bodyHeight_ = page.bottom - page.top;
    const int32_t screen = GetScreenResolution(kAxisVertical);
    int32_t printer = kLowestPrinterResolution;
    if (const cPrinterSetup* setup = definition_.GetPrinterInfo().GetPrinterSetup())
        printer = std::max(setup->GetResolution(), kLowestPrinterResolution);
    // The limit is scaled from printer to screen units, then reduced by 1.3 body heights. With a
    // screen at 96, a printer at 600 and a page 900 high, 32700 * 96 / 600 gives 5232, and taking
    // off 1170 leaves 4062. Here bodyHeight_ is still the full page height.
    layoutLimit_ = kLayoutLimitBase * screen / printer;
    layoutLimit_ = int32_t(double(layoutLimit_) - kBodyAllowance * double(bodyHeight_));
    pagesAcross_ = Convert(kConvertForView);
    if (pagesAcross_ == 0)
        return false;
    const cFFPartList& parts = runReport_->GetParts();
    // Only now do the parts exist, so the body can be reduced by the heights of the first and the
    // last part. FinishMeasuring uses this smaller value to cap the tallest row.
    bodyHeight_ = (page.bottom - page.top) - parts.At(0)->GetHeight() - parts.At(parts.Count() - 1)->GetHeight();
    cColumnList& list = definition_.GetColumnList();
    for (int32_t i = 0; i < list.Count(); ++i) {
        cColumnSpec& column = *list.ColumnAt(i);
        if (column.IsHidden())
            continue;
        const cTextExtent e = measurer_.Measure(column.GetValueFontObject(), cString("e"));
        // The net effect is one pixel less than the measured "e". An "e" 7 pixels wide gives 6,
        // and a long text is then allowed 26 * 6 = 156 pixels.
        column.charWidth = int16_t(e.width + 11 - 12);
        column.lineHeight = int16_t(e.height + kLineAllowance);
    }
    figures_.assign(size_t(list.Count()), cColumnAccumulator(false));
    return true;
}

// Fetches every record of the report once, in the same sort order as the printed run, and lets
// MeasureRecord take notes. Nothing is drawn, and BeginPrinting skips the pass when no visible
// column had automatic width at construction.
void cColRepDoc::ReadingPass()
{
    cReportSortSpec sort(&session_);
    cFFSavedColumnList entries;
    BuildColumnSortEntries(definition_.GetColumnList(), entries);
    BuildSortSpec(entries, sort);
    std::unique_ptr<cResultSet> set = session_.NewResultSet(definition_.GetSpec(), &sort);
    cEngineReportSource source(session_, *set);
    for (int32_t i = 0, count = source.Count(); i < count; ++i) {
        source.Fetch(i);
        MeasureRecord(source);
    }
}

cString cColRepDoc::ValueText(const cColumnSpec& column, double value, int16_t decimals) const
{
    // As the engine prints a value of the column's field: currency signs,
    // separators and the field's own format.
    char text[256] = {};
    const uint16_t field = column.fieldId > 0 ? uint16_t(column.fieldId) : 0;
    // Passing -1 as decimals leaves the choice to the field's format. If the engine cannot format
    // the value, a plain figure stands in, and there -1 becomes 0 decimals.
    if (eng::EngFormatValue(session_.GetSessionNumber(), field, value, uint16_t(column.fieldType), 0, 0, decimals,
                            text) != eng::status::kOk)
        return FigureText(value, std::max<int16_t>(decimals, 0));
    return cString(text);
}

// Parses the sample as a value of the field and formats it back, so the width reflects how the
// column really prints. A column without a field, or a sample the field cannot parse, is measured
// as the sample stands.
cString cColRepDoc::SampleText(const cColumnSpec& column, const cString& sample) const
{
    double value = 0;
    const eng::SessionNumber sn = session_.GetSessionNumber();
    const eng::FieldId field = column.fieldId > 0 ? column.fieldId : 0;
    if (field == 0 || eng::EngParseFieldValue(sn, field, sample.Text(), value) != eng::status::kOk)
        return sample;
    return ValueText(column, value, -1);
}

int32_t cColRepDoc::MeasureWidth(const cFont& font, const cString& text)
{
    // The 11 pixels are room around the text. MeasureSamples takes them off again when it
    // multiplies the width of a single digit, so both places must change together.
    return measurer_.Measure(font, text).width + 11;
}

// Widths only grow here, so samples can be tried in any order and the widest one decides. The
// comparison is made in pixels, the unit of the measured width.
void cColRepDoc::WidenTo(cColumnSpec& column, int32_t width)
{
    if (width > column.displayWidth.ToPixels().value)
        column.displayWidth = cLength(cPixelCoordinate{width, kAxisHorizontal});
}

// Notes what one record demands of each shown column. Texts widen their column at once, while
// numbers only update digit counts and the sign; their width, like that of dates and times, is
// settled in MeasureSamples.
void cColRepDoc::MeasureRecord(cReportRecordSource& record)
{
    cColumnList& list = definition_.GetColumnList();
    if (figures_.size() != size_t(list.Count()))
        figures_.assign(size_t(list.Count()), cColumnAccumulator(false));
    for (int32_t i = 0; i < list.Count(); ++i) {
        cColumnSpec& column = *list.ColumnAt(i);
        if (column.IsHidden())
            continue;
        // A column with a set width is never widened here. If it wraps, its longest text is still
        // kept, because that decides the row height later.
        if (column.widthMode != kWidthAutomatic) {
            if (column.fieldType == kColumnTypePicture || column.truncate == 0)
                column.wraps = 1;
            if (column.wraps && IsTextType(column.fieldType) && !column.IsDerived())
                KeepLongest(i, record.FieldText(uint16_t(column.fieldId)));
            continue;
        }
        // Derived values come from the engine's report evaluation, which
        // the reading pass does not run: their room is the report's widest
        // figures' (FinishMeasuring).
        if (column.IsDerived())
            continue;
        const uint16_t field = uint16_t(column.fieldId);
        // Figures are gathered before the summary report test below, since a summary covers every
        // record even where the record's own value is not printed.
        if (column.PrintsAnyGroupSummary() || column.PrintsAnyReportSummary()) {
            bool empty = false;
            const double value = record.FieldValue(field, empty);
            figures_[size_t(i)].Accumulate(value, empty);
        }
        // In a summary report an unmarked column is measured only if it is sorted and optionCS is
        // off.
        if (list.reportMode == kSummaryReport && !IsMarked(column) && (!column.IsSorted() || column.optionCS != 0))
            continue;
        cString text = record.FieldText(field);
        if ((column.displayFlags & kColumnCaseBits) != 0)
            text.ToUpper();
        int32_t candidate = 0;
        if (IsNumberType(column.fieldType)) {
            // A marked column has its digits left uncounted: its width comes from the minimum and
            // maximum in figures_.
            if (IsMarked(column))
                continue;
            bool empty = false;
            const double value = record.FieldValue(field, empty);
            if (empty)
                continue;
            if (value < 0)
                column.hasNegative = 1;
            const double magnitude = std::fabs(value);
            column.intDigits = std::max(column.intDigits, IntegerDigits(magnitude));
            // Digits and decimals are maximised separately, so they may come from different
            // records: 340 and 2.75 together ask for three digits and two decimals.
            const int16_t fixed = FixedDecimals(column);
            column.decDigits = fixed >= 0 ? fixed : std::max(column.decDigits, DecimalsOf(magnitude));
            continue;
        }
        if (column.fieldType == 64) {
            candidate = MeasureWidth(column.GetValueFontObject(), text);
        } else if (IsTextType(column.fieldType)) {
            // A text of 26 characters is still measured in full; from 27 on the column gets the
            // width of 26 average characters and wraps. intDigits holds the longest length for
            // such a column, not a count of digits.
            if (text.Length() > kLongestMeasuredText) {
                column.wraps = 1;
                column.intDigits = std::max<int16_t>(column.intDigits, int16_t(text.Length()));
                candidate = kLongestMeasuredText * column.charWidth;
                KeepLongest(i, text);
            } else {
                candidate = MeasureWidth(column.GetValueFontObject(), text);
            }
        }
        // Types that no branch handles arrive with a candidate of 0, which widens nothing.
        WidenTo(column, candidate);
    }
}

void cColRepDoc::KeepLongest(int32_t column, const cString& text)
{
    if (longestWrapped_.size() <= size_t(column))
        longestWrapped_.resize(size_t(column) + 1);
    // Length is compared in characters, not pixels, and of equally long texts the first is kept.
    // The list grows only as far as the highest column that stored a text, so readers must check
    // its size.
    if (text.Length() > longestWrapped_[size_t(column)].Length())
        longestWrapped_[size_t(column)] = text;
}

// Widens the column until every summary it prints fits, each measured in the font of its own
// entry. The figures must cover the whole report, so this runs only after the reading pass.
void cColRepDoc::MeasureSummaries(cColumnSpec& column, const cSummaryFigures& figures)
{
    const int16_t decimals = PrintedDecimals(column);
    // A count is a plain figure; the other summaries print as the column's
    // values do, with its currency sign and separators.
    const auto measure = [&](int kind, double value, int16_t places) {
        const cString text = kind == kCountKind ? FigureText(value, places) : ValueText(column, value, places);
        // Each kind has two entries, kGroupSummaryKinds apart, and each may have its own font. An
        // entry that is not printed takes no room.
        for (int entry : {kind + kGroupSummaryKinds, kind})
            if (column.Prints(entry))
                WidenTo(column, MeasureWidth(column.GetSummaryValueFontObject(entry), text));
    };
    measure(kCountKind, double(figures.count), 0);
    bool others = false;
    for (int kind = 0; kind < kColumnSummaryKinds; ++kind)
        if (kind % kGroupSummaryKinds != kCountKind && column.Prints(kind))
            others = true;
    if (!others)
        return;
    if (IsNumberType(column.fieldType)) {
        measure(3, figures.maximum, decimals);
        measure(4, figures.minimum, decimals);
        // Kinds 0, 6 and 1 are all given the room of the full sum, and kind 5 that of its square:
        // a sum of 120 reserves room for 14400.
        for (int kind : {0, 6, 1})
            measure(kind, figures.sum, decimals);
        measure(5, figures.sum * figures.sum, decimals);
        const auto prints = [&column](int kind) { return column.Prints(kind) || column.Prints(kind + 7); };
        // Of both signs, a running total can reach count times the larger magnitude.
        if (figures.minimum < 0 && figures.maximum > 0 && (prints(0) || prints(1) || prints(6))) {
            // Values of both signs can cancel out, so the final sum may be far smaller than a
            // total on the way. With 4 values between -50 and 30 the extreme is 4 * 50 = 200, and
            // kind 5 gets room for 40000.
            const double extreme =
                double(figures.count) * std::max(std::fabs(figures.minimum), std::fabs(figures.maximum));
            measure(0, extreme, decimals);
            measure(6, extreme, decimals);
            if (prints(1))
                measure(1, extreme, decimals);
            if (prints(5))
                measure(5, extreme * extreme, decimals);
        }
        return;
    }
    if (column.fieldType == kColumnTypeDate || column.fieldType == kColumnTypeTime) {
        for (int kind = 0; kind < kColumnSummaryKinds; ++kind) {
            if (kind % kGroupSummaryKinds == kCountKind || !column.Prints(kind))
                continue;
            const cFont& font = column.GetSummaryValueFontObject(kind);
            if (column.fieldType == kColumnTypeTime)
                WidenTo(column, MeasureWidth(font, SampleText(column, cString(kTimeSample))));
            else
                for (uint16_t sample = kFirstDateSample; sample <= kLastDateSample; ++sample)
                    WidenTo(column, MeasureWidth(font, SampleText(column, cString(kSampleGroup, sample))));
        }
    }
}

// Settles the width of the column's own values for types that MeasureRecord did not measure as
// text. Types other than date, time, number and money return unchanged.
void cColRepDoc::MeasureSamples(cColumnSpec& column, const cSummaryFigures& figures)
{
    const cFont& font = column.GetValueFontObject();
    if (column.fieldType == kColumnTypeDate) {
        for (uint16_t sample = kFirstDateSample; sample <= kLastDateSample; ++sample)
            WidenTo(column, MeasureWidth(font, SampleText(column, cString(kSampleGroup, sample))));
        return;
    }
    if (column.fieldType == kColumnTypeTime) {
        WidenTo(column, MeasureWidth(font, SampleText(column, cString(kTimeSample))));
        return;
    }
    if (!IsNumberType(column.fieldType))
        return;
    int32_t candidate = 0;
    if (IsMarked(column)) {
        for (double value : {figures.minimum, figures.maximum})
            candidate = std::max(candidate, MeasureWidth(font, ValueText(column, value, FixedDecimals(column))));
    } else {
        std::string sample = column.hasNegative ? "-" : "";
        sample.append(size_t(std::max<int16_t>(column.intDigits, 1)), '7');
        if (column.decDigits > 0)
            sample.append(".").append(size_t(column.decDigits), '7');
        // Without decimals of its own the field's format decides them.
        const int16_t fixed = FixedDecimals(column);
        const int16_t decimals = fixed >= 0 ? fixed : column.decDigits > 0 ? column.decDigits : int16_t(-1);
        candidate = MeasureWidth(font, ValueText(column, std::atof(sample.c_str()), decimals));
    }
    // A plain number without fixed decimals also gets room for intDigits nines. With a 7 pixel "9"
    // and 6 digits that is 7 * 6 + 11 = 53 pixels.
    if (column.fieldType == kColumnTypeNumber && FixedDecimals(column) < 0)
        candidate = std::max(candidate, (MeasureWidth(font, cString("9")) - 11) * column.intDigits + 11);
    WidenTo(column, candidate);
}

void cColRepDoc::FinishMeasuring()
{
    cColumnList& list = definition_.GetColumnList();
    if (figures_.size() != size_t(list.Count()))
        figures_.assign(size_t(list.Count()), cColumnAccumulator(false));
    recordHeight_ = 0;
    // The reading pass sees no derived value: a derived figure gets room
    // for as many digits as the widest figures of the report's fields.
    int16_t digits = 0, decimals = 0;
    // This loop must finish before the next one starts, as a derived column may stand ahead of the
    // field with the most digits.
    for (int32_t i = 0; i < list.Count(); ++i)
        if (const cColumnSpec& column = *list.ColumnAt(i); !column.IsDerived() && IsNumberType(column.fieldType)) {
            digits = std::max(digits, column.intDigits);
            decimals = std::max(decimals, column.decDigits);
            // A summarised field counts no digits while it is read: its
            // run's extremes stand for its figures.
            if (IsMarked(column)) {
                const cSummaryFigures& run = figures_[size_t(i)].Whole();
                digits = std::max(
                    {digits, IntegerDigits(std::fabs(run.minimum)), IntegerDigits(std::fabs(run.maximum))});
            }
        }
    for (int32_t i = 0; i < list.Count(); ++i) {
        cColumnSpec& column = *list.ColumnAt(i);
        if (column.IsHidden())
            continue;
        if (column.IsDerived() && IsNumberType(column.fieldType)) {
            column.intDigits = std::max(column.intDigits, digits);
            column.decDigits = std::max(column.decDigits, decimals);
        }
        if (measureSwitch_ && column.widthMode == kWidthAutomatic) {
            const cSummaryFigures& figures = figures_[size_t(i)].Whole();
            MeasureSummaries(column, figures);
            MeasureSamples(column, figures);
        }
        // A row is one line of the tallest value font; a picture as high as it is wide.
        recordHeight_ = std::max(recordHeight_, column.fieldType == kColumnTypePicture
                                                    ? column.displayWidth.ToPixels().value
                                                    : int32_t(column.lineHeight));
        // A wrapping column's longest text takes as many lines as it needs
        // at the width the column has now (panels only widen it).
        if (column.wraps && size_t(i) < longestWrapped_.size() && !longestWrapped_[size_t(i)].IsEmpty())
            recordHeight_ = std::max(recordHeight_, measurer_.MeasureWrapped(column.GetValueFontObject(),
                                                                              longestWrapped_[size_t(i)],
                                                                              column.displayWidth.ToPixels().value) +
                                                        kLineAllowance);
    }
    recordHeight_ = std::max(recordHeight_, int32_t(1));
    // Only the list's tallestRow is capped to the body; recordHeight_ goes uncapped into the
    // second conversion.
    list.tallestRow = std::max(list.tallestRow, std::min(recordHeight_, bodyHeight_));
    pagesAcross_ = Convert(kConvertPanels);
}

// Returns 1 when the inner view has started and 0 otherwise. The old view is dropped first,
// because ConvertFirst replaces the runReport_ it was built on.
uint16_t cColRepDoc::BeginPrinting(uint16_t choice, const cRect& page)
{
    EndPrinting();
    if (!ConvertFirst(page))
        return 0;
    if (measureSwitch_)
        ReadingPass();
    FinishMeasuring();
    if (pagesAcross_ == 0)
        return 0;
    // The run goes on with the columns cut to the page; the user is told once.
    if (clipped_)
        ShowTextBox<cStopBox>(nullptr, kSampleGroup, kColumnCutNotice);
    cColumnList& list = definition_.GetColumnList();
    // The sort entries go in after the last conversion, since Convert would have discarded them
    // along with the old runReport_.
    BuildColumnSortEntries(list, runReport_->GetColumns());
    // The converted layout prints as a free-form report's: derived columns
    // through the engine, rules, and fields as tall as their rows.
    view_ = std::make_unique<cFFRepDoc>(static_cast<cMeridianDoc*>(nullptr), session_, *runReport_);
    if (view_->BeginPrinting(choice, page))
        return 1;
    // Dropping the view makes GetRun return null, so later page calls stop instead of using a run
    // that never began.
    view_.reset();
    return 0;
}

uint16_t cColRepDoc::GetPageCount(const cRect&, int32_t& across, int32_t& down)
{
    across = pagesAcross_;
    // Only the panels across are known here. The end of the pages downwards is reported by
    // PreparePage through stopDown.
    down = 0;
    return uint16_t(pagesAcross_);
}

// Preparation concerns the row alone, so the column is ignored. A missing run or a row that cannot
// be prepared ends the pages down.
void cColRepDoc::PreparePage(uint16_t, uint16_t row, uint16_t, uint16_t&, uint16_t& stopDown)
{
    cReportRun* run = GetRun();
    if (!run || !run->PreparePage(row))
        stopDown = 1;
}

void cColRepDoc::PrintPage(cPort& port, uint16_t column, uint16_t row)
{
    cReportRun* run = GetRun();
    if (!run)
        return;
    cPortPageDrawer page(port, cPoint{});
    // Columns count from 1, and 0 is treated as 1. With pages 700 wide, column 3 starts at 1400 in
    // the layout.
    cPanelDrawer panel(page, pageWidth_ * (std::max<int32_t>(column, 1) - 1), pageWidth_);
    run->PrintPage(row, panel);
}

void cColRepDoc::EndPrinting()
{
    view_.reset();
}
