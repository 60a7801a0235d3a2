// The table import filter as the host loads it: fixtures other programs
// wrote, row by row against python3-dbfread, and tables it must refuse.
#include "platform/dbtables/DbaseTesting.h"
#include "platform/kssclutl/TestDirectory.h"
#include "tools/impexp/Conversion.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace impexp;
using dbtables::test::kFixtures;
using dbtables::test::Rows;

// A cell of our row in the outside reader's printing, by its column type.
std::string Printed(const std::string& text, uint8_t type)
{
    // Must come first: an unknown logical and an invalid or blank date arrive as empty text, and
    // substr(5, 2) on an empty string would throw.
    if (text.empty())
        return "";
    // Cut by position, which relies on the filter's fixed yyyy/mm/dd width: 1988/03/14 becomes
    // 1988-03-14.
    if (type == column::kDate)
        return text.substr(0, 4) + "-" + text.substr(5, 2) + "-" + text.substr(8, 2);
    if (type == column::kLogical)
        return text == "T" || text == "Y" ? "True" : "False";
    // Numeric columns have both low bits set and their decimals above them, in steps of 32: two
    // decimals give 2 * 32 + 3 = 67, and 67 & 3 is 3. The text codes 56 and 60 leave 0.
    if ((type & 3) == 3 || type == column::kMoney || type == column::kNumber) {
        double n = 0;
        std::from_chars(text.data(), text.data() + text.size(), n);
        // Drops the padding zeros that a field's places leave, so that both readers print alike:
        // "12.00" becomes 12, "12.50" becomes 12.5.
        if (n == double(int64_t(n)))
            return std::to_string(int64_t(n));
        char out[32];
        return std::string(out, std::to_chars(out, out + sizeof out, n).ptr);
    }
    return dbtables::test::Utf8(text);
}

// Row 0 holds the field names, so record n stands at index n. A failed read gives no rows at all,
// not even that one, which keeps it distinct from a table without records; `problem` then tells
// why.
Rows OurRows(const fs::path& path, uint16_t format, std::string& problem)
{
    impexptool::Table table;
    if (!impexptool::ReadTable({fs::current_path(), path, format, ""}, table, problem))
        return {};
    Rows rows(1);
    for (const std::string& name : table.names)
        rows[0].push_back(dbtables::test::Utf8(name));
    for (const auto& row : table.rows) {
        rows.emplace_back();
        for (size_t i = 0; i < row.size(); ++i)
            rows.back().push_back(Printed(row[i], table.types[i]));
    }
    return rows;
}

// Memo line ends come as one carriage return each.
Rows OneReturnPerLine(Rows rows)
{
    // Folds the outside reader's pairs the way MemoLines does, so "a\r\nb" becomes "a\rb". Erasing
    // at + 1 removes the line feed and keeps the return. A lone line feed is left as it is.
    for (auto& row : rows)
        for (std::string& cell : row)
            for (size_t at; (at = cell.find("\r\n")) != std::string::npos;)
                cell.erase(at + 1, 1);
    return rows;
}

TEST(DbaseImport, ReadsTablesOtherProgramsWroteRowByRowAsAnOutsideReaderDoes)
{
    for (const char* name : {"dbase3-cp437.dbf", "dbase3-cp850.dbf", "dbase3-cp1252.dbf", "dbase4-memo.dbf",
                             "foxpro.dbf", "vfp.dbf", "empty.dbf"}) {
        std::string problem;
        Rows ours = OurRows(kFixtures / name, 0, problem);
        EXPECT_EQ(ours, OneReturnPerLine(dbtables::test::TheirRows(kFixtures / name))) << name << ": " << problem;
    }
}

TEST(ParadoxImport, ReadsATablePxlibWroteRowByRowAsPxlibReadsIt)
{
    std::string problem;
    Rows ours = OurRows(kFixtures / "paradox.db", 0, problem);
    EXPECT_EQ(ours, dbtables::test::TheirParadoxRows(kFixtures / "paradox.db")) << problem;
    impexptool::Table table;
    ASSERT_TRUE(impexptool::ReadTable({fs::current_path(), kFixtures / "paradox.db", format::kParadox3, ""}, table, problem));
    EXPECT_EQ(table.types, (std::vector<uint8_t>{column::kOther, column::kDate, column::kNumber, column::kNumber,
                                                 column::kMoney}));
    // Table rows leave out the header, so rows[0] is the first record; the date still has the
    // filter's slashes, since Printed is not applied here.
    EXPECT_EQ(table.rows[0][1], "1988/03/14");
    // A dBASE table is no Paradox table.
    EXPECT_FALSE(impexptool::ReadTable({fs::current_path(), kFixtures / "vfp.dbf", format::kParadox2, ""}, table, problem));
    EXPECT_NE(problem.find("vfp.dbf: is not a Paradox table"), std::string::npos) << problem;
}

