// The pop-up selectors: where the grid opens by the room on the screen, a
// choice sent to the director, a selector without a grid, and the four
// grids open, looked at.
#include "controls/PopUpSelectors.h"

#include "controls/ChoiceGrids.h"
#include "controls/ControlsTesting.h"
#include "platform/ksscl/Director.h"
#include "platform/testkit/TemplateItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(PopUpPosition, TheGridOpensToTheRightOnlyWithMoreThanItsWidthAndTwentyPixelsToSpare)
{
    // Each case pairs a screen width with the corner where the grid must open.
    struct Case {
        int32_t screenWidth;
        cPoint at;
    };
    // The selector ends at x 518. A screen of 639 leaves 121 pixels, so the grid starts at 518
    // itself. At 638 only 120 are left and it goes to the left, to 500 - 100 - 1 = 399, one pixel
    // clear of the selector. The y is the selector's top in both cases.
    const cRect frame{500, 100, 518, 118};
    // 100 pixels wide: 120 to spare is not enough, 121 is.
    for (const Case& c : {Case{1000, {518, 100}}, Case{639, {518, 100}}, Case{638, {399, 100}}, Case{600, {399, 100}}})
        EXPECT_EQ(cPopUpSelector::PopUpPosition(frame, c.screenWidth, 100), c.at) << c.screenWidth;
}

class PopUpSelectorTest : public ControlsTest {
protected:
    PopUpSelectorTest() { window.SetDirector(&director); }
    // The director is a member of this class and is destroyed before the base part of the fixture,
    // so the window has to let go of it here.
    ~PopUpSelectorTest() override { window.SetDirector(nullptr); }

    // Presses the selector; while its grid is up, `inside` runs.
    void PressWithGridUp(cPopUpSelector& selector, std::function<void(cGraphicMenu&)> inside)
    {
        // Queued before the press, because DoMouseDown returns only after the grid has closed.
        // With no grid tracked, `inside` is skipped, so a test that must know it ran sets a
        // variable in it. Each `inside` here ends with Choose or Dismiss, which closes the grid.
        testkit::RunSoon([inside] {
            if (cGraphicMenu* grid = cGraphicMenu::GetTracked())
                inside(*grid);
        });
        selector.DoMouseDown({2, 2}, 0);
    }

    cRecording<cDirector> director;
};

TEST_F(PopUpSelectorTest, AChosenCellsCommandGoesToTheDirector)
{
    auto* selector = new cPenSizePopUpSelector(&window, cRect::FromSize(10, 10, 18, 18), 21543, 21543, 21830);
    EXPECT_EQ(selector->GetFrame().Width(), 18) << "sized to one image";
    // Starts at 0, so the check for 1 below also fails if the grid never came up.
    uint16_t stateDuringTracking = 0;
    PressWithGridUp(*selector, [&](cGraphicMenu& grid) {
        stateDuringTracking = selector->GetState();
        grid.Choose(4);
    });
    EXPECT_EQ(stateDuringTracking, 1) << "pressed while the grid is up";
    EXPECT_EQ(selector->GetState(), 0);
    // First command 21830 plus cell 4 gives 21834, sent exactly once.
    EXPECT_EQ(director.commands, std::vector<uint16_t>{21834});

    // Emptied so that the next check sees the second press alone.
    director.commands.clear();
    PressWithGridUp(*selector, [](cGraphicMenu& grid) { grid.Dismiss(); });
    EXPECT_TRUE(director.commands.empty()) << "dismissed, nothing is sent";
    EXPECT_FALSE(selector->SwallowsNextPress());
}

TEST_F(PopUpSelectorTest, ASelectorWithoutAGridOnlyShowsThePress)
{
    cTemplateItem item = testkit::TemplateItem("cPopUpSelector", 21540, 2, 2, 18, 18);
    auto* selector = new cPopUpSelector(&window, item);
    // Pressed directly, not through PressWithGridUp: nobody called SetGrid, so there is no grid to
    // wait for or close.
    selector->DoMouseDown({2, 2}, 0);
    EXPECT_EQ(selector->GetState(), 0);
    EXPECT_TRUE(director.commands.empty());
}

TEST_F(PopUpSelectorTest, TheFourGridsOpenBesideTheirSelectorsAndAreLookedAt)
{
    struct Kind {
        const char* name;
        cPopUpSelector* selector;
    };
    const Kind kinds[] = {
        {"grid-pattern", new cPatternPopUpSelector(&window, cRect::FromSize(10, 10, 18, 18), 21540, 21540, 21530)},
        {"grid-colour", new cColorPopUpSelector(&window, cRect::FromSize(30, 10, 18, 18), 21541, 21541, 21620)},
        {"grid-dash", new cPenDashPopUpSelector(&window, cRect::FromSize(50, 10, 18, 18), 21542, 21542, 21820)},
        {"grid-width", new cPenSizePopUpSelector(&window, cRect::FromSize(70, 10, 18, 18), 21543, 21543, 21830)},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Set only while a grid is up, so a selector that opens none fails the check after the
        // press.
        bool inked = false;
        PressWithGridUp(*kind.selector, [&](cGraphicMenu& grid) {
            grid.Highlight(1);
            // Lets the highlighted cell be painted before the picture is taken.
            testkit::Pump();
            const testkit::Screenshot shot = testkit::WritePopupScreenshot(kind.name);
            inked = shot.HasInk(shot.Bounds());
            EXPECT_EQ(shot.Bounds().Width(), grid.GetBounds().Width());
            // Ends this press, so the loop can go on to the next selector.
            grid.Dismiss();
        });
        EXPECT_TRUE(inked);
    }
}

}  // namespace
