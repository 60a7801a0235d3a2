// PICT, the graphics filter for Macintosh pictures: after the 512-byte
// header, the picture's size and frame, then its records drawn by the
// reader (PictReader.h) into a placeable metafile of 72 units to the inch
// (the picture's own coordinates), at most 128 KB of records. A record the
// reader cannot draw is warned of; Abort fails the conversion.
#include "platform/wordproc/GraphicsFilter.h"
#include "platform/wordproc/HostFile.h"
#include "wpfilters/PICT/PictReader.h"
#include "wpfilters/frame/Conversion.h"
#include "wpfilters/frame/Placeable.h"

#include <vector>

namespace {

constexpr uint16_t kUnitsPerInch = 72;
constexpr uint32_t kLargestMetafile = 0x20000;
constexpr uint32_t kLargestSource = 64u << 20;
constexpr uint16_t kUnsupported = 1120;
constexpr uint16_t kCheckedBytes = 530;

constexpr cFilterString kStrings[] = {
    {1000, "Kestrel Write"},
    {1001, "Couldn't open file during PICT import"},
    {1002, "Couldn't create file during PICT import"},
    {1003, "Disk full error writing PICT import file"},
    {1004, "Metafile size too large"},
    {1005, "PICT header error"},
    {1060, "PICT Import"},
    {1070, "Importing File:"},
    {1080, "Percentage Completed"},
    {1090, "0%"},
    {1100, "100%"},
    {kUnsupported, "Unsupported PICT command encountered"},
};

int16_t Read(cConversion& conversion)
{
    std::vector<uint8_t> file;
    if (!conversion.ReadSource(file, kLargestSource)) {
        conversion.Log("the picture cannot be read whole");
        return FilterResult::kBadHeader;
    }
    cMetaCanvas canvas;
    cPictReader reader(file, canvas);
    cCanvasRect frame;
    canvas.SetMapMode(CanvasMode::kAnisotropic);
    if (!reader.Frame(frame)) {
        conversion.Log("the picture's frame is no rectangle");
        return FilterResult::kBadHeader;
    }
    canvas.SetWindowOrg(frame.left, frame.top);
    canvas.SetWindowExt(int16_t(frame.right - frame.left + 1), int16_t(frame.bottom - frame.top + 1));
    bool stopped = false;
    for (bool ended = false; !ended && !stopped;) {
        const bool drawn = reader.Next(ended);
        conversion.Progress(reader.Position(), file.size());
        stopped = !drawn && !conversion.Warn(conversion.String(kUnsupported));
    }
    reader.Finish();
    if (stopped)
        return FilterResult::kCannotCreate;
    return WritePlaceable(conversion, canvas, frame, kUnitsPerInch, kLargestMetafile);
}

}  // namespace

// A picture after its 512-byte header or at the file's start: the version
// opcode of either version after the size and frame, or a file that
// starts with "DRW".
KS_FILTER_EXPORT int16_t CHECK_IT(int16_t file)
{
    uint8_t start[kCheckedBytes] = {};
    const uint16_t read = HostRead(file, start, kCheckedBytes);
    const int32_t got = read > kCheckedBytes ? 0 : read;
    const auto versionAt = [&](int32_t at) {
        return got >= at + 2 && (start[at] == 0x11 || (start[at] == 0x00 && start[at + 1] == 0x11));
    };
    return (got >= 3 && start[0] == 'D' && start[1] == 'R' && start[2] == 'W') || versionAt(522) ||
           (got >= 12 && start[10] == 0x11 && start[11] == 0x01) ||
           (got >= 14 && start[10] == 0x00 && start[11] == 0x11 && start[12] == 0x02 && start[13] == 0xFF);
}

KS_FILTER_EXPORT int16_t CVT_IT(uint16_t flags, uint16_t, uint16_t, const char* source, char* output)
{
    static const cFilterSpec spec{"PICT", 1000, 1060, 1070, FilterResult::kBadHeader, FilterResult::kCannotCreate,
                                  CHECK_IT, "PICT Import Error", kStrings};
    cConversion conversion(spec, flags, source);
    return conversion.Run(output, Read);
}
