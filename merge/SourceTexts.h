// The texts of the merge over our own databases, from the library's own
// resource pack (MMKSWIN1Res.res beside the program), and its message
// boxes, each captioned with the library's caption. A text missing from the
// pack is empty.
#pragma once

#include <cstdint>
#include <string>

class cModule;

namespace mergesource {

// The library's resource pack (texts and dialog templates), or none.
const cModule* SourceModule();
std::string SourceText(uint16_t number);
// The text with its first "%s" or "%x" replaced by the argument; nothing in
// the argument is read as a format.
std::string FillText(std::string text, const std::string& argument);
// A box with the library's caption; answers the button pressed.
uint16_t ShowSourceMessage(const std::string& text, uint16_t style);

}  // namespace mergesource
