// The five-column text table: its stored block read with a bounded scan
// and written back, its rows, and its size limit.
#include "structure/TextTableDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests cTextTable alone, without a dialog or database. Block and Rows turn strings into stored
// bytes and tables into nested lists, so a case can state its input and result as literals.
std::vector<uint8_t> Block(const std::string& bytes)
{
    return {bytes.begin(), bytes.end()};
}

std::vector<std::vector<std::string>> Rows(const cTextTable& table)
{
    std::vector<std::vector<std::string>> rows;
    for (int32_t row = 0; row < table.RowCount(); ++row) {
        rows.emplace_back();
        for (int32_t column = 0; column < cTextTable::kColumns; ++column)
            rows.back().push_back(table.Cell(row, column).Bytes());
    }
    return rows;
}

TEST(TextTable, BlocksGiveTheirRowsAndALastTextWithoutTerminatorEndsWithTheBlock)
{
    using R = std::vector<std::vector<std::string>>;
    // Explicit lengths keep the embedded zeros in the strings, and three-digit escapes such as
    // \000 stop the following digit from joining them. The size is that of the completed rows, not
    // of the input: "ab" and "cd" come in as 5 bytes but give 4 letters and 5 terminators, 9.
    const struct {
        const char* what;
        std::string block;
        R rows;
        size_t size;
    } cases[] = {
        {"no block", "", {{"", "", "", "", ""}}, 5},
        {"one full row", std::string("a\0b\0c\0d\0e\0", 10), {{"a", "b", "c", "d", "e"}}, 10},
        {"seven texts", std::string("1\0002\0003\0004\0005\0006\0007\0", 14),
         {{"1", "2", "3", "4", "5"}, {"6", "7", "", "", ""}}, 17},
        {"no last terminator", std::string("ab\0cd", 5), {{"ab", "cd", "", "", ""}}, 9},
        {"only a terminator", std::string("\0", 1), {{"", "", "", "", ""}}, 5},
    };
    for (const auto& c : cases) {
        cTextTable table;
        table.Parse(Block(c.block));
        EXPECT_EQ(Rows(table), c.rows) << c.what;
        EXPECT_EQ(table.Size(), c.size) << c.what;
        EXPECT_EQ(table.Serialize().size(), table.Size()) << c.what;
    }
}

TEST(TextTable, RowsAreEditedInsertedAndDeletedAndTheSizeFollows)
{
    cTextTable table;
    table.Parse({});
    table.SetCell(0, 2, "red");
    table.InsertEmptyRow(1);
    table.SetCell(1, 4, "blue");
    // Two rows give 10 terminators, "red" adds 3 and "blue" 4.
    EXPECT_EQ(table.Size(), 17u);
    const std::vector<uint8_t> bytes = table.Serialize();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("\0\0red\0\0\0\0\0\0\0blue\0", 17));

    cTextTable again;
    again.Parse(bytes);
    EXPECT_EQ(Rows(again), Rows(table)) << "what is written reads back";

    // The first deletion takes 8 from the size and leaves 9. The second takes those 9, and the
    // empty row put in its place brings back 5.
    table.DeleteRow(0);
    table.DeleteRow(0);
    EXPECT_EQ(Rows(table), (std::vector<std::vector<std::string>>{{"", "", "", "", ""}}))
        << "the last row deleted leaves one empty row";
    EXPECT_EQ(table.Size(), 5u);
}

}  // namespace
