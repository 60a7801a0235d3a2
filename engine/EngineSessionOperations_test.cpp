/*
 * Runs the session's file name, database texts, stored items and user lists against the engine,
 * through databases that the fixture creates or opens. Output variables mostly start with a wrong
 * value such as "stale" or 9, so that a call which leaves them untouched fails the check.
 */
#include "engine/EngineSession.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/SessionTestFixture.h"
#include "engine/StringList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using enginetest::SessionTest;
using enginetest::TextsOf;

TEST_F(SessionTest, TheDatabaseFileNameIsThePathWithoutItsDirectory)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:SALES.KDB", "SALES.KDB"},
        {"C:\\DATA\\SALES.KDB", "SALES.KDB"},
        {"/home/ada/data/sales.kdb", "sales.kdb"},
        {"sales.kdb", "sales.kdb"},
    };
    for (const auto& c : cases) {
        // The session is only constructed, never opened: the name comes from its path alone, so no
        // such file has to exist.
        cEngineSession session(c.path);
        cString name("stale");
        EXPECT_EQ(session.GetDatabaseFileName(name).Bytes(), c.name) << c.path;
    }
}

TEST_F(SessionTest, TheTextsOfTheDatabaseAreKeptAndChecked)
{
    auto session = CreateDatabase("texts.kdb");
    session->SetTextPair(cString("Sales"), cString("2024"));
    cString first;
    cString second;
    session->GetTextPair(first, second);
    EXPECT_EQ(first.Bytes(), "Sales");
    EXPECT_EQ(second.Bytes(), "2024");
    // A first text of 40 characters is more than the engine accepts, and SetTextPair turns that
    // status into an exception.
    EXPECT_THROW(session->SetTextPair(cString(std::string(40, 'x')), cString()), cEngineError);

    cString date;
    cString time;
    session->GetDatabaseTexts(date, time);
    EXPECT_FALSE(date.IsEmpty());
    EXPECT_EQ(time.Length(), 5);

    // The protection text is never handed back; its attribute word is.
    const uint32_t attributes = 0x80000001u;
    EXPECT_EQ(session->SetKeyedText(cString("secret"), &attributes), 0);
    cString keyed("stale");
    uint32_t read = 0;
    session->GetKeyedText(keyed, &read);
    EXPECT_TRUE(keyed.IsEmpty());
    EXPECT_EQ(read, attributes);
}

TEST_F(SessionTest, StoredTextItemsComeBackAsTheyWereWritten)
{
    auto session = CreateDatabase("items.kdb", {{"Amount", eng::fieldtype::kNumber}});
    cString stored;
    uint8_t flag = 9;
    EXPECT_EQ(session->ReadTextItemIntoBuffer("Amount * 2", stored, &flag), 0);
    EXPECT_EQ(flag, 0);
    // The first zero byte sits exactly at Length(), so the stored form has no zero inside it and
    // the terminator the engine counts was left out.
    EXPECT_EQ(std::strchr(stored.Text(), 0), stored.Text() + stored.Length());
    EXPECT_NE(stored.Bytes(), "Amount * 2");

    cString editable("stale");
    eng::Status status = 1;
    uint16_t length = 0;
    // The stored form from the first read is the input here, so the text makes the full round
    // trip.
    session->ReadTextItemWithLength(editable, &status, &length, stored.Text());
    EXPECT_EQ(editable.Bytes(), "Amount * 2");
    EXPECT_EQ(status, 0);
    // "Amount * 2" has 10 characters: this length leaves the terminator out, while the one inside
    // ReadTextItemIntoBuffer counts it.
    EXPECT_EQ(length, 10);
    EXPECT_EQ(session->GetTextItemFlag("Amount * 2"), 0);
    EXPECT_EQ(session->GetItemFlags(session->GetDatabase()->GetFieldIdAt(0)), 0);
    EXPECT_THROW(session->GetItemFlags(999), cEngineError);
}

TEST_F(SessionTest, AFailedTextItemReadStoresItsStatusThenThrows)
{
    // Never opened, so the engine refuses each read below.
    cEngineSession closed(PathOf("closed.kdb").c_str());
    cString text("stale");
    eng::Status status = 0;
    EXPECT_THROW(closed.ReadTextItem(text, &status, "x"), cEngineFatalError);
    EXPECT_EQ(status, eng::status::kFatal);
    EXPECT_TRUE(text.IsEmpty());
    // The unchecked read of a stored form leaves an empty text.
    EXPECT_EQ(closed.ReadTextItemIntoBuffer("x", text, nullptr), 0);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(SessionTest, UserListsComeBackSorted)
{
    auto session = CreateDatabase("users.kdb");
    // A created database starts in exclusive use, which has to end before the other sessions can
    // open it.
    session->EndExclusiveUse();
    std::vector<std::unique_ptr<cEngineSession>> others;
    // Opened in reverse alphabetical order, so that a list in order of opening would fail. The
    // sessions stay in `others` because a destroyed one would no longer be a user.
    for (const char* station : {"ZOE", "ADA"}) {
        eng::EngSetNetworkId(station);
        others.push_back(OpenDatabase("users.kdb"));
    }
    eng::EngSetNetworkId("");
    uint16_t count = 0;
    const auto list = TextsOf(*session->GetUserList(0, &count));
    // Two, not three: the session that created the database is not among the names.
    EXPECT_EQ(count, 2);
    ASSERT_EQ(list.size(), 2u);
    // rfind with position 0 matches only at the start, so an entry may carry more text after the
    // station name.
    EXPECT_EQ(list[0].rfind("ADA", 0), 0u) << list[0];
    EXPECT_EQ(list[1].rfind("ZOE", 0), 0u) << list[1];
    cString holder;
    EXPECT_FALSE(session->GetLockHolderName(holder).IsEmpty());
}

}  // namespace
