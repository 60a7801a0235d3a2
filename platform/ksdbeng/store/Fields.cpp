// The field catalogue with field creation and removal, and the values of
// fields in their columns.
#include "platform/ksdbeng/store/Fields.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Indexes.h"
#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Formats.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Values.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// The length is counted in bytes. The cast to unsigned keeps the bytes of letters such as "ä" from
// being negative where char is signed, which would make them pass for control bytes.
bool IsNameText(std::string_view name)
{
    // Control bytes and the token lead would make stored texts ambiguous.
    return !name.empty() && name.size() <= kMaxFieldNameLength &&
           std::none_of(name.begin(), name.end(), [](char c) { return uint8_t(c) < 0x20 || uint8_t(c) == kTokenLead; });
}

void CheckNameText(std::string_view name)
{
    if (!IsNameText(name))
        Fail(status::kNameInvalid);
}

// A view of the caller's struct, not a copy. These raw bytes go into the fields table and Load
// copies them back, so the layout of FieldFormat is part of the file format.
std::span<const uint8_t> BytesOf(const FieldFormat& format)
{
    return {reinterpret_cast<const uint8_t*>(&format), sizeof format};
}

}  // namespace

// SQL cannot bind a column name, so this one is spliced into statements. It is made from the
// number alone, never from the field's name.
std::string ColumnOf(FieldId id)
{
    std::string column = "f";
    return column.append(std::to_string(id));
}

SqlValue ColumnValueOf(const Field& field, std::string_view stored)
{
    // An empty text becomes NULL, which AppendCell turns back into an empty text and which
    // SetFormat's scan passes over.
    if (stored.empty())
        return {};
    std::optional<int64_t> integer;
    switch (KindOf(field)) {
    case ValueKind::kNumber:
        if (std::optional<double> value = NumberOfStored(stored))
            return *value;
        break;
    case ValueKind::kMoney:
        integer = UnitsOfStored(stored);
        break;
    case ValueKind::kDate:
        integer = DayOfStored(stored);
        break;
    case ValueKind::kTime:
        integer = SecondsOfStored(stored);
        break;
    case ValueKind::kYesNo:
        // Just the exact letters count: "Y" gives 1 and "N" gives 0, while "y" or "Yes" goes on to
        // the end and stays text.
        if (stored == "Y" || stored == "N")
            integer = stored == "Y";
        break;
    default:
        break;
    }
    if (integer)
        return *integer;
    // Reached by text kinds and by a text the field's type could not read. The text is kept whole,
    // so a later type change can still try it.
    return std::string(stored);
}

std::string StoredOfInteger(ValueKind kind, int64_t value)
{
    switch (kind) {
    case ValueKind::kMoney:
        return StoredMoney(value);
    case ValueKind::kDate:
        // A day outside the calendar is written as its digits, so 0 reads as "0" instead of being
        // handed to StoredDate. Times outside one day are treated the same way.
        return value >= 1 && value <= DayNumber(kLastYear, 12, 31) ? StoredDate(value) : std::to_string(value);
    case ValueKind::kTime:
        return value >= 0 && value < kSecondsPerDay ? StoredTime(value) : std::to_string(value);
    case ValueKind::kYesNo:
        return value ? "Y" : "N";
    case ValueKind::kNumber:
        return StoredNumber(static_cast<double>(value));
    default:
        return std::to_string(value);
    }
}

void BindStored(sql::Statement& statement, int index, const Field& field, std::string_view stored, bool kept)
{
    // A text, the usual case, without a conversion.
    if (IsTextKind(KindOf(field)))
        kept ? statement.BindKept(index, stored) : statement.Bind(index, stored);
    else
        BindValue(statement, index, ColumnValueOf(field, stored));
}

