// A persistent block: a growable memory stream of opaque bytes that other
// objects keep (the export options, the block of a kind-18 item), saved as
//
//   [0x0C][length, 16-bit little-endian][length bytes]
//
// An empty block writes nothing, and reading takes nothing unless the next
// byte is 0x0C; so an empty block leaves no trace in a body, and whoever
// keeps one goes on with an empty block of its own after reading. A block
// of more than 65535 bytes cannot be saved (cStreamException); a length
// beyond the bytes present is a damaged stream (cStreamException).
#pragma once

#include "core/StreamContext.h"
#include "platform/kssclutl/Stream.h"

#include <cstdint>
#include <optional>
#include <span>

class cPersistentBlock : public cMemoryStream, public cPersistentObject {
public:
    cPersistentBlock();

    const char* GetClassName() const override { return "cPersistentBlock"; }
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
    // The stream's own reading and writing of bytes.
    using cStream::Read;
    using cStream::Write;

    std::span<const uint8_t> Bytes() const { return {GetData(), GetLength()}; }
    // Replaces the contents by the bytes and rewinds.
    void Assign(std::span<const uint8_t> bytes);
};

// The next byte of the context's stream, left unread; none at its end.
std::optional<uint8_t> PeekByte(cStreamContext& context);
