// Report runs over records in memory: group parts and their totals, page
// parts, lazy pagination with its window of kept pages, parts split across
// pages, repeated values left blank, and the pass a whole-report figure
// needs.
#include "reports/ReportRun.h"

#include "layout/GraphicList.h"
#include "reports/ReportBuild.h"
#include "reports/ReportField.h"
#include "reports/ReportTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace reporttest;
using Strings = std::vector<std::string>;

// These numbers serve both as field numbers in the records and as break fields, so the kState
// passed to a group part is the same one listed in a run's sort fields.
constexpr uint16_t kState = 1, kName = 2, kSalary = 3;

// The records must stay in state order, because a group breaks where the sort column changes from
// one record to the next. Zed has no salary at all, which separates the two averages: 42 over 4
// salaries, or 42 over 5 records.
std::vector<MemorySource::Record> Staff()
{
    return {{{kState, "MA"}, {kName, "Ada"}, {kSalary, "10"}},
            {{kState, "MA"}, {kName, "Tom"}, {kSalary, "20"}},
            {{kState, "WA"}, {kName, "Yuki"}, {kSalary, "5"}},
            {{kState, "WA"}, {kName, "Priya"}, {kSalary, "7"}},
            {{kState, "WA"}, {kName, "Zed"}}};
}

// Positions in this list matter. The group total names its group by index 1, the group header, and
// another test reaches the group footer as parts[3], so a part inserted above either shifts both.
// The argument picks the kind of part that carries the whole-report average.
std::vector<cRunPart> GroupedParts(int32_t wholeTotalPart = kPartReportFooter)
{
    std::vector<cRunPart> parts = {
        Part(kPartPageHeader, 24, {TextItem("Staff")}),
        Part(kPartGroupHeader, 30, {FieldItem(kState)}, kState),
        Part(kPartRecord, 30, {FieldItem(kName), FieldItem(kSalary, 300)}),
        Part(kPartGroupFooter, 30, {TextItem("Total"), SummaryItem(kSalary, eSummaryKind::Total, 1, 300)}, kState),
        Part(kPartReportFooter, 30),
        Part(kPartPageFooter, 24, {TextItem("Page ")}),
    };
    // The page footer has to stay last for this to reach its item. With the kind changed, the
    // item's text becomes the prefix of the number, which gives "Page 1" on the first page.
    parts.back().items[0].kind = eReportItemKind::PageNumber;
    // The average is appended behind the items a part already has, so in the page header it is the
    // second text, after "Staff".
    for (cRunPart& part : parts)
        if (part.record.kind == wholeTotalPart)
            part.items.push_back(SummaryItem(kSalary, eSummaryKind::Average, -1, 500));
    return parts;
}

// Takes page numbers from 1. A new drawer for each call keeps the texts of one page apart from
// those of another, and they come back in drawing order. Printing lays out further pages if the
// run has not got that far.
Strings PrintedTexts(cReportRun& run, int32_t page)
{
    RecordingDrawer drawer;
    run.PrintPage(page, drawer);
    return drawer.Texts();
}

TEST(ReportRun, GroupsPrintTheirHeadersAndFootersWithTotals)
{
    for (bool countEmpty : {false, true}) {
        // Source and run are made anew for each setting, so no accumulated figure carries over.
        MemorySource source(Staff());
        cReportRun run(source, GroupedParts(), {kState}, 1000, countEmpty);
        ASSERT_TRUE(run.Begin());
        // The average stands in the report footer, which prints after the last record, so the
        // figures gathered during layout suffice and no earlier pass is made.
        EXPECT_EQ(run.GetPasses(), 0);
        ASSERT_EQ(run.CountPages(), 1);
        // The empty salary counts as 0 in the average only when asked.
        const std::string average = countEmpty ? "8" : "10";
        // Group totals are 10 + 20 = 30 and 5 + 7 = 12. The average is 42 / 4 = 10.5, printed as
        // 10, or 42 / 5 = 8.4, printed as 8. Zed's missing salary is still drawn, as an empty
        // text, unlike a suppressed repeat, which is not drawn.
        EXPECT_EQ(PrintedTexts(run, 1), (Strings{"Staff", "MA", "Ada", "10", "Tom", "20", "Total", "30", "WA", "Yuki",
                                                  "5", "Priya", "7", "Zed", "", "Total", "12", average, "Page 1"}))
            << countEmpty;
    }
}

