// Tests of editing a text in place: the editor opened over a text object,
// its commands and their enabling, what committing takes back, and the
// scrolling that keeps the caret in view.
#include "layout/TextEditor.h"

#include "framework/ksscladv/TextControlFixture.h"
#include "layout/LayoutTesting.h"
#include "layout/TextObject.h"
#include "platform/ksscl/Panorama.h"
#include "platform/testkit/Fakes.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace layouttest {
namespace {

// Tests the caret scroll rule as plain arithmetic, then the editor itself as a text object opens,
// commands and commits it. The arithmetic cases need no window; the others share a fixture with
// one text object in a list shown on a surface. They reach the editor through
// cTextEditor::Current(), which is valid only between the opening of an edit and its end, so
// pointers to it are fetched anew after each reopening.
TEST(CaretScroll, TheSurfaceScrollsInWholeUnitsOnlyAsFarAsItsExtent)
{
    // A surface showing 0..400 x 0..300 of 2000 x 2000, in units of 10.
    const caretscroll::cSurface atOrigin{{0, 0, 400, 300}, {0, 0, 2000, 2000}, 10, 10};
    // The view already ends where the extent does. The caret at 2010 asks for 200 + 12, but 2000 -
    // 2000 leaves nothing to scroll.
    const caretscroll::cSurface atRightEnd{{1600, 0, 2000, 300}, {0, 0, 2000, 2000}, 10, 10};
    // The caret at 700 gives -302. The origin is 800 away, so the limit does not apply, and
    // division towards zero makes it -30, not -31.
    const caretscroll::cSurface scrolled{{800, 600, 1200, 900}, {0, 0, 2000, 2000}, 10, 10};
    // The typing cases pass this frame only to fill the argument: with wholeText 0 the rule
    // returns before it looks at the frame.
    const cRect frame{0, 0, 100, 20};
    struct Case {
        const char* name;
        caretscroll::cSurface surface;
        cPoint caret;
        uint16_t wholeText;
        cRect frame;
        cPoint units;
    };
    // The case near the origin shows the lower limit: 40 - 2 - 50 - 200 is -212, but the view
    // starts at 50, so -50 or 5 units remain. In the last two cases only the frame's right edge
    // differs, 450 against 390, and that alone decides between 3 units and none.
    const Case cases[] = {
        {"a caret in view", atOrigin, {200, 100}, 0, frame, {0, 0}},
        // Half the width (200) plus the cell's overshoot (410 + 2 - 400).
        {"typing past the right edge", atOrigin, {410, 100}, 0, frame, {21, 0}},
        {"typing past the right edge at the surface's end", atRightEnd, {2010, 100}, 0, frame, {0, 0}},
        // Half the height (150) plus 290 + 16 + 2 - 300 below.
        {"typing on the last visible line", atOrigin, {10, 290}, 0, frame, {0, 15}},
        // 700 - 2 - 800 - 200 left, and never before the origin.
        {"typing left of the view", scrolled, {700, 700}, 0, frame, {-30, 0}},
        {"typing near the origin", {{50, 0, 450, 300}, {0, 0, 2000, 2000}, 10, 10}, {40, 100}, 0, frame, {-5, 0}},
        // A whole text: only the overshoot, and only when the frame is out too.
        {"a whole text past the right edge", atOrigin, {430, 100}, 1, {300, 0, 450, 20}, {3, 0}},
        {"a whole text whose frame is in view", atOrigin, {430, 100}, 1, {300, 0, 390, 20}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(caretscroll::Distance(c.surface, c.caret, 16, c.wholeText, c.frame), c.units) << c.name;
}

class TextEditing : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        list = ShownList();
        // The list owns the object once it is appended; the raw pointer is for the tests' use and
        // dangles as soon as the list is reset or drops the object.
        object = new cTextObject(list.get(), cDrawAttributes(), cRect{20, 20, 200, 60}, cString("Hello"));
        list->Append(std::unique_ptr<cTextObject>(object));
    }
    void TearDown() override
    {
        // The list goes before the base fixture is torn down, because an editor still open is
        // closed with its object and refers to the surface until then.
        list.reset();
        LayoutTest::TearDown();
    }
    std::string EditorText() const
    {
        // Needs an open editor, as Current() is used without a check.
        cString text;
        cTextEditor::Current()->GetText(text);
        return text.Text();
    }

    std::unique_ptr<cGraphicList> list;
    cTextObject* object = nullptr;
};

TEST_F(TextEditing, AnEditorOpensOverTheObjectWithItsTextAndClosesWhenCommitted)
{
    object->SetEditing();
    cTextEditor* editor = cTextEditor::Current();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(object->IsEditing());
    EXPECT_EQ(EditorText(), "Hello");
    // Holds because the object has its default pen; a wide pen makes the editor's frame larger
    // than the object's box.
    EXPECT_EQ(editor->GetSurfaceFrame(), object->GetRect());
    EXPECT_EQ(editor->GetEditFont(), *object->GetFont()->MakeFont());

    object->ClearEditing();
    EXPECT_EQ(cTextEditor::Current(), nullptr);
    EXPECT_FALSE(object->IsEditing());
    EXPECT_FALSE(document.IsModified()) << "an unchanged text changes nothing";
    EXPECT_EQ(*object->GetText(), "Hello");
}

TEST_F(TextEditing, InsertedDatesAndKeywordsReplaceTheSelectionAndMarkTheLayoutModified)
{
    object->SetEditing();
    cTextEditor* editor = cTextEditor::Current();
    // Selects all five characters of "Hello", so the date takes the place of the whole text.
    editor->SetSel(0, 5);
    EXPECT_EQ(object->DoEditorCommand(kCmdInsertDate, nullptr, 0), 1);
    EXPECT_EQ(EditorText(), "2 May 1994");
    // Drops the selection and leaves the caret behind the date, so that the keyword and the time
    // are added to it and replace nothing.
    editor->SetSel(-1, -1);
    EXPECT_EQ(object->DoEditorCommand(kCmdInsertPageKeyword, nullptr, 0), 1);
    EXPECT_EQ(object->DoEditorCommand(kCmdInsertTime, nullptr, 0), 1);
    EXPECT_EQ(EditorText(), "2 May 1994<<Page>>10:30");
    // A number that the editor's switch does not list falls through to the base class, whose 0
    // comes back unchanged.
    EXPECT_EQ(object->DoEditorCommand(0x7777, nullptr, 0), 0) << "another command is the edit field's";

    object->ClearEditing();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(*object->GetText(), "2 May 1994<<Page>>10:30") << "the stored text keeps the keyword";
    EXPECT_EQ(object->DoEditorCommand(kCmdInsertDate, nullptr, 0), 0) << "no editor, no command";
}

TEST_F(TextEditing, TheStyleCommandsChangeTheFontThatCommittingGivesTheObject)
{
    object->SetEditing();
    EXPECT_EQ(object->DoEditorCommand(kCmdStyle1, nullptr, 0), 1);
    EXPECT_EQ(cTextEditor::Current()->GetEditFont().GetStyle(), 1);
    // The style goes from 1 to 5 with underline added, and the second bold command takes the 1
    // away again, leaving 4.
    object->DoEditorCommand(kCmdStyle4, nullptr, 0);
    object->DoEditorCommand(kCmdStyle1, nullptr, 0);
    EXPECT_EQ(cTextEditor::Current()->GetEditFont().GetStyle(), 4) << "a style on is turned off";
    object->ClearEditing();
    EXPECT_EQ(object->GetFont()->MakeFont()->GetStyle(), 4);
    EXPECT_TRUE(document.IsModified());

    // The new editor starts from the committed style 4, so the plain command has something to
    // clear.
    object->SetEditing();
    object->DoEditorCommand(kCmdStylePlain, nullptr, 0);
    object->ClearEditing();
    EXPECT_EQ(object->GetFont()->MakeFont()->GetStyle(), 0);
}

TEST_F(TextEditing, TheFontDialogGivesTheEditorItsFontAndColourAndCancellingChangesNothing)
{
    // Replaces the common dialogs for the length of the test. Until an answer is given, the font
    // dialog behaves as cancelled.
    testkit::FakeCommonDialogs dialogs;
    object->SetEditing();
    cTextEditor* editor = cTextEditor::Current();
    // The command returns 1 although the dialog was cancelled: the result says that the command
    // was handled, not that anything changed.
    EXPECT_EQ(object->DoEditorCommand(kCmdFontDialog, nullptr, 0), 1);
    EXPECT_EQ(editor->GetEditFont(), *object->GetFont()->MakeFont()) << "cancelled";
    EXPECT_EQ(editor->GetTextColour(), object->GetTextColor());

    cLogFont chosen;
    chosen.SetFaceName("Liberation Mono");
    chosen.height = -20;
    dialogs.AnswerFont(chosen, RGB(200, 0, 0));
    EXPECT_EQ(object->DoEditorCommand(kCmdFontDialog, nullptr, 0), 1);
    EXPECT_STREQ(editor->GetEditFont().GetFace().Text(), "Liberation Mono");
    EXPECT_EQ(editor->GetTextColour(), RGB(200, 0, 0));
    object->ClearEditing();
    EXPECT_STREQ(object->GetFont()->MakeFont()->GetFace().Text(), "Liberation Mono");
    EXPECT_EQ(object->GetTextColor(), RGB(200, 0, 0));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(TextEditing, TheSelectionIsKeptForTheNextEditingOnlyWhenAsked)
{
    object->SetEditing();
    cTextEditor::Current()->SetSel(1, 3);
    // With 1 the object remembers the selection from 1 to 3 for its next editor; the later call
    // with 0 lets the next one start at 0 with nothing selected.
    object->ClearEditing(1);
    object->SetEditing();
    int32_t start = 0;
    int32_t end = 0;
    cTextEditor::Current()->GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    object->ClearEditing(0);
    object->SetEditing();
    cTextEditor::Current()->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    object->ClearEditing();
}

TEST_F(TextEditing, ThePageKeywordIsOfferedOutsideTheFormDesignerOnly)
{
    object->SetEditing();
    // One editor stays open for both rounds, which shows that the document is asked at each update
    // and not only when the editor opens.
    for (const uint16_t designer : {0, 1}) {
        document.formDesigner = designer;
        textfixture::FakeCommands commands;
        cTextEditor::Current()->UpdateCommands(commands);
        EXPECT_TRUE(commands.IsEnabled(kCmdInsertDate));
        EXPECT_TRUE(commands.IsEnabled(kCmdInsertTimeKeyword));
        EXPECT_EQ(commands.IsEnabled(kCmdInsertPageKeyword), !designer);
        EXPECT_FALSE(commands.IsEnabled(kCmdDisabledWhileEditing1));
        // Tells a command that was disabled from one that was never mentioned, and has to come
        // first because at() throws for a missing key. As the last of the range, this command also
        // shows that the loop includes its upper end.
        ASSERT_TRUE(commands.states.contains(kCmdDisabledWhileEditing4));
        EXPECT_FALSE(commands.states.at(kCmdDisabledWhileEditing4));
    }
    object->ClearEditing();
}

TEST_F(TextEditing, AWidePenPutsTheEditorOverTheWholeFrameAndCommittingGivesTheBoxBack)
{
    object->SetPenWidth(4);
    const cRect before = object->GetRect();
    object->SetEditing();
    // Half the pen's width of 4 is added on every side, and committing has to take the same 2 off
    // again, or the box would grow with each edit.
    EXPECT_EQ(cTextEditor::Current()->GetSurfaceFrame(), before.Inflate(2, 2));
    object->ClearEditing();
    EXPECT_EQ(object->GetRect(), before);
}

TEST_F(TextEditing, TheEditorTakesTheTextsAlignmentAndWrappingAndNoOtherFormatBit)
{
    // The format word and the edit style are separate sets of bits. The checks for lower case and
    // password would catch a format word passed on as a style without translation.
    object->SetFormatWord(kFormatWordBreak | kTextAlignRight);
    object->SetEditing();
    cTextEditor* editor = cTextEditor::Current();
    EXPECT_TRUE(editor->GetStyle() & ES_RIGHT);
    EXPECT_FALSE(editor->GetStyle() & (ES_LOWERCASE | ES_PASSWORD | ES_AUTOHSCROLL));
    object->ClearEditing();

    object->SetFormatWord(kFormatSingleLine | kTextAlignCentre);
    object->SetEditing();
    EXPECT_TRUE(cTextEditor::Current()->GetStyle() & ES_CENTER);
    EXPECT_TRUE(cTextEditor::Current()->GetStyle() & ES_AUTOHSCROLL) << "a line kept whole scrolls in the editor";
    EXPECT_FALSE(cTextEditor::Current()->GetStyle() & ES_PASSWORD);
    object->ClearEditing();
}

TEST_F(TextEditing, TypingPastTheVisibleRightEdgeScrollsTheSurfaceAndTheEditorWithIt)
{
    auto* wide = new cTextObject(list.get(), cDrawAttributes(), cRect{560, 200, 760, 230}, cString(""));
    list->Append(std::unique_ptr<cTextObject>(wide));
    wide->SetFormatWord(0);
    // The box is set again after the format word, so the test starts from exactly this rectangle
    // whatever the format change did to it.
    wide->SetRect({560, 200, 760, 230});
    wide->SetEditing();
    cTextEditor* editor = cTextEditor::Current();
    // Setting up the editor moves its caret too, but reports are still off then, so the surface
    // has to be at its start.
    ASSERT_EQ(view->GetScrollPosition().x, 0) << "opening the editor scrolls nothing";
    for (int i = 0; i < 20; ++i)
        testkit::PressVirtualKey('W', 0, editor);
    const int32_t scrolled = view->GetScrollPosition().x;
    EXPECT_GT(scrolled, 300) << "half the visible width and more";
    EXPECT_EQ(scrolled % view->GetScrollStep(SB_HORZ), 0) << "in whole units";
    // If the editor kept its old place in the pane, its surface frame would now be off by the
    // distance scrolled.
    EXPECT_EQ(editor->GetSurfaceFrame(), wide->GetRect()) << "the editor stays over its text";
    wide->ClearEditing();
}

TEST_F(TextEditing, DeletingAnObjectBeingEditedClosesItsEditor)
{
    object->SetEditing();
    // Destroying the list destroys the object, which must take its editor with it. The reset in
    // TearDown then finds an empty pointer.
    list.reset();
    EXPECT_EQ(cTextEditor::Current(), nullptr);
}

// The list's edit suspended and resumed: the editor closes with what was
// typed committed and comes back with its selection; a text emptied is kept
// while the edit is suspended and goes only when the edit ends.
TEST_F(TextEditing, ASuspendedEditComesBackAsItWasAndAnEmptiedTextGoesOnlyWhenItEnds)
{
    // Editing is started through the list here, not the object, since it is the list that
    // remembers which object to resume.
    list->SetEditedObject(object);
    cTextEditor::Current()->SetSel(0, -1);
    // Emptying the text for a moment in the middle of an edit does not remove the object; only the
    // text present when the edit ends counts.
    cTextEditor::Current()->ReplaceSelection("");
    cTextEditor::Current()->ReplaceSelection("Hi");
    cTextEditor::Current()->SetSel(1, 2);

    // True suspends the edit: the editor is closed but the list keeps its edited object. False,
    // used further down, ends the edit for good.
    list->SetEditing(true);
    EXPECT_EQ(cTextEditor::Current(), nullptr);
    EXPECT_TRUE(list->IsEditingSuspended());
    EXPECT_EQ(*object->GetText(), "Hi") << "what was typed is the text's";
    list->SetEditing(true);
    EXPECT_TRUE(list->IsEditingSuspended()) << "suspending twice changes nothing";

    list->ResumeEditing();
    ASSERT_NE(cTextEditor::Current(), nullptr);
    EXPECT_EQ(list->GetEditedObject(), object);
    EXPECT_FALSE(list->IsEditingSuspended());
    int32_t start = 0, end = 0;
    cTextEditor::Current()->GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    // Kept to compare addresses: if the second resume closed and reopened the editor, the
    // selection and the step of undo could be lost.
    cTextEditor* editor = cTextEditor::Current();
    list->ResumeEditing();
    EXPECT_EQ(cTextEditor::Current(), editor) << "resuming an edit under way changes nothing";

    // Emptied, then suspended: still there; the end of the edit takes it.
    editor->SetSel(0, -1);
    editor->ReplaceSelection("");
    // Compares addresses only and never reads through the object, so it may still be called after
    // the list has deleted it.
    const auto listed = [this] {
        for (cGraphicObject* at = list->GetHead(); at != list->GetTailSentinel(); at = list->NextOf(at))
            if (at == object)
                return true;
        return false;
    };
    list->SetEditing(true);
    EXPECT_TRUE(listed()) << "kept while suspended";
    EXPECT_EQ(list->GetEditedObject(), object);
    list->SetEditing(false);
    EXPECT_FALSE(listed()) << "an empty text goes when its edit ends";
    EXPECT_EQ(list->GetEditedObject(), nullptr);
    // The edit has ended and no edited object is left, so resuming must not open an editor for the
    // deleted text.
    list->ResumeEditing();
    EXPECT_EQ(cTextEditor::Current(), nullptr) << "nothing to resume";
}

}  // namespace
}  // namespace layouttest
