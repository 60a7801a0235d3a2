// The PIC filter: a chart written opcode by opcode, drawn and recorded,
// and charts it cannot draw.
#include "platform/testkit/GuiTest.h"
#include "platform/wordproc/GraphicsFilter.h"
#include "wpfilters/frame/FilterTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace filtertest;

const std::filesystem::path kFixtures = KESTREL_PIC_TESTDATA;
constexpr const char* kLibrary = "PIC.so";

const std::vector<uint8_t> kSignature{0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x44,
                                      0x00, 0x00, 0x00, 0x00, 0x0C, 0x7F, 0x09, 0x06};

// Puts the signature before the opcodes and adds no end opcode. A test gives 0x60 itself or lets
// the end of the file close the chart.
std::vector<uint8_t> Chart(const std::vector<uint8_t>& ops)
{
    std::vector<uint8_t> file = kSignature;
    file.insert(file.end(), ops.begin(), ops.end());
    return file;
}

// Gives x and then y, high byte first. The cast to unsigned comes before the shift so that -200
// becomes 0xFF, 0x38.
std::vector<uint8_t> Point(int16_t x, int16_t y)
{
    return {uint8_t(uint16_t(x) >> 8), uint8_t(x), uint8_t(uint16_t(y) >> 8), uint8_t(y)};
}

TEST(Pic, TheChartIsDrawnTurnedOverInItsColours)
{
    cFilterFolder folder;
    const cDrawn drawn = ExpectMetafile(kLibrary, kFixtures / "chart.pic", 600, folder, "pic-chart");
    const cPlaceable placeable = ReadPlaceable(drawn.run.bytes);
    // The frame's right edge is in chart units: 2400 of them at 600 to the inch make four inches.
    EXPECT_EQ(placeable.right, 2400);
    const cRgbPicture& picture = drawn.picture;
    ASSERT_GT(picture.width, 0);
    // 600 units to the inch at 96 pixels: 6.25 units to a pixel, a margin
    // of one. The triangle's point is up, its base at the bottom.
    const auto at = [&](int x, int y) { return picture.At(1 + x * 96 / 600, 1 + (placeable.bottom - y) * 96 / 600); };
    // The heights passed here count upwards from the bottom of the picture, as the chart's do. The
    // first point lies inside the triangle and the next on the bare background beside it.
    EXPECT_EQ(at(600, 200), 0xFF0000u);
    EXPECT_EQ(at(100, 900), 0xFFFFFFu);
    EXPECT_EQ(at(1900, 500), 0x00FF00u);
}

TEST(Pic, FilledPolygonsHaveNoOutlineAndOutlinedOnesDo)
{
    cFilterFolder folder;
    const cRun run = Convert(kLibrary, 0, (kFixtures / "chart.pic").string());
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    // Each polygon comes after the pen it is drawn with is selected.
    uint16_t selectedPen = 0xFFFF;
    std::vector<uint16_t> pens;
    std::vector<uint16_t> penSlots;
    // Follows the records in playing order. Brush selections land in selectedPen as well, but the
    // filter selects the null pen directly before a filled polygon, so slot 0 can be told apart
    // from whatever was selected before an outlined one.
    for (const cMetaRecord& record : placeable.records) {
        if (record.function == MetaRecord::kCreatePenIndirect)
            penSlots.push_back(record.Word(0));
        if (record.function == MetaRecord::kSelectObject)
            selectedPen = record.Word(0);
        if (record.function == MetaRecord::kPolygon)
            pens.push_back(selectedPen);
    }
    ASSERT_EQ(pens.size(), 2u);
    // Slot 0 is the null pen the chart starts with.
    EXPECT_EQ(pens[0], 0);
    EXPECT_NE(pens[1], 0);
}

TEST(Pic, AChartWithoutPointsHasAFrameOfOneUnit)
{
    cFilterFolder folder;
    // The chart is nothing but its end opcode.
    const cRun run = Convert(kLibrary, 0, folder.Put("empty.pic", Chart({0x60})));
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    EXPECT_EQ(placeable.left, 0);
    EXPECT_EQ(placeable.right, 0);
    const auto extent = RecordsOf(placeable, MetaRecord::kSetWindowExt);
    ASSERT_EQ(extent.size(), 1u);
    // The frame runs from 0 to 0, and the window is one more than the difference on each axis.
    EXPECT_EQ(extent[0].Int(0), 1);
    EXPECT_EQ(extent[0].Int(1), 1);
}

