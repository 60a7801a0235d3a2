// EXPDBF, the table export filter: the records of the context's set as a
// dBASE II (format 4), dBASE III (5) or dBASE IV (6) table, or as a Paradox
// table (7 and 8 write the same), one field descriptor per exported field
// and one fixed-length record per record that has a value; no index. The
// Paradox writer is ParadoxWriter.h's, the memo writer MemoWriter.h's.
//
// A text field is as wide as the width the host gave it or its longest
// value, whichever is more. A value longer than the format's text field
// (254 dBASE, 255 Paradox) makes the field a memo in dBASE III and IV;
// dBASE II and Paradox have no memos, and the run is refused before
// anything is written, naming the field. A table of no fields is refused
// too: no reader takes one.
//
// Names and values are written in the program's DOS code page (437 or
// 850), and a dBASE III or IV header names that page, so that any reader
// reads the characters as they were; a dBASE III or IV table holding a
// character that page lacks is written in the Windows page (driver 0x03)
// instead, and a dBASE II or Paradox table, which names no page, is
// refused.
//
// A run: the field types, the count, the file created, the header written
// with a count of 0, the records, then the header's count and date from
// the records written. A record longer than 4000 bytes refuses the run
// (the file is left empty); an engine error ends it where it stands,
// without the count. What a format cannot hold (fields beyond its limit,
// more records than dBASE II counts) is left out and told in the context's
// notice.
#include "dbfilters/EXPDBF/MemoWriter.h"
#include "dbfilters/EXPDBF/ParadoxWriter.h"
#include "dbfilters/filterkit/FilterKit.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksimpexp/FilterExports.h"
#include "platform/ksutil/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <memory>

KS_EXPORT_FILTER_EXPORTS

