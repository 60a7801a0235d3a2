// The lists of paper sizes and bins in the printing dialogs: a printer's
// codes shown by the program's own names, the current code selected.
#pragma once

#include <cstdint>
#include <vector>

class cBaseDialog;

// Fills list `list` of the dialog with the names of `codes` from the names
// group (codes without a name are left out, so `shown` answers the codes
// by row), selects `current` (else the first row) and disables an empty
// list.
void FillCodeList(cBaseDialog& dialog, uint16_t list, const std::vector<uint16_t>& codes, int16_t namesGroup,
                  uint16_t current, std::vector<uint16_t>& shown);
// The code of the row selected, or `none`.
uint16_t ChosenCode(cBaseDialog& dialog, uint16_t list, const std::vector<uint16_t>& shown, uint16_t none);
