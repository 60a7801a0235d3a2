// Selectable text: caret movements, keys, words, the selection from the
// mouse and from Shift, its inverted highlight, copying, and keeping the
// caret in view.
#include "framework/ksscladv/SelectText.h"

#include "framework/ksscladv/TextControlFixture.h"
#include "framework/ksscladv/TextSelection.h"
#include "platform/ksscl/Caret.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/win/Constants.h"

#include <functional>

namespace {

using textfixture::FakeStorage;

// Runs the control on four short lines held by a fake storage, through the caret methods, keys and
// mouse handlers, and compares positions, selected text, pixels and the clipboard. Most tests walk
// a table of cases whose columns depend on the exact lines set up here. Expected points come from
// PointOf, which uses the control's own measuring, so no test depends on the width of a particular
// font.
class SelectTextTest : public textfixture::Fixture<cSelectText> {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The lines have 7, 2, 0 and 5 characters, so the last line is 3 and its end is {3, 5}.
        // The empty line shows what clamping does at length 0. The storage is kept to look at the
        // caret notices it receives.
        storage = &Lines({cString("abc def"), cString("gh"), cString(""), cString("ij kl")});
    }
    cTextPosition Caret() const { return control->GetCaret(); }
    // The point where a position is drawn.
    cPoint PointOf(int32_t line, int32_t column) const
    {
        // A local copy, because PositionToPoint changes the position it is given.
        cTextPosition position{line, column};
        return control->PositionToPoint(position);
    }
    FakeStorage* storage = nullptr;
};

// Each case gives a start, a movement, the expected answer (1 for moved) and the expected end. The
// answer is tested apart from the position, since a caller such as ExtendBy moves the selection's
// end only on a 1.
TEST_F(SelectTextTest, CaretMovementsStopAtTheEdgesOfTheText)
{
    using Move = std::function<uint16_t(cSelectText&)>;
    struct Case {
        const char* name;
        cTextPosition from;
        Move move;
        uint16_t moved;
        cTextPosition to;
    };
    const Move left = [](cSelectText& c) { return c.CaretLeft(); };
    const Move right = [](cSelectText& c) { return c.CaretRight(); };
    const Move wordLeft = [](cSelectText& c) { return c.WordLeft(); };
    const Move wordRight = [](cSelectText& c) { return c.WordRight(); };
    const Move up = [](cSelectText& c) { return c.CaretUp(); };
    const Move down = [](cSelectText& c) { return c.CaretDown(); };
    // Some ends come from clamping: up from {3, 1} asks for {2, 1} and gets {2, 0} on the empty
    // line, and down from {0, 6} gets {1, 2}. Word right from {0, 5} finds no further word and
    // goes to the line's end at 7, while from {3, 3} it stays, being on the last line.
    const Case cases[] = {
        {"left", {0, 3}, left, 1, {0, 2}},
        {"left at a line's start", {1, 0}, left, 1, {0, 7}},
        {"left at the start", {0, 0}, left, 0, {0, 0}},
        {"right", {1, 0}, right, 1, {1, 1}},
        {"right at a line's end", {0, 7}, right, 1, {1, 0}},
        {"right at the end", {3, 5}, right, 0, {3, 5}},
        {"word right", {0, 1}, wordRight, 1, {0, 4}},
        {"word right in the last word", {0, 5}, wordRight, 1, {0, 7}},
        {"word right at a line's end", {0, 7}, wordRight, 1, {1, 0}},
        {"word right on the last line", {3, 3}, wordRight, 0, {3, 3}},
        {"word left", {0, 6}, wordLeft, 1, {0, 4}},
        {"word left from a word's start", {0, 4}, wordLeft, 1, {0, 0}},
        {"word left at a line's start", {1, 0}, wordLeft, 1, {0, 7}},
        {"up keeps the column", {3, 1}, up, 1, {2, 0}},
        {"up on the first line", {0, 2}, up, 0, {0, 2}},
        {"down into a shorter line", {0, 6}, down, 1, {1, 2}},
        {"down on the last line", {3, 1}, down, 0, {3, 1}},
        {"home", {3, 4}, [](cSelectText& c) { return c.CaretHome(false); }, 1, {3, 0}},
        {"ctrl home keeps the column", {3, 4}, [](cSelectText& c) { return c.CaretHome(true); }, 1, {0, 4}},
        {"end", {0, 2}, [](cSelectText& c) { return c.CaretEnd(false); }, 1, {0, 7}},
        {"ctrl end keeps the column", {0, 2}, [](cSelectText& c) { return c.CaretEnd(true); }, 1, {3, 2}},
    };
    for (const Case& c : cases) {
        control->MoveCaretTo(c.from.line, c.from.column);
        // MoveCaretTo clamps, so a mistyped start would quietly become another one; the case stops
        // here before the movement is judged.
        ASSERT_EQ(Caret(), c.from) << c.name;
        EXPECT_EQ(c.move(*control), c.moved) << c.name;
        EXPECT_EQ(Caret(), c.to) << c.name;
        // The stored point must follow the position, as drawing and scrolling use the point alone.
        EXPECT_EQ(control->GetCaretPoint(), PointOf(c.to.line, c.to.column)) << c.name;
    }
    // This is the end of the last case in the table, so a case added after it changes the pair
    // expected here.
    EXPECT_EQ(storage->notices.back(), (std::pair<int32_t, int32_t>{3, 2}));  // the storage heard of the caret
}

