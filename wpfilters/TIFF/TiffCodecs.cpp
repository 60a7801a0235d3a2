// PackBits, CCITT modified Huffman (the one-dimensional code of T.4) and
// LZW as TIFF uses them.
#include "wpfilters/TIFF/TiffCodecs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

// Turns compressed strip data into pixel bytes through cTiffInput, which hands out bytes or single
// bits. The row decoders advance a reader the caller keeps between calls, so each row begins where
// the last one stopped, while the LZW decoder makes its own reader for a whole strip. Huffman data
// goes from bits through NextRun and the colour tables to SetBlack; LZW data goes from ReadCode
// through a growing table to Put. Byte and Skip ignore a half-used byte, so Align must come before
// them after bit reading.
bool cTiffInput::Bit(uint32_t& bit)
{
    if (AtEnd())
        return false;
    bit = (bytes_[byte_] >> (7 - bit_)) & 1;
    if (++bit_ == 8) {
        bit_ = 0;
        ++byte_;
    }
    return true;
}

void cTiffInput::Align()
{
    if (bit_) {
        bit_ = 0;
        ++byte_;
    }
}

void cTiffInput::Skip(size_t count)
{
    // Cutting count to the stream's size first keeps the sum from wrapping for a huge count. With
    // 10 bytes, position 4 and count 100, the position becomes 10.
    byte_ = std::min(bytes_.size(), byte_ + std::min(count, bytes_.size()));
}

void UnpackBitsRow(cTiffInput& input, std::span<uint8_t> row)
{
    size_t filled = 0;
    while (filled < row.size() && !input.AtEnd()) {
        const auto n = int8_t(input.Byte());
        if (n >= 0) {
            const size_t count = size_t(n) + 1;
            // Every byte of the run is read even when the row is full, or the next control byte
            // would be looked for inside the run. Past the input's end Byte gives 0, so the run
            // finishes as zeros.
            for (size_t i = 0; i < count; ++i) {
                const uint8_t value = input.Byte();
                if (filled < row.size())
                    row[filled++] = value;
            }
        } else if (n != -128) {
            const uint8_t value = input.Byte();
            // 0xFE is -2 and gives 1 + 2 = 3 copies. The cut to the row's room must precede
            // memset, which checks nothing.
            const size_t count = std::min(size_t(1 - n), row.size() - filled);
            std::memset(row.data() + filled, value, count);
            filled += count;
        }
    }
}

