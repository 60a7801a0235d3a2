// The profile functions over the framework's profile, in a settings
// directory of the test's own.
#include "platform/win/ProfileAccess.h"

#include "platform/kssclutl/TestDirectory.h"
#include "platform/win/Directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class ProfileAccess : public testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    cTestDirectory folder;
};

TEST_F(ProfileAccess, AValueWrittenIsReadBackAndAMissingKeyGivesTheDefault)
{
    ASSERT_EQ(WritePrivateProfileString("Kestrel", "Units", "1", "KSWIN.INI"), 1);
    ASSERT_EQ(WritePrivateProfileString("Kestrel", "DefaultPath", "/data/", "KSWIN.INI"), 1);
    EXPECT_EQ(GetPrivateProfileInt("Kestrel", "Units", 7, "KSWIN.INI"), 1);
    EXPECT_EQ(GetPrivateProfileInt("kestrel", "NoSuchKey", 7, "KSWIN.INI"), 7);
    char buffer[5];
    EXPECT_EQ(GetPrivateProfileString("Kestrel", "DefaultPath", "", buffer, sizeof buffer, "KSWIN.INI"), 4);
    EXPECT_STREQ(buffer, "/dat") << "cut to the buffer with its zero";
    EXPECT_EQ(GetPrivateProfileString("Kestrel", "Missing", "none", buffer, sizeof buffer, "KSWIN.INI"), 4);
    EXPECT_STREQ(buffer, "none");
    EXPECT_EQ(WritePrivateProfileString("Kestrel", "Units", nullptr, "KSWIN.INI"), 1);
    EXPECT_EQ(GetPrivateProfileInt("Kestrel", "Units", 7, "KSWIN.INI"), 7);
}

TEST_F(ProfileAccess, TheWindowsDirectoryIsWhereABareProfileNameLives)
{
    WritePrivateProfileString("Kestrel", "ShowGrid", "1", "KSWIN.INI");
    char directory[256];
    ASSERT_GT(GetWindowsDirectory(directory, sizeof directory), 0);
    std::string path = directory;
    if (path.back() != '/')
        path += '/';
    EXPECT_TRUE(std::filesystem::exists(path + "KSWIN.INI")) << path;
}

TEST_F(ProfileAccess, TheSystemProfileIsNeverWritten)
{
    EXPECT_EQ(WriteProfileString("windows", "load", "x"), 1);
    char buffer[8];
    GetProfileString("windows", "load", "none", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "none");
}

}  // namespace
