// Reading dBASE data files and checking their indexes.
#include "platform/ksdbeng/programs/DbaseFile.h"

#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Values.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace eng {

namespace {

// Opens a dBASE data file, reads its header and column descriptors once, and then hands out its
// records as raw strings from which single column values are cut. The constructor does not throw
// for a bad file: it notes a problem that Opened() returns, and the column list and sizes are to
// be relied on only when that is kNone. Scan then walks the records, and ValueOf turns a column's
// slice of one into a typed value. IsDbaseIndex stands apart and judges an index file by its
// header alone.
constexpr size_t kHeader = 32;
constexpr size_t kDescriptor = 32;
constexpr uint8_t kDescriptorsEnd = 0x0D;
constexpr char kDeleted = '*';
constexpr size_t kNameSize = 11;
constexpr size_t kIndexHeader = 512;
constexpr size_t kMaxIndexKey = 100;

// Reads an unsigned number stored low byte first, working from the last byte down: the bytes 21 03
// (hex) give 0x0321, which is 801. At most four bytes fit the result.
uint32_t Little(const uint8_t* p, size_t bytes)
{
    uint32_t value = 0;
    for (size_t i = bytes; i-- > 0;)
        value = value << 8 | p[i];
    return value;
}

// Just the low three bits count, so 0x03 and 0x83 both pass as version 3.
bool IsDbaseVersion(uint8_t version)
{
    // dBASE III and IV, with or without memo files.
    return (version & 0x07) == 3 || (version & 0x07) == 4;
}

}  // namespace

DbaseFile::DbaseFile(const std::string& path) : file_(path, std::ios::binary)
{
    if (!file_) {
        problem_ = Problem::kCannotOpen;
        return;
    }
    std::array<uint8_t, kHeader> header{};
    if (!file_.read(reinterpret_cast<char*>(header.data()), kHeader) || !IsDbaseVersion(header[0])) {
        problem_ = Problem::kNotDbase;
        return;
    }
    records_ = Little(&header[4], 4);
    headerSize_ = Little(&header[8], 2);
    recordSize_ = Little(&header[10], 2);
    size_t offset = 1;  // after the deletion mark
    // A descriptor is read only if it lies wholly within the header size: with a size of 97 the
    // loop takes those at 32 and 64 and stops before 96.
    for (size_t at = kHeader; at + kDescriptor <= headerSize_; at += kDescriptor) {
        std::array<uint8_t, kDescriptor> descriptor{};
        // The first byte is read alone because it may be the end mark, which need not have a whole
        // descriptor's bytes after it.
        if (!file_.read(reinterpret_cast<char*>(descriptor.data()), 1) || descriptor[0] == kDescriptorsEnd)
            break;
        if (!file_.read(reinterpret_cast<char*>(descriptor.data()) + 1, kDescriptor - 1)) {
            problem_ = Problem::kNotDbase;
            return;
        }
        Column column;
        const char* name = reinterpret_cast<const char*>(descriptor.data());
        // A name that fills all 11 bytes has no terminating zero, hence the bounded length.
        column.name.assign(name, strnlen(name, kNameSize));
        column.type = static_cast<char>(descriptor[11]);
        column.size = descriptor[16];
        column.offset = offset;
        offset += column.size;
        columns_.push_back(column);
    }
    // Columns of 10 and 8 bytes start at 1 and 11 and need records of at least 19. This check
    // keeps ValueOf's slices inside the record.
    if (columns_.empty() || offset > recordSize_ || headerSize_ < kHeader + 1)
        problem_ = Problem::kNotDbase;
}

const DbaseFile::Column* DbaseFile::Find(std::string_view name) const
{
    for (const Column& column : columns_)
        if (column.name.size() == name.size() &&
            std::equal(name.begin(), name.end(), column.name.begin(), [](char a, char b) { return FoldAZ(a) == FoldAZ(b); }))
            return &column;
    return nullptr;
}

DbaseFile::Problem DbaseFile::Scan(const std::function<bool(const std::string& record)>& visit)
{
    // An earlier scan may have run into the end of the file, and a stream in a failed state would
    // refuse to seek.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(headerSize_));
    // One buffer serves the whole scan, so a visitor must copy what it wants to keep after it
    // returns.
    std::string record(recordSize_, '\0');
    for (uint32_t i = 0; i < records_; ++i) {
        if (!file_.read(record.data(), static_cast<std::streamsize>(recordSize_)))
            return Problem::kReadError;
        if (record[0] != kDeleted && !visit(record))
            return Problem::kNone;
    }
    return Problem::kNone;
}

// Blank text is Empty for every type, and so is text that does not fit its column's type: a date
// of 20230230 or a yes/no mark of '?' gives Empty, not an error. Types without a case of their own
// come out as trimmed text.
Value DbaseFile::ValueOf(const Column& column, const std::string& record)
{
    std::string_view text = Trimmed(std::string_view(record).substr(column.offset, column.size));
    if (text.empty())
        return Value::Empty();
    switch (column.type) {
    case 'N':
    case 'F':
        if (std::optional<double> n = ParseNumber(text, kPointStyle))
            return Value::Number(*n);
        return Value::Empty();
    case 'D': {
        int y = 0, m = 0, d = 0;
        if (text.size() == 8 && std::sscanf(std::string(text).c_str(), "%4d%2d%2d", &y, &m, &d) == 3 &&
            IsValidDate(y, m, d))
            return Value::Date(static_cast<double>(DayNumber(y, m, d)));
        return Value::Empty();
    }
    case 'L': {
        char c = FoldAZ(text.front());
        if (c == 'T' || c == 'Y' || c == 'F' || c == 'N')
            return Value::YesNo(c == 'T' || c == 'Y');
        return Value::Empty();
    }
    default:
        return Value::Text(std::string(text));
    }
}

// A file that opens but is shorter than the index header answers false, not none.
std::optional<bool> IsDbaseIndex(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::array<uint8_t, kIndexHeader> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), kIndexHeader))
        return false;
    uint32_t root = Little(&header[0], 4), blocks = Little(&header[4], 4);
    uint32_t keySize = Little(&header[12], 2), keyType = Little(&header[16], 2), entrySize = Little(&header[18], 2);
    // The key expression must be present and end with a zero byte inside the header.
    bool expression = header[24] != 0 && std::memchr(&header[24], 0, kIndexHeader - 24) != nullptr;
    return root >= 1 && root < blocks && keySize >= 1 && keySize <= kMaxIndexKey && keyType <= 1 &&
           entrySize >= keySize + 8 && expression;
}

}  // namespace eng
