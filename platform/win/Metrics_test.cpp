// System metrics and their overrides.
#include "platform/win/Metrics.h"

#include "platform/win/Constants.h"

#include <gtest/gtest.h>

TEST(Metrics, AnOverrideAnswersUntilTakenAway)
{
    const int32_t screen = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_GT(screen, 0);
    SetSystemMetric(SM_CXSCREEN, 640);
    SetSystemMetric(SM_CYSCREEN, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    SetSystemMetric(SM_CXSCREEN, -1);
    SetSystemMetric(SM_CYSCREEN, -1);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen);
}
