/*
 * Compiles a script for each kind of fixed layout and compares the whole resource, byte by byte,
 * with one built by hand. AppendWords and AppendMenuRecord build the expected bytes independently
 * of the parser, so a change of field order, width or end mark shows up as a difference. Scripts
 * with several statements also show that one block ends where the next begins.
 */
#include "tools/rescomp/Layouts.h"

#include "tools/rescomp/CompilerTesting.h"

#include <cstring>

namespace {

// Repeats the record layout on purpose instead of calling the parser's writer, which would hide an
// error common to both.
void AppendMenuRecord(std::vector<uint8_t>& out, int level, int group, int command, int flags, int key,
                      const std::string& text)
{
    AppendWords(out, {level, group, command, flags, key});
    out.push_back(uint8_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

TEST(CommandMenu, GoldenRecords)
{
    // The raw string is interrupted because it takes no escapes, and the two UTF-8 bytes have to
    // be spelled as such. The lexer turns them into the single byte E9, so the stored length is 4.
    auto compiled = CompileSource(R"(
10000 COMMANDMENU
BEGIN
    POPUP "&File", GROUP 0x2000
    BEGIN
        MENUITEM "&Open...", 0x0101, KEY Ctrl+O
        MENUITEM SEPARATOR
        POPUP "&Recent", 0xFFFF
        BEGIN
            MENUITEM "&1 %1", 0x2020, GROUP 0x2100, KEY Shift+F2
        END
    END
    MENUITEM "&Help", 0x1005, KEY Ctrl+Alt+Shift+Del
    MENUITEM "Caf)"
                                  "\xC3\xA9"  // UTF-8 for e-acute
                                  R"(", 0x2E04, KEY Alt+9
END
)");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    std::vector<uint8_t> expected;
    AppendMenuRecord(expected, 1, 0x2000, 0, 0, 0, "&File");
    AppendMenuRecord(expected, 2, 0x2000, 0x0101, 2, 'O', "&Open...");
    AppendMenuRecord(expected, 2, 0x2000, 0, 0, 0, "");
    AppendMenuRecord(expected, 2, 0x2000, 0xFFFF, 0, 0, "&Recent");
    // The item's own group replaces the inherited 0x2000; Shift is 4 and F2 is 0x71.
    AppendMenuRecord(expected, 3, 0x2100, 0x2020, 4, 0x71, "&1 %1");
    // Back on level 1 the group is 0 again, since a popup's group applies to its own block. Ctrl,
    // Alt and Shift add up to 2 + 1 + 4 = 7.
    AppendMenuRecord(expected, 1, 0, 0x1005, 7, 0x2E, "&Help");
    AppendMenuRecord(expected, 1, 0, 0x2E04, 1, '9', "Caf\xE9");  // Windows-1252
    AppendWords(expected, {0});
    EXPECT_EQ(compiled.Resource(300, 10000), expected);
}

TEST(CommandMenu, EmptyMenuIsJustTheEndWord)
{
    auto compiled = CompileSource("1 COMMANDMENU BEGIN END");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    EXPECT_EQ(compiled.Resource(300, 1), (std::vector<uint8_t>{0, 0}));
}

TEST(ToolLayout, GoldenRecords)
{
    auto compiled = CompileSource(R"(
300 TOOLLAYOUT
BEGIN
    PLACE 18502, 120, 3, 140, 0, SELECTED
    PLACE 12801, -4, 2, 25, -1, DISABLED, SELECTED
END
100 TOOLLAYOUT BEGIN END
)");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    std::vector<uint8_t> expected;
    // The second record has both flags, 1 | 2 = 3, although the script names DISABLED first.
    AppendWords(expected, {18502, 1, 120, 3, 140, 0, 12801, 3, -4, 2, 25, -1, 0xFFFF});
    EXPECT_EQ(compiled.Resource(600, 300), expected);
    EXPECT_EQ(compiled.Resource(600, 100), (std::vector<uint8_t>{0xFF, 0xFF}));
}

TEST(Defaults, GoldenRecordAtTheFieldOffsets)
{
    // The order differs from the record's, and nearly every word has its own value, so a field
    // placed by position instead of by name would be noticed. The doubled backslash is the
    // script's escape for one.
    auto compiled = CompileSource(R"(
100 DEFAULTS
BEGIN
    ShowRulers        1
    NetworkID         "NODE7"
    MaximizeOnStartup 2
    ShowStatusBar     3
    FieldSortOrder    4
    Units             5
    DOSAccelerators   -1
    DefaultFont       "Arial,10,0"
    DefaultPath       "C:\\KESTREL"
    DefaultUserID     "Ann"
    DefaultPassword   "1234567890123456789012345678901"
    DivisionsPerUnit  8
    SnapToGrid        9
    SnapToFontHeight  10
    ShowGrid          0x0B0C
END
)");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    std::vector<uint8_t> expected(628, 0);
    // Copies without the NUL, which the zero-filled vector already supplies.
    auto text = [&](size_t at, const char* s) { std::memcpy(expected.data() + at, s, std::strlen(s)); };
    // Low byte first; -1 becomes FF FF.
    auto word = [&](size_t at, int v) {
        expected[at] = uint8_t(v);
        expected[at + 1] = uint8_t(v >> 8);
    };
    text(0, "NODE7");
    word(32, 2);
    word(34, 3);
    word(36, 4);
    word(38, 5);
    word(40, -1);
    text(42, "Arial,10,0");
    text(298, "C:\\KESTREL");
    text(554, "Ann");
    text(586, "1234567890123456789012345678901");  // 31 characters and the NUL fill the field
    word(618, 8);
    word(620, 9);
    word(622, 10);
    word(624, 0x0B0C);
    word(626, 1);
    EXPECT_EQ(compiled.Resource(40000, 100), expected);
}

TEST(Lists, GoldenColourPatternAndNameLists)
{
    auto compiled = CompileSource(R"(
128 COLOURLIST
BEGIN
    COLOUR 255, 0, 128
    COLOUR 1, 2, 3
END
128 PATTERNLIST BEGIN PATTERN 2 PATTERN 0x1234 END
201 NAMELIST BEGIN NAME "Jan" NAME "" NAME "Feb" END
)");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    std::vector<uint8_t> colours;
    // Starts with the count 2; each component then has its byte in both halves, so 1 becomes
    // 0x0101.
    AppendWords(colours, {2, 0xFFFF, 0, 0x8080, 0x0101, 0x0202, 0x0303});
    EXPECT_EQ(compiled.Resource(1024, 128), colours);
    std::vector<uint8_t> patterns;
    AppendWords(patterns, {2, 2, 0x1234});
    EXPECT_EQ(compiled.Resource(1025, 128), patterns);
    // The count takes four bytes here, and the empty second name is the lone 0 between "Jan" and
    // "Feb".
    EXPECT_EQ(compiled.Resource(ResourceType::kNameList, 201),
              (std::vector<uint8_t>{3, 0, 0, 0, 'J', 'a', 'n', 0, 0, 'F', 'e', 'b', 0}));
}

TEST(Accelerators, GoldenTable)
{
    auto compiled = CompileSource(R"(
120 ACCELERATORS
BEGIN
    KEY F9, 0x290B
    KEY Ctrl+Home, 0x290D
    KEY Shift+F9, 0x290C
END
)");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    std::vector<uint8_t> expected;
    // The keys stay in script order and are not sorted. F9 is 0x70 + 9 - 1 = 0x78.
    AppendWords(expected, {3, 0, 0x78, 0x290B, 2, 0x24, 0x290D, 4, 0x78, 0x290C});
    EXPECT_EQ(compiled.Resource(ResourceType::kAccelerators, 120), expected);
}

}  // namespace
