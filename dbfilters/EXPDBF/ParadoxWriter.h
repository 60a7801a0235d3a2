// Writing a Paradox table as the table export filter does: the header
// with its descriptors, table name and field names, the records in blocks
// of the size the record length calls for, and the counts at the end.
//
// Blocks are written once full, when the record after them comes, or at
// the end: each block's header (next block, previous block, offset of its
// last record) describes the records it holds, whatever records were left
// out on the way. The table name is the file's own name, without its
// folder, so that the table can be moved.
//
//   empty --Add--> block pending --Add (block full)--> block written, next pending
//   any --Finish--> last block written (next 0), header counts, 1024 zero bytes
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace expdbf {

struct ParadoxField {
    uint8_t type = 1;
    uint8_t size = 0;
    std::string name;  // OEM, at most 25 characters
};

// The longest text a Paradox alphanumeric field holds.
constexpr uint16_t kParadoxTextLimit = 255;

// The Paradox type and size of an exported field by its engine type and width.
uint8_t ParadoxTypeOf(uint16_t engineType);
uint8_t ParadoxSizeOf(uint16_t engineType, uint16_t width);
// A number's eight bytes: the text read as a decimal number (an empty or
// unreadable text is 0).
std::string ParadoxNumber(const std::string& text);
// A date's four bytes from its day number (1 January of year 1 = day 1);
// day 0 gives four zero bytes.
std::string ParadoxDate(uint32_t day);

class cParadoxWriter {
public:
    cParadoxWriter(std::FILE* file, std::vector<ParadoxField> fields, std::string tableName);
    // The header; false when a write fails.
    bool Begin();
    bool Add(const std::string& record);
    bool Finish();

    size_t RecordSize() const { return recordSize_; }

private:
    bool WriteBlock(bool last);
    std::string HeaderBytes(uint16_t headerSize) const;

    std::FILE* file_;
    std::vector<ParadoxField> fields_;
    std::string tableName_;
    size_t recordSize_ = 0;
    size_t blockSize_ = 1024;
    size_t perBlock_ = 1;
    uint16_t headerSize_ = 0;
    uint32_t written_ = 0;
    uint32_t blocks_ = 0;
    std::string pending_;  // the records of the block not yet written
    uint32_t pendingCount_ = 0;
};

}  // namespace expdbf
