// Label runs printed through the print manager into PDF files: the sheets
// and labels from a start position, copies, the fill order, the refusals
// and questions of a run, and the start position after a print and after a
// preview.
#include "labels/LabelPrintDoc.h"

#include "labels/Constants.h"
#include "labels/LabelContent.h"
#include "labels/LabelGeometry.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "platform/testkit/GuiTest.h"
#include "printing/PrintManager.h"
#include "printing/PrinterInfo.h"
#include "printing/PrintingTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

// Each label says which record and copy it shows and in which cell of the
// sheet it lies: "R3c1@7".
class NumberedLabels : public cLabelContent {
public:
    uint32_t CountRecords() override { return records; }
    void DrawLabel(cPort& port, const cRect& cell, uint32_t record, uint16_t copy) override
    {
        // Record and copy arrive counted from 0 and are shown from 1, while the cell stays an
        // index from 0: the third record's first copy in the eighth cell reads "R3c1@7".
        const std::string text = "R" + std::to_string(record + 1) + "c" + std::to_string(copy + 1) + "@" +
                                 std::to_string(CellOf(cell));
        port.DrawTextAt(cell.left + 4, cell.top + 4, text.c_str());
    }
    int32_t CellOf(const cRect& cell) const
    {
        // Cells are matched by equal rectangles, so the list must come from the same geometry and
        // area as the printed sheet. An unknown rectangle gives the list's size, 30 on a full
        // letter sheet, which no expected token uses.
        const auto at = std::find(cells->begin(), cells->end(), cell);
        return int32_t(at - cells->begin());
    }

    uint32_t records = 10;
    // Borrowed from a sheet local to the caller, so it has to be set again before each drawing.
    const std::vector<cRect>* cells = nullptr;
};

Tokens SortedTokens(const std::string& text)
{
    std::istringstream in(text);
    Tokens tokens{std::istream_iterator<std::string>(in), {}};
    // The order in which a page's text is read back does not matter. Both sides are sorted as
    // strings, which puts "R10c1@9" before "R1c1@0".
    std::sort(tokens.begin(), tokens.end());
    return tokens;
}

class LabelPrintDocTest : public printingtest::PrintingTest {
protected:
    LabelPrintDocTest()
    {
        // At 96 pixels an inch letter paper is 816 x 1056 and a half-inch margin is 48, the
        // numbers the sheets below are built from.
        SetScreenResolution(96, 96);
        // Letter paper, half-inch margins: 7.5 x 10 inches, 3 across, 10 down.
        geometry.SetSize(2.5, 1.0);
    }

    // Prints one run with the current geometry, settings and content, and returns the sorted
    // tokens of each page. The document is destroyed on return, so a caller then sees the start
    // position as the run left it.
    std::vector<Tokens> Print(const char* name)
    {
        dialogs.outputFile = PdfPath(name);
        cLabelPrintDoc document(nullptr, geometry, settings, info, content);
        cPrintManager manager(document);
        // A second sheet over the same area as the document's own, there only to turn rectangles
        // back into cell numbers.
        const cLabelSheet sheet(geometry, {48, 48, 816 - 48, 1056 - 48});
        content.cells = &sheet.GetCells();
        manager.Print(true, true);
        std::vector<Tokens> pages;
        for (const std::string& page : printingtest::PageTexts(dialogs.outputFile))
            pages.push_back(SortedTokens(page));
        return pages;
    }

    // The tokens of labels in order from `first`, each record `copies` times.
    static Tokens Labels(uint32_t firstRecord, uint32_t lastRecord, uint16_t copies, int32_t firstCell)
    {
        Tokens tokens;
        // The cell advances with each copy, not each record: Labels(1, 1, 2, 28) gives R1c1@28 and
        // R1c2@29.
        for (uint32_t record = firstRecord; record <= lastRecord; ++record)
            for (uint16_t copy = 1; copy <= copies; ++copy)
                tokens.push_back("R" + std::to_string(record) + "c" + std::to_string(copy) + "@" +
                                 std::to_string(firstCell++));
        std::sort(tokens.begin(), tokens.end());
        return tokens;
    }

    cPrinterInfo info;
    cLabelGeometry geometry;
    cLabelPrintSettings settings;
    NumberedLabels content;
};

TEST_F(LabelPrintDocTest, TenRecordsFromLabelTwentyFiveFillTwoSheets)
{
    settings.startPosition = 25;
    const std::vector<Tokens> pages = Print("start25.pdf");
    ASSERT_EQ(pages.size(), 2u);
    // Label 25 is cell 24, so cells 24 to 29 take six records and the other four start the second
    // sheet at cell 0.
    EXPECT_EQ(pages[0], Labels(1, 6, 1, 24));
    EXPECT_EQ(pages[1], Labels(7, 10, 1, 0));
    EXPECT_TRUE(boxes.Shown().empty());
    // A real print starts the next run on a fresh sheet.
    EXPECT_EQ(settings.startPosition, 1);
}

