// A free-form report over the sample database, made through the report
// model (parts and saved columns taken through their stored records) and
// run on the engine's sorted records: printed into a PDF with its group
// headers, group totals, grand total and page footers; a page printed again
// after later pages is the same; and a page drawn on a pane for a picture.
#include "reports/FFRepDoc.h"
#include "reports/ReportBuild.h"
#include "reports/ReportCallbacks.h"
#include "reports/SavedFFReport.h"
#include "reports/ReportPrinting.h"
#include "reports/EngineReportSource.h"
#include "reports/ReportSampleTesting.h"
#include "reports/ReportTesting.h"

#include "engine/EngineSpec.h"
#include "engine/ReportSortSpec.h"
#include "engine/ResultSet.h"
#include "engine/SessionTestFixture.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/PrintSetup.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/Stream.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/PdfReader.h"
#include "platform/win/Constants.h"
#include "printing/PrintManager.h"
#include "printing/PrintingTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using reporttest::RecordingDrawer;
using Strings = std::vector<std::string>;

// Takes one report definition through four outputs: a PDF by PrintReport, the print manager with a
// report view, a recording drawer, and a pane. SetUp writes the parts and saved columns to a
// memory stream and reads them back into saved. LayoutItems places items against the bands of
// saved, and StartRun chains the two specs, the result set and the record source into a
// cReportRun. The run keeps a reference to the fixture's source, so it has to end before TearDown,
// which a local in the test body does.
cReportItem At(cReportItem item, int32_t left, int32_t top)
{
    item.rect = cRect::FromSize(left, top, 180, 18);
    return item;
}

class ReportPrintPath : public reporttest::SampleSessionTest {
protected:
    void SetUp() override
    {
        SampleSessionTest::SetUp();
        MakeDefinition();
    }

    // What lives on the session goes before it.
    void TearDown() override
    {
        // Reverse of the order in StartRun: the source was built on the set, and the set from the
        // two specs, so each user goes before what it uses. A test that never called StartRun has
        // null pointers here, and reset does nothing on them.
        source.reset();
        set.reset();
        sort.reset();
        retrieve.reset();
        SampleSessionTest::TearDown();
    }

    // The report as it would be saved: parts by their insert rules, the
    // state as the sort column, both through their stored records.
    void MakeDefinition()
    {
        RegisterReportStreamClasses();
        cFFPartList parts;
        BuildDefaultParts(parts, 24);
        // The insert position is asked for anew each round, because every insertion changes the
        // list it refers to.
        for (uint16_t kind : {kPartGroupHeader, kPartGroupFooter, kPartReportFooter}) {
            auto part = std::make_unique<cFFPart>(kind, cPixelRect{{0, 0, kPartWidth, 30}});
            part->GetRecord().breakField = uint16_t(state);
            parts.InsertPart(parts.GetInsertPosition(kind), std::move(part));
        }
        cFFSavedColumnList columns;
        columns.Append(std::make_unique<cFFSavedColumn>(uint16_t(state), 0, 1, 0));

        cMemoryStream stream;
        {
            // The carrier and the writing context end with this scope, before the stream is
            // rewound. Reading then starts with a second context that shares no state with the
            // writer.
            const cFFPartsAndColumns carrier(parts, columns);
            cStreamContext context(stream);
            context.WriteObject(&carrier, cObjectBody::Written, cObjectNumbering::Anonymous);
        }
        stream.Rewind();
        cStreamContext context(stream);
        context.ReadObject(saved);
        ASSERT_TRUE(saved);
    }

    // Items placed on the layout by the band they fall in.
    std::vector<cReportItem> LayoutItems() const
    {
        // Gives the top edge of the first part of a kind. A kind the layout lacks gives -1000, so
        // an item meant for it gets a top far below zero.
        const auto top = [this](uint16_t kind) {
            for (int32_t i = 0; i < saved->parts.Count(); ++i)
                if (saved->parts.At(i)->GetRecord().kind == kind)
                    return saved->parts.At(i)->GetRect().top;
            return -1000;
        };
        using namespace reporttest;
        // The text is only the prefix: the run appends its zero-based page index plus one, so the
        // first page reads "Page 1".
        cReportItem page = TextItem("Page ");
        page.kind = eReportItemKind::PageNumber;
        // In the record band the order state, name, salary matters, since the test of repeated
        // states looks at the text just before a name.
        return {
            At(TextItem("Staff by state"), 8, top(kPartPageHeader) + 8),
            At(FieldItem(uint16_t(state)), 8, top(kPartGroupHeader) + 6),
            At(FieldItem(uint16_t(state), 0, true), 8, top(kPartRecord) + 4),
            At(FieldItem(uint16_t(name)), 200, top(kPartRecord) + 4),
            At(FieldItem(uint16_t(salary)), 400, top(kPartRecord) + 4),
            At(TextItem("State total"), 200, top(kPartGroupFooter) + 6),
            At(SummaryItem(uint16_t(salary), eSummaryKind::Total, -1), 400, top(kPartGroupFooter) + 6),
            At(TextItem("Grand total"), 200, top(kPartReportFooter) + 6),
            At(SummaryItem(uint16_t(salary), eSummaryKind::Total, -1), 400, top(kPartReportFooter) + 6),
            At(SummaryItem(uint16_t(salary), eSummaryKind::Maximum, -1), 560, top(kPartReportFooter) + 6),
            At(page, 8, top(kPartPageFooter) + 16),
        };
    }

