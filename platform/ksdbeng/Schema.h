// The tables of a data file and of its index file, and the steps that bring
// an older data file up to the current schema version.
#pragma once

namespace eng::schema {

// The tables of a new data file at kSchemaVersion.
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
    help BLOB,
    pattern BLOB,
    validation BLOB);
CREATE TABLE records(id INTEGER PRIMARY KEY AUTOINCREMENT);
-- The keywords of keyword fields, one row each, in the order typed.
CREATE TABLE keywords(
    record INTEGER NOT NULL,
    field INTEGER NOT NULL,
    position INTEGER NOT NULL,
    word TEXT NOT NULL,
    PRIMARY KEY(record, field, position)) WITHOUT ROWID;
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

// Version 1 to 2: the field texts of option records, and keyword rows. The
// values of typed fields become typed and keyword rows are filled by the
// engine's upgrade after these steps.
inline constexpr const char* kUpgradeTo2 = R"sql(
ALTER TABLE fields ADD COLUMN pattern BLOB;
ALTER TABLE fields ADD COLUMN validation BLOB;
CREATE TABLE keywords(
    record INTEGER NOT NULL,
    field INTEGER NOT NULL,
    position INTEGER NOT NULL,
    word TEXT NOT NULL,
    PRIMARY KEY(record, field, position)) WITHOUT ROWID;
)sql";

// The one table of an index file: whose index it is.
inline constexpr const char* kIndexTables = R"sql(
CREATE TABLE identity(database_id BLOB NOT NULL, stamp INTEGER NOT NULL);
)sql";

}  // namespace eng::schema
