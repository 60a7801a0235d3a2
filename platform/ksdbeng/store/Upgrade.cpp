// The upgrade steps between schema versions.
#include "platform/ksdbeng/store/Upgrade.h"

#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Indexes.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/PageChecks.h"
#include "platform/ksdbeng/store/Recovery.h"
#include "platform/ksdbeng/store/Schema.h"
#include "platform/ksdbeng/values/Values.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace eng {

namespace {

// The version from which typed fields keep typed values.
constexpr int64_t kTypedValuesVersion = 3;

// Before, every value was kept as the text it was given. Typed fields now
// keep typed values; a text the field's type cannot read stays as it is.
void TypeValues(sql::Connection& db, const Field& field, const FormatBlock& format)
{
    std::vector<std::pair<int64_t, std::string>> values;
    std::string column = ColumnOf(field.id);
    sql::Statement rows(db.Handle(), "SELECT id, " + column + " FROM records WHERE " + column + " IS NOT NULL");
    while (rows.Step())
        values.emplace_back(rows.Int(0), std::string(rows.Text(1)));
    auto& update = db.Cached("UPDATE records SET " + column + " = ?2 WHERE id = ?1");
    for (const auto& [id, text] : values) {
        StoreResult typed = StoreFormOf(field, text, format);
        if (typed.answer || typed.stored.empty())
            continue;
        update.Bind(1, id);
        BindStored(update, 2, field, typed.stored);
        update.Run();
    }
}

// The values step 3 converts.
void TypeOldValues(Database& database)
{
    sql::Connection& db = database.Sql();
    FormatBlock format = database.Lang().Format();
    std::vector<Field> fields;
    auto& rows = db.Cached("SELECT id, format FROM fields");
    while (rows.Step()) {
        Field field;
        field.id = static_cast<FieldId>(rows.Int(0));
        auto bytes = rows.Blob(1);
        std::memcpy(&field.format, bytes.data(), std::min(bytes.size(), sizeof field.format));
        fields.push_back(field);
    }
    for (const Field& field : fields) {
        ValueKind kind = KindOf(field);
        if (kind == ValueKind::kKeyword)
            FillKeywords(db, field);
        else if (!IsTextKind(kind) && kind != ValueKind::kPicture)
            TypeValues(db, field, format);
    }
}

// Every page written again, now with its checksum. VACUUM cannot run inside
// a transaction, so this comes before the steps; a failure leaves the file
// at its version, and a file with checksums at an older version is read as
// any other. Checksums would seal whatever the pages hold as good, so a
// file that fails SQLite's integrity check (damage, or a record that
// disagrees with its search index) is left as it is and opens as damaged:
// recovery first.
void AddPageChecks(sql::Connection& db)
{
    if (PagesChecked(db.Handle()))
        return;
    if (!PassesIntegrityCheck(db))
        Fail(status::kNotDatabase);
    ReservePageChecks(db.Handle());
    db.Execute("VACUUM");
}

}  // namespace

void Migrate(Database& database, int64_t version)
{
    sql::Connection& db = database.Sql();
    for (const schema::Migration& step : schema::kMigrations) {
        if (step.version <= version)
            continue;
        db.Execute(step.sql);
        if (step.version == kTypedValuesVersion)
            TypeOldValues(database);
    }
    db.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

void UpgradeSchema(Database& database)
{
    sql::Connection& db = database.Sql();
    int64_t version = db.PragmaInt("user_version");
    if (version >= kSchemaVersion)
        return;
    if (version < schema::kCheckedPagesVersion)
        AddPageChecks(db);
    sql::Transaction transaction(db);
    Migrate(database, version);
    transaction.Commit();
}

}  // namespace eng