TEST_F(SelectTextTest, PositionsAreClampedIntoTheText)
{
    struct Case {
        cTextPosition asked, clamped;
    };
    for (const Case c : {Case{{1, 9}, {1, 2}}, Case{{1, -1}, {1, 2}}, Case{{7, 0}, {3, 5}}, Case{{-2, 1}, {0, 1}}}) {
        cTextPosition position = c.asked;
        const cPoint point = control->PositionToPoint(position);
        EXPECT_EQ(position, c.clamped) << c.asked.line << "," << c.asked.column;
        // The x is the bare text width and the y a multiple of the line height because the text is
        // aligned left and its extent starts at 0, 0.
        EXPECT_EQ(point, (cPoint{control->TextWidth(c.clamped.line, 0, c.clamped.column),
                                 c.clamped.line * control->GetLineHeight()}));
    }
    const int32_t h = control->GetLineHeight();
    cPoint at;
    // Above the text the x of 50 has no influence: the answer is the start, not the column under
    // the point.
    EXPECT_EQ(control->PointToPosition({50, -5}, at), (cTextPosition{0, 0}));
    EXPECT_EQ(control->PointToPosition({0, 40 * h}, at), (cTextPosition{3, 5}));
    EXPECT_EQ(at, PointOf(3, 5));
    const cPoint d = PointOf(0, 4);
    // One pixel inside the character at column 4 and half a line down still gives column 4, with
    // the point at the left edge and top of that character.
    EXPECT_EQ(control->PointToPosition({d.x + 1, h / 2}, at), (cTextPosition{0, 4}));
    EXPECT_EQ(at, d);
}

TEST_F(SelectTextTest, KeysMoveTheCaretAndShiftSelects)
{
    struct Case {
        const char* name;
        cTextPosition from;
        uint16_t key, flags;
        cTextPosition to;
        bool selects;
    };
    // Flags combine: Control chooses the word movement and Shift the selection, so both with Left
    // take {0, 6} to {0, 4} and select between. End with Shift moves to 7 and selects nothing.
    const Case cases[] = {
        {"right", {0, 0}, VK_RIGHT, 0, {0, 1}, false},
        {"shift right", {0, 0}, VK_RIGHT, kKeyShift, {0, 1}, true},
        {"ctrl right", {0, 0}, VK_RIGHT, kKeyControl, {0, 4}, false},
        {"ctrl shift left", {0, 6}, VK_LEFT, kKeyControl | kKeyShift, {0, 4}, true},
        {"shift down", {0, 1}, VK_DOWN, kKeyShift, {1, 1}, true},
        {"ctrl up does nothing", {1, 1}, VK_UP, kKeyControl, {1, 1}, false},
        {"shift end ignores shift", {0, 1}, VK_END, kKeyShift, {0, 7}, false},
        {"ctrl home", {3, 4}, VK_HOME, kKeyControl, {0, 4}, false},
    };
    for (const Case& c : cases) {
        control->MoveCaretTo(c.from.line, c.from.column);
        // The key counts as handled even where the caret stays, as with Control and Up.
        EXPECT_EQ(control->HandleKey(c.key, c.flags), 1) << c.name;
        EXPECT_EQ(Caret(), c.to) << c.name;
        // Has to stop the case on a mismatch, since the lines below use the selection's pointer.
        ASSERT_EQ(control->SelectionEmpty() == 0, c.selects) << c.name;
        if (c.selects) {
            EXPECT_EQ(control->GetSelection()->GetAnchor(), c.from) << c.name;
            EXPECT_EQ(control->GetSelection()->GetEnd(), c.to) << c.name;
        }
        control->EndSelection();
    }
    // A key without a case of its own goes to the base class, which answers 0.
    EXPECT_EQ(control->HandleKey(VK_F2, 0), 0);
    EXPECT_EQ(control->HandleChar('\t', 1, 0), 0);
    EXPECT_EQ(control->HandleChar(0x1B, 1, 0), 0);
}