TEST(DbaseImport, WritesTheColumnTypesWithTheHeaderAndKnowsTheFormats)
{
    impexptool::Table table;
    std::string problem;
    ASSERT_TRUE(impexptool::ReadTable({fs::current_path(), kFixtures / "dbase3-cp437.dbf", 0, ""}, table, problem));
    // name C, born D, amount N(10,2), count N(5,0), ok L, note M.
    EXPECT_EQ(table.types, (std::vector<uint8_t>{56, column::kDate, 2 * 32 + 3, 3, column::kLogical, 56}));
    // Type D of a dBASE III table goes through DateText; in a dBASE II table the same type would
    // be delivered as text.
    EXPECT_EQ(table.rows[0][1], "1988/03/14");
    // A table with dBASE IV memos is no dBASE III table, and the other way round.
    EXPECT_FALSE(impexptool::ReadTable({fs::current_path(), kFixtures / "dbase4-memo.dbf", format::kDbase3, ""},
                                       table, problem));
    EXPECT_FALSE(impexptool::ReadTable({fs::current_path(), kFixtures / "dbase3-cp437.dbf", format::kDbase4, ""},
                                       table, problem));
    // The same file passes under its own format, so the refusal above comes from the memo family
    // and not from a damaged fixture.
    EXPECT_TRUE(impexptool::ReadTable({fs::current_path(), kFixtures / "dbase4-memo.dbf", format::kDbase4, ""},
                                      table, problem));
}

// Rows 3, 1, 2 and 4 take each path of StepTo. Row 3 is reached forward; 1 is not past the 3
// delivered, so reading restarts; 2 follows 1 without a restart; 4 runs into the end.
TEST(DbaseImport, StepsBackByReadingAgainFromTheFirstRecordSkippingDeletedOnes)
{
    cImpExpHost host;
    ImportContext context;
    context.filterDirectory = fs::current_path();
    context.source = kFixtures / "dbase3-cp437.dbf";
    host.BeginImport(context);
    ASSERT_EQ(context.format, format::kDbase3) << context.problem;
    ASSERT_EQ(host.CheckImport(context), 0);
    ASSERT_EQ(host.OpenImport(context), 0);
    // On opening, the count is the table's own and includes the deleted record; only reaching the
    // end corrects it to 3.
    EXPECT_EQ(context.knownRows, 4u);
    ASSERT_EQ(host.StartRows(context), 0);
    ASSERT_EQ(host.NextRow(context), 0);
    // The first call delivers the header, which counts as row 0, so the records start at wanted
    // row 1.
    EXPECT_EQ(context.wantedRow, 0u);
    for (auto [wanted, name] : std::vector<std::pair<uint32_t, std::string>>{{3, "Last"}, {1, "M\xFCller"}, {2, "\xC4rger \xBD"}}) {
        context.wantedRow = wanted;
        ASSERT_EQ(host.NextRow(context), 0) << context.problem;
        EXPECT_EQ(context.row[0], name) << wanted;
    }
    context.wantedRow = 4;
    EXPECT_EQ(host.NextRow(context), kEndOfRows);
    EXPECT_EQ(context.knownRows, 3u);
    host.EndImport(context);
}

TEST(DbaseImport, RefusesBadTablesNamingTheFileAndTheFault)
{
    cTestDirectory folder;
    // Copied without its .dbt, so the memo file looked for under the new name does not exist.
    fs::copy_file(kFixtures / "dbase3-cp437.dbf", folder.path() / "nomemo.dbf");
    std::string bytes;
    {
        std::ifstream in(kFixtures / "dbase3-cp437.dbf", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // With six fields the header takes at least 32 + 6 * 32 + 1 = 225 bytes, so 300 keep it whole
    // and leave at most 75 for the four records it counts.
    std::ofstream(folder.path() / "cut.dbf", std::ios::binary) << bytes.substr(0, 300);
    // The memo file is supplied here so that the cut table is refused for its record count and not
    // for a missing memo.
    fs::copy_file(kFixtures / "dbase3-cp437.dbt", folder.path() / "cut.dbt");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"nomemo.dbf", "its memo file nomemo.dbt is missing"},
        {"cut.dbf", "counts 4 records, but holds only 1"},
    };
    for (const auto& [name, what] : cases) {
        impexptool::Table table;
        std::string problem;
        EXPECT_FALSE(impexptool::ReadTable({fs::current_path(), folder.path() / name, format::kDbase3, ""}, table,
                                           problem));
        EXPECT_EQ(problem, (folder.path() / name).string() + ": " + what);
    }
}

