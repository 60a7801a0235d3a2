// The columnar layout conversion against a measurer whose sizes are known:
// where headings, rules, fields and parts land for given columns, which
// group footers the sort columns get, the report footer's margin, page
// panels, hidden fields, summary reports, and the field objects' settings.
#include "reports/ColConvert.h"

#include "core/ProgramTesting.h"
#include "core/StreamTesting.h"
#include "layout/LayoutClasses.h"
#include "layout/GraphicList.h"
#include "layout/TextObject.h"
#include "reports/ColTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With the default font of 12 pixels: "W" measures 17 wide and 18 high, so
// the minimum column width is 14 and the half line 9.
constexpr int32_t kMinimumWidth = 14;
// Half of the 18 pixels that "W" measures; it is also the height expected of a blank group footer.
constexpr int32_t kHalfLine = 9;
// Pixels between the bottom of the headings and the half line that closes the header band.
constexpr int32_t kRuleGap = 3;
constexpr int32_t kPageWidth = 600;

struct cObjects {
    std::vector<const cTextObject*> texts;  // headings and labels
    std::vector<const cColFieldObject*> fields;
    std::vector<const cColGraphicObject*> rules;
};

// Holds the caller's side of a conversion: the column list, the layout and the parts. The tests
// read results back from these, since the converter itself is gone once Convert returns.
class ColConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Column widths are stored as lengths and compared as pixels, so the resolution has to be
        // fixed for the numbers below to hold.
        SetScreenResolution(96, 96);
        // The previous module is kept for TearDown to put back before resources_ is destroyed;
        // otherwise the default would point at a deleted library.
        previousModule_ = SetDefaultModule(resources_.get());
        list.GetFontRegistry().SetDefaultFont(cFont("Arial", 12));
        // The gap of 19 enters nearly every expected position: a column of 100 at 0 puts the next
        // one at 119.
        list.columnSpacing = cLength(cPixelCoordinate{19, kAxisHorizontal});
        ResetLayout();
    }

    // A page header with a title and a page footer with one text.
    void ResetLayout()
    {
        // The header ends at 50 and the footer begins at 51, so new headings start at 51, the
        // value Headings() looks for. The columns in list are left alone; a test that needs other
        // columns must also call DeleteAll.
        parts = cFFPartList();
        parts.Append(std::make_unique<cFFPart>(kPartPageHeader, cPixelRect{{0, 0, kPartWidth, 50}}));
        parts.Append(std::make_unique<cFFPart>(kPartPageFooter, cPixelRect{{0, 51, kPartWidth, 100}}));
        layout_ = std::make_unique<cGraphicList>();
        layout_->Append(std::make_unique<cTextObject>(layout_.get(), cDrawAttributes(), cRect{10, 10, 200, 30},
                                                      cString("Title")));
        layout_->Append(std::make_unique<cTextObject>(layout_.get(), cDrawAttributes(), cRect{10, 60, 200, 80},
                                                      cString("Page")));
    }
    void TearDown() override { SetDefaultModule(previousModule_); }

    // The column number is ten times the position (10, 20, 30), so that it differs from the field
    // id and a test can tell which of the two was used. The returned reference points at the
    // object the list now owns and is valid until DeleteAll.
    cColumnSpec& Add(int16_t field, int32_t width, int16_t widthMode = kWidthFixed, const char* heading = "H")
    {
        auto column = std::make_unique<cColumnSpec>(list, field);
        column->columnNumber = int16_t(10 * (list.Count() + 1));
        column->fieldType = kColumnTypeText;
        column->widthMode = widthMode;
        column->displayWidth = cLength(cPixelCoordinate{width, kAxisHorizontal});
        column->heading.Assign(heading);
        cColumnSpec& added = *column;
        list.Append(std::move(column));
        return added;
    }

    // Makes a fresh converter for each conversion, on a page 600 wide and 800 high. The clipped
    // mark is copied out because the converter ends with this call.
    int16_t Convert(int16_t mode = kConvertForView, int16_t saveMode = 0, int32_t recordHeight = 20)
    {
        cColRepConverter converter(list, *layout_, parts, measurer);
        const int16_t panels =
            converter.ConvertColumnarReport(recordHeight, cRect{0, 0, kPageWidth, 800}, mode, saveMode, 0);
        clipped = converter.WasClipped();
        return panels;
    }

    // Sorts the layout's objects by class and keeps their list order, which tests rely on when
    // they match the i-th rule or field to the i-th column. The pointers belong to layout_ and end
    // with the next ResetLayout.
    cObjects Objects() const
    {
        cObjects objects;
        for (cGraphicObject* object = layout_->GetHead(); object != layout_->GetTailSentinel();
             object = layout_->NextOf(object)) {
            // Fields are looked for first, so that none can land among the texts, whatever class a
            // display field builds on.
            if (auto* field = dynamic_cast<const cColFieldObject*>(object))
                objects.fields.push_back(field);
            else if (auto* text = dynamic_cast<const cTextObject*>(object))
                objects.texts.push_back(text);
            else if (auto* rule = dynamic_cast<const cColGraphicObject*>(object))
                objects.rules.push_back(rule);
        }
        return objects;
    }

    // The headings: the texts below the page header's own objects.
    std::vector<const cTextObject*> Headings() const
    {
        // A text counts as a heading when its top is 51 and it lies on the first page; title,
        // footer text and summary labels have other tops.
        std::vector<const cTextObject*> headings;
        for (const cTextObject* text : Objects().texts)
            if (text->GetRect().top == 51 && text->GetRect().left < kPageWidth)
                headings.push_back(text);
        return headings;
    }

    // The kinds come in list order, which is also the order from top to bottom.
    std::vector<uint16_t> PartKinds() const
    {
        std::vector<uint16_t> kinds;
        for (int32_t i = 0; i < parts.Count(); ++i)
            kinds.push_back(parts.At(i)->GetRecord().kind);
        return kinds;
    }

    // Declared before the list, the layout and the parts, so it is destroyed after them.
    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
    coltest::FakeMeasurer measurer;
    cColumnList list;
    std::unique_ptr<cGraphicList> layout_;
    cFFPartList parts;
    bool clipped = false;
};

