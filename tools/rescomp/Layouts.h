// The program's fixed binary records, written from readable statements.
//
//   10000 COMMANDMENU                        type 300: menu item records
//   BEGIN
//       POPUP "&File", GROUP 0x2000          [, command] [, GROUP g] [, KEY k]
//       BEGIN
//           MENUITEM "&Open...", 0x0101, KEY Ctrl+O   [, GROUP g]
//           MENUITEM SEPARATOR
//       END
//   END
// Each item is one record {level, group, command, key flags, virtual key,
// text length, text}; the level is the nesting depth (1 for the menu bar),
// the group is inherited from the enclosing POPUP unless given, and a zero
// level ends the list. A popup's command is 0 unless given (0xFFFF: not
// shown itself). Keys: Ctrl, Alt and Shift joined by "+" to a letter, a
// digit, F1 to F24 or one of Back Tab Enter Esc Space PgUp PgDn End Home
// Left Up Right Down Ins Del.
//
//   200 TOOLLAYOUT                           type 600: tool-bar layout
//   BEGIN
//       PLACE 18502, 120, 3, 140, 0 [, SELECTED] [, DISABLED]   id, x, y, width, height
//   END
// One 12-byte record per PLACE, ended by the id 0xFFFF.
//
//   100 DEFAULTS                             type 40000: the 628-byte defaults record
//   BEGIN
//       NetworkID "" ... ShowRulers 1        every field once, by its name
//   END
//
//   128 COLOURLIST   BEGIN COLOUR 255, 0, 0 ... END     type 1024: count, then r, g, b words
//                    (components 0 to 255, stored on the 0 to 65535 scale as v * 257)
//   128 PATTERNLIST  BEGIN PATTERN 2 ... END            type 1025: count, then pattern ids
//   201 NAMELIST     BEGIN NAME "text" ... END          type 1100: u32 count, then NUL-terminated names
//
//   120 ACCELERATORS                         type 9: the keys of a kind of view
//   BEGIN
//       KEY F9, 0x290B                       key (as in menus), command
//   END
// A count, then {key flags, virtual key, command} words per key; a key given
// twice is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class cScript;

// Each reads the statement's block (the keyword already read) and answers
// the resource's bytes.
std::vector<uint8_t> ParseCommandMenu(cScript& script);
std::vector<uint8_t> ParseToolLayout(cScript& script);
std::vector<uint8_t> ParseDefaults(cScript& script);
std::vector<uint8_t> ParseColourList(cScript& script);
std::vector<uint8_t> ParsePatternList(cScript& script);
std::vector<uint8_t> ParseNameList(cScript& script);
std::vector<uint8_t> ParseAccelerators(cScript& script);

// The size of the defaults record.
inline constexpr size_t kDefaultsRecordSize = 628;
