// The RTF control words and control symbols the word processor's token
// reader knows, each with its fixed number. The filter libraries act on the
// numbers, so a number never changes meaning; a word the table does not
// hold reads as kRtfUnknownWord with its name kept in the token.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr uint16_t kRtfUnknownWord = 0;

namespace RtfWord {
inline constexpr uint16_t kNonBreakingHyphen = 10;  // \_
inline constexpr uint16_t kBin = 20;
inline constexpr uint16_t kPar = 123;
inline constexpr uint16_t kLine = 153;
inline constexpr uint16_t kTab = 237;
inline constexpr uint16_t kBackslash = 300;      // \\   .
inline constexpr uint16_t kNonBreakingSpace = 301;  // \~
inline constexpr uint16_t kHexCharacter = 302;   // \'hh, the byte in the parameter
inline constexpr uint16_t kIgnorable = 303;      // \*
inline constexpr uint16_t kOptionalHyphen = 304;  // \-
inline constexpr uint16_t kOpenBrace = 305;      // \{
inline constexpr uint16_t kCloseBrace = 306;     // \}
}  // namespace RtfWord

struct cRtfKeyword {
    std::string_view name;
    uint16_t number;
    // A group this word starts holds no text of the document's body.
    bool destination;
};

// The word's number, kRtfUnknownWord for a word the table does not hold.
uint16_t RtfKeywordNumber(std::string_view name);
// The word of a number; empty for a number of no word.
std::string_view RtfKeywordName(uint16_t number);
// Whether the number's group is one a plain-text reader leaves out.
bool RtfIsDestination(uint16_t number);