// Each left edge is the previous right edge plus 19: 0 + 100 + 19 = 119, then 119 + 80 + 19 = 218.
// The columns have neither sort order nor summaries, so only a record part appears between header
// and footer.
TEST_F(ColConvertTest, HeadingsAndRulesFollowTheWidthsAndTheColumnGap)
{
    Add(1, 100);
    Add(2, 80);
    Add(3, 60);
    EXPECT_EQ(Convert(), 1);
    const auto headings = Headings();
    ASSERT_EQ(headings.size(), 3u);
    const std::vector<int32_t> lefts = {0, 119, 218}, widths = {100, 80, 60};
    const cObjects objects = Objects();
    ASSERT_GE(objects.rules.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(headings[i]->GetRect().left, lefts[i]);
        EXPECT_EQ(headings[i]->GetRect().right, lefts[i] + widths[i]);
        // A rule stops one pixel short of its column at both ends: the first runs from 1 to 99,
        // the second from 120 to 198.
        EXPECT_EQ(objects.rules[i]->GetStartPoint().x, lefts[i] + 1);
        EXPECT_EQ(objects.rules[i]->GetEndPoint().x, lefts[i] + widths[i] - 1);
        // One value field per column in the record band.
        EXPECT_EQ(objects.fields[i]->GetRect().left, lefts[i]);
        EXPECT_EQ(objects.fields[i]->GetFieldNumber(), uint16_t(i + 1));
    }
    EXPECT_EQ(PartKinds(), (std::vector<uint16_t>{kPartPageHeader, kPartRecord, kPartPageFooter}));
    // Heading height 18 (12 + 6): the header ends at 51 + 18 + rule gap + half line - 1.
    EXPECT_EQ(parts.At(0)->GetRect().bottom, 51 + 18 + kRuleGap + kHalfLine - 1);
    EXPECT_FALSE(clipped);
    EXPECT_EQ(layout_->GetSnapToFontHeight(), 0);
}

