// The allocation hooks through which objects are allocated and freed, the
// small root class cObjectBase, and guarded allocation.
//
// Unwinding already destroys exactly the fully constructed parts of an
// object whose constructor throws. What is left to this file is the
// storage: a heap object of a class derived from cObjectBase is allocated
// through the allocation hook and freed through the free hook, also when
// its constructor throws. A cAllocGuard does the same for a block that an
// object is being built in:
//
//     cAllocGuard guard;
//     void* block = GuardedNew(sizeof(cThing), guard);   // none: no memory
//     auto* thing = new (block) cThing(...);             // may throw: the guard frees the block
//     guard.Release();                                   // the block is the object's now
//
// GuardedNew<T>(arguments) is that shape in one call.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

// Answers none when no memory is left; the framework installs one that
// throws its out-of-memory exception instead.
using cAllocHook = void* (*)(std::size_t size);
using cFreeHook = void (*)(void* block);

// The hooks are common to every task. Until they are installed, blocks come
// from the C library. Each answers the hook it installed.
cAllocHook SetAllocHook(cAllocHook hook);
cFreeHook SetFreeHook(cFreeHook hook);

void* MemAlloc(std::size_t size);
void MemFree(void* block);

// Root of small helper classes: only a virtual destructor, with storage
// through the hooks.
class cObjectBase {
public:
    virtual ~cObjectBase() = default;

    // Throws std::bad_alloc when the allocation hook answers none.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
};

// Owns a block until Release; a block still held when the guard dies (the
// object built in it did not finish) is freed.
class cAllocGuard : public cObjectBase {
public:
    cAllocGuard() = default;
    ~cAllocGuard() override;
    cAllocGuard(const cAllocGuard&) = delete;
    cAllocGuard& operator=(const cAllocGuard&) = delete;
    static void* operator new(std::size_t) = delete;

    // Takes the block; answers the one it held before, which it gives up.
    void* Attach(void* block);
    // Answers the block and gives it up.
    void* Release();

private:
    void* block = nullptr;
};

// A block of `size` bytes from the allocation hook, attached to the guard;
// none, with nothing attached, when the hook answers none.
void* GuardedNew(std::size_t size, cAllocGuard& guard);

// Builds a T in a guarded block; none when the allocation hook answers none.
// The object is destroyed and freed with delete.
template <class T, class... Arguments>
T* GuardedNew(Arguments&&... arguments)
{
    static_assert(std::is_base_of_v<cObjectBase, T>, "delete must free the block through the free hook");
    static_assert(alignof(T) <= alignof(std::max_align_t));
    cAllocGuard guard;
    void* block = GuardedNew(sizeof(T), guard);
    if (!block)
        return nullptr;
    T* object = ::new (block) T(std::forward<Arguments>(arguments)...);
    guard.Release();
    return object;
}
