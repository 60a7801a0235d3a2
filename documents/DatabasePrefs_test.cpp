// The preferences dialog's view of the open database: the form layouts by
// name and number, and the start layout of the logged-in user's own entry.
#include "documents/DatabasePrefs.h"

#include "documents/DatabaseTesting.h"

#include <gtest/gtest.h>

namespace dbtest {
namespace {

using DatabasePrefs = DatabaseTest;

TEST_F(DatabasePrefs, OnlyTheLoggedInUsersStartLayoutIsReadAndWrittenTheRestOfTheEntryKept)
{
    MakeDatabase("club", {"Name"},
                 {{"ADA", "SECRET", enginetest::kEveryRight}, {"BOB", "PW", enginetest::kEveryRight}},
                 {{"ADA", 7}, {"BOB", 9}});
    UseLoginDefaults("bob", "wrong");
    LoginAnswers answers;
    answers.Ok("ada", "secret");
    answers.Arm();
    cDatabaseDoc doc(app.get());
    ASSERT_EQ(doc.OpenExisting(PathOf("club.kdb").c_str()), 1);
    EXPECT_EQ(doc.GetSettingsUser(), "ADA");

    std::unique_ptr<cPrefsDatabase> prefs = doc.NewPrefsDatabase();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->ReadStartLayout(), 7);
    prefs->WriteStartLayout(0x0103);
    EXPECT_EQ(prefs->ReadStartLayout(), 0x0103);

    cNamedBlock block(kBlockUserSettings, *doc.GetSession());
    const std::vector<uint8_t> ada = ReadNamedBlockEntry("ADA", 0, block);
    const std::vector<uint8_t> bob = ReadNamedBlockEntry("BOB", 0, block);
    EXPECT_EQ(ada[kUserSettingsLayoutAt] | ada[kUserSettingsLayoutAt + 1] << 8, 0x0103);
    EXPECT_EQ(bob[kUserSettingsLayoutAt] | bob[kUserSettingsLayoutAt + 1] << 8, 9) << "another user's entry";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ada[2])), "ADA") << "the key stays";
}

TEST_F(DatabasePrefs, LayoutsAreFoundByNameAndNumber)
{
    MakeDatabase("forms", {"Name"});
    cDatabaseDoc doc(app.get());
    ASSERT_EQ(doc.OpenExisting(PathOf("forms.kdb").c_str()), 1);
    std::unique_ptr<cPrefsDatabase> prefs = doc.NewPrefsDatabase();
    const std::string first = cString(kStringDefaultLayoutName, GetAppResourceModule()).Bytes();
    const std::vector<cString> layouts = prefs->ListFormLayouts();
    ASSERT_EQ(layouts.size(), 1u) << "the first layout the open made";
    EXPECT_EQ(layouts[0], first.c_str());
    const uint16_t id = prefs->FindFormLayoutId(first.c_str());
    EXPECT_NE(id, 0);
    EXPECT_EQ(prefs->FindFormLayoutName(id), first.c_str());
    EXPECT_EQ(prefs->FindFormLayoutId("No such form"), 0);
    EXPECT_TRUE(prefs->FindFormLayoutName(uint16_t(id + 40)).IsEmpty());
    EXPECT_EQ(cDatabaseDoc(app.get()).NewPrefsDatabase(), nullptr) << "no database, nothing to reach";
}

}  // namespace
}  // namespace dbtest
