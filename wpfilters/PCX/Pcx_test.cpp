// The PCX filter against pictures that outside writers made (Pillow,
// netpbm), decoded by an outside reader, and against damaged files.
#include "platform/ksutil/LittleEndian.h"
#include "platform/wordproc/GraphicsFilter.h"
#include "wpfilters/frame/FilterTesting.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

using namespace filtertest;

// The fixture folder comes in as a build-time macro, so the tests run only where the build names
// the folder with the sample pictures.
const std::filesystem::path kFixtures = KESTREL_PCX_TESTDATA;
constexpr const char* kLibrary = "PCX.so";

// Reads four bytes at a byte offset without a length check, so a caller must know that at + 4
// bytes are there. The tests use it on offset 10 of a BMP file, where the distance to the pixel
// data is kept.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    return little::Read32(b.data() + at);
}

// One sample file together with the colour depth its bitmap must come out in.
struct Picture {
    const char* file;
    uint16_t bitCount;
    uint32_t colors;  // entries in the colour table
};

class PcxPictures : public testing::TestWithParam<Picture> {};

TEST_P(PcxPictures, GiveTheBitmapTheOutsideReaderSees)
{
    cFilterFolder folder;
    const Picture picture = GetParam();
    // The helper hands back the bytes of the converted bitmap. The assertion below stops the test
    // when there are none, because Get32 would then read beyond the buffer.
    const std::vector<uint8_t> bmp = ExpectBitmapAsOutside(kLibrary, kFixtures / picture.file, picture.bitCount, {}, folder, "PC");
    ASSERT_FALSE(bmp.empty());
    // The pixels start after the 14-byte file header, the 40-byte info header and four bytes for
    // each colour: 62 for 2 colours, 118 for 16 and 1078 for 256. A table of the wrong length
    // shows up here even if the picture looks right.
    EXPECT_EQ(Get32(bmp, 10), 54 + 4 * picture.colors);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PcxPictures,
                         testing::Values(Picture{"palette.pcx", 8, 256}, Picture{"grey.pcx", 8, 256},
                                         Picture{"mono.pcx", 1, 2}, Picture{"mono0.pcx", 1, 2},
                                         Picture{"monopbm.pcx", 1, 2}, Picture{"mono-palette.pcx", 1, 2},
                                         Picture{"planes.pcx", 4, 16},
                                         Picture{"standard.pcx", 4, 16}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "mono-palette.pcx" becomes "mono_palette".
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Versions without a palette of their own take the fixed colours, whose
// table orders the planes 2, 1, 0, 3 from the lowest bit.
TEST(Pcx, AFileWithoutPaletteTakesTheFixedColours)
{
    // Colours are written 0xRRGGBB, the form in which the decoded pixels are compared.
    static constexpr std::array<uint32_t, 16> fixed = {
        0x000000, 0xAA0000, 0x00AA00, 0xAAAA00, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
        0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
    };
    cFilterFolder folder;
    // The two fixtures must hold the same plane data. This one has a palette in its header, which
    // lets the test work back from a decoded colour to the pixel's plane bits, then predict what
    // planes3.pcx must show.
    const std::vector<uint8_t> source = ReadFile(kFixtures / "planes.pcx");
    const cRun run = Convert(kLibrary, 0, (kFixtures / "planes3.pcx").string());
    ASSERT_EQ(run.result, 0);
    const cRgbPicture header = DecodeOutside(kFixtures / "planes.pcx", folder.path());
    cRgbPicture ours;
    std::string why;
    ASSERT_TRUE(RenderPicture(run.bytes, ours, why)) << why;
    ASSERT_EQ(ours.width, header.width);
    for (size_t i = 0; i < header.pixels.size(); ++i) {
        int index = 0;
        // Looks the pixel up among the 16 header colours, three bytes each from offset 16. The
        // first match wins, so the palette of planes.pcx must not repeat a colour.
        while (index < 16 && (uint32_t(source[16 + 3 * index]) << 16 | uint32_t(source[17 + 3 * index]) << 8 |
                              source[18 + 3 * index]) != header.pixels[i])
            ++index;
        ASSERT_LT(index, 16);
        // Bits 1 and 3 stay while bits 0 and 2 change places. Index 1 becomes 4, the colour
        // 0x0000AA, and index 6 becomes 3, the colour 0xAAAA00.
        const int fixedIndex = (index & 0xA) | (index & 1) << 2 | (index & 4) >> 2;
        ASSERT_EQ(ours.pixels[i], fixed[size_t(fixedIndex)]) << "pixel " << i;
    }
}

// Builds a 128-byte header with no pixel data behind it. The window's upper left corner stays at
// 0, 0, so the lower right one is stored as size less one.
std::vector<uint8_t> Header(uint8_t version, uint8_t bits, uint8_t planes, int16_t width, int16_t height,
                            uint16_t bytesPerLine)
{
    std::vector<uint8_t> h(128, 0);
    h[0] = 0x0A;
    h[1] = version;
    h[2] = 1;
    h[3] = bits;
    // A width of 64 is stored as 63, 0. A width of -3 gives -4, stored as 0xFC, 0xFF, which puts
    // the right edge left of the left one; the corners_reversed case depends on this.
    h[8] = uint8_t(width - 1);
    h[9] = uint8_t((width - 1) >> 8);
    h[10] = uint8_t(height - 1);
    h[11] = uint8_t((height - 1) >> 8);
    h[65] = planes;
    h[66] = uint8_t(bytesPerLine);
    h[67] = uint8_t(bytesPerLine >> 8);
    return h;
}

// A 63-byte run and a run whose count is the last byte of the file.
TEST(Pcx, RunsFillLinesAndARunCutByTheEndStops)
{
    cFilterFolder folder;
    // 0xFF has its two top bits set and a count of 63 below them, so it repeats the 7. 0xC1 adds a
    // single 9 and completes the 64-byte line. 0xC2 asks for two bytes, but the file ends before
    // their value.
    const std::vector<uint8_t> file = Header(5, 8, 1, 64, 2, 64) + std::vector<uint8_t>{0xFF, 7, 0xC1, 9, 0xC2};
    const cRun run = Convert(kLibrary, 0, folder.Put("runs.pcx", file));
    ASSERT_EQ(run.result, 0);
    const size_t bits = Get32(run.bytes, 10);
    // Row 0 of the image is the file's last row.
    EXPECT_EQ(run.bytes[bits + 64], 7);
    // Offset 62 is the last byte of the long run and 63 the single 9. A run that is one too long
    // or too short fails one of the two checks. Lines of 64 bytes need no padding in a BMP, so the
    // second stored row starts exactly 64 bytes in.
    EXPECT_EQ(run.bytes[bits + 64 + 62], 7);
    EXPECT_EQ(run.bytes[bits + 64 + 63], 9);
    // The second line has no data.
    EXPECT_EQ(std::count(run.bytes.begin() + long(bits), run.bytes.begin() + long(bits) + 64, 0), 64);
}

// One damaged or unsupported file with the result and log text it must give.
struct Bad {
    const char* name;
    std::vector<uint8_t> file;
    int16_t result;
    const char* logged;  // part of the log line; empty for none
};

class PcxBadFiles : public testing::TestWithParam<Bad> {};

TEST_P(PcxBadFiles, AreRefusedWithTheirResultAndLeaveNoFile)
{
    cFilterFolder folder;
    // The recording host has to exist before the conversion starts, or the message would not be
    // caught.
    cRecordingHost host;
    const Bad bad = GetParam();
    const cRun run = Convert(kLibrary, kConvertReportErrors, folder.Put("bad.pcx", bad.file));
    EXPECT_EQ(run.result, bad.result);
    EXPECT_TRUE(folder.FilesOf("PC").empty());
    ASSERT_EQ(host.messages.size(), 1u);
    // The files refused with -7 have an empty text here, so their log is not looked at.
    if (*bad.logged) {
        ASSERT_FALSE(host.logs.empty());
        EXPECT_NE(host.logs.back().find(bad.logged), std::string::npos) << host.logs.back();
    }
}

// Most cases are bare headers, so the refusal has to come from the header fields. For
// line_too_short, 80 pixels of 8 bits need 80 bytes but the line has 40; absurd_size would need
// 900 million bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcxBadFiles,
    testing::Values(Bad{"cut_header", Cut(Header(5, 8, 1, 4, 4, 4), 60), -5, "cut short"},
                    Bad{"not_pcx", std::vector<uint8_t>(200, 0x0B), -7, ""},
                    Bad{"later_version", Header(6, 8, 1, 4, 4, 4), -7, ""},
                    Bad{"two_planes", Header(5, 1, 2, 8, 8, 1), -5, "2 planes of 1 bits"},
                    Bad{"rgb", Header(5, 8, 3, 8, 8, 8), -5, "3 planes of 8 bits"},
                    Bad{"packed_four_bits", Header(5, 4, 1, 8, 8, 4), -5, "1 planes of 4 bits"},
                    Bad{"line_too_short", Header(5, 8, 1, 80, 8, 40), -5, "shorter than the window"},
                    Bad{"corners_reversed", Header(5, 8, 1, -3, 8, 40), -5, "wrong way round"},
                    Bad{"absurd_size", Header(5, 8, 1, 30000, 30000, 30000), -5, "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pcx, TheRealRgbFileIsRefusedAsUnsupported)
{
    cFilterFolder folder;
    EXPECT_EQ(Convert(kLibrary, 0, (kFixtures / "rgb.pcx").string()).result, -5);
    EXPECT_TRUE(folder.FilesOf("PC").empty());
}

TEST(Pcx, AMissingSourceGivesMinusOneAndItsMessage)
{
    cFilterFolder folder;
    cRecordingHost host;
    EXPECT_EQ(Convert(kLibrary, kConvertReportErrors, (folder.path() / "none.pcx").string()).result, -1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Kestrel Write: Couldn't open file during PCX import");
    EXPECT_TRUE(folder.FilesOf("PC").empty());
}

TEST(Pcx, WithoutFlagsNothingIsShown)
{
    cFilterFolder folder;
    cRecordingHost host;
    // A refused file and a good one are both run without flags, so neither the error message nor
    // the progress display may appear.
    EXPECT_EQ(Convert(kLibrary, 0, folder.Put("bad.pcx", Header(5, 1, 2, 8, 8, 1))).result, -5);
    EXPECT_EQ(Convert(kLibrary, 0, (kFixtures / "palette.pcx").string()).result, 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.popups.empty());
}

TEST(Pcx, ProgressRisesByThreeOrMoreToAHundred)
{
    cFilterFolder folder;
    cRecordingHost host;
    ASSERT_EQ(Convert(kLibrary, kConvertShowProgress, (kFixtures / "planes.pcx").string()).result, 0);
    ASSERT_GE(host.popups.size(), 3u);
    EXPECT_EQ(host.popups.front().caption, "PCX Import");
    EXPECT_EQ(host.popups.front().fileLabel, "Importing File:");
    EXPECT_EQ(host.popups.front().fileName, "planes.pcx");
    EXPECT_EQ(host.popups.front().percent, 0);
    // Starts at the second popup because each is compared with the one before it. A step of at
    // least three bounds the number of updates however large the file is.
    for (size_t i = 1; i < host.popups.size(); ++i)
        EXPECT_GE(host.popups[i].percent, host.popups[i - 1].percent + 3);
    EXPECT_EQ(host.popups.back().percent, 100);
    EXPECT_EQ(host.closed, 1);
}

}  // namespace