namespace {

// A column's value as a statement's row, SQL's call of a function or a
// value made for the column holds it.
struct RowCell {
    const sql::Statement& row;
    int column;
    int Type() const { return row.Type(column); }
    int64_t Int() const { return row.Int(column); }
    double Real() const { return row.Real(column); }
    std::string_view Text() const { return row.Text(column); }
};

struct ArgumentCell {
    sqlite3_value* value;
    int Type() const { return sqlite3_value_type(value); }
    int64_t Int() const { return sqlite3_value_int64(value); }
    double Real() const { return sqlite3_value_double(value); }
    std::string_view Text() const
    {
        // The text must be asked for before its length: sqlite3_value_text may convert the value,
        // and sqlite3_value_bytes then counts the bytes of the converted text. The view points
        // into SQLite's memory and does not outlive the value.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return text ? std::string_view(text, size_t(sqlite3_value_bytes(value))) : std::string_view();
    }
};

struct ValueCell {
    const SqlValue& value;
    int Type() const
    {
        // Indexed by the alternative the variant holds, so the order must match that of SqlValue's
        // alternatives. Changing one without the other would misread values.
        static constexpr int kTypes[] = {SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB};
        return kTypes[value.index()];
    }
    // std::get throws when another alternative is held, so Int and Real may be called only after
    // Type has named theirs.
    int64_t Int() const { return std::get<int64_t>(value); }
    double Real() const { return std::get<double>(value); }
    std::string_view Text() const
    {
        if (const auto* text = std::get_if<std::string>(&value))
            return *text;
        if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value))
            return AsText(*bytes);
        return {};
    }
};

// The one reading of a column, shared by the three cells, which offer the same Type, Int, Real and
// Text. It appends and never clears `out`, so a caller can gather several values in one string.
template <class Cell>
void AppendCell(const Cell& cell, const Field& field, std::string& out)
{
    // A text column's value is its text whatever SQLite keeps it as.
    if (IsTextKind(KindOf(field))) {
        out += cell.Text();
        return;
    }
    switch (cell.Type()) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER:
        // The integer means nothing without the field's kind: 1 reads as "Y" in a yes/no field but
        // as day 1 in a date field.
        out += StoredOfInteger(KindOf(field), cell.Int());
        return;
    case SQLITE_FLOAT:
        out += StoredNumber(cell.Real());
        return;
    default:
        // A text in a typed column is one its type could not read. It comes back as it was
        // entered.
        out += cell.Text();
        return;
    }
}

}  // namespace

void AppendStored(const sql::Statement& row, int column, const Field& field, std::string& out)
{
    AppendCell(RowCell{row, column}, field, out);
}

void AppendStored(sqlite3_value* cell, const Field& field, std::string& out)
{
    AppendCell(ArgumentCell{cell}, field, out);
}

std::string StoredOf(const Field& field, const SqlValue& value)
{
    std::string stored;
    AppendCell(ValueCell{value}, field, stored);
    return stored;
}

FieldCatalogue::FieldCatalogue(sql::Connection& connection) : connection_(connection)
{
}

// Rebuilds everything from the table and numbers the slots afresh in position order. Holes left by
// removed fields vanish, so a slot learned before a Load may belong to another field after it.
void FieldCatalogue::Load()
{
    fields_.clear();
    order_.clear();
    // One entry more than the highest id, so an id indexes the table directly and entry 0 stays
    // unused.
    slotById_.assign(kLastFieldId + 1, -1);
    shownSlotById_.assign(kLastFieldId + 1, -1);
    auto& rows = connection_.Cached(
        "SELECT id, name, format, flags, attribute, choice, value_count, value_list, help, pattern, validation "
        "FROM fields ORDER BY position");
    while (rows.Step()) {
        Field field;
        field.id = static_cast<FieldId>(rows.Int(0));
        field.name = AsText(rows.Blob(1));
        // At most the struct's size is copied: a shorter block leaves the remaining members at
        // their defaults, and the tail of a longer one is ignored.
        auto format = rows.Blob(2);
        // A damaged file may hold no format at all.
        if (!format.empty())
            std::memcpy(&field.format, format.data(), std::min(format.size(), sizeof field.format));
        field.flags = static_cast<uint8_t>(rows.Int(3));
        field.attribute = static_cast<uint16_t>(rows.Int(4));
        field.choice = static_cast<uint16_t>(rows.Int(5));
        field.valueCount = static_cast<uint16_t>(rows.Int(6));
        field.valueList = AsText(rows.Blob(7));
        field.help = AsText(rows.Blob(8));
        field.pattern = AsText(rows.Blob(9));
        field.validation = AsText(rows.Blob(10));
        // Checked before the id indexes slotById_, where one out of range would write past the
        // table.
        if (field.id < 1 || field.id > kLastFieldId)
            Fail(status::kDamaged);
        field.slot = fields_.size();
        slotById_[field.id] = static_cast<int32_t>(field.slot);
        order_.push_back(field.slot);
        fields_.push_back(std::move(field));
        NoteShownForm(fields_.size() - 1);
    }
    ++generation_;
}

