/*
 * Checks plain blocks, object allocation and movable blocks, both with memory at hand and in
 * shortages staged through UtilFailNextAllocations. A staged shortage is set right before the call
 * it is meant for, so that no other allocation uses it up.
 */
#include "platform/kssclutl/GlobalBlock.h"

#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Object.h"
#include "platform/ksutil/Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(Blocks, ShortMemoryAnswersNoneOrThrowsWhenAsked)
{
    UtilFailNextAllocations(1);
    EXPECT_EQ(BlockAlloc(64), nullptr);
    UtilFailNextAllocations(1);
    EXPECT_EQ(OperatorNew(64), nullptr);
    UtilFailNextAllocations(1);
    try {
        // 70000 does not fit in 16 bits, so a size cut on its way into the exception would show up
        // as 4464.
        BlockAllocEx(70000, kBlockThrowWhenShort);
        FAIL() << "no exception";
    } catch (const cMemoryException& e) {
        EXPECT_EQ(e.GetRequestedSize(), 70000u);
        EXPECT_EQ(e.GetSizedBlock(), 1);
    }
    UtilFailNextAllocations(0);

    auto* block = static_cast<unsigned char*>(BlockAllocEx(16, kBlockThrowWhenShort));
    ASSERT_NE(block, nullptr);
    // Filling the block with 7 tells kept bytes from new ones: after growing to 32, byte 15 is the
    // last old one and byte 16 the first that must be zero.
    std::memset(block, 7, 16);
    UtilFailNextAllocations(1);
    EXPECT_EQ(BlockRealloc(block, 1 << 20), nullptr);
    EXPECT_EQ(block[15], 7);  // the old block stays
    block = static_cast<unsigned char*>(BlockRealloc(block, 32));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[15], 7);
    EXPECT_EQ(block[16], 0);
    BlockFree(block);
    OperatorDelete(nullptr);
}

// The installed hook sends the allocation to ObjectAlloc, so the shortage arrives as the
// framework's own exception and not as std::bad_alloc or a null pointer.
TEST(Blocks, ObjectsThatCannotBeAllocatedThrowTheMemoryException)
{
    UtilFailNextAllocations(1);
    try {
        auto object = std::make_unique<cObject>();
        FAIL() << "allocated despite the shortage";
    } catch (const cMemoryException& e) {
        EXPECT_EQ(e.GetRequestedSize(), sizeof(cObject));
        EXPECT_EQ(e.GetSizedBlock(), 1);
    }
    auto object = std::make_unique<cObject>();  // memory is back
    EXPECT_NE(object, nullptr);
}

TEST(GlobalBlock, LockResizeAndFree)
{
    cGlobalBlock block(1024);
    EXPECT_EQ(block.GetSize(), 1024u);
    auto* bytes = static_cast<unsigned char*>(block.Lock());
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[1023], 0);
    bytes[0] = 42;
    EXPECT_EQ(block.GetLockCount(), 1);
    EXPECT_FALSE(block.Resize(4096));  // locked: it may not move
    block.Unlock();
    block.Unlock();  // one too many: harmless
    EXPECT_EQ(block.GetLockCount(), 0);

    ASSERT_TRUE(block.Resize(4096));
    // The bytes are locked again because Resize may have moved them; the pointer from the first
    // Lock must not be used any more.
    bytes = static_cast<unsigned char*>(block.Lock());
    EXPECT_EQ(bytes[0], 42);
    EXPECT_EQ(bytes[4095], 0);
    block.Unlock();

    UtilFailNextAllocations(1);
    EXPECT_FALSE(block.Resize(8192));
    EXPECT_EQ(block.GetSize(), 4096u);  // as it was

    // A move hands over the bytes and leaves the source empty, with nothing to lock.
    cGlobalBlock moved(std::move(block));
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_EQ(block.Lock(), nullptr);
    EXPECT_EQ(moved.GetSize(), 4096u);
    moved.Free();
    EXPECT_TRUE(moved.IsEmpty());

    UtilFailNextAllocations(1);
    // Allocate reports a shortage with false, but a constructor has no result to give, so it
    // throws.
    EXPECT_THROW(cGlobalBlock(100), cMemoryException);
    UtilFailNextAllocations(0);
}

}  // namespace
