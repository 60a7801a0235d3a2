// Field values: the kinds a field's type bits stand for, how a typed text
// becomes a stored value, and what a stored value reads back as.
//
// A record keeps each value in its stored form, a text that never depends on
// the database's settings:
//   number   shortest decimal that reads back as the same double, "-1234.5"
//   money    units of 1/10000 as a decimal with up to four places, "1234.567"
//   date     yyyy/mm/dd        time  hh:mm:ss (24 hours)      yes/no  Y or N
//   text, keyword   the text as stored
// and the empty text is the empty value. A value that an older database
// kept as a text its field type cannot read stays a text, shown as it is
// (how a field's column keeps its values: Fields.h).
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Field;

enum class ValueKind : uint8_t { kNumber, kMoney, kDate, kTime, kText, kKeyword, kYesNo, kPicture };

inline ValueKind KindOf(uint16_t type)
{
    if (type & fieldtype::kPicture)
        return ValueKind::kPicture;
    if (type & fieldtype::kYesNo)
        return ValueKind::kYesNo;
    if (type & fieldtype::kKeyword)
        return ValueKind::kKeyword;
    if (type & fieldtype::kText)
        return ValueKind::kText;
    if (type & fieldtype::kTime)
        return ValueKind::kTime;
    if (type & fieldtype::kDate)
        return ValueKind::kDate;
    if (type & fieldtype::kMoney)
        return ValueKind::kMoney;
    if (type & fieldtype::kNumber)
        return ValueKind::kNumber;
    return ValueKind::kText;
}

ValueKind KindOf(const Field& field);
inline bool IsTextKind(ValueKind kind)
{
    return kind == ValueKind::kText || kind == ValueKind::kKeyword;
}

inline constexpr int64_t kMoneyScale = 10000;
// Money keeps at most 18 digits of units: less than 10^14 currency units.
inline constexpr double kMoneyLimit = 1e14;
// A typed number keeps at most this many significant digits, and a number
// is shown with at most as many.
inline constexpr int kSignificantDigits = 15;

// How numbers are typed and shown: style 1 is 1,234.56; style 2 is 1.234,56.
struct NumberStyle {
    char decimal = '.';
    char group = ',';
};
NumberStyle StyleOf(const FormatBlock& block);
inline constexpr NumberStyle kPointStyle{};

// A decimal number as digits and a count of places: digits "12345" with 2
// places is 123.45.
struct Decimal {
    bool negative = false;
    std::string digits = "0";  // no leading zeros but a lone "0"
    int places = 0;

    // Rounded half away from zero to at most `places` places; fewer than
    // none round to tens, hundreds and so on.
    Decimal Rounded(int places) const;
    // Rounded half away from zero to at most `count` significant digits.
    Decimal Significant(int count) const;
    double ToDouble() const;
};

// A typed number: an optional sign or parentheses, digits with group
// separators, the style's decimal separator, an exponent, the currency
// symbol anywhere around it. None when the text is anything else or has
// more than 15 significant digits.
std::optional<Decimal> ParseDecimal(std::string_view text, NumberStyle style, std::string_view currency = {});
// The exact decimal of a stored number or money text, however many digits
// it has (a computed value may have more than a typed one); none for a
// text that is neither.
std::optional<Decimal> DecimalOfStored(std::string_view stored);
// Money units as currency units.
Decimal DecimalOfUnits(int64_t units);
std::optional<double> ParseNumber(std::string_view text, NumberStyle style, std::string_view currency = {});
// Money in units, rounded half away from zero.
std::optional<int64_t> ParseMoney(std::string_view text, NumberStyle style, std::string_view currency = {});
std::optional<bool> ParseYesNo(std::string_view text);

// Blanks at either end dropped.
std::string_view Trimmed(std::string_view text);

// Case options of text, keyword and yes/no fields.
namespace caseoption {
inline constexpr uint16_t kAsTyped = 0;
inline constexpr uint16_t kUpper = 1;
inline constexpr uint16_t kLower = 2;
inline constexpr uint16_t kFirstLetters = 3;
}  // namespace caseoption
std::string WithCase(std::string_view text, uint16_t option);

// An input template: 9 a digit, # a digit, blank or sign, @ a letter, $ any
// character, \ makes the next character a literal, ! at the start keeps the
// literals in the stored form; every other character is a literal.
struct InputTemplate {
    explicit InputTemplate(std::string_view text);
    bool Empty() const { return slots_.empty(); }
    // The entered characters of a text typed with or without the
    // literals; none when it does not fit.
    std::optional<std::string> Entered(std::string_view text) const;
    // The text as shown: entered characters put into the template.
    std::optional<std::string> Shown(std::string_view entered) const;
    bool KeepsLiterals() const { return keepLiterals_; }

private:
    struct Slot {
        char literal = 0;  // 0 for a place the user fills
        char kind = 0;
    };
    std::vector<Slot> slots_;
    bool keepLiterals_ = false;
};

// The stored forms of typed values.
std::string StoredNumber(double value);
std::string StoredMoney(int64_t units);
// What a stored text of the kind reads back as: money units, a number, a
// day number, seconds after midnight; none for a text that is not one.
std::optional<int64_t> UnitsOfStored(std::string_view stored);
std::optional<double> NumberOfStored(std::string_view stored);
std::optional<int64_t> DayOfStored(std::string_view stored);
std::optional<int64_t> SecondsOfStored(std::string_view stored);

// What a text typed into a field is stored as. `answer` says why a text was
// refused: 3 not a value of the type, 6 not fitting the input template
// (the text is then kept as typed).
struct StoreResult {
    std::string stored;
    uint16_t answer = 0;
};
StoreResult StoreFormOf(const Field& field, std::string_view text, const FormatBlock& block);

// The value of a stored text as the exchanges carry it: numbers and money
// as such, a date as its day number, a time in minutes, yes/no 1/0, text 0.
// None for an empty or unreadable value.
std::optional<double> NumericValueOf(ValueKind kind, std::string_view stored);

// The keywords of a keyword text: split at ';', trimmed, empties dropped.
std::vector<std::string_view> KeywordsOf(std::string_view text);

}  // namespace eng
