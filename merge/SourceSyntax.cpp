// Writing and reading the spec texts of the merge over our own databases.
#include "merge/SourceSyntax.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace mergesource {

namespace {

// Turns restrictions, sort entries and dates into text and back, and cuts from a formula the part
// to be checked. RestrictionText and ReadRestriction are a pair held together by escaping: Escaped
// marks the characters that could be syntax, and FindDots steps over marked characters, so only
// unmarked dots divide values. Both need the same escape character. ReadRestriction and ReadSort
// give an empty optional for text they do not accept, while ReadDate falls back to 1/1/1. Nothing
// here keeps state between calls, so the functions may be called in any order.
bool IsPlain(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Every character but letters and digits escaped, and the first always, so
// that no value reads as an operator, a wildcard, a field or a keyword.
std::string Escaped(std::string_view value, char escape)
{
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        // With a backslash as the mark, "a..b" becomes "\a\.\.b"; the mark itself is neither
        // letter nor digit, so it is doubled.
        if (i == 0 || !IsPlain(value[i]))
            text.push_back(escape);
        text.push_back(value[i]);
    }
    return text;
}

std::string Unescaped(std::string_view text, char escape)
{
    std::string value;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == escape && i + 1 < text.size())
            ++i;
        value.push_back(text[i]);
    }
    return value;
}

// The first ".." at or after `from` that no escape makes plain.
size_t FindDots(std::string_view text, char escape, size_t from = 0)
{
    for (size_t i = from; i + 1 < text.size(); ++i) {
        // Steps over the marked character too, so in "\a\.\.b" no dots are found.
        if (text[i] == escape)
            ++i;
        else if (text[i] == '.' && text[i + 1] == '.')
            return i;
    }
    return std::string_view::npos;
}

std::string_view Skip(std::string_view text, char c)
{
    if (!text.empty() && text.front() == c)
        text.remove_prefix(1);
    return text;
}

std::optional<cSourceRestriction> Readable(cSourceRestriction restriction)
{
    // Only the first value is required: a range with an empty second value still reads.
    if (ValuesOf(restriction.type) > 0 && restriction.first.empty())
        return std::nullopt;
    return restriction;
}

std::optional<cSourceRestriction> ReadCompare(std::string_view text, char escape)
{
    const bool less = text.front() == '<';
    text.remove_prefix(1);
    const bool orEqual = !text.empty() && text.front() == '=';
    if (orEqual)
        text.remove_prefix(1);
    cSourceRestriction restriction;
    const size_t dots = FindDots(text, escape);
    if (dots != std::string_view::npos) {
        restriction.type = Restriction::kRange;
        restriction.first = Unescaped(text.substr(0, dots), escape);
        // Each sign is optional, so "..<=9" and "..9" both give "9"; a value that itself begins
        // with '<' is written with a mark in front, so the skips do not touch it.
        restriction.second = Unescaped(Skip(Skip(text.substr(dots + 2), '<'), '='), escape);
        return Readable(restriction);
    }
    if (less)
        restriction.type = orEqual ? Restriction::kLessOrEqual : Restriction::kLessThan;
    else
        restriction.type = orEqual ? Restriction::kGreaterOrEqual : Restriction::kGreaterThan;
    restriction.first = Unescaped(text, escape);
    return Readable(restriction);
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool SameWord(std::string_view a, std::string_view b)
{
    return Upper(a) == Upper(b);
}

}  // namespace

std::vector<Restriction> OfferedRestrictions(uint16_t fieldType)
{
    // The types offered are the first `count` enumerators, so the order of Restriction matters: 8
    // leaves out kContains, 3 ends at kEquals, and field types not named here get the two
    // emptiness tests.
    int count = 2;
    if (fieldType == 16)
        count = kRestrictionCount;
    else if (fieldType == 1 || fieldType == 2 || fieldType == 4)
        count = 8;
    else if (fieldType == 64)
        count = 3;
    std::vector<Restriction> offered;
    for (int type = 0; type < count; ++type)
        offered.push_back(static_cast<Restriction>(type));
    return offered;
}

int ValuesOf(Restriction type)
{
    if (type == Restriction::kIsEmpty || type == Restriction::kIsNotEmpty)
        return 0;
    return type == Restriction::kRange ? 2 : 1;
}

std::string RestrictionText(const cSourceRestriction& restriction, char escape)
{
    const std::string first = Escaped(restriction.first, escape);
    switch (restriction.type) {
    case Restriction::kIsEmpty:
        return "=";
    case Restriction::kIsNotEmpty:
        return "/=";
    case Restriction::kEquals:
        return first;
    case Restriction::kLessThan:
        return "<" + first;
    case Restriction::kGreaterThan:
        return ">" + first;
    case Restriction::kLessOrEqual:
        return "<=" + first;
    case Restriction::kGreaterOrEqual:
        return ">=" + first;
    case Restriction::kRange:
        // Values 5 and 9 give ">=\5..<=\9" with a backslash as the mark; the dots between stay
        // unmarked so that FindDots can split there.
        return ">=" + first + "..<=" + Escaped(restriction.second, escape);
    case Restriction::kContains:
        return ".." + first + "..";
    }
    return {};
}