namespace {

using namespace impexp;

const std::array<FormatInfo, 5> kFormats = {{
    {"dBase II   (*.dbf)", format::kDbase2, 0, false, {"DBF"}},
    {"dBase III  (*.dbf)", format::kDbase3, 0, false, {"DBF"}},
    {"dBase IV   (*.dbf)", format::kDbase4, 0, false, {"DBF"}},
    {"Paradox 2  (*.db)", format::kParadox2, 0, false, {"DB"}},
    {"Paradox 3/3.5 (*.db)", format::kParadox3, 0, false, {"DB"}},
}};

constexpr size_t kMaxRecord = 4000;
constexpr size_t kDbase2Header = 521;
constexpr uint32_t kDbase2MaxCount = 65535;
constexpr size_t kNameSize = 11;
constexpr size_t kCodePageAt = 29;
constexpr uint8_t kDriver437 = 0x01;
constexpr uint8_t kDriver850 = 0x02;
constexpr uint8_t kDriver1252 = 0x03;
constexpr uint16_t kDbaseTextLimit = 254;
constexpr uint8_t kMemoWidth = 10;
constexpr uint8_t kVersionDbase3Memo = 0x83;
constexpr uint8_t kVersionDbase4Memo = 0x8B;

struct Layout {
    size_t maxFields;
    uint8_t numberCap;
    size_t nameLength;
    char space;
    bool upper;
};

bool IsParadox(uint16_t code)
{
    return code == format::kParadox2 || code == format::kParadox3;
}

Layout LayoutOf(uint16_t code)
{
    switch (code) {
    case format::kParadox2:
    case format::kParadox3: return {256, 8, 25, '_', false};
    case format::kDbase2: return {32, 15, 10, ':', false};
    case format::kDbase3: return {128, 19, 10, '_', true};
    default: return {256, 19, 10, '_', true};
    }
}

struct Column {
    eng::FieldId id = 0;
    uint16_t type = 0;
    char letter = 'C';
    uint8_t width = 0;
    uint8_t decimals = 0;
    size_t offset = 0;  // in the record, after the deletion flag
    std::string name;   // at most the format's length; in the table's page once written
    bool text = false;  // sized by its values
};

bool HasMemos(const std::vector<Column>& columns)
{
    return std::any_of(columns.begin(), columns.end(), [](const Column& c) { return c.letter == 'M'; });
}

// The version byte past dBASE II: 3, or the dBASE III or IV mark of a memo file.
char VersionOf(uint16_t code, bool memos)
{
    return char(!memos ? 3 : code == format::kDbase4 ? kVersionDbase4Memo : kVersionDbase3Memo);
}

std::string NameOf(ExportContext& context, eng::FieldId id, size_t slot, const Layout& layout)
{
    std::array<char, 256> buffer{};
    if (eng::EngGetFieldName(context.session, id, buffer) != 0 || buffer[0] == '\0')
        return "NONAME" + std::to_string(slot);
    std::string name(buffer.data());
    for (char& c : name) {
        if (c == ' ')
            c = layout.space;
        else if (layout.upper && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    if (name.size() >= layout.nameLength) {
        name.resize(layout.nameLength);
        if (name.back() == layout.space)
            name.pop_back();
    }
    return name;
}

// The descriptors of the exported fields, by their engine types.
eng::Status Describe(ExportContext& context, const std::vector<uint16_t>& types, std::vector<Column>& columns)
{
    const Layout layout = LayoutOf(context.format);
    const bool two = context.format == format::kDbase2;
    const bool paradox = IsParadox(context.format);
    size_t offset = paradox ? 0 : 1;
    for (size_t i = 0; i < types.size() && i < layout.maxFields; ++i) {
        Column c;
        c.id = context.fields[i];
        c.type = types[i];
        uint16_t width = i < context.widths.size() ? context.widths[i] : 0;
        if (paradox) {
            c.letter = char(expdbf::ParadoxTypeOf(c.type));
            c.width = expdbf::ParadoxSizeOf(c.type, width);
            c.text = !(c.type & (fieldtype::kDate | fieldtype::kMoney | fieldtype::kNumber));
            c.offset = offset;
            offset += c.width;
            c.name = NameOf(context, c.id, i, layout);
            columns.push_back(c);
            continue;
        }
        switch (c.type) {
        case fieldtype::kYesNo: c.letter = 'L', width = std::min<uint16_t>(width, 1); break;
        case fieldtype::kDate: c.letter = two ? 'C' : 'D', width = std::min<uint16_t>(width, two ? 254 : 8); break;
        case fieldtype::kMoney:
        case fieldtype::kNumber: {
            c.letter = 'N';
            width = std::max<uint16_t>(width, 2);
            int decimals = 2;
            if (c.type == fieldtype::kNumber) {
                eng::FieldFormat format;
                decimals = eng::EngGetFieldFormat(context.session, c.id, format) == 0 ? format.decimals : -1;
                decimals = decimals < 0 ? 5 : decimals;
            }
            if (decimals + 2 > width)
                decimals = width - 2;
            width = std::min<uint16_t>(width, layout.numberCap);
            c.decimals = uint8_t(decimals);
            break;
        }
        default: c.letter = 'C', c.text = true, width = std::min(width, kDbaseTextLimit); break;
        }
        c.width = uint8_t(width);
        c.offset = offset;
        offset += c.width;
        c.name = NameOf(context, c.id, i, layout);
        columns.push_back(c);
    }
    if (types.size() > layout.maxFields)
        context.notice = Problem(context.output, "holds the first " + std::to_string(layout.maxFields) + " of " +
                                                     std::to_string(types.size()) + " fields");
    return 0;
}

size_t RecordLength(uint16_t code, const std::vector<Column>& columns)
{
    return columns.empty() ? (IsParadox(code) ? 0 : 1) : columns.back().offset + columns.back().width;
}

std::string Header(uint16_t code, const std::vector<Column>& columns, bool windows)
{
    const size_t length = RecordLength(code, columns);
    if (code == format::kDbase2) {
        std::string header(kDbase2Header, '\0');
        header[0] = 2;
        header[6] = char(length), header[7] = char(length >> 8);
        for (size_t i = 0; i < 32; ++i) {
            char* d = header.data() + 8 + 16 * i;
            if (i >= columns.size()) {
                d[0] = 0x0D;
                break;
            }
            columns[i].name.copy(d, kNameSize);
            d[11] = columns[i].letter;
            d[12] = char(columns[i].width);
            d[15] = char(columns[i].decimals);
        }
        header[520] = 0x0D;
        return header;
    }
    const size_t size = 33 + 32 * columns.size();
    std::string header(size, '\0');
    header[0] = VersionOf(code, HasMemos(columns));
    header[8] = char(size), header[9] = char(size >> 8);
    header[10] = char(length), header[11] = char(length >> 8);
    header[kCodePageAt] = char(windows ? kDriver1252 : GetOemCodePage() == 850 ? kDriver850 : kDriver437);
    for (size_t i = 0; i < columns.size(); ++i) {
        char* d = header.data() + 32 + 32 * i;
        columns[i].name.copy(d, kNameSize);
        d[11] = columns[i].letter;
        d[16] = char(columns[i].width);
        d[17] = char(columns[i].decimals);
    }
    header[size - 1] = 0x0D;
    return header;
}

// The record count and, past dBASE II, today's date.
bool WriteTrailer(std::FILE* file, uint16_t code, uint32_t written, bool memos)
{
    std::string head;
    if (code == format::kDbase2) {
        uint32_t count = std::min(written, kDbase2MaxCount);
        head = {char(2), char(count), char(count >> 8)};
    } else {
        std::time_t now = std::time(nullptr);
        std::tm today{};
        localtime_r(&now, &today);
        head = {VersionOf(code, memos), char(today.tm_year), char(today.tm_mon + 1), char(today.tm_mday),
                char(written), char(written >> 8), char(written >> 16), char(written >> 24)};
    }
    return std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(head.data(), 1, head.size(), file) == head.size();
}

// A text in the table's page: the Windows page as it stands, or the DOS page.
std::string InTablePage(std::string text, bool windows)
{
    if (!windows)
        AnsiToOemBuff(text.data(), text.data(), text.size());
    return text;
}

// A stored text as the table holds it: a line break, a lone carriage
// return in the program, as carriage return and line feed.
std::string Written(std::string value, bool windows)
{
    filterkit::BlankFormatMarks(value);
    value = InTablePage(std::move(value), windows);
    for (size_t at = 0; (at = value.find('\r', at)) != std::string::npos; at += 2)
        if (at + 1 == value.size() || value[at + 1] != '\n')
            value.insert(at + 1, 1, '\n');
    return value;
}

// The longest written text of each text column, over every record, and
// whether the DOS page holds every character of the texts and the names.
eng::Status MeasureTexts(filterkit::cExportRecords& records, const std::vector<Column>& columns,
                         std::vector<size_t>& longest, bool& dosFits)
{
    longest.assign(columns.size(), 0);
    dosFits = std::all_of(columns.begin(), columns.end(), [](const Column& c) { return FitsOemPage(c.name); });
    std::string value;
    for (uint32_t j = 1; j <= records.Count(); ++j) {
        eng::RecordHandle record = 0;
        if (eng::Status status = records.Fetch(j, record))
            return status;
        for (size_t i = 0; i < columns.size(); ++i) {
            bool has = false, empty = false;
            if (!columns[i].text)
                continue;
            if (eng::Status status = records.HasValue(record, columns[i].id, has))
                return records.Free(record), status;
            value.clear();
            if (has)
                if (eng::Status status = records.RawText(record, columns[i].id, value, empty))
                    return records.Free(record), status;
            longest[i] = std::max(longest[i], Written(value, true).size());
            dosFits = dosFits && FitsOemPage(value);
        }
        if (eng::Status status = records.Free(record))
            return status;
    }
    return 0;
}

// Widens each text field to its longest value; one past the format's text
// field becomes a memo where the format has them, else refuses the run.
eng::Status FitTexts(ExportContext& context, std::vector<Column>& columns, const std::vector<size_t>& longest)
{
    const bool paradox = IsParadox(context.format);
    const bool memos = context.format == format::kDbase3 || context.format == format::kDbase4;
    const size_t limit = paradox ? expdbf::kParadoxTextLimit : kDbaseTextLimit;
    size_t offset = paradox ? 0 : 1;
    for (size_t i = 0; i < columns.size(); ++i) {
        Column& c = columns[i];
        if (c.text && longest[i] > limit && !memos) {
            context.problem = Problem(context.output, "field " + c.name + " holds texts of up to " +
                                                          std::to_string(longest[i]) + " characters, and a field of this format holds " +
                                                          std::to_string(limit) + "; dBASE III and IV keep such texts whole as memos");
            return eng::Status(result::kBadFile);
        }
        if (c.text && longest[i] > limit)
            c.letter = 'M', c.width = kMemoWidth, c.text = false;
        else if (c.text)
            c.width = uint8_t(std::max<size_t>(c.width, longest[i]));
        c.offset = offset;
        offset += c.width;
    }
    return 0;
}

// A value justified into its place in the record image.
void Place(const Column& c, uint16_t code, std::string value, std::string& image, bool windows)
{
    value = Written(std::move(value), windows);
    if (IsParadox(code)) {
        value.resize(c.width, '\0');
        image.replace(c.offset, c.width, value);
        return;
    }
    const bool number = (c.type & (fieldtype::kNumber | fieldtype::kMoney)) != 0;
    if (c.type == fieldtype::kDate && code != format::kDbase2 && value.size() == 10 && value[4] == '/' && value[7] == '/')
        value = value.substr(0, 4) + value.substr(5, 2) + value.substr(8, 2);
    if (value.size() < c.width)
        value.insert(number ? 0 : value.size(), c.width - value.size(), ' ');
    value.resize(c.width);
    image.replace(c.offset, c.width, value);
}

// A memo's block number, right-aligned, in its place; an empty text has
// none. False when the memo file cannot be written.
bool PlaceMemo(const Column& c, const std::string& value, expdbf::cMemoWriter& memo, std::string& image, bool windows)
{
    const std::string text = Written(value, windows);
    if (text.empty())
        return true;
    const uint32_t block = memo.Add(text);
    const std::string number = std::to_string(block);
    image.replace(c.offset, kMemoWidth, std::string(kMemoWidth - number.size(), ' ') + number);
    return block != 0;
}

// The table's name: the file's own, without its folder, and with the
// extension a Paradox table has (readers refuse a table named otherwise).
std::string ParadoxTableName(const std::filesystem::path& output)
{
    std::string extension = output.extension().string();
    bool db = extension.size() == 3 && (extension[1] | 0x20) == 'd' && (extension[2] | 0x20) == 'b';
    return db ? output.filename().string() : output.stem().string() + ".db";
}

// A date's engine day number (1 January of year 1 = day 1); 0 for none.
uint32_t DayOf(ExportContext& context, eng::FieldId field, const std::string& text)
{
    double day = 0;
    if (text.empty() || eng::EngParseFieldValue(context.session, field, text.c_str(), day) != 0 || day < 1)
        return 0;
    return uint32_t(day);
}

eng::Status Run(ExportContext& context, uint32_t& j)
{
    filterkit::cExportRecords records(context);
    if (eng::Status status = records.CountAndTypes(true))
        return status;
    std::vector<Column> columns;
    Describe(context, records.Types(), columns);
    if (columns.empty()) {
        context.problem = Problem(context.output, "has no fields to write, and no reader takes a table without fields");
        return eng::Status(result::kBadFile);
    }
    std::vector<size_t> longest;
    bool dosFits = true;
    if (eng::Status status = MeasureTexts(records, columns, longest, dosFits))
        return status;
    const bool windows = !dosFits && (context.format == format::kDbase3 || context.format == format::kDbase4);
    if (!dosFits && !windows) {
        context.problem = Problem(context.output, "holds characters the DOS code page lacks, and a table of this "
                                                  "format names no other page; dBASE III and IV keep them");
        return eng::Status(result::kBadFile);
    }
    for (Column& c : columns)
        c.name = InTablePage(c.name, windows);
    if (eng::Status status = FitTexts(context, columns, longest))
        return status;
    const size_t length = RecordLength(context.format, columns);
    if (length == 0) {
        context.problem = Problem(context.output, "a Paradox table needs a field of some size");
        return eng::Status(result::kBadFile);
    }
    filterkit::OutputFile file = filterkit::CreateOutput(context);
    if (!file)
        return eng::Status(result::kBadFile);
    bool usable = false;
    if (eng::Status status = records.Probe(usable))
        return status;
    if (length > kMaxRecord) {
        context.problem = Problem(context.output, "a record would take " + std::to_string(length) + " bytes, more than " +
                                                      std::to_string(kMaxRecord));
        return eng::Status(result::kRecordTooLong);
    }
    const bool memos = HasMemos(columns);
    expdbf::cMemoWriter memo;
    if (memos && !memo.Open(expdbf::cMemoWriter::PathBeside(context.output), context.format == format::kDbase4)) {
        context.problem = Problem(expdbf::cMemoWriter::PathBeside(context.output), "cannot be created");
        return eng::Status(result::kBadFile);
    }
    auto failedWrite = [&] {
        context.problem = Problem(context.output, "cannot be written");
        return eng::Status(result::kBadFile);
    };
    const bool paradox = IsParadox(context.format);
    std::vector<expdbf::ParadoxField> paradoxFields;
    for (const Column& c : columns)
        paradoxFields.push_back({uint8_t(c.letter), c.width, c.name});
    expdbf::cParadoxWriter writer(file.get(), paradoxFields, ParadoxTableName(context.output));
    if (paradox) {
        if (!writer.Begin())
            return failedWrite();
    } else {
        const std::string header = Header(context.format, columns, windows);
        if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size())
            return failedWrite();
    }
    uint32_t written = 0;
    std::string image, value;
    for (j = 1; j <= records.Count(); ++j) {
        if (context.progress && context.progress(j))
            break;
        eng::RecordHandle record = 0;
        if (eng::Status status = records.Fetch(j, record))
            return status;
        bool any = false;
        image.assign(length, paradox ? '\0' : ' ');
        for (const Column& c : columns) {
            bool has = false, empty = false;
            if (eng::Status status = records.HasValue(record, c.id, has))
                return records.Free(record), status;
            value.clear();
            if (has)
                if (eng::Status status = records.RawText(record, c.id, value, empty))
                    return records.Free(record), status;
            any = any || has;
            if (paradox && (c.type & (fieldtype::kNumber | fieldtype::kMoney)))
                image.replace(c.offset, 8, has ? expdbf::ParadoxNumber(value) : std::string(8, '\0'));
            else if (paradox && (c.type & fieldtype::kDate))
                image.replace(c.offset, 4, expdbf::ParadoxDate(DayOf(context, c.id, value)));
            else if (c.letter == 'M' && !PlaceMemo(c, value, memo, image, windows))
                return records.Free(record), failedWrite();
            else if (c.letter != 'M')
                Place(c, context.format, value, image, windows);
        }
        if (eng::Status status = records.Free(record))
            return status;
        if (!any)
            continue;
        if (paradox ? !writer.Add(image) : std::fwrite(image.data(), 1, image.size(), file.get()) != image.size())
            return failedWrite();
        ++written;
    }
    if (context.format == format::kDbase2 && written > kDbase2MaxCount)
        context.notice = Problem(context.output, "counts " + std::to_string(kDbase2MaxCount) + " of its " +
                                                     std::to_string(written) + " records, as many as dBASE II counts");
    if (paradox ? !writer.Finish() : !WriteTrailer(file.get(), context.format, written, memos))
        return failedWrite();
    if (memos && !memo.Finish())
        return failedWrite();
    return 0;
}

}  // namespace

KS_SILENT_FILTER_EXPORTS(kFormats, ExportContext, 0)

int16_t EXFILTERFILE(ExportContext* context)
{
    context->stoppedAt = 0;
    if (!filterkit::Serves(kFormats, context->format)) {
        context->problem = Problem(context->output, "format " + std::to_string(context->format) + " is not written here");
        return result::kBadFile;
    }
    uint32_t j = 0;
    eng::Status status = Run(*context, j);
    context->stoppedAt = j;
    return int16_t(status);
}

int16_t WEP(int16_t)
{
    return 1;
}