    // EXPECT is used on Begin because the ASSERT macros need a function that returns void. A
    // refused run is therefore still returned, and a test notices it by the pages it lacks.
    std::unique_ptr<cReportRun> StartRun(int32_t pageHeight)
    {
        retrieve = std::make_unique<cRetrieveSpec>(session.get());
        sort = std::make_unique<cReportSortSpec>(session.get());
        // The sort spec and the run's sort fields both come from saved->columns, so the order of
        // the records and the fields watched for group breaks agree.
        BuildSortSpec(saved->columns, *sort);
        set = session->NewResultSet(*retrieve, sort.get());
        source = std::make_unique<cEngineReportSource>(*session, *set);
        auto run = std::make_unique<cReportRun>(*source, BuildRunParts(saved->parts, LayoutItems()),
                                                BuildSortFields(saved->columns), pageHeight, false);
        EXPECT_TRUE(run->Begin());
        return run;
    }

    // Filled by MakeDefinition. If its ASSERT fails during SetUp, GoogleTest skips the test body,
    // so the tests may dereference this without a check.
    std::unique_ptr<cFFPartsAndColumns> saved;
    std::unique_ptr<cRetrieveSpec> retrieve;
    std::unique_ptr<cReportSortSpec> sort;
    std::unique_ptr<cResultSet> set;
    std::unique_ptr<cEngineReportSource> source;
    testkit::FakePrinters printers;
};

TEST_F(ReportPrintPath, TheReportPrintsIntoAPdfWithGroupsTotalsAndPageFooters)
{
    auto run = StartRun(960);
    cPrintSetup setup;
    const std::string path = PathOf("staff.pdf");
    setup.SetOutputFile(path.c_str());
    ASSERT_EQ(PrintReport(*run, setup, "Staff by state", cPoint{48, 48}), 2);

    const auto pages = testkit::ReadPdf(path);
    ASSERT_EQ(pages.size(), 2u);
    const std::string& first = pages[0].text;
    // Searches for b only from the first a onward, so before("MA", "Ada Byrne") fails when the
    // name comes ahead of the first MA. It proves order, not that the two are neighbours.
    const auto before = [&first](const std::string& a, const std::string& b) {
        const auto at = first.find(a);
        return at != std::string::npos && first.find(b, at) != std::string::npos;
    };
    EXPECT_TRUE(before("Staff by state", "IA")) << first;
    // Boston's two (52000 and 47250) under one header, then their total.
    EXPECT_TRUE(before("MA", "Ada Byrne")) << first;
    EXPECT_TRUE(before("Tomas Reyes", "State total")) << first;
    EXPECT_NE(first.find("99250"), std::string::npos) << first;
    EXPECT_NE(first.find("Page 1"), std::string::npos) << first;
    // The report footer is placed after the last record, so the sum and the maximum of all
    // salaries belong on the last page.
    const std::string& second = pages[1].text;
    EXPECT_NE(second.find("Grand total"), std::string::npos) << second;
    EXPECT_NE(second.find("637700"), std::string::npos) << second;
    EXPECT_NE(second.find("72400"), std::string::npos) << second;  // the largest salary
    EXPECT_NE(second.find("Page 2"), std::string::npos) << second;
}

