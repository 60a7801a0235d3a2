// What the engine keeps beside the records so that retrieves and sorts are
// fast and exact: an index per field marked for fast search, the keyword
// rows of keyword fields, and the collating sequence both are ordered by.
//
// A field's choice word marks it: 0 not indexed, 1 indexed, 2 indexed with
// duplicates warned of, 3 indexed without duplicates (duplicates are the
// value checks' business, so every index allows them). Index ix<id> of a
// text field orders its column under the collation KS; that of a keyword
// field orders the field's keyword rows; that of any other field its
// column. Indexes are SQLite's, kept in the data file, so they change in
// the same transaction as the rows and can never go stale.
//
// Invariants:
//   1. A keyword field's rows hold exactly KeywordsOf(its stored text) of
//      every record, in order; a record without keywords has none.
//   2. At most kMaxIndexedFields fields have a nonzero choice word.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

struct Field;
struct Record;
class FieldCatalogue;
namespace sql {
class Connection;
}

inline constexpr size_t kMaxIndexedFields = 115;

std::string IndexName(FieldId id);

// The keyword rows of a stored record's keyword fields: all of them (a new
// record), or those whose values changed.
void SyncKeywords(sql::Connection& db, const FieldCatalogue& fields, const Record& record, bool all);
// The keyword rows of a deleted record.
void DeleteKeywords(sql::Connection& db, int64_t record);
// The keyword rows of one field, made again from every record's text.
void FillKeywords(sql::Connection& db, const Field& field);
// After a field's type changed: its index and keyword rows made again.
void RebuildFieldSearch(sql::Connection& db, const Field& field);
// Before a field goes: its index and keyword rows.
void ForgetFieldSearch(sql::Connection& db, const Field& field);

}  // namespace eng
