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

namespace fs = std::filesystem;

TEST(StartProgram, StartsTheFileAtTheAbsolutePathInTheDirectoryGiven)
{
    cTestDirectory scratch;
    const fs::path program = scratch.path() / "helper";
    const fs::path marker = scratch.path() / "ran";
    fs::create_directory(scratch.path() / "work");
    WriteMarkerProgram(program, marker);
    ASSERT_EQ(StartProgram(program.c_str(), (scratch.path() / "work").c_str()), kProgramStarted);
    EXPECT_EQ(WaitForMarker(marker), fs::canonical(scratch.path() / "work").string());
}

TEST(StartProgram, NeverLooksAlongTheSearchPathOrTheWorkingDirectory)
{
    cTestDirectory scratch;
    const fs::path marker = scratch.path() / "ran";
    WriteMarkerProgram(scratch.path() / "helper", marker);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", scratch.path().c_str(), 1);
    const fs::path oldDirectory = fs::current_path();
    fs::current_path(scratch.path());

    EXPECT_EQ(StartProgram("helper"), kProgramPathNotFound);
    EXPECT_EQ(StartProgram("./helper"), kProgramPathNotFound);
    EXPECT_EQ(StartProgram(nullptr), kProgramPathNotFound);

    fs::current_path(oldDirectory);
    setenv("PATH", savedPath.c_str(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(marker));
}

TEST(StartProgram, AMissingOrPlainFileIsNotStarted)
{
    cTestDirectory scratch;
    EXPECT_EQ(StartProgram((scratch.path() / "absent").c_str()), kProgramFileNotFound);
    std::ofstream(scratch.path() / "text") << "not a program";
    EXPECT_EQ(StartProgram((scratch.path() / "text").c_str()), kProgramAccessDenied);
    EXPECT_EQ(StartProgram(scratch.path().c_str()), kProgramAccessDenied);
}
