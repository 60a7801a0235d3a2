// The designers' view options, one word for every designer of the program:
// option A (the fields' programs as the view text, word 3 or 4) and option
// B (the fields' tab-order boxes, word 2 or 4); 0 has both off. Display
// fields read the word as the document's field content mode.
#pragma once

#include <cstdint>

uint16_t& DesignViewState();

bool IsProgramViewOn(uint16_t word);
bool IsTabOrderViewOn(uint16_t word);
// The word with the option switched; switching an option to the state it
// has changes nothing.
uint16_t WithProgramView(uint16_t word, bool on);
uint16_t WithTabOrderView(uint16_t word, bool on);
