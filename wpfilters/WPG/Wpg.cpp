// WPG, the graphics filter for WordPerfect Graphics files: the records
// drawn by the reader (WpgReader.h) into a placeable metafile of 1200
// units to the inch, at most 128 KB of records. A record the reader cannot
// draw is warned of; Abort keeps what was drawn. The picture ends at its
// End record or at the end of the file.
#include "platform/wordproc/GraphicsFilter.h"
#include "platform/wordproc/HostFile.h"
#include "wpfilters/WPG/WpgReader.h"
#include "wpfilters/frame/Conversion.h"
#include "wpfilters/frame/Placeable.h"

#include <vector>

namespace {

constexpr uint16_t kUnitsPerInch = 1200;
constexpr uint32_t kLargestMetafile = 0x20000;
constexpr uint32_t kLargestSource = 64u << 20;
constexpr uint16_t kUnsupported = 1120;

constexpr cFilterString kStrings[] = {
    {1000, "Error!"},
    {1001, "Couldn't open file during WPG import"},
    {1002, "Couldn't open file during WPG import"},
    {1003, "Disk full error writing WPG import file"},
    {1004, "Metafile Size exceeded 128K"},
    {1005, "Bad header in WPG file"},
    {1060, "WPG Import"},
    {1070, "Importing File:  "},
    {1080, "Percentage Completed"},
    {1090, "0%"},
    {1100, "100%"},
    {kUnsupported, "Unsupported WPG command encountered."},
};

int16_t Read(cConversion& conversion)
{
    std::vector<uint8_t> file;
    if (!conversion.ReadSource(file, kLargestSource) || file.size() < 16) {
        conversion.Log("the header is cut short");
        return FilterResult::kBadHeader;
    }
    cMetaCanvas canvas;
    cWpgReader reader(file, canvas);
    if (!reader.First()) {
        conversion.Log("the first record is not Start WPG");
        return FilterResult::kBadHeader;
    }
    const cCanvasRect& frame = reader.Frame();
    canvas.SetMapMode(CanvasMode::kAnisotropic);
    canvas.SetWindowOrg(0, 0);
    canvas.SetWindowExt(int16_t(frame.right + 1), int16_t(frame.bottom + 1));
    for (bool ended = false; !ended;) {
        const bool drawn = reader.Next(ended);
        conversion.Progress(reader.Position(), file.size());
        if (!drawn && !conversion.Warn(conversion.String(kUnsupported)))
            break;
    }
    reader.Finish();
    return WritePlaceable(conversion, canvas, frame, kUnitsPerInch, kLargestMetafile);
}

}  // namespace

// The WPC signature and a graphics file type.
KS_FILTER_EXPORT int16_t CHECK_IT(int16_t file)
{
    uint8_t header[16];
    return HostRead(file, header, 16) == 16 && header[0] == 0xFF && header[1] == 'W' && header[2] == 'P' &&
           header[3] == 'C' && (header[9] == 0x16 || header[9] == 0x10);
}

KS_FILTER_EXPORT int16_t CVT_IT(uint16_t flags, uint16_t, uint16_t, const char* source, char* output)
{
    static const cFilterSpec spec{"wpg", 1000, 1060, 1070, FilterResult::kCannotOpen, FilterResult::kCannotCreate,
                                  nullptr, "WPG Import Error", kStrings};
    cConversion conversion(spec, flags, source);
    return conversion.Run(output, Read);
}
