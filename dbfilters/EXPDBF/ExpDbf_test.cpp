// The table export filter as the host loads it: what it writes read back
// by python3-dbfread cell by cell, its names, widths and limits.
#include "platform/dbtables/DbaseTable.h"
#include "platform/dbtables/DbaseTesting.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/TestDirectory.h"
#include "tools/impexp/Conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using namespace impexp;
using dbtables::test::Rows;

// Binary mode keeps the bytes as they lie on disk, which the offset and size checks below depend
// on. A file that cannot be opened comes back as an empty string.
std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Cells are given as text in the Windows page, so \xFC is the u-umlaut, with dates as
// month/day/year. The middle record is wholly empty and the last has an empty date: an empty
// record is dropped, while an empty cell in a record that holds something is kept.
const impexptool::Table kPeople = {
    {"Name", "Total sum x", "Born", "Member", "Fee"},
    {column::kText, column::kNumber, column::kDate, column::kLogical, column::kMoney},
    {{"M\xFCller", "12.5", "3/14/1988", "Yes", "10"},
     {"", "", "", "", ""},
     {"Byrne", "-3", "", "No", "0.25"}},
};

// The output is named out.dbf whatever the format, so callers look for that name even after asking
// for a Paradox table. On failure the reason is left in problem.
bool Export(const fs::path& folder, const impexptool::Table& table, uint16_t format, std::string& problem)
{
    return impexptool::WriteTable({fs::current_path(), folder / "out.dbf", format, "", folder / "scratch"}, table,
                                  problem);
}

TEST(DbaseExport, WritesTablesAnOutsideReaderReadsBackCellByCell)
{
    cTestDirectory folder;
    // Both formats write to the same path and scratch folder, so the second pass also has to
    // replace what the first one left.
    for (uint16_t format : {format::kDbase3, format::kDbase4}) {
        std::string problem;
        ASSERT_TRUE(Export(folder.path(), kPeople, format, problem)) << problem;
        // The empty record is left out; names are cut to ten characters,
        // spaces become underscores, and a last underscore goes.
        Rows expected = {{"NAME", "TOTAL_SUM", "BORN", "MEMBER", "FEE"},
                         {"M\u00fcller", "12.5", "1988-03-14", "True", "10"},
                         {"Byrne", "-3", "", "False", "0.25"}};
        // "Total sum x" cut to ten characters is "Total sum " with its trailing space; that
        // becomes "Total_sum_", and dropping the last underscore gives TOTAL_SUM.
        EXPECT_EQ(dbtables::test::TheirRows(folder.path() / "out.dbf"), expected) << format;
    }
}

TEST(DbaseExport, WritesDbaseTwoWithItsOwnNamesAndHeader)
{
    cTestDirectory folder;
    std::string problem;
    ASSERT_TRUE(Export(folder.path(), kPeople, format::kDbase2, problem)) << problem;
    dbtables::Problem read;
    // The project's own reader is used here because the test looks at the family, the field types
    // and the stored text, not just at cell values.
    auto table = dbtables::cDbaseTable::Open(folder.path() / "out.dbf", read);
    ASSERT_TRUE(table) << read.text;
    EXPECT_EQ(table->GetFamily(), dbtables::cDbaseTable::Family::kDbase2);
    EXPECT_EQ(table->Count(), 2u);
    std::vector<std::string> names;
    for (const auto& field : table->Fields())
        names.push_back(field.name);
    // The cut to ten characters is the same as for dBASE III, but here a colon stands for the
    // space and the names keep their case.
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Total:sum", "Born", "Member", "Fee"}));
    // Dates stay as the engine stores them, in a character field.
    EXPECT_EQ(table->Fields()[2].type, 'C');
    std::string record, text;
    // Reading takes two steps: Read fetches the raw record by its zero-based number, then Text
    // picks one field out of those bytes.
    ASSERT_TRUE(table->Read(0, record, read));
    ASSERT_TRUE(table->Text(table->Fields()[2], record, text, read));
    EXPECT_EQ(text, "1988/03/14");
}

