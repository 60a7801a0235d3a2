// The engine's resource library as the engine reads it: opened by its
// library name, each item byte-exact at its id.
#include "platform/kssclutl/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>

namespace {

// Loads the engine's resource library and compares its strings, binary tables, vocabulary and
// collating tables with the expected contents. The EngRes fixture opens the library anew for each
// test; Data fetches a numbered item, and Collation builds on it to load three items as one
// Triple. Small readers (Word, PrefixedTexts, FindWord) decode the tables, and the tests judge
// what they return. Sizes are mostly asserted before bytes are read at fixed places, since the
// readers index without bounds checks of their own. Many tables are also checked for zero bytes up
// to their end.
constexpr uint16_t kRcData = 10;

// Little-endian, so the bytes 55 0A give 2645. Both at and at + 1 must lie inside the data.
uint16_t Word(const std::vector<uint8_t>& b, size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}

std::vector<uint8_t> Bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

// Length-prefixed texts from `at` until the end or a zero length.
std::vector<std::string> PrefixedTexts(const std::vector<uint8_t>& b, size_t at, size_t count)
{
    std::vector<std::string> out;
    // count ends the reading before the zero bytes that fill up the item; without it each of them
    // would be taken for an empty text.
    for (size_t i = 0; i < count && at < b.size(); ++i) {
        size_t n = b[at];
        out.emplace_back(b.begin() + at + 1, b.begin() + at + 1 + n);
        // Steps over the length byte and the text: after 3, J, a, n the next length is at offset
        // 4.
        at += n + 1;
    }
    // Whatever follows the counted texts must be padding, so an extra text in the item fails here.
    for (; at < b.size(); ++at)
        EXPECT_EQ(b[at], 0) << "zero bytes after the texts";
    return out;
}

class EngRes : public testing::Test {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // library without checking it.
    void SetUp() override
    {
        std::string error;
        library = cResourceLibrary::Load("EngRes.dll", error);
        ASSERT_TRUE(library) << error;
    }
    std::vector<uint8_t> Data(uint16_t id)
    {
        std::vector<uint8_t> bytes;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't stand in a
        // function that returns one. Callers that index into the result assert its size
        // themselves.
        EXPECT_TRUE(library->FindData(kRcData, id, bytes)) << "RCDATA " << id;
        return bytes;
    }
    std::unique_ptr<cResourceLibrary> library;
};

TEST_F(EngRes, StringTable)
{
    // The complete list: an id below 1000 that is not in this map must not be found in the library
    // either.
    const std::map<uint16_t, std::string> expected = {
        {2, "Expression stack overflow."},
        {3, "Too many GOSUB statements."},
        {4, "Too many RETURN statements."},
        {5, "RETURN statement is missing."},
        {6, "Illegal target of GOSUB."},
        {7, "Illegal target of GOTO."},
        {8, "Not enough memory for string operations."},
        {50, "Cannot open lookup file: "},
        {51, "Cannot open the external index file: "},
        {52, "Cannot find external key field: "},
        {53, "Cannot find external lookup field: "},
        {54, "External key field is not indexed: "},
        {56, "External key field index is missing: "},
        {57, "Not enough memory to lookup from file: "},
        {58, "Read error from lookup data file: "},
        {59, "Read error from lookup index file: "},
        {61, "Invalid userid/password for lookup file: "},
        {62, "File not shareable--no external lookup: "},
        {63, "This is not a Kestrel Database: "},
        {64, "Database incompatible with current Kestrel: "},
        {65, "Kestrel database must be upgraded, file: "},
        {67, "This is not a DBASE index file: "},
        {68, "This is not a DBASE data file: "},
        {69, "The lookup file does not have the key value: "},
        {70, "You do not have access to field: "},
        {71, "Database is a multi-byte database: "},
        {72, "No picture in external field "},
        {73, "Field cannot accept picture value from "},
        {501, "BBBBCCCCCCCCDDLNNR"},
        {502, "~BFPVCGJKQSXZDTLMNR"},
        {503, "\\"},
        {504, "]"},
        {513, std::string("\x02\x02\x01\x01\x01\x01\x01\x01\x01\x01\x02\x02\x03\x03\x03\x03\x04\x04\x03\x01")},
        {519, "!!DELETED FIELD!!"},
        {521, "\nCannot complete external lookup."},
        {523, "9#$@\\!"},
    };
    for (uint16_t id = 0; id < 1000; ++id) {
        std::string text;
        auto it = expected.find(id);
        // Checks both directions at once: a listed string that is missing and an unlisted one that
        // turns up both fail.
        EXPECT_EQ(library->FindString(-1, id, text), it != expected.end()) << id;
        if (it != expected.end()) {
            EXPECT_EQ(text, it->second) << id;
        }
    }
}

// Strings 501 and 502 run in parallel and together give each consonant its group letter. The test
// rebuilds that mapping and compares it with the Soundex groups.
TEST_F(EngRes, SoundAlikeGroups)
{
    std::string groups, consonants;
    ASSERT_TRUE(library->FindString(-1, 501, groups));
    ASSERT_TRUE(library->FindString(-1, 502, consonants));
    // String 502 has one more character, at its start, which belongs to no group. The size check
    // also keeps the index i + 1 below in range.
    ASSERT_EQ(consonants.size(), groups.size() + 1);
    std::map<char, char> group;
    // Shifted by one for the leading character: 'M' is at 16 in string 502, and position 15 of
    // string 501 gives it the group 'N'.
    for (size_t i = 0; i < groups.size(); ++i)
        group[consonants[i + 1]] = groups[i];
    // The whole map is compared, so a vowel or an H, W or Y with a group would fail as well.
    const std::map<char, char> soundex = {{'B', 'B'}, {'F', 'B'}, {'P', 'B'}, {'V', 'B'}, {'C', 'C'}, {'G', 'C'},
                                          {'J', 'C'}, {'K', 'C'}, {'Q', 'C'}, {'S', 'C'}, {'X', 'C'}, {'Z', 'C'},
                                          {'D', 'D'}, {'T', 'D'}, {'L', 'L'}, {'M', 'N'}, {'N', 'N'}, {'R', 'R'}};
    EXPECT_EQ(group, soundex);
}

TEST_F(EngRes, KeywordTable)
{
    std::vector<uint8_t> b = Data(500);
    ASSERT_EQ(b.size(), 976u);
    // Shows the irregular start: ERR is followed by a single 0, while OR has its token 1 and then
    // a 0.
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 11),
              (std::vector<uint8_t>{'E', 'R', 'R', 0, 'O', 'R', 1, 0, 'A', 'N', 'D'}));
    // Walk the entries: a keyword, its token, a 0 byte (ERR's token is its
    // 0). Keywords are capitals, @ and $, none of which is a token's value.
    auto isKeywordChar = [](uint8_t c) { return (c >= 'A' && c <= 'Z') || c == '@' || c == '$'; };
    std::vector<std::pair<std::string, int>> entries;
    size_t at = 0;
    // A zero where a keyword should start marks the beginning of the padding.
    while (at < b.size() && b[at] != 0) {
        size_t end = at;
        // The first byte that can't belong to a keyword is its token. This needs no length or
        // separator, but it works only while no token has the value of a capital, '@' or '$'.
        while (end < b.size() && isKeywordChar(b[end]))
            ++end;
        // Makes sure that the token and the byte after it exist before either is read.
        ASSERT_LT(end + 1, b.size());
        entries.emplace_back(std::string(b.begin() + at, b.begin() + end), b[end]);
        at = end + 1;
        // The entry was added just above, so a size of 1 means ERR, whose only 0 was already taken
        // as its token. The other entries have a separate 0 to step over.
        if (entries.size() > 1) {
            EXPECT_EQ(b[at], 0) << entries.back().first;
            ++at;
        }
    }
    for (size_t i = at; i < b.size(); ++i)
        EXPECT_EQ(b[i], 0);
    std::map<std::string, int> token;
    std::set<int> tokens;
    for (const auto& [keyword, t] : entries) {
        // emplace refuses a key that is already there, which exposes a keyword listed twice.
        EXPECT_TRUE(token.emplace(keyword, t).second) << keyword << " twice";
        tokens.insert(t);
    }
    EXPECT_EQ(entries.size(), 148u);
    // Fewer tokens than keywords, because synonyms share one: @TOTAL and @TOT are both 100.
    EXPECT_EQ(tokens.size(), 99u);
    EXPECT_EQ(entries.front(), (std::pair<std::string, int>{"ERR", 0}));
    EXPECT_EQ(entries.back(), (std::pair<std::string, int>{"@MT$", 226}));
    struct Case {
        const char* keyword;
        int token;
    } cases[] = {{"@TOTAL", 100}, {"@TOT", 100}, {"LOOKUP", 202}, {"LU", 202}, {"@LOOKUP", 139}, {"@", 29},
                 {"@FIELD", 29},  {"@DOW$", 225}, {"STOP", 39},    {"XLR", 159}, {"@XLR", 141},   {"@USERID", 144}};
    for (const auto& c : cases)
        EXPECT_EQ(token[c.keyword], c.token) << c.keyword;
}

