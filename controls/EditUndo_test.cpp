// The field edit undo over a plain text buffer: typing groups and what
// closes them, the backspace rule before a step's start, Delete, replacing,
// whole-text steps, validated text, and a failed undo.
#include "controls/EditUndo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A text with a selection, edited as an edit window edits.
class TextBuffer : public cEditUndoOwner {
public:
    std::string text;
    // Byte offsets into the text with start no greater than end; when they are equal they stand
    // for the caret.
    int32_t start = 0, end = 0;
    bool validated = false;
    bool deletePending = false;
    // Makes the next ReplaceSelectionForUndo throw once, before the text has changed.
    bool failNextReplace = false;

    void GetSelectionRange(int32_t& s, int32_t& e) const override
    {
        s = start;
        e = end;
    }
    cString GetSelectedText() const override { return cString(text.substr(size_t(start), size_t(end - start))); }
    void ReplaceSelectionForUndo(const char* replacement) override
    {
        // The flag drops before the throw, so one setting fails a single replacement and later
        // ones work again.
        if (failNextReplace) {
            failNextReplace = false;
            throw std::runtime_error("no room");
        }
        Replace(replacement);
    }
    void SelectClosingGroup(int32_t s, int32_t e) override
    {
        // The buffer holds no record and so cannot close a group itself; it only logs that it was
        // asked to, and a test can then tell whether an undo touched the selection.
        closes.push_back(s);
        Select(s, e);
    }
    cString GetWholeText() const override { return cString(text); }
    void SetWholeText(const char* whole) override
    {
        text = whole;
        // The caret goes behind the new text, so no old offset is left pointing past a shorter
        // one.
        Select(int32_t(text.size()), int32_t(text.size()));
    }
    bool IsTextValidated() const override { return validated; }
    bool IsDeletePending() const override { return deletePending; }
    void ClearDeletePending() override { deletePending = false; }

    void Select(int32_t s, int32_t e)
    {
        // Only the upper end is held to the text: the range 0 to 0x7FFF of a whole-text step
        // becomes 0 to 5 on "after". Negative positions are not caught, so callers must not pass
        // them.
        const auto clamp = [this](int32_t p) { return std::min<int32_t>(p, int32_t(text.size())); };
        start = clamp(s);
        end = clamp(e);
    }
    void Replace(const std::string& replacement)
    {
        text.replace(size_t(start), size_t(end - start), replacement);
        // The caret ends behind what was put in: replacing 6 to 11 of "hello world" with "x" gives
        // "hello x" and a caret at 7.
        start = end = start + int32_t(replacement.size());
    }
    // As the edit window erases: a line break's CR LF goes as one.
    void Erase()
    {
        // Without a selection the start moves back over what is to go, and Replace then removes
        // that range. In "ab\r\ncd" with the caret at 4, start becomes 2 and both characters of
        // the break go. At position 0 the range stays empty and nothing changes.
        if (start == end && start > 0)
            start -= start >= 2 && text.compare(size_t(start - 2), 2, "\r\n") == 0 ? 2 : 1;
        Replace("");
    }

    std::vector<int32_t> closes;
};

// One user action on the buffer, with the undo's guards around it as the
// control puts them.
struct Action {
    enum Kind { Type, Backspace, Delete, Select, Paste, CloseGroup, Undo } kind;
    std::string text;  // typed or pasted
    int32_t from = 0, to = 0;
};

Action Typed(const char* text) { return {Action::Type, text}; }
// The repeat count travels in the action's from field, which Perform reads as the number of
// backspaces.
Action Back(int times = 1) { return {Action::Backspace, "", times}; }
Action Del() { return {Action::Delete, ""}; }
Action Sel(int32_t from, int32_t to) { return {Action::Select, "", from, to}; }
Action Pasted(const char* text) { return {Action::Paste, text}; }
Action Arrow() { return {Action::CloseGroup, ""}; }
Action UndoIt() { return {Action::Undo, ""}; }

