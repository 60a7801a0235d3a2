// The delimited-text import filter as the host loads it: line ends,
// quotes, separators, character sets, stepping back and forth, and bad
// sources.
#include "platform/dbtables/DbaseTesting.h"
#include "platform/kssclutl/TestDirectory.h"
#include "tools/impexp/Conversion.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace impexp;
using Rows = std::vector<std::vector<std::string>>;

void Write(const fs::path& path, const std::string& bytes)
{
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before a
    // reader opens the path. Binary mode keeps CR, LF and Ctrl-Z exactly as the case spells them,
    // and opening truncates whatever an earlier case left.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The header row and the rows, as the filter delivers them.
Rows ReadAll(const fs::path& path, uint16_t format, const std::string& options, std::string& problem)
{
    Rows rows;
    // The current directory goes in as the first member, as filterDirectory does in the stepping
    // test, so the outcome depends on where the tests are started.
    impexptool::Source source{fs::current_path(), path, format, options};
    // The first callback gets the header through the context, the second each later row; both
    // append to one list, so index 0 is the header.
    bool read = impexptool::ReadRows(
        source, [&](const ImportContext& context) { rows.push_back(context.row); },
        [&](std::vector<std::string>& row) { rows.push_back(row); }, problem);
    // A read can fail after delivering some rows. Dropping them makes an empty result mean
    // failure, distinct from an empty file, which yields the one row "EOF".
    if (!read)
        rows.clear();
    return rows;
}

struct Case {
    const char* what;
    std::string bytes;
    uint16_t format;
    std::string options;
    // Expected rows, header first, as single-byte text in the program's character set: the euro
    // sign's three UTF-8 bytes become "\x80".
    Rows rows;
};

TEST(TextImport, ReadsRowsAsTheirLinesAndQuotesSayWithEveryLineEnd)
{
    // An enclosing quote reads as a space, so "x,y" in quotes becomes x,y with a space on either
    // side. Six quotes in a row are an enclosing pair around two doubled ones, giving space, two
    // quotes, space. In the return-separated case each line is a field and the blank line closes
    // the row, leaving an empty last field. "\xFC" "b" is split because a hex escape would
    // otherwise take the b as a further digit.
    const std::vector<Case> cases = {
        {"comma, CRLF", "a,b\r\n1,2\r\n", format::kText, "", {{"a", "b"}, {"1", "2"}}},
        {"quoted comma", "\"x,y\",z\r\n", format::kText, "", {{" x,y ", "z"}}},
        {"a quote after text opens nothing", "ab\"c\",d\r\n", format::kText, "", {{"ab\"c\"", "d"}}},
        {"a quoted line break is the field's", "\"one\r\ntwo\",3\r\n", format::kText, "", {{" one\r\ntwo ", "3"}}},
        {"a quoted lone line feed too", "\"one\ntwo\",3\n", format::kText, "", {{" one\ntwo ", "3"}}},
        {"Macintosh text keeps a quoted CR LF", "\"one\r\ntwo\",3\n", format::kMacText, "", {{" one\r\ntwo ", "3"}}},
        {"two quotes inside quotes are one", "\"say \"\"hi\"\"\",\"\"\"\"\"\"\r\n", format::kText, "",
         {{" say \"hi\" ", " \"\" "}}},
        {"a Ctrl-Z at the end is no row", "a\r\nb\r\n\x1A", format::kText, "", {{"a"}, {"b"}}},
        {"nor after a last line without its end", "a\r\nb\x1A", format::kText, "", {{"a"}, {"b"}}},
        {"bare CR ends a line", "a\rb\r", format::kText, "", {{"a"}, {"b"}}},
        {"bare LF ends a line", "a\nb\n", format::kText, "", {{"a"}, {"b"}}},
        {"last line without its end", "a\r\nb", format::kText, "", {{"a"}, {"b"}}},
        {"Macintosh text ends at LF only", "a\rb\nc\n", format::kMacText, "", {{"a\rb"}, {"c"}}},
        {"tab", "a\tb\r\n", format::kText, "104,1", {{"a", "b"}}},
        {"semicolon, quotes off", "\"a;b\";c\r\n", format::kText, "106,0", {{"\"a", "b\"", "c"}}},
        {"return separated", "a\r\nb\r\n\r\nc\r\n\r\n", format::kText, "105,1", {{"a", "b", ""}, {"c", ""}}},
        {"an empty line is one empty field", "a\r\n\r\nb\r\n", format::kText, "", {{"a"}, {""}, {"b"}}},
        {"pipe", "a|\"b|c\"\r\n", format::kText, "108,1", {{"a", " b|c "}}},
        {"OEM to ANSI", "\x81\x62\r\n", format::kText, "", {{"\xFC" "b"}}},
        {"UTF-8 with its mark", "\xEF\xBB\xBFM\xC3\xBCller\r\n", format::kText, "", {{"M\xFCller"}}},
        {"UTF-8 without it", "M\xC3\xBCller,\xE2\x82\xAC\r\n", format::kText, "", {{"M\xFCller", "\x80"}}},
        {"the mark wins over a chosen set", "\xEF\xBB\xBF\xC3\xA9\r\n", format::kText, "103,1,0,437", {{"\xE9"}}},
        {"Windows chosen", "M\xFCller\r\n", format::kText, "103,1,0,1252", {{"M\xFCller"}}},
        {"Windows chosen over bytes that are UTF-8 too", "\xC3\xBC\r\n", format::kText, "103,1,0,1252",
         {{"\xC3\xBC"}}},
        {"empty file", "", format::kText, "", {{"EOF"}}},
        {"as many fields as the line holds", std::string(2999, ',') + "\r\n", format::kText, "",
         {std::vector<std::string>(3000)}},
    };
    cTestDirectory folder;
    for (const Case& c : cases) {
        fs::path path = folder.path() / "source.txt";
        Write(path, c.bytes);
        std::string problem;
        // EXPECT lets the remaining cases run after a mismatch; the message is streamed after
        // ReadAll has filled problem.
        EXPECT_EQ(ReadAll(path, c.format, c.options, problem), c.rows) << c.what << ": " << problem;
    }
}

// The rows of a file as Python's csv module reads it.
Rows TheirRows(const fs::path& path, const std::string& delimiter, const std::string& encoding = "cp437")
{
    // The single quotes keep the shell from acting on delimiters such as ; and |, so no argument
    // may itself contain a single quote.
    return dbtables::test::RowsOf("/usr/bin/python3 '" + (fs::path(KESTREL_IMPTEXT_FIXTURES) / "csv-rows.py").string() +
                                  "' '" + path.string() + "' '" + delimiter + "' '" + encoding + "'");
}

// Quotes become spaces: the values, trimmed, are the outside reader's.
Rows Trimmed(Rows rows)
{
    for (auto& row : rows)
        for (std::string& cell : row) {
            // A cell of nothing but spaces has no first other character and is emptied whole.
            cell.erase(0, cell.find_first_not_of(' ') == std::string::npos ? cell.size() : cell.find_first_not_of(' '));
            // For an empty cell find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase
            // is valid and does nothing.
            cell.erase(cell.find_last_not_of(' ') + 1);
        }
    return rows;
}

TEST(TextImport, ReadsDecimalCommasAndQuotedSeparatorsAsAnOutsideReaderDoes)
{
    const fs::path fixture = fs::path(KESTREL_IMPTEXT_FIXTURES) / "decimal-comma.csv";
    std::string problem;
    Rows ours = ReadAll(fixture, format::kText, "106,1", problem);
    EXPECT_EQ(Trimmed(ours), Trimmed(TheirRows(fixture, ";"))) << problem;
    // Trimming hides the spaces left by the quotes, so one untrimmed cell pins them, and the comma
    // kept inside the number.
    EXPECT_EQ(ours[1][1], " 12,5 ");
}

// Files as other programs write them: doubled quotes, quoted line breaks
// and separators, UTF-8 with and without its mark, Windows-1252 with pipes.
TEST(TextImport, ReadsQuotedFieldsInEachCharacterSetAsAnOutsideReaderDoes)
{
    // The options go to the filter, the delimiter and encoding to the outside reader. Empty
    // options make the filter recognise UTF-8 itself; Python's utf-8-sig accepts a file with or
    // without the mark.
    const struct {
        const char* file;
        const char* options;
        const char* delimiter;
        const char* encoding;
    } cases[] = {
        {"quoted-utf8-mark.csv", "", ",", "utf-8-sig"},
        {"quoted-utf8.csv", "", ",", "utf-8-sig"},
        {"pipes-1252.txt", "108,1,0,1252", "|", "cp1252"},
    };
    for (const auto& c : cases) {
        const fs::path fixture = fs::path(KESTREL_IMPTEXT_FIXTURES) / c.file;
        std::string problem;
        const Rows ours = ReadAll(fixture, format::kText, c.options, problem);
        // Asserted because the checks below index rows 1 and 2, and a failed read returns none.
        ASSERT_EQ(ours.size(), 4u) << c.file << ": " << problem;
        EXPECT_EQ(Trimmed(ours), Trimmed(TheirRows(fixture, c.delimiter, c.encoding))) << c.file;
        EXPECT_EQ(ours[1][0], "M\xFCller") << c.file;
        EXPECT_EQ(ours[2][1], " two\r\nlines, one \"quote\" ") << c.file;
    }
}

TEST(TextImport, StepsBackByReadingAgainFromTheHeader)
{
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(mark.empty() ? "no mark" : "a UTF-8 mark");
        cTestDirectory folder;
        fs::path path = folder.path() / "rows.csv";
        Write(path, mark + "h\r\nr1\r\nr2\r\nr3\r\n");
        cImpExpHost host;
        ImportContext context;
        context.filterDirectory = fs::current_path();
        context.source = path;
        context.format = format::kText;
        // The calls build on one context and run in this order: begin, check, open, start, then
        // rows. The first NextRow delivers the header without a wanted row being set.
        host.BeginImport(context);
        ASSERT_EQ(context.format, format::kText);
        ASSERT_EQ(host.CheckImport(context), 0);
        ASSERT_EQ(host.OpenImport(context), 0);
        ASSERT_EQ(host.StartRows(context), 0);
        ASSERT_EQ(host.NextRow(context), 0);
        EXPECT_EQ(context.row, std::vector<std::string>{"h"});
        // Wanted rows count from 1 with the header as row 1, so 3 is "r2". The sequence skips
        // ahead, steps back one, jumps forward two and returns to the header. In the marked run, a
        // reread that took the mark for text would spoil "h".
        for (auto [wanted, text] : std::vector<std::pair<uint32_t, std::string>>{{3, "r2"}, {2, "r1"}, {4, "r3"}, {1, "h"}}) {
            context.wantedRow = wanted;
            ASSERT_EQ(host.NextRow(context), 0);
            EXPECT_EQ(context.row, std::vector<std::string>{text}) << wanted;
        }
        // One past the last row: the header and three rows make 4, which the filter reports in
        // knownRows on reaching the end.
        context.wantedRow = 5;
        EXPECT_EQ(host.NextRow(context), kEndOfRows);
        EXPECT_EQ(context.knownRows, 4u);
        host.EndImport(context);
    }
}

TEST(TextImport, RefusesBinaryAndOverlongSourcesNamingTheFile)
{
    cTestDirectory folder;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string("PK\x03\x04\0\0binary", 12), "NUL byte at offset 4"},
        {std::string(70000, 'x') + "\r\n", "longer than 65499 characters"},
        // A Polish letter UTF-8 holds and Windows-1252 does not.
        {"M\xC3\xBCller\r\nW\xC5\x82odek\r\n", "line 2 holds a character that the program's character set lacks"},
    };
    for (const auto& [bytes, what] : cases) {
        fs::path path = folder.path() / "bad.txt";
        Write(path, bytes);
        std::string problem;
        EXPECT_TRUE(ReadAll(path, format::kText, "", problem).empty());
        EXPECT_NE(problem.find(path.string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(what), std::string::npos) << problem;
    }
    // A fresh string, so text from the cases above cannot satisfy the check.
    std::string problem;
    EXPECT_TRUE(ReadAll(folder.path() / "missing.txt", format::kText, "", problem).empty());
    EXPECT_NE(problem.find("missing.txt"), std::string::npos) << problem;
}

}  // namespace
