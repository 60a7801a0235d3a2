/*
 * Checks the lexical database and Meanings against real dictionary data, so the results depend on
 * that data being installed. The fixture's lexicon is built without a database; one test builds a
 * second lexicon with it to compare how endings come off. Expected relations are given as bounds
 * or as members of a result, not as whole lists. The last test changes the shared data sources and
 * has to put them back.
 */
#include "platform/ksdbeng/language/Meanings.h"

#include "platform/ksdbeng/language/Grammar.h"
#include "platform/ksdbeng/language/LexicalSources.h"
#include "platform/ksdbeng/language/Lexicon.h"
#include "platform/ksdbeng/language/QuerentTesting.h"
#include "platform/ksdbeng/values/Formats.h"

namespace eng::test {
namespace {

class WordMeanings : public GrammarTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the lexicon is built on the grammar.
        GrammarTest::SetUp();
        lexicon.emplace(queryGrammar, kPointStyle, DateOrder::kMonthDayYear);
    }

    // Optional because it can be built only in SetUp, once the grammar is there.
    std::optional<Lexicon> lexicon;
};

TEST_F(WordMeanings, BaseFormsFollowTheExceptionsAndTheEndings)
{
    std::shared_ptr<const LexicalDatabase> database = LexicalDatabase::Shared();
    // Asserted, not just expected, since the pointer is dereferenced below.
    ASSERT_TRUE(database) << "the lexical database is installed with the build's packages";
    struct Row {
        const char* word;
        PartOfSpeech pos;
        const char* base;
    };
    const Row rows[] = {
        {"heaviest", PartOfSpeech::kAdjective, "heavy"}, {"cheaper", PartOfSpeech::kAdjective, "cheap"},
        {"bought", PartOfSpeech::kVerb, "buy"},          {"supplied", PartOfSpeech::kVerb, "supply"},
        {"kilos", PartOfSpeech::kNoun, "kilo"},          {"Deliveries", PartOfSpeech::kNoun, "delivery"},
        {"women", PartOfSpeech::kNoun, "woman"},         {"paid", PartOfSpeech::kVerb, "pay"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> bases = database->BaseForms(row.word, row.pos);
        // A word may have several base forms, so the expected one need only be among them.
        EXPECT_NE(std::find(bases.begin(), bases.end(), row.base), bases.end()) << row.word;
    }
    EXPECT_TRUE(database->BaseForms("xqzzy", PartOfSpeech::kNoun).empty());
    // LemmaOf lowers the case, turns a run of spaces into one underscore and drops the space at
    // the end.
    EXPECT_EQ(LemmaOf("Last  Name "), "last_name");
}

TEST_F(WordMeanings, RelatedWordsComeThroughSynonymsDerivationsAndAttributes)
{
    Meanings meanings(*lexicon);
    ASSERT_TRUE(meanings.Available());
    struct Row {
        const char* word;
        const char* related;
        int farthest;
    };
    // "surname" and "last_name" share a synset, hence 0, while "supplier" is a step away from
    // "supply". The numbers are upper bounds, so a shorter path also passes.
    const Row rows[] = {
        {"supplied", "supplier", 1}, {"bought", "buyer", 1},      {"weigh", "weight", 1},
        {"delivered", "delivery", 1}, {"surname", "last_name", 0}, {"priced", "price", 0},
    };
    for (const Row& row : rows) {
        const std::map<std::string, int>& related = meanings.Related(row.word);
        auto found = related.find(row.related);
        ASSERT_NE(found, related.end()) << row.word << " -> " << row.related;
        EXPECT_LE(found->second, row.farthest) << row.word << " -> " << row.related;
    }
    EXPECT_TRUE(meanings.Synonyms("surname", "last name"));
    EXPECT_FALSE(meanings.Synonyms("surname", "town"));
}

TEST_F(WordMeanings, AnAdjectiveMeasuresUpOrDownByItsGloss)
{
    Meanings meanings(*lexicon);
    struct Row {
        const char* word;
        const char* measured;
        int direction;
        bool superlative;
    };
    const Row rows[] = {
        {"heaviest", "weight", 1, true},
        {"lighter", "weight", -1, false},
        {"expensive", "price", 1, false},
        {"cheapest", "price", -1, true},
    };
    for (const Row& row : rows) {
        std::optional<Meanings::Measure> measure = meanings.MeasureOf(row.word);
        ASSERT_TRUE(measure) << row.word;
        EXPECT_EQ(measure->direction, row.direction) << row.word;
        EXPECT_EQ(measure->superlative, row.superlative) << row.word;
        // The measured word need only be among the related ones, at whatever distance.
        EXPECT_TRUE(measure->related->count(row.measured)) << row.word;
    }
    EXPECT_FALSE(meanings.MeasureOf("Boston"));
}

TEST_F(WordMeanings, AnEndingComesOffOnlyWhereTheMorphologyAgrees)
{
    // Given the database, Find takes an ending off only where the word is a real form of what
    // remains. NOTES without ES would be NOT, and SHED without D would be SHE.
    Lexicon checked(queryGrammar, kPointStyle, DateOrder::kMonthDayYear, LexicalDatabase::Shared());
    EXPECT_EQ(checked.Find("NOTES"), std::nullopt) << "notes is no form of not";
    EXPECT_EQ(checked.Find("SHED"), std::nullopt) << "shed is no form of she";
    EXPECT_EQ(checked.Find("ORDERS"), word::kOrder);
    EXPECT_EQ(checked.Find("SORTED"), word::kSort);
    EXPECT_EQ(checked.Find("XYZZYS"), std::nullopt);
    // Without the database the engine's own endings hold.
    EXPECT_EQ(lexicon->Find("NOTES"), word::kNot);
}

TEST_F(WordMeanings, EditDistanceCountsSingleEdits)
{
    struct Row {
        const char* a;
        const char* b;
        int distance;
    };
    const Row rows[] = {{"BOSTON", "BOSTON", 0}, {"BOSTN", "BOSTON", 1},   {"RECIEVED", "RECEIVED", 1},
                        {"PRISE", "PRICE", 1},   {"BRIGHTWYA", "BRIGHTWAY", 1}, {"MILBROOK", "MILLBROOK", 1},
                        {"CAT", "DOGS", 3},      {"SURNMAE", "SURNAME", 1}};
    // With a limit of 2, anything farther comes back as 3, so the expected distance is capped at 3
    // as well.
    for (const Row& row : rows)
        EXPECT_EQ(EditDistance(row.a, row.b, 2), std::min(row.distance, 3)) << row.a << " " << row.b;
}

TEST_F(WordMeanings, WithoutTheLexicalDataEveryAnswerIsEmpty)
{
    // The sources are shared by the whole process, and Meanings fetches its database when it is
    // built, so they are set before the object is made.
    SetLexicalSources({"/nonexistent/wordnet", "/nonexistent/dictionary"});
    Meanings meanings(*lexicon);
    EXPECT_FALSE(meanings.Available());
    EXPECT_TRUE(meanings.Related("supplied").empty());
    EXPECT_FALSE(meanings.MeasureOf("heaviest"));
    // With no dictionary even a misspelt word passes.
    EXPECT_TRUE(meanings.SpeltRight("bostn"));
    // Restores the default sources, without which later tests in the same run would find no
    // database; the check below shows that it loads again.
    SetLexicalSources({});
    EXPECT_TRUE(Meanings(*lexicon).Available());
}

}  // namespace
}  // namespace eng::test
