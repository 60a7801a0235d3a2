// The texts the query room builds: numbers in decimal, and messages shown
// in the status line.
#pragma once

#include "platform/kssclutl/String.h"

#include <cstdint>
#include <string>
#include <vector>

class cEngineSession;

cString DecimalText(int64_t number);
// The message of the group in the status line, its first and second
// placeholders filled.
void ShowStatus(uint16_t message, int16_t group, const cString& first, const cString& second = cString());
void ClearStatus();
// The text in the status line.
void ShowStatus(const cString& text);

// The name of a spec that is not stored (group 6000: the unsaved, the
// owner's and the database's current spec).
std::string SpecialSpecName(uint16_t number);
// The entries of a saved-spec list, told apart by place: the unsaved spec
// and the owner's when asked for, the database's current one, then the
// saved specs of the catalog kind in order.
std::vector<std::string> SavedSpecEntries(cEngineSession& session, uint16_t kind, bool unsaved, bool own);
