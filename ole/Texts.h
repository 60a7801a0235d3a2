// The driver's texts, from its own resource pack (IW_OLE.res beside the
// program), and its messages. A text missing from the pack is empty.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

class cModule;

// The driver's resource pack (its texts and dialog templates), or none.
const cModule* DriverModule();
std::string DriverText(uint16_t number);
// The text with each "%s" or "%i" replaced by the next argument, in order;
// nothing in an argument is ever read as a format.
std::string FillText(std::string text, std::initializer_list<std::string> arguments);

// Shows an object library status (none for -1): text 1000 + status filled
// with the argument, or "OLE Status = %i"; the driver's caption, an error
// icon and OK.
void ShowOleError(uint16_t status, const std::string& argument = "");
// Asks a question of the driver's (Yes and No); true for Yes.
bool AskDriverQuestion(const std::string& text);
void ShowDriverError(const std::string& text);
