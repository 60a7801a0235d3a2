/*
 * Pins down the behaviour of the sound-alike code and of text order under a collating sequence.
 * The first two tests call SoundCode and Collation directly with tables of cases. The last works
 * through the engine: it sorts and searches the same four names, changes the database word, and
 * expects both results to change together.
 */
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include "platform/ksdbeng/values/Collation.h"

namespace eng::test {
namespace {

using Collations = EngineTest;

TEST_F(Collations, SoundCodesFollowTheGroupsOfTheTable)
{
    struct Case {
        const char* text;
        const char* code;
    };
    // Traced for "Schmidt": S is kept as the first letter, c shares its group and adds nothing, h
    // leaves the previous group standing, m gives N, i clears the previous group, d gives D, and t
    // repeats that group. The result is SND, as for "Smith". Blanks, digits and the apostrophe are
    // passed over.
    const Case cases[] = {
        {"Smith", "SND"},   {"Smyth", "SND"},  {"Schmidt", "SND"}, {"Robert", "RBRD"},
        {"Rupert", "RBRD"}, {"Pfister", "PCDR"}, {"Tymczak", "TNCC"}, {"Lee", "L"},
        {"ashcraft", "ACRB"}, {"  o'hara", "OR"}, {"123", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoundCode(c.text), c.code) << c.text;
}

TEST_F(Collations, TextsCompareByWeightWithoutEscapesOrTrailingBlanks)
{
    Collation order(1);
    struct Case {
        std::string a, b;
        int sign;
    };
    // Digits are weighed one by one, not as numbers, so "city-5" follows "city-45" because 5
    // outweighs 4.
    const Case cases[] = {
        {"smith", "SMITH", 0},
        {"Smith  ", "smith", 0},
        {"Sm\xFF\x01ith", "Smith", 0},        // an attribute escape weighs nothing
        {"\xC9mile", "emile", 0},             // É sorts as E
        {"Zorro", "\xC6sop", -1},             // Æ after Z
        {"ab", "ab c", -1},
        {"a b", "ab", -1},                    // inner blanks count
        {"\xA9", "Z", 1},                     // © has no place in 437: after every letter
        {"", "   ", 0},
        {"city-12", "city-12", 0},
        {"city-12", "city-123", -1},
        {"city-5", "city-45", 1},
        {"x\xFF" "ay", "x\xFF" "by", 0},        // escapes alike, their attributes not
        {"ab \xFF\x01", "ab", 0},
        {"ab\xFF\x01 c", "ab c", 0},
        {"same  ", "same\xFF\x02", 0},
    };
    for (const Case& c : cases) {
        // Compare promises a sign and no particular size, so the result is reduced to -1, 0 or 1
        // before it is checked.
        int order_ = order.Compare(c.a, c.b);
        EXPECT_EQ((order_ > 0) - (order_ < 0), c.sign) << c.a << " / " << c.b;
        // Swapping the arguments must reverse the sign, which a sort relies on.
        EXPECT_EQ(-((order_ > 0) - (order_ < 0)), (order.Compare(c.b, c.a) > 0) - (order.Compare(c.b, c.a) < 0));
    }
    // For "smith" the run wildcard takes "th"; for "SAI" it takes nothing. "Sith" fails because
    // its i goes to the single wildcard and t then meets the weight of I.
    std::vector<uint16_t> pattern = {order.Weight('S'), kAnyOne, order.Weight('I'), kAnyRun};
    EXPECT_TRUE(order.Matches("smith", pattern));
    EXPECT_TRUE(order.Matches("SAI", pattern));
    EXPECT_FALSE(order.Matches("Sith", pattern));
}

// The database word chooses the collating sequence; every index over texts
// is sorted again when it changes.
TEST_F(Collations, ChangingTheSequenceReordersSortsAndIndexes)
{
    SessionNumber sn = CreateDatabase();
    FieldId name = AddField(sn, "Name");
    for (const char* text : {"Zorro", "\xE4rger", "Adam", "Olaf"})
        AddRecord(sn, {{name, text}});
    ASSERT_EQ(EngSetFieldPropertyC(sn, name, 1), 0);
    uint16_t count = 0;
    Buffer names(16);
    ASSERT_EQ(EngReadNameList(sn, count, names), 0);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(names.Data()) + 8), "United States");
    uint16_t word = 0;
    ASSERT_EQ(EngGetDatabaseWord(sn, word), 0);
    EXPECT_EQ(word, 1);

    auto sorted = [&] {
        SetHandle set = 0;
        std::string sort{char(name), 0, 'A', 0, 0, 0};
        EXPECT_EQ(EngRunRetrieve(sn, Bytes(std::string(3, '\0')), Bytes(sort), set), 0);
        std::vector<std::string> texts;
        RecordHandle h = 0;
        // Any status other than 0 ends the loop, the end of the set included.
        while (EngFetchNext(sn, set, h) == 0) {
            texts.push_back(Text(sn, h, name));
            EngFreeRecord(sn, h);
        }
        return texts;
    };
    auto found = [&](const std::string& entry) {
        std::string text(1, '\0');
        text += Token(name) + entry + std::string(3, '\0');
        SetHandle set = 0;
        EXPECT_EQ(EngNewResultSetFromSpec(sn, Bytes(text), set), 0);
        uint32_t n = 0;
        EXPECT_EQ(EngCountRecords(sn, set, n), 0);
        return n;
    };
    EXPECT_EQ(sorted(), (std::vector<std::string>{"Adam", "\xE4rger", "Olaf", "Zorro"}));
    EXPECT_EQ(found("arger"), 1u);  // ä is a plain A here
    EXPECT_EQ(found(">Y"), 1u);
    ASSERT_EQ(EngSetDatabaseWord(sn, 3), 0);  // Swedish: ä after Z
    EXPECT_EQ(sorted(), (std::vector<std::string>{"Adam", "Olaf", "Zorro", "\xE4rger"}));
    EXPECT_EQ(found("arger"), 0u);
    EXPECT_EQ(found(">Y"), 2u);
    // The choice is the database's, for every session that opens it.
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    ASSERT_EQ(EngGetDatabaseWord(sn, word), 0);
    EXPECT_EQ(word, 3);
    EXPECT_EQ(found(">Y"), 2u);
    ASSERT_EQ(EngSetDatabaseWord(sn, 99), 0);  // beyond the list: the first place
    ASSERT_EQ(EngGetDatabaseWord(sn, word), 0);
    // Collation::Select on its own would turn 99 into 1, so the 0 is decided outside it. Places 0
    // and 1 share triple 1, hence the count of 1 again below.
    EXPECT_EQ(word, 0);
    EXPECT_EQ(found(">Y"), 1u);
}

}  // namespace
}  // namespace eng::test
