// The rules every merge translator shares: the number key by which numbers
// and money compare, the typed compare of keys, the restriction tests, and
// the formatting of numbers, money, dates and memo texts for the letter.
#pragma once

#include "platform/wordproc/MergeDriver.h"

#include <string>
#include <string_view>

namespace mergerules {

// How numbers, money and dates are written into the letter.
struct cMergeSettings {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    size_t groupSize = 3;
    size_t numberDecimals = 2;
    size_t moneyDecimals = 2;
    // "%%#" stands for the number; any other "%%x" is dropped.
    std::string numberPositive = "%%#", numberNegative = "-%%#";
    std::string moneyPositive = "$%%#", moneyNegative = "($%%#)";
};

// The escape before a tab or a line break that stays inside a field.
inline constexpr char kEscape = 27;

// An optional '-', digits, and optionally '.' and more digits, with at
// least one digit.
bool IsDecimalText(std::string_view text);
// The key of a decimal text: a sign byte (1 negative, 2 otherwise), 127
// plus the decimal exponent, then the significant digits.
std::string NumberKey(std::string_view decimal);
// Keys of the type compared: number keys (negative ones the other way
// round), dates and times as texts without regard to case, the others by
// collation (letters first by their letter, then by their case).
int TypedCompare(uint8_t type, std::string_view a, std::string_view b);
std::string Trimmed(std::string_view text);
// A field's value by a restriction; `field` is the field's text, `key` its
// key. The value side comes from the restriction as its type has it.
bool Passes(const cMergeField& field, const cMergeRestriction& restriction, const std::string& text,
            const std::string& key);
// Whether a stored yes/no text is yes (T, t, Y or y) or no (F, f, N or
// n); an unknown value ("?") is neither.
bool IsYes(std::string_view text);
bool IsNo(std::string_view text);

// A decimal text formatted with the settings for numbers or money.
std::string FormatNumber(std::string_view decimal, bool money, const cMergeSettings& settings);
// "YYYYMMDD" of a real calendar date as the letter shows it, or empty
// when it is no such date (the field is then merged as stored).
std::string FormatDate(std::string_view yyyymmdd);
// A memo's tabs and line breaks marked to stay inside the field; empty
// when nothing needed marking.
std::string EscapeMemo(std::string_view memo);

}  // namespace mergerules
