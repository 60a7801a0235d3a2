// The RTF token reader and the ASCII filter's RTF to text on any bytes:
// reading ends cleanly or with a reason, groups never go below the top or
// deeper than the limit, skipping a group always returns, and the filter
// answers done or damaged RTF with its output file made.
#include "platform/kssclutl/ScratchDirectory.h"
#include "platform/wordproc/RtfReader.h"
#include "platform/wordproc/TextFilter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int16_t CONVERTTO(uint16_t flags, const uint16_t* version, const cRtfSource* source, const char* target);

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cScratchDirectory folder("rtf-fuzz");
    cRtfReader reader({data, size});
    size_t tokens = 0;
    while (reader.NextToken()) {
        Require(reader.Depth() >= 0 && reader.Depth() <= kRtfDeepestGroup, "the depth stays in bounds");
        Require(reader.Token().text.size() <= sizeof reader.Token().buffer, "a run fits its buffer");
        if (++tokens % 7 == 0)
            reader.SkipGroup();
    }
    const std::string rtf(reinterpret_cast<const char*>(data), size);
    const cRtfSource source{nullptr, &rtf};
    const std::filesystem::path out = folder.path() / "out.txt";
    const int16_t result = CONVERTTO(0, &kTextFilterVersion, &source, out.c_str());
    Require(result == TextResult::kDone || result == TextResult::kDamagedRtf, "the filter answers done or damaged");
    Require(std::filesystem::exists(out), "the output is made");
    std::filesystem::remove(out);
    return 0;
}
