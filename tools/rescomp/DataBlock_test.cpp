/*
 * Checks the bytes that RCDATA blocks produce, and the messages for tables and vocabularies that
 * break a rule. A helper wraps each block body in resource 1, compiles it and answers the bytes
 * read back from the pack. The error tests compile directly instead, since the helper treats a
 * failed compilation as a test failure. Expected bytes are spelt out by hand, with words in
 * little-endian order.
 */
#include "tools/rescomp/DataBlock.h"

#include "tools/rescomp/CompilerTesting.h"


namespace {

// The options go between the type and BEGIN, where SIZE belongs. RCDATA is type 10, hence the
// lookup of (10, 1). A failed compilation is recorded with its messages and answers no bytes.
std::vector<uint8_t> Data(const std::string& body, const std::string& options = "")
{
    auto compiled = CompileSource("1 RCDATA " + options + " BEGIN " + body + " END");
    EXPECT_TRUE(compiled.ok) << compiled.Messages();
    return compiled.ok ? compiled.Resource(10, 1) : std::vector<uint8_t>{};
}

TEST(DataBlocks, ElementsAreWrittenByteForByte)
{
    // One long operand makes the whole expression long, so 2 | 1L takes four bytes. 600 is 0x0258
    // and is written as 0x58, 2. The last case checks precedence and integer division: (2 + 3) * 4
    // - 1 is 19 and 7 / 2 is 3.
    struct Case {
        const char* body;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"\"ab\" \"\\\\\" \"\\n\\x7F\\0\"", {'a', 'b', '\\', '\n', 0x7F, 0}},
        {"1, 0x20, 'A', -1", {1, 0, 0x20, 0, 'A', 0, 0xFF, 0xFF}},
        {"0x10L, 2 | 1L", {0x10, 0, 0, 0, 3, 0, 0, 0}},
        {"BYTE 5, 255, -1 WORD 600, 601 DWORD 0x01020304", {5, 255, 255, 0x58, 2, 0x59, 2, 4, 3, 2, 1}},
        {"\"OR\" BYTE 1, 0, \"AND\" BYTE 2, 0", {'O', 'R', 1, 0, 'A', 'N', 'D', 2, 0}},
        {"CSTRING \"Unknown\", \"US\"", {'U', 'n', 'k', 'n', 'o', 'w', 'n', 0, 'U', 'S', 0}},
        {"PSTRING \"YES\", \"1\", \"\" BYTE 9", {3, 'Y', 'E', 'S', 1, '1', 0, 9}},
        {"WORD (2 + 3) * 4 - 1, ~0 & 0xFF, 7 / 2", {19, 0, 0xFF, 0, 3, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Data(c.body), c.bytes) << c.body;
}

TEST(DataBlocks, SizePadsWithZeros)
{
    EXPECT_EQ(Data("BYTE 0x00, 0x24, 0xF4", "SIZE 6"), (std::vector<uint8_t>{0, 0x24, 0xF4, 0, 0, 0}));
    EXPECT_EQ(Data("BYTE 1, 2", "SIZE 2"), (std::vector<uint8_t>{1, 2}));
}

TEST(DataBlocks, TablesByAssignmentRangeAndSequence)
{
    std::vector<uint8_t> t = Data(R"(
        TABLE 256 IDENTITY
        BEGIN
            'a'..'z' = 'A'..'Z'
            0x80..0x82 = 7
            0x87 = 0x80
        END
        TABLE 8
        BEGIN
            SEQUENCE 10
            BEGIN
                3 ('a' - 96, 5..6) 0..1 7
            END
            3 = 99                   // a later assignment replaces an earlier one
        END)");
    // 256 bytes of the first table and 8 of the second. ASSERT is needed because the loop and the
    // iterators below would run past the end of a shorter result.
    ASSERT_EQ(t.size(), 264u);
    for (int c = 0; c < 256; ++c) {
        // Entries not named in the block keep their own index, so the final branch expects c
        // itself.
        int expected = c >= 'a' && c <= 'z' ? c - 32 : c >= 0x80 && c <= 0x82 ? 7 : c == 0x87 ? 0x80 : c;
        EXPECT_EQ(t[c], expected) << c;
    }
    // The sequence gives entry 3 the value 10, which 99 then replaces, and entry 1 first 11 and
    // then 13. Entries 2 and 4 are not mentioned and stay 0.
    EXPECT_EQ(std::vector<uint8_t>(t.begin() + 256, t.end()), (std::vector<uint8_t>{12, 13, 0, 99, 0, 11, 11, 14}));
}

TEST(DataBlocks, CompleteTableMustGiveEveryEntryOnce)
{
    // Entry 3 gets 1, entries 0 and 2 share 2, and entry 1 gets 3.
    EXPECT_EQ(Data("TABLE 4 COMPLETE BEGIN SEQUENCE 1 BEGIN 3 (0 2) 1 END END"), (std::vector<uint8_t>{2, 3, 2, 1}));

    auto missing = CompileSource("1 RCDATA BEGIN\n TABLE 12 COMPLETE\n BEGIN 0..1 = 0 END\nEND");
    EXPECT_NE(missing.Messages().find("t.rc:3: the COMPLETE table lacks 10 entries: 2, 3, 4, 5, 6, 7, 8, 9, ..."),
              std::string::npos)
        << missing.Messages();
    // Entry 1 is set once by the range and once by the sequence, so the two ways of assigning
    // share one count. The line reported is that of the second.
    auto twice = CompileSource("1 RCDATA BEGIN TABLE 2 COMPLETE BEGIN\n 0..1 = 0\n SEQUENCE 5 BEGIN 1 END END END");
    EXPECT_NE(twice.Messages().find("t.rc:3: entry 1 of the COMPLETE table is given twice"), std::string::npos)
        << twice.Messages();
}

TEST(DataBlocks, TableErrors)
{
    struct Case {
        const char* body;
        const char* message;
    } cases[] = {
        {"TABLE 4 BEGIN\n 4 = 1 END", "t.rc:2: the entry 4 is out of range (0 to 3)"},
        {"TABLE 4 BEGIN\n 3..1 = 1 END", "t.rc:2: the range runs backwards"},
        {"TABLE 4 BEGIN\n 0..3 = 1..3 END", "t.rc:2: the two ranges differ in length"},
        {"TABLE 4 BEGIN\n 0 = 256 END", "t.rc:2: the value 256 is out of range (0 to 255)"},
        {"TABLE 4 BEGIN SEQUENCE 254 BEGIN\n 0..3 END END", "t.rc:2: the value 256 does not fit in a byte"},
        {"TABLE 300 IDENTITY BEGIN END", "t.rc:1: an IDENTITY table has at most 256 entries"},
    };
    for (const auto& c : cases) {
        auto compiled = CompileSource(std::string("1 RCDATA BEGIN ") + c.body + "\nEND");
        EXPECT_NE(compiled.Messages().find(c.message), std::string::npos) << c.body << "\ngot:\n"
                                                                          << compiled.Messages();
    }
}

TEST(DataBlocks, VocabularyBlockAndSortedIndex)
{
    std::vector<uint8_t> v = Data(R"(VOCABULARY BEGIN "B" "AN" "+" "\xC9T\xC9" "A" END)");
    std::vector<uint8_t> expected;
    // The block takes 1 + 2 + 3 + 2 + 4 + 2 = 14 bytes: the leading 0, then each of the five words
    // with its NUL. The words start at offsets 1, 3, 6, 8 and 12, which return in the index below,
    // each followed by the word's number.
    AppendWords(expected, {14, 5});
    for (uint8_t b : std::vector<uint8_t>{0, 'B', 0, 'A', 'N', 0, '+', 0, 0xC9, 'T', 0xC9, 0, 'A', 0})
        expected.push_back(b);
    // '+' < "A" < "AN" < "B" < 0xC9..., bytes compared unsigned
    AppendWords(expected, {6, 2, 12, 4, 3, 1, 1, 0, 8, 3});
    EXPECT_EQ(v, expected);

    auto twice = CompileSource("1 RCDATA BEGIN VOCABULARY BEGIN \"A\"\n \"A\" END END");
    EXPECT_NE(twice.Messages().find("t.rc:2: the word \"A\" is listed twice (as number 0)"), std::string::npos)
        << twice.Messages();
}

}  // namespace
