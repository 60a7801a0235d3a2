/*
 * Ties GlobalAlloc to GlobalFree and GlobalLock to GlobalUnlock through constructor and
 * destructor, so leaving a block by an exception gives the resource back too.
 */
#include "core/GlobalMemory.h"

#include "platform/kssclutl/Exception.h"

#include <utility>

cGlobalMemory::cGlobalMemory(uint16_t flags, uint32_t size) : handle_(GlobalAlloc(flags, size))
{
    if (!handle_)
        throw cMemoryException(0, 0);
}

cGlobalMemory::~cGlobalMemory()
{
    if (handle_)
        GlobalFree(handle_);
}

HGLOBAL cGlobalMemory::Release()
{
    // The 0 left behind makes the destructor skip GlobalFree.
    return std::exchange(handle_, 0);
}

cGlobalLock::cGlobalLock(HGLOBAL handle) : handle_(handle), pointer_(GlobalLock(handle))
{
    if (!pointer_)
        throw cMemoryException(0, 0);
}

cGlobalLock::~cGlobalLock()
{
    GlobalUnlock(handle_);
}
