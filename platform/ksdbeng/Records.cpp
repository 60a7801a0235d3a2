// Record handles, the record store over the records table, system records
// and long-value information.
#include "platform/ksdbeng/Records.h"

#include "platform/ksdbeng/Bytes.h"
#include "platform/ksdbeng/Clock.h"
#include "platform/ksdbeng/Database.h"
#include "platform/ksdbeng/Derived.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/Fields.h"
#include "platform/ksdbeng/Locks.h"
#include "platform/ksdbeng/ProgramTable.h"
#include "platform/ksdbeng/Formats.h"
#include "platform/ksdbeng/Indexes.h"
#include "platform/ksdbeng/Language.h"
#include "platform/ksdbeng/ResultSets.h"
#include "platform/ksdbeng/Rights.h"
#include "platform/ksdbeng/Session.h"
#include "platform/ksdbeng/Users.h"
#include "platform/ksdbeng/Values.h"

#include <algorithm>
#include <ctime>

namespace eng {

// Texts of the whole block lie end to end in `bytes`, and `ends` holds where each cell stops, so a
// cell starts where the one before it ended. With 3 slots, row 1 slot 2 is cell 5 and runs from
// ends[4] to ends[5]. The view points into the block and lasts no longer than it.
std::string_view RowBlock::Text(size_t row, size_t slot) const
{
    size_t cell = row * slots + slot;
    size_t start = cell ? ends[cell - 1] : 0;
    return std::string_view(bytes).substr(start, ends[cell] - start);
}

// Makes a used record as good as new while leaving `values` alone: with `own` zeroed the old texts
// can't be reached through Value, and their memory serves the next use.
void Record::Reset(uint16_t newKind)
{
    kind = newKind;
    id = 0;
    systemNumber = 0;
    read.reset();
    std::fill(own.begin(), own.end(), 0);
    std::fill(dirty.begin(), dirty.end(), 0);
    programmed.clear();
    derived.clear();
    longValues.clear();
    storedRefs.clear();
    longValueWalk = 0;
    data.clear();
    dataLocked = false;
}

// A value of the record's own wins over the row read ahead, so a changed field shows its new text
// while untouched ones still come from the shared block. A slot beyond both reads as empty.
std::string_view Record::Value(size_t slot) const
{
    if (slot < own.size() && own[slot])
        return values[slot];
    if (read && slot < read->slots)
        return read->Text(readRow, slot);
    return {};
}

// Grows the three arrays one by one, since they may differ in length. Setting a value takes away
// the programmed mark, even when the text is the same as before.
void Record::SetValue(size_t slot, std::string_view text)
{
    if (slot >= values.size())
        values.resize(slot + 1);
    if (slot >= own.size())
        own.resize(slot + 1, 0);
    if (slot >= dirty.size())
        dirty.resize(slot + 1, 0);
    values[slot].assign(text);
    own[slot] = 1;
    dirty[slot] = 1;
    if (slot < programmed.size())
        programmed[slot] = 0;
}

// The mark has to be set after SetValue, which clears it.
void Record::SetProgrammedValue(size_t slot, std::string_view text)
{
    SetValue(slot, text);
    if (slot >= programmed.size())
        programmed.resize(slot + 1, 0);
    programmed[slot] = 1;
}

// Grows the list on demand. An entry whose fieldId is 0 counts as not set, and CurrentRefOf then
// falls back to the stored reference.
LongValueInfo& Record::LongValue(size_t slot)
{
    if (slot >= longValues.size())
        longValues.resize(slot + 1);
    return longValues[slot];
}

// Called once the row is written, so that the next Update picks up just what changes after it.
// `programmed` may be emptied outright because SetProgrammedValue grows it again.
void Record::ClearDirty()
{
    std::fill(dirty.begin(), dirty.end(), 0);
    programmed.clear();
}

namespace {

// Upper bound for a block read by a range of ids or by ReadAheadAfter; ReadAheadWhere takes its
// limit from the caller.
constexpr size_t kReadAheadRows = 256;
// Records read ahead by their ids at once.
constexpr size_t kReadAheadIds = 32;
// Age past which FromReadAhead ignores a block even though the database generation still matches.
constexpr auto kReadAheadLifetime = std::chrono::milliseconds(20);

// The reference as last read or written, 0 for none. Update compares it with CurrentRefOf to find
// replaced long values.
uint32_t StoredRefOf(const Record& record, size_t slot)
{
    return slot < record.storedRefs.size() ? record.storedRefs[slot] : 0;
}

// The reference the record holds now: what the program set, else what was read.
uint32_t CurrentRefOf(const Record& record, const Field& field)
{
    if (field.slot < record.longValues.size() && record.longValues[field.slot].fieldId)
        return record.longValues[field.slot].storedRef;
    return StoredRefOf(record, field.slot);
}

// Long values are bound as the id of their blob, with NULL standing for reference 0; other fields
// are bound from their text.
void BindValue(sql::Statement& statement, int index, const Record& record, const Field& field)
{
    if (!field.IsLongValue()) {
        BindStored(statement, index, field, record.Value(field.slot));
        return;
    }
    uint32_t ref = CurrentRefOf(record, field);
    if (ref)
        statement.Bind(index, int64_t(ref));
    else
        statement.BindNull(index);
}

void KeepStoredRefs(Record& record, const FieldCatalogue& fields)
{
    record.storedRefs.assign(fields.SlotCount(), 0);
    for (size_t i = 0; i < fields.Count(); ++i)
        if (fields.At(i).IsLongValue())
            record.storedRefs[fields.At(i).slot] = CurrentRefOf(record, fields.At(i));
}

// Columns stand in catalogue order. Insert binds its values in the same order, so the two must
// stay in step.
std::string ColumnList(const FieldCatalogue& fields)
{
    std::string list;
    for (size_t i = 0; i < fields.Count(); ++i)
        list += (i ? ", " : "") + ColumnOf(fields.At(i).id);
    return list;
}

// The columns a read selects: NULL for the fields hidden from the user.
std::string SelectList(Database& database)
{
    const FieldCatalogue& fields = database.Fields();
    std::string list;
    for (size_t i = 0; i < fields.Count(); ++i)
        list += (i ? ", " : "") + SelectedColumn(database, fields.At(i));
    return list;
}

// Rows come in rising id order; a damaged file may answer otherwise, and a
// walk that went on would never end.
void RequireRising(int64_t previous, int64_t id)
{
    if (id <= previous)
        Fail(status::kDamaged);
}

// Reference 0 means the field had no long value, and there is nothing to delete.
void DeleteBlob(sql::Connection& db, uint32_t ref)
{
    if (ref)
        db.Cached("DELETE FROM blobs WHERE id = ?1").Bind(1, int64_t(ref)).Run();
}

}  // namespace

RecordStore::RecordStore(Database& database) : database_(database)
{
}

// The statements that name every column, made again when the fields change.
void RecordStore::RefreshTexts()
{
    const FieldCatalogue& fields = database_.Fields();
    // The select text also depends on the user, through the hidden fields, which the field
    // generation says nothing about. DropCachedRows empties the text to force a new one in that
    // case.
    if (!selectText_.empty() && textsGeneration_ == fields.Generation())
        return;
    // The insert names the real columns, hidden ones too, while the select goes through
    // SelectList. Two fields give the marks "?1, ?2". Without fields the select asks for the id
    // alone, so that a row still proves the record exists, and the insert uses DEFAULT VALUES
    // because an empty column list is not valid SQL.
    std::string columns = ColumnList(fields);
    std::string marks;
    for (size_t i = 0; i < fields.Count(); ++i)
        marks += (i ? ", ?" : "?") + std::to_string(i + 1);
    selectText_ = "SELECT " + (fields.Count() ? SelectList(database_) : std::string("id")) + " FROM records WHERE id = ?1";
    insertText_ = fields.Count() ? "INSERT INTO records(" + columns + ") VALUES(" + marks + ")"
                                 : std::string("INSERT INTO records DEFAULT VALUES");
    textsGeneration_ = fields.Generation();
}

const std::string& RecordStore::SelectText()
{
    RefreshTexts();
    return selectText_;
}

// Readies the arrays for a freshly loaded row. Old texts stay in `values` but are hidden by the
// zeroed `own`, so whoever sets `own` directly must clear the text first, as Load does.
void RecordStore::Prepare(Record& record) const
{
    size_t slots = database_.Fields().SlotCount();
    record.read.reset();
    record.values.resize(slots);
    record.own.assign(slots, 0);
    record.dirty.assign(slots, 0);
    record.storedRefs.assign(slots, 0);
    record.longValues.clear();
}

// Tries the block at hand, then a new block made from `upcoming`, then a single-row read. False
// means no such record, and the record is then left untouched, since Prepare runs after the row
// has been found.
bool RecordStore::Load(int64_t id, Record& record, std::span<const int64_t> upcoming)
{
    // A miss in the block does not prove the record is gone: the block may cover other ids or be
    // too old. The row itself is asked before false is returned.
    if (FromReadAhead(id, record) || (!upcoming.empty() && ReadAheadFrom(upcoming) && FromReadAhead(id, record)))
        return true;
    const FieldCatalogue& fields = database_.Fields();
    auto& row = database_.Sql().Cached(SelectText());
    row.Bind(1, id);
    if (!row.Step())
        return false;
    Prepare(record);
    // Result column i is field i here, as this select has no id column in front. In read-ahead
    // rows the same field is in column i + 1.
    for (size_t i = 0; i < fields.Count(); ++i) {
        const Field& field = fields.At(i);
        if (field.IsLongValue()) {
            record.storedRefs[field.slot] = static_cast<uint32_t>(row.Int(static_cast<int>(i)));
        } else {
            // AppendStored adds to the text, and Prepare may have left an earlier record's value
            // in it.
            record.values[field.slot].clear();
            AppendStored(row, static_cast<int>(i), field, record.values[field.slot]);
            record.own[field.slot] = 1;
        }
    }
    row.Reset();
    record.id = id;
    return true;
}

// Uses the block if the database generation is unchanged and the block is young enough. On success
// the record shares the block instead of copying texts out of it.
bool RecordStore::FromReadAhead(int64_t id, Record& record)
{
    if (!ahead_ || aheadGeneration_ != database_.Generation() || CoarseNow() - aheadTaken_ > kReadAheadLifetime)
        return false;
    // The binary search relies on rising ids, which FillReadAhead enforces for the rows it takes
    // in.
    auto found = std::lower_bound(ahead_->ids.begin(), ahead_->ids.end(), id);
    if (found == ahead_->ids.end() || *found != id)
        return false;
    const FieldCatalogue& fields = database_.Fields();
    Prepare(record);
    // Holding the block here keeps it alive for this record after the store has moved on to
    // another one. `own` is all zero after Prepare, so Value reads through to the block until a
    // field is set.
    record.read = ahead_;
    record.readRow = static_cast<size_t>(found - ahead_->ids.begin());
    // References are copied out because StoredRefOf looks in the record and not in the block.
    for (size_t i = 0; i < fields.Count(); ++i)
        if (fields.At(i).IsLongValue())
            record.storedRefs[fields.At(i).slot] = ahead_->Ref(record.readRow, fields.At(i).slot);
    record.id = id;
    return true;
}

size_t RecordStore::ReadAheadRows()
{
    return kReadAheadRows;
}

// Makes later loads read afresh with a newly built column list. Records already loaded hold on to
// their block and keep showing its values.
void RecordStore::DropCachedRows()
{
    ahead_.reset();
    selectText_.clear();
}

// The id comes first and the fields follow in catalogue order, the layout FillReadAhead expects.
// Hidden fields are selected as NULL, so they keep their place.
std::string RecordStore::ReadAheadText(const char* condition)
{
    const FieldCatalogue& fields = database_.Fields();
    return "SELECT id" + (fields.Count() ? ", " + SelectList(database_) : std::string()) + " FROM records WHERE " +
           condition;
}

// False means no block was read, because fewer than two ids are wanted and the single-row read
// does as well. True does not promise that a given id is in the block, so Load looks again.
bool RecordStore::ReadAheadFrom(std::span<const int64_t> upcoming)
{
    size_t count = std::min(upcoming.size(), kReadAheadRows);
    if (count < 2)
        return false;
    int64_t first = upcoming[0], last = upcoming[count - 1];
    // Sparse runs, or runs out of id order, are read by their ids: a range
    // would read many rows nobody asked for.
    bool rising = std::is_sorted(upcoming.begin(), upcoming.begin() + count);
    // Ten ids from 100 to 139 span 39, less than 4 * 10, and are read as a range. With 140 as the
    // last id the span is 40 and they are read by id instead, at most kReadAheadIds of them.
    if (!rising || last - first >= int64_t(4 * count))
        return ReadAheadIds(upcoming.first(std::min(count, kReadAheadIds)));
    auto& rows = database_.Sql().Cached(ReadAheadText("id >= ?1 AND id <= ?2 ORDER BY id"));
    rows.Bind(1, first).Bind(2, last);
    FillReadAhead(rows);
    return true;
}

// The database returns the rows in rising id order whatever order the ids were given in, and an id
// given twice yields one row, so the block stays fit for the binary search.
bool RecordStore::ReadAheadIds(std::span<const int64_t> ids)
{
    // The number of marks is fixed, so short and full lists share one statement text and therefore
    // one cached statement.
    static const std::string condition = [] {
        std::string marks;
        for (size_t i = 1; i <= kReadAheadIds; ++i)
            marks += (i > 1 ? ", ?" : "?") + std::to_string(i);
        return "id IN (" + marks + ") ORDER BY id";
    }();
    auto& rows = database_.Sql().Cached(ReadAheadText(condition.c_str()));
    // Record ids start at 2, so 0 fills the places no id is wanted in.
    for (size_t i = 0; i < kReadAheadIds; ++i)
        rows.Bind(static_cast<int>(i + 1), i < ids.size() ? ids[i] : 0);
    FillReadAhead(rows);
    return true;
}

// Reads the next block of a walk over the records and returns its ids; an empty answer means none
// follow. Passing the last id returned as `after` goes on with the walk.
std::vector<int64_t> RecordStore::ReadAheadAfter(int64_t after)
{
    auto& rows = database_.Sql().Cached(ReadAheadText("id > ?1 ORDER BY id LIMIT ?2"));
    rows.Bind(1, after).Bind(2, int64_t(kReadAheadRows));
    FillReadAhead(rows);
    // FillReadAhead compares the rows with one another, so the step from `after` to the first row
    // has to be checked here. Otherwise a damaged file could send a walk round in circles.
    if (!ahead_->ids.empty())
        RequireRising(after, ahead_->ids.front());
    return ahead_->ids;
}

std::vector<int64_t> RecordStore::ReadAheadWhere(const std::string& condition,
                                                 const std::function<int(sql::Statement&)>& bind, int64_t after,
                                                 size_t limit)
{
    // The brackets keep an OR inside the condition from escaping the id limit, since AND binds
    // tighter. The marks carry no numbers, so they continue after those of the condition.
    std::string where = "(" + condition + ") AND id > ? ORDER BY id LIMIT ?";
    auto& rows = database_.Sql().Cached(ReadAheadText(where.c_str()));
    // `bind` fills the condition's own marks and must return the index of the next free one. For a
    // condition with two marks it returns 3; `after` then goes to 3 and the limit to 4.
    int next = bind(rows);
    rows.Bind(next, after).Bind(next + 1, int64_t(limit));
    FillReadAhead(rows);
    return ahead_->ids;
}

// Packs the rows into a new block, in slot order instead of column order. A failure on the way
// leaves the earlier block in place, because `ahead_` is replaced after the last row.
void RecordStore::FillReadAhead(sql::Statement& rows)
{
    const FieldCatalogue& fields = database_.Fields();
    auto block = std::make_shared<RowBlock>();
    block->slots = fields.SlotCount();
    // Slots that no field uses stay at -1. Column 0 is the id, so real fields start at 1 and a
    // test for above 0 tells them apart.
    std::vector<int> columnOfSlot(block->slots, -1);
    for (size_t i = 0; i < fields.Count(); ++i)
        columnOfSlot[fields.At(i).slot] = static_cast<int>(i + 1);
    block->ids.reserve(kReadAheadRows);
    // Blocks follow one another with rows of much the same size.
    block->bytes.reserve(ahead_ ? ahead_->bytes.size() + ahead_->bytes.size() / 4 : 0);
    block->ends.reserve(kReadAheadRows * block->slots);
    block->refs.reserve(kReadAheadRows * block->slots);
    while (rows.Step()) {
        if (!block->ids.empty())
            RequireRising(block->ids.back(), rows.Int(0));
        block->ids.push_back(rows.Int(0));
        // Every slot adds one end and one reference, used or not, so that row * slots + slot finds
        // the cell in both lists. The texts "ab", "" and "c" give the ends 2, 2 and 3. A long
        // value adds no bytes and leaves its reference instead.
        for (size_t slot = 0; slot < block->slots; ++slot) {
            int column = columnOfSlot[slot];
            bool longValue = column > 0 && fields.At(column - 1).IsLongValue();
            if (column > 0 && !longValue)
                AppendStored(rows, column, fields.At(column - 1), block->bytes);
            block->ends.push_back(static_cast<uint32_t>(block->bytes.size()));
            block->refs.push_back(longValue ? static_cast<uint32_t>(rows.Int(column)) : 0);
        }
    }
    rows.Reset();
    ahead_ = std::move(block);
    aheadGeneration_ = database_.Generation();
    aheadTaken_ = CoarseNow();
}

// Binds all fields, set or not, and gives the record its new id. It opens no write scope itself;
// EngAddRecord does that around the call and commits.
int64_t RecordStore::Insert(Record& record)
{
    const FieldCatalogue& fields = database_.Fields();
    sql::Connection& db = database_.Sql();
    RefreshTexts();
    auto& insert = db.Cached(insertText_);
    for (size_t i = 0; i < fields.Count(); ++i)
        BindValue(insert, static_cast<int>(i + 1), record, fields.At(i));
    insert.Run();
    // The id is taken straight after the insert, before another statement can add a row and change
    // the answer. SyncKeywords needs it in the record.
    record.id = db.LastInsertId();
    SyncKeywords(db, fields, record, true);
    KeepStoredRefs(record, fields);
    record.ClearDirty();
    return record.id;
}

// Writes the columns that differ from what was read: dirty ones for plain fields, a changed
// reference for long values. False means the record no longer exists. The caller supplies the
// write scope.
bool RecordStore::Update(Record& record)
{
    const FieldCatalogue& fields = database_.Fields();
    sql::Connection& db = database_.Sql();
    std::vector<const Field*> changed;
    std::vector<uint32_t> replacedRefs;
    for (size_t i = 0; i < fields.Count(); ++i) {
        const Field& field = fields.At(i);
        if (field.IsLongValue()) {
            uint32_t old = StoredRefOf(record, field.slot);
            if (CurrentRefOf(record, field) != old) {
                changed.push_back(&field);
                // Old references are kept aside until the row is known to have been updated. One
                // of them may be 0, which DeleteBlob passes over.
                replacedRefs.push_back(old);
            }
        } else if (field.slot < record.dirty.size() && record.dirty[field.slot]) {
            changed.push_back(&field);
        }
    }
    // With nothing to write the caller must still learn whether the record is there, so its row is
    // looked up instead.
    if (changed.empty()) {
        auto& exists = db.Cached("SELECT 1 FROM records WHERE id = ?1");
        bool found = exists.Bind(1, record.id).Step();
        exists.Reset();
        return found;
    }
    // Mark ?1 is the id, so the values begin at ?2: two changed fields give "= ?2" and "= ?3". The
    // loop that binds them uses the same i + 2.
    std::string set;
    for (size_t i = 0; i < changed.size(); ++i)
        set += (i ? ", " : "") + ColumnOf(changed[i]->id) + " = ?" + std::to_string(i + 2);
    auto& update = db.Cached("UPDATE records SET " + set + " WHERE id = ?1");
    update.Bind(1, record.id);
    for (size_t i = 0; i < changed.size(); ++i)
        BindValue(update, static_cast<int>(i + 2), record, *changed[i]);
    update.Run();
    // No row matched the id, so the record is gone. Returning here leaves the blobs and keywords
    // alone.
    if (db.Changes() == 0)
        return false;
    for (uint32_t ref : replacedRefs)
        DeleteBlob(db, ref);
    SyncKeywords(db, fields, record, false);
    KeepStoredRefs(record, fields);
    record.ClearDirty();
    return true;
}

// Removes the record with its blobs and keywords. Deleting an id that does not exist is no error
// here.
void RecordStore::Delete(int64_t id)
{
    const FieldCatalogue& fields = database_.Fields();
    sql::Connection& db = database_.Sql();
    // Blobs must go before the row, because the subselect reads their ids from it.
    for (size_t i = 0; i < fields.Count(); ++i) {
        if (!fields.At(i).IsLongValue())
            continue;
        std::string column = ColumnOf(fields.At(i).id);
        db.Cached("DELETE FROM blobs WHERE id = (SELECT " + column + " FROM records WHERE id = ?1)")
            .Bind(1, id)
            .Run();
    }
    db.Cached("DELETE FROM records WHERE id = ?1").Bind(1, id).Run();
    DeleteKeywords(db, id);
}

uint32_t RecordStore::Count()
{
    auto& count = database_.Sql().Cached("SELECT count(*) FROM records");
    uint32_t n = count.Step() ? static_cast<uint32_t>(count.Int(0)) : 0;
    count.Reset();
    return n;
}

// Returns the ids of all records after the given one without reading any field. The first id is
// checked against `after` and later ones against the id before them.
std::vector<int64_t> RecordStore::IdsAfter(int64_t after)
{
    std::vector<int64_t> ids;
    auto& rows = database_.Sql().Cached("SELECT id FROM records WHERE id > ?1 ORDER BY id");
    rows.Bind(1, after);
    while (rows.Step()) {
        RequireRising(ids.empty() ? after : ids.back(), rows.Int(0));
        ids.push_back(rows.Int(0));
    }
    return ids;
}

// ---- The field filter of reads ------------------------------------------------

namespace {

// With no user set, nothing is hidden.
bool Hidden(Database& database, FieldId id)
{
    return database.User() && database.User()->Hides(id);
}

}  // namespace

// NULL in place of the column keeps the positions of the others, which the readers depend on to
// match columns to fields.
std::string SelectedColumn(Database& database, const Field& field)
{
    return Hidden(database, field.id) ? std::string("NULL") : ColumnOf(field.id);
}

// Refuses a long value when some record holds its reference in a field hidden from the user. It
// joins one test per hidden long-value field with OR, all on the same mark ?1, and does without a
// query if there are no such fields. A reference found in no hidden field passes.
void RequireReadableLongValue(Database& database, uint32_t reference)
{
    std::string hidden;
    const FieldCatalogue& fields = database.Fields();
    for (size_t i = 0; i < fields.Count(); ++i)
        if (fields.At(i).IsLongValue() && Hidden(database, fields.At(i).id))
            hidden += (hidden.empty() ? "" : " OR ") + ColumnOf(fields.At(i).id) + " = ?1";
    if (hidden.empty())
        return;
    auto& owner = database.Sql().Cached("SELECT 1 FROM records WHERE " + hidden + " LIMIT 1");
    bool found = owner.Bind(1, int64_t(reference)).Step();
    owner.Reset();
    if (found)
        Fail(status::kNoCatalogEntry);
}

// ---- Handles ----------------------------------------------------------------

RecordHandle NewRecordHandle(Session& session, uint16_t kind)
{
    // A recycled record is preferred to a new one; Reset puts either into the same starting state.
    // Handle 0 stands for failure.
    std::unique_ptr<Record> record = session.Records().TakeSpare();
    if (!record)
        record = std::make_unique<Record>();
    record->Reset(kind);
    RecordHandle h = session.Records().Add(std::move(record));
    if (!h)
        Fail(status::kNoMemory);
    return h;
}

namespace {

// Data and spec records carry field values; system records only bytes.
bool HasFields(const Record& record)
{
    return !record.IsSystem();
}

// System records have no fields at all, so they are refused before the catalogue is asked.
const Field& ValueField(Session& session, const Record& record, FieldId fid)
{
    if (!HasFields(record))
        Fail(status::kFieldRefused, static_cast<uint16_t>(fid));
    return session.Db().Fields().Require(fid);
}

// For steps that need a record already in the table. The id is 0 both for a record not yet added
// and for one EngDeleteRecord has removed, and both end in kNoRecord.
Record& StoredDataRecord(Session& session, RecordHandle h)
{
    Record& record = session.RecordOf(h);
    if (!record.IsData())
        Fail(status::kFatal);
    if (!record.id)
        Fail(status::kNoRecord);
    return record;
}

// The raw block of a record with fields: its non-empty values.
std::vector<uint8_t> Snapshot(Session& session, const Record& record)
{
    const FieldCatalogue& fields = session.Db().Fields();
    FieldTexts texts;
    for (size_t i = 0; i < fields.Count(); ++i)
        if (std::string_view value = record.Value(fields.At(i).slot); !value.empty())
            texts.emplace_back(fields.At(i).id, std::string(value));
    std::string packed = PackFieldTexts(texts);
    return {packed.begin(), packed.end()};
}

// Puts a block made by Snapshot back into the record. The block is unpacked before any field is
// touched, so an unreadable one leaves the values as they were.
void Restore(Session& session, Record& record, std::span<const uint8_t> block)
{
    const FieldCatalogue& fields = session.Db().Fields();
    size_t used = 0;
    std::optional<FieldTexts> texts = UnpackFieldTexts(block, used);
    if (!texts)
        Fail(status::kFieldRefused);
    // Snapshot leaves out empty values, so the fields are emptied first. Without this, a field
    // that was empty in the block but holds "x" now would keep the "x".
    for (size_t i = 0; i < fields.Count(); ++i)
        if (!fields.At(i).IsLongValue() && MayChange(session, fields.At(i).id))
            record.SetValue(fields.At(i).slot, {});
    // Fields that went since the block was taken are left out, and so are
    // the fields the user may not change.
    for (const auto& [id, value] : *texts)
        if (const Field* field = fields.Find(id); field && !field->IsLongValue() && MayChange(session, id))
            record.SetValue(field->slot, value);
}

// The text a field shows: a data record's value in its display form, any
// other record's text as it is. `scratch` holds a text made for showing.
std::string_view ShownValue(Session& session, const Record& record, const Field& field, std::string& scratch)
{
    // The view returned points into the record or into `scratch`, so the caller has to keep both
    // unchanged while using it.
    std::string_view value = record.Value(field.slot);
    if (!record.IsData() || ShownAsStored(field))
        return value;
    scratch = DisplayText(field, value, session.Db().Lang().Format());
    return scratch;
}

// Fills the entry on first request from the stored reference. The fieldId set here makes
// CurrentRefOf read this entry from then on, and as the reference is the same, merely asking does
// not make Update see a change.
LongValueInfo InfoOf(Record& record, const Field& field)
{
    LongValueInfo& info = record.LongValue(field.slot);
    if (!info.fieldId) {
        info = LongValueInfo{};
        info.fieldId = static_cast<uint16_t>(field.id);
        info.storedRef = StoredRefOf(record, field.slot);
    }
    return info;
}

}  // namespace

Status EngNewRecord(SessionNumber sn, RecordHandle& h, uint16_t kind)
{
    return Run(sn, [&](Session& s) {
        s.Db();
        h = NewRecordHandle(s, kind);
    });
}

Status EngFreeRecord(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        // Locks are owned by handle, so they are released while the handle still stands for this
        // record. The database may be closed already, in which case there are none to look for.
        if (s.HasDatabase() && s.Records().Find(h))
            s.Db().Locks().UnlockOwner(h);
        if (!s.Records().Recycle(h))
            Fail(status::kFatal);
    });
}