TEST(ParadoxExport, WritesTablesPxlibReadsBackCellByCell)
{
    cTestDirectory folder;
    for (uint16_t format : {format::kParadox2, format::kParadox3}) {
        std::string problem;
        ASSERT_TRUE(impexptool::WriteTable({fs::current_path(), folder.path() / "out.db", format, "", folder.path() / "s"},
                                           kPeople, problem))
            << problem;
        // The empty record is left out, and the blocks say so; pxlib gives
        // the texts' bytes as stored, in the DOS page (437 here).
        dbtables::test::Rows expected = {{"Name", "Total_sum_x", "Born", "Member", "Fee"},
                                         {"M\x81ller", "12.5", "1988-03-14", "Y", "10"},
                                         {"Byrne", "-3", "", "N", "0.25"}};
        EXPECT_EQ(dbtables::test::TheirParadoxRows(folder.path() / "out.db"), expected) << format;
        // The table is named by the file alone, not its folder.
        std::string bytes = Read(folder.path() / "out.db");
        // For the five fields of kPeople the offset comes to 88 + 10 + 24 = 122, so it shifts if a
        // column is added there. The length 7 is given on both sides so that the closing zero byte
        // is compared too; without it the literal would end before the zero.
        EXPECT_EQ(bytes.substr(88 + 2 * 5 + 4 * 6, 7), std::string("out.db\0", 7));
        // A file of another extension still holds a table named as Paradox names them.
        ASSERT_TRUE(impexptool::WriteTable({fs::current_path(), folder.path() / "out.x", format, "", folder.path() / "s"},
                                           kPeople, problem))
            << problem;
        EXPECT_EQ(Read(folder.path() / "out.x").substr(88 + 2 * 5 + 4 * 6, 7), std::string("out.db\0", 7));
        EXPECT_EQ(dbtables::test::TheirParadoxRows(folder.path() / "out.x"), expected);
    }
}

// Goes through the steps of an export one by one instead of calling WriteTable, because the widths
// have to be set between opening and running. The order is: add the rows, finish the database,
// open, set widths, run, close, then read the file.
TEST(ParadoxExport, FillsBlocksByTheRecordSizeAndEncodesNumbersAndDates)
{
    cTestDirectory folder;
    // Records of 100 bytes: ten to a 1024-byte block.
    impexptool::Table table = {{"N", "D", "T"}, {column::kNumber, column::kDate, column::kText}, {}};
    // The first two rows hold 1 and -1 so that both signs can be checked byte by byte. The date is
    // the first day of year 1, which is stored as day number 1.
    for (int i = 0; i < 12; ++i)
        table.rows.push_back({i == 0 ? "1" : i == 1 ? "-1" : std::to_string(i), "1/1/0001", std::string(1, char('a' + i))});
    std::string problem;
    impexptool::Target target{fs::current_path(), folder.path() / "blocks.db", format::kParadox3, "", folder.path() / "s"};
    impexptool::cScratchDatabase database(target.scratch, table.names, table.types);
    for (const auto& row : table.rows)
        ASSERT_EQ(database.Add(row), 0);
    ASSERT_EQ(database.Finish(), 0);
    cImpExpHost host;
    ExportContext context;
    ASSERT_EQ(impexptool::OpenExport({fs::current_path(), target.path, format::kParadox3, "", {}}, database, context), 0);
    // 8 + 4 + 88 = 100 bytes a record. With 6 bytes of block header, 1018 of the 1024 are left,
    // which is ten records, so twelve rows fill one block and put two in the next.
    context.widths = {8, 4, 88};
    ASSERT_EQ(host.RunExport(context), 0) << context.problem;
    impexptool::CloseExport(context);
    const std::string bytes = Read(target.path);
    // Two-byte values in the header are low byte first. The casts to uint8_t matter: where char is
    // signed, a byte of 0x80 or more would otherwise widen to a negative number and spoil the sum.
    const size_t header = uint8_t(bytes[2]) | uint8_t(bytes[3]) << 8;
    EXPECT_EQ(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, 100);
    EXPECT_EQ(bytes[5], 1);   // 1024-byte blocks
    EXPECT_EQ(bytes[10], 2);  // two blocks
    // First block: next 2, previous 0, last record at 9 x 100; then the records.
    EXPECT_EQ(bytes.substr(header, 6), std::string("\x02\0\0\0\x84\x03", 6));
    // As a double, 1.0 is 3F F0 and six zero bytes. It is stored high byte first with the top bit
    // set, which turns 3F into BF.
    EXPECT_EQ(bytes.substr(header + 6, 8), std::string("\xBF\xF0\0\0\0\0\0\0", 8));
    // Day 1 as a four-byte number, high byte first, again with the top bit set.
    EXPECT_EQ(bytes.substr(header + 6 + 8, 4), std::string("\x80\0\0\x01", 4));
    // The second record starts at 6 + 100. A negative number has its bits inverted: -1.0 is BF F0
    // 00 and so on, giving 40 0F FF and so on. With positives above 0x80 and negatives below, the
    // stored bytes sort in the order of the numbers.
    EXPECT_EQ(bytes.substr(header + 106, 8), std::string("\x40\x0F\xFF\xFF\xFF\xFF\xFF\xFF", 8));
    // Second block: next 0, previous 1, last record at 1 x 100; and 1024 zero bytes at the end.
    EXPECT_EQ(bytes.substr(header + 1024, 6), std::string("\0\0\x01\0\x64\0", 6));
    // The last block is not padded to 1024 bytes: its 6-byte header and two records of 100 are
    // followed directly by the zero bytes.
    EXPECT_EQ(bytes.size(), header + 1024 + 6 + 200 + 1024);
    // Twelve records and the row of names.
    EXPECT_EQ(dbtables::test::TheirParadoxRows(target.path).size(), 13u);
}

