// The WPG filter: records written here, drawn as libwpg's wpg2svg draws
// them, the metafile's records, and files it cannot read.
#include "platform/testkit/GuiTest.h"
#include "platform/wordproc/GraphicsFilter.h"
#include "wpfilters/frame/FilterTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace filtertest;

// Runs the built WPG filter on whole files and checks the metafile or the error that comes back.
// Record frames one record, Picture joins records into a file, and the scratch folder's Put stores
// it for Convert. ReadPlaceable and RecordsOf then take the output apart. The tests count records
// by function and read parameters in the metafile's order, which is last argument first. WPG
// heights grow upwards and metafile heights downwards, so expected heights are subtracted from the
// picture's 1800.
const std::filesystem::path kFixtures = KESTREL_WPG_TESTDATA;
constexpr const char* kLibrary = "WPG.so";

const std::vector<uint8_t> kHeader{0xFF, 'W', 'P', 'C', 16, 0, 0, 0, 1, 0x16, 1, 0, 0, 0, 0, 0};

// The bytes go before the words, although they are the later parameter. Record(0x0F, {2400, 1800},
// {1, 0}) gives 0F 06 01 00 60 09 08 07: type, length, two bytes, then each word low byte first.
std::vector<uint8_t> Record(uint8_t type, const std::vector<int16_t>& words, const std::vector<uint8_t>& bytes = {})
{
    std::vector<uint8_t> data = bytes;
    for (int16_t w : words) {
        data.push_back(uint8_t(w));
        data.push_back(uint8_t(uint16_t(w) >> 8));
    }
    std::vector<uint8_t> head{type};
    // 0xFF in the length byte announces a two-byte length, so a length of exactly 255 needs the
    // long form too. 300 bytes are written as FF 2C 01.
    if (data.size() < 0xFF) {
        head.push_back(uint8_t(data.size()));
    } else {
        head.push_back(0xFF);
        head.push_back(uint8_t(data.size()));
        head.push_back(uint8_t(data.size() >> 8));
    }
    data.insert(data.begin(), head.begin(), head.end());
    return data;
}

// A colour map of `count` entries from `start`, every component `value`.
std::vector<uint8_t> ColorMap(int16_t start, int16_t count, uint8_t value)
{
    std::vector<uint8_t> map = Record(0x0E, {start, count});
    map.insert(map.end(), size_t(3 * count), value);
    // Record counted only the two words, so the length is set again once the entries are in. For
    // 20 entries it is 4 + 60 = 64. One byte holds this up to 83 entries.
    map[1] = uint8_t(map.size() - 2);
    return map;
}

// Without `ended` the file stops after its last record, with no End record.
std::vector<uint8_t> Picture(const std::vector<std::vector<uint8_t>>& records, bool ended = true)
{
    std::vector<uint8_t> file = kHeader + Record(0x0F, {2400, 1800}, {1, 0});
    for (const auto& r : records)
        file.insert(file.end(), r.begin(), r.end());
    if (ended)
        file = file + Record(0x10, {});
    return file;
}

// Converts the picture and compares its drawing with wpg2svg's.
cPlaceable ExpectDrawnAsWpg2svg(const std::filesystem::path& source, const cFilterFolder& folder, const std::string& name)
{
    const cDrawn drawn = ExpectMetafile(kLibrary, source, 1200, folder, name);
    const std::filesystem::path svg = folder.path() / (name + ".svg"), png = folder.path() / (name + ".png");
    EXPECT_EQ(std::system(("wpg2svg '" + source.string() + "' > '" + svg.string() + "' 2>/dev/null").c_str()), 0);
    EXPECT_EQ(std::system(("convert -density 96 '" + svg.string() + "' '" + png.string() + "' 2>/dev/null").c_str()), 0);
    const cRgbPicture reference = DecodeOutside(png, folder.path());
    // DecodeOutside answers an empty picture when a tool failed, and this names that cause. It is
    // an EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_GT(reference.width, 0) << name;
    // Up to a tenth of the inked cells may lack a partner, which leaves room for different line
    // widths and smoothing.
    EXPECT_LT(DrawingDifference(drawn.picture, reference), 0.1) << name;
    return ReadPlaceable(drawn.run.bytes);
}

TEST(Wpg, ShapesAreDrawnAsWpg2svgDrawsThem)
{
    cFilterFolder folder;
    const cPlaceable placeable = ExpectDrawnAsWpg2svg(kFixtures / "shapes.wpg", folder, "wpg-shapes");
    EXPECT_EQ(placeable.right, 2400);
    EXPECT_EQ(placeable.bottom, 1800);
}

