// Test support for the program's side of the engine: real databases in a
// temporary directory, sessions on them, a session that records the
// callbacks it receives, and stand-ins for the engine operations the engine
// does not offer yet, installed for one test.
#pragma once

#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/PendingEngine.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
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

// Points one engine operation at a stand-in for the life of the object.
template <class Pointer>
class Override {
public:
    Override(Pointer& operation, Pointer standIn) : operation_(operation), saved_(operation) { operation = standIn; }
    ~Override() { operation_ = saved_; }
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

private:
    Pointer& operation_;
    Pointer saved_;
};

// What a counting stand-in was asked, and the answer it gives.
struct Counter {
    int calls = 0;
    eng::Status answer = 0;
};

// A stand-in for an operation of any arguments that counts its calls.
template <Counter& counter, class... Arguments>
eng::Status Counted(Arguments...)
{
    ++counter.calls;
    return counter.answer;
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
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() / ("kestrel-enginterface-" + std::string(info->name()) + "-" +
                                                         std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_EQ(eng::EngStartup(), 0);
    }

    void TearDown() override
    {
        session.reset();
        eng::EngShutdown();
        std::filesystem::remove_all(dir_);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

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

    std::filesystem::path dir_;
    // The session of a fixture's database, closed before the engine shuts down.
    std::unique_ptr<cEngineSession> session;
};

}  // namespace enginetest
