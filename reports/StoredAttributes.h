// The small codecs of the older stored reports' texts: attribute escapes
// (text enhancements written inline), the canonical escape form, heading
// normalisation, width prefixes, page measures and widths in points.
//
// Escapes: 0xFF then 0x80 + n turns attribute n (0-15) on, 0xFF then 0x90 + n
// turns it off; a pair with any other second byte is ignored, and a 0xFF
// that is the last byte ends the text. Escapes take no room in the visible
// text. The canonical form writes, before each character, the off escapes of
// the attributes that end there (bit 15 down to 0), then the on escapes of
// those that begin there (bit 0 up to 15), and after the last character the
// off escapes of what is still on.
//
// Lengths are held in 1/3600 inch. A width is either a measure of at most
// 8 inches, held negated, or a count of 1 to 80 characters, held positive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr uint8_t kAttributeEscape = 0xFF;
inline constexpr uint8_t kAttributeOn = 0x80;
inline constexpr uint8_t kAttributeOff = 0x90;
inline constexpr int32_t kUnitsPerInch = 3600;

struct cAttributedChar {
    char character = 0;
    uint16_t attributes = 0;

    bool operator==(const cAttributedChar&) const = default;
};
using AttributedText = std::vector<cAttributedChar>;

// The two bytes that turn attribute `bit` on or off.
std::string AttributeOnEscape(int bit);
std::string AttributeOffEscape(int bit);
// The bit an escape's second byte turns on or off, when it is one.
std::optional<int> AttributeOnBit(uint8_t second);
std::optional<int> AttributeOffBit(uint8_t second);

AttributedText DecodeAttributedText(std::string_view escapeText);
// The canonical escape form, without the terminator.
std::string EncodeAttributedText(const AttributedText& text);
// The visible characters alone.
std::string PlainText(const AttributedText& text);
// Every escape taken out, or each replaced by `filler`.
std::string StripAttributeEscapes(std::string_view escapeText, std::string_view filler = {});

// The heading in canonical form, the characters of its width prefix and
// its first two line separators `!` without attributes.
std::string NormalizeHeadingText(std::string_view escapeText);

struct cWidthPrefix {
    int32_t first = 0;   // 0: none
    int32_t second = 0;  // after a `:`; 0: none
    size_t length = 0;   // characters read
};
cWidthPrefix ParseWidthPrefix(std::string_view text);

struct cMeasure {
    size_t length = 0;  // characters read, the unit's included
    int32_t units = 0;  // 1/3600 inch
};
// Digits with at most one `.`, optional spaces and a unit (`"`, IN or CM in
// either case), 16 characters at most; none when the text does not begin so.
std::optional<cMeasure> ParseMeasure(std::string_view text);

// A page measure of the options record: a length in a unit becomes a
// negated length in 1/3600 inch, a plain number stays a number.
int32_t MeasureTextToUnits(std::string_view text);

// A width (negated length or characters) in points at the pitch.
int32_t WidthToPoints(int32_t width, int32_t charactersPerInch);
