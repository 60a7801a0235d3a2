/*
 * Checks the memory reserve through its public state, its callback and the handler list, with
 * allocation failures forced by UtilFailNextAllocations. Each test creates the reserve on a fresh
 * test application whose module supplies the two preloaded texts. The reserve and the handler list
 * are program-wide, so the fixture frees the reserve after each test, and the handler test leaves
 * no local handler registered.
 */
#include "core/MemoryReserve.h"

#include "core/AppTesting.h"
#include "core/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/ksutil/Memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes its name into a log shared by reference, so one vector shows the order across several
// handlers. The log must outlive them.
class cTestHandler : public cLowMemoryHandler {
public:
    cTestHandler(std::string name, bool frees, std::vector<std::string>& asked)
        : name(std::move(name)), frees(frees), asked(asked)
    {
    }
    uint16_t ReleaseMemory() override
    {
        asked.push_back(name);
        return frees ? 1 : 0;
    }

    std::string name;
    bool frees;
    std::vector<std::string>& asked;
};

class Reserve : public testing::Test {
protected:
    void SetUp() override
    {
        app.module.AddString(kDetailGroup, kDetailErrorCaption, "Caption");
        app.module.AddString(kDetailGroup, kDetailEmergencyText, "Emergency");
    }
    // Runs even when a test has already freed the reserve or never created it, so
    // FreeMemoryReserve must bear being called again.
    void TearDown() override { FreeMemoryReserve(); }

    cTestApp app;
};

TEST_F(Reserve, IsTakenWholeWithItsTextsAndGoesWithTheApplication)
{
    CreateMemoryReserve(&app);
    cMemoryReserveState state = GetMemoryReserveState();
    EXPECT_TRUE(state.emergencyHeld);
    EXPECT_TRUE(state.errorBoxHeld);
    EXPECT_EQ(state.smallBlocksHeld, kReserveSmallBlocks);
    EXPECT_EQ(GetErrorCaption(), "Caption");
    EXPECT_EQ(GetEmergencyText(), "Emergency");
    EXPECT_EQ(GetAppServices(), &app);
    EXPECT_EQ(GetAppResourceModule(), &app.module);

    FreeMemoryReserve();
    state = GetMemoryReserveState();
    EXPECT_FALSE(state.emergencyHeld || state.errorBoxHeld || state.smallBlocksHeld);
    EXPECT_EQ(GetAppServices(), nullptr);
    EXPECT_EQ(OUTOFMEMORY(0, 0), 0);
}

TEST_F(Reserve, AShortSmallBlockFailsTheCreationAndLeavesNothingBehind)
{
    // The two large blocks are not checked; the first small one is.
    UtilFailNextAllocations(3);
    try {
        CreateMemoryReserve(&app);
        FAIL() << "created";
    } catch (const cMemoryException& e) {
        EXPECT_EQ(e.GetRequestedSize(), kReserveSmallBlockSize);
        EXPECT_EQ(e.GetSizedBlock(), 0);
    }
    // The blocks taken before the throw must be given back too, since the caller has no reserve to
    // free.
    const cMemoryReserveState state = GetMemoryReserveState();
    EXPECT_FALSE(state.emergencyHeld || state.errorBoxHeld || state.smallBlocksHeld);
    EXPECT_EQ(GetAppServices(), nullptr);
    // No callback is left registered: a failing allocation simply fails.
    UtilFailNextAllocations(1);
    EXPECT_EQ(UtilAlloc(16), nullptr);
}

TEST_F(Reserve, TheCallbackGivesUpOneSmallBlockPerShortageUntilNoneIsLeft)
{
    CreateMemoryReserve(&app);
    UtilFailNextAllocations(1);
    void* block = UtilAlloc(100);  // the callback's block let the retry succeed
    EXPECT_NE(block, nullptr);
    UtilFree(block);
    // One of the four blocks paid for the retry, which leaves three.
    EXPECT_EQ(GetMemoryReserveState().smallBlocksHeld, 3);

    std::vector<uint16_t> answers;
    // Three blocks answer 1 and the fourth request finds none. ReleaseMemoryReserve counts the
    // other way round: its 1 below means that nothing was left.
    for (int i = 0; i < 4; ++i)
        answers.push_back(OUTOFMEMORY(0, 0));
    EXPECT_EQ(answers, (std::vector<uint16_t>{1, 1, 1, 0}));
    EXPECT_EQ(ReleaseMemoryReserve(), 1);
    EXPECT_TRUE(GetMemoryReserveState().emergencyHeld) << "small requests leave the large blocks";
}

TEST_F(Reserve, HandlersAreAskedNewestFirstAndOnlyUntilTheyFreeSomething)
{
    std::vector<std::string> asked;
    cTestHandler keeps("keeps", false, asked), frees("frees", true, asked), newest("newest", true, asked);
    RegisterLowMemoryHandler(1, &keeps);
    RegisterLowMemoryHandler(1, &frees);
    RegisterLowMemoryHandler(1, &newest);
    // All three are asked but only two free something; those two leave the list, while "keeps"
    // stays on it.
    EXPECT_EQ(NotifyLowMemoryHandlers(), 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"newest", "frees", "keeps"}));
    EXPECT_EQ(newest.fired, 1);
    EXPECT_EQ(frees.fired, 1);
    EXPECT_EQ(keeps.fired, 0);

    asked.clear();
    RegisterLowMemoryHandler(1, &frees);  // asked again only once registered again
    EXPECT_EQ(frees.fired, 0);
    CreateMemoryReserve(&app);
    EXPECT_EQ(ReleaseMemoryReserve(), 0);  // the handlers are asked before a block goes
    EXPECT_EQ(asked, (std::vector<std::string>{"frees", "keeps"}));

    asked.clear();
    // "frees" dropped out by firing again, so removing "keeps" empties the list before these stack
    // objects are destroyed.
    RegisterLowMemoryHandler(0, &keeps);
    EXPECT_EQ(NotifyLowMemoryHandlers(), 0);
    EXPECT_TRUE(asked.empty());
}

}  // namespace
