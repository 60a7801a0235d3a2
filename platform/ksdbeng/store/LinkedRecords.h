// The linked records of a database of an older layout: the items of its
// stored form's pages and the records its stored reports name. A link (a
// nonzero 32-bit number) names one record of a kind, holding a data block
// and field texts of the database's fields.
//
// They live in a table of their own that only files holding such records
// have; a file without it has no linked record, so every other data file
// opens and reads as before, by this engine and by one that knows no such
// table.
//
//   linked_records(link, kind, data, texts)   texts: PackFieldTexts (Bytes.h)
#pragma once

#include "platform/ksdbeng/store/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Database;
namespace sql {
class Connection;
}

inline constexpr const char* kLinkedRecordsTable = "linked_records";
inline constexpr const char* kLinkedRecordsColumns = "link, kind, data, texts";

struct LinkedRecord {
    uint16_t kind = 0;
    std::vector<uint8_t> data;
    FieldTexts texts;
};

bool HasLinkedRecords(sql::Connection& db, const char* schema = "main");
// Made when missing, inside the caller's write.
void MakeLinkedRecordsTable(sql::Connection& db);
// None for link 0 or a link no record has; status::kDamaged when the
// record's texts cannot be read.
std::optional<LinkedRecord> ReadLinkedRecord(Database& database, uint32_t link);
// Writes (or replaces) the record of the link, inside the caller's write.
void WriteLinkedRecord(Database& database, uint32_t link, const LinkedRecord& record);

// The data of a numbered system record; none when the file has none.
std::optional<std::vector<uint8_t>> ReadSystemRecordData(Database& database, uint32_t number);
// The stored reports of the older columnar type the stored-reports table
// lists, by their entry (its index + 1), names converted from the OEM code
// page; an entry that ends past the table is left out.
struct StoredReportName {
    uint16_t entry = 0;
    std::string name;
    uint8_t converted = 0;  // the result the conversion pass wrote
};
std::vector<StoredReportName> ListStoredReports(Database& database);

}  // namespace eng
