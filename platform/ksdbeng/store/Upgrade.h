// Bringing a data file made by an older engine up to the current schema
// version when it is opened for writing. The steps run in one transaction:
// a failure leaves the file as it was. A file opened read-only is read as it
// is; the values of typed fields that an older file kept as texts are then
// shown as those texts.
#pragma once

#include <cstdint>

namespace eng {

class Database;

void UpgradeSchema(Database& database);
// Brings the tables from `version` up to the current one, inside the
// caller's transaction; a new file takes every step from version 1.
void Migrate(Database& database, int64_t version);

}  // namespace eng
