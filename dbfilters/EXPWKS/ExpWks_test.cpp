// The worksheet export filter as the host loads it: what it writes read
// back cell by cell by readers nobody here wrote (python3-xlrd for Excel,
// ssconvert for WKS, wks2csv for WK3) and by our import, its exact records,
// and what a worksheet cannot hold.
#include "platform/dbtables/DbaseTesting.h"
#include "platform/kssclutl/TestDirectory.h"
#include "tools/impexp/Conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using namespace impexp;
using dbtables::test::Rows;

const fs::path kFixtures = KESTREL_IMPWKS_FIXTURES;

std::string Bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The rows come from a script run through the shell; the single quotes keep paths with spaces in
// one piece.
Rows TheirRows(const fs::path& path)
{
    return dbtables::test::RowsOf("/usr/bin/python3 '" + (kFixtures / "their-rows.py").string() + "' '" +
                                  path.string() + "'");
}

struct Written {
    fs::path path;
    std::string notice;
};

// Each call gets its own scratch folder, s1, s2 and so on, but the output is named by extension
// alone. The three Excel formats thus write over each other's out.xls, and a caller must read the
// file before the next export. A failure is recorded with EXPECT, as ASSERT cannot be used in a
// function that returns a value, so the test goes on with the path.
Written Export(const fs::path& folder, const impexptool::Table& table, uint16_t format, const char* extension)
{
    static int run = 0;
    Written out{folder / (std::string("out") + extension), ""};
    std::string problem;
    EXPECT_TRUE(impexptool::WriteTable({fs::current_path(), out.path, format, "", folder / ("s" + std::to_string(++run))},
                                       table, problem, &out.notice))
        << problem;
    return out;
}

// The rows cover a negative number, a fraction, the first day of 1900, where serial numbers are
// easily off by one, and a record with nothing in it.
const impexptool::Table kPeople = {
    {"Name", "Amount", "Born", "Fee"},
    {column::kText, column::kNumber, column::kDate, column::kMoney},
    {{"Smith", "12.5", "3/14/1988", "10"}, {"Byrne", "-3", "1/1/1900", "0.25"}, {"", "", "", ""}},
};

struct Format {
    uint16_t code;
    const char* extension;
} const kFormats[] = {{format::kWks, ".wks"},
                      {format::kWk3, ".wk3"},
                      {format::kExcel2, ".xls"},
                      {format::kExcel3, ".xls"},
                      {format::kExcel4, ".xls"}};

TEST(WorksheetExport, WritesSheetsOutsideReadersAndOurImportReadBackCellByCell)
{
    cTestDirectory folder;
    for (const Format& f : kFormats) {
        Written out = Export(folder.path(), kPeople, f.code, f.extension);
        // Empty numbers are 0; an empty date is an empty label.
        Rows expected = {{"Smith", "12.5", "1988/03/14", "10"}, {"Byrne", "-3", "1900/01/01", "0.25"}, {" ", "0", " ", "0"}};
        Rows theirs = TheirRows(out.path);
        if (f.code == format::kWk3)
            expected[1][2] = "1900/01/01";
        // In the last row the outside readers' output shows an empty label as a space, while our
        // import gives an empty text for the same cell.
        EXPECT_EQ(theirs, expected) << f.extension << " " << f.code;
        impexptool::Table back;
        std::string problem;
        ASSERT_TRUE(impexptool::ReadTable({fs::current_path(), out.path, f.code, ""}, back, problem)) << problem;
        EXPECT_EQ(back.rows, (Rows{{"Smith", "12.5", "1988/03/14", "10"}, {"Byrne", "-3", "1900/01/01", "0.25"},
                                   {"", "0", "", "0"}}))
            << f.code;
    }
}

using Rec = std::pair<uint16_t, std::string>;

// The records of a file: {opcode, body} in order.
std::vector<Rec> Records(const std::string& bytes)
{
    std::vector<Rec> records;
    // Each record is a two-byte opcode and a two-byte length, both lowest byte first, then the
    // body: 00 00 02 00 04 04 gives opcode 0 with the body 04 04. Fewer than 4 bytes left over end
    // the loop, and a body cut off by the end of the file comes out short.
    for (size_t at = 0; at + 4 <= bytes.size();) {
        const uint16_t opcode = uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
        const size_t length = uint8_t(bytes[at + 2]) | uint8_t(bytes[at + 3]) << 8;
        records.emplace_back(opcode, bytes.substr(at + 4, length));
        at += 4 + length;
    }
    return records;
}