TEST_F(LabelPrintDocTest, CopiesAndTheFillOrderPlaceEveryLabel)
{
    struct Case {
        const char* name;
        uint16_t order, copies, start;
        uint32_t records;
        std::vector<Tokens> pages;
    };
    // Cells are numbered by their index in the sheet's list, not by row and column, so both fill
    // orders expect the same tokens. Three copies of 10 records fill all 30 cells and leave
    // records 11 and 12 for a second sheet; from label 29, two copies of record 1 end the first
    // sheet.
    const Case cases[] = {
        {"across.pdf", kLabelFillAcross, 1, 1, 10, {Labels(1, 10, 1, 0)}},
        {"down.pdf", kLabelFillDown, 1, 1, 10, {Labels(1, 10, 1, 0)}},
        {"copies.pdf", kLabelFillAcross, 3, 1, 12, {Labels(1, 10, 3, 0), Labels(11, 12, 3, 0)}},
        {"copies-late-start.pdf", kLabelFillDown, 2, 29, 2, {Labels(1, 1, 2, 28), Labels(2, 2, 2, 0)}},
    };
    for (const Case& c : cases) {
        geometry.SetFillOrder(c.order);
        geometry.SetCopies(c.copies);
        // Set on each pass, because the run before put the start back to 1.
        settings.startPosition = c.start;
        content.records = c.records;
        EXPECT_EQ(Print(c.name), c.pages) << c.name;
    }
}

TEST_F(LabelPrintDocTest, ARunThatCannotPrintAsksOrRefusesAndPrintsNothing)
{
    struct Case {
        const char* name;
        double width;
        uint16_t start;
        uint32_t records;
        uint16_t answer;
        uint16_t message;
        size_t pages;
        uint16_t startAfter;
    };
    // A width of 8 inches exceeds the 7.5 between the margins, so no label fits. Start 31 is one
    // past the 30 labels of the sheet: Yes prints from label 1 on one page, No prints nothing.
    const Case cases[] = {
        {"too-wide.pdf", 8.0, 7, 10, 0, kMessageNoLabelFits, 0, 7},
        {"no-records.pdf", 2.5, 7, 0, 0, kMessageNoRecords, 0, 7},
        {"start-beyond-yes.pdf", 2.5, 31, 10, kBoxAnswerYes, kMessageStartBeyondSheet, 1, 1},
        // A refused run leaves the start position as it was.
        {"start-beyond-no.pdf", 2.5, 31, 10, kBoxAnswerNo, kMessageStartBeyondSheet, 0, 31},
    };
    for (const Case& c : cases) {
        // A new script for each case, so that the count of boxes shown covers this run alone.
        cMessageBoxScript script;
        if (c.answer)
            script.Answer(c.answer);
        geometry.SetSize(c.width, 1.0);
        settings.startPosition = c.start;
        content.records = c.records;
        EXPECT_EQ(Print(c.name).size(), c.pages) << c.name;
        ASSERT_EQ(script.Shown().size(), 1u) << c.name;
        cString expected(kLabelMessageGroup, c.message);
        // Only the start question is given parameters, the start position and the labels per
        // sheet; the other two messages are shown without any.
        expected.SubstituteParam(1, "31").SubstituteParam(2, "30");
        EXPECT_EQ(script.Shown()[0].text, expected.Text()) << c.name;
        EXPECT_EQ(settings.startPosition, c.startAfter) << c.name;
    }
}

TEST_F(LabelPrintDocTest, APreviewKeepsTheStartPosition)
{
    settings.startPosition = 12;
    {
        cLabelPrintDoc preview(nullptr, geometry, settings, info, content);
        ASSERT_EQ(preview.BeginPrinting(1, {}), 1);
        int32_t across = 0;
        int32_t down = 0;
        // Start 12 uses 11 places and the ten records 10 more, 21 of 30, so one sheet is enough.
        EXPECT_EQ(preview.GetPageCount({}, across, down), 1);
        EXPECT_EQ(across, 1);
    }
    // Checked after the block, since it is the document's destructor that would reset the start.
    EXPECT_EQ(settings.startPosition, 12);
}

TEST_F(LabelPrintDocTest, APreviewPageOutlinesTheLabelsItFillsOnly)
{
    settings.startPosition = 25;
    const cLabelSheet sheet(geometry, {48, 48, 816 - 48, 1056 - 48});
    content.cells = &sheet.GetCells();
    cLabelPrintDoc preview(nullptr, geometry, settings, info, content);
    ASSERT_EQ(preview.BeginPrinting(1, {}), 1);
    cBitmap page(816, 1056);
    {
        cPort port(page);
        port.MoveOrigin(48, 48);  // where the print manager puts a page's corner
        preview.PrintPage(port, 1, 1);
    }
    const std::string path = testkit::OutputFolder() + "/labels-preview-page.png";
    ASSERT_TRUE(page.WritePng(path.c_str()));
    cPort reader(page);
    // The mask drops the top byte and compares colour alone; whatever is not pure white counts as
    // dark.
    const auto dark = [&](int32_t x, int32_t y) { return (reader.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
    // Label 25 (row 9, column 1) is outlined along its left edge; label 1
    // (row 1) holds nothing and has no outline.
    EXPECT_TRUE(dark(48, 48 + 8 * 96 + 48));
    EXPECT_FALSE(dark(48, 48 + 48));
    // 48 + 240 is the edge between the first two columns, so neither label 1 nor label 2 may have
    // left a line there.
    EXPECT_FALSE(dark(48 + 240, 48 + 48));
}

}  // namespace
