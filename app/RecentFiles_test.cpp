// The recent-file list: its order rules, its INI keys, the snapshot and
// the menu texts with shortened paths.
#include "app/RecentFiles.h"

#include "app/StartUpTesting.h"
#include "core/MenuManager.h"
#include "platform/kssclutl/Profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Entries(const cRecentFiles& files)
{
    std::vector<std::string> paths;
    for (int32_t i = 0; i < files.Count(); ++i)
        paths.push_back(files.At(i).GetText().Text());
    return paths;
}

// Adds in the order given, so the last path of the list ends as entry 0.
void AddAll(cRecentFiles& files, const std::vector<const char*>& paths)
{
    for (const char* path : paths)
        files.Add(cFilePath(path));
}

TEST(RecentFiles, NewestFirstAndAFourthFileDropsTheOldest)
{
    cRecentFiles files;
    AddAll(files, {"/data/a.kdb", "/data/b.kdb", "/data/c.kdb"});
    EXPECT_EQ(Entries(files), (std::vector<std::string>{"/data/c.kdb", "/data/b.kdb", "/data/a.kdb"}));
    // The list is full with three entries, and the path is new, so a.kdb at the end goes.
    files.Add(cFilePath("/data/d.kdb"));
    EXPECT_EQ(Entries(files), (std::vector<std::string>{"/data/d.kdb", "/data/c.kdb", "/data/b.kdb"}));
}

TEST(RecentFiles, AFileAlreadyListedMovesToTheTopWithoutADuplicate)
{
    cRecentFiles files;
    // "/data/./b.kdb" has the same full path as the listed b.kdb. It therefore counts as a move:
    // the list stays at three entries, and a.kdb, the oldest, is kept.
    AddAll(files, {"/data/a.kdb", "/data/b.kdb", "/data/c.kdb", "/data/./b.kdb"});
    EXPECT_EQ(Entries(files), (std::vector<std::string>{"/data/b.kdb", "/data/c.kdb", "/data/a.kdb"}));
    files.Add(cFilePath("/data/B.kdb"));  // another file: names keep their case
    EXPECT_EQ(Entries(files), (std::vector<std::string>{"/data/B.kdb", "/data/b.kdb", "/data/c.kdb"}));
}

TEST(RecentFiles, TheSnapshotPutsTheListBackAfterAFailedOpen)
{
    cRecentFiles files;
    AddAll(files, {"/data/a.kdb", "/data/b.kdb"});
    files.TakeSnapshot();
    // Two additions after the snapshot give d, c, b; the restore must undo both and bring a.kdb
    // back.
    AddAll(files, {"/data/c.kdb", "/data/d.kdb"});
    files.RestoreSnapshot();
    EXPECT_EQ(Entries(files), (std::vector<std::string>{"/data/b.kdb", "/data/a.kdb"}));
    files.RestoreSnapshot();  // the snapshot was used up: an empty list
    EXPECT_EQ(files.Count(), 0);
}

TEST(RecentFiles, TheIniKeysHoldTheNewestAsMRUFile1AndMissingKeysStay)
{
    cScratchProgram scratch;
    // MRUFile2 is left out on purpose to show that a gap in the keys does not end the loading.
    // Units stands for a setting that the list must not touch.
    scratch.WriteIni("[Kestrel]\nMRUFile1=/data/new.kdb\nMRUFile3=/data/old.kdb\nUnits=1\n");
    cProfile profile;
    profile.SetFileName("KSWIN.INI");
    cRecentFiles files;
    files.Load(profile);
    EXPECT_EQ(Entries(files), (std::vector<std::string>{"/data/new.kdb", "/data/old.kdb"}));

    files.Add(cFilePath("/data/newest.kdb"));
    files.Save(profile);
    // The three entries are now newest, new and old. MRUFile1 and MRUFile3 are rewritten where
    // they stand, while MRUFile2 did not exist and is added at the end of the section, after
    // Units.
    EXPECT_EQ(scratch.IniText(), "[Kestrel]\nMRUFile1=/data/newest.kdb\nMRUFile3=/data/old.kdb\nUnits=1\n"
                                 "MRUFile2=/data/new.kdb\n");
    // A list of one entry writes MRUFile1 alone, so MRUFile2 must still hold what the save before
    // put there.
    cRecentFiles one;
    one.Add(cFilePath("/data/only.kdb"));
    one.Save(profile);
    cString kept;
    ASSERT_TRUE(profile.ReadString("Kestrel", "MRUFile2", kept));
    EXPECT_STREQ(kept.Text(), "/data/new.kdb");
}

