// HPGL, the graphics filter for HP-GL plots: the plot read twice by the
// interpreter (HpglInterpreter.h), once for its extent and once to draw
// it, into a placeable metafile of 1016 units to the inch. The format has
// no signature, so CHECK_IT accepts nothing and CVT_IT does not ask it.
#include "platform/wordproc/GraphicsFilter.h"
#include "wpfilters/HPGL/HpglInterpreter.h"
#include "wpfilters/frame/Conversion.h"
#include "wpfilters/frame/Placeable.h"

#include <vector>

namespace {

constexpr uint16_t kUnitsPerInch = 1016;
constexpr uint32_t kLargestSource = 64u << 20;

constexpr cFilterString kStrings[] = {
    {100, "Kestrel Write"},
    {101, "Couldn't open file during HPGL import"},
    {102, "Couldn't open file during HPGL import"},
    {103, "Disk full error writing HPGL import file"},
    {104, "Couldn't open file during HPGL import"},
    {105, "Bad header in HPGL file"},
    {106, "HPGL file does not produce any output"},
    {110, "HPGL Import"},
    {111, "Importing File:  "},
    {112, "Percentage Completed"},
    {113, "0%"},
    {114, "100%"},
};

int16_t Read(cConversion& conversion)
{
    std::vector<uint8_t> plot;
    if (!conversion.ReadSource(plot, kLargestSource)) {
        conversion.Log("the plot cannot be read whole");
        return FilterResult::kBadHeader;
    }
    size_t passDone = 0;
    cHpglInterpreter interpreter(
        plot, [&](const std::string& message) { return conversion.Warn(message); },
        [&](size_t at) { conversion.Progress(passDone + at, 2 * plot.size()); });
    if (!interpreter.Run(cHpglInterpreter::Pass::kExtent))
        return FilterResult::kBadHeader;
    const cCanvasRect frame = interpreter.Extent();
    cMetaCanvas canvas;
    canvas.SetMapMode(CanvasMode::kAnisotropic);
    canvas.SetWindowOrg(frame.left, frame.top);
    canvas.SetWindowExt(int16_t(frame.right - frame.left + 1), int16_t(frame.bottom - frame.top + 1));
    passDone = plot.size();
    if (!interpreter.Run(cHpglInterpreter::Pass::kDraw, &canvas))
        return FilterResult::kCannotCreate;
    if (const int16_t written = WritePlaceable(conversion, canvas, frame, kUnitsPerInch, kNoSizeLimit);
        written != FilterResult::kDone)
        return written;
    return interpreter.DrewSomething() ? FilterResult::kDone : FilterResult::kSpecific6;
}

}  // namespace

KS_FILTER_EXPORT int16_t CHECK_IT(int16_t)
{
    return 0;
}

KS_FILTER_EXPORT int16_t CVT_IT(uint16_t flags, uint16_t, uint16_t, const char* source, char* output)
{
    static const cFilterSpec spec{"HPGL", 100, 110, 111, FilterResult::kCannotOpen, FilterResult::kCannotCreate,
                                  nullptr, "HPGL Import Error", kStrings};
    cConversion conversion(spec, flags, source);
    return conversion.Run(output, Read);
}