// An ellipse from 0 to 360, as other writers end a whole one.
TEST(Wpg, AnEllipseTo360IsWholeAsWpg2svgDrawsIt)
{
    cFilterFolder folder;
    const std::string source = folder.Put("round.wpg", Picture({Record(0x02, {12}, {1, 0}), Record(0x01, {}, {1, 4}),
                                                                  Record(0x09, {1200, 900, 600, 400, 0, 0, 360, 0})}));
    EXPECT_EQ(RecordsOf(ExpectDrawnAsWpg2svg(source, folder, "wpg-round"), MetaRecord::kEllipse).size(), 1u);
}

// Polylines, curves and markers, which wpg2svg draws otherwise or not.
TEST(Wpg, CurvesAndMarkersAreDrawn)
{
    cFilterFolder folder;
    const cRun run = Convert(kLibrary, 0, (kFixtures / "curves.wpg").string());
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kPolyline).size(), 1u);
    // Three square markers.
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kRectangle).size(), 3u);
    // As many lines as one curve is drawn with.
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kLineTo).size(), 10u);
    cRgbPicture ours;
    std::string why;
    ASSERT_TRUE(RenderPicture(run.bytes, ours, why)) << why;
    WriteFile(testkit::OutputFolder() + "/wpg-curves.png", ToPng(ours));
}

TEST(Wpg, ABitmapIsStretchedOverItsPlaceBottomRowFirst)
{
    cFilterFolder folder;
    const cRun run = Convert(kLibrary, 0, (kFixtures / "bitmap.wpg").string());
    ASSERT_EQ(run.result, 0);
    // The records point into run.bytes, so the run must live as long as they are read.
    const auto dibs = RecordsOf(ReadPlaceable(run.bytes), MetaRecord::kStretchDib);
    ASSERT_EQ(dibs.size(), 1u);
    const cMetaRecord& dib = dibs[0];
    EXPECT_EQ(dib.Int(10), 300);   // x
    // The place spans 300 to 1100 upwards, which is 700 to 1500 downwards.
    EXPECT_EQ(dib.Int(9), 1800 - 1100);  // top: y2 turned over
    EXPECT_EQ(dib.Int(8), 1600);   // width
    EXPECT_EQ(dib.Int(7), 800);    // height
    // Eleven parameter words, 22 bytes, come before the bitmap's own header.
    const uint8_t* header = dib.params + 22;
    EXPECT_EQ(header[14], 1);      // bits per pixel
    // Two colours, then the rows: the file's first row (0x0F) is last.
    const uint8_t* bits = header + 40 + 8;
    EXPECT_EQ(bits[0], 0xF0);
    EXPECT_EQ(bits[4 * 7], 0x0F);
}

TEST(Wpg, TextIsDrawnWithItsBottomAtTheTurnedOverPoint)
{
    cFilterFolder folder;
    const std::vector<uint8_t> text = Record(0x0C, {5, 100, 300}, {}) + std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'};
    // The length word counts the record's data: fix it to hold the text.
    std::vector<uint8_t> fixed = text;
    // Record would put the text before the words, so it was appended afterwards and is not yet
    // counted: 13 bytes less type and length make 11.
    fixed[1] = uint8_t(fixed.size() - 2);
    const cRun run = Convert(kLibrary, 0, folder.Put("text.wpg", Picture({fixed})));
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    const auto texts = RecordsOf(placeable, MetaRecord::kTextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Word(0), 5u);
    // The five letters are padded to three words, 1 to 3, which puts y in word 4 and x in word 5.
    EXPECT_EQ(texts[0].Int(4), 1800 - 300);
    EXPECT_EQ(texts[0].Int(5), 100);
    const auto align = RecordsOf(placeable, MetaRecord::kSetTextAlign);
    ASSERT_FALSE(align.empty());
    // 8 is TA_BOTTOM.
    EXPECT_EQ(align[0].Word(0), 8u);
}

TEST(Wpg, ACurveOfSevenPointsIsTwoCurvesOfTenPieces)
{
    cFilterFolder folder;
    const cRun run = Convert(kLibrary, 0, folder.Put("curve.wpg", Picture({Record(
        0x13, {0, 0, 7, 0, 0, 100, 100, 200, 100, 300, 0, 400, -100, 500, -100, 600, 0})})));
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kMoveTo).size(), 1u);
    const auto lines = RecordsOf(placeable, MetaRecord::kLineTo);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[9].Int(1), 300);
    EXPECT_EQ(lines.back().Int(1), 600);
}

