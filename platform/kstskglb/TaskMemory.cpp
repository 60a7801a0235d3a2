// Thin forwarders to the utility library's global blocks.
#include "platform/kstskglb/TaskMemory.h"

#include "platform/ksutil/Memory.h"

#include <cstring>

void* TaskAlloc(uint32_t size)
{
    return UtilGlobalAlloc(size);
}

void* TaskRealloc(void* block, uint32_t size)
{
    return UtilGlobalRealloc(block, size);
}

void TaskFree(void* block)
{
    if (block)
        UtilFree(block);
}

void TaskMemCopy(const void* source, void* destination, uint32_t count)
{
    // memmove takes the destination first, the reverse of this function's order, and copes with
    // overlapping ranges, which memcpy does not.
    std::memmove(destination, source, count);
}
