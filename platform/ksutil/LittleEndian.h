// Little-endian numbers in byte buffers, as the file formats, records and
// stored blocks keep them: read from a pointer or at an offset, written at
// an offset or appended to a vector. Callers check that the bytes are there
// before they read.
#pragma once

#include <cstddef>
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

inline uint16_t WordAt(const uint8_t* bytes, size_t at)
{
    return little::Read16(bytes + at);
}

inline uint32_t LongAt(const uint8_t* bytes, size_t at)
{
    return little::Read32(bytes + at);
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
