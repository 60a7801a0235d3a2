// Keyword expansion: what is replaced, from where, with which suffixes,
// that values holding keywords end the search, and that nothing changes
// without a provider, a lead-in or on a failure.
#include "layout/KeywordText.h"

#include "layout/LayoutTesting.h"
#include "platform/kssclutl/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace layouttest {
namespace {

// A provider with fixed answers that a test can change. With `fails` set, only the date request
// throws.
class Values : public cKeywordProvider {
public:
    uint16_t GetPageNumber() override { return page; }
    void GetDateText(cString& text) override
    {
        if (fails)
            throw cGeneralException();
        text = date.c_str();
    }
    void GetTimeText(cString& text) override { text = time.c_str(); }

    uint16_t page = 12;
    std::string date = "2 May 1994";
    std::string time = "10:30";
    bool fails = false;
};

// Each keyword begins with the lead-in, so the first lead-in found is also where the first keyword
// may start.
const cLayoutKeywords kKeywords{"<<", "<<Date>>", "<<Time>>", "<<Page>>"};

std::string Expanded(cKeywordProvider* provider, const char* text)
{
    const cString stored(text);
    // The characters are copied into the returned std::string before the temporary cKeywordText
    // and `stored` are destroyed.
    return cKeywordText(provider, &stored, kKeywords).Text();
}

TEST(KeywordText, KeywordsAreReplacedFromTheFirstLeadInOn)
{
    Values values;
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Printed <<Date>> at <<Time>>", "Printed 2 May 1994 at 10:30"},
        {"Page <<Page>> of <<Page>>", "Page 12 of 12"},
        {"<<Date>>(12) next", "2 May 1994 next"},
        {"<<Date>>(draft) next", "2 May 1994(draft) next"},
        {"<<Time>>(3)", "10:30"},
        {"<<Page>>(3)", "12(3)"},
        {"<<Date>>(12", "2 May 1994(12"},
        {"no keyword here", "no keyword here"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expanded(&values, c.text), c.expected) << c.text;
}

TEST(KeywordText, KeywordsBeforeTheFirstLeadInStay)
{
    Values values;
    // These keywords don't contain the lead-in, so one can stand ahead of it. The "@" is at 10,
    // and the search for DATE starts there, past the first one.
    const cLayoutKeywords keywords{"@", "DATE", "TIME", "PAGE"};
    const cString stored("DATE then @ DATE");
    EXPECT_STREQ(cKeywordText(&values, &stored, keywords).Text(), "DATE then @ 2 May 1994");
    const cString without("DATE and PAGE");
    const cKeywordText unexpanded(&values, &without, keywords);
    EXPECT_FALSE(unexpanded.IsExpanded());
    // Compares addresses, not characters: without a copy, Text() has to return the stored string's
    // own buffer.
    EXPECT_EQ(unexpanded.Text(), without.Text()) << "the stored text itself is drawn";
}

TEST(KeywordText, AValueThatHoldsTheKeywordIsNotExpandedAgain)
{
    Values values;
    // The value holds its own keyword twice. A search that resumed at the start of the inserted
    // value would find it again and never end.
    values.date = "<<Date>> <<Date>>";
    values.time = "<<Time>>";
    EXPECT_EQ(Expanded(&values, "<<Date>>|<<Time>>"), "<<Date>> <<Date>>|<<Time>>");
}

TEST(KeywordText, AFailureOrNoProviderLeavesTheTextAsStored)
{
    Values values;
    // The date pass runs first and throws, so the page keyword stays too, although its value could
    // be had.
    values.fails = true;
    const cString stored("<<Date>> and <<Page>>");
    const cKeywordText failed(&values, &stored, kKeywords);
    EXPECT_FALSE(failed.IsExpanded());
    EXPECT_STREQ(failed.Text(), "<<Date>> and <<Page>>");
    EXPECT_STREQ(cKeywordText(nullptr, &stored, kKeywords).Text(), "<<Date>> and <<Page>>");
    // Without a text the result is an empty string rather than null.
    EXPECT_STREQ(cKeywordText(&values, nullptr, kKeywords).Text(), "");
}

TEST(KeywordText, TheSuffixCheckLooksOnlyBetweenTheParentheses)
{
    // `at` is where the "(" is expected, and `length` counts both parentheses. Empty parentheses,
    // a letter among the digits and a missing parenthesis all give 0.
    struct Case {
        const char* text;
        int32_t at;
        int32_t length;
    };
    const Case cases[] = {
        {"x(12)", 1, 4}, {"x(12) (3)", 1, 4}, {"x(1a)", 1, 0}, {"x()", 1, 0}, {"x(12", 1, 0}, {"x 12)", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeNumberSuffixLength(cString(c.text), c.at), c.length) << c.text;
}

TEST(KeywordText, TheProgramsKeywordsComeFromItsTexts)
{
    LayoutTexts texts;
    cModule* previous = SetDefaultModule(&texts);
    const cLayoutKeywords keywords = LoadLayoutKeywords();
    // Put back before the checks, since `texts` is a local object and must not stay the default
    // module after the test.
    SetDefaultModule(previous);
    EXPECT_EQ(keywords.leadIn, "<<");
    EXPECT_EQ(keywords.page, "<<Page>>");
}

}  // namespace
}  // namespace layouttest
