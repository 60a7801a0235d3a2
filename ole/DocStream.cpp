// Reading and writing the stream's target.
#include "ole/DocStream.h"

#include "platform/kssclutl/File.h"

#include <algorithm>

uint32_t cOleDocStream::Get(void* buffer, uint32_t count)
{
    if (file_) {
        uint32_t moved = count;
        return file_->Read(buffer, moved) ? moved : 0;
    }
    // A request past the end is cut to what is left: with 10 bytes, position 8 and count 4, it
    // moves 2. At the end it returns 0.
    const uint32_t moved = static_cast<uint32_t>(std::min<size_t>(count, bytes_->size() - position_));
    std::copy_n(bytes_->begin() + static_cast<ptrdiff_t>(position_), moved, static_cast<uint8_t*>(buffer));
    position_ += moved;
    return moved;
}

uint32_t cOleDocStream::Put(const void* buffer, uint32_t count)
{
    if (file_) {
        uint32_t moved = count;
        return file_->Write(buffer, moved) ? moved : 0;
    }
    // Appending leaves position_ alone, so a later Get goes on from where the last one stopped.
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    bytes_->insert(bytes_->end(), bytes, bytes + count);
    return count;
}
