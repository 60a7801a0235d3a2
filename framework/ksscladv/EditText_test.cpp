// Edit text: typing, deleting, splitting and joining lines, cutting and
// pasting through the storage, the caret after each, storage refusals and
// the read-only switch.
#include "framework/ksscladv/EditText.h"

#include "framework/ksscladv/TextControlFixture.h"
#include "framework/ksscladv/TextSelection.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/win/Constants.h"

#include <functional>
#include <optional>

namespace {

using textfixture::FakeStorage;
using EditTextTest = textfixture::Fixture<cEditText>;

using Edit = std::function<uint16_t(cEditText&)>;

uint16_t Char(cEditText& c, uint16_t character)
{
    return c.HandleChar(character, 1, 0);
}

TEST_F(EditTextTest, EditsChangeTheStorageAndPutTheCaretAfterThem)
{
    struct Case {
        const char* name;
        cTextPosition caret;
        std::optional<std::pair<cTextPosition, cTextPosition>> selection;
        Edit edit;
        const char* after;
        cTextPosition caretAfter;
    };
    const Case cases[] = {
        {"typing", {0, 1}, {}, [](cEditText& c) { return Char(c, 'X'); }, "aXbc|de|fgh|ij", {0, 2}},
        {"typing over a selection", {0, 0}, {{{0, 1}, {2, 1}}}, [](cEditText& c) { return Char(c, 'X'); },
         "aXgh|ij", {0, 2}},
        {"backspace", {1, 2}, {}, [](cEditText& c) { return Char(c, '\b'); }, "abc|d|fgh|ij", {1, 1}},
        {"backspace at a line's start joins it to the line above", {3, 0}, {},
         [](cEditText& c) { return Char(c, '\b'); }, "abc|de|fghij", {2, 3}},
        {"backspace at the start", {0, 0}, {}, [](cEditText& c) { return Char(c, '\b'); }, "abc|de|fgh|ij", {0, 0}},
        {"delete", {0, 1}, {}, [](cEditText& c) { return c.HandleKey(VK_DELETE, 0); }, "ac|de|fgh|ij", {0, 1}},
        {"delete at a line's end joins the next", {1, 2}, {}, [](cEditText& c) { return c.HandleKey(VK_DELETE, 0); },
         "abc|defgh|ij", {1, 2}},
        {"enter splits the line", {2, 1}, {}, [](cEditText& c) { return Char(c, '\r'); }, "abc|de|f|gh|ij", {3, 0}},
        {"clear on one line", {0, 0}, {{{0, 2}, {0, 0}}}, [](cEditText& c) { return c.DoCommand(kCmdTextClear); },
         "c|de|fgh|ij", {0, 0}},
        {"clear across lines", {0, 0}, {{{3, 1}, {0, 2}}}, [](cEditText& c) { return c.DoCommand(kCmdTextClear); },
         "abj", {0, 2}},
        {"cut", {0, 0}, {{{1, 1}, {2, 2}}}, [](cEditText& c) { return c.Cut(); }, "abc|dh|ij", {1, 1}},
        {"paste one line", {1, 1}, {}, [](cEditText& c) {
             cClipboard().PutText("XY");
             return c.Paste();
         },
         "abc|dXYe|fgh|ij", {1, 3}},
        {"paste lines over a selection", {0, 0}, {{{0, 1}, {0, 2}}}, [](cEditText& c) {
             cClipboard().PutText("1\r\n22\r\n333");
             return c.DoCommand(kCmdTextPaste);
         },
         "a1|22|333c|de|fgh|ij", {2, 3}},
    };
    for (const Case& c : cases) {
        FakeStorage& storage = Lines({cString("abc"), cString("de"), cString("fgh"), cString("ij")});
        control->MoveCaretTo(c.caret.line, c.caret.column);
        if (c.selection)
            control->SelectRange(c.selection->first, c.selection->second);
        EXPECT_EQ(c.edit(*control), 1) << c.name;
        EXPECT_EQ(storage.Text(), c.after) << c.name;
        EXPECT_EQ(control->GetCaret(), c.caretAfter) << c.name;
        EXPECT_EQ(control->GetExtent().bottom, storage.LineCount() * control->GetLineHeight()) << c.name;
        EXPECT_EQ(control->GetSelection(), nullptr) << c.name;
    }
    EXPECT_EQ(cClipboard().GetText(), "1\r\n22\r\n333");
}

TEST_F(EditTextTest, CutPutsWhatItTakesOnTheClipboard)
{
    Lines({cString("abc"), cString("de")});
    control->SelectRange({0, 1}, {1, 1});
    EXPECT_EQ(control->DoCommand(kCmdTextCut), 1);
    EXPECT_EQ(cClipboard().GetText(), "bc\r\nd");
}

TEST_F(EditTextTest, TheFirstCharacterMakesTheFirstLine)
{
    FakeStorage& storage = Lines({});
    EXPECT_EQ(Char(*control, 'k'), 1);
    EXPECT_EQ(storage.Text(), "k");
    EXPECT_EQ(control->GetCaret(), (cTextPosition{0, 1}));
}

TEST_F(EditTextTest, ARefusedEditChangesNothingAndLeavesTheCaret)
{
    const std::vector<std::pair<const char*, Edit>> edits = {
        {"typing", [](cEditText& c) { return c.InsertChar('x'); }},
        {"delete", [](cEditText& c) { return c.DeleteForward(); }},
        {"new line", [](cEditText& c) { return c.NewLine(); }},
        {"paste", [](cEditText& c) {
             cClipboard().PutText("x");
             return c.Paste();
         }},
    };
    for (const auto& [name, edit] : edits) {
        FakeStorage& storage = Lines({cString("abc"), cString("de")});
        storage.refuse = true;
        control->MoveCaretTo(0, 1);
        EXPECT_EQ(edit(*control), 0) << name;
        EXPECT_EQ(storage.Text(), "abc|de") << name;
        EXPECT_EQ(control->GetCaret(), (cTextPosition{0, 1})) << name;
    }
    // Without a storage there is nothing to edit.
    control->SetTextStorage(nullptr);
    EXPECT_EQ(control->InsertChar('x'), 0);
    EXPECT_EQ(control->NewLine(), 0);
}

TEST_F(EditTextTest, AReadOnlyTextCopiesButNeitherCutsClearsNorPastes)
{
    FakeStorage& storage = Lines({cString("abc"), cString("de")});
    cClipboard().PutText("pasted");
    control->SetReadOnly(true);
    control->SelectRange({0, 0}, {0, 2});
    textfixture::FakeCommands commands;
    control->UpdateCommands(commands);
    EXPECT_TRUE(commands.IsEnabled(kCmdTextCopy));
    for (uint16_t command : {kCmdTextCut, kCmdTextClear, kCmdTextPaste})
        EXPECT_FALSE(commands.IsEnabled(command)) << command;
    EXPECT_EQ(control->Cut(), 0);
    EXPECT_EQ(control->DeleteSelection(), 0);
    EXPECT_EQ(control->Paste(), 0);
    EXPECT_EQ(Char(*control, 'x'), 0);  // taken as a selectable text takes it: not at all
    EXPECT_EQ(control->HandleKey(VK_DELETE, 0), 0);
    EXPECT_EQ(storage.Text(), "abc|de");
    EXPECT_EQ(control->Copy(), 1);
    EXPECT_EQ(cClipboard().GetText(), "ab");

    control->SetReadOnly(false);
    control->UpdateCommands(commands);
    for (uint16_t command : {kCmdTextCopy, kCmdTextCut, kCmdTextClear, kCmdTextPaste})
        EXPECT_TRUE(commands.IsEnabled(command)) << command;
}

TEST_F(EditTextTest, TabReturnAndEscapeAreLeftToTheDialog)
{
    Lines({cString("abc")});
    EXPECT_EQ(control->HandleKey(VK_TAB, 0), 0);
    EXPECT_EQ(control->HandleKey(VK_RETURN, 0), 0);
    EXPECT_EQ(Char(*control, 0x1B), 0);
    EXPECT_EQ(control->HandleChar('c', 1, kKeyControl), 0);
    EXPECT_TRUE(control->WantsAllKeys());
}

}  // namespace
