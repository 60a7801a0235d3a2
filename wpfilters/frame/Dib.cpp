// BMP files from the bitmaps the raster filters build.
#include "wpfilters/frame/Dib.h"

#include "platform/ksutil/LittleEndian.h"
#include "platform/wordproc/Bman.h"

using little::Append16;
using little::Append32;

// Sizes bitmaps, allocates them and writes them as uncompressed BMP files. Allocate and Row both
// take the row length from PaddedRowBytes, so width, height and bit count must stay unchanged once
// the bits are allocated.
uint32_t cDib::RowBytes(int32_t width, uint16_t bitCount)
{
    return uint32_t((uint64_t(width) * bitCount + 7) / 8);
}

uint32_t cDib::PaddedRowBytes(int32_t width, uint16_t bitCount)
{
    // Rounds up to a multiple of 4: 10 pixels of 24 bits take 30 bytes, padded to 32.
    return (RowBytes(width, bitCount) + 3) & ~3u;
}

bool cDib::Allocate()
{
    // Must come before the size is worked out, where a negative width would turn into a huge
    // unsigned one.
    if (width <= 0 || height <= 0 || uint64_t(width) * bitCount > 0xFFFFFFF0u)
        return false;
    const uint64_t size = uint64_t(PaddedRowBytes(width, bitCount)) * uint64_t(height);
    if (size > kLargestDib)
        return false;
    bits.assign(size_t(size), 0);
    return true;
}

uint8_t* cDib::Row(int32_t y)
{
    // With a height of 3, row 0 starts two rows into the bits.
    return bits.data() + size_t(height - 1 - y) * PaddedRowBytes(width, bitCount);
}

std::vector<uint8_t> BmpFile(const cDib& dib)
{
    const auto tableBytes = uint32_t(dib.colors.size() * 4);
    const uint32_t offset = 14 + 40 + tableBytes;
    std::vector<uint8_t> out;
    out.reserve(offset + dib.bits.size());
    out.push_back('B');
    out.push_back('M');
    Append32(out, uint32_t(offset + dib.bits.size()));
    Append32(out, 0);
    Append32(out, offset);
    Append32(out, 40);
    Append32(out, uint32_t(dib.width));
    Append32(out, uint32_t(dib.height));
    Append16(out, 1);
    Append16(out, dib.bitCount);
    Append32(out, 0);
    Append32(out, uint32_t(dib.bits.size()));
    Append32(out, uint32_t(dib.xPixelsPerMetre));
    Append32(out, uint32_t(dib.yPixelsPerMetre));
    const bool full = dib.bitCount <= 8 && dib.colors.size() == (1u << dib.bitCount);
    // In a BMP header 0 stands for a full table, so a shorter one needs its true count.
    const uint32_t counted = full && !dib.countFullTable ? 0 : uint32_t(dib.colors.size());
    Append32(out, counted);
    Append32(out, counted);
    for (uint32_t color : dib.colors)
        Append32(out, color & 0xFFFFFF);
    out.insert(out.end(), dib.bits.begin(), dib.bits.end());
    return out;
}

bool WriteBmp(int16_t file, const cDib& dib)
{
    const std::vector<uint8_t> bytes = BmpFile(dib);
    return BmanHugeWrite(file, bytes.data(), uint32_t(bytes.size())) == bytes.size();
}
