#include "platform/kstskglb/TaskGlobals.h"

#include "platform/kstskglb/RuntimeConstants.h"

#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <thread>

namespace {

// What the area holds, read as raw bytes so that it can be looked at after
// the record's lifetime has ended.
struct AreaView {
    char signature[4];
    uint16_t stamp;
    const void* self;
};

AreaView Read(const void* place)
{
    AreaView view{};
    const auto* bytes = static_cast<const unsigned char*>(place);
    std::memcpy(view.signature, bytes + offsetof(cTaskGlobals, signature), sizeof view.signature);
    std::memcpy(&view.stamp, bytes + offsetof(cTaskGlobals, stamp), sizeof view.stamp);
    std::memcpy(&view.self, bytes + offsetof(cTaskGlobals, self), sizeof view.self);
    return view;
}

struct Life {
    const void* place = nullptr;
    AreaView placed{};
    AreaView destroyed{};
};

// One record's whole life in the calling thread.
Life LiveOnce()
{
    Life life;
    cTaskGlobals* record = new cTaskGlobals;
    life.place = record;
    life.placed = Read(record);
    delete record;
    life.destroyed = Read(life.place);
    return life;
}

TEST(TaskGlobals, EachThreadHasItsOwnRecordPlace)
{
    // Both threads stay alive until both have looked, so neither place can
    // be handed on from one to the other.
    Life first, second;
    std::latch bothLooked(2);
    std::thread a([&] { first = LiveOnce(); bothLooked.arrive_and_wait(); });
    std::thread b([&] { second = LiveOnce(); bothLooked.arrive_and_wait(); });
    a.join();
    b.join();
    Life here = LiveOnce();
    EXPECT_NE(first.place, second.place);
    EXPECT_NE(first.place, here.place);
    EXPECT_NE(second.place, here.place);
    // The same thread always gets the same place.
    EXPECT_EQ(LiveOnce().place, here.place);
}

TEST(TaskGlobals, StampAndSelfFollowTheRecordAndTheSignatureStays)
{
    Life life;
    std::thread([&] { life = LiveOnce(); }).join();

    EXPECT_EQ(life.placed.stamp, kTaskGlobalsStamp);
    EXPECT_EQ(life.placed.self, life.place);
    EXPECT_EQ(std::memcmp(life.placed.signature, "KVWS", 4), 0);

    EXPECT_EQ(life.destroyed.stamp, 0);
    EXPECT_EQ(life.destroyed.self, nullptr);
    EXPECT_EQ(std::memcmp(life.destroyed.signature, "KVWS", 4), 0);
}

}  // namespace
