// TIFF, the graphics filter for TIFF pictures: bilevel, 4- or 8-bit grey
// and palette images, uncompressed, CCITT modified Huffman, LZW or
// PackBits, in either byte order, into a BMP file.
//
// With FillOrder 2 each byte of a strip holds its first pixel in its low
// bit; its bits are turned round before any decoding.
//
// The header names the first directory; a directory of a reduced image
// (NewSubfileType bit 0 or 2) is passed over for the next one. Its tags
// give the size, the colours and the strips, which are decoded row by row
// into a bottom-up bitmap.
//
// Every offset and count is checked against the file before it is used:
// a cut header or directory, a value or strip past the end, a chain of
// directories that comes back on itself, a bitmap too large to make, and
// a compression, layout or colour model the reader does not know each
// end the conversion with -5 and a log line that says which.
#include "platform/wordproc/GraphicsFilter.h"
#include "platform/wordproc/HostFile.h"
#include "wpfilters/TIFF/TiffCodecs.h"
#include "wpfilters/frame/Conversion.h"
#include "wpfilters/frame/Dib.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int16_t kNoMemory = FilterResult::kSpecific7;
constexpr uint32_t kLargestSource = 256u << 20;
constexpr uint32_t kMostEntries = 5461;
constexpr size_t kMostDirectories = 1000;

constexpr cFilterString kStrings[] = {
    {100, "Kestrel Write"},
    {101, "Couldn't open file during TIFF import"},
    {102, "Couldn't create file during TIFF import"},
    {103, "Disk full error writng TIFF import file"},
    {104, "Couldn't write to file during TIFF import"},
    {105, "Bad header in TIFF file"},
    {106, "TIFF Import"},
    {107, "Could not allocate enough memory"},
    {108, "Importing File:"},
    {109, "Percentage Completed"},
    {110, "0%"},
    {111, "100%"},
};

namespace Tag {
constexpr uint16_t kNewSubfileType = 254;
constexpr uint16_t kSubfileType = 255;
constexpr uint16_t kImageWidth = 256;
constexpr uint16_t kImageLength = 257;
constexpr uint16_t kBitsPerSample = 258;
constexpr uint16_t kCompression = 259;
constexpr uint16_t kPhotometric = 262;
constexpr uint16_t kFillOrder = 266;
constexpr uint16_t kStripOffsets = 273;
constexpr uint16_t kSamplesPerPixel = 277;
constexpr uint16_t kRowsPerStrip = 278;
constexpr uint16_t kStripByteCounts = 279;
constexpr uint16_t kXResolution = 282;
constexpr uint16_t kYResolution = 283;
constexpr uint16_t kResolutionUnit = 296;
constexpr uint16_t kPredictor = 317;
constexpr uint16_t kColorMap = 320;
}  // namespace Tag

namespace Type {
constexpr uint16_t kByte = 1;
constexpr uint16_t kShort = 3;
constexpr uint16_t kLong = 4;
constexpr uint16_t kRational = 5;
}  // namespace Type

namespace Compression {
constexpr uint32_t kNone = 1;
constexpr uint32_t kHuffman = 2;
constexpr uint32_t kLzw = 5;
constexpr uint32_t kPackBits = 32773;
}  // namespace Compression

// Bytes of a value of each type; the later types by TIFF 6's sizes.
uint32_t TypeSize(uint16_t type)
{
    static constexpr uint8_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    return type < std::size(kSizes) ? kSizes[type] : 0;
}

// A failure of the reader: what it says in the log.
struct cTiffError {
    std::string what;
};

struct cEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    uint32_t data = 0;  // file offset of the values
};

class cTiffFile {
public:
    explicit cTiffFile(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    void ReadHeader(uint32_t& firstDirectory)
    {
        if (bytes_.size() < 8)
            throw cTiffError{"the header is cut short"};
        if (bytes_[0] == 'M' && bytes_[1] == 'M')
            bigEndian_ = true;
        else if (bytes_[0] != 'I' || bytes_[1] != 'I')
            throw cTiffError{"the header's byte order is neither II nor MM"};
        if (Word(2) != 42)
            throw cTiffError{"the header's version is not 42"};
        firstDirectory = Long(4);
    }

    // The directory's entries and the offset of the next (0 for none).
    std::vector<cEntry> ReadDirectory(uint32_t at, uint32_t& next) const
    {
        if (!Holds(at, 2))
            throw cTiffError{"a directory lies past the end of the file"};
        const uint32_t count = Word(at);
        if (count > kMostEntries)
            throw cTiffError{"a directory has " + std::to_string(count) + " entries"};
        if (!Holds(at + 2, count * 12))
            throw cTiffError{"a directory is cut short"};
        std::vector<cEntry> entries;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t e = at + 2 + i * 12;
            cEntry entry{Word(e), Word(e + 2), Long(e + 4), e + 8};
            const uint64_t size = uint64_t(entry.count) * TypeSize(entry.type);
            if (size > 4)
                entry.data = Long(e + 8);
            // A value that is not there counts as an entry with no values.
            if (!Holds(entry.data, size))
                entry.count = 0;
            entries.push_back(entry);
        }
        const uint32_t after = at + 2 + count * 12;
        next = Holds(after, 4) ? Long(after) : 0;
        return entries;
    }

