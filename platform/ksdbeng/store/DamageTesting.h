// Test support shared by the damaged-file tests, the engine's fuzzer and the
// long damage run: a sample database, the kinds of damage done to a copy of
// it, and a damaged copy taken through an open, a read of every record, a
// recovery and a second open. None needs a test framework: they answer
// verdicts for the caller to judge.
#pragma once

#include "platform/ksdbeng/Engine.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace eng::damage {

// The sample's records: a key and a text long enough to fill many pages.
inline std::string KeyOf(int i)
{
    char key[16];
    std::snprintf(key, sizeof key, "R%04d", i);
    return key;
}

inline std::string TextOf(int i)
{
    return std::string(150, char('a' + i % 26)) + KeyOf(i);
}

inline SessionNumber SessionFor(const std::string& path)
{
    EngineParamBlock block;
    path.copy(block.databasePath, sizeof block.databasePath - 1);
    SessionNumber sn = 0;
    return EngOpenSession(&block, sn, nullptr) == 0 ? sn : 0;
}

// A new database at `path` of `records` records (fields Key and Text, ids
// 1 and 2) and a catalog entry of kind 20, closed again.
inline Status MakeSample(const std::string& path, int records)
{
    SessionNumber sn = SessionFor(path);
    Status result = EngCreateDatabase(sn);
    FieldFormat text;
    text.type = fieldtype::kText;
    FieldId ids[2] = {};
    for (int i = 0; i < 2 && result == 0; ++i)
        result = EngCopyStructure(sn, i ? "Text" : "Key", 0, text, ids[i]);
    for (int i = 0; i < records && result == 0; ++i) {
        RecordHandle h = 0;
        result = EngNewRecord(sn, h, recordkind::kPlain);
        if (result == 0)
            result = EngPutFieldText(sn, h, ids[0], KeyOf(i));
        if (result == 0)
            result = EngPutFieldText(sn, h, ids[1], TextOf(i));
        if (result == 0)
            result = EngAddRecord(sn, h, 1);
        EngFreeRecord(sn, h);
    }
    if (result == 0)
        result = EngFinishWrites(sn);
    TransferBlock block;
    std::string body(3000, 'b');
    block.totalSize = static_cast<uint32_t>(body.size());
    if (result == 0)
        result = EngBeginWriteEntry(sn, 20, block);
    if (result == 0) {
        block.chunkLength = block.totalSize;
        std::memcpy(block.chunkBuffer, body.data(), body.size());
        result = EngWriteEntryChunk(sn, block);
    }
    block.chunkLength = 0;
    if (result == 0)
        result = EngWriteEntryChunk(sn, block);
    CatalogEntry entry;
    entry.SetKind(20);
    std::strcpy(entry.Name(), "Form");
    if (result == 0)
        result = EngStoreCatalogEntry(sn, entry, block.storedSize, 0);
    EngCloseSession(sn);
    return result;
}

// A copy of a data file as the engine made it before pages kept checksums:
// the same tables, indexes and rows, no bytes reserved in its pages, at
// schema version 3. True when it was made.
inline bool CopyWithoutChecksums(const std::string& from, const std::string& to)
{
    sqlite3* db = nullptr;
    bool made = sqlite3_open(to.c_str(), &db) == SQLITE_OK;
    auto run = [&](const std::string& text) {
        made = made && sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    sqlite3_stmt* attach = nullptr;
    made = made && sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS source", -1, &attach, nullptr) == SQLITE_OK &&
           sqlite3_bind_text(attach, 1, from.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_step(attach) == SQLITE_DONE;
    sqlite3_finalize(attach);
    std::vector<std::pair<std::string, std::string>> schema;  // name (empty for an index), statement
    sqlite3_stmt* rows = nullptr;
    if (made && sqlite3_prepare_v2(db,
                                   "SELECT type, name, sql FROM source.sqlite_schema WHERE sql IS NOT NULL AND "
                                   "name NOT LIKE 'sqlite_%' ORDER BY type = 'index', rowid",
                                   -1, &rows, nullptr) == SQLITE_OK)
        while (sqlite3_step(rows) == SQLITE_ROW)
            schema.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) == "table"
                                    ? reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))
                                    : "",
                                reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
    sqlite3_finalize(rows);
    run("PRAGMA application_id = " + std::to_string(int32_t(kDataFileId)));
    run("BEGIN");
    for (const auto& [table, statement] : schema) {
        run(statement);
        if (!table.empty())
            run("INSERT INTO main." + table + " SELECT * FROM source." + table);
    }
    run("DELETE FROM main.sqlite_sequence");
    run("INSERT INTO main.sqlite_sequence SELECT * FROM source.sqlite_sequence");
    run("COMMIT");
    run("DETACH DATABASE source");
    run("PRAGMA user_version = 3");
    run("PRAGMA journal_mode = WAL");
    sqlite3_close(db);
    return made;
}

// ---- Damage and its verdict ---------------------------------------------------

