// The engine's growable or fixed result block.
#include "platform/ksdbeng/Buffer.h"

#include <cstring>
#include <limits>

namespace eng {

Buffer::Buffer(size_t size) : bytes_(size, 0)
{
}

// Only the pointer is kept, so the block must outlive the buffer. All `capacity` bytes count as
// content from the start and are not cleared.
Buffer Buffer::Fixed(void* block, size_t capacity)
{
    Buffer buffer;
    buffer.fixed_ = static_cast<uint8_t*>(block);
    buffer.fixedCapacity_ = capacity;
    buffer.fixedSize_ = capacity;
    return buffer;
}

size_t Buffer::Capacity() const
{
    return fixed_ ? fixedCapacity_ : std::numeric_limits<size_t>::max();
}

bool Buffer::Resize(size_t size)
{
    if (!fixed_) {
        bytes_.resize(size, 0);
        return true;
    }
    if (size > fixedCapacity_)
        return false;
    // After a shrink to 3, growing to 6 clears bytes 3 to 5, so old content does not come back.
    if (size > fixedSize_)
        std::memset(fixed_ + fixedSize_, 0, size - fixedSize_);
    fixedSize_ = size;
    return true;
}

bool Buffer::Reserve(size_t size)
{
    return size <= Size() || Resize(size);
}

bool Buffer::Write(size_t offset, const void* bytes, size_t count)
{
    // Comparing `count` with the room left keeps `offset + count` from wrapping; offset SIZE_MAX
    // on an 8-byte block fails the first test.
    if (offset > Capacity() || count > Capacity() - offset || !Reserve(offset + count))
        return false;
    if (count)
        std::memcpy(Data() + offset, bytes, count);
    return true;
}

std::string_view Buffer::Text() const
{
    const auto* begin = reinterpret_cast<const char*>(Data());
    // Without a zero byte the text is the whole content.
    const void* end = Size() ? std::memchr(begin, 0, Size()) : nullptr;
    return {begin, end ? static_cast<size_t>(static_cast<const char*>(end) - begin) : Size()};
}

}  // namespace eng
