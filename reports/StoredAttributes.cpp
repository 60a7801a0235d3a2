// Attribute escapes, width prefixes and measures of the older stored
// reports' texts. Everything reads within the text it is given: a cut escape
// ends the text, a number too large for its result is held at the limit.
#include "reports/StoredAttributes.h"

#include "core/Length.h"

#include <charconv>

namespace {

constexpr int kAttributeBits = 16;
constexpr int32_t kMostWidthUnits = 8 * kUnitsPerInch;
constexpr int32_t kMostWidthCharacters = 80;
constexpr size_t kMostWidthDigits = 2;
constexpr size_t kMostMeasureCharacters = 16;
constexpr double kCentimetresPerInch = 2.54;
constexpr int32_t kUnitsPerPoint = kUnitsPerInch / 72;
constexpr int32_t kPointsPerInch = 72;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

size_t SkipBlanks(std::string_view text, size_t at)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
    return at;
}

void AppendOffEscapes(std::string& out, uint16_t ending)
{
    for (int bit = kAttributeBits - 1; bit >= 0; --bit)
        if (ending & (1u << bit))
            out += AttributeOffEscape(bit);
}

void AppendOnEscapes(std::string& out, uint16_t beginning)
{
    for (int bit = 0; bit < kAttributeBits; ++bit)
        if (beginning & (1u << bit))
            out += AttributeOnEscape(bit);
}

// The number a text begins with, read the same whatever the locale.
double LeadingNumber(std::string_view text)
{
    size_t at = SkipBlanks(text, 0);
    if (at < text.size() && text[at] == '+')
        ++at;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    (void)end;
    return error == std::errc{} ? value : 0;
}

// A width of one part of a prefix (steps 1 to 3 of its reading), with the
// position after it and the blanks behind it.
int32_t ReadOneWidth(std::string_view text, size_t& at)
{
    const size_t start = SkipBlanks(text, at);
    if (const std::optional<cMeasure> measure = ParseMeasure(text.substr(start));
        measure && measure->units <= kMostWidthUnits) {
        at = SkipBlanks(text, start + measure->length);
        return -measure->units;
    }
    size_t digits = 0;
    int32_t value = 0;
    while (start + digits < text.size() && IsDigit(text[start + digits])) {
        if (digits < kMostWidthDigits + 1)
            value = value * 10 + (text[start + digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits > kMostWidthDigits || value < 1 || value > kMostWidthCharacters)
        return 0;
    at = SkipBlanks(text, start + digits);
    return value;
}

}  // namespace

std::string AttributeOnEscape(int bit)
{
    return {char(kAttributeEscape), char(kAttributeOn + bit)};
}

std::string AttributeOffEscape(int bit)
{
    return {char(kAttributeEscape), char(kAttributeOff + bit)};
}

std::optional<int> AttributeOnBit(uint8_t second)
{
    if (second >= kAttributeOn && second < kAttributeOn + kAttributeBits)
        return second - kAttributeOn;
    return std::nullopt;
}

std::optional<int> AttributeOffBit(uint8_t second)
{
    if (second >= kAttributeOff && second < kAttributeOff + kAttributeBits)
        return second - kAttributeOff;
    return std::nullopt;
}

AttributedText DecodeAttributedText(std::string_view escapeText)
{
    AttributedText text;
    text.reserve(escapeText.size());
    uint16_t current = 0;
    for (size_t at = 0; at < escapeText.size(); ++at) {
        const uint8_t byte = uint8_t(escapeText[at]);
        if (byte != kAttributeEscape) {
            text.push_back({char(byte), current});
            continue;
        }
        if (at + 1 == escapeText.size())
            break;
        const uint8_t second = uint8_t(escapeText[++at]);
        if (const std::optional<int> on = AttributeOnBit(second))
            current = uint16_t(current | (1u << *on));
        else if (const std::optional<int> off = AttributeOffBit(second))
            current = uint16_t(current & ~(1u << *off));
    }
    return text;
}

std::string EncodeAttributedText(const AttributedText& text)
{
    std::string out;
    uint16_t previous = 0;
    for (const cAttributedChar& c : text) {
        AppendOffEscapes(out, uint16_t(previous & ~c.attributes));
        AppendOnEscapes(out, uint16_t(c.attributes & ~previous));
        out.push_back(c.character);
        previous = c.attributes;
    }
    AppendOffEscapes(out, previous);
    return out;
}

std::string PlainText(const AttributedText& text)
{
    std::string out;
    out.reserve(text.size());
    for (const cAttributedChar& c : text)
        out.push_back(c.character);
    return out;
}

std::string StripAttributeEscapes(std::string_view escapeText, std::string_view filler)
{
    std::string out;
    for (size_t at = 0; at < escapeText.size(); ++at) {
        if (uint8_t(escapeText[at]) != kAttributeEscape) {
            out.push_back(escapeText[at]);
            continue;
        }
        if (at + 1 == escapeText.size())
            break;
        ++at;
        out.append(filler);
    }
    return out;
}

std::string NormalizeHeadingText(std::string_view escapeText)
{
    AttributedText text = DecodeAttributedText(escapeText);
    const std::string plain = PlainText(text);
    const size_t prefix = ParseWidthPrefix(plain).length;
    int separators = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool separator = text[i].character == '!' && separators < 2;
        if (separator)
            ++separators;
        if (i < prefix || separator)
            text[i].attributes = 0;
    }
    return EncodeAttributedText(text);
}