// Measures the same shown text that EngGetFieldText copies, derived fields first. A long value
// counts as length 0.
Status EngGetFieldLength(SessionNumber sn, RecordHandle h, FieldId fid, uint16_t& length)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        if (std::optional<std::string> derived = DerivedText(s, record, fid, TextForm::kShown)) {
            length = static_cast<uint16_t>(derived->size());
            return;
        }
        const Field& field = ValueField(s, record, fid);
        std::string scratch;
        length = field.IsLongValue() ? 0 : static_cast<uint16_t>(ShownValue(s, record, field, scratch).size());
    });
}

Status EngGetFieldText(SessionNumber sn, RecordHandle h, FieldId fid, std::span<char> buffer)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        std::string scratch;
        std::optional<std::string> derived = DerivedText(s, record, fid, TextForm::kShown);
        std::string_view value = derived ? std::string_view(*derived) : ShownValue(s, record, ValueField(s, record, fid), scratch);
        // A text too long for the buffer is cut. The ending zero is written if there is room:
        // "hello" fills a buffer of 5 without one and gets it in a buffer of 6.
        size_t count = std::min(value.size(), buffer.size());
        value.copy(buffer.data(), count);
        if (count < buffer.size())
            buffer[count] = 0;
    });
}

// An empty value still fills the buffer before kEmptyValue is reported, so the order of PutText
// and Fail matters.
Status EngGetFieldRawText(SessionNumber sn, RecordHandle h, FieldId fid, std::span<char> buffer)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        if (std::optional<std::string> derived = DerivedText(s, record, fid, TextForm::kRaw)) {
            PutText(buffer, *derived);
            if (derived->empty())
                Fail(status::kEmptyValue);
            return;
        }
        const Field& field = ValueField(s, record, fid);
        std::string_view value = record.Value(field.slot);
        PutText(buffer, record.IsData() ? RawText(field, value, s.Db().Lang().Format()) : std::string(value));
        if (value.empty())
            Fail(status::kEmptyValue);
    });
}

