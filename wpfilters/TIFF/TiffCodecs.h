// The TIFF reader's decoders of compressed strips: PackBits and CCITT
// modified Huffman by row, LZW by strip. Each reads only the bytes it is
// given and writes only the room it is given; what a damaged stream does
// not fill stays as it was (zero).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A stream of bytes read from the front, by bytes or by bits (most
// significant first).
class cTiffInput {
public:
    explicit cTiffInput(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return byte_ >= bytes_.size(); }
    // 0 past the end.
    uint8_t Byte() { return AtEnd() ? 0 : bytes_[byte_++]; }
    void Skip(size_t count);
    // False past the end.
    bool Bit(uint32_t& bit);
    // The next byte boundary.
    void Align();

private:
    std::span<const uint8_t> bytes_;
    size_t byte_ = 0;
    int bit_ = 0;  // bits of the current byte used
};

// One row: control byte n, 0..127 copies n + 1 bytes, -127..-1 repeats
// the next byte 1 - n times, -128 is nothing. A run longer than what is
// left of the row is cut; the input still passes all of it.
void UnpackBitsRow(cTiffInput& input, std::span<uint8_t> row);

// One row of `width` pixels: white and black runs in turn, black set as
// 1 bits, ending at the width or at a code no table has; the input then
// moves to its next byte.
void DecodeHuffmanRow(cTiffInput& input, std::span<uint8_t> row, uint32_t width);

// A whole strip: codes most significant bit first, 9 to 12 bits wide,
// widening one code early; Clear (256) starts the table again and End
// (257), like the end of the bytes, ends the strip. False for a code the
// table cannot have yet.
bool DecodeLzwStrip(std::span<const uint8_t> strip, std::span<uint8_t> output);
