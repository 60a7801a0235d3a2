/*
 * Exercises file objects on real files below a test directory, and path objects on plain text and
 * a few paths of the running system. The file tests write or read back through standard streams
 * and std::filesystem, so that a mistake in cFile cannot hide itself by being made the same way
 * twice. Sharing is tested with two objects in one process, which is enough because the locks also
 * hold between file objects.
 */
#include "platform/kssclutl/File.h"

#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/FilePath.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so each has its own cTestDirectory object.
// Contents reads in binary mode and gives an empty text for a file that does not open.
class FileTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (dir_.path() / name).string(); }
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    cTestDirectory dir_;
};

// Records when the framework asks it to create its file.
class CountingFile : public cFile {
public:
    using cFile::cFile;
    // Counts the call and then does the real work, because Open needs the file to be there when
    // Create returns.
    uint16_t Create() override
    {
        ++creates;
        return cFile::Create();
    }
    int creates = 0;
};

TEST_F(FileTest, MissingFilesOpenOnlyWithTheCreateFlag)
{
    CountingFile file(Path("labels.dat").c_str());
    // Without the create flag a missing file is a plain failure, and Create must not even be
    // tried.
    EXPECT_EQ(file.Open(kFileRead | kFileShareDenyWrite), 0);
    EXPECT_EQ(file.creates, 0);
    EXPECT_NE(file.Open(kFileReadWrite | kFileShareExclusive | kFileCreateWhenMissing), 0);
    EXPECT_EQ(file.creates, 1);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_NE(file.Close(), 0);
    EXPECT_EQ(file.Close(), 0);  // not open any more
    // Create empties a file that is there, so calling it for an existing file would lose its
    // contents; the count must stay at 1.
    EXPECT_NE(file.Open(kFileRead | kFileCreateWhenMissing), 0);
    EXPECT_EQ(file.creates, 1);  // it is there now
}

TEST_F(FileTest, ReadWriteSeekAndLength)
{
    cFile file(Path("data.bin").c_str());
    ASSERT_NE(file.Create(), 0);
    ASSERT_NE(file.Open(kFileReadWrite | kFileShareExclusive), 0);
    // The count goes in as the bytes wanted and comes back as the bytes moved, so it is set again
    // before each transfer.
    uint32_t count = 10;
    EXPECT_NE(file.Write("0123456789", count), 0);
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 10u);

    // From position 6 of 10 bytes only "6789" remains. Asking for 8 is still a success, and the
    // count reports the 4 that came.
    ASSERT_NE(file.Seek(6), 0);
    char buffer[8] = {};
    count = 8;
    EXPECT_NE(file.Read(buffer, count), 0);
    EXPECT_EQ(count, 4u);  // only four left
    EXPECT_EQ(std::string(buffer, 4), "6789");

    // Cutting to 3 bytes keeps the start of the file, "012", which is read back from disk after
    // the close.
    EXPECT_NE(file.SetLength(3), 0);
    EXPECT_EQ(file.GetLength(), 3u);
    file.Close();
    EXPECT_EQ(Contents(Path("data.bin")), "012");

    count = 1;
    EXPECT_EQ(file.Read(buffer, count), 0);  // closed
    EXPECT_EQ(count, 0u);
}

