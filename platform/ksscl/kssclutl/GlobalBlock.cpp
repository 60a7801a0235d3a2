/*
 * Offers plain allocation calls and a movable, owning memory block on top of the Util functions.
 * cGlobalBlock keeps its pointer, size and lock count in step: Lock hands out the address and
 * counts, and Resize refuses while the count is above zero, since reallocation may move the bytes.
 * Free takes no notice of locks and resets all three.
 */
#include "platform/ksscl/kssclutl/GlobalBlock.h"

#include "platform/ksscl/ksutil/Memory.h"
#include "platform/ksscl/kssclutl/Exception.h"

#include <utility>

void* OperatorNew(uint32_t size)
{
    return UtilAlloc(size);
}

void OperatorDelete(void* block)
{
    UtilFree(block);
}

void* BlockAlloc(uint32_t size)
{
    return UtilAlloc(size);
}

void BlockFree(void* block)
{
    UtilFree(block);
}

void* BlockRealloc(void* block, uint32_t size)
{
    return UtilGlobalRealloc(block, size);
}

void* BlockAllocEx(uint32_t size, uint16_t flags)
{
    void* block = UtilAlloc(size);
    // Without the flag, the caller gets null and must check for it.
    if (!block && (flags & kBlockThrowWhenShort))
        throw cMemoryException(size, 1);
    return block;
}

cGlobalBlock::cGlobalBlock(uint32_t size)
{
    if (!Allocate(size))
        throw cMemoryException(size, 0);
}

// The source is left empty, so only one of the two objects frees the bytes.
cGlobalBlock::cGlobalBlock(cGlobalBlock&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      locks_(std::exchange(other.locks_, 0))
{
}

cGlobalBlock& cGlobalBlock::operator=(cGlobalBlock&& other) noexcept
{
    if (this != &other) {
        Free();
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
        locks_ = std::exchange(other.locks_, 0);
    }
    return *this;
}

cGlobalBlock::~cGlobalBlock()
{
    Free();
}

bool cGlobalBlock::Allocate(uint32_t size)
{
    // The old bytes go first, so they are lost even when the new allocation fails.
    Free();
    bytes_ = UtilGlobalAlloc(size);
    size_ = bytes_ ? size : 0;
    return bytes_ != nullptr;
}

bool cGlobalBlock::Resize(uint32_t size)
{
    if (locks_ > 0)
        return false;
    void* grown = UtilGlobalRealloc(bytes_, size);
    if (!grown)
        return false;
    // Taken over only on success; a refused resize leaves pointer and size unchanged.
    bytes_ = grown;
    size_ = size;
    return true;
}

void cGlobalBlock::Free()
{
    UtilFree(bytes_);
    bytes_ = nullptr;
    size_ = 0;
    locks_ = 0;
}

void* cGlobalBlock::Lock()
{
    if (!bytes_)
        return nullptr;
    ++locks_;
    return bytes_;
}

void cGlobalBlock::Unlock()
{
    if (locks_ > 0)
        --locks_;
}
