#include "platform/ksdbeng/store/DamageTesting.h"
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include <sys/stat.h>

namespace eng::test {
namespace {

TEST(IndexPath, TakesThePlaceOfTheDataFilesExtension)
{
    const struct {
        const char* data;
        const char* index;
    } cases[] = {
        {"/data/sales.kdb", "/data/sales.kdx"},
        {"/data/sales", "/data/sales.kdx"},
        {"/data/sales.old.kdb", "/data/sales.old.kdx"},
        {"/data/v1.2/sales", "/data/v1.2/sales.kdx"},
        {"sales.kdb", "sales.kdx"},
        // A data file named like an index file does not share its name.
        {"/data/sales.kdx", "/data/sales.kdx.kdx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexPathOf(c.data), c.index) << c.data;
}

using IndexFiles = EngineTest;

TEST_F(IndexFiles, AreMadeWhereIndexPathOfSays)
{
    for (const char* name : {"plain.kdb", "bare", "odd.kdx"}) {
        const std::string data = PathOf(name).string();
        SessionNumber sn = CreateDatabase(name);
        EXPECT_EQ(EngCloseDatabase(sn), 0);
        EXPECT_TRUE(std::filesystem::exists(IndexPathOf(data))) << name;
    }
}

// Who may read and write a database's files.
class FileModes : public EngineTest {
protected:
    // A folder for the case; a shared one has the set-group-id bit.
    std::filesystem::path Folder(const std::string& name, bool shared)
    {
        std::filesystem::path folder = PathOf(name);
        std::filesystem::create_directory(folder);
        EXPECT_EQ(::chmod(folder.c_str(), shared ? 02770 : 0700), 0);
        return folder;
    }

    // The permission bits of each file of the folder, written in octal; each
    // must have the folder's group.
    std::map<std::string, std::string> ModesIn(const std::filesystem::path& folder)
    {
        struct stat info {};
        EXPECT_EQ(::stat(folder.c_str(), &info), 0);
        const gid_t group = info.st_gid;
        std::map<std::string, std::string> modes;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            EXPECT_EQ(::stat(entry.path().c_str(), &info), 0);
            EXPECT_EQ(info.st_gid, group) << entry.path();
            char octal[8];
            std::snprintf(octal, sizeof octal, "%o", unsigned(info.st_mode & 07777));
            modes[entry.path().filename().string()] = octal;
        }
        return modes;
    }

    // Sets the umask for the scope of a case.
    struct Umask {
        explicit Umask(mode_t mask) : before(::umask(mask)) {}
        ~Umask() { ::umask(before); }
        mode_t before;
    };
};

TEST_F(FileModes, ANewDatabaseIsItsOwnersAloneOrAlsoTheGroupsOfASharedFolder)
{
    const struct {
        const char* folder;
        bool shared;
        mode_t umask;
        std::string expected;
    } cases[] = {
        {"own", false, 022, "600"},
        {"own-open-umask", false, 0, "600"},
        {"shared", true, 022, "660"},
        {"shared-narrow-umask", true, 077, "660"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        std::filesystem::path folder = Folder(c.folder, c.shared);
        Umask umask(c.umask);
        // Open and written to, so that SQLite's log and shared memory exist.
        SessionNumber sn = OpenSession((folder / "test.kdb").string());
        ASSERT_EQ(EngCreateDatabase(sn), 0);
        AddRecord(sn, {{AddField(sn, "Name"), "Ada"}});
        const std::string& m = c.expected;
        EXPECT_EQ(ModesIn(folder), (std::map<std::string, std::string>{{"test.kdb", m}, {"test.kdx", m},
                                                                        {"test.kdb-lock", m}, {"test.kdb-wal", m},
                                                                        {"test.kdb-shm", m}}));
        EXPECT_EQ(EngCloseSession(sn), 0);
    }
}

TEST_F(FileModes, FilesMadeLaterForADatabaseTakeTheDataFilesPermission)
{
    std::filesystem::path folder = Folder("later", false);
    const std::string data = (folder / "test.kdb").string();
    SessionNumber sn = OpenSession(data);
    ASSERT_EQ(EngCreateDatabase(sn), 0);
    ASSERT_EQ(EngCloseSession(sn), 0);
    // Shared by hand; the index file and the lock file are made again.
    ASSERT_EQ(::chmod(data.c_str(), 0640), 0);
    std::filesystem::remove(folder / "test.kdx");
    std::filesystem::remove(folder / "test.kdb-lock");
    SessionNumber again = OpenSession(data);
    ASSERT_EQ(OpenDatabase(again), 0);
    std::map<std::string, std::string> modes = ModesIn(folder);
    for (const char* file : {"test.kdb", "test.kdx", "test.kdb-lock", "test.kdb-wal", "test.kdb-shm"})
        EXPECT_EQ(modes[file], "640") << file;
    ASSERT_EQ(EngCloseSession(again), 0);

    // A recovered database keeps the permission the damaged one had.
    ASSERT_EQ(damage::MakeSample((folder / "hurt.kdb").string(), 400), 0);
    ASSERT_EQ(::chmod((folder / "hurt.kdb").c_str(), 0640), 0);
    std::string bytes = ReadFile(folder / "hurt.kdb");
    std::fill_n(bytes.begin() + 4096 * (bytes.find(damage::TextOf(200)) / 4096), 16, '\xFF');
    WriteFile(folder / "hurt.kdb", bytes);
    SessionNumber recovery = OpenSession((folder / "hurt.kdb").string());
    ASSERT_EQ(EngRecoverDatabase(recovery), status::kPartlyRecovered);
    EXPECT_EQ(ModesIn(folder)["hurt.kdb"], "640");
}

}  // namespace
}  // namespace eng::test
