// The Paradox writer of the table export filter.
#include "dbfilters/EXPDBF/ParadoxWriter.h"

#include "platform/ksimpexp/ImpExp.h"

#include <charconv>
#include <cstring>

namespace expdbf {

namespace {

constexpr size_t kHeader = 88;
constexpr size_t kTableName = 79;
constexpr size_t kBlockHeader = 6;
// What a 1024-byte block has left after its 6-byte header.
constexpr size_t kSmallRecord = 1018;
constexpr size_t kTrailer = 1024;
constexpr uint8_t kAlpha = 1, kDate = 2, kMoney = 5, kNumber = 6;
// The version byte of Paradox 3.0, which every reader of these tables knows.
constexpr uint8_t kVersion = 3;

// Overwrites size bytes in place, lowest first, so the string must already reach at + size; higher
// bytes of the value are dropped.
void Word(std::string& bytes, size_t at, uint32_t value, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

}  // namespace

uint8_t ParadoxTypeOf(uint16_t engineType)
{
    switch (engineType) {
    case impexp::fieldtype::kDate: return kDate;
    case impexp::fieldtype::kMoney: return kMoney;
    case impexp::fieldtype::kNumber: return kNumber;
    default: return kAlpha;
    }
}

uint8_t ParadoxSizeOf(uint16_t engineType, uint16_t width)
{
    switch (ParadoxTypeOf(engineType)) {
    case kDate: return 4;
    case kMoney:
    case kNumber: return 8;
    // The limit of 255 also keeps the width within the one byte returned.
    default: return uint8_t(std::min(width, kParadoxTextLimit));
    }
}

std::string ParadoxNumber(const std::string& text)
{
    double n = 0;
    // from_chars takes no leading plus sign, so it is stepped over; on a text it cannot read it
    // leaves n at 0.
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    std::from_chars(first, text.data() + text.size(), n);
    uint64_t bits = 0;
    std::memcpy(&bits, &n, sizeof n);
    // Makes the bytes sort as the numbers do: a positive number gets its top bit set, a negative
    // one has all bits turned over. 1.0 goes from 3FF0... to BFF0..., -1.0 from BFF0... to
    // 400FFF..., which is lower. The bytes are then stored highest first.
    bits = bits & (uint64_t(1) << 63) ? ~bits : bits | uint64_t(1) << 63;
    std::string bytes(8, '\0');
    for (size_t i = 0; i < 8; ++i)
        bytes[i] = char(bits >> (8 * (7 - i)));
    return bytes;
}

std::string ParadoxDate(uint32_t day)
{
    if (day == 0)
        return std::string(4, '\0');
    // Highest byte first, with the top bit set as for a positive number: day 1 gives 80 00 00 01.
    return {char(0x80), char(day >> 16), char(day >> 8), char(day)};
}

cParadoxWriter::cParadoxWriter(std::FILE* file, std::vector<ParadoxField> fields, std::string tableName)
    : file_(file), fields_(std::move(fields)), tableName_(std::move(tableName))
{
    for (const ParadoxField& field : fields_)
        recordSize_ += field.size;
    // Each limit is a multiple of 1024 less the 6-byte block header; a record of 1500 bytes takes
    // a 2048-byte block.
    const size_t units = recordSize_ <= 1018 ? 1 : recordSize_ <= 2042 ? 2 : recordSize_ <= 3066 ? 3 : 4;
    blockSize_ = units * 1024;
    // Records of 100 bytes go 10 to a block. A longer record than 1018 has a block to itself, and
    // a record size of 0 is kept out of the division.
    perBlock_ = recordSize_ <= kSmallRecord && recordSize_ > 0 ? kSmallRecord / recordSize_ : 1;
}

std::string cParadoxWriter::HeaderBytes(uint16_t headerSize) const
{
    std::string h(kHeader, '\0');
    const uint16_t m = uint16_t(fields_.size());
    Word(h, 0, uint32_t(recordSize_), 2);
    Word(h, 2, headerSize, 2);
    h[4] = 2;
    h[5] = char(blockSize_ / 1024);
    Word(h, 6, written_, 4);
    Word(h, 10, blocks_, 2);
    Word(h, 12, blocks_, 2);
    Word(h, 14, 1, 2);
    Word(h, 16, blocks_, 2);
    Word(h, 18, 7, 2);
    Word(h, 33, m, 2);
    h[45] = char(0xE0);
    h[46] = char(0xDF);
    h[57] = kVersion;
    Word(h, 58, blocks_, 2);
    h[62] = 0x1F;
    h[63] = 0x0F;
    Word(h, 73, 2, 2);
    for (const ParadoxField& field : fields_) {
        h.push_back(char(field.type));
        h.push_back(char(field.size));
    }
    h.append(4 * (fields_.size() + 1), '\0');
    std::string name = tableName_.substr(0, kTableName);
    // The name always fills 79 bytes, so its length does not change the header's size.
    name.resize(kTableName, '\0');
    h += name;
    for (const ParadoxField& field : fields_)
        h += field.name + '\0';
    return h;
}

bool cParadoxWriter::Begin()
{
    // The size is itself a fixed two-byte word in the header, so a first pass with 0 there has the
    // final length.
    headerSize_ = uint16_t(HeaderBytes(0).size());
    const std::string header = HeaderBytes(headerSize_);
    return std::fwrite(header.data(), 1, header.size(), file_) == header.size();
}

bool cParadoxWriter::WriteBlock(bool last)
{
    if (pendingCount_ == 0)
        return true;
    // Counted before the links are set, so blocks_ is this block's own number, from 1: the first
    // block has previous 0, and the last has next 0.
    ++blocks_;
    std::string block(kBlockHeader, '\0');
    Word(block, 0, last ? 0 : blocks_ + 1, 2);
    Word(block, 2, blocks_ - 1, 2);
    // Ten records of 100 bytes give 900, the start of the tenth.
    Word(block, 4, uint32_t((pendingCount_ - 1) * recordSize_), 2);
    block += pending_;
    // A full block is padded to its size; the last, partial one is not.
    if (pendingCount_ == perBlock_)
        block.resize(blockSize_, '\0');
    pending_.clear();
    pendingCount_ = 0;
    return std::fwrite(block.data(), 1, block.size(), file_) == block.size();
}

bool cParadoxWriter::Add(const std::string& record)
{
    // A full block waits for the next record, so that Finish can still write it as the last one.
    if (pendingCount_ == perBlock_ && !WriteBlock(false))
        return false;
    // The record must be RecordSize() bytes long, since the block's offset is worked out from that
    // size.
    pending_ += record;
    ++pendingCount_;
    ++written_;
    return true;
}

bool cParadoxWriter::Finish()
{
    if (!WriteBlock(true))
        return false;
    const std::string zeros(kTrailer, '\0');
    if (std::fwrite(zeros.data(), 1, zeros.size(), file_) != zeros.size())
        return false;
    // Only the first 88 bytes hold the counts; the descriptors and names written by Begin stay as
    // they are.
    const std::string header = HeaderBytes(headerSize_).substr(0, kHeader);
    return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header.data(), 1, header.size(), file_) == header.size();
}

}  // namespace expdbf
