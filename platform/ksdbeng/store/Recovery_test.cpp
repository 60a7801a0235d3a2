#include "platform/ksdbeng/store/ChildProcess.h"
#include "platform/ksdbeng/store/DamageTesting.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace eng::test {
namespace {

namespace fs = std::filesystem;
using damage::KeyOf;
using damage::TextOf;

constexpr size_t kPageSize = 4096;

std::string IntegrityOf(const fs::path& path)
{
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return answer;
}

// The rows of a table of a database file, each as its values' texts.
std::multiset<std::string> RowsOf(const fs::path& path, const std::string& table)
{
    std::multiset<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT * FROM " + table).c_str(), -1, &select, nullptr) == SQLITE_OK)
            while (sqlite3_step(select) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(select); ++i) {
                    const auto* value = static_cast<const char*>(sqlite3_column_blob(select, i));
                    row += std::string(value ? value : "", size_t(sqlite3_column_bytes(select, i))) + '|';
                }
                rows.insert(row);
            }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return rows;
}

// Where the schema on a small data file's first page keeps a table's root
// page, in one byte.
size_t RootByteOf(const std::string& bytes, const std::string& table)
{
    size_t at = bytes.find("table" + table + table);
    EXPECT_LT(at, kPageSize) << table;
    return at + 5 + 2 * table.size();
}

// What the recovery callbacks received, in order.
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

uint16_t& WarningAnswer()
{
    static uint16_t answer = 0;
    return answer;
}

std::function<void(SessionNumber, uint16_t)>& DuringPhase()
{
    static std::function<void(SessionNumber, uint16_t)> during;
    return during;
}

uint16_t OnWarning(SessionNumber, uint16_t phases, uint16_t ask)
{
    Heard().push_back("warning " + std::to_string(phases) + " " + std::to_string(ask));
    return WarningAnswer();
}

uint16_t OnPhase(SessionNumber sn, uint16_t phase)
{
    Heard().push_back("phase " + std::to_string(phase));
    if (DuringPhase())
        DuringPhase()(sn, phase);
    return 0;
}

uint16_t OnPercent(SessionNumber, int16_t percent)
{
    if (percent < 0 || Heard().empty() || Heard().back().rfind("percent", 0) != 0)
        Heard().push_back("percent " + std::to_string(percent));
    return 0;
}

class Recovery : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Heard().clear();
        WarningAnswer() = 0;
        DuringPhase() = nullptr;
    }

    void MakeDatabase(const std::string& file, int count)
    {
        ASSERT_EQ(damage::MakeSample(PathOf(file).string(), count), 0);
    }

    SessionNumber RecoverySession(const std::string& file)
    {
        SessionNumber sn = OpenSession(PathOf(file).string());
        EngineParamBlock block;
        EXPECT_EQ(EngGetSessionBlock(sn, &block), 0);
        block.callbacks.recoverWarning = OnWarning;
        block.callbacks.recoverPhase = OnPhase;
        block.callbacks.percentRecovery = OnPercent;
        EXPECT_EQ(EngSetSessionBlock(sn, &block), 0);
        return sn;
    }

    Status Recover(const std::string& file)
    {
        SessionNumber sn = RecoverySession(file);
        Status result = EngRecoverDatabase(sn);
        EngCloseSession(sn);
        sessions_.pop_back();
        return result;
    }

    // What a recovery through `sn` that must be partial could not bring back.
    RecoveryLosses RecoverPartly(SessionNumber sn)
    {
        EXPECT_EQ(EngRecoverDatabase(sn), status::kPartlyRecovered);
        RecoveryLosses lost;
        EXPECT_EQ(EngGetRecoveryLosses(sn, lost), 0);
        return lost;
    }

    // Overwrites the start of the page that holds `marker`: its b-tree
    // header is gone, and with it every row of the page.
    void DamagePageOf(const std::string& file, const std::string& marker)
    {
        std::string bytes = ReadFile(PathOf(file));
        size_t at = bytes.find(marker);
        ASSERT_NE(at, std::string::npos) << marker;
        size_t page = at / kPageSize * kPageSize;
        ASSERT_GT(page, 0u);
        std::fill_n(bytes.begin() + page, 16, '\xFF');
        WriteFile(PathOf(file), bytes);
    }

    // Every record's key, checked against its text.
    std::vector<std::string> Keys(SessionNumber sn)
    {
        std::vector<std::string> keys;
        for (const std::string& t : Column(sn, text)) {
            EXPECT_EQ(t, TextOf(std::stoi(t.substr(t.size() - 4))));
            keys.push_back(t.substr(t.size() - 5));
        }
        EXPECT_EQ(Column(sn, key), keys);
        return keys;
    }

    // The sample's fields.
    FieldId key = 1, text = 2;
};

TEST_F(Recovery, AWholeDatabaseIsCheckedAndItsIndexFileBuiltAgain)
{
    MakeDatabase("whole.kdb", 20);
    fs::remove(PathOf("whole.kdx"));
    EXPECT_EQ(Recover("whole.kdb"), 0);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"warning 3 1", "percent -2", "phase 1", "percent 100", "phase 2",
                                                 "percent 100", "phase 3", "percent 100", "percent -1"}));
    EXPECT_TRUE(fs::exists(PathOf("whole.kdx")));
    EXPECT_FALSE(fs::exists(PathOf("whole.kdb-damaged")));
    SessionNumber sn = OpenSession(PathOf("whole.kdb").string());
    ASSERT_EQ(OpenDatabase(sn), 0);
    EXPECT_EQ(Keys(sn).size(), 20u);
}