TEST_F(EngRes, YesNoMonthAndDayWords)
{
    // The first byte counts the texts, here five, and each has its length in front. Literals are
    // split after some escapes because \x takes in all the hex digits that follow: "\x01" and "1"
    // in one literal would read as \x011. The length 16 leaves out the literal's own closing zero.
    EXPECT_EQ(Data(505), Bytes(std::string("\x05\x03YES\x01" "1\x01T\x01Y\x04TRUE", 16)));
    EXPECT_EQ(Data(506), Bytes(std::string("\x05\x02NO\x01" "0\x01" "F\x01N\x05" "FALSE", 16)));

    std::vector<uint8_t> months = Data(510);
    ASSERT_EQ(months.size(), 144u);
    // The twelve short names come first, then the twelve full ones, so "May" appears twice. The
    // texts take 134 bytes, and PrefixedTexts checks that the other 10 are zero.
    EXPECT_EQ(PrefixedTexts(months, 0, 24),
              (std::vector<std::string>{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
                                        "Dec", "January", "February", "March", "April", "May", "June", "July",
                                        "August", "September", "October", "November", "December"}));
    std::vector<uint8_t> days = Data(511);
    ASSERT_EQ(days.size(), 64u);
    // Seven names with their lengths fill 57 of the 64 bytes; the rest must be zero.
    EXPECT_EQ(PrefixedTexts(days, 0, 7), (std::vector<std::string>{"Sunday", "Monday", "Tuesday", "Wednesday",
                                                                     "Thursday", "Friday", "Saturday"}));
}