// Follows the same empty-value rule as EngGetFieldRawText; for an ordinary field the stored text
// decides, not the text made from it.
Status EngGetFieldTextForm2(SessionNumber sn, RecordHandle h, FieldId fid, std::span<char> buffer)
{
    return Run(sn, [&](Session& s) {
        if (std::optional<std::string> derived = DerivedText(s, s.RecordOf(h), fid, TextForm::kForm2)) {
            PutText(buffer, *derived);
            if (derived->empty())
                Fail(status::kEmptyValue);
            return;
        }
        Record& record = s.RecordOf(h);
        const Field& field = ValueField(s, record, fid);
        std::string_view stored = record.Value(field.slot);
        PutText(buffer, Form2Text(field, stored, s.Db().Lang().Format()));
        if (stored.empty())
            Fail(status::kEmptyValue);
    });
}


Status EngPutFieldText(SessionNumber sn, RecordHandle h, FieldId fid, std::string_view text)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        // Derived fields of data records get the text first; when they don't take it, the step
        // goes on to the catalogue.
        if (record.IsData() && PutDerivedText(s, record, fid, text))
            return;
        const Field& field = ValueField(s, record, fid);
        // Long values are set through EngSetLongValueInfo. A spec record is the exception and may
        // hold a text for such a field.
        if (field.IsLongValue() && record.kind != recordkind::kSpec)
            Fail(status::kFieldRefused, static_cast<uint16_t>(fid));
        // A spec record changes no data, so its field has to be visible but need not be
        // changeable. The text itself is checked for visibility as well.
        if (record.kind == recordkind::kSpec) {
            RequireVisible(s, fid);
            RequireVisibleText(s, text);
        } else {
            RequireChangeable(s, fid);
        }
        if (text.size() > kMaxValueLength)
            Fail(status::kNoMemory);
        // Data records keep values; others keep texts as given.
        if (record.IsData())
            record.SetValue(field.slot, StoreFormOf(field, text, s.Db().Lang().Format()).stored);
        else
            record.SetValue(field.slot, text);
    });
}

