// Records, the record store over the records table, record handles and the
// field filter of reads.
#include "platform/ksdbeng/store/Records.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Indexes.h"
#include "platform/ksdbeng/store/ResultSets.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Clock.h"

#include <sqlite3.h>

#include <algorithm>

namespace eng {

std::string_view RowBlock::MadeText(size_t row, size_t slot)
{
    if (!asked.empty())
        asked[slot] = 1;
    if (PlaceOf(slot) == kLeftOut) {
        MakeRoom(slot);
        if (auto reader = source.lock())
            reader->ReadColumn(*this, slot);
    }
    Cell& cell = CellAt(row, slot);
    switch (cell.form) {
    case Form::kText:
        return std::string_view(bytes.data() + cell.start, cell.length);
    case Form::kMade:
        return made[cell.start];
    case Form::kInteger:
        made.push_back(StoredOfInteger(kinds[slot], cell.integer));
        break;
    case Form::kReal:
        made.push_back(StoredNumber(cell.real));
        break;
    }
    cell.form = Form::kMade;
    cell.start = made.size() - 1;
    return made.back();
}

void RowBlock::MakeRoom(size_t slot)
{
    std::vector<Cell> wider(ids.size() * (width + 1));
    for (size_t row = 0; row < ids.size(); ++row)
        std::copy_n(cells.begin() + std::ptrdiff_t(row * width), width, wider.begin() + std::ptrdiff_t(row * (width + 1)));
    cells = std::move(wider);
    places[slot] = static_cast<int32_t>(width++);
}

void RowBlock::SetMade(size_t row, size_t slot, std::string text)
{
    Cell& cell = CellAt(row, slot);
    made.push_back(std::move(text));
    cell.form = Form::kMade;
    cell.start = made.size() - 1;
}

void Record::Reset(uint16_t newKind)
{
    kind = newKind;
    id = 0;
    systemNumber = 0;
    link = 0;
    read.reset();
    own.clear();
    dirty.clear();
    programmed.clear();
    derived.clear();
    longValues.clear();
    storedRefs.clear();
    longValueWalk = 0;
    data.clear();
    dataLocked = false;
}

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

void Record::SetProgrammedValue(size_t slot, std::string_view text)
{
    SetValue(slot, text);
    if (slot >= programmed.size())
        programmed.resize(slot + 1, 0);
    programmed[slot] = 1;
}

LongValueInfo& Record::LongValue(size_t slot)
{
    if (slot >= longValues.size())
        longValues.resize(slot + 1);
    return longValues[slot];
}

uint32_t Record::StoredRef(size_t slot) const
{
    return slot < storedRefs.size() ? storedRefs[slot] : 0;
}

void Record::ClearDirty()
{
    std::fill(dirty.begin(), dirty.end(), 0);
    programmed.clear();
}

namespace {

constexpr size_t kReadAheadRows = 256;
// A walk through the whole file reads runs that double, up to this many
// rows, while it keeps coming back for the rows right after the last run
// soon enough to use a run twice as long within its lifetime: each run is a
// statement and a read transaction of its own. Longer runs save little more
// and make blocks that no longer stay in the processor's cache between
// being filled and being read back.
constexpr size_t kLongestWalkRows = 1024;
// Records read ahead by their ids at once.
constexpr size_t kReadAheadIds = 32;
// Ids a held delete hands to one statement at once.
constexpr size_t kDeletedAtOnce = 128;
// New records a bulk add writes in one statement at most: enough that the
// statement's own cost is paid once for many rows.
constexpr size_t kInsertedAtOnce = 64;
constexpr auto kReadAheadLifetime = std::chrono::milliseconds(20);

// The reference the record holds now: what the program set, else what was read.
uint32_t CurrentRefOf(const Record& record, const Field& field)
{
    if (field.slot < record.longValues.size() && record.longValues[field.slot].fieldId)
        return record.longValues[field.slot].storedRef;
    return record.StoredRef(field.slot);
}

// The record's texts stay as they are while the statement runs: they are
// bound without a copy.
void BindValue(sql::Statement& statement, int index, const Record& record, const Field& field)
{
    if (!field.IsLongValue()) {
        BindStored(statement, index, field, record.Value(field.slot), true);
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

std::string ColumnList(const FieldCatalogue& fields)
{
    std::string list;
    for (size_t i = 0; i < fields.Count(); ++i)
        list += (i ? ", " : "") + ColumnOf(fields.At(i).id);
    return list;
}

// An insert of `rows` rows of every field's column (fields there must be).
std::string InsertText(const FieldCatalogue& fields, size_t rows)
{
    std::string row = "(?";
    for (size_t i = 1; i < fields.Count(); ++i)
        row += ", ?";
    row += ")";
    std::string text = "INSERT INTO records(" + ColumnList(fields) + ") VALUES" + row;
    for (size_t i = 1; i < rows; ++i)
        text += ", " + row;
    return text;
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

// "(?1, ?2, ... ?count)": a list of ids, bound by BindIds.
std::string IdMarks(size_t count)
{
    std::string marks = "(";
    for (size_t i = 1; i <= count; ++i)
        marks += (i > 1 ? ", ?" : "?") + std::to_string(i);
    return marks + ")";
}

// Binds the ids to the places of IdMarks(count). Record ids start at 2, so
// 0 fills the places no id is wanted in.
void BindIds(sql::Statement& statement, std::span<const int64_t> ids, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        statement.Bind(static_cast<int>(i + 1), i < ids.size() ? ids[i] : 0);
}

void DeleteBlob(sql::Connection& db, uint32_t ref)
{
    if (ref)
        db.Cached("DELETE FROM blobs WHERE id = ?1").Bind(1, int64_t(ref)).Run();
}

// A cell of a column read after its block, kept apart from the block's
// texts, which the records' answers point into.
void PutLater(RowBlock& block, size_t row, size_t slot, const sql::Statement& rows)
{
    RowBlock::Cell& cell = block.CellAt(row, slot);
    bool number = !IsTextKind(block.kinds[slot]);
    if (number && rows.Type(1) == SQLITE_INTEGER) {
        cell.form = RowBlock::Form::kInteger;
        cell.integer = rows.Int(1);
    } else if (number && rows.Type(1) == SQLITE_FLOAT) {
        cell.form = RowBlock::Form::kReal;
        cell.real = rows.Real(1);
    } else {
        block.SetMade(row, slot, std::string(rows.Text(1)));
    }
}

// Reads the columns blocks left out from the rows as they are stored when
// first asked for.
class LaterColumns final : public ColumnSource {
public:
    explicit LaterColumns(Database& database) : database_(database) {}

    void ReadColumn(RowBlock& block, size_t slot) override
    {
        const FieldCatalogue& fields = database_.Fields();
        const Field* field = nullptr;
        for (size_t i = 0; i < fields.Count() && !field; ++i)
            if (fields.At(i).slot == slot)
                field = &fields.At(i);
        // Slots are renumbered when the catalogue is read again.
        if (!field || block.ids.empty() || fields.Generation() != block.fieldsGeneration)
            return;
        std::string select = "SELECT id, " + SelectedColumn(database_, *field) + " FROM records WHERE ";
        // A close run by its id range, rows far apart one by one.
        if (block.ids.back() - block.ids.front() < int64_t(4 * block.ids.size())) {
            auto& rows = database_.Sql().Cached(select + "id >= ?1 AND id <= ?2 ORDER BY id");
            rows.Bind(1, block.ids.front()).Bind(2, block.ids.back());
            for (size_t row = 0; row < block.ids.size() && rows.Step();) {
                int64_t id = rows.Int(0);
                while (row < block.ids.size() && block.ids[row] < id)
                    ++row;
                if (row < block.ids.size() && block.ids[row] == id)
                    PutLater(block, row, slot, rows);
            }
            rows.Reset();
            return;
        }
        auto& rows = database_.Sql().Cached(select + "id = ?1");
        for (size_t row = 0; row < block.ids.size(); ++row) {
            rows.Bind(1, block.ids[row]);
            if (rows.Step())
                PutLater(block, row, slot, rows);
            rows.Reset();
        }
    }

private:
    Database& database_;
};

}  // namespace

RecordStore::RecordStore(Database& database)
    : database_(database), columns_(std::make_shared<LaterColumns>(database))
{
}

// The statements that name every column, and whether an insert is one
// statement, made again when the fields change.
void RecordStore::RefreshTexts()
{
    const FieldCatalogue& fields = database_.Fields();
    if (!selectText_.empty() && textsGeneration_ == fields.Generation())
        return;
    selectText_ = "SELECT " + (fields.Count() ? SelectList(database_) : std::string("id")) + " FROM records WHERE id = ?1";
    insertText_ = fields.Count() ? InsertText(fields, 1) : std::string("INSERT INTO records DEFAULT VALUES");
    keywordFields_ = false;
    for (size_t i = 0; i < fields.Count(); ++i)
        keywordFields_ = keywordFields_ || KindOf(fields.At(i)) == ValueKind::kKeyword;
    insertIsOneStatement_ = !keywordFields_;
    manyInsertTexts_.clear();
    textsGeneration_ = fields.Generation();
}

const std::string& RecordStore::SelectText()
{
    RefreshTexts();
    return selectText_;
}

// Nothing of the record's own, nothing changed. Its vectors by slot may
// stay short, as every reader of them checks; `slots` sizes those a read
// fills.
void RecordStore::Prepare(Record& record, size_t slots) const
{
    record.read.reset();
    if (record.values.size() < slots)
        record.values.resize(slots);
    // Cleared, then sized: a read of no long values sizes nothing.
    record.own.clear();
    record.own.resize(slots);
    record.dirty.clear();
    record.storedRefs.clear();
    record.storedRefs.resize(slots);
    record.longValues.clear();
}

bool RecordStore::Load(int64_t id, Record& record, std::span<const int64_t> upcoming)
{
    if (FromReadAhead(id, record) || (!upcoming.empty() && ReadAheadFrom(upcoming) && FromReadAhead(id, record)))
        return true;
    if (database_.IsHeldDelete(id))
        return false;
    const FieldCatalogue& fields = database_.Fields();
    auto& row = database_.SqlBesideHeldDeletes().Cached(SelectText());
    row.Bind(1, id);
    if (!row.Step())
        return false;
    Prepare(record, fields.SlotCount());
    for (size_t i = 0; i < fields.Count(); ++i) {
        const Field& field = fields.At(i);
        if (field.IsLongValue()) {
            record.storedRefs[field.slot] = static_cast<uint32_t>(row.Int(static_cast<int>(i)));
        } else {
            record.values[field.slot].clear();
            AppendStored(row, static_cast<int>(i), field, record.values[field.slot]);
            record.own[field.slot] = 1;
        }
    }
    row.Reset();
    record.id = id;
    return true;
}

bool RecordStore::FromReadAhead(int64_t id, Record& record)
{
    if (!ahead_ || aheadGeneration_ != database_.Generation() || CoarseNow() - aheadTaken_ > kReadAheadLifetime)
        return false;
    // A walk asks for the rows in turn.
    size_t row = aheadNext_;
    if (row >= ahead_->ids.size() || ahead_->ids[row] != id) {
        auto found = std::lower_bound(ahead_->ids.begin(), ahead_->ids.end(), id);
        if (found == ahead_->ids.end() || *found != id)
            return false;
        row = static_cast<size_t>(found - ahead_->ids.begin());
    }
    if (aheadWritten_[row])
        return false;
    aheadNext_ = row + 1;
    record.read = ahead_;
    record.readRow = row;
    // A reset record holds nothing else; only long values need room.
    if (!ahead_->refs.empty()) {
        const FieldCatalogue& fields = database_.Fields();
        record.storedRefs.assign(fields.SlotCount(), 0);
        for (size_t i = 0; i < fields.Count(); ++i)
            if (fields.At(i).IsLongValue())
                record.storedRefs[fields.At(i).slot] = ahead_->Ref(row, fields.At(i).slot);
    }
    record.id = id;
    return true;
}

void RecordStore::Unserve(int64_t id)
{
    if (!ahead_)
        return;
    auto found = std::lower_bound(ahead_->ids.begin(), ahead_->ids.end(), id);
    if (found != ahead_->ids.end() && *found == id)
        aheadWritten_[static_cast<size_t>(found - ahead_->ids.begin())] = 1;
}

size_t RecordStore::ReadAheadRows()
{
    return kReadAheadRows;
}

void RecordStore::DropCachedRows()
{
    ahead_.reset();
    selectText_.clear();
}

sql::Statement& RecordStore::ReadAheadStatement(const std::string& condition)
{
    const FieldCatalogue& fields = database_.Fields();
    // A walk whose records were served without a value asked of them (one
    // that deletes them, say) reads no more than their ids and references.
    bool narrow = ahead_ && ahead_->fieldsGeneration == fields.Generation() && ahead_->slots == fields.SlotCount() &&
                  (aheadNext_ > 0 || std::find(ahead_->asked.begin(), ahead_->asked.end(), 1) != ahead_->asked.end());
    reading_.assign(fields.SlotCount(), 1);
    std::string list = "id";
    for (size_t i = 0; i < fields.Count(); ++i) {
        const Field& field = fields.At(i);
        if (narrow && !field.IsLongValue() && !ahead_->asked[field.slot])
            reading_[field.slot] = 0;
        else
            list += ", " + SelectedColumn(database_, field);
    }
    return database_.Sql().Cached("SELECT " + list + " FROM records WHERE " + condition);
}

bool RecordStore::ReadAheadFrom(std::span<const int64_t> upcoming)
{
    size_t count = std::min(upcoming.size(), kReadAheadRows);
    if (count < 2)
        return false;
    int64_t first = upcoming[0], last = upcoming[count - 1];
    // Sparse runs, or runs out of id order, are read by their ids: a range
    // would read many rows nobody asked for.
    bool rising = std::is_sorted(upcoming.begin(), upcoming.begin() + count);
    if (!rising || last - first >= int64_t(4 * count))
        return ReadAheadIds(upcoming.first(std::min(count, kReadAheadIds)));
    auto& rows = ReadAheadStatement("id >= ?1 AND id <= ?2 ORDER BY id");
    rows.Bind(1, first).Bind(2, last);
    FillReadAhead(rows, count);
    return true;
}

bool RecordStore::ReadAheadIds(std::span<const int64_t> ids)
{
    static const std::string condition = "id IN " + IdMarks(kReadAheadIds) + " ORDER BY id";
    auto& rows = ReadAheadStatement(condition);
    BindIds(rows, ids, kReadAheadIds);
    FillReadAhead(rows, kReadAheadIds);
    return true;
}

std::span<const int64_t> RecordStore::ReadAheadAfter(int64_t after, bool& ended)
{
    bool walkedOn = ahead_ && !ahead_->ids.empty() && ahead_->ids.back() == after && aheadNext_ == ahead_->ids.size() &&
                    CoarseNow() - aheadTaken_ < kReadAheadLifetime / 4;
    walkRows_ = walkedOn ? std::min(2 * walkRows_, kLongestWalkRows) : kReadAheadRows;
    const size_t wanted = walkRows_;
    auto& rows = ReadAheadStatement("id > ?1 ORDER BY id LIMIT ?2");
    rows.Bind(1, after).Bind(2, int64_t(wanted));
    FillReadAhead(rows, wanted);
    if (!ahead_->ids.empty())
        RequireRising(after, ahead_->ids.front());
    ended = ahead_->ids.size() < wanted;
    return ahead_->ids;
}

std::span<const int64_t> RecordStore::ReadAheadWhere(const std::string& condition,
                                                     const std::function<int(sql::Statement&)>& bind, int64_t after,
                                                     size_t limit)
{
    std::string where = "(" + condition + ") AND id > ? ORDER BY id LIMIT ?";
    auto& rows = ReadAheadStatement(where);
    int next = bind(rows);
    rows.Bind(next, after).Bind(next + 1, int64_t(limit));
    FillReadAhead(rows, limit);
    return ahead_->ids;
}

namespace {

// How the fill takes a slot's cells from the rows.
struct SlotRead {
    enum class Kind : uint8_t { kText, kValue, kLongValue } kind = Kind::kText;
    int column = 0;
    size_t slot = 0;
    size_t place = 0;  // of its cell in a row
};

// The reads of the slots whose columns `reading` marks; the block learns
// what its numbers stand for and where the cells of the columns it holds
// lie. The other slots get no cells until they are asked for.
std::vector<SlotRead> PlanReads(const FieldCatalogue& fields, const std::vector<uint8_t>& reading, RowBlock& block)
{
    std::vector<SlotRead> reads;
    block.kinds.assign(block.slots, ValueKind::kText);
    block.places.assign(block.slots, RowBlock::kLeftOut);
    block.asked.assign(block.slots, 0);
    block.width = 0;
    int column = 1;
    for (size_t i = 0; i < fields.Count(); ++i) {
        const Field& field = fields.At(i);
        block.kinds[field.slot] = KindOf(field);
        if (!reading[field.slot])
            continue;
        SlotRead::Kind kind = field.IsLongValue()                ? SlotRead::Kind::kLongValue
                              : IsTextKind(block.kinds[field.slot]) ? SlotRead::Kind::kText
                                                                  : SlotRead::Kind::kValue;
        // A long value's cell stays empty: its value is the reference.
        block.places[field.slot] = static_cast<int32_t>(block.width);
        reads.push_back({kind, column++, field.slot, block.width++});
    }
    return reads;
}

// A cell of a text from the row, appended to the block's texts.
RowBlock::Cell TextCell(RowBlock& block, std::string_view text)
{
    RowBlock::Cell cell;
    cell.start = block.bytes.size();
    cell.length = static_cast<uint32_t>(text.size());
    block.bytes += text;
    return cell;
}

// A cell of a value of a field that is not text: a number stays a number.
RowBlock::Cell ValueCell(RowBlock& block, const sql::Statement& rows, int column)
{
    RowBlock::Cell cell;
    switch (rows.Type(column)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        cell.form = RowBlock::Form::kInteger;
        cell.integer = rows.Int(column);
        break;
    case SQLITE_FLOAT:
        cell.form = RowBlock::Form::kReal;
        cell.real = rows.Real(column);
        break;
    default:
        cell = TextCell(block, rows.Text(column));
        break;
    }
    return cell;
}

}  // namespace

void RecordStore::FillReadAhead(sql::Statement& rows, size_t expected)
{
    const FieldCatalogue& fields = database_.Fields();
    auto block = std::make_shared<RowBlock>();
    block->slots = fields.SlotCount();
    std::vector<SlotRead> reads = PlanReads(fields, reading_, *block);
    block->source = columns_;
    block->fieldsGeneration = fields.Generation();
    bool longValues = std::any_of(reads.begin(), reads.end(),
                                  [](const SlotRead& read) { return read.kind == SlotRead::Kind::kLongValue; });
    block->ids.reserve(expected);
    // Blocks follow one another with rows of much the same size.
    if (ahead_ && !ahead_->ids.empty())
        block->bytes.reserve(ahead_->bytes.size() / ahead_->ids.size() * expected * 5 / 4);
    // The cells are made empty a block at a time, not row by row; the rows
    // not read are cut off at the end.
    const size_t width = block->width;
    block->cells.resize(expected * width);
    if (longValues)
        block->refs.resize(expected * block->slots);
    while (rows.Step()) {
        int64_t id = rows.Int(0);
        if (!block->ids.empty())
            RequireRising(block->ids.back(), id);
        const size_t row = block->ids.size();
        block->ids.push_back(id);
        if ((row + 1) * width > block->cells.size())
            block->cells.resize(2 * (row + 1) * width);
        if (longValues && (row + 1) * block->slots > block->refs.size())
            block->refs.resize(2 * (row + 1) * block->slots);
        RowBlock::Cell* cells = block->cells.data() + row * width;
        for (const SlotRead& read : reads) {
            switch (read.kind) {
            case SlotRead::Kind::kText:
                cells[read.place] = TextCell(*block, rows.Text(read.column));
                break;
            case SlotRead::Kind::kValue:
                cells[read.place] = ValueCell(*block, rows, read.column);
                break;
            case SlotRead::Kind::kLongValue:
                block->refs[row * block->slots + read.slot] = static_cast<uint32_t>(rows.Int(read.column));
                break;
            }
        }
    }
    rows.Reset();
    block->cells.resize(block->ids.size() * width);
    if (longValues)
        block->refs.resize(block->ids.size() * block->slots);
    aheadWritten_.assign(block->ids.size(), 0);
    aheadNext_ = 0;
    ahead_ = std::move(block);
    aheadGeneration_ = database_.Generation();
    aheadTaken_ = CoarseNow();
}

int64_t RecordStore::Insert(Record& record)
{
    const FieldCatalogue& fields = database_.Fields();
    sql::Connection& db = database_.Sql();
    RefreshTexts();
    auto& insert = db.Cached(insertText_);
    for (size_t i = 0; i < fields.Count(); ++i)
        BindValue(insert, static_cast<int>(i + 1), record, fields.At(i));
    // Nothing but the keywords' rows may fail once the row is in.
    record.storedRefs.reserve(fields.SlotCount());
    insert.Run();
    record.id = db.LastInsertId();
    SyncKeywords(db, fields, record, true);
    KeepStoredRefs(record, fields);
    record.ClearDirty();
    return record.id;
}

bool RecordStore::InsertIsOneStatement()
{
    RefreshTexts();
    return insertIsOneStatement_;
}

size_t RecordStore::RowsAtOnce()
{
    const size_t fields = database_.Fields().Count();
    // A record without fields is a row of default values, one a statement.
    if (fields == 0)
        return 1;
    const size_t fit = size_t(std::max(database_.SqlBesideHeldDeletes().ParameterLimit(), 1)) / fields;
    return std::clamp<size_t>(fit, 1, kInsertedAtOnce);
}

void RecordStore::InsertMany(std::span<Record* const> records)
{
    const FieldCatalogue& fields = database_.Fields();
    sql::Connection& db = database_.Sql();
    RefreshTexts();
    if (records.size() >= manyInsertTexts_.size())
        manyInsertTexts_.resize(records.size() + 1);
    std::string& text = manyInsertTexts_[records.size()];
    if (text.empty())
        text = InsertText(fields, records.size());
    auto& insert = db.Cached(text);
    int index = 1;
    for (Record* record : records) {
        for (size_t i = 0; i < fields.Count(); ++i)
            BindValue(insert, index++, *record, fields.At(i));
        record->storedRefs.reserve(fields.SlotCount());
    }
    insert.Run();
    // The rows of one statement take the ids after the last one given, one
    // after another (the table's ids only ever rise).
    int64_t id = db.LastInsertId() - int64_t(records.size()) + 1;
    for (Record* record : records) {
        record->id = id++;
        KeepStoredRefs(*record, fields);
        record->ClearDirty();
    }
}

bool RecordStore::Update(Record& record)
{
    const FieldCatalogue& fields = database_.Fields();
    sql::Connection& db = database_.Sql();
    std::vector<const Field*> changed;
    std::vector<uint32_t> replacedRefs;
    for (size_t i = 0; i < fields.Count(); ++i) {
        const Field& field = fields.At(i);
        if (field.IsLongValue()) {
            uint32_t old = record.StoredRef(field.slot);
            if (CurrentRefOf(record, field) != old) {
                changed.push_back(&field);
                replacedRefs.push_back(old);
            }
        } else if (field.slot < record.dirty.size() && record.dirty[field.slot]) {
            changed.push_back(&field);
        }
    }
    if (changed.empty()) {
        auto& exists = db.Cached("SELECT 1 FROM records WHERE id = ?1");
        bool found = exists.Bind(1, record.id).Step();
        exists.Reset();
        return found;
    }
    Unserve(record.id);
    std::string set;
    for (size_t i = 0; i < changed.size(); ++i)
        set += (i ? ", " : "") + ColumnOf(changed[i]->id) + " = ?" + std::to_string(i + 2);
    auto& update = db.Cached("UPDATE records SET " + set + " WHERE id = ?1");
    update.Bind(1, record.id);
    for (size_t i = 0; i < changed.size(); ++i)
        BindValue(update, static_cast<int>(i + 2), record, *changed[i]);
    update.Run();
    if (db.Changes() == 0)
        return false;
    for (uint32_t ref : replacedRefs)
        DeleteBlob(db, ref);
    SyncKeywords(db, fields, record, false);
    KeepStoredRefs(record, fields);
    record.ClearDirty();
    return true;
}

void RecordStore::Delete(int64_t id)
{
    const FieldCatalogue& fields = database_.Fields();
    sql::Connection& db = database_.Sql();
    Unserve(id);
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

void RecordStore::DeleteMany(std::span<const int64_t> ids)
{
    const FieldCatalogue& fields = database_.Fields();
    sql::Connection& db = database_.Sql();
    RefreshTexts();
    static const std::string marks = IdMarks(kDeletedAtOnce);
    for (int64_t id : ids)
        Unserve(id);
    for (size_t first = 0; first < ids.size(); first += kDeletedAtOnce) {
        std::span<const int64_t> some = ids.subspan(first, std::min(kDeletedAtOnce, ids.size() - first));
        for (size_t i = 0; i < fields.Count(); ++i) {
            if (!fields.At(i).IsLongValue())
                continue;
            auto& blobs = db.Cached("DELETE FROM blobs WHERE id IN (SELECT " + ColumnOf(fields.At(i).id) +
                                    " FROM records WHERE id IN " + marks + ")");
            BindIds(blobs, some, kDeletedAtOnce);
            blobs.Run();
        }
        auto& rows = db.Cached("DELETE FROM records WHERE id IN " + marks);
        BindIds(rows, some, kDeletedAtOnce);
        rows.Run();
        // Only keyword fields have keyword rows.
        if (!keywordFields_)
            continue;
        auto& keywords = db.Cached("DELETE FROM keywords WHERE record IN " + marks);
        BindIds(keywords, some, kDeletedAtOnce);
        keywords.Run();
    }
}

uint32_t RecordStore::Count()
{
    auto& count = database_.Sql().Cached("SELECT count(*) FROM records");
    uint32_t n = count.Step() ? static_cast<uint32_t>(count.Int(0)) : 0;
    count.Reset();
    return n;
}

void RecordStore::AppendIdsAfter(int64_t after, IdRows& into)
{
    auto& rows = database_.Sql().Cached("SELECT id FROM records WHERE id > ?1 ORDER BY id");
    rows.Bind(1, after);
    for (int64_t last = after; rows.Step(); last = into.back()) {
        RequireRising(last, rows.Int(0));
        into.push_back(rows.Int(0));
    }
}

// ---- The field filter of reads ------------------------------------------------

namespace {

bool Hidden(Database& database, FieldId id)
{
    return database.User() && database.User()->Hides(id);
}

}  // namespace

std::string SelectedColumn(Database& database, const Field& field)
{
    return Hidden(database, field.id) ? std::string("NULL") : ColumnOf(field.id);
}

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
    std::unique_ptr<Record> record = session.Records().TakeSpare();
    if (!record)
        record = std::make_unique<Record>();
    record->Reset(kind);
    RecordHandle h = session.Records().Add(std::move(record));
    if (!h)
        Fail(status::kNoMemory);
    return h;
}

}  // namespace eng