TEST_F(SelectTextTest, ShiftMovesGrowAndShrinkOneSelection)
{
    // The end runs 3, 4 and back to 3 while the anchor stays at 2, so what remains selected is
    // columns 2 to 3, the "c".
    control->MoveCaretTo(0, 2);
    control->HandleKey(VK_RIGHT, kKeyShift);
    control->HandleKey(VK_RIGHT, kKeyShift);
    cTextSelection* selection = control->GetSelection();
    control->HandleKey(VK_LEFT, kKeyShift);
    // The same object must have lived through the move back; had the caret's move ended the
    // selection, the anchor would have been lost with it.
    EXPECT_EQ(control->GetSelection(), selection);
    EXPECT_EQ(selection->GetAnchor(), (cTextPosition{0, 2}));
    EXPECT_EQ(selection->GetEnd(), (cTextPosition{0, 3}));
    cString text;
    EXPECT_EQ(control->GetSelectedText(text), 1);
    EXPECT_EQ(text, "c");
    control->HandleKey(VK_RIGHT, 0);  // a plain move ends it
    EXPECT_EQ(control->GetSelection(), nullptr);
}

TEST_F(SelectTextTest, ADoubleClickSelectsTheWordOrTheGapAtTheCaret)
{
    struct Case {
        cTextPosition at;
        cTextPosition first, last;
    };
    // The caret's own character decides the kind: at {0, 5} the range grows back to 4 and on to 7,
    // and on a blank it takes only the run of blanks.
    const Case cases[] = {
        {{0, 5}, {0, 4}, {0, 7}},  // the e of def
        {{0, 0}, {0, 0}, {0, 3}},
        {{0, 3}, {0, 3}, {0, 4}},  // the blank
        {{3, 2}, {3, 2}, {3, 3}},
    };
    for (const Case& c : cases) {
        const cPoint p = PointOf(c.at.line, c.at.column);
        // The press and release come first, as the double click selects at the caret and not at
        // its own point. One pixel right and down puts the point inside the character and not on
        // its edge.
        control->DoMouseDown({p.x + 1, p.y + 1}, 0);
        control->DoMouseUp({p.x + 1, p.y + 1}, 0);
        control->DoDoubleClick({p.x + 1, p.y + 1}, 0);
        ASSERT_NE(control->GetSelection(), nullptr) << c.at.column;
        cTextPosition first, last;
        control->GetSelection()->OrderedRange(first, last);
        EXPECT_EQ(first, c.first) << c.at.line << "," << c.at.column;
        EXPECT_EQ(last, c.last) << c.at.line << "," << c.at.column;
    }
}

TEST_F(SelectTextTest, TheMouseSelectsFromThePressToWhereItIsLet_go)
{
    const cPoint press = PointOf(0, 1), drag = PointOf(1, 1), release = PointOf(3, 2);
    control->DoMouseDown({press.x + 1, press.y + 1}, kMouseButtonHeld);
    // After the press there is already a tracker, but its selection is empty until the mouse
    // moves.
    ASSERT_NE(control->GetTracker(), nullptr);
    EXPECT_TRUE(control->SelectionEmpty());
    control->GetTracker()->ContinueTracking({drag.x + 1, drag.y + 1}, kMouseButtonHeld);
    // The caret follows the drag while the selection stays alive.
    EXPECT_EQ(Caret(), (cTextPosition{1, 1}));
    control->GetTracker()->EndTracking({release.x + 1, release.y + 1}, 0);
    control->DoMouseUp({release.x + 1, release.y + 1}, 0);
    ASSERT_FALSE(control->SelectionEmpty());
    cString text;
    control->GetSelectedText(text);
    EXPECT_EQ(text, "bc def\r\ngh\r\n\r\nij");

    // Shift extends it; a click that moves nowhere leaves no selection.
    const cPoint further = PointOf(3, 4);
    // The anchor stays at {0, 1} from the press above; only the end moves, from {3, 2} to {3, 4}.
    control->DoMouseDown({further.x + 1, further.y + 1}, kMouseShift);
    control->GetSelectedText(text);
    EXPECT_EQ(text, "bc def\r\ngh\r\n\r\nij k");
    control->DoMouseDown({press.x + 1, press.y + 1}, 0);
    // Press and release at one place leave an empty selection, which DoMouseUp ends.
    control->DoMouseUp({press.x + 1, press.y + 1}, 0);
    EXPECT_EQ(control->GetSelection(), nullptr);
}

