// The 16-bit little-endian words of the label-type file's bytes.
#pragma once

#include <cstdint>

inline uint16_t GetLittleWord(const uint8_t* at)
{
    return uint16_t(at[0] | at[1] << 8);
}

inline void PutLittleWord(uint8_t* at, uint16_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}
