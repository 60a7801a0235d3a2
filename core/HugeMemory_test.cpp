/*
 * Checks moves, copies and fills with counts above 65536 and with counts that must do nothing.
 */
#include "core/HugeMemory.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Byte i holds i modulo 256, so neighbours differ and a shift by one place shows.
std::vector<uint8_t> Counting(size_t n)
{
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), uint8_t(0));
    return bytes;
}

TEST(HugeMemory, MoveOntoAnOverlappingBlockOneByteHigherDoesNotSmear)
{
    std::vector<uint8_t> bytes = Counting(100000);
    const std::vector<uint8_t> original = bytes;
    // A plain forward byte loop would spread the first byte over the whole block.
    HugeMemMove(bytes.data() + 1, bytes.data(), 99999);
    EXPECT_EQ(bytes[0], original[0]);
    EXPECT_TRUE(std::equal(bytes.begin() + 1, bytes.end(), original.begin()));
}

TEST(HugeMemory, CountsOfZeroOrBelowDoNothing)
{
    for (int32_t count : {0, -1, -70000}) {
        std::vector<uint8_t> bytes = Counting(16);
        const std::vector<uint8_t> original = bytes;
        // The target is one byte higher, so even a single byte moved would change the contents.
        HugeMemMove(bytes.data() + 1, bytes.data(), count);
        HugeMemCopy(bytes.data() + 1, bytes.data(), count);
        HugeMemSet(bytes.data(), 0xAA, count);
        EXPECT_EQ(bytes, original) << count;
    }
}

TEST(HugeMemory, SetFillsAcrossWhatWereSixtyFourKilobytePieces)
{
    std::vector<uint8_t> bytes(0x30000, 0);
    // The fill runs from 65520 to 135520 and so crosses both 0x10000 and 0x20000; the bytes just
    // outside must stay 0.
    const size_t start = 0x10000 - 16;
    HugeMemSet(bytes.data() + start, 0x5A, 70000);
    EXPECT_EQ(bytes[start - 1], 0);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x5A), 70000);
    EXPECT_EQ(bytes[start + 70000 - 1], 0x5A);
    EXPECT_EQ(bytes[start + 70000], 0);
}

TEST(HugeMemory, CopyCopiesEveryByte)
{
    const std::vector<uint8_t> source = Counting(70000);
    std::vector<uint8_t> target(70000, 0);
    HugeMemCopy(target.data(), source.data(), 70000);
    EXPECT_EQ(target, source);
}

}  // namespace
