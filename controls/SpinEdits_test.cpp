// The spin edits: each kind's steps, checks and corrections as a table of
// cases, the characters they refuse with the bell, the button glued to the
// field's right side, and the button's press stepping the field.
#include "controls/SpinEdits.h"

#include "controls/ControlsTesting.h"
#include "core/Length.h"
#include "platform/ksscl/Application.h"
#include "platform/win/Constants.h"
#include "platform/win/Metrics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Apply turns each value into calls on the field: two steps and two occasions for correction, the
// Return key and the loss of focus.
enum class Act { Up, Down, Enter, Leave };

const char* Name(Act act)
{
    switch (act) {
    case Act::Up: return "up";
    case Act::Down: return "down";
    case Act::Enter: return "enter";
    case Act::Leave: return "leave";
    }
    return "";
}

// A spin edit that counts the notices of its steps.
template <class Kind>
class cCounting : public Kind {
public:
    using Kind::Kind;
    // A step's notice comes back to the field itself as a command. Only one whose source is this
    // very object and whose value is 1 counts, so other commands cannot raise the tally.
    uint16_t DoCommand(uint16_t, cObject* source, uint32_t value) override
    {
        notices += source == this && value == 1;
        return 1;
    }
    int notices = 0;
};

template <class Kind>
std::string Apply(Kind& field, Act act)
{
    switch (act) {
    case Act::Up: field.StepUp(); break;
    case Act::Down: field.StepDown(); break;
    case Act::Enter: field.HandleKey(VK_RETURN, 0); break;
    // The check sits inside Apply, so each Leave case also requires that the focus may go, even
    // when the text is refused as with "x1".
    case Act::Leave: EXPECT_EQ(field.CanLoseFocus(), 1); break;
    }
    // The text is read back after the act, so a case compares what the correction left in the
    // field, not what was typed.
    cString text;
    field.GetText(text);
    return text.Bytes();
}

class SpinEditTest : public ControlsTest {
protected:
    SpinEditTest()
    {
        // The handler captures this fixture, so the destructor has to take it out again; a later
        // bell would otherwise count into a destroyed object.
        SetBeepHandler([this](uint16_t) { ++beeps; });
    }
    ~SpinEditTest() override { SetBeepHandler(nullptr); }

    int beeps = 0;
};

struct ShortCase {
    const char* text;
    Act act;
    const char* result;
    bool notified;
};

// Range 0 to 10, step 5.
TEST_F(SpinEditTest, TheIntegerKindStepsWithinItsRangeAndCorrectsWhatLiesOutside)
{
    // A step adds first and is then held: 9 + 5 = 14 becomes 10, and 3 - 5 = -2 becomes 0. At a
    // bound the text stays the same but the notice still comes. Text that is no number becomes the
    // minimum without a step, so "abc" gives 0 and not 5. An empty field ignores steps, yet
    // leaving it writes the minimum.
    const ShortCase cases[] = {
        {"9", Act::Up, "10", true},  // held at the maximum
        {"10", Act::Up, "10", true},
        {"2", Act::Up, "7", true},
        {"3", Act::Down, "0", true},  // held at the minimum
        {"0", Act::Down, "0", true},
        {"", Act::Up, "", false},
        {"", Act::Down, "", false},
        {"20", Act::Up, "10", true},
        {"abc", Act::Up, "0", true},
        {"20", Act::Enter, "10", true},
        {"-5", Act::Enter, "0", false},
        {"7", Act::Enter, "7", false},
        {"abc", Act::Leave, "0", false},
        {"", Act::Leave, "0", false},
        {"12", Act::Leave, "10", false},
        {"7", Act::Leave, "7", false},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + Name(c.act));
        // A new field for each case starts its notices at zero and carries no text over from the
        // case before.
        cCounting<cShortSpinEditControl> field(&window, cRect::FromSize(10, 10, 60, 20), 150, 0, 10, 5, 0);
        field.SetText(c.text);
        EXPECT_EQ(Apply(field, c.act), c.result);
        // The notices are compared for the two steps only; the correcting acts are judged by their
        // text.
        if (c.act == Act::Up || c.act == Act::Down) {
            EXPECT_EQ(field.notices, c.notified ? 1 : 0);
        }
    }
}

TEST_F(SpinEditTest, TheIntegerKindTakesDigitsAndSignsOnly)
{
    cShortSpinEditControl field(&window, cRect::FromSize(10, 10, 60, 20), 150, 0, 10, 1, 0);
    struct CharCase {
        uint16_t character;
        uint16_t answer;  // 0: the field types it
        int beeps;
    };
    // Answer 1 means that the field does not type the character. That alone does not mean the
    // bell: the tab is answered 1 in silence, while the letter and the point ring it. Character 8,
    // the backspace, has to pass like a digit or the user could not delete.
    for (const CharCase& c : {CharCase{'5', 0, 0}, CharCase{'-', 0, 0}, CharCase{'+', 0, 0}, CharCase{8, 0, 0},
                              CharCase{'a', 1, 1}, CharCase{'.', 1, 1}, CharCase{'\t', 1, 0}}) {
        SCOPED_TRACE(c.character);
        // The fixture's counter runs on through the whole test, so it is cleared before each
        // character.
        beeps = 0;
        EXPECT_EQ(field.HandleChar(c.character, 1, 0), c.answer);
        EXPECT_EQ(beeps, c.beeps);
    }
}

struct DoubleCase {
    const char* text;
    Act act;
    const char* result;
    int beeps;
};

