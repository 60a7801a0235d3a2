// The field edit control: its growth arithmetic, and typed through the
// keyboard: the single-line Enter, undo of typing groups and Delete, the
// Ctrl letters, Page keys for the owner, the Edit commands and their states,
// the colours, growing and shrinking with the text, and a control built
// from a template.
#include "controls/FieldEditBase.h"

#include "controls/Constants.h"
#include "controls/ControlsTesting.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Handler.h"
#include "platform/ksscl/Pane.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/TemplateItems.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Two layers are checked here. The Growth table calls the static arithmetic with plain numbers and
// needs no window. The FieldEdit tests build a live field inside an owner pane, press keys on it
// and read back the text, the frame, the command states or the counters. Each of them calls Make
// first, because the field pointer is null until then. The last test lets a dialog template create
// the control instead and does not use that pointer.
struct GrowthCase {
    const char* name;
    // Heights in the order in which After takes them. The cases fill them by position, so two
    // swapped values would still compile.
    int32_t text, maximum, visible, minimum;
    bool scrolled;
    cEditGrowth expected;
};

class Growth : public testing::TestWithParam<GrowthCase> {};

TEST_P(Growth, FollowsTheTextBetweenTheAreas)
{
    const GrowthCase& c = GetParam();
    EXPECT_EQ(cEditGrowth::After(c.text, c.maximum, c.visible, c.minimum, c.scrolled), c.expected);
}

// Worked through: text 96 over maximum 80 with 64 visible scrolls and grows by 80 - 64 = 16. Text
// 16 under minimum 32 with 48 visible shrinks only to the minimum, 32 - 48 = -16. In the last case
// text and visible area are both 32, so the scrolling flag comes back as it went in, here true.
INSTANTIATE_TEST_SUITE_P(
    Heights, Growth,
    testing::Values(GrowthCase{"OneMoreLineGrowsByALine", 32, 80, 16, 16, false, {false, 16}},
                    GrowthCase{"PastTheMaximumScrollsAndGrowsToIt", 96, 80, 64, 16, false, {true, 16}},
                    GrowthCase{"PastTheMaximumAtTheMaximumOnlyScrolls", 96, 80, 80, 16, false, {true, 0}},
                    GrowthCase{"BackUnderTheMaximumStopsScrolling", 64, 80, 80, 16, true, {false, -16}},
                    GrowthCase{"ShrinkingStopsAtTheMinimum", 16, 80, 48, 32, false, {false, -16}},
                    GrowthCase{"TheSameHeightChangesNothing", 32, 80, 32, 16, true, {true, 0}}),
    [](const testing::TestParamInfo<GrowthCase>& info) { return info.param.name; });

// A field whose caret reports are counted, in a window that hears Page keys.
class cOwnerPane : public cPane {
public:
    using cPane::cPane;
    // Records the key and reports it as handled, so a test can see which keys the field passed on
    // and in which order.
    uint16_t HandleKey(uint16_t key, uint16_t) override
    {
        keys.push_back(key);
        return 1;
    }
    std::vector<uint16_t> keys;
};

class cReportingField : public cFieldEditBase {
public:
    using cFieldEditBase::cFieldEditBase;
    void OnCaretMoved(cPoint, uint16_t) override { ++reports; }
    int reports = 0;
};

// Command states as a menu would keep them.
class cStates : public cCommandState {
public:
    void Enable(uint16_t command, uint16_t flag) override { enabled[command] = flag != 0; }
    void Disable(uint16_t command) override { enabled[command] = false; }
    void SetChecked(uint16_t, bool) override {}
    // Looks the command up without adding it: one that was never enabled or disabled reads as
    // disabled.
    bool IsEnabled(uint16_t command) const override
    {
        auto it = enabled.find(command);
        return it != enabled.end() && it->second;
    }
    bool IsChecked(uint16_t) const override { return false; }
    std::map<uint16_t, bool> enabled;
};

