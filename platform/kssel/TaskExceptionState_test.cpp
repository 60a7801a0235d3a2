/*
 * Checks that two threads alive at once get separate exception records, and that a handler or a
 * catch frame set in one does not show in the other.
 */
#include "platform/kssel/TaskExceptionState.h"

#include "platform/kstskglb/RuntimeConstants.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace {

void Quiet() {}

struct Seen {
    const cTaskExceptionState* state = nullptr;
    uint16_t stamp = 0;
    const cTaskGlobals* self = nullptr;
    bool insideBlock = false;
    cExceptionHandler terminate = nullptr;
};

Seen Look()
{
    const cTaskExceptionState& state = TaskExceptionState();
    // The root frame has no previous one, so a non-null previous means an open block.
    return {&state, state.stamp, state.self, CurrentCatchFrame().Previous() != nullptr, state.terminateHandler};
}

TEST(TaskExceptionState, EachThreadHasItsOwnRecord)
{
    Seen first, second;
    std::latch bothLooked(2);
    std::thread a([&] {
        cCatchFrame frame;
        SetTerminateHandler(Quiet);
        first = Look();
        // Neither thread ends until both have looked. Otherwise one record could be freed and the
        // other made at the same address, and the comparison would fail.
        bothLooked.arrive_and_wait();
    });
    std::thread b([&] {
        second = Look();
        bothLooked.arrive_and_wait();
    });
    a.join();
    b.join();

    EXPECT_NE(first.state, second.state);
    for (const Seen& seen : {first, second}) {
        EXPECT_EQ(seen.stamp, kTaskGlobalsStamp);
        EXPECT_EQ(seen.self, seen.state);
    }
    // What one task sets is its own.
    EXPECT_EQ(first.terminate, &Quiet);
    EXPECT_EQ(second.terminate, &DefaultTerminate);
    EXPECT_TRUE(first.insideBlock);
    EXPECT_FALSE(second.insideBlock);
}

}  // namespace
