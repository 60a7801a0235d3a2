/*
 * Checks profiles against real files in a test directory and the system profile against the
 * international settings. The file tests write raw bytes, act through cProfile and compare either
 * the values read back or the exact bytes left in the file. Two tests change state that outlives
 * them, an environment variable and the settings, and put it back at their end.
 */
#include "platform/kssclutl/Profile.h"

#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// SetUp points profile_ at a path with a directory, so these tests stay clear of the user's own
// profile directory, and the file does not exist until a test writes it.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { profile_.SetFileName(path_.c_str()); }

    void WriteFile(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string FileBytes() const
    {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::optional<std::string> Read(const char* section, const char* key) const
    {
        cString value;
        if (!profile_.ReadString(section, key, value))
            return std::nullopt;
        return value.Bytes();
    }

    // Has to be declared before path_, whose initializer calls it: members are built in the order
    // of declaration.
    cTestDirectory dir_;
    std::string path_ = (dir_.path() / "KSWIN.INI").string();
    cProfile profile_;
};

TEST_F(ProfileTest, DamagedFilesAreReadAsFarAsTheyCanBe)
{
    // Far longer than the 8192-byte buffer of the reader, so the line is put together from several
    // reads.
    const std::string overlong(100000, 'v');
    // The s suffix at the end makes the last literal a std::string of full length; as a plain
    // literal it would end at the NUL in "a\0b". The breaks mix LF and CRLF on purpose.
    WriteFile("garbage line without equals\n"
              "; NetworkID=commented out\n"
              "  [ Kestrel ]  trailing junk\r\n"
              "NetworkID = ABC  \n"
              "Units=1\n"
              "=no key\n"
              "[broken header\n"
              "DefaultFont=Arial,10\n"
              "Long=" + overlong + "\n"
              "Nul=a\0b\n"
              "[Other]\n"
              "Units=7\n"
              "[kestrel]\n"
              "Units=9\n"
              "MRUFile1=/x/y.ksd"s);  // no final line break
    // "Units" occurs in three sections. Kestrel must answer 1 from its first section, not 9 from
    // the later "[kestrel]", and MRUFile1 is not found since it stands only in that later one.
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"Kestrel", "NetworkID", "ABC"},
        {"KESTREL", "units", "1"},               // names match without regard to case
        {"Kestrel", "DefaultFont", "Arial,10"},  // the broken header is skipped
        {"Kestrel", "Long", overlong},
        {"Kestrel", "Nul", "a"},
        {"Other", "Units", "7"},
        {"Kestrel", "MRUFile1", std::nullopt},  // only in a second section of the name
        {"Kestrel", "", std::nullopt},
        {"Missing", "Units", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(Read(c.section, c.key), c.value);
    }
    // A second object over the file sees what was written since.
    cProfile other;
    other.SetFileName(path_.c_str());
    // The write goes through one object and the read through another that was set up before it,
    // which would fail if either kept the file's contents. The names also differ in case.
    ASSERT_NE(profile_.WriteString("Other", "MRUFile1", "/x/y.ksd"), 0);
    cString value;
    EXPECT_EQ(other.ReadString("other", "mrufile1", value), 1);
    EXPECT_EQ(value, "/x/y.ksd");

    WriteFile("[A]\nk=v");  // a last line without a line break
    EXPECT_EQ(Read("A", "k"), "v");
}

