// IMPDBF, the table import filter: dBASE II (format 4), dBASE III (5) and
// dBASE IV (6) tables with their memo files, the FoxPro family read as
// dBASE III or IV, and Paradox tables (7, 8; 9 read as 8), through the
// filter protocol. The header row holds the
// field names with one column type code per field; each record that is
// not deleted is one row of field texts in the program's character set.
//
// Rows count the records that are not deleted: row n is the n-th of them.
// Dates come as yyyy/mm/dd and numbers as their decimal text with a full
// stop, whatever the table's kind.
// Asking for a row at or before the last one delivered reads again from
// the first record. The table is read through the one dBASE reader, whose
// problems (a cut header, a count beyond the file, a memo pointer past
// the memo file, an encrypted table...) come back naming the file.
//
// State: one open table at a time (the library's reader), from
// IMOPENIMPFILE to IMCLOSEIMPFILE.
#include "dbfilters/filterkit/FilterKit.h"
#include "platform/dbtables/DbaseTable.h"
#include "platform/dbtables/ParadoxTable.h"
#include "platform/ksimpexp/FilterExports.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

KS_IMPORT_FILTER_EXPORTS

namespace {

using namespace impexp;
using dbtables::cDbaseTable;

const std::array<FormatInfo, 5> kFormats = {{
    {"dBase II   (*.dbf)", format::kDbase2, 1, false, {"DBF"}},
    {"dBase III  (*.dbf)", format::kDbase3, 1, false, {"DBF"}},
    {"dBase IV   (*.dbf)", format::kDbase4, 1, false, {"DBF"}},
    {"Paradox 2  (*.db)", format::kParadox2, 1, false, {"DB"}},
    {"Paradox 3/3.5 (*.db)", format::kParadox3, 1, false, {"DB"}},
}};

bool IsParadox(uint16_t code)
{
    return code == format::kParadox2 || code == format::kParadox3 || code == format::kParadoxAlso;
}

constexpr uint8_t kDbase2Text = 60;
constexpr uint8_t kDbaseText = 56;

// Whether a table is read as the format: dBASE II tables only as dBASE II;
// a table with dBASE III memos not as dBASE IV, one with dBASE IV memos not
// as dBASE III.
bool ReadsAs(const cDbaseTable& table, uint16_t code)
{
    using Family = cDbaseTable::Family;
    const Family family = table.GetFamily();
    const bool memos = std::any_of(table.Fields().begin(), table.Fields().end(),
                                   [&](const cDbaseTable::Field& f) { return table.IsMemo(f); });
    switch (code) {
    case format::kDbase2: return family == Family::kDbase2;
    case format::kDbase3: return family != Family::kDbase2 && !(family == Family::kDbase4 && memos);
    case format::kDbase4: return family != Family::kDbase2 && !(family == Family::kDbase3 && memos);
    default: return false;
    }
}

// The column type code of a field; nullopt for a type not read.
std::optional<uint8_t> TypeOf(const cDbaseTable& table, const cDbaseTable::Field& field)
{
    const bool two = table.GetFamily() == cDbaseTable::Family::kDbase2;
    switch (field.type) {
    case 'C':
    case 'M':
    case 'G':
    case 'V':
    case 'T': return two ? kDbase2Text : kDbaseText;
    case 'D': return two ? kDbase2Text : column::kDate;
    case 'L': return column::kLogical;
    // Decimals are a number's places, never money; floating numbers keep
    // every digit they have.
    case 'N': return column::Numeric(field.decimals);
    case 'F':
    case 'B': return column::kNumber;
    case 'I': return column::Numeric(0);
    case 'Y': return column::kMoney;
    default: return std::nullopt;
    }
}

struct Import {
    std::unique_ptr<cDbaseTable> table;
    std::unique_ptr<dbtables::cParadoxTable> paradox;
    uint32_t next = 0;       // the record read next
    uint32_t delivered = 0;  // rows delivered since the first record
    std::string record;
};

std::unique_ptr<Import> open;

std::unique_ptr<cDbaseTable> OpenAs(ImportContext& context)
{
    dbtables::Problem problem;
    std::unique_ptr<cDbaseTable> table = cDbaseTable::Open(context.source, problem);
    if (!table) {
        context.problem = problem.text;
        return nullptr;
    }
    if (!ReadsAs(*table, context.format)) {
        context.problem = Problem(context.source, "is no table of format " + std::to_string(context.format));
        return nullptr;
    }
    return table;
}

uint8_t ParadoxTypeOf(uint8_t type)
{
    using Type = dbtables::cParadoxTable::Type;
    switch (Type(type)) {
    case Type::kDate: return column::kDate;
    case Type::kShort:
    case Type::kLong:
    case Type::kNumber: return column::kNumber;
    case Type::kMoney: return column::kMoney;
    default: return column::kOther;
    }
}

int16_t HeaderRow(ImportContext& context)
{
    context.row.clear();
    context.types.clear();
    if (open->paradox) {
        for (const auto& field : open->paradox->Fields()) {
            context.row.push_back(field.name);
            context.types.push_back(ParadoxTypeOf(field.type));
        }
        return result::kOk;
    }
    for (const cDbaseTable::Field& field : open->table->Fields()) {
        std::optional<uint8_t> type = TypeOf(*open->table, field);
        if (!type) {
            context.problem = Problem(context.source, "field " + field.name + " is of type '" +
                                                          std::string(1, field.type) + "', which is not read");
            return result::kUnsupported;
        }
        context.row.push_back(field.name);
        context.types.push_back(*type);
    }
    return result::kOk;
}

// Memo line ends become carriage returns, a pair of them one.
std::string MemoLines(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            c = '\r';
        }
        out.push_back(c);
    }
    return out;
}

