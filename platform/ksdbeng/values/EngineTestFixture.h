// Test support for the engine's tests: a temporary directory for real
// database files, sessions opened on paths in it, a recorder of the
// callbacks the engine makes, and small helpers for fields and records.
#pragma once

#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <span>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {

// What one callback received.
struct Callback {
    SessionNumber sn;
    std::string name;
    int value;
};

inline std::vector<Callback>& Recorded()
{
    static std::vector<Callback> calls;
    return calls;
}

// Answers given to the abort poll, consumed in order (0 when none is left).
inline std::vector<uint16_t>& AbortAnswers()
{
    static std::vector<uint16_t> answers;
    return answers;
}

inline uint16_t RecordPercentIndex(SessionNumber sn, int16_t p) { Recorded().push_back({sn, "percentIndex", p}); return 0; }
inline uint16_t RecordPercentSearch(SessionNumber sn, int16_t p) { Recorded().push_back({sn, "percentSearch", p}); return 0; }
inline uint16_t RecordPercentMassUpdate(SessionNumber sn, int16_t p) { Recorded().push_back({sn, "percentMassUpdate", p}); return 0; }
inline uint16_t RecordAlert(SessionNumber sn, uint16_t kind) { Recorded().push_back({sn, "alert", kind}); return 0; }
inline uint16_t RecordCopyDesignPhase(SessionNumber sn, int16_t phase) { Recorded().push_back({sn, "copyDesignPhase", phase}); return 0; }
inline uint16_t RecordAbortPoll(SessionNumber sn, uint16_t allow)
{
    Recorded().push_back({sn, "checkForUserAbort", allow});
    auto& answers = AbortAnswers();
    if (answers.empty())
        return 0;
    uint16_t answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

inline SessionCallbacks RecordingCallbacks()
{
    SessionCallbacks callbacks;
    callbacks.percentIndex = RecordPercentIndex;
    callbacks.percentSearch = RecordPercentSearch;
    callbacks.percentMassUpdate = RecordPercentMassUpdate;
    callbacks.alertMessage = RecordAlert;
    callbacks.checkForUserAbort = RecordAbortPoll;
    callbacks.copyDesignPhase = RecordCopyDesignPhase;
    return callbacks;
}

// Turns the tables of a current data file back into those of the first
// schema version, so that tests can watch the upgrade on open.
inline constexpr const char* kBackToFirstSchema =
    "DROP TABLE members; DROP TABLE groups; DROP TABLE group_fields; DROP TABLE keywords; "
    "ALTER TABLE fields DROP COLUMN pattern; ALTER TABLE fields DROP COLUMN validation; "
    "PRAGMA user_version = 1";

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The token that stands for a field inside texts.
inline std::string Token(FieldId id)
{
    std::string token = "\xFF\xFD";
    token.push_back(char((2 * id + 257) & 0xFF));
    token.push_back(char((2 * id + 257) >> 8));
    return token;
}

inline std::span<const uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(EngStartup(), 0);
        Recorded().clear();
        AbortAnswers().clear();
    }

    void TearDown() override
    {
        for (SessionNumber sn : sessions_)
            EngCloseSession(sn);
        EngShutdown();
    }

    std::filesystem::path PathOf(const std::string& name) const { return dir_.path() / name; }

    // Ends a session before the test does, so that a test may use more
    // databases one after another than the engine keeps sessions.
    void CloseSession(SessionNumber sn)
    {
        EngCloseSession(sn);
        std::erase(sessions_, sn);
    }

    SessionNumber OpenSession(const std::string& path)
    {
        EngineParamBlock block;
        path.copy(block.databasePath, sizeof block.databasePath - 1);
        block.callbacks = RecordingCallbacks();
        SessionNumber sn = 0;
        EXPECT_EQ(EngOpenSession(&block, sn, nullptr), 0);
        EXPECT_EQ(block.sessionNumber, sn);
        sessions_.push_back(sn);
        return sn;
    }

    SessionNumber CreateDatabase(const std::string& name = "test.kdb")
    {
        SessionNumber sn = OpenSession(PathOf(name).string());
        EXPECT_EQ(EngCreateDatabase(sn), 0);
        // A new database is in exclusive use until the program ends it.
        EXPECT_EQ(EngUnlockExclusive(sn), 0);
        return sn;
    }

    Status OpenDatabase(SessionNumber sn, uint16_t mode = 1)
    {
        uint16_t kind = 0xFFFF;
        uint8_t a = 0xFF, b = 0xFF;
        Status result = EngOpenDatabase(sn, mode, kind, a, b);
        if (result == 0) {
            EXPECT_EQ(kind, 0);
            EXPECT_EQ(b, 0);
        }
        return result;
    }

    FieldId AddField(SessionNumber sn, const std::string& name, uint16_t type = fieldtype::kText)
    {
        FieldFormat format;
        format.type = type;
        FieldId id = 0;
        EXPECT_EQ(EngCopyStructure(sn, name.c_str(), 0, format, id), 0);
        return id;
    }

    RecordHandle NewRecord(SessionNumber sn, const std::vector<std::pair<FieldId, std::string>>& values,
                           uint16_t kind = recordkind::kPlain)
    {
        RecordHandle h = 0;
        EXPECT_EQ(EngNewRecord(sn, h, kind), 0);
        for (const auto& [fid, text] : values)
            EXPECT_EQ(EngPutFieldText(sn, h, fid, text), 0);
        return h;
    }

    void AddRecord(SessionNumber sn, const std::vector<std::pair<FieldId, std::string>>& values)
    {
        RecordHandle h = NewRecord(sn, values);
        EXPECT_EQ(EngAddRecord(sn, h, 0), 0);
        EXPECT_EQ(EngFreeRecord(sn, h), 0);
    }

    // The first record in database order.
    RecordHandle FetchFirst(SessionNumber sn)
    {
        SetHandle set = 0;
        EXPECT_EQ(EngNewFullResultSet(sn, set), 0);
        RecordHandle h = 0;
        EXPECT_EQ(EngFetchNext(sn, set, h), 0);
        EngFreeResultSet(sn, set);
        return h;
    }

    std::string Text(SessionNumber sn, RecordHandle h, FieldId fid)
    {
        uint16_t length = 0;
        EXPECT_EQ(EngGetFieldLength(sn, h, fid, length), 0);
        std::string text(length, '\0');
        EXPECT_EQ(EngGetFieldText(sn, h, fid, std::span<char>(text.data(), text.size())), 0);
        return text;
    }

    // The texts of one field over every record, in database order.
    std::vector<std::string> Column(SessionNumber sn, FieldId fid)
    {
        SetHandle set = 0;
        EXPECT_EQ(EngNewFullResultSet(sn, set), 0);
        std::vector<std::string> texts;
        RecordHandle h = 0;
        while (EngFetchNext(sn, set, h) == 0) {
            texts.push_back(Text(sn, h, fid));
            EngFreeRecord(sn, h);
        }
        EngFreeResultSet(sn, set);
        return texts;
    }

    std::vector<std::string> CallbackNames(SessionNumber sn) const
    {
        std::vector<std::string> names;
        for (const Callback& call : Recorded())
            if (call.sn == sn)
                names.push_back(call.name);
        return names;
    }

    cTestDirectory dir_;
    std::vector<SessionNumber> sessions_;
};

}  // namespace eng::test