TEST(ReportRun, TheFooterIsDrawnAtThePageBottomAndPartsFollowOneAnother)
{
    MemorySource source(Staff());
    cReportRun run(source, GroupedParts(), {kState}, 1000, false);
    ASSERT_TRUE(run.Begin());
    RecordingDrawer drawer;
    run.PrintPage(1, drawer);
    ASSERT_GE(drawer.drawn.size(), 4u);
    // The first number is the top on the page. The header takes 0 to 24, the group header 24 to
    // 54, and the first record starts at 54.
    EXPECT_EQ(drawer.drawn[0], (DrawnText{0, "Staff"}));
    EXPECT_EQ(drawer.drawn[1], (DrawnText{24, "MA"}));
    EXPECT_EQ(drawer.drawn[2], (DrawnText{54, "Ada"}));
    // The footer is placed from the page's end, 1000 - 24 = 976, however little of the body is
    // filled.
    EXPECT_EQ(drawer.drawn.back(), (DrawnText{976, "Page 1"}));
}

TEST(ReportRun, AWholeReportFigureOutsideTheReportFooterTakesOnePassFirst)
{
    MemorySource source(Staff());
    // With the average in the page header, its value is needed before any record has been laid
    // out, hence the single pass expected below.
    cReportRun run(source, GroupedParts(kPartPageHeader), {kState}, 1000, false);
    ASSERT_TRUE(run.Begin());
    EXPECT_EQ(run.GetPasses(), 1);
    const Strings texts = PrintedTexts(run, 1);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[1], "10");  // the average of the whole report, on top
}

// The state changes after every fifth record. Each salary is 1, so a total equals the number of
// records counted, and a record counted twice would show at once.
std::vector<MemorySource::Record> ManyRecords(int count)
{
    std::vector<MemorySource::Record> records;
    for (int i = 0; i < count; ++i)
        records.push_back({{kState, std::to_string(i / 5)}, {kName, "N" + std::to_string(i)}, {kSalary, "1"}});
    return records;
}

TEST(ReportRun, PagingBackBeforeTheKeptPagesLaysOutAgainAndGivesTheSamePage)
{
    // Four records of 1000 fill a body of 4000, so 40 records fill ten pages exactly and leave no
    // room for the 30 of the report footer.
    MemorySource source(ManyRecords(40));
    std::vector<cRunPart> parts = {
        Part(kPartRecord, 1000, {FieldItem(kName)}),
        Part(kPartReportFooter, 30, {SummaryItem(kSalary, eSummaryKind::Total, -1)}),
        Part(kPartPageFooter, 48, {TextItem("Page ")}),
    };
    parts[2].items[0].kind = eReportItemKind::PageNumber;
    // A page body of 4000 keeps 7920 / 4000 + 1 pages.
    cReportRun run(source, parts, {}, 4048, false);
    ASSERT_TRUE(run.Begin());
    EXPECT_EQ(run.GetMaxPagesKept(), 2);

    const Strings second = PrintedTexts(run, 2);
    EXPECT_EQ(second, (Strings{"N4", "N5", "N6", "N7", "Page 2"}));
    EXPECT_EQ(run.CountPages(), 11);  // the footer goes onto a page of its own
    // Kept pages are numbered from 0 while printing counts from 1. With two pages kept, 9 means
    // that pages 10 and 11 are held.
    EXPECT_EQ(run.GetFirstKeptPage(), 9);
    const Strings last = PrintedTexts(run, 11);
    EXPECT_EQ(last, (Strings{"40", "Page 11"}));

    // Page 2 has left the window by now, so this starts again from the first record. The window
    // then holds pages 1 and 2, which is why the first kept page is 0.
    EXPECT_EQ(PrintedTexts(run, 2), second);
    EXPECT_EQ(run.GetFirstKeptPage(), 0);
    // Laid out again, each record still counts once.
    EXPECT_EQ(PrintedTexts(run, 11), last);
    // Page numbers run from 1 to 11 here, and a number on either side gives no page.
    EXPECT_FALSE(run.PreparePage(12));
    EXPECT_FALSE(run.PreparePage(0));
}

