// The compiler as the build runs it: exit status, messages, the pack and the
// dependency file.
#include "platform/kssclutl/ResourcePack.h"
#include "tools/rescomp/CompilerTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {


// Runs the real program through the shell on scripts written into a scratch folder, then checks
// its exit status, the error stream caught in a file, and the files it leaves. The program is
// started as ./rescomp, so the tests must run in the folder that holds it.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Runs the rescomp beside the tests; answers its exit status.
int RunRescomp(const std::string& arguments, const fs::path& errors)
{
    // The arguments go to the shell as they are, so the callers quote their own paths.
    std::string command = "./rescomp " + arguments + " 2> '" + errors.string() + "'";
    int status = std::system(command.c_str());
    // A run that did not exit by itself gives -1, which matches no expected status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RescompCommand, WritesThePackAndItsDependencies)
{
    cTestDirectory scratch;
    fs::path dir = scratch.path();
    // The unnamed stream is closed at the end of the statement, so the script is complete before
    // the program reads it.
    std::ofstream(dir / "a.rc") << "#include \"part.rci\"\nSTRINGTABLE BEGIN 1000 \"Kestrel\" END\n";
    std::ofstream(dir / "part.rci") << "1 RCDATA BEGIN BYTE 7 END\n";
    fs::path pack = dir / "Out.res", deps = dir / "Out.res.d";
    ASSERT_EQ(RunRescomp("-o '" + pack.string() + "' -d '" + deps.string() + "' '" + (dir / "a.rc").string() + "'",
                  dir / "err.txt"),
              0)
        << Read(dir / "err.txt");
    std::string bytes = Read(pack);
    cResourcePack decoded;
    std::string error;
    ASSERT_TRUE(DecodePack(std::vector<uint8_t>(bytes.begin(), bytes.end()), decoded, error)) << error;
    EXPECT_EQ(decoded.strings.size(), 1u);
    EXPECT_EQ(decoded.resources.size(), 1u);
    std::string depfile = Read(deps);
    // Searching backwards from position 0 can match only at the start, so the pack must be the
    // rule's target.
    EXPECT_EQ(depfile.rfind(pack.string() + ":", 0), 0u) << depfile;
    EXPECT_NE(depfile.find((dir / "part.rci").string()), std::string::npos) << depfile;
}

TEST(RescompCommand, AnErrorFailsWithFileAndLineAndLeavesNoPack)
{
    cTestDirectory scratch;
    fs::path dir = scratch.path();
    fs::path pack = dir / "Out.res";
    // An older pack is put there first, so that its absence below shows it was removed.
    std::ofstream(pack) << "stale";
    // The quote opens on the script's third line, hence ":3:" in the message.
    std::ofstream(dir / "bad.rc") << "STRINGTABLE\nBEGIN\n  1 \"open\nEND\n";
    EXPECT_EQ(RunRescomp("-o '" + pack.string() + "' '" + (dir / "bad.rc").string() + "'", dir / "err.txt"), 1);
    EXPECT_EQ(Read(dir / "err.txt"), (dir / "bad.rc").string() + ":3: unterminated string\n");
    EXPECT_FALSE(fs::exists(pack));
    EXPECT_EQ(RunRescomp("-o", dir / "err.txt"), 2);  // usage
}

}  // namespace
