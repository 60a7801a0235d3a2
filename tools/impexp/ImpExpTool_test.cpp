// kestrel-impexp as a user runs it: the formats it lists, a table through
// text and back, and the message of a file it cannot read.
#include "platform/dbtables/DbaseTesting.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/kssclutl/ResourceLibrary.h"
#include "tools/impexp/Conversion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using dbtables::test::kFixtures;

// The output and exit status of the program in the folder (beside the
// tests unless told), with the command's prefix.
std::pair<std::string, int> RunTool(const std::string& arguments, const fs::path& folder = fs::current_path(),
                                    const std::string& prefix = "")
{
    std::string command = prefix + "'" + (folder / "kestrel-impexp").string() + "' " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    int status = pipe ? pclose(pipe) : -1;
    return {out, WEXITSTATUS(status)};
}

TEST(ImpExpTool, ListsEveryFormatOfTheFiltersBesideIt)
{
    auto [out, status] = RunTool("formats");
    EXPECT_EQ(status, 0);
    for (const char* line : {"    4  dBase II   (*.dbf)       DBF              IMPDBF.so",
                             "    1  Text   (*.txt)           TXT,ASC,PRN,CSV  IMPTEXT.so",
                             "  101  Text Mac  (*.)                            EXPTEXT.so",
                             "    6  dBase IV   (*.dbf)       DBF              EXPDBF.so",
                             "    8  Paradox 3/3.5 (*.db)     DB               IMPDBF.so"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

TEST(ImpExpTool, TakesEveryFixtureThroughTextAndBackAsTheOutsideReaderReadsIt)
{
    cTestDirectory folder;
    // Text is written in UTF-8, so every table's texts come through whole.
    for (const char* name : {"dbase3-cp437.dbf", "dbase3-cp850.dbf", "dbase3-cp1252.dbf", "foxpro.dbf", "vfp.dbf",
                             "dbase4-memo.dbf"}) {
        fs::path text = folder.path() / "table.txt", table = folder.path() / "table.dbf";
        ASSERT_EQ(RunTool("totext '" + (kFixtures / name).string() + "' '" + text.string() + "'").second, 0) << name;
        auto [out, status] = RunTool("fromtext '" + text.string() + "' '" + table.string() + "' 5");
        ASSERT_EQ(status, 0) << out;
        // Through text every value is a text: numbers keep their written
        // digits, dates their display form, memos their line ends as spaces.
        dbtables::test::Rows theirs = dbtables::test::TheirRows(table);
        dbtables::test::Rows source = dbtables::test::TheirRows(kFixtures / name);
        ASSERT_EQ(theirs.size(), source.size()) << name;
        EXPECT_EQ(theirs[0], source[0]) << name;
        for (size_t r = 1; r < theirs.size(); ++r)
            EXPECT_EQ(theirs[r][0], source[r][0]) << name << " row " << r;
    }
}

TEST(ImpExpTool, TakesAParadoxTableThroughTextAndBackAsPxlibReadsIt)
{
    cTestDirectory folder;
    fs::path text = folder.path() / "table.txt", table = folder.path() / "table.db";
    ASSERT_EQ(RunTool("totext '" + (kFixtures / "paradox.db").string() + "' '" + text.string() + "'").second, 0);
    ASSERT_EQ(RunTool("fromtext '" + text.string() + "' '" + table.string() + "' 8").second, 0);
    dbtables::test::Rows theirs = dbtables::test::TheirParadoxRows(table);
    dbtables::test::Rows source = dbtables::test::TheirParadoxRows(kFixtures / "paradox.db");
    ASSERT_EQ(theirs.size(), source.size());
    for (size_t r = 0; r < theirs.size(); ++r)
        EXPECT_EQ(theirs[r][0], source[r][0]) << r;
}

TEST(ImpExpTool, NamesTheFileAndTheFaultOfWhatItCannotRead)
{
    cTestDirectory folder;
    auto [out, status] = RunTool("totext /nonexistent.dbf '" + (folder.path() / "x.txt").string() + "'");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "kestrel-impexp: /nonexistent.dbf: cannot be opened\n");
    std::tie(out, status) = RunTool("fromtext '" + (fs::current_path() / "IMPTEXT.so").string() + "' x.dbf 5");
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("IMPTEXT.so: is no text: it holds a NUL byte at offset"), std::string::npos) << out;
}

// A worksheet keeps its labels in the DOS page: the tool names the file
// and how many values had a character written as '?'.
TEST(ImpExpTool, TellsHowManyValuesTheDosPageCouldNotHold)
{
    cTestDirectory folder;
    std::ofstream(folder.path() / "t.txt", std::ios::binary) << "A,B\r\n\xE2\x82\xAC 5,caf\xC3\xA9\r\nplain,\xC3\x98re\r\n";
    const fs::path sheet = folder.path() / "t.wk3";
    auto [out, status] = RunTool("fromtext '" + (folder.path() / "t.txt").string() + "' '" + sheet.string() + "' 11");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "kestrel-impexp: " + sheet.string() + ": 2 values hold characters the DOS code page lacks, written as '?'\n");
}

// Without the engine's resource library beside it the tool writes nothing
// and says why, rather than store every yes or no empty.
TEST(ImpExpTool, RefusesToWriteWithoutTheEnginesResourceLibrary)
{
    cTestDirectory folder;
    for (const char* file : {"kestrel-impexp", "IMPTEXT.so", "EXPDBF.so"})
        fs::copy_file(fs::current_path() / file, folder.path() / file);
    std::ofstream(folder.path() / "t.txt", std::ios::binary) << "A,B\r\nx,y\r\n";
    auto [out, status] = RunTool("fromtext '" + (folder.path() / "t.txt").string() + "' '" +
                                     (folder.path() / "t.dbf").string() + "' 5",
                                 folder.path(), "env -u " + std::string(cResourceLibrary::kSearchPathVariable) + " ");
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("the engine cannot start: its resource library EngRes (EngRes.res) is not beside the program"),
              std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists(folder.path() / "t.dbf"));
}

}  // namespace
