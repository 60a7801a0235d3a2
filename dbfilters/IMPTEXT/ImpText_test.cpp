// The delimited-text import filter as the host loads it: line ends,
// quotes, separators, stepping back and forth, and bad sources.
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
    std::ofstream(path, std::ios::binary) << bytes;
}

// The header row and the rows, as the filter delivers them.
Rows ReadAll(const fs::path& path, uint16_t format, const std::string& options, std::string& problem)
{
    Rows rows;
    impexptool::Source source{fs::current_path(), path, format, options};
    bool read = impexptool::ReadRows(
        source, [&](const ImportContext& context) { rows.push_back(context.row); },
        [&](std::vector<std::string>& row) { rows.push_back(row); }, problem);
    if (!read)
        rows.clear();
    return rows;
}

struct Case {
    const char* what;
    std::string bytes;
    uint16_t format;
    std::string options;
    Rows rows;
};

TEST(TextImport, ReadsRowsAsTheirLinesAndQuotesSayWithEveryLineEnd)
{
    const std::vector<Case> cases = {
        {"comma, CRLF", "a,b\r\n1,2\r\n", format::kText, "", {{"a", "b"}, {"1", "2"}}},
        {"quoted comma", "\"x,y\",z\r\n", format::kText, "", {{" x,y ", "z"}}},
        {"a quote after text opens nothing", "ab\"c\",d\r\n", format::kText, "", {{"ab\"c\"", "d"}}},
        {"quoted line break becomes one space", "\"one\r\ntwo\",3\r\n", format::kText, "", {{" one two ", "3"}}},
        {"bare CR ends a line", "a\rb\r", format::kText, "", {{"a"}, {"b"}}},
        {"bare LF ends a line", "a\nb\n", format::kText, "", {{"a"}, {"b"}}},
        {"last line without its end", "a\r\nb", format::kText, "", {{"a"}, {"b"}}},
        {"Macintosh text ends at LF only", "a\rb\nc\n", format::kMacText, "", {{"a\rb"}, {"c"}}},
        {"tab", "a\tb\r\n", format::kText, "104,1", {{"a", "b"}}},
        {"semicolon, quotes off", "\"a;b\";c\r\n", format::kText, "106,0", {{"\"a", "b\"", "c"}}},
        {"return separated", "a\r\nb\r\n\r\nc\r\n\r\n", format::kText, "105,1", {{"a", "b", ""}, {"c", ""}}},
        {"an empty line is one empty field", "a\r\n\r\nb\r\n", format::kText, "", {{"a"}, {""}, {"b"}}},
        {"OEM to ANSI", "\x81\x62\r\n", format::kText, "", {{"\xFC" "b"}}},
        {"empty file", "", format::kText, "", {{"EOF"}}},
        {"as many fields as the line holds", std::string(2999, ',') + "\r\n", format::kText, "",
         {std::vector<std::string>(3000)}},
    };
    cTestDirectory folder;
    for (const Case& c : cases) {
        fs::path path = folder.path() / "source.txt";
        Write(path, c.bytes);
        std::string problem;
        EXPECT_EQ(ReadAll(path, c.format, c.options, problem), c.rows) << c.what << ": " << problem;
    }
}

// The rows of a file as Python's csv module reads it.
Rows TheirRows(const fs::path& path, const std::string& delimiter)
{
    return dbtables::test::RowsOf("/usr/bin/python3 '" + (fs::path(KESTREL_IMPTEXT_FIXTURES) / "csv-rows.py").string() +
                                  "' '" + path.string() + "' '" + delimiter + "'");
}

// Quotes become spaces and a line break inside quotes one space: the
// values, trimmed, are the outside reader's.
Rows Trimmed(Rows rows)
{
    for (auto& row : rows)
        for (std::string& cell : row) {
            for (size_t at; (at = cell.find("\r\n")) != std::string::npos;)
                cell.replace(at, 2, " ");
            cell.erase(0, cell.find_first_not_of(' ') == std::string::npos ? cell.size() : cell.find_first_not_of(' '));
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
    EXPECT_EQ(ours[1][1], " 12,5 ");
}

TEST(TextImport, StepsBackByReadingAgainFromTheHeader)
{
    cTestDirectory folder;
    fs::path path = folder.path() / "rows.csv";
    Write(path, "h\r\nr1\r\nr2\r\nr3\r\n");
    cImpExpHost host;
    ImportContext context;
    context.filterDirectory = fs::current_path();
    context.source = path;
    context.format = format::kText;
    host.BeginImport(context);
    ASSERT_EQ(context.format, format::kText);
    ASSERT_EQ(host.CheckImport(context), 0);
    ASSERT_EQ(host.OpenImport(context), 0);
    ASSERT_EQ(host.StartRows(context), 0);
    ASSERT_EQ(host.NextRow(context), 0);
    EXPECT_EQ(context.row, std::vector<std::string>{"h"});
    for (auto [wanted, text] : std::vector<std::pair<uint32_t, std::string>>{{3, "r2"}, {2, "r1"}, {4, "r3"}, {1, "h"}}) {
        context.wantedRow = wanted;
        ASSERT_EQ(host.NextRow(context), 0);
        EXPECT_EQ(context.row, std::vector<std::string>{text}) << wanted;
    }
    context.wantedRow = 5;
    EXPECT_EQ(host.NextRow(context), kEndOfRows);
    EXPECT_EQ(context.knownRows, 4u);
    host.EndImport(context);
}

TEST(TextImport, RefusesBinaryAndOverlongSourcesNamingTheFile)
{
    cTestDirectory folder;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string("PK\x03\x04\0\0binary", 12), "NUL byte at offset 4"},
        {std::string(70000, 'x') + "\r\n", "longer than 65499 characters"},
    };
    for (const auto& [bytes, what] : cases) {
        fs::path path = folder.path() / "bad.txt";
        Write(path, bytes);
        std::string problem;
        EXPECT_TRUE(ReadAll(path, format::kText, "", problem).empty());
        EXPECT_NE(problem.find(path.string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(what), std::string::npos) << problem;
    }
    std::string problem;
    EXPECT_TRUE(ReadAll(folder.path() / "missing.txt", format::kText, "", problem).empty());
    EXPECT_NE(problem.find("missing.txt"), std::string::npos) << problem;
}

}  // namespace
