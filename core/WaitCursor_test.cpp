/*
 * Checks that wait-cursor guards show the owner's cursor and put back the one they found, through
 * nesting, an exception and a missing owner. Each test starts from the I-beam with an owner
 * registered, and the owner is cleared afterwards because the registration is global and would
 * otherwise point to a destroyed fixture member.
 */
#include "core/WaitCursor.h"

#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class WaitOwner : public cWaitCursorOwner {
public:
    HCURSOR GetWaitCursor() const override { return LoadCursor(0, IDC_WAIT); }
};

class WaitCursorTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetCursor(LoadCursor(0, IDC_IBEAM));
        SetWaitCursorOwner(&owner_);
    }
    void TearDown() override { SetWaitCursorOwner(nullptr); }

    WaitOwner owner_;
};

TEST_F(WaitCursorTest, NestedGuardsKeepTheWaitCursorUntilTheOutermostEnds)
{
    {
        cWaitCursor outer;
        EXPECT_EQ(GetCursor(), IDC_WAIT);
        {
            cWaitCursor inner;
            EXPECT_EQ(GetCursor(), IDC_WAIT);
        }
        EXPECT_EQ(GetCursor(), IDC_WAIT);
    }
    EXPECT_EQ(GetCursor(), IDC_IBEAM);
}

TEST_F(WaitCursorTest, AnExceptionPassingTheGuardRestoresTheCursor)
{
    try {
        cWaitCursor guard;
        throw std::runtime_error("long work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(GetCursor(), IDC_IBEAM);
}

TEST_F(WaitCursorTest, WithoutAnOwnerAGuardShowsAndRestoresNothing)
{
    SetWaitCursorOwner(nullptr);
    {
        cWaitCursor guard;
        EXPECT_EQ(GetCursor(), IDC_IBEAM);
        // A cursor set while the guard lives must survive its end, which shows that the guard
        // restores nothing.
        SetCursor(LoadCursor(0, IDC_CROSS));
    }
    EXPECT_EQ(GetCursor(), IDC_CROSS);
}

}  // namespace
