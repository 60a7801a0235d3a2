// The DOS code pages 437 and 850 of older files, converted to and from the
// program's Windows-1252 through Unicode; a character the target page lacks
// becomes '?'. The other pages tables name come through the C library's
// converters into Unicode.
#include "platform/ksutil/CodePage.h"

#include "platform/ksutil/Text.h"

#include <array>
#include <cstdio>
#include <iconv.h>
#include <map>

namespace {

// Unicode values of the bytes 0x80 to 0xFF, in byte order: entry i belongs to byte 0x80 + i, so
// 0x00E9 at entry 2 is byte 0x82. The order is the data; moving an entry changes the conversion
// both ways.
constexpr std::array<char32_t, 128> kOem437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Laid out as kOem437. The pages share many entries but not all: entry 0x1D is 0x00D8 here and
// 0x00A5 there.
constexpr std::array<char32_t, 128> kOem850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// One choice for the whole program, not one per thread. SetOemCodePage keeps it at 437 or 850; the
// functions that take a page argument don't look at it.
uint16_t oemCodePage = 437;

const std::array<char32_t, 128>& TableOf(uint16_t codePage)
{
    // Every number but 850 gets the 437 table, so a caller that must tell other pages apart has to
    // do so beforehand.
    return codePage == 850 ? kOem850 : kOem437;
}

bool UnicodeToOemTable(char32_t u, const std::array<char32_t, 128>& table, uint8_t& c)
{
    // ASCII is the same in both pages, which is why the tables hold the upper half only.
    if (u < 0x80) {
        c = uint8_t(u);
        return true;
    }
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == u) {
            c = uint8_t(0x80 + i);
            return true;
        }
    // c is left unwritten here, so callers may use it only after a true answer.
    return false;
}

uint8_t ToOemOn(uint8_t c, uint16_t codePage)
{
    uint8_t out;
    return UnicodeToOemTable(UtilAnsiToUnicode(c), TableOf(codePage), out) ? out : uint8_t('?');
}

uint8_t ToAnsiOn(uint8_t c, uint16_t codePage)
{
    uint8_t out;
    // The subtraction is in range because bytes below 0x80 never reach the table.
    const char32_t u = c < 0x80 ? c : TableOf(codePage)[c - 0x80];
    return UtilUnicodeToAnsi(u, out) ? out : uint8_t('?');
}

// Every byte's conversion worked out once: texts are converted a byte at a
// time, field by field, as rows come and go.
using ByteMap = std::array<uint8_t, 256>;

// The conversion is a template argument, so each direction gets its own static pair of maps. They
// are built on the first call for that direction and never change; choosing another page only
// selects the other map.
template <uint8_t (*Convert)(uint8_t, uint16_t)>
const ByteMap& MapOf(uint16_t codePage)
{
    auto make = [](uint16_t page) {
        ByteMap map{};
        for (size_t c = 0; c < map.size(); ++c)
            map[c] = Convert(uint8_t(c), page);
        return map;
    };
    static const ByteMap maps[2] = {make(437), make(850)};
    // The comparison serves as the index: 0 for 437 and for anything unexpected, 1 for 850.
    return maps[codePage == 850];
}

uint8_t ToOem(uint8_t c)
{
    return MapOf<ToOemOn>(oemCodePage)[c];
}

uint8_t ToAnsi(uint8_t c)
{
    return MapOf<ToAnsiOn>(oemCodePage)[c];
}

void ConvertBuffer(const ByteMap& map, const char* in, char* out, size_t length)
{
    // One byte gives one byte and each is read before its place is written, so in and out may be
    // the same buffer. The cast to uint8_t keeps a signed char such as 0xE9 from becoming a
    // negative index.
    for (size_t i = 0; i < length; ++i)
        out[i] = char(map[uint8_t(in[i])]);
}

template <uint8_t (*Convert)(uint8_t)>
void ConvertText(const char* in, char* out)
{
    size_t i = 0;
    for (; in[i]; ++i)
        out[i] = char(Convert(uint8_t(in[i])));
    // The loop stops on the zero without copying it. The output therefore needs room for the
    // text's length plus one.
    out[i] = 0;
}

}  // namespace

bool UnicodeToOemPage(char32_t u, uint16_t codePage, uint8_t& c)
{
    return UnicodeToOemTable(u, TableOf(codePage), c);
}

bool FitsOemPage(std::string_view text)
{
    const ByteMap& map = MapOf<ToOemOn>(oemCodePage);
    // A '?' from the map means a lost character, unless the text had a '?' there itself. With 437
    // chosen, byte 0x80 maps to '?' and the answer is false; an empty text fits.
    for (const char c : text)
        if (map[uint8_t(c)] == '?' && c != '?')
            return false;
    return true;
}

void SetOemCodePage(uint16_t codePage)
{
    oemCodePage = codePage == 850 ? 850 : 437;
}

uint16_t GetOemCodePage()
{
    return oemCodePage;
}

uint16_t GetKBCodePage()
{
    return 1252;
}

void AnsiToOem(const char* in, char* out)
{
    ConvertText<ToOem>(in, out);
}

void OemToAnsi(const char* in, char* out)
{
    ConvertText<ToAnsi>(in, out);
}