// The fonts of 20 and 10 pixels have ascents of 17 and 7. If the taller heading ends at 51 + 26 =
// 77, the smaller one has to end at 67, because 77 - 17 and 67 - 7 are both 60.
TEST_F(ColConvertTest, HeadingsInDifferentFontsShareOneBaselineAndSaveModeEndsTheHeaderLower)
{
    Add(1, 100).SetHeadingFont(cFont("Arial", 20));
    Add(2, 100).SetHeadingFont(cFont("Arial", 10));
    Convert();
    const auto headings = Headings();
    ASSERT_EQ(headings.size(), 2u);
    // The bottom less the ascent is the same for both.
    EXPECT_EQ(headings[0]->GetRect().bottom - 17, headings[1]->GetRect().bottom - 7);
    // Copied as a number, because ResetLayout replaces the parts. The taller heading sets the
    // band: 51 + 26 + 3 + 9 - 1 = 88.
    const int32_t viewBottom = parts.At(0)->GetRect().bottom;
    EXPECT_EQ(viewBottom, 51 + 26 + kRuleGap + kHalfLine - 1);

    // Only layout and parts start again; the columns keep their heading fonts, so the save mode is
    // the one difference. The header then ends at 108 instead of 88.
    ResetLayout();
    Convert(kConvertForView, 1);
    EXPECT_EQ(parts.At(0)->GetRect().bottom, viewBottom + 20);
}

