// Damage to a database: how it is found and how it is repaired.
//
// Found: the header checks of every open (Database.h); on the first open
// after a process died with the database open, SQLite's quick check of the
// whole data file before the open reports status::kNotClosedProperly; and
// status::kDamaged from any operation that meets a damaged page.
//
// Repaired by EngRecoverDatabase, alone in the database, in three phases:
//   1. check: the header, then SQLite's integrity check;
//   2. copy, only when the check found damage: every row that can be read
//      goes into a new data file, made as a new database is. Past a damaged
//      page the copy seeks on beyond it; every range of rows that cannot be
//      read is counted and reported (status::kPartlyRecovered), never
//      dropped in silence. Members and groups are copied whole or not at
//      all: a database never comes out of recovery less protected;
//   3. replace: the damaged file stays beside the new one as
//      <data>-damaged (numbered when that is taken), the new one takes its
//      place, and the index file is built again from it.
// Until phase 3 the original file is left as it was (SQLite may only bring
// its own log in); a refusal, a cancel or a failure removes the new file.
#pragma once

namespace eng {

class Database;

// After an open: when processes died with the database open, either
// status::kNotClosedProperly (their slots cleared) when the data file checks
// whole, or status::kNotDatabase (the slots kept for the next open).
void CheckAfterUncleanClose(Database& database);

}  // namespace eng
