// A stand-in for an outside converter library, for the bridges' tests: both
// entries copy their input to their output behind a line naming the entry
// and its option. KESTREL_FAKE_W4WF or KESTREL_FAKE_W4WT, when set, is the
// result that entry answers instead, having written nothing.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using DisplayFunction = void* (*)(void*);

int16_t Convert(const char* entry, const char* input, const char* output, const char* option, DisplayFunction display)
{
    if (const char* result = std::getenv((std::string("KESTREL_FAKE_") + entry).c_str()))
        return int16_t(std::atoi(result));
    std::ifstream in(input, std::ios::binary);
    if (!in)
        return 1;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    display(nullptr);
    std::ofstream(output, std::ios::binary) << entry << '(' << option << ")\n" << text;
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int16_t W4WF(const char* input, const char* output,
                                                               const char* option, const char*, DisplayFunction display)
{
    return Convert("W4WF", input, output, option, display);
}

extern "C" __attribute__((visibility("default"))) int16_t W4WT(const char* input, const char* output,
                                                               const char* option, const char*, DisplayFunction display)
{
    return Convert("W4WT", input, output, option, display);
}
