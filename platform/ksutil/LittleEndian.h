// Little-endian numbers in byte buffers, as the file formats and records
// of the old system keep them: read from a pointer, appended to a vector.
#pragma once

#include <cstdint>
#include <vector>

namespace little {

inline uint16_t Read16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

inline uint32_t Read32(const uint8_t* p)
{
    return Read16(p) | uint32_t(Read16(p + 2)) << 16;
}

inline void Append16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

inline void Append32(std::vector<uint8_t>& out, uint32_t v)
{
    Append16(out, uint16_t(v));
    Append16(out, uint16_t(v >> 16));
}

}  // namespace little