std::string DateText(int y, int m, int d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", y, m, d);
    return text;
}

std::string Number(double n)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, n).ptr);
}

// A field's text as the row delivers it.
bool FieldText(const cDbaseTable::Field& field, uint32_t index, std::string& text, dbtables::Problem& problem)
{
    cDbaseTable& table = *open->table;
    if (field.type == 'I' || field.type == 'Y' || field.type == 'B') {
        cDbaseTable::Cell cell;
        if (!table.Value(field, open->record, index, cell, problem))
            return false;
        text = cell.kind == cDbaseTable::Cell::Kind::kNumber ? Number(cell.number) : cell.text;
        return true;
    }
    if (field.type == 'D' && table.GetFamily() != cDbaseTable::Family::kDbase2) {
        cDbaseTable::Cell cell;
        if (!table.Value(field, open->record, index, cell, problem))
            return false;
        text = cell.kind == cDbaseTable::Cell::Kind::kDate ? DateText(cell.year, cell.month, cell.day) : "";
        return true;
    }
    if (!table.Text(field, open->record, text, problem))
        return false;
    if (table.IsMemo(field))
        text = MemoLines(text);
    else if (field.type == 'L' && text == "?")
        text.clear();
    return true;
}

// Reads forward to the next record not deleted: false at the end or on a problem.
bool NextRecord(ImportContext& context, bool& ended)
{
    dbtables::Problem problem;
    ended = false;
    for (; open->next < open->table->Count(); ++open->next) {
        if (!open->table->Read(open->next, open->record, problem)) {
            context.problem = problem.text;
            return false;
        }
        if (!cDbaseTable::Deleted(open->record)) {
            ++open->next;
            return true;
        }
    }
    ended = true;
    return false;
}

// Reads forward to the wanted row with `next`, from the first record again
// (after `rewind`) when the row is at or before the last delivered; the end
// of the records is the end of data.
template <typename Next, typename Rewind>
int16_t StepTo(ImportContext& context, Next next, Rewind rewind)
{
    if (context.wantedRow <= open->delivered) {
        rewind();
        open->delivered = 0;
    }
    while (open->delivered < context.wantedRow) {
        bool ended = false;
        if (!next(ended)) {
            if (!ended)
                return result::kBadFile;
            context.knownRows = context.currentRow = open->delivered;
            context.row.assign(1, "EOF");
            return result::kEndOfData;
        }
        ++open->delivered;
    }
    context.currentRow = open->delivered;
    context.row.clear();
    return result::kOk;
}

