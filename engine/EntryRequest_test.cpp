#include "engine/EntryRequest.h"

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

using enginetest::Override;
using enginetest::SessionTest;
using enginetest::TextsOf;
using Data = std::array<uint8_t, EntryRequest::kDataSize>;
using Strings = std::vector<std::string>;

TEST(EntryRequestRecord, KeepsEachFieldAtItsPlace)
{
    EntryRequest request(EntryRequest::kOperation13);
    ASSERT_TRUE(request.SetName("MEMBER"));
    ASSERT_TRUE(request.SetSecondName("OLD"));
    ASSERT_TRUE(request.SetGroupName("Staff"));
    request.Data()[0] = 0xD0;
    request.SetSlot(3);
    request.SetWordArgument(0x1234);
    request.SetByteArgument(0x56);
    const uint8_t* bytes = request.Bytes();
    EXPECT_EQ(std::memcmp(bytes + 0, "MEMBER", 7), 0);
    EXPECT_EQ(bytes[21], 0xD0);
    EXPECT_EQ(bytes[40], 3);
    EXPECT_EQ(bytes[41], 13);
    EXPECT_EQ(bytes[42], 0);
    EXPECT_EQ(bytes[43], 0x34);
    EXPECT_EQ(bytes[44], 0x12);
    EXPECT_EQ(bytes[45], 0x56);
    EXPECT_EQ(std::memcmp(bytes + 46, "OLD", 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 67, "Staff", 6), 0);
    // The slot byte and the type byte of the data are one byte.
    EXPECT_EQ(request.Data()[EntryRequest::kDataType], 3);
}

TEST(EntryRequestRecord, TakesANameWholeOrNotAtAll)
{
    using Setter = bool (EntryRequest::*)(std::string_view);
    using Getter = std::string_view (EntryRequest::*)() const;
    const struct {
        Setter set;
        Getter get;
        size_t room;
    } fields[] = {
        {&EntryRequest::SetName, &EntryRequest::Name, 20},
        {&EntryRequest::SetSecondName, &EntryRequest::SecondName, 20},
        {&EntryRequest::SetGroupName, &EntryRequest::GroupName, 34},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.room);
        EntryRequest request;
        const std::string fits(field.room, 'A');
        EXPECT_TRUE((request.*field.set)(fits));
        EXPECT_EQ((request.*field.get)(), fits);
        EXPECT_FALSE((request.*field.set)(std::string(field.room + 1, 'B')));
        EXPECT_FALSE((request.*field.set)(std::string_view("A\0B", 3)));
        EXPECT_EQ((request.*field.get)(), fits);
        EXPECT_TRUE((request.*field.set)("C"));
        EXPECT_EQ((request.*field.get)(), "C");
    }
    // The record around the fields is untouched by a long name.
    EntryRequest request(EntryRequest::kReadData);
    EXPECT_FALSE(request.SetName(std::string(200, 'x')));
    EXPECT_EQ(request.Operation(), EntryRequest::kReadData);
    EXPECT_EQ(request.Data()[0], 0);
}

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

// ---- The operations against a stand-in of the engine's entries --------------

struct Sent {
    uint16_t operation;
    std::string name;
    std::string secondName;
    std::string groupName;
    uint8_t slot;
    uint16_t word;
    uint8_t byte;
    bool operator==(const Sent&) const = default;
};

std::vector<Sent> journal;
std::map<std::string, Data> members;
std::array<std::string, 9> groups;
eng::Status answer = 0;

eng::Status FakeRequestEntry(eng::SessionNumber, EntryRequest& request)
{
    journal.push_back({request.Operation(), std::string(request.Name()), std::string(request.SecondName()),
                       std::string(request.GroupName()), request.Slot(), request.WordArgument(),
                       request.ByteArgument()});
    if (request.Operation() == EntryRequest::kReadData) {
        const auto found = members.find(std::string(request.Name()));
        if (found == members.end())
            return eng::status::kNoRecord;
        std::copy(found->second.begin(), found->second.end(), request.Data().begin());
    }
    if (request.Operation() == EntryRequest::kNameInSlot && request.Slot() < groups.size()) {
        EXPECT_TRUE(request.SetGroupName(groups[request.Slot()]));
    }
    return answer;
}

