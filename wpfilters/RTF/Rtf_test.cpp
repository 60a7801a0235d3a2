// The RTF text filter: recognition in any case, copies into memory and
// files and back, the memory limit, and memory sources with and without a
// terminator.
#include "wpfilters/frame/TextFilterTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace texttest;

constexpr const char* kLibrary = "RTF.so";

struct RtfTest : ::testing::Test {
    cFilterFolder folder;
    cRecordingHost host;
    cLoadedFilter filter{kLibrary};
};

TEST_F(RtfTest, RecognisesTheOpeningInAnyCase)
{
    struct Case {
        const char* text;
        int16_t answer;
    } cases[] = {{"{\\rtf1 x}", 1}, {"{\\RTF1 x}", 1}, {"{\\rt", 0}, {"plain", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(filter.Check(Put(folder, "c.rtf", c.text)), c.answer) << c.text;
}

TEST_F(RtfTest, CopiesIntoMemoryAndFilesExactly)
{
    std::string rtf(5000, 'x');
    rtf = "{\\rtf1 " + rtf + "}";
    const std::string source = Put(folder, "in.rtf", rtf);
    std::string memory;
    ASSERT_EQ(filter.FromFileToMemory(0, source, memory), TextResult::kDone);
    EXPECT_EQ(memory, rtf);
    std::string made;
    ASSERT_EQ(filter.FromFile(0, source, made), TextResult::kDone);
    EXPECT_EQ(ReadText(made), rtf);
    const std::string back = (folder.path() / "back.rtf").string();
    ASSERT_EQ(filter.ToFile(0, made, back), TextResult::kDone);
    EXPECT_EQ(ReadText(back), rtf);
    std::filesystem::remove(made);
    EXPECT_EQ(OutsideBody("{\\rtf1 hello}", folder), "hello");
}

TEST_F(RtfTest, ANonRtfFileIsRefusedWithAMessage)
{
    std::string memory;
    EXPECT_EQ(filter.FromFileToMemory(0, Put(folder, "in.txt", "plain text"), memory), TextResult::kCannotOpen);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Kestrel Write: File is not in Rich Text Format"});
}

TEST_F(RtfTest, MemoryStopsAtTheLimitAndNoFileIsLeft)
{
    std::string memory;
    const std::string source = Put(folder, "big.rtf", "{\\rtf1 " + std::string(70000, 'x') + "}");
    EXPECT_EQ(filter.FromFileToMemory(0, source, memory), TextResult::kTooLong);
    EXPECT_TRUE(memory.empty());
    EXPECT_TRUE(folder.FilesOf("ASC").empty());
}

TEST_F(RtfTest, AMemorySourceIsWrittenUpToItsTerminatorOrItsSize)
{
    struct Case {
        std::string block;
        int16_t result;
        std::string file;
    } cases[] = {
        {"{\\rtf1 a}", TextResult::kDone, "{\\rtf1 a}"},
        {std::string("{\\rtf1 a}\0junk", 14), TextResult::kDone, "{\\rtf1 a}"},
        {"", TextResult::kTooLong, ""},
    };
    for (const Case& c : cases) {
        const std::string out = (folder.path() / "out.rtf").string();
        EXPECT_EQ(filter.MemoryToFile(0, c.block, out), c.result);
        EXPECT_EQ(ReadText(out), c.file);
    }
}

}  // namespace