TEST(Wpg, AnEllipseIsWholeFromZeroTo359AndOtherwiseNeedsItsFlags)
{
    cFilterFolder folder;
    // The seventh word is the end angle and the last holds the flags. Only the third ellipse gives
    // a pie; the quarter without flags gives none of the three kinds counted.
    const cRun run = Convert(kLibrary, 0, folder.Put("ellipse.wpg", Picture({
        Record(0x09, {500, 500, 100, 50, 0, 0, 359, 0}),
        Record(0x09, {500, 500, 100, 50, 0, 0, 90, 0}),
        Record(0x09, {500, 500, 100, 50, 0, 0, 90, 1}),
    })));
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kEllipse).size(), 1u);
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kPie).size(), 1u);
    EXPECT_TRUE(RecordsOf(placeable, MetaRecord::kChord).empty());
}

// A file without an End record ends where its bytes do; a colour map
// past the palette is cut; styles past the tables are solid; types past
// the table are passed over.
TEST(Wpg, ReadingIsBoundedByTheFileAndTheTables)
{
    cFilterFolder folder;
    // Entries 250 to 269 are asked for, and those up to 255 fit. Colour 251 is among them, so the
    // pen must be 0x808080, while its style 200 falls back to 0, solid.
    const cRun run = Convert(kLibrary, 0, folder.Put("open.wpg", Picture({
        ColorMap(250, 20, 0x80),
        Record(0x02, {3}, {200, 251}),
        Record(0x01, {}, {99, 3}),
        Record(0x05, {0, 0, 100, 100}),
        Record(0x55, {1, 2, 3}),
    }, false)));
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    const auto pens = RecordsOf(placeable, MetaRecord::kCreatePenIndirect);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0].Word(0), 0u);
    EXPECT_EQ(pens[0].Long(3), 0x808080u);
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kLineTo).size(), 1u);
}

TEST(Wpg, ARecordCutByTheEndOfTheFileEndsThePicture)
{
    cFilterFolder folder;
    std::vector<uint8_t> file = Picture({Record(0x05, {0, 0, 100, 100}), Record(0x06, {3, 1, 2, 3, 4, 5, 6})}, false);
    // The polyline's last 4 bytes are its third point. The record is dropped whole, not drawn with
    // two points, and the conversion still succeeds.
    file.resize(file.size() - 4);
    const cRun run = Convert(kLibrary, 0, folder.Put("cut.wpg", file));
    ASSERT_EQ(run.result, 0);
    EXPECT_TRUE(RecordsOf(ReadPlaceable(run.bytes), MetaRecord::kPolyline).empty());
}

TEST(Wpg, AbortInTheWarningKeepsWhatWasDrawn)
{
    cFilterFolder folder;
    cRecordingHost host;
    host.answer = WarningChoice::kAbort;
    // The second Start record brings up the warning. The line before it stays, the line after it
    // is not drawn, and the result is still success.
    const cRun run = Convert(kLibrary, kConvertReportErrors, folder.Put("abort.wpg", Picture({
        Record(0x05, {0, 0, 100, 100}), Record(0x0F, {1, 1}, {1, 0}), Record(0x05, {0, 0, 200, 200})})));
    ASSERT_EQ(run.result, 0);
    ASSERT_EQ(host.warnings.size(), 1u);
    EXPECT_EQ(host.warnings[0], "Unsupported WPG command encountered.");
    EXPECT_EQ(RecordsOf(ReadPlaceable(run.bytes), MetaRecord::kLineTo).size(), 1u);
}

TEST(Wpg, AMetafileOverTheLimitIsRefused)
{
    cFilterFolder folder;
    // Each line starts away from where the last ended, so it takes a MoveTo and a LineTo of 10
    // bytes each. 9000 of them make 180,000 bytes, past 131,072.
    std::vector<std::vector<uint8_t>> lines(9000, Record(0x05, {0, 0, 100, 100}));
    cRecordingHost host;
    EXPECT_EQ(Convert(kLibrary, kConvertReportErrors, folder.Put("big.wpg", Picture(lines))).result, -4);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Error!: Metafile Size exceeded 128K");
    // The source is called big.wpg and does not start with the prefix, so only a leftover
    // temporary file could be found.
    EXPECT_TRUE(folder.FilesOf("wpg").empty());
}

TEST(Wpg, AFirstRecordOtherThanStartIsABadHeader)
{
    cFilterFolder folder;
    cRecordingHost host;
    EXPECT_EQ(Convert(kLibrary, kConvertReportErrors, folder.Put("bad.wpg", kHeader + Record(0x05, {0, 0, 1, 1}))).result, -5);
    EXPECT_EQ(host.messages.at(0), "Error!: Bad header in WPG file");
    // Two bytes are too short even for the file header, and give the same result.
    EXPECT_EQ(Convert(kLibrary, 0, folder.Put("short.wpg", {0xFF, 'W'})).result, -5);
    EXPECT_TRUE(folder.FilesOf("wpg").empty());
}

}  // namespace
