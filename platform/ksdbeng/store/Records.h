// Records: what a record handle holds, and the store that reads and writes
// them in the records table.
//
// A record handle holds a data record (kinds 0 and 1, stored or new), a
// spec record (kind 24: one entry text per field), or a numbered system
// record (a block of bytes). Values are kept by field slot; an empty text
// is an empty value. A long-value field keeps no text: its value is the
// LongValueInfo the program and the engine exchange, whose storedRef the
// record's column holds.
//
// Record life: EngNewRecord or a fetch -> values changed (marked dirty) ->
// EngAddRecord (gets an id) or EngUpdateRecord (writes the dirty columns)
// -> EngFreeRecord. A record whose row another session deleted cannot be
// updated (status::kNoRecord).
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/store/Sql.h"
#include "platform/ksdbeng/values/Values.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Database;
class FieldCatalogue;
class IdRows;
class Session;
struct Field;

struct RowBlock;

// Reads a column a block of rows left out, for all of its rows.
class ColumnSource {
public:
    virtual ~ColumnSource() = default;
    virtual void ReadColumn(RowBlock& block, size_t slot) = 0;
};

// Rows as read from the records table, shared by the records fetched from
// them: row after row, a cell for each field slot whose column the block
// holds (a block of a walk holds only the columns its records are asked
// for, so it stays small enough to be read back from the processor's cache).
// A cell keeps a text as read; a value its column holds as a number (an
// amount, a date, a time, a yes or no) stays that number until a record
// asks for its text, which is made then, once. A block may leave out the
// columns the block before it was not asked for: the first record that asks
// for one has the block make room for it and `source` read it for every
// row, as it is stored then. Only the thread that reads the records asks.
struct RowBlock {
    enum class Form : uint8_t { kText, kInteger, kReal, kMade };
    struct Cell {
        Form form = Form::kText;
        uint32_t length = 0;  // of a text
        union {
            size_t start = 0;  // of a text in `bytes`; of a made text, its place in `made`
            int64_t integer;
            double real;
        };
    };
    static constexpr int32_t kLeftOut = -1;

    std::vector<int64_t> ids;      // rising
    size_t slots = 0;
    uint64_t fieldsGeneration = 0;  // of the field catalogue its slots belong to
    std::vector<ValueKind> kinds;  // by slot: what a number in its cells stands for
    // By slot: where its cell lies in a row, or kLeftOut. When empty, every
    // slot has a cell, in slot order.
    std::vector<int32_t> places;
    size_t width = 0;              // the cells of a row while `places` is set
    std::vector<uint8_t> asked;    // by slot: a record asked for its value
    std::string bytes;             // the texts read, end to end
    std::vector<Cell> cells;
    std::deque<std::string> made;  // texts made of numbers or read later, each kept where it is
    std::vector<uint32_t> refs;    // by row and slot, each long-value reference; none without long-value fields
    std::weak_ptr<ColumnSource> source;  // none once the store is gone: what was left out reads empty

    size_t RowWidth() const { return places.empty() ? slots : width; }
    int32_t PlaceOf(size_t slot) const { return places.empty() ? static_cast<int32_t>(slot) : places[slot]; }
    // The cell of a slot whose column the block holds.
    Cell& CellAt(size_t row, size_t slot) { return cells[row * RowWidth() + size_t(PlaceOf(slot))]; }

