// The translator libraries as the host loads them: from the program's
// folder, by the format each claims, and passed over when missing or
// without their exports.
#include "merge/TranslatorLibrary.h"

#include "platform/dbtables/DbaseTesting.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using dbtables::test::kFixtures;

// Runs OpenThroughLibraries on the real libraries beside the test program, then on folders that
// hold nothing usable, and checks the translator or the refusal that comes back. The prompt passed
// to the calls gives no user id; the dBASE and Paradox libraries do not use it.
const TranslatorAccessPrompt kNoAccess = [](std::string&, std::string&) { return false; };

TEST(TranslatorLibraries, EachTableOpensThroughTheLibraryThatClaimsIt)
{
    const struct {
        const char* file;
        // Null where only the presence of fields is checked, not the first one's name.
        const char* field;
    } tables[] = {{"dbase3-cp437.dbf", "NAME"}, {"paradox.db", nullptr}};
    for (const auto& table : tables) {
        std::string why;
        const std::unique_ptr<cLoadedTranslator> loaded =
            OpenThroughLibraries(ProgramFolder(), (kFixtures / table.file).string(), kNoAccess, why);
        ASSERT_NE(loaded, nullptr) << table.file << ": " << why;
        EXPECT_FALSE(loaded->Get().Fields().empty()) << table.file;
        EXPECT_GT(loaded->Get().TotalRecords(), 0u) << table.file;
        if (table.field) {
            EXPECT_EQ(loaded->Get().Fields()[0].name, table.field);
        }
    }
    std::string why;
    // The name ends in .dbf, so MERGEPDX does not claim it, and MERGEDBF claims only a regular
    // file that exists.
    EXPECT_EQ(OpenThroughLibraries(ProgramFolder(), (kFixtures / "nowhere.dbf").string(), kNoAccess, why), nullptr);
}

TEST(TranslatorLibraries, AMissingLibraryOrOneWithoutTheExportsIsPassedOver)
{
    cTestDirectory empty;
    std::string why;
    const std::string table = (kFixtures / "dbase3-cp437.dbf").string();
    EXPECT_EQ(OpenThroughLibraries(empty.path(), table, kNoAccess, why), nullptr);
    // The general reason set before the loop stays when no library gets as far as opening the
    // file.
    EXPECT_EQ(why, "no translator reads " + table);

    // Libraries of those names that are no translators.
    cTestDirectory impostors;
    for (const char* name : kTranslatorLibraries)
        fs::copy_file(ProgramFolder() / "ASCII.so", impostors.path() / name);
    EXPECT_EQ(OpenThroughLibraries(impostors.path(), table, kNoAccess, why), nullptr);
    EXPECT_EQ(why, "no translator reads " + table);
}

}  // namespace
