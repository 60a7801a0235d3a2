/*
 * Drives cInputTemplate, which shapes typed text by a mask, against an in-memory module that
 * supplies the template characters. Most tests get a ready input from Make, feed it key codes or
 * whole texts, and compare the entered text, the display, the entry index and the caret. The
 * larger tests are tables with one case per row, and a message or trace names the row that fails.
 * A mask is set before Reformat, and keys or texts follow, since the results depend on the state
 * Reformat leaves behind.
 */
#include "engine/InputTemplate.h"

#include "engine/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using T = cInputTemplate;

// Keys as the mask control sends them: characters as they are, commands by
// name.
std::vector<uint16_t> Keys(const std::string& typed)
{
    std::vector<uint16_t> keys;
    // The cast to uint8_t keeps a character above 127 from being sign-extended. With a signed
    // char, 0xE9 would otherwise become 0xFFE9 and land among the command codes, which lie in the
    // same high range as the 0x8009 used below.
    for (const char c : typed)
        keys.push_back(uint8_t(c));
    return keys;
}

// Supplies a module whose single string holds the template characters. The place of a character in
// that string decides its class: here 9 and # are class 1, $ is class 2, @ is class 3 and the
// backslash is class 4, the escape.
class InputTemplates : public testing::Test {
protected:
    InputTemplates() { module.AddString(inputtemplate::kCharsGroup, inputtemplate::kCharsNumber, "9#$@\\"); }

    // Reformat leaves the new input at entry index 0, in insert mode and with the error flag
    // clear, so each case starts from the same state.
    T Make(const std::string& mask)
    {
        T input(&module);
        input.SetTemplate(mask);
        input.Reformat();
        return input;
    }

    cMemoryModule module;
};

