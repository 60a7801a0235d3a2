// The designers' tool pane: built from the shipped view template, tools
// selected by id (an unknown id ignored), disabled tools refusing the
// selection, presses sending the tool to the designer, and the pane looked
// at with its swatches.
#include "controls/ToolPane.h"

#include "controls/Constants.h"
#include "controls/ControlsTesting.h"
#include "controls/PopUpSelectors.h"
#include "controls/ToolBarButtons.h"
#include "platform/ksscl/Handler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds the whole pane in the fixture's window before each test, with a recording handler as the
// director's owner, so a test can read the commands that reach the designer.
class ToolPaneTest : public ControlsTest {
protected:
    ToolPaneTest() : director(window, &designer, *resources, kToolPaneTemplate) {}

    cToolSelector& Selector() const { return *director.GetSelector(); }
    // Collects the cells' states in index order, so one comparison shows both which cell is
    // selected and that the others are not.
    std::vector<uint16_t> States() const
    {
        std::vector<uint16_t> states;
        for (int16_t i = 0; i < kToolCount; ++i)
            states.push_back(Selector().GetCell(i).GetState());
        return states;
    }

    // Declared before the director, which keeps a plain pointer to it: members are destroyed in
    // reverse order, so the director goes first.
    cRecording<cHandler> designer;
    cToolPaneDirector director;
};

TEST_F(ToolPaneTest, ThePaneHoldsTheEightToolsTheSelectorsAndTheKeepToolButton)
{
    ASSERT_NE(director.GetPane(), nullptr);
    ASSERT_NE(director.GetSelector(), nullptr);
    // The template lays the grid out as two columns by four rows, not the four by two of the
    // selector's frame constructor.
    EXPECT_EQ(Selector().GetColumns(), 2);
    EXPECT_EQ(Selector().GetRows(), 4);
    for (int16_t i = 0; i < kToolCount; ++i)
        EXPECT_EQ(Selector().GetCell(i).GetToolId(), kFirstTool + i);
    EXPECT_EQ(States(), (std::vector<uint16_t>{2, 0, 0, 0, 0, 0, 0, 0})) << "the first tool is selected";
    EXPECT_NE(dynamic_cast<cColorPopUpSelector*>(director.FindControl(21541)), nullptr);
    EXPECT_NE(dynamic_cast<cPenSizePopUpSelector*>(director.FindControl(21543)), nullptr);
    auto* keep = dynamic_cast<cToggleButton*>(director.FindControl(kKeepToolButton));
    ASSERT_NE(keep, nullptr);
    EXPECT_TRUE(keep->HasNoStatusHelp());
}

TEST_F(ToolPaneTest, SelectingAToolSendsItToTheDesignerAndAnUnknownIdChangesNothing)
{
    Selector().SelectTool(kFirstTool + 2);
    EXPECT_EQ(Selector().GetSelectedIndex(), 2);
    EXPECT_EQ(States(), (std::vector<uint16_t>{0, 0, 2, 0, 0, 0, 0, 0}));
    // The whole list is compared, so a tool sent twice would fail as well as a wrong one.
    EXPECT_EQ(designer.commands, std::vector<uint16_t>{kFirstTool + 2});
    // Emptied so that the check below sees only what the unknown id causes.
    designer.commands.clear();
    Selector().SelectTool(4242);
    EXPECT_EQ(Selector().GetSelectedIndex(), 2);
    EXPECT_TRUE(designer.commands.empty());
}

TEST_F(ToolPaneTest, ADisabledToolCannotBeSelectedUntilEnabledAgain)
{
    Selector().EnableTool(kFirstTool + 3, false);
    Selector().SelectCell(3);
    // The refused selection leaves the initial cell 0 selected.
    EXPECT_EQ(Selector().GetSelectedIndex(), 0);
    EXPECT_EQ(Selector().GetCell(3).GetState(), cToolCell::kDisabled);
    Selector().EnableTool(kFirstTool + 3, true);
    Selector().SelectCell(3);
    EXPECT_EQ(Selector().GetSelectedIndex(), 3);
}

TEST_F(ToolPaneTest, AClickSendsTheToolUnderItAndADoubleClickKeepsIt)
{
    // Cells are numbered row by row: row 1, column 1 in two columns is index 1 * 2 + 1 = 3.
    const cRect cell = Selector().CellRect(1, 1);  // the fourth tool
    testkit::Click(Selector(), {cell.left + 2, cell.top + 2});
    EXPECT_EQ(Selector().GetSelectedIndex(), 3);
    EXPECT_EQ(designer.commands, std::vector<uint16_t>{kFirstTool + 3});
    designer.commands.clear();
    testkit::DoubleClick(Selector(), {cell.left + 2, cell.top + 2});
    // Stops the test here when nothing was sent, since back() on an empty vector is undefined.
    ASSERT_FALSE(designer.commands.empty());
    // Only the last command is compared, because the presses of a double click may send the tool
    // first.
    EXPECT_EQ(designer.commands.back(), kKeepToolButton);
}

TEST_F(ToolPaneTest, ThePaneShowsItsToolsAndSwatchesAndIsLookedAt)
{
    cSwatchAttributes attributes;
    attributes.fillPattern = 5;
    attributes.fillColour = RGB(0, 0, 200);
    attributes.penWidth = 3;
    director.GetPane()->SetAttributes(attributes, true, true);
    EXPECT_EQ(director.GetPane()->GetAttributes().fillPattern, 5);
    Selector().SelectTool(kFirstTool + 1);
    // The window gets its size and the pending messages are pumped before the picture is taken.
    window.SetFrame(cRect::FromSize(0, 0, 120, 260), true);
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*director.GetPane(), "tool-pane");
    EXPECT_TRUE(shot.HasInk(shot.AreaOf(Selector())));
    const cRect pane = shot.AreaOf(*director.GetPane());
    // The swatch rectangles are relative to the pane, so they are moved by its place in the
    // picture: with the pane at (10, 20), the fill swatch starts at (32, 126).
    EXPECT_TRUE(shot.HasInk(cToolPane::kFillSwatch.Offset(pane.left, pane.top)));
    EXPECT_TRUE(shot.HasInk(cToolPane::kPenSwatch.Offset(pane.left, pane.top)));
}

}  // namespace
