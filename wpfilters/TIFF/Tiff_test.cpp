// The TIFF filter against pictures that outside writers made (Pillow,
// libtiff's tools, netpbm), decoded by an outside reader, and against
// damaged and unsupported files made here.
#include "platform/ksutil/LittleEndian.h"
#include "platform/wordproc/GraphicsFilter.h"
#include "wpfilters/TIFF/TiffCodecs.h"
#include "wpfilters/frame/FilterTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace filtertest;

// Checks the TIFF filter at two levels: whole files converted through the built library, and the
// codecs called directly on short byte arrays. Stored fixtures cover good pictures, while small
// files put together in memory cover cases that need one exact field or a broken structure. Those
// start from Bilevel, are altered by With and Without, and become bytes in MakeTiff, which also
// settles where the data lies. The refusal cases check the result code, the host's message and
// log, and that no output file remains.
const std::filesystem::path kFixtures = KESTREL_TIFF_TESTDATA;
constexpr const char* kLibrary = "TIFF.so";

// One fixture and the bit count expected of its bitmap. For two.tif the reference is another
// fixture, grey8-none.tif.
struct Picture {
    const char* file;
    uint16_t bitCount;
    const char* sameAs;  // the picture the outside reader shows for it
};

class TiffPictures : public testing::TestWithParam<Picture> {};

