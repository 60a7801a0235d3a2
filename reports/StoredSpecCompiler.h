// The column specification compiler of the older stored reports: one text
// typed by the user for a field, such as "1, AS, T, H(20:Sales!Total),
// F(JR, N2)", becomes a spec code list, the flat list of 16-bit words that
// ApplySpecCodes (StoredReportReader.h) walks to fill a stored column.
//
// The list: the column number (the text's leading number of 1 to 4 digits,
// else 0), then the items in text order, then a word 0. An item is a code
// word (bits 0-13 the code, bit 14 an argument follows, bit 15 an attribute
// word follows), its attribute word when bit 15 is set, then its argument
// when bit 14 is set: a length word n and the n plain characters packed two
// to a word, low byte first, an odd n padded with 'Q'. The format item is
// the code 729 followed by one word per format code, closed by 720.
//
// Keywords are matched by prefix in the order of two fixed tables (longer
// keywords before the shorter ones they begin with); each is used once per
// text, and one member of a group (/.../) uses up the whole group. A word
// that matches no keyword is passed over one character at a time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace speccode {
inline constexpr uint16_t kAttributeFollows = 0x8000;
inline constexpr uint16_t kArgumentFollows = 0x4000;
inline constexpr uint16_t kCodeMask = 0x3FFF;
inline constexpr uint16_t kFormatEnd = 720;
inline constexpr uint16_t kHeading = 728;
inline constexpr uint16_t kFormat = 729;
inline constexpr uint8_t kPad = 'Q';
// The keyword tables as the stored reports' language defines them.
inline constexpr std::string_view kColumnKeywords =
    "DL|97AB|03DB|62MB|63YB|64MSTDL|80YSTDL|87/AS|01DS|02D|02MS|65YS|66/STL|67SAL|68SCL|69SMAXL|70SMINL|71"
    "SVARL|72SSTDL|73MTL|74MAL|75MCL|76MMAXL|77MMINL|78MVARL|79YTL|81YAL|82YCL|83YMAXL|84YMINL|85YVARL|86"
    "TL|88AL|89CL|90MAXL|91MINL|92VARL|93STDL|94HS|95SL|96/F(|x9FORMAT(|x9//H(|x8HEADING(|x8H|98/SVAR|99"
    "SSTD|:0VAR|:1STD|:2R|05SMIN|06SMAX|07MIN|08MAX|09ST|10SA|11SC|12CS|13T|14A|15C|16P|17I|18K|04";
inline constexpr std::string_view kFormatKeywords =
    ")|x0/JL|19JR|20JC|21/U|22TR|25/WC|23C|24//N0|27N1|28N2|29N3|30N4|31N5|32N6|33N7|34N|26M|35H1|58"
    "H2|59H3|60H|57T|61D20|56D19|55D18|54D17|53D16|52D15|51D14|50D13|49D12|48D11|47D10|46D9|45D8|44D7|43"
    "D6|42D5|41D4|40D3|39D2|38D1|37D|36/";
}  // namespace speccode

// Compiles one text (up to its first NUL) into the list; answers the number
// of words written, the terminating 0 included, or -1 when the list did not
// fit (its contents are then not usable).
int CompileColumnSpec(std::string_view text, std::span<uint16_t> list);