TEST(ReportRun, APageBodyWithoutRoomIsRefused)
{
    // The kept count is compared only for runs that start, so the 0 in the refused cases is just a
    // filler.
    struct Case {
        int32_t pageHeight;
        uint16_t footerKind;
        bool runs;
        int32_t kept;
    };
    // Header 24 and footer 24 on every page.
    const Case cases[] = {
        {48, kPartPageFooter, false, 0},     {30, kPartPageFooter, false, 0},
        {49, kPartPageFooter, true, 7921},   {9000, kPartPageFooter, true, 1},
        {48, kPartFirstPageFooter, false, 0}, {72, kPartFirstPageFooter, true, 166},
    };
    for (const Case& c : cases) {
        MemorySource source(Staff());
        cReportRun run(source, {Part(kPartPageHeader, 24), Part(kPartRecord, 30), Part(c.footerKind, 24)}, {},
                       c.pageHeight, false);
        // A first page footer alone leaves the other pages without a footer.
        EXPECT_EQ(run.Begin(), c.runs) << c.pageHeight;
        // A refused run lays nothing out.
        EXPECT_EQ(run.PreparePage(1) != nullptr, c.runs) << c.pageHeight;
        if (c.runs) {
            EXPECT_EQ(run.GetMaxPagesKept(), c.kept) << c.pageHeight;
        }
    }
}

TEST(ReportRun, PartsTallerThanTheSpaceLeftSplitOrStartANewPage)
{
    struct Case {
        const char* what;
        uint16_t splits;
        int32_t height;
        std::vector<std::vector<std::pair<int32_t, int32_t>>> pages;  // (offset, height) of record placements
    };
    // Without header or footer the body is 1000. After two parts of 400, 200 is left: the third
    // moves whole, or gives 200 here and the rest from offset 200 on the next page. A part of 2500
    // takes slices of 1000, 1000 and 500 even without the option, yet the second one starts on a
    // new page rather than in the 500 left over.
    const Case cases[] = {
        {"fits", 0, 300, {{{0, 300}, {0, 300}, {0, 300}}}},
        {"moves whole", 0, 400, {{{0, 400}, {0, 400}}, {{0, 400}}}},
        {"splits", 1, 400, {{{0, 400}, {0, 400}, {0, 200}}, {{200, 200}}}},
        {"taller than a page",
         0,
         2500,
         {{{0, 1000}}, {{1000, 1000}}, {{2000, 500}}, {{0, 1000}}, {{1000, 1000}}, {{2000, 500}}}},
    };
    for (const Case& c : cases) {
        // The tall case uses two records, three pages for each, to match its six expected pages.
        MemorySource source(ManyRecords(c.what == std::string("taller than a page") ? 2 : 3));
        cRunPart record = Part(kPartRecord, c.height);
        record.record.options = c.splits;
        cReportRun run(source, {record}, {}, 1000, false);
        ASSERT_TRUE(run.Begin()) << c.what;
        ASSERT_EQ(run.CountPages(), int32_t(c.pages.size())) << c.what;
        for (size_t p = 0; p < c.pages.size(); ++p) {
            // CountPages has laid out everything. A body of 1000 keeps 7920 / 1000 + 1 = 8 pages,
            // so these pages come from the window.
            const cPageRecord* page = run.PreparePage(int32_t(p + 1));
            ASSERT_TRUE(page) << c.what;
            std::vector<std::pair<int32_t, int32_t>> slices;
            for (const cPlacement& placement : page->placements)
                slices.push_back({placement.offset, placement.height});
            EXPECT_EQ(slices, c.pages[p]) << c.what << " page " << p + 1;
        }
    }
}

TEST(ReportRun, AGroupHeaderGoesToTheNextPageRatherThanEndAPageAlone)
{
    struct Case {
        const char* what;
        int32_t pageHeight;
        std::vector<Strings> pages;
    };
    // Each part is 30 high: the first group and its two records take 90.
    const Case cases[] = {
        {"room for the header alone", 120, {{"MA", "Ada", "Tom"}, {"WA", "Yuki", "Priya", "Zed"}}},
        {"room for the header and a record", 150, {{"MA", "Ada", "Tom", "WA", "Yuki"}, {"Priya", "Zed"}}},
        // Header and record fit on no page: it starts where it falls.
        {"never room for both", 40, {{"MA"}, {"Ada"}, {"Tom"}, {"WA"}, {"Yuki"}, {"Priya"}, {"Zed"}}},
    };
    for (const Case& c : cases) {
        MemorySource source(Staff());
        std::vector<cRunPart> parts = {Part(kPartGroupHeader, 30, {FieldItem(kState)}, kState),
                                       Part(kPartRecord, 30, {FieldItem(kName)})};
        // For the page of 40 the parts grow to its full height, so a header and its record would
        // need 80 and each part fills a page.
        if (c.pageHeight < 60)
            parts[0].height = parts[1].height = 40;
        cReportRun run(source, parts, {kState}, c.pageHeight, false);
        ASSERT_TRUE(run.Begin()) << c.what;
        ASSERT_EQ(run.CountPages(), int32_t(c.pages.size())) << c.what;
        for (size_t p = 0; p < c.pages.size(); ++p)
            EXPECT_EQ(PrintedTexts(run, int32_t(p + 1)), c.pages[p]) << c.what << " page " << p + 1;
    }
}