// Must run after the field stands in fields_ and after each change that may alter how it shows.
// The emptied slot of a removed field has id 0 and is skipped.
void FieldCatalogue::NoteShownForm(size_t slot)
{
    const Field& field = fields_[slot];
    if (field.id)
        shownSlotById_[field.id] = !field.IsLongValue() && ShownAsStored(field) ? static_cast<int32_t>(slot) : -1;
}

void FieldCatalogue::Refuse(FieldId id)
{
    Fail(status::kFieldRefused, static_cast<uint16_t>(id));
}

// Goes through order_, so emptied slots are never compared. The pointer leads into fields_ and is
// good only until Create or Load changes that vector.
const Field* FieldCatalogue::FindByName(std::string_view name) const
{
    for (size_t slot : order_)
        if (SameName(fields_[slot].name, name))
            return &fields_[slot];
    return nullptr;
}

// Ids of removed fields are given again only when no fresh one is left, so
// saved items that name a removed field do not quietly name a new one.
FieldId FieldCatalogue::NextId() const
{
    // With fields 1 and 2 made and 2 removed, the fields alone give 1, but last_field_id still
    // says 2, so the next id is 3.
    int highest = 0;
    for (const Field& field : fields_)
        highest = std::max<int>(highest, field.id);
    auto& last = connection_.Cached("SELECT value FROM settings WHERE name = 'last_field_id'");
    if (last.Step())
        highest = std::max<int>(highest, static_cast<int>(last.Int(0)));
    // A cached statement left on its row would keep its read open, so it is reset as soon as the
    // value is taken.
    last.Reset();
    if (highest < kLastFieldId)
        return static_cast<FieldId>(highest + 1);
    // The highest id is used up, so the lowest one without a field is taken. When none is free,
    // the 0 returned makes Create refuse.
    for (int id = 1; id <= kLastFieldId; ++id)
        if (slotById_[id] < 0)
            return static_cast<FieldId>(id);
    return 0;
}