cWidthPrefix ParseWidthPrefix(std::string_view text)
{
    cWidthPrefix prefix;
    size_t at = 0;
    prefix.first = ReadOneWidth(text, at);
    if (prefix.first == 0)
        return prefix;
    if (at < text.size() && text[at] == ':') {
        at = SkipBlanks(text, at + 1);
        size_t second = at;
        if (const int32_t width = ReadOneWidth(text, second); width != 0) {
            prefix.second = width;
            at = second;
        }
    }
    prefix.length = at;
    return prefix;
}

std::optional<cMeasure> ParseMeasure(std::string_view text)
{
    std::string number;
    bool digitsRead = false;
    bool blankSeen = false;
    bool centimetres = false;
    size_t at = 0;
    for (;; ++at) {
        if (at >= text.size() || at >= kMostMeasureCharacters)
            return std::nullopt;
        const char c = text[at];
        if (IsDigit(c) || c == '.') {
            if (blankSeen)
                return std::nullopt;
            digitsRead = true;
            number.push_back(c);
        } else if (c == ' ' && digitsRead) {
            blankSeen = true;
        } else if (c == '"' && digitsRead) {
            break;
        } else if ((Upper(c) == 'I' || Upper(c) == 'C') && digitsRead) {
            const char unit = Upper(c) == 'I' ? 'N' : 'M';
            if (at + 1 >= text.size() || at + 1 >= kMostMeasureCharacters || Upper(text[at + 1]) != unit)
                return std::nullopt;
            centimetres = Upper(c) == 'C';
            ++at;
            break;
        } else {
            return std::nullopt;
        }
    }
    if (number.find('.') != number.rfind('.'))
        return std::nullopt;
    double inches = LeadingNumber(number);
    if (centimetres)
        inches /= kCentimetresPerInch;
    return cMeasure{at + 1, TruncateToLong(inches * kUnitsPerInch)};
}

int32_t MeasureTextToUnits(std::string_view text)
{
    double value = LeadingNumber(text);
    const bool centimetres = text.find_first_of("cC") != std::string_view::npos;
    if (centimetres)
        value /= kCentimetresPerInch;
    if (centimetres || text.find_first_of("\"iI") != std::string_view::npos)
        return TruncateToLong(-value * kUnitsPerInch);
    return TruncateToLong(value);
}

int32_t WidthToPoints(int32_t width, int32_t charactersPerInch)
{
    if (width < 0)
        return int32_t(-int64_t(width) / kUnitsPerPoint);
    if (width == 0 || charactersPerInch <= 0)
        return 0;
    return int32_t(int64_t(width) * kPointsPerInch / charactersPerInch);
}
