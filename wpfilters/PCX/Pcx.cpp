// PCX, the graphics filter for ZSoft paintbrush pictures: one plane of 1
// or 8 bits, or four planes of 1 bit, run-length encoded, into a BMP file.
//
// The header gives the window, the planes and the bytes of each plane's
// line; the colours come from the 256-colour palette at the end of the
// file (marked 0x0C) or the header's 16 for versions 2 and 5, else from a
// fixed table; one plane of one bit is always black and white. The scan lines are one stream of runs (a byte of 0xC0 or
// more repeats the next byte that many times less 0xC0); every
// planes x bytes-per-line bytes make one line, whose planes a four-plane
// picture merges into 4-bit pixels. Rows beyond the data stay colour 0.
//
// Refused before anything is allocated: a cut header, a window whose
// corners are the wrong way round, a line shorter than the window, a
// layout other than the three above, and a bitmap too large to make.
#include "platform/wordproc/GraphicsFilter.h"
#include "platform/wordproc/HostFile.h"
#include "wpfilters/frame/Conversion.h"
#include "wpfilters/frame/Dib.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int16_t kNotPcx = FilterResult::kSpecific7;
constexpr int16_t kNoMemory = FilterResult::kSpecific6;
// A PCX file larger than this is not one.
constexpr uint32_t kLargestSource = 64u << 20;

constexpr cFilterString kStrings[] = {
    {100, "Kestrel Write"},
    {101, "Couldn't open file during PCX import"},
    {102, "Couldn't create file during PCX import"},
    {103, "Disk full error writng PCX import file"},
    {104, "Couldn't write to file during PCX import"},
    {105, "Bad header in PCX file"},
    {106, "Insufficient memory"},
    {107, "Not a PCX file"},
    {110, "PCX Import"},
    {111, "Importing File:"},
    {112, "Percentage Completed"},
    {113, "0%"},
    {114, "100%"},
};

