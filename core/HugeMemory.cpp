// One flat address space: the blocks have no segments to cross.
#include "core/HugeMemory.h"

#include <cstring>

void HugeMemMove(void* destination, const void* source, int32_t count)
{
    if (count > 0)
        std::memmove(destination, source, size_t(count));
}

void HugeMemSet(void* destination, uint8_t value, int32_t count)
{
    if (count > 0)
        std::memset(destination, value, size_t(count));
}

// A forward copy; overlapping blocks are moved as HugeMemMove moves them.
void HugeMemCopy(void* destination, const void* source, int32_t count)
{
    HugeMemMove(destination, source, count);
}
