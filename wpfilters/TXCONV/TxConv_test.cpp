// The converter bridges over a converter stand-in copied into a scratch
// folder under the converters' names: the fixed check answers, both chains
// with their options, missing converters and entries, the converters'
// failure messages, and no intermediate file left on any path.
#include "wpfilters/frame/TextFilterTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace texttest;

struct TxConvTest : ::testing::Test {
    cFilterFolder folder;
    cRecordingHost host;

    // The bridge and the named converters, copied into the folder.
    void Install(const std::string& bridge, std::initializer_list<const char*> converters)
    {
        // The source paths are relative, so the tests must run in the directory that holds the
        // built libraries.
        std::filesystem::copy_file(bridge + ".so", folder.path() / (bridge + ".so"));
        for (const char* converter : converters)
            std::filesystem::copy_file("FakeConverter.so", folder.path() / (std::string(converter) + ".so"));
    }
    cLoadedFilter Bridge(const std::string& bridge) { return cLoadedFilter((folder.path() / (bridge + ".so")).string()); }
    void TearDown() override
    {
        ::unsetenv("KESTREL_FAKE_W4WF");
        ::unsetenv("KESTREL_FAKE_W4WT");
        // This runs while the folder still exists, so every test is held to leaving no
        // intermediate file, even one that never counts them itself.
        EXPECT_EQ(Temporaries(), 0u);
    }
    // Intermediate and RTF files made for a conversion and still there.
    size_t Temporaries() const
    {
        size_t left = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            left += entry.path().extension() == ".TMP";
        return left;
    }
};

TEST_F(TxConvTest, CheckAnswersTheBridgesFixedCode)
{
    Install("txconv3", {});
    Install("txconv1", {});
    const std::string any = Put(folder, "any.doc", "anything");
    // As a signed 16-bit value 0xF8FF is -1793, so the cast is what lets the bit patterns compare
    // equal.
    EXPECT_EQ(uint16_t(Bridge("txconv3").Check(any)), 0xF8FF);
    EXPECT_EQ(uint16_t(Bridge("txconv1").Check(any)), 0xD400);
}

TEST_F(TxConvTest, OpeningAndSavingChainTwoConverters)
{
    Install("txconv3", {"W4W07F", "W4W07T", "W4W19F", "W4W19T"});
    const cLoadedFilter bridge = Bridge("txconv3");
    std::string rtf;
    ASSERT_EQ(bridge.FromFile(0, Put(folder, "letter.wp", "body"), rtf), TextResult::kDone);
    EXPECT_EQ(ReadText(rtf), "W4WT(0)\nW4WF(1)\nbody");
    const std::string saved = (folder.path() / "saved.wp").string();
    ASSERT_EQ(bridge.ToFile(0, rtf, saved), TextResult::kDone);
    EXPECT_EQ(ReadText(saved), "W4WT(1)\nW4WF(0)\nW4WT(0)\nW4WF(1)\nbody");
    // The RTF is the caller's once FromFile succeeds; left here, it would be counted in TearDown.
    std::filesystem::remove(rtf);
}

TEST_F(TxConvTest, MissingConvertersAndMemoryAreRefusedAndLeaveNothing)
{
    // W4W44T is left out, so saving fails while both converters for opening are present. The
    // memory calls below are therefore refused for using memory, not for a missing converter.
    Install("txconv1", {"W4W44F", "W4W19T", "W4W19F"});
    const cLoadedFilter bridge = Bridge("txconv1");
    const std::string rtf = Put(folder, "in.rtf", "{\\rtf1 x}");
    EXPECT_EQ(bridge.ToFile(kTextShowStatus, rtf, (folder.path() / "out.doc").string()), TextResult::kCannotOpen);
    EXPECT_EQ(host.closed, 1);
    std::string memory;
    EXPECT_EQ(bridge.FromFileToMemory(0, rtf, memory), TextResult::kCannotLock);
    EXPECT_EQ(bridge.MemoryToFile(0, "{\\rtf1}", (folder.path() / "out.doc").string()), TextResult::kCannotLock);
}

TEST_F(TxConvTest, AConverterWithoutItsEntryIsRefused)
{
    Install("txconv1", {"W4W44F", "W4W19F", "W4W44T"});
    // A bridge under the converter's name loads but has no W4WT entry, which separates kNoEntry
    // from kCannotOpen.
    std::filesystem::copy_file("txconv1.so", folder.path() / "W4W19T.so");
    std::string rtf;
    EXPECT_EQ(Bridge("txconv1").FromFile(0, Put(folder, "in.doc", "x"), rtf), TextResult::kNoEntry);
}

TEST_F(TxConvTest, AConvertersFailureShowsItsMessageAndIsAnswered)
{
    Install("txconv3", {"W4W07F", "W4W07T", "W4W19F", "W4W19T"});
    const cLoadedFilter bridge = Bridge("txconv3");
    struct Case {
        const char* entry;
        const char* result;
        const char* message;
    } cases[] = {
        {"KESTREL_FAKE_W4WF", "10", "Kestrel Write: Disk Full During Translation"},
        {"KESTREL_FAKE_W4WT", "8", "Kestrel Write: Insufficinet Memory For Tranlation"},
        {"KESTREL_FAKE_W4WF", "3", "Kestrel Write: I/O Error During Translation"},
        {"KESTREL_FAKE_W4WT", "17", "Kestrel Write: Error During Tranlation"},
    };
    for (const Case& c : cases) {
        ::setenv(c.entry, c.result, 1);
        // The host serves all four cases, and the comparison below expects exactly one message.
        host.messages.clear();
        std::string rtf;
        EXPECT_EQ(bridge.FromFile(0, Put(folder, "in.wp", "x"), rtf), std::atoi(c.result));
        EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
        ::unsetenv(c.entry);
        // When W4WT fails, W4WF has already written its output, so those cases prove that the
        // intermediate file is removed.
        EXPECT_EQ(Temporaries(), 0u);
    }
}

}  // namespace
