// The word processor and the tutorial start only from their files beside
// the program, whatever the search path holds, and say so when absent.
#include "app/HelperPrograms.h"

#include "app/StartUpTesting.h"
#include "core/Constants.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/win/ProgramTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

class HelperProgramsTest : public testing::Test {
protected:
    // PATH belongs to the whole process, so the old value is kept here and put back by the
    // destructor; one that was unset comes back as an empty string.
    HelperProgramsTest()
    {
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
    }
    ~HelperProgramsTest() override { setenv("PATH", oldPath_.c_str(), 1); }

    // The order of these members matters: programDir is built from dir, program from resources and
    // programDir, and helpers refers to program.
    cTestDirectory dir;
    fs::path programDir = dir.path() / "kestrel";
    std::unique_ptr<cResourceLibrary> resources = ShippedResources();
    cProgramModule program{resources.get(), (programDir / "KSWIN").string()};
    cHelperPrograms helpers{program};
    cMessageBoxScript boxes;

private:
    std::string oldPath_;
};

TEST_F(HelperProgramsTest, TheWordProcessorStartsFromBesideTheProgram)
{
    const fs::path marker = dir.path() / "ran";
    WriteMarkerProgram(programDir / "KSWRITE", marker);
    EXPECT_EQ(helpers.WordProcessorExists(), 1);
    EXPECT_EQ(helpers.StartWordProcessor(), 0);
    // The started program runs on its own, so its marker has to be waited for.
    EXPECT_FALSE(WaitForMarker(marker).empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(HelperProgramsTest, AnAbsentProgramIsNamedByItsPathAndNeverTakenFromTheSearchPath)
{
    const fs::path elsewhere = dir.path() / "elsewhere";
    const fs::path marker = dir.path() / "ran";
    WriteMarkerProgram(elsewhere / "KSWRITE", marker);
    WriteMarkerProgram(elsewhere / "KSTUTOR", marker);
    setenv("PATH", elsewhere.c_str(), 1);
    fs::create_directories(programDir);
    const fs::path oldDirectory = fs::current_path();
    // Copies of both programs now lie in the current directory and on PATH, so starting either by
    // its bare name could find one.
    fs::current_path(elsewhere);

    EXPECT_EQ(helpers.WordProcessorExists(), 0);
    EXPECT_EQ(helpers.StartWordProcessor(), 1);
    EXPECT_EQ(helpers.StartTutorial(), 1);
    // The directory is put back before the checks, since a failing ASSERT leaves the test at once.
    fs::current_path(oldDirectory);
    // A program started by mistake needs a moment to write its marker; without the pause its
    // absence would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(marker));
    const std::string tail = " cannot be found.  If the program is installed, start it from its folder or from "
                             "your desktop's menu of programs.";
    // This must be an ASSERT, because the lines below index both entries.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, (programDir / "KSWRITE").string() + tail);
    EXPECT_EQ(boxes.Shown()[1].text, (programDir / "KSTUTOR").string() + tail);
    EXPECT_EQ(boxes.Shown()[0].caption, "Kestrel");
}

TEST_F(HelperProgramsTest, WhetherTheWordProcessorIsThereIsAskedOnce)
{
    fs::create_directories(programDir);
    EXPECT_EQ(helpers.WordProcessorExists(), 0);
    WriteMarkerProgram(programDir / "KSWRITE", dir.path() / "ran");
    // The file exists by now, but the first answer of 0 is kept; the new object in the next line
    // looks for itself and finds it.
    EXPECT_EQ(helpers.WordProcessorExists(), 0);
    EXPECT_EQ(cHelperPrograms(program).WordProcessorExists(), 1);
}

TEST_F(HelperProgramsTest, TheTutorialRunsInItsDirectoryBelowTheProgram)
{
    const fs::path marker = dir.path() / "ran";
    WriteMarkerProgram(programDir / "KSTUTOR", marker);
    fs::create_directories(programDir / "TUTORIAL");
    EXPECT_STREQ(helpers.TutorialDirectory().Text(), (programDir / "TUTORIAL").string().append("/").c_str());
    EXPECT_EQ(helpers.StartTutorial(), 0);
    // The marker holds the directory the tutorial ran in, and canonical resolves links so that
    // both sides name it the same way.
    EXPECT_EQ(WaitForMarker(marker), fs::canonical(programDir / "TUTORIAL").string());
}

}  // namespace
