// Global memory handles over the framework's blocks.
#include "platform/win/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemory, HandlesKeepTheirBytesThroughAResizeAndGoStaleWhenFreed)
{
    const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(GlobalSize(handle), 4u);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(handle));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[3], 0) << "blocks start zeroed";
    std::memcpy(bytes, "abcd", 4);
    EXPECT_EQ(GlobalReAlloc(handle, 8, 0), 0u) << "a locked block keeps its size";
    EXPECT_EQ(GlobalUnlock(handle), 0);
    EXPECT_EQ(GlobalReAlloc(handle, 8, 0), handle);
    bytes = static_cast<uint8_t*>(GlobalLock(handle));
    EXPECT_EQ(std::memcmp(bytes, "abcd\0\0\0\0", 8), 0);
    GlobalUnlock(handle);
    EXPECT_EQ(GlobalFree(handle), 0u);
    EXPECT_EQ(GlobalLock(handle), nullptr);
    EXPECT_EQ(GlobalSize(handle), 0u);
    EXPECT_EQ(GlobalFree(handle), handle);
    EXPECT_NE(GlobalAlloc(0, 1), handle) << "a freed handle is not given out again";
}

TEST(GlobalMemory, HugeCopiesMayOverlap)
{
    char text[] = "abcdef";
    hmemcpy(text + 1, text, 4);
    EXPECT_STREQ(text, "aabcdf");
}

}  // namespace