// Before any row comes in: a date no calendar has, a character the
// program's set lacks, and a code page no converter reads refuse the
// table with the dBASE filter's own words, also when the filter is chosen
// by the file (where the text filter would take any file).
TEST(DbaseImport, RefusesWhatItCannotTakeBeforeAnyRowNamingTheField)
{
    using dbtables::test::Made;
    // The leading space marks a record as not deleted. Record 1 is valid and record 2 has month
    // 13, so the message must count records to name the right one.
    const Made date{.fields = {{"NAME", 'C', 4}, {"BORN", 'D', 8}}, .records = {" Anna19880314", " Bert19881332"}};
    const Made cyrillic{.driver = 0xC9, .fields = {{"NAME", 'C', 4}}, .records = {" Anna", " \xC8\xE2\xE0\xED"}};
    // The only value is plain ASCII, so nothing but the language driver can cause the refusal.
    const Made mazovia{.driver = 0x69, .fields = {{"NAME", 'C', 4}}, .records = {" Anna"}};
    const struct {
        const Made& table;
        const char* words;
    } cases[] = {
        {date, "record 2 holds the invalid date \"19881332\" in field BORN"},
        {cyrillic, "field NAME holds characters of code page 1251 that the program's character set lacks"},
        {mazovia, "its code page (language driver 0x69, Mazovia (Polish) MS-DOS) is not one read"},
    };
    cTestDirectory folder;
    for (const auto& c : cases) {
        const fs::path path = folder.path() / "t.dbf";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.table.Bytes();
        // Format 0 leaves the choice to BeginImport; kDbase3 names the filter outright. Both ways
        // must end in the same words.
        for (uint16_t format : {uint16_t(0), format::kDbase3}) {
            cImpExpHost host;
            ImportContext context;
            context.filterDirectory = fs::current_path();
            context.source = path;
            context.format = format;
            host.BeginImport(context);
            // If no format was settled there is nothing to open, and the problem BeginImport left
            // is what the checks below see. Otherwise the check passes and opening refuses,
            // because IMHANDLESOURCEFILE does not read the field values, while IMOPENIMPFILE runs
            // EveryValueReads.
            if (context.format != 0) {
                EXPECT_EQ(context.format, format::kDbase3) << c.words;
                EXPECT_EQ(host.CheckImport(context), 0);
                EXPECT_NE(host.OpenImport(context), 0) << c.words;
            }
            EXPECT_NE(context.problem.find(path.string() + ": "), std::string::npos) << context.problem;
            EXPECT_NE(context.problem.find(c.words), std::string::npos) << format << ": " << context.problem;
            host.EndImport(context);
        }
    }
}

// Numbers keep their places and floating numbers every digit; money is
// only a currency field's; FoxPro's date and time reads as its text.
TEST(DbaseImport, NumbersAreNumbersAndMoneyOnlyCurrency)
{
    using dbtables::test::Made;
    // Lowest byte first, as the table stores its integers. WHEN is a day number followed by
    // milliseconds of the day: 49500123 is 13:45:00 and 123 ms, and the fraction does not show in
    // the text.
    const auto little = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // COST is an eight-byte integer in ten-thousandths: bytes 10 27 are 0x2710, or 10000, read as
    // 1. The explicit length 8 keeps the zero bytes, at which a plain C string would end.
    Made made{.version = 0x30, .driver = 0x03,
              .fields = {{"PRICE", 'N', 8}, {"RATIO", 'F', 12}, {"COST", 'Y', 8}, {"WHEN", 'T', 8}},
              .records = {std::string(" ") + "   12.50" + "  0.12345678" + std::string("\x10\x27\0\0\0\0\0\0", 8) +
                          little(2449891) + little(49500123)}};
    std::string bytes = made.Bytes();
    // Goes in after the header's end byte, at offset 161, so the records move back by 263 bytes
    // while the field descriptors stay where they are.
    bytes.insert(32 + 4 * 32 + 1, std::string(263, '\0'));
    const uint16_t headerSize = uint16_t(32 + 4 * 32 + 1 + 263);
    // The header size must follow the insertion, or records would be read out of the zeros: 161 +
    // 263 = 424 is 0x01A8, stored as A8 01.
    bytes[8] = char(headerSize), bytes[9] = char(headerSize >> 8);
    // Byte 17 of a 32-byte field descriptor holds the decimals. The first descriptor starts at 32,
    // the next at 64.
    bytes[32 + 17] = 2;       // PRICE N(8,2)
    bytes[32 + 32 + 17] = 8;  // RATIO F(12,8)
    cTestDirectory folder;
    const fs::path path = folder.path() / "n.dbf";
    std::ofstream(path, std::ios::binary) << bytes;
    impexptool::Table table;
    std::string problem;
    ASSERT_TRUE(impexptool::ReadTable({fs::current_path(), path, 0, ""}, table, problem)) << problem;
    EXPECT_EQ(table.types, (std::vector<uint8_t>{column::Numeric(2), column::kNumber, column::kMoney, 56}));
    ASSERT_EQ(table.rows.size(), 1u);
    // PRICE keeps its final zero because type N is delivered as the stored text; COST passes
    // through Number, which writes the shortest form, "1".
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"12.50", "0.12345678", "1", "1995/06/22 13:45:00"}));
    EXPECT_EQ(impexptool::FieldTypeOf(table.types[0]), fieldtype::kNumber);
    EXPECT_EQ(impexptool::FieldTypeOf(table.types[2]), fieldtype::kMoney);
}

}  // namespace
