// Movable global memory by handle, over the framework's global blocks. A
// handle stays valid until GlobalFree; 0 is no handle. hmemcpy copies
// blocks of any size.
#pragma once

#include <cstddef>
#include <cstdint>

using HGLOBAL = uint32_t;

enum : uint16_t {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GMEM_SHARE = 0x2000,
};

// Blocks always start zeroed, whatever the flags. 0 when short.
HGLOBAL GlobalAlloc(uint16_t flags, uint32_t size);
// Keeps the bytes and zeroes a grown tail; the same handle, or 0 when short
// or locked (the block then stays as it was).
HGLOBAL GlobalReAlloc(HGLOBAL handle, uint32_t size, uint16_t flags);
// 0 when done, else the handle.
HGLOBAL GlobalFree(HGLOBAL handle);
// None for an unknown handle.
void* GlobalLock(HGLOBAL handle);
// Nonzero while the block stays locked.
uint16_t GlobalUnlock(HGLOBAL handle);
uint32_t GlobalSize(HGLOBAL handle);

void hmemcpy(void* destination, const void* source, size_t count);
