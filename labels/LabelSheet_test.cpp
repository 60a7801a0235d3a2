// The sheet arithmetic: labels across and down, cells in either fill order,
// page counts and the record and copy each label of a page shows.
#include "labels/LabelSheet.h"

#include "core/Length.h"
#include "labels/LabelGeometry.h"

#include <gtest/gtest.h>

namespace {

using Label = cLabelSheet::Label;

// At 96 pixels to the inch: labels of 96 x 48 pixels with the gaps given.
cLabelGeometry Geometry(double hgap = 0.0, double vgap = 0.0, uint16_t order = kLabelFillAcross)
{
    // A sheet turns inches into pixels at the resolution in force when it is built, so this must
    // come before any cLabelSheet is made; the pixel figures in the cases hold at 96 to the inch.
    SetScreenResolution(96, 96);
    cLabelGeometry geometry;
    geometry.SetSize(1.0, 0.5);
    // SetGaps takes the vertical gap first, the reverse of this helper's own parameters.
    geometry.SetGaps(vgap, hgap);
    geometry.SetFillOrder(order);
    return geometry;
}

TEST(LabelSheet, CountsTheLabelsThatFitWithTheirGaps)
{
    struct Case {
        const char* what;
        double hgap, vgap;
        cRect printable;
        uint16_t across, down;
    };
    // A row fits while its last label ends no more than one pixel past the room. Without gaps the
    // third label ends at 288, so 287 still holds three and 286 only two. With gaps of 12 the
    // pitch is 108 and the third ends at 2 * 108 + 96 = 312, which 310 misses.
    const Case cases[] = {
        {"exactly three by two", 0.0, 0.0, {0, 0, 288, 96}, 3, 2},
        // The margins' rounding may take a pixel off a page the labels fill.
        {"one pixel short of the third", 0.0, 0.0, {0, 0, 287, 95}, 3, 2},
        {"two pixels short of the third", 0.0, 0.0, {0, 0, 286, 94}, 2, 1},
        {"gaps of 12 pixels", 0.125, 0.125, {0, 0, 312, 108}, 3, 2},
        {"gaps leave the third out", 0.125, 0.125, {0, 0, 310, 106}, 2, 1},
        {"an offset rectangle", 0.0, 0.0, {48, 48, 336, 144}, 3, 2},
        {"narrower than one label", 0.0, 0.0, {0, 0, 94, 960}, 0, 20},
        {"lower than one label", 0.0, 0.0, {0, 0, 960, 46}, 10, 0},
    };
    for (const Case& c : cases) {
        // The sheet keeps only its counts and cells, not the geometry, so a temporary one will do
        // here.
        const cLabelSheet sheet(Geometry(c.hgap, c.vgap), c.printable);
        EXPECT_EQ(sheet.GetAcross(), c.across) << c.what;
        EXPECT_EQ(sheet.GetDown(), c.down) << c.what;
        // A count of 0 on either axis must leave no cells at all, even where the other axis has
        // room for 20.
        EXPECT_EQ(sheet.GetCells().size(), size_t(c.across) * c.down) << c.what;
    }
}

// Three labels of 70 mm fill 210 mm: each is 264.57 pixels, so rounded one
// by one they would take 795 pixels of the page's 794.
TEST(LabelSheet, LabelsThatFillThePageExactlyAllFitAndTheirCellsDoNotDrift)
{
    // This test builds its geometry without the helper, so it has to set the resolution itself.
    SetScreenResolution(96, 96);
    cLabelGeometry geometry;
    geometry.SetSize(70 / 25.4, 37 / 25.4);
    geometry.SetGaps(0.0, 0.0);
    // The page is 793.70 by 1118.74 pixels before rounding, 794 by 1119 after it. Eight heights of
    // 37 mm make up the 296 mm exactly, yet rounded singly to 140 they would come to 1120.
    const cRect page{0, 0, LengthToPixels(210 / 25.4, kAxisHorizontal).value,
                     LengthToPixels(296 / 25.4, kAxisVertical).value};
    const cLabelSheet sheet(geometry, page);
    EXPECT_EQ(sheet.GetAcross(), 3);
    EXPECT_EQ(sheet.GetDown(), 8);
    ASSERT_EQ(sheet.GetCells().size(), 24u);
    // Holds because the cell's end is rounded from the summed inches, as the page's edge is. Index
    // 2 closes the first row only when the sheet fills across, which this geometry is not told;
    // index 23 is the last cell in either order.
    EXPECT_EQ(sheet.GetCells()[2].right, page.right) << "the third label ends at the page's edge";
    EXPECT_EQ(sheet.GetCells()[23].bottom, page.bottom);
}

TEST(LabelSheet, CellsFollowTheFillOrder)
{
    // The gaps make the pitch 102 across and 54 down, so the third column ends at 300 and the
    // second row at 102.
    const cRect printable{0, 0, 300, 120};  // 3 across, 2 down with gaps of 6
    const cLabelSheet across(Geometry(0.0625, 0.0625, kLabelFillAcross), printable);
    const cLabelSheet down(Geometry(0.0625, 0.0625, kLabelFillDown), printable);
    ASSERT_EQ(across.GetCells().size(), 6u);
    ASSERT_EQ(down.GetCells().size(), 6u);
    EXPECT_EQ(across.GetCells()[0], (cRect{0, 0, 96, 48}));
    EXPECT_EQ(across.GetCells()[1], (cRect{102, 0, 198, 48}));
    EXPECT_EQ(across.GetCells()[3], (cRect{0, 54, 96, 102}));
    // Filling down, the index runs through a column before moving on: 1 lies under the first label
    // and 2 tops the second column. Filling across, that same lower cell is index 3.
    EXPECT_EQ(down.GetCells()[1], (cRect{0, 54, 96, 102}));
    EXPECT_EQ(down.GetCells()[2], (cRect{102, 0, 198, 48}));
    EXPECT_EQ(down.GetCells()[5], (cRect{204, 54, 300, 102}));
}

TEST(LabelSheet, PagesStartAtTheStartPositionAndRepeatEachRecordsCopies)
{
    struct Case {
        const char* what;
        cRect printable;
        uint32_t records;
        uint16_t copies, start;
        uint32_t pages;
        uint32_t page;          // a page looked at
        size_t labelsOnPage;    // and what it holds
        Label firstLabel;
    };
    // These hold 30 and 10 labels a sheet. Seven records of three copies make 21 labels on the
    // smaller one, so its third page begins at label 20, counted from 0: record 20 / 3 = 6, copy
    // 20 % 3 = 2.
    const cRect threeByTen{0, 0, 288, 480};
    const cRect twoByFive{0, 0, 192, 240};
    const Case cases[] = {
        {"ten records from the first label", threeByTen, 10, 1, 1, 1, 1, 10, {0, 0, 0}},
        {"ten records from label 25: six on the first sheet", threeByTen, 10, 1, 25, 2, 1, 6, {24, 0, 0}},
        {"the second sheet goes on with the seventh", threeByTen, 10, 1, 25, 2, 2, 4, {0, 6, 0}},
        {"seven records of three copies", twoByFive, 7, 3, 1, 3, 3, 1, {0, 6, 2}},
        {"the second of those sheets", twoByFive, 7, 3, 1, 3, 2, 10, {0, 3, 1}},
        {"a full first sheet and one more", threeByTen, 31, 1, 1, 2, 2, 1, {0, 30, 0}},
        {"exactly one full sheet", threeByTen, 30, 1, 1, 1, 2, 0, {0, 0, 0}},
        {"no records", threeByTen, 0, 1, 1, 1, 1, 0, {0, 0, 0}},
        {"the last label of the sheet", threeByTen, 2, 1, 30, 2, 2, 1, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const cLabelSheet sheet(Geometry(), c.printable);
        EXPECT_EQ(sheet.CountPages(c.records, c.copies, c.start), c.pages) << c.what;
        const std::vector<Label> labels = sheet.LabelsOfPage(c.page, c.records, c.copies, c.start);
        ASSERT_EQ(labels.size(), c.labelsOnPage) << c.what;
        // front() of an empty vector is undefined, so for pages that hold nothing the firstLabel
        // in the table is a filler and is not compared.
        if (!labels.empty()) {
            EXPECT_EQ(labels.front(), c.firstLabel) << c.what;
        }
    }
}

TEST(LabelSheet, EveryLabelOfARunIsPrintedOnceInOrder)
{
    // Whatever the start and copies, the pages together show every record's
    // copies once each, in order, without gaps.
    const cLabelSheet sheet(Geometry(), {0, 0, 288, 240});  // 15 per sheet
    // Neither 2 nor 4 divides 15, so with these counts some records have their copies split
    // between two sheets.
    for (const uint16_t copies : {1, 2, 4})
        for (uint16_t start = 1; start <= 15; ++start) {
            const uint32_t records = 23;
            uint64_t next = 0;
            const uint32_t pages = sheet.CountPages(records, copies, start);
            for (uint32_t page = 1; page <= pages; ++page)
                for (const Label& label : sheet.LabelsOfPage(page, records, copies, start)) {
                    // record * copies + copy is the label's place in the run. The counter is not
                    // reset between pages, so a label skipped, repeated or swapped at a page break
                    // shows up here.
                    EXPECT_EQ(uint64_t(label.record) * copies + label.copy, next) << start << " " << copies;
                    ++next;
                }
            // The order check alone would pass if the pages ended too early; the total catches
            // that.
            EXPECT_EQ(next, uint64_t(records) * copies) << start << " " << copies;
            EXPECT_TRUE(sheet.LabelsOfPage(pages + 1, records, copies, start).empty());
        }
}

TEST(LabelSheet, AStartBeyondTheSheetOrNoLabelsGiveNoLabels)
{
    // Thirty labels fit and positions count from 1, so 31 and 0 are the nearest values outside the
    // sheet.
    const cLabelSheet sheet(Geometry(), {0, 0, 288, 480});
    EXPECT_TRUE(sheet.LabelsOfPage(1, 10, 1, 31).empty());
    EXPECT_TRUE(sheet.LabelsOfPage(1, 10, 1, 0).empty());
    // A width of 90 takes no label of 96, even with the one pixel allowed. The page count must
    // then stay at 1 rather than divide by a sheet of 0 labels.
    const cLabelSheet none(Geometry(), {0, 0, 90, 480});
    EXPECT_EQ(none.CountPages(10, 1, 1), 1u);
    EXPECT_TRUE(none.LabelsOfPage(1, 10, 1, 1).empty());
}

}  // namespace