TEST(Pic, PointsBeyondTheReachAreDrawnButDoNotWidenTheFrame)
{
    cFilterFolder folder;
    // The last point has x at 7000, past the 6600 that count for the frame, so the right edge
    // stays at 100.
    const cRun run = Convert(kLibrary, 0, folder.Put("far.pic", Chart(std::vector<uint8_t>{0xA0} + Point(0, 0) +
                                                                      std::vector<uint8_t>{0xA2} + Point(100, 100) +
                                                                      std::vector<uint8_t>{0xA2} + Point(7000, 100))));
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    EXPECT_EQ(placeable.right, 100);
    const auto lines = RecordsOf(placeable, MetaRecord::kLineTo);
    ASSERT_EQ(lines.size(), 2u);
    // A line record stores y before x, so the second value is x. It must come through unchanged,
    // not cut to the frame.
    EXPECT_EQ(lines[1].Int(1), 7000);
}

TEST(Pic, ColourSevenKeepsTheColourButMakesThePenAndBrushAgain)
{
    cFilterFolder folder;
    // 0xB6 chooses colour 6 and 0xB7 keeps it.
    const cRun run = Convert(kLibrary, 0, folder.Put("seven.pic", Chart({0xB6, 0xB7, 0x60})));
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    const auto brushes = RecordsOf(placeable, MetaRecord::kCreateBrushIndirect);
    // The null and black brushes, then red twice.
    ASSERT_EQ(brushes.size(), 4u);
    // The colour follows the one-word style in the record, and its low byte is red.
    EXPECT_EQ(brushes[2].Long(1), 0x0000FFu);
    EXPECT_EQ(brushes[3].Long(1), 0x0000FFu);
}

TEST(Pic, ATurnedTextHasARotatedModernFont)
{
    cFilterFolder folder;
    // The flags 0x10 mean direction 1 with position 0. The chart sets neither size nor weight, so
    // the turned font is the only one made.
    const cRun run = Convert(kLibrary, 0, folder.Put("turned.pic", Chart({0xA8, 0x10, 'U', 'p', 0, 0x60})));
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    const auto fonts = RecordsOf(placeable, MetaRecord::kCreateFontIndirect);
    ASSERT_EQ(fonts.size(), 1u);
    // The angle is the third word, after height and width. The face name starts at byte 18, behind
    // five words and eight single bytes.
    EXPECT_EQ(fonts[0].Int(2), 900);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fonts[0].params + 18)), "Modern");
    ASSERT_EQ(RecordsOf(placeable, MetaRecord::kTextOut).size(), 1u);
}

TEST(Pic, AnUnknownOpcodeIsWarnedOfAndAbortKeepsWhatWasDrawn)
{
    cFilterFolder folder;
    cRecordingHost host;
    host.answer = WarningChoice::kAbort;
    // 0x31 is the unknown opcode. It stands at byte 27, behind the 17-byte signature and two
    // records of five bytes, and the position read after it is 28.
    const std::vector<uint8_t> ops = std::vector<uint8_t>{0xA0} + Point(0, 0) + std::vector<uint8_t>{0xA2} +
                                     Point(10, 10) + std::vector<uint8_t>{0x31, 0xA2} + Point(20, 0);
    const cRun run = Convert(kLibrary, kConvertReportErrors, folder.Put("unknown.pic", Chart(ops)));
    ASSERT_EQ(run.result, 0);
    ASSERT_EQ(host.warnings.size(), 1u);
    // The two spaces surround an empty name, as no string has the id for 0x31.
    EXPECT_EQ(host.warnings[0], "Bad PIC op: 31:  offset 28");
    EXPECT_EQ(RecordsOf(ReadPlaceable(run.bytes), MetaRecord::kLineTo).size(), 1u);
    // Without the flag nothing is asked and everything is drawn.
    const cRun quiet = Convert(kLibrary, 0, folder.Put("unknown.pic", Chart(ops)));
    // The second line is now drawn as well, so the reader took up the chart again right after the
    // unknown byte.
    EXPECT_EQ(RecordsOf(ReadPlaceable(quiet.bytes), MetaRecord::kLineTo).size(), 2u);
    EXPECT_EQ(host.warnings.size(), 1u);
}

TEST(Pic, ACutOperandEndsTheChart)
{
    cFilterFolder folder;
    // The polygon announces 201 points and has two bytes. It is dropped whole, yet the conversion
    // still succeeds.
    const cRun run = Convert(kLibrary, 0, folder.Put("cut.pic", Chart({0xA0, 0, 5, 0, 5, 0xD0, 200, 0, 1})));
    ASSERT_EQ(run.result, 0);
    EXPECT_TRUE(RecordsOf(ReadPlaceable(run.bytes), MetaRecord::kPolygon).empty());
}

TEST(Pic, AFileWithoutTheSignatureIsRefused)
{
    cFilterFolder folder;
    cRecordingHost host;
    std::vector<uint8_t> file = kSignature;
    // Changes only the last byte of the signature, which shows that all 17 are compared.
    file[16] = 7;
    EXPECT_EQ(Convert(kLibrary, kConvertReportErrors, folder.Put("bad.pic", file)).result, -1);
    EXPECT_TRUE(folder.FilesOf("PIC").empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Kestrel Write: Couldn't open file during PIC import");
}

}  // namespace
