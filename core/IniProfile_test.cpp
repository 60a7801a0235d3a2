/*
 * Checks how the INI file's name is derived from a program path, and that the file is then written
 * to and found in the settings directory. The tests that touch the disk point XDG_CONFIG_HOME at a
 * temporary directory and unset it at the end, since the environment is shared by the whole
 * process.
 */
#include "core/IniProfile.h"

#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

TEST(IniProfile, IsNamedAfterTheProgramWithoutADirectory)
{
    struct Case {
        const char* program;
        const char* ini;
    };
    for (const Case& c : {Case{"/opt/kestrel/bin/KSWIN", "KSWIN.INI"}, Case{"KSWIN.EXE", "KSWIN.INI"},
                          Case{"/usr/local/bin/kswin", "kswin.INI"}}) {
        cIniProfile profile(c.program);
        EXPECT_EQ(profile.GetFileName().Bytes(), c.ini) << c.program;
        EXPECT_EQ(profile.GetKind(), kProfilePrivate);
    }
}

TEST(IniProfile, LivesInTheUsersSettingsDirectoryAndIsFoundThere)
{
    cTestDirectory dir;
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1), 0);
    cIniProfile profile("/opt/kestrel/bin/KSWIN");
    // Constructing the profile creates no file; the first WriteString does.
    EXPECT_EQ(IniFileExists(profile), 0);
    ASSERT_EQ(profile.WriteString("Kestrel", "NetworkID", "desk 4"), 1);
    const std::filesystem::path expected = dir.path() / "kestrel" / "KSWIN.INI";
    EXPECT_EQ(profile.GetFilePath().Bytes(), expected.string());
    EXPECT_TRUE(std::filesystem::exists(expected));
    EXPECT_EQ(IniFileExists(profile), 1);
    unsetenv("XDG_CONFIG_HOME");
}

TEST(IniProfile, IsFoundUnderASettingsDirectoryOfAnyLength)
{
    cTestDirectory dir;
    // The path exceeds 400 characters, while each part stays short enough for one directory name.
    const std::filesystem::path deep = dir.path() / std::string(200, 'a') / std::string(200, 'b');
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", deep.c_str(), 1), 0);
    cIniProfile profile("KSWIN");
    ASSERT_EQ(profile.WriteString("Kestrel", "Units", "1"), 1);
    EXPECT_EQ(IniFileExists(profile), 1);
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
