// The frame record's bytes: the layout of a file format, kept to the byte,
// and a record from a document that cannot overrun its names.
#include "ole/FrameRecord.h"

#include <gtest/gtest.h>

#include <numeric>

// Pins the record's file layout to exact bytes, then checks that encoding and decoding undo each
// other. Expected bytes are written out by hand, because a round trip alone would not notice an
// offset changed in both directions. The remaining tests cover names that lack a terminator and
// the order of the nibbles in a border spec.
TEST(FrameRecord, ANewFrameHasItsDefaultsAtTheirOffsets)
{
    cOleFrameRecord record;
    record.classDescription = "Plain Text Document";
    record.className = "TextDocument";
    // Every byte of these two numbers differs, so a swapped byte order shows up.
    record.ownerWindow = 0x1234;
    record.objectId = 0xA1B2C3D4;
    record.objectType = 2;
    const auto bytes = record.Encode();
    ASSERT_EQ(bytes.size(), 632u);
    // Building the string from a bare pointer stops at the first NUL, so this checks the
    // terminator as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[0])), "Plain Text Document");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[300])), "TextDocument");
    struct Field {
        size_t offset;
        std::vector<uint8_t> bytes;
    } fields[] = {
        {600, {0, 0, 0, 0}},                 // width, height unknown
        {604, {180, 0, 180, 0, 180, 0, 180, 0}},  // margins
        {612, {0x00, 0x20, 0x01, 0x01}},     // the default border
        {616, {1, 0}},                       // fit
        {618, {0x34, 0x12}},
        {620, {0xD4, 0xC3, 0xB2, 0xA1}},
        {624, {0, 0, 0, 0}},                 // no object pointer in a file
        {628, {2, 0, 0, 0}},
    };
    for (const Field& f : fields)
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + f.offset, bytes.begin() + f.offset + f.bytes.size()), f.bytes)
            << "offset " << f.offset;
}

TEST(FrameRecord, EveryFieldSurvivesARoundTrip)
{
    cOleFrameRecord record;
    // 299 characters is the longest name that survives; the 300th byte is the NUL.
    record.classDescription = std::string(299, 'd');
    record.className = "C";
    record.frameWidth = -2;
    record.frameHeight = 32767;
    record.marginLeft = 1;
    record.marginTop = 2;
    record.marginRight = 3;
    record.marginBottom = -4;
    record.border = {15, 14, 13, 4, 15, 12, 11};
    record.frameFlags = 0x1F;
    record.ownerWindow = 0xFFFF;
    record.objectId = 7;
    record.objectType = 3;
    const auto bytes = record.Encode();
    EXPECT_EQ(cOleFrameRecord::Decode(bytes.data()), record);
    // Encoding once more also compares the bytes that have no field in the record.
    EXPECT_EQ(cOleFrameRecord::Decode(bytes.data()).Encode(), bytes);
}

TEST(FrameRecord, NamesWithoutATerminatorEndInsideTheirField)
{
    std::array<uint8_t, 632> bytes{};
    // The count wraps past 255, leaving varied bytes behind the names, while the next line fills
    // both name fields without a single NUL.
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    std::fill(bytes.begin(), bytes.begin() + 600, 'A');
    const cOleFrameRecord record = cOleFrameRecord::Decode(bytes.data());
    EXPECT_EQ(record.classDescription, std::string(299, 'A'));
    EXPECT_EQ(record.className, std::string(299, 'A'));
    const auto again = record.Encode();
    EXPECT_EQ(again[299], 0);
    EXPECT_EQ(again[599], 0);
}

TEST(BorderSpec, NibblesLieLowFirst)
{
    const cBorderSpec spec{1, 2, 3, 4, 5, 6, 7};
    // The first byte is 1 | 2 << 4 = 0x21. Seven different values make any exchange of two fields
    // visible.
    EXPECT_EQ(spec.Encode(), (std::array<uint8_t, 4>{0x21, 0x43, 0x65, 0x07}));
    const uint8_t bytes[] = {0x21, 0x43, 0x65, 0xF7};
    EXPECT_EQ(cBorderSpec::Decode(bytes), spec) << "the reserved nibble is dropped";
    cBorderSpec reset = spec;
    InitBorderSpec(reset);
    // 0x20 is location 2 above no sides, and the following 0x01 is pattern 0 above style 1.
    EXPECT_EQ(reset.Encode(), (std::array<uint8_t, 4>{0x00, 0x20, 0x01, 0x01}));
}
