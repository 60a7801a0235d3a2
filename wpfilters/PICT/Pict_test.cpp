// The PICT filter: pictures of both versions written record by record,
// drawn and recorded, pixel maps as ImageMagick draws them, and pictures
// it cannot draw.
#include "platform/testkit/GuiTest.h"
#include "platform/wordproc/GraphicsFilter.h"
#include "wpfilters/frame/FilterTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace filtertest;

const std::filesystem::path kFixtures = KESTREL_PICT_TESTDATA;
constexpr const char* kLibrary = "PICT.so";

std::vector<uint8_t> Big(std::initializer_list<int> words)
{
    std::vector<uint8_t> out;
    for (int w : words) {
        out.push_back(uint8_t(uint16_t(w) >> 8));
        out.push_back(uint8_t(w));
    }
    return out;
}

// A version-1 picture of frame (0, 0)-(100, 100): the records, then OpEndPic.
std::vector<uint8_t> Version1(const std::vector<uint8_t>& records)
{
    return std::vector<uint8_t>(512, 0) + Big({0, 0, 0, 100, 100}) + std::vector<uint8_t>{0x11, 0x01} + records +
           std::vector<uint8_t>{0xFF};
}

std::vector<uint8_t> Op(uint8_t op, std::initializer_list<int> words)
{
    return std::vector<uint8_t>{op} + Big(words);
}

TEST(Pict, AVersionOnePictureIsDrawnInItsOwnCoordinates)
{
    cFilterFolder folder;
    const cDrawn drawn = ExpectMetafile(kLibrary, kFixtures / "v1.pict", 72, folder, "pict-v1");
    const cPlaceable placeable = ReadPlaceable(drawn.run.bytes);
    EXPECT_EQ(placeable.right, 300);
    EXPECT_EQ(placeable.bottom, 200);
    const cRgbPicture& picture = drawn.picture;
    ASSERT_GT(picture.width, 0);
    // 72 units to the inch at 96 pixels, a pixel of margin.
    const auto at = [&](int h, int v) { return picture.At(1 + h * 4 / 3, 1 + v * 4 / 3); };
    EXPECT_EQ(at(225, 55), 0xFF0000u);  // the painted oval
    EXPECT_EQ(at(75, 50), 0xFFFFFFu);   // inside the framed rectangle
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kArc).size(), 1u);
    const auto texts = RecordsOf(placeable, MetaRecord::kTextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Word(0), 4u);
}

TEST(Pict, AVersionTwoPictureSkipsItsHeaderCommentsAndLongRecords)
{
    cFilterFolder folder;
    const cDrawn drawn = ExpectMetafile(kLibrary, kFixtures / "v2.pict", 72, folder, "pict-v2");
    const cPlaceable placeable = ReadPlaceable(drawn.run.bytes);
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kRectangle).size(), 1u);
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kPolygon).size(), 1u);
    const auto bitmaps = RecordsOf(placeable, MetaRecord::kStretchDib);
    ASSERT_EQ(bitmaps.size(), 1u);
    // srcCopy is NOTSRCCOPY over the monochrome bitmap.
    EXPECT_EQ(bitmaps[0].Long(0), 0x00330008u);
    const cRgbPicture& picture = drawn.picture;
    ASSERT_GT(picture.width, 0);
    const auto at = [&](int h, int v) { return picture.At(1 + h * 4 / 3, 1 + v * 4 / 3); };
    EXPECT_EQ(at(60, 60), 0x008000u);
    // The bitmap's first row: its left half set, drawn black.
    EXPECT_EQ(at(170, 122), 0u);
    EXPECT_EQ(at(260, 122), 0xFFFFFFu);
}

// Pixel maps as ImageMagick draws them: the bitmap recorded for the image
// lies where ImageMagick's image lies in the picture, and each of its
// pixels is ImageMagick's there; nothing is warned of.
struct PixelPicture {
    const char* file;
    const char* asRead;  // the file ImageMagick reads: the same picture
    int16_t left, top, right, bottom;  // where the image lies in the picture
};