class FieldEdit : public ControlsTest {
protected:
    // The pane stands between the window and the field as the field's owner, which is where the
    // Page keys are expected to arrive.
    FieldEdit()
    {
        owner = new cOwnerPane(&window, cRect::FromSize(0, 0, 360, 240));
        testkit::MakeActive(window);
    }
    // Frame and maximum are both 200 wide, so only the height has room to grow. The default height
    // of 22 is a 16 pixel text area plus the 3 pixel margins above and below.
    cReportingField& Make(uint32_t style, int32_t height = 22, int32_t maxHeight = cFieldEditBase::kDefaultMaximum)
    {
        field = new cReportingField(owner, cRect::FromSize(10, 10, 200, height), 120, style, 200, maxHeight);
        field->Activate();
        testkit::Pump();
        return *field;
    }
    std::string Text() const
    {
        cString text;
        field->GetText(text);
        return text.Bytes();
    }
    void Type(const char* text)
    {
        // Keys are named by virtual-key codes, and those of letters equal the capitals: 'b' is
        // pressed as 'A' + 1 = 'B'. With no modifier held it types a small b. Other characters are
        // passed unchanged, which suits digits and the space.
        for (const char* c = text; *c; ++c)
            testkit::PressKey(*c >= 'a' && *c <= 'z' ? 'A' + (*c - 'a') : *c, 0, field);
    }
    void Press(uint16_t key, uint16_t flags = 0) { testkit::PressVirtualKey(key, flags, field); }

    cOwnerPane* owner = nullptr;
    cReportingField* field = nullptr;
    testkit::FakeClipboard clipboard;
};

TEST_F(FieldEdit, EnterInASingleLineFieldBreaksNoLine)
{
    Make(0);
    Type("ab");
    Press(VK_RETURN);
    // Enter with Ctrl is the variant that does break a line in a multi-line field, so it is tried
    // here as well.
    Press(VK_RETURN, kKeyControl);
    EXPECT_EQ(Text(), "ab");
}

TEST_F(FieldEdit, TypingUndoesAsOneStepAndASecondUndoRedoes)
{
    Make(0);
    Type("abc");
    Press('Z', kKeyControl);
    EXPECT_EQ(Text(), "");
    // The undo holds a single step, so undoing again puts back what the first undo took away.
    Press('Z', kKeyControl);
    EXPECT_EQ(Text(), "abc");
}

TEST_F(FieldEdit, BackspacesBeforeTheStepAndDeletesComeBackOnUndo)
{
    Make(0);
    field->SetText("hello world");
    // The caret stands after "hello" and nothing has been typed since, so both backspaces erase
    // text that was there before the step began: first the o, then the l.
    field->SetSelection(5, 5);
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(Text(), "hel world");
    field->DoCommand(kCmdUndo, nullptr, 0);
    EXPECT_EQ(Text(), "hello world");
    // SetSelection closes the undo group, so the two deletes that follow form a step of their own.
    field->SetSelection(0, 0);
    Press(VK_DELETE);
    Press(VK_DELETE);
    EXPECT_EQ(Text(), "llo world");
    field->DoCommand(kCmdUndo, nullptr, 0);
    EXPECT_EQ(Text(), "hello world");
}

TEST_F(FieldEdit, TheCtrlLettersAreTheEditCommands)
{
    Make(0);
    field->SetText("abc def");
    Press('A', kKeyControl);
    int32_t start = 0, end = 0;
    field->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);
    Press('C', kKeyControl);
    EXPECT_EQ(cClipboard().GetText(), "abc def");
    Press('X', kKeyControl);
    EXPECT_EQ(Text(), "");
    Press('V', kKeyControl);
    EXPECT_EQ(Text(), "abc def");
    // The empty text tells the steps apart: had the paste joined the cut, undoing would have led
    // back to "abc def".
    Press('Z', kKeyControl);
    EXPECT_EQ(Text(), "") << "the paste was a step of its own";
}

TEST_F(FieldEdit, PasteWithoutTextOnTheClipboardChangesNothing)
{
    Make(0);
    field->SetText("kept");
    // The command still counts as handled, and no empty undo step may be left behind, or Undo
    // would be enabled with nothing to take back.
    EXPECT_EQ(field->DoCommand(kCmdPaste, nullptr, 0), 1);
    EXPECT_EQ(Text(), "kept");
    EXPECT_FALSE(field->CanUndo());
}

TEST_F(FieldEdit, PageKeysGoToTheOwnerAndTheTextStays)
{
    // A multi-line edit window would itself scroll on Page keys, so this is the style in which the
    // field has to hand them over.
    Make(ES_MULTILINE);
    Press(VK_NEXT);
    Press(VK_PRIOR);
    EXPECT_EQ(owner->keys, (std::vector<uint16_t>{VK_NEXT, VK_PRIOR}));
}

TEST_F(FieldEdit, TheCommandStatesFollowTheUndoTheSelectionAndTheClipboard)
{
    Make(0);
    cStates states;
    field->UpdateCommands(states);
    for (uint16_t command : {uint16_t(kCmdUndo), uint16_t(kCmdCopy), uint16_t(kCmdCut), uint16_t(kCmdPaste)})
        EXPECT_FALSE(states.IsEnabled(command)) << command;
    // Each action supplies one condition: typing gives something to undo, the selection enables
    // Copy, Cut and Clear, and the clipboard text enables Paste.
    Type("ab");
    field->SetSelection(0, 1);
    cClipboard().PutText("x");
    field->UpdateCommands(states);
    for (uint16_t command : {uint16_t(kCmdUndo), uint16_t(kCmdCopy), uint16_t(kCmdCut), uint16_t(kCmdPaste),
                             uint16_t(kCmdEditClear)})
        EXPECT_TRUE(states.IsEnabled(command)) << command;
}

