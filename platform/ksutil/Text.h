// Character services of the utility library over the program's 8-bit text,
// which is Windows-1252: case rules, character classes, text compare, word
// search, and the conversion to and from UTF-8 at the system's boundary
// (file names, the locale).
#pragma once

#include <cstdint>
#include <string>

// Character classes for UtilIsCharClass; a mask may combine several, and a
// character belongs to the mask when it belongs to any of them. Every number
// alphabet includes the digits, so that a field restricted to one still takes
// its digits.
enum : uint32_t {
    kCharDateTime = 0x0008,        // digits, date and time separators, blank, am/pm letters
    kCharInteger = 0x0040,         // digits and signs
    kCharReal = 0x0080,            // digits, signs, decimal separator, exponent letter
    kCharGroupedInteger = 0x0100,  // digits, minus, thousands separator
    kCharGroupedReal = 0x0200,     // digits, minus, decimal and thousands separators
    kCharLetter = 0x0400,
    kCharDigit = 0x0800,
    kCharLetterOrDigit = kCharLetter | kCharDigit,
};

// Nonzero when the character belongs to one of the classes of the mask. The
// separators are the current international settings'.
uint16_t UtilIsCharClass(uint8_t character, uint32_t mask);
bool UtilIsLetter(uint8_t character);
bool UtilIsDigit(uint8_t character);

uint8_t UtilToUpper(uint8_t character);
uint8_t UtilToLower(uint8_t character);

// Compares two texts of the given lengths (-1: up to the terminating zero).
// Mode 0 compares exactly, mode 1 ignores case. Answers 0 when equal, below 0
// when a sorts first, above 0 when b does.
enum : uint16_t { kCompareExact = 0, kCompareIgnoreCase = 1 };
int16_t UtilCompareText(const char* a, const char* b, int32_t lengthA, int32_t lengthB, uint16_t mode);

// Words are runs of letters and digits.
bool UtilIsWordChar(uint8_t character);
// The start of the next word after `from`, or -1 when no word follows.
int32_t UtilFindWordForward(const char* text, int32_t length, int32_t from);
// The start of the word before `from` (or the word `from` is inside), or -1
// when there is none.
int32_t UtilFindWordBack(const char* text, int32_t length, int32_t from);

// One Windows-1252 character as Unicode, and back; false when the page has
// no such character.
char32_t UtilAnsiToUnicode(uint8_t c);
bool UtilUnicodeToAnsi(char32_t u, uint8_t& c);

// Windows-1252 to UTF-8 and back. A character that Windows-1252 lacks
// becomes '?'; a malformed UTF-8 byte is taken as Windows-1252.
std::string UtilAnsiToUtf8(const std::string& text);
// `whole`, when given, is set false when some character became '?'.
std::string UtilUtf8ToAnsi(const std::string& text, bool* whole = nullptr);