    // Value i of a BYTE, SHORT or LONG entry; a RATIONAL's numerator over
    // its denominator.
    std::optional<uint32_t> Value(const cEntry& entry, uint32_t i = 0) const
    {
        if (i >= entry.count)
            return std::nullopt;
        switch (entry.type) {
        case Type::kByte:
            return bytes_[entry.data + i];
        case Type::kShort:
            return Word(entry.data + 2 * i);
        case Type::kLong:
            return Long(entry.data + 4 * i);
        case Type::kRational: {
            uint32_t numerator = Long(entry.data + 8 * i);
            uint32_t denominator = Long(entry.data + 8 * i + 4);
            while (denominator > 0xFFFF) {
                numerator >>= 1;
                denominator >>= 1;
            }
            return denominator ? std::optional<uint32_t>(numerator / denominator) : std::nullopt;
        }
        default:
            return std::nullopt;
        }
    }

    bool Holds(uint64_t at, uint64_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    std::span<const uint8_t> Bytes(uint32_t at, uint32_t count) const { return {bytes_.data() + at, count}; }

private:
    uint16_t Word(uint32_t at) const
    {
        const uint8_t* p = &bytes_[at];
        return bigEndian_ ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[0] | p[1] << 8);
    }
    uint32_t Long(uint32_t at) const
    {
        const uint32_t a = Word(at), b = Word(at + 2);
        return bigEndian_ ? a << 16 | b : a | b << 16;
    }

    const std::vector<uint8_t>& bytes_;
    bool bigEndian_ = false;
};

class cDirectory {
public:
    cDirectory(const cTiffFile& file, std::vector<cEntry> entries) : file_(file), entries_(std::move(entries)) {}

    const cEntry* Find(uint16_t tag) const
    {
        const auto found = std::find_if(entries_.begin(), entries_.end(), [tag](const cEntry& e) { return e.tag == tag; });
        return found == entries_.end() ? nullptr : &*found;
    }
    std::optional<uint32_t> Value(uint16_t tag) const
    {
        const cEntry* entry = Find(tag);
        return entry ? file_.Value(*entry) : std::nullopt;
    }
    uint32_t Value(uint16_t tag, uint32_t standard) const { return Value(tag).value_or(standard); }

    // A reduced image, which the reader passes over.
    bool IsReduced() const
    {
        const cEntry* old = Find(Tag::kSubfileType);
        if (old && old->type == Type::kShort && file_.Value(*old) != 2u)
            return false;
        const cEntry* kind = Find(Tag::kNewSubfileType);
        if (!kind)
            return false;
        if (kind->type != Type::kShort && kind->type != Type::kLong)
            return true;
        return (file_.Value(*kind).value_or(0) & 0x05) != 0;
    }

    // The values of an entry of SHORTs or LONGs.
    std::vector<uint32_t> List(uint16_t tag, const char* name) const
    {
        const cEntry* entry = Find(tag);
        if (!entry)
            return {};
        if (entry->type != Type::kShort && entry->type != Type::kLong)
            throw cTiffError{std::string(name) + " is neither SHORT nor LONG"};
        std::vector<uint32_t> values;
        for (uint32_t i = 0; i < entry->count; ++i)
            values.push_back(*file_.Value(*entry, i));
        return values;
    }

private:
    const cTiffFile& file_;
    std::vector<cEntry> entries_;
};

// The first directory of a full image.
cDirectory PickImage(const cTiffFile& file, uint32_t at)
{
    std::set<uint32_t> seen;
    for (;;) {
        if (at == 0)
            throw cTiffError{"no image in file"};
        if (!seen.insert(at).second || seen.size() > kMostDirectories)
            throw cTiffError{"the chain of directories comes back on itself"};
        uint32_t next = 0;
        cDirectory directory(file, file.ReadDirectory(at, next));
        if (!directory.IsReduced())
            return directory;
        at = next;
    }
}

