// The Paradox reader against a table pxlib wrote, cell by cell as pxlib
// reads it, and against damaged tables.
#include "platform/dbtables/ParadoxTable.h"

#include "platform/dbtables/DbaseTesting.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using dbtables::Cell;
using dbtables::cParadoxTable;
using dbtables::Fault;
using dbtables::test::kFixtures;
using dbtables::test::Rows;

std::string Printed(const Cell& cell)
{
    char text[40] = "";
    switch (cell.kind) {
    case Cell::Kind::kEmpty: return "";
    case Cell::Kind::kNumber: std::snprintf(text, sizeof text, "%.15g", cell.number); return text;
    case Cell::Kind::kDate: std::snprintf(text, sizeof text, "%04d-%02d-%02d", cell.year, cell.month, cell.day); return text;
    case Cell::Kind::kLogical: return cell.yes ? "True" : "False";
    case Cell::Kind::kText: return dbtables::test::Utf8(cell.text);
    }
    return text;
}

Rows OurRows(const fs::path& path, dbtables::Problem& problem)
{
    std::unique_ptr<cParadoxTable> table = cParadoxTable::Open(path, problem);
    if (!table)
        return {};
    Rows rows(1);
    for (const auto& field : table->Fields())
        rows[0].push_back(field.name);
    std::string record;
    while (table->Next(record, problem)) {
        rows.emplace_back();
        for (const auto& field : table->Fields())
            rows.back().push_back(Printed(table->Value(field, record)));
    }
    return rows;
}

TEST(ParadoxTable, ReadsATableOtherProgramsWroteAsAnOutsideReaderDoes)
{
    dbtables::Problem problem;
    Rows ours = OurRows(kFixtures / "paradox.db", problem);
    EXPECT_FALSE(problem) << problem.text;
    EXPECT_EQ(ours, dbtables::test::TheirParadoxRows(kFixtures / "paradox.db"));
    EXPECT_EQ(ours.size(), 4u);
}

// The same table as Paradox 4 and 5 keep it: the longer header, but the
// table name of 79 bytes, the field names right after it.
TEST(ParadoxTable, ReadsTheNamesOfVersionsFourAndFiveAsPxlibDoes)
{
    std::ifstream in(kFixtures / "paradox.db", std::ios::binary);
    const std::string seven{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(uint8_t(seven[57]), 12);
    const size_t fields = uint8_t(seven[33]), name = 120 + 2 * fields + 4 * (fields + 1);
    size_t end = name + 261;
    for (size_t i = 0; i < fields; ++i)
        end = seven.find('\0', end) + 1;
    const std::string names = seven.substr(name + 261, end - name - 261);
    cTestDirectory folder;
    for (uint8_t version : {5, 9, 10, 11}) {
        std::string older = seven;
        older[57] = char(version);
        older.replace(name + 79, end - name - 79, names + std::string(end - name - 79 - names.size(), '\0'));
        const fs::path path = folder.path() / "older.db";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << older;
        dbtables::Problem problem;
        const Rows ours = OurRows(path, problem);
        EXPECT_FALSE(problem) << problem.text;
        ASSERT_EQ(ours.size(), 4u) << int(version);
        EXPECT_EQ(ours[0], (std::vector<std::string>{"Name", "Born", "Amount", "Count", "Fee"}));
        EXPECT_EQ(ours, dbtables::test::TheirParadoxRows(path)) << int(version);
    }
}

TEST(ParadoxTable, ATableOfNoRecordsHasNone)
{
    std::string bytes;
    {
        std::ifstream in(kFixtures / "paradox.db", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // No records and no blocks, the first block still named.
    for (size_t at : {6, 7, 10, 12})
        bytes[at] = 0;
    cTestDirectory folder;
    std::ofstream(folder.path() / "none.db", std::ios::binary) << bytes;
    dbtables::Problem problem;
    Rows rows = OurRows(folder.path() / "none.db", problem);
    EXPECT_FALSE(problem) << problem.text;
    EXPECT_EQ(rows.size(), 1u);
}

TEST(ParadoxTable, RefusesDamagedTablesNamingTheFileAndTheFault)
{
    std::string good;
    {
        std::ifstream in(kFixtures / "paradox.db", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string encrypted = good, badType = good, records = good, overrun = good;
    overrun[121] = char(200);  // the first field larger than the record
    encrypted[92] = 1;
    badType[120] = 0x0C;
    records[6] = char(0xF0);
    const std::vector<dbtables::test::Refusal> cases = {
        {"cut header", good.substr(0, 40), Fault::kCutHeader, "cut short"},
        {"not Paradox", std::string(200, 'x'), Fault::kUnknownVersion, "does not fit the file"},
        {"encrypted", encrypted, Fault::kEncrypted, "password"},
        {"field type", badType, Fault::kUnknownVersion, "field 1 is of type 12"},
        {"records beyond the file", records, Fault::kUnknownVersion, "does not fit the file"},
        {"fields beyond the record", overrun, Fault::kFieldsBeyondRecord, "of a record of 42"},
    };
    cTestDirectory folder;
    dbtables::test::ExpectRefused<cParadoxTable>(folder.path() / "t.db", cases);
}

}  // namespace
