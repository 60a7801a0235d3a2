// What the graphics filters' tests share: a scratch temporary folder that
// shows what a conversion left behind, a host that records what the
// filter showed, a run of a filter library as the graphics manager runs
// it, and pictures decoded by an outside reader (Pillow) for comparison.
#pragma once

#include "platform/kssclutl/TestDirectory.h"
#include "platform/wordproc/FilterHost.h"
#include "platform/wordproc/FilterLibrary.h"
#include "platform/wordproc/Preview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace filtertest {

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class cRecordingHost : public cFilterHost {
public:
    cRecordingHost() : previous_(ReplaceFilterHost(this)) {}
    ~cRecordingHost() override { ReplaceFilterHost(previous_); }

    void ShowProgress(const cProgressPopup& popup) override
    {
        popups.push_back(popup);
    }
    void CloseProgress() override { ++closed; }
    uint16_t AskWarning(const std::string&, const std::string& message) override
    {
        warnings.push_back(message);
        return answer;
    }
    void ShowMessage(const std::string& caption, const std::string& message) override
    {
        messages.push_back(caption + ": " + message);
    }
    void Log(const std::string& line) override { logs.push_back(line); }

    std::vector<cProgressPopup> popups;
    int closed = 0;
    std::vector<std::string> warnings;
    uint16_t answer = WarningChoice::kIgnore;
    std::vector<std::string> messages;
    std::vector<std::string> logs;

private:
    cFilterHost* previous_;
};

// A test's scratch folder, which is also the temporary folder while the
// test runs, so that the files a conversion leaves are there to see.
class cFilterFolder : public cTestDirectory {
public:
    cFilterFolder()
    {
        if (const char* old = std::getenv("TMPDIR"))
            old_ = old;
        ::setenv("TMPDIR", path().c_str(), 1);
    }
    ~cFilterFolder()
    {
        if (old_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", old_.c_str(), 1);
    }

    // Files whose names start with the prefix.
    std::vector<std::string> FilesOf(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path().filename().string());
        return found;
    }
    std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        WriteFile(path() / name, bytes);
        return (path() / name).string();
    }

private:
    std::string old_;
};

struct cRun {
    int16_t result = 0;
    std::string output;          // the temporary file, removed after reading
    std::vector<uint8_t> bytes;  // its contents
};

// Loads the library from the folder the tests run in and converts.
inline cRun Convert(const std::string& library, uint16_t flags, const std::string& source)
{
    cFilterLibrary filter;
    std::string why;
    cRun run;
    if (!filter.Load(library, why)) {
        ADD_FAILURE() << why;
        run.result = -100;
        return run;
    }
    run.result = filter.Convert(flags, source, run.output);
    if (run.result == 0) {
        run.bytes = ReadFile(run.output);
        std::filesystem::remove(run.output);
    }
    return run;
}

// The picture an outside reader sees in the file; empty when it cannot
// read it.
inline cRgbPicture DecodeOutside(const std::filesystem::path& file, const std::filesystem::path& scratch)
{
    const std::filesystem::path ppm = scratch / (file.filename().string() + ".outside.ppm");
    const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image; "
                                "Image.open(sys.argv[1]).convert('RGB').save(sys.argv[2], 'PPM')\" '" +
                                file.string() + "' '" + ppm.string() + "' 2>/dev/null";
    cRgbPicture picture;
    if (std::system(command.c_str()) != 0)
        return picture;
    const std::vector<uint8_t> bytes = ReadFile(ppm);
    // P6 <width> <height> 255 and one white space, then the pixels.
    size_t at = 2;
    int fields[3] = {};
    for (int& field : fields) {
        while (at < bytes.size() && (bytes[at] < '0' || bytes[at] > '9'))
            ++at;
        while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9')
            field = field * 10 + (bytes[at++] - '0');
    }
    ++at;
    const size_t count = size_t(fields[0]) * size_t(fields[1]);
    if (bytes.size() < at + 3 * count)
        return picture;
    picture.width = fields[0];
    picture.height = fields[1];
    for (size_t i = 0; i < count; ++i, at += 3)
        picture.pixels.push_back(uint32_t(bytes[at]) << 16 | uint32_t(bytes[at + 1]) << 8 | bytes[at + 2]);
    return picture;
}

// The outside reader's picture of the source against its picture of the
// filter's output.
inline void ExpectSamePicture(const std::filesystem::path& source, const std::vector<uint8_t>& output,
                              const std::filesystem::path& scratch)
{
    const std::filesystem::path written = scratch / (source.filename().string() + ".bmp");
    WriteFile(written, output);
    const cRgbPicture expected = DecodeOutside(source, scratch);
    const cRgbPicture actual = DecodeOutside(written, scratch);
    ASSERT_GT(expected.width, 0) << "the outside reader cannot read " << source;
    ASSERT_GT(actual.width, 0) << "the outside reader cannot read the output of " << source;
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    size_t differing = 0;
    for (size_t i = 0; i < expected.pixels.size(); ++i)
        differing += expected.pixels[i] != actual.pixels[i];
    EXPECT_EQ(differing, 0u) << source;
}

}  // namespace filtertest
