// What the graphics filters' tests share: a scratch temporary folder that
// shows what a conversion left behind, a host that records what the
// filter showed, a run of a filter library as the graphics manager runs
// it, and pictures decoded by an outside reader (Pillow) for comparison.
#pragma once

#include "platform/kssclutl/TestDirectory.h"
#include "platform/wordproc/FilterHost.h"
#include "platform/wordproc/FilterLibrary.h"
#include "platform/ksscl/Metafile.h"
#include "platform/ksutil/LittleEndian.h"
#include "platform/testkit/GuiTest.h"
#include "platform/wordproc/Preview.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Converts a picture to a BMP file of the bit count that the outside
// reader sees as it sees `sameAs` (the source itself, unless told), and
// that leaves no file of the prefix behind; answers the BMP's bytes.
inline std::vector<uint8_t> ExpectBitmapAsOutside(const std::string& library, const std::filesystem::path& source,
                                                  uint16_t bitCount, const std::filesystem::path& sameAs,
                                                  const cFilterFolder& folder, const std::string& prefix)
{
    const cRun run = Convert(library, 0, source.string());
    EXPECT_EQ(run.result, 0);
    if (run.bytes.size() < 54) {
        ADD_FAILURE() << "no bitmap from " << source;
        return {};
    }
    EXPECT_EQ(run.bytes[28], bitCount);
    EXPECT_EQ(little::Read32(run.bytes.data() + 2), run.bytes.size());
    ExpectSamePicture(sameAs.empty() ? source : sameAs, run.bytes, folder.path());
    EXPECT_TRUE(folder.FilesOf(prefix).empty());
    return run.bytes;
}

inline std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// A placeable metafile's header fields and records.
struct cPlaceable {
    bool valid = false;
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t unitsPerInch = 0;
    bool checksumHolds = false;
    std::vector<cMetaRecord> records;  // pointing into the bytes given
};

inline cPlaceable ReadPlaceable(const std::vector<uint8_t>& bytes)
{
    cPlaceable placeable;
    const auto word = [&](size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); };
    if (bytes.size() < 22 + 18 || word(0) != 0xCDD7 || word(2) != 0x9AC6)
        return placeable;
    placeable.left = int16_t(word(6));
    placeable.top = int16_t(word(8));
    placeable.right = int16_t(word(10));
    placeable.bottom = int16_t(word(12));
    placeable.unitsPerInch = word(14);
    uint16_t sum = 0;
    for (size_t i = 0; i < 20; i += 2)
        sum ^= word(i);
    placeable.checksumHolds = sum == word(20);
    for (size_t at = 22 + 18; at + 6 <= bytes.size();) {
        const uint32_t size = word(at) | uint32_t(word(at + 2)) << 16;
        if (size < 3 || at + size * 2 > bytes.size())
            return placeable;
        cMetaRecord record{word(at + 4), bytes.data() + at + 6, size - 3};
        if (record.function == 0) {
            placeable.valid = true;
            return placeable;
        }
        placeable.records.push_back(record);
        at += size * 2;
    }
    return placeable;
}

inline std::vector<cMetaRecord> RecordsOf(const cPlaceable& placeable, uint16_t function)
{
    std::vector<cMetaRecord> found;
    for (const cMetaRecord& record : placeable.records)
        if (record.function == function)
            found.push_back(record);
    return found;
}

// Whether an outside reader of metafiles takes the file.
inline bool OutsideReaderAccepts(const std::vector<uint8_t>& wmf, const std::filesystem::path& scratch)
{
    const std::filesystem::path file = scratch / "accepted.wmf";
    WriteFile(file, wmf);
    const std::string command = "wmf2svg -o '" + (scratch / "accepted.svg").string() + "' '" + file.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 && std::filesystem::file_size(scratch / "accepted.svg") > 0;
}

struct cDrawn {
    cRun run;
    cRgbPicture picture;
};

// Converts a picture to a placeable metafile of the units, whole, with
// its checksum, that an outside reader takes; draws it and writes the
// drawing as <name>.png under the test output folder to look at.
inline cDrawn ExpectMetafile(const std::string& library, const std::filesystem::path& source,
                             uint16_t unitsPerInch, const cFilterFolder& folder, const std::string& name)
{
    cDrawn drawn{Convert(library, 0, source.string()), {}};
    EXPECT_EQ(drawn.run.result, 0) << source;
    const cPlaceable placeable = ReadPlaceable(drawn.run.bytes);
    EXPECT_TRUE(placeable.valid) << source;
    EXPECT_TRUE(placeable.checksumHolds);
    EXPECT_EQ(placeable.unitsPerInch, unitsPerInch);
    EXPECT_TRUE(OutsideReaderAccepts(drawn.run.bytes, folder.path()));
    std::string why;
    EXPECT_TRUE(RenderPicture(drawn.run.bytes, drawn.picture, why)) << why;
    if (drawn.picture.width > 0)
        WriteFile(testkit::OutputFolder() + "/" + name + ".png", ToPng(drawn.picture));
    return drawn;
}

// How far two drawings differ, whatever their scale and margins: each
// picture's ink (pixels not near white) is cut to its bounding box and
// laid on a grid of cells; the answer is the share of inked cells of
// either picture with no ink in the other within one cell.
inline double DrawingDifference(const cRgbPicture& a, const cRgbPicture& b, int cells = 32)
{
    struct Grid {
        std::vector<bool> ink;
        int cells;
        bool At(int x, int y) const { return x >= 0 && y >= 0 && x < cells && y < cells && ink[size_t(y * cells + x)]; }
    };
    const auto grid = [cells](const cRgbPicture& p) {
        const auto inked = [&](int32_t x, int32_t y) {
            const uint32_t c = p.At(x, y);
            return ((c >> 16) & 0xFF) < 200 || ((c >> 8) & 0xFF) < 200 || (c & 0xFF) < 200;
        };
        int32_t left = p.width, top = p.height, right = -1, bottom = -1;
        for (int32_t y = 0; y < p.height; ++y)
            for (int32_t x = 0; x < p.width; ++x)
                if (inked(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        Grid g{std::vector<bool>(size_t(cells * cells)), cells};
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = left; x <= right; ++x)
                if (inked(x, y)) {
                    const int gx = int(int64_t(x - left) * cells / (right - left + 1));
                    const int gy = int(int64_t(y - top) * cells / (bottom - top + 1));
                    g.ink[size_t(gy * cells + gx)] = true;
                }
        return g;
    };
    const Grid ga = grid(a), gb = grid(b);
    size_t inked = 0, unmatched = 0;
    for (const auto& [from, to] : {std::pair{&ga, &gb}, std::pair{&gb, &ga}})
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x)
                if (from->At(x, y)) {
                    ++inked;
                    bool near = false;
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1 && !near; ++dx)
                            near = to->At(x + dx, y + dy);
                    unmatched += !near;
                }
    return inked ? double(unmatched) / double(inked) : 0.0;
}

}  // namespace filtertest