// Paradox rows: records along the blocks, nothing deleted.
int16_t ParadoxRow(ImportContext& context)
{
    dbtables::cParadoxTable& table = *open->paradox;
    dbtables::Problem problem;
    auto next = [&](bool& ended) {
        bool read = table.Next(open->record, problem);
        ended = !read && !problem;
        if (problem)
            context.problem = problem.text;
        return read;
    };
    if (int16_t answer = StepTo(context, next, [&] { table.Rewind(); }))
        return answer;
    for (const auto& field : table.Fields()) {
        dbtables::Cell cell = table.Value(field, open->record);
        switch (cell.kind) {
        case dbtables::Cell::Kind::kDate: context.row.push_back(DateText(cell.year, cell.month, cell.day)); break;
        case dbtables::Cell::Kind::kNumber: context.row.push_back(Number(cell.number)); break;
        case dbtables::Cell::Kind::kLogical: context.row.push_back(cell.yes ? "T" : "F"); break;
        default: context.row.push_back(cell.text); break;
        }
    }
    return result::kOk;
}

int16_t Row(ImportContext& context)
{
    if (open->paradox)
        return ParadoxRow(context);
    auto next = [&](bool& ended) { return NextRecord(context, ended); };
    if (int16_t answer = StepTo(context, next, [] { open->next = 0; }))
        return answer;
    dbtables::Problem problem;
    for (const cDbaseTable::Field& field : open->table->Fields()) {
        std::string text;
        if (!FieldText(field, open->next - 1, text, problem)) {
            context.problem = problem.text;
            return result::kBadFile;
        }
        context.row.push_back(std::move(text));
    }
    return result::kOk;
}

// Reads every field of every record once, so that an invalid date or a
// character the program cannot hold refuses the import before any row
// comes in, naming the field.
bool EveryValueReads(ImportContext& context)
{
    bool ended = false;
    std::string text;
    dbtables::Problem problem;
    for (open->next = 0; NextRecord(context, ended);)
        for (const cDbaseTable::Field& field : open->table->Fields())
            if (!FieldText(field, open->next - 1, text, problem)) {
                context.problem = problem.text;
                return false;
            }
    open->next = 0;
    return ended;
}

std::unique_ptr<dbtables::cParadoxTable> OpenParadox(ImportContext& context)
{
    dbtables::Problem problem;
    std::unique_ptr<dbtables::cParadoxTable> table = dbtables::cParadoxTable::Open(context.source, problem);
    if (!table)
        context.problem = problem.text;
    return table;
}

}  // namespace

KS_SILENT_FILTER_EXPORTS(kFormats, ImportContext, 1)

int16_t IMHANDLESOURCEFILE(ImportContext* context)
{
    if (IsParadox(context->format))
        return OpenParadox(*context) ? 1 : 0;
    return filterkit::Serves(kFormats, context->format) && OpenAs(*context) ? 1 : 0;
}

int16_t IMOPENIMPFILE(ImportContext* context)
{
    open.reset();
    if (IsParadox(context->format)) {
        std::unique_ptr<dbtables::cParadoxTable> table = OpenParadox(*context);
        if (!table)
            return result::kBadFile;
        open = std::make_unique<Import>();
        open->paradox = std::move(table);
        context->currentRow = 1;
        context->knownRows = open->paradox->Count();
        return result::kOk;
    }
    if (!filterkit::Serves(kFormats, context->format)) {
        context->problem = Problem(context->source, "format " + std::to_string(context->format) + " is not read here");
        return result::kBadFile;
    }
    std::unique_ptr<cDbaseTable> table = OpenAs(*context);
    if (!table)
        return result::kBadFile;
    open = std::make_unique<Import>();
    open->table = std::move(table);
    if (!EveryValueReads(*context)) {
        open.reset();
        return result::kBadFile;
    }
    context->currentRow = 1;
    context->knownRows = open->table->Count();
    return result::kOk;
}

int16_t IMFILTERFILE(ImportContext* context)
{
    if (!open)
        return result::kBadFile;
    if (context->firstCall) {
        context->wantedRow = 0;
        context->currentRow = 0;
        open->next = 0;
        open->delivered = 0;
        if (open->paradox)
            open->paradox->Rewind();
        return HeaderRow(*context);
    }
    return Row(*context);
}

KS_IMPORT_FILTER_CLOSING(open)
