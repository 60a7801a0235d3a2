// Texts shown in menus and on buttons as they are: '&' would otherwise mark
// the next character as the mnemonic.
#pragma once

#include "platform/kssclutl/String.h"

// The text with every '&' doubled.
cString DoubledAmpersands(const cString& text);