std::optional<cSourceRestriction> ReadRestriction(std::string_view text, char escape)
{
    if (text.empty())
        return std::nullopt;
    cSourceRestriction restriction;
    if (text.starts_with("..")) {
        // The search starts past the opening dots: in "..abc.." it stops at 5, and the 3
        // characters from 2 are the value.
        const size_t end = FindDots(text, escape, 2);
        if (end == std::string_view::npos)
            return std::nullopt;
        restriction.type = Restriction::kContains;
        restriction.first = Unescaped(text.substr(2, end - 2), escape);
        return Readable(restriction);
    }
    switch (text.front()) {
    case '.':
        return std::nullopt;
    case '/':
        restriction.type = Restriction::kIsNotEmpty;
        return restriction;
    case '=':
        restriction.type = Restriction::kIsEmpty;
        return restriction;
    case '<':
    case '>':
        return ReadCompare(text, escape);
    default:
        restriction.type = Restriction::kEquals;
        restriction.first = Unescaped(text, escape);
        return Readable(restriction);
    }
}

std::string SortText(uint8_t level, bool descending)
{
    // Built from a character list because the middle byte is zero, which would end a C string; the
    // result is 3 bytes long, the least that ReadSort accepts.
    return std::string{static_cast<char>(level), '\0', descending ? 'D' : 'A'};
}

std::optional<cSortEntry> ReadSort(std::string_view text)
{
    if (text.size() < 3 || text[0] == 0 || text[1] != 0 || (text[2] != 'A' && text[2] != 'D'))
        return std::nullopt;
    return cSortEntry{static_cast<uint8_t>(text[0]), text[2] == 'D'};
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int FullYear(int year, int thisYear)
{
    if (year >= 100)
        return year;
    const int latest = thisYear + 20;
    // With 2026 the latest year is 2046: 46 gives 2046 and stays, 47 gives 2047 and drops to 1947.
    int full = latest - latest % 100 + year;
    if (full > latest)
        full -= 100;
    return full;
}

std::string DateText(const cDayDate& date, const cDateStyle& style)
{
    if (date.year == 0 || date.month == 0 || date.day == 0)
        return {};
    const char* sep = style.separator.c_str();
    char text[64];
    if (style.order == 2)
        std::snprintf(text, sizeof text, "%4d%s%2d%s%2d", date.year, sep, date.month, sep, date.day);
    else if (style.order == 1)
        std::snprintf(text, sizeof text, "%2d%s%2d%s%4d", date.day, sep, date.month, sep, date.year);
    else
        std::snprintf(text, sizeof text, "%2d%s%2d%s%4d", date.month, sep, date.day, sep, date.year);
    return text;
}

cDayDate ReadDate(std::string_view text, const cDateStyle& style, int thisYear)
{
    const std::string_view sep = style.separator.empty() ? std::string_view("/") : style.separator;
    int parts[3] = {0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        // The last part runs to the end of the text; the first two must each be followed by a
        // separator, or the result is 1/1/1 with no century added to the year.
        const size_t end = i < 2 ? text.find(sep, at) : text.size();
        if (end == std::string_view::npos)
            return {1, 1, 1};
        // Only digits count, so blanks and signs drop out; the cap keeps a long run of digits from
        // overflowing int.
        for (char c : text.substr(at, end - at))
            if (std::isdigit(static_cast<unsigned char>(c)))
                parts[i] = std::min(parts[i] * 10 + (c - '0'), 100000);
        at = end + sep.size();
    }
    cDayDate date;
    if (style.order == 2)
        date = {parts[0], parts[1], parts[2]};
    else if (style.order == 1)
        date = {parts[2], parts[1], parts[0]};
    else
        date = {parts[2], parts[0], parts[1]};
    date.year = FullYear(date.year, thisYear);
    return date;
}

cStatement StatementOf(std::string_view formula, const cStatementWords& words)
{
    static constexpr std::string_view kWordEnds = "+-/*(% \t\n\r";
    // Text of blanks alone gives npos, which min turns into the length, so the substr is empty and
    // valid.
    const size_t start = std::min(formula.find_first_not_of(" \t\n\r"), formula.size());
    const std::string_view rest = formula.substr(start);
    const cStatement whole{std::string(rest), start};
    if (rest.starts_with('@'))
        return whole;
    const size_t wordEnd = std::min(rest.find_first_of(kWordEnds), rest.size());
    const std::string_view word = rest.substr(0, wordEnd);
    const bool quiet = SameWord(word, words.elseWord) || SameWord(word, words.endIf);
    // A formula of one word is returned whole unless it is ELSE or ENDIF, which leave nothing to
    // check.
    if (wordEnd == rest.size())
        return quiet ? cStatement{{}, start} : whole;
    if (SameWord(word, words.ifWord)) {
        // Upper-cased so that THEN is found however it is typed; the change is byte for byte, so
        // offsets still fit the formula. "  if a > 1 then b" gives " A > 1 " at offset 4; without
        // THEN the whole rest is the condition.
        std::string condition = Upper(rest.substr(wordEnd));
        const size_t then = condition.find(Upper(words.then));
        if (then != std::string::npos)
            condition.resize(then);
        return {condition, start + wordEnd};
    }
    if (quiet || SameWord(word, words.prompt) || SameWord(word, words.set))
        return {{}, start};
    return whole;
}

}  // namespace mergesource