    std::string_view Text(size_t row, size_t slot)
    {
        if (std::optional<std::string_view> text = TextAtHand(row, slot))
            return *text;
        return MadeText(row, slot);
    }
    // The text when it is there to be read: its column held and asked for
    // before, and the text read or made. None when it must be made first.
    std::optional<std::string_view> TextAtHand(size_t row, size_t slot) const
    {
        const int32_t place = PlaceOf(slot);
        if ((!asked.empty() && !asked[slot]) || place == kLeftOut)
            return std::nullopt;
        const Cell& cell = cells[row * RowWidth() + size_t(place)];
        if (cell.form == Form::kText)
            return std::string_view(bytes.data() + cell.start, cell.length);
        if (cell.form == Form::kMade)
            return made[cell.start];
        return std::nullopt;
    }
    uint32_t Ref(size_t row, size_t slot) const { return refs.empty() ? 0 : refs[row * slots + slot]; }
    // Keeps a text that came after the block was read.
    void SetMade(size_t row, size_t slot, std::string text);

private:
    // Notes the slot asked for, reads a column left out, makes a number's text.
    std::string_view MadeText(size_t row, size_t slot);
    // Gives every row an empty cell for a slot left out.
    void MakeRoom(size_t slot);
};

struct Record {
    uint16_t kind = 0;
    int64_t id = 0;              // the stored record's id; 0 = not stored
    uint32_t systemNumber = 0;   // a system record's number; 0 = not one
    uint32_t link = 0;           // a linked record's link; 0 = not one
    std::shared_ptr<RowBlock> read;  // the values as read, or none
    size_t readRow = 0;
    std::vector<std::string> values;     // by slot, where `own` is set
    std::vector<uint8_t> own;            // by slot: the value is in `values`, not `read`
    std::vector<uint8_t> dirty;          // by slot: changed since read or written
    std::vector<uint8_t> programmed;     // by slot: the change is a designer's program's, not the user's
    // Values of derived fields (report columns, merge fields), kept once
    // computed or put: the stored form of a value of field type `type`.
    struct DerivedValue {
        FieldId id = 0;
        std::string stored;
        uint16_t type = 0;
    };
    std::vector<DerivedValue> derived;
    std::vector<LongValueInfo> longValues;  // by slot, for long-value fields
    std::vector<uint32_t> storedRefs;       // by slot, the references as stored
    size_t longValueWalk = 0;    // field index where the next fid-0 walk goes on
    std::vector<uint8_t> data;   // system record bytes, or the locked snapshot
    bool dataLocked = false;

    void Reset(uint16_t newKind);
    bool IsData() const { return kind == 0 || kind == 1; }
    bool IsSystem() const { return systemNumber != 0; }
    // System and linked records keep a block of their own; the block of
    // any other record is made from its field values.
    bool KeepsBlock() const { return systemNumber != 0 || link != 0; }
    std::string_view Value(size_t slot) const
    {
        if (slot < own.size() && own[slot])
            return values[slot];
        if (read && slot < read->slots)
            return read->Text(readRow, slot);
        return {};
    }
    // The value when it is there to be read without reading or making it.
    std::optional<std::string_view> ValueAtHand(size_t slot) const
    {
        if (slot < own.size() && own[slot])
            return values[slot];
        if (read && slot < read->slots)
            return read->TextAtHand(readRow, slot);
        return std::string_view();
    }
    void SetValue(size_t slot, std::string_view text);
    void SetProgrammedValue(size_t slot, std::string_view text);
    LongValueInfo& LongValue(size_t slot);
    // The long value's reference as stored; 0 for none.
    uint32_t StoredRef(size_t slot) const;
    void ClearDirty();
};

// Reads, adds, changes and deletes rows of the records table.
//
// Read-ahead: a run of fetches (`upcoming`, starting with the id asked for)
// reads the rows that follow in one statement, by an id range when the ids
// rise closely, else by the ids themselves, and serves the next fetches
// from them. A block takes the columns of the fields its records will
// likely be asked for: every column for the first block, then those asked
// of the block before it, none when its records were served without a
// value asked (long-value references always), the rest when first asked.
// A record this store changes or deletes leaves the rows before
// the write touches its row, so the next fetch of it reads it again; any
// other write through this database drops them all (Database.h), and so
// does their age: once they are kReadAheadLifetime old, so what another
// session or process writes is seen by the next run. An added record has a
// new id, never one read ahead. No statement is left open between calls.
class RecordStore {
public:
    explicit RecordStore(Database& database);