TEST_F(ProfileTest, MissingKeysLeaveTheValueAloneAndNumbersReadTheirLeadingDigits)
{
    WriteFile("[Kestrel]\nUnits=12abc\nGrid=none\nNeg=-40\nHuge=99999999999\n");
    cString value("kept");
    EXPECT_EQ(profile_.ReadString("Kestrel", "Absent", value), 0);
    EXPECT_EQ(value, "kept");

    struct Case {
        const char* key;
        uint16_t found;
        int32_t value;
    } cases[] = {{"Units", 1, 12}, {"Grid", 1, 0}, {"Neg", 1, -40}, {"Huge", 1, INT32_MAX}, {"Absent", 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Starts at 5 so that the "Absent" case can show the value was left alone, while "Grid"
        // must overwrite it with 0.
        int32_t number = 5;
        EXPECT_EQ(profile_.ReadInt("Kestrel", c.key, number), c.found);
        EXPECT_EQ(number, c.value);
    }
    fs::remove(path_);
    EXPECT_EQ(Read("Kestrel", "Units"), std::nullopt);  // no file: nothing there
}

TEST_F(ProfileTest, WritesChangeOnlyTheirLineAndKeepTheRest)
{
    WriteFile("junk\n[Kestrel]\nMRUFile1=/a.ksd\nUnits=0\n\n[Other]\nX=1");
    // The key is given as "units", yet the file keeps its own spelling "Units". The last line
    // still has no break afterwards.
    ASSERT_NE(profile_.WriteNumber("Kestrel", "units", 1), 0);
    EXPECT_EQ(FileBytes(), "junk\n[Kestrel]\nMRUFile1=/a.ksd\nUnits=1\n\n[Other]\nX=1");

    // The new key goes above the blank line that separates the two sections.
    ASSERT_NE(profile_.WriteString("Kestrel", "DefaultPath", "/home/u"), 0);
    EXPECT_EQ(FileBytes(), "junk\n[Kestrel]\nMRUFile1=/a.ksd\nUnits=1\nDefaultPath=/home/u\n\n[Other]\nX=1");

    // "X=1" had no line break; it gets one before the new section is added, and the added lines
    // end with breaks too.
    ASSERT_NE(profile_.WriteString("New", "Key", "v"), 0);
    EXPECT_EQ(FileBytes(), "junk\n[Kestrel]\nMRUFile1=/a.ksd\nUnits=1\nDefaultPath=/home/u\n\n[Other]\nX=1\n"
                           "[New]\nKey=v\n");

    ASSERT_NE(profile_.RemoveKey("KESTREL", "MRUFile1"), 0);
    EXPECT_EQ(profile_.RemoveKey("Kestrel", "MRUFile1"), 0);  // gone already
    EXPECT_EQ(Read("Kestrel", "MRUFile1"), std::nullopt);
    EXPECT_EQ(Read("Other", "X"), "1");
    // The section has lost a key but keeps its header, so a further key can still be added to it.
    EXPECT_EQ(profile_.WriteNumber("Kestrel", "Snap", -3), 1);
    EXPECT_EQ(Read("Kestrel", "Snap"), "-3");
}

TEST_F(ProfileTest, WritesFollowTheFilesLineBreaksAndCannotAddLines)
{
    WriteFile("[Kestrel]\r\nUnits=0\r\n");
    // Each CR and LF turns into a blank, hence the two blanks on either side of "[Evil]". The
    // added line itself ends in CRLF like the rest of the file.
    ASSERT_NE(profile_.WriteString("Kestrel", "NetworkID", "line one\r\n[Evil]\r\nx=1"), 0);
    EXPECT_EQ(FileBytes(), "[Kestrel]\r\nUnits=0\r\nNetworkID=line one  [Evil]  x=1\r\n");
    EXPECT_EQ(Read("Evil", "x"), std::nullopt);

    // Names that would read back differently: "a=b" splits at the equals sign, "Kes]trel" closes
    // its header early, "[k" looks like a header, and outer blanks are trimmed. The byte
    // comparison after the loop shows that refused writes change nothing.
    const char* refused[][2] = {{"Kestrel", "a=b"}, {"Kes]trel", "k"}, {"Kestrel", "[k"}, {"Kestrel", ""},
                                {"", "k"},         {"Kestrel", " k"}, {"Kestrel", "k\n"}};
    for (const auto& names : refused) {
        SCOPED_TRACE(std::string(names[0]) + "/" + names[1]);
        EXPECT_EQ(profile_.WriteString(names[0], names[1], "v"), 0);
    }
    EXPECT_EQ(FileBytes(), "[Kestrel]\r\nUnits=0\r\nNetworkID=line one  [Evil]  x=1\r\n");
}

TEST_F(ProfileTest, ABareNameLivesInTheProfileDirectory)
{
    const fs::path config = dir_.path() / "config";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied because the text getenv points to may change once setenv is called.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    cProfile ini;
    ini.SetFileName("KSWIN.INI");
    EXPECT_EQ(ini.GetFilePath().Bytes(), (config / "kestrel" / "KSWIN.INI").string());
    ASSERT_NE(ini.WriteString("Kestrel", "Units", "1"), 0);  // makes the directory
    EXPECT_TRUE(fs::exists(config / "kestrel" / "KSWIN.INI"));
    // A newly made file gets mode 0600, so others cannot read it.
    EXPECT_EQ((fs::status(config / "kestrel" / "KSWIN.INI").permissions() & fs::perms::others_read),
              fs::perms::none);

    // An unset variable is removed again, not set to an empty text.
    if (saved)
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(SystemProfile, AnswersTheInternationalKeysAndThePlatformsEntriesButNeverWrites)
{
    // The reference reaches the settings the profile reads, so the later change to kMeasureUS
    // shows up in the next ReadInt.
    UtilIntlSettings& intl = *UtilGetIntlSettings();
    intl.measure = kMeasureMetric;
    intl.date.order = kDateDayMonthYear;
    intl.date.separator.Set(".");
    intl.number.decimals = 3;
    cProfile system(kProfileSystem);
    // Neither 0 nor 1, so the 0 expected below must have come from ReadInt.
    int32_t measure = -1;
    EXPECT_EQ(system.ReadInt("intl", "iMeasure", measure), 1);
    EXPECT_EQ(measure, 0);
    intl.measure = kMeasureUS;
    EXPECT_EQ(system.ReadInt("INTL", "iMeasure", measure), 1);
    EXPECT_EQ(measure, 1);
    cString text;
    EXPECT_EQ(system.ReadString("intl", "sDate", text), 1);
    EXPECT_EQ(text, ".");
    int32_t number = 0;
    EXPECT_EQ(system.ReadInt("intl", "iDate", number), 1);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(system.ReadInt("intl", "iDigits", number), 1);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(system.ReadString("intl", "sCountry", text), 0);

    cProfile::SetSystemEntry("devices", "Office Laser", "PSCRIPT,FILE:");
    EXPECT_EQ(system.ReadString("Devices", "office laser", text), 1);
    EXPECT_EQ(text, "PSCRIPT,FILE:");
    // A null value removes the entry, after which the same look-up answers 0.
    cProfile::SetSystemEntry("devices", "Office Laser", nullptr);
    EXPECT_EQ(system.ReadString("devices", "Office Laser", text), 0);

    EXPECT_EQ(system.WriteString("sounds", "Credits", "x.wav"), 0);
    EXPECT_EQ(system.ReadString("sounds", "Credits", text), 0);
    // The settings are shared beyond this test, so the values assigned above must not stay behind.
    UtilResetIntlSettings();
}

}  // namespace
