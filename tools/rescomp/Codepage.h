// Source files are UTF-8; the texts of a resource library are Windows-1252.
#pragma once

#include <string>

// Appends the Windows-1252 byte of a Unicode code point; false when the
// code page has no such character.
bool AppendWindows1252(char32_t codePoint, std::string& out);

// Decodes one UTF-8 sequence at `pos` and advances past it; false when the
// bytes there are not valid UTF-8.
bool DecodeUtf8(const std::string& text, size_t& pos, char32_t& codePoint);