TEST_P(TiffPictures, GiveTheBitmapTheOutsideReaderSees)
{
    cFilterFolder folder;
    const Picture picture = GetParam();
    ExpectBitmapAsOutside(kLibrary, kFixtures / picture.file, picture.bitCount,
                          *picture.sameAs ? kFixtures / picture.sameAs : std::filesystem::path(), folder, "SVB");
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, TiffPictures,
    testing::Values(Picture{"bilevel-none.tif", 1, ""}, Picture{"bilevel-packbits.tif", 1, ""},
                    Picture{"bilevel-lzw.tif", 1, ""}, Picture{"bilevel-ccitt.tif", 1, ""},
                    Picture{"bilevel-ccitt-wiz.tif", 1, ""}, Picture{"bilevel-none-wiz.tif", 1, ""},
                    Picture{"bilevel-none-mm.tif", 1, ""}, Picture{"bilevel-packbits-mm.tif", 1, ""},
                    Picture{"bilevel-lzw-mm.tif", 1, ""}, Picture{"bilevel-none-lsb.tif", 1, ""},
                    Picture{"bilevel-packbits-lsb.tif", 1, ""}, Picture{"bilevel-lzw-lsb.tif", 1, ""},
                    Picture{"bilevel-ccitt-lsb.tif", 1, ""}, Picture{"grey4-none.tif", 4, ""},
                    Picture{"grey8-none.tif", 8, ""}, Picture{"grey8-packbits.tif", 8, ""},
                    Picture{"grey8-lzw.tif", 8, ""}, Picture{"grey8-lzw-mm.tif", 8, ""},
                    Picture{"grey8-wiz.tif", 8, ""}, Picture{"palette4-packbits.tif", 4, ""},
                    Picture{"palette8-none.tif", 8, ""}, Picture{"palette8-packbits.tif", 8, ""},
                    Picture{"palette8-packbits-mm.tif", 8, ""}, Picture{"palette8-lzw.tif", 8, ""},
                    Picture{"noise-lzw.tif", 8, ""}, Picture{"two.tif", 8, "grey8-none.tif"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so bilevel-none-mm.tif becomes
        // bilevel_none_mm. Two files that differ only after the first dot would clash.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(Tiff, BothByteOrdersGiveTheSameFile)
{
    cFilterFolder folder;
    for (const char* name : {"bilevel-none", "bilevel-packbits", "bilevel-lzw", "grey8-lzw", "palette8-packbits"}) {
        const cRun ii = Convert(kLibrary, 0, (kFixtures / (std::string(name) + ".tif")).string());
        const cRun mm = Convert(kLibrary, 0, (kFixtures / (std::string(name) + "-mm.tif")).string());
        // Equal bytes would show little if the conversion had failed, so success is required
        // first.
        ASSERT_EQ(ii.result, 0) << name;
        EXPECT_EQ(ii.bytes, mm.bytes) << name;
    }
}

// The same picture as the grey one, white where it is black.
TEST(Tiff, WhiteIsZeroGreyShowsZeroAsWhite)
{
    cFilterFolder folder;
    const cRun run = Convert(kLibrary, 0, (kFixtures / "grey8-wiz.tif").string());
    ASSERT_EQ(run.result, 0);
    cRgbPicture picture;
    std::string why;
    ASSERT_TRUE(RenderPicture(run.bytes, picture, why)) << why;
    // The grey picture's top-left pixel is 0.
    EXPECT_EQ(picture.At(0, 0), 0xFFFFFFu);
}

// A little-endian TIFF of one directory: the fields (sorted here), then
// the data, whose offset stands in for kData.
constexpr uint32_t kData = 0xFFFFFFFF;

// One directory entry. In TIFF `value` holds the data itself when it fits in four bytes and
// otherwise its offset in the file, so the meaning depends on type and count.
struct Field {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t value;
};

using little::Append16;
using little::Append32;

// Header 8, entry count 2, 12 for each field and 4 for the next directory's offset: seven fields
// put the data at 98.
uint32_t DataOffset(size_t fields)
{
    return uint32_t(8 + 2 + fields * 12 + 4);
}

// Lays out header, directory and data in that order, with the directory at offset 8. A `next` of 0
// ends the chain of directories.
std::vector<uint8_t> MakeTiff(std::vector<Field> fields, const std::vector<uint8_t>& data, uint32_t next = 0)
{
    // TIFF wants entries in ascending tag order, and With appends new ones at the end.
    std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.tag < b.tag; });
    std::vector<uint8_t> out{'I', 'I', 42, 0};
    Append32(out, 8);
    const uint32_t dataAt = DataOffset(fields.size());
    Append16(out, uint16_t(fields.size()));
    for (const Field& f : fields) {
        Append16(out, f.tag);
        Append16(out, f.type);
        Append32(out, f.count);
        const uint32_t value = f.value == kData ? dataAt : f.value;
        // A single 16-bit value (type 3) sits in the first two bytes of the slot, and the mask
        // leaves the other two zero. With a count of 2 both values are packed in and must stay
        // whole.
        Append32(out, f.type == 3 && f.count == 1 ? value & 0xFFFF : value);
    }
    Append32(out, next);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// An 8 x 2 bilevel picture, uncompressed: rows 0xF0 and 0x0F.
std::vector<Field> Bilevel()
{
    // Width 8, height 2, compression 1 (none), zero shown as black, and one strip of two rows and
    // two bytes. BitsPerSample (258) is left out, so TIFF's default of 1 applies.
    return {{256, 3, 1, 8}, {257, 3, 1, 2}, {259, 3, 1, 1}, {262, 3, 1, 1}, {273, 4, 1, kData}, {278, 3, 1, 2},
            {279, 4, 1, 2}};
}

std::vector<Field> With(std::vector<Field> fields, Field changed)
{
    // Replacing the entry with the same tag keeps the directory free of duplicates; a tag not yet
    // there is added.
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.tag == changed.tag; });
    if (found == fields.end())
        fields.push_back(changed);
    else
        *found = changed;
    return fields;
}

std::vector<Field> Without(std::vector<Field> fields, uint16_t tag)
{
    std::erase_if(fields, [tag](const Field& f) { return f.tag == tag; });
    return fields;
}

TEST(Tiff, MadeHereBilevelPictureDecodes)
{
    cFilterFolder folder;
    const cRun run = Convert(kLibrary, 0, folder.Put("ok.tif", MakeTiff(Bilevel(), {0xF0, 0x0F})));
    ASSERT_EQ(run.result, 0);
    // Eight pixels are one byte, padded to four in a bitmap row, so the two rows take the last 8
    // bytes.
    const size_t bits = run.bytes.size() - 8;
    // Bottom row first.
    EXPECT_EQ(run.bytes[bits], 0x0F);
    EXPECT_EQ(run.bytes[bits + 4], 0xF0);
}

