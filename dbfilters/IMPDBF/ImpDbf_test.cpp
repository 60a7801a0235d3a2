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
    if (text.empty())
        return "";
    if (type == column::kDate)
        return text.substr(0, 4) + "-" + text.substr(5, 2) + "-" + text.substr(8, 2);
    if (type == column::kLogical)
        return text == "T" || text == "Y" ? "True" : "False";
    if ((type & 3) == 3 || type == column::kMoney || type == column::kNumber) {
        double n = 0;
        std::from_chars(text.data(), text.data() + text.size(), n);
        if (n == double(int64_t(n)))
            return std::to_string(int64_t(n));
        char out[32];
        return std::string(out, std::to_chars(out, out + sizeof out, n).ptr);
    }
    return dbtables::test::Utf8(text);
}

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
    EXPECT_EQ(table.rows[0][1], "1988/03/14");
    // A table with dBASE IV memos is no dBASE III table, and the other way round.
    EXPECT_FALSE(impexptool::ReadTable({fs::current_path(), kFixtures / "dbase4-memo.dbf", format::kDbase3, ""},
                                       table, problem));
    EXPECT_FALSE(impexptool::ReadTable({fs::current_path(), kFixtures / "dbase3-cp437.dbf", format::kDbase4, ""},
                                       table, problem));
    EXPECT_TRUE(impexptool::ReadTable({fs::current_path(), kFixtures / "dbase4-memo.dbf", format::kDbase4, ""},
                                      table, problem));
}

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
    EXPECT_EQ(context.knownRows, 4u);
    ASSERT_EQ(host.StartRows(context), 0);
    ASSERT_EQ(host.NextRow(context), 0);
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
    fs::copy_file(kFixtures / "dbase3-cp437.dbf", folder.path() / "nomemo.dbf");
    std::string bytes;
    {
        std::ifstream in(kFixtures / "dbase3-cp437.dbf", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(folder.path() / "cut.dbf", std::ios::binary) << bytes.substr(0, 300);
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

}  // namespace
