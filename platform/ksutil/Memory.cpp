// Blocks carry their size in a small header so that a reallocation can zero
// the grown tail, as global memory did.
#include "platform/ksutil/Memory.h"

#include <cstdlib>
#include <cstring>

namespace {

struct BlockHeader {
    uint32_t size;
    uint32_t padding[3];  // keeps the payload 16-byte aligned
};

UtilMemoryCallback memoryCallback = nullptr;
thread_local int failuresToInject = 0;

BlockHeader* HeaderOf(void* block)
{
    return static_cast<BlockHeader*>(block) - 1;
}

// One attempt, then, while the program's callback frees something, more.
template <typename Attempt>
void* WithCallback(Attempt attempt)
{
    for (;;) {
        void* p = nullptr;
        if (failuresToInject > 0)
            --failuresToInject;
        else
            p = attempt();
        if (p || !memoryCallback || memoryCallback(0, 0) == 0)
            return p;
    }
}

}  // namespace

void* UtilAlloc(uint32_t size)
{
    return UtilGlobalAlloc(size);
}

void UtilFree(void* block)
{
    if (block)
        std::free(HeaderOf(block));
}

void* UtilGlobalAlloc(uint32_t size)
{
    void* raw = WithCallback([size] { return std::calloc(1, sizeof(BlockHeader) + size); });
    if (!raw)
        return nullptr;
    auto* header = static_cast<BlockHeader*>(raw);
    header->size = size;
    return header + 1;
}

void* UtilGlobalRealloc(void* block, uint32_t size)
{
    if (!block)
        return UtilGlobalAlloc(size);
    BlockHeader* old = HeaderOf(block);
    const uint32_t oldSize = old->size;
    void* raw = WithCallback([old, size] { return std::realloc(old, sizeof(BlockHeader) + size); });
    if (!raw)
        return nullptr;
    auto* header = static_cast<BlockHeader*>(raw);
    if (size > oldSize)
        std::memset(reinterpret_cast<char*>(header + 1) + oldSize, 0, size - oldSize);
    header->size = size;
    return header + 1;
}

void UtilSetMemoryCallback(UtilMemoryCallback callback)
{
    memoryCallback = callback;
}

void UtilClearMemoryCallback(UtilMemoryCallback callback)
{
    if (memoryCallback == callback)
        memoryCallback = nullptr;
}

void UtilFailNextAllocations(int count)
{
    failuresToInject = count;
}
