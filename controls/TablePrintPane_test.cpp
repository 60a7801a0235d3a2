// The table print pane: pages across and down, and what one page shows.
#include "controls/TablePrintPane.h"

#include "controls/TableTesting.h"
#include "platform/ksscl/Port.h"

#include <gtest/gtest.h>

namespace {

// Prints the harness table of the fixture's records.
class cHarnessPrintPane : public cTablePrintPane {
public:
    cHarnessPrintPane(cView* enclosure, cResultSet& records, int32_t rows, std::vector<int16_t> widths)
        : cTablePrintPane(enclosure, cRect::FromSize(0, 0, 10, 10)), records_(records), rows_(rows),
          widths_(std::move(widths))
    {
    }

protected:
    // Builds the panes here because PrintPage draws through the view's grid without testing for
    // one. The view is made with this pane as its enclosure, and EndPrinting deletes it.
    cTableView* CreateTableView(uint16_t, uint16_t) override
    {
        auto info = std::make_unique<cTableViewInfo>(cFont());
        cEngineDatabase& database = *records_.GetSession().GetDatabase();
        for (size_t i = 0; i < widths_.size(); ++i) {
            const eng::FieldId field = database.GetFieldIdAt(uint16_t(i));
            info->GetColumnList()->Add(
                std::make_unique<cTableColumn>(field, widths_[i], 0, database.GetFieldNameString(field)));
        }
        auto* view = new cHarnessTable(this, cRect::FromSize(0, 0, 400, 300), records_, rows_, std::move(info),
                                       cTableView::kPrinting);
        view->CreatePanes();
        return view;
    }

private:
    cResultSet& records_;
    // The row count is given apart from the records, so a test can count pages for 100 rows with 3
    // records in the database.
    int32_t rows_;
    std::vector<int16_t> widths_;
};

// Shows one printed page, for its screenshot.
class cPagePreview : public cPane {
public:
    cPagePreview(cView* enclosure, const cRect& frame, cTablePrintPane& printer, int32_t across, int32_t down)
        : cPane(enclosure, frame), printer_(printer), across_(across), down_(down)
    {
        // The page test counts pixels that are not white, so the ground must be white where no
        // column is drawn.
        SetBackground(RGB(255, 255, 255));
    }
    void Draw(cPort& port, const cRect&) override
    {
        // Uses the page stored by the last CountPages call, so the test must count pages before
        // the preview is shown.
        printer_.PrintPage(port, printer_.GetPageRect(), across_, down_);
    }

private:
    cTablePrintPane& printer_;
    int32_t across_;
    int32_t down_;
};

class TablePrintTest : public TableTest {};

TEST_F(TablePrintTest, CountsPagesAcrossAndDown)
{
    AddRecords(3);
    records = std::make_unique<cResultSet>(*session);
    cHarnessPrintPane printer(&window, *records, 100, {100, 100, 100});
    // Start values that no count can give, so the check below shows that a failed CountPages
    // leaves them alone.
    int32_t across = -1;
    int32_t down = -1;
    EXPECT_EQ(printer.CountPages(cRect::FromSize(0, 0, 300, 1000), across, down), 0) << "nothing before CreateView";
    EXPECT_EQ(across, -1);
    ASSERT_EQ(printer.CreateView(0, 0), 1);
    cTableView& view = *printer.GetTableView();
    EXPECT_TRUE(view.IsPrinting());
    EXPECT_EQ(view.GetMarker(), nullptr) << "a table made for printing has no row markers";
    view.SetRowHeight(20);
    struct Case {
        int32_t width, height;
        int32_t across, down;
    };
    // The rows need 100 * 20 = 2000 in height, and each page offers its height less the band. The
    // widths 300 and 299 lie on either side of one full page for the 300 wide columns, and the
    // heights 2000 + band and one less do the same for the rows.
    const int32_t band = printer.BandHeight();
    const Case cases[] = {
        {300, 1000, 1, (2000 + 1000 - band - 1) / (1000 - band)},
        {299, 1000, 2, (2000 + 1000 - band - 1) / (1000 - band)},
        {100, 2000 + band, 3, 1},
        {100, 2000 + band - 1, 3, 2},
    };
    for (const Case& c : cases) {
        // The page starts at 10, 10 to show that its size counts and not its place.
        EXPECT_EQ(printer.CountPages(cRect::FromSize(10, 10, c.width, c.height), across, down), 1);
        EXPECT_EQ(across, c.across) << c.width;
        EXPECT_EQ(down, c.down) << c.height;
    }
    // Deletes the table, so the reference view must not be used after this.
    printer.EndPrinting();
    EXPECT_EQ(printer.GetTableView(), nullptr);
}

TEST_F(TablePrintTest, APageShowsItsColumnsTitlesAndRows)
{
    AddRecords(30);
    records = std::make_unique<cResultSet>(*session);
    cHarnessPrintPane printer(&window, *records, 30, {80, 80, 80, 80, 80, 80, 80, 80});
    ASSERT_EQ(printer.CreateView(0, 0), 1);
    int32_t across = 0;
    int32_t down = 0;
    printer.CountPages(cRect::FromSize(0, 0, 330, 260), across, down);
    // Eight columns of 80 make 640, which is more than one page of 330 and less than two.
    EXPECT_EQ(across, 2);
    ASSERT_GE(down, 2);

    window.SetFrame(cRect::FromSize(0, 0, 400, 320));
    auto* preview = new cPagePreview(&window, cRect::FromSize(0, 0, 330, 260), printer, 2, 1);
    preview->Show();
    testkit::Pump();
    const testkit::Screenshot page = testkit::WriteScreenshot(*preview, "table-print-page");
    const cRect area = page.AreaOf(*preview);
    ASSERT_FALSE(area.IsEmpty());
    EXPECT_TRUE(page.HasInk(cRect{area.left, area.top, area.right, area.top + printer.BandHeight()}))
        << "the titles' band";
    EXPECT_TRUE(page.HasInk(cRect{area.left, area.top + printer.BandHeight(), area.right, area.bottom}))
        << "the cells";
    // The second page across ends with the table's last column: its right
    // part stays white.
    EXPECT_EQ(page.CountUnlike(cRect{area.left + 8 * 80 - 330 + 2, area.top, area.right, area.bottom},
                               RGB(255, 255, 255)), 0);
    EXPECT_EQ(printer.GetTableView()->GetColumns().GetXOrigin(), 0) << "the origins come back";
    // The preview holds a reference to printer, a local of this test, so it has to go first.
    delete preview;
}

}  // namespace