int32_t PixelsPerMetre(const cDirectory& directory, uint16_t tag, uint32_t unit, int32_t unitless)
{
    const uint32_t resolution = directory.Value(tag, 0);
    if (unit == 2)
        return int32_t(std::min<uint64_t>(uint64_t(resolution) * 3937 / 100, INT32_MAX));
    if (unit == 3)
        return int32_t(std::min<uint64_t>(uint64_t(resolution) * 100, INT32_MAX));
    return unitless;
}

void SetColors(const cTiffFile& file, const cDirectory& directory, uint32_t bits, cDib& dib)
{
    const std::optional<uint32_t> photometric = directory.Value(Tag::kPhotometric);
    if (bits != 1 && bits != 4 && bits != 8)
        throw cTiffError{"BitsPerSample " + std::to_string(bits) + " is not supported"};
    dib.bitCount = uint16_t(bits);
    const uint32_t entries = 1u << bits;
    if (photometric == 0u || photometric == 1u) {
        const uint32_t step = 255 / (entries - 1);
        for (uint32_t i = 0; i < entries; ++i) {
            const uint32_t grey = photometric == 1u ? i * step : 255 - i * step;
            dib.colors.push_back(grey << 16 | grey << 8 | grey);
        }
        // Bilevel pictures keep black first; their WhiteIsZero rows are
        // turned over instead.
        if (bits == 1)
            dib.colors = {0x000000, 0xFFFFFF};
        return;
    }
    if (photometric == 2u)
        throw cTiffError{"RGB pictures are not supported"};
    if (photometric != 3u)
        throw cTiffError{"PhotometricInterpretation is missing or not supported"};
    const cEntry* map = directory.Find(Tag::kColorMap);
    if (!map)
        throw cTiffError{"a palette picture has no ColorMap"};
    if (map->type != Type::kShort || map->count < 3 * entries)
        throw cTiffError{"the ColorMap is not " + std::to_string(3 * entries) + " SHORTs"};
    for (uint32_t i = 0; i < entries; ++i) {
        const uint32_t red = *file.Value(*map, i) >> 8;
        const uint32_t green = *file.Value(*map, entries + i) >> 8;
        const uint32_t blue = *file.Value(*map, 2 * entries + i) >> 8;
        dib.colors.push_back(red << 16 | green << 8 | blue);
    }
}

constexpr uint32_t kLowBitFirst = 2;

