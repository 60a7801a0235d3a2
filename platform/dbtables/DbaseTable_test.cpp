// The dBASE reader against tables other programs wrote, cell by cell as
// python3-dbfread reads them, and against damaged and unusual tables.
#include "platform/dbtables/DbaseTable.h"

#include "platform/dbtables/DbaseTesting.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using dbtables::cDbaseTable;
using dbtables::Fault;
using dbtables::test::kFixtures;
using dbtables::test::Rows;
using dbtables::test::TheirRows;

// A cell as the outside reader's script prints it.
std::string Printed(const cDbaseTable::Cell& cell)
{
    using Kind = cDbaseTable::Cell::Kind;
    char text[40];
    switch (cell.kind) {
    case Kind::kEmpty: return "";
    case Kind::kNumber:
        if (cell.number == double(int64_t(cell.number)))
            return std::to_string(int64_t(cell.number));
        return std::string(text, std::to_chars(text, text + sizeof text, cell.number).ptr);
    case Kind::kDate: std::snprintf(text, sizeof text, "%04d-%02d-%02d", cell.year, cell.month, cell.day); return text;
    case Kind::kLogical: return cell.yes ? "True" : "False";
    case Kind::kText: return dbtables::test::Utf8(cell.text);
    }
    return "";
}

// The names and the records that are not deleted, by our reader.
Rows OurRows(const fs::path& path)
{
    dbtables::Problem problem;
    std::unique_ptr<cDbaseTable> table = cDbaseTable::Open(path, problem);
    EXPECT_TRUE(table) << problem.text;
    if (!table)
        return {};
    Rows rows(1);
    for (const cDbaseTable::Field& field : table->Fields())
        rows[0].push_back(field.name);
    std::string record;
    cDbaseTable::Cell cell;
    for (uint32_t i = 0; i < table->Count(); ++i) {
        EXPECT_TRUE(table->Read(i, record, problem)) << problem.text;
        if (cDbaseTable::Deleted(record))
            continue;
        rows.emplace_back();
        for (const cDbaseTable::Field& field : table->Fields()) {
            EXPECT_TRUE(table->Value(field, record, i, cell, problem)) << problem.text;
            rows.back().push_back(Printed(cell));
        }
    }
    return rows;
}

TEST(DbaseTable, ReadsTablesOtherProgramsWroteAsAnOutsideReaderDoes)
{
    for (const char* name : {"dbase3-cp437.dbf", "dbase3-cp850.dbf", "dbase3-cp1252.dbf", "dbase4-memo.dbf",
                             "foxpro.dbf", "vfp.dbf", "empty.dbf"}) {
        Rows theirs = TheirRows(kFixtures / name);
        ASSERT_FALSE(theirs.empty()) << name;
        EXPECT_EQ(OurRows(kFixtures / name), theirs) << name;
    }
}

TEST(DbaseTable, KnowsItsFamilyCodePageAndDeletedRecords)
{
    struct Case {
        const char* name;
        cDbaseTable::Family family;
        uint16_t codePage;
        uint32_t count;
    };
    for (const Case& c : std::vector<Case>{{"dbase3-cp437.dbf", cDbaseTable::Family::kDbase3, 437, 4},
                                           {"dbase3-cp850.dbf", cDbaseTable::Family::kDbase3, 850, 1},
                                           {"dbase3-cp1252.dbf", cDbaseTable::Family::kDbase3, 1252, 1},
                                           {"dbase4-memo.dbf", cDbaseTable::Family::kDbase4, 437, 2},
                                           {"vfp.dbf", cDbaseTable::Family::kFoxPro, 1252, 1},
                                           {"empty.dbf", cDbaseTable::Family::kDbase3, 437, 0}}) {
        dbtables::Problem problem;
        std::unique_ptr<cDbaseTable> table = cDbaseTable::Open(kFixtures / c.name, problem);
        ASSERT_TRUE(table) << problem.text;
        EXPECT_EQ(table->GetFamily(), c.family) << c.name;
        EXPECT_EQ(table->CodePage(), c.codePage) << c.name;
        EXPECT_EQ(table->Count(), c.count) << c.name;
    }
    dbtables::Problem problem;
    std::unique_ptr<cDbaseTable> table = cDbaseTable::Open(kFixtures / "dbase3-cp437.dbf", problem);
    std::string record;
    ASSERT_TRUE(table->Read(2, record, problem));
    EXPECT_TRUE(cDbaseTable::Deleted(record));
}

// A dBASE III table made here, for what no writer makes on purpose.
struct Made {
    uint8_t version = 0x03;
    uint8_t driver = 0x01;
    uint8_t encrypted = 0;
    std::vector<std::tuple<std::string, char, uint8_t>> fields;
    std::vector<std::string> records;  // each with its deletion flag
    int32_t countOverride = -1;
    int recordSizeChange = 0;

    std::string Bytes() const
    {
        std::string header(32, '\0');
        size_t size = 1;
        for (const auto& f : fields)
            size += std::get<2>(f);
        size = size_t(int(size) + recordSizeChange);
        uint32_t count = countOverride >= 0 ? uint32_t(countOverride) : uint32_t(records.size());
        uint16_t headerSize = uint16_t(32 + 32 * fields.size() + 1);
        header[0] = char(version);
        for (int i = 0; i < 4; ++i)
            header[4 + i] = char(count >> (8 * i));
        header[8] = char(headerSize), header[9] = char(headerSize >> 8);
        header[10] = char(size), header[11] = char(size >> 8);
        header[15] = char(encrypted);
        header[29] = char(driver);
        for (const auto& [name, type, length] : fields) {
            std::string d(32, '\0');
            name.copy(d.data(), std::min<size_t>(name.size(), 11));
            d[11] = type;
            d[16] = char(length);
            header += d;
        }
        header.push_back('\x0D');
        for (const std::string& r : records)
            header += r;
        return header;
    }
};

