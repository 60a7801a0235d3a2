#include "platform/ksutil/Memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int callbackCalls = 0;
uint16_t FreesOnce(uint16_t, uint16_t)
{
    return ++callbackCalls == 1 ? 1 : 0;
}

TEST(UtilMemory, GlobalBlocksStartZeroedAndGrowWithZeroTail)
{
    auto* p = static_cast<unsigned char*>(UtilGlobalAlloc(16));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p[i], 0);
    std::memset(p, 0xAB, 16);
    p = static_cast<unsigned char*>(UtilGlobalRealloc(p, 4096));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[15], 0xAB);
    EXPECT_EQ(p[16], 0);
    EXPECT_EQ(p[4095], 0);
    UtilFree(p);
    UtilFree(nullptr);
}

TEST(UtilMemory, FailedAllocationAsksTheCallbackAndRetries)
{
    callbackCalls = 0;
    UtilSetMemoryCallback(FreesOnce);
    UtilFailNextAllocations(1);
    void* p = UtilAlloc(10);
    EXPECT_NE(p, nullptr);  // the callback freed memory, the retry worked
    EXPECT_EQ(callbackCalls, 1);
    UtilFree(p);

    UtilFailNextAllocations(2);
    EXPECT_EQ(UtilAlloc(10), nullptr);  // the callback has nothing left to free
    EXPECT_EQ(callbackCalls, 2);
    UtilClearMemoryCallback(FreesOnce);
    UtilFailNextAllocations(0);
}

}  // namespace
