// The label-type file as it comes from the disk: an input is the file's
// bytes. A file that is refused must stay byte for byte as it was; one that
// is taken must list as many names as its count says, give the record of
// each, and stay sound through a replace and a delete.
#include "labels/LabelTypeFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "label-type file fuzz: %s\n", what);
        std::abort();
    }
}

std::string ScratchPath()
{
    return "/tmp/labels_fuzz_" + std::to_string(getpid()) + ".kml";
}

Bytes Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = ScratchPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    const Bytes before(data, data + size);
    cLabelTypeFile file(path.c_str());
    std::vector<cString> names;
    if (!file.ListTypes(names)) {
        Require(Contents(path) == before, "a refused file is left as it was");
        std::remove(path.c_str());
        return 0;
    }
    Require(size >= kLabelTypeHeaderSize, "a file taken holds its header");
    Require(names.size() == size_t(data[6] | data[7] << 8), "every counted type is listed");
    for (const cString& name : names) {
        cLabelInfo record;
        Require(file.Load(name.Text(), record) == 1, "a listed type loads");
    }
    if (!names.empty()) {
        cLabelInfo record;
        Require(file.Store(names.front(), record, true) == 1, "a listed type is replaced");
        Require(file.Delete(names.back().Text()) == 1, "a listed type is deleted");
        std::vector<cString> after;
        Require(file.ListTypes(after) == 1 && after.size() == names.size() - 1, "the file stays sound");
    }
    std::remove(path.c_str());
    return 0;
}
