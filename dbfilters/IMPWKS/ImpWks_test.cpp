// The worksheet import filter as the host loads it: fixtures read cell by
// cell against readers nobody here wrote, sheets built here for the
// cases those fixtures do not hold, and files it must refuse.
#include "platform/dbtables/DbaseTesting.h"
#include "platform/kssclutl/TestDirectory.h"
#include "tools/impexp/Conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace impexp;
using dbtables::test::Rows;

const fs::path kFixtures = KESTREL_IMPWKS_FIXTURES;

Rows TheirRows(const fs::path& path)
{
    return dbtables::test::RowsOf("/usr/bin/python3 '" + (kFixtures / "their-rows.py").string() + "' '" +
                                  path.string() + "'");
}

bool Read(const fs::path& path, uint16_t format, impexptool::Table& table, std::string& problem)
{
    return impexptool::ReadTable({fs::current_path(), path, format, ""}, table, problem);
}

// The rows of the sheet, the header row first, as one table.
Rows OurRows(const fs::path& path, uint16_t format)
{
    impexptool::Table table;
    std::string problem;
    EXPECT_TRUE(Read(path, format, table, problem)) << problem;
    Rows rows = {table.names};
    rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    return rows;
}

TEST(WorksheetImport, ReadsEachFixtureAsAnOutsideReaderDoes)
{
    struct Case {
        const char* file;
        uint16_t format;
        bool lotusSet = false;  // a label in the Lotus set, which the outside reader misreads
    } cases[] = {{"people.wks", format::kWks, true},
                 {"people.wk1", format::kWks, true},
                 {"people.wk3", format::kWk3},
                 {"people2.xls", format::kExcel2},
                 {"people3.xls", format::kExcel3},
                 {"people4.xls", format::kExcel4},
                 // Days from 1904, formula texts, booleans and errors, and
                 // later cell records in a BIFF2 sheet.
                 {"later2.xls", format::kExcel2},
                 {"later4.xls", format::kExcel4},
                 // Formulas with text results.
                 {"strings.wk1", format::kWks}};
    for (const Case& c : cases) {
        Rows ours = OurRows(kFixtures / c.file, c.format);
        ASSERT_GT(ours.size(), 2u) << c.file;
        EXPECT_EQ(ours[0], (std::vector<std::string>{"A", "B", "C", "D"})) << c.file;
        Rows theirs = TheirRows(kFixtures / c.file);
        if (c.lotusSet) {
            // Release 2 labels are in the Lotus set, where 0xFC is u with
            // diaeresis; the outside reader takes them as the DOS page.
            EXPECT_EQ(ours[2][0], "M\xFCller");
            theirs[1][0] = ours[2][0];
        }
        EXPECT_EQ(Rows(ours.begin() + 1, ours.end()), theirs) << c.file;
    }
}

