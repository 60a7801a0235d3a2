/*
 * Feeds small scripts through the whole compiler and checks either the decoded pack or the
 * diagnostics. The success tests compare strings and resources after the pack has been encoded and
 * read back. The error tests are table driven: each case pairs a source with a message, and one
 * parameterised test body serves both the syntax and the semantics list. File names and line
 * numbers are part of the expected messages, so line breaks inside the sources matter. The last
 * test checks that an error in one file does not stop the next from being read.
 */
#include "tools/rescomp/Compiler.h"

#include "tools/rescomp/CompilerTesting.h"

namespace {

// Holds the four fields of a packed string that the tests compare, so an expected list can be
// written as plain braces.
struct cPlain {
    int16_t group;
    uint16_t number;
    bool exact;
    std::string text;
};

std::vector<cPlain> Strings(const cCompiled& c)
{
    std::vector<cPlain> out;
    for (const auto& s : c.pack.strings)
        out.push_back({s.group, s.number, s.exact, s.text});
    return out;
}

// EXPECT_EQ on two vectors compares their elements with this operator. A field added to cPlain
// must be added here too, or differences in it go unnoticed.
bool operator==(const cPlain& a, const cPlain& b)
{
    return a.group == b.group && a.number == b.number && a.exact == b.exact && a.text == b.text;
}

TEST(StringTables, PlainGroupedAndExactStringsFromSeveralFiles)
{
    // In the script a doubled quote inside a string stands for one quote, and the comma after a
    // string's number is optional. The literals are raw, so \n reaches the compiler as two
    // characters and is turned into a line feed there.
    auto compiled = CompileSources({
        {"a.rc", R"(
STRINGTABLE
BEGIN
    1000, "Kestrel"
    106 "Say ""hello"" to %1"
END
STRINGTABLE GROUP 5500
BEGIN
    10, "Message %1 of %2\n"
END)"},
        {"b.rc", R"(
STRINGTABLE GROUP 1020 EXACT BEGIN 10, "Caption" END
STRINGTABLE GROUP 1000 { 30 "Custom label size" }  // shares 1030 with (1020, 10)
)"},
    });
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    // The pack lists strings by group and then number, not in source order: 106 comes before 1000
    // although it is written later, and group 1000 from b.rc comes before 5500 from a.rc. Strings
    // without a GROUP carry group -1. Both (1000, 30) and (1020, 10) add up to 1030, which is
    // accepted here because the second is EXACT; without EXACT the same pair is an error, as a
    // case further down shows.
    std::vector<cPlain> expected = {
        {-1, 106, false, "Say \"hello\" to %1"},
        {-1, 1000, false, "Kestrel"},
        {1000, 30, false, "Custom label size"},
        {1020, 10, true, "Caption"},
        {5500, 10, false, "Message %1 of %2\n"},
    };
    EXPECT_EQ(Strings(compiled), expected);
}

TEST(Resources, NumbersNamesAndTypes)
{
    auto compiled = CompileSource(R"(
#define GRAMMAR_TYPE 400
NL_GRAMMAR GRAMMAR_TYPE BEGIN WORD 0, 11 END
7 MyType PRELOAD DISCARDABLE BEGIN "ab" END
400 300 BEGIN 1 END
12 RCDATA BEGIN 0x1234L END
)");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    const auto& r = compiled.pack.resources;
    // The single byte 0xEE marks a missing resource, which an empty vector could not do since a
    // resource may hold no bytes. None of the expected values equals it.
    auto at = [&](cResourceKey type, cResourceKey name) {
        auto it = r.find({type, name});
        return it == r.end() ? std::vector<uint8_t>{0xEE} : it->second;
    };
    // A resource name that is no number stays a name, while GRAMMAR_TYPE is replaced by its value
    // 400 before the key is built.
    EXPECT_EQ(at(cResourceKey::Number(400), cResourceKey::Name("NL_GRAMMAR")), (std::vector<uint8_t>{0, 0, 11, 0}));
    // Type names are folded to upper case, so MyType is found as MYTYPE. PRELOAD and DISCARDABLE
    // are accepted and add nothing to the data.
    EXPECT_EQ(at(cResourceKey::Name("MYTYPE"), cResourceKey::Number(7)), (std::vector<uint8_t>{'a', 'b'}));
    // The script writes the number first and the type second, but the key holds the type first:
    // "400 300" is resource 400 of type 300.
    EXPECT_EQ(at(cResourceKey::Number(300), cResourceKey::Number(400)), (std::vector<uint8_t>{1, 0}));
    // RCDATA is type 10. The L suffix widens the value to 32 bits, hence the two zero bytes at the
    // end.
    EXPECT_EQ(at(cResourceKey::Number(10), cResourceKey::Number(12)), (std::vector<uint8_t>{0x34, 0x12, 0, 0}));
    // Four statements must give four entries, so a stray or doubly filed resource fails here even
    // though the lookups above succeed.
    EXPECT_EQ(r.size(), 4u);
}

// Each source fails with exactly this message (among possibly others).
struct cErrorCase {
    const char* source;
    const char* message;
};

// Names the test case after the message it expects.
void PrintTo(const cErrorCase& c, std::ostream* out)
{
    *out << c.message;
}

// The fixture adds no state; it exists so that both lists of cases below can share the one test
// body.
class ScriptErrors : public testing::TestWithParam<cErrorCase> {};

TEST_P(ScriptErrors, FailWithFileAndLine)
{
    auto compiled = CompileSource(GetParam().source);
    EXPECT_FALSE(compiled.ok);
    // This is a substring search in the joined messages, so a case may give just the start of a
    // message. "t.rc:2: expected data", for instance, matches although the real text goes on to
    // list the kinds of data.
    EXPECT_NE(compiled.Messages().find(GetParam().message), std::string::npos)
        << "got:\n" << compiled.Messages();
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, ScriptErrors,
    testing::Values(
        cErrorCase{"STRINGTABLE\nBEGIN\n 1, \"open\n", "t.rc:3: unterminated string"},
        cErrorCase{"STRINGTABLE\nBEGIN\n 1, \"a\"\n", "t.rc:4: the block is not closed: END is missing"},
        cErrorCase{"STRINGTABLE\nBEGIN\n 1, 2\nEND", "t.rc:3: expected the string in quotes but found the number 2"},
        cErrorCase{"\n1 RCDATA BEGIN \"\\q\" END", "t.rc:2: unknown escape \\q"},
        cErrorCase{"1 RCDATA BEGIN\n \"\xC3\x28\" END", "t.rc:2: the source is not valid UTF-8"},
        cErrorCase{"1 RCDATA BEGIN\n \"\xE2\x86\x92\" END", "t.rc:2: the character U+2192 has no Windows-1252 code"},
        cErrorCase{"1 RCDATA BEGIN\n 'a' '\xC3\xA9' END", "t.rc:2: a non-ASCII character has no code"},
        cErrorCase{"1 RCDATA BEGIN\n UNKNOWN_NAME END", "t.rc:2: expected data"},
        cErrorCase{"1 RCDATA BEGIN\n WORD 1 + WHAT END", "t.rc:2: unknown name 'WHAT'"},
        cErrorCase{"/* open\n comment", "t.rc:1: unterminated comment"},
        cErrorCase{"\n#define MAX(a, b) a\n", "t.rc:2: macros with parameters are not supported"},
        cErrorCase{"\n#if 1\n", "t.rc:2: unsupported directive #if"},
        cErrorCase{"\n#include \"nowhere.rci\"\n", "t.rc:2: cannot find the included file \"nowhere.rci\""},
        cErrorCase{"1 RCDATA BEGIN\n 3 / (1 - 1) END", "t.rc:2: division by zero"},
        cErrorCase{"0 RCDATA BEGIN END", "t.rc:1: the resource number 0 is out of range (1 to 65535)"},
        cErrorCase{"\n1 5 BEGIN END", "t.rc:2: dialog templates are written as DIALOG statements"},
        cErrorCase{"1 6 BEGIN END", "t.rc:1: type 6 holds the string table"},
        cErrorCase{"1 RCDATA BEGIN 1 @ END", "t.rc:1: unexpected character '@'"},
        cErrorCase{"1 RCDATA BEGIN 0x END", "t.rc:1: a hexadecimal number needs digits after 0x"},
        cErrorCase{"1 RCDATA BEGIN 12ab END", "t.rc:1: unexpected character 'a' in a number"},
        cErrorCase{"STRINGTABEL\nBEGIN 1 \"a\" END", "t.rc:2: expected a resource type after the name STRINGTABEL"}));

// Several cases sit one step past a limit: BYTE 256, red 256, control id 65535, and a NetworkID of
// 32 characters where 31 fit. The sum rule appears twice: 1000 + 30 collides with 1020 + 10, and
// also with the plain string 1030. Field names of DEFAULTS ignore case, so "units" repeats
// "Units". A duplicate is reported at its second place and mostly names the first one as well.
INSTANTIATE_TEST_SUITE_P(
    Semantics, ScriptErrors,
    testing::Values(
        cErrorCase{"STRINGTABLE\nBEGIN\n 1, \"a\"\n 1, \"b\"\nEND",
                   "t.rc:4: string (-1, 1) is defined twice; first at t.rc:3"},
        cErrorCase{"STRINGTABLE GROUP 1000 BEGIN 30 \"a\" END\nSTRINGTABLE GROUP 1020\nBEGIN\n 10 \"b\"\nEND",
                   "t.rc:4: strings (1000, 30) at t.rc:1 and (1020, 10) both add up to 1030"},
        cErrorCase{"STRINGTABLE BEGIN 1030 \"plain\" END\nSTRINGTABLE GROUP 1000 BEGIN 30 \"pair\" END",
                   "t.rc:2: string (1000, 30) adds up to 1030, which is also the plain string at t.rc:1"},
        cErrorCase{"STRINGTABLE BEGIN 1 \"a\" 70000 \"b\" END",
                   "t.rc:1: the string number 70000 is out of range (0 to 65535)"},
        cErrorCase{"STRINGTABLE GROUP 40000 BEGIN END", "t.rc:1: the group 40000 is out of range"},
        cErrorCase{"1 RCDATA BEGIN END\n1 RCDATA BEGIN END",
                   "t.rc:2: resource 1 of type 10 is defined twice; first at t.rc:1"},
        cErrorCase{"1 RCDATA BEGIN 70000 END", "t.rc:1: 70000 does not fit in a word"},
        cErrorCase{"1 RCDATA BEGIN BYTE 256 END", "t.rc:1: a byte 256 is out of range (-128 to 255)"},
        cErrorCase{"\n1 RCDATA SIZE 2 BEGIN \"abc\" END", "t.rc:2: the data takes 3 bytes, more than its SIZE of 2"},
        cErrorCase{"1 TOOLLAYOUT BEGIN\n PLACE 65535, 0, 0, 0, 0\nEND",
                   "t.rc:2: the control id 65535 is out of range (0 to 65534)"},
        cErrorCase{"1 TOOLLAYOUT BEGIN\n PLACE 1, 0, 0, 0, 0\n PLACE 1, 5, 0, 0, 0\nEND",
                   "t.rc:3: control 1 is placed twice"},
        cErrorCase{"1 TOOLLAYOUT BEGIN PLACE 1, 40000, 0, 0, 0 END", "t.rc:1: x 40000 is out of range"},
        cErrorCase{"1 COMMANDMENU BEGIN\n MENUITEM \"x\", 5, KEY Ctrl+Pause\nEND", "t.rc:2: unknown key 'Pause'"},
        cErrorCase{"1 COMMANDMENU BEGIN\n MENUITEM \"x\", 0\nEND", "t.rc:2: the command 0 is out of range"},
        cErrorCase{"1 COMMANDMENU BEGIN\n POPUP \"x\"\n BEGIN\n END\nEND", "t.rc:3: a POPUP needs at least one item"},
        cErrorCase{"1 COMMANDMENU BEGIN MENUITEM \"x\", 5, KEY F25 END", "t.rc:1: unknown key 'F25'"},
        cErrorCase{"1 COMMANDMENU BEGIN MENUITEM \"x\", 5, GROUP 1, GROUP 2 END", "t.rc:1: GROUP is given twice"},
        cErrorCase{"1 DEFAULTS\nBEGIN\n Units 1\nEND", "t.rc:2: the defaults record lacks NetworkID"},
        cErrorCase{"1 DEFAULTS BEGIN\n Colour 1\nEND", "t.rc:2: the defaults record has no field 'Colour'"},
        cErrorCase{"1 DEFAULTS BEGIN\n Units 1\n units 0\nEND", "t.rc:3: Units is given twice"},
        cErrorCase{"1 DEFAULTS BEGIN\n NetworkID \"12345678901234567890123456789012\"\nEND",
                   "t.rc:2: NetworkID holds at most 31 characters"},
        cErrorCase{"1 DEFAULTS BEGIN ShowGrid 70000 END", "t.rc:1: ShowGrid 70000 is out of range"},
        cErrorCase{"1 COLOURLIST BEGIN COLOUR 256, 0, 0 END", "t.rc:1: red 256 is out of range (0 to 255)"},
        cErrorCase{"1 NAMELIST BEGIN NAME \"a\\0b\" END", "t.rc:1: a name cannot hold a NUL"},
        cErrorCase{"1 ACCELERATORS BEGIN\n KEY F9, 5\n KEY F9, 6\nEND", "t.rc:3: the key is given twice"},
        cErrorCase{"1 ACCELERATORS BEGIN KEY Ctrl+F9, 0 END", "t.rc:1: the command 0 is out of range"},
        cErrorCase{"1 ACCELERATORS BEGIN KEY Ctrl+Pause, 5 END", "t.rc:1: unknown key 'Pause'"}));

TEST(ScriptErrorsAcrossFiles, EachFileIsReadDespiteErrorsInAnother)
{
    // The second file is faulty just in combination: its resource 1 repeats the one in a.rc.
    // Finding that requires resource 1 of a.rc to be remembered although a later statement in a.rc
    // fails.
    auto compiled = CompileSources({
        {"a.rc", "1 RCDATA BEGIN \"x\" END\n2 RCDATA BEGIN oops END"},
        {"b.rc", "\n\n1 RCDATA BEGIN END"},
    });
    EXPECT_FALSE(compiled.ok);
    // ASSERT stops the test when the count is wrong, since the next checks index messages[0] and
    // messages[1]. The messages are expected in the order in which the files were added.
    ASSERT_EQ(compiled.messages.size(), 2u) << compiled.Messages();
    EXPECT_NE(compiled.messages[0].find("a.rc:2: expected data"), std::string::npos) << compiled.Messages();
    EXPECT_NE(compiled.messages[1].find("b.rc:3: resource 1 of type 10 is defined twice; first at a.rc:1"),
              std::string::npos)
        << compiled.Messages();
    EXPECT_TRUE(compiled.pack.resources.empty());
}

}  // namespace