TEST(ParadoxExport, RefusesATableWhoseRecordsWouldHoldNothing)
{
    cTestDirectory folder;
    impexptool::cScratchDatabase database(folder.path() / "scratch", {"A", "B"}, {column::kText, column::kText});
    // The second field holds a text so that the record itself is not empty and dropped; the table
    // has a record, but the field kept below has nothing in it.
    ASSERT_EQ(database.Add({"", "x"}), 0);
    ASSERT_EQ(database.Finish(), 0);
    cImpExpHost host;
    ExportContext context;
    ASSERT_EQ(impexptool::OpenExport({fs::current_path(), folder.path() / "none.db", format::kParadox3, "", {}}, database,
                                     context),
              0);
    // Fields and widths are cut down together after opening, so each remaining field still has its
    // width. One field of width 0 makes a record of 0 bytes.
    context.fields.resize(1);  // the field whose texts are all empty
    context.widths = {0};
    EXPECT_EQ(int16_t(host.RunExport(context)), result::kBadFile);
    EXPECT_NE(context.problem.find("none.db: a Paradox table needs a field of some size"), std::string::npos)
        << context.problem;
    impexptool::CloseExport(context);
}

TEST(DbaseExport, KeepsToTheFormatsLimitsAndTellsWhatItLeftOut)
{
    cTestDirectory folder;
    impexptool::Table wide;
    for (int i = 0; i < 300; ++i) {
        wide.names.push_back("F" + std::to_string(i));
        wide.types.push_back(column::kLogical);
    }
    wide.rows.push_back(std::vector<std::string>(300, "Yes"));
    // One filled database serves the three formats; each pass opens a new export on it and writes
    // over the same wide.dbf.
    impexptool::cScratchDatabase database(folder.path() / "scratch", wide.names, wide.types);
    ASSERT_EQ(database.Add(wide.rows[0]), 0);
    ASSERT_EQ(database.Finish(), 0);
    for (auto [format, fields] : std::vector<std::pair<uint16_t, size_t>>{{format::kDbase2, 32}, {format::kDbase3, 128},
                                                                         {format::kDbase4, 256}}) {
        cImpExpHost host;
        ExportContext context;
        ASSERT_EQ(impexptool::OpenExport({fs::current_path(), folder.path() / "wide.dbf", format, "", {}}, database, context), 0);
        ASSERT_EQ(ApplyWidthRule(context), 0);
        // Leaving fields out does not count as a failure: the run answers 0 and reports the cut in
        // notice, not in problem.
        EXPECT_EQ(host.RunExport(context), 0) << context.problem;
        // The table has a single record, so a run that got through it ends with 2 here, one past
        // the last.
        EXPECT_EQ(context.stoppedAt, 2u);
        EXPECT_NE(context.notice.find("holds the first " + std::to_string(fields) + " of 300 fields"), std::string::npos)
            << context.notice;
        impexptool::CloseExport(context);
        dbtables::Problem read;
        auto table = dbtables::cDbaseTable::Open(context.output, read);
        ASSERT_TRUE(table) << read.text;
        EXPECT_EQ(table->Fields().size(), fields);
    }
}

