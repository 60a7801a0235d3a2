// The choice grids: the cells' rectangles on the grid's edges and inside
// it, each grid's cells and commands, the width lines' offsets, and a
// damaged list refused.
#include "controls/ChoiceGrids.h"

#include "controls/Constants.h"
#include "controls/ControlsTesting.h"
#include "controls/Palettes.h"
#include "platform/kssclutl/ResourceBlock.h"
#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourcePack.h"

#include <gtest/gtest.h>

namespace {

// The four cells cover both grid corners, an inner cell and one on the top and right edges. Where
// two cells meet, one hit rectangle ends at the coordinate at which the next begins (15 here), so
// a click between two swatches still finds a cell.
TEST(ChoiceGridCells, HitRectanglesReachOnePixelFurtherOnTheGridsEdges)
{
    struct Case {
        int16_t column, row;
        cRect draw, hit;
    };
    // Drawing starts at 2 + 14 x column and 2 + 14 x row. Column 5, row 4 gives 72, 58; its hit
    // rectangle starts one pixel before that, but ends two pixels after 84, 70, as the cell lies
    // on the right and bottom edges.
    const Case cases[] = {
        {0, 0, {2, 2, 14, 14}, {0, 0, 15, 15}},
        {1, 1, {16, 16, 28, 28}, {15, 15, 29, 29}},
        {5, 4, {72, 58, 84, 70}, {71, 57, 86, 72}},
        {5, 0, {72, 2, 84, 14}, {71, 0, 86, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        cRect draw, hit;
        GridCellRects(c.column, c.row, 6, 5, draw, hit);
        EXPECT_EQ(draw, c.draw);
        EXPECT_EQ(hit, c.hit);
    }
}

TEST(ChoiceGridCells, WidthLinesOfSevenAndNineSitOnePixelLower)
{
    struct Case {
        int16_t width;
        int32_t offset;
    };
    // Half the width rounded down, plus one, gives 1, 2, 4, 4, 5, 5 for these widths; 7 and 9 need
    // one more, and 8 does not.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{6, 4}, Case{7, 5}, Case{8, 5}, Case{9, 6}})
        EXPECT_EQ(cWidthCell::LineOffset(c.width), c.offset) << c.width;
}

class ChoiceGridTest : public ControlsTest {};

TEST_F(ChoiceGridTest, ThePatternGridStartsWithTheNoneCellAndRunsColumnByColumn)
{
    const auto grid = BuildPatternGrid(*resources, controls.controls.GetPatternPalette(), 21530);
    ASSERT_EQ(grid->GetCellCount(), 30);
    // The none cell takes the place of pattern 0, so a cell's index is also its pattern number,
    // and a command less the first command gives the pattern.
    EXPECT_NE(dynamic_cast<cNoneCell*>(grid->GetCell(0)), nullptr) << "pattern entry 0 is never shown";
    for (int32_t i = 1; i < 30; ++i)
        EXPECT_NE(dynamic_cast<cPatternCell*>(grid->GetCell(i)), nullptr) << i;
    EXPECT_EQ(grid->GetCell(29)->GetCommand(), 21530 + 29);
    // With five rows, index 5 is column 1, row 0, hence left = 2 + 14 and top = 2.
    EXPECT_EQ(dynamic_cast<cChoiceCell&>(*grid->GetCell(5)).GetDrawRect(), (cRect{16, 2, 28, 14}))
        << "the sixth cell heads the second column";
    EXPECT_EQ(grid->CellAtPoint({17, 3}), 5);
    EXPECT_EQ(grid->ShowsCheckMarks(), 0);
    EXPECT_EQ(BuildPatternGridFromTable(*resources, 21530)->GetCellCount(), 30);
}

TEST_F(ChoiceGridTest, TheColourGridHoldsThePalettesEightyEightColoursInOrder)
{
    const cColorPalette& palette = controls.controls.GetColorPalette();
    const auto grid = BuildColorGrid(palette, 21620);
    ASSERT_EQ(grid->GetCellCount(), 88);
    // 0 and 87 are the ends of the list; 7 and 8 are the foot of the first column and the head of
    // the second, where a mistake in the row count would show.
    for (int32_t i : {0, 7, 8, 87}) {
        const auto& cell = dynamic_cast<cColorCell&>(*grid->GetCell(i));
        EXPECT_EQ(cell.GetColour(), *palette.ColorAt(i)) << i;
        EXPECT_EQ(cell.GetCommand(), 21620 + i);
    }
    EXPECT_EQ(grid->GetBounds().Width(), BuildColorGridFromTable(*resources, 21620)->GetBounds().Width());
}

TEST_F(ChoiceGridTest, TheDashAndWidthGridsCommandsFollowTheirStylesAndWidths)
{
    const auto dashes = BuildDashGrid(21820);
    ASSERT_EQ(dashes->GetCellCount(), 5);
    for (int32_t k = 0; k < 5; ++k) {
        const auto& cell = dynamic_cast<cDashCell&>(*dashes->GetCell(k));
        // The styles must stay consecutive from kPenSolid, because style and command both count up
        // with the cell.
        EXPECT_EQ(cell.GetStyle(), kPenSolid + k);
        EXPECT_EQ(cell.GetCommand(), 21820 + k);
        EXPECT_EQ(cell.GetDrawRect(), (cRect{2, 2 + 14 * k, 62, 14 + 14 * k}));
    }
    const auto widths = BuildWidthGrid(*resources, 21830);
    ASSERT_EQ(widths->GetCellCount(), 10);
    EXPECT_NE(dynamic_cast<cTextCell*>(widths->GetCell(0)), nullptr) << "the label first";
    EXPECT_EQ(widths->GetCell(0)->GetCommand(), 21830);
    for (int16_t w = 1; w <= 9; ++w) {
        const auto& cell = dynamic_cast<cWidthCell&>(*widths->GetCell(w));
        EXPECT_EQ(cell.GetWidth(), w);
        EXPECT_EQ(cell.GetCommand(), 21830 + w) << "a chosen width w arrives as the first command + w";
        // For w = 1 the cell above is the label, so the cast goes to the common base and not to
        // cWidthCell.
        const auto& above = dynamic_cast<cChoiceCell&>(*widths->GetCell(w - 1));
        EXPECT_EQ(cell.GetDrawRect().top, above.GetDrawRect().bottom + 5);
        EXPECT_EQ(cell.GetDrawRect().Height(), w + 2);
    }
}

TEST(ChoiceGridTables, ADamagedListIsRefused)
{
    cMemoryModule module;
    // Both lists are far too short for their grids' cells. The builders must throw and not return
    // a partly filled grid.
    module.AddData(ResourceType::kColourList, kColorListNumber, {88, 0, 1, 2});
    module.AddData(ResourceType::kPatternList, kPatternListNumber, {30, 0});
    EXPECT_THROW(BuildColorGridFromTable(module, 21620), cDamagedResourceException);
    EXPECT_THROW(BuildPatternGridFromTable(module, 21530), cDamagedResourceException);
}

}  // namespace
