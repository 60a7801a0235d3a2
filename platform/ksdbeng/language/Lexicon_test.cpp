/*
 * Checks how request text becomes numbered words and tokens, and how the grammar's bytes are read.
 * The tests build a Lexicon from the fixture's grammar, a number style and a date order, then look
 * up single words with Find or cut whole requests with Tokenize. ClassOf, MonthOf and
 * NumberWordValue take a word number alone, so what Find returns can go straight to them. Some
 * expected numbers are literals, so renumbering those words breaks the tests.
 */
#include "platform/ksdbeng/language/Lexicon.h"

#include "platform/ksdbeng/language/Grammar.h"
#include "platform/ksdbeng/language/QuerentTesting.h"
#include "platform/ksdbeng/values/Formats.h"

namespace eng::test {
namespace {

using Words = GrammarTest;

TEST_F(Words, TheRulesNamesFindTheirWords)
{
    // The engine's words keep their numbers; the grammar's own follow 430.
    Lexicon lexicon(queryGrammar, kPointStyle, DateOrder::kMonthDayYear);
    const std::pair<const char*, uint16_t> words[] = {
        {"HIGHEST", word::kHighest}, {"WHOSE", word::kWhose},       {"<=", word::kLessEqualSign},
        {"RECORD", word::kRecord},   {"DESCENDING", word::kDescending}, {"OR", word::kOr},
        {"THAN", word::kThan},       {"BETWEEN", word::kBetween},   {"TWENTY", word::kTwenty},
        {"THIRTY", word::kThirty},   {"MILLION", word::kMillion},   {"TENTH", word::kTenth},
        {"GO", word::kGo},           {"DEVIATION", word::kDeviation}, {"COMPUTE", word::kCompute},
        {"I'D", word::kIWould},      {"SAVE", word::kSave},
    };
    for (const auto& [text, number] : words)
        EXPECT_EQ(lexicon.Find(text), number) << text;
    EXPECT_EQ(lexicon.Find("SOONEST"), std::nullopt);
    EXPECT_EQ(queryGrammar.Version(), 1);
    EXPECT_EQ(queryGrammar.VocabularyVersion(), 11);
}

TEST_F(Words, RegularFormsAreFoundWithoutTheirEndings)
{
    Lexicon lexicon(queryGrammar, kPointStyle, DateOrder::kMonthDayYear);
    struct Case {
        const char* typed;
        std::optional<uint16_t> number;
        bool inflected;
    };
    // RAISED and RAISING must both get back the E of RAISE. STARTING and SHOWN have numbers of
    // their own, so they are found whole and not reported as inflected. TED and FED end like past
    // forms but must not be cut down to a shorter word.
    const Case cases[] = {
        {"SORTED", word::kSort, true},     {"CONTAINS", word::kContain, true}, {"RECORDS", word::kRecord, true},
        {"DAYS", word::kDay, true},        {"RAISED", word::kRaise, true},     {"RAISING", word::kRaise, true},
        {"EQUALS", word::kEqual, true},    {"BEGINS", word::kBegin, true},     {"SHOWN", 367, false},
        {"STARTING", word::kStarting, false}, {"EMPLOYEE'S", std::nullopt, false},
        {"TED", std::nullopt, false},      {"FED", std::nullopt, false},        {"ADDS", word::kAdd, true},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so a lookup that leaves the flag alone counts as not inflected.
        bool inflected = false;
        EXPECT_EQ(lexicon.Find(c.typed, &inflected), c.number) << c.typed;
        EXPECT_EQ(inflected, c.inflected) << c.typed;
    }
}

TEST_F(Words, ClassesMonthsAndNumbersGoByWordNumber)
{
    EXPECT_EQ(ClassOf(word::kHighest), WordClass::kSuperlative);
    EXPECT_EQ(ClassOf(word::kOver), WordClass::kRelation);
    EXPECT_EQ(ClassOf(word::kThe), WordClass::kArticle);
    EXPECT_EQ(ClassOf(word::kWithout), WordClass::kNegatedVerb);
    EXPECT_EQ(ClassOf(word::kRaise), WordClass::kUpdateVerb);
    EXPECT_EQ(ClassOf(word::kPlease), WordClass::kFiller);
    EXPECT_EQ(ClassOf(word::kOnly), WordClass::kFiller);
    const std::pair<const char*, int> months[] = {{"MAR", 3}, {"MARCH", 3}, {"MAY", 5}, {"SEPTEMBER", 9}, {"JAN", 1}};
    Lexicon lexicon(queryGrammar, kPointStyle, DateOrder::kMonthDayYear);
    // The listed words must be in the vocabulary, as the result of Find is dereferenced at once.
    for (const auto& [text, month] : months)
        EXPECT_EQ(MonthOf(*lexicon.Find(text)), month) << text;
    // A word that names no month gives 0, not an error.
    EXPECT_EQ(MonthOf(word::kOver), 0);
    const std::pair<const char*, int64_t> numbers[] = {{"ONE", 1}, {"TWENTY", 20}, {"FIFTY", 50},
                                                       {"HUNDRED", 100}, {"FIRST", 1}, {"THIRD", 3}};
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(NumberWordValue(*lexicon.Find(text)), value) << text;
}

TEST_F(Words, RequestsAreCutIntoTokens)
{
    // Writes the tokens as one line to compare: kind letter, text, then "=" and the value of a
    // number, then "#" and the word number if there is one. The number style is fixed when a
    // lexicon is built, so each call builds its own.
    auto cut = [&](std::string_view request, NumberStyle style = kPointStyle) {
        Lexicon lexicon(queryGrammar, style, DateOrder::kMonthDayYear);
        std::string line;
        for (const eng::Token& token : lexicon.Tokenize(request)) {
            // Indexed by the value of TokenKind, so the letters must stay in the order of the
            // enum.
            static const char* kKinds[] = {"w", "n", "d", "t", "q", "s"};
            line += std::string(kKinds[static_cast<int>(token.kind)]) + "[" + token.text;
            if (token.kind == TokenKind::kNumber)
                line += "=" + FormatDecimal(token.number, -1, false, kPointStyle) + (token.percent ? "%" : "") +
                        (token.currency ? "$" : "");
            if (token.word)
                line += "#" + std::to_string(*token.word);
            line += "] ";
        }
        return line;
    };
    // The comma after 50K is a token of its own, while the one inside $1,250.50 belongs to the
    // number. A percentage keeps its face value: 10% is 10, not 0.1.
    EXPECT_EQ(cut("over 50K, $1,250.50 and 10%"),
              "w[over#309] n[50K=50000] s[,#85] n[$1,250.50=1250.50$] w[and#22] n[10%=10%] ");
    EXPECT_EQ(cut("1.5M 3rd"), "n[1.5M=1500000] n[3rd=3] ");
    EXPECT_EQ(cut("hired 3/5/1994 at 3:45 pm"), "w[hired] d[3/5/1994] w[at#409] t[3:45 pm] ");
    EXPECT_EQ(cut("name is 'Smith & Sons' or \"x;y\""), "w[name] w[is#28] q[Smith & Sons] w[or#430] q[x;y] ");
    // The sign & carries number 22, the same as the word "and" above.
    EXPECT_EQ(cut("O'Brien's cross-tab <= <> &"), "w[O'Brien's] w[cross-tab#180] s[<=#315] s[<>#256] s[&#22] ");
    EXPECT_EQ(cut("the employees' salaries"), "w[the#135] w[employees'] w[salaries] ");
    // With the comma as decimal sign, the point groups thousands: 1.234,5 is 1234.5.
    EXPECT_EQ(cut("1.234,5 over 2,5", {',', '.'}), "n[1.234,5=1234.5] w[over#309] n[2,5=2.5] ");
}

TEST_F(Words, TheGrammarDataIsReadWholeOrNotAtAll)
{
    EXPECT_EQ(queryGrammar.Say(QueryText::kVagueAmount, "Salary", "LARGE"), "What amount of Salary counts as LARGE?");
    EXPECT_EQ(queryGrammar.Text(QueryText::kStartQuestion), "What would you like to do?");
    // The damage is done to a copy, since the cuts below still need the intact bytes.
    std::vector<uint8_t> bad = grammar;
    bad[1] = 'x';
    EXPECT_FALSE(QueryGrammar::Read(bad));
    for (size_t size : {size_t(0), size_t(10), grammar.size() / 2, grammar.size() - 1})
        EXPECT_FALSE(QueryGrammar::Read(std::span<const uint8_t>(grammar.data(), size))) << size;
}

}  // namespace
}  // namespace eng::test
