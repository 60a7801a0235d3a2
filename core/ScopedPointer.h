// Guards over a caller's pointer variable, for the length of a block: the
// object it holds is deleted (cScopedPointer, cReleasablePointer) or the
// heap block it holds is freed (cScopedBlock) when the block ends, normally
// or because an exception passes, and the variable is left null. Each guard
// binds to the variable itself, so that the caller may put an object into
// it, or take one out, while the guard lives.
#pragma once

#include "platform/kssclutl/GlobalBlock.h"
#include "platform/kssel/AllocGuard.h"

#include <cstdint>

// Deletes the object of the variable, if it holds one, when the guard ends.
template <class T>
class cScopedPointer : public cObjectBase {
public:
    // Binds to the variable and empties it.
    explicit cScopedPointer(T*& variable) : variable_(variable) { variable_ = nullptr; }
    ~cScopedPointer() override
    {
        delete variable_;
        variable_ = nullptr;
    }
    cScopedPointer(const cScopedPointer&) = delete;
    cScopedPointer& operator=(const cScopedPointer&) = delete;

private:
    T*& variable_;
};

// The releasable form: a caller that hands the object over (to a list, to
// its owner) releases the guard, which then leaves object and variable
// alone.
template <class T>
class cReleasablePointer : public cObjectBase {
public:
    struct Adopt {};

    // Binds to the variable and empties it.
    explicit cReleasablePointer(T*& variable) : variable_(variable) { variable_ = nullptr; }
    // Binds to the variable and guards the object it already holds.
    cReleasablePointer(T*& variable, Adopt) : variable_(variable) {}
    ~cReleasablePointer() override
    {
        if (released_)
            return;
        delete variable_;
        variable_ = nullptr;
    }
    cReleasablePointer(const cReleasablePointer&) = delete;
    cReleasablePointer& operator=(const cReleasablePointer&) = delete;

    void Release() { released_ = true; }
    bool IsReleased() const { return released_; }

private:
    T*& variable_;
    bool released_ = false;
};

// Frees the heap block (BlockAlloc) of the variable when the guard ends.
template <class T>
class cScopedBlock : public cObjectBase {
public:
    // Allocates a zeroed block of the size into the variable; throws
    // cMemoryException(size, 1) when it cannot be had, leaving the variable
    // null.
    cScopedBlock(T*& variable, uint32_t size) : variable_(variable)
    {
        variable_ = nullptr;
        variable_ = static_cast<T*>(BlockAllocEx(size, kBlockThrowWhenShort));
    }
    // Guards the block the variable already holds.
    explicit cScopedBlock(T*& variable) : variable_(variable) {}
    ~cScopedBlock() override
    {
        BlockFree(variable_);
        variable_ = nullptr;
    }
    cScopedBlock(const cScopedBlock&) = delete;
    cScopedBlock& operator=(const cScopedBlock&) = delete;

private:
    T*& variable_;
};