namespace {

struct Code {
    const char* bits;
    uint16_t run;
};

// T.4's terminating codes (runs 0 to 63), make-up codes (64 to 1728) and
// the make-up codes both colours share (1792 to 2560).
constexpr Code kWhite[] = {
    {"00110101", 0}, {"000111", 1}, {"0111", 2}, {"1000", 3}, {"1011", 4}, {"1100", 5}, {"1110", 6},
    {"1111", 7}, {"10011", 8}, {"10100", 9}, {"00111", 10}, {"01000", 11}, {"001000", 12},
    {"000011", 13}, {"110100", 14}, {"110101", 15}, {"101010", 16}, {"101011", 17}, {"0100111", 18},
    {"0001100", 19}, {"0001000", 20}, {"0010111", 21}, {"0000011", 22}, {"0000100", 23},
    {"0101000", 24}, {"0101011", 25}, {"0010011", 26}, {"0100100", 27}, {"0011000", 28},
    {"00000010", 29}, {"00000011", 30}, {"00011010", 31}, {"00011011", 32}, {"00010010", 33},
    {"00010011", 34}, {"00010100", 35}, {"00010101", 36}, {"00010110", 37}, {"00010111", 38},
    {"00101000", 39}, {"00101001", 40}, {"00101010", 41}, {"00101011", 42}, {"00101100", 43},
    {"00101101", 44}, {"00000100", 45}, {"00000101", 46}, {"00001010", 47}, {"00001011", 48},
    {"01010010", 49}, {"01010011", 50}, {"01010100", 51}, {"01010101", 52}, {"00100100", 53},
    {"00100101", 54}, {"01011000", 55}, {"01011001", 56}, {"01011010", 57}, {"01011011", 58},
    {"01001010", 59}, {"01001011", 60}, {"00110010", 61}, {"00110011", 62}, {"00110100", 63},
    {"11011", 64}, {"10010", 128}, {"010111", 192}, {"0110111", 256}, {"00110110", 320},
    {"00110111", 384}, {"01100100", 448}, {"01100101", 512}, {"01101000", 576}, {"01100111", 640},
    {"011001100", 704}, {"011001101", 768}, {"011010010", 832}, {"011010011", 896},
    {"011010100", 960}, {"011010101", 1024}, {"011010110", 1088}, {"011010111", 1152},
    {"011011000", 1216}, {"011011001", 1280}, {"011011010", 1344}, {"011011011", 1408},
    {"010011000", 1472}, {"010011001", 1536}, {"010011010", 1600}, {"011000", 1664},
    {"010011011", 1728},
};

constexpr Code kBlack[] = {
    {"0000110111", 0}, {"010", 1}, {"11", 2}, {"10", 3}, {"011", 4}, {"0011", 5}, {"0010", 6},
    {"00011", 7}, {"000101", 8}, {"000100", 9}, {"0000100", 10}, {"0000101", 11}, {"0000111", 12},
    {"00000100", 13}, {"00000111", 14}, {"000011000", 15}, {"0000010111", 16}, {"0000011000", 17},
    {"0000001000", 18}, {"00001100111", 19}, {"00001101000", 20}, {"00001101100", 21},
    {"00000110111", 22}, {"00000101000", 23}, {"00000010111", 24}, {"00000011000", 25},
    {"000011001010", 26}, {"000011001011", 27}, {"000011001100", 28}, {"000011001101", 29},
    {"000001101000", 30}, {"000001101001", 31}, {"000001101010", 32}, {"000001101011", 33},
    {"000011010010", 34}, {"000011010011", 35}, {"000011010100", 36}, {"000011010101", 37},
    {"000011010110", 38}, {"000011010111", 39}, {"000001101100", 40}, {"000001101101", 41},
    {"000011011010", 42}, {"000011011011", 43}, {"000001010100", 44}, {"000001010101", 45},
    {"000001010110", 46}, {"000001010111", 47}, {"000001100100", 48}, {"000001100101", 49},
    {"000001010010", 50}, {"000001010011", 51}, {"000000100100", 52}, {"000000110111", 53},
    {"000000111000", 54}, {"000000100111", 55}, {"000000101000", 56}, {"000001011000", 57},
    {"000001011001", 58}, {"000000101011", 59}, {"000000101100", 60}, {"000001011010", 61},
    {"000001100110", 62}, {"000001100111", 63},
    {"0000001111", 64}, {"000011001000", 128}, {"000011001001", 192}, {"000001011011", 256},
    {"000000110011", 320}, {"000000110100", 384}, {"000000110101", 448}, {"0000001101100", 512},
    {"0000001101101", 576}, {"0000001001010", 640}, {"0000001001011", 704}, {"0000001001100", 768},
    {"0000001001101", 832}, {"0000001110010", 896}, {"0000001110011", 960}, {"0000001110100", 1024},
    {"0000001110101", 1088}, {"0000001110110", 1152}, {"0000001110111", 1216},
    {"0000001010010", 1280}, {"0000001010011", 1344}, {"0000001010100", 1408},
    {"0000001010101", 1472}, {"0000001011010", 1536}, {"0000001011011", 1600},
    {"0000001100100", 1664}, {"0000001100101", 1728},
};

constexpr Code kShared[] = {
    {"00000001000", 1792}, {"00000001100", 1856}, {"00000001101", 1920}, {"000000010010", 1984},
    {"000000010011", 2048}, {"000000010100", 2112}, {"000000010101", 2176}, {"000000010110", 2240},
    {"000000010111", 2304}, {"000000011100", 2368}, {"000000011101", 2432}, {"000000011110", 2496},
    {"000000011111", 2560},
};

// Black's longest make-up codes set this limit, and runs_ is sized from it; a longer code would
// index past the table.
constexpr int kLongestCode = 13;
constexpr uint16_t kNoRun = 0xFFFF;

// Runs by code length and code value, one table per colour.
class cCodeTable {
public:
    template <size_t N>
    explicit cCodeTable(const Code (&codes)[N])
    {
        for (auto& lengths : runs_)
            lengths.fill(kNoRun);
        Add(codes);
        Add(kShared);
    }

    uint16_t Run(int length, uint32_t value) const { return runs_[size_t(length)][value]; }

private:
    template <size_t N>
    void Add(const Code (&codes)[N])
    {
        for (const Code& code : codes) {
            // The length is kept beside the value because leading zeros vanish from the number:
            // 0111 (white 2), 00111 (white 10) and 000111 (white 1) all have the value 7.
            const size_t length = std::strlen(code.bits);
            uint32_t value = 0;
            for (size_t i = 0; i < length; ++i)
                value = value << 1 | uint32_t(code.bits[i] - '0');
            runs_[length][value] = code.run;
        }
    }

    std::array<std::array<uint16_t, 1 << kLongestCode>, kLongestCode + 1> runs_;
};

// The next run of the colour, make-up and terminating codes summed;
// kNoRun for a code no table has.
uint32_t NextRun(cTiffInput& input, const cCodeTable& table)
{
    uint32_t total = 0;
    for (;;) {
        uint32_t value = 0;
        uint16_t run = kNoRun;
        // No code of a colour is the beginning of another of that colour, so the first length with
        // an entry is the right one.
        for (int length = 1; length <= kLongestCode && run == kNoRun; ++length) {
            uint32_t bit;
            if (!input.Bit(bit))
                return kNoRun;
            value = value << 1 | bit;
            run = table.Run(length, value);
        }
        if (run == kNoRun)
            return kNoRun;
        total += run;
        // Runs below 64 are terminating codes and close the sum; make-up codes go round again. A
        // run of exactly 64 is therefore followed by the code for 0.
        if (run < 64)
            return total;
    }
}

// Pixel `to` itself is left out. Bits are only added, so the row must be cleared first, and the
// caller must keep `to` within the row.
void SetBlack(std::span<uint8_t> row, uint32_t from, uint32_t to)
{
    for (uint32_t x = from; x < to; ++x)
        row[x / 8] |= uint8_t(0x80 >> (x % 8));
}

}  // namespace