TEST_F(FileTest, SharingModesHoldBetweenFileObjects)
{
    const std::string path = Path("shared.dat");
    std::ofstream(path) << "x";
    // Two deny-write readers can share the file, but deny-write and exclusive shut each other out
    // in either order. Deny-none takes no lock, so it neither blocks an exclusive opener nor is
    // blocked by one, as the last two rows show.
    struct Case {
        uint16_t first;
        uint16_t second;
        bool secondOpens;
    } cases[] = {
        {kFileReadWrite | kFileShareExclusive, kFileRead | kFileShareDenyWrite, false},
        {kFileRead | kFileShareDenyWrite, kFileReadWrite | kFileShareExclusive, false},
        {kFileRead | kFileShareDenyWrite, kFileRead | kFileShareDenyWrite, true},
        {kFileRead | kFileShareDenyNone, kFileReadWrite | kFileShareExclusive, true},
        {kFileReadWrite | kFileShareExclusive, kFileRead | kFileShareDenyNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        // Both objects are made afresh in each pass; their destructors close the file and so
        // release the locks before the next case.
        cFile first(path.c_str());
        cFile second(path.c_str());
        ASSERT_NE(first.Open(c.first), 0);
        EXPECT_EQ(second.Open(c.second) != 0, c.secondOpens);
    }
    // Once the first closes, the second gets in.
    cFile first(path.c_str());
    cFile second(path.c_str());
    ASSERT_NE(first.Open(kFileReadWrite | kFileShareExclusive), 0);
    // The lock goes with the open file and not with the object: first still exists when second
    // takes the file for itself.
    first.Close();
    EXPECT_NE(second.Open(kFileReadWrite | kFileShareExclusive), 0);
}

TEST_F(FileTest, OnlyRegularFilesOpen)
{
    cFile directory(dir_.path().c_str());
    EXPECT_EQ(directory.Open(kFileRead), 0);
    const std::string fifo = Path("pipe");
    // An ordinary blocking open of a pipe for reading waits until somebody opens it for writing.
    // Nobody does here, so an Open that waited would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cFile pipe(fifo.c_str());
    EXPECT_EQ(pipe.Open(kFileRead), 0);  // and it does not wait for a writer
}

TEST_F(FileTest, DeleteClearsTheWayOrThrows)
{
    const std::string path = Path("old.lbl");
    std::ofstream(path) << "old";
    cFile file(path.c_str());
    ASSERT_NE(file.Open(kFileRead), 0);
    // The file is still open at this point, so this also covers the close that Delete does first.
    file.Delete();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(fs::exists(path));
    file.Delete();  // nothing there: nothing to do

    fs::create_directory(Path("busy"));
    // A directory with an entry in it cannot simply be removed, so something stays at the path and
    // Delete has to throw.
    std::ofstream(Path("busy/inside")) << "x";
    cFile inTheWay(Path("busy").c_str());
    EXPECT_THROW(inTheWay.Delete(), cFileException);
}

// In Windows-1252 the letter is the single byte E9; on disk it must be the UTF-8 pair C3 A9. Both
// cFile and cFilePath have to convert, or one would not find what the other made.
TEST_F(FileTest, NamesReachTheFileSystemInUtf8)
{
    cFile file(Path("caf\xE9.txt").c_str());
    ASSERT_NE(file.Create(), 0);
    EXPECT_TRUE(fs::exists(dir_.path() / "caf\xC3\xA9.txt"));
    EXPECT_TRUE(cFilePath(Path("caf\xE9.txt").c_str()).Exists());
}

TEST(FilePath, PartsOfAPath)
{
    // Only the last dot splits a name, so "archive.2024.ksd" keeps "archive.2024" as its name. The
    // drive goes but the letter case stays, and the directory attribute adds the closing slash and
    // leaves every name part empty.
    struct Case {
        const char* text;
        uint16_t attribute;
        const char* directory;
        const char* name;
        const char* extension;
        const char* fileName;
    } cases[] = {
        {"/data/sales.ksd", kPathFile, "/data/", "sales", "ksd", "sales.ksd"},
        {"sales.ksd", kPathFile, "", "sales", "ksd", "sales.ksd"},
        {"/data/archive.2024.ksd", kPathFile, "/data/", "archive.2024", "ksd", "archive.2024.ksd"},
        {"/home/u/.profile", kPathFile, "/home/u/", ".profile", "", ".profile"},
        {"/data/noext", kPathFile, "/data/", "noext", "", "noext"},
        {"C:\\KESTREL\\SALES.KSD", kPathFile, "/KESTREL/", "SALES", "KSD", "SALES.KSD"},
        {"reports\\q1.txt", kPathFile, "reports/", "q1", "txt", "q1.txt"},
        {"/data/files", kPathDirectory, "/data/files/", "", "", ""},
        {"", kPathFile, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const cFilePath path(c.text, c.attribute);
        EXPECT_EQ(path.GetDrive().Bytes(), "");
        EXPECT_EQ(path.GetDirectory().Bytes(), c.directory);
        EXPECT_EQ(path.GetName().Bytes(), c.name);
        EXPECT_EQ(path.GetExtension().Bytes(), c.extension);
        EXPECT_EQ(path.GetFileName().Bytes(), c.fileName);
        EXPECT_EQ(path.GetAttribute(), c.attribute);
    }
}

TEST(FilePath, FullPathsAndExistence)
{
    // The parts grow as "a", then "a", "b"; ".." takes "b" away again and "c.ksd" follows.
    EXPECT_EQ(cFilePath("/a/./b/../c.ksd").GetFullPath().Bytes(), "/a/c.ksd");
    EXPECT_EQ(cFilePath("/../x").GetFullPath().Bytes(), "/x");
    EXPECT_EQ(cFilePath("/tmp//", kPathDirectory).GetFullPath().Bytes(), "/tmp/");
    // When the tests run in the root, the working directory is itself "/" and would give
    // "//f.txt", so it is left out of the expected text.
    const std::string cwd = fs::current_path().string();
    // No directory "sub" is needed, because dots are resolved in the text alone.
    EXPECT_EQ(cFilePath("sub/../f.txt").GetFullPath().Bytes(), (cwd == "/" ? "" : cwd) + "/f.txt");

    // The running test program is a regular file sure to be there; canonical follows the link to
    // its real path.
    const std::string self = fs::canonical("/proc/self/exe").string();
    EXPECT_TRUE(cFilePath(self.c_str()).Exists());
    EXPECT_TRUE(cFilePath(self.c_str()).DirectoryExists());
    EXPECT_FALSE(cFilePath("/proc", kPathFile).Exists());  // a directory, not a file
    EXPECT_TRUE(cFilePath("/proc", kPathDirectory).Exists());
    EXPECT_FALSE(cFilePath("/no/such/dir/file").DirectoryExists());

    EXPECT_TRUE(cFilePath("/data/*.ksd").IsWildcard());
    EXPECT_TRUE(cFilePath("report?.txt").IsWildcard());
    EXPECT_FALSE(cFilePath("/da*ta/file.ksd").IsWildcard());  // only the name counts
}

}  // namespace
