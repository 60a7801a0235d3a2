// A graphics filter on any bytes: the conversion answers one of its
// results, a success leaves exactly its output file, whole (a BMP whose
// header gives its length, or a placeable metafile with its key), and a
// failure leaves no file at all.
#include "platform/kssclutl/ScratchDirectory.h"
#include "platform/ksutil/LittleEndian.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int16_t CVT_IT(uint16_t flags, uint16_t, uint16_t, const char* source, char* output);

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    return little::Read32(b.data() + at);
}

void CheckOutput(const std::vector<uint8_t>& made)
{
    Require(made.size() >= 22, "the output has a header");
    if (made[0] == 'B' && made[1] == 'M')
        Require(Get32(made, 2) == made.size(), "the BMP's header gives its length");
    else
        Require(Get32(made, 0) == 0x9AC6CDD7, "the metafile has the placeable key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cScratchDirectory folder("filter-fuzz");
    static const int placed = ::setenv("TMPDIR", folder.path().c_str(), 1);
    (void)placed;
    const std::filesystem::path source = folder.path() / "input";
    std::ofstream(source, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    char output[144] = {};
    const int16_t result = CVT_IT(0, 0, 0, source.c_str(), output);
    Require(result <= 0 && result >= -7, "the result is one of the filter's");
    std::filesystem::remove(source);
    if (result == 0) {
        std::ifstream in(output, std::ios::binary);
        CheckOutput({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        std::filesystem::remove(output);
    }
    Require(std::filesystem::is_empty(folder.path()), "no file is left behind");
    return 0;
}
