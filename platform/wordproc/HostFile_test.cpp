// Host files: temporary names made with their files, and transfers of
// any length stopping at the end.
#include "platform/wordproc/HostFile.h"

#include "platform/kssclutl/TestDirectory.h"
#include "platform/wordproc/Bman.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Points TMPDIR at a chosen folder for one scope, and with it checks where HostCreateTemporary
// puts its files, what it gives when the folder's path is too long, and whether BmanHugeWrite and
// BmanHugeRead carry 100000 bytes through one file. The constructor keeps the variable's earlier
// value and the destructor restores it, so a test must declare the object before it creates files.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& path)
    {
        const char* old = std::getenv("TMPDIR");
        // Copied at once, because the setenv below may invalidate the pointer from getenv.
        if (old)
            old_ = old;
        // Tells an unset variable from an empty one, so that the destructor removes it or restores
        // it accordingly.
        had_ = old != nullptr;
        ::setenv("TMPDIR", path.c_str(), 1);
    }
    ~TemporaryFolder()
    {
        if (had_)
            ::setenv("TMPDIR", old_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    std::string old_;
    bool had_ = false;
};

TEST(HostFile, TemporaryFilesAreMadeUnderNewNamesInTheTemporaryFolder)
{
    cTestDirectory folder;
    // Declared after the folder, so TMPDIR is restored before the folder object is destroyed.
    TemporaryFolder use(folder.path().string());
    char first[kHostPathSize];
    char second[kHostPathSize];
    const int16_t a = HostCreateTemporary("PC", first);
    const int16_t b = HostCreateTemporary("PC", second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(std::string(first), std::string(second));
    const std::filesystem::path path(first);
    EXPECT_EQ(path.parent_path(), folder.path());
    EXPECT_EQ(path.filename().string().substr(0, 2), "PC");
    EXPECT_EQ(path.extension(), ".TMP");
    EXPECT_TRUE(std::filesystem::exists(path));
    HostClose(a);
    HostClose(b);
    EXPECT_TRUE(HostDelete(first));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(HostFile, AFolderTooLongForTheNameGivesNoFile)
{
    TemporaryFolder use(std::string(200, 'x'));
    // Starts with a text to show that a failure empties the buffer.
    char name[kHostPathSize] = "left";
    EXPECT_EQ(HostCreateTemporary("PC", name), -1);
    EXPECT_STREQ(name, "");
}

TEST(HostFile, HugeTransfersMoveEverythingAndStopAtTheEnd)
{
    cTestDirectory folder;
    const std::string path = (folder.path() / "big").string();
    // More than 65535 bytes, so a count cut to 16 bits would show.
    std::vector<uint8_t> bytes(100000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7);
    {
        char name[kHostPathSize];
        TemporaryFolder use(folder.path().string());
        const int16_t file = HostCreateTemporary("T", name);
        EXPECT_EQ(BmanHugeWrite(file, bytes.data(), uint32_t(bytes.size())), bytes.size());
        ASSERT_EQ(HostSeek(file, 0, kSeekSet), 0);
        // The read asks for 105000 bytes and must report the 100000 there are.
        std::vector<uint8_t> back(bytes.size() + 5000);
        EXPECT_EQ(BmanHugeRead(file, back.data(), uint32_t(back.size())), bytes.size());
        back.resize(bytes.size());
        EXPECT_EQ(back, bytes);
        EXPECT_EQ(HostSeek(file, 0, kSeekEnd), int32_t(bytes.size()));
        HostClose(file);
        HostDelete(name);
    }
    EXPECT_EQ(HostOpen(path.c_str(), kOpenRead), -1);
}

}  // namespace