TEST_F(Recovery, ADamagedDatabaseKeepsEveryRecordThatCanBeReadAndCountsTheRest)
{
    MakeDatabase("hurt.kdb", 400);
    DamagePageOf("hurt.kdb", TextOf(200));
    std::string damaged = ReadFile(PathOf("hurt.kdb"));
    SessionNumber before = OpenSession(PathOf("hurt.kdb").string());
    if (OpenDatabase(before) == 0) {
        uint32_t count = 0;
        SetHandle set = 0;
        ASSERT_EQ(EngNewFullResultSet(before, set), 0);
        EXPECT_EQ(EngCountRecords(before, set, count), status::kDamaged);
        EngCloseDatabase(before);
    }

    SessionNumber sn = RecoverySession("hurt.kdb");
    ASSERT_EQ(EngRecoverDatabase(sn), status::kPartlyRecovered);
    ErrorRecord error;
    ASSERT_EQ(EngGetLastError(sn, &error), 0);
    EXPECT_EQ(error.detailA, 1);

    EXPECT_EQ(ReadFile(PathOf("hurt.kdb-damaged")), damaged);
    EXPECT_EQ(IntegrityOf(PathOf("hurt.kdb")), "ok");
    ASSERT_EQ(OpenDatabase(sn), 0);
    std::vector<std::string> keys = Keys(sn);
    EXPECT_GT(keys.size(), 350u);
    EXPECT_LT(keys.size(), 400u);
    EXPECT_EQ(std::find(keys.begin(), keys.end(), KeyOf(200)), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), KeyOf(0)), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), KeyOf(399)), keys.end());
    CatalogEntry entry;
    EXPECT_EQ(EngFindCatalogEntry(sn, "Form", 20, 0, 0, 0, &entry, nullptr), 0);
    // Record ids are not given again.
    AddRecord(sn, {{key, "new"}});
    RecordHandle last = 0;
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    uint32_t count = 0;
    ASSERT_EQ(EngCountRecords(sn, set, count), 0);
    ASSERT_EQ(EngFetchAt(sn, set, count - 1, last), 0);
    EXPECT_EQ(Text(sn, last, key), "new");
}

TEST_F(Recovery, TheDetailOfAPartialRecoveryCountsTheUnreadableRanges)
{
    MakeDatabase("hurt.kdb", 400);
    DamagePageOf("hurt.kdb", TextOf(100));
    DamagePageOf("hurt.kdb", TextOf(300));
    SessionNumber sn = RecoverySession("hurt.kdb");
    ASSERT_EQ(EngRecoverDatabase(sn), status::kPartlyRecovered);
    ErrorRecord error;
    ASSERT_EQ(EngGetLastError(sn, &error), 0);
    EXPECT_EQ(error.detailA, 2);
}

