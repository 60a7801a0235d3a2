// The delimited-text export filter as the host loads it, over a scratch
// database: quoting by type, empty values, separators, stopping.
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/TestDirectory.h"
#include "tools/impexp/Conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using namespace impexp;

// Binary mode keeps the carriage returns, so that line ends are compared byte for byte.
std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The second record leaves its number, its date and its last text empty, since each kind goes
// through the filter differently.
const impexptool::Table kPeople = {
    {"Name", "Amount", "Born", "Note"},
    {column::kText, column::kNumber, column::kDate, column::kText},
    {{"Ada \"the\" Byrne", "12.5", "3/14/1988", "x"}, {"Grace", "", "", ""}},
};

// The options text goes to the filter as it is, and file is the whole content expected.
struct Case {
    const char* what;
    uint16_t format;
    std::string options;
    std::string file;
};

// The first option picks the separator (104 a tab, 105 a return, 108 a pipe) and the second turns
// quotes on. An empty number or text is read as stored and quoted even with quotes off; a date
// comes from its display form, which carries no such mark, so an empty one leaves nothing, or a
// space between returns. With returns, the separator also follows the last field, and the line end
// after it makes the blank line between records.
TEST(TextExport, QuotesTextsAndDatesNotNumbersAndEmptyValuesAlways)
{
    const std::vector<Case> cases = {
        {"defaults", format::kText, "",
         "\"Ada \"\"the\"\" Byrne\",12.5,\"3/14/1988\",\"x\"\r\n\"Grace\",\"\",\"\",\"\"\r\n"},
        {"Macintosh text is the same", format::kMacText, "",
         "\"Ada \"\"the\"\" Byrne\",12.5,\"3/14/1988\",\"x\"\r\n\"Grace\",\"\",\"\",\"\"\r\n"},
        {"pipes", format::kText, "108,1,0", "\"Ada \"\"the\"\" Byrne\"|12.5|\"3/14/1988\"|\"x\"\r\n\"Grace\"|\"\"|\"\"|\"\"\r\n"},
        {"quotes off: only empty stored values", format::kText, "104,0,0",
         "Ada \"the\" Byrne\t12.5\t3/14/1988\tx\r\nGrace\t\"\"\t\t\"\"\r\n"},
        {"return separated", format::kText, "105,0,0",
         "Ada \"the\" Byrne\r\n12.5\r\n3/14/1988\r\nx\r\n\r\nGrace\r\n\"\"\r\n \r\n\"\"\r\n\r\n"},
    };
    cTestDirectory folder;
    for (const Case& c : cases) {
        impexptool::Target target{fs::current_path(), folder.path() / "out.txt", c.format, c.options,
                                  folder.path() / "scratch"};
        std::string problem;
        ASSERT_TRUE(impexptool::WriteTable(target, kPeople, problem)) << problem;
        // All cases share one output path, so each must replace the whole file of the case before.
        EXPECT_EQ(Read(target.path), c.file) << c.what;
    }
}

// What is written reads back the same through the import filter, in each
// character set, with quotes, line breaks and characters the DOS page
// lacks (the euro sign, which only the other sets keep).
TEST(TextExport, ReadsBackThroughTheImportFilterInEachCharacterSet)
{
    // The fourth export option is the character set, 1252 for Windows and 65001 for UTF-8; without
    // it the DOS page is used. The UTF-8 case passes the import no options at all.
    const struct {
        const char* exportOptions;
        const char* importOptions;
        bool keepsEuro;
    } cases[] = {
        {"103,0,0", "103,0", false},
        {"103,1,0", "103,1", false},
        {"103,1,0,1252", "103,1,0,1252", true},
        {"103,1,0,65001", "", true},
    };
    for (const auto& c : cases) {
        cTestDirectory folder;
        impexptool::Target target{fs::current_path(), folder.path() / "out.txt", format::kText, c.exportOptions,
                                  folder.path() / "scratch"};
        std::string problem;
        // Character 4 is the quotes digit, as in "103,1,0"; this holds only while the separator
        // code has three digits.
        const bool quotes = std::string(c.exportOptions).substr(4, 1) == "1";
        // A line break can be tested only inside quotes, since a bare one would look like the end
        // of the record.
        const std::string said = quotes ? "say \"hi\"\r\nand go" : "plain";
        impexptool::Table plain = {
            {"A", "B"}, {column::kText, column::kText}, {{"M\xFCller", said}, {"\x80 5", "\xC4rger"}}};
        ASSERT_TRUE(impexptool::WriteTable(target, plain, problem)) << problem;
        impexptool::Table back;
        ASSERT_TRUE(impexptool::ReadTable({fs::current_path(), target.path, format::kText, c.importOptions}, back, problem))
            << problem;
        // Quotes come back as spaces around the text.
        const auto inQuotes = [&](const std::string& text) { return quotes ? " " + text + " " : text; };
        // The export writes no row of names, so the first record comes back as the names and only
        // the second as a row.
        EXPECT_EQ(back.names, (std::vector<std::string>{inQuotes("M\xFCller"), inQuotes(said)})) << c.exportOptions;
        ASSERT_EQ(back.rows.size(), 1u) << c.exportOptions;
        EXPECT_EQ(back.rows[0][1], inQuotes("\xC4rger")) << c.exportOptions;
        // On the DOS page the euro was written as '?', so there the comparison must fail; the
        // other sets must give it back.
        EXPECT_EQ(back.rows[0][0] == inQuotes("\x80 5"), c.keepsEuro) << c.exportOptions << ": " << back.rows[0][0];
    }
}

