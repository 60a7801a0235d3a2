// Memory of the framework: the object allocator, plain blocks, and movable
// global blocks. All of it comes from the utility library, so a shortage
// first asks the program's out-of-memory callback to free something; what
// still fails answers none (or throws cMemoryException where stated).
// Blocks start zeroed.
#pragma once

#include <cstdint>

void* OperatorNew(uint32_t size);
void OperatorDelete(void* block);

void* BlockAlloc(uint32_t size);
void BlockFree(void* block);
// Keeps the bytes and zeroes a grown tail; none when short, and the old
// block then stays as it was. A block of none is allocated.
void* BlockRealloc(void* block, uint32_t size);

enum : uint16_t {
    kBlockThrowWhenShort = 0x0001,  // throw cMemoryException(size, 1) instead of answering none
};
void* BlockAllocEx(uint32_t size, uint16_t flags);

// A movable block: its bytes are reached between Lock and Unlock, and it can
// be resized while nobody holds it locked.
//
//   empty --Allocate--> held (unlocked) --Lock--> locked --Unlock (last)--> held
//   held --Resize--> held;  any --Free / destructor--> empty
class cGlobalBlock {
public:
    cGlobalBlock() = default;
    // Throws cMemoryException(size, 0) when the memory cannot be had.
    explicit cGlobalBlock(uint32_t size);
    cGlobalBlock(cGlobalBlock&& other) noexcept;
    cGlobalBlock& operator=(cGlobalBlock&& other) noexcept;
    ~cGlobalBlock();

    // Replaces the block with a new zeroed one; false when short (the block
    // is then empty).
    bool Allocate(uint32_t size);
    // Keeps the bytes and zeroes a grown tail; false when short or locked,
    // and the block then stays as it was.
    bool Resize(uint32_t size);
    void Free();

    // The bytes, valid until the matching Unlock; none for an empty block.
    void* Lock();
    void Unlock();
    uint16_t GetLockCount() const { return locks_; }
    uint32_t GetSize() const { return bytes_ ? size_ : 0; }
    bool IsEmpty() const { return bytes_ == nullptr; }

private:
    void* bytes_ = nullptr;
    uint32_t size_ = 0;
    uint16_t locks_ = 0;
};
