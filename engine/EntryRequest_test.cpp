#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/SessionTestFixture.h"
#include "engine/StringList.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>

namespace {

using enginetest::SessionTest;
using enginetest::TextsOf;
using Data = std::array<uint8_t, eng::entries::kDataSize>;
using Strings = std::vector<std::string>;

TEST(EntryRequestRecord, ClassifiesEntryData)
{
    const struct {
        size_t at;
        uint8_t value;
        uint16_t kind;
    } cases[] = {
        {0, 0, 0xFFF2}, {12, 1, 0xFFF1}, {13, 2, 0xFFF1}, {19, 3, 3}, {5, 1, 0xFFF2},
    };
    for (const auto& c : cases) {
        Data data{};
        data[c.at] = c.value;
        EXPECT_EQ(cEngineDatabase::ClassifyEntryData(data), c.kind) << c.at;
    }
    Data both{};
    both[19] = 3;
    both[12] = 1;
    EXPECT_EQ(cEngineDatabase::ClassifyEntryData(both), 0xFFF1);
}

// ---- The operations against the engine's entries ----------------------------

using enginetest::MemberData;
using enginetest::MemberSession;

class EntryRequests : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("entries.kdb", {{"Name", eng::fieldtype::kText}, {"Salary", eng::fieldtype::kText}});
        database = session->GetDatabase();
    }

    Data Read(std::string_view name)
    {
        Data data{};
        EXPECT_EQ(database->GetEntryData(name, data), 0) << name;
        return data;
    }

    Strings Members() { return TextsOf(*database->ListEntryNames(cEngineDatabase::kAllEntries)); }

    cEngineDatabase* database = nullptr;
};

TEST_F(EntryRequests, EachOperationReachesTheEngine)
{
    ASSERT_EQ(database->BeginEntryRequests(), 0);
    // Members: made, rewritten, renamed, deleted.
    database->SetEntryData2(MemberData("", "1000000", 0), "ANN");
    EXPECT_EQ(Read("ANN")[12], 1);
    database->SetEntryData4(MemberData("", "0100000", 0), "ANN");
    EXPECT_EQ(Read("ann")[12], 0);
    EXPECT_EQ(Read("ANN")[13], 1);
    database->SetEntryData2(MemberData("", "0000001", 0), "BOB");
    database->EntryRequestOp5("BEA", "BOB");
    EXPECT_EQ(Members(), (Strings{"ANN", "BEA"}));
    database->EntryRequestOp3("ANN");
    EXPECT_EQ(Members(), (Strings{"BEA"}));
    Data gone{};
    EXPECT_NE(database->GetEntryData("ANN", gone), 0);

    // Groups: made, renamed, given a field's state, deleted.
    EXPECT_EQ(database->EntryRequestOp8("Sales staff"), 0);
    const uint8_t sales = database->FindEntryIndex("sales STAFF");
    ASSERT_NE(sales, 0);
    cString name;
    EXPECT_EQ(database->GetEntryNameAt(sales, name).Bytes(), "Sales staff");
    EXPECT_EQ(database->EntryRequestSetByte("Managers", sales), 0);
    EXPECT_EQ(database->GetEntryNameAt(sales, name).Bytes(), "Managers");
    EXPECT_EQ(database->EntryRequestOp13(sales, uint16_t(FieldAt(*session, 1)), eng::entries::kHidden), 0);
    EXPECT_EQ(database->EntryRequestOp12(sales, uint16_t(FieldAt(*session, 1))), 0);
    EXPECT_EQ(database->ReadFieldState(sales, uint16_t(FieldAt(*session, 1))), eng::entries::kHidden);
    EXPECT_EQ(database->ReadFieldState(sales, uint16_t(FieldAt(*session, 0))), eng::entries::kFull);
    EXPECT_EQ(database->EntryRequestOp8("Temps"), 0);
    const uint8_t temps = database->FindEntryIndex("Temps");
    EXPECT_EQ(database->EntryRequestOp9(temps), 0);
    EXPECT_EQ(database->FindEntryIndex("Temps"), 0);
    EXPECT_EQ(TextsOf(*database->ListIndexedEntryNames()), (Strings{"Managers"}));

    // Ending the group drops every change.
    EXPECT_EQ(database->EndEntryRequests(), 0);
    EXPECT_TRUE(Members().empty());
    EXPECT_EQ(database->HasEntries(), 0);
}

TEST_F(EntryRequests, ANameThatDoesNotFitNeverReachesTheEngine)
{
    const std::string member(21, 'M');
    const std::string group(35, 'G');
    const Data data{};
    Data read{};
    database->BeginEntryRequests();
    // Unchecked operations answer the status, checked ones throw it.
    EXPECT_EQ(database->GetEntryData(member, read), eng::status::kNoMemory);
    EXPECT_EQ(database->EntryRequestOp8(group), eng::status::kNoMemory);
    EXPECT_EQ(database->EntryRequestSetByte(group, 1), eng::status::kNoMemory);
    const std::function<void()> checked[] = {
        [&] { database->SetEntryData2(data, member); },
        [&] { database->SetEntryData4(data, member); },
        [&] { database->EntryRequestOp3(member); },
        [&] { database->EntryRequestOp5("NEW", member); },
        [&] { database->EntryRequestOp5(member, "OLD"); },
    };
    for (const auto& call : checked) {
        try {
            call();
            ADD_FAILURE();
        } catch (const cEngineError& e) {
            EXPECT_EQ(e.GetStatus(), eng::status::kNoMemory);
        }
    }
    // Nothing cut to fit was made.
    EXPECT_TRUE(Members().empty());
    EXPECT_EQ(database->HasEntries(), 0);
    // The longest names that fit go through.
    database->SetEntryData2(data, std::string(20, 'M'));
    EXPECT_EQ(Members(), (Strings{std::string(20, 'M')}));
}

