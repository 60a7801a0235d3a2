// The handle table: handles count up from 1 and are never reused while the
// process runs, so a stale handle finds nothing instead of another block.
#include "platform/win/GlobalMemory.h"

#include "platform/kssclutl/GlobalBlock.h"

#include <cstring>
#include <map>
#include <memory>

namespace {

struct Table {
    std::map<HGLOBAL, std::unique_ptr<cGlobalBlock>> blocks;
    HGLOBAL next = 1;
};

Table& table()
{
    static Table t;
    return t;
}

cGlobalBlock* Find(HGLOBAL handle)
{
    auto it = table().blocks.find(handle);
    return it == table().blocks.end() ? nullptr : it->second.get();
}

}  // namespace

HGLOBAL GlobalAlloc(uint16_t, uint32_t size)
{
    auto block = std::make_unique<cGlobalBlock>();
    if (!block->Allocate(size == 0 ? 1 : size))
        return 0;
    const HGLOBAL handle = table().next++;
    table().blocks.emplace(handle, std::move(block));
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, uint32_t size, uint16_t)
{
    cGlobalBlock* block = Find(handle);
    return block && block->Resize(size == 0 ? 1 : size) ? handle : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    return table().blocks.erase(handle) ? 0 : handle;
}

void* GlobalLock(HGLOBAL handle)
{
    cGlobalBlock* block = Find(handle);
    return block ? block->Lock() : nullptr;
}

uint16_t GlobalUnlock(HGLOBAL handle)
{
    cGlobalBlock* block = Find(handle);
    if (!block || block->GetLockCount() == 0)
        return 0;
    block->Unlock();
    return block->GetLockCount() > 0 ? 1 : 0;
}

uint32_t GlobalSize(HGLOBAL handle)
{
    cGlobalBlock* block = Find(handle);
    return block ? block->GetSize() : 0;
}

void hmemcpy(void* destination, const void* source, size_t count)
{
    if (count > 0)
        std::memmove(destination, source, count);
}
