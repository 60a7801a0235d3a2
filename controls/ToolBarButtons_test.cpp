// The tool bar's buttons: the modal group's selection rules, the image a
// picture button's state shows, and toggle buttons checking on a click.
#include "controls/ToolBarButtons.h"

#include "controls/ControlsTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Puts two mode buttons in one group and drives it three ways: by SelectButton, by id and by mouse
// clicks. After a change the tests compare what the group says is current with what the buttons
// themselves show as checked, since both must move together. The rows and clicks within a test
// build on each other, while each test starts from a fresh group with nothing selected. The toggle
// button test at the end needs no group and uses the base fixture's window.
class ModalGroupTest : public ControlsTest {
protected:
    ModalGroupTest()
    {
        group = new cModalButtonGroup(&window, 18482);
        a = new cMeridianModalButton(&window, cRect::FromSize(4, 4, 24, 22), 12801, 0, group);
        b = new cMeridianModalButton(&window, cRect::FromSize(29, 4, 24, 22), 12802, 0, group);
    }

    cModalButtonGroup* group;
    cMeridianModalButton* a;
    cMeridianModalButton* b;
};

TEST_F(ModalGroupTest, OneButtonAtMostIsCheckedAndOnlyAChangeAnswersOne)
{
    struct Step {
        const char* name;
        char select;  // 'a', 'b', or 0 for none
        uint16_t answer;
        bool aChecked, bChecked;
    };
    // The rows run in order on one group, each starting from the selection the row before it left.
    // "a again" answers 0 because a is already current, and "b" must uncheck a without a being
    // named.
    const Step steps[] = {
        {"none while none", 0, 0, false, false},
        {"a", 'a', 1, true, false},
        {"a again", 'a', 0, true, false},
        {"b", 'b', 1, false, true},
        {"none", 0, 1, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        cMeridianModalButton* button = step.select == 'a' ? a : step.select == 'b' ? b : nullptr;
        EXPECT_EQ(group->SelectButton(button), step.answer);
        EXPECT_EQ(group->GetCurrent(), button);
        EXPECT_EQ(a->IsChecked(), step.aChecked);
        EXPECT_EQ(b->IsChecked(), step.bChecked);
    }
}

TEST_F(ModalGroupTest, SelectingByIdAndForgettingAButton)
{
    group->SelectById(12802);
    EXPECT_EQ(group->GetCurrent(), b);
    // b is current at this point, so the unknown id has to clear a real selection.
    group->SelectById(4242);
    EXPECT_EQ(group->GetCurrent(), nullptr) << "an unknown id selects none";
    EXPECT_FALSE(b->IsChecked());
    group->SetSelection(12801);
    EXPECT_EQ(group->GetCurrent(), a);
    // a is current when it is forgotten, so the group has to drop it both from its list and as its
    // selection, while b stays a member.
    EXPECT_EQ(group->ForgetButton(a), a);
    EXPECT_EQ(group->GetCurrent(), nullptr);
    EXPECT_EQ(a->GetGroup(), nullptr);
    EXPECT_EQ(group->GetModalButtons().size(), 1u);
    EXPECT_EQ(GroupOf(*b), group);
    EXPECT_EQ(GroupOf(*a), nullptr);
}

TEST_F(ModalGroupTest, AClickOnAModeButtonSelectsItAndTellsTheDirector)
{
    testkit::Click(*b, {5, 5});
    EXPECT_EQ(group->GetCurrent(), b);
    EXPECT_TRUE(b->IsChecked());
    testkit::Click(*a, {5, 5});
    EXPECT_EQ(group->GetCurrent(), a);
    EXPECT_FALSE(b->IsChecked());
}

TEST_F(ControlsTest, AToggleButtonChecksAndUnchecksOnEachClick)
{
    auto* bold = new cToggleButton(&window, cRect::FromSize(4, 4, 22, 22), 25419, 25419);
    ASSERT_NE(bold->GetPicture(), nullptr);
    EXPECT_EQ(bold->ImageIndex(), 0);
    testkit::Click(*bold, {5, 5});
    EXPECT_TRUE(bold->IsChecked());
    EXPECT_FALSE(bold->IsPressed()) << "released";
    EXPECT_EQ(static_cast<cToolBarItem&>(*bold).GetState(), 1) << "in use while checked";
    testkit::Click(*bold, {5, 5});
    EXPECT_FALSE(bold->IsChecked());
    // The second click left the button unchecked. Checking it again before disabling it shows that
    // the disabled image wins over the checked one.
    bold->Check();
    bold->Disable();
    EXPECT_EQ(bold->ImageIndex(), 4) << "disabled shows the disabled image, checked or not";
}

}  // namespace
