/*
 * Checks that storage taken through the allocation hook goes back through the free hook exactly
 * once, whether construction succeeds, throws or gets no memory. The hooks installed here record
 * each block, and the test classes log their destruction, all in lists that the fixture empties
 * before a test.
 */
#include "platform/kssel/AllocGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<void*> allocated;
std::vector<void*> freed;
bool refuseNext = false;
std::vector<std::string> events;

void* CountingAlloc(std::size_t size)
{
    // The exchange clears the flag, so one setting refuses one request. The refusal returns before
    // anything is recorded.
    if (std::exchange(refuseNext, false))
        return nullptr;
    allocated.push_back(std::malloc(size));
    return allocated.back();
}

void CountingFree(void* block)
{
    freed.push_back(block);
    std::free(block);
}

class GuardedAllocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAllocHook(CountingAlloc);
        SetFreeHook(CountingFree);
        allocated.clear();
        freed.clear();
        events.clear();
    }
};

enum class FailAt { nowhere, secondMember, body };

class cMember : public cObjectBase {
public:
    cMember(const char* name, bool fail) : name(name)
    {
        // An object whose constructor throws never runs its own destructor, so a failing member
        // leaves no event.
        if (fail)
            throw std::runtime_error(name);
    }
    ~cMember() override { events.push_back(name); }
    std::string name;
};

class cWhole : public cObjectBase {
public:
    // Members are built in declaration order: when second fails only first is destroyed, and when
    // the body fails both are, in reverse.
    explicit cWhole(FailAt failAt) : first("first", false), second("second", failAt == FailAt::secondMember)
    {
        if (failAt == FailAt::body)
            throw std::runtime_error("body");
    }
    ~cWhole() override { events.push_back("whole"); }
    cMember first;
    cMember second;
};

TEST_F(GuardedAllocation, AnObjectWhoseConstructorThrowsIsFreedAfterItsFinishedMembers)
{
    using Make = cWhole* (*)(FailAt);
    struct Case {
        const char* name;
        Make make;
        FailAt failAt;
        std::vector<std::string> destroyed;
    } cases[] = {
        {"new, a member fails", [](FailAt f) { return new cWhole(f); }, FailAt::secondMember, {"first"}},
        {"new, the body fails", [](FailAt f) { return new cWhole(f); }, FailAt::body, {"second", "first"}},
        {"GuardedNew, a member fails", [](FailAt f) { return GuardedNew<cWhole>(f); }, FailAt::secondMember,
         {"first"}},
        {"GuardedNew, the body fails", [](FailAt f) { return GuardedNew<cWhole>(f); }, FailAt::body,
         {"second", "first"}},
    };
    for (const Case& c : cases) {
        // Each row needs empty lists, or the counts would include blocks from the row before.
        SetUp();
        EXPECT_THROW(c.make(c.failAt), std::runtime_error) << c.name;
        EXPECT_EQ(events, c.destroyed) << c.name;
        // The members lie inside the whole, so one block is all the hook should see.
        ASSERT_EQ(allocated.size(), 1u) << c.name;
        EXPECT_EQ(freed, allocated) << c.name;
    }
}

TEST_F(GuardedAllocation, AFinishedObjectIsKeptUntilDeleted)
{
    cWhole* whole = GuardedNew<cWhole>(FailAt::nowhere);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(freed.empty());
    delete whole;
    EXPECT_THAT(events, ::testing::ElementsAre("whole", "second", "first"));
    EXPECT_EQ(freed, allocated);

    cAllocGuard guard;
    void* block = GuardedNew(32, guard);
    EXPECT_EQ(guard.Release(), block);
    // The first Release emptied the guard, so its destructor frees nothing and the block must be
    // freed by hand.
    EXPECT_EQ(guard.Release(), nullptr);
    MemFree(block);
}

TEST_F(GuardedAllocation, NoMemoryFromTheHook)
{
    refuseNext = true;
    EXPECT_EQ(GuardedNew<cWhole>(FailAt::nowhere), nullptr);

    refuseNext = true;
    cAllocGuard guard;
    EXPECT_EQ(GuardedNew(16, guard), nullptr);
    EXPECT_EQ(guard.Release(), nullptr);

    refuseNext = true;
    // Here operator new turns the hook's null into an exception, where GuardedNew answers null.
    EXPECT_THROW(new cWhole(FailAt::nowhere), std::bad_alloc);

    // No constructor ran in the three attempts, so there is nothing to destroy or free.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(allocated.empty());
    EXPECT_TRUE(freed.empty());
}

}  // namespace