FieldId FieldCatalogue::Create(std::string_view name, const FieldFormat& format)
{
    CheckName(name, 0);
    // Count leaves out removed fields, so a removal makes room under the limit even though its
    // slot stays.
    FieldId id = Count() < kMaxFields ? NextId() : 0;
    if (!id)
        Fail(status::kFieldNotCreated);
    int64_t position = order_.empty() ? 1 : 0;
    auto& last = connection_.Cached("SELECT IFNULL(MAX(position), 0) + 1 FROM fields");
    if (last.Step())
        position = last.Int(0);
    last.Reset();
    connection_.Cached("INSERT INTO fields(id, position, name, format) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, int64_t(id))
        .Bind(2, position)
        .BindBlob(3, AsBytes(name))
        .BindBlob(4, BytesOf(format))
        .Run();
    connection_.Cached("INSERT OR REPLACE INTO settings(name, value) VALUES('last_field_id', ?1)")
        .Bind(1, int64_t(id))
        .Run();
    // Cached statements were prepared against the old schema, so they are let go before ALTER
    // TABLE changes it.
    connection_.DropCachedStatements();
    // The column is declared without a type, so SQLite applies no conversion: a REAL, an INTEGER
    // and a TEXT can stand side by side in it as they were bound.
    connection_.Execute("ALTER TABLE records ADD COLUMN " + ColumnOf(id));
    // Memory changes only after the SQL steps, so a failure thrown by one of them leaves the
    // catalogue as it was.
    Field field;
    field.id = id;
    field.name = name;
    field.format = format;
    field.slot = fields_.size();
    slotById_[id] = static_cast<int32_t>(field.slot);
    order_.push_back(field.slot);
    fields_.push_back(std::move(field));
    NoteShownForm(fields_.size() - 1);
    ++generation_;
    return id;
}

void FieldCatalogue::Remove(FieldId id)
{
    const Field& field = Require(id);
    // The column holds the ids of the long values, so they must be deleted while it still exists.
    if (field.IsLongValue())
        connection_.Execute("DELETE FROM blobs WHERE id IN (SELECT " + ColumnOf(id) + " FROM records)");
    connection_.Cached("DELETE FROM fields WHERE id = ?1").Bind(1, int64_t(id)).Run();
    // Comes before the column is dropped, as SQLite refuses to drop a column that an index still
    // uses.
    ForgetFieldSearch(connection_, field);
    connection_.DropCachedStatements();
    connection_.Execute("ALTER TABLE records DROP COLUMN " + ColumnOf(id));
    size_t slot = field.slot;
    order_.erase(std::find(order_.begin(), order_.end(), slot));
    slotById_[id] = -1;
    shownSlotById_[id] = -1;
    // The slot is emptied, not erased: removing the middle of slots 0, 1, 2 leaves order_ with 0
    // and 2, and records keep their values in place. `field` refers to this entry, so it must not
    // be used after this line.
    fields_[slot] = Field{};
    fields_[slot].slot = slot;
    ++generation_;
}

// `except` lets a field take its own name in other letters, such as "Name" to "NAME". Live ids
// start at 1, so 0 excuses no field.
void FieldCatalogue::CheckName(std::string_view name, FieldId except) const
{
    CheckNameText(name);
    const Field* holder = FindByName(name);
    if (holder && holder->id != except)
        Fail(status::kNameDuplicate);
}

// The column is named by id and the slot stays, so neither the records nor Generation() change.
void FieldCatalogue::Rename(FieldId id, std::string_view name)
{
    CheckName(name, id);
    connection_.Cached("UPDATE fields SET name = ?2 WHERE id = ?1").Bind(1, int64_t(id)).BindBlob(2, AsBytes(name)).Run();
    fields_[slotById_[id]].name = name;
}

// Checks the whole list before the first write, so a refusal leaves every name alone. Fields 1 "A"
// and 2 "B" can swap names in one call, where two calls of Rename would meet a duplicate at once.
void FieldCatalogue::RenameAll(const std::vector<std::pair<FieldId, std::string>>& names)
{
    const auto given = [&names](FieldId id) {
        return std::any_of(names.begin(), names.end(), [id](const auto& named) { return named.first == id; });
    };
    // Of two fields that would share a name, the one being renamed is
    // named.
    const auto renamed = [this](const std::pair<FieldId, std::string>& named) {
        return Require(named.first).name != named.second;
    };
    for (size_t i = 0; i < names.size(); ++i) {
        const FieldId id = names[i].first;
        const std::string& name = names[i].second;
        Require(id);
        const Field* holder = FindByName(name);
        // Looks at earlier entries only, so a clash is found at the later of its two. For {1,
        // "B"}, {2, "B"} with field 2 already called "B", field 1 is the one refused.
        const auto shared = std::find_if(names.begin(), names.begin() + std::ptrdiff_t(i),
                                         [&name](const auto& named) { return SameName(named.second, name); });
        if (shared != names.begin() + std::ptrdiff_t(i))
            Fail(status::kOptionRecordRefused,
                 static_cast<uint16_t>(renamed(*shared) && !renamed(names[i]) ? shared->first : id));
        if (!IsNameText(name) || (holder && holder->id != id && !given(holder->id)))
            Fail(status::kOptionRecordRefused, static_cast<uint16_t>(id));
    }
    for (const auto& [id, name] : names) {
        connection_.Cached("UPDATE fields SET name = ?2 WHERE id = ?1").Bind(1, int64_t(id)).BindBlob(2, AsBytes(name)).Run();
        fields_[slotById_[id]].name = name;
    }
}

void FieldCatalogue::SetFormat(FieldId id, const FieldFormat& format)
{
    // A copy, because values must be read under the old format and written under the new. `before`
    // decodes each cell and `after` encodes it, with the stored text between them.
    const Field before = Require(id);
    Field after = before;
    after.format = format;
    // Long values live apart from the records; their fields never change type.
    if (before.IsLongValue() != after.IsLongValue())
        Fail(status::kFieldRefused, static_cast<uint16_t>(id));
    connection_.Cached("UPDATE fields SET format = ?2 WHERE id = ?1").Bind(1, int64_t(id)).BindBlob(2, BytesOf(format)).Run();
    const std::string column = ColumnOf(id);
    sql::Statement rows(connection_.Handle(), "SELECT id, " + column + " FROM records WHERE " + column + " IS NOT NULL");
    sql::Statement update(connection_.Handle(), "UPDATE records SET " + column + " = ?1 WHERE id = ?2");
    while (rows.Step()) {
        std::string stored;
        AppendStored(rows, 1, before, stored);
        // Bound without `kept`, since `stored` ends with this pass while the statement lives on.
        BindStored(update, 1, after, stored);
        update.Bind(2, rows.Int(0)).Run();
    }
    fields_[slotById_[id]].format = format;
    NoteShownForm(size_t(slotById_[id]));
    // Follows the change in memory, because the rebuild is handed the field and must see its new
    // format.
    RebuildFieldSearch(connection_, fields_[slotById_[id]]);
    // Counted like an addition or removal although no slot moves, so whoever compares Generation()
    // also notices a changed type.
    ++generation_;
}

// `column` is spliced into the SQL and must be a fixed name from this code, and `member` must be
// the member Load fills from that same column. The shown form is worked out again, as any of these
// members might bear on it.
template <class Number>
void FieldCatalogue::SetNumber(FieldId id, const char* column, Number Field::*member, Number value)
{
    Require(id);
    connection_.Cached(std::string("UPDATE fields SET ") + column + " = ?2 WHERE id = ?1")
        .Bind(1, int64_t(id))
        .Bind(2, int64_t(value))
        .Run();
    fields_[slotById_[id]].*member = value;
    NoteShownForm(size_t(slotById_[id]));
}

void FieldCatalogue::SetAttribute(FieldId id, uint16_t word)
{
    SetNumber(id, "attribute", &Field::attribute, word);
}

void FieldCatalogue::SetChoice(FieldId id, uint16_t word)
{
    SetNumber(id, "choice", &Field::choice, word);
}

// Bound as a blob and read back as one by Load, so bytes survive unchanged, including the zeros
// between the texts of a value list.
void FieldCatalogue::SetText(FieldId id, const char* column, std::string Field::*member, std::string_view text)
{
    Require(id);
    connection_.Cached(std::string("UPDATE fields SET ") + column + " = ?2 WHERE id = ?1")
        .Bind(1, int64_t(id))
        .BindBlob(2, AsBytes(text))
        .Run();
    fields_[slotById_[id]].*member = text;
    NoteShownForm(size_t(slotById_[id]));
}

void FieldCatalogue::SetPattern(FieldId id, std::string_view text)
{
    SetText(id, "pattern", &Field::pattern, text);
}

void FieldCatalogue::SetValidation(FieldId id, std::string_view text)
{
    SetText(id, "validation", &Field::validation, text);
}

void FieldCatalogue::SetHelp(FieldId id, std::string_view text)
{
    SetText(id, "help", &Field::help, text);
}

// The count is stored as given, not worked out from the zeros in `texts`. It takes two updates,
// and the caller's write scope holds them together.
void FieldCatalogue::SetValueList(FieldId id, uint16_t count, std::string_view texts)
{
    SetText(id, "value_list", &Field::valueList, texts);
    SetNumber(id, "value_count", &Field::valueCount, count);
}

void FieldCatalogue::SetFlags(FieldId id, uint8_t flags)
{
    SetNumber(id, "flags", &Field::flags, flags);
}

}  // namespace eng
