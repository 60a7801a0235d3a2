// The dBASE reader: header, field descriptors, records and memos.
#include "platform/dbtables/DbaseTable.h"

#include "platform/ksutil/CodePage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>

namespace dbtables {

namespace {

namespace fs = std::filesystem;

constexpr size_t kHeader = 32;
constexpr size_t kDescriptor = 32;
constexpr size_t kDbase2Header = 521;
constexpr size_t kDbase2Descriptor = 16;
constexpr size_t kDbase2Slots = 32;
constexpr uint8_t kDescriptorsEnd = 0x0D;
constexpr size_t kNameSize = 11;
constexpr size_t kIndexHeader = 512;
constexpr size_t kMaxIndexKey = 100;
constexpr uint8_t kMemoEnd = 0x1A;
constexpr size_t kDbase3Block = 512;
constexpr uint8_t kEncryptedAt = 15;
constexpr uint8_t kCodePageAt = 29;
constexpr uint8_t kFoxFlagsAt = 28;
constexpr uint8_t kFoxHasMemo = 0x02;

std::string Hex(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// The code page a language driver byte names (0: the program's DOS page);
// nullopt for a byte that names none.
std::optional<uint16_t> PageOfDriver(uint8_t driver)
{
    switch (driver) {
    case 0x00: return 0;
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19: case 0x1B:
        return 437;
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A: case 0x1D: case 0x25:
    case 0x37: return 850;
    case 0x03: case 0x57: case 0x58: case 0x59: return 1252;
    case 0x04: return 10000;
    case 0x08: case 0x17: case 0x66: return 865;
    case 0x13: case 0x7B: return 932;
    case 0x1C: return 863;
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: return 852;
    case 0x24: return 860;
    case 0x26: case 0x65: return 866;
    case 0x4D: case 0x7A: return 936;
    case 0x4E: case 0x79: return 949;
    case 0x4F: case 0x78: return 950;
    case 0x50: case 0x7C: return 874;
    case 0x67: return 861;
    case 0x6A: return 737;
    case 0x6B: return 857;
    case 0x7D: return 1255;
    case 0x7E: return 1256;
    case 0x96: return 10007;
    case 0x97: return 10029;
    case 0x98: return 10006;
    case 0xC8: return 1250;
    case 0xC9: return 1251;
    case 0xCA: return 1254;
    case 0xCB: return 1253;
    default: return std::nullopt;
    }
}

// The name of a driver whose page no converter reads.
std::string DriverName(uint8_t driver)
{
    switch (driver) {
    case 0x68: return ", Kamenicky (Czech) MS-DOS";
    case 0x69: return ", Mazovia (Polish) MS-DOS";
    default: return "";
    }
}

// A FoxPro date and time: the Julian day, then the milliseconds of the day.
std::string DateTimeText(std::string_view raw)
{
    const int64_t julian = Little(reinterpret_cast<const uint8_t*>(raw.data()), 4);
    const int64_t milliseconds = Little(reinterpret_cast<const uint8_t*>(raw.data()) + 4, 4);
    constexpr int64_t kJulianOfDayZero = 1721425;  // the day before 1 January of year 1
    if (julian <= kJulianOfDayZero)  // no day, or none of the calendar
        return "";
    int y = 0, m = 0, d = 0;
    CivilOf(julian - kJulianOfDayZero, y, m, d);
    const int64_t seconds = (milliseconds + 500) / 1000 % 86400;
    char text[80];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02lld:%02lld:%02lld", y, m, d, (long long)(seconds / 3600),
                  (long long)(seconds / 60 % 60), (long long)(seconds % 60));
    return text;
}

std::string_view Trim(std::string_view text)
{
    auto padding = [](char c) { return c == ' ' || c == '\0'; };
    while (!text.empty() && padding(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && padding(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool IsValidDate(int y, int m, int d)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= kDays[size_t(m - 1)] + (m == 2 && IsLeap(y) ? 1 : 0);
}

}  // namespace

std::string cDbaseTable::Fail(Problem& problem, Fault fault, const std::string& what) const
{
    problem.fault = fault;
    problem.text = path_.string() + ": " + what;
    return problem.text;
}

std::unique_ptr<cDbaseTable> cDbaseTable::Open(const fs::path& path, Problem& problem)
{
    std::unique_ptr<cDbaseTable> table(new cDbaseTable());
    table->path_ = path;
    std::error_code error;
    table->size_ = fs::is_regular_file(path, error) ? fs::file_size(path, error) : 0;
    table->file_ = error || !fs::is_regular_file(path, error) ? nullptr : std::fopen(path.c_str(), "rb");
    if (!table->file_) {
        table->Fail(problem, Fault::kCannotOpen, "cannot be opened");
        return nullptr;
    }
    if (!table->ReadHeader(problem) || (table->hasMemo_ && !table->OpenMemo(problem)))
        return nullptr;
    return table;
}

cDbaseTable::~cDbaseTable()
{
    if (file_)
        std::fclose(file_);
    if (memo_)
        std::fclose(memo_);
}

bool cDbaseTable::ReadHeader(Problem& problem)
{
    std::vector<uint8_t> header(kHeader);
    if (!ReadAt(file_, 0, header.data(), 1)) {
        Fail(problem, Fault::kCutHeader, "is empty: no dBASE header");
        return false;
    }
    version_ = header[0];
    switch (version_) {
    case 0x02: family_ = Family::kDbase2; break;
    case 0x03: family_ = Family::kDbase3; break;
    case 0x83: family_ = Family::kDbase3; hasMemo_ = true; break;
    case 0x8B: case 0xCB: family_ = Family::kDbase4; hasMemo_ = true; break;
    case 0x43: case 0x63: family_ = Family::kDbase4; break;
    case 0xFB: case 0x30: case 0x31: case 0x32: family_ = Family::kFoxPro; break;
    case 0xF5: family_ = Family::kFoxPro; hasMemo_ = true; break;
    case 0x04: case 0x8C:
        Fail(problem, Fault::kUnknownVersion, "is a dBASE 7 table (version byte " + Hex(version_) + "), which is not read");
        return false;
    default:
        Fail(problem, Fault::kUnknownVersion, "is not a dBASE table: unknown version byte " + Hex(version_));
        return false;
    }
    if (family_ == Family::kDbase2) {
        header.resize(kDbase2Header);
        if (!ReadAt(file_, 0, header.data(), kDbase2Header)) {
            Fail(problem, Fault::kCutHeader, "its dBASE II header is cut short");
            return false;
        }
        count_ = Little(&header[1], 2);
        recordSize_ = Little(&header[6], 2);
        headerSize_ = kDbase2Header;
    } else {
        if (!ReadAt(file_, 0, header.data(), kHeader)) {
            Fail(problem, Fault::kCutHeader, "its header is cut short");
            return false;
        }
        count_ = Little(&header[4], 4);
        headerSize_ = Little(&header[8], 2);
        recordSize_ = Little(&header[10], 2);
        if (header[kEncryptedAt] != 0) {
            Fail(problem, Fault::kEncrypted, "is encrypted (password-protected)");
            return false;
        }
        std::optional<uint16_t> page = PageOfDriver(header[kCodePageAt]);
        if (!page || (*page && !IsCodePageKnown(*page))) {
            Fail(problem, Fault::kUnknownCodePage,
                 "its code page (language driver " + Hex(header[kCodePageAt]) + DriverName(header[kCodePageAt]) +
                     (page ? ", code page " + std::to_string(*page) : std::string()) + ") is not one read");
            return false;
        }
        codePage_ = *page;
        if (version_ >= 0x30 && version_ <= 0x32)
            hasMemo_ = (header[kFoxFlagsAt] & kFoxHasMemo) != 0;
        if (headerSize_ < kHeader + 1 || headerSize_ > size_) {
            Fail(problem, Fault::kCutHeader, "its header of " + std::to_string(headerSize_) + " bytes is cut short");
            return false;
        }
        header.resize(headerSize_);
        if (!ReadAt(file_, 0, header.data(), headerSize_)) {
            Fail(problem, Fault::kCutHeader, "its header is cut short");
            return false;
        }
    }
    if (!ReadFields(header, problem))
        return false;
    // Writers do not all set the header's memo mark; a memo field needs its file.
    hasMemo_ = hasMemo_ || std::any_of(fields_.begin(), fields_.end(), [&](const Field& f) { return IsMemo(f); });
    if (recordSize_ == 0 && count_ > 0) {
        Fail(problem, Fault::kFieldsBeyondRecord, "its records have no length");
        return false;
    }
    uint64_t needed = uint64_t(headerSize_) + uint64_t(count_) * recordSize_;
    if (needed > size_) {
        Fail(problem, Fault::kRecordsBeyondFile,
             "counts " + std::to_string(count_) + " records, but holds only " +
                 std::to_string(recordSize_ ? (size_ - std::min<uint64_t>(size_, headerSize_)) / recordSize_ : 0));
        return false;
    }
    return true;
}

bool cDbaseTable::ReadFields(const std::vector<uint8_t>& header, Problem& problem)
{
    const bool two = family_ == Family::kDbase2;
    const size_t size = two ? kDbase2Descriptor : kDescriptor;
    const size_t end = two ? kHeader / 4 + kDbase2Slots * kDbase2Descriptor : header.size();
    size_t offset = 1;
    for (size_t at = two ? 8 : kHeader; at + size <= end; at += size) {
        const uint8_t* d = &header[at];
        if (d[0] == kDescriptorsEnd || (!two && d[0] == 0))
            break;
        Field field;
        const char* name = reinterpret_cast<const char*>(d);
        field.name.assign(name, strnlen(name, kNameSize));
        ToProgram(field.name);  // a name keeps a ? for a character the program lacks
        field.type = char(d[11]);
        field.length = two ? d[12] : d[16];
        field.decimals = two ? d[15] : d[17];
        // Character fields of the FoxPro family may be longer than 255.
        if (!two && family_ == Family::kFoxPro && field.type == 'C')
            field.length = uint16_t(d[16] | d[17] << 8), field.decimals = 0;
        field.offset = offset;
        offset += field.length;
        if (field.type == '0')
            continue;  // the hidden flags of empty values
        std::string base = field.name;
        for (int n = 2; Find(field.name); ++n)
            field.name = base + "_" + std::to_string(n);
        fields_.push_back(field);
    }
    if (offset > recordSize_ && !(fields_.empty() && recordSize_ == 0)) {
        Fail(problem, Fault::kFieldsBeyondRecord,
             "its fields take " + std::to_string(offset) + " bytes of a record of " + std::to_string(recordSize_));
        return false;
    }
    return true;
}

bool cDbaseTable::OpenMemo(Problem& problem)
{
    std::optional<fs::path> found = family_ == Family::kFoxPro ? FindBeside(path_, {".fpt"}) : FindBeside(path_, {".dbt"});
    memoPath_ = found.value_or(fs::path(path_).replace_extension(family_ == Family::kFoxPro ? ".fpt" : ".dbt"));
    std::error_code error;
    if (!found || !(memo_ = std::fopen(found->c_str(), "rb"))) {
        Fail(problem, Fault::kMemoMissing, "its memo file " + memoPath_.filename().string() + " is missing");
        return false;
    }
    memoSize_ = fs::file_size(*found, error);
    std::array<uint8_t, 22> header{};
    if (!ReadAt(memo_, 0, header.data(), header.size())) {
        Fail(problem, Fault::kMemoBeyondFile, "its memo file " + memoPath_.filename().string() + " is cut short");
        return false;
    }
    if (family_ == Family::kFoxPro)
        blockSize_ = Big(&header[6], 2);
    else if (family_ == Family::kDbase4)
        blockSize_ = Little(&header[20], 2);
    else
        blockSize_ = kDbase3Block;
    if (blockSize_ == 0)
        blockSize_ = kDbase3Block;
    return true;
}

const cDbaseTable::Field* cDbaseTable::Find(std::string_view name) const
{
    for (const Field& field : fields_)
        if (SameName(field.name, name))
            return &field;
    return nullptr;
}

bool cDbaseTable::Read(uint32_t index, std::string& record, Problem& problem)
{
    record.assign(recordSize_, ' ');
    if (index >= count_ || !ReadAt(file_, headerSize_ + uint64_t(index) * recordSize_, record.data(), recordSize_)) {
        Fail(problem, Fault::kRecordsBeyondFile, "record " + std::to_string(index + 1) + " cannot be read");
        return false;
    }
    return true;
}

bool cDbaseTable::ToProgram(std::string& text) const
{
    return CodePageToAnsi(text, codePage_ ? codePage_ : GetOemCodePage());
}

bool cDbaseTable::FailUnplaced(const Field& field, Problem& problem) const
{
    Fail(problem, Fault::kUnplacedCharacter,
         "field " + field.name + " holds characters of code page " +
             std::to_string(codePage_ ? codePage_ : GetOemCodePage()) + " that the program's character set lacks");
    return false;
}

bool cDbaseTable::IsMemo(const Field& field) const
{
    return field.type == 'M' || (family_ == Family::kFoxPro && field.type == 'G');
}

bool cDbaseTable::Memo(uint64_t block, std::string& text, Problem& problem)
{
    const uint64_t at = block * blockSize_;
    auto beyond = [&] {
        Fail(problem, Fault::kMemoBeyondFile,
             "memo block " + std::to_string(block) + " lies beyond the end of " + memoPath_.filename().string());
        return false;
    };
    if (at >= memoSize_)
        return beyond();
    std::array<uint8_t, 8> head{};
    size_t length = 0;
    uint64_t start = at;
    if (family_ == Family::kFoxPro || family_ == Family::kDbase4) {
        if (!ReadAt(memo_, at, head.data(), head.size()))
            return beyond();
        length = family_ == Family::kFoxPro ? Big(&head[4], 4) : Little(&head[4], 4) - std::min<uint32_t>(8, Little(&head[4], 4));
        start = at + head.size();
        if (start + length > memoSize_)
            return beyond();
        text.resize(length);
        if (!ReadAt(memo_, start, text.data(), length))
            return beyond();
    } else {
        text.resize(size_t(memoSize_ - at));
        if (!ReadAt(memo_, at, text.data(), text.size()))
            return beyond();
        text.resize(std::min(text.size(), text.find(char(kMemoEnd))));
    }
    return true;
}

bool cDbaseTable::Text(const Field& field, const std::string& record, std::string& text, Problem& problem)
{
    std::string_view raw = std::string_view(record).substr(std::min(field.offset, record.size()), field.length);
    if (IsMemo(field)) {
        text.clear();
        uint64_t block = 0;
        if (field.length == 4)
            block = Little(reinterpret_cast<const uint8_t*>(raw.data()), std::min<size_t>(4, raw.size()));
        else
            for (char c : Trim(raw))
                block = c >= '0' && c <= '9' ? block * 10 + uint64_t(c - '0') : block;
        return block == 0 || (Memo(block, text, problem) && (ToProgram(text) || FailUnplaced(field, problem)));
    }
    if (field.type == 'T' && raw.size() == 8) {
        text = DateTimeText(raw);
        return true;
    }
    // Texts keep their leading spaces; values of other types are padded
    // either side, with spaces or NUL bytes.
    if (field.type == 'C') {
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\0'))
            raw.remove_suffix(1);
        text.assign(raw);
    } else {
        text.assign(Trim(raw));
    }
    return ToProgram(text) || FailUnplaced(field, problem);
}

bool cDbaseTable::Value(const Field& field, const std::string& record, uint32_t index, Cell& cell, Problem& problem)
{
    cell = Cell();
    if (!Text(field, record, cell.text, problem))
        return false;
    const std::string_view raw = std::string_view(record).substr(std::min(field.offset, record.size()), field.length);
    using Kind = Cell::Kind;
    switch (field.type) {
    case 'N':
    case 'F': {
        if (cell.text.empty())
            return true;
        // Read in the C locale's way, whatever the program's locale.
        const char* first = cell.text.data() + (cell.text.front() == '+' ? 1 : 0);
        const char* last = cell.text.data() + cell.text.size();
        double n = 0;
        auto [end, error] = std::from_chars(first, last, n);
        cell.kind = error == std::errc() && end == last && std::isfinite(n) ? Kind::kNumber : Kind::kText;
        cell.number = n;
        return true;
    }
    case 'I':
    case 'Y':
    case 'B':
        if (family_ == Family::kFoxPro && raw.size() == (field.type == 'I' ? 4u : 8u)) {
            uint64_t bits = 0;
            for (size_t i = raw.size(); i-- > 0;)
                bits = bits << 8 | uint8_t(raw[i]);
            double n = 0;
            if (field.type == 'I')
                n = double(int32_t(uint32_t(bits)));
            else if (field.type == 'Y')
                n = double(int64_t(bits)) / 10000.0;
            else
                std::memcpy(&n, &bits, sizeof n);
            cell.kind = Kind::kNumber;
            cell.number = n;
            cell.text.clear();
        } else {
            cell.kind = cell.text.empty() ? Kind::kEmpty : Kind::kText;
        }
        return true;
    case 'D': {
        if (cell.text.empty() || cell.text == "00000000")
            return true;
        int y = 0, m = 0, d = 0;
        bool digits = cell.text.size() == 8 && std::all_of(cell.text.begin(), cell.text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::sscanf(cell.text.c_str(), "%4d%2d%2d", &y, &m, &d) != 3 || !IsValidDate(y, m, d)) {
            Fail(problem, Fault::kInvalidDate,
                 "record " + std::to_string(index + 1) + " holds the invalid date \"" + cell.text + "\" in field " + field.name);
            return false;
        }
        cell.kind = Kind::kDate;
        cell.year = y, cell.month = m, cell.day = d;
        return true;
    }
    case 'L': {
        char c = cell.text.empty() ? '?' : char(std::toupper(uint8_t(cell.text.front())));
        if (c == 'T' || c == 'Y' || c == 'F' || c == 'N') {
            cell.kind = Kind::kLogical;
            cell.yes = c == 'T' || c == 'Y';
        }
        return true;
    }
    default:
        cell.kind = cell.text.empty() ? Kind::kEmpty : Kind::kText;
        return true;
    }
}

std::optional<bool> IsDbaseIndex(const fs::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::array<uint8_t, kIndexHeader> header{};
    bool read = std::fread(header.data(), 1, kIndexHeader, file) == kIndexHeader;
    std::fclose(file);
    if (!read)
        return false;
    uint32_t root = Little(&header[0], 4), blocks = Little(&header[4], 4);
    uint32_t keySize = Little(&header[12], 2), keyType = Little(&header[16], 2), entrySize = Little(&header[18], 2);
    bool expression = header[24] != 0 && std::memchr(&header[24], 0, kIndexHeader - 24) != nullptr;
    return root >= 1 && root < blocks && keySize >= 1 && keySize <= kMaxIndexKey && keyType <= 1 &&
           entrySize >= keySize + 8 && expression;
}

}  // namespace dbtables
