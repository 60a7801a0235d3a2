// The hooks are atomic because tasks are threads here and share them. Until
// the framework installs its own they take the utility library's blocks, so
// that every object is freed by the allocator that made it whichever hook was
// current then.
#include "platform/kssel/AllocGuard.h"

#include "platform/kstskglb/TaskMemory.h"

#include <atomic>
#include <cstdint>

namespace {

void* LibraryAlloc(std::size_t size)
{
    return size > UINT32_MAX ? nullptr : TaskAlloc(uint32_t(size));
}

void LibraryFree(void* block)
{
    TaskFree(block);
}

std::atomic<cAllocHook> allocHook{LibraryAlloc};
std::atomic<cFreeHook> freeHook{LibraryFree};

}  // namespace

cAllocHook SetAllocHook(cAllocHook hook)
{
    allocHook = hook;
    return hook;
}

cFreeHook SetFreeHook(cFreeHook hook)
{
    freeHook = hook;
    return hook;
}

void* MemAlloc(std::size_t size)
{
    return allocHook.load()(size);
}

void MemFree(void* block)
{
    freeHook.load()(block);
}

void* cObjectBase::operator new(std::size_t size)
{
    if (void* block = MemAlloc(size))
        return block;
    throw std::bad_alloc();
}

void cObjectBase::operator delete(void* block) noexcept
{
    MemFree(block);
}

cAllocGuard::~cAllocGuard()
{
    if (block)
        MemFree(block);
}

void* cAllocGuard::Attach(void* newBlock)
{
    return std::exchange(block, newBlock);
}

void* cAllocGuard::Release()
{
    return std::exchange(block, nullptr);
}

void* GuardedNew(std::size_t size, cAllocGuard& guard)
{
    void* block = MemAlloc(size);
    if (block)
        guard.Attach(block);
    return block;
}
