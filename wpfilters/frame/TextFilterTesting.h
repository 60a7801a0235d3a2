// What the text filters' tests share: a library loaded by its file, runs of
// its three exports into and out of memory and files, and the body text an
// outside RTF reader (unrtf) finds in RTF, for comparison.
#pragma once

#include "platform/wordproc/TextFilterLibrary.h"
#include "wpfilters/frame/FilterTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace texttest {

using filtertest::cFilterFolder;
using filtertest::cRecordingHost;

inline std::string ReadText(const std::filesystem::path& path)
{
    const std::vector<uint8_t> bytes = filtertest::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

inline std::string Put(const cFilterFolder& folder, const std::string& name, const std::string& text)
{
    return folder.Put(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// The library, loaded from the folder the tests run in.
struct cLoadedFilter : cTextFilterLibrary {
    explicit cLoadedFilter(const std::string& library)
    {
        std::string why;
        EXPECT_TRUE(Load(library, why)) << why;
    }
};

// The text unrtf finds in the RTF's body (after its dashed line), with
// each run of white space made one blank and none at either end.
inline std::string OutsideBody(const std::string& rtf, const cFilterFolder& folder)
{
    const std::string file = Put(folder, "outside.rtf", rtf);
    const std::string command = "unrtf --text '" + file + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            out.append(chunk, n);
        ::pclose(pipe);
    }
    std::filesystem::remove(file);
    const size_t dashes = out.find("-----------------\n");
    EXPECT_NE(dashes, std::string::npos) << "unrtf cannot read: " << rtf.substr(0, 200);
    if (dashes == std::string::npos)
        return {};
    std::string body;
    for (const char c : out.substr(out.find('\n', dashes) + 1)) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank)
            body += c;
        else if (!body.empty() && body.back() != ' ')
            body += ' ';
    }
    while (!body.empty() && body.back() == ' ')
        body.pop_back();
    return body;
}

}  // namespace texttest