TEST_F(EntryRequests, AGroupIsOpenFromASuccessfulBeginToItsEndOrCommit)
{
    EXPECT_EQ(database->BeginEntryRequests(), 0);
    EXPECT_TRUE(database->IsEntryGroupOpen());
    EXPECT_EQ(database->EndEntryRequests(), 0);
    EXPECT_FALSE(database->IsEntryGroupOpen());

    database->BeginEntryRequests();
    database->EntryRequestOp8("Staff");
    const uint8_t staff = database->FindEntryIndex("Staff");
    database->EntryRequestOp13(staff, uint16_t(FieldAt(*session, 1)), eng::entries::kHidden);
    database->SetEntryData2(MemberData("Secret1", enginetest::kEveryRight, 0), "ADMIN");
    database->SetEntryData2(MemberData("Ledger", "0000001", staff), "CLERK");
    database->SetRightsWords(9, 9);
    EXPECT_EQ(database->CommitEntryRequests(), 0);
    EXPECT_FALSE(database->IsEntryGroupOpen());
    // Committed entries change the rights, so they are read again.
    EXPECT_NE(database->GetRightsWordA(), 9);
    EXPECT_EQ(Members(), (Strings{"ADMIN", "CLERK"}));
    session->Close();

    // A clerk may not change the entries: the group never opens, and a
    // commit refused leaves the flag as it was.
    MemberSession clerk(PathOf("entries.kdb").c_str(), "CLERK", "Ledger");
    ASSERT_EQ(clerk.Open(), 0);
    cEngineDatabase* theirs = clerk.GetDatabase();
    EXPECT_EQ(theirs->BeginEntryRequests(), eng::status::kNotPermitted);
    EXPECT_FALSE(theirs->IsEntryGroupOpen());
    EXPECT_THROW(theirs->CommitEntryRequests(), cEngineError);
    EXPECT_NE(theirs->GetRightsWordB(), 0) << "a field is hidden from the clerk";
}

TEST_F(EntryRequests, ListsEntryNamesBySelector)
{
    const struct {
        const char* name;
        Data data;
    } members[] = {
        {"ADMIN", MemberData("", "1000000", 0)}, {"CLERK", MemberData("", "0100000", 0)},
        {"GUEST", MemberData("", "0000000", 0)},
    };
    database->BeginEntryRequests();
    database->EntryRequestOp8("One");
    database->EntryRequestOp8("Two");
    const uint8_t one = database->FindEntryIndex("One");
    const uint8_t two = database->FindEntryIndex("Two");
    for (const auto& member : members)
        database->SetEntryData2(member.data, member.name);
    database->SetEntryData2(MemberData("", "0000000", one), "SALES1");
    database->SetEntryData2(MemberData("", "0000000", one), "SALES2");
    database->SetEntryData2(MemberData("", "0000000", two), "TEMP");
    database->CommitEntryRequests();
    const struct {
        uint16_t selector;
        Strings names;
    } cases[] = {
        {cEngineDatabase::kAllEntries, {"ADMIN", "CLERK", "GUEST", "SALES1", "SALES2", "TEMP"}},
        {cEngineDatabase::kAdministratorEntries, {"ADMIN", "CLERK"}},
        {cEngineDatabase::kUngroupedEntries, {"GUEST"}},
        {one, {"SALES1", "SALES2"}},
        {two, {"TEMP"}},
        {7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(TextsOf(*database->ListEntryNames(c.selector)), c.names);
        // Its own group around the reads, ended again.
        EXPECT_FALSE(database->IsEntryGroupOpen());
    }
}

TEST_F(EntryRequests, HelpersInsideAnOpenGroupNeitherBeginNorEndOne)
{
    database->BeginEntryRequests();
    database->SetEntryData2(MemberData("", "1000000", 0), "ADMIN");
    database->EntryRequestOp8("Managers");
    // They read the open group's entries, and the group stays open.
    EXPECT_EQ(TextsOf(*database->ListEntryNames(cEngineDatabase::kAllEntries)), (Strings{"ADMIN"}));
    EXPECT_EQ(TextsOf(*database->ListIndexedEntryNames()), (Strings{"Managers"}));
    EXPECT_TRUE(database->IsEntryGroupOpen());
    database->EndEntryRequests();
    EXPECT_TRUE(Members().empty());
}

TEST_F(EntryRequests, FindsGroupsBySlot)
{
    database->BeginEntryRequests();
    database->EntryRequestOp8("Managers");
    database->EntryRequestOp8("Sales staff");
    EXPECT_EQ(TextsOf(*database->ListIndexedEntryNames()), (Strings{"Managers", "Sales staff"}));
    EXPECT_EQ(database->HasEntries(), 2);
    const uint8_t managers = database->FindEntryIndex("Managers");
    const uint8_t sales = database->FindEntryIndex("Sales staff");
    EXPECT_NE(managers, 0);
    EXPECT_NE(sales, 0);
    EXPECT_NE(managers, sales);
    const struct {
        const char* name;
        uint8_t slot;
    } cases[] = {{"MANAGERS", managers}, {"sales STAFF", sales}, {"Manager", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(database->FindEntryIndex(c.name), c.slot) << c.name;
    for (uint8_t slot = 1; slot <= 8; ++slot) {
        if (slot == managers || slot == sales)
            continue;
        cString name("kept");
        EXPECT_TRUE(database->GetEntryNameAt(slot, name).IsEmpty()) << int(slot);
    }
}

}  // namespace