TEST(DbaseExport, RefusesARecordLongerThanFourThousandBytesLeavingTheFileEmpty)
{
    cTestDirectory folder;
    std::vector<std::string> names;
    for (int i = 0; i < 17; ++i)
        names.push_back("T" + std::to_string(i));
    impexptool::cScratchDatabase database(folder.path() / "scratch", names, std::vector<uint8_t>(17, column::kText));
    ASSERT_EQ(database.Opened(), 0);
    ASSERT_EQ(database.Add(std::vector<std::string>(17, "x")), 0);
    ASSERT_EQ(database.Finish(), 0);
    // A record takes one byte besides its fields. At width 235 that is 17 x 235 + 1 = 3996 bytes,
    // within 4000, and 236 would already make 4013; at 254 it is 17 x 254 + 1 = 4319. The expected
    // size adds the 32-byte header, 32 bytes for each field and the byte that ends the field list.
    for (auto [width, answer, size] : std::vector<std::tuple<uint16_t, int16_t, size_t>>{
             {235, result::kOk, 32 + 17 * 32 + 1 + 1 + 17 * 235}, {254, result::kRecordTooLong, 0}}) {
        cImpExpHost host;
        ExportContext context;
        ASSERT_EQ(impexptool::OpenExport({fs::current_path(), folder.path() / "long.dbf", format::kDbase3, "", {}}, database, context), 0);
        // Set by hand in place of ApplyWidthRule. The texts are one character long, so the size
        // expected for 235 also shows that a field is not shrunk to its longest text.
        context.widths.assign(17, width);
        EXPECT_EQ(int16_t(host.RunExport(context)), answer) << width;
        impexptool::CloseExport(context);
        // Both passes use the same path, so the size 0 after the second also shows that the table
        // written by the first is gone.
        EXPECT_EQ(Read(context.output).size(), size) << width;
        if (answer != result::kOk) {
            EXPECT_NE(context.problem.find("a record would take 4319 bytes, more than 4000"), std::string::npos)
                << context.problem;
        }
    }
}

// Texts longer than the width the host gives: the field grows to the
// longest, a text past the format's field becomes a memo where the format
// has them, and elsewhere the run is refused before a file is made.
TEST(TableExport, SizesTextFieldsToTheirLongestValueAndKeepsLongerOnesAsMemos)
{
    // 600 + 2 + 3 = 605 characters, the figure the refusals quote. The line break in the middle
    // has to survive the memo.
    const std::string wide(200, 'w'), longer = std::string(600, 'm') + "\r\nend";
    impexptool::Table table = {{"Short", "Wide", "Long"}, {column::kText, column::kText, column::kText},
                               {{"a", wide, longer}, {"b", "", "short one"}}};
    const struct {
        uint16_t format;
        const char* file;
        const char* refusal;  // empty: written
    } cases[] = {
        {format::kDbase3, "out.dbf", ""},
        {format::kDbase4, "OUT.DBF", ""},
        {format::kDbase2, "out.dbf", "field Long holds texts of up to 605 characters, and a field of this format holds 254"},
        {format::kParadox3, "out.db", "field Long holds texts of up to 605 characters, and a field of this format holds 255"},
    };
    for (const auto& c : cases) {
        // A folder for each case, since the checks below ask whether the table and memo files
        // exist and must not find those of another case.
        cTestDirectory folder;
        impexptool::cScratchDatabase database(folder.path() / "scratch", table.names, table.types);
        for (const auto& row : table.rows)
            ASSERT_EQ(database.Add(row), 0);
        ASSERT_EQ(database.Finish(), 0);
        cImpExpHost host;
        ExportContext context;
        ASSERT_EQ(impexptool::OpenExport({fs::current_path(), folder.path() / c.file, c.format, "", {}}, database, context), 0);
        ASSERT_EQ(ApplyWidthRule(context), 0);
        // Checked before the run, so that the 200 found in the written table can only come from
        // the filter widening the field.
        ASSERT_EQ(context.widths[1], 80) << "the host's width, which the filter widens";
        const int16_t answer = int16_t(host.RunExport(context));
        impexptool::CloseExport(context);
        // Tests the first character: an empty refusal marks a case that must be written.
        if (*c.refusal) {
            EXPECT_EQ(answer, result::kBadFile) << c.format;
            EXPECT_NE(context.problem.find(c.refusal), std::string::npos) << context.problem;
            // This refusal comes before the output is created, unlike the one for a record that is
            // too long, which leaves an empty file.
            EXPECT_FALSE(fs::exists(context.output)) << c.format;
            continue;
        }
        ASSERT_EQ(answer, 0) << context.problem;
        // The memo file takes the table's name, and its extension follows the case of the table's:
        // OUT.DBF gets OUT.DBT. On a file system that tells case apart, a wrong case would fail
        // here.
        EXPECT_TRUE(fs::exists(folder.path() / (c.format == format::kDbase4 ? "OUT.DBT" : "out.dbt")));
        EXPECT_EQ(dbtables::test::TheirRows(context.output),
                  (Rows{{"SHORT", "WIDE", "LONG"}, {"a", wide, longer}, {"b", "", "short one"}}))
            << c.format;
        dbtables::Problem read;
        auto written = dbtables::cDbaseTable::Open(context.output, read);
        ASSERT_TRUE(written) << read.text;
        // The longest text here has one character, yet the field keeps the host's 80: widths grow
        // to fit but do not shrink. The next one grows to 200, and Long, at 605, becomes a memo
        // for both of its records, the short text included.
        EXPECT_EQ(written->Fields()[0].length, 80);
        EXPECT_EQ(written->Fields()[1].length, 200);
        EXPECT_EQ(written->Fields()[2].type, 'M');
    }
}

