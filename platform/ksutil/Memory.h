// Memory services of the utility library: plain and global blocks, and the
// out-of-memory callback that lets the program free reserves before an
// allocation is given up.
#pragma once

#include <cstdint>

// The program's out-of-memory callback; answers nonzero when it freed memory
// and the allocation is worth trying again. Both arguments are unused.
using UtilMemoryCallback = uint16_t (*)(uint16_t, uint16_t);

void* UtilAlloc(uint32_t size);
void UtilFree(void* block);
// Global blocks start zeroed; a reallocation keeps the old bytes and zeroes
// the new tail. Both answer none when memory stays short after the callback.
void* UtilGlobalAlloc(uint32_t size);
void* UtilGlobalRealloc(void* block, uint32_t size);

void UtilSetMemoryCallback(UtilMemoryCallback callback);
void UtilClearMemoryCallback(UtilMemoryCallback callback);

// Test seam: makes the next `count` allocations fail as if memory were short.
void UtilFailNextAllocations(int count);