// Takes a data record that has no id yet. Insert gives it one, so adding the same handle again
// fails with kFatal.
Status EngAddRecord(SessionNumber sn, RecordHandle h, uint16_t flag)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        if (!record.IsData() || record.id)
            Fail(status::kFatal);
        RequireRight(s, rightsmask::kEditRecords);
        RequireChangesAllowed(s, record);
        // Records added in bulk have had no record step.
        if (flag == 1)
            Recalculate(s, record);
        Database& db = s.Db();
        Database::WriteScope scope(db, flag == 1);
        db.Records().Insert(record);
        scope.Commit();
    });
}

Status EngUpdateRecord(SessionNumber sn, RecordHandle h, uint16_t)
{
    return Run(sn, [&](Session& s) {
        Record& record = StoredDataRecord(s, h);
        RequireRight(s, rightsmask::kEditRecords);
        RequireChangesAllowed(s, record);
        // The RecordWrite is set up before the write scope opens and marked done after the commit;
        // a failure in between leaves it not done.
        RecordWrite write(s, record.id);
        Database& db = s.Db();
        Database::WriteScope scope(db);
        // The record may have been deleted since it was read; the step then fails before the
        // commit.
        if (!db.Records().Update(record))
            Fail(status::kNoRecord);
        scope.Commit();
        write.Done();
    });
}