// Characters the DOS page lacks: a dBASE III or IV table is written in the
// Windows page and names it; a table that names no page is refused.
TEST(TableExport, KeepsCharactersTheDosPageLacksOrRefuses)
{
    // In the Windows page \xD8 is the O with stroke and \x80 the euro sign, neither of which code
    // page 437 has. The second name would fit either page, and shows that the choice holds for the
    // whole table and not record by record.
    const impexptool::Table table = {{"Name"}, {column::kText}, {{"\xD8rsted \x80"}, {"M\xFCller"}}};
    for (uint16_t format : {format::kDbase3, format::kDbase4, format::kDbase2, format::kParadox3}) {
        cTestDirectory folder;
        std::string problem;
        const bool written = Export(folder.path(), table, format, problem);
        if (format == format::kDbase2 || format == format::kParadox3) {
            EXPECT_FALSE(written) << format;
            EXPECT_NE(problem.find("holds characters the DOS code page lacks"), std::string::npos) << problem;
            continue;
        }
        ASSERT_TRUE(written) << problem;
        // Byte 29 of the header names the code page; 0x03 is the Windows one. An outside reader
        // relies on it to decode the names compared next.
        EXPECT_EQ(uint8_t(Read(folder.path() / "out.dbf")[29]), 0x03);
        EXPECT_EQ(dbtables::test::TheirRows(folder.path() / "out.dbf"),
                  (Rows{{"NAME"}, {"\u00d8rsted \u20ac"}, {"M\u00fcller"}}))
            << format;
    }
}

TEST(TableExport, RefusesATableOfNoFields)
{
    cTestDirectory folder;
    impexptool::cScratchDatabase database(folder.path() / "scratch", {"A"}, {column::kText});
    ASSERT_EQ(database.Add({"x"}), 0);
    ASSERT_EQ(database.Finish(), 0);
    for (uint16_t format : {format::kDbase2, format::kDbase3, format::kDbase4, format::kParadox3}) {
        cImpExpHost host;
        ExportContext context;
        ASSERT_EQ(impexptool::OpenExport({fs::current_path(), folder.path() / "none.dbf", format, "", {}}, database, context), 0);
        // The database needs a field to hold its record, so the list is emptied in the context
        // after opening and the filter itself meets a table without fields.
        context.fields.clear();
        EXPECT_EQ(int16_t(host.RunExport(context)), result::kBadFile) << format;
        EXPECT_NE(context.problem.find("has no fields to write"), std::string::npos) << context.problem;
        EXPECT_FALSE(fs::exists(context.output)) << format;
        impexptool::CloseExport(context);
    }
}

// A table with memos and numbers with decimals, imported and exported
// again, reads as it did.
TEST(TableExport, ATableWithMemosAndDecimalsComesBackAsItWent)
{
    const fs::path source = dbtables::test::kFixtures / "dbase3-cp437.dbf";
    impexptool::Table table;
    std::string problem;
    ASSERT_TRUE(impexptool::ReadTable({fs::current_path(), source, 0, ""}, table, problem)) << problem;
    for (uint16_t format : {format::kDbase3, format::kDbase4}) {
        cTestDirectory folder;
        ASSERT_TRUE(impexptool::WriteTable({fs::current_path(), folder.path() / "back.dbf", format, "", folder.path() / "s"},
                                           table, problem))
            << problem;
        // Both files go through the same outside reader, so what is compared is names and cell
        // values, memos included, not bytes or field widths.
        EXPECT_EQ(dbtables::test::TheirRows(folder.path() / "back.dbf"), dbtables::test::TheirRows(source)) << format;
    }
}

}  // namespace
