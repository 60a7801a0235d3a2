// Named data blocks: numbered blocks of bytes that the engine keeps in a
// database and reads and writes whole, and the keyed tables of fixed-size
// entries that the program keeps in some of them (per-user settings, the
// script menu).
//
// Entry table, little-endian:
//   0   use counter (16-bit), 1 in a new table
//   2   entry count (16-bit)
//   4   entry size (16-bit), 64 in a new table; 0: the block holds no table
//   6   10 reserved bytes
//   16  count entries of entry-size bytes: a use stamp (16-bit), the
//       zero-terminated key from byte 2, then the caller's data
//
// Every write stamps the entry it writes with the next value of the use
// counter, so the stamps record the order of use. When the counter wraps,
// every stamp is divided by 4 (plus 1) and the counter goes on from 0x4001.
// A table never grows past 61440 bytes: to append beyond that, the entry
// used longest ago makes room.
//
// Block bytes come from the database and are not trusted: a header that
// claims more entries than the block holds is read as the entries that fit,
// an entry size too small for a stamp and a key counts as no table, and no
// key is read past its entry. A key that does not fit an entry of the table
// (with its terminator) is refused with the engine error 0x7502.
#pragma once

#include "platform/ksdbeng/Buffer.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class cEngineSession;

class cNamedBlock : public cObject {
public:
    // A block of the session's database with 4 KB of zero contents.
    cNamedBlock(uint16_t blockId, cEngineSession& session);

    uint16_t GetBlockId() const { return blockId_; }
    cEngineSession& GetSession() const { return session_; }
    // The selector of the last read that succeeded; the write hands it back.
    uint8_t GetSelector() const { return selector_; }
    uint16_t GetReadValue() const { return readValue_; }

    // Replaces the contents by the stored block. The status is returned
    // unchecked: a block never written, or a failed read, leaves the
    // contents as they were.
    eng::Status Read(uint8_t selector);
    // Writes the contents whole; a failure throws.
    eng::Status Write();

    std::span<uint8_t> Contents() { return {contents_.Data(), contents_.Size()}; }
    std::span<const uint8_t> Contents() const { return {contents_.Data(), contents_.Size()}; }
    uint32_t Size() const { return uint32_t(contents_.Size()); }
    // New bytes are zero.
    void Resize(uint32_t size);

private:
    uint16_t blockId_;
    cEngineSession& session_;
    uint32_t reference_ = 0;
    uint16_t readValue_ = 0;
    eng::Buffer contents_;
    uint8_t selector_ = 0;
};

// Reads the block with the selector and answers a copy of the entry under
// the key (letters A to Z compared without case), as long as the table's
// entries and at least 64 bytes; an entry that is not there (or a block
// without a table) gives zero bytes with the key at byte 2.
std::vector<uint8_t> ReadNamedBlockEntry(std::string_view key, uint8_t selector, cNamedBlock& block);

// Replaces the entry with the same key, or appends it, stamps it and writes
// the block; a block without a table gets a new one first. The block must
// have been read (ReadNamedBlockEntry) for the selector and the reference.
// An entry shorter than the table's is taken as if zero bytes followed it.
// A failed write throws, and so does an entry larger than a table can hold
// (0x7114).
eng::Status WriteNamedBlockEntry(std::span<const uint8_t> entry, cNamedBlock& block);
