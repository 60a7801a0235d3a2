// The settings of one open database that give its values their meaning,
// and what the database's connection needs to apply them in SQL.
//
// The format block and the collating sequence live in the settings table;
// they are read once and again only after a settings write of this
// connection or a commit of another one (PRAGMA data_version, looked at no
// more than every few milliseconds), so formatting a value costs no query.
//
// On the connection the engine registers:
//   collation KS            text order under the collating sequence
//   ks_match(text, blob)    1 when the text matches a pattern of weights
//   ks_sx(text)             the sound-alike code
//   ks_year(day), ks_month(day), ks_ym(day)   parts of a day number
//   ks_kwcount(text), ks_keyword(text, n)     the keywords of a text
//   ks_formula(handle, argument...)           a callback lent to SQL
// All are deterministic and take no text of the caller into their SQL.
// ks_formula runs the callback its first argument names: what SQL cannot
// say, the formula layer compiles and lends here (FormulaSql.h), so the
// store calls it without knowing what it computes.
//
// Invariants:
//   1. The collation object the connection compares with lives as long as
//      the Language, and changes only through Select (followed by a
//      REINDEX of what it orders, see Indexes.h).
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/values/Collation.h"

#include <chrono>
#include <cstdint>
#include <memory>

struct sqlite3_context;
struct sqlite3_value;

namespace eng {

class Database;

inline constexpr const char* kCollationName = "KS";

class Language {
public:
    explicit Language(Database& database);
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    const FormatBlock& Format();
    const Collation& Order();
    // Changes the collating sequence the connection compares with.
    void Select(uint16_t sequence);

private:
    void RefreshIfStale();
    void Refresh();

    Database& database_;
    FormatBlock format_;
    Collation collation_;
    uint64_t settingsSeen_ = ~uint64_t(0);
    int64_t dataVersion_ = -1;
    std::chrono::nanoseconds checked_{};
};

// What ks_formula calls: with every argument, the handle first.
class SqlCallback {
public:
    virtual ~SqlCallback() = default;
    virtual void Call(sqlite3_context* context, int count, sqlite3_value** arguments) const = 0;
};

// Lends a callback to ks_formula on every connection for as long as it
// lives (the lender keeps it); answers the handle that names it.
int64_t LendToSql(const std::shared_ptr<const SqlCallback>& callback);

// The database word of a database: its place in the sequence name list.
uint16_t StoredSequence(Database& database);

}  // namespace eng