// What is done to a copy of a data file at an offset: a byte changed, a run
// of bytes zeroed, or the file cut off there.
enum class Harm : uint8_t { kFlip, kZeros, kCut };

struct Damage {
    Harm harm = Harm::kFlip;
    size_t offset = 0;
    uint8_t mask = 0x5A;  // what a flip changes in the byte
};

inline constexpr size_t kZeroedBytes = 16;

inline std::string Damaged(std::string bytes, const Damage& damage)
{
    if (damage.offset >= bytes.size())
        return bytes;
    switch (damage.harm) {
    case Harm::kFlip:
        bytes[damage.offset] = static_cast<char>(bytes[damage.offset] ^ damage.mask);
        break;
    case Harm::kZeros:
        std::fill_n(bytes.begin() + damage.offset, std::min(kZeroedBytes, bytes.size() - damage.offset), '\0');
        break;
    case Harm::kCut:
        bytes.resize(damage.offset);
        break;
    }
    return bytes;
}

// The sample's records as read through fields 1 and 2 (Key and Text).
struct Reading {
    Status status = 0;     // the first failure met; 0 when every record was read
    std::set<int> whole;   // the numbers of the records read as the sample wrote them
    size_t changed = 0;    // records read without a failure that are not as written
};

// The sample's number of a key (R0042 is 42); -1 for any other text.
inline int NumberOf(const std::string& key)
{
    if (key.size() != 5 || key[0] != 'R' || key.find_first_not_of("0123456789", 1) != std::string::npos)
        return -1;
    return std::stoi(key.substr(1));
}

inline Reading ReadSample(SessionNumber sn)
{
    Reading reading;
    SetHandle set = 0;
    reading.status = EngNewFullResultSet(sn, set);
    RecordHandle h = 0;
    while (reading.status == 0) {
        reading.status = EngFetchNext(sn, set, h);
        if (reading.status == status::kNoRecord) {
            reading.status = 0;
            break;
        }
        char key[512] = {}, text[512] = {};
        if (reading.status == 0)
            reading.status = EngGetFieldText(sn, h, 1, key);
        if (reading.status == 0)
            reading.status = EngGetFieldText(sn, h, 2, text);
        EngFreeRecord(sn, h);
        if (reading.status != 0)
            break;
        int number = NumberOf(key);
        if (number >= 0 && text == TextOf(number) && reading.whole.insert(number).second)
            continue;
        ++reading.changed;
    }
    EngFreeResultSet(sn, set);
    return reading;
}

inline bool Recovered(Status status)
{
    return status == 0 || status == status::kPartlyRecovered;
}

// A damaged copy through an open, a read of every record, a recovery and,
// when that made a database, a second open and read.
struct Verdict {
    Status opened = 0;
    Reading before;         // the damaged file, when it opened
    Status recovered = 0;
    bool rebuilt = false;   // the recovery made a new file, the damaged one kept beside it
    uint16_t ranges = 0;    // the recovery's details: ranges it could not read,
    uint16_t counted = 0;   // and the records it counts as lost
    Status reopened = 0;
    Reading after;          // the recovered file

    // The damage was told: by the open, a read or the recovery's status,
    // or by the recovery keeping the damaged file.
    bool Detected() const { return opened != 0 || before.status != 0 || recovered != 0 || rebuilt; }
    bool Repaired() const { return Recovered(recovered) && reopened == 0 && after.status == 0; }
    // Records of the sample neither recovered nor counted as lost.
    size_t Uncounted(size_t records) const
    {
        size_t accounted = after.whole.size() + counted;
        return Repaired() && accounted < records ? records - accounted : 0;
    }
    // What must hold whatever the damage: no record read as good that is
    // not as written, and none lost without being counted.
    bool Holds(size_t records) const
    {
        return before.changed == 0 && after.changed == 0 && Uncounted(records) == 0 &&
               (!Recovered(recovered) || reopened == 0);
    }
};

inline Verdict Judge(const std::string& path)
{
    Verdict verdict;
    SessionNumber sn = SessionFor(path);
    uint16_t kind = 0;
    uint8_t a = 0, b = 0;
    verdict.opened = EngOpenDatabase(sn, 1, kind, a, b);
    if (verdict.opened == 0) {
        verdict.before = ReadSample(sn);
        EngCloseDatabase(sn);
    }
    verdict.recovered = EngRecoverDatabase(sn);
    std::error_code ignored;
    verdict.rebuilt = std::filesystem::exists(path + "-damaged", ignored);
    ErrorRecord error;
    if (verdict.recovered == status::kPartlyRecovered && EngGetLastError(sn, &error) == 0) {
        verdict.ranges = error.detailA;
        verdict.counted = error.detailB;
    }
    if (Recovered(verdict.recovered)) {
        verdict.reopened = EngOpenDatabase(sn, 1, kind, a, b);
        if (verdict.reopened == 0)
            verdict.after = ReadSample(sn);
    }
    EngCloseSession(sn);
    return verdict;
}

}  // namespace eng::damage