// Without StripByteCounts each strip is row bytes x RowsPerStrip long.
TEST(Tiff, StripsWithoutByteCountsAreAsLongAsTheirRows)
{
    cFilterFolder folder;
    // Two strips of one row each. Two offsets do not fit in the entry, so it points to a list at
    // the start of the data. Six fields put that list at 86 and the strips at 94 and 95.
    const std::vector<Field> fields = With(With(Without(Bilevel(), 279), {278, 3, 1, 1}), {273, 4, 2, kData});
    // The two offsets, then the strips, one byte each.
    const uint32_t strips = DataOffset(fields.size()) + 8;
    std::vector<uint8_t> data;
    Append32(data, strips);
    Append32(data, strips + 1);
    data.insert(data.end(), {0xAA, 0x55});
    const cRun run = Convert(kLibrary, 0, folder.Put("strips.tif", MakeTiff(fields, data)));
    ASSERT_EQ(run.result, 0);
    const size_t bits = run.bytes.size() - 8;
    EXPECT_EQ(run.bytes[bits], 0x55);
    EXPECT_EQ(run.bytes[bits + 4], 0xAA);
}

// A file to refuse, with the result expected and a piece of text to look for in the last log
// entry; where `logged` is blank the log is not checked.
struct Bad {
    const char* name;
    std::vector<uint8_t> file;
    int16_t result;
    const char* logged;
};

std::vector<uint8_t> Looping()
{
    // A reduced image whose next directory is itself.
    return MakeTiff(With(Bilevel(), {254, 4, 1, 1}), {0xF0, 0x0F}, 8);
}

class TiffBadFiles : public testing::TestWithParam<Bad> {};

TEST_P(TiffBadFiles, AreRefusedWithTheirResultAndLeaveNoFile)
{
    cFilterFolder folder;
    cRecordingHost host;
    const Bad bad = GetParam();
    EXPECT_EQ(Convert(kLibrary, kConvertReportErrors, folder.Put("bad.tif", bad.file)).result, bad.result);
    EXPECT_TRUE(folder.FilesOf("SVB").empty());
    // Each refusal must give exactly one message. This is an ASSERT because the next check reads
    // messages[0].
    ASSERT_EQ(host.messages.size(), 1u);
    if (bad.result == -5) {
        EXPECT_EQ(host.messages[0], "Kestrel Write: Bad header in TIFF file");
    }
    if (*bad.logged) {
        ASSERT_FALSE(host.logs.empty());
        EXPECT_NE(host.logs.back().find(bad.logged), std::string::npos) << host.logs.back();
    }
}