Status EngDeleteRecord(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        Record& record = StoredDataRecord(s, h);
        RequireRight(s, rightsmask::kDeleteRecord);
        RecordWrite write(s, record.id);
        Database& db = s.Db();
        Database::WriteScope scope(db);
        db.Records().Delete(record.id);
        scope.Commit();
        write.Done();
        // Result sets drop the id after the commit, so a delete that fails leaves them whole. The
        // id is zeroed last because the sets still need it, and later updates through this handle
        // end in kNoRecord.
        s.Sets().ForEach([&](ResultSet& set) { set.Remove(record.id); });
        record.id = 0;
    });
}

Status EngCountAllRecords(SessionNumber sn, uint32_t& count)
{
    return Run(sn, [&](Session& s) { count = s.Db().Records().Count(); });
}

Status EngCanCopyRecord(SessionNumber sn, RecordHandle source, RecordHandle target, uint8_t& yes)
{
    return Run(sn, [&](Session& s) {
        const Record& from = s.RecordOf(source);
        const Record& to = s.RecordOf(target);
        yes = from.IsData() && to.IsData();
    });
}

Status EngLockRecordData(SessionNumber sn, RecordHandle h, uint32_t& size, uint8_t*& data)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        // A record with fields hands out a packed copy taken at this moment. Later changes to its
        // values don't show in the block, and writing into the block doesn't reach the values;
        // EngWriteRecordData does that. A system record hands out its own bytes.
        if (HasFields(record))
            record.data = Snapshot(s, record);
        record.dataLocked = true;
        size = static_cast<uint32_t>(record.data.size());
        data = record.data.data();
    });
}