// The fixed colours of four planes, as (red, green, blue).
constexpr std::array<uint32_t, 16> kFixedColors = {
    0x000000, 0xAA0000, 0x00AA00, 0xAAAA00, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

struct Header {
    uint8_t version = 0;
    uint8_t bitsPerPixel = 0;
    int32_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    uint8_t planes = 0;
    uint32_t bytesPerLine = 0;
};

uint16_t Word(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

bool HasFilePalette(const Header& header)
{
    return header.version == 2 || header.version == 5;
}

uint32_t Rgb(const uint8_t* p)
{
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

std::vector<uint32_t> Colors(const Header& header, const std::vector<uint8_t>& file)
{
    std::vector<uint32_t> colors;
    // One plane of one bit is black and white, whatever the header's
    // palette holds (writers leave anything there).
    if (header.planes == 1 && header.bitsPerPixel == 1)
        return {0x000000, 0xFFFFFF};
    if (HasFilePalette(header)) {
        const size_t marker = file.size() >= 128 + 769 ? file.size() - 769 : 0;
        if (marker && file[marker] == 0x0C) {
            for (size_t i = 0; i < 256; ++i)
                colors.push_back(Rgb(&file[marker + 1 + 3 * i]));
        } else {
            for (size_t i = 0; i < 16; ++i)
                colors.push_back(Rgb(&file[16 + 3 * i]));
            if (header.version == 2) {
                colors[0] = 0x000000;
                colors[1] = 0xFFFFFF;
            }
        }
    } else if (header.planes == 4) {
        colors.assign(kFixedColors.begin(), kFixedColors.end());
    } else {
        colors = {0x000000, 0xFFFFFF};
    }
    return colors;
}

// Checks the header against what the reader can make; an empty answer
// when it can.
std::string Unsupported(const Header& header)
{
    if (header.xmax < header.xmin || header.ymax < header.ymin)
        return "the window's corners are the wrong way round";
    const bool layout = (header.planes == 1 && (header.bitsPerPixel == 1 || header.bitsPerPixel == 8)) ||
                        (header.planes == 4 && header.bitsPerPixel == 1);
    if (!layout)
        return std::to_string(header.planes) + " planes of " + std::to_string(header.bitsPerPixel) +
               " bits are not supported";
    const int32_t width = header.xmax - header.xmin + 1;
    if (header.bytesPerLine < cDib::RowBytes(width, header.bitsPerPixel))
        return "a plane's line is shorter than the window";
    return {};
}

// Scan line bytes to a bitmap row: one plane taken as it is, four merged
// into 4-bit pixels, plane 0 the lowest bit (or, with the fixed table,
// the order that table is in).
void PutRow(const Header& header, const uint8_t* line, int32_t width, uint8_t* row)
{
    if (header.planes == 1) {
        std::memcpy(row, line, cDib::RowBytes(width, header.bitsPerPixel));
        return;
    }
    static constexpr uint8_t kFilePlanes[4] = {1, 2, 4, 8};
    static constexpr uint8_t kFixedPlanes[4] = {4, 2, 1, 8};
    const uint8_t* weight = HasFilePalette(header) ? kFilePlanes : kFixedPlanes;
    for (int32_t x = 0; x < width; ++x) {
        uint8_t index = 0;
        for (int p = 0; p < 4; ++p)
            if (line[p * header.bytesPerLine + uint32_t(x) / 8] & (0x80 >> (x % 8)))
                index |= weight[p];
        row[x / 2] |= x % 2 ? index : uint8_t(index << 4);
    }
}

int16_t Read(cConversion& conversion)
{
    std::vector<uint8_t> file;
    if (!conversion.ReadSource(file, kLargestSource) || file.size() < 128) {
        conversion.Log("the header is cut short");
        return FilterResult::kBadHeader;
    }
    Header header;
    header.version = file[1];
    header.bitsPerPixel = file[3];
    header.xmin = int16_t(Word(&file[4]));
    header.ymin = int16_t(Word(&file[6]));
    header.xmax = int16_t(Word(&file[8]));
    header.ymax = int16_t(Word(&file[10]));
    header.planes = file[65];
    header.bytesPerLine = Word(&file[66]);
    if (const std::string why = Unsupported(header); !why.empty()) {
        conversion.Log(why);
        return FilterResult::kBadHeader;
    }
    cDib dib;
    dib.width = header.xmax - header.xmin + 1;
    dib.height = header.ymax - header.ymin + 1;
    dib.bitCount = uint16_t(header.bitsPerPixel * header.planes);
    dib.countFullTable = false;
    dib.colors = Colors(header, file);
    if (dib.colors.size() > (1u << dib.bitCount))
        dib.colors.resize(1u << dib.bitCount);
    if (!dib.Allocate()) {
        conversion.Log("a " + std::to_string(dib.width) + " x " + std::to_string(dib.height) +
                       " picture is too large");
        return FilterResult::kBadHeader;
    }

    const uint32_t lineBytes = header.planes * header.bytesPerLine;
    std::vector<uint8_t> line(lineBytes);
    uint32_t filled = 0;
    int32_t rows = 0;
    for (size_t at = 128; at < file.size() && rows < dib.height;) {
        uint8_t value = file[at++];
        uint32_t count = 1;
        if (value >= 0xC0) {
            count = value & 0x3Fu;
            if (at == file.size())
                break;
            value = file[at++];
        }
        while (count-- && rows < dib.height) {
            line[filled++] = value;
            if (filled % header.bytesPerLine == 0)
                conversion.Progress(uint64_t(rows) * header.planes + filled / header.bytesPerLine,
                                    uint64_t(dib.height) * header.planes);
            if (filled == lineBytes) {
                PutRow(header, line.data(), dib.width, dib.Row(rows++));
                filled = 0;
            }
        }
    }
    // A line the data ends in is shown as far as it goes.
    if (filled && rows < dib.height) {
        std::memset(line.data() + filled, 0, lineBytes - filled);
        PutRow(header, line.data(), dib.width, dib.Row(rows));
    }
    conversion.Progress(1, 1);
    return WriteBmp(conversion.Output(), dib) ? FilterResult::kDone : FilterResult::kCannotWrite;
}

}  // namespace

// A PCX file: the maker's byte and a version of at most 5.
KS_FILTER_EXPORT int16_t CHECK_IT(int16_t file)
{
    uint8_t start[2];
    return HostRead(file, start, 2) == 2 && start[0] == 0x0A && int8_t(start[1]) <= 5;
}

KS_FILTER_EXPORT int16_t CVT_IT(uint16_t flags, uint16_t, uint16_t, const char* source, char* output)
{
    static const cFilterSpec spec{"PC", 100, 110, 111, kNotPcx, kNoMemory, CHECK_IT, nullptr, kStrings};
    cConversion conversion(spec, flags, source);
    return conversion.Run(output, Read);
}