    // Reads a record into one just made or reset (Record::Reset); false
    // when there is no record of that id.
    bool Load(int64_t id, Record& record, std::span<const int64_t> upcoming = {});
    // Stores a new record; answers its id.
    int64_t Insert(Record& record);
    // True when Insert writes one statement and nothing after it can fail:
    // no keyword field has rows of its own to write.
    bool InsertIsOneStatement();
    // Stores new records in one statement, RowsAtOnce() at most, while
    // InsertIsOneStatement: their ids rise in their order, as Insert one by
    // one would give them.
    void InsertMany(std::span<Record* const> records);
    size_t RowsAtOnce();
    // Writes the record's dirty columns; false when its row is gone.
    bool Update(Record& record);
    void Delete(int64_t id);
    // The same for many records, one statement per table for a run of them.
    void DeleteMany(std::span<const int64_t> ids);
    // Takes a record's row out of the rows read ahead, before it is written.
    void Unserve(int64_t id);
    uint32_t Count();
    // Ids in rising order after `after`, onto the end of `into`.
    void AppendIdsAfter(int64_t after, IdRows& into);
    // Reads ahead the rows after `after` and answers their ids; `ended`
    // once there are no more. A walk that comes back for the rows right
    // after the run it used up gets longer runs.
    std::span<const int64_t> ReadAheadAfter(int64_t after, bool& ended);
    // The same for the rows a condition selects, at most `limit` of them;
    // `bind` binds the condition's parameters from 1 on and answers the
    // next index.
    std::span<const int64_t> ReadAheadWhere(const std::string& condition,
                                            const std::function<int(sql::Statement&)>& bind, int64_t after,
                                            size_t limit);
    static size_t ReadAheadRows();
    // Forgets the rows read ahead and the statements that read rows, so the
    // next read sees the stored rows through the user's current rights.
    void DropCachedRows();

private:
    void RefreshTexts();
    const std::string& SelectText();
    bool FromReadAhead(int64_t id, Record& record);
    bool ReadAheadFrom(std::span<const int64_t> upcoming);
    bool ReadAheadIds(std::span<const int64_t> ids);
    // `expected`: the rows the statement most likely answers.
    void FillReadAhead(sql::Statement& rows, size_t expected);
    // The statement reading ahead the rows a condition selects, with the
    // columns chosen for the next block.
    sql::Statement& ReadAheadStatement(const std::string& condition);
    void Prepare(Record& record, size_t slots) const;

    Database& database_;
    std::string selectText_;
    std::string insertText_;
    std::vector<std::string> manyInsertTexts_;  // by the count of rows, made when first used
    bool insertIsOneStatement_ = true;
    bool keywordFields_ = false;  // some field keeps keyword rows
    uint64_t textsGeneration_ = 0;
    std::shared_ptr<RowBlock> ahead_;
    std::vector<uint8_t> aheadWritten_;  // by row of ahead_: written since read
    size_t aheadNext_ = 0;               // the row of ahead_ after the one served last
    size_t walkRows_ = 0;                // the rows the last ReadAheadAfter asked for
    std::vector<uint8_t> reading_;       // by slot: the next block reads its column
    std::shared_ptr<ColumnSource> columns_;
    uint64_t aheadGeneration_ = 0;
    std::chrono::nanoseconds aheadTaken_{};
};

// A new handle for an empty record of the kind, reusing a freed record.
RecordHandle NewRecordHandle(Session& session, uint16_t kind);

// The field filter of every read (Rights.h). What a read of the records
// table selects for the field: its column, or NULL when the field is hidden
// from the user.
std::string SelectedColumn(Database& database, const Field& field);
// A long value is read only when it belongs to no hidden field:
// status::kNoCatalogEntry, as if there were none.
void RequireReadableLongValue(Database& database, uint32_t reference);

}  // namespace eng