// Words in braces, lowest byte first, so Le({1, 0}) is 01 00 00 00, an opcode with an empty body.
// A plain double picks the other overload.
std::string Le(std::initializer_list<uint16_t> words)
{
    std::string s;
    for (uint16_t w : words)
        s += {char(w & 0xFF), char(w >> 8)};
    return s;
}

std::string Le(double v)
{
    std::string s(8, '\0');
    // Copies the double in the machine's own byte order, which matches the file on a little-endian
    // machine.
    std::memcpy(s.data(), &v, 8);
    return s;
}

TEST(WorksheetExport, WritesTheExactRecordsOfEachFormat)
{
    cTestDirectory folder;
    const impexptool::Table one = {{"T", "N", "D"}, {column::kText, column::kNumber, column::kDate}, {{"ab", "1.5", "1/1/1900"}}};
    // The expected bytes below are whole records. The range record runs from column 0, row 0 to
    // column 2, row 0. The label's length 9 is a format byte, column and row (4), the quote mark
    // with "ab" (3) and a closing zero; a number's 13 is 1 + 4 + 8. The date is a number record
    // too, with F2 as its format byte.
    const std::string wks = Bytes(Export(folder.path(), one, format::kWks, ".wks").path);
    // Day 1 of 1900 is serial 1, not 2.
    EXPECT_EQ(wks, Le({0, 2, 0x404}) + Le({6, 8, 0, 0, 2, 0}) + Le({15, 9}) + "\xFF" + Le({0, 0}) + "'ab" + '\0' +
                       Le({14, 13}) + "\xFF" + Le({1, 0}) + Le(1.5) + Le({14, 13}) + "\xF2" + Le({2, 0}) + Le(1.0) +
                       Le({1, 0}));
    auto biff2 = Records(Bytes(Export(folder.path(), one, format::kExcel2, ".xls").path));
    // The sum is 52, which fixes the places used below: the sheet's size at 47, the three cells at
    // 48 to 50 and the closing record at 51.
    ASSERT_EQ(biff2.size(), 1u + 4 + 21 + 21 + 1 + 3 + 1);
    EXPECT_EQ(biff2[0], Rec(9, Le({0, 16})));
    // The fraction formats are left out.
    EXPECT_EQ(biff2[16].second, std::string("\x08" "0.00E+00"));
    // The date format follows the exponent format directly, so a format added or dropped before it
    // would move this index.
    EXPECT_EQ(biff2[17].second, std::string("\x06" "m/d/yy"));
    // First row, row after the last, first column, column after the last: one row of three
    // columns.
    EXPECT_EQ(biff2[47], Rec(0, Le({0, 1, 0, 3})));
    // A date is a number cell of XF 13, so that serials past 65535 hold.
    EXPECT_EQ(biff2[50], Rec(3, Le({0, 2}) + std::string("\x0d\x0d\x00", 3) + Le(1.0)));
    for (uint16_t code : {format::kExcel3, format::kExcel4}) {
        auto biff = Records(Bytes(Export(folder.path(), one, code, ".xls").path));
        size_t formats = 0, xfs = 0, rows = 0;
        for (const auto& [opcode, body] : biff) {
            // Excel 3 and Excel 4 use different opcodes for the same record, so both are counted
            // and one loop serves the two formats.
            formats += opcode == 30 || opcode == 0x41E;
            xfs += opcode == 0x243 || opcode == 0x443;
            rows += opcode == 520;
        }
        EXPECT_EQ(formats, code == format::kExcel3 ? 23u : 27u);
        EXPECT_EQ(xfs, code == format::kExcel3 ? 23u : 27u);
        EXPECT_EQ(rows, 1u);
        EXPECT_EQ(biff.back(), Rec(10, ""));
        // The date is the last cell, just before the closing record. Its value is stored in four
        // bytes, the upper half of the double 1.0: 3FF00000, lowest byte first, is 00 00 F0 3F.
        EXPECT_EQ(biff[biff.size() - 2], Rec(638, Le({0, 2, 19}) + std::string("\0\0\xF0\x3F", 4)));
    }
}

