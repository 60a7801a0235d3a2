// Memory and file-transfer services of the graphics manager. Large
// transfers go through the host file calls in pieces, so that a short
// transfer stops at the first piece that comes back short.
#include "platform/wordproc/Bman.h"

#include "platform/wordproc/HostFile.h"

#include <algorithm>
#include <cstring>

void BmanMemCopy(void* target, const void* source, uint16_t count)
{
    BmanHugeCopy(target, source, count);
}

void BmanMemSet(void* target, uint8_t value, uint16_t count)
{
    BmanHugeSet(target, value, count);
}

// Tells only equal from different, with no order. Comparing with 0 before narrowing matters, since
// a nonzero int may have all its low 16 bits clear.
int16_t BmanMemCompare(const void* first, const void* second, uint16_t count)
{
    return int16_t(std::memcmp(first, second, count) != 0);
}

void BmanHugeCopy(void* target, const void* source, uint32_t count)
{
    // With a count of 0 the pointers are never used. memmove lets the two ranges overlap, for
    // BmanMemCopy too.
    if (count)
        std::memmove(target, source, count);
}

void BmanHugeSet(void* target, uint8_t value, uint32_t count)
{
    if (count)
        std::memset(target, value, count);
}

namespace {

// Fits the 16-bit count of the host calls and stays below kHostFileError, so a full piece is never
// mistaken for a failure.
constexpr uint32_t kPiece = 0x8000;

// Moves 100000 bytes as three pieces of 32768 and one of 1696. When a later piece fails, the bytes
// of the earlier ones still count in the answer.
template <class Byte, class Transfer>
uint32_t InPieces(Byte* bytes, uint32_t count, Transfer transfer)
{
    uint32_t done = 0;
    while (done < count) {
        const auto piece = uint16_t(std::min(kPiece, count - done));
        const uint16_t moved = transfer(bytes + done, piece);
        if (moved == kHostFileError)
            break;
        done += moved;
        if (moved < piece)
            break;
    }
    return done;
}

}  // namespace

uint32_t BmanHugeRead(int16_t file, void* buffer, uint32_t count)
{
    return InPieces(static_cast<uint8_t*>(buffer), count,
                    [file](uint8_t* at, uint16_t n) { return HostRead(file, at, n); });
}

uint32_t BmanHugeWrite(int16_t file, const void* buffer, uint32_t count)
{
    return InPieces(static_cast<const uint8_t*>(buffer), count,
                    [file](const uint8_t* at, uint16_t n) { return HostWrite(file, at, n); });
}