void DecodeHuffmanRow(cTiffInput& input, std::span<uint8_t> row, uint32_t width)
{
    // Built at the first call and kept, since each table has 14 x 8192 entries, too many to fill
    // again for every row.
    static const cCodeTable white(kWhite);
    static const cCodeTable black(kBlack);
    std::fill(row.begin(), row.end(), 0);
    width = std::min<uint32_t>(width, uint32_t(row.size() * 8));
    uint32_t x = 0;
    // A row whose first pixel is black opens with a white run of 0 (00110101), which leaves x
    // alone and only changes the colour.
    for (bool isBlack = false; x < width; isBlack = !isBlack) {
        const uint32_t run = NextRun(input, isBlack ? black : white);
        if (run == kNoRun)
            break;
        const uint32_t end = std::min(width, x + run);
        if (isBlack)
            SetBlack(row, x, end);
        x = end;
    }
    input.Align();
}

namespace {

constexpr uint32_t kClear = 256;
constexpr uint32_t kEnd = 257;
constexpr uint32_t kTableSize = 4096;

// One string, held as its last byte and the code of the string before it. `first` saves walking
// back to the opening byte in Add; `length` tells Put where the string's end goes.
struct Entry {
    uint16_t prefix = 0xFFFF;
    uint8_t last = 0;
    uint8_t first = 0;
    uint16_t length = 1;
};

class cLzwDecoder {
public:
    cLzwDecoder(std::span<const uint8_t> strip, std::span<uint8_t> output) : input_(strip), output_(output)
    {
        Reset();
    }

    bool Run()
    {
        // kClear here means that there is no previous code. The constructor has already reset the
        // table, so a strip without an opening Clear decodes too.
        uint32_t previous = kClear;
        for (;;) {
            const uint32_t code = ReadCode();
            if (code == kEnd)
                return true;
            if (code == kClear) {
                Reset();
                previous = kClear;
                continue;
            }
            // The one code allowed beyond the table is next_, the string about to be made, and
            // only while there is room: the last entry made is 4094.
            if (code > next_ || (code == next_ && next_ >= kTableSize - 1))
                return false;
            if (previous == kClear) {
                if (code >= kClear)
                    return false;
                Put(code);
            } else if (code < next_) {
                Put(code);
                Add(previous, table_[code].first);
            } else {
                // The code names the string being made: the previous one plus its own first byte,
                // as ab gives aba. Add must come first, or Put would read an unmade entry.
                Add(previous, table_[previous].first);
                Put(code);
            }
            previous = code;
        }
    }

private:
    void Reset()
    {
        for (uint32_t c = 0; c < 256; ++c)
            table_[c] = {0xFFFF, uint8_t(c), uint8_t(c), 1};
        next_ = 258;
        width_ = 9;
    }

    uint32_t ReadCode()
    {
        uint32_t code = 0;
        for (int i = 0; i < width_; ++i) {
            uint32_t bit;
            // Running out of bits, even inside a code, counts as End, so a strip cut short still
            // makes Run return true.
            if (!input_.Bit(bit))
                return kEnd;
            code = code << 1 | bit;
        }
        return code;
    }

    void Add(uint32_t prefix, uint8_t last)
    {
        if (next_ >= kTableSize - 1)
            return;
        // Tested before next_ moves: making entry 510 takes the codes to 10 bits, though 511 would
        // still fit in 9. Entries 1022 and 2046 do the same for 11 and 12.
        if (next_ == (1u << width_) - 2 && width_ < 12)
            ++width_;
        table_[next_] = {uint16_t(prefix), last, table_[prefix].first, uint16_t(table_[prefix].length + 1)};
        ++next_;
    }

    // The code's string, gathered from its end, as far as the output has
    // room.
    void Put(uint32_t code)
    {
        const size_t length = table_[code].length;
        const size_t room = output_.size() - written_;
        // The chain runs backwards, so bytes without room must still be walked over. With length 3
        // and room 2, i = 2 is skipped, then 1 and 0 are stored. The last prefix, 0xFFFF, is never
        // used as an index.
        for (size_t i = length; i-- > 0; code = table_[code].prefix)
            if (i < room)
                output_[written_ + i] = table_[code].last;
        written_ += std::min(length, room);
    }

    cTiffInput input_;
    std::span<uint8_t> output_;
    size_t written_ = 0;
    std::array<Entry, kTableSize> table_;
    uint32_t next_ = 258;
    int width_ = 9;
};

}  // namespace

bool DecodeLzwStrip(std::span<const uint8_t> strip, std::span<uint8_t> output)
{
    cLzwDecoder decoder(strip, output);
    return decoder.Run();
}
