// The spin button: which half a point falls on, the steps of a press and
// their repeat under a test clock, 300 ms first and then every 50 ms while
// the pointer stays on the button.
#include "controls/SpinButton.h"

#include "controls/ControlsTesting.h"
#include "platform/testkit/Fakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the diagonal split with a table of points, then drives a real button through its mouse
// handlers and reads the result from a recording client. Time passes only through the fixture's
// Wait, which moves the fake clock and then pumps messages, so the chores and the repaint between
// them can run.
struct HalfCase {
    cPoint point;
    cRect rect;
    bool upper;
};

TEST(SpinButtonHalves, TheDiagonalFromBottomLeftToTopRightSplitsTheButton)
{
    const cRect square{0, 0, 20, 20};
    const cRect tall{0, 0, 10, 20};
    const cRect placed{100, 50, 116, 66};
    // In the placed square, (108, 57) gives (57 - 66) / 8 = -1 after truncation, equal to the
    // diagonal's -16 / 16, so it is upper; (108, 59) gives -7 / 8 = 0 and is lower. The last case
    // has no width and takes the early return.
    const HalfCase cases[] = {
        {{10, 5}, square, true},  {{10, 10}, square, true},  {{10, 15}, square, false},
        {{0, 0}, square, true},   {{0, 19}, square, true},   {{0, 20}, square, false},
        {{19, 1}, square, true},  {{19, 2}, square, false},  {{5, 5}, tall, true},
        {{5, 10}, tall, true},    {{5, 11}, tall, false},    {{108, 57}, placed, true},
        {{108, 59}, placed, false}, {{5, 5}, cRect{5, 0, 5, 20}, true},
    };
    for (const HalfCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y) + " in " +
                     std::to_string(c.rect.right) + "x" + std::to_string(c.rect.bottom));
        EXPECT_EQ(cSpinButton::IsUpperHalf(c.point, c.rect), c.upper);
    }
}

// Keeps the steps as a string of + and -, so a test can check their order and direction as well as
// their number.
class cCountingClient : public cSpinClient {
public:
    void StepUp() override { steps += "+"; }
    void StepDown() override { steps += "-"; }
    void PlaceSpinButton() override {}
    void FocusAtEnd() override { ++focused; }
    void SetSpinButtonRect(const cRect& rect) override { frame = rect; }
    void ForgetSpinButton() override {}

    std::string steps;
    int focused = 0;
    cRect frame;
};

class SpinRepeat : public ControlsTest {
protected:
    // The button goes before its client.
    ~SpinRepeat() override { delete button; }

    void Wait(uint32_t ms)
    {
        clock.Advance(ms);
        // The change to the repeat chore happens in Draw, so the pump has to deliver a paint as
        // well as the timer.
        for (int i = 0; i < 3; ++i)
            application.PumpMessage();
    }

    testkit::FakeClock clock;
    cCountingClient client;
    cSpinButton* button = new cSpinButton(&window, cRect::FromSize(10, 10, 16, 20), &client, 0);
};

TEST_F(SpinRepeat, APressStepsOnceThenRepeatsAfterTheDelayWhileThePointerStaysOn)
{
    button->DoMouseDown({4, 2}, 0);
    EXPECT_EQ(client.steps, "+") << "at once";
    EXPECT_EQ(button->GetPressedHalf(), cSpinButton::kUpperHalf);
    EXPECT_EQ(button->ImageIndex(), 1);
    Wait(299);
    EXPECT_EQ(client.steps, "+") << "nothing before the delay";
    Wait(1);
    Wait(50);
    EXPECT_TRUE(button->GetTimer() && button->GetTimer()->GetInterval() == cSpinButton::kRepeatInterval);
    // The count is taken here instead of being fixed in advance, so the checks below measure only
    // what each further wait adds.
    const size_t afterDelay = client.steps.size();
    EXPECT_GE(afterDelay, 1u);
    Wait(50);
    EXPECT_EQ(client.steps.size(), afterDelay + 1) << "one step every 50 ms";

    // The point is outside the 16 by 20 button, which clears the inside flag but leaves the chore
    // running.
    button->DoMouseMove({40, 40}, 0);
    Wait(50);
    Wait(50);
    EXPECT_EQ(client.steps.size(), afterDelay + 1) << "off the button the steps wait";
    button->DoMouseMove({8, 19}, 0);
    EXPECT_EQ(button->GetPressedHalf(), cSpinButton::kLowerHalf) << "the half under the pointer";
    Wait(50);
    EXPECT_EQ(client.steps.back(), '-');

    button->DoMouseUp({8, 19}, 0);
    EXPECT_EQ(button->GetTimer(), nullptr) << "the release stops the repeat";
    EXPECT_FALSE(button->IsHeld());
    EXPECT_EQ(client.focused, 1) << "the edit takes the focus back";
    const std::string steps = client.steps;
    Wait(500);
    EXPECT_EQ(client.steps, steps);
}

TEST_F(SpinRepeat, AReleaseBeforeTheDelayStepsOnlyOnce)
{
    button->DoMouseDown({8, 19}, 0);
    Wait(100);
    button->DoMouseUp({8, 19}, 0);
    // By now 700 ms have passed since the press, well beyond the 300 ms delay, so a surviving
    // timer would have added steps.
    Wait(600);
    EXPECT_EQ(client.steps, "-");
}

}  // namespace
