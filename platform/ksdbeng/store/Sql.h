// A thin layer over SQLite: a connection with a cache of prepared
// statements, statements with typed binding and reading, and a transaction
// guard; and the SQL text the engine builds, with its parameters. Every
// SQLite failure becomes a Failure with the engine status that stands for
// it. SQL text handed here is the engine's own; values always travel as
// bound parameters.
#pragma once

#include "platform/ksdbeng/store/Failure.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::sql {

// The engine status for a SQLite result code.
Status StatusOf(int sqliteCode);

class Statement {
public:
    Statement(sqlite3* db, std::string_view text);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1.
    Statement& Bind(int index, int64_t value);
    Statement& BindReal(int index, double value);
    Statement& Bind(int index, std::string_view text);
    // As Bind, without a copy: the text must stay as it is until the
    // statement is reset (Run resets it).
    Statement& BindKept(int index, std::string_view text);
    // A text, also an empty one (Bind makes an empty text NULL).
    Statement& BindText(int index, std::string_view text);
    Statement& BindBlob(int index, std::span<const uint8_t> bytes);
    Statement& BindNull(int index);
    // True while a row is ready.
    bool Step();
    // Steps a statement that answers no rows and resets it.
    void Run();
    void Reset();

    bool IsNull(int column) const;
    // SQLite's storage class of the column's value (SQLITE_INTEGER ...).
    int Type(int column) const;
    int64_t Int(int column) const;
    double Real(int column) const;
    std::string_view Text(int column) const;
    std::span<const uint8_t> Blob(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
};

class Connection {
public:
    // Flags are SQLite's open flags.
    Connection(const std::string& path, int flags);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Execute(const std::string& text);
    // One statement through the cache: for statements run again and again.
    void Run(const std::string& text);
    // A prepared statement kept for reuse; reset before it is handed out.
    Statement& Cached(const std::string& text);
    // Statements whose text names columns that changed must go.
    void DropCachedStatements();
    int64_t LastInsertId() const;
    int Changes() const;
    // The most parameters one statement may have.
    int ParameterLimit() const;
    bool InTransaction() const;
    int64_t PragmaInt(const std::string& name);
    // For registering the engine's collation and functions.
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

// BEGIN IMMEDIATE on construction; ROLLBACK unless Commit was called. On a
// connection already inside a transaction it joins it and does nothing.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Connection& connection_;
    bool owner_ = false;
    bool done_ = false;
};

}  // namespace eng::sql

namespace eng {

using SqlValue = std::variant<std::monostate, int64_t, double, std::string, std::vector<uint8_t>>;

// SQL text with its parameters, one "?" each, in order.
struct Sql {
    std::string text;
    std::vector<SqlValue> parameters;
    // What the text's functions need alive while it runs (compiled formulas).
    std::vector<std::shared_ptr<const void>> holds;

    Sql& operator+=(std::string_view words);
    Sql& operator+=(const Sql& other);
    Sql& Parameter(SqlValue value);
};

// SQL of the engine's own words, or of one parameter.
Sql SqlWords(std::string_view words);
Sql SqlParameter(SqlValue value);
Sql Parenthesised(const Sql& inner);
// The parts, each in parentheses, with the joint between them.
Sql Joined(const std::vector<Sql>& parts, std::string_view joint);

void BindValue(sql::Statement& statement, int index, const SqlValue& value);
void BindParameters(sql::Statement& statement, const std::vector<SqlValue>& parameters, int first = 1);

}  // namespace eng