void Perform(TextBuffer& buffer, cEditUndoRecord& record, const Action& action)
{
    switch (action.kind) {
    case Action::Type:
        for (char c : action.text) {
            // The guard lives for one character: it is built before the buffer changes and
            // destroyed after, as it would be around a single key stroke. Joining the characters
            // into one step is left to the record.
            cEditTypingGuard step(record, uint8_t(c));
            buffer.Replace(std::string(1, c));
        }
        break;
    case Action::Backspace:
        for (int i = 0; i < action.from; ++i) {
            // Character 8 is the backspace. The guard is built while the character to be erased is
            // still in the text.
            cEditTypingGuard step(record, 8);
            buffer.Erase();
        }
        break;
    case Action::Delete:
        // The control moves past the character (a CR LF) and erases it as a
        // backspace.
        if (buffer.start == buffer.end) {
            const int32_t step = buffer.text.compare(size_t(buffer.start), 2, "\r\n") == 0 ? 2 : 1;
            buffer.Select(buffer.start + step, buffer.start + step);
        }
        // The flag is set before the guard is built and dropped only after the inner block has
        // destroyed it, so the guard's constructor and destructor both run within the Delete.
        buffer.deletePending = true;
        {
            cEditTypingGuard step(record, 8);
            buffer.Erase();
        }
        buffer.deletePending = false;
        break;
    case Action::Select:
        // A selection made by the user ends the typing group; left open, the next character would
        // join a step whose range lies elsewhere.
        record.CloseGroup();
        buffer.Select(action.from, action.to);
        break;
    case Action::Paste: {
        cEditPasteGuard step(record);
        buffer.Replace(action.text);
        break;
    }
    case Action::CloseGroup:
        record.CloseGroup();
        break;
    case Action::Undo:
        record.Undo();
        break;
    }
}

// The name becomes part of the test's name, so it must be unique and hold only characters that
// GoogleTest accepts there.
struct UndoCase {
    const char* name;
    std::string text;
    int32_t caret;
    std::vector<Action> actions;
    std::string expected;
};

class UndoSteps : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoSteps, EndInTheExpectedText)
{
    const UndoCase& c = GetParam();
    TextBuffer buffer;
    buffer.text = c.text;
    buffer.Select(c.caret, c.caret);
    // The record keeps a reference to the buffer, so it is declared after it and destroyed before
    // it.
    cEditUndoRecord record(buffer);
    for (const Action& action : c.actions)
        Perform(buffer, record, action);
    EXPECT_EQ(buffer.text, c.expected);
}

