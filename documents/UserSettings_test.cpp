// The user's settings over a real database: the saved form layouts by name
// and number, and the start layout read from and written into the entry of
// the user the settings were made for, and no other user's.
#include "documents/UserSettings.h"

#include "documents/Constants.h"
#include "documents/DocumentsTesting.h"
#include "engine/Constants.h"
#include "platform/ksutil/LittleEndian.h"
#include "engine/NamedBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using documentstest::DocumentsTest;
using Bytes = std::vector<uint8_t>;

// A byte of the entry the preferences never touch.
constexpr size_t kOtherByte = 30;

class UserSettingsTest : public DocumentsTest {
protected:
    void StoreEntry(const std::string& user, uint16_t layout, uint8_t other)
    {
        cNamedBlock block(kBlockUserSettings, *session);
        Bytes entry = ReadNamedBlockEntry(user, 1, block);
        PutWordAt(entry.data(), kUserSettingsLayoutAt, layout);
        entry[kOtherByte] = other;
        WriteNamedBlockEntry(entry, block);
    }
    Bytes Entry(const std::string& user)
    {
        cNamedBlock block(kBlockUserSettings, *session);
        return ReadNamedBlockEntry(user, 0, block);
    }
    uint16_t LayoutOf(const std::string& user) { return WordAt(Entry(user).data(), kUserSettingsLayoutAt); }
};

TEST_F(UserSettingsTest, FormLayoutsAreListedSortedAndFoundByNameAndNumber)
{
    for (const char* name : {"Orders", "Customers", "Invoices"})
        ASSERT_EQ(documentstest::StoreCatalogEntry(*session, eng::catalogkind::kFormLayout, name), 0);
    ASSERT_EQ(documentstest::StoreCatalogEntry(*session, eng::catalogkind::kColumnarReport, "Monthly"), 0);
    cUserSettings settings(*session, "ADA");
    std::vector<std::string> names;
    for (const cString& name : settings.ListFormLayouts())
        names.push_back(name.Bytes());
    EXPECT_EQ(names, (std::vector<std::string>{"Customers", "Invoices", "Orders"}));
    const uint16_t invoices = settings.FindFormLayoutId("Invoices");
    EXPECT_NE(invoices, 0);
    EXPECT_EQ(settings.FindFormLayoutName(invoices).Bytes(), "Invoices");
    EXPECT_EQ(settings.FindFormLayoutId("Monthly"), 0);
    EXPECT_EQ(settings.FindFormLayoutName(900).Bytes(), "");
}

// The entry read and written is the one of the user the settings were made
// for; the rest of that entry and the other users' entries stay as stored.
TEST_F(UserSettingsTest, TheStartLayoutIsThatOfTheOwnUserOnly)
{
    struct Case {
        const char* name;
        const char* user;
        uint16_t before;
    };
    for (const Case& c : {Case{"a user with an entry", "ADA", 3}, Case{"a user without one", "CAROL", 0}}) {
        SCOPED_TRACE(c.name);
        StoreEntry("ADA", 3, 0x77);
        StoreEntry("BOB", 5, 0x55);
        cUserSettings settings(*session, c.user);
        EXPECT_EQ(settings.ReadStartLayout(), c.before);
        settings.WriteStartLayout(7);
        EXPECT_EQ(LayoutOf(c.user), 7);
        EXPECT_EQ(Entry(c.user)[kOtherByte], c.before ? 0x77 : 0);
        EXPECT_EQ(LayoutOf("BOB"), 5);
        EXPECT_EQ(Entry("BOB")[kOtherByte], 0x55);
        if (std::string(c.user) != "ADA") {
            EXPECT_EQ(LayoutOf("ADA"), 3);
        }
    }
}

// What another session stored in the meantime is written back, not the
// block as it was when the settings were first read.
TEST_F(UserSettingsTest, TheWriteKeepsWhatWasStoredSinceTheRead)
{
    StoreEntry("ADA", 3, 0x77);
    cUserSettings settings(*session, "ADA");
    EXPECT_EQ(settings.ReadStartLayout(), 3);
    StoreEntry("BOB", 5, 0x55);
    StoreEntry("ADA", 3, 0x66);
    settings.WriteStartLayout(8);
    EXPECT_EQ(LayoutOf("ADA"), 8);
    EXPECT_EQ(Entry("ADA")[kOtherByte], 0x66);
    EXPECT_EQ(LayoutOf("BOB"), 5);
}

}  // namespace
