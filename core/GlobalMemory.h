// Guards over movable global memory by handle, for the length of a block:
// cGlobalMemory allocates a block and frees it at the end unless the caller
// took the handle out; cGlobalLock locks a block and unlocks it at the end.
// Neither can be had without its resource: a failed allocation or lock
// throws cMemoryException(0, 0), and then nothing is given back.
#pragma once

#include "platform/kssel/AllocGuard.h"
#include "platform/win/GlobalMemory.h"

#include <cstdint>

class cGlobalMemory : public cObjectBase {
public:
    cGlobalMemory(uint16_t flags, uint32_t size);
    ~cGlobalMemory() override;
    cGlobalMemory(const cGlobalMemory&) = delete;
    cGlobalMemory& operator=(const cGlobalMemory&) = delete;

    HGLOBAL GetHandle() const { return handle_; }
    // Hands the block over: answers the handle, which the guard no longer
    // frees.
    HGLOBAL Release();

private:
    HGLOBAL handle_;
};

class cGlobalLock : public cObjectBase {
public:
    explicit cGlobalLock(HGLOBAL handle);
    ~cGlobalLock() override;
    cGlobalLock(const cGlobalLock&) = delete;
    cGlobalLock& operator=(const cGlobalLock&) = delete;

    HGLOBAL GetHandle() const { return handle_; }
    // The block's bytes while the guard lives.
    void* GetPointer() const { return pointer_; }

private:
    HGLOBAL handle_;
    void* pointer_;
};
