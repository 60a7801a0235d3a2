// Field indexes, keyword rows, and the collating sequence of a database.
#include "platform/ksdbeng/store/Indexes.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Resources.h"
#include "platform/ksdbeng/values/Values.h"

#include <algorithm>

namespace eng {

namespace {

// The highest choice word EngSetFieldPropertyC accepts: 0 to 3 pass, 4 is refused.
constexpr uint16_t kLastChoice = 3;

// Only adds rows and counts positions from 1 on each call, so old rows of the same record and
// field must be gone first; otherwise position 1 would exist twice. The third keyword of the text
// gets position 3, and a text without keywords adds nothing.
void InsertKeywords(sql::Connection& db, int64_t record, FieldId field, std::string_view text)
{
    auto& insert = db.Cached("INSERT INTO keywords(record, field, position, word) VALUES(?1, ?2, ?3, ?4)");
    int64_t position = 0;
    for (std::string_view word : KeywordsOf(text))
        insert.Bind(1, record).Bind(2, int64_t(field)).Bind(3, ++position).Bind(4, word).Run();
}

void DeleteFieldKeywords(sql::Connection& db, int64_t record, FieldId field)
{
    db.Cached("DELETE FROM keywords WHERE record = ?1 AND field = ?2").Bind(1, record).Bind(2, int64_t(field)).Run();
}

// The statement that makes a field's index; its text is built from the
// field's id only.
std::string IndexStatement(const Field& field)
{
    std::string name = IndexName(field.id);
    std::string column = ColumnOf(field.id);
    switch (KindOf(field)) {
    // A keyword field's words live in the shared keywords table, so its index is partial: for
    // field 12 it is ix12 and holds only rows with field = 12.
    case ValueKind::kKeyword:
        return "CREATE INDEX " + name + " ON keywords(word COLLATE " + kCollationName + ", record) WHERE field = " +
               std::to_string(field.id);
    // The collation has to be named here, because SQLite uses an index for an ordering or
    // comparison only when both have the same collation.
    case ValueKind::kText:
        return "CREATE INDEX " + name + " ON records(" + column + " COLLATE " + kCollationName + ")";
    default:
        return "CREATE INDEX " + name + " ON records(" + column + ")";
    }
}

// IF EXISTS lets callers drop without knowing whether the field was indexed, as
// EngSetFieldPropertyC does when it turns an index on.
void DropIndex(sql::Connection& db, FieldId id)
{
    db.Execute("DROP INDEX IF EXISTS " + IndexName(id));
}

// Leaves out the field being changed, so the limit counts only the others: with 115 fields
// indexed, changing one of them from 1 to 3 finds 114 others and is allowed.
size_t IndexedFieldsBesides(const FieldCatalogue& fields, FieldId id)
{
    size_t count = 0;
    for (size_t i = 0; i < fields.Count(); ++i)
        count += fields.At(i).choice != 0 && fields.At(i).id != id;
    return count;
}

// Runs a change of the field catalogue and what hangs on it in one write;
// a failure reloads the catalogue so memory keeps nothing rolled back.
template <class Change>
void ChangeSearch(Session& session, Change&& change)
{
    Database& db = session.Db();
    try {
        // The scope lives inside the try block, so when change or Commit throws it is already gone
        // before the handler reloads the catalogue from the database.
        Database::WriteScope scope(db);
        change(db);
        scope.Commit();
    } catch (const Failure&) {
        db.Fields().Load();
        throw;
    }
}

}  // namespace

// Creating and dropping both take the name from here (field 12 gives "ix12"). Another scheme would
// no longer find the indexes in existing data files.
std::string IndexName(FieldId id)
{
    return "ix" + std::to_string(id);
}

void SyncKeywords(sql::Connection& db, const FieldCatalogue& fields, const Record& record, bool all)
{
    for (size_t i = 0; i < fields.Count(); ++i) {
        const Field& field = fields.At(i);
        if (KindOf(field) != ValueKind::kKeyword)
            continue;
        // A slot beyond the end of the dirty list counts as unchanged.
        bool changed = field.slot < record.dirty.size() && record.dirty[field.slot];
        if (!all && !changed)
            continue;
        // With all set nothing is deleted, since a new record has no rows yet; passing all for a
        // record that already has them would leave two sets.
        if (!all)
            DeleteFieldKeywords(db, record.id, field.id);
        InsertKeywords(db, record.id, field.id, record.Value(field.slot));
    }
}

void DeleteKeywords(sql::Connection& db, int64_t record)
{
    db.Cached("DELETE FROM keywords WHERE record = ?1").Bind(1, record).Run();
}

void FillKeywords(sql::Connection& db, const Field& field)
{
    // Clearing first makes the fill repeatable whatever rows the field had before.
    db.Cached("DELETE FROM keywords WHERE field = ?1").Bind(1, int64_t(field.id)).Run();
    // Reads records while the loop writes to keywords, so the insertions cannot disturb the rows
    // being stepped through. Records with NULL in the column are passed over and get no keyword
    // rows.
    sql::Statement rows(db.Handle(), "SELECT id, " + ColumnOf(field.id) + " FROM records WHERE " +
                                         ColumnOf(field.id) + " IS NOT NULL");
    while (rows.Step())
        InsertKeywords(db, rows.Int(0), field.id, rows.Text(1));
}

// Expects the field to carry its new type already, as both the index statement and the keyword
// fill depend on KindOf. The old index goes first because it has the same name and may stand on
// the other table.
void RebuildFieldSearch(sql::Connection& db, const Field& field)
{
    ForgetFieldSearch(db, field);
    if (field.choice)
        db.Execute(IndexStatement(field));
    if (KindOf(field) == ValueKind::kKeyword)
        FillKeywords(db, field);
}

void ForgetFieldSearch(sql::Connection& db, const Field& field)
{
    DropIndex(db, field.id);
    db.Cached("DELETE FROM keywords WHERE field = ?1").Bind(1, int64_t(field.id)).Run();
}

Status EngGetFieldPropertyC(SessionNumber sn, FieldId fid, uint16_t& word)
{
    return Run(sn, [&](Session& s) { word = s.Db().Fields().Require(fid).choice; });
}

Status EngSetFieldPropertyC(SessionNumber sn, FieldId fid, uint16_t word)
{
    return Run(sn, [&](Session& s) {
        const Field& field = s.Db().Fields().Require(fid);
        // Clearing with 0 is never refused, as each of the last two conditions needs a nonzero
        // word: no index on a picture field, and no new one once 115 other fields have theirs.
        bool refused = word > kLastChoice || (word && KindOf(field) == ValueKind::kPicture) ||
                       (word && IndexedFieldsBesides(s.Db().Fields(), fid) >= kMaxIndexedFields);
        if (refused)
            Fail(status::kFieldRefused, static_cast<uint16_t>(fid));
        // Taken before SetChoice runs, because field refers into the catalogue that the change is
        // about to alter.
        bool wasIndexed = field.choice != 0;
        // Every nonzero choice has the same index, so going from 1 to 3 only stores the new word
        // and makes no index again.
        if (wasIndexed == (word != 0)) {
            ChangeSearch(s, [&](Database& db) { db.Fields().SetChoice(fid, word); });
            return;
        }
        ProgressScope<&SessionCallbacks::percentIndex> progress(s);
        ChangeSearch(s, [&](Database& db) {
            db.Fields().SetChoice(fid, word);
            DropIndex(db.Sql(), fid);
            if (word)
                db.Sql().Execute(IndexStatement(db.Fields().Require(fid)));
        });
        progress.Report(100);
    });
}

Status EngReadNameList(SessionNumber sn, uint16_t& count, Buffer& names)
{
    return Run(sn, [&](Session& s) {
        s.Db();
        std::string list;
        const auto& sequences = Resources().CollationNames();
        // The smaller of the two counts wins, so no name is listed for a sequence that Collation
        // lacks. The names follow one another in the buffer, each closed by a NUL.
        count = std::min<uint16_t>(static_cast<uint16_t>(sequences.size()), Collation::SequenceCount());
        for (size_t i = 0; i < count; ++i)
            list.append(sequences[i]).push_back('\0');
        PutBytes(names, 0, list.empty() ? std::string_view("", 1) : std::string_view(list));
    });
}

Status EngGetDatabaseWord(SessionNumber sn, uint16_t& word)
{
    return Run(sn, [&](Session& s) { word = s.Db().Lang().Order().Sequence(); });
}

// Every index over texts is ordered by the sequence, so all are made again.
Status EngSetDatabaseWord(SessionNumber sn, uint16_t word)
{
    return Run(sn, [&](Session& s) {
        Database& db = s.Db();
        // A word past the last sequence is not refused but taken as sequence 0.
        uint16_t sequence = word < Collation::SequenceCount() ? word : 0;
        uint16_t before = db.Lang().Order().Sequence();
        if (sequence == before)
            return;
        ProgressScope<&SessionCallbacks::percentIndex> progress(s);
        try {
            Database::WriteScope scope(db);
            db.SetSettingInt("collation", sequence);
            // Must come before REINDEX, which sorts by calling KS on this same collation object;
            // selecting afterwards would leave the indexes in the old order.
            db.Lang().Select(sequence);
            db.Sql().Execute(std::string("REINDEX ") + kCollationName);
            scope.Commit();
        } catch (const Failure&) {
            // The transaction takes back the setting and the indexes but not the collation object
            // in memory, which would otherwise disagree with the order of the restored indexes.
            db.Lang().Select(before);
            throw;
        }
        progress.Report(100);
    });
}

}  // namespace eng
