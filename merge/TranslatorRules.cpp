// The translators' shared rules.
#include "merge/TranslatorRules.h"

#include <algorithm>
#include <cstdio>

namespace mergerules {

namespace {

// Decides whether a record's field passes a restriction, and turns stored numbers, dates and memos
// into letter text. For a comparison, Passes brings the restriction's value into the same key form
// as the field's key, through ValueKey, and lets TypedCompare order the two. The keys are built so
// that a plain byte compare gives the order, apart from negative numbers. The functions keep no
// state, so the formatting ones can be called on their own, in any order.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Bytes compare as unsigned, so those from 128 up, such as the exponent byte of a number key, sort
// after ASCII.
int CompareNoCase(std::string_view a, std::string_view b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return uint8_t(Lower(a[i])) < uint8_t(Lower(b[i])) ? -1 : 1;
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Case counts only when letters and length are both equal: "abc" comes before "ABD" by its third
// letter, "AB" before "abc" by length, and "Abc" before "abc" because the remembered first
// difference in case decides.
int Collate(std::string_view a, std::string_view b)
{
    int secondary = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return uint8_t(Lower(a[i])) < uint8_t(Lower(b[i])) ? -1 : 1;
        if (!secondary && a[i] != b[i])
            secondary = uint8_t(a[i]) < uint8_t(b[i]) ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return secondary;
}

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    const auto same = [](char x, char y) { return Lower(x) == Lower(y); };
    // An empty part is tested apart because the search would return the end, meaning not found,
    // when the text is empty too.
    return part.empty() || std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

std::string DateKey(const cMergeDate& date)
{
    char text[32];
    // The zero padding makes text order the same as date order: 7 March 1995 gives "19950307".
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

// The restriction's value as the field's keys are: empty when there is
// none to compare with.
std::string ValueKey(const cMergeField& field, const std::string& value, const cMergeDate& date)
{
    switch (field.type) {
    case MergeType::kDate:
        return DateKey(date);
    case MergeType::kNumber:
    case MergeType::kMoney: {
        const std::string trimmed = Trimmed(value);
        return IsDecimalText(trimmed) ? NumberKey(trimmed) : trimmed;
    }
    default:
        return Trimmed(value);
    }
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

bool IsDecimalText(std::string_view text)
{
    size_t at = !text.empty() && text[0] == '-';
    size_t digits = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        ++digits;
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && IsDigit(text[at]); ++at)
            ++digits;
    // ".5" and "5." both pass; a lone "-" or "." has no digit and fails.
    return digits > 0 && at == text.size();
}

// Leading and trailing zeros are dropped, so equal numbers written differently get one key.
// "120.50" gives whole "120" and fraction "5", hence bytes 2 and 130, then "1205"; "0.05" has one
// zero after the point, hence 2 and 126, then "5".
std::string NumberKey(std::string_view decimal)
{
    const bool negative = !decimal.empty() && decimal[0] == '-';
    if (negative)
        decimal.remove_prefix(1);
    const size_t point = std::min(decimal.find('.'), decimal.size());
    std::string_view whole = decimal.substr(0, point);
    std::string_view fraction = point < decimal.size() ? decimal.substr(point + 1) : std::string_view();
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    // For a fraction of zeros only, the search gives npos, and adding 1 wraps to 0, which leaves
    // the fraction empty.
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    int exponent = int(whole.size());
    std::string digits(whole);
    if (whole.empty()) {
        const size_t zeros = std::min(fraction.find_first_not_of('0'), fraction.size());
        fraction.remove_prefix(zeros);
        exponent = fraction.empty() ? 0 : -int(zeros);
    }
    digits += fraction;
    std::string key;
    key += char(negative ? 1 : 2);
    key += char(127 + exponent);
    return key + digits;
}

int TypedCompare(uint8_t type, std::string_view a, std::string_view b)
{
    switch (type) {
    case MergeType::kNumber:
    case MergeType::kMoney:
        // Between two negatives the larger magnitude is the smaller number: -5 and -3 differ in
        // their digits, which order 3 before 5, and the minus turns that round. With mixed signs
        // the sign byte decides.
        if (!a.empty() && !b.empty() && a[0] == 1 && b[0] == 1)
            return -CompareNoCase(a, b);
        return CompareNoCase(a, b);
    case MergeType::kDate:
    case MergeType::kTime:
        return CompareNoCase(a, b);
    default:
        return Collate(a, b);
    }
}

std::string Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool IsYes(std::string_view text)
{
    return !text.empty() && (text[0] == 'T' || text[0] == 't' || text[0] == 'Y' || text[0] == 'y');
}

bool IsNo(std::string_view text)
{
    return !text.empty() && (text[0] == 'F' || text[0] == 'f' || text[0] == 'N' || text[0] == 'n');
}

bool Passes(const cMergeField& field, const cMergeRestriction& r, const std::string& text, const std::string& key)
{
    switch (r.test) {
    case MergeTest::kEmpty:
        return text.empty();
    case MergeTest::kNotEmpty:
        return !text.empty();
    case MergeTest::kContains:
        return ContainsNoCase(text, Trimmed(r.value));
    default:
        break;
    }
    if (field.type == MergeType::kYesNo)
        return r.test == MergeTest::kEquals && (r.yes ? IsYes(text) : IsNo(text));
    // A blank number fails every comparison, so it does not count as less than 100, say.
    if ((field.type == MergeType::kNumber || field.type == MergeType::kMoney) && text.empty())
        return false;
    const std::string value = ValueKey(field, r.value, r.date);
    const int order = TypedCompare(field.type, key, value);
    switch (r.test) {
    case MergeTest::kEquals:
        return order == 0;
    case MergeTest::kLess:
        return order < 0;
    case MergeTest::kGreater:
        return order > 0;
    case MergeTest::kLessOrEqual:
        return order <= 0;
    case MergeTest::kGreaterOrEqual:
        return order >= 0;
    case MergeTest::kRange: {
        // The bounds are inclusive and may come in either order: for 20 to 10, a key of 15 gives a
        // = 1 and b = -1 and passes by the first half; for 10 to 20 it passes by the second.
        const int a = TypedCompare(field.type, value, key);
        const int b = TypedCompare(field.type, ValueKey(field, r.second, r.secondDate), key);
        return (a >= 0 && b <= 0) || (a <= 0 && b >= 0);
    }
    default:
        return false;
    }
}

std::string FormatNumber(std::string_view decimal, bool money, const cMergeSettings& settings)
{
    const bool negative = !decimal.empty() && decimal[0] == '-';
    if (negative)
        decimal.remove_prefix(1);
    const size_t decimals = money ? settings.moneyDecimals : settings.numberDecimals;
    const size_t point = std::min(decimal.find('.'), decimal.size());
    std::string whole(decimal.substr(0, point));
    std::string fraction(point < decimal.size() ? decimal.substr(point + 1) : std::string_view());
    // Pads or cuts to the set length without rounding: with two decimals "5" becomes "50" and
    // "567" becomes "56".
    fraction.resize(decimals, '0');
    // Works from the right, so an insertion does not shift the places still to come: "1234567"
    // becomes "1234,567", then "1,234,567". The strict test avoids a leading separator, and a
    // group size of 0 turns grouping off.
    for (size_t at = whole.size(); settings.groupSize > 0 && at > settings.groupSize;) {
        at -= settings.groupSize;
        whole.insert(at, settings.groupSeparator);
    }
    const std::string number = whole + settings.decimalSeparator + fraction;
    const std::string& picture = money ? (negative ? settings.moneyNegative : settings.moneyPositive)
                                       : (negative ? settings.numberNegative : settings.numberPositive);
    std::string out;
    for (size_t i = 0; i < picture.size(); ++i) {
        if (picture.compare(i, 2, "%%") != 0) {
            out += picture[i];
            continue;
        }
        if (i + 2 < picture.size() && picture[i + 2] == '#')
            out += number;
        i += 2;
    }
    return out;
}

std::string FormatDate(std::string_view yyyymmdd)
{
    if (yyyymmdd.size() != 8 || !std::ranges::all_of(yyyymmdd, IsDigit))
        return {};
    const auto number = [&](size_t at, size_t n) {
        int value = 0;
        for (size_t i = at; i < at + n; ++i)
            value = value * 10 + (yyyymmdd[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table of days. "20000229" passes, "19000229" does
    // not.
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        day > kDays[month - 1] + (month == 2 && IsLeapYear(year)))
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
    return text;
}

std::string EscapeMemo(std::string_view memo)
{
    std::string out;
    bool changed = false;
    for (size_t i = 0; i < memo.size(); ++i) {
        const char c = memo[i];
        // A line feed must follow, so a lone carriage return is copied unmarked. The cast lets
        // 0x8D match where char is signed; either form is written out as a plain CR LF.
        const bool lineBreak = (c == '\r' || c == char(0x8D)) && i + 1 < memo.size() && memo[i + 1] == '\n';
        if (c == '\t' || lineBreak) {
            out += kEscape;
            changed = true;
        }
        if (lineBreak) {
            out += "\r\n";
            ++i;
        } else {
            out += c;
        }
    }
    return changed ? out : std::string();
}

}  // namespace mergerules