// Most cases change one thing in a picture that otherwise decodes. In too_many_entries the count
// bytes 0x70, 0x17 are 0x1770, or 6000. In strip_past_end the strip claims 200 bytes at offset 98
// of a 100-byte file. In counts_differ 0x00010001 packs two byte counts against a single offset.
// In bad_lzw the first nine bits are all ones, code 511, while the table's next code is 258.
INSTANTIATE_TEST_SUITE_P(
    Cases, TiffBadFiles,
    testing::Values(
        Bad{"not_tiff", {'I', 'I', 43, 0, 8, 0, 0, 0}, -1, ""},
        Bad{"cut_header", {'I', 'I', 42, 0, 8}, -5, "header is cut short"},
        Bad{"directory_past_end", Cut(MakeTiff(Bilevel(), {}), 9), -5, "directory lies past the end"},
        Bad{"directory_cut", Cut(MakeTiff(Bilevel(), {}), 40), -5, "directory is cut short"},
        Bad{"too_many_entries", {'I', 'I', 42, 0, 8, 0, 0, 0, 0x70, 0x17}, -5, "6000 entries"},
        Bad{"directory_loop", Looping(), -5, "comes back on itself"},
        Bad{"only_reduced", MakeTiff(With(Bilevel(), {254, 4, 1, 1}), {0xF0, 0x0F}), -5, "no image in file"},
        Bad{"strip_past_end", MakeTiff(With(Bilevel(), {279, 4, 1, 200}), {0xF0, 0x0F}), -5, "past the end"},
        Bad{"absurd_size", MakeTiff(With(With(Bilevel(), {256, 4, 1, 100000}), {257, 4, 1, 100000}), {}), -5,
            "100000 x 100000 picture is too large"},
        Bad{"jpeg", MakeTiff(With(Bilevel(), {259, 3, 1, 7}), {0xF0, 0x0F}), -5, "compression 7"},
        Bad{"rgb", MakeTiff(With(With(Bilevel(), {262, 3, 1, 2}), {258, 3, 1, 8}), {1, 2}), -5, "RGB"},
        Bad{"two_bits", MakeTiff(With(Bilevel(), {258, 3, 1, 2}), {0xF0, 0x0F}), -5, "BitsPerSample 2"},
        Bad{"no_photometric", MakeTiff(Without(Bilevel(), 262), {0xF0, 0x0F}), -5, "PhotometricInterpretation"},
        Bad{"palette_without_map", MakeTiff(With(Bilevel(), {262, 3, 1, 3}), {0xF0, 0x0F}), -5, "no ColorMap"},
        Bad{"no_strips", MakeTiff(Without(Bilevel(), 273), {0xF0, 0x0F}), -5, "no StripOffsets"},
        Bad{"counts_differ", MakeTiff(With(Bilevel(), {279, 3, 2, 0x00010001}), {0xF0, 0x0F}), -5, "differ in number"},
        Bad{"bad_lzw", MakeTiff(With(Bilevel(), {259, 3, 1, 5}), {0xFF, 0xFF}), -5, "code its table cannot have"},
        Bad{"predictor", MakeTiff(With(With(Bilevel(), {259, 3, 1, 5}), {317, 3, 1, 2}), {0x80, 0}), -5, "predictor"},
        Bad{"samples", MakeTiff(With(Bilevel(), {277, 3, 1, 2}), {0xF0, 0x0F}), -5, "sample per pixel"},
        Bad{"no_width", MakeTiff(Without(Bilevel(), 256), {0xF0, 0x0F}), -5, "no width"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tiff, RgbFromPillowIsRefused)
{
    cFilterFolder folder;
    EXPECT_EQ(Convert(kLibrary, 0, (kFixtures / "rgb.tif").string()).result, -5);
    EXPECT_TRUE(folder.FilesOf("SVB").empty());
}

TEST(TiffCodecs, PackBitsRunsAreCutAtTheRowAndTheInputStaysInStep)
{
    // 0x02 copies three bytes, then 0xFE asks for three nines, of which one fits. The second call
    // reads 0x80, which does nothing, then 0x00, which copies the 7. Only row[0] is checked after
    // it, as the other bytes still hold the first row.
    const std::vector<uint8_t> data{0x02, 1, 2, 3, 0xFE, 9, 0x80, 0x00, 7};
    cTiffInput input(data);
    std::vector<uint8_t> row(4);
    UnpackBitsRow(input, row);
    EXPECT_EQ(row, (std::vector<uint8_t>{1, 2, 3, 9}));
    UnpackBitsRow(input, row);
    EXPECT_EQ(row[0], 7);
}

// "abab..." as codes 9 bits wide: a, b, then the new codes 258 (ab) and
// 260 (aba, the code being made), End.
TEST(TiffCodecs, LzwDecodesCodesAsTheyAreMade)
{
    const std::vector<uint16_t> codes{256, 'a', 'b', 258, 260, 257};
    // Six codes of 9 bits are 54 bits, rounded up to 7 bytes. The bytes start at zero, so the loop
    // only has to set the ones.
    std::vector<uint8_t> strip((codes.size() * 9 + 7) / 8);
    size_t bit = 0;
    for (uint16_t code : codes)
        for (int i = 8; i >= 0; --i, ++bit)
            if (code >> i & 1)
                strip[bit / 8] |= uint8_t(0x80 >> (bit % 8));
    std::vector<uint8_t> out(7);
    // The pieces written are a, b, ab and aba, seven bytes in all. Code 259 (ba) is made on the
    // way but not used.
    ASSERT_TRUE(DecodeLzwStrip(strip, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "abababa");
}

// White 3 (1000), black 2 (11), white 64 + 1 (11011, 000111) in a row of
// 8 pixels: the make-up run is cut at the width.
TEST(TiffCodecs, HuffmanRowsAlternateWhiteAndBlackRuns)
{
    // The first row's codes take 17 bits, so it ends one bit into the third byte; Align drops the
    // other seven.
    const std::vector<uint8_t> data{0b10001111, 0b01100011, 0b10000000, 0b01110000};
    cTiffInput input(data);
    std::vector<uint8_t> row(1);
    DecodeHuffmanRow(input, row, 8);
    EXPECT_EQ(row[0], 0b00011000);
    // The next row starts at the next byte: white 2 (0111), then black 4
    // would need 011; the input ends first.
    DecodeHuffmanRow(input, row, 8);
    // Zero also shows that the row was cleared, since it held 0b00011000 before this call.
    EXPECT_EQ(row[0], 0);
}

}  // namespace