// Each row starts with the caret at the given offset. In the row that types "cd" after "ab" and
// backspaces three times, the text goes from "abcd" to "a"; the last backspace took a character
// older than the step, and undo must give back "ab", not "a".
INSTANTIATE_TEST_SUITE_P(
    Groups, UndoSteps,
    testing::Values(
        UndoCase{"ThreeTypedCharactersUndoAsOne", "", 0, {Typed("abc"), UndoIt()}, ""},
        UndoCase{"ASecondUndoPutsThemBack", "", 0, {Typed("abc"), UndoIt(), UndoIt()}, "abc"},
        UndoCase{"TypingOverASelectionUndoesToTheSelection", "hello world", 0,
                 {Sel(6, 11), Typed("x"), UndoIt()}, "hello world"},
        UndoCase{"BackspacingPastTheStepsStartGivesTheCharactersBack", "hello", 5,
                 {Back(2), UndoIt()}, "hello"},
        UndoCase{"BackspacingTypedCharactersLeavesTheStepsOwn", "ab", 2, {Typed("cd"), Back(3), UndoIt()}, "ab"},
        UndoCase{"AnArrowClosesTheGroupSoUndoTakesOnlyTheLastRun", "", 0,
                 {Typed("ab"), Arrow(), Typed("cd"), UndoIt()}, "ab"},
        UndoCase{"AfterAnUndoTypingStartsANewStep", "", 0, {Typed("ab"), UndoIt(), Typed("x"), UndoIt()}, ""},
        UndoCase{"DeletesGiveTheirCharactersBackInOrder", "abcdef", 1, {Del(), Del(), UndoIt()}, "abcdef"},
        UndoCase{"DeletingALineBreakGivesItBackWhole", "ab\r\ncd", 2, {Del(), Del(), UndoIt()}, "ab\r\ncd"},
        UndoCase{"DeleteOverASelectionUndoesToIt", "abcdef", 0, {Sel(1, 4), Del(), UndoIt()}, "abcdef"},
        UndoCase{"BackspaceAtTheStartChangesNothing", "ab", 0, {Back(), UndoIt()}, "ab"},
        UndoCase{"ALineBreakErasedComesBackWhole", "ab\r\ncd", 4, {Back(), UndoIt()}, "ab\r\ncd"},
        UndoCase{"APasteIsAStepOfItsOwn", "ab", 2, {Typed("c"), Pasted("XY"), UndoIt()}, "abc"},
        UndoCase{"APasteOverASelectionUndoesToIt", "hello", 0, {Sel(1, 4), Pasted("XY"), UndoIt()}, "hello"}),
    [](const testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

TEST(EditUndo, NothingRecordedMeansNothingToUndo)
{
    TextBuffer buffer;
    buffer.text = "abc";
    cEditUndoRecord record(buffer);
    EXPECT_FALSE(record.CanUndo());
    record.Undo();
    EXPECT_EQ(buffer.text, "abc");
    // No logged selection shows that the undo returned before it touched the buffer at all.
    EXPECT_TRUE(buffer.closes.empty());
}

TEST(EditUndo, AnUndoEndsWithTheRangeSelectedAndTheGroupClosed)
{
    TextBuffer buffer;
    cEditUndoRecord record(buffer);
    Perform(buffer, record, Typed("abc"));
    EXPECT_FALSE(record.IsGroupClosed());
    record.Undo();
    EXPECT_TRUE(record.IsGroupClosed());
    // The first undo empties the text and the second puts "abc" back, so the range left selected
    // is 0 to 3.
    record.Undo();
    EXPECT_EQ(buffer.start, 0);
    EXPECT_EQ(buffer.end, 3);
}

TEST(EditUndo, AWholeTextStepPutsTheWholeTextBack)
{
    TextBuffer buffer;
    buffer.text = "before";
    cEditUndoRecord record(buffer);
    {
        cEditWholeTextGuard step(record);
        buffer.SetWholeText("after");
    }
    // The step covers the whole text, so undoing swaps "before" and "after" although their lengths
    // differ, and undoing again swaps them back.
    record.Undo();
    EXPECT_EQ(buffer.text, "before");
    record.Undo();
    EXPECT_EQ(buffer.text, "after");
}

TEST(EditUndo, ValidatedTextKeepsTheWholeTextTheControlSaved)
{
    TextBuffer buffer;
    buffer.text = "(555) 1";
    buffer.validated = true;
    cEditUndoRecord record(buffer);
    // The save must come before the change: for validated text the guard below keeps no text, so
    // this is the only copy of "(555) 1".
    record.SaveWholeText();
    {
        cEditTypingGuard step(record, '2');
        buffer.SetWholeText("(555) 12");
    }
    EXPECT_EQ(record.GetSavedText(), "(555) 1") << "the guard only marks the step";
    record.Undo();
    EXPECT_EQ(buffer.text, "(555) 1");
    record.Undo();
    EXPECT_EQ(buffer.text, "(555) 12");
}

// A failed swap leaves a string to work with and nothing to undo, so a
// second undo does nothing instead of working on a lost text.
TEST(EditUndo, AFailedUndoLeavesNothingToUndo)
{
    TextBuffer buffer;
    cEditUndoRecord record(buffer);
    Perform(buffer, record, Typed("abc"));
    buffer.failNextReplace = true;
    // The exception reaches the caller, yet the record must already be in order by then. The
    // buffer threw before changing anything, so "abc" is still there at the end.
    EXPECT_THROW(record.Undo(), std::runtime_error);
    EXPECT_FALSE(record.CanUndo());
    EXPECT_FALSE(record.IsUndoRunning());
    EXPECT_TRUE(record.GetSavedText().IsEmpty());
    record.Undo();
    EXPECT_EQ(buffer.text, "abc");
}

}  // namespace
