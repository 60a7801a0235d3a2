// The token reader's keyword table. Destinations have the numbers the
// text filters skip; the numbers are fixed once given.
#include "platform/wordproc/RtfKeywords.h"

#include <algorithm>
#include <array>

namespace {

// Maps RTF words to their fixed numbers and back through one constant table, which also marks the
// destinations. Lookup by name is a binary search that relies on the rows being in name order,
// while lookup by number scans the rows. The reader asks for a number with each word or symbol it
// cuts, and the two lookups by number share one helper. A new row goes in at its sorted place with
// a number no other row has, and never with 0, which stands for an unknown word.
constexpr std::array kKeywords = std::to_array<cRtfKeyword>({
    {"'", RtfWord::kHexCharacter, false},
    {"*", RtfWord::kIgnorable, false},
    {"-", RtfWord::kOptionalHyphen, false},
    {"\\", RtfWord::kBackslash, false},
    {"_", RtfWord::kNonBreakingHyphen, false},
    {"ansi", 11, false},
    {"ansicpg", 12, false},
    {"author", 2, true},
    {"b", 13, false},
    {"bin", RtfWord::kBin, false},
    {"bkmkend", 282, true},
    {"bkmkstart", 271, true},
    {"bullet", 14, false},
    {"buptim", 4, true},
    {"cell", 15, false},
    {"cf", 16, false},
    {"colortbl", 5, true},
    {"comment", 7, true},
    {"creatim", 8, true},
    {"datastore", 498, true},
    {"deff", 17, false},
    {"doccomm", 9, true},
    {"emdash", 18, false},
    {"endash", 19, false},
    {"f", 21, false},
    {"filetbl", 451, true},
    {"fldinst", 234, true},
    {"fonttbl", 46, true},
    {"footer", 50, true},
    {"footerf", 58, true},
    {"footerl", 70, true},
    {"footerr", 73, true},
    {"footnote", 76, true},
    {"fs", 22, false},
    {"ftncn", 80, true},
    {"ftnsep", 81, true},
    {"ftnsepc", 82, true},
    {"generator", 436, true},
    {"header", 83, true},
    {"headerf", 84, true},
    {"headerl", 85, true},
    {"headerr", 86, true},
    {"i", 23, false},
    {"info", 87, true},
    {"keywords", 95, true},
    {"latentstyles", 461, true},
    {"ldblquote", 24, false},
    {"li", 25, false},
    {"line", RtfWord::kLine, false},
    {"listoverridetable", 419, true},
    {"listtable", 408, true},
    {"lquote", 26, false},
    {"mac", 27, false},
    {"nextfile", 400, true},
    {"nonshppict", 458, true},
    {"objclass", 243, true},
    {"objdata", 240, true},
    {"object", 236, true},
    {"objname", 262, true},
    {"operator", 97, true},
    {"page", 28, false},
    {"par", RtfWord::kPar, false},
    {"pard", 29, false},
    {"pc", 30, false},
    {"pca", 31, false},
    {"pict", 98, true},
    {"plain", 32, false},
    {"pntext", 452, true},
    {"pntxta", 453, true},
    {"pntxtb", 454, true},
    {"printim", 106, true},
    {"private", 107, true},
    {"qc", 33, false},
    {"ql", 34, false},
    {"qr", 35, false},
    {"rdblquote", 36, false},
    {"revtbl", 407, true},
    {"revtim", 108, true},
    {"ri", 37, false},
    {"row", 38, false},
    {"rquote", 39, false},
    {"rsidtbl", 499, true},
    {"rtf", 40, false},
    {"rxe", 109, true},
    {"sect", 41, false},
    {"shp", 455, true},
    {"shppict", 456, true},
    {"stylesheet", 110, true},
    {"subject", 115, true},
    {"tab", RtfWord::kTab, false},
    {"tc", 120, true},
    {"template", 405, true},
    {"themedata", 460, true},
    {"title", 142, true},
    {"txe", 180, true},
    {"u", 42, false},
    {"uc", 43, false},
    {"ul", 44, false},
    {"ulnone", 45, false},
    {"userprops", 500, true},
    {"xe", 214, true},
    {"xmlnstbl", 459, true},
    {"{", RtfWord::kOpenBrace, false},
    {"}", RtfWord::kCloseBrace, false},
    {"~", RtfWord::kNonBreakingSpace, false},
});

static_assert(std::ranges::is_sorted(kKeywords, {}, &cRtfKeyword::name), "the table is sorted by name");

const cRtfKeyword* ByNumber(uint16_t number)
{
    // The rows are ordered by name, so a number can only be found by a scan. No row has the number
    // 0, so kRtfUnknownWord gives null here, an empty name and no destination.
    const auto found = std::ranges::find(kKeywords, number, &cRtfKeyword::number);
    return found == kKeywords.end() ? nullptr : &*found;
}

}  // namespace

uint16_t RtfKeywordNumber(std::string_view name)
{
    // The search lands on the first row not less than the name, so the names must still be
    // compared: "pa" lands on "page" and answers kRtfUnknownWord. Case matters too, so "PAR" is
    // unknown.
    const auto found = std::ranges::lower_bound(kKeywords, name, {}, &cRtfKeyword::name);
    return found != kKeywords.end() && found->name == name ? found->number : kRtfUnknownWord;
}

std::string_view RtfKeywordName(uint16_t number)
{
    // The view points at a string literal of the table and stays valid for the whole run.
    const cRtfKeyword* keyword = ByNumber(number);
    return keyword ? keyword->name : std::string_view();
}

bool RtfIsDestination(uint16_t number)
{
    const cRtfKeyword* keyword = ByNumber(number);
    return keyword && keyword->destination;
}
