// Code pages: the program's own text is Windows-1252 ("ANSI", see
// UtilAnsiToUnicode); older files are in a DOS page ("OEM", 437 unless 850 is
// chosen). The in and out
// buffers of the conversions may be the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A Unicode character into a given DOS page (437 or 850), whichever one is
// chosen; false when that page has no such character.
bool UnicodeToOemPage(char32_t u, uint16_t codePage, uint8_t& c);

// Whether the chosen DOS page holds every character of the program's text,
// so that AnsiToOemBuff changes none of them into '?'.
bool FitsOemPage(std::string_view text);

void SetOemCodePage(uint16_t codePage);  // 437 or 850
uint16_t GetOemCodePage();
uint16_t GetKBCodePage();  // the keyboard's page: always 1252 here

// Zero-terminated texts.
void AnsiToOem(const char* in, char* out);
void OemToAnsi(const char* in, char* out);
// Counted buffers, zero bytes included.
void AnsiToOemBuff(const char* in, char* out, size_t length);
void OemToAnsiBuff(const char* in, char* out, size_t length);
// The same from and to a named DOS page (437 or 850), whichever is chosen.
void OemPageToAnsiBuff(const char* in, char* out, size_t length, uint16_t codePage);
void AnsiToOemPageBuff(const char* in, char* out, size_t length, uint16_t codePage);

// Text of a named code page (a DOS, Windows or Macintosh page, of one
// byte or more to the character) in the program's Windows-1252, in place.
// False when some character has no place there (it becomes '?'), or when
// the page is not one known (the text is left as it was).
bool CodePageToAnsi(std::string& text, uint16_t codePage);
bool IsCodePageKnown(uint16_t codePage);
