// A device-independent bitmap as the raster filters build it, and its BMP
// file: the 14-byte file header, the 40-byte information header, the
// colour table and the rows, bottom row first, each padded to 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct cDib {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 1;
    int32_t xPixelsPerMetre = 0;
    int32_t yPixelsPerMetre = 0;
    // RGBQUADs (0x00RRGGBB); no more than the bit count can index.
    std::vector<uint32_t> colors;
    std::vector<uint8_t> bits;  // bottom row first
    // Whether the header counts a full colour table or leaves it 0; a
    // table shorter than the bit count allows is always counted.
    bool countFullTable = true;

    // Bytes of a row with and without its padding.
    static uint32_t RowBytes(int32_t width, uint16_t bitCount);
    static uint32_t PaddedRowBytes(int32_t width, uint16_t bitCount);
    // False when the bitmap would be larger than a filter makes; the bits
    // are then not allocated.
    bool Allocate();
    // Image row y counted from the top.
    uint8_t* Row(int32_t y);
};

// The largest bitmap a filter makes, in bytes of bits.
inline constexpr uint64_t kLargestDib = 256u << 20;

std::vector<uint8_t> BmpFile(const cDib& dib);
// Writes the BMP file to the handle; false on a short write.
bool WriteBmp(int16_t file, const cDib& dib);
