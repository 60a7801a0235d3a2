/*
 * Checks both guards by what the global memory calls report about a handle during and after a
 * guard's life. Handles are copied out of the inner blocks, so that they can be tried once the
 * guard is gone.
 */
#include "core/GlobalMemory.h"

#include "platform/kssclutl/Exception.h"
#include "platform/ksutil/Memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void ExpectMemoryException(const cMemoryException& e)
{
    EXPECT_EQ(e.GetRequestedSize(), 0u);
    EXPECT_EQ(e.GetSizedBlock(), 0);
}

TEST(GlobalMemoryGuard, FreesItsBlockUnlessTheHandleWasTakenOut)
{
    HGLOBAL freed = 0;
    {
        cGlobalMemory memory(GMEM_MOVEABLE, 100);
        freed = memory.GetHandle();
        EXPECT_EQ(GlobalSize(freed), 100u);
    }
    EXPECT_EQ(GlobalLock(freed), nullptr) << "the handle is gone";

    HGLOBAL kept = 0;
    {
        cGlobalMemory memory(GMEM_MOVEABLE, 100);
        kept = memory.Release();
        EXPECT_EQ(memory.GetHandle(), 0u);
    }
    // The block outlived its guard, so the test now owns it and must free it.
    EXPECT_EQ(GlobalSize(kept), 100u);
    GlobalFree(kept);
}

TEST(GlobalMemoryGuard, AFailedAllocationThrows)
{
    UtilFailNextAllocations(1);
    try {
        cGlobalMemory memory(GMEM_MOVEABLE, 100);
        FAIL() << "allocated";
    } catch (const cMemoryException& e) {
        ExpectMemoryException(e);
    }
}

TEST(GlobalLockGuard, LocksForItsLifetimeAlsoWhenAnExceptionPasses)
{
    cGlobalMemory memory(GMEM_MOVEABLE, 16);
    try {
        cGlobalLock lock(memory.GetHandle());
        // Four bytes take in the closing zero that the string comparison at the end needs.
        std::memcpy(lock.GetPointer(), "abc", 4);
        EXPECT_EQ(GlobalReAlloc(memory.GetHandle(), 32, 0), 0u) << "a locked block does not move";
        // Thrown while the lock is held, so only the guard's destructor can unlock. The same
        // GlobalReAlloc that failed above then succeeds.
        throw cFileException();
    } catch (const cFileException&) {
    }
    EXPECT_EQ(GlobalReAlloc(memory.GetHandle(), 32, 0), memory.GetHandle()) << "unlocked again";
    cGlobalLock again(memory.GetHandle());
    EXPECT_STREQ(static_cast<const char*>(again.GetPointer()), "abc");
}

TEST(GlobalLockGuard, AFailedLockThrows)
{
    HGLOBAL stale = 0;
    {
        cGlobalMemory memory(GMEM_MOVEABLE, 16);
        stale = memory.GetHandle();
    }
    // Tries a handle that never named a block and one whose block is already freed.
    for (HGLOBAL handle : {HGLOBAL(0), stale}) {
        try {
            cGlobalLock lock(handle);
            FAIL() << "locked " << handle;
        } catch (const cMemoryException& e) {
            ExpectMemoryException(e);
        }
    }
}

}  // namespace
