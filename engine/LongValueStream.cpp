// Long-value streams: the header of their two parts, and copies.
#include "engine/LongValueStream.h"

#include "engine/Constants.h"
#include "engine/EngineSession.h"
#include "platform/ksutil/LittleEndian.h"
#include "platform/kssclutl/Exception.h"

#include <array>

namespace lv = longvalue;

// Two bytes of part count and two entries of 36 make 74, which is also the length of the Header
// array. ReadHeader uses the array and SeekToPart the constant, so they must agree.
static_assert(lv::kHeaderSize == 74);

namespace {

// The byte offset of a field within the header: part 1's entry begins at 2 + 36 = 38. Any other
// part number than 0 or 1 throws here, which guards the getters and setters.
size_t EntryField(uint16_t part, size_t field)
{
    if (part >= lv::kPartCount)
        throw cStreamException();
    return 2 + part * lv::kPartEntrySize + field;
}

}  // namespace

cLongValueStream::cLongValueStream(eng::SessionNumber sn) : cTransferStream(sn)
{
    Header header{};
    PutWordAt(header.data(), 0, lv::kPartCount);
    cStream::Write(header.data(), uint32_t(header.size()));
}

cLongValueStream::cLongValueStream(const cEngineSession& session) : cLongValueStream(session.GetSessionNumber()) {}

cLongValueStream::Header cLongValueStream::ReadHeader()
{
    const uint32_t position = GetPosition();
    Header header{};
    Seek(0);
    cStream::Read(header.data(), uint32_t(header.size()));
    Seek(position);
    return header;
}

void cLongValueStream::WriteHeader(const Header& header)
{
    const uint32_t position = GetPosition();
    Seek(0);
    cStream::Write(header.data(), uint32_t(header.size()));
    Seek(position);
}

uint32_t cLongValueStream::GetPartSize(uint16_t part)
{
    return LongAt(ReadHeader().data(), EntryField(part, lv::kPartSize));
}

uint32_t cLongValueStream::GetPartFormat(uint16_t part)
{
    return LongAt(ReadHeader().data(), EntryField(part, lv::kPartFormat));
}

// Changes the header alone; the parts' bytes are neither moved nor cut.
void cLongValueStream::SetPartSize(uint16_t part, uint32_t size)
{
    Header header = ReadHeader();
    PutLongAt(header.data(), EntryField(part, lv::kPartSize), size);
    if (part == 0)
        PutLongAt(header.data(), EntryField(lv::kPicturePart, lv::kPartStart), size);
    WriteHeader(header);
}

void cLongValueStream::SetPartFormat(uint16_t part, uint32_t format)
{
    Header header = ReadHeader();
    PutLongAt(header.data(), EntryField(part, lv::kPartFormat), format);
    WriteHeader(header);
}

// The sum is kept in 64 bits: with a part 0 size of 0xFFFFFFF0, 32 bits would wrap to 58 and pass
// the length check.
void cLongValueStream::SeekToPart(uint16_t part)
{
    uint64_t position = lv::kHeaderSize;
    // For part 0 the position is already right, and EntryField is called just to throw on a bad
    // number.
    if (part == lv::kPicturePart)
        position += GetPartSize(0);
    else
        EntryField(part, 0);
    if (position > GetLength())
        throw cStreamException();
    Seek(uint32_t(position));
}

std::unique_ptr<cLongValueStream> cLongValueStream::Clone()
{
    try {
        auto copy = std::make_unique<cLongValueStream>(GetSessionNumber());
        // Drops the header that the constructor wrote, since the source's own header is copied
        // with the other bytes.
        copy->SetLength(0);
        Seek(0);
        std::array<uint8_t, lv::kCloneChunk> buffer;
        while (const uint32_t left = GetLength() - GetPosition()) {
            const uint32_t count = std::min<uint32_t>(left, lv::kCloneChunk);
            cStream::Read(buffer.data(), count);
            copy->cStream::Write(buffer.data(), count);
        }
        copy->Seek(0);
        return copy;
    } catch (const cException&) {
        return nullptr;
    }
}
