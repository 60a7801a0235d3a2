// The command-line host run as a user runs it: a filter library by its
// file, a picture, and an output that is the filter's file or a PNG.
#include "wpfilters/frame/FilterTesting.h"

#include "merge/DosFileTesting.h"

#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace filtertest;

// Runs ./wpconvert as a child process and checks its exit status, the error stream caught in a
// log, and the files or standard output it makes. RunTool starts it and Text reads a result back
// for comparison; the test for the DOS database builds its own command, since it must also feed
// the standard input. Each test works in a cFilterFolder of its own.
const std::filesystem::path kPictures = KESTREL_FILTER_TESTDATA;

// The arguments reach the shell unchanged, so callers quote their paths and may add a redirection
// of the standard output. Each run overwrites the log, which therefore tells of the latest run
// only. A run that did not exit by itself gives -1.
int RunTool(const std::string& arguments, const std::filesystem::path& errors)
{
    const int status = std::system(("./wpconvert " + arguments + " 2>'" + errors.string() + "'").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The bytes are taken as they are, with no decoding, so an expected text must be written in the
// output's own encoding.
std::string Text(const std::filesystem::path& path)
{
    const std::vector<uint8_t> bytes = ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

TEST(Wpconvert, WritesTheFiltersFileOrItsPicture)
{
    cFilterFolder folder;
    const std::filesystem::path source = kPictures / "PCX" / "testdata" / "planes.pcx";
    const std::filesystem::path bmp = folder.path() / "planes.bmp";
    const std::filesystem::path png = testkit::OutputFolder() + "/wpconvert-planes.png";
    // The progress line looked for in the log is printed only because of -p.
    ASSERT_EQ(RunTool("-p PCX.so '" + source.string() + "' '" + bmp.string() + "'", folder.path() / "log"), 0);
    EXPECT_NE(Text(folder.path() / "log").find("PCX Import Importing File: planes.pcx 100%"), std::string::npos);
    ASSERT_EQ(RunTool("PCX.so '" + source.string() + "' '" + png.string() + "'", folder.path() / "log"), 0);
    // Both outputs are decoded the same way, so equal pixels mean that drawing into the PNG
    // changed nothing of the filter's BMP.
    const cRgbPicture fromBmp = DecodeOutside(bmp, folder.path());
    const cRgbPicture fromPng = DecodeOutside(png, folder.path());
    ASSERT_EQ(fromPng.width, 37);
    EXPECT_EQ(fromPng.pixels, fromBmp.pixels);
    // Only the outputs asked for are left.
    EXPECT_TRUE(folder.FilesOf("PC").empty());
}

TEST(Wpconvert, SaysWhyAConversionFailed)
{
    cFilterFolder folder;
    const std::string missing = (folder.path() / "none.pcx").string();
    const std::filesystem::path log = folder.path() / "log";
    // The message needs -e, while the line with the filter's result is printed without it too.
    EXPECT_EQ(RunTool("-e PCX.so '" + missing + "' out.bmp", log), 1);
    EXPECT_NE(Text(log).find("Couldn't open file during PCX import"), std::string::npos) << Text(log);
    EXPECT_NE(Text(log).find("the filter answers -1"), std::string::npos) << Text(log);
    // This library is refused while it is being loaded, before the picture is looked at, so x and
    // y need not exist.
    EXPECT_EQ(RunTool("libKSSCL.so x y", log), 1);
    EXPECT_NE(Text(log).find("exports no CHECK_IT"), std::string::npos) << Text(log);
    // One name in place of three is a usage error, with status 2 instead of 1.
    EXPECT_EQ(RunTool("PCX.so", log), 2);
}

TEST(Wpconvert, MergesATableAndPrintsTheChosenRecords)
{
    cFilterFolder folder;
    const std::filesystem::path tables = KESTREL_DBTABLES_FIXTURES;
    const std::filesystem::path log = folder.path() / "log";
    const std::filesystem::path out = folder.path() / "out";
    // NOTE~line keeps the records whose note holds "line", and COUNT- sorts them downwards; a
    // single record is left.
    ASSERT_EQ(RunTool("-merge '" + (tables / "dbase3-cp437.dbf").string() + "' NOTE~line COUNT- >'" + out.string() + "'", log), 0)
        << Text(log);
    // The \xFC is the u with two dots in the Windows character set. The note has a line break of
    // its own, so this one record covers two lines.
    EXPECT_EQ(Text(out), "NAME\tBORN\tAMOUNT\tCOUNT\tOK\tNOTE\nM\xFCller\t03/14/1988\t12.50\t3.00\tT\tfirst line\x1B\r\nsecond line\n");
    ASSERT_EQ(RunTool("-merge '" + (tables / "dbase3-cp437.dbf").string() + "' AMOUNT- >'" + out.string() + "'", log), 0);
    // The newline in front ties the match to the start of a record.
    EXPECT_NE(Text(out).find("\nLast\t02/28/1900\t1,234,567.89"), std::string::npos) << Text(out);
    // A bare name is a sort field, and it is looked up before the merge runs, so the failure names
    // the field.
    EXPECT_EQ(RunTool("-merge '" + (tables / "paradox.db").string() + "' NOSUCH", log), 1);
    EXPECT_NE(Text(log).find("the table has no field NOSUCH"), std::string::npos) << Text(log);
}

TEST(Wpconvert, MergesAnOlderDosDatabaseAfterItsAccessList)
{
    cFilterFolder folder;
    dostest::cDosFile file(dostest::Version::k4);
    file.Fields({dostest::Field(1, 0x80, 0, "Name"), dostest::Field(2, 0, 0, "Visits")});
    file.Forms({{1, {1, 2}}});
    file.Record(1, {"Ines", "7"});
    file.Record(1, {"Hugo", "12"});
    // With an access list in the file, the tool asks for the user id and password before it
    // merges.
    file.Access({{"ANN", "pw", 0}});
    const std::string path = file.Write(folder.path() / "CLIENTS.DB").string();
    const std::filesystem::path log = folder.path() / "log";
    const std::filesystem::path out = folder.path() / "out";
    // The user id and password come on the input, a line each.
    const auto merge = [&](const std::string& pair) {
        // The shell's printf turns the \n inside the pair into a line end, which makes the two
        // lines. The status of a pipe is that of its last command, here wpconvert.
        const int status = std::system(("printf '" + pair + "\\n' | ./wpconvert -merge '" + path + "' Visits- >'" +
                                        out.string() + "' 2>'" + log.string() + "'")
                                           .c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(merge("ANN\\npw"), 0) << Text(log);
    // Visits sorts as a number: downwards, 12 comes before 7, where a comparison of texts would
    // put 7 first.
    EXPECT_EQ(Text(out), "Name\tVisits\nHugo\t12.00\nInes\t7.00\n");
    // The same password in capitals is refused, so case counts.
    EXPECT_EQ(merge("ANN\\nPW"), 1);
    EXPECT_NE(Text(log).find("Access Denied."), std::string::npos) << Text(log);
}

TEST(Wpconvert, RunsTextFiltersBothWays)
{
    cFilterFolder folder;
    const std::filesystem::path sample = kPictures / "ASCII" / "testdata";
    const std::filesystem::path rtf = folder.path() / "plain.rtf";
    const std::filesystem::path text = folder.path() / "sample.txt";
    const std::filesystem::path log = folder.path() / "log";
    ASSERT_EQ(RunTool("-from ASCII.so '" + (sample / "plain.txt").string() + "' '" + rtf.string() + "'", log), 0);
    // Braces and backslashes mean something in RTF, so those of the plain text come out with a
    // backslash in front.
    EXPECT_EQ(Text(rtf), "{\\rtf1\\ansi\\pard Plain \\{text\\} with \\\\ and\\par \r\nlines\\par \r\n}");
    ASSERT_EQ(RunTool("-to -p ASCII.so '" + (sample / "sample.rtf").string() + "' '" + text.string() + "'", log), 0);
    EXPECT_EQ(Text(text), "Hello {x} there\r\nbold\tend\r\nafter\r\n");
    EXPECT_NE(Text(log).find("Writing File 'sample.txt'"), std::string::npos) << Text(log);
    // Plain text given to the RTF library is refused, and the message reaches the log without -p
    // or -e.
    EXPECT_EQ(RunTool("-from RTF.so '" + (sample / "plain.txt").string() + "' '" + rtf.string() + "'", log), 1);
    EXPECT_NE(Text(log).find("File is not in Rich Text Format"), std::string::npos) << Text(log);
    EXPECT_NE(Text(log).find("the filter answers -3"), std::string::npos) << Text(log);
}

}  // namespace
