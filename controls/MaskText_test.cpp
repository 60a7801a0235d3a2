// The masked field typed through the keyboard: what it stores when empty,
// a text that does not fit switching the mask off, refused letters, deleting
// a selection, Enter, Home and End, undo, and the field without a mask.
#include "controls/MaskText.h"

#include "controls/ControlsTesting.h"
#include "platform/ksscl/Constants.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sends simulated key presses to one field in a window and compares two readings of it: Shown
// takes the text on display, Stored the text GetFieldText gives for storing. The constructor
// activates the window and then the field, so both are ready before a key is sent. The masked
// tests set the mask first and the text second, so that the text is fitted to the mask. Some also
// read the template's entered characters, which carry no literals.
class MaskText : public ControlsTest {
protected:
    MaskText()
    {
        field = new cMeridianMaskText(&window, cRect::FromSize(10, 10, 200, 22), 100, 0);
        testkit::MakeActive(window);
        field->Activate();
    }
    std::string Shown() const
    {
        cString text;
        field->GetText(text);
        return text.Bytes();
    }
    std::string Stored() const
    {
        cString text;
        field->GetFieldText(text);
        return text.Bytes();
    }
    void Type(const char* text)
    {
        // Letter keys have the codes of the capitals, so 'x' is sent as 'X'; the code of a small
        // 'a' is that of a numeric-pad key. Digits are their own key codes.
        for (const char* c = text; *c; ++c)
            testkit::PressKey(*c >= 'a' && *c <= 'z' ? 'A' + (*c - 'a') : *c, 0, field);
    }
    void Press(uint16_t key, uint16_t flags = 0) { testkit::PressVirtualKey(key, flags, field); }

    cMeridianMaskText* field = nullptr;  // the window's
};

TEST_F(MaskText, AnEmptyFieldStoresNothingNotTheMasksLiterals)
{
    field->SetInputTemplate("(999) 999-9999");
    field->SetText("");
    EXPECT_EQ(Stored(), "");
    EXPECT_FALSE(Shown().empty()) << "the literals show";
}

TEST_F(MaskText, TypedDigitsFillThePositionsAndLettersAreRefused)
{
    field->SetInputTemplate("(999) 999-9999");
    field->SetText("");
    Type("555");
    const std::string three = Shown();
    EXPECT_EQ(three.substr(0, 4), "(555");
    Type("x");
    EXPECT_EQ(Shown(), three) << "a letter where a digit goes changes nothing";
    Type("1234567");
    EXPECT_EQ(Stored(), "(555) 123-4567");
}

TEST_F(MaskText, ATextThatDoesNotFitShowsAsItIsAndSwitchesTheMaskOff)
{
    field->SetInputTemplate("999");
    field->SetText("hello there");
    EXPECT_FALSE(field->HasTemplate());
    EXPECT_EQ(Shown(), "hello there");
    EXPECT_FALSE(field->IsTextValidated());
}

TEST_F(MaskText, DeletingASelectionTakesExactlyTheCharactersUnderIt)
{
    field->SetInputTemplate("99-99");
    field->SetText("1234");
    ASSERT_EQ(Shown(), "12-34");
    struct Case {
        int32_t start, end;
        const char* left;
    };
    // The display is "12-34", with the hyphen at 2. Selecting 1 to 3 covers the 2 and the hyphen
    // and leaves 134; 2 to 3 covers the hyphen alone, so nothing goes.
    for (const Case& c : {Case{1, 3, "134"}, Case{0, 2, "34"}, Case{3, 5, "12"}, Case{2, 3, "1234"}}) {
        field->SetText("1234");
        field->SetSel(c.start, c.end);
        Press(VK_DELETE);
        EXPECT_EQ(field->GetTemplate().GetEntered(), c.left) << c.start << ".." << c.end;
    }
}

TEST_F(MaskText, EnterTypesNothingAndUndoGivesTheWholeTextBack)
{
    field->SetInputTemplate("9999");
    field->SetText("12");
    Press(VK_END);
    const std::string atEnd = Shown();
    Press(VK_RETURN);
    EXPECT_EQ(field->GetTemplate().GetEntered(), "12");
    Type("3");
    EXPECT_EQ(field->GetTemplate().GetEntered(), "123");
    field->Undo();
    EXPECT_EQ(Shown(), atEnd) << "as it was at End";
}

TEST_F(MaskText, WithoutAMaskItIsAPlainFieldThatStoresWhatItShows)
{
    Type("abc");
    EXPECT_EQ(Shown(), "abc");
    EXPECT_EQ(Stored(), "abc");
    // A single Undo takes back all three typed letters.
    field->Undo();
    EXPECT_EQ(Shown(), "");
}

// A mask kept in the field while it is switched off still takes the entered
// characters out of a text in its form.
TEST_F(MaskText, AKeptMaskTakesTheEnteredCharactersOutOfItsForm)
{
    field->SetInputTemplate("99-99");
    field->SetText("no digits here");
    ASSERT_FALSE(field->HasTemplate());
    // The qualified call passes by the field's own SetText, so a text in the mask's form arrives
    // while the mask is off.
    field->cFieldEditBase::SetText("12-34");
    EXPECT_EQ(Stored(), "1234");
}

}  // namespace
