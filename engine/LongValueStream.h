// A long value in memory: the bytes the engine keeps outside a record for a
// field (a picture and its companion part), read from and written to the
// engine in chunks as a body of kind word 5. Little-endian:
//
//   0    part count (16-bit), always 2
//   2    part 0 entry (36 bytes)
//   38   part 1 entry (36 bytes)
//   74   part 0's bytes, then part 1's bytes
//
// A part entry: the part's start counted from byte 74 (for part 1 kept equal
// to part 0's size), its size, its format (for part 1 the picture kind: 2
// bitmap, 3 metafile), two further values kept as stored, 16 zero bytes.
//
// The header is read and written in place; every operation but SeekToPart
// leaves the position where it found it. Values from the database are not
// trusted: a stream too short for its header, or a part that begins past
// the end, raises cStreamException.
#pragma once

#include "engine/TransferStream.h"

#include <array>
#include <cstdint>
#include <memory>

class cLongValueStream : public cTransferStream {
public:
    // A value of two empty parts, positioned behind its header.
    explicit cLongValueStream(eng::SessionNumber sn);
    explicit cLongValueStream(const cEngineSession& session);

    const char* GetClassName() const override { return "cLongValueStream"; }

    uint32_t GetPartSize(uint16_t part);
    uint32_t GetPartFormat(uint16_t part);
    // Setting part 0's size moves part 1's start with it.
    void SetPartSize(uint16_t part, uint32_t size);
    void SetPartFormat(uint16_t part, uint32_t format);
    void SeekToPart(uint16_t part);

    // A copy with the same session number and bytes, positioned at 0; none
    // when the copy cannot be made.
    std::unique_ptr<cLongValueStream> Clone();

private:
    using Header = std::array<uint8_t, 74>;

    Header ReadHeader();
    void WriteHeader(const Header& header);
};
