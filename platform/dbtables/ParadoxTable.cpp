// The Paradox reader: header, descriptors, names and the block chain.
#include "platform/dbtables/ParadoxTable.h"

#include "platform/ksutil/CodePage.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dbtables {

namespace {

namespace fs = std::filesystem;

constexpr size_t kHeader = 88;
constexpr size_t kTableName = 79;
// Tables of version 4 and later (version byte 5 up) have a longer header
// and keep their encryption word in it; those of version 7 (byte 12 up)
// have a longer table name too.
constexpr uint8_t kVersionAt = 57;
constexpr uint8_t kFirstLongHeader = 5;
constexpr uint8_t kFirstLongTableName = 12;
constexpr size_t kLongHeader = 120;
constexpr size_t kLongTableName = 261;
constexpr size_t kLongEncryptionAt = 92;
constexpr uint32_t kNotEncrypted = 0xFF00FF00;
constexpr size_t kMaxName = 26;
constexpr size_t kBlockHeader = 6;
constexpr uint16_t kMaxFields = 257;
constexpr size_t kMaxRecord = 3999;
constexpr uint8_t kMaxType = 10;
// Day numbers from 1 January 1600 to 31 December 4083, 1 January of year 1 being day 1.
constexpr uint32_t kFirstDay = 584023;
constexpr uint32_t kLastDay = 1491285;

// The eight bytes of a number, most significant first.
uint64_t Big8(const uint8_t* p)
{
    return uint64_t(Big(p, 4)) << 32 | Big(p + 4, 4);
}

}  // namespace

std::string cParadoxTable::Fail(Problem& problem, Fault fault, const std::string& what) const
{
    problem.fault = fault;
    problem.text = path_.string() + ": " + what;
    return problem.text;
}

std::unique_ptr<cParadoxTable> cParadoxTable::Open(const fs::path& path, Problem& problem)
{
    std::unique_ptr<cParadoxTable> table(new cParadoxTable());
    table->path_ = path;
    std::error_code error;
    if (fs::is_regular_file(path, error))
        table->size_ = fs::file_size(path, error);
    table->file_ = error || !fs::is_regular_file(path, error) ? nullptr : std::fopen(path.c_str(), "rb");
    if (!table->file_) {
        table->Fail(problem, Fault::kCannotOpen, "cannot be opened");
        return nullptr;
    }
    if (!table->ReadHeader(problem))
        return nullptr;
    table->Rewind();
    return table;
}

cParadoxTable::~cParadoxTable()
{
    if (file_)
        std::fclose(file_);
}

bool cParadoxTable::ReadHeader(Problem& problem)
{
    std::array<uint8_t, kLongHeader> h{};
    if (!ReadAt(file_, 0, h.data(), kHeader)) {
        Fail(problem, Fault::kCutHeader, "its Paradox header is cut short");
        return false;
    }
    const bool longHeader = h[kVersionAt] >= kFirstLongHeader;
    const size_t header = longHeader ? kLongHeader : kHeader;
    const size_t tableNameSize = h[kVersionAt] >= kFirstLongTableName ? kLongTableName : kTableName;
    if (longHeader && !ReadAt(file_, 0, h.data(), kLongHeader)) {
        Fail(problem, Fault::kCutHeader, "its Paradox header is cut short");
        return false;
    }
    recordSize_ = Little(&h[0], 2);
    headerSize_ = Little(&h[2], 2);
    blockSize_ = size_t(h[5]) * 1024;
    count_ = Little(&h[6], 4);
    blocks_ = Little(&h[12], 2);
    firstBlock_ = Little(&h[14], 2);
    const uint16_t fieldCount = uint16_t(Little(&h[33], 2));
    uint32_t encryption = Little(&h[longHeader ? kLongEncryptionAt : 37], 4);
    encryption = encryption == kNotEncrypted ? 0 : encryption;
    if (fieldCount < 1 || fieldCount > kMaxFields || recordSize_ < 1 || recordSize_ > kMaxRecord || blockSize_ == 0 ||
        recordSize_ + kBlockHeader > blockSize_ || headerSize_ < header ||
        headerSize_ + uint64_t(count_) * recordSize_ > size_) {
        Fail(problem, Fault::kUnknownVersion, "is not a Paradox table: its header does not fit the file");
        return false;
    }
    std::vector<uint8_t> rest(headerSize_ - header);
    if (!ReadAt(file_, header, rest.data(), rest.size()) ||
        rest.size() < 2 * fieldCount + 4 * (fieldCount + 1) + tableNameSize) {
        Fail(problem, Fault::kCutHeader, "its Paradox header is cut short");
        return false;
    }
    size_t offset = 0;
    for (size_t i = 0; i < fieldCount; ++i) {
        Field field;
        field.type = rest[2 * i];
        field.size = rest[2 * i + 1];
        field.offset = offset;
        offset += field.size;
        if (field.type == 0 || field.type > kMaxType) {
            Fail(problem, Fault::kUnknownVersion, "field " + std::to_string(i + 1) + " is of type " +
                                                      std::to_string(field.type) + ", which is not read");
            return false;
        }
        fields_.push_back(field);
    }
    if (offset > recordSize_) {
        Fail(problem, Fault::kFieldsBeyondRecord,
             "its fields take " + std::to_string(offset) + " bytes of a record of " + std::to_string(recordSize_));
        return false;
    }
    size_t at = 2 * fieldCount + 4 * (fieldCount + 1);
    const char* name = reinterpret_cast<const char*>(&rest[at]);
    std::string tableName(name, strnlen(name, tableNameSize));
    at += tableNameSize;
    for (Field& field : fields_) {
        size_t length = 0;
        while (at + length < rest.size() && length < kMaxName && rest[at + length] != 0)
            ++length;
        field.name.assign(reinterpret_cast<const char*>(rest.data()) + std::min(at, rest.size()), length);
        OemToAnsiBuff(field.name.data(), field.name.data(), field.name.size());
        at += length + 1;
    }
    size_t stop = tableName.find_last_of('.');
    if (stop == std::string::npos || !SameName(tableName.substr(stop), ".db")) {
        Fail(problem, Fault::kUnknownVersion, "is not a Paradox table: it names no .db table");
        return false;
    }
    if (encryption != 0) {
        Fail(problem, Fault::kEncrypted, "is encrypted (password-protected)");
        return false;
    }
    return true;
}