TEST_F(EngRes, SmallTables)
{
    std::vector<uint8_t> words;
    for (int v : {144, 129, 196, 197, 192, 193, 228, 229, 224, 225, 80, 65, 196, 192, 228, 224, 229, 225, 226, 226,
                  0, 0, 0, 0}) {
        // Each value becomes a 16-bit word, low byte first, so the 24 values make up an item of 48
        // bytes.
        words.push_back(uint8_t(v));
        words.push_back(uint8_t(v >> 8));
    }
    EXPECT_EQ(Data(512), words);
    EXPECT_EQ(Data(517), (std::vector<uint8_t>{0x58, 2, 0x59, 2, 0x5A, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Data(520), (std::vector<uint8_t>{0, 0x24, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Data(522), (std::vector<uint8_t>{25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    std::vector<uint8_t> names = Data(518);
    ASSERT_EQ(names.size(), 176u);
    // The count comes first; the names after it end with a zero byte instead of having a length in
    // front.
    EXPECT_EQ(names[0], 11);
    std::vector<std::string> found;
    size_t at = 1;
    for (int i = 0; i < 11; ++i) {
        // Reads up to the zero byte, so the next name starts one past it: "Unknown" begins at 1,
        // the name after it at 9.
        found.emplace_back(reinterpret_cast<const char*>(names.data() + at));
        at += found.back().size() + 1;
    }
    EXPECT_EQ(found, (std::vector<std::string>{"Unknown", "United States", "German 4.0", "Swedish 4.0",
                                               "French 4.0", "Dutch 4.0", "Spanish 4.0", "Italian 4.0",
                                               "European 850 standard", "Scandinavian 850 standard",
                                               "European 437 standard"}));
    for (; at < names.size(); ++at)
        EXPECT_EQ(names[at], 0);
}

// Binary search of the vocabulary's index, as the engine looks a word up.
int FindWord(const std::vector<uint8_t>& v, const std::string& word)
{
    // Eight header bytes, then the block of zero-terminated words, then the index. The word at 4
    // is the block's size and the word at 6 the number of entries. An entry has four bytes: the
    // offset of a word within the block and the word's number.
    const size_t block = 8, index = block + Word(v, 4);
    size_t lo = 0, hi = Word(v, 6);
    // The range is half open: hi is never read, and an empty range means that the word is not
    // there.
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        const char* text = reinterpret_cast<const char*>(v.data() + block + Word(v, index + 4 * mid));
        // strcmp compares bytes as unsigned values, so the index must be sorted the same way for
        // the search to work.
        int order = std::strcmp(text, word.c_str());
        if (order == 0)
            return Word(v, index + 4 * mid + 2);
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // Can't be mistaken for a result, because the numbers are unsigned 16-bit words.
    return -1;
}

TEST_F(EngRes, VocabularyByName)
{
    std::vector<uint8_t> v;
    ASSERT_TRUE(library->FindDataByName(400, "NL_GRAMMAR", v));
    ASSERT_EQ(v.size(), 4384u);
    EXPECT_EQ(Word(v, 0), 0);
    EXPECT_EQ(Word(v, 2), 11);
    EXPECT_EQ(Word(v, 4), 2645);
    EXPECT_EQ(Word(v, 6), 430);
    EXPECT_EQ(v[8], 0);
    // The index ends here: 8 + 2645 + 430 * 4 = 4373. The 11 bytes left are padding.
    for (size_t at = 4373; at < v.size(); ++at)
        EXPECT_EQ(v[at], 0);

    EXPECT_EQ(FindWord(v, "HIGHEST"), 323);
    // A word that is not in the vocabulary, to check the way out of the search that finds nothing.
    EXPECT_EQ(FindWord(v, "SOONEST"), -1);
    struct Case {
        const char* word;
        int number;
    } cases[] = {{"B", 0},      {"+", 5},      {"AN", 4},         {"VIS-A-VIS", 176}, {"APR", 275},
                 {"SEPTEMBER", 297}, {"<", 314}, {">=", 317},     {"WEEK", 416},      {"YOU'LL", 429},
                 {",", 85},     {"%", 223},    {"CROSS-TAB", 180}, {"A", 3},          {"YEAR", 417},
                 {"VARIANCE", 20}, {"WEREN'T", 60}, {"BY", 79},   {"HIGHER", 305},    {"LARGER", 306},
                 {"MAX", 328},  {"AT", 409},   {"DATE", 410},     {"ALL", 420},       {"THOU", 428}};
    for (const auto& c : cases)
        EXPECT_EQ(FindWord(v, c.word), c.number) << c.word;

    // Every word of the block is found under its own number, and the index is in byte order.
    const size_t index = 8 + 2645;
    std::string previous;
    std::set<int> numbers;
    for (size_t i = 0; i < 430; ++i) {
        std::string word(reinterpret_cast<const char*>(v.data() + 8 + Word(v, index + 4 * i)));
        int number = Word(v, index + 4 * i + 2);
        // Strictly less, so a duplicate word fails as well as a wrong order. previous starts
        // empty, so the first word must not be empty.
        EXPECT_LT(previous, word);
        // Reads the entry directly and then searches for its word, which proves that the binary
        // search can reach every entry.
        EXPECT_EQ(FindWord(v, word), number);
        numbers.insert(number);
        previous = word;
    }
    // 430 different numbers, none below 0 and the highest 429, can only be 0 to 429 without a gap.
    EXPECT_EQ(numbers.size(), 430u);
    EXPECT_EQ(*numbers.rbegin(), 429);
}

// A collating triple: the class of each character, its case partner and its weight.
struct Triple {
    // caseMap and sortMap are indexed by the character itself. classes is one place off, because
    // its slot 0 stands for the end of input.
    std::vector<uint8_t> classes, caseMap, sortMap;
    int Class(int c) const { return classes[size_t(c) + 1]; }
};

class Collation : public EngRes {
protected:
    Triple Load(int k)
    {
        // Three consecutive ids per triple: k = 1 reads 600, 601 and 602, k = 10 reads 627, 628
        // and 629.
        Triple t{Data(uint16_t(597 + 3 * k)), Data(uint16_t(598 + 3 * k)), Data(uint16_t(599 + 3 * k))};
        EXPECT_EQ(t.classes.size(), 272u) << k;
        EXPECT_EQ(t.caseMap.size(), 256u) << k;
        EXPECT_EQ(t.sortMap.size(), 256u) << k;
        // The size check above doesn't stop the function, so this one keeps the reads inside a
        // table of the wrong size. After slot 0 and the 256 characters, 15 padding bytes remain.
        if (t.classes.size() == 272) {
            EXPECT_EQ(t.classes[0], 0) << "the end of input has no class";
            for (size_t i = 257; i < 272; ++i)
                EXPECT_EQ(t.classes[i], 0);
        }
        return t;
    }
};

std::set<int> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    std::set<int> at;
    // Only the common length is compared; a difference in size is left to the checks in Load. For
    // classes the result holds table positions, which are one higher than the characters.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            at.insert(int(i));
    return at;
}

TEST_F(Collation, FirstTripleOfCodePage437)
{
    Triple t = Load(1);
    ASSERT_EQ(t.classes.size(), 272u);
    // The values are sums of bits, and the cases sit on both sides of a border. 'A' and 'F' have
    // 129 but 'G' has 1, and 'f' has 130 but 'z' has 2, so 128 sets the hex digits apart from
    // other letters. 0xE1 has 3, the bits of both 'A' and 'a' at once.
    struct ClassCase {
        int c, bits;
    } classes[] = {{0, 32},    {'\t', 40}, {'\r', 40}, {0x0E, 32}, {' ', 72},   {'!', 16},  {'0', 132},
                   {'A', 129}, {'F', 129}, {'G', 1},   {'z', 2},   {'f', 130},  {'~', 16},  {0x7F, 32},
                   {0x80, 1},  {0x90, 1},  {0xA5, 1},  {0x81, 2},  {0xA7, 2},   {0xE1, 3},  {0x9B, 0},
                   {0xB3, 0},  {0xA8, 0},  {0xFF, 0}};
    for (const auto& c : classes)
        EXPECT_EQ(t.Class(c.c), c.bits) << std::hex << c.c;

    // A partner need not point back: 0x80 and 0x87 name each other, but 0x98 leads to the plain
    // 'Y'. Weights are separate from partners: 0x90 is its own partner, yet sorts as 'E'.
    struct MapCase {
        int c, caseOf, weight;
    } maps[] = {
        {'a', 'A', 'A'},   {'Z', 'z', 'Z'},   {0x87, 0x80, 'C'}, {0x80, 0x87, 'C'}, {0x82, 'E', 'E'},
        {0x90, 0x90, 'E'}, {0x98, 'Y', 'Y'},  {0xA4, 0xA5, 'N'}, {0x91, 0x92, '['}, {0x8F, 0x86, ']'},
        {0xE1, 0xE1, 'S'}, {0xA6, 0xA6, 'O'}, {0xA9, 0xA9, 'A'}, {0xAA, 0xAA, 'A'}, {0xAC, 0xAC, 'N'},
        {0xAE, 0xAE, '"'}, {0x9E, 0x9E, 0x9C}, {0x9F, 0x9F, 0x9C}, {0x9D, 0x9D, 0x9B}, {'[', '[', '['},
        {'5', '5', '5'},   {0xB3, 0xB3, 0xB3},
    };
    for (const auto& m : maps) {
        EXPECT_EQ(t.caseMap[m.c], m.caseOf) << std::hex << m.c;
        EXPECT_EQ(t.sortMap[m.c], m.weight) << std::hex << m.c;
    }
}

TEST_F(Collation, TriplesThatDifferFromTheFirst)
{
    Triple first = Load(1);
    // These triples repeat the first one completely, so a change to the first must be made in them
    // too.
    for (int k : {2, 6, 7}) {
        Triple t = Load(k);
        EXPECT_EQ(t.classes, first.classes) << k;
        EXPECT_EQ(t.caseMap, first.caseMap) << k;
        EXPECT_EQ(t.sortMap, first.sortMap) << k;
    }
    Triple t3 = Load(3);
    // The + 1 turns the character into its position in classes, where slot 0 is the end of input.
    EXPECT_EQ(Differences(t3.classes, first.classes), (std::set<int>{0xE1 + 1}));
    EXPECT_EQ(t3.Class(0xE1), 0);
    EXPECT_EQ(Differences(t3.caseMap, first.caseMap), (std::set<int>{0x81, 0x84, 0x86, 0x87, 0x90, 0x94}));
    // The partners of 0x80 to 0x87 in one string: 0x80 goes to 0x87, 0x81 to 'U', and so on up to
    // 0x87, which goes to 'C'.
    EXPECT_EQ(std::string(t3.caseMap.begin() + 0x80, t3.caseMap.begin() + 0x88), "\x87UEAAAAC");
    EXPECT_EQ(t3.caseMap[0x90], 0x82);
    EXPECT_EQ(t3.caseMap[0x94], 'O');
    EXPECT_EQ(Differences(t3.sortMap, first.sortMap), (std::set<int>{0x86, 0x8F, 0x91, 0x92}));
    EXPECT_EQ(t3.sortMap[0x91], 'A');

    Triple t4 = Load(4);
    EXPECT_EQ(t4.classes, first.classes);
    EXPECT_EQ(Differences(t4.caseMap, first.caseMap), (std::set<int>{0x82}));
    // The one difference from the first triple: 0x82 leads to 0x90 here, and to the plain 'E'
    // there.
    EXPECT_EQ(t4.caseMap[0x82], 0x90);
    EXPECT_EQ(t4.sortMap, first.sortMap);

    Triple t5 = Load(5);
    EXPECT_EQ(t5.classes, first.classes);
    EXPECT_EQ(t5.caseMap, first.caseMap);
    // The set lists every changed weight, so no other character may differ from the first triple.
    EXPECT_EQ(Differences(t5.sortMap, first.sortMap),
              (std::set<int>{0x84, 0x86, 0x8E, 0x8F, 0x91, 0x92, 0x94, 0x99, '[', '\\', ']', 0xAA}));
    struct Case {
        // '[', '\' and ']' take the codes of '{', '|' and '}' as weights, which leaves '[' and ']'
        // to the letters 0x86, 0x8F, 0x84 and 0x92. 'Z' is here as a weight that stays the same.
        int c, weight;
    } weights[] = {{0x86, '['}, {0x8F, '['}, {0x84, ']'}, {0x92, ']'}, {0x94, '^'}, {0x99, '^'},
                   {'[', '{'},  {'\\', '|'}, {']', '}'},  {0xAA, 0xAA}, {'Z', 'Z'}};
    for (const auto& w : weights)
        EXPECT_EQ(t5.sortMap[w.c], w.weight) << std::hex << w.c;
}

// Checks shared by the three complete orders: control characters and the
// blank keep their codes, the digits follow the symbols at 0x4F, letters
// follow the digits with the case partners sharing a weight, and the
// box-drawing characters come after all letters.
void CheckCompleteOrder(const Triple& t, const char* name)
{
    for (int c = 0; c <= 0x20; ++c)
        EXPECT_EQ(t.sortMap[c], c) << name << " " << c;
    // The digits take 0x4F to 0x58, so 'A' at 0x59 follows with no gap.
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(t.sortMap['0' + d], 0x4F + d) << name;
    EXPECT_EQ(t.sortMap['A'], 0x59) << name;
    // Only the symbols among the printable ASCII characters count here; letters and digits are
    // skipped because they lie at 0x4F or above.
    for (int c = '!'; c <= '~'; ++c) {
        if (!std::isalnum(c)) {
            EXPECT_LT(t.sortMap[c], 0x4F) << name << " " << char(c);
        }
    }
    for (int c = 0; c < 256; ++c) {
        int partner = t.caseMap[c];
        // Only partners that name each other must share a weight. A one-way partner, such as 'Y'
        // for 0x98, may sort elsewhere.
        if (partner != c && t.caseMap[partner] == c) {
            EXPECT_EQ(t.sortMap[c], t.sortMap[partner]) << name << " " << std::hex << c;
        }
    }
    // Samples from the upper half of the page, each of which must sort after 'Z'.
    for (int c : {0xB0, 0xC4, 0xDB, 0xFE})
        EXPECT_GT(t.sortMap[c], t.sortMap['Z']) << name << " " << std::hex << c;
}

TEST_F(Collation, CompleteOrdersOfTheStandardSequences)
{
    Triple european850 = Load(8), nordic850 = Load(9), european437 = Load(10);
    CheckCompleteOrder(european850, "European 850");
    CheckCompleteOrder(nordic850, "Scandinavian 850");
    CheckCompleteOrder(european437, "European 437");

    // Code page 850 classes and partners; the 437 sequence uses those of triple 1.
    EXPECT_EQ(european850.Class(0xB5), 1);  // Á
    EXPECT_EQ(european850.Class(0xEC), 2);  // ý
    EXPECT_EQ(european850.Class(0xB3), 0);  // │
    EXPECT_EQ(european850.caseMap[0xA0], 0xB5);
    EXPECT_EQ(european850.caseMap[0xE7], 0xE8);
    EXPECT_EQ(european850.caseMap[0x98], 'Y');
    // The two 850 sequences share classes and partners, so only their sort maps set them apart.
    EXPECT_EQ(nordic850.classes, european850.classes);
    EXPECT_EQ(nordic850.caseMap, european850.caseMap);
    Triple first = Load(1);
    EXPECT_EQ(european437.classes, first.classes);
    EXPECT_EQ(european437.caseMap, first.caseMap);

    auto before = [](const Triple& t, std::initializer_list<int> chars) {
        std::vector<int> order(chars);
        // Neighbours are compared strictly, which orders the whole chain; two equal weights fail.
        // Characters meant to tie need a check of their own.
        for (size_t i = 1; i < order.size(); ++i)
            EXPECT_LT(t.sortMap[order[i - 1]], t.sortMap[order[i]]) << std::hex << order[i - 1] << " " << order[i];
    };
    // European 850: accented forms right after their base letter.
    before(european850, {'A', 0xB5, 0x84, 0x86, 0x91, 'B'});
    before(european850, {'O', 0x94, 0x9B, 'P'});
    before(european850, {'T', 0xE7, 'U'});
    // Scandinavian 850: þ æ ø å ä ö after Z, in that order.
    before(nordic850, {'A', 0xB5, 'B'});
    // The closing 0xB0 is a box-drawing character: the letters placed after 'Z' must still come
    // before it.
    before(nordic850, {'Z', 0xE7, 0x91, 0x9B, 0x86, 0x84, 0x94, 0xB0});
    // With equal weights, the chain from 'Z' above holds for 'z' as well.
    EXPECT_EQ(nordic850.sortMap['z'], nordic850.sortMap['Z']);
    // European 437: Greek letters beside the Latin ones they resemble.
    before(european437, {'A', 0xA0, 0xE0, 'B'});
    before(european437, {'S', 0xE1, 0xE4, 'T'});
    // A tie, which before would reject; through it 0xE5 also falls between 'S' and 'T'.
    EXPECT_EQ(european437.sortMap[0xE4], european437.sortMap[0xE5]);
    before(european437, {'O', 0xE9, 0xEA, 'P'});
}

}  // namespace