TEST(ReportRun, RepeatedSortValuesAreBlankUntilTheirColumnBreaks)
{
    MemorySource source(Staff());
    std::vector<cRunPart> parts = {Part(kPartRecord, 30, {FieldItem(kState, 0, true), FieldItem(kName, 100)})};
    cReportRun run(source, parts, {kState}, 1000, false);
    ASSERT_TRUE(run.Begin());
    // A suppressed value leaves no text at all, so the state appears just twice, with Ada and with
    // Yuki.
    EXPECT_EQ(PrintedTexts(run, 1), (Strings{"MA", "Ada", "Tom", "WA", "Yuki", "Priya", "Zed"}));
}

TEST(ReportRun, ABoundaryPartEndsItsPageAndAnEmptyReportGivesOnePage)
{
    MemorySource source(Staff());
    std::vector<cRunPart> parts = GroupedParts();
    // The page ends after the group footer, so the two groups take a page each.
    parts[3].record.boundary = 1;  // the group footer
    cReportRun run(source, parts, {kState}, 1000, false);
    ASSERT_TRUE(run.Begin());
    EXPECT_EQ(run.CountPages(), 3);
    EXPECT_EQ(PrintedTexts(run, 2).front(), "Staff");
    // The last page, begun after the last record, holds the report footer.
    EXPECT_EQ(PrintedTexts(run, 3), (Strings{"Staff", "10", "Page 3"}));

    MemorySource none({});
    cReportRun empty(none, GroupedParts(), {kState}, 1000, false);
    ASSERT_TRUE(empty.Begin());
    EXPECT_EQ(empty.CountPages(), 1);
    // With no records neither the group parts nor the record part print, but the report footer
    // does, and its average comes out as 0.
    EXPECT_EQ(PrintedTexts(empty, 1), (Strings{"Staff", "0", "Page 1"}));
}

// A layout over parts as the designer makes it: page header 0-48, record
// part 48-120, report footer 120-160, page footer 160-208.
struct LayoutReport {
    LayoutReport()
    {
        // The default parts have to be there first, since the insert position for the report
        // footer is looked up among them.
        BuildDefaultParts(parts, 24);
        parts.InsertPart(parts.GetInsertPosition(kPartReportFooter),
                         std::make_unique<cFFPart>(kPartReportFooter, cPixelRect{{0, 0, kPartWidth, 40}}));
    }
    // Tops are measured from the top of the whole layout, not of a part. The band an object falls
    // in decides the part it prints with.
    void Text(int32_t top, const char* text)
    {
        layout.Append(std::make_unique<cTextObject>(&layout, cDrawAttributes{}, cRect::FromSize(8, top, 100, 18),
                                                    cString(text)));
    }
    // The layout owns the field, and the reference lets the caller set it up afterwards. It is
    // taken before the move, which leaves the pointer null.
    cDisplayField& Field(int32_t left, int32_t top)
    {
        auto field = std::make_unique<cDisplayField>(&layout, cDrawAttributes{}, cRect::FromSize(left, top, 100, 18));
        cDisplayField& made = *field;
        layout.Append(std::move(field));
        return made;
    }
    cFFPartList parts;
    cGraphicList layout;
};