Status EngUnlockRecordData(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        record.dataLocked = false;
        // The packed copy is dropped, which ends the life of the pointer given out. A system
        // record's bytes are the record itself and must stay.
        if (HasFields(record))
            record.data.clear();
    });
}

Status EngGetRecordSize(SessionNumber sn, RecordHandle h, uint32_t& size)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        // While locked, the size is that of the block handed out, so it agrees with what
        // EngLockRecordData returned even if values have changed since.
        size = static_cast<uint32_t>(HasFields(record) && !record.dataLocked ? Snapshot(s, record).size()
                                                                                : record.data.size());
    });
}

Status EngWriteRecordData(SessionNumber sn, RecordHandle h, const uint8_t* data, uint32_t size)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        // A null pointer counts as an empty block whatever `size` says. For a system record that
        // empties its bytes.
        std::span<const uint8_t> block(data, data ? size : 0);
        if (HasFields(record))
            Restore(s, record, block);
        else
            record.data.assign(block.begin(), block.end());
    });
}

Status EngReadSystemRecord(SessionNumber sn, uint32_t number, RecordHandle& h)
{
    // Cleared before the step runs, so a failure never leaves the caller with an old handle.
    h = 0;
    return Run(sn, [&](Session& s) {
        auto& row = s.Db().Sql().Cached("SELECT data FROM system_records WHERE number = ?1");
        row.Bind(1, int64_t(number));
        if (!row.Step())
            Fail(status::kNoRecord);
        auto bytes = row.Blob(0);
        // The bytes are copied out before Reset, because the blob belongs to the current row of
        // the statement.
        std::vector<uint8_t> data(bytes.begin(), bytes.end());
        row.Reset();
        h = NewRecordHandle(s, static_cast<uint16_t>(number));
        Record& record = s.RecordOf(h);
        record.systemNumber = number;
        record.data = std::move(data);
    });
}

