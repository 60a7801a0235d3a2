// The tables of a data file and of its index file, and the steps that bring
// an older data file up to the current schema version.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"

#include <iterator>

namespace eng::schema {

// The tables of a data file at version 1; a new file then takes every
// step of kMigrations.
inline constexpr const char* kDataTables = R"sql(
CREATE TABLE settings(name TEXT PRIMARY KEY, value) WITHOUT ROWID;
CREATE TABLE fields(
    id INTEGER PRIMARY KEY,
    position INTEGER NOT NULL,
    name BLOB NOT NULL,
    format BLOB NOT NULL,
    flags INTEGER NOT NULL DEFAULT 0,
    attribute INTEGER NOT NULL DEFAULT 0,
    choice INTEGER NOT NULL DEFAULT 0,
    value_count INTEGER NOT NULL DEFAULT 0,
    value_list BLOB,
    help BLOB);
CREATE TABLE records(id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE blobs(id INTEGER PRIMARY KEY AUTOINCREMENT, body BLOB NOT NULL);
CREATE TABLE catalog(
    position INTEGER PRIMARY KEY AUTOINCREMENT,
    kind INTEGER NOT NULL,
    sub_kind INTEGER NOT NULL,
    entry_id INTEGER NOT NULL,
    name BLOB NOT NULL,
    second_id INTEGER NOT NULL,
    dependency_flags INTEGER NOT NULL,
    engine_word INTEGER NOT NULL,
    body BLOB NOT NULL,
    UNIQUE(kind, sub_kind, name),
    UNIQUE(kind, sub_kind, entry_id));
CREATE TABLE named_blocks(id INTEGER PRIMARY KEY, data BLOB NOT NULL);
CREATE TABLE system_records(number INTEGER PRIMARY KEY, data BLOB NOT NULL);
-- Record ids start at 2: 0 and 1 mean "first" and "next" to a fetch by id.
INSERT INTO sqlite_sequence(name, seq) VALUES('records', 1);
)sql";

// The steps from one schema version to the next, in order; each runs
// inside the transaction that also sets the new version. The values a step
// has to convert are converted by the engine's upgrade (Upgrade.cpp) after
// the step's tables exist.
struct Migration {
    int version;      // the version the step brings the file to
    const char* sql;
};

inline constexpr Migration kMigrations[] = {
    // Members (in the order they were made, password bytes always zero in
    // `data`; `key` empty without a password), the numbered groups and the
    // groups' field states (1 read-only, 3 hidden; full access has no row).
    {2, R"sql(
CREATE TABLE members(
    position INTEGER PRIMARY KEY,
    name BLOB NOT NULL,
    data BLOB NOT NULL,
    salt BLOB NOT NULL,
    key BLOB NOT NULL);
CREATE TABLE groups(slot INTEGER PRIMARY KEY, name BLOB NOT NULL);
CREATE TABLE group_fields(
    slot INTEGER NOT NULL,
    field_id INTEGER NOT NULL,
    state INTEGER NOT NULL,
    PRIMARY KEY(slot, field_id)) WITHOUT ROWID;
)sql"},
    // The field texts of option records, and the keywords of keyword
    // fields, one row each in the order typed; typed fields' values, kept
    // as texts before, become typed.
    {3, R"sql(
ALTER TABLE fields ADD COLUMN pattern BLOB;
ALTER TABLE fields ADD COLUMN validation BLOB;
CREATE TABLE keywords(
    record INTEGER NOT NULL,
    field INTEGER NOT NULL,
    position INTEGER NOT NULL,
    word TEXT NOT NULL,
    PRIMARY KEY(record, field, position)) WITHOUT ROWID;
)sql"},
    // Every page keeps a checksum (PageChecks.h). No table changes: the
    // upgrade writes an older file's pages again before this step.
    {4, ""},
};
static_assert(std::size(kMigrations) == 0 || kMigrations[std::size(kMigrations) - 1].version == kSchemaVersion);

// The version from which the pages keep checksums.
inline constexpr int kCheckedPagesVersion = 4;
// The version of the tables: a file from this version on is read as it is
// by an open that may not upgrade it.
inline constexpr int kTablesVersion = 3;

// The one table of an index file: whose index it is.
inline constexpr const char* kIndexTables = R"sql(
CREATE TABLE identity(database_id BLOB NOT NULL, stamp INTEGER NOT NULL);
)sql";

}  // namespace eng::schema
