// SQLite connection, statement and transaction wrappers, and SQL text with
// its parameters.
#include "platform/ksdbeng/store/Sql.h"

#include "platform/ksdbeng/store/PageChecks.h"

#include <sqlite3.h>

namespace eng::sql {

// Only the low byte counts, since connections report extended codes: SQLITE_IOERR_READ is 266, and
// 266 & 0xFF is 10, SQLITE_IOERR, which gives kDamaged.
Status StatusOf(int sqliteCode)
{
    switch (sqliteCode & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return status::kOk;
    case SQLITE_FULL:
        return status::kDiskFull;
    case SQLITE_NOMEM:
        return status::kNoMemory;
    case SQLITE_READONLY:
    case SQLITE_TOOBIG:
        return status::kCannotWrite;
    // Another connection's write outlasted the busy wait: a busy database,
    // never another user's record (the lock file says whose records are).
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return status::kDatabaseBusy;
    case SQLITE_CANTOPEN:
        return status::kCannotOpen;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
        return status::kDamaged;
    // Constraint violations and misuse, among others, end here.
    default:
        return status::kFatal;
    }
}

namespace {

// A ready row and a finished statement are successes too; other codes leave as a Failure.
void Check(int code)
{
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        Fail(StatusOf(code));
}

}  // namespace

// The length is passed along, so the text needs no terminating zero. Only the first statement in
// the text is prepared. On an error SQLite leaves the pointer null, so the throwing constructor
// leaks nothing.
Statement::Statement(sqlite3* db, std::string_view text)
{
    Check(sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &statement_, nullptr));
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

// SQLite refuses to bind while a statement is between its first step and its reset, so a stepped
// statement must be reset first. This holds for the other binds as well.
Statement& Statement::Bind(int index, int64_t value)
{
    Check(sqlite3_bind_int64(statement_, index, value));
    return *this;
}

Statement& Statement::BindReal(int index, double value)
{
    Check(sqlite3_bind_double(statement_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text)
{
    // An empty text is stored as NULL: the engine knows no empty-but-present value.
    if (text.empty())
        return BindNull(index);
    Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::BindKept(int index, std::string_view text)
{
    if (text.empty())
        return BindNull(index);
    Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    return *this;
}

Statement& Statement::BindText(int index, std::string_view text)
{
    // A null pointer would bind NULL.
    const char* bytes = text.empty() ? "" : text.data();
    Check(sqlite3_bind_text64(statement_, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::BindBlob(int index, std::span<const uint8_t> bytes)
{
    // A zero-length blob must stay a blob, not NULL.
    static const uint8_t kNothing = 0;
    Check(sqlite3_bind_blob64(statement_, index, bytes.empty() ? &kNothing : bytes.data(), bytes.size(),
                              SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::BindNull(int index)
{
    Check(sqlite3_bind_null(statement_, index));
    return *this;
}

bool Statement::Step()
{
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // Ends the failed run before throwing, so that the statement can be bound again; the code was
    // taken beforehand.
    sqlite3_reset(statement_);
    Fail(StatusOf(code));
}

// A row, if one comes, is dropped. When Step throws, the bindings stay until the next Reset, which
// Cached does.
void Statement::Run()
{
    Step();
    Reset();
}

void Statement::Reset()
{
    sqlite3_reset(statement_);
    // A reset alone keeps the old bindings. Clearing them makes a parameter that is not bound next
    // time NULL, and lets go of text bound by BindKept.
    sqlite3_clear_bindings(statement_);
}

// Ask this before reading the column as another type: after a conversion SQLite no longer defines
// the type it reports.
bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

int Statement::Type(int column) const
{
    return sqlite3_column_type(statement_, column);
}

double Statement::Real(int column) const
{
    return sqlite3_column_double(statement_, column);
}

int64_t Statement::Int(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

// The view points into SQLite's memory and ends with the next step or reset, so copy what must
// last. NULL and an empty text both come back empty.
std::string_view Statement::Text(int column) const
{
    // One call into the statement; the value is read on this thread alone.
    sqlite3_value* value = sqlite3_column_value(statement_, column);
    // The text is fetched before its length, because the fetch may convert the value and change
    // the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, sqlite3_value_bytes(value)) : std::string_view();
}

// SQLite gives a null pointer for a zero-length blob as well as for NULL, so both read as an empty
// span; IsNull tells them apart.
std::span<const uint8_t> Statement::Blob(int column) const
{
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
    return bytes ? std::span<const uint8_t>(bytes, sqlite3_column_bytes(statement_, column))
                 : std::span<const uint8_t>();
}

Connection::Connection(const std::string& path, int flags)
{
    InstallPageChecks();
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use
    // one at the same time.
    int code = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle, and the destructor does not run for a
        // constructor that throws.
        sqlite3_close(db_);
        db_ = nullptr;
        Fail(StatusOf(code));
    }
    sqlite3_extended_result_codes(db_, 1);
}

Connection::~Connection()
{
    // sqlite3_close refuses while prepared statements exist, and the cache would otherwise be
    // destroyed only after this body. Statements made outside the cache must be gone by now too.
    cache_.clear();
    sqlite3_close(db_);
}

// Runs several statements in one text, uncached; if one fails, those before it have already run.
void Connection::Execute(const std::string& text)
{
    Check(sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr));
}

void Connection::Run(const std::string& text)
{
    Cached(text).Run();
}

// Equal text gives the same Statement, so asking again during a loop over its rows restarts that
// loop. If preparing throws, the slot stays empty and the next call tries again.
Statement& Connection::Cached(const std::string& text)
{
    auto& slot = cache_[text];
    if (!slot)
        slot = std::make_unique<Statement>(db_, text);
    else
        slot->Reset();
    return *slot;
}

// References handed out by Cached dangle after this.
void Connection::DropCachedStatements()
{
    cache_.clear();
}

int64_t Connection::LastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

int Connection::Changes() const
{
    return sqlite3_changes(db_);
}

int Connection::ParameterLimit() const
{
    // A limit of -1 changes nothing and answers the current one.
    return sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
}

bool Connection::InTransaction() const
{
    return sqlite3_get_autocommit(db_) == 0;
}

int64_t Connection::PragmaInt(const std::string& name)
{
    Statement statement(db_, "PRAGMA " + name);
    return statement.Step() ? statement.Int(0) : 0;
}

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    if (connection_.InTransaction())
        return;
    // Takes the write lock at once, so a busy database fails here and not halfway through the
    // work.
    connection_.Execute("BEGIN IMMEDIATE");
    owner_ = true;
}

Transaction::~Transaction()
{
    // SQLite may already have rolled back by itself after an error such as a full disk, and a
    // second ROLLBACK would fail.
    if (owner_ && !done_ && connection_.InTransaction()) {
        try {
            connection_.Execute("ROLLBACK");
        } catch (const Failure&) {
            // Nothing more can be done: SQLite rolls back on close.
        }
    }
}

// On a joined transaction nothing is written yet: the outer owner decides. If COMMIT throws, done_
// stays false and the destructor rolls back.
void Transaction::Commit()
{
    if (owner_)
        connection_.Execute("COMMIT");
    done_ = true;
}

}  // namespace eng::sql

namespace eng {

Sql& Sql::operator+=(std::string_view words)
{
    text += words;
    return *this;
}

// Parameters are appended in the same order as the text, since each "?" is matched by position
// alone.
Sql& Sql::operator+=(const Sql& other)
{
    text += other.text;
    parameters.insert(parameters.end(), other.parameters.begin(), other.parameters.end());
    holds.insert(holds.end(), other.holds.begin(), other.holds.end());
    return *this;
}

Sql& Sql::Parameter(SqlValue value)
{
    text += "?";
    parameters.push_back(std::move(value));
    return *this;
}

Sql SqlWords(std::string_view words)
{
    Sql sql;
    sql += words;
    return sql;
}

Sql SqlParameter(SqlValue value)
{
    Sql sql;
    sql.Parameter(std::move(value));
    return sql;
}

Sql Parenthesised(const Sql& inner)
{
    Sql sql = SqlWords("(");
    sql += inner;
    sql += ")";
    return sql;
}

// Parts a and b with " AND " give "(a) AND (b)"; the parentheses keep an OR inside a part from
// binding wrongly. No parts give an empty text.
Sql Joined(const std::vector<Sql>& parts, std::string_view joint)
{
    Sql sql;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            sql += joint;
        sql += Parenthesised(parts[i]);
    }
    return sql;
}

// Text goes through BindText, so an empty string stays a text; only the empty variant becomes
// NULL.
void BindValue(sql::Statement& statement, int index, const SqlValue& value)
{
    if (const auto* integer = std::get_if<int64_t>(&value))
        statement.Bind(index, *integer);
    else if (const auto* real = std::get_if<double>(&value))
        statement.BindReal(index, *real);
    else if (const auto* text = std::get_if<std::string>(&value))
        statement.BindText(index, *text);
    else if (const auto* blob = std::get_if<std::vector<uint8_t>>(&value))
        statement.BindBlob(index, *blob);
    else
        statement.BindNull(index);
}

// With first = 3, two values go to parameters 3 and 4, leaving 1 and 2 to the caller.
void BindParameters(sql::Statement& statement, const std::vector<SqlValue>& parameters, int first)
{
    int index = first;
    for (const SqlValue& value : parameters)
        BindValue(statement, index++, value);
}

}  // namespace eng