uint8_t ReversedBits(uint8_t b)
{
    b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

void Decode(cConversion& conversion, const std::vector<uint8_t>& bytes, cDib& dib)
{
    cTiffFile file(bytes);
    uint32_t first = 0;
    file.ReadHeader(first);
    const cDirectory directory = PickImage(file, first);
    const std::optional<uint32_t> width = directory.Value(Tag::kImageWidth);
    const std::optional<uint32_t> height = directory.Value(Tag::kImageLength);
    if (!width || !height || *width == 0 || *height == 0 || *width > INT32_MAX || *height > INT32_MAX)
        throw cTiffError{"the image has no width or no length"};
    if (directory.Value(Tag::kSamplesPerPixel, 1) != 1)
        throw cTiffError{"more than one sample per pixel is not supported"};
    const uint32_t compression = directory.Value(Tag::kCompression, Compression::kNone);
    if (compression != Compression::kNone && compression != Compression::kHuffman &&
        compression != Compression::kLzw && compression != Compression::kPackBits)
        throw cTiffError{"compression " + std::to_string(compression) + " is not supported"};
    if (directory.Value(Tag::kPredictor, 1) != 1)
        throw cTiffError{"a predictor is not supported"};
    dib.width = int32_t(*width);
    dib.height = int32_t(*height);
    const uint32_t bits = directory.Value(Tag::kBitsPerSample, 1);
    SetColors(file, directory, bits, dib);
    const uint32_t unit = directory.Value(Tag::kResolutionUnit, 2);
    if (unit < 1 || unit > 3)
        conversion.Log("unknown ResolutionUnit " + std::to_string(unit) + ", taken as none");
    const int32_t unitless = int32_t(std::min<uint64_t>(10ull * std::max(*width, *height), INT32_MAX));
    dib.xPixelsPerMetre = PixelsPerMetre(directory, Tag::kXResolution, unit, unitless);
    dib.yPixelsPerMetre = PixelsPerMetre(directory, Tag::kYResolution, unit, unitless);
    if (!dib.Allocate())
        throw cTiffError{"a " + std::to_string(*width) + " x " + std::to_string(*height) + " picture is too large"};

    const uint32_t rowBytes = cDib::RowBytes(dib.width, dib.bitCount);
    uint32_t rowsPerStrip = directory.Value(Tag::kRowsPerStrip, *height);
    rowsPerStrip = rowsPerStrip == 0 ? *height : std::min(rowsPerStrip, *height);
    const std::vector<uint32_t> offsets = directory.List(Tag::kStripOffsets, "StripOffsets");
    if (offsets.empty())
        throw cTiffError{"the image has no StripOffsets"};
    std::vector<uint32_t> lengths = directory.List(Tag::kStripByteCounts, "StripByteCounts");
    if (!directory.Find(Tag::kStripByteCounts))
        lengths.assign(offsets.size(), rowBytes * rowsPerStrip);
    if (lengths.size() != offsets.size())
        throw cTiffError{"StripByteCounts and StripOffsets differ in number"};

    const bool invert = bits == 1 && directory.Value(Tag::kPhotometric) == 0u;
    const bool lowBitFirst = directory.Value(Tag::kFillOrder, 1) == kLowBitFirst;
    std::vector<uint8_t> strip, turned;
    std::vector<uint8_t> row(rowBytes);
    uint32_t y = 0;
    for (size_t s = 0; s < offsets.size() && y < *height; ++s) {
        if (!file.Holds(offsets[s], lengths[s]))
            throw cTiffError{"strip " + std::to_string(s) + " lies past the end of the file"};
        std::span<const uint8_t> data = file.Bytes(offsets[s], lengths[s]);
        if (lowBitFirst) {
            turned.resize(data.size());
            std::transform(data.begin(), data.end(), turned.begin(), ReversedBits);
            data = turned;
        }
        const uint32_t rows = std::min(rowsPerStrip, *height - y);
        if (compression == Compression::kLzw) {
            strip.assign(size_t(rows) * rowBytes, 0);
            if (!DecodeLzwStrip(data, strip))
                throw cTiffError{"strip " + std::to_string(s) + " holds a code its table cannot have"};
        }
        cTiffInput input(data);
        for (uint32_t r = 0; r < rows; ++r, ++y) {
            std::fill(row.begin(), row.end(), 0);
            if (compression == Compression::kPackBits)
                UnpackBitsRow(input, row);
            else if (compression == Compression::kHuffman)
                DecodeHuffmanRow(input, row, *width);
            else if (compression == Compression::kLzw)
                std::copy_n(strip.begin() + ptrdiff_t(r) * rowBytes, rowBytes, row.begin());
            else
                for (uint32_t i = 0; i < rowBytes; ++i)
                    row[i] = uint64_t(r) * rowBytes + i < data.size() ? data[size_t(r) * rowBytes + i] : 0;
            if (invert)
                for (uint8_t& b : row)
                    b = uint8_t(~b);
            std::copy(row.begin(), row.end(), dib.Row(int32_t(y)));
            conversion.Progress(y + 1, *height);
        }
    }
}

int16_t Read(cConversion& conversion)
{
    std::vector<uint8_t> bytes;
    if (!conversion.ReadSource(bytes, kLargestSource)) {
        conversion.Log("the file cannot be read whole");
        return FilterResult::kBadHeader;
    }
    cDib dib;
    try {
        Decode(conversion, bytes, dib);
    } catch (const cTiffError& error) {
        conversion.Log(error.what);
        return FilterResult::kBadHeader;
    }
    conversion.Progress(1, 1);
    return WriteBmp(conversion.Output(), dib) ? FilterResult::kDone : FilterResult::kCannotWrite;
}

}  // namespace

// "II" with 42 little-endian, or "MM" with 42 big-endian.
KS_FILTER_EXPORT int16_t CHECK_IT(int16_t file)
{
    uint8_t start[4];
    if (HostRead(file, start, 4) != 4)
        return 0;
    return (start[0] == 'I' && start[1] == 'I' && start[2] == 42 && start[3] == 0) ||
           (start[0] == 'M' && start[1] == 'M' && start[2] == 0 && start[3] == 42);
}

KS_FILTER_EXPORT int16_t CVT_IT(uint16_t flags, uint16_t, uint16_t, const char* source, char* output)
{
    static const cFilterSpec spec{"SVB", 100, 106, 108, FilterResult::kCannotOpen, kNoMemory, CHECK_IT, nullptr, kStrings};
    cConversion conversion(spec, flags, source);
    return conversion.Run(output, Read);
}
