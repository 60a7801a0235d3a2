// The print preview: its labels, zoom steps and page layout, and the
// preview run over a paged document: the pages shown as the user steps,
// one or two side by side, the end of a document whose count is open,
// zooming at a clicked point, and printing from the preview.
#include "printing/PreviewDocument.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Cursor.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"
#include "printing/Constants.h"
#include "printing/PreviewLayout.h"
#include "printing/PreviewPane.h"
#include "printing/PrintManager.h"
#include "printing/PrinterInfo.h"
#include "printing/PrintingTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using printingtest::PageTexts;
using printingtest::PagedDocument;

TEST(PreviewLayout, PageLabelsNameTheRowAndTheColumnByLetters)
{
    const cString letters("abcdefghijklmnopqrstuvwxyz");
    struct Case {
        uint16_t column, row;
        bool manyAcross;
        const char* label;
    };
    const Case cases[] = {
        {1, 5, false, "5"}, {1, 3, true, "3a"},  {2, 3, true, "3b"},   {26, 1, true, "1z"},
        {27, 1, true, "1aa"}, {27, 3, true, "3aa"}, {53, 2, true, "2aaa"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(preview::PageLabel(c.column, c.row, c.manyAcross, letters).Text(), c.label) << c.label;
    // A short alphabet wraps sooner: with two letters column 3 is the first of the second round,
    // so x is written twice.
    EXPECT_STREQ(preview::PageLabel(3, 4, true, cString("xy")).Text(), "4xx");
}

TEST(PreviewLayout, ZoomStepsGoToTheNextLevelOfTheTableOrStay)
{
    struct Case {
        int16_t zoom, in, out;
    };
    // The zooms of 100 and 5000 lie outside the table: each can step only towards it and stays put
    // the other way. 600 lies between two levels and goes to its neighbours.
    const Case cases[] = {
        {100, 250, 100}, {250, 500, 250}, {600, 750, 500}, {1000, 2000, 750}, {4000, 4000, 2000}, {5000, 5000, 4000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(preview::ZoomIn(c.zoom), c.in) << c.zoom;
        EXPECT_EQ(preview::ZoomOut(c.zoom), c.out) << c.zoom;
    }
}

TEST(PreviewLayout, PagesFitTheWindowSideBySideAndStayCentred)
{
    const cPoint letter{816, 1056};
    const preview::cGaps gaps{20, 20};
    for (int32_t pages : {1, 2}) {
        const preview::cPageLayout layout(pages, letter, gaps);
        // The windows are chosen so that either axis can be the limit: 800 x 560 is wide for a
        // single page and limited by its height, while 300 x 1200 is limited by its width.
        for (cPoint visible : {cPoint{800, 560}, cPoint{1600, 500}, cPoint{300, 1200}}) {
            const int32_t zoom = layout.FitZoom(visible);
            EXPECT_EQ(zoom % 10, 0);
            const cPoint extent = layout.Extent(zoom);
            EXPECT_LE(extent.x, visible.x) << pages << " pages in " << visible.x << " x " << visible.y;
            EXPECT_LE(extent.y, visible.y) << pages << " pages in " << visible.x << " x " << visible.y;
            // One percent more would not fit on one of the axes.
            const cPoint larger = layout.Extent(zoom + 10);
            // Two gaps of slack are allowed because the fit estimates the border from the scaled
            // width, while Extent scales the border of the full paper. For a width of 401 that is
            // 6 against about 5, so the fit may stop slightly early.
            EXPECT_TRUE(larger.x > visible.x - 2 * gaps.x || larger.y > visible.y - 2 * gaps.y);
        }
    }
    const preview::cPageLayout two(2, letter, gaps);
    const cPoint wide{2000, 600};
    // At 500 the border of 10 makes each page 413 wide and the grid 906, which leaves a shift of
    // 547. The first page runs from 567 to 980 and the second from 995 to 1408, so the margins are
    // 567 and 592. The frame lies inside the gap between the pages, which is why the margins
    // differ a little.
    const cRect first = two.PageRect(0, 500, wide);
    const cRect second = two.PageRect(1, 500, wide);
    EXPECT_EQ(first.Width(), second.Width());
    EXPECT_EQ(first.top, second.top);
    EXPECT_GT(second.left, first.right);
    // Centred: as much room on the left of the first as on the right of the
    // second.
    EXPECT_NEAR(first.left, wide.x - second.right, 2 * gaps.x + 2);
    EXPECT_EQ(preview::GridOf(1).columns, 1);
    EXPECT_EQ(preview::GridOf(2).columns, 2);
    EXPECT_EQ(preview::GridOf(2).rows, 1);
}

TEST(PreviewLayout, AZoomKeepsTheClickedPointInTheMiddleWithinTheExtent)
{
    struct Case {
        cPoint clicked;
        cPoint scroll;
    };
    // These sizes allow scrolling up to 1600 and 2300. The last case doubles to (1980, 2580),
    // would centre at (1780, 2430), and is held at those limits.
    const cPoint visible{400, 300};
    const cPoint extent{2000, 2600};
    const Case cases[] = {
        {{300, 400}, {400, 650}},    // doubled to (600, 800), then centred
        {{10, 10}, {0, 0}},          // not before the start
        {{990, 1290}, {1600, 2300}}, // not past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(preview::ScrollForZoom(c.clicked, 500, 1000, visible, extent), c.scroll) << c.clicked.x;
}

// Runs each test inside a real preview loop. A test sets up the document and the printer info
// first, then hands RunPreview a script that steps the preview and checks its state; checks on the
// log or the printed file come after RunPreview returns.
class PreviewTest : public printingtest::PrintingTest {
protected:
    // The document only points at the info, so page ranges that a test sets on the info later are
    // seen by the next preview.
    PreviewTest() { document.printerInfo = &info; }

    // Runs the preview with the script done inside its loop; the preview
    // ends after the script whatever it did.
    void RunPreview(std::function<void(cPreviewDocument&)> script)
    {
        // A manager for each run, so that a test looping over cases starts every one without state
        // from the last.
        cPrintManager manager(document);
        // Queued before Preview is called, because that call returns only when the preview has
        // ended. GetPreview is asked inside the queued function, when the preview exists, and the
        // references captured here are still alive then.
        testkit::RunSoon([&] {
            printingtest::DrivePreview(manager.GetPreview(), [&](cPreviewDocument& preview) {
                // Paints the pages once before the script, so that its first checks see the state
                // after a drawing and not before it.
                preview.GetPane()->RedrawPages();
                script(preview);
            });
        });
        manager.Preview({});
        // The manager must let go of its preview when the loop ends.
        EXPECT_EQ(manager.GetPreview(), nullptr);
        // A message box raised during the run would otherwise pass unnoticed, so each one fails
        // the test with its text.
        for (const auto& box : reported.Shown())
            ADD_FAILURE() << box.text;
    }

    static std::string Shown(cPreviewDocument& preview) { return preview.GetPageText().Text(); }
    // Expects the answer 1, so each step of a script also checks that the preview took the
    // command.
    static void Do(cPreviewDocument& preview, uint16_t command) { EXPECT_EQ(preview.DoCommand(command), 1); }

    // The preview runs a loop of the application's.
    std::unique_ptr<cResourceLibrary> library = ShippedResources();
    // Declared after the library it points to: members are destroyed in reverse order, so the
    // library outlives the application.
    cApplication application{library.get(), library.get()};
    // Over the application's own boxes.
    cMessageBoxScript reported;
    // Declared before the document that points to it, so it is destroyed after the document.
    cPrinterInfo info;
    PagedDocument document;
};

TEST_F(PreviewTest, StepsPageByPageOneOrTwoSideBySideAndStopsAtTheEnd)
{
    document.pagesDown = 3;
    RunPreview([&](cPreviewDocument& preview) {
        EXPECT_EQ(Shown(preview), "Page 1");
        EXPECT_TRUE(preview.CanGoNext());
        EXPECT_FALSE(preview.CanGoPrevious());
        // The preview opens with the zoom in tool, although the document's member starts out as
        // fit.
        EXPECT_EQ(preview.GetZoomMode(), cPreviewDocument::kZoomInTool);
        Do(preview, kCmdPreviewNext);
        EXPECT_EQ(Shown(preview), "Page 2");
        EXPECT_TRUE(preview.CanGoPrevious());
        // Leaves the fit mode first, so that the check after the next command shows the change of
        // pages bringing it back.
        Do(preview, kCmdPreviewZoomOut);
        Do(preview, kCmdPreviewTwoPages);
        EXPECT_EQ(preview.GetZoomMode(), cPreviewDocument::kZoomFit) << "a change of pages fits them again";
        EXPECT_EQ(preview.GetPane()->GetPageCount(), 2);
        EXPECT_EQ(Shown(preview), "Pages 2 and 3");
        // Next moves by one page even with two shown: pages 2 and 3 give way to page 3 and an
        // empty pane, not to pages 4 and 5.
        Do(preview, kCmdPreviewNext);
        // The second pane has no page left to show.
        EXPECT_EQ(Shown(preview), "Page 3");
        EXPECT_FALSE(preview.CanGoNext());
        // Two steps back, since previous also moves by one page: from 3 to 2 and 3, then to 1 and
        // 2.
        Do(preview, kCmdPreviewPrevious);
        Do(preview, kCmdPreviewPrevious);
        EXPECT_EQ(Shown(preview), "Pages 1 and 2");
        EXPECT_FALSE(preview.CanGoPrevious());
        Do(preview, kCmdPreviewClose);
    });
    // The view heard the run begin and end, and drew its pages for the
    // screen only.
    EXPECT_EQ(document.log, (std::vector<std::string>{"begin", "end", "done -1"}));
    // A page can be drawn several times, once for each paint, so only the names are checked and
    // not their number or order.
    for (const std::string& page : document.printed)
        EXPECT_TRUE(page == "Sheet 1.1" || page == "Sheet 2.1" || page == "Sheet 3.1") << page;
}

TEST_F(PreviewTest, NextIsOfferedOnlyWhereThereIsAPageToGoTo)
{
    struct Case {
        const char* name;
        int32_t across, down;
        uint16_t from, to;
        bool next;
    };
    // Next depends on the range as well as the count: page 3 alone out of five has no next, while
    // a single row two columns wide has one, its second column. With the count and the range both
    // open, next is offered because no end is known yet.
    const Case cases[] = {
        {"one page", 1, 1, 0, 0, false},
        {"three pages", 1, 3, 0, 0, true},
        {"a range of one page", 1, 5, 3, 3, false},
        {"one page two wide", 2, 1, 0, 0, true},
        {"open count, open range", 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        document.pagesAcross = c.across;
        document.pagesDown = c.down;
        // Set for every case, as the info is shared and a range from the case before would
        // otherwise stay on.
        info.GetPrinterSetup()->SetHasPageRange(c.from != 0);
        info.GetPrinterSetup()->SetPageRange(c.from, c.to);
        RunPreview([&](cPreviewDocument& preview) { EXPECT_EQ(preview.CanGoNext(), c.next) << c.name; });
    }
}

TEST_F(PreviewTest, ARangeShowsItsOwnPagesAndGoesNoFurtherBack)
{
    // Five pages with a range of 2 to 3 leave pages on both sides, so the stops seen below come
    // from the range and not from the ends of the document.
    document.pagesDown = 5;
    info.GetPrinterSetup()->SetHasPageRange(true);
    info.GetPrinterSetup()->SetPageRange(2, 3);
    RunPreview([&](cPreviewDocument& preview) {
        EXPECT_EQ(Shown(preview), "Page 2");
        Do(preview, kCmdPreviewNext);
        EXPECT_EQ(Shown(preview), "Page 3");
        EXPECT_FALSE(preview.CanGoNext());
        Do(preview, kCmdPreviewPrevious);
        EXPECT_EQ(Shown(preview), "Page 2");
        EXPECT_FALSE(preview.CanGoPrevious());
    });
}

TEST_F(PreviewTest, APageWiderThanThePaperStepsThroughItsColumnsOnTheLastRow)
{
    document.pagesAcross = 2;
    document.pagesDown = 2;
    RunPreview([&](cPreviewDocument& preview) {
        EXPECT_EQ(Shown(preview), "Page 1a");
        // The columns of a row come before the next row, so four pages are stepped through in the
        // order 1a, 1b, 2a, 2b.
        for (const char* next : {"Page 1b", "Page 2a", "Page 2b"}) {
            EXPECT_TRUE(preview.CanGoNext()) << next;
            Do(preview, kCmdPreviewNext);
            EXPECT_EQ(Shown(preview), next);
        }
        EXPECT_FALSE(preview.CanGoNext());
    });
}

TEST_F(PreviewTest, AnOpenCountShowsTheLastRealPageOnceThePageAfterItIsAskedFor)
{
    // The count is given as unknown while the document really ends after row 2, so the preview can
    // learn the end only by asking for page 3.
    document.pagesDown = kPagesUnknown;
    document.lastRow = 2;
    RunPreview([&](cPreviewDocument& preview) {
        EXPECT_TRUE(preview.CanGoNext());
        Do(preview, kCmdPreviewNext);
        EXPECT_EQ(Shown(preview), "Page 2");
        // Asks for page 3, which does not exist: the preview stays on page 2 and next is switched
        // off.
        Do(preview, kCmdPreviewNext);
        EXPECT_EQ(Shown(preview), "Page 2");
        EXPECT_FALSE(preview.CanGoNext());
        Do(preview, kCmdPreviewPrevious);
        EXPECT_EQ(Shown(preview), "Page 1");
        EXPECT_TRUE(preview.CanGoNext());
        // On the first visit to page 2 next was still on offer; this time it goes off on arrival,
        // without asking for page 3 again.
        Do(preview, kCmdPreviewNext);
        EXPECT_FALSE(preview.CanGoNext()) << "the last page is known now";
    });
}

TEST_F(PreviewTest, AClickZoomsInOrOutOneLevelAroundThePoint)
{
    RunPreview([&](cPreviewDocument& preview) {
        cPreviewPane& pane = *preview.GetPane();
        Do(preview, kCmdPreviewFit);
        const int16_t fitted = preview.GetZoom();
        // The fit depends on the window's size, so the test works from the value found, and needs
        // it below 1000 for the steps that follow.
        ASSERT_LT(fitted, 1000);
        EXPECT_EQ(std::string(preview.GetZoomText().Text()), "Fit: " + std::to_string(fitted / 10) + "%");
        // Choosing the tool does not change the zoom; only the click does. The page rectangle
        // taken next is therefore still that of the fit.
        Do(preview, kCmdPreviewZoomIn);
        const cRect page = pane.GetPageRect(0);
        // Three quarters of the way down, so that centring the point needs a scroll greater than
        // zero. The fitted pages are not scrolled, so the same point serves as window and panorama
        // coordinates.
        const cPoint inside{page.left + page.Width() / 2, page.top + page.Height() * 3 / 4};
        testkit::Click(pane, inside);
        const int16_t zoomed = preview::ZoomIn(fitted);
        EXPECT_EQ(preview.GetZoom(), zoomed);
        EXPECT_EQ(std::string(preview.GetZoomText().Text()), "Zoom in: " + std::to_string(zoomed / 10) + "%");
        // The point clicked is still in view, scrolled towards the middle in
        // whole scroll steps on the axis the page no longer fits.
        const cRect visible = pane.GetVisibleRect();
        // Without a page taller than the window nothing could scroll, and the checks on the
        // visible top would say nothing.
        ASSERT_GT(pane.GetExtent().Height(), visible.Height());
        const cPoint now{inside.x * zoomed / fitted, inside.y * zoomed / fitted};
        EXPECT_TRUE(visible.Contains(now));
        EXPECT_GT(visible.top, 0);
        // 40 is the pane's scroll step, to which it rounds the position.
        EXPECT_EQ(visible.top % 40, 0);
        // Clicks beside the pages do nothing.
        testkit::Click(pane, {1, 1});
        EXPECT_EQ(preview.GetZoom(), zoomed);
        Do(preview, kCmdPreviewZoomOut);
        // The pane is scrolled now, so the page's corner is converted from panorama to window
        // coordinates before the click.
        testkit::Click(pane, pane.GetPageRect(0).Offset(-visible.left, -visible.top).TopLeft());
        EXPECT_EQ(preview.GetZoom(), preview::ZoomOut(zoomed));
        Do(preview, kCmdPreviewFit);
        // Fit works the zoom out from the window again, so the steps in between leave no trace in
        // it.
        EXPECT_EQ(preview.GetZoom(), fitted);
    });
    // The tools' cursors.
    for (uint16_t cursor : {kCursorZoomIn, kCursorZoomOut})
        EXPECT_EQ(cCursor(*library, cursor).GetHotSpot(), (cPoint{11, 11}));
}

TEST_F(PreviewTest, PrintingFromThePreviewClosesItOnlyWhenSomethingPrinted)
{
    document.pagesDown = 2;
    dialogs.outputFile = PdfPath("from-preview.pdf");
    RunPreview([&](cPreviewDocument& preview) {
        // A cancelled dialog still counts as a command taken, but the preview keeps running.
        dialogs.answer = cPrintDialogAnswer::Cancel;
        Do(preview, kCmdPreviewPrint);
        EXPECT_EQ(preview.GetEndCode(), cPreviewDocument::kRunning);
        dialogs.answer = cPrintDialogAnswer::Print;
        Do(preview, kCmdPreviewPrint);
        EXPECT_EQ(preview.GetEndCode(), cPreviewDocument::kClosed);
    });
    // Read after the preview has ended. Both sheets appear once and in order, so neither the
    // cancelled attempt nor the drawing on screen added any pages to the file.
    EXPECT_EQ(PageTexts(dialogs.outputFile), (std::vector<std::string>{"Sheet 1.1", "Sheet 2.1"}));
}

}  // namespace
