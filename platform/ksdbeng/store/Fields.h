// The field catalogue of an open database, kept in memory and written
// through to the fields table. Each field has its id (1..0x6FFF, never
// reused while it exists), its place in the field order, and a slot: the
// index of its value in a record's value vector. Slots stay fixed while the
// database is open, so records made before a field was added or removed
// keep their values in place.
//
// Invariants:
//   1. Names are unique, compared with the letters A-Z folded.
//   2. A field's record column is named f<id>; no other text ever names a
//      column.
//   3. Generation() changes whenever a field is added or removed.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/store/Sql.h"
#include "platform/ksdbeng/values/Field.h"
#include "platform/ksdbeng/values/Values.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3_value;

namespace eng {

// The column of a field in the records table.
std::string ColumnOf(FieldId id);

// A field's column holds a REAL (number), an INTEGER (money units, day
// number, seconds, 1/0), TEXT or NULL; a stored text its field type cannot
// read stays TEXT. ColumnValueOf is the value a stored text takes in the
// column (none when empty), BindStored binds it.
SqlValue ColumnValueOf(const Field& field, std::string_view stored);
// A text is bound as it is, without a copy, when `kept` says it stays as it
// is until the statement is reset.
void BindStored(sql::Statement& statement, int index, const Field& field, std::string_view stored, bool kept = false);
// Appends the stored form of a column's value to `out`: of a row's column,
// or of a column's value that SQL hands a function.
void AppendStored(const sql::Statement& row, int column, const Field& field, std::string& out);
void AppendStored(sqlite3_value* cell, const Field& field, std::string& out);
// The stored form of a value as the column keeps it: ColumnValueOf read back.
std::string StoredOf(const Field& field, const SqlValue& value);
// The stored form of a value its column keeps as an INTEGER, for a field of
// that kind; one kept as a REAL reads as StoredNumber.
std::string StoredOfInteger(ValueKind kind, int64_t value);

class FieldCatalogue {
public:
    explicit FieldCatalogue(sql::Connection& connection);

    void Load();
    size_t Count() const { return order_.size(); }
    // The field at an index of the field order.
    const Field& At(size_t index) const { return fields_[order_[index]]; }
    const Field* Find(FieldId id) const
    {
        return id < 1 || id > kLastFieldId || slotById_[id] < 0 ? nullptr : &fields_[slotById_[id]];
    }
    // status::kFieldRefused, naming the field, when there is none.
    const Field& Require(FieldId id) const
    {
        if (const Field* field = Find(id))
            return *field;
        Refuse(id);
    }
    // The slot of a field whose text shows as it is stored (no long value,
    // no display format, no template): all a quick read of its text needs.
    // -1 for any other field, and for no field.
    int32_t ShownAsStoredSlot(FieldId id) const
    {
        return id < 1 || id > kLastFieldId ? -1 : shownSlotById_[id];
    }
    const Field* FindByName(std::string_view name) const;
    // Slots run below this bound.
    size_t SlotCount() const { return fields_.size(); }
    uint64_t Generation() const { return generation_; }

    // The changes run inside the caller's write scope. Remove takes the
    // field's column, long values, index and keyword rows with it; what the
    // groups keep of the field is theirs to forget (Users.h).
    FieldId Create(std::string_view name, const FieldFormat& format);
    void Remove(FieldId id);
    // status::kNameInvalid or kNameDuplicate unless `name` may name field
    // `except` (0 for a field still to be made).
    void CheckName(std::string_view name, FieldId except) const;
    void Rename(FieldId id, std::string_view name);
    // Gives the fields their names all at once, so that names may change
    // hands. A name that is no name, or that another field would share
    // (given or kept), refuses with status::kOptionRecordRefused naming
    // the field, and nothing changes.
    void RenameAll(const std::vector<std::pair<FieldId, std::string>>& names);
    // A new type block; every stored value is read again under the new
    // type, and one the new type cannot read is kept as its text.
    void SetFormat(FieldId id, const FieldFormat& format);
    void SetAttribute(FieldId id, uint16_t word);
    void SetChoice(FieldId id, uint16_t word);
    void SetPattern(FieldId id, std::string_view text);
    void SetValidation(FieldId id, std::string_view text);
    void SetHelp(FieldId id, std::string_view text);
    // The value list: `count` zero-terminated texts end to end.
    void SetValueList(FieldId id, uint16_t count, std::string_view texts);
    void SetFlags(FieldId id, uint8_t flags);

private:
    [[noreturn]] static void Refuse(FieldId id);
    // Brings ShownAsStoredSlot's answer for the field in its slot up to date.
    void NoteShownForm(size_t slot);
    FieldId NextId() const;
    // `column` is the fields table's column of the text.
    void SetText(FieldId id, const char* column, std::string Field::*member, std::string_view text);
    template <class Number>
    void SetNumber(FieldId id, const char* column, Number Field::*member, Number value);

    sql::Connection& connection_;
    std::vector<Field> fields_;       // by slot; removed fields keep theirs with id 0
    std::vector<size_t> order_;       // slots in field order
    std::vector<int32_t> slotById_;   // -1 for no field
    std::vector<int32_t> shownSlotById_;  // ShownAsStoredSlot's answers
    uint64_t generation_ = 0;
};

}  // namespace eng