TEST_F(SelectTextTest, TheSelectionShowsInvertedAndGoesWithoutATrace)
{
    // Paints what is pending, so that the pixels read below are those of the finished text.
    control->Update();
    const int32_t h = control->GetLineHeight();
    cPort port(*control);
    const auto pixel = [&](int32_t x, int32_t line) { return port.GetPixel(x, line * h + h / 2); };
    const uint32_t white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    ASSERT_EQ(pixel(300, 0), white);
    control->SelectRange({0, 7}, {3, 0});
    EXPECT_EQ(pixel(PointOf(0, 7).x + 2, 0), black);  // the first line from the start to the right edge
    EXPECT_EQ(pixel(PointOf(0, 7).x - 2, 0) == black, false);
    EXPECT_EQ(pixel(300, 1), black);  // the lines between, across
    EXPECT_EQ(pixel(300, 2), black);
    EXPECT_EQ(pixel(300, 3), white);  // the last line only up to its end, here its start
    control->EndSelection();
    EXPECT_EQ(pixel(300, 0), white);
    EXPECT_EQ(pixel(300, 1), white);

    // Redrawing shows the selection again, as it was.
    control->SelectRange({1, 1}, {1, 2});
    // The pixel may belong to the letter or to the background, so it is compared with itself
    // before and after and not with a fixed colour.
    const uint32_t before = pixel(PointOf(1, 1).x + 1, 1);
    control->Invalidate();
    control->Update();
    EXPECT_EQ(pixel(PointOf(1, 1).x + 1, 1), before);
}

TEST_F(SelectTextTest, TheCaretHidesWhileASelectionShows)
{
    control->AttachCaret();
    cCaret* caret = control->GetCaretObject();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->GetWidth(), 2);
    EXPECT_EQ(caret->GetHeight(), control->GetLineHeight());
    control->MoveCaretTo(1, 1);
    // The caret object is placed relative to the pane, which equals the logical point here because
    // nothing is scrolled.
    EXPECT_EQ(caret->GetPosition(), PointOf(1, 1));
    EXPECT_TRUE(caret->IsVisible());
    // Goes from {1, 1} to {1, 2}, which makes the selection not empty.
    control->HandleKey(VK_RIGHT, kKeyShift);
    EXPECT_FALSE(caret->IsVisible());
    control->EndSelection();
    EXPECT_TRUE(caret->IsVisible());
    control->DetachCaret();
    // Detaching destroys the object, so the pointer taken above must not be used from here on.
    EXPECT_EQ(control->GetCaretObject(), nullptr);
}

TEST_F(SelectTextTest, CopyPutsTheSelectedTextOnTheClipboard)
{
    textfixture::FakeCommands commands;
    control->UpdateCommands(commands);
    EXPECT_FALSE(commands.IsEnabled(kCmdTextCopy));
    // Without a selection Copy answers 0 before it gets to the clipboard.
    EXPECT_EQ(control->Copy(), 0);
    control->SelectRange({0, 4}, {1, 1});
    control->UpdateCommands(commands);
    EXPECT_TRUE(commands.IsEnabled(kCmdTextCopy));
    // The command answers 1 whether or not text was copied, so the clipboard's contents below are
    // the real proof.
    EXPECT_EQ(control->DoCommand(kCmdTextCopy), 1);
    EXPECT_EQ(cClipboard().GetText(), "def\r\ng");
}

TEST_F(SelectTextTest, TheCaretIsScrolledIntoView)
{
    std::vector<cString> many;
    // Forty lines of 80 equal letters, with more lines than the pane shows, so that the vertical
    // position has to change.
    for (int i = 0; i < 40; ++i)
        many.push_back(cString(std::string(80, char('a' + i % 26))));
    Lines(many);
    const int32_t h = control->GetLineHeight();
    cRect wide = control->GetExtent();
    // Line changes adjust only the bottom of the extent, so the width has to be set by hand before
    // there is anything to scroll sideways.
    wide.right = 2000;  // the owner makes room for the long lines
    control->SetExtent(wide);
    control->MoveCaretTo(30, 0);
    EXPECT_EQ(control->LastVisibleLine(), 30);
    EXPECT_EQ(control->GetScrollPosition().y, (30 - control->VisibleLineCount() + 1) * h);
    control->MoveCaretTo(2, 0);
    EXPECT_EQ(control->FirstVisibleLine(), 2);
    // Going up, the caret's line becomes the first one shown instead.
    EXPECT_EQ(control->GetScrollPosition().y, 2 * h);
    control->MoveCaretTo(2, 80);
    // The caret after the 80th character is reached by paging, so the exact x is left open and
    // only its being in view is checked.
    EXPECT_GT(control->GetScrollPosition().x, 0);
    EXPECT_TRUE(control->GetVisibleRect().Contains(control->GetCaretPoint()));
    control->MoveCaretTo(2, 0);
    // Column 0 goes straight back to the left edge, without paging.
    EXPECT_EQ(control->GetScrollPosition().x, 0);
}

}  // namespace
