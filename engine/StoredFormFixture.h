// Test support: the items of an older stored form's pages in their stored
// layout (a 26-byte header, the entries, an end byte), entry by entry.
#pragma once

#include "core/StreamTesting.h"

#include <cstdint>
#include <string>
#include <vector>

namespace storedform::test {

using Bytes = std::vector<uint8_t>;
using streamtesting::Joined;

inline Bytes Item(std::initializer_list<Bytes> entries)
{
    return Joined({Bytes(26, 0), Joined(entries), {0xFF}});
}

inline Bytes TextLine(uint8_t row, uint8_t column, const std::string& text)
{
    return Joined({{uint8_t(0x80 + row), column, uint8_t(text.size())}, Bytes(text.begin(), text.end())});
}

inline Bytes Label(uint8_t row, uint8_t column, const std::string& text)
{
    return Joined({{0, 0, 0, 0, row, column, 0, 0, 0, uint8_t(text.size())}, Bytes(text.begin(), text.end())});
}

inline Bytes Field(uint8_t row, uint8_t column, uint8_t length)
{
    return Joined({{0, 0, 1, 0, uint8_t(0x80 + row), column, 0, 0, 0, length}, Bytes(length, '_')});
}

}  // namespace storedform::test