TEST_F(FieldEdit, WhiteTextIsShownBlackOnTheWhiteBackground)
{
    Make(0);
    struct Case {
        uint32_t colour;
        uint32_t shown;
    };
    // Only white is swapped, as it would vanish on the white background; the red passes through
    // unchanged. Colours are compared after Resolve because kColourInk is not itself an RGB value.
    for (const Case& c : {Case{RGB(255, 255, 255), RGB(0, 0, 0)}, Case{RGB(200, 0, 0), RGB(200, 0, 0)},
                          Case{kColourInk, RGB(0, 0, 0)}}) {
        field->SetTextColour(c.colour);
        cColor text, background;
        field->EditColors(text, background);
        EXPECT_EQ(text.Resolve(), c.shown);
        EXPECT_EQ(background.Resolve(), RGB(255, 255, 255));
    }
}

TEST_F(FieldEdit, AMultiLineFieldGrowsWithItsLinesUpToItsMaximumAndShrinksToItsMinimum)
{
    const int32_t line = 16;
    // The frame starts at 16 + 6 = 22 and may reach 5 * 16 + 6 = 86; the 6 is the top and bottom
    // margin together.
    Make(ES_MULTILINE, line + 6, 5 * line + 6);
    // Taken from the field because the real font's line need not be 16 pixels high. The expected
    // heights below follow it.
    const int32_t lineHeight = field->LineHeight();
    const cRect start = field->GetFrame();
    Type("one");
    Press(VK_RETURN, kKeyControl);
    Type("two");
    EXPECT_EQ(field->GetFrame().Height(), std::max(line, 2 * lineHeight) + 6) << "a second line grows the field";
    // Eight more lines make ten, well past the room for about five.
    for (int i = 0; i < 8; ++i) {
        Press(VK_RETURN, kKeyControl);
        Type("x");
    }
    cRect maximum;
    // The maximum area is rounded down to whole lines, so the expected height is taken from it and
    // not from the 86 asked for. Its bottom already includes the top margin, which leaves only the
    // lower 3 to add: with 16 pixel lines, 83 + 3 = 86.
    field->GetFormattingRect(maximum);
    EXPECT_TRUE(field->IsAutoVScroll()) << "it scrolls past its maximum";
    EXPECT_EQ(field->GetFrame().Height(), maximum.bottom + 3) << "and stops growing";
    field->SetText("");
    // One letter leaves a single line, which fits the minimum area again.
    Type("y");
    EXPECT_FALSE(field->IsAutoVScroll());
    EXPECT_EQ(field->GetFrame().Height(), start.Height()) << "back to its minimum";
}

TEST_F(FieldEdit, CaretMovesAreReportedWhileReportingIsOn)
{
    Make(0);
    Type("ab");
    EXPECT_GT(field->reports, 0);
    field->SetCaretReported(false);
    // Cleared after reporting is switched off, so that the moves counted while typing "ab" do not
    // hide a late report.
    field->reports = 0;
    Type("cd");
    Press(VK_LEFT);
    EXPECT_EQ(field->reports, 0);
}

// A template's control is set up as fully as one built in code: it can undo
// and knows its areas.
TEST_F(FieldEdit, AControlFromATemplateIsSetUpLikeAnyOther)
{
    auto dialog = Dialog({testkit::TemplateItem("cMeridianMaskText", 100, 4, 4, 80, 12)});
    auto* built = dynamic_cast<cFieldEditBase*>(dialog->FindItem(100));
    ASSERT_NE(built, nullptr);
    ASSERT_NE(built->GetUndoRecord(), nullptr);
    cRect area;
    built->GetTextRect(area);
    // Template sizes are in dialog units, so the expected area comes from the frame as built, less
    // the 3 pixel margin on each side.
    EXPECT_EQ(area, (cRect{3, 3, built->GetFrame().Width() - 3, built->GetFrame().Height() - 3}));
    // The field's text was empty, and the flag makes that old text the undoable step, so Undo must
    // bring back an empty field.
    built->SetTextKeepUndo("new", true);
    built->DoCommand(kCmdUndo, nullptr, 0);
    cString text;
    built->GetText(text);
    EXPECT_EQ(text, "");
}

}  // namespace