TEST(TextExport, ADecimalCommaIsWrittenAndQuotedWhereTheSeparatorIsAComma)
{
    cTestDirectory folder;
    impexptool::cScratchDatabase database(folder.path() / "scratch", {"N", "T"}, {column::kNumber, column::kText});
    eng::FormatBlock settings;
    ASSERT_EQ(eng::EngGetFieldSet(database.Session(), settings), 0);
    // Style 2 is the one the filter takes as a decimal comma; the value is still added with a full
    // stop, which the export replaces.
    settings.numberStyle = 2;
    ASSERT_EQ(eng::EngPutFieldSet(database.Session(), settings), 0);
    ASSERT_EQ(database.Add({"12.5", "x"}), 0);
    ASSERT_EQ(database.Finish(), 0);
    // Between commas a bare 12,5 would read as two fields, so it is quoted although it is a
    // number; between semicolons it stays bare.
    for (auto [options, line] : std::vector<std::pair<std::string, std::string>>{
             {"103,1,0", "\"12,5\",\"x\"\r\n"}, {"106,1,0", "12,5;\"x\"\r\n"}}) {
        impexptool::Target target{fs::current_path(), folder.path() / "out.txt", format::kText, options, {}};
        std::string problem;
        ASSERT_TRUE(impexptool::ExportDatabase(target, database, problem)) << problem;
        EXPECT_EQ(Read(target.path), line) << options;
    }
}

TEST(TextExport, FormatMarksBecomeSpacesAndALastOneSwallowsNothing)
{
    cTestDirectory folder;
    impexptool::cScratchDatabase database(folder.path() / "scratch", {"A", "B"}, {column::kText, column::kText});
    // The literal is split because "\xFFbc" would be read as one long hex escape. The mark blanks
    // itself and the byte after it, so "a", FF, "b", "c" becomes "a  c"; the mark ending the
    // second value has no byte after it and must leave the separator alone.
    ASSERT_EQ(database.Add({"a\xFF" "bc", "d\xFF"}), 0);
    ASSERT_EQ(database.Finish(), 0);
    impexptool::Target target{fs::current_path(), folder.path() / "out.txt", format::kText, "103,0,0", {}};
    std::string problem;
    ASSERT_TRUE(impexptool::ExportDatabase(target, database, problem)) << problem;
    EXPECT_EQ(Read(target.path), "a  c,d \r\n");
}

TEST(TextExport, AStopEndsTheRunWithTheRecordsWritten)
{
    cTestDirectory folder;
    impexptool::cScratchDatabase database(folder.path() / "scratch", {"A"}, {column::kText});
    for (const char* value : {"1", "2", "3"})
        ASSERT_EQ(database.Add({value}), 0);
    ASSERT_EQ(database.Finish(), 0);
    cImpExpHost host;
    ExportContext context;
    ASSERT_EQ(impexptool::OpenExport({fs::current_path(), folder.path() / "out.txt", format::kText, "", {}}, database, context), 0);
    std::vector<uint32_t> reported;
    // With three records the reporting step is 3 / 128 = 0, so the filter reports after every
    // record. The call comes once the line is written, so stopping at 2 keeps record 2 in the
    // file.
    context.progress = [&](uint32_t record) {
        reported.push_back(record);
        return record == 2;
    };
    // A stop counts as success, not as an error.
    EXPECT_EQ(host.RunExport(context), 0);
    EXPECT_EQ(reported, (std::vector<uint32_t>{1, 2}));
    // The record after the last one written, where the run would have gone on.
    EXPECT_EQ(context.stoppedAt, 3u);
    EXPECT_EQ(Read(context.output), "\"1\"\r\n\"2\"\r\n");
    impexptool::CloseExport(context);
}

}  // namespace
