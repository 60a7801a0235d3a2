// Test support for the program's side of the engine: real databases in a
// temporary directory, sessions on them, a session that records the
// callbacks it receives, and golden files.
#pragma once

#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enginetest {

// A session that records every callback it is given as "name value".
class RecordingSession : public cEngineSession {
public:
    using cEngineSession::cEngineSession;
    using cEngineSession::CompleteOpen;

    uint16_t OnPercentIndex(int16_t percent) override { return Note("percentIndex", percent); }
    uint16_t OnPercentSearch(int16_t percent) override { return Note("percentSearch", percent); }
    uint16_t OnAlertMessage(uint16_t kind) override { return Note("alert", kind); }
    uint16_t OnCheckForUserAbort(uint16_t allow) override { return Note("abort", allow); }
    uint16_t OnOpenedKind1(uint8_t value) override { return Note("kind1", value); }
    uint16_t OnOpenedKind2(uint8_t value) override { return Note("kind2", value); }
    uint16_t OnRecalcSecurity(uint16_t mask) override { return Note("recalc", mask); }

    std::vector<std::string> calls;

private:
    uint16_t Note(const char* name, int value)
    {
        calls.push_back(std::string(name) + " " + std::to_string(value));
        return 0;
    }
};

// A session that logs in as one member, once; a second ask cancels.
class MemberSession : public cEngineSession {
public:
    MemberSession(const char* path, std::string user, std::string password)
        : cEngineSession(path), user_(std::move(user)), password_(std::move(password))
    {
    }

    uint16_t OnGetPassword(char* user, char* password, uint16_t attempt, uint16_t*) override
    {
        if (attempt != 0)
            return 2;
        user_.copy(user, eng::entries::kMaxNameLength);
        password_.copy(password, eng::entries::kMaxPasswordLength);
        return 0;
    }

private:
    std::string user_;
    std::string password_;
};

// A member's data bytes: the password text, the seven permission flags
// (members, structure, mass delete, delete, mass update, design, edit) as
// '0' and '1', and the group.
inline std::array<uint8_t, eng::entries::kDataSize> MemberData(std::string_view password, std::string_view flags,
                                                               uint8_t group)
{
    std::array<uint8_t, eng::entries::kDataSize> data{};
    password.copy(reinterpret_cast<char*>(data.data()), eng::entries::kPasswordBytes - 1);
    for (size_t flag = 0; flag < flags.size(); ++flag)
        data[eng::entries::kPermissionFlags + flag] = flags[flag] == '1';
    data[eng::entries::kGroupByte] = group;
    return data;
}

inline constexpr const char* kEveryRight = "1111111";

// The members of a staff database: ADMIN (password "Secret1") with every
// right, and CLERK ("Ledger") with the rights of the flags in the group
// "Staff", from which the field is hidden. Answers the group's number.
inline uint8_t MakeStaffWhoMayNotSee(cEngineDatabase& database, eng::FieldId hidden, const char* clerkFlags = "0000001")
{
    EXPECT_EQ(database.BeginEntryRequests(), 0);
    database.EntryRequestOp8("Staff");
    const uint8_t staff = database.FindEntryIndex("Staff");
    database.EntryRequestOp13(staff, uint16_t(hidden), eng::entries::kHidden);
    database.SetEntryData2(MemberData("Secret1", kEveryRight, 0), "ADMIN");
    database.SetEntryData2(MemberData("Ledger", clerkFlags, staff), "CLERK");
    database.CommitEntryRequests();
    return staff;
}

// The texts of a string list, in its order.
inline std::vector<std::string> TextsOf(const cStringList& list)
{
    std::vector<std::string> texts;
    for (const cString* text : list)
        texts.push_back(text->Bytes());
    return texts;
}

// The bytes of a golden file of the engine interface's test data.
inline std::vector<uint8_t> Golden(const std::string& name)
{
    std::ifstream file(std::string(KESTREL_ENGINE_TESTDATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(eng::EngStartup(), 0);
    }

    void TearDown() override
    {
        session.reset();
        eng::EngShutdown();
    }

    std::string PathOf(const std::string& name) const { return (dir_.path() / name).string(); }

    // A session on a new database with the fields given (name, type); the
    // database stays open.
    template <class Session = cEngineSession>
    std::unique_ptr<Session> CreateDatabase(const std::string& name,
                                            const std::vector<std::pair<std::string, uint16_t>>& fields = {})
    {
        auto session = std::make_unique<Session>(PathOf(name).c_str());
        session->CreateNewDatabase();
        for (const auto& [fieldName, type] : fields) {
            eng::FieldFormat format;
            format.type = type;
            eng::FieldId id = 0;
            session->GetDatabase()->CopyStructure(fieldName.c_str(), 0, format, id);
        }
        return session;
    }

    // A session on an existing database, opened.
    template <class Session = cEngineSession>
    std::unique_ptr<Session> OpenDatabase(const std::string& name)
    {
        auto session = std::make_unique<Session>(PathOf(name).c_str());
        EXPECT_EQ(session->Open(), 0);
        return session;
    }

    // A second session on the database of the first, which gives up the
    // exclusive use a new database starts in and commits the records it
    // added in bulk.
    std::unique_ptr<cEngineSession> OpenSecondSession(cEngineSession& first, const std::string& name)
    {
        eng::EngFinishWrites(first.GetSessionNumber());
        while (first.GetExclusiveUseCount() > 0)
            first.EndExclusiveUse();
        return OpenDatabase(name);
    }

    eng::FieldId FieldAt(cEngineSession& session, uint16_t index)
    {
        return session.GetDatabase()->GetFieldIdAt(index);
    }

    // Adds a record with the texts of the first fields, in field order.
    void AddRecord(cEngineSession& session, const std::vector<std::string>& texts)
    {
        cEngineRecord record(&session, eng::recordkind::kPlain);
        for (size_t i = 0; i < texts.size(); ++i)
            record.SetFieldText(FieldAt(session, uint16_t(i)), texts[i]);
        record.AddToDatabase(0);
    }

    std::string Text(cEngineRecord& record, eng::FieldId field)
    {
        cString text;
        return record.GetFieldText(field, text).Bytes();
    }

    cTestDirectory dir_;
    // The session of a fixture's database, closed before the engine shuts down.
    std::unique_ptr<cEngineSession> session;
};

}  // namespace enginetest
