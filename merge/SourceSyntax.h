// The texts the merge over our own databases writes into the engine's spec
// records and reads back: one field's restriction (a test and its values),
// one field's sort entry (level and direction), the date texts of the
// retrieve dialog in the user's date order, and the statement rule that
// picks the part of a programmed merge field the engine is asked to check.
//
// A restriction is kept as its type and values and written into the
// engine's retrieve syntax only here, with every character of a value that
// could read as an operator escaped, so a value such as "a..b" or "<5"
// stays one plain value (and reads back as itself).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mergesource {

enum class Restriction : uint8_t {
    kIsEmpty,
    kIsNotEmpty,
    kEquals,
    kLessThan,
    kGreaterThan,
    kLessOrEqual,
    kGreaterOrEqual,
    kRange,
    kContains,
};
inline constexpr int kRestrictionCount = 9;

struct cSourceRestriction {
    Restriction type = Restriction::kEquals;
    std::string first, second;  // the values as the user typed them
    bool operator==(const cSourceRestriction&) const = default;
};

// The restriction types a field of the engine's field type offers, in
// their order.
std::vector<Restriction> OfferedRestrictions(uint16_t fieldType);
// Whether the type takes no value, one, or two.
int ValuesOf(Restriction type);

// The field's entry in the engine's retrieve syntax; `escape` is the
// engine's mark for a plain character.
std::string RestrictionText(const cSourceRestriction& restriction, char escape);
// The restriction a stored entry says; none when it does not read as one
// the dialog writes (an empty text, one that starts with a lone '.', an
// unclosed "..", an empty first value).
std::optional<cSourceRestriction> ReadRestriction(std::string_view text, char escape);

// A sort entry: the level (from 1), a zero byte, 'A' or 'D'.
std::string SortText(uint8_t level, bool descending);
struct cSortEntry {
    uint8_t level = 0;
    bool descending = false;
};
std::optional<cSortEntry> ReadSort(std::string_view text);

// Dates as the retrieve dialog shows them.
struct cDateStyle {
    int order = 0;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
    std::string separator = "/";
};
struct cDayDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const cDayDate&) const = default;
};
bool IsLeapYear(int year);
// The days of the month (1 to 12) in the year.
int DaysInMonth(int month, int year);
// A year written with fewer than three digits is read in the hundred
// years that end twenty years after `thisYear`.
int FullYear(int year, int thisYear);
// Month and day in two places, the year in four, in the style's order;
// empty when a part is 0.
std::string DateText(const cDayDate& date, const cDateStyle& style);
// The three numbers in the style's order (blanks and leading zeros
// skipped); a text without two separators reads as 1/1/1.
cDayDate ReadDate(std::string_view text, const cDateStyle& style, int thisYear);

// The part of a programmed merge field that the engine checks, and where
// it starts in the whole text; the condition after IF comes upper-cased.
// The formula itself is left as it is. `words` are PROMPT, SET, IF, THEN,
// ENDIF, ELSE as the library's texts spell them.
struct cStatementWords {
    std::string prompt = "PROMPT", set = "SET", ifWord = "IF", then = "THEN", endIf = "ENDIF", elseWord = "ELSE";
};
struct cStatement {
    std::string text;
    size_t offset = 0;
};
cStatement StatementOf(std::string_view formula, const cStatementWords& words);

}  // namespace mergesource
