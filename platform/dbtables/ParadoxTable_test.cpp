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

TEST(ParadoxTable, RefusesDamagedTablesNamingTheFileAndTheFault)
{
    std::string good;
    {
        std::ifstream in(kFixtures / "paradox.db", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string encrypted = good, badType = good, records = good;
    encrypted[92] = 1;
    badType[120] = 0x0C;
    records[6] = char(0xF0);
    struct Case {
        const char* what;
        std::string bytes;
        Fault fault;
        const char* words;
    };
    const std::vector<Case> cases = {
        {"cut header", good.substr(0, 40), Fault::kCutHeader, "cut short"},
        {"not Paradox", std::string(200, 'x'), Fault::kUnknownVersion, "does not fit the file"},
        {"encrypted", encrypted, Fault::kEncrypted, "password"},
        {"field type", badType, Fault::kUnknownVersion, "field 1 is of type 12"},
        {"records beyond the file", records, Fault::kUnknownVersion, "does not fit the file"},
    };
    cTestDirectory folder;
    for (const Case& c : cases) {
        fs::path path = folder.path() / "t.db";
        std::ofstream(path, std::ios::binary) << c.bytes;
        dbtables::Problem problem;
        EXPECT_FALSE(cParadoxTable::Open(path, problem)) << c.what;
        EXPECT_EQ(problem.fault, c.fault) << c.what << ": " << problem.text;
        EXPECT_NE(problem.text.find(path.string()), std::string::npos) << problem.text;
        EXPECT_NE(problem.text.find(c.words), std::string::npos) << problem.text;
    }
}

}  // namespace
