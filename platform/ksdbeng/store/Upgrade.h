// Bringing a data file made by an older engine up to the current schema
// version when it is opened for writing. The steps run in one transaction:
// a failure leaves the file as it was. A file without checksums first has
// every page written again with its checksum (PageChecks.h), once SQLite's
// integrity check found it whole: else the open answers status::kNotDatabase
// and the file is left for recovery. A file opened
// read-only is not upgraded: it is read as it is when its tables are
// current (schema::kTablesVersion on), its pages unchecked when they have
// no checksums, and refused as incompatible when they are older.
#pragma once

#include <cstdint>

namespace eng {

class Database;

void UpgradeSchema(Database& database);
// Brings the tables from `version` up to the current one, inside the
// caller's transaction; a new file takes every step from version 1.
void Migrate(Database& database, int64_t version);

}  // namespace eng