// A full path and the text expected for it at a maximum of 30 characters with "..." as the
// ellipsis.
struct cShortenCase {
    const char* path;
    const char* shortened;
};

class ShortenPath : public testing::TestWithParam<cShortenCase> {};

TEST_P(ShortenPath, DirectoriesAfterTheFirstSeparatorGiveWayToTheEllipsis)
{
    EXPECT_EQ(std::string(cRecentFiles::ShortenPath(cFilePath(GetParam().path), 30, cString("...")).Text()), GetParam().shortened);
}

// The cases in turn: 15 characters, which fit unchanged; two long paths that lose three
// directories each (the second goes 43, 42, 37, 29); one long directory that goes in a single
// step; and a file name too long even behind the ellipsis, which is returned alone at 34
// characters.
INSTANTIATE_TEST_SUITE_P(
    Paths, ShortenPath,
    testing::Values(cShortenCase{"/data/sales.kdb", "/data/sales.kdb"},
                    cShortenCase{"/home/anna/projects/kestrel/sales.kdb", "/.../kestrel/sales.kdb"},
                    cShortenCase{"/home/anna/archive/2024/sales/q3/orders.kdb", "/.../2024/sales/q3/orders.kdb"},
                    cShortenCase{"/abcdefghijklmnopqrstuvwxyz/sales.kdb", "/.../sales.kdb"},
                    cShortenCase{"/data/a-very-long-database-file-name.kdb", "a-very-long-database-file-name.kdb"}));

TEST(RecentFiles, MenuItemsShowTheShortenedPathsWithAmpersandsLiteral)
{
    const auto resources = ShippedResources();
    cMenuManager menu(nullptr, resources.get(), kMainMenuNumber);
    menu.LoadMenuResource();
    // The '&' before the digit belongs to the template and marks the item's access key, so it must
    // stay single; only those in the path are doubled.
    const std::vector<cString> templates{"&1 %1", "&2 %1", "&3 %1"};
    cRecentFiles files;
    AddAll(files, {"/data/old.kdb", "/home/anna/R&D/projects/budget/plan.kdb"});
    files.UpdateMenu(menu, templates, cString("..."));
    EXPECT_STREQ(menu.FindCommand(kCmdRecentFile1)->text.Text(), "&1 /.../projects/budget/plan.kdb");
    EXPECT_STREQ(menu.FindCommand(kCmdRecentFile1 + 1)->text.Text(), "&2 /data/old.kdb");
    EXPECT_EQ(menu.FindCommand(kCmdRecentFile1)->state, 1);
    EXPECT_EQ(menu.FindCommand(kCmdRecentFile1 + 2)->state, 0);

    // Shortening removed the R&D directory from the first list's path, so a path short enough to
    // stay whole is needed to see the doubling.
    cRecentFiles ampersand;
    ampersand.Add(cFilePath("/R&D/plan.kdb"));
    ampersand.UpdateMenu(menu, templates, cString("..."));
    EXPECT_STREQ(menu.FindCommand(kCmdRecentFile1)->text.Text(), "&1 /R&&D/plan.kdb");
    // The first update showed this item; with one entry left, the second must hide it again.
    EXPECT_EQ(menu.FindCommand(kCmdRecentFile1 + 1)->state, 0);
}

}  // namespace
