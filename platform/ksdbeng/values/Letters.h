// The plain letters and digits the engine's languages read: A to Z, folded
// without case, and 0 to 9. Letters beyond A-Z belong to the collating
// sequence and to the case options of text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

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

// The same name, A-Z compared without case.
inline bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAZ(x) == FoldAZ(y); });
}

}  // namespace eng
