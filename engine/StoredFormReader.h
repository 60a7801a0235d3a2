// The reader of one stored form item: the packed character-screen page of a
// form made by the older character-mode version of the program. The item's
// data is a 26-byte header, then entries back to back, ended by a byte
// 0xFF; all values are single bytes read as signed 8-bit numbers. With b0
// an entry's first byte:
//
//   kind                     recognised by                  size
//   0 text line              b0 bit 7 set                   3 + n: 0x80 + row, column, n, text
//   1 field label            b0 bits 4-7 clear, b4 bit 7 0  10 + n: b4 row, b5 column, b9 n, text
//   2 field                  as 1, b4 bit 7 set             10 + n: b4 0x80 + row, b2 field byte
//   3 line of a multi-line   b0 bit 7 clear, one of         18: b2 field byte, b3 length,
//     field                  bits 4-6 set                       b4 row, b5 column
//
// The data comes from the database and is not trusted: an entry that does
// not end inside the data, or has a negative length, ends the entries as
// the end byte does (and so does the end of the data).
#pragma once

#include "platform/kssclutl/Object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct StoredFormEntry {
    int16_t row = 0;
    int16_t column = 0;
    int16_t length = 0;
    uint16_t kind = 0;
    // Inside the item data; empty for kind 3.
    std::string_view text;
    // Kinds 2 and 3 only.
    int16_t fieldByte = 0;
};

class cStoredFormReader : public cObject {
public:
    void Start(std::span<const uint8_t> itemData);
    // False at the end of the entries, leaving the position there.
    bool Next(StoredFormEntry& entry);
    // Gives back the entry read last, once.
    void PutBack();

private:
    std::span<const uint8_t> data_;
    size_t position_ = 0;
    std::optional<size_t> last_;
};