// Range 0 to 2, step 0.5, one to two decimals.
TEST_F(SpinEditTest, TheRealKindStopsExactlyAtItsBoundsAndCountsAnEmptyFieldAsValid)
{
    // The bound replaces a step that would pass it: 1.8 + 0.5 = 2.3 becomes 2.0, and 0.25 - 0.5 =
    // -0.25 becomes 0.0. Results carry at least one decimal, hence "2.0" and not "2". Unlike the
    // integer kind, an empty field stays empty when left.
    const DoubleCase cases[] = {
        {"1.8", Act::Up, "2.0", 0},
        {"1", Act::Up, "1.5", 0},
        {"0.25", Act::Down, "0.0", 0},
        {"", Act::Up, "", 0},
        {"", Act::Leave, "", 0},
        {"5", Act::Enter, "2.0", 0},
        {"-1", Act::Leave, "0.0", 0},
        {"x1", Act::Leave, "x1", 1},  // not a number: the bell, and the text stays
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + Name(c.act));
        cCounting<cDoubleSpinEditControl> field(&window, cRect::FromSize(10, 10, 60, 20), 150, 0);
        field.SetRange(0.0, 2.0, 0.5);
        field.SetFormat(1, 2);
        field.SetText(c.text);
        // Cleared after the set-up, so that only bells rung by the act itself are counted.
        beeps = 0;
        EXPECT_EQ(Apply(field, c.act), c.result);
        EXPECT_EQ(beeps, c.beeps);
        if (c.act == Act::Up) {
            // A step up gives one notice when there is text to step from and none for the empty
            // field.
            EXPECT_EQ(field.notices, *c.text ? 1 : 0);
        }
    }
    // This field gets no SetRange call, so GetStep shows the step it was built with.
    cDoubleSpinEditControl field(&window, cRect::FromSize(10, 10, 60, 20), 150, 0);
    field.SetText("");
    EXPECT_TRUE(field.IsValid());
    EXPECT_EQ(field.GetStep(), 1.0) << "the step a new real field has";
}

TEST_F(SpinEditTest, TheLengthKindStepsByTheUnitAndWritesItsValueBackWithTheUnitsName)
{
    // The current unit is shared by the whole program, so it is saved here and put back at the
    // end. The checks in between are EXPECTs, which do not leave the test early and so cannot skip
    // the restoring.
    const uint16_t unit = GetCurrentUnit();
    for (uint16_t current : {uint16_t(kUnitInch), uint16_t(kUnitCentimetre)}) {
        SCOPED_TRACE(current);
        SetCurrentUnit(current);
        cLengthSpinEditControl field(&window, cRect::FromSize(10, 10, 80, 20), 150, 0);
        EXPECT_EQ(field.GetStep(), current == kUnitInch ? 0.125 : 0.1);
        // The range is set with the step the field already has, so the unit's own step stays in
        // force.
        field.SetRange(0.5, 10.0, field.GetStep());
        field.SetText("");
        // Called for its effect: losing the focus is what writes the minimum into the empty field.
        field.CanLoseFocus();
        cString named;
        // The expected text comes from the formatter itself, so the check holds whatever name the
        // unit has.
        FormatNumberInCurrentUnit(0.5, named, true, 2, 5);
        cString text;
        field.GetText(text);
        EXPECT_EQ(text, named) << "an empty field left gets the minimum";
        field.StepUp();
        // From 0.5 the step leads to 0.625 in inches and 0.6 in centimetres. The comparison allows
        // a small difference because 0.1 has no exact binary form.
        EXPECT_NEAR(field.GetValue(), 0.5 + field.GetStep(), 1e-9) << "a text with the unit's name steps";
        beeps = 0;
        EXPECT_EQ(field.HandleChar('"', 1, 0), 1);
        EXPECT_EQ(beeps, 1);
    }
    SetCurrentUnit(unit);
}

TEST_F(SpinEditTest, TheButtonSitsAtTheFieldsRightAndItsPressStepsTheField)
{
    // Made with new because the test deletes the field halfway through and goes on using its
    // button.
    auto* field = new cShortSpinEditControl(&window, cRect::FromSize(10, 10, 80, 20), 150, 1, 99, 2, 21530);
    cSpinButton* button = field->GetSpinButton();
    ASSERT_NE(button, nullptr);
    const int32_t width = button->GetPicture()->GetWidth();  // one of its four images
    // The field gives up the button's width from its own 80, so the pair together fills about the
    // frame asked for.
    EXPECT_EQ(field->GetFrame(), cRect::FromSize(10, 10, 80 - width, 20));
    // The button starts one border width before the field's right edge, so that the two borders
    // overlap instead of standing side by side.
    EXPECT_EQ(button->GetFrame(),
              cRect::FromSize(field->GetFrame().right - GetSystemMetrics(SM_CXBORDER), 10, width, 20));
    field->SetText("5");
    // A press near the top left corner steps up, 5 + 2 = 7; the later one near the bottom right
    // corner steps down again to 5.
    button->DoMouseDown({1, 1}, 0);
    button->DoMouseUp({1, 1}, 0);
    cString text;
    field->GetText(text);
    EXPECT_EQ(text, "7");
    button->DoMouseDown({width - 1, 19}, 0);
    button->DoMouseUp({width - 1, 19}, 0);
    field->GetText(text);
    EXPECT_EQ(text, "5");
    // The button outlives its field, so it must no longer reach for the field when it is pressed
    // afterwards.
    delete field;
    button->DoMouseDown({1, 1}, 0);
    button->DoMouseUp({1, 1}, 0);  // the field is gone: nothing to step
}

}  // namespace
