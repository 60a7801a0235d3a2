// The dBASE reader against tables other programs wrote, cell by cell as
// python3-dbfread reads them, and against damaged and unusual tables.
#include "platform/dbtables/DbaseTable.h"

#include "platform/dbtables/DbaseTesting.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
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

using dbtables::test::Made;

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
    page.driver = 0x69;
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
        {"code page", page.Bytes(), Fault::kUnknownCodePage, "(language driver 0x69, Mazovia (Polish) MS-DOS) is not one read"},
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

// Tables in the code pages their language drivers name, and FoxPro's
// date and time, as the outside reader reads them; a character the
// program's set lacks refuses the text, naming the field.
TEST(DbaseTable, ReadsEachCodePageItsDriverNamesAsAnOutsideReaderDoes)
{
    cTestDirectory folder;
    const struct {
        uint8_t driver;
        std::string name;  // "M\xFCller ..." in the page
        uint16_t page;
    } cases[] = {
        {0x64, "M\x81ller \x82t\x82", 852},       {0xC8, "M\xFCller \xE9t\xE9", 1250},
        {0xC9, "M\xFCller", 1251},                 {0x26, "M\xFCller", 866},
        {0x0F, "M\x81ller \x82t\x82", 437},       {0x17, "M\x81ller \x82t\x82", 865},
        {0x04, "M\x9Fller \x8Et\x8E", 10000},
    };
    for (const auto& c : cases) {
        Made made{.driver = c.driver, .fields = {{"NAME", 'C', 16}}, .records = {" " + c.name + std::string(16 - c.name.size(), ' ')}};
        const fs::path path = Write(folder.path(), "page.dbf", made.Bytes());
        dbtables::Problem problem;
        auto table = cDbaseTable::Open(path, problem);
        ASSERT_TRUE(table) << problem.text;
        EXPECT_EQ(table->CodePage(), c.page);
        std::string record, text;
        ASSERT_TRUE(table->Read(0, record, problem));
        const bool read = table->Text(table->Fields()[0], record, text, problem);
        const Rows theirs = TheirRows(path);
        ASSERT_EQ(theirs.size(), 2u) << int(c.driver);
        if (read) {
            EXPECT_EQ(OurRows(path), theirs) << int(c.driver);
            continue;
        }
        // The page holds letters the program's set lacks: the Cyrillic ones here.
        EXPECT_TRUE(c.page == 1251 || c.page == 866) << int(c.driver) << ": " << problem.text;
        EXPECT_EQ(problem.fault, Fault::kUnplacedCharacter);
        EXPECT_NE(problem.text.find("field NAME holds characters of code page " + std::to_string(c.page)),
                  std::string::npos)
            << problem.text;
        EXPECT_NE(theirs[1][0], dbtables::test::Utf8("M\xFCller")) << "the outside reader reads other letters";
    }
}

TEST(DbaseTable, ReadsAFoxProDateAndTimeAsAnOutsideReaderDoes)
{
    cTestDirectory folder;
    // Julian day 2449891 is 22 June 1995; 49 500 123 ms is 13:45:00.123.
    const auto little = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    Made made{.version = 0x30, .driver = 0x03, .fields = {{"NAME", 'C', 3}, {"WHEN", 'T', 8}},
              .records = {" Fox" + little(2449891) + little(49500123), " Pro" + std::string(8, '\0')}};
    std::string bytes = made.Bytes();
    // Visual FoxPro's header holds 263 bytes of backlink after the descriptors.
    bytes.insert(32 + 64 + 1, std::string(263, '\0'));
    const uint16_t headerSize = uint16_t(32 + 64 + 1 + 263);
    bytes[8] = char(headerSize), bytes[9] = char(headerSize >> 8);
    const fs::path path = Write(folder.path(), "when.dbf", bytes);
    Rows ours = OurRows(path);
    ASSERT_EQ(ours.size(), 3u);
    EXPECT_EQ(ours[1][1], "1995/06/22 13:45:00");
    for (std::string& cell : ours[1])
        std::replace(cell.begin(), cell.end(), '/', '-');
    // dbfread gives the milliseconds as well.
    Rows theirs = TheirRows(path);
    ASSERT_EQ(theirs.size(), 3u);
    EXPECT_EQ(theirs[1][1].substr(0, 19), ours[1][1]);
    theirs[1][1] = ours[1][1];
    EXPECT_EQ(ours, theirs);
}

}  // namespace
