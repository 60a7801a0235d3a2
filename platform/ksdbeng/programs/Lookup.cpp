// The lookup table, outside lookups, and the design record that carries the
// lookup table to and from the program.
#include "platform/ksdbeng/programs/Lookup.h"

#include "platform/dbtables/DbaseTable.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/access/Users.h"
#include "platform/ksdbeng/formula/FormulaSession.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Collation.h"
#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <filesystem>

namespace eng {

namespace {

namespace fs = std::filesystem;

// Names the database setting that holds the table's block. TableRows and EngReadDesignRecord read
// it, EngWriteDesignRecord replaces it whole.
constexpr const char* kTableSetting = "lookup_table";
constexpr size_t kColumns = 5;
// EngWriteDesignRecord refuses a block of this size or more, so the largest table kept is 64999
// bytes.
constexpr size_t kMaxTable = 65000;
// The design record is a block of bytes, kept apart from every system record.
constexpr uint32_t kDesignRecord = 0x7FFFFFFF;
// The dBASE scan looks for a user abort once per this many records, deleted ones counted too.
constexpr uint32_t kAbortPollRecords = 1000;

// Messages of outside lookups.
namespace message {
constexpr uint16_t kCannotOpen = 50;
constexpr uint16_t kIndexUnopenable = 51;
constexpr uint16_t kNoKeyField = 52;
constexpr uint16_t kNoLookupField = 53;
constexpr uint16_t kKeyNotIndexed = 54;
constexpr uint16_t kIndexMissing = 56;
constexpr uint16_t kReadError = 58;
constexpr uint16_t kLoginRefused = 61;
constexpr uint16_t kHeldExclusively = 62;
constexpr uint16_t kNotOurs = 63;
constexpr uint16_t kIncompatible = 64;
constexpr uint16_t kNotDbaseIndex = 67;
constexpr uint16_t kNotDbase = 68;
constexpr uint16_t kKeyMissing = 69;
constexpr uint16_t kNoAccess = 70;
constexpr uint16_t kNoPicture = 73;
constexpr uint16_t kCannotComplete = 521;
}  // namespace message

using Row = std::array<std::string, kColumns>;

// Splits the stored block into rows of five cells, anew on each call. A database without the
// setting gives no rows. If the block ends inside a row, the cells not reached stay empty.
std::vector<Row> TableRows(Session& session)
{
    std::vector<uint8_t> block = session.Db().Setting(kTableSetting).value_or(std::vector<uint8_t>());
    std::vector<Row> rows;
    size_t at = 0;
    while (at < block.size()) {
        Row row;
        for (size_t column = 0; column < kColumns && at < block.size(); ++column) {
            const char* start = reinterpret_cast<const char*>(block.data() + at);
            // The search for the zero stops at the end of the block, so a last cell without its
            // terminator is still taken whole. `at` then passes the end by one, which both loop
            // conditions accept as finished.
            size_t length = strnlen(start, block.size() - at);
            row[column].assign(start, length);
            at += length + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The order of a row's key against the key looked up: numbers when both
// read as numbers, dates when both read as dates, else texts.
int KeyOrder(const std::string& a, const std::string& b, const ValueContext& context)
{
    NumberStyle style = StyleOf(context.format);
    // Both sides must read as numbers; one alone is not enough. For "1000" against "150" this
    // gives 1, while a comparison of texts would put "1000" first.
    std::optional<double> x = ParseNumber(Trimmed(a), style), y = ParseNumber(Trimmed(b), style);
    if (x && y)
        return *x < *y ? -1 : *x > *y ? 1 : 0;
    DateOrder order = OrderOf(EffectiveDateFormat(context.format));
    // Reached only when the two are not both numbers. The day, month and year are read in the
    // order of the database's effective date format.
    std::optional<int64_t> d = ParseDate(Trimmed(a), order), e = ParseDate(Trimmed(b), order);
    if (d && e)
        return *d < *e ? -1 : *d > *e ? 1 : 0;
    return context.order.Compare(a, b);
}

// Tells the user of a failed outside lookup; a hard failure ends the program.
Value Failed(Session& session, uint16_t id, const std::string& name, bool hard = true)
{
    // The name follows the message directly, so the resource text has to bring its own separator.
    // The closing sentence is added to hard failures only.
    std::string text = Resources().String(id) + name;
    if (hard)
        text += Resources().String(message::kCannotComplete);
    TellUser(session, text, hard);
    // Fail throws, so a caller's `return Failed(...)` with a hard failure leaves by exception.
    // Only a soft failure comes back, as an error value that the caller may pass on or drop.
    if (hard)
        Fail(status::kLookupFailed);
    return Value::Error();
}

// Makes a name from a formula into a full path. Backslashes count as separators, a relative name
// starts at the directory of the database's data file, and "." and ".." are resolved in the text
// alone: "sub\..\parts.dbf" becomes parts.dbf beside the database.
std::string PathOf(Session& session, const std::string& given)
{
    std::string path = given;
    std::replace(path.begin(), path.end(), '\\', '/');
    fs::path file(path);
    if (file.is_relative())
        file = fs::path(session.Db().Paths().data).parent_path() / file;
    return file.lexically_normal().string();
}

bool IsDbasePath(const std::string& path)
{
    std::string extension = fs::path(path).extension().string();
    // Folding the letters lets ".dbf", ".Dbf" and ".DBF" all choose the dBASE reader.
    for (char& c : extension)
        c = FoldAZ(c);
    return extension == ".DBF";
}

bool IsRegular(const std::string& path)
{
    // With the error code passed in, a path that is missing or cannot be examined answers false
    // instead of throwing. Directories and devices answer false too.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Database::Open wants an observer. This one drops progress and alerts, so that the user hears of
// a failed open only through the message chosen by OpenMessage.
class QuietObserver : public OpenObserver {
public:
    void IndexProgress(int16_t) override {}
    void Alert(uint16_t) override {}
};

// Turns the status of a failed open into a message of outside lookups. Statuses without a case of
// their own are told as a file that cannot be opened.
uint16_t OpenMessage(Status status)
{
    switch (status) {
    case status::kLockedByOther:
    case status::kOpenRefused: return message::kHeldExclusively;
    case status::kIncompatible: return message::kIncompatible;
    case status::kNotDatabase:
    case status::kNotRecoverable:
    case status::kNoObject: return message::kNotOurs;
    default: return message::kCannotOpen;
    }
}

// A lookup in one of our databases, opened read-only as the session's user.
Value OurLookup(Session& session, const std::string& path, const OutsideRequest& request, const ValueContext& context)
{
    // The kind of file is settled before anything is opened, so each unsuitable kind gets its own
    // message. Only kOurs goes on.
    switch (KindOfDataFile(path)) {
    case DataFileKind::kForeign: return Failed(session, message::kNotOurs, path);
    case DataFileKind::kNewer: return Failed(session, message::kIncompatible, path);
    case DataFileKind::kTruncated: return Failed(session, message::kReadError, path);
    case DataFileKind::kMissing: return Failed(session, message::kCannotOpen, path);
    case DataFileKind::kOurs: break;
    }
    EngineParamBlock block = session.Block();
    // A second session, local to this call, carries the lookup; it takes the number and parameter
    // block of the calling one. The caller's own database stays attached to its own session.
    Session other(session.Number(), block);
    QuietObserver observer;
    try {
        other.AttachDatabase(Database::Open(ResolvePaths(path, {}), true, observer));
    } catch (const Failure& failure) {
        return Failed(session, OpenMessage(failure.status), path);
    }
    try {
        // Must come before the field rights are asked below, since these depend on who is logged
        // in. Whatever failure the login throws is told as a refused login.
        LogIn(other);
    } catch (const Failure&) {
        return Failed(session, message::kLoginRefused, path);
    }
    Database& db = other.Db();
    const Field* key = db.Fields().FindByName(request.keyField);
    const Field* wanted = db.Fields().FindByName(request.lookupField);
    if (!key)
        return Failed(session, message::kNoKeyField, request.keyField);
    if (!wanted)
        return Failed(session, message::kNoLookupField, request.lookupField);
    // The key field is checked as well as the wanted one: whether a key is found would already
    // tell something about a hidden field's contents.
    for (const Field* field : {key, wanted})
        if (FieldState(db, field->id) == entries::kHidden)
            return Failed(session, message::kNoAccess, field->name);
    if (wanted->IsLongValue())
        return Failed(session, message::kNoPicture, request.lookupField);
    // A soft failure whose error value is dropped: the user gets a notice and the lookup goes on
    // without an index.
    if (!key->choice)
        Failed(session, message::kKeyNotIndexed, request.keyField, false);
    // The key is brought into the form the key field stores. A key with no such form, or an empty
    // one, is told as missing without a query, so it never matches records whose key field is
    // empty.
    std::optional<std::string> stored = StoredFor(*key, request.key, context);
    if (!stored || stored->empty())
        return Failed(session, message::kKeyMissing, TextOf(request.key, context), false);
    std::string keyColumn = ColumnOf(key->id);
    // Text keys are compared under the engine's collation, other kinds as stored. The range query
    // sorts by this same expression; otherwise its first row need not be the greatest key.
    std::string compared = IsTextKind(KindOf(*key)) ? keyColumn + " COLLATE " + kCollationName : keyColumn;
    // Ties go to the lowest id. With a range, descending order puts the greatest key not above ?1
    // first: of A-200 and A-300, the key A-250 takes A-200. The key itself is bound, never written
    // into the text.
    std::string text = "SELECT " + ColumnOf(wanted->id) + " FROM records WHERE " + compared +
                       (request.range ? " <= ?1 ORDER BY " + compared + " DESC, id LIMIT 1" : " = ?1 ORDER BY id LIMIT 1");
    sql::Statement row(db.Sql().Handle(), text);
    BindStored(row, 1, *key, *stored);
    if (!row.Step())
        return Failed(session, message::kKeyMissing, TextOf(request.key, context), false);
    std::string value;
    AppendStored(row, 0, *wanted, value);
    return ValueOfStored(KindOf(*wanted), value);
}

// Orders a cell against a key, or against the best key so far. If either is a text, both are
// compared as texts; otherwise the values keep their types. What is neither equal nor less counts
// as above.
int DbaseOrder(const Value& cell, const Value& key, const ValueContext& context)
{
    Value x = cell, y = key;
    if (cell.type == VType::kText || key.type == VType::kText) {
        x = Value::Text(TextOf(cell, context));
        y = Value::Text(TextOf(key, context));
    }
    Value less = Compared(x, Op::kLess, y, context), equal = Compared(x, Op::kEqual, y, context);
    return equal.number != 0 ? 0 : less.number != 0 ? -1 : 1;
}

Value ValueOfCell(const dbtables::cDbaseTable::Cell& cell)
{
    using Kind = dbtables::cDbaseTable::Cell::Kind;
    switch (cell.kind) {
    case Kind::kEmpty: return Value::Empty();
    case Kind::kNumber: return Value::Number(cell.number);
    // Dates are turned into the engine's day number, so they compare and calculate like its own
    // dates.
    case Kind::kDate: return Value::Date(static_cast<double>(DayNumber(cell.year, cell.month, cell.day)));
    case Kind::kLogical: return Value::YesNo(cell.yes);
    case Kind::kText: return Value::Text(cell.text);
    }
    return Value::Empty();
}

// A table the reader refuses: one that is no dBASE table at all by its
// path; any other fault with the reader's account of it.
Value TableFailed(Session& session, const dbtables::Problem& problem, const std::string& path)
{
    using dbtables::Fault;
    // Message and name are chosen together. A missing memo file is told as a file that cannot be
    // opened, with the reader's text, because the path alone would point at a table that is there.
    switch (problem.fault) {
    case Fault::kCannotOpen: return Failed(session, message::kCannotOpen, path);
    case Fault::kCutHeader:
    case Fault::kUnknownVersion:
    case Fault::kFieldsBeyondRecord: return Failed(session, message::kNotDbase, path);
    case Fault::kMemoMissing: return Failed(session, message::kCannotOpen, problem.text);
    case Fault::kEncrypted:
    case Fault::kUnknownCodePage: return Failed(session, message::kNotDbase, problem.text);
    default: return Failed(session, message::kReadError, problem.text);
    }
}

// Finds the record by reading the table from its first record to its last. A named index must
// exist and be a dBASE index, or the lookup fails, but the scan takes nothing from it.
Value DbaseLookup(Session& session, const std::string& path, const std::string& index, const OutsideRequest& request,
                  const ValueContext& context)
{
    if (!index.empty()) {
        if (!fs::exists(index))
            return Failed(session, message::kIndexMissing, index);
        if (!IsRegular(index))
            return Failed(session, message::kIndexUnopenable, index);
        // Three answers: none when the file could not be examined, false when it is no dBASE
        // index, true when it is one.
        std::optional<bool> valid = dbtables::IsDbaseIndex(index);
        if (!valid)
            return Failed(session, message::kIndexUnopenable, index);
        if (!*valid)
            return Failed(session, message::kNotDbaseIndex, index);
    }
    dbtables::Problem problem;
    std::unique_ptr<dbtables::cDbaseTable> table = dbtables::cDbaseTable::Open(path, problem);
    if (!table)
        return TableFailed(session, problem, path);
    using Field = dbtables::cDbaseTable::Field;
    const Field* key = table->Find(request.keyField);
    const Field* wanted = table->Find(request.lookupField);
    if (!key)
        return Failed(session, message::kNoKeyField, request.keyField);
    if (!wanted)
        return Failed(session, message::kNoLookupField, request.lookupField);
    // `bestKey` has a meaning only once `found` is set; the two are always set together.
    std::optional<Value> found;
    Value bestKey;
    std::string record;
    dbtables::cDbaseTable::Cell cell, value;
    for (uint32_t i = 0; i < table->Count(); ++i) {
        if ((i + 1) % kAbortPollRecords == 0)
            session.CheckForAbort();
        if (!table->Read(i, record, problem))
            return TableFailed(session, problem, path);
        // Deleted records are passed over before any cell is decoded, so a damaged cell in one of
        // them does not end the lookup.
        if (dbtables::cDbaseTable::Deleted(record))
            continue;
        if (!table->Value(*key, record, i, cell, problem))
            return TableFailed(session, problem, path);
        Value keyValue = ValueOfCell(cell);
        // A record with an empty key never matches, not even an empty key looked up.
        if (keyValue.IsEmpty())
            continue;
        int order = DbaseOrder(keyValue, request.key, context);
        // An exact lookup takes an equal key. A range lookup takes a key not above the one sought
        // and strictly greater than the best so far, so the first of equal keys stays. For A-999
        // among A-100, A-200 and B-300, A-100 is taken, then replaced by A-200.
        bool take = request.range ? order <= 0 && (!found || DbaseOrder(keyValue, bestKey, context) > 0) : order == 0;
        if (take) {
            // The wanted cell is decoded only for a record that is taken, so a fault in that
            // column elsewhere goes unnoticed.
            if (!table->Value(*wanted, record, i, value, problem))
                return TableFailed(session, problem, path);
            found = ValueOfCell(value);
            bestKey = keyValue;
        }
        // An exact lookup ends with its first match. A range lookup must see every record, as the
        // table need not be sorted.
        if (take && !request.range)
            break;
    }
    if (!found)
        return Failed(session, message::kKeyMissing, TextOf(request.key, context), false);
    return *found;
}

// Lets through only handles that EngReadDesignRecord marked; otherwise the data of an ordinary
// record could overwrite the lookup table.
Record& DesignRecord(Session& session, RecordHandle h)
{
    Record& record = session.RecordOf(h);
    if (record.systemNumber != kDesignRecord)
        Fail(status::kFatal);
    return record;
}

}  // namespace

std::optional<std::string> TableLookup(Session& session, const Value& key, const Value& column, bool range,
                                       const ValueContext& context)
{
    std::optional<double> n = NumberOf(column, context);
    // Only the whole numbers 1 to 4 pass: 0, 1.5 and 5 find nothing. A value that is not a number
    // fails the last test, as it differs from itself. This must precede the cast to an index.
    if (!n || *n < 1 || *n > double(kColumns - 1) || std::floor(*n) != *n)
        return std::nullopt;
    // Serves as an index unchanged, because cell 0 is the key: column 1 is row[1], the table's
    // second column.
    size_t wanted = static_cast<size_t>(*n);
    std::string text = TextOf(key, context);
    // Points into `rows`, which therefore must not change while `best` is in use.
    const Row* best = nullptr;
    std::vector<Row> rows = TableRows(session);
    for (const Row& row : rows) {
        if (!range) {
            // An exact lookup compares texts under the collation and does not try numbers or dates
            // as KeyOrder does.
            if (context.order.Compare(row[0], text) == 0)
                return row[wanted];
            continue;
        }
        // Rows may stand in any order. For 150 among 100, 0 and 1000, 100 is taken, 0 is not
        // greater than it, and 1000 is above the key. Of equal keys the first row stays.
        if (KeyOrder(row[0], text, context) <= 0 && (!best || KeyOrder(row[0], (*best)[0], context) > 0))
            best = &row;
    }
    if (!best)
        return std::nullopt;
    return (*best)[wanted];
}

Value OutsideLookup(Session& session, LookupRun& run, const OutsideRequest& request, const ValueContext& context)
{
    // Checked before the kept results and any file, and refused without a message.
    if (!run.outsideAllowed)
        return Value::Error();
    std::string key = TextOf(request.key, context);
    // Zero bytes part the pieces, so that key "AB" with field "C" differs from "A" with "BC". The
    // closing mark keeps range results apart from exact ones. The file is entered as the formula
    // names it, index part included.
    auto cached = std::make_pair(request.file, key + '\0' + request.keyField + '\0' + request.lookupField +
                                                   (request.range ? "\1" : ""));
    if (auto found = run.found.find(cached); found != run.found.end())
        return found->second;
    std::string file = request.file, index;
    if (size_t semicolon = file.find(';'); semicolon != std::string::npos) {
        index = std::string(Trimmed(file.substr(semicolon + 1)));
        file = file.substr(0, semicolon);
    }
    std::string path = PathOf(session, std::string(Trimmed(file)));
    if (!IsRegular(path))
        return Failed(session, message::kCannotOpen, request.file);
    // An empty index is passed on as empty, since PathOf would turn it into the database's
    // directory and DbaseLookup would take that for a named index.
    Value value = IsDbasePath(path) ? DbaseLookup(session, path, index.empty() ? "" : PathOf(session, index),
                                                  request, context)
                                    : OurLookup(session, path, request, context);
    // A missing key is kept too, as an error value, so its message comes once per run. Hard
    // failures throw before this line and are not kept.
    run.found.emplace(cached, value);
    return value;
}

Status EngReadDesignRecord(SessionNumber sn, RecordHandle& h)
{
    h = 0;
    return Run(sn, [&](Session& s) {
        // Read before the handle is made, so a failure here leaves `h` at 0. A database without a
        // table still gets a handle, with empty data.
        std::vector<uint8_t> block = s.Db().Setting(kTableSetting).value_or(std::vector<uint8_t>());
        h = NewRecordHandle(s, recordkind::kData);
        Record& record = s.RecordOf(h);
        // The mark by which DesignRecord knows this handle again when it is written back.
        record.systemNumber = kDesignRecord;
        record.data = std::move(block);
    });
}

Status EngWriteDesignRecord(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        // Handle, right and size are all checked before the write scope opens, so a refused call
        // leaves the stored table as it was.
        Record& record = DesignRecord(s, h);
        RequireRight(s, rightsmask::kTextTable);
        if (record.data.size() >= kMaxTable)
            Fail(status::kCannotWrite);
        Database::WriteScope scope(s.Db());
        s.Db().SetSetting(kTableSetting, record.data);
        scope.Commit();
    });
}

}  // namespace eng
