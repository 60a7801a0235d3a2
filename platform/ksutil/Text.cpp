// Windows-1252 is Latin-1 but for 0x80 to 0x9F, where it places the euro,
// typographic quotes and a few letters (S, Z and OE with caron or ligature,
// Y with diaeresis). The case rules and the letter class follow that page.
#include "platform/ksutil/Text.h"

#include "platform/ksutil/IntlSettings.h"

#include <array>
#include <cstring>

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to themselves
// (C1 controls), so every byte round-trips.
constexpr std::array<char32_t, 32> kAnsiHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsLowerLatin1(uint8_t c)
{
    return (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

bool IsUpperLatin1(uint8_t c)
{
    return (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool InText(uint8_t c, const UtilIntlText& text)
{
    return c != 0 && std::memchr(text.text, c, text.length) != nullptr;
}

bool InDayHalfTexts(uint8_t c, const UtilTimeFormat& time)
{
    const uint8_t upper = UtilToUpper(c);
    for (const UtilIntlText* text : {&time.amText, &time.pmText})
        for (uint16_t i = 0; i < text->length; ++i)
            if (UtilToUpper(uint8_t(text->text[i])) == upper)
                return true;
    return false;
}

bool InClass(uint8_t c, uint32_t charClass, const UtilIntlSettings& intl)
{
    const bool digit = UtilIsDigit(c);
    const bool sign = c == '+' || c == '-';
    const bool decimal = InText(c, intl.number.decimalSeparator);
    const bool thousands = InText(c, intl.number.thousandsSeparator);
    switch (charClass) {
    case kCharDateTime:
        return digit || c == ' ' || InText(c, intl.date.separator) || InText(c, intl.time.separator) ||
               InDayHalfTexts(c, intl.time);
    case kCharInteger:
        return digit || sign;
    case kCharReal:
        return digit || sign || decimal || c == 'E' || c == 'e';
    case kCharGroupedInteger:
        return digit || c == '-' || thousands;
    case kCharGroupedReal:
        return digit || c == '-' || decimal || thousands;
    case kCharLetter:
        return UtilIsLetter(c);
    case kCharDigit:
        return digit;
    default:
        return false;
    }
}

int32_t Measure(const char* text, int32_t length)
{
    if (!text)
        return 0;
    return length < 0 ? int32_t(std::strlen(text)) : length;
}

void AppendUtf8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; answers its length, 0 when malformed.
size_t DecodeUtf8(const std::string& s, size_t i, char32_t& u)
{
    const auto byte = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t lead = byte(i);
    size_t count = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        count = 2, u = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        count = 3, u = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        count = 4, u = lead & 0x07;
    else
        return 0;
    if (i + count > s.size())
        return 0;
    for (size_t k = 1; k < count; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        u = (u << 6) | (byte(i + k) & 0x3F);
    }
    return count;
}

}  // namespace

bool UtilIsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

bool UtilIsLetter(uint8_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB5: case 0xBA:
        return true;
    default:
        return (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    }
}

uint8_t UtilToUpper(uint8_t c)
{
    if (c >= 'a' && c <= 'z')
        return uint8_t(c - 0x20);
    if (IsLowerLatin1(c))
        return uint8_t(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
    }
}

uint8_t UtilToLower(uint8_t c)
{
    if (c >= 'A' && c <= 'Z')
        return uint8_t(c + 0x20);
    if (IsUpperLatin1(c))
        return uint8_t(c + 0x20);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

uint16_t UtilIsCharClass(uint8_t character, uint32_t mask)
{
    const UtilIntlSettings& intl = *UtilGetIntlSettings();
    for (uint32_t bit = 1; bit != 0 && bit <= mask; bit <<= 1)
        if ((mask & bit) && InClass(character, bit, intl))
            return 1;
    return 0;
}

int16_t UtilCompareText(const char* a, const char* b, int32_t lengthA, int32_t lengthB, uint16_t mode)
{
    lengthA = Measure(a, lengthA);
    lengthB = Measure(b, lengthB);
    const int32_t common = lengthA < lengthB ? lengthA : lengthB;
    for (int32_t i = 0; i < common; ++i) {
        uint8_t ca = uint8_t(a[i]);
        uint8_t cb = uint8_t(b[i]);
        if (mode == kCompareIgnoreCase) {
            ca = UtilToUpper(ca);
            cb = UtilToUpper(cb);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

bool UtilIsWordChar(uint8_t c)
{
    return UtilIsLetter(c) || UtilIsDigit(c);
}

int32_t UtilFindWordForward(const char* text, int32_t length, int32_t from)
{
    length = Measure(text, length);
    int32_t i = from < 0 ? 0 : from;
    while (i < length && UtilIsWordChar(uint8_t(text[i])))
        ++i;
    while (i < length && !UtilIsWordChar(uint8_t(text[i])))
        ++i;
    return i < length ? i : -1;
}

int32_t UtilFindWordBack(const char* text, int32_t length, int32_t from)
{
    length = Measure(text, length);
    int32_t i = (from > length ? length : from) - 1;
    while (i >= 0 && !UtilIsWordChar(uint8_t(text[i])))
        --i;
    if (i < 0)
        return -1;
    while (i > 0 && UtilIsWordChar(uint8_t(text[i - 1])))
        --i;
    return i;
}

std::string UtilAnsiToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const uint8_t c = uint8_t(ch);
        AppendUtf8(out, UtilAnsiToUnicode(c));
    }
    return out;
}

std::string UtilUtf8ToAnsi(const std::string& text, bool* whole)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t u = 0;
        const size_t n = uint8_t(text[i]) < 0x80 ? 0 : DecodeUtf8(text, i, u);
        if (n == 0) {
            out += text[i++];
            continue;
        }
        uint8_t ansi = '?';
        if (!UtilUnicodeToAnsi(u, ansi) && whole)
            *whole = false;
        out += char(ansi);
        i += n;
    }
    return out;
}

char32_t UtilAnsiToUnicode(uint8_t c)
{
    return c >= 0x80 && c < 0xA0 ? kAnsiHigh[c - 0x80] : char32_t(c);
}

bool UtilUnicodeToAnsi(char32_t u, uint8_t& c)
{
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
        c = uint8_t(u);
        return true;
    }
    for (size_t i = 0; i < kAnsiHigh.size(); ++i)
        if (kAnsiHigh[i] == u) {
            c = uint8_t(0x80 + i);
            return true;
        }
    return false;
}
