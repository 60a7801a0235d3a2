// Copies and fills of blocks of any size, with 32-bit signed byte counts: a
// count of 0 or below does nothing.
#pragma once

#include <cstdint>

// Overlapping blocks are moved without smearing.
void HugeMemMove(void* destination, const void* source, int32_t count);
void HugeMemSet(void* destination, uint8_t value, int32_t count);
void HugeMemCopy(void* destination, const void* source, int32_t count);
