// The RTF token reader: the tokens of well-formed text, skipped groups,
// binary data, reading from a file, and damaged text stopped with a reason.
#include "platform/wordproc/RtfKeywords.h"
#include "platform/wordproc/RtfReader.h"

#include "platform/kssclutl/TestDirectory.h"
#include "platform/wordproc/HostFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

// Checks the keyword table and the token reader by comparing whole token sequences written as
// short strings. One Tokens overload drains a reader from wherever it stands, so it can also show
// what is left after a skip; the other starts from a string and expects a clean end. Bytes only
// views the string it is given, so that string must outlive the reader made from it. Tests of
// damaged text drive the reader themselves, since there a failure is the expected result.
std::span<const uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Tokens as short words: "{" "}" "T:text" "W<number>(<parameter>)" with
// "D" before an announced destination.
std::string Tokens(cRtfReader& reader)
{
    std::string out;
    while (reader.NextToken()) {
        const cRtfToken& token = reader.Token();
        if (!out.empty())
            out += ' ';
        if (token.flags & RtfToken::kGroupBegins)
            out += '{';
        else if (token.flags & RtfToken::kGroupEnds)
            out += '}';
        else if (token.flags & RtfToken::kText)
            out += "T:" + std::string(token.text);
        else {
            if (token.flags & RtfToken::kDestination)
                out += 'D';
            // Numbers are printed rather than names, so changing a keyword's number breaks these
            // tests.
            out += 'W' + std::to_string(token.number);
            if (token.hasParameter)
                out += '(' + std::to_string(token.parameter) + ')';
        }
    }
    return out;
}

std::string Tokens(const std::string& text)
{
    cRtfReader reader(Bytes(text));
    const std::string tokens = Tokens(reader);
    EXPECT_EQ(reader.Failure(), "") << text;
    return tokens;
}

TEST(RtfKeywords, NamesAndNumbersAreOneToOne)
{
    std::set<uint16_t> numbers;
    // The range must reach past the table's highest number, now 500. Numbers between without a
    // word are passed over.
    for (uint16_t n = 1; n < 1000; ++n) {
        const std::string_view name = RtfKeywordName(n);
        if (name.empty())
            continue;
        EXPECT_TRUE(numbers.insert(n).second);
        EXPECT_EQ(RtfKeywordNumber(name), n) << name;
    }
    EXPECT_EQ(RtfKeywordNumber("par"), RtfWord::kPar);
    EXPECT_EQ(RtfKeywordNumber("nosuchword"), kRtfUnknownWord);
    EXPECT_TRUE(RtfIsDestination(RtfKeywordNumber("fonttbl")));
    EXPECT_FALSE(RtfIsDestination(RtfWord::kPar));
}

TEST(RtfReader, CutsTextIntoTokens)
{
    struct Case {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"{\\rtf1 Hi}", "{ W40(1) T:Hi }"},
        {"{\\b0 x\\par y}", "{ W13(0) T:x W123 T:y }"},
        {"a\\fs-24 b", "T:a W22(-24) T:b"},
        {"\\'e9\\'41", "W302(233) W302(65)"},
        {"\\\\\\{\\}\\~", "W300 W305 W306 W301"},
        {"a\r\nb", "T:ab"},
        {"\\\nx", "W123 T:x"},
        {"{\\*\\unknownword z}", "{ W303 DW0 T:z }"},
        {"{\\*\\fonttbl z}", "{ W303 DW46 T:z }"},
        {"\\tab\\line", "W237 W153"},
        {"\\bin3 {}\\x", "W20(3) T:x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(RtfReader, TextRunsHoldAtMost256Bytes)
{
    const std::string text(600, 'a');
    cRtfReader reader(Bytes(text));
    std::vector<size_t> runs;
    while (reader.NextToken())
        runs.push_back(reader.Token().text.size());
    // 256 + 256 + 88 = 600, so no byte is lost where a run is cut.
    EXPECT_EQ(runs, (std::vector<size_t>{256, 256, 88}));
}

TEST(RtfReader, SkipsTheRestOfAGroupWithItsBinaryData)
{
    const std::string text = "{\\rtf1{\\pict\\bin4 }}{{ a{b}c}after}";
    cRtfReader reader(Bytes(text));
    // The four tokens are {, \rtf1, { and \pict, which leaves the reader at depth 2, inside the
    // picture's group.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(reader.NextToken());
    ASSERT_EQ(reader.Token().number, 98);
    // The data of \bin4 is "}}{{"; read as RTF it would close both groups. After it the skip
    // passes " a", the nested {b} and "c", and stops behind the brace that brings the depth to 1.
    reader.SkipGroup();
    EXPECT_EQ(reader.Depth(), 1);
    EXPECT_EQ(Tokens(reader), "T:after }");
    EXPECT_EQ(reader.Failure(), "");
}

TEST(RtfReader, ReadsAFileThroughItsWindow)
{
    cTestDirectory folder;
    std::string text = "{\\rtf1 ";
    // The text is 7 + 1000 * 9 + 1 = 9008 bytes, more than four windows of 2048. Full windows
    // would end between the a and r of a \par, then between the r and d of a "word", so a token
    // lost or split at a refill changes the counts below.
    for (int i = 0; i < 1000; ++i)
        text += "word\\par ";
    text += "}";
    const std::string path = (folder.path() / "long.rtf").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is opened for reading.
    std::ofstream(path, std::ios::binary) << text;
    const int16_t file = HostOpen(path.c_str(), kOpenRead);
    ASSERT_GE(file, 0);
    cRtfReader reader(file);
    size_t words = 0, pars = 0;
    while (reader.NextToken()) {
        words += reader.Token().text == "word";
        pars += reader.Token().number == RtfWord::kPar;
    }
    // The reader does not close the file, and it must stay open until the last token is read.
    HostClose(file);
    EXPECT_EQ(reader.Failure(), "");
    EXPECT_EQ(words, 1000u);
    EXPECT_EQ(pars, 1000u);
}

TEST(RtfReader, StopsOnDamagedTextWithAReason)
{
    // The two long \fs cases sit on either side of the digit limit: eleven digits are too long,
    // while ten are accepted and then found above INT32_MAX.
    struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {"{\\rtf1 a}}", "a group is closed that was never opened"},
        {"{\\rtf1 {a}", "1 group(s) are not closed at the end"},
        {std::string(kRtfDeepestGroup + 1, '{'), "groups are nested deeper than 200"},
        {"{\\bin9 abc}", "\\bin9 runs past the end of the text"},
        {"{\\bin-1 a}", "\\bin has a negative length"},
        {"\\'4", "\\' is not followed by two hexadecimal digits"},
        {"\\fs12345678901", "the parameter of \\fs is too long"},
        {"\\fs9999999999", "the parameter of \\fs is out of range"},
        {"\\" + std::string(40, 'a'), "a control word is longer than 32 letters"},
        {"a\\", "the text ends inside a control word"},
        {"\\f- x", "\\f has a minus sign without a number"},
    };
    for (const Case& c : cases) {
        cRtfReader reader(Bytes(c.text));
        while (reader.NextToken()) {
        }
        EXPECT_EQ(reader.Failure(), c.reason) << c.text;
        // Asking again after a failure must neither resume the reading nor yield another token.
        EXPECT_FALSE(reader.NextToken());
    }
}

}  // namespace
