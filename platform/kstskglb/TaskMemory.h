// Memory wrappers of the per-task libraries: the exception library makes,
// grows and frees its per-task blocks through these, over the utility
// library's global blocks.
//
// They add no checks: a failed allocation answers none, as the utility
// library does, and callers that need the block test it.
#pragma once

#include <cstdint>

// A new block of `size` bytes, zeroed; none when memory is short.
void* TaskAlloc(uint32_t size);
// Resizes a block (it may move; the grown tail is zeroed); none when memory
// is short, and the old block is then untouched.
void* TaskRealloc(void* block, uint32_t size);
// Frees a block; none is ignored.
void TaskFree(void* block);
// Copies `count` bytes from `source` to `destination`.
void TaskMemCopy(const void* source, void* destination, uint32_t count);