eng::Status FakeListEntryNames(eng::SessionNumber, eng::Buffer& names, uint16_t&, uint16_t&)
{
    std::string all;
    for (const auto& member : members)
        all += member.first + '\0';
    all += '\0';
    return names.Write(0, all.data(), all.size()) ? eng::Status(0) : eng::status::kNoMemory;
}

class EntryRequests : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        journal.clear();
        members.clear();
        groups = {};
        answer = 0;
        session = CreateDatabase("entries.kdb");
        database = session->GetDatabase();
    }

    std::vector<uint16_t> Operations() const
    {
        std::vector<uint16_t> operations;
        for (const Sent& sent : journal)
            operations.push_back(sent.operation);
        return operations;
    }

    Override<decltype(pending::EngRequestEntry)> request{pending::EngRequestEntry, FakeRequestEntry};
    Override<decltype(pending::EngListEntryNames)> list{pending::EngListEntryNames, FakeListEntryNames};
    cEngineDatabase* database = nullptr;
};

TEST_F(EntryRequests, EachOperationSendsItsCodeAndFields)
{
    const Data data{7};
    cString name;
    const struct {
        const char* what;
        std::function<void()> call;
        Sent sent;
    } cases[] = {
        {"store 2", [&] { database->SetEntryData2(data, "ANN"); }, {2, "ANN", "", "", 0, 0, 0}},
        {"store 4", [&] { database->SetEntryData4(data, "BOB"); }, {4, "BOB", "", "", 0, 0, 0}},
        {"op 3", [&] { database->EntryRequestOp3("ANN"); }, {3, "ANN", "", "", 0, 0, 0}},
        {"op 5", [&] { database->EntryRequestOp5("NEW", "OLD"); }, {5, "NEW", "OLD", "", 0, 0, 0}},
        {"slot", [&] { database->GetEntryNameAt(4, name); }, {7, "", "", "", 4, 0, 0}},
        {"op 8", [&] { database->EntryRequestOp8("Sales staff"); }, {8, "", "", "Sales staff", 0, 0, 0}},
        {"op 9", [&] { database->EntryRequestOp9(6); }, {9, "", "", "", 6, 0, 0}},
        {"set byte", [&] { database->EntryRequestSetByte("Managers", 2); }, {10, "", "", "Managers", 2, 0, 0}},
        {"op 12", [&] { database->EntryRequestOp12(3, 0x0102); }, {12, "", "", "", 3, 0x0102, 0}},
        {"op 13", [&] { database->EntryRequestOp13(3, 0x0102, 2); }, {13, "", "", "", 3, 0x0102, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        c.call();
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0], c.sent);
    }
}

