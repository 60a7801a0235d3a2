// Little-endian words and longs inside byte blocks that come from the
// database: entry tables, long-value headers, stored forms. Callers check
// that the bytes are there before they read.
#pragma once

#include <cstddef>
#include <cstdint>

inline uint16_t WordAt(const uint8_t* bytes, size_t at)
{
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

inline uint32_t LongAt(const uint8_t* bytes, size_t at)
{
    return uint32_t(WordAt(bytes, at)) | uint32_t(WordAt(bytes, at + 2)) << 16;
}

inline void PutWordAt(uint8_t* bytes, size_t at, uint16_t value)
{
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
}

inline void PutLongAt(uint8_t* bytes, size_t at, uint32_t value)
{
    PutWordAt(bytes, at, uint16_t(value));
    PutWordAt(bytes, at + 2, uint16_t(value >> 16));
}
