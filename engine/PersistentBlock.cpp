// Persistent blocks and their stream form.
#include "engine/PersistentBlock.h"

#include "engine/Constants.h"
#include "platform/kssclutl/Exception.h"

#include <vector>

cPersistentBlock::cPersistentBlock() : cMemoryStream(0) {}

uint16_t cPersistentBlock::GetStreamId() const
{
    return kStreamIdPersistentBlock;
}

void cPersistentBlock::Write(cStreamContext& context) const
{
    const uint32_t length = GetLength();
    if (length == 0)
        return;
    // Checked before the first byte goes out, so a refused block leaves nothing behind in the
    // stream. The cast below would otherwise cut the length: 65536 would be saved as 0.
    if (length > kMaxPersistentBlockSize)
        throw cStreamException();
    context.WriteByte(uint8_t(kStreamIdPersistentBlock));
    context.WriteWord(uint16_t(length));
    context.Write(GetData(), length);
}

void cPersistentBlock::Read(cStreamContext& context)
{
    // At the end of the stream the peek gives no value, which equals no byte, so that counts as no
    // block too. The contents then stay as they were.
    if (PeekByte(context) != uint8_t(kStreamIdPersistentBlock))
        return;
    context.ReadByte();
    // Too few bytes throw here, before Assign has dropped the old contents.
    const std::vector<uint8_t> bytes = context.ReadBytes(context.ReadWord());
    Assign(bytes);
}

void cPersistentBlock::Assign(std::span<const uint8_t> bytes)
{
    // Emptied first, or a shorter replacement would keep the tail of the old bytes.
    SetLength(0);
    Rewind();
    if (!bytes.empty())
        cStream::Write(bytes.data(), uint32_t(bytes.size()));
    Rewind();
}

std::optional<uint8_t> PeekByte(cStreamContext& context)
{
    cStream& stream = context.GetStream();
    const uint32_t position = stream.GetPosition();
    if (position >= stream.GetLength())
        return std::nullopt;
    const uint8_t byte = stream.ReadByte();
    stream.Seek(position);
    return byte;
}