class PictPixelMaps : public testing::TestWithParam<PixelPicture> {};

TEST_P(PictPixelMaps, AreDrawnAsImageMagickDrawsThem)
{
    const PixelPicture& p = GetParam();
    cFilterFolder folder;
    cRecordingHost host;
    const cDrawn drawn = ExpectMetafile(kLibrary, kFixtures / p.file, 72, folder, std::string("pict-") + p.file);
    EXPECT_TRUE(host.warnings.empty());
    const auto bitmaps = RecordsOf(ReadPlaceable(drawn.run.bytes), MetaRecord::kStretchDib);
    ASSERT_EQ(bitmaps.size(), 1u);
    // The rop, the colour use, the source's height, width and corner, then
    // the target's height, width, top and left, then the packed bitmap.
    const cMetaRecord& record = bitmaps[0];
    EXPECT_EQ(record.Long(0), 0x00CC0020u);
    EXPECT_EQ(record.Int(7), p.bottom - p.top);
    EXPECT_EQ(record.Int(8), p.right - p.left);
    EXPECT_EQ(record.Int(9), p.top);
    EXPECT_EQ(record.Int(10), p.left);
    const std::vector<uint8_t> packed(record.params + 22, record.params + 2 * record.paramWords);
    // A BMP file of it: its file header, then the packed bitmap.
    const uint32_t colors = little::Read32(packed.data() + 32), bitCount = little::Read16(packed.data() + 14);
    std::vector<uint8_t> bmp = {'B', 'M'};
    little::Append32(bmp, uint32_t(14 + packed.size()));
    little::Append32(bmp, 0);
    little::Append32(bmp, 14 + 40 + 4 * (colors ? colors : bitCount <= 8 ? 1u << bitCount : 0u));
    bmp = bmp + packed;
    cRgbPicture ours;
    std::string why;
    ASSERT_TRUE(RenderPicture(bmp, ours, why)) << why;
    const std::filesystem::path png = folder.path() / "imagemagick.png";
    ASSERT_EQ(std::system(("convert '" + (kFixtures / p.asRead).string() + "' '" + png.string() + "' 2>/dev/null").c_str()), 0);
    const cRgbPicture theirs = DecodeOutside(png, folder.path());
    ASSERT_EQ(ours.width, p.right - p.left);
    ASSERT_EQ(ours.height, p.bottom - p.top);
    size_t differing = 0;
    for (int32_t y = 0; y < ours.height; ++y)
        for (int32_t x = 0; x < ours.width; ++x)
            differing += ours.At(x, y) != theirs.At(p.left + x, p.top + y);
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PictPixelMaps,
                         testing::Values(PixelPicture{"direct32.pict", "direct32.pict", 3, 2, 16, 9},
                                         PixelPicture{"direct16.pict", "direct16.pict", 3, 2, 16, 9},
                                         PixelPicture{"indexed8.pict", "indexed8.pict", 3, 2, 16, 9},
                                         PixelPicture{"pixmap.pict", "pixmap.pict", 0, 0, 20, 10},
                                         PixelPicture{"noheader.pict", "direct32.pict", 3, 2, 16, 9}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The arc from 90 turned back by 45 is the arc from 45 onward by 45.
TEST(Pict, ANegativeArcIsItsPositiveTwin)
{
    cFilterFolder folder;
    const cRun negative = Convert(kLibrary, 0, folder.Put("n.pict", Version1(Op(0x60, {10, 10, 90, 90, 90, -45}))));
    const cRun positive = Convert(kLibrary, 0, folder.Put("p.pict", Version1(Op(0x60, {10, 10, 90, 90, 45, 45}))));
    ASSERT_EQ(negative.result, 0);
    EXPECT_EQ(negative.bytes, positive.bytes);
}

TEST(Pict, AnEmptyClipDisablesDrawingButRecordsStillParse)
{
    cFilterFolder folder;
    const std::vector<uint8_t> records = Op(0x01, {10, 0, 0, 0, 0}) + Op(0x20, {0, 0, 50, 50}) +
                                         Op(0x31, {10, 10, 20, 20}) + Op(0x01, {10, 0, 0, 100, 100}) +
                                         Op(0x21, {80, 80});
    const cRun run = Convert(kLibrary, 0, folder.Put("clip.pict", Version1(records)));
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    EXPECT_TRUE(RecordsOf(placeable, MetaRecord::kRectangle).empty());
    // The line only moved the point; the line after the clip draws.
    EXPECT_EQ(RecordsOf(placeable, MetaRecord::kLineTo).size(), 1u);
}

// Runs that unpack past the row are cut at the row's end, and runs past
// the row's count at the count.
TEST(Pict, PackedRowsStayInsideTheirBytes)
{
    cFilterFolder folder;
    std::vector<uint8_t> record = std::vector<uint8_t>{0x98} + Big({2, 0, 0, 2, 16, 0, 0, 2, 16, 0, 0, 20, 20, 4});
    // 128 bytes of 0xFF into a row of 2, then a literal run of 6 bytes
    // of which the row's count holds one.
    record = record + std::vector<uint8_t>{2, 0x81, 0xFF} + std::vector<uint8_t>{2, 0x05, 0xAA};
    const cRun run = Convert(kLibrary, 0, folder.Put("runs.pict", Version1(record)));
    ASSERT_EQ(run.result, 0);
    EXPECT_EQ(RecordsOf(ReadPlaceable(run.bytes), MetaRecord::kStretchDib).size(), 1u);
}

TEST(Pict, AMetafileOverTheLimitIsRefused)
{
    cFilterFolder folder;
    cRecordingHost host;
    std::vector<uint8_t> records;
    for (int i = 0; i < 15000; ++i) {
        const std::vector<uint8_t> line = Op(0x21, {i % 100, i % 97});
        records.insert(records.end(), line.begin(), line.end());
    }
    EXPECT_EQ(Convert(kLibrary, kConvertReportErrors, folder.Put("big.pict", Version1(records))).result, -4);
    EXPECT_EQ(host.messages.at(0), "Kestrel Write: Metafile size too large");
    EXPECT_TRUE(folder.FilesOf("PICT").empty());
}

struct Bad {
    const char* name;
    std::vector<uint8_t> file;
};

class PictBadFiles : public testing::TestWithParam<Bad> {};

TEST_P(PictBadFiles, AreHeaderErrors)
{
    cFilterFolder folder;
    cRecordingHost host;
    EXPECT_EQ(Convert(kLibrary, kConvertReportErrors, folder.Put("bad.pict", GetParam().file)).result, -5);
    EXPECT_EQ(host.messages.at(0), "Kestrel Write: PICT header error");
    EXPECT_TRUE(folder.FilesOf("PICT").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictBadFiles,
    testing::Values(Bad{"no_version", std::vector<uint8_t>(600, 0)},
                    Bad{"short", std::vector<uint8_t>(100, 0x11)},
                    Bad{"empty_frame", std::vector<uint8_t>(512, 0) + Big({0, 0, 0, 0, 0}) +
                                           std::vector<uint8_t>{0x11, 0x01, 0xFF} + std::vector<uint8_t>(20, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pict, AFileThatStartsWithDrwIsAccepted)
{
    cFilterFolder folder;
    std::vector<uint8_t> file = Version1(Op(0x21, {50, 50})) + std::vector<uint8_t>(20, 0);
    file[0] = 'D';
    file[1] = 'R';
    file[2] = 'W';
    file[522] = 0;
    file[523] = 0;
    EXPECT_EQ(Convert(kLibrary, 0, folder.Put("drw.pict", file)).result, 0);
}

}  // namespace