TEST_F(EntryRequests, ANameThatDoesNotFitNeverReachesTheEngine)
{
    const std::string member(21, 'M');
    const std::string group(35, 'G');
    const Data data{};
    std::array<uint8_t, 20> read{};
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
    EXPECT_TRUE(journal.empty());
    // The longest names that fit go through.
    EXPECT_EQ(database->EntryRequestOp8(std::string(34, 'G')), 0);
    EXPECT_EQ(database->EntryRequestOp3(std::string(20, 'M')), 0);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(EntryRequests, AGroupIsOpenFromASuccessfulBeginToItsEndOrCommit)
{
    answer = eng::status::kLockedByOther;
    EXPECT_EQ(database->BeginEntryRequests(), eng::status::kLockedByOther);
    EXPECT_FALSE(database->IsEntryGroupOpen());
    answer = 0;
    EXPECT_EQ(database->BeginEntryRequests(), 0);
    EXPECT_TRUE(database->IsEntryGroupOpen());
    EXPECT_EQ(database->EndEntryRequests(), 0);
    EXPECT_FALSE(database->IsEntryGroupOpen());

    database->BeginEntryRequests();
    database->SetRightsWords(9, 9);
    EXPECT_EQ(database->CommitEntryRequests(), 0);
    EXPECT_FALSE(database->IsEntryGroupOpen());
    // Committed entries change the rights, so they are read again.
    EXPECT_EQ(database->GetRightsWordA(), 1);
    EXPECT_EQ(Operations(), (std::vector<uint16_t>{0, 0, 14, 0, 15}));

    database->BeginEntryRequests();
    answer = eng::status::kDiskFull;
    EXPECT_THROW(database->CommitEntryRequests(), cEngineError);
    EXPECT_TRUE(database->IsEntryGroupOpen());
}

TEST_F(EntryRequests, ListsEntryNamesBySelector)
{
    auto member = [](size_t at, uint8_t value) {
        Data data{};
        data[at] = value;
        return data;
    };
    members = {{"ADMIN", member(12, 1)}, {"CLERK", member(13, 1)}, {"GUEST", member(0, 0)},
               {"SALES1", member(19, 2)}, {"SALES2", member(19, 2)}, {"TEMP", member(19, 5)}};
    const struct {
        uint16_t selector;
        Strings names;
    } cases[] = {
        {cEngineDatabase::kAllEntries, {"ADMIN", "CLERK", "GUEST", "SALES1", "SALES2", "TEMP"}},
        {cEngineDatabase::kFlaggedEntries, {"ADMIN", "CLERK"}},
        {cEngineDatabase::kPlainEntries, {"GUEST"}},
        {2, {"SALES1", "SALES2"}},
        {5, {"TEMP"}},
        {7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        journal.clear();
        EXPECT_EQ(TextsOf(*database->ListEntryNames(c.selector)), c.names);
        // Its own group around the reads.
        EXPECT_EQ(journal.front().operation, EntryRequest::kBeginGroup);
        EXPECT_EQ(journal.back().operation, EntryRequest::kEndGroup);
        EXPECT_FALSE(database->IsEntryGroupOpen());
    }
}

TEST_F(EntryRequests, HelpersInsideAnOpenGroupNeitherBeginNorEndOne)
{
    members = {{"ADMIN", Data{}}};
    groups[2] = "Managers";
    database->BeginEntryRequests();
    journal.clear();
    database->ListEntryNames(cEngineDatabase::kAllEntries);
    database->ListIndexedEntryNames();
    for (const Sent& sent : journal) {
        EXPECT_NE(sent.operation, EntryRequest::kBeginGroup);
        EXPECT_NE(sent.operation, EntryRequest::kEndGroup);
    }
    EXPECT_TRUE(database->IsEntryGroupOpen());
}

TEST_F(EntryRequests, FindsGroupsBySlot)
{
    groups[2] = "Managers";
    groups[5] = "Sales staff";
    EXPECT_EQ(TextsOf(*database->ListIndexedEntryNames()), (Strings{"Managers", "Sales staff"}));
    EXPECT_EQ(database->HasEntries(), 2);
    const struct {
        const char* name;
        uint8_t slot;
    } cases[] = {{"Managers", 2}, {"MANAGERS", 2}, {"sales STAFF", 5}, {"Manager", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(database->FindEntryIndex(c.name), c.slot) << c.name;
    cString name("kept");
    EXPECT_TRUE(database->GetEntryNameAt(1, name).IsEmpty());
}

TEST_F(SessionTest, EntryRequestsWaitForTheEngine)
{
    auto session = CreateDatabase("waiting.kdb");
    EXPECT_EQ(session->GetDatabase()->BeginEntryRequests(), engstatus::kNotSupported);
    EXPECT_FALSE(session->GetDatabase()->IsEntryGroupOpen());
    EXPECT_THROW(session->GetDatabase()->ListIndexedEntryNames(), cEngineError);
}

}  // namespace