void cParadoxTable::Rewind()
{
    block_ = 0;
    // A table of no records may still name a first block it never wrote.
    nextBlock_ = count_ == 0 || blocks_ == 0 ? 0 : firstBlock_;
    inBlock_ = 0;
    index_ = 0;
    blocksRead_ = 0;
}

bool cParadoxTable::EnterBlock(uint32_t block, Problem& problem)
{
    std::array<uint8_t, kBlockHeader> head{};
    const uint64_t at = headerSize_ + uint64_t(block - 1) * blockSize_;
    if (++blocksRead_ > blocks_ || at + blockSize_ > size_ || !ReadAt(file_, at, head.data(), head.size())) {
        Fail(problem, Fault::kRecordsBeyondFile, "its data block " + std::to_string(block) + " cannot be read");
        return false;
    }
    block_ = block;
    nextBlock_ = Little(&head[0], 2);
    const int16_t last = int16_t(Little(&head[4], 2));
    inBlock_ = last < 0 ? 0 : std::min<uint32_t>(uint32_t(last) / uint32_t(recordSize_) + 1,
                                                    uint32_t((blockSize_ - kBlockHeader) / recordSize_));
    index_ = 0;
    return true;
}

bool cParadoxTable::Next(std::string& record, Problem& problem)
{
    problem = Problem();
    while (index_ >= inBlock_) {
        if (nextBlock_ == 0)
            return false;
        if (!EnterBlock(nextBlock_, problem))
            return false;
    }
    record.resize(recordSize_);
    const uint64_t at = headerSize_ + uint64_t(block_ - 1) * blockSize_ + kBlockHeader + uint64_t(index_) * recordSize_;
    ++index_;
    if (!ReadAt(file_, at, record.data(), recordSize_)) {
        Fail(problem, Fault::kRecordsBeyondFile, "a record of block " + std::to_string(block_) + " cannot be read");
        return false;
    }
    return true;
}

Cell cParadoxTable::Value(const Field& field, const std::string& record) const
{
    Cell cell;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(record.data()) + field.offset;
    const bool allZero = std::all_of(p, p + field.size, [](uint8_t b) { return b == 0; });
    switch (Type(field.type)) {
    case Type::kAlpha:
        cell.text.assign(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), field.size));
        OemToAnsiBuff(cell.text.data(), cell.text.data(), cell.text.size());
        cell.kind = cell.text.empty() ? Cell::Kind::kEmpty : Cell::Kind::kText;
        return cell;
    case Type::kDate: {
        uint32_t day = Big(p, 4) & 0x7FFFFFFF;
        if (field.size == 4 && !allZero && day >= kFirstDay && day <= kLastDay) {
            cell.kind = Cell::Kind::kDate;
            CivilOf(day, cell.year, cell.month, cell.day);
        }
        return cell;
    }
    case Type::kShort:
    case Type::kLong:
        if (!allZero && (field.size == 2 || field.size == 4)) {
            uint64_t bits = Big(p, field.size) ^ (uint64_t(1) << (8 * field.size - 1));
            cell.kind = Cell::Kind::kNumber;
            cell.number = field.size == 2 ? double(int16_t(bits)) : double(int32_t(bits));
        }
        return cell;
    case Type::kMoney:
    case Type::kNumber:
        if (!allZero && field.size == 8) {
            uint64_t bits = Big8(p);
            bits = bits & (uint64_t(1) << 63) ? bits & ~(uint64_t(1) << 63) : ~bits;
            std::memcpy(&cell.number, &bits, sizeof bits);
            cell.kind = Cell::Kind::kNumber;
        }
        return cell;
    case Type::kLogical:
        if (!allZero) {
            cell.kind = Cell::Kind::kLogical;
            cell.yes = (p[0] & 0x7F) != 0;
        }
        return cell;
    }
    cell.text.assign(reinterpret_cast<const char*>(p), field.size);
    cell.kind = Cell::Kind::kText;
    return cell;
}

}  // namespace dbtables