// A sheet built record by record.
struct Sheet {
    std::string bytes;
    Sheet& Record(uint16_t opcode, const std::string& body)
    {
        bytes += Word(opcode) + Word(uint16_t(body.size())) + body;
        return *this;
    }
    static std::string Word(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
    static std::string Double(double v)
    {
        std::string s(8, '\0');
        std::memcpy(s.data(), &v, 8);
        return s;
    }
};
using W = Sheet;

Rows ReadBytes(const fs::path& folder, const std::string& bytes, uint16_t format, std::string& problem)
{
    const fs::path path = folder / "sheet";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    impexptool::Table table;
    if (!Read(path, format, table, problem))
        return {};
    Rows rows = {table.names};
    rows.insert(rows.end(), table.rows.begin(), table.rows.end());
    return rows;
}

TEST(WorksheetImport, ReadsWhatTheFixturesDoNotHold)
{
    const std::string wksBof = W().Record(0, W::Word(0x404)).bytes;
    const std::string wk3Bof = W().Record(0, W::Word(0x1000) + W::Word(4) + W::Word(0) + std::string(2, '\0') +
                                                 W::Word(2999) + std::string(1, '\0') + std::string(1, '\3') +
                                                 std::string(14, '\0'))
                                   .bytes;
    const std::string biff3Bof = W().Record(0x209, W::Word(0) + W::Word(16) + W::Word(0)).bytes;
    const std::string longLabel(300, 'x');
    auto wksCell = [](uint16_t op, uint8_t format, uint16_t col, uint16_t row, const std::string& rest) {
        return W().Record(op, std::string(1, char(format)) + W::Word(col) + W::Word(row) + rest).bytes;
    };
    auto wk3Cell = [](uint16_t op, uint16_t row, uint8_t col, const std::string& rest) {
        return W().Record(op, W::Word(row) + std::string(1, '\0') + std::string(1, char(col)) + rest).bytes;
    };
    struct Case {
        const char* what;
        uint16_t format;
        std::string bytes;
        Rows rows;
    } cases[] = {
        {"an empty range (-1) reaches column 255 and holds no rows", format::kWks,
         wksBof + W().Record(6, W::Word(0) + W::Word(0) + W::Word(0xFFFF) + W::Word(0xFFFF)).bytes, {}},
        {"cells at columns 0 and 3 give four fields; a date and a time integer", format::kWks,
         wksBof + W().Record(6, W::Word(0) + W::Word(0) + W::Word(3) + W::Word(0)).bytes +
             wksCell(13, 0xF2, 0, 0, W::Word(2)) + wksCell(13, 0xF7, 3, 0, W::Word(5)),
         {{"A", "B", "C", "D"}, {"1900/01/02", " ", " ", "00:00:00"}}},
        {"a date typed into a text cell is kept as a formula", format::kWks,
         wksBof + wksCell(16, 0xF5, 0, 0,
                          W::Double(0) + W::Word(12) + std::string("\x05\x0c\x00\x05\x1f\x00\x0c\x05\x5d\x00\x0c\x03", 12)),
         {{"empty"}, {"12/31/93"}}},
        {"values marked as no number are ERR, and NA without the sign", format::kWks,
         wksBof + wksCell(14, 0xFF, 0, 0, std::string("\0\0\0\0\0\0\xF0\xFF", 8)) +
             wksCell(14, 0xFF, 1, 0, std::string("\0\0\0\0\0\0\xF0\x7F", 8)),
         {{"empty"}, {"ERR", "NA"}}},
        {"formats past row 1024, a small number and a label of 300 characters", format::kWk3,
         wk3Bof + W().Record(19, std::string(2, '\0') + W::Word(2000) + std::string("\xF2\0\0\0", 4)).bytes +
             wk3Cell(24, 2000, 1, W::Word(7)) + wk3Cell(22, 2000, 2, "'" + longLabel + '\0') +
             W().Record(23, W::Word(2000) + std::string(1, '\0') + std::string(1, '\0') +
                                std::string("\0\0\0\0\0\0\x1e\x86\x0e\x40", 10))
                 .bytes,
         {}},
        {"an XF index beyond the table reads as the general format", format::kExcel3,
         biff3Bof + W().Record(0x203, W::Word(0) + W::Word(0) + W::Word(50) + W::Double(32216.5)).bytes,
         {{"empty"}, {"32216.5"}}},
    };
    cTestDirectory folder;
    for (const Case& c : cases) {
        std::string problem;
        Rows rows = ReadBytes(folder.path(), c.bytes, c.format, problem);
        ASSERT_FALSE(rows.empty()) << c.what << ": " << problem;
        if (c.format == format::kWk3) {
            ASSERT_EQ(rows.size(), 3001u) << c.what;
            EXPECT_EQ(rows[0], (std::vector<std::string>{"A", "B", "C", "D"}));
            // 7 is odd, its scale 0.005 by bits 1 to 3: 0 x 0.005.
            EXPECT_EQ(rows[2001], (std::vector<std::string>{"1993/12/31", "0", longLabel})) << c.what;
            continue;
        }
        if (c.rows.empty()) {
            ASSERT_EQ(rows.size(), 1u) << c.what;
            EXPECT_EQ(rows[0].size(), 256u);
            EXPECT_EQ(rows[0].back(), "IV");
            EXPECT_EQ(rows[0][26], "AA");
            continue;
        }
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

TEST(WorksheetImport, RefusesBadFilesNamingThem)
{
    const std::string wksBof = W().Record(0, W::Word(0x404)).bytes;
    struct Case {
        const char* what;
        uint16_t format;
        std::string bytes;
        const char* words;
    } cases[] = {
        {"another format's first record", format::kExcel3, wksBof, "is no worksheet of format 13"},
        {"an unknown WKS version", format::kWks, W().Record(0, W::Word(0x999)).bytes, "is no worksheet of format 10"},
        {"a record cut short", format::kWks, wksBof + "\x0f", "is cut short"},
        {"a record longer than the file", format::kWks, wksBof + W::Word(15) + W::Word(200) + "abc",
         "is longer than the file"},
        {"a record length with its top bit set", format::kExcel4,
         W().Record(0x409, W::Word(0) + W::Word(16) + W::Word(0)).bytes + W::Word(0x203) + W::Word(0x8010),
         "is longer than the file"},
        {"a cell record too short for its place", format::kExcel2,
         W().Record(9, W::Word(2) + W::Word(16)).bytes + W().Record(3, "ab").bytes, "is too short for a cell"},
        {"a password", format::kExcel4, "", "is protected by a password"},
        {"a binary file", format::kWk3, std::string(64, '\xEE'), "at byte 0 is longer than the file"},
    };
    cTestDirectory folder;
    for (const Case& c : cases) {
        const fs::path path = c.bytes.empty() ? kFixtures / "locked4.xls" : folder.path() / "sheet";
        if (!c.bytes.empty())
            std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        impexptool::Table table;
        std::string problem;
        EXPECT_FALSE(Read(path, c.format, table, problem)) << c.what;
        EXPECT_NE(problem.find(path.string()), std::string::npos) << c.what << ": " << problem;
        EXPECT_NE(problem.find(c.words), std::string::npos) << c.what << ": " << problem;
    }
}

}  // namespace
