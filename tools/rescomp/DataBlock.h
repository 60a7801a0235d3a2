// Raw data resources (RCDATA and custom types), written byte for byte from
// readable elements:
//
//   500 RCDATA SIZE 976            SIZE pads with zeros and refuses more bytes
//   BEGIN
//       "text"                     its bytes, no terminator
//       1, 0x20, 'A'               16-bit words (32-bit with an L suffix)
//       BYTE 5, 0                  bytes; WORD and DWORD likewise
//       CSTRING "Unknown"          NUL-terminated texts
//       PSTRING "YES", "1"         texts after a length byte
//       TABLE 256 [IDENTITY | COMPLETE]
//       BEGIN
//           'a'..'z' = 'A'..'Z'    entries, one by one or as ranges
//           0x80 = 0x87
//           SEQUENCE 0x21          ascending values from 0x21:
//           BEGIN
//               '!' '"' 0xAD         one value each
//               ('A' 'a') 0xB5       a parenthesised group shares one value
//           END
//       END
//       VOCABULARY BEGIN "B" "K" ... END
//   END
//
// A TABLE starts as zeros, or as each entry's own index with IDENTITY; later
// assignments replace earlier ones. With COMPLETE every entry must be given
// exactly once. VOCABULARY writes the word block's size and word count
// (16-bit each), the block (a 0 byte, then the words NUL-terminated in the
// order given, word n being the n-th) and an index of {offset in the block,
// word number} pairs sorted by the words' bytes, for binary search.
#pragma once

#include <cstdint>
#include <vector>

class cScript;

// Reads [SIZE n] and the block, answering the bytes.
std::vector<uint8_t> ParseDataBlock(cScript& script);
