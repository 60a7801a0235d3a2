// Damage to a database: how it is found and how it is repaired.
//
// Found: the header checks of every open (Database.h); the checksum of
// every page read from the data file (PageChecks.h), whose failure is
// status::kDamaged, from any operation that meets it (status::kNotDatabase
// from an open); and on the first open after a process died with the
// database open, SQLite's quick check of the whole data file and the count
// of commits (CommitCount.h): damage, or commits of the dead process that
// its damaged or lost write-ahead log took along, answer
// status::kNotDatabase on every open until the database is recovered; a
// file that checks whole with nothing missing, status::kNotClosedProperly
// once.
//
// Repaired by EngRecoverDatabase, alone in the database, in three phases:
//   1. check: the header, then SQLite's integrity check (which reads every
//      page, checksums and all), and the count of commits;
//   2. copy, only when the check found damage: every row that can be read
//      goes into a new data file, made as a new database is. A file cut
//      short is read up to where it ends. Past a damaged page the copy
//      seeks on beyond it; every range of rows that cannot be read is
//      counted, and the records in it, and reported
//      (status::kPartlyRecovered), never dropped in silence. Members and
//      groups are copied whole or not at all: a database never comes out
//      of recovery less protected;
//   3. replace: the damaged file stays beside the new one as
//      <data>-damaged (numbered when that is taken), the new one takes its
//      place, and the index file is built again from it.
// A damaged schema is not taken at its word: a table whose definition gives
// a root page that cannot be one (another definition's root, or a page
// inside a b-tree) is not read, and a field whose column the records table
// no longer shows comes back as a lost field, not as a field empty in
// every record; both are counted.
// Records whose values disagree with their own search index (a file without
// checksums may hold them) are copied as they are found and reported, never
// passed as whole (RecoveryLosses::suspectRecords).
// Commits a lost log took along cannot be brought back: a file that checks
// whole but lacks them comes out of phase 3 as it was, reported as partly
// recovered.
// Until phase 3 the original file is left as it was (SQLite may only bring
// its own log in); a refusal, a cancel or a failure removes the new file.
#pragma once

#include <cstdint>

namespace eng {

class Database;
namespace sql {
class Connection;
}

// SQLite's integrity check of the connection's data file: every page read,
// and every index (the fields' search indexes among them) held against the
// rows it indexes. Whether it answers that the file is whole.
bool PassesIntegrityCheck(sql::Connection& db);
// The records the integrity check finds missing from an index: rows the
// damage may have changed, since their index still holds what they held.
int64_t RecordsDisagreeingWithIndexes(sql::Connection& db);

// After an open: when processes died with the database open, either
// status::kNotClosedProperly (their slots cleared) when the data file checks
// whole and holds every commit they made, or status::kNotDatabase (the
// slots kept for the next open).
void CheckAfterUncleanClose(Database& database);

}  // namespace eng
