// The plain letters and digits the engine's languages read: A to Z, folded
// without case, and 0 to 9. Letters beyond A-Z belong to the collating
// sequence and to the case options of text.
#pragma once

#include <cstdint>

namespace eng {

inline uint8_t FoldAZ(uint8_t c)
{
    return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

inline char FoldAZ(char c)
{
    return static_cast<char>(FoldAZ(static_cast<uint8_t>(c)));
}

inline bool IsLetterAZ(char c)
{
    char f = FoldAZ(c);
    return f >= 'A' && f <= 'Z';
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace eng