// Structure lost is told as lost: fields whose definitions could not be read
// come back named by their number, and the report counts them, their
// indexes and the saved items it could not copy, by what each item was.
TEST_F(Recovery, WhatRecoveryCouldNotBringBackIsCountedByWhatItWas)
{
    const struct {
        const char* name;
        const char* damaged;  // a marker on the page to damage
        RecoveryLosses lost;
        size_t nameless;      // fields that come back as "FIELD <id>"
    } cases[] = {
        {"the field table", "Birthplace", {.fieldDefinitions = 3, .indexes = 2, .ranges = 1}, 3},
        {"a saved form's body", "bodybodybodybody", {.forms = 1, .ranges = 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(PathOf("shape.kdb"));
        std::filesystem::remove(PathOf("shape.kdb-damaged"));
        SessionNumber made = CreateDatabase("shape.kdb");
        FieldId surname = AddField(made, "Surname"), birthplace = AddField(made, "Birthplace");
        FieldId remarks = AddField(made, "Remarks");
        ASSERT_EQ(EngSetFieldPropertyC(made, surname, 1), 0);
        ASSERT_EQ(EngSetFieldPropertyC(made, birthplace, 3), 0);
        for (int i = 0; i < 30; ++i)
            AddRecord(made, {{surname, "s" + std::to_string(i)}, {birthplace, "p"}, {remarks, "r"}});
        TransferBlock block;
        std::string body;
        for (int i = 0; i < 800; ++i)
            body += "bodybodybodybody";
        block.totalSize = static_cast<uint32_t>(body.size());
        ASSERT_EQ(EngBeginWriteEntry(made, catalogkind::kFormLayout, block), 0);
        ASSERT_LE(body.size(), block.chunkCapacity);
        block.chunkLength = block.totalSize;
        std::memcpy(block.chunkBuffer, body.data(), body.size());
        ASSERT_EQ(EngWriteEntryChunk(made, block), 0);
        block.chunkLength = 0;
        ASSERT_EQ(EngWriteEntryChunk(made, block), 0);
        CatalogEntry entry;
        entry.SetKind(catalogkind::kFormLayout);
        std::strcpy(entry.Name(), "Addresses");
        ASSERT_EQ(EngStoreCatalogEntry(made, entry, block.storedSize, 0), 0);
        ASSERT_EQ(EngCloseSession(made), 0);
        sessions_.pop_back();
        // The first page with the marker that does not name the form: the
        // form's body runs on over pages of its own, whose loss leaves the
        // entry's kind readable.
        std::string bytes = ReadFile(PathOf("shape.kdb"));
        size_t page = 0;
        for (size_t at = 0; !page && (at = bytes.find(c.damaged, at)) != std::string::npos; ++at) {
            std::string_view held(bytes.data() + at / kPageSize * kPageSize, kPageSize);
            if (held.find("Addresses") == std::string_view::npos)
                page = at / kPageSize * kPageSize;
        }
        ASSERT_GT(page, 0u);
        std::fill_n(bytes.begin() + page, 16, '\xFF');
        WriteFile(PathOf("shape.kdb"), bytes);

        SessionNumber sn = RecoverySession("shape.kdb");
        RecoveryLosses lost = RecoverPartly(sn);
        EXPECT_EQ(lost.records, 0u);
        EXPECT_EQ(lost.fieldDefinitions, c.lost.fieldDefinitions);
        EXPECT_EQ(lost.indexes, c.lost.indexes);
        EXPECT_EQ(lost.forms, c.lost.forms);
        EXPECT_EQ(lost.reports + lost.specs + lost.otherItems + lost.pictures, 0u);
        EXPECT_FALSE(lost.recordsUncounted || lost.itemsUncounted);
        EXPECT_GE(lost.ranges, c.lost.ranges);
        ASSERT_EQ(OpenDatabase(sn), 0);
        size_t nameless = 0;
        for (FieldId id : {surname, birthplace, remarks}) {
            char name[kMaxFieldNameLength + 1] = {};
            ASSERT_EQ(EngGetFieldName(sn, id, name), 0);
            nameless += std::string(name) == "FIELD " + std::to_string(id);
        }
        EXPECT_EQ(nameless, c.nameless);
        EXPECT_EQ(Column(sn, surname).size(), 30u) << "every record is brought back";
        EngCloseSession(sn);
        sessions_.pop_back();
    }
}

// A column's name changed in the schema's definition of the records table
// (f2 read as f3): the field that lost its column is counted as lost, not
// brought back empty in every record, and the values come back under a
// field named by the column's number, counted too.
TEST_F(Recovery, AFieldWhoseColumnTheSchemaLostIsCountedAndItsValuesKept)
{
    constexpr int kRecords = 60;
    MakeDatabase("test.kdb", kRecords);
    std::string bytes = ReadFile(PathOf("test.kdb"));
    size_t at = bytes.find("f1, f2)");
    ASSERT_LT(at, kPageSize);
    bytes[at + 5] = '3';
    WriteFile(PathOf("test.kdb"), bytes);

    SessionNumber sn = RecoverySession("test.kdb");
    RecoveryLosses lost = RecoverPartly(sn);
    EXPECT_EQ(lost.fieldDefinitions, 2u);
    EXPECT_EQ(lost.records, 0u);
    ASSERT_EQ(OpenDatabase(sn), 0);
    char name[kMaxFieldNameLength + 1] = {};
    EXPECT_NE(EngGetFieldName(sn, text, name), 0);
    ASSERT_EQ(EngGetFieldName(sn, 3, name), 0);
    EXPECT_STREQ(name, "FIELD 3");
    std::vector<std::string> keys, texts;
    for (int i = 0; i < kRecords; ++i) {
        keys.push_back(KeyOf(i));
        texts.push_back(TextOf(i));
    }
    EXPECT_EQ(Column(sn, key), keys);
    EXPECT_EQ(Column(sn, 3), texts);
}

// The members' page damaged, or their table's root page in the schema
// changed to another table's.
TEST_F(Recovery, MembersThatCannotBeReadWholeFailTheRecoveryAndTheFileStaysAsItWas)
{
    MakeDatabase("guarded.kdb", 20);
    SessionNumber sn = OpenSession(PathOf("guarded.kdb").string());
    ASSERT_EQ(OpenDatabase(sn), 0);
    EntryRequest member;
    member.SetOperation(entryop::kCreate);
    std::strcpy(member.Name(), "KeeperOfTheKeys");
    member.Data()[entries::kMembersFlag] = 1;
    ASSERT_EQ(EngRequestEntry(sn, &member), 0);
    ASSERT_EQ(EngCloseSession(sn), 0);
    const std::string guarded = ReadFile(PathOf("guarded.kdb"));
    const std::function<void()> damages[] = {
        [&] { DamagePageOf("guarded.kdb", "KeeperOfTheKeys"); },
        [&] {
            std::string bytes = guarded;
            bytes[RootByteOf(bytes, "members")] = bytes[RootByteOf(bytes, "fields")];
            WriteFile(PathOf("guarded.kdb"), bytes);
        },
    };
    for (const auto& damage : damages) {
        WriteFile(PathOf("guarded.kdb"), guarded);
        damage();
        std::string damaged = ReadFile(PathOf("guarded.kdb"));

        EXPECT_EQ(Recover("guarded.kdb"), status::kRecoveryFailed);
        EXPECT_EQ(ReadFile(PathOf("guarded.kdb")), damaged);
        EXPECT_FALSE(fs::exists(PathOf("guarded.kdb-recovering")));
        EXPECT_FALSE(fs::exists(PathOf("guarded.kdb-damaged")));
    }
}

TEST_F(Recovery, RecoveryRefusesWhatItMayNotOrCannotRepair)
{
    MakeDatabase("test.kdb", 5);
    std::string good = ReadFile(PathOf("test.kdb"));
    std::string newer = good;
    newer[63] = static_cast<char>(kSchemaVersion + 1);
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file
        Status expected;
    };
    const Case cases[] = {
        {"no file", "", status::kCannotOpen},
        {"a text file", "Dear reader, this is no database at all.", status::kNotRecoverable},
        {"a newer version", newer, status::kIncompatible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(PathOf("other.kdb"));
        if (!c.bytes.empty())
            WriteFile(PathOf("other.kdb"), c.bytes);
        EXPECT_EQ(Recover("other.kdb"), c.expected);
        if (!c.bytes.empty()) {
            EXPECT_EQ(ReadFile(PathOf("other.kdb")), c.bytes);
        }
    }

    ASSERT_EQ(EngSetNetworkId("DESK-9"), 0);
    SessionNumber user = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(user), 0);
    SessionNumber sn = RecoverySession("test.kdb");
    EXPECT_EQ(EngRecoverDatabase(sn), status::kLockedByOther);
    ErrorRecord error;
    ASSERT_EQ(EngGetLastError(sn, &error), 0);
    EXPECT_EQ(std::string(error.text).rfind("DESK-9", 0), 0u);
    Buffer users(8);
    uint16_t count = 0;
    EXPECT_EQ(EngListUsers(sn, users, 0, count), 0);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(EngCloseDatabase(user), 0);

    WarningAnswer() = 2;
    EXPECT_EQ(EngRecoverDatabase(sn), status::kCancelled);
    WarningAnswer() = 0;
    // A cancel in the middle of the copy leaves the damaged file as it was.
    DamagePageOf("test.kdb", TextOf(3));
    std::string damaged = ReadFile(PathOf("test.kdb"));
    AbortAnswers() = {2};
    EngineParamBlock block;
    ASSERT_EQ(EngGetSessionBlock(sn, &block), 0);
    block.callbacks.checkForUserAbort = RecordAbortPoll;
    ASSERT_EQ(EngSetSessionBlock(sn, &block), 0);
    EXPECT_EQ(EngRecoverDatabase(sn), status::kCancelled);
    EXPECT_EQ(ReadFile(PathOf("test.kdb")), damaged);
    EXPECT_FALSE(fs::exists(PathOf("test.kdb-recovering")));
}

TEST_F(Recovery, AnOpenWhileTheDatabaseIsRecoveredIsRefused)
{
    MakeDatabase("test.kdb", 5);
    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    std::vector<Status> opens;
    DuringPhase() = [&](SessionNumber, uint16_t) { opens.push_back(OpenDatabase(other)); };
    EXPECT_EQ(Recover("test.kdb"), 0);
    EXPECT_EQ(opens, (std::vector<Status>(3, status::kOpenRefused)));
    EXPECT_EQ(OpenDatabase(other), 0);
}

// A process dies with the database open and the file is damaged meanwhile:
// every open says so until the database is recovered.
TEST_F(Recovery, DamageAfterAnUncleanCloseIsFoundOnOpen)
{
    MakeDatabase("test.kdb", 400);
    {
        ChildProcess child([&](ChildProcess& me) {
            SessionNumber sn = OpenSession(PathOf("test.kdb").string());
            if (OpenDatabase(sn) != 0)
                return 1;
            me.Send("open");
            me.Receive(std::chrono::seconds(60));
            return 0;
        });
        ASSERT_EQ(child.Receive(), "open");
        child.Kill();
    }
    DamagePageOf("test.kdb", TextOf(120));
    SessionNumber sn = OpenSession(PathOf("test.kdb").string());
    EXPECT_EQ(OpenDatabase(sn), status::kNotDatabase);
    EXPECT_EQ(OpenDatabase(sn), status::kNotDatabase);
    EXPECT_EQ(Recover("test.kdb"), status::kPartlyRecovered);
    EXPECT_EQ(OpenDatabase(sn), 0);
}

// Bytes flipped anywhere in a copy of a database: the open gives a status,
// never a crash or a hang, and the recovery makes a database that opens.
TEST_F(Recovery, FlippedBytesGiveAStatusOrARepairableDatabase)
{
    MakeDatabase("good.kdb", 60);
    std::string good = ReadFile(PathOf("good.kdb"));
    ASSERT_GT(good.size(), 8 * kPageSize);
    const std::set<Status> openStatuses = {0,
                                          status::kNotDatabase,
                                          status::kIncompatible,
                                          status::kCannotOpen,
                                          status::kDamaged,
                                          status::kFatal,
                                          status::kNoMemory,
                                          status::kIndexFileUnusable};
    const std::set<Status> recoveryStatuses = {0, status::kPartlyRecovered, status::kNotRecoverable,
                                               status::kIncompatible, status::kRecoveryFailed};
    std::mt19937 random(20240611);
    int tried = 0, repaired = 0;
    auto slowest = std::chrono::steady_clock::duration::zero();
    for (size_t offset = 7; offset < good.size(); offset += 640 + random() % 64, ++tried) {
        SCOPED_TRACE(offset);
        auto started = std::chrono::steady_clock::now();
        for (const char* leftover : {"bad.kdx", "bad.kdb-damaged", "bad.kdb-wal", "bad.kdb-shm"})
            fs::remove(PathOf(leftover));
        std::string bad = good;
        bad[offset] = static_cast<char>(bad[offset] ^ (1 + random() % 255));
        WriteFile(PathOf("bad.kdb"), bad);

        damage::Verdict verdict = damage::Judge(PathOf("bad.kdb").string());
        EXPECT_EQ(openStatuses.count(verdict.opened), 1u) << verdict.opened;
        EXPECT_EQ(recoveryStatuses.count(verdict.recovered), 1u) << verdict.recovered;
        if (damage::Recovered(verdict.recovered)) {
            EXPECT_EQ(verdict.reopened, 0);
            EXPECT_EQ(IntegrityOf(PathOf("bad.kdb")), "ok");
            repaired += !verdict.after.whole.empty();
        }
        slowest = std::max(slowest, std::chrono::steady_clock::now() - started);
    }
    EXPECT_GT(tried, 60);
    EXPECT_GT(repaired, tried * 7 / 10);
    // A damaged file never hangs the engine; the bound is far above any
    // copy's time, so that a loaded machine never trips it.
    EXPECT_LT(slowest, std::chrono::seconds(60));
}

// A key changed in a file without checksums shows only as a key out of
// order; the recovery counts what it passes over.
TEST_F(Recovery, AKeyOutOfOrderEndsItsBatchAndWhatIsPassedOverIsCounted)
{
    constexpr int kRecords = 200;
    MakeDatabase("new.kdb", kRecords);
    ASSERT_TRUE(damage::CopyWithoutChecksums(PathOf("new.kdb").string(), PathOf("old.kdb").string()));
    // Record id 60 (the sample's record 58) gets the id of one before it.
    std::string bytes = ReadFile(PathOf("old.kdb"));
    size_t page = bytes.find(TextOf(58)) / kPageSize * kPageSize;
    ASSERT_EQ(uint8_t(bytes[page]), 0x0D);  // a leaf of a table
    size_t cells = uint8_t(bytes[page + 3]) << 8 | uint8_t(bytes[page + 4]);
    bool changed = false;
    for (size_t i = 0; i < cells && !changed; ++i) {
        size_t cell = page + (uint8_t(bytes[page + 8 + 2 * i]) << 8 | uint8_t(bytes[page + 9 + 2 * i]));
        size_t rowid = cell + (uint8_t(bytes[cell]) & 0x80 ? 2 : 1);  // behind the payload size
        if (bytes[rowid] == 60) {
            bytes[rowid] = 10;
            changed = true;
        }
    }
    ASSERT_TRUE(changed);
    WriteFile(PathOf("old.kdb"), bytes);

    SessionNumber sn = RecoverySession("old.kdb");
    ASSERT_EQ(EngRecoverDatabase(sn), status::kPartlyRecovered);
    ErrorRecord error;
    ASSERT_EQ(EngGetLastError(sn, &error), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    std::vector<std::string> keys = Keys(sn);
    EXPECT_GE(keys.size() + error.detailB, size_t(kRecords));
    EXPECT_GT(keys.size(), size_t(kRecords) * 9 / 10);
    EXPECT_EQ(std::find(keys.begin(), keys.end(), KeyOf(58)), keys.end());
}

// ---- Damage at many places -----------------------------------------------------

// Copies of a sample, each damaged at one place, taken through an open, a
// read of every record, a recovery and a second open (damage::Judge).
class DamagedCopies : public Recovery {
protected:
    static constexpr int kRecords = 200;

    void SetUp() override
    {
        Recovery::SetUp();
        MakeDatabase("good.kdb", kRecords);
        good_ = ReadFile(PathOf("good.kdb"));
        for (int i = 0; i < kRecords; ++i)
            pageOf_.push_back(good_.find(TextOf(i)) / kPageSize);
    }

    size_t Pages() const { return good_.size() / kPageSize; }

    // A byte of the page's unused space, between its b-tree's cell
    // pointers and its cells (the first page's b-tree behind the header).
    size_t UnusedByteOf(size_t page) const
    {
        const size_t start = page * kPageSize, tree = start + (page == 0 ? 100 : 0);
        const auto byte = [&](size_t at) { return size_t(uint8_t(good_[at])); };
        const size_t pointers = tree + (byte(tree) == 0x05 || byte(tree) == 0x02 ? 12 : 8) +
                                2 * (byte(tree + 3) << 8 | byte(tree + 4));
        const size_t cells = start + (byte(tree + 5) << 8 | byte(tree + 6));
        EXPECT_GT(cells, pointers + 2) << "page " << page;
        return (pointers + cells) / 2;
    }

    damage::Verdict Try(const damage::Damage& damage) { return Try(damage::Damaged(good_, damage)); }

    // The sample as `bad` has it.
    damage::Verdict Try(const std::string& bad)
    {
        for (const char* leftover : {"bad.kdx", "bad.kdb-damaged", "bad.kdb-wal", "bad.kdb-shm", "bad.kdb-lock"})
            fs::remove(PathOf(leftover));
        WriteFile(PathOf("bad.kdb"), bad);
        return damage::Judge(PathOf("bad.kdb").string());
    }

    // The sample's records whose cells lie on pages for which `keep` holds.
    template <typename Keep>
    std::set<int> RecordsWhere(Keep&& keep) const
    {
        std::set<int> records;
        for (int i = 0; i < kRecords; ++i)
            if (keep(pageOf_[i]))
                records.insert(i);
        return records;
    }

    static std::string Describe(const damage::Verdict& v)
    {
        return "opened " + std::to_string(v.opened) + ", read " + std::to_string(v.before.status) + ", recovered " +
               std::to_string(v.recovered) + " (" + std::to_string(v.ranges) + " ranges, " +
               std::to_string(v.counted) + " records counted), reopened " + std::to_string(v.reopened) + ", " +
               std::to_string(v.after.whole.size()) + " records whole, " +
               std::to_string(v.before.changed + v.after.changed) + " changed";
    }

    std::string good_;
    std::vector<size_t> pageOf_;  // by the sample's record number
};

// Bytes changed anywhere: the damage is told (by the open, a read or the
// recovery), no record is ever read as good that is not as written, and
// every record is recovered whole or counted as lost. Where the damage hit
// a page of records, the records of every other page come back and those
// of that page are counted.
TEST_F(DamagedCopies, ChangedBytesAreToldAndEveryRecordIsRecoveredOrCounted)
{
    // In each page, a byte changed in its header, its middle and its
    // checksum, and zeros over cells near its end.
    struct Place {
        damage::Harm harm;
        size_t inPage;
    };
    const Place places[] = {{damage::Harm::kFlip, 1},
                            {damage::Harm::kFlip, kPageSize / 2},
                            {damage::Harm::kFlip, kPageSize - 3},
                            {damage::Harm::kZeros, kPageSize - 100}};
    int cases = 0, repaired = 0;
    for (size_t page = 0; page < Pages(); ++page)
        for (const Place& place : places) {
            damage::Damage damage{place.harm, page * kPageSize + place.inPage};
            if (damage::Damaged(good_, damage) == good_)
                continue;  // zeros over zeros
            SCOPED_TRACE((place.harm == damage::Harm::kFlip ? "flip at " : "zeros at ") +
                         std::to_string(damage.offset));
            damage::Verdict verdict = Try(damage);
            ++cases;
            repaired += verdict.Repaired();
            EXPECT_TRUE(verdict.Detected()) << Describe(verdict);
            EXPECT_TRUE(verdict.Holds(kRecords)) << Describe(verdict);
            std::set<int> onPage = RecordsWhere([&](size_t p) { return p == page; });
            if (onPage.empty())
                continue;
            EXPECT_TRUE(verdict.Repaired()) << Describe(verdict);
            EXPECT_EQ(verdict.after.whole, RecordsWhere([&](size_t p) { return p != page; }));
            EXPECT_EQ(verdict.counted, onPage.size());
        }
    EXPECT_GT(cases, 80);
    EXPECT_GT(repaired, cases * 8 / 10);
}

// A file cut short anywhere past its first pages: the records of the pages
// before the cut come back, the rest are counted as lost.
TEST_F(DamagedCopies, ACutFileIsSalvagedUpToWhereItEnds)
{
    size_t firstRecords = *std::min_element(pageOf_.begin(), pageOf_.end());
    for (size_t page = 1; page < Pages(); ++page)
        for (size_t place : {size_t(0), kPageSize / 2}) {
            damage::Damage damage{damage::Harm::kCut, page * kPageSize + place};
            SCOPED_TRACE("cut at " + std::to_string(damage.offset));
            damage::Verdict verdict = Try(damage);
            EXPECT_EQ(verdict.opened, status::kNotDatabase);
            EXPECT_TRUE(verdict.Holds(kRecords)) << Describe(verdict);
            if (page <= firstRecords)
                continue;
            EXPECT_TRUE(verdict.Repaired()) << Describe(verdict);
            std::set<int> before = RecordsWhere([&](size_t p) { return p < page; });
            EXPECT_TRUE(std::includes(verdict.after.whole.begin(), verdict.after.whole.end(), before.begin(),
                                      before.end()));
        }
}

// The header's byte that reserves the checksum's bytes in every page,
// changed alone or with others: the pages still show their checksums, so
// no check is turned off and a record changed besides is never read as
// good. With the header alone changed, the recovery brings every record
// back.
TEST_F(DamagedCopies, AHeaderThatDeniesTheChecksumsTurnsNoCheckOff)
{
    constexpr size_t kReservedBytes = 20;
    const int victim = kRecords / 2;
    ASSERT_GT(pageOf_[victim], 1u);
    ASSERT_LT(pageOf_[victim], Pages() - 1);
    const damage::Damage record{damage::Harm::kFlip, good_.find(TextOf(victim)) + 10, 0x3D};
    // Bytes of the first two pages that SQLite never reads: changed, only
    // their checksums tell.
    const damage::Damage firstPage{damage::Harm::kFlip, UnusedByteOf(0)}, secondPage{damage::Harm::kFlip,
                                                                                     UnusedByteOf(1)};
    const damage::Damage nine{damage::Harm::kFlip, kReservedBytes, 0x01}, none{damage::Harm::kFlip, kReservedBytes,
                                                                             0x08};
    struct Case {
        const char* what;
        std::vector<damage::Damage> damages;
    };
    const Case cases[] = {
        {"9 reserved", {nine}},
        {"none reserved", {none}},
        {"9 reserved, a record", {nine, record}},
        {"none reserved, a record", {none, record}},
        {"none reserved, the first page, a record", {none, firstPage, record}},
        {"9 reserved, the first two pages, a record", {nine, firstPage, secondPage, record}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good_;
        for (const damage::Damage& d : c.damages)
            bytes = damage::Damaged(bytes, d);
        damage::Verdict verdict = Try(bytes);
        EXPECT_TRUE(verdict.Detected()) << Describe(verdict);
        EXPECT_TRUE(verdict.Holds(kRecords)) << Describe(verdict);
        if (c.damages.size() == 1) {
            EXPECT_EQ(verdict.after.whole.size(), size_t(kRecords)) << Describe(verdict);
        }
    }
}

// A table's root page changed in the schema, to another table's root or
// to a page inside another table's b-tree: the rows found there are never
// copied as the table's.
TEST_F(DamagedCopies, ARootPageChangedInTheSchemaIsNotReadAsTheTable)
{
    const size_t recordsRoot = (uint8_t(good_[RootByteOf(good_, "records")]) - 1) * kPageSize;
    ASSERT_EQ(uint8_t(good_[recordsRoot]), 0x05);  // an inner page of a table
    ASSERT_EQ(good_.substr(recordsRoot + 8, 3), std::string(3, '\0'));
    const uint8_t recordsPage = uint8_t(good_[recordsRoot + 11]);
    const struct {
        std::string table;
        uint8_t root;
    } cases[] = {
        {"records", uint8_t(good_[RootByteOf(good_, "fields")])},
        {"named_blocks", recordsPage},
        {"system_records", recordsPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        std::string bytes = good_;
        bytes[RootByteOf(bytes, c.table)] = char(c.root);
        damage::Verdict verdict = Try(bytes);
        EXPECT_TRUE(verdict.Detected()) << Describe(verdict);
        EXPECT_TRUE(verdict.Holds(kRecords)) << Describe(verdict);
        std::multiset<std::string> kept = RowsOf(PathOf("bad.kdb"), c.table), written = RowsOf(PathOf("good.kdb"), c.table);
        EXPECT_TRUE(std::includes(written.begin(), written.end(), kept.begin(), kept.end()));
    }
}

// ---- Commits in the write-ahead log ----------------------------------------------

// A process adds records, each in its own commit, and is killed: its
// commits are in the log alone. The log is then damaged or lost.
class LostCommits : public Recovery {
protected:
    static constexpr int kRecords = 100;
    static constexpr int kAdded = 10;

    void SetUp() override
    {
        Recovery::SetUp();
        MakeDatabase("test.kdb", kRecords);
    }

    // The child adds the sample's next records, then (with `boundary`)
    // ends the activity, and waits to be killed.
    void AddAndDie(bool boundary)
    {
        ChildProcess child([&](ChildProcess& me) {
            SessionNumber sn = OpenSession(PathOf("test.kdb").string());
            if (OpenDatabase(sn) != 0)
                return 1;
            for (int i = kRecords; i < kRecords + kAdded; ++i)
                AddRecord(sn, {{key, KeyOf(i)}, {text, TextOf(i)}});
            if (boundary && EngActivityBoundary(sn) != 0)
                return 2;
            me.Send("added");
            me.Receive(std::chrono::seconds(60));
            return 0;
        });
        ASSERT_EQ(child.Receive(), "added");
        child.Kill();
    }

    size_t Records(SessionNumber sn) { return Keys(sn).size(); }
};

TEST_F(LostCommits, CommitsMissingFromADamagedOrLostLogAreToldAndRecoveryOffered)
{
    AddAndDie(false);
    std::string log = ReadFile(PathOf("test.kdb-wal"));
    ASSERT_GT(log.size(), 32 + 4 * (24 + kPageSize));
    const std::map<std::string, std::string> files = {{"test.kdb", ReadFile(PathOf("test.kdb"))},
                                                      {"test.kdb-lock", ReadFile(PathOf("test.kdb-lock"))}};
    size_t frame = 24 + kPageSize;
    struct Case {
        const char* what;
        std::optional<std::string> log;  // none: the log is gone
    };
    const Case cases[] = {
        {"the log lost", std::nullopt},
        {"the log emptied", std::string()},
        {"the log's header changed", damage::Damaged(log, {damage::Harm::kFlip, 20})},
        {"the log cut after its first frames", log.substr(0, 32 + 2 * frame)},
        {"a frame's page changed", damage::Damaged(log, {damage::Harm::kFlip, 32 + 3 * frame - 100})},
        {"the last frame zeroed", damage::Damaged(log, {damage::Harm::kZeros, log.size() - 50})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* leftover : {"test.kdx", "test.kdb-shm", "test.kdb-wal", "test.kdb-damaged"})
            fs::remove(PathOf(leftover));
        for (const auto& [name, bytes] : files)
            WriteFile(PathOf(name), bytes);
        if (c.log)
            WriteFile(PathOf("test.kdb-wal"), *c.log);
        SessionNumber sn = OpenSession(PathOf("test.kdb").string());
        // Until it is recovered, every open says the database is damaged.
        EXPECT_EQ(OpenDatabase(sn), status::kNotDatabase);
        EXPECT_EQ(OpenDatabase(sn), status::kNotDatabase);
        EXPECT_EQ(Recover("test.kdb"), status::kPartlyRecovered);
        ASSERT_EQ(OpenDatabase(sn), 0);
        size_t records = Records(sn);
        EXPECT_GE(records, size_t(kRecords));
        EXPECT_LT(records, size_t(kRecords + kAdded));
        EXPECT_EQ(EngCloseSession(sn), 0);
        sessions_.pop_back();
    }
}

// The log lost, and the data file damaged too: the recovery rebuilds the
// file and still says that records went with the log, uncounted.
TEST_F(LostCommits, ALostLogIsToldAlsoWhenTheFileIsRebuilt)
{
    AddAndDie(false);
    fs::remove(PathOf("test.kdb-wal"));
    const std::map<std::string, std::string> files = {{"test.kdb", ReadFile(PathOf("test.kdb"))},
                                                      {"test.kdb-lock", ReadFile(PathOf("test.kdb-lock"))}};
    const std::string& bytes = files.at("test.kdb");
    struct Case {
        const char* what;
        size_t page;
        uint8_t kind;   // the page's b-tree kind, to be sure of the page
        bool allRows;   // every record of the file comes back
    };
    const Case cases[] = {
        // The settings, with the count of commits, cannot be read.
        {"the settings damaged", kPageSize, 0x0A, true},
        {"a page of records damaged", bytes.find(TextOf(50)) / kPageSize * kPageSize, 0x0D, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* leftover : {"test.kdx", "test.kdb-shm", "test.kdb-damaged"})
            fs::remove(PathOf(leftover));
        for (const auto& [name, file] : files)
            WriteFile(PathOf(name), file);
        ASSERT_EQ(uint8_t(bytes[c.page]), c.kind);
        WriteFile(PathOf("test.kdb"), damage::Damaged(bytes, {damage::Harm::kFlip, c.page + kPageSize / 2}));
        SessionNumber sn = RecoverySession("test.kdb");
        ASSERT_EQ(EngRecoverDatabase(sn), status::kPartlyRecovered);
        ErrorRecord error;
        ASSERT_EQ(EngGetLastError(sn, &error), 0);
        EXPECT_EQ(error.detailB, 0xFFFF);
        EXPECT_TRUE(fs::exists(PathOf("test.kdb-damaged")));
        ASSERT_EQ(OpenDatabase(sn), 0);
        size_t records = Records(sn);
        EXPECT_EQ(records == size_t(kRecords), c.allRows) << records;
        EXPECT_EQ(EngCloseSession(sn), 0);
        sessions_.pop_back();
    }
}

TEST_F(LostCommits, AWholeLogLosesNothingAndTheOpenOnlySaysTheDatabaseWasNotClosedProperly)
{
    AddAndDie(false);
    SessionNumber sn = OpenSession(PathOf("test.kdb").string());
    EXPECT_EQ(OpenDatabase(sn), status::kNotClosedProperly);
    ASSERT_EQ(OpenDatabase(sn), 0);
    EXPECT_EQ(Records(sn), size_t(kRecords + kAdded));
}

// The activity boundary brings the log into the data file: a log lost
// after it takes nothing along.
TEST_F(LostCommits, TheActivityBoundaryBringsTheLogIn)
{
    AddAndDie(true);
    fs::remove(PathOf("test.kdb-wal"));
    SessionNumber sn = OpenSession(PathOf("test.kdb").string());
    EXPECT_EQ(OpenDatabase(sn), status::kNotClosedProperly);
    ASSERT_EQ(OpenDatabase(sn), 0);
    EXPECT_EQ(Records(sn), size_t(kRecords + kAdded));
}

// ---- Crash safety ------------------------------------------------------------

// A record's check text ties its key and value together, so a record
// written in part shows.
std::string CheckOf(const std::string& key, const std::string& value)
{
    uint32_t hash = 2166136261u;
    for (char c : key + "|" + value)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return std::to_string(hash);
}

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

using Model = std::map<std::string, std::string>;

// Applies one logged change: "add K V", "update K V" or "bulk V K...".
void Apply(Model& model, const std::vector<std::string>& change)
{
    if (change[0] == "bulk")
        for (size_t i = 2; i < change.size(); ++i)
            model[change[i]] = change[1];
    else
        model[change[1]] = change[2];
}

// The first key where two models part, for the failure message.
std::string Difference(const Model& found, const Model& wanted)
{
    for (const auto& [k, v] : wanted)
        if (auto it = found.find(k); it == found.end() || it->second != v)
            return k + ": wanted " + v + ", found " + (it == found.end() ? "nothing" : it->second);
    for (const auto& [k, v] : found)
        if (!wanted.count(k))
            return k + ": found " + v + ", wanted nothing";
    return "no difference";
}

class CrashLoop : public Recovery {
protected:
    void SetUp() override
    {
        Recovery::SetUp();
        SessionNumber maker = CreateDatabase("crash.kdb");
        key = AddField(maker, "Key");
        value = AddField(maker, "Value");
        check = AddField(maker, "Check");
        ASSERT_EQ(EngCloseSession(maker), 0);
        sessions_.clear();
    }

    Status Write(SessionNumber sn, RecordHandle h, const std::string& k, const std::string& v, bool add, bool bulk)
    {
        if (Status s = EngPutFieldText(sn, h, key, k); s)
            return s;
        if (Status s = EngPutFieldText(sn, h, value, v); s)
            return s;
        if (Status s = EngPutFieldText(sn, h, check, CheckOf(k, v)); s)
            return s;
        return add ? EngAddRecord(sn, h, bulk ? 1 : 0) : EngUpdateRecord(sn, h, 0);
    }

    // The child: adds, updates and bulk adds at random until it is killed,
    // telling each change before it makes it and after its call returned.
    int Work(ChildProcess& me, int round, unsigned seed)
    {
        SessionNumber sn = OpenSession(PathOf("crash.kdb").string());
        Status opened = OpenDatabase(sn);
        if (opened == status::kNotClosedProperly)
            opened = OpenDatabase(sn);
        if (opened != 0)
            return 1;
        me.Send("open");
        std::mt19937 random(seed);
        for (int n = 0;; ++n) {
            std::string v = "v" + std::to_string(round) + "." + std::to_string(n);
            SetHandle set = 0;
            uint32_t count = 0;
            if (EngNewFullResultSet(sn, set) != 0 || EngCountRecords(sn, set, count) != 0)
                return 2;
            unsigned choice = random() % 10;
            if (choice < 6 && count > 0) {
                RecordHandle h = 0;
                if (EngFetchAt(sn, set, random() % count, h) != 0)
                    return 3;
                std::string k = Text(sn, h, key);
                me.Send("update " + k + " " + v);
                if (Write(sn, h, k, v, false, false) != 0)
                    return 4;
                EngFreeRecord(sn, h);
            } else if (choice < 9) {
                std::string k = "k" + std::to_string(round) + "." + std::to_string(n);
                me.Send("add " + k + " " + v);
                RecordHandle h = NewRecord(sn, {});
                if (Write(sn, h, k, v, true, false) != 0)
                    return 5;
                EngFreeRecord(sn, h);
            } else {
                std::string line = "bulk " + v;
                for (int i = 0; i < 5; ++i)
                    line += " b" + std::to_string(round) + "." + std::to_string(n) + "." + std::to_string(i);
                me.Send(line);
                for (int i = 0; i < 5; ++i) {
                    RecordHandle h = NewRecord(sn, {});
                    if (Write(sn, h, Words(line)[2 + i], v, true, true) != 0)
                        return 6;
                    EngFreeRecord(sn, h);
                }
                if (EngFinishWrites(sn) != 0)
                    return 7;
            }
            EngFreeResultSet(sn, set);
            me.Send("done");
        }
    }

    // The records as stored; every one whole.
    Model Stored(SessionNumber sn)
    {
        Model stored;
        SetHandle set = 0;
        EXPECT_EQ(EngNewFullResultSet(sn, set), 0);
        RecordHandle h = 0;
        while (EngFetchNext(sn, set, h) == 0) {
            std::string k = Text(sn, h, key), v = Text(sn, h, value);
            EXPECT_EQ(Text(sn, h, check), CheckOf(k, v)) << "a record written in part: " << k;
            EXPECT_EQ(stored.count(k), 0u) << "a record stored twice: " << k;
            stored[k] = v;
            EngFreeRecord(sn, h);
        }
        EngFreeResultSet(sn, set);
        return stored;
    }

    FieldId value = 0, check = 0;
};

TEST_F(CrashLoop, EveryReturnedWriteSurvivesAKilledProcessAndNoneIsHalfWritten)
{
    std::random_device seeds;
    unsigned seed = seeds();
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    Model model;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        unsigned childSeed = static_cast<unsigned>(random());
        std::vector<std::string> log;
        {
            ChildProcess child([&](ChildProcess& me) { return Work(me, round, childSeed); });
            // Some kills land while the child opens, most while it writes.
            if (round % 10 == 9) {
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
            } else {
                ASSERT_EQ(child.Receive(), "open");
                // A few changes returned first, however loaded the machine,
                // so that the rounds together write enough to tell.
                for (int done = 0, wanted = 2 + int(random() % 3); done < wanted;) {
                    std::optional<std::string> line = child.Receive();
                    ASSERT_TRUE(line) << "the child stopped writing";
                    log.push_back(*line);
                    done += *line == "done";
                }
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 25000));
            }
            for (std::string& line : child.Kill())
                log.push_back(std::move(line));
        }
        // Returned changes move the model; the one in flight may be there or not.
        Model without = model;
        std::optional<std::vector<std::string>> inFlight;
        for (const std::string& line : log) {
            std::vector<std::string> words = Words(line);
            if (words[0] == "done") {
                Apply(without, *inFlight);
                inFlight.reset();
            } else if (words[0] != "open") {
                inFlight = words;
            }
        }
        Model with = without;
        if (inFlight)
            Apply(with, *inFlight);

        SessionNumber sn = OpenSession(PathOf("crash.kdb").string());
        Status opened = OpenDatabase(sn);
        if (opened == status::kNotClosedProperly)
            opened = OpenDatabase(sn);
        ASSERT_EQ(opened, 0);
        ASSERT_EQ(IntegrityOf(PathOf("crash.kdb")), "ok");
        model = Stored(sn);
        EXPECT_TRUE(model == without || model == with) << Difference(model, without);
        EXPECT_EQ(EngCloseSession(sn), 0);
        sessions_.clear();
    }
    EXPECT_GT(model.size(), 50u);
}

// A crash loop whose child holds its updates with the bulk work.
class HeldUpdates : public CrashLoop {
protected:
    // The first open after a killed process says the database was not
    // closed properly; the next one opens it.
    Status OpenAfterKill(SessionNumber sn)
    {
        Status opened = OpenDatabase(sn);
        return opened == status::kNotClosedProperly ? OpenDatabase(sn) : opened;
    }
};

// Updates held with the bulk work are one transaction until the activity
// boundary: a process killed while it writes leaves every record of a batch
// updated, or none of them.
TEST_F(HeldUpdates, ABatchSurvivesAKilledProcessWholeOrNotAtAll)
{
    constexpr size_t kRecords = 20;
    SessionNumber maker = OpenSession(PathOf("crash.kdb").string());
    ASSERT_EQ(OpenDatabase(maker), 0);
    for (size_t i = 0; i < kRecords; ++i) {
        std::string k = "k" + std::to_string(i);
        AddRecord(maker, {{key, k}, {value, "v"}, {check, CheckOf(k, "v")}});
    }
    ASSERT_EQ(EngCloseSession(maker), 0);
    sessions_.clear();
    std::random_device seeds;
    unsigned seed = seeds();
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::string done = "v";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> log;
        {
            ChildProcess child([&](ChildProcess& me) {
                SessionNumber sn = OpenSession(PathOf("crash.kdb").string());
                if (OpenAfterKill(sn) != 0)
                    return 1;
                me.Send("open");
                for (int n = 0;; ++n) {
                    std::string v = "v" + std::to_string(round) + "." + std::to_string(n);
                    me.Send("batch " + v);
                    SetHandle set = 0;
                    if (EngNewFullResultSet(sn, set) != 0)
                        return 2;
                    for (RecordHandle h = 0; EngFetchNext(sn, set, h) == 0; EngFreeRecord(sn, h)) {
                        std::string k = Text(sn, h, key);
                        if (EngPutFieldText(sn, h, value, v) != 0 || EngPutFieldText(sn, h, check, CheckOf(k, v)) != 0 ||
                            EngUpdateRecord(sn, h, 1) != 0)
                            return 3;
                    }
                    EngFreeResultSet(sn, set);
                    if (EngFinishWrites(sn) != 0)
                        return 4;
                    me.Send("done");
                }
            });
            ASSERT_EQ(child.Receive(), "open");
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            log = child.Kill();
        }
        std::string inFlight;
        for (const std::string& line : log) {
            std::vector<std::string> words = Words(line);
            if (words[0] == "batch")
                inFlight = words[1];
            else if (words[0] == "done")
                done = inFlight;
        }
        SessionNumber sn = OpenSession(PathOf("crash.kdb").string());
        ASSERT_EQ(OpenAfterKill(sn), 0);
        ASSERT_EQ(IntegrityOf(PathOf("crash.kdb")), "ok");
        std::set<std::string> values;
        Model stored = Stored(sn);
        for (const auto& [k, v] : stored)
            values.insert(v);
        EXPECT_EQ(stored.size(), kRecords);
        ASSERT_EQ(values.size(), 1u) << "a batch in part";
        EXPECT_TRUE(*values.begin() == done || *values.begin() == inFlight) << *values.begin();
        done = *values.begin();
        EXPECT_EQ(EngCloseSession(sn), 0);
        sessions_.clear();
    }
}

}  // namespace
}  // namespace eng::test