fs::path Write(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(DbaseTable, ReadsWhatTheEngineOnceRefusedOrMisread)
{
    cTestDirectory folder;
    dbtables::Problem problem;
    // A header with no fields is an empty table.
    Made none;
    auto table = cDbaseTable::Open(Write(folder.path(), "none.dbf", none.Bytes()), problem);
    ASSERT_TRUE(table) << problem.text;
    EXPECT_TRUE(table->Fields().empty());
    // Two fields of one name can both be found.
    Made twice{.fields = {{"CITY", 'C', 4}, {"CITY", 'C', 4}}, .records = {" OsloRoma"}};
    table = cDbaseTable::Open(Write(folder.path(), "twice.dbf", twice.Bytes()), problem);
    ASSERT_TRUE(table) << problem.text;
    ASSERT_TRUE(table->Find("CITY") && table->Find("city_2"));
    EXPECT_NE(table->Find("CITY"), table->Find("CITY_2"));
    // Numbers padded with NUL bytes, as a spreadsheet writes them.
    Made padded{.fields = {{"PRICE", 'N', 8}}, .records = {std::string(" \0\0\0\0\0003.5", 9)}};
    table = cDbaseTable::Open(Write(folder.path(), "padded.dbf", padded.Bytes()), problem);
    ASSERT_TRUE(table) << problem.text;
    std::string record;
    cDbaseTable::Cell cell;
    ASSERT_TRUE(table->Read(0, record, problem));
    ASSERT_TRUE(table->Value(table->Fields()[0], record, 0, cell, problem)) << problem.text;
    EXPECT_EQ(cell.kind, cDbaseTable::Cell::Kind::kNumber);
    EXPECT_EQ(cell.number, 3.5);
}

TEST(DbaseTable, RefusesDamagedTablesNamingTheFileAndTheFault)
{
    cTestDirectory folder;
    const Made good{.fields = {{"NAME", 'C', 4}, {"BORN", 'D', 8}}, .records = {" Anna19880314"}};
    Made dbase7 = good, unknown = good, encrypted = good, page = good, beyond = good, overrun = good, date = good,
         memo = good;
    dbase7.version = 0x04;
    unknown.version = 0x77;
    encrypted.encrypted = 1;
    page.driver = 0x65;
    beyond.countOverride = 5;
    overrun.recordSizeChange = -4;
    date.records = {" Anna19881332"};
    memo.version = 0x83;
    const std::vector<dbtables::test::Refusal> cases = {
        {"empty file", "", Fault::kCutHeader, "no dBASE header"},
        {"cut header", good.Bytes().substr(0, 20), Fault::kCutHeader, "cut short"},
        {"cut descriptors", good.Bytes().substr(0, 50), Fault::kCutHeader, "cut short"},
        {"dBASE 7", dbase7.Bytes(), Fault::kUnknownVersion, "dBASE 7"},
        {"unknown version", unknown.Bytes(), Fault::kUnknownVersion, "0x77"},
        {"encrypted", encrypted.Bytes(), Fault::kEncrypted, "password"},
        {"code page", page.Bytes(), Fault::kUnknownCodePage, "0x65"},
        {"count beyond the file", beyond.Bytes(), Fault::kRecordsBeyondFile, "counts 5 records"},
        {"fields beyond the record", overrun.Bytes(), Fault::kFieldsBeyondRecord, "of a record of 9"},
        {"memo file missing", memo.Bytes(), Fault::kMemoMissing, "t.dbt is missing"},
    };
    dbtables::test::ExpectRefused<cDbaseTable>(folder.path() / "t.dbf", cases);
    fs::path path = Write(folder.path(), "date.dbf", date.Bytes());
    dbtables::Problem problem;
    auto table = cDbaseTable::Open(path, problem);
    ASSERT_TRUE(table);
    std::string record;
    cDbaseTable::Cell cell;
    ASSERT_TRUE(table->Read(0, record, problem));
    EXPECT_FALSE(table->Value(*table->Find("BORN"), record, 0, cell, problem));
    EXPECT_EQ(problem.fault, Fault::kInvalidDate);
    EXPECT_NE(problem.text.find("record 1 holds the invalid date \"19881332\" in field BORN"), std::string::npos)
        << problem.text;
}

TEST(DbaseTable, RefusesAMemoPointerPastTheMemoFile)
{
    cTestDirectory folder;
    Made table{.version = 0x83, .fields = {{"NOTE", 'M', 10}}, .records = {"         99"}};
    fs::path path = Write(folder.path(), "m.dbf", table.Bytes());
    Write(folder.path(), "M.DBT", std::string(512, '\0') + "text\x1a\x1a");
    dbtables::Problem problem;
    auto opened = cDbaseTable::Open(path, problem);
    ASSERT_TRUE(opened) << problem.text;
    std::string record, text;
    ASSERT_TRUE(opened->Read(0, record, problem));
    EXPECT_FALSE(opened->Text(opened->Fields()[0], record, text, problem));
    EXPECT_EQ(problem.fault, Fault::kMemoBeyondFile);
    EXPECT_NE(problem.text.find("memo block 99 lies beyond the end of M.DBT"), std::string::npos) << problem.text;
}

}  // namespace