void AnsiToOemBuff(const char* in, char* out, size_t length)
{
    ConvertBuffer(MapOf<ToOemOn>(oemCodePage), in, out, length);
}

void OemToAnsiBuff(const char* in, char* out, size_t length)
{
    ConvertBuffer(MapOf<ToAnsiOn>(oemCodePage), in, out, length);
}

void OemPageToAnsiBuff(const char* in, char* out, size_t length, uint16_t codePage)
{
    ConvertBuffer(MapOf<ToAnsiOn>(codePage), in, out, length);
}

void AnsiToOemPageBuff(const char* in, char* out, size_t length, uint16_t codePage)
{
    ConvertBuffer(MapOf<ToOemOn>(codePage), in, out, length);
}

namespace {

// The C library's name of a page, or none.
std::string ConverterName(uint16_t codePage)
{
    // A name built from the number is only a candidate, such as "CP932" for 932; whether the
    // converter exists is settled by iconv_open. An empty name means there is nothing to try.
    switch (codePage) {
    case 10000: return "MACINTOSH";
    case 10006: return "MACGREEK";
    case 10007: return "MAC-CYRILLIC";
    case 10029: return "MAC-CENTRALEUROPE";
    default: return codePage >= 437 && codePage <= 1258 ? "CP" + std::to_string(codePage) : "";
    }
}

// The converters from the pages into UTF-32, each opened once, closed
// with the thread.
struct Converters {
    // Pages that could not be opened are kept too, as iconv_t(-1), so a failed page is not tried
    // again in the same thread.
    std::map<uint16_t, iconv_t> open;
    ~Converters()
    {
        for (const auto& [page, converter] : open)
            if (converter != iconv_t(-1))
                iconv_close(converter);
    }
};

iconv_t ConverterOf(uint16_t codePage)
{
    // A converter carries state from call to call, so threads must not share one; each thread
    // fills its own map.
    thread_local Converters converters;
    auto found = converters.open.find(codePage);
    if (found != converters.open.end())
        return found->second;
    const std::string name = ConverterName(codePage);
    // Naming the byte order (LE) keeps a byte order mark out of the output, which the caller reads
    // as plain groups of four bytes.
    const iconv_t converter = name.empty() ? iconv_t(-1) : iconv_open("UTF-32LE", name.c_str());
    converters.open.emplace(codePage, converter);
    return converter;
}

}  // namespace

bool IsCodePageKnown(uint16_t codePage)
{
    // The three pages handled without a converter are tested first, so asking about them opens
    // nothing. For another page the question itself opens the converter and keeps it for later.
    return codePage == 437 || codePage == 850 || codePage == 1252 || ConverterOf(codePage) != iconv_t(-1);
}

bool CodePageToAnsi(std::string& text, uint16_t codePage)
{
    if (codePage == 1252)
        return true;
    // The text goes to Unicode in full first and is rewritten only afterwards, so the unknown-page
    // return below leaves it untouched.
    std::u32string wide;
    if (codePage == 437 || codePage == 850) {
        const std::array<char32_t, 128>& table = TableOf(codePage);
        for (char c : text)
            wide.push_back(uint8_t(c) < 0x80 ? char32_t(uint8_t(c)) : table[uint8_t(c) - 0x80]);
    } else {
        const iconv_t converter = ConverterOf(codePage);
        if (converter == iconv_t(-1))
            return false;
        // This call with null buffers puts the kept converter back into its initial state;
        // otherwise a text cut short earlier could affect this one.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        std::string in = text;
        char* from = in.data();
        size_t left = in.size();
        // Room for one four-byte character per input byte; the extra four keep the buffer from
        // being empty.
        std::string out(4 * in.size() + 4, '\0');
        while (left > 0) {
            // Each pass writes from the buffer's start again, since the characters of the pass
            // before are already in wide.
            char* to = out.data();
            size_t room = out.size();
            const size_t done = iconv(converter, &from, &left, &to, &room);
            // Put together low byte first, so the result does not depend on the machine's byte
            // order: E9 00 00 00 gives 0xE9.
            for (const char* p = out.data(); p + 4 <= to; p += 4)
                wide.push_back(char32_t(uint8_t(p[0]) | uint8_t(p[1]) << 8 | uint8_t(p[2]) << 16 | uint32_t(uint8_t(p[3])) << 24));
            if (done == size_t(-1) && left > 0) {
                // A byte the page has no character for, or a character cut short.
                wide.push_back(char32_t(-1));
                // iconv stops at the offending byte without consuming it. Stepping over it by hand
                // lets the loop go on behind it and guarantees that it ends.
                ++from;
                --left;
            }
        }
    }
    bool whole = true;
    text.clear();
    for (char32_t u : wide) {
        uint8_t ansi = '?';
        // For ASCII the call is skipped and ansi keeps its '?', so the line that appends must take
        // u itself in that case.
        const bool placed = u < 0x80 || UtilUnicodeToAnsi(u, ansi);
        whole = whole && placed;
        text.push_back(u < 0x80 ? char(u) : char(placed ? ansi : '?'));
    }
    // The text now has one byte per character, so it can be shorter than before when the page uses
    // several bytes for one.
    return whole;
}
