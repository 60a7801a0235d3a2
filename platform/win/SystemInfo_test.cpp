// The system facts the start-up checks and the information box read.
#include "platform/win/SystemInfo.h"

#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <fstream>
#include <string>

TEST(SystemInfo, TheProgramFileIsTheRunningOneAndCutToTheBuffer)
{
    char path[4096];
    const uint16_t length = GetModuleFileName(path, sizeof path);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::filesystem::canonical("/proc/self/exe").string(), path);
    char shortBuffer[5];
    EXPECT_EQ(GetModuleFileName(shortBuffer, sizeof shortBuffer), length);
    // Five bytes hold four characters and the terminator, while the length answered is still that
    // of the whole path.
    EXPECT_EQ(std::string(shortBuffer), std::string(path, 4));
}

TEST(SystemInfo, MemoryAndDiskAnswersAreThoseOfARunningMachine)
{
    EXPECT_GT(GetFreeMemory(), 1u << 20);
    EXPECT_GT(GetProgramMemory(), 0u);
    EXPECT_GT(GetDiskFreeSpace("/"), 0u);
    EXPECT_GT(GetDiskFreeSpace("/no/such/directory"), 0u) << "the root's file system holds it";
    // Cutting a relative name ends at the empty string, not at the working directory. This holds
    // as long as no "relative" entry exists where the test runs.
    EXPECT_EQ(GetDiskFreeSpace("relative/name"), 0u);
    EXPECT_EQ(GetDiskFreeSpace(nullptr), 0u);
    for (uint16_t kind : {GFSR_SYSTEMRESOURCES, GFSR_GDIRESOURCES, GFSR_USERRESOURCES})
        EXPECT_EQ(GetFreeSystemResources(kind), 100u);
    EXPECT_FALSE(GetProcessorName().empty());
    EXPECT_GE(GetProcessorCount(), 1u);
    EXPECT_FALSE(GetSystemName().empty());
}

// The time is made with mktime and read back through local time as well, so the same numbers
// return in any time zone.
TEST(SystemInfo, AFileStampIsItsLastChangeInLocalTime)
{
    cTestDirectory scratch;
    const std::string file = (scratch.path() / "stamped").string();
    std::ofstream(file) << "x";
    struct tm when {};
    when.tm_year = 1994 - 1900;
    // Months count from 0 here, so 2 is March, and the stamp must say 3.
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 16;
    when.tm_min = 5;
    // -1 lets mktime work out whether summer time applied; a wrong fixed value could move the hour
    // by one.
    when.tm_isdst = -1;
    const time_t moment = mktime(&when);
    const struct utimbuf times {moment, moment};
    ASSERT_EQ(utime(file.c_str(), &times), 0);

    cFileStamp stamp;
    ASSERT_TRUE(GetFileStamp(file.c_str(), stamp));
    EXPECT_EQ(stamp.year, 1994);
    EXPECT_EQ(stamp.month, 3);
    EXPECT_EQ(stamp.day, 7);
    EXPECT_EQ(stamp.hour, 16);
    EXPECT_EQ(stamp.minute, 5);
    EXPECT_FALSE(GetFileStamp((scratch.path() / "absent").c_str(), stamp));
}
