/*
 * Exercises both storage modes of Buffer: one that grows on demand and one bound to a caller's
 * block. The fixed case places guard bytes behind the block and looks at the raw memory after
 * refused and accepted calls.
 */
#include "platform/ksdbeng/Buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace eng {
namespace {

TEST(EngineBuffer, GrowableBufferGrowsWithZeroesAndKeepsItsBytes)
{
    Buffer buffer(4);
    ASSERT_TRUE(buffer.Write(0, "ab", 2));
    // Starts past the current end, so bytes 4 to 9 must appear as zeroes between the two writes.
    ASSERT_TRUE(buffer.Write(10, "xyz", 3));
    EXPECT_EQ(buffer.Size(), 13u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.Data()), 13),
              std::string("ab\0\0\0\0\0\0\0\0xyz", 13));
    ASSERT_TRUE(buffer.Resize(1));
    EXPECT_EQ(buffer.Text(), "a");
}

TEST(EngineBuffer, FixedBlockRefusesWhatDoesNotFitAndIsNeverOverrun)
{
    std::array<char, 12> memory;
    memory.fill('#');
    Buffer buffer = Buffer::Fixed(memory.data(), 8);
    EXPECT_EQ(buffer.Size(), 8u);
    EXPECT_TRUE(buffer.Write(0, "12345678", 8));
    EXPECT_FALSE(buffer.Write(4, "56789", 5));
    // Would wrap to 0 if offset and count were simply added.
    EXPECT_FALSE(buffer.Write(SIZE_MAX, "x", 1));
    EXPECT_FALSE(buffer.Resize(9));
    EXPECT_EQ(std::string(memory.data(), 12), "12345678####");
    EXPECT_TRUE(buffer.Resize(3));
    EXPECT_TRUE(buffer.Resize(6));  // regrown bytes are zeroed, within the block
    EXPECT_EQ(std::string(memory.data(), 12), std::string("123\0\0\0", 6) + "78####");
    EXPECT_EQ(buffer.Text(), "123");
}

}  // namespace
}  // namespace eng
