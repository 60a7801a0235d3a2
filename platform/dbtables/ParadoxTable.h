// Reading Paradox tables (.db) of versions 2 to 3.5, for the table filters
// and the merge translators: the header, the field descriptors and names,
// and the records block by block along the blocks' chain. Nothing is ever
// written.
//
// A table is refused, with a problem naming the file and the fault, when
// its header is cut or implausible (fields, record size, blocks beyond the
// file), it names no .db table, a field's type is not one of these
// versions, or it is encrypted. A block chain that leaves the file or
// turns back on itself ends the records with a problem. Texts come out in
// the program's character set, converted from the program's DOS page.
#pragma once

#include "platform/dbtables/Tables.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dbtables {

class cParadoxTable {
public:
    enum class Type : uint8_t { kAlpha = 1, kDate = 2, kShort = 3, kLong = 4, kMoney = 5, kNumber = 6, kLogical = 9 };
    struct Field {
        std::string name;
        uint8_t type = 1;
        uint8_t size = 0;
        size_t offset = 0;  // within a record
    };

    static std::unique_ptr<cParadoxTable> Open(const std::filesystem::path& path, Problem& problem);
    ~cParadoxTable();
    cParadoxTable(const cParadoxTable&) = delete;
    cParadoxTable& operator=(const cParadoxTable&) = delete;

    uint32_t Count() const { return count_; }
    size_t RecordSize() const { return recordSize_; }
    const std::vector<Field>& Fields() const { return fields_; }

    // Back to the first record.
    void Rewind();
    // The next record into `record`: false at the end (problem clear) or
    // when the blocks cannot be read (problem set).
    bool Next(std::string& record, Problem& problem);
    // A field's value by its type; numbers and money as numbers, dates as
    // dates, alphanumeric fields as texts.
    Cell Value(const Field& field, const std::string& record) const;

private:
    cParadoxTable() = default;
    bool ReadHeader(Problem& problem);
    bool EnterBlock(uint32_t block, Problem& problem);
    std::string Fail(Problem& problem, Fault fault, const std::string& what) const;

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
    size_t recordSize_ = 0;
    size_t headerSize_ = 0;
    size_t blockSize_ = 0;
    uint32_t count_ = 0;
    uint32_t firstBlock_ = 0;
    uint32_t blocks_ = 0;
    std::vector<Field> fields_;
    // Where the reading stands: the block, its records and the next one.
    uint32_t block_ = 0;
    uint32_t nextBlock_ = 0;
    uint32_t inBlock_ = 0;
    uint32_t index_ = 0;
    uint32_t blocksRead_ = 0;
};

}  // namespace dbtables