TEST(ReportRun, TheLayoutsObjectsPrintInTheirPartsWithTheRecordsValues)
{
    LayoutReport report;
    report.Text(8, "Staff");
    reportfield::MakeDatabaseField(report.Field(8, 56), kName, 20);
    cDisplayField& salary = report.Field(200, 56);
    reportfield::MakeDatabaseField(salary, kSalary, 30);
    salary.SetFormatCode(4);  // three decimals
    cDisplayField& hidden = report.Field(300, 56);
    reportfield::MakeDatabaseField(hidden, kState, 10);
    hidden.SetFieldFormatWord(reportfield::kNotPrinted);
    // The total takes as many decimals as the salaries have.
    reportfield::MakeSummaryField(report.Field(200, 126), kSalary, 30, 1);
    report.Text(170, "Page");
    // The salaries have one and two decimals, so the total shows two, 30.75, while the field's own
    // format code gives the record values three.
    MemorySource source({{{kName, "Ada"}, {kSalary, "10.5"}}, {{kName, "Tom"}, {kSalary, "20.25"}}});
    std::vector<cRunPart> parts = BuildRunParts(report.parts, report.layout);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[1].items.size(), 2u) << "the field kept from printing has no item";
    cReportRun run(source, parts, {}, 1000, false);
    ASSERT_TRUE(run.Begin());
    // The drawer is given the run, because display fields ask it for their text while the page is
    // drawn.
    RecordingDrawer drawer(run);
    run.PrintPage(1, drawer);
    // Each object at its place in its part: the record part at 48, then
    // again 72 further; the footer at the page's bottom.
    EXPECT_EQ(drawer.drawn, (std::vector<DrawnText>{{8, "Staff"},
                                                    {56, "Ada"},
                                                    {56, "10.500"},
                                                    {128, "Tom"},
                                                    {128, "20.250"},
                                                    {198, "30.75"},
                                                    {962, "Page"}}));
}

TEST(ReportRun, AReportOfHeadersAndFootersAlonePrintsOnePageWithItsFigures)
{
    LayoutReport report;
    // Without a record part.
    report.parts.RemovePart(1);
    report.Text(8, "Staff");
    // With the record part gone the report footer starts at 48, so this field lies 6 into it.
    // Zed's empty salary is not counted, which leaves 4 of the 5 records.
    reportfield::MakeSummaryField(report.Field(200, 54), kSalary, 30, 4);  // the count
    MemorySource source(Staff());
    cReportRun run(source, BuildRunParts(report.parts, report.layout), {}, 1000, false);
    ASSERT_TRUE(run.Begin());
    EXPECT_TRUE(run.IsHeaderFooterOnly());
    // No layout of record parts reads the records here, so even a figure in the report footer
    // takes a pass of its own.
    EXPECT_EQ(run.GetPasses(), 1);
    EXPECT_EQ(run.CountPages(), 1);
    RecordingDrawer drawer(run);
    run.PrintPage(1, drawer);
    EXPECT_EQ(drawer.Texts(), (Strings{"Staff", "4"}));
}

// A field whose value is the order in which its record was read.
class OrderSource : public MemorySource {
public:
    using MemorySource::MemorySource;
    static constexpr uint16_t kOrder = 9;
    // A fetch drops any text put back earlier, so the order field follows the fetch count again.
    void Fetch(int32_t index) override
    {
        MemorySource::Fetch(index);
        put_ = false;
    }
    // Until a text is put back, the order field answers with the number of fetches so far, so
    // reading a record again changes its value.
    cString FieldText(uint16_t field) override
    {
        if (field != kOrder || put_)
            return MemorySource::FieldText(field);
        return cString(std::to_string(fetches).c_str());
    }
    void PutFieldText(uint16_t field, const cString& text) override
    {
        MemorySource::PutFieldText(field, text);
        // Putting back another field leaves the order field computed, and once its own text is put
        // it stays so until the next fetch.
        put_ = put_ || field == kOrder;
    }

private:
    bool put_ = false;
};

TEST(ReportRun, CapturedTextsPrintAsTheyWereWhenTheirRecordsWereLaidOut)
{
    // ASSERT macros return without a value and cannot stand in a lambda that returns texts, so the
    // checks inside use EXPECT.
    const auto run = [](bool capture) {
        OrderSource source(ManyRecords(12));
        cReportRun report(source, {Part(kPartRecord, 100, {FieldItem(OrderSource::kOrder)})}, {}, 400, false);
        if (capture)
            report.SetCapturedFields({OrderSource::kOrder});
        EXPECT_TRUE(report.Begin());
        EXPECT_EQ(report.CountPages(), 3);
        // Printed after the last page, the first page's records are read
        // again, in another order.
        return PrintedTexts(report, 1);
    };
    // Four records of 100 fill a page of 400, and layout reads the first four as fetches 1 to 4.
    // Drawing comes after all 12 were fetched, so without captured texts the page shows higher
    // numbers.
    EXPECT_EQ(run(true), (Strings{"1", "2", "3", "4"}));
    EXPECT_NE(run(false), (Strings{"1", "2", "3", "4"}));
}

}  // namespace
