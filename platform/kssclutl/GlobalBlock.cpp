/*
 * Takes the framework's memory from the utility library and wraps movable blocks in a class that
 * owns them. Static initialisation also installs the hooks through which objects are allocated and
 * freed. In cGlobalBlock the pointer, size and lock count change together, and replacing or
 * destroying a block goes through Free.
 */
#include "platform/kssclutl/GlobalBlock.h"

#include "platform/kssclutl/Exception.h"
#include "platform/kssel/AllocGuard.h"
#include "platform/ksutil/Memory.h"

#include <cstdint>
#include <utility>

namespace {

// The framework's object allocator: the same blocks as the exception
// library's default, but a shortage that the out-of-memory callback could
// not relieve throws the framework's memory exception.
void* ObjectAlloc(std::size_t size)
{
    // The utility allocator takes 32-bit sizes. A larger request counts as a shortage, since
    // cutting 4 GiB + 16 to 32 bits would hand out just 16 bytes.
    if (void* block = size > UINT32_MAX ? nullptr : UtilAlloc(uint32_t(size)))
        return block;
    throw cMemoryException(uint32_t(size), 1);
}

// The comma expression runs both calls while the constant is initialised. The hooks belong
// together: blocks from UtilAlloc must go back through UtilFree.
const bool hooksInstalled = (SetAllocHook(ObjectAlloc), SetFreeHook(UtilFree), true);

}  // namespace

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
    if (!block && (flags & kBlockThrowWhenShort))
        throw cMemoryException(size, 1);
    return block;
}

cGlobalBlock::cGlobalBlock(uint32_t size)
{
    if (!Allocate(size))
        throw cMemoryException(size, 0);
}

cGlobalBlock::cGlobalBlock(cGlobalBlock&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      locks_(std::exchange(other.locks_, 0))
{
}

cGlobalBlock& cGlobalBlock::operator=(cGlobalBlock&& other) noexcept
{
    // Assigning a block to itself would otherwise free the very bytes it should keep.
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
    // The old bytes go first, so they are lost even when the new allocation fails, and outstanding
    // locks are dropped.
    Free();
    bytes_ = UtilGlobalAlloc(size);
    size_ = bytes_ ? size : 0;
    return bytes_ != nullptr;
}

bool cGlobalBlock::Resize(uint32_t size)
{
    // Resizing may move the bytes, which would leave the pointer a Lock caller holds dangling.
    if (locks_ > 0)
        return false;
    void* grown = UtilGlobalRealloc(bytes_, size);
    if (!grown)
        return false;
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
    // Stopping at zero keeps a surplus Unlock from wrapping the count to 65535, which would refuse
    // each later Resize.
    if (locks_ > 0)
        --locks_;
}