// The index counts input positions from 0, the caret counts display columns from 1. After 555 in
// (999) 999-9999 the index is 3, and the caret is 7 because the fourth digit stands behind "(555)
// ". On a full mask the index stays on the last position, 9, with the caret at 14. A character of
// the wrong class is dropped without setting the error flag, while a refused command sets it.
TEST_F(InputTemplates, KeystrokesBuildTheEnteredTextAndTheDisplay)
{
    // A marker for the loop below and not a key: it never reaches HandleKey. It switches the mode
    // for the keys that follow it in the row, so its place in the list matters.
    constexpr uint16_t kOverwrite = 0xFFFF;  // the case types in overwrite mode
    const struct {
        const char* what;
        const char* mask;
        std::vector<uint16_t> keys;
        const char* entered;
        const char* display;
        uint16_t index;
        uint16_t caret;
        bool error;
    } cases[] = {
        {"a telephone number", "(999) 999-9999", Keys("5551234567"), "5551234567", "(555) 123-4567", 9, 14, false},
        {"digits only where digits go", "(999) 999-9999", Keys("55x5a"), "555", "(555)    -    ", 3, 7, false},
        {"a leading blank is ignored", "$$$$", Keys(" ab"), "ab", "ab  ", 2, 3, false},
        {"a blank later is kept", "$$$$", Keys("a b"), "a b", "a b ", 3, 4, false},
        {"letters where letters go", "@@-99", Keys("a1bc12"), "ab12", "ab-12", 3, 5, false},
        {"# takes digits as 9 does", "##", Keys("7x8"), "78", "78", 1, 2, false},
        {"an escaped 9 is a literal and never stops typing", "9\\99", Keys("12"), "12", "192", 1, 3, false},
        {"an escape at the end is itself", "9\\", Keys("4"), "4", "4\\", 0, 1, false},
        {"left at the start is refused", "999", {T::kLeft}, "", "   ", 0, 1, true},
        {"right over empty digits does not move", "999", {T::kRight}, "", "   ", 0, 1, false},
        {"right over empty class 2 pads, refresh strips", "$$$", {T::kRight, T::kRight}, "", "   ", 0, 1, false},
        {"right at the last position is refused", "99", {'1', '2', T::kLeft, T::kRight, T::kRight}, "12", "12", 1, 2,
         true},
        {"left then insert", "9999", {'1', '3', T::kLeft, '2'}, "123", "123 ", 2, 3, false},
        {"insert is cut to the input positions", "999", {'1', '2', '3', T::kFirstPosition, '0'}, "012", "012", 1, 2,
         false},
        {"overwrite replaces", "999", {kOverwrite, '1', '2', '3', T::kFirstPosition, '9'}, "923", "923", 1, 2, false},
        {"backspace", "9999", {'1', '2', '3', T::kBackspace}, "12", "12  ", 2, 3, false},
        {"backspace at the start does nothing", "99", {T::kBackspace}, "", "  ", 0, 1, false},
        {"delete", "9999", {'1', '2', '3', T::kFirstPosition, T::kDelete}, "23", "23  ", 0, 1, false},
        {"clear", "9999", {'1', '2', T::kClear}, "", "    ", 0, 1, false},
        {"clear to end", "9999", {'1', '2', '3', T::kLeft, T::kLeft, T::kClearToEnd}, "1", "1   ", 1, 2, false},
        {"end goes after the last character", "(999) 999", {'1', '2', T::kFirstPosition, T::kEnd}, "12", "(12 )    ",
         2, 4, false},
        {"end stays on a full last position", "99", {'1', '2', T::kFirstPosition, T::kEnd}, "12", "12", 1, 2, false},
        {"an unknown command is refused", "99", {0x8009}, "", "  ", 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        T input = Make(c.mask);
        // Markers and keys are taken strictly in row order, because the commands act on the
        // position that the earlier keys left.
        for (const uint16_t key : c.keys) {
            if (key == kOverwrite)
                input.SetInsertMode(false);
            else
                input.HandleKey(key);
        }
        EXPECT_EQ(input.GetEntered(), c.entered);
        EXPECT_EQ(input.GetDisplay(), c.display);
        EXPECT_EQ(input.GetEntryIndex(), c.index);
        EXPECT_EQ(input.GetCaretColumn(), c.caret);
        EXPECT_EQ(input.HasError(), c.error);
    }
}

// The target is a display column, the result an input position. Literals before the column are not
// counted, and the cursor cannot pass a digit position where nothing is entered, while a class 2
// position is padded with a blank instead. That is why 55 stops at index 2, but ab in $$$$ reaches
// index 3.
TEST_F(InputTemplates, GoToColumnStepsOverWhatTheCursorClassAccepts)
{
    const struct {
        const char* mask;
        const char* entered;
        uint16_t column;
        uint16_t index;
    } cases[] = {
        {"(999) 999-9999", "5551234567", 7, 4},  // four input positions in "(555) 1"
        {"(999) 999-9999", "5551234567", 0, 0},
        {"(999) 999-9999", "5551234567", 40, 9},
        {"(999) 999-9999", "55", 7, 2},  // stops where nothing is entered
        {"$$$$", "ab", 4, 3},            // the blank it pads at the end is kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " " << c.entered << " column " << c.column);
        T input = Make(c.mask);
        for (const uint16_t key : Keys(c.entered))
            input.HandleKey(key);
        // The command code carries no column of its own, so the target has to be set before the
        // key is handled.
        input.SetTargetColumn(c.column);
        input.HandleKey(T::kGoToColumn);
        EXPECT_EQ(input.GetEntryIndex(), c.index);
        // A column past the end, such as 40, ends at the last position and is not an error.
        EXPECT_FALSE(input.HasError());
    }
}

// The mask has four input positions and the text six characters. Shaping it would lose two of
// them, so the display is expected to show the text as it was entered.
TEST_F(InputTemplates, MoreEnteredCharactersThanPositionsShowUnformatted)
{
    T input = Make("99-99");
    input.SetEntered("123456");
    input.HandleKey(T::kFirstPosition);
    EXPECT_EQ(input.GetDisplay(), "123456");
}

// Both calls return 0 on success and 1 when the text does not match, and in the second case the
// output is the text itself. They accept different things: 5551234567 is no display form, so
// extracting gives 1, yet it can be shaped into one, so formatting gives 0.
TEST_F(InputTemplates, ExtractAndFormatTakeWholeTexts)
{
    const struct {
        const char* mask;
        const char* text;
        uint16_t extracted;  // 0: the text is a display form
        const char* extractOut;
        uint16_t formatted;  // 0: the text could be shaped
        const char* formatOut;
    } cases[] = {
        {"9999", "12  ", 0, "12  ", 1, "12  "},  // blanks are entered characters only when taken apart
        {"9999", "1 2 ", 1, "1 2 ", 1, "1 2 "},
        {"9999", "12", 0, "12", 0, "12  "},
        {"9999", "12345", 1, "12345", 1, "12345"},
        {"(999) 999-9999", "(555) 123-4567", 0, "5551234567", 0, "(555) 123-4567"},
        {"(999) 999-9999", "5551234567", 1, "5551234567", 0, "(555) 123-4567"},
        {"(999) 999-9999", "  (555) 123-4567", 0, "5551234567", 0, "(555) 123-4567"},
        {"(999) 999-9999", "(555  123-4567", 1, "(555  123-4567", 0, "(555) 123-4567"},  // a blank for a literal
        {"(999) 999-9999", "(555 123-4567", 1, "(555 123-4567", 1, "(555 123-4567"},
        {"(999) 999-9999", "(555) 123", 0, "555123", 0, "(555) 123-    "},
        {"(999) 999-9999", "(55x) 123-4567", 1, "(55x) 123-4567", 1, "(55x) 123-4567"},
        {"\\9-99", "9-12", 0, "12", 1, "9-12"},  // an escaped literal is never taken from a text
        {"\\9-99", "12", 1, "12", 0, "9-12"},
        {"@@99", "AB12", 0, "AB12", 0, "AB12"},
        {"@@99", "1B12", 1, "1B12", 1, "1B12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " \"" << c.text << '"');
        T input = Make(c.mask);
        // The old content shows that the output is replaced on failure too.
        std::string out = "stale";
        EXPECT_EQ(input.ExtractEntered(out, c.text), c.extracted);
        EXPECT_EQ(out, c.extractOut);
        out = "stale";
        EXPECT_EQ(input.FormatText(out, c.text), c.formatted);
        EXPECT_EQ(out, c.formatOut);
        input.SetEntered(c.text);
        // A text fits when at least one of the two calls accepted it. For 12345 under 9999 both
        // return 1, so Fits is 0.
        EXPECT_EQ(input.Fits(), c.extracted == 0 || c.formatted == 0 ? 1 : 0);
    }
}

// None of the 300 letters suits a digit mask, so the failure path copies the text, cut to its
// first 240 characters.
TEST_F(InputTemplates, AFailedFormatCopiesAtMost240Characters)
{
    T input = Make("99");
    const std::string text(300, 'x');
    std::string out;
    EXPECT_EQ(input.FormatText(out, text), 1);
    EXPECT_EQ(out, text.substr(0, 240));
}

// The steps before Reformat put the state out of order on purpose: a display form held as entered
// text, a set error flag and overwrite mode. The checks after it then show that Reformat puts each
// of these right and also clears the modified flag.
TEST_F(InputTemplates, ReformatTakesTheEnteredCharactersOfADisplayForm)
{
    T input = Make("(999) 999-9999");
    input.SetEntered("(555) 123-4567");
    input.HandleKey(T::kLeft);  // refused: the error flag is set
    input.SetInsertMode(false);
    input.Reformat();
    EXPECT_EQ(input.GetEntered(), "5551234567");
    EXPECT_EQ(input.GetDisplay(), "(555) 123-4567");
    EXPECT_EQ(input.GetEntryIndex(), 0);
    EXPECT_TRUE(input.IsInsertMode());
    EXPECT_FALSE(input.IsModified());
    EXPECT_FALSE(input.HasError());
    // A text that is not a display form stays as it is.
    input.SetEntered("hello");
    input.Reformat();
    EXPECT_EQ(input.GetEntered(), "hello");
}

// An exclamation mark counts as a flag in first place alone, where it is taken off the stored
// template. The second template has it at the end, so the flag set by the first one must be
// cleared again.
TEST_F(InputTemplates, TemplateCharactersAndTheBangFlag)
{
    T input(&module);
    input.SetTemplate("!(999)");
    EXPECT_TRUE(input.HasBangFlag());
    EXPECT_EQ(input.GetTemplate(), "(999)");
    input.SetTemplate("999!");
    EXPECT_FALSE(input.HasBangFlag());
    // A template that is too long is cut. As each remaining 9 is an input position, the last input
    // index is one less than the length kept.
    input.SetTemplate(std::string(100, '9'));
    EXPECT_EQ(input.GetTemplate().size(), T::kMaxTemplate);
    EXPECT_EQ(input.LastInputIndex(), int(T::kMaxTemplate) - 1);

    const struct {
        char character;
        uint16_t charClass;
    } classes[] = {{'9', 1}, {'#', 1}, {'$', 2}, {'@', 3}, {'\\', 4}, {'x', 0}, {'(', 0}, {' ', 0}};
    for (const auto& c : classes)
        EXPECT_EQ(input.CharClass(c.character), c.charClass) << c.character;
    // The test of whole texts compares as it stands.
    EXPECT_EQ(input.ContainsTemplateChar("phone (9)"), 1);
    EXPECT_EQ(input.ContainsTemplateChar("plain text"), 0);
    EXPECT_EQ(input.ContainsTemplateChar(""), 0);
}

// With NXAL~ the mask n~Nn reads as a digit, the escaped literal N and another digit, so typing 12
// shows 1N2. The 9 loses its meaning here and is class 0.
TEST_F(InputTemplates, TheTemplateCharactersComeFromTheResourceLibrary)
{
    cMemoryModule other;
    other.AddString(inputtemplate::kCharsGroup, inputtemplate::kCharsNumber, "NXAL~");
    T input(&other);
    // Template letters are matched in either case.
    input.SetTemplate("n~Nn");
    input.Reformat();
    for (const uint16_t key : Keys("12"))
        input.HandleKey(key);
    EXPECT_EQ(input.GetDisplay(), "1N2");
    EXPECT_EQ(input.CharClass('9'), 0);
    EXPECT_EQ(input.CharClass('l'), 3);

    cMemoryModule empty;
    // A module without the string makes the constructor throw, so no input can exist without its
    // template characters.
    EXPECT_THROW(T{&empty}, cResourceException);
    std::string error;
    auto library = cResourceLibrary::Load("KSWinRes.dll", error);
    // Stops the test when the library did not load, before the constructor is given a null
    // pointer.
    ASSERT_TRUE(library) << error;
    T shipped(library.get());
    EXPECT_EQ(shipped.CharClass('@'), 3);
    EXPECT_EQ(shipped.CharClass('\\'), 4);
}

// The mask is "(99) ", an escaped 9 and a $, so its input positions are at template indexes 1, 2
// and 7. An index past the last one gives the template's length, 8.
TEST_F(InputTemplates, PositionsAndColumns)
{
    T input = Make("(99) \\9$");
    EXPECT_EQ(input.LastInputIndex(), 2);
    EXPECT_EQ(input.TemplateIndex(0), 1u);
    EXPECT_EQ(input.TemplateIndex(2), 7u);
    EXPECT_EQ(input.TemplateIndex(3), 8u);
    EXPECT_EQ(input.DisplayColumn(0), 1);
    EXPECT_EQ(input.DisplayColumn(2), 6);  // the escape pair is one column
    EXPECT_EQ(input.InputPositionsBefore(0), 0);
    EXPECT_EQ(input.InputPositionsBefore(3), 2);
    // A column past the end counts the input positions of the whole mask.
    EXPECT_EQ(input.InputPositionsBefore(99), 3);
    // An empty text gives 0, the same as a text of one character.
    EXPECT_EQ(T::LastIndex(""), 0);
    EXPECT_EQ(T::LastIndex("abc"), 2);
}

}  // namespace