Status EngWriteSystemRecord(SessionNumber sn, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        if (!record.IsSystem())
            Fail(status::kFatal);
        Database& db = s.Db();
        Database::WriteScope scope(db);
        // An UPDATE replaces the data of a number that is already in the table and adds no row.
        db.Sql()
            .Cached("UPDATE system_records SET data = ?2 WHERE number = ?1")
            .Bind(1, int64_t(record.systemNumber))
            .BindBlob(2, record.data)
            .Run();
        scope.Commit();
    });
}

// The older stored form's links; databases of this engine have none.
Status EngReadLinkedRecord(SessionNumber sn, const uint32_t&, uint16_t, RecordHandle& h)
{
    h = 0;
    return Run(sn, [&](Session& s) {
        s.Db();
        Fail(status::kNoRecord);
    });
}

Status EngGetLongValueInfo(SessionNumber sn, RecordHandle h, FieldId fid, LongValueInfo& info)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        const FieldCatalogue& fields = s.Db().Fields();
        if (fid) {
            const Field& field = ValueField(s, record, fid);
            if (!field.IsLongValue())
                Fail(status::kFieldRefused, static_cast<uint16_t>(fid));
            info = InfoOf(record, field);
            return;
        }
        // With fid 0, successive calls walk through the long-value fields, the place being kept in
        // the record through the reference `i`. For the fields text, long, text, long the calls
        // give index 1, then index 3, then an empty info that marks the end, after which the walk
        // starts over. A system record gives the end at once.
        for (size_t& i = record.longValueWalk; HasFields(record) && i < fields.Count(); ++i) {
            if (fields.At(i).IsLongValue()) {
                // The step past this field happens here, because the return skips the loop's own
                // increment and the next call would find the same field again.
                info = InfoOf(record, fields.At(i++));
                return;
            }
        }
        record.longValueWalk = 0;
        info = LongValueInfo{};
    });
}

// Changes the record in memory; the column is written by a later EngAddRecord or EngUpdateRecord.
Status EngSetLongValueInfo(SessionNumber sn, RecordHandle h, FieldId fid, const LongValueInfo& info)
{
    return Run(sn, [&](Session& s) {
        Record& record = s.RecordOf(h);
        const Field& field = ValueField(s, record, fid);
        if (!field.IsLongValue())
            Fail(status::kFieldRefused, static_cast<uint16_t>(fid));
        RequireChangeable(s, fid);
        LongValueInfo& kept = record.LongValue(field.slot);
        kept = info;
        // The caller's fieldId is not relied on: a 0 there would make CurrentRefOf take the entry
        // as not set and ignore the new reference.
        kept.fieldId = static_cast<uint16_t>(fid);
    });
}

}  // namespace eng
