/*
 * Checks the guards' ownership rules by counting destructor calls and by looking at the guarded
 * variable after each block ends. cCounted raises a counter that belongs to the test, so a missed
 * or doubled delete shows as a wrong number. Plain heap blocks have no destructor to count, so
 * their tests look at the variable, the zeroed bytes and the exception thrown when an allocation
 * is made to fail.
 */
#include "core/ScopedPointer.h"

#include "core/MessageException.h"
#include "platform/kssclutl/Exception.h"
#include "platform/ksutil/Memory.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Holds the counter by reference, so the counter must outlive the object.
class cCounted : public cObjectBase {
public:
    explicit cCounted(int& destroyed) : destroyed(destroyed) {}
    ~cCounted() override { ++destroyed; }
    int& destroyed;
};

TEST(ScopedPointer, DeletesWhatTheVariableHoldsAtTheEndAndEmptiesIt)
{
    int destroyed = 0;
    cCounted* object = reinterpret_cast<cCounted*>(&destroyed);  // a stale value, never deleted
    {
        cScopedPointer<cCounted> guard(object);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(destroyed, 0) << "an empty variable destroys nothing";

    {
        cScopedPointer<cCounted> guard(object);
        object = new cCounted(destroyed);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(object, nullptr);

    cCounted* taken = nullptr;
    {
        cScopedPointer<cCounted> guard(object);
        object = new cCounted(destroyed);
        taken = object;
        object = nullptr;  // the caller took it out
    }
    // Still 1: the guard found null at the block's end, so the object taken out is the test's to
    // delete.
    EXPECT_EQ(destroyed, 1);
    delete taken;
}

TEST(ScopedPointer, AnExceptionPassingDestroysTheObjectBeforeTheClauseRuns)
{
    int destroyed = 0;
    cCounted* object = nullptr;
    try {
        cScopedPointer<cCounted> guard(object);
        object = new cCounted(destroyed);
        throw cMessageException(1);
    } catch (const cMessageException&) {
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(object, nullptr);
    }
}

TEST(ReleasablePointer, ReleasedLeavesObjectAndVariableElseDestroys)
{
    struct Case {
        const char* what;
        bool adopt;
        bool release;
        int destroyed;
        bool variableKept;
    } cases[] = {
        {"bound, not released", false, false, 1, false},
        {"bound, released", false, true, 0, true},
        {"adopted, not released", true, false, 1, false},
        {"adopted, released", true, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int destroyed = 0;
        cCounted* object = c.adopt ? new cCounted(destroyed) : nullptr;
        cCounted* held = object;
        {
            // The optional lets either constructor be picked at run time for a guard that can't be
            // copied; the guard still ends with this block.
            std::optional<cReleasablePointer<cCounted>> guard;
            if (c.adopt) {
                guard.emplace(object, cReleasablePointer<cCounted>::Adopt{});
                EXPECT_EQ(object, held) << "adopting leaves the variable alone";
            } else {
                guard.emplace(object);
                EXPECT_EQ(object, nullptr);
                held = object = new cCounted(destroyed);
            }
            if (c.release)
                guard->Release();
        }
        EXPECT_EQ(destroyed, c.destroyed);
        EXPECT_EQ(object == held, c.variableKept);
        // After Release the guard no longer deletes the object, so the test does.
        if (c.variableKept)
            delete held;
        else
            EXPECT_EQ(object, nullptr);
    }
}

TEST(ScopedBlock, AllocatesZeroedAndFreesWhenAnExceptionPasses)
{
    uint8_t* block = nullptr;
    try {
        cScopedBlock<uint8_t> guard(block, 32);
        ASSERT_NE(block, nullptr);
        // The OR is 0 only if the first and the last byte both are.
        EXPECT_EQ(block[0] | block[31], 0);
        throw cMessageException(2);
    } catch (const cMessageException&) {
        EXPECT_EQ(block, nullptr);
    }

    block = static_cast<uint8_t*>(BlockAlloc(8));
    uint8_t* adopted = block;
    {
        // Without a size the constructor adopts the block and leaves the variable as it is.
        cScopedBlock<uint8_t> guard(block);
        EXPECT_EQ(block, adopted);
    }
    EXPECT_EQ(block, nullptr);
}

TEST(ScopedBlock, AShortAllocationThrowsTheMemoryExceptionWithTheSize)
{
    char* block = reinterpret_cast<char*>(&block);  // stale
    UtilFailNextAllocations(1);
    try {
        cScopedBlock<char> guard(block, 4096);
        FAIL() << "allocated";
    } catch (const cMemoryException& e) {
        EXPECT_EQ(e.GetRequestedSize(), 4096u);
        EXPECT_EQ(e.GetSizedBlock(), 1);
    }
    // The guard's constructor threw, so its destructor never ran: the null comes from the
    // constructor clearing the variable before it allocates.
    EXPECT_EQ(block, nullptr);
}

}  // namespace
