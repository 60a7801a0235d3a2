/*
 * Checks the settings object against a real INI file in a temporary directory, with a fake secret
 * store and the program's own resource library. The fixture points the configuration and data
 * directories into that directory; a test then either writes an INI text first or leaves the file
 * out, opens the settings, and compares the fields and the bytes of the file. Opening a second
 * object over the same file shows what a write really kept. The conversions at the end are static
 * and need no fixture.
 */
#include "core/Preferences.h"

#include "core/IniProfile.h"
#include "platform/ksscl/Application.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/Profile.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/kssclutl/ResourceLibrary.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// The last part is also the file name in IniPath, and the directory is the one given to program_,
// so a change here concerns all three.
const char* const kProgram = "/opt/kestrel/bin/KSWIN";

// Uses EXPECT because ASSERT works only in functions returning void; after a failed load the
// message is reported and the null pointer goes on to the caller.
std::unique_ptr<cResourceLibrary> ProgramResources()
{
    std::string error;
    auto library = cResourceLibrary::Load("KSWinRes.dll", error);
    EXPECT_TRUE(library) << error;
    return library;
}

class PreferencesTest : public testing::Test {
protected:
    PreferencesTest()
    {
        // The members, profile_ among them, are built before this body runs, so the tests need the
        // profile to look up its directory when used, not when constructed.
        setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_.path() / "data").c_str(), 1);
        // A fixed measurement setting gives inches whatever the machine is set to.
        cProfile::SetSystemEntry("intl", "iMeasure", "1");
    }
    ~PreferencesTest() override
    {
        // The environment and the system entry belong to the whole process and would otherwise
        // reach the next test. dir_ still exists here, as members go after this body.
        cProfile::SetSystemEntry("intl", "iMeasure", nullptr);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    // The user's data folder, where a new file's DefaultPath points.
    fs::path DataFolder() const { return dir_.path() / "data" / "kestrel"; }

    fs::path IniPath() const { return dir_.path() / "kestrel" / "KSWIN.INI"; }
    // Reads in binary so that line ends and the inverted password bytes compare unchanged. A
    // missing file gives an empty text.
    std::string IniText() const
    {
        std::ifstream in(IniPath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void WriteIni(const std::string& text) const
    {
        fs::create_directories(IniPath().parent_path());
        std::ofstream(IniPath(), std::ios::binary) << text;
    }
    // The constructor reads an existing file and creates a missing one, so calling WriteIni before
    // this decides which of the two a test exercises.
    std::unique_ptr<cPreferences> Open() { return std::make_unique<cPreferences>(&profile_, &application_); }

    cTestDirectory dir_;
    testkit::FakeSecretStore secrets_;
    cMemoryModule program_{"/opt/kestrel/bin"};
    std::unique_ptr<cResourceLibrary> resources_ = ProgramResources();
    // Takes pointers to program_ and resources_, so it must be declared after them; it is then
    // also destroyed before them.
    cApplication application_{&program_, resources_.get()};
    cIniProfile profile_{kProgram};
};

TEST_F(PreferencesTest, ANewIniFileHoldsExactlyTheDefaultsRecordInKeyOrder)
{
    auto preferences = Open();
    // The whole text is compared, which fixes the order of the keys too. The window keys are
    // absent because the width is still 0, and DefaultPassword because it is never written to the
    // file.
    EXPECT_EQ(IniText(),
              "[Kestrel]\n"
              "NetworkID=\n"
              "MaximizeOnStartup=0\n"
              "ShowStatusBar=1\n"
              "FieldSortOrder=0\n"
              "DOSAccelerators=0\n"
              "Units=0\n"
              "DefaultFont=Arial,10,0\n"
              "DefaultPath=" + DataFolder().string() + "/\n"
              "DefaultUserID=\n"
              "DivisionsPerUnit=8\n"
              "SnapToGrid=1\n"
              "SnapToFontHeight=0\n"
              "ShowGrid=0\n"
              "ShowRulers=1\n");
    EXPECT_EQ(preferences->ShowStatusBar, 1);
    EXPECT_EQ(preferences->DivisionsPerUnit, 8);
    EXPECT_EQ(preferences->ShowRulers, 1);
    cFont font;
    preferences->GetDefaultFont(font);
    // 10 points at 96 pixels per inch are 10 * 96 / 72 + 0.5 = 13.83, cut to 13.
    EXPECT_EQ(font, cFont("Arial", 13, 0));
    cString password;
    preferences->GetDefaultPassword(password);
    EXPECT_TRUE(password.IsEmpty());
    EXPECT_FALSE(secrets_.Get("DefaultPassword", password)) << "an empty password needs no entry";
}

TEST_F(PreferencesTest, TheMeasurementSettingChoosesTheUnitsOfANewFile)
{
    struct Case {
        const char* measure;
        int16_t units;
    };
    // Only a measure of 0 means centimetres (Units 1); 2 shows that other values fall to inches.
    for (const Case& c : {Case{"0", 1}, Case{"1", 0}, Case{"2", 0}}) {
        // Without this the second round would read the Units written by the first and never
        // consult the measurement setting.
        fs::remove(IniPath());
        cProfile::SetSystemEntry("intl", "iMeasure", c.measure);
        EXPECT_EQ(Open()->Units, c.units) << c.measure;
        EXPECT_NE(IniText().find("Units=" + std::to_string(c.units) + "\n"), std::string::npos) << c.measure;
    }
}

TEST_F(PreferencesTest, EverySettingSurvivesAWriteAndARead)
{
    auto preferences = Open();
    preferences->SetNetworkID("desk 4");
    preferences->SetDefaultUserID("ada");
    preferences->SetDefaultPassword("s3cret=;[x]");
    preferences->SetDefaultFont(cFont("Courier New", 16, 3));
    preferences->SetDefaultPath(cFilePath(dir_.path().c_str(), kPathDirectory));
    // Each field gets its own number, from 2 for MaximizeOnStartup to 10 for ShowGrid, so two keys
    // mixed up in the table would show. The values need not be sensible ones: Read checks only
    // DivisionsPerUnit, which gets 7 here.
    int16_t value = 2;
    for (int16_t* field : {&preferences->MaximizeOnStartup, &preferences->ShowStatusBar, &preferences->FieldSortOrder,
                           &preferences->Units, &preferences->DOSAccelerators, &preferences->DivisionsPerUnit,
                           &preferences->SnapToGrid, &preferences->SnapToFontHeight, &preferences->ShowGrid,
                           &preferences->ShowRulers})
        *field = value++;
    // Replaces the 11 from the loop, to show that a sign survives the way through text.
    preferences->ShowRulers = -1;
    preferences->Write();

    auto again = Open();
    cString text;
    again->GetNetworkID(text);
    EXPECT_EQ(text.Bytes(), "desk 4");
    again->GetDefaultUserID(text);
    EXPECT_EQ(text.Bytes(), "ada");
    again->GetDefaultPassword(text);
    EXPECT_EQ(text.Bytes(), "s3cret=;[x]");
    cFont font;
    again->GetDefaultFont(font);
    EXPECT_EQ(font, cFont("Courier New", 16, 3));
    cFilePath path;
    again->GetDefaultPath(path);
    EXPECT_EQ(path.GetText().Bytes(), dir_.path().string() + "/");
    EXPECT_EQ(again->MaximizeOnStartup, 2);
    EXPECT_EQ(again->DOSAccelerators, 6);
    EXPECT_EQ(again->Units, 5);
    EXPECT_EQ(again->ShowGrid, 10);
    EXPECT_EQ(again->ShowRulers, -1);
    // The file keeps points: 16 pixels give 16 * 72 / 96 + 0.5 = 12.5, cut to 12, and reading
    // turns 12 points back into 16 pixels.
    EXPECT_NE(IniText().find("DefaultFont=Courier New,12,3\n"), std::string::npos);
    EXPECT_NE(IniText().find("ShowRulers=-1\n"), std::string::npos);
    // Neither the password nor its key may appear in the file; the value read back above came from
    // the store.
    EXPECT_EQ(IniText().find("s3cret"), std::string::npos);
    EXPECT_EQ(IniText().find("DefaultPassword"), std::string::npos);
}

TEST_F(PreferencesTest, AnInvertedPasswordInTheFileMovesToTheSecretStoreAtTheNextWrite)
{
    // The bytes are "abc" with every bit inverted: 'a' is 0x61, its inverse 0x9E. The keys on
    // either side are not settings and must outlive the write.
    const std::string before = "[Kestrel]\nMRUFile1=/data/sales.kdb\nDefaultPassword=\x9E\x9D\x9C\n"
                               "DefaultLabelType=Avery 5160\n";
    WriteIni(before);
    auto preferences = Open();
    cString password;
    preferences->GetDefaultPassword(password);
    EXPECT_EQ(password.Bytes(), "abc");
    EXPECT_EQ(IniText(), before) << "reading writes nothing";

    preferences->Write();
    ASSERT_TRUE(secrets_.Get("DefaultPassword", password));
    EXPECT_EQ(password.Bytes(), "abc");
    const std::string after = IniText();
    EXPECT_EQ(after.find("DefaultPassword"), std::string::npos);
    // rfind from position 0 can match only at the start, so this is a prefix test. The foreign
    // keys keep their order, the password line between them is gone, and the keys new to the file
    // follow them.
    EXPECT_EQ(after.rfind("[Kestrel]\nMRUFile1=/data/sales.kdb\nDefaultLabelType=Avery 5160\nNetworkID=\n", 0), 0u)
        << after;
}

TEST_F(PreferencesTest, TheKeyStaysInTheFileWhenTheStoreCannotKeepThePassword)
{
    // Get finds nothing even after Set, so Write's check that the store holds the non-empty
    // password fails both times and RemoveKey is not reached. Removing the key anyway would lose
    // the only copy.
    class Refusing : public cSecretStore {
    public:
        bool Get(const char*, cString&) const override { return false; }
        void Set(const char*, const char*) override {}
        void Remove(const char*) override {}
    } refusing;
    // Declared after refusing and so destroyed before it, which keeps the store object alive as
    // long as the replacement.
    const cReplacement store(SetSecretStore, &refusing);
    WriteIni("[Kestrel]\nDefaultPassword=\x9E\x9D\x9C\n");
    Open()->Write();
    EXPECT_NE(IniText().find("DefaultPassword=\x9E\x9D\x9C\n"), std::string::npos);
}

// Read asks the store first and looks at the file only when the store has no entry, so the "abc"
// in the file is not used.
TEST_F(PreferencesTest, TheStoredPasswordWinsOverTheFile)
{
    secrets_.Set("DefaultPassword", "kept");
    WriteIni("[Kestrel]\nDefaultPassword=\x9E\x9D\x9C\n");
    cString password;
    Open()->GetDefaultPassword(password);
    EXPECT_EQ(password.Bytes(), "kept");
}

TEST_F(PreferencesTest, MissingKeysTakeTheDefaultsAndTheFileIsNotTouched)
{
    const std::string before = "[Kestrel]\nNetworkID=node7\nShowStatusBar=0\nDefaultFont=Times New Roman,12,1\n";
    WriteIni(before);
    auto preferences = Open();
    cString id;
    preferences->GetNetworkID(id);
    EXPECT_EQ(id.Bytes(), "node7");
    EXPECT_EQ(preferences->ShowStatusBar, 0);
    EXPECT_EQ(preferences->DOSAccelerators, 0);
    // This and the 8 divisions come from the defaults record, as the file names neither key.
    EXPECT_EQ(preferences->SnapToGrid, 1);
    EXPECT_EQ(preferences->DivisionsPerUnit, 8);
    cFont font;
    preferences->GetDefaultFont(font);
    // 12 points are 12 * 96 / 72 + 0.5 = 16.5, cut to 16.
    EXPECT_EQ(font, cFont("Times New Roman", 16, 1));
    cFilePath path;
    preferences->GetDefaultPath(path);
    EXPECT_EQ(path.GetText().Bytes(), DataFolder().string() + "/");
    EXPECT_EQ(IniText(), before);
}

TEST_F(PreferencesTest, GridDivisionsBelowOneTakeTheDefault)
{
    for (const char* divisions : {"0", "-4"}) {
        // Opening the stream for output truncates the file, so each round sees only its own value.
        WriteIni(std::string("[Kestrel]\nDivisionsPerUnit=") + divisions + "\n");
        EXPECT_EQ(Open()->DivisionsPerUnit, 8) << divisions;
    }
}

TEST_F(PreferencesTest, AFontTextWithoutCommasIsAllFaceName)
{
    WriteIni("[Kestrel]\nDefaultFont=Courier\n");
    cFont font;
    Open()->GetDefaultFont(font);
    EXPECT_EQ(font.GetFace().Bytes(), "Courier");
    EXPECT_EQ(font.GetPixelHeight(), 0);
    EXPECT_EQ(font.GetStyle(), 0);
}

TEST_F(PreferencesTest, TheStartDirectoryFallsBackToTheDataFolderThenTheProgramsDirectory)
{
    auto preferences = Open();
    preferences->SetDefaultPath(cFilePath(dir_.path().c_str(), kPathDirectory));
    cFilePath start;
    preferences->GetStartDirectory(start);
    EXPECT_EQ(start.GetText().Bytes(), dir_.path().string() + "/");
    // This directory is never created, so from here on the first choice fails and the fallbacks
    // are tried.
    preferences->SetDefaultPath(cFilePath((dir_.path() / "gone").c_str(), kPathDirectory));
    preferences->GetStartDirectory(start);
    EXPECT_EQ(start.GetText().Bytes(), "/opt/kestrel/bin/") << "no data folder yet";
    // Creating the folder is enough to change the answer, since the directories are tested at each
    // call and nothing is remembered.
    fs::create_directories(DataFolder());
    preferences->GetStartDirectory(start);
    EXPECT_EQ(start.GetText().Bytes(), DataFolder().string() + "/");
    cFilePath kept;
    // The fallback affects only the path handed out; the user's DefaultPath stays, ready for when
    // the directory exists again.
    preferences->GetDefaultPath(kept);
    EXPECT_EQ(kept.GetText().Bytes(), (dir_.path() / "gone").string() + "/");
}

// The main window's place goes into the file once it is known, after the
// settings of the defaults record.
TEST_F(PreferencesTest, TheMainWindowsPlaceIsKeptOnceKnown)
{
    auto preferences = Open();
    EXPECT_EQ(preferences->WindowWidth, 0);
    EXPECT_EQ(IniText().find("WindowWidth"), std::string::npos);
    // A negative left is a valid place, since a frame may reach past the screen's edge; only the
    // width tells whether the place is known.
    preferences->WindowLeft = -5;
    preferences->WindowTop = 40;
    preferences->WindowWidth = 700;
    preferences->WindowHeight = 450;
    preferences->Write();
    const std::string text = IniText();
    // The rest of the file from ShowRulers on is compared, so nothing may follow the four window
    // keys.
    EXPECT_EQ(text.substr(text.find("ShowRulers=")),
              "ShowRulers=1\nWindowLeft=-5\nWindowTop=40\nWindowWidth=700\nWindowHeight=450\n");
    auto again = Open();
    EXPECT_EQ(again->WindowLeft, -5);
    EXPECT_EQ(again->WindowTop, 40);
    EXPECT_EQ(again->WindowWidth, 700);
    EXPECT_EQ(again->WindowHeight, 450);
}

// The expected values hold at 96 pixels per inch. Adding 0.5 and cutting rounds to the nearest: 8
// points give 10.67 + 0.5, so 11, and 11 pixels give 8.25 + 0.5, so 8 again.
TEST(PreferencesConversions, PointsAndPixelsAtNinetySixPerInch)
{
    struct Case {
        int16_t points, pixels;
    };
    for (const Case& c : {Case{10, 13}, Case{12, 16}, Case{8, 11}, Case{72, 96}, Case{0, 0}})
        EXPECT_EQ(cPreferences::PointsToPixels(c.points), c.pixels) << c.points;
    for (const Case& c : {Case{10, 13}, Case{12, 16}, Case{8, 11}, Case{72, 96}, Case{0, 0}, Case{1, 1}})
        EXPECT_EQ(cPreferences::PixelsToPoints(c.pixels), c.points) << c.pixels;
}

TEST(PreferencesConversions, DirectoriesTakeTheirFullFormWithTheSeparator)
{
    struct Case {
        const char* given;
        const char* normal;
    };
    // The root must not gain a second separator, "." and ".." are resolved, and a DOS path loses
    // its drive and gets forward slashes.
    for (const Case& c : {Case{"/work/", "/work/"}, Case{"/work", "/work/"}, Case{"/", "/"},
                          Case{"/data/./old/..", "/data/"}, Case{"C:\\WORK\\", "/WORK/"}}) {
        cFilePath path(c.given, kPathDirectory);
        cPreferences::NormalizeDirectory(path);
        EXPECT_EQ(path.GetText().Bytes(), c.normal) << c.given;
    }
}

TEST(PreferencesConversions, UnscramblingInvertsEveryBit)
{
    cString text("\x9E\x9D\x9C");
    cPreferences::UnscramblePassword(text);
    EXPECT_EQ(text.Bytes(), "abc");
    // Inversion is its own opposite, so a second call scrambles again; Read must therefore apply
    // it just once, and only to a value from the file.
    cPreferences::UnscramblePassword(text);
    EXPECT_EQ(text.Bytes(), "\x9E\x9D\x9C");
}

}  // namespace
