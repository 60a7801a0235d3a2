// The lists of the printing dialogs: a printer's paper sizes and bins
// shown by the program's own names, the current code selected; and the
// destinations (the system's printers, then the PDF file).
#pragma once

#include "platform/ksscl/PrintSetup.h"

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

// Fills list `list` with the destinations there are, by the names the user
// sees, selects `current` (else the first) and answers them by row.
std::vector<cPrinterDescription> FillDestinationList(cBaseDialog& dialog, uint16_t list, const cString& current);
// The destination of the row selected; false when none is.
bool ChosenDestination(cBaseDialog& dialog, uint16_t list, const std::vector<cPrinterDescription>& shown,
                       cPrinterDescription& chosen);
// The setup goes to the destination; a paper it offers too is kept.
void TakeDestination(cPrintSetup& setup, const cPrinterDescription& destination);
