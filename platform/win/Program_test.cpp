// Starting programs by the absolute path of their file only.
#include "platform/win/Program.h"

#include "platform/kssclutl/TestDirectory.h"
#include "platform/win/ProgramTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(StartProgram, StartsTheFileAtTheAbsolutePathInTheDirectoryGiven)
{
    cTestDirectory scratch;
    const fs::path program = scratch.path() / "helper";
    const fs::path marker = scratch.path() / "ran";
    // This folder is not the program's own, so the marker shows that the second argument was used
    // and not the folder of the file.
    fs::create_directory(scratch.path() / "work");
    WriteMarkerProgram(program, marker);
    ASSERT_EQ(StartProgram(program.c_str(), (scratch.path() / "work").c_str()), kProgramStarted);
    // The expected side is made canonical because the script's pwd may answer with symbolic links
    // resolved, as when the scratch folder is reached through one.
    EXPECT_EQ(WaitForMarker(marker), fs::canonical(scratch.path() / "work").string());
}

TEST(StartProgram, NeverLooksAlongTheSearchPathOrTheWorkingDirectory)
{
    cTestDirectory scratch;
    const fs::path marker = scratch.path() / "ran";
    WriteMarkerProgram(scratch.path() / "helper", marker);
    const char* oldPath = std::getenv("PATH");
    // Copied before setenv, which may invalidate the text that getenv pointed to.
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", scratch.path().c_str(), 1);
    const fs::path oldDirectory = fs::current_path();
    // Both the search path and the working directory now lead to a folder that holds "helper", so
    // a lookup by either route would find it.
    fs::current_path(scratch.path());

    // EXPECT and not ASSERT: a failed ASSERT would leave the test before the directory and PATH
    // are put back, and later tests would run with the changed ones.
    EXPECT_EQ(StartProgram("helper"), kProgramPathNotFound);
    EXPECT_EQ(StartProgram("./helper"), kProgramPathNotFound);
    EXPECT_EQ(StartProgram(nullptr), kProgramPathNotFound);

    fs::current_path(oldDirectory);
    setenv("PATH", savedPath.c_str(), 1);
    // A program started by mistake would run alongside the test, so it gets time to leave its mark
    // before the mark's absence counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(marker));
}

TEST(StartProgram, AMissingOrPlainFileIsNotStarted)
{
    cTestDirectory scratch;
    EXPECT_EQ(StartProgram((scratch.path() / "absent").c_str()), kProgramFileNotFound);
    std::ofstream(scratch.path() / "text") << "not a program";
    EXPECT_EQ(StartProgram((scratch.path() / "text").c_str()), kProgramAccessDenied);
    // A folder normally carries execute bits too, so the permission bits alone do not tell a
    // program from it.
    EXPECT_EQ(StartProgram(scratch.path().c_str()), kProgramAccessDenied);
}

TEST(StartProgram, ArgumentsReachTheProgramAsTheyAreWithoutAShell)
{
    cTestDirectory scratch;
    const fs::path program = scratch.path() / "echoer";
    const fs::path output = scratch.path() / "said";
    // The lines go to a ".part" file that is renamed when complete. WaitForLines waits only for
    // the name to exist, so writing straight to it could yield half the lines.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << output.string()
                           << ".part'\nmv '" << output.string() << ".part' '" << output.string() << "'\n";
    chmod(program.c_str(), 0755);
    // A shell would split the first string in two and act on the other three. Passed as a vector,
    // they come back as the same four lines.
    const std::vector<std::string> arguments = {"a b", "$(touch pwned)", "; rm -rf x", "`id`"};
    ASSERT_EQ(StartProgramWithArguments(program.c_str(), arguments), kProgramStarted);
    EXPECT_EQ(WaitForLines(output), arguments);
    EXPECT_FALSE(fs::exists(scratch.path() / "pwned"));
    EXPECT_EQ(StartProgramWithArguments("echoer", arguments), kProgramPathNotFound);
}

TEST(RunProgram, FeedsTheInputAndAnswersTheExitStatus)
{
    cTestDirectory scratch;
    const fs::path program = scratch.path() / "copier";
    const fs::path output = scratch.path() / "copied";
    // The script's cat ends only when its input is closed, and its exit status is its first
    // argument. An answer of 3 therefore shows that the argument arrived, the input was closed and
    // the status came back.
    std::ofstream(program) << "#!/bin/sh\ncat > '" << output.string() << "'\nexit \"$1\"\n";
    chmod(program.c_str(), 0755);
    EXPECT_EQ(RunProgram(program.c_str(), {"3"}, "line one\r\nline two\r\n", 5000), 3);
    std::ifstream in(output, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "line one\r\nline two\r\n");
    EXPECT_EQ(RunProgram(program.c_str(), {"0"}, "", 5000), 0);
    EXPECT_EQ(RunProgram((scratch.path() / "absent").c_str(), {}, "", 5000), -1);
    EXPECT_EQ(RunProgram("copier", {}, "", 5000), -1);
}

TEST(FindSystemProgram, LooksOnlyInTheSystemFoldersAndNeverAlongTheSearchPath)
{
    cTestDirectory scratch;
    WriteMarkerProgram(scratch.path() / "kestrel-planted-helper", scratch.path() / "ran");
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", scratch.path().c_str(), 1);
    EXPECT_EQ(FindSystemProgram("kestrel-planted-helper"), "");
    setenv("PATH", savedPath.c_str(), 1);
    const std::string shell = FindSystemProgram("sh");
    EXPECT_TRUE(shell == "/usr/bin/sh" || shell == "/bin/sh") << shell;
    // Joined to /usr/bin this would name /usr/bin/../bin/sh, an existing file on many systems, so
    // a name with a folder in it has to be refused.
    EXPECT_EQ(FindSystemProgram("../bin/sh"), "");
    EXPECT_EQ(FindSystemProgram(""), "");
}
