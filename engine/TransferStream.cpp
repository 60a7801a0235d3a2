// Chunked transfer of bodies between a memory stream and the engine.
#include "engine/TransferStream.h"

#include "engine/Constants.h"
#include "engine/EngineSession.h"
#include "platform/ksutil/LittleEndian.h"
#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <optional>

cTransferStream::cTransferStream(eng::SessionNumber sn) : sessionNumber_(sn) {}

cTransferStream::cTransferStream(const cEngineSession& session) : cTransferStream(session.GetSessionNumber()) {}

namespace {

// How much of a bounded read is still to come, once the first chunk told.
class ReadBound {
public:
    // False when nothing more is wanted.
    bool Take(const uint8_t* chunk, uint32_t length)
    {
        // The header is 74 bytes, so the first chunk needs 78 to hold the count. A count of 100
        // makes the bound 174: after a first chunk of 128, 46 are still wanted, and the chunk that
        // covers them returns false.
        if (first_ && length >= longvalue::kHeaderSize + 4)
            remaining_ = uint64_t(LongAt(chunk, longvalue::kHeaderSize)) + longvalue::kHeaderSize;
        first_ = false;
        if (!remaining_)
            return true;
        *remaining_ -= std::min<uint64_t>(*remaining_, length);
        // The subtraction is capped, as a chunk longer than the rest would make the unsigned count
        // wrap and the read go on.
        return *remaining_ != 0;
    }

private:
    bool first_ = true;
    std::optional<uint64_t> remaining_;
};

}  // namespace

eng::Status cTransferStream::ReadCatalogBody(uint16_t word, uint32_t argument, bool bounded)
{
    eng::Status status = 0;
    if (argument != 0) {
        // A failed start returns before the stream is emptied, so its old bytes stay.
        status = eng::EngBeginReadEntry(sessionNumber_, word, argument, block_);
        if (status != eng::status::kOk)
            return status;
    }
    SetLength(0);
    Rewind();
    ReadBound bound;
    while (status == eng::status::kOk) {
        status = eng::EngReadEntryChunk(sessionNumber_, block_);
        if (status != eng::status::kOk || block_.chunkLength == 0)
            break;
        if (!block_.chunkBuffer) {
            status = eng::status::kFatal;
            break;
        }
        cStream::Write(block_.chunkBuffer, block_.chunkLength);
        if (bounded && !bound.Take(block_.chunkBuffer, block_.chunkLength)) {
            // Once the bound is met, one more call with a capacity of 0 follows, and its status is
            // the one returned.
            block_.chunkCapacity = 0;
            status = eng::EngReadEntryChunk(sessionNumber_, block_);
            break;
        }
    }
    Rewind();
    return status;
}

eng::Status cTransferStream::WriteCatalogBody(uint16_t kind, uint32_t& size)
{
    Rewind();
    block_.totalSize = GetLength();
    eng::Status status = eng::EngBeginWriteEntry(sessionNumber_, kind, block_);
    while (status == eng::status::kOk) {
        const uint32_t left = GetLength() - GetPosition();
        if (left && (!block_.chunkBuffer || block_.chunkCapacity == 0)) {
            status = eng::status::kFatal;
            break;
        }
        // With 250 bytes and a capacity of 100, the chunks are 100, 100, 50 and then 0.
        block_.chunkLength = std::min(block_.chunkCapacity, left);
        if (block_.chunkLength)
            cStream::Read(block_.chunkBuffer, block_.chunkLength);
        // Noted before the call, so the end of the loop does not depend on what the engine leaves
        // in chunkLength.
        const bool last = block_.chunkLength == 0;
        status = eng::EngWriteEntryChunk(sessionNumber_, block_);
        if (last)
            break;
    }
    Rewind();
    size = block_.storedSize;
    return status;
}
