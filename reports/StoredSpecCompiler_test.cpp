// The column specification compiler as a table of texts and the words they
// compile to, with the keyword tables' uses, attributes, arguments, the
// format list, words that match nothing and a list that does not fit.
#include "reports/StoredSpecCompiler.h"

#include "reports/StoredAttributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<uint16_t>;
using namespace speccode;

constexpr uint16_t A = kAttributeFollows;
constexpr uint16_t G = kArgumentFollows;

const auto On = AttributeOnEscape;
const auto Off = AttributeOffEscape;

// A length word and the characters packed two to a word.
Words Packed(std::string_view text)
{
    Words words{uint16_t(text.size())};
    for (size_t i = 0; i < text.size(); i += 2)
        words.push_back(uint16_t(uint8_t(text[i]) | (i + 1 < text.size() ? uint8_t(text[i + 1]) : kPad) << 8));
    return words;
}

Words Join(std::initializer_list<Words> parts)
{
    Words all;
    for (const Words& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Words Compiled(const std::string& text, size_t capacity = 256)
{
    Words list(capacity, 0xEEEE);
    const int count = CompileColumnSpec(text, list);
    if (count < 0)
        return {};
    list.resize(size_t(count));
    return list;
}

TEST(StoredSpecCompiler, CompilesTheLanguage)
{
    struct Case {
        std::string text;
        Words expected;
    } cases[] = {
        {"1, AS, T", {1, 1, 14, 0}},
        {"2 ASTL", {2, 1, 88, 0}},
        // The sort group is used up by AS; DS then matches nothing.
        {"3, AS, DS", {3, 1, 0}},
        {"4, T, T", {4, 14, 0}},
        {On(0) + "5, T" + Off(0), {5 | A, 1, 14 | A, 1, 0}},
        // An attribute on one keyword only.
        {"6, " + On(2) + "T" + Off(2) + " A", {6, 14 | A, 4, 15, 0}},
        {"1, TL(Grand total)", Join({{1, 88 | G}, Packed("Grand total"), {0}})},
        {"1, H(20:Sales)", Join({{1, kHeading | G}, Packed("20:Sales"), {0}})},
        {"1, HEADING(Region)", Join({{1, kHeading | G}, Packed("Region"), {0}})},
        {"1, H", {1, 98, 0}},
        {"1, F(JR, N2)", {1, kFormat, 20, 29, kFormatEnd, 0}},
        {"1, FORMAT(D12 WC)", {1, kFormat, 48, 23, kFormatEnd, 0}},
        // The first member of a format group uses it up; a word of no table
        // ends the format list without its close, and the column keywords
        // take up the rest (R of JR).
        {"1, F(JL JR)", {1, kFormat, 19, 5, 0}},
        {"12345, T", {0, 14, 0}},
        {"AS, T", {0, 14, 0}},
        {"1, STD", {1, 102, 0}},
        {"1, SMAXL, MAX, SSTD", {1, 70, 9, 100, 0}},
        {"7,K,R,CS,P,I,AB,DB,MB,YB", {7, 4, 5, 13, 17, 18, 3, 62, 63, 64, 0}},
        // Unknown words, a stray parenthesis and a space before one are
        // passed over.
        {"1, XYZ, ), T", {1, 14, 0}},
        {"1, TL (x), A", {1, 88, 15, 0}},
        // An argument without its close ends at the end of the text.
        {"1, H(Open", Join({{1, kHeading | G}, Packed("Open"), {0}})},
        {"", {0, 0}},
        {std::string("1, T\0, A", 8), {1, 14, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compiled(c.text), c.expected) << c.text;
}

TEST(StoredSpecCompiler, ArgumentsCarryTheOrOfTheirCharactersAttributes)
{
    // Attributes inside an argument become one attribute word before its
    // plain characters.
    EXPECT_EQ(Compiled("1, TL(" + On(1) + "Sum" + Off(1) + ")"), Join({{1, 88 | G | A, 2}, Packed("Sum"), {0}}));
    // A heading loses the attributes of its width prefix and separators.
    EXPECT_EQ(Compiled("2, H(" + On(0) + "20:A!B" + Off(0) + ")"),
              Join({{2, kHeading | G | A, 1}, Packed("20:A!B"), {0}}));
    EXPECT_EQ(Compiled("3, H(" + On(0) + "20:!" + Off(0) + ")"), Join({{3, kHeading | G}, Packed("20:!"), {0}}));
    // Attributes active around the argument apply to every character.
    EXPECT_EQ(Compiled(On(3) + "4, TL(ab)" + Off(3)), Join({{4 | A, 8, 88 | G | A, 8}, Packed("ab"), {0}}));
}

TEST(StoredSpecCompiler, RefusesAListThatDoesNotFit)
{
    Words list(3);
    EXPECT_EQ(CompileColumnSpec("1, AS, T", list), -1);
    Words exact(4);
    EXPECT_EQ(CompileColumnSpec("1, AS, T", exact), 4);
    Words none;
    EXPECT_EQ(CompileColumnSpec("1", none), -1);
}

TEST(StoredSpecCompiler, EndsOnAnyText)
{
    // Every byte value, escapes cut anywhere: the compilation ends and
    // stays within its list.
    std::string text;
    for (int i = 1; i < 256; ++i)
        text.push_back(char(i));
    for (size_t cut = 0; cut <= text.size(); cut += 7) {
        Words list(2 * text.size() + 2);
        const int count = CompileColumnSpec(std::string_view(text).substr(cut), list);
        EXPECT_LE(count, int(list.size()));
    }
}

}  // namespace
