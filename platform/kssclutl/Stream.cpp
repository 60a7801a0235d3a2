/*
 * Turns the typed reads and writes of a stream into byte transfers and implements them over a
 * growable vector. The number methods assemble or split little-endian bytes and go through Read
 * and Write, which hand over to the virtual ReadSome and WriteAll. Read makes a short count an
 * exception. The memory stream keeps its position between 0 and its length, and both transfers
 * rely on that. A resource stream is a memory stream filled once, in its constructor.
 */
#include "platform/kssclutl/Stream.h"

#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"

#include <cstring>
#include <new>

namespace {

// Runs a change of the byte vector, turning a failed allocation into the
// framework's memory exception.
template <class Change>
void Growing(uint32_t size, Change change)
{
    try {
        change();
    } catch (const std::bad_alloc&) {
        throw cMemoryException(size, 0);
    }
}

}  // namespace

void cStream::Read(void* buffer, uint32_t count)
{
    if (ReadSome(buffer, count) != count)
        throw cStreamException();
}

void cStream::Write(const void* buffer, uint32_t count)
{
    WriteAll(buffer, count);
}

uint8_t cStream::ReadByte()
{
    uint8_t value = 0;
    Read(&value, 1);
    return value;
}

uint16_t cStream::ReadWord()
{
    uint8_t b[2];
    Read(b, 2);
    return uint16_t(b[0] | b[1] << 8);
}

uint32_t cStream::ReadLong()
{
    uint8_t b[4];
    Read(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void cStream::WriteByte(uint8_t value)
{
    Write(&value, 1);
}

void cStream::WriteWord(uint16_t value)
{
    const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    Write(b, 2);
}

void cStream::WriteLong(uint32_t value)
{
    const uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    Write(b, 4);
}

cMemoryStream::cMemoryStream(uint32_t initialRoom)
{
    // Only reserves room; the length stays 0.
    Growing(initialRoom, [&] { bytes_.reserve(initialRoom); });
}

void cMemoryStream::Seek(uint32_t position)
{
    if (position > bytes_.size())
        throw cStreamException();
    position_ = position;
}

void cMemoryStream::SetLength(uint32_t length)
{
    Growing(length, [&] { bytes_.resize(length); });
    if (position_ > length)
        position_ = length;
}

uint32_t cMemoryStream::ReadSome(void* buffer, uint32_t count)
{
    // Cannot wrap, because Seek and SetLength keep the position within the length.
    const uint32_t available = GetLength() - position_;
    const uint32_t moved = count < available ? count : available;
    if (moved)
        std::memcpy(buffer, bytes_.data() + position_, moved);
    position_ += moved;
    return moved;
}

void cMemoryStream::WriteAll(const void* buffer, uint32_t count)
{
    if (count == 0)
        return;
    // Added in 64 bits, so that a sum past the 32-bit range is noticed before anything is changed.
    const uint64_t end = uint64_t(position_) + count;
    if (end > UINT32_MAX)
        throw cStreamException();
    // Grows only by what reaches past the end: writing 2 bytes at position 1 of a 2-byte stream
    // makes it 3 long.
    if (end > bytes_.size())
        Growing(uint32_t(end), [&] { bytes_.resize(size_t(end)); });
    std::memcpy(bytes_.data() + position_, buffer, count);
    position_ = uint32_t(end);
}

cResourceStream::cResourceStream(const cModule* module, uint16_t number, uint16_t type, cStream* target)
    : cMemoryStream(0)
{
    const cModule* source = module ? module : GetDefaultModule();
    std::vector<uint8_t> bytes;
    if (!source || !source->FindData(type, number, bytes))
        throw cResourceException();
    // An empty resource works too, as WriteAll returns at once for a count of 0.
    Write(bytes.data(), uint32_t(bytes.size()));
    Rewind();
    if (target)
        target->Write(bytes.data(), uint32_t(bytes.size()));
}
