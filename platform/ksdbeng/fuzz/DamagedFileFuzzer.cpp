// The engine against damaged database files. Each input is a list of
// changes (a 32-bit offset and a mask, five bytes each) made to a sample
// database built once; the damaged copy is opened, read through, recovered
// and opened again. A crash, a hang or a sanitizer report is a fault; the
// statuses themselves are the engine's to choose.
#include "platform/ksdbeng/store/DamageTesting.h"
#include "platform/kssclutl/ScratchDirectory.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr size_t kChange = 5;
constexpr int kSampleRecords = 60;

// The run's own folder, removed when the run ends.
const fs::path& Directory()
{
    static cScratchDirectory directory("damage-fuzz");
    return directory.path();
}

std::string& Sample()
{
    static std::string sample;
    return sample;
}

std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (eng::EngStartup() != 0)
        std::abort();
    fs::path sample = Directory() / "sample.kdb";
    if (eng::damage::MakeSample(sample.string(), kSampleRecords) != 0)
        std::abort();
    Sample() = Read(sample);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes = Sample();
    for (size_t at = 0; at + kChange <= size; at += kChange) {
        uint32_t offset = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t(data[at + 3]) << 24;
        char& target = bytes[offset % bytes.size()];
        target = data[at + 4] ? static_cast<char>(target ^ data[at + 4]) : 0;
    }
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(Directory(), ignored))
        if (entry.path().filename().string().rfind("damaged.kdb", 0) == 0 || entry.path().extension() == ".kdx")
            fs::remove(entry.path(), ignored);
    fs::path damaged = Directory() / "damaged.kdb";
    std::ofstream(damaged, std::ios::binary) << bytes;
    eng::damage::Exercise(damaged.string());
    return 0;
}
