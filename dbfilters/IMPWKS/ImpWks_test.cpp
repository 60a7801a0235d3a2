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

// The rows an outside reader gives: by the file's extension, or wks2csv's.
Rows TheirRows(const fs::path& path, const std::string& reader = "")
{
    return dbtables::test::RowsOf("/usr/bin/python3 '" + (kFixtures / "their-rows.py").string() + "' '" +
                                  path.string() + "' " + reader);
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
                 {"strings.wk1", format::kWks},
                 // A works-type package's WKS: styles, packed numbers, a
                 // label without a prefix, a formula's text.
                 {"works.wks", format::kWks}};
    for (const Case& c : cases) {
        Rows ours = OurRows(kFixtures / c.file, c.format);
        ASSERT_GT(ours.size(), 2u) << c.file;
        EXPECT_EQ(std::vector<std::string>(ours[0].begin(), ours[0].begin() + 4),
                  (std::vector<std::string>{"A", "B", "C", "D"}))
            << c.file;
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

// The first records and cells of each format.
const std::string kWksBof = W().Record(0, W::Word(0x404)).bytes;
const std::string kWorksBof = W().Record(0xFF, W::Word(0x404)).bytes;
const std::string kBiff3Bof = W().Record(0x209, W::Word(0) + W::Word(16) + W::Word(0)).bytes;

std::string Wk3Bof(uint16_t lastRow, uint8_t lastColumn)
{
    return W().Record(0, W::Word(0x1000) + W::Word(4) + W::Word(0) + std::string(2, '\0') + W::Word(lastRow) +
                             std::string(1, '\0') + std::string(1, char(lastColumn)) + std::string(14, '\0'))
        .bytes;
}
// A release 2 RANGE record from A1.
std::string LotusRange(uint16_t lastColumn, uint16_t lastRow)
{
    return W().Record(6, W::Word(0) + W::Word(0) + W::Word(lastColumn) + W::Word(lastRow)).bytes;
}
std::string WksCell(uint16_t op, uint8_t format, uint16_t col, uint16_t row, const std::string& rest)
{
    return W().Record(op, std::string(1, char(format)) + W::Word(col) + W::Word(row) + rest).bytes;
}
std::string Wk3Cell(uint16_t op, uint16_t row, uint8_t col, const std::string& rest)
{
    return W().Record(op, W::Word(row) + std::string(1, '\0') + std::string(1, char(col)) + rest).bytes;
}
// A works-type cell: column, row and style words, then the value.
std::string WorksCell(uint16_t op, uint16_t col, uint16_t row, const std::string& rest)
{
    return W().Record(op, W::Word(col) + W::Word(row) + W::Word(0) + rest).bytes;
}
std::string Dword(uint32_t v)
{
    return W::Word(uint16_t(v)) + W::Word(uint16_t(v >> 16));
}
// A text ended by its NUL.
std::string Z(const std::string& text)
{
    return text + '\0';
}
const std::string kEof = W().Record(1, "").bytes;
const std::string kBiff4Bof = W().Record(0x409, W::Word(0) + W::Word(16) + W::Word(0)).bytes;
// A BIFF3 or BIFF4 DIMENSIONS record from A1: rows and columns past the last.
std::string Dimensions(uint16_t rows, uint16_t columns)
{
    return W().Record(0x200, W::Word(0) + W::Word(rows) + W::Word(0) + W::Word(columns) + W::Word(0)).bytes;
}

TEST(WorksheetImport, ReadsWhatTheFixturesDoNotHold)
{
    const std::string longLabel(300, 'x');
    struct Case {
        const char* what;
        uint16_t format;
        std::string bytes;
        Rows rows;
    } cases[] = {
        {"an empty range (-1) reaches column 255 and holds no rows", format::kWks,
         kWksBof + LotusRange(0xFFFF, 0xFFFF), {}},
        {"cells at columns 0 and 3 give four fields; a date and a time integer", format::kWks,
         kWksBof + LotusRange(3, 0) +
             WksCell(13, 0xF2, 0, 0, W::Word(2)) + WksCell(13, 0xF7, 3, 0, W::Word(5)),
         {{"A", "B", "C", "D"}, {"1900/01/02", " ", " ", "00:00:00"}}},
        {"a date typed into a text cell is kept as a formula", format::kWks,
         kWksBof + WksCell(16, 0xF5, 0, 0,
                          W::Double(0) + W::Word(12) + std::string("\x05\x0c\x00\x05\x1f\x00\x0c\x05\x5d\x00\x0c\x03", 12)),
         {{"empty"}, {"12/31/93"}}},
        {"values marked as no number are ERR, and NA without the sign", format::kWks,
         kWksBof + WksCell(14, 0xFF, 0, 0, std::string("\0\0\0\0\0\0\xF0\xFF", 8)) +
             WksCell(14, 0xFF, 1, 0, std::string("\0\0\0\0\0\0\xF0\x7F", 8)),
         {{"empty"}, {"ERR", "NA"}}},
        {"formats past row 1024, a small number and a label of 300 characters", format::kWk3,
         Wk3Bof(2999, 3) + W().Record(19, std::string(2, '\0') + W::Word(2000) + std::string("\xF2\0\0\0", 4)).bytes +
             Wk3Cell(24, 2000, 1, W::Word(7)) + Wk3Cell(22, 2000, 2, "'" + longLabel + '\0') +
             W().Record(23, W::Word(2000) + std::string(1, '\0') + std::string(1, '\0') +
                                std::string("\0\0\0\0\0\0\x1e\x86\x0e\x40", 10))
                 .bytes,
         {}},
        {"an XF index beyond the table reads as the general format", format::kExcel3,
         kBiff3Bof + W().Record(0x203, W::Word(0) + W::Word(0) + W::Word(50) + W::Double(32216.5)).bytes,
         {{"empty"}, {"32216.5"}}},
        {"the rows after the last cell that is not blank are no records, though the range reaches row 37",
         format::kExcel4,
         kBiff4Bof + Dimensions(37, 2) + W().Record(0x204, W::Word(0) + W::Word(0) + W::Word(0) + W::Word(1) + "x").bytes +
             W().Record(0x27E, W::Word(1) + W::Word(1) + W::Word(0) + Dword(5 << 2 | 2)).bytes +
             W().Record(0x201, W::Word(30) + W::Word(0) + W::Word(0)).bytes,
         {{"A", "B"}, {"x"}, {" ", "5"}}},
    };
    cTestDirectory folder;
    for (const Case& c : cases) {
        std::string problem;
        Rows rows = ReadBytes(folder.path(), c.bytes, c.format, problem);
        ASSERT_FALSE(rows.empty()) << c.what << ": " << problem;
        if (c.format == format::kWk3) {
            // The range reaches row 3000; the empty rows after row 2001 are no records.
            ASSERT_EQ(rows.size(), 2002u) << c.what;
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
    static constexpr const char* kPastTheRange =
        "has a cell in row 62756, past the last row of the sheet's own range (row 3): the row number is damaged";
    struct Case {
        const char* what;
        uint16_t format;
        std::string bytes;
        const char* words;
    } cases[] = {
        {"another format's first record", format::kExcel3, kWksBof, "is no worksheet of format 13"},
        {"an unknown WKS version", format::kWks, W().Record(0, W::Word(0x999)).bytes, "is no worksheet of format 10"},
        {"a record cut short", format::kWks, kWksBof + "\x0f", "is cut short"},
        {"a record longer than the file", format::kWks, kWksBof + W::Word(15) + W::Word(200) + "abc",
         "is longer than the file"},
        {"a record length with its top bit set", format::kExcel4,
         W().Record(0x409, W::Word(0) + W::Word(16) + W::Word(0)).bytes + W::Word(0x203) + W::Word(0x8010),
         "is longer than the file"},
        {"a cell record too short for its place", format::kExcel2,
         W().Record(9, W::Word(2) + W::Word(16)).bytes + W().Record(3, "ab").bytes, "is too short for a cell"},
        {"a password", format::kExcel4, "", "is protected by a password"},
        {"a binary file", format::kWk3, std::string(64, '\xEE'), "at byte 0 is longer than the file"},
        {"a works-type WKS of another version", format::kWks, W().Record(0xFF, W::Word(0x405)).bytes,
         "record 255 at byte 0 begins a works-type WKS of version 1029, which is not read"},
        {"a works-type cell too short for its value", format::kWks,
         kWorksBof + W().Record(14, W::Word(0) + W::Word(0) + W::Word(0) + "ab").bytes, "is too short for a cell"},
        // A damaged row number in each reader, past the range's row 3.
        {"a WKS row past the RANGE", format::kWks, kWksBof + LotusRange(3, 2) + WksCell(15, 0xFF, 0, 62755, Z("'x")),
         kPastTheRange},
        {"a works-type WKS row past the RANGE", format::kWks,
         kWorksBof + LotusRange(3, 2) + WorksCell(15, 0, 1, Z("x")) + WorksCell(15, 0, 62755, Z("x")), kPastTheRange},
        {"a WK3 row past the BOF's range", format::kWk3, Wk3Bof(2, 3) + Wk3Cell(22, 62755, 0, Z("'x")), kPastTheRange},
        {"a BIFF2 row past the DIMENSIONS", format::kExcel2,
         W().Record(9, W::Word(2) + W::Word(16)).bytes + W().Record(0, W::Word(0) + W::Word(3) + W::Word(0) + W::Word(4)).bytes +
             W().Record(4, W::Word(62755) + W::Word(0) + std::string(3, '\0') + "\1x").bytes,
         kPastTheRange},
        {"a BIFF3 row past the DIMENSIONS", format::kExcel3,
         kBiff3Bof + Dimensions(3, 4) + W().Record(0x203, W::Word(62755) + W::Word(0) + W::Word(0) + W::Double(1)).bytes,
         kPastTheRange},
        {"a BIFF4 row past the DIMENSIONS", format::kExcel4,
         kBiff4Bof + Dimensions(3, 4) + W().Record(0x27E, W::Word(62755) + W::Word(0) + W::Word(0) + Dword(2)).bytes + kEof,
         kPastTheRange},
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

// Cells the fixtures' reader cannot take, against wks2csv where it reads
// them as the sheet shows them.
TEST(WorksheetImport, ReadsFormulaTextsAndPackedIntegersAsWks2csvDoesWhereItCan)
{
    cTestDirectory folder;
    std::string problem;
    // Release 3: a formula's text in the formula string record after it,
    // with or without a label's prefix.
    const std::string wk3 =
        Wk3Bof(1, 2) + Wk3Cell(22, 0, 0, Z("'Name")) + Wk3Cell(22, 0, 1, Z("'Said")) + Wk3Cell(22, 0, 2, Z("'Other")) +
        Wk3Cell(22, 1, 0, Z("'Smith")) + Wk3Cell(25, 1, 1, std::string(10, '\0') + std::string("\x06" "abc\0\x03", 6)) +
        Wk3Cell(26, 1, 1, Z("'hello")) + Wk3Cell(25, 1, 2, std::string(10, '\0')) + Wk3Cell(26, 1, 2, Z("bye")) + kEof;
    Rows ours = ReadBytes(folder.path(), wk3, format::kWk3, problem);
    ASSERT_EQ(ours, (Rows{{"A", "B", "C"}, {"Name", "Said", "Other"}, {"Smith", "hello", "bye"}})) << problem;
    Rows theirs = TheirRows(folder.path() / "sheet", "wks2csv");
    ASSERT_EQ(theirs.size(), 2u);
    EXPECT_EQ(theirs[0], ours[1]);
    // Where it cannot read the formula, wks2csv puts the formula's number
    // before its text ("0bye"): only the first two cells compare.
    EXPECT_EQ(std::vector<std::string>(theirs[1].begin(), theirs[1].begin() + 2),
              std::vector<std::string>(ours[2].begin(), ours[2].begin() + 2));

    // A works-type WKS: an integer cell, and integers packed into 32 bits,
    // bit 1 set, bit 0 dividing by 100. ssconvert leaves the integer cell
    // out and misreads packed integers; wks2csv reads the first two.
    const std::string works = kWorksBof + WorksCell(13, 0, 0, W::Word(uint16_t(-42))) +
                              WorksCell(0x545B, 1, 0, Dword(1234 << 2 | 2)) +
                              WorksCell(0x545B, 2, 0, Dword(uint32_t(-1234) << 2 | 3)) + kEof;
    ours = ReadBytes(folder.path(), works, format::kWks, problem);
    ASSERT_EQ(ours, (Rows{{"empty"}, {"-42", "1234", "-12.34"}})) << problem;
    theirs = TheirRows(folder.path() / "sheet", "wks2csv");
    ASSERT_EQ(theirs.size(), 1u);
    // wks2csv answers "nan" for an integer divided by 100, which the packed
    // form holds as Excel's RK numbers do.
    EXPECT_EQ(std::vector<std::string>(theirs[0].begin(), theirs[0].begin() + 2),
              std::vector<std::string>(ours[1].begin(), ours[1].begin() + 2));
}

}  // namespace
