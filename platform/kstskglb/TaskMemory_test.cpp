/*
 * Drives the four wrappers through growing, copying and freeing, and through failures forced with
 * UtilFailNextAllocations, armed just before the call that has to fail.
 */
#include "platform/kstskglb/TaskMemory.h"

#include "platform/ksutil/Memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(TaskMemory, BlocksGrowKeepingTheirBytes)
{
    auto* block = static_cast<unsigned char*>(TaskAlloc(8));
    ASSERT_NE(block, nullptr);
    TaskMemCopy("abcdefgh", block, 8);
    block = static_cast<unsigned char*>(TaskRealloc(block, 4000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcdefgh", 8), 0);
    EXPECT_EQ(block[8], 0);
    EXPECT_EQ(block[3999], 0);
    TaskFree(block);
    TaskFree(nullptr);
}

TEST(TaskMemory, CopyMovesExactlyTheCountEvenWhenRangesOverlap)
{
    char text[] = "0123456789";
    // Copies "01234" onto positions 2 to 6; a plain forward byte copy would reread its own output
    // and give 0101010789.
    TaskMemCopy(text, text + 2, 5);
    EXPECT_STREQ(text, "0101234789");
}

TEST(TaskMemory, ShortMemoryAnswersNoneAndLeavesTheOldBlock)
{
    UtilFailNextAllocations(1);
    EXPECT_EQ(TaskAlloc(16), nullptr);

    auto* block = static_cast<char*>(TaskAlloc(4));
    ASSERT_NE(block, nullptr);
    // The fourth byte is the terminating zero, which the string comparison below needs.
    TaskMemCopy("xyz", block, 4);
    UtilFailNextAllocations(1);
    EXPECT_EQ(TaskRealloc(block, 1 << 20), nullptr);
    EXPECT_STREQ(block, "xyz");
    TaskFree(block);
}

}  // namespace