// The limits apply to the caller's own columns: the new width is written back into the column,
// where the test reads it. The automatic column loses its 5 pixels and is measured from "Heading",
// 7 characters of 6 pixels plus 11, which makes 53.
TEST_F(ColConvertTest, WidthsAreCutToThePageAndRaisedToTheMinimum)
{
    struct Case {
        const char* name;
        int32_t width;
        int16_t widthMode;
        int32_t expected;
        bool clipped;
    } cases[] = {
        {"wider than the page", 900, kWidthFixed, kPageWidth, true},
        {"narrower than W", 5, kWidthFixed, kMinimumWidth, false},
        {"narrow but automatic: the heading decides", 5, kWidthAutomatic, 6 * 7 + 11, false},
        {"as it is", 200, kWidthAsDesigned, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.DeleteAll();
        ResetLayout();
        cColumnSpec& column = Add(1, c.width, c.widthMode, "Heading");
        Convert();
        EXPECT_EQ(column.displayWidth.ToPixels().value, c.expected);
        // Only the cut to the page width sets the mark; raising a width to the minimum does not.
        EXPECT_EQ(clipped, c.clipped);
    }
}

// No column has a summary, so the sort column lies to the right of all of them and gets a blank
// footer for each of its breaks. Without the spacing option the footer is still made, with height
// 0, since the group needs its part.
TEST_F(ColConvertTest, SortColumnsRightOfEverySummaryGetBlankGroupFooters)
{
    struct Case {
        const char* name;
        int16_t listOption1;
        uint16_t breaks;
        std::vector<uint16_t> modes;  // break modes of the group footers, top to bottom
        int32_t height;               // of each blank footer
    } cases[] = {
        {"one sort column", 1, 0, {0}, kHalfLine},
        {"no spacing band", 0, 0, {0}, 0},
        {"by month and by year: one footer each, the month first", 1, kBreakMB | kBreakYB, {3, 4}, kHalfLine},
        {"all breaks", 1, kBreakAB, {1}, kHalfLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.DeleteAll();
        ResetLayout();
        // Set for every case, because the list itself lives on through the loop and only its
        // columns are deleted.
        list.listOption1 = c.listOption1;
        Add(1, 100);
        cColumnSpec& sorted = Add(2, 100);
        sorted.sortOrder = kColumnAscending;
        sorted.breakFlags = c.breaks;
        Convert();
        // Collected from top to bottom, so for the month and year case the order {3, 4} is checked
        // as well as the values.
        std::vector<uint16_t> modes;
        for (int32_t i = 0; i < parts.Count(); ++i) {
            const cFFPart& part = *parts.At(i);
            if (part.GetRecord().kind != kPartGroupFooter)
                continue;
            modes.push_back(part.GetRecord().breakMode);
            // The field id, 2, and not the column number, which is 20 here.
            EXPECT_EQ(part.GetRecord().breakField, 2);
            EXPECT_EQ(part.GetHeight(), c.height);
        }
        EXPECT_EQ(modes, c.modes);
        // Working members are cleared after every conversion.
        EXPECT_EQ(sorted.pendingGroupOptions, 0);
        EXPECT_EQ(sorted.layoutX, 0);
    }
}

// A derived column has no database field, so its field id is 0 and cannot name the group. The
// footer therefore carries break field 0 and column number 20, with the break source saying which
// of the two to read.
TEST_F(ColConvertTest, ADerivedSortColumnBreaksOnItsColumnNumber)
{
    Add(1, 100);
    cColumnSpec& derived = Add(0, 100);
    derived.formula.Assign("Amount * 2");
    derived.sortOrder = kColumnDescending;
    // Has to arrive in the part record as its boundary.
    derived.optionP = 1;
    Convert();
    const cFFPart* footer = nullptr;
    for (int32_t i = 0; i < parts.Count(); ++i)
        if (parts.At(i)->GetRecord().kind == kPartGroupFooter)
            footer = parts.At(i);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->GetRecord().breakField, 0);
    EXPECT_EQ(footer->GetRecord().breakColumn, uint16_t(derived.columnNumber));
    EXPECT_EQ(footer->GetRecord().breakSource, kBreakOnColumn);
    EXPECT_EQ(footer->GetRecord().boundary, 1);
    // The derived column's value field, remembered by the column.
    ASSERT_TRUE(derived.derivedFieldObject);
    // The cast down is valid because the conversion makes its value fields as cColFieldObject. The
    // object belongs to the layout, so the column's pointer is good only while that layout lives.
    const auto& field = static_cast<const cColFieldObject&>(*derived.derivedFieldObject);
    EXPECT_EQ(field.GetFieldNumber(), 0);
    EXPECT_EQ(field.GetFieldClass(), kFieldClassDerived);
    EXPECT_EQ(field.GetColumnNumber(), uint16_t(derived.columnNumber));
    ASSERT_TRUE(field.GetNameText());
    EXPECT_STREQ(field.GetNameText()->Text(), "Amount * 2");
}

// The two breaks of the sorted column give two footers, month before year, and each holds one row
// per summary kind in use. Two breaks times two kinds make the four labels and four masks expected
// below.
TEST_F(ColConvertTest, GroupSummariesMakeOneFooterPerGroupColumnWithARowPerKind)
{
    cColumnSpec& group = Add(1, 100);
    group.sortOrder = kColumnAscending;
    group.breakFlags = kBreakMB | kBreakYB;
    cColumnSpec& amount = Add(2, 100);
    amount.fieldType = kColumnTypeNumber;
    amount.summaryFlags[0] = 1;  // sub-total
    amount.summaryFlags[2] = 1;  // sub-count
    Convert();
    EXPECT_EQ(PartKinds(), (std::vector<uint16_t>{kPartPageHeader, kPartRecord, kPartGroupFooter, kPartGroupFooter,
                                                  kPartPageFooter}));
    EXPECT_EQ(parts.At(2)->GetRecord().breakMode, 3);
    EXPECT_EQ(parts.At(3)->GetRecord().breakMode, 4);
    std::vector<std::string> labels;
    std::vector<uint32_t> masks;
    const cObjects objects = Objects();
    // Starting below the record part leaves out title and headings. The page footer's text still
    // passes, which is why "Page" ends the expected labels.
    for (const cTextObject* text : objects.texts)
        if (text->GetText() && text->GetRect().top > parts.At(1)->GetRect().bottom)
            labels.push_back(text->GetText()->Text());
    for (const cColFieldObject* field : objects.fields)
        if (field->GetFieldClass() == kFieldClassSummary)
            masks.push_back(field->GetSummaryMask());
    EXPECT_EQ(labels, (std::vector<std::string>{"Subtotal by month", "Subcount by month", "Subtotal by year",
                                                "Subcount by year", "Page"}));
    // The mask is one bit per kind: kind 0 gives 1 << 0 = 0x01 and kind 2 gives 1 << 2 = 0x04.
    EXPECT_EQ(masks, (std::vector<uint32_t>{0x01, 0x04, 0x01, 0x04}));
    // Summary fields are right-aligned under the summarised column.
    for (const cColFieldObject* field : objects.fields)
        if (field->GetFieldClass() == kFieldClassSummary) {
            // The amount column starts at 100 + 19.
            EXPECT_EQ(field->GetRect().left, 119);
            EXPECT_TRUE(field->GetFormatWord() & kTextRight);
        }
}

// "Total" takes 5 x 6 + 11 = 41 pixels. If the first column has its own total, the label needs its
// full width plus the gap of 19 to the left, 60 in all. Otherwise it may lie over the first
// column, and only the part that does not fit becomes margin: none for 100, 11 for 30.
TEST_F(ColConvertTest, ReportFooterLabelsTakeAMarginOnlyWhereTheFirstColumnNeedsOne)
{
    struct Case {
        const char* name;
        bool firstHasTotal;
        int32_t firstWidth;
        int32_t leftMargin;
    } cases[] = {
        // "Total" measures 41: beside the first column's own total.
        {"the first column has totals", true, 100, 41 + 19},
        {"the label fits over the first column", false, 100, 0},
        {"the label needs more than the first column", false, 30, 41 - 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.DeleteAll();
        ResetLayout();
        cColumnSpec& first = Add(1, c.firstWidth);
        // Kind 7 is the first report summary; its mask is 1 << (7 mod 7) = 0x01, the same bit as a
        // sub-total. The second column has it in every case, so there is always a report footer.
        first.summaryFlags[7] = c.firstHasTotal ? 1 : 0;
        Add(2, 100).summaryFlags[7] = 1;
        Convert();
        // The margin moves the whole report, so it can be read from the first heading.
        EXPECT_EQ(Headings().front()->GetRect().left, c.leftMargin);
        EXPECT_EQ(PartKinds().back(), kPartPageFooter);
        EXPECT_EQ(PartKinds()[PartKinds().size() - 2], kPartReportFooter);
        int32_t totals = 0;
        // The loop binds to a member of a temporary, which keeps the whole temporary alive until
        // the loop ends.
        for (const cColFieldObject* field : Objects().fields)
            if (field->GetFieldClass() == kFieldClassSummary && field->GetSummaryMask() == 0x01)
                ++totals;
        EXPECT_EQ(totals, c.firstHasTotal ? 2 : 1);
    }
}

// The hidden fields have a fixed size of 70 by 16 whatever the column's width, 50 here. They start
// at 1 and stand 3 apart, so each left edge is 73 more than the last: 1, 74, 147 and so on.
TEST_F(ColConvertTest, HiddenColumnsGetUnprintedFieldsBelowThePageFooter)
{
    Add(1, 100);
    for (int16_t field = 2; field <= 6; ++field)
        Add(field, 50).displayFlags |= kColumnHidden;
    Convert();
    const int32_t footerBottom = parts.At(parts.Count() - 1)->GetRect().bottom;
    std::vector<int32_t> lefts;
    for (const cColFieldObject* field : Objects().fields) {
        // The column's display flags travel in the field's format word, so the hidden bit marks
        // these fields.
        if (!(field->GetFieldFormatWord() & kColumnHidden))
            continue;
        lefts.push_back(field->GetRect().left);
        EXPECT_EQ(field->GetRect().right - field->GetRect().left, 70);
        EXPECT_EQ(field->GetRect().top, footerBottom + 32);
        EXPECT_EQ(field->GetRect().bottom - field->GetRect().top, 16);
    }
    EXPECT_EQ(lefts, (std::vector<int32_t>{1, 74, 147, 220, 293}));
    EXPECT_EQ(Headings().size(), 1u);
}

// Headers run from the outer group to the inner one and footers from the inner to the outer, so
// that the groups nest. With no record part to hold them, the values of all three columns go below
// the page footer.
TEST_F(ColConvertTest, ASummaryReportHasGroupHeadersAndNoRecordPart)
{
    list.reportMode = kSummaryReport;
    cColumnSpec& outer = Add(1, 100);
    outer.sortOrder = kColumnAscending;
    cColumnSpec& inner = Add(2, 100);
    inner.sortOrder = kColumnAscending;
    cColumnSpec& amount = Add(3, 100);
    amount.summaryFlags[0] = 1;
    Convert();
    EXPECT_EQ(PartKinds(), (std::vector<uint16_t>{kPartPageHeader, kPartGroupHeader, kPartGroupHeader,
                                                  kPartGroupFooter, kPartGroupFooter, kPartPageFooter}));
    EXPECT_EQ(parts.At(1)->GetRecord().breakField, 1);
    EXPECT_EQ(parts.At(2)->GetRecord().breakField, 2);
    // Inner footer first.
    EXPECT_EQ(parts.At(3)->GetRecord().breakField, 2);
    EXPECT_EQ(parts.At(4)->GetRecord().breakField, 1);
    // The columns' values are fields below the page footer.
    const int32_t footerBottom = parts.At(parts.Count() - 1)->GetRect().bottom;
    int32_t below = 0;
    // Summary fields are not counted, since they lie in the group footers above this line.
    for (const cColFieldObject* field : Objects().fields)
        if (field->GetRect().top > footerBottom)
            ++below;
    EXPECT_EQ(below, 3);
}

// Two columns need 250 + 19 + 250 = 519 pixels; a third would end at 788, past the page width of
// 600. Five columns therefore take three pages, each starting at a multiple of 600 and each with
// its own copy of the title.
TEST_F(ColConvertTest, PanelsStartAtPageWidthMultiplesAndCarryThePageHeader)
{
    for (int16_t field = 1; field <= 5; ++field)
        Add(field, 250);
    EXPECT_EQ(Convert(kConvertPanels), 3);
    const auto headings = Objects().texts;
    std::vector<int32_t> lefts;
    int32_t titles = 0;
    for (const cTextObject* text : headings) {
        const std::string value = text->GetText() ? text->GetText()->Text() : "";
        if (value == "H")
            lefts.push_back(text->GetRect().left);
        if (value == "Title")
            ++titles;
    }
    // Two columns a page: 0, 269; then 600, 869; then 1200.
    EXPECT_EQ(lefts, (std::vector<int32_t>{0, 269, 600, 869, 1200}));
    EXPECT_EQ(titles, 3);
    // The index counts from 0, so this is the last column of the first page. It holds the space
    // left over there: 600 - 538 = 62.
    EXPECT_EQ(list.ColumnAt(1)->panelFill, 600 - (269 + 250 + 19));
}

// At 590 wide only one column fits a page, so 120 columns take 120 pages. The last heading starts
// at 600 x 119 = 71400, beyond what a signed or unsigned 16-bit number can hold.
TEST_F(ColConvertTest, ManyPanelsKeepTheirPlacesPastSixteenBits)
{
    constexpr int16_t kColumns = 120;
    for (int16_t field = 1; field <= kColumns; ++field)
        Add(field, 590);
    EXPECT_EQ(Convert(kConvertPanels), kColumns);
    int32_t last = 0;
    for (const cTextObject* text : Objects().texts)
        if (text->GetText() && std::string(text->GetText()->Text()) == "H")
            last = std::max(last, text->GetRect().left);
    EXPECT_EQ(last, kPageWidth * (kColumns - 1));
}

// The two texts are the title and the footer text from ResetLayout, so nothing was added. A list
// with only hidden columns and an empty list get the same answer.
TEST_F(ColConvertTest, AListWithoutAVisibleColumnIsRefusedUntouched)
{
    Add(1, 100).displayFlags |= kColumnHidden;
    EXPECT_EQ(Convert(), 0);
    EXPECT_EQ(parts.Count(), 2);
    EXPECT_EQ(Objects().texts.size(), 2u);
    list.DeleteAll();
    EXPECT_EQ(Convert(), 0);
}

// Calls SetupFieldObject directly, without a conversion. Justification 0 leaves the choice to the
// column's type; a summary row overrides even an explicit centring.
TEST_F(ColConvertTest, FieldObjectsTakeAlignmentFormatAndReferenceFromTheirColumn)
{
    struct Case {
        const char* name;
        int16_t type;
        int16_t justification;
        bool summaryRow;
        uint16_t alignment;
    } cases[] = {
        {"an automatic number is right-aligned", kColumnTypeNumber, 0, false, kTextRight},
        {"automatic text is left-aligned", kColumnTypeText, 0, false, 0},
        {"centred", kColumnTypeText, 3, false, kTextCentred},
        {"a summary is right-aligned whatever the column says", kColumnTypeText, 3, true, kTextRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.DeleteAll();
        ResetLayout();
        cColumnSpec& column = Add(4, 100);
        column.fieldType = c.type;
        column.justification = c.justification;
        // An arbitrary mix of bits, to show that the whole word reaches the field unchanged.
        column.displayFlags = 0x4803;
        column.formatType = 2;
        cColRepConverter converter(list, *layout_, parts, measurer);
        cColFieldObject field(layout_.get(), ColumnTextAttributes(), cRect{0, 0, 10, 10}, 4);
        converter.SetupFieldObject(field, column, c.summaryRow);
        EXPECT_EQ(field.GetFormatWord() & (kTextRight | kTextCentred), c.alignment);
        EXPECT_EQ(field.GetFormatWord() & kTextWordWrap, kTextWordWrap);
        EXPECT_EQ(field.GetFieldFormatWord(), 0x4803);
        EXPECT_EQ(field.GetFormatMode(), 2);
        EXPECT_EQ(field.GetFieldClass(), kFieldClassDatabase);
        // Kind 12 gives 12 mod 7 = 5, and 1 << 5 is 0x20. The marking replaces the database class
        // that the set-up gave the field.
        cColRepConverter::MarkSummaryField(field, 12);
        EXPECT_EQ(field.GetFieldClass(), kFieldClassSummary);
        EXPECT_EQ(field.GetSummaryMask(), 0x20u);
    }
}

// The converted classes stream as their plain base classes, so the copy must have the same
// geometry and settings but none of the conversion's own types.
TEST_F(ColConvertTest, ASavedConversionReadsBackAsPlainFieldsAndLinesThatLookTheSame)
{
    // The reader has to know the layout classes before it can build objects from the bytes.
    RegisterLayoutStreamClasses();
    Add(1, 100).summaryFlags[7] = 1;
    Add(2, 80).justification = 3;
    Convert(kConvertForView, 1);
    const auto bytes = streamtesting::WrittenRoot(*layout_);
    const auto read = streamtesting::ReadRoot<cGraphicList>(bytes);
    ASSERT_TRUE(read);
    std::vector<const cGraphicObject*> before, after;
    for (cGraphicObject* object = layout_->GetHead(); object != layout_->GetTailSentinel();
         object = layout_->NextOf(object))
        before.push_back(object);
    for (cGraphicObject* object = read->GetHead(); object != read->GetTailSentinel(); object = read->NextOf(object))
        after.push_back(object);
    // Ends the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i]->GetRect(), before[i]->GetRect());
        EXPECT_EQ(after[i]->GetAttributes(), before[i]->GetAttributes());
        if (auto* field = dynamic_cast<const cColFieldObject*>(before[i])) {
            const auto* plain = dynamic_cast<const cDisplayField*>(after[i]);
            ASSERT_TRUE(plain);
            // A null cast proves that the object came back as the plain class, which the cast to
            // cDisplayField alone would not show.
            EXPECT_EQ(dynamic_cast<const cColFieldObject*>(after[i]), nullptr);
            EXPECT_EQ(plain->GetFormatWord(), field->GetFormatWord());
            EXPECT_EQ(plain->GetFieldFormatWord(), field->GetFieldFormatWord());
            EXPECT_EQ(plain->GetFieldReference(), field->GetFieldReference());
            EXPECT_EQ(plain->GetFirstValue(), field->GetFirstValue());
            EXPECT_EQ(plain->GetTextMargins(), field->GetTextMargins());
        } else if (dynamic_cast<const cColGraphicObject*>(before[i])) {
            const auto* line = dynamic_cast<const cLineObject*>(after[i]);
            ASSERT_TRUE(line);
            EXPECT_EQ(dynamic_cast<const cColGraphicObject*>(after[i]), nullptr);
            EXPECT_EQ(line->GetStartPoint(), static_cast<const cLineObject*>(before[i])->GetStartPoint());
        }
    }
}

// Seven characters of 6 pixels plus 11 give a width of 53, and 10 + 6 a height of 16. The ascent
// gets no allowance, so baselines can be worked out from it directly.
TEST_F(ColConvertTest, MeasuringAddsTheAllowances)
{
    cColRepConverter converter(list, *layout_, parts, measurer);
    int32_t height = 0, ascent = 0;
    // Ten pixels high, forty wide.
    EXPECT_EQ(converter.MeasureText(cFont("Arial", 10), cString("abcdefg"), height, ascent), 6 * 7 + 11);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(ascent, 7);
}

}  // namespace