TEST_F(ReportPrintPath, TheReportViewPrintsThroughThePrintManagerAndTakesTheCallbacksMeanwhile)
{
    std::unique_ptr<cResourceLibrary> resources = ShippedResources();
    cModule* previous = SetDefaultModule(resources.get());
    testkit::FakePrintDialogs dialogs;
    cSavedFFReport report(*session);
    report.GetParts() = saved->parts;
    report.GetColumns() = saved->columns;
    // Notes who takes the session's report callbacks while a page prints.
    class WatchedView : public cFFRepDoc {
    public:
        using cFFRepDoc::cFFRepDoc;
        // Overwritten for each page, so receiver ends as the handler that was in force at the last
        // page printed.
        void PrintPage(cPort& port, uint16_t column, uint16_t row) override
        {
            receiver = GetSession()->GetReportHandler();
            cFFRepDoc::PrintPage(port, column, row);
        }
        cReportHandler* receiver = nullptr;
    };
    WatchedView view(nullptr, *session, report, LayoutItems());
    dialogs.outputFile = PathOf("view.pdf");
    {
        // The manager is destroyed at the end of this scope, before the checks on the run and on
        // the handler depth.
        cPrintManager manager(view);
        manager.Print(true, false);
    }
    EXPECT_EQ(view.receiver, static_cast<cReportHandler*>(&view));
    // Restored ahead of the first ASSERT, which could return early and leave the default module
    // pointing at the destroyed resources.
    SetDefaultModule(previous);
    const auto pages = printingtest::PageTexts(dialogs.outputFile);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("State total"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("637700"), std::string::npos) << pages[1];
    // The run ended with the printing, and gave the callbacks back.
    EXPECT_EQ(view.GetRun(), nullptr);
    EXPECT_EQ(cReportHandlerScope::Depth(*session), 0);
}

TEST_F(ReportPrintPath, RepeatedStatesAreBlankAndAPagePrintedAgainIsTheSame)
{
    // The low page height spreads the sample over more than three pages, so the first and the last
    // page lie well apart.
    auto run = StartRun(300);
    const auto print = [&run](int32_t page) {
        RecordingDrawer drawer;
        run->PrintPage(page, drawer);
        return drawer.drawn;
    };
    const auto first = print(1);
    const int32_t count = run->CountPages();
    ASSERT_GT(count, 3);
    // Moves the source to the last records. Page 1 must then fetch its own records again, and be
    // laid out again if the window dropped it.
    print(count);
    EXPECT_EQ(print(1), first);

    // Ada's row shows MA, Tomas's leaves it blank: the texts of the rows
    // come state (when shown), name, salary.
    Strings texts;
    for (int32_t page = 1; page <= count; ++page)
        for (const auto& drawn : print(page))
            texts.push_back(drawn.text);
    const auto ada = std::find(texts.begin(), texts.end(), "Ada Byrne");
    const auto tomas = std::find(texts.begin(), texts.end(), "Tomas Reyes");
    ASSERT_NE(ada, texts.end());
    ASSERT_NE(tomas, texts.end());
    // The find compares whole texts, so ada points at the name item itself and the text before it
    // is the state of the same row. Tomas's row starts with his name, so the text before it
    // belongs to whatever was drawn earlier.
    EXPECT_EQ(*(ada - 1), "MA");
    EXPECT_NE(*(tomas - 1), "MA");
}

// A report page on a pane, as a preview would show it.
class PagePane : public cPane {
public:
    // The run is kept by reference and must outlive the pane.
    PagePane(cView* parent, const cRect& frame, cReportRun& run) : cPane(parent, frame), run_(run) {}
    void Draw(cPort& port, const cRect& area) override
    {
        cPane::Draw(port, area);
        // The white ground covers the whole pane, so that anything else in the picture counts as
        // ink from the page.
        port.FillRect(GetBounds(), cColor(RGB(255, 255, 255)));
        cPortPageDrawer drawer(port, cPoint{24, 24});
        run_.PrintPage(1, drawer);
    }

private:
    cReportRun& run_;
};

TEST_F(ReportPrintPath, APageDrawnOnAPaneShowsItsTexts)
{
    // Declared before the window, so the run is destroyed after it and a late paint still finds
    // it.
    auto run = StartRun(960);
    cMemoryModule module;
    cApplication app{&module, &module};
    cWindow window;
    window.Create(0, cRect::FromSize(0, 0, 760, 1000));
    auto* pane = new PagePane(&window, cRect::FromSize(0, 0, 760, 1000), *run);
    window.Show(1);
    // Invalidate, Update and Pump get the pane painted before the picture is taken.
    pane->Invalidate();
    pane->Update();
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(window, "report-page");
    ASSERT_FALSE(shot.IsEmpty());
    // The title band and the first record rows carry ink; the margin none.
    EXPECT_TRUE(shot.HasInk(cRect::FromSize(24, 24, 300, 40)));
    EXPECT_TRUE(shot.HasInk(cRect::FromSize(24, 100, 700, 200)));
    // Items start 8 from the page's left edge, and the page starts at 24, so the leftmost text
    // begins at 32 and the strip from 0 to 20 stays white.
    EXPECT_FALSE(shot.HasInk(cRect::FromSize(0, 0, 20, 1000)));
}

}  // namespace
