// Copying a database's design into a new database: the fields with every
// property they keep (formats, value lists, help, input templates and
// validations, search choices), the structure's programs and record
// options, the lookup table, the database's texts, formats and collating
// sequence, and unless only the fields are asked for, everything saved in
// the catalog (forms, reports, labels, retrieve, sort, update, export and
// copy specs, scripts, stored reports) with the named blocks and system
// records that go with it; the members and their rights when asked. Field
// ids and entry numbers stay as they are, so every saved item names the
// same fields in the copy. The phases go to the source session's
// copy-design callback:
//
//   0 start, 1 fields, 3 saved items, 4 programs and options, 5 members,
//   2 commit, -1 end (also after a failure, with nothing of the design
//   left in the target)
//
// Records, long values and the file's own identity never travel: the copy
// is a database of its own.
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Indexes.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/LinkedRecords.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/store/Sql.h"

#include <sqlite3.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

namespace {

enum Phase : int16_t {
    kPhaseStart = 0,
    kPhaseFields = 1,
    kPhaseCommit = 2,
    kPhaseSavedItems = 3,
    kPhasePrograms = 4,
    kPhaseMembers = 5,
    kPhaseEnd = -1,
};

void ReportPhase(Session& source, int16_t phase)
{
    if (source.Block().callbacks.copyDesignPhase)
        source.Block().callbacks.copyDesignPhase(source.Number(), phase);
}

// The settings that are the design: formats and collating sequence, the
// structure's programs and record options, the lookup table, the display
// texts and the database's two texts. The file's identity, its counters and
// its security state stay with the file.
constexpr const char* kDesignSettings[] = {
    "format",        "collation",     "last_field_id",         "program_table",
    "record_step_on_change", "record_step_after_exit", "record_number", "lookup_table",
    "display_texts", "text_first",    "text_second",           kWriteSafetySetting,
};
// The protection text goes with the members.
constexpr const char* kMemberSettings[] = {"keyed_attributes", "keyed_hash", "keyed_salt"};

constexpr const char* kFieldColumns =
    "id, position, name, format, flags, attribute, choice, value_count, value_list, help, pattern, validation";

struct Table {
    const char* name;
    const char* columns;
    int columnCount;
};

constexpr Table kFieldTable = {"fields", kFieldColumns, 12};
constexpr Table kSavedItemTables[] = {
    {"catalog", "position, kind, sub_kind, entry_id, name, second_id, dependency_flags, engine_word, body", 9},
    {"named_blocks", "id, data", 2},
    {"system_records", "number, data", 2},
};
constexpr Table kMemberTables[] = {
    {"members", "position, name, data, salt, key", 5},
    {"groups", "slot, name", 2},
    {"group_fields", "slot, field_id, state", 3},
};

void BindColumn(sql::Statement& insert, int index, const sql::Statement& row, int column)
{
    switch (row.Type(column)) {
    case SQLITE_INTEGER:
        insert.Bind(index, row.Int(column));
        break;
    case SQLITE_FLOAT:
        insert.BindReal(index, row.Real(column));
        break;
    case SQLITE_TEXT:
        insert.BindText(index, row.Text(column));
        break;
    case SQLITE_BLOB:
        insert.BindBlob(index, row.Blob(column));
        break;
    default:
        insert.BindNull(index);
    }
}

// Every row of the table, as it is; a row the target has already (its
// kind table, its recheck record) is replaced.
void CopyRows(sql::Connection& from, sql::Connection& to, const Table& table)
{
    std::string placeholders;
    for (int i = 1; i <= table.columnCount; ++i)
        placeholders += (i > 1 ? ", ?" : "?") + std::to_string(i);
    sql::Statement rows(from.Handle(), std::string("SELECT ") + table.columns + " FROM " + table.name);
    sql::Statement insert(to.Handle(), std::string("INSERT OR REPLACE INTO ") + table.name + "(" + table.columns +
                                           ") VALUES(" + placeholders + ")");
    while (rows.Step()) {
        for (int column = 0; column < table.columnCount; ++column)
            BindColumn(insert, column + 1, rows, column);
        insert.Run();
    }
}

void CopySettings(Database& from, Database& to, std::span<const char* const> names)
{
    for (const char* name : names)
        if (std::optional<std::vector<uint8_t>> value = from.Setting(name))
            to.SetSetting(name, *value);
}

bool HasMembers(Database& database)
{
    sql::Statement count(database.Sql().Handle(), "SELECT count(*) FROM members");
    return count.Step() && count.Int(0) > 0;
}

// The fields' rows with their ids, a column of the records for each, and
// the searches their choice words ask for.
void CopyFields(Database& from, Database& to)
{
    CopyRows(from.Sql(), to.Sql(), kFieldTable);
    sql::Connection& db = to.Sql();
    db.DropCachedStatements();
    sql::Statement ids(db.Handle(), "SELECT id FROM fields");
    std::vector<FieldId> added;
    while (ids.Step())
        added.push_back(static_cast<FieldId>(ids.Int(0)));
    for (FieldId id : added)
        db.Execute("ALTER TABLE records ADD COLUMN " + ColumnOf(id));
    to.Fields().Load();
    for (size_t i = 0; i < to.Fields().Count(); ++i)
        RebuildFieldSearch(db, to.Fields().At(i));
}

void CopyWholeDesign(Session& source, Session& target, bool withMembers, bool fieldsOnly)
{
    Database& from = source.Db();
    Database& to = target.Db();
    from.CommitHeld();
    Database::WriteScope scope(to);
    ReportPhase(source, kPhaseFields);
    CopyFields(from, to);
    if (!fieldsOnly) {
        ReportPhase(source, kPhaseSavedItems);
        for (const Table& table : kSavedItemTables)
            CopyRows(from.Sql(), to.Sql(), table);
        // An older layout's stored form and reports go with the records they link.
        if (HasLinkedRecords(from.Sql())) {
            MakeLinkedRecordsTable(to.Sql());
            CopyRows(from.Sql(), to.Sql(), {kLinkedRecordsTable, kLinkedRecordsColumns, 4});
        }
        to.BumpCatalogChanges();
    }
    ReportPhase(source, kPhasePrograms);
    CopySettings(from, to, kDesignSettings);
    if (withMembers) {
        ReportPhase(source, kPhaseMembers);
        for (const Table& table : kMemberTables)
            CopyRows(from.Sql(), to.Sql(), table);
        CopySettings(from, to, kMemberSettings);
    }
    ReportPhase(source, kPhaseCommit);
    scope.Commit();
    to.Sql().DropCachedStatements();
    to.Lang().Select(StoredSequence(to));
    to.ApplyWriteSafety();
}

}  // namespace

Status EngQueryCopyOption(SessionNumber sn, uint8_t& offered)
{
    offered = 0;
    return Run(sn, [&](Session& s) { offered = HasMembers(s.Db()) ? 1 : 0; });
}

Status EngCopyDesign(SessionNumber source, SessionNumber target, bool withMembers, bool fieldsOnly)
{
    Session* from = Engine().Find(source);
    if (!from || source == target)
        return status::kFieldRefused;
    Status status = Run(source, [&](Session& s) { RequireRight(s, rightsmask::kStructure); });
    if (status)
        return status;
    return Run(target, [&](Session& t) {
        // The source's callbacks run inside an operation of its own.
        OperationScope sourceScope(*from, source);
        Database& to = t.Db();
        if (to.Fields().Count() != 0 || to.Records().Count() != 0)
            Fail(status::kFieldRefused);
        ReportPhase(*from, kPhaseStart);
        try {
            CopyWholeDesign(*from, t, withMembers, fieldsOnly);
        } catch (...) {
            to.Fields().Load();
            ReportPhase(*from, kPhaseEnd);
            throw;
        }
        ReportPhase(*from, kPhaseEnd);
    });
}

}  // namespace eng
