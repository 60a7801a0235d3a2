// System colours (COLOR_ numbers) as COLORREF values, red in bits 0-7.
#pragma once

#include <cstdint>

uint32_t GetSysColor(uint16_t index);