TEST(WorksheetExport, WritesACompleteEmptySheetForNoRecords)
{
    cTestDirectory folder;
    const impexptool::Table none = {{"A", "B"}, {column::kText, column::kNumber}, {}};
    auto wks = Records(Bytes(Export(folder.path(), none, format::kWks, ".wks").path));
    // The last row is the row count less one; with no rows that wraps to 0xFFFF in 16 bits. The
    // columns still run from 0 to 1.
    EXPECT_EQ(wks, (decltype(wks){{0, Le({0x404})}, {6, Le({0, 0, 1, 0xFFFF})}, {1, ""}}));
    auto wk3 = Records(Bytes(Export(folder.path(), none, format::kWk3, ".wk3").path));
    ASSERT_EQ(wk3.size(), 4u);
    EXPECT_EQ(wk3[0].second.substr(8, 4), Le({0}) + std::string("\0\x01", 2)) << "last row 0, last column 1";
    EXPECT_EQ(wk3[2], Rec(19, std::string(4, '\0') + Le({241, 0, 241, 0})));
    // wks2csv takes a WK3 sheet without cells for no WK3 at all, so that one
    // is read back by our import only.
    for (const Format& f : kFormats) {
        const fs::path path = Export(folder.path(), none, f.code, f.extension).path;
        if (f.code != format::kWk3) {
            EXPECT_EQ(TheirRows(path), Rows()) << f.code;
        }
        impexptool::Table back;
        std::string problem;
        ASSERT_TRUE(impexptool::ReadTable({fs::current_path(), path, f.code, ""}, back, problem)) << problem;
        // The sheet holds no names, so these are the ones given to its two columns on reading;
        // they match the table's because it is named A and B as well.
        EXPECT_EQ(back.names, (std::vector<std::string>{"A", "B"})) << f.code;
        // An import may give one row for an empty sheet, so none or one is accepted.
        EXPECT_LE(back.rows.size(), 1u) << f.code;
    }
}

TEST(WorksheetExport, CutsWhatAWorksheetCannotHoldAndSaysSo)
{
    cTestDirectory folder;
    impexptool::Table wide;
    // 300 fields pass the limit of 256, and the 300-character text in the first one passes the
    // limit of 255, so a single record brings up both parts of the notice. The long text has to be
    // in a column that is kept, since the cut is noticed only for cells written.
    for (int i = 0; i < 300; ++i) {
        wide.names.push_back("F" + std::to_string(i));
        wide.types.push_back(column::kText);
    }
    wide.rows = {std::vector<std::string>(300, "v")};
    wide.rows[0][0] = std::string(300, 'x');
    for (const Format& f : kFormats) {
        Written out = Export(folder.path(), wide, f.code, f.extension);
        EXPECT_NE(out.notice.find("256 of 300 fields"), std::string::npos) << out.notice;
        EXPECT_NE(out.notice.find("cut"), std::string::npos) << out.notice;
        impexptool::Table back;
        std::string problem;
        ASSERT_TRUE(impexptool::ReadTable({fs::current_path(), out.path, f.code, ""}, back, problem)) << problem;
        ASSERT_EQ(back.rows.size(), 1u);
        // What is left is the beginning: the first 256 fields, and the first 255 characters of the
        // long text.
        EXPECT_EQ(back.rows[0].size(), 256u) << f.code;
        EXPECT_EQ(back.rows[0][0], std::string(255, 'x')) << f.code;
    }
    // A date past serial 65535 reads back in an outside reader.
    const impexptool::Table late = {{"D"}, {column::kDate}, {{"1/2/2200"}}};
    // 2 January 2200 is serial 109576, more than two bytes can hold.
    EXPECT_EQ(TheirRows(Export(folder.path(), late, format::kExcel2, ".xls").path), (Rows{{"2200/01/02"}}));
}

}  // namespace
