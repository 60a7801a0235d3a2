// The texts the query room builds: numbers in decimal, and messages shown
// in the status line.
#pragma once

#include "platform/kssclutl/String.h"

#include <cstdint>

cString DecimalText(int64_t number);
// The message of the group in the status line, its first and second
// placeholders filled.
void ShowStatus(uint16_t message, int16_t group, const cString& first, const cString& second = cString());
void ClearStatus();
// The text in the status line.
void ShowStatus(const cString& text);
