// The linked records' table: looked for before it is read, made only by
// whoever writes one.
#include "platform/ksdbeng/store/LinkedRecords.h"

#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Failure.h"
#include "platform/ksdbeng/store/Sql.h"
#include "platform/ksutil/CodePage.h"

#include <algorithm>

namespace eng {

// The schema name becomes part of the SQL, since SQLite cannot bind a name as a parameter; it must
// be a plain schema name such as main.
bool HasLinkedRecords(sql::Connection& db, const char* schema)
{
    auto& row = db.Cached(std::string("SELECT count(*) FROM ") + schema +
                          ".sqlite_schema WHERE type = 'table' AND name = ?1");
    row.BindText(1, kLinkedRecordsTable);
    const bool found = row.Step() && row.Int(0) > 0;
    // The statement is cached and outlives this call, so it is reset to end its read.
    row.Reset();
    return found;
}

void MakeLinkedRecordsTable(sql::Connection& db)
{
    db.Execute("CREATE TABLE IF NOT EXISTS linked_records(link INTEGER PRIMARY KEY, kind INTEGER NOT NULL, "
               "data BLOB NOT NULL, texts BLOB NOT NULL)");
}

std::optional<LinkedRecord> ReadLinkedRecord(Database& database, uint32_t link)
{
    sql::Connection& db = database.Sql();
    // Looked for first, because preparing the SELECT below would fail in a file without the table.
    if (link == 0 || !HasLinkedRecords(db))
        return std::nullopt;
    auto& row = db.Cached("SELECT kind, data, texts FROM linked_records WHERE link = ?1");
    row.Bind(1, int64_t(link));
    if (!row.Step()) {
        row.Reset();
        return std::nullopt;
    }
    LinkedRecord record;
    // Kept in 64 bits until checked: cut to 16 bits at once, a stored 65543 would pass for kind 7.
    const int64_t kind = row.Int(0);
    const auto data = row.Blob(1);
    // Both blobs belong to the current row, so the data is copied and the texts are unpacked
    // before Reset lets the row go.
    record.data.assign(data.begin(), data.end());
    size_t used = 0;
    std::optional<FieldTexts> texts = UnpackFieldTexts(row.Blob(2), used);
    row.Reset();
    if (kind < 0 || kind > UINT16_MAX || !texts)
        Fail(status::kDamaged);
    record.kind = static_cast<uint16_t>(kind);
    record.texts = std::move(*texts);
    return record;
}

void WriteLinkedRecord(Database& database, uint32_t link, const LinkedRecord& record)
{
    if (link == 0)
        Fail(status::kFieldRefused);
    sql::Connection& db = database.Sql();
    MakeLinkedRecordsTable(db);
    const std::string texts = PackFieldTexts(record.texts);
    db.Cached("INSERT OR REPLACE INTO linked_records(link, kind, data, texts) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, int64_t(link))
        .Bind(2, int64_t(record.kind))
        .BindBlob(3, record.data)
        .BindBlob(4, AsBytes(texts))
        .Run();
}

// Tells a missing record from an empty one: no row gives nullopt, a row with an empty blob gives
// an empty vector.
std::optional<std::vector<uint8_t>> ReadSystemRecordData(Database& database, uint32_t number)
{
    auto& row = database.Sql().Cached("SELECT data FROM system_records WHERE number = ?1");
    row.Bind(1, int64_t(number));
    std::optional<std::vector<uint8_t>> data;
    if (row.Step()) {
        const auto bytes = row.Blob(0);
        data.emplace(bytes.begin(), bytes.end());
    }
    row.Reset();
    return data;
}

std::vector<StoredReportName> ListStoredReports(Database& database)
{
    namespace sr = storedreports;
    std::vector<StoredReportName> names;
    const std::optional<std::vector<uint8_t>> table = ReadSystemRecordData(database, recordkind::kStoredReportsRecord);
    if (!table)
        return names;
    for (size_t i = 0; i < sr::kEntryCount; ++i) {
        const size_t at = sr::kEntriesAt + i * sr::kEntrySize;
        // Entries lie one after another, so once one ends past the table all later ones do too.
        if (at + sr::kEntrySize > table->size())
            break;
        const auto begin = table->begin() + std::ptrdiff_t(at);
        // A name that fills its whole room has no NUL; the search then stops at kNameSize.
        const auto end = std::find(begin, begin + std::ptrdiff_t(sr::kNameSize), uint8_t(0));
        if (begin == end || (*table)[at + sr::kType] != sr::kOlderColumnar)
            continue;
        std::string name(begin, end);
        // The conversion maps byte to byte, so it can be done in place without changing the
        // length.
        OemToAnsiBuff(name.data(), name.data(), name.size());
        // The number counts skipped entries too: with a free second entry, the third is still 3.
        names.push_back({static_cast<uint16_t>(i + 1), std::move(name), (*table)[at + sr::kConverted]});
    }
    return names;
}

}  // namespace eng
