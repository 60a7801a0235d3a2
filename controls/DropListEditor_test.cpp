// The drop-list cell editor of a field with a value list: how many rows its
// list shows, where the list goes, the keys that open, move through and
// take from it, the list closing when the editor moves, and what the
// screenshot of an open list shows.
#include "controls/DropListEditor.h"

#include "controls/TableTesting.h"
#include "platform/ksscl/Constants.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace {

std::vector<cString> Values(std::initializer_list<const char*> texts)
{
    std::vector<cString> values;
    for (const char* text : texts)
        values.emplace_back(text);
    return values;
}

// Gives the second column a list of seven values, more than the five rows an open list shows, so
// that paging and the row limit can be tested.
class ListCellEditor : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        AddRecords(20);
        MakeTable(20);
        column = table->GetColumns().At(1)->GetId();
        table->valueLists[column] = Values({"amber", "blue", "green", "red", "violet", "white", "yellow"});
    }
    // Edits the list column's cell of the row.
    cDropListEditor& Edit(int32_t row)
    {
        EXPECT_EQ(table->CellActionById(row, column, 0), 0);
        // The cast shows that the value list alone made the table choose this kind of editor for
        // the cell.
        auto* editor = dynamic_cast<cDropListEditor*>(Grid().GetEditField());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    std::string Text(const cDropListEditor& editor) const
    {
        cString text;
        editor.GetText(text);
        return text.Bytes();
    }

    int32_t column = 0;
};

TEST_F(ListCellEditor, ListsShowAtMostFiveRowsBelowTheCellOrAboveWhenThereIsNoRoom)
{
    struct Place {
        const char* what;
        cRect editor;
        int32_t height;
        cRect expected;
    };
    const cRect visible{0, 0, 400, 300};
    // Below, the list starts on the editor's last pixel row, so their borders coincide: 70 - 1 =
    // 69. In the second case 269 + 80 = 349 passes 300, so the list ends at the editor's top: 250
    // - 80 = 170. In the third neither 59 + 280 nor 40 - 280 fits, and the list is held to the top
    // of the visible area, covering the editor.
    const Place places[] = {
        {"room below", {10, 50, 110, 70}, 80, {10, 69, 110, 149}},
        {"near the bottom", {10, 250, 110, 270}, 80, {10, 170, 110, 250}},
        {"no room either way", {10, 40, 110, 60}, 280, {10, 0, 110, 280}},
    };
    for (const Place& p : places)
        EXPECT_EQ(cDropListEditor::ListFrame(p.editor, visible, p.height), p.expected) << p.what;

    EXPECT_EQ(Edit(0).GetVisibleRows(), 5) << "seven values";
    // An editor holds its own values, so the shorter list counts for the next editor opened, not
    // for the one before.
    table->valueLists[column] = Values({"one", "two", "three"});
    EXPECT_EQ(Edit(1).GetVisibleRows(), 3);
}

TEST_F(ListCellEditor, KeysOpenTheListMoveThroughItAndTakeTheValue)
{
    cDropListEditor& editor = Edit(2);
    editor.SetText("grey");
    ASSERT_FALSE(editor.IsListOpen());
    EXPECT_EQ(editor.HandleKey(VK_DOWN, kKeyAlt), 1);
    ASSERT_TRUE(editor.IsListOpen()) << "Alt+Down opens";
    EXPECT_EQ(editor.GetList().GetCurSel(), cListBox::kNone) << "grey is no value";
    struct Step {
        uint16_t key;
        int32_t selected;
        const char* text;
    };
    // With nothing selected, Down goes to the first value. A page is four rows, one less than the
    // list shows: Page Up goes from 6 to 2, Page Down from 0 to 4. Down on the last value stays
    // there and does not wrap round.
    const Step steps[] = {{VK_DOWN, 0, "amber"}, {VK_DOWN, 1, "blue"},   {VK_END, 6, "yellow"}, {VK_DOWN, 6, "yellow"},
                          {VK_PRIOR, 2, "green"}, {VK_UP, 1, "blue"},    {VK_HOME, 0, "amber"}, {VK_NEXT, 4, "violet"}};
    for (const Step& s : steps) {
        EXPECT_EQ(editor.HandleKey(s.key, 0), 1) << s.key;
        EXPECT_EQ(editor.GetList().GetCurSel(), s.selected) << s.key;
        EXPECT_EQ(Text(editor), s.text) << s.key;
    }
    EXPECT_EQ(editor.HandleKey(VK_UP, kKeyAlt), 1);
    EXPECT_FALSE(editor.IsListOpen()) << "Alt+Up closes";

    // Opened again on its own value, which is selected; Enter takes it and
    // the edit goes on to the next column.
    editor.HandleKey(VK_UP, 0);
    ASSERT_TRUE(editor.IsListOpen());
    // The steps left violet, index 4, in the text. The plain Up only opened the list; had it moved
    // the selection as well, this would be 3.
    EXPECT_EQ(editor.GetList().GetCurSel(), 4);
    editor.HandleKey(VK_DOWN, 0);
    table->TakeCalls();
    editor.HandleKey(VK_RETURN, 0);
    // Down went from violet to white before Enter, so the value stored is the one last selected,
    // under the row and column being edited.
    EXPECT_EQ(table->edits.at({2, column}), "white");
    EXPECT_EQ(Grid().GetActiveColumn(), 2);
}

TEST_F(ListCellEditor, TheListClosesWhenTheEditorMovesAndEscapeGivesTheEditUp)
{
    cDropListEditor& editor = Edit(1);
    editor.DoCommand(cDropListEditor::kDropCommand);
    ASSERT_TRUE(editor.IsListOpen()) << "the button's command opens";
    // No scrolling is needed: placing the editor again is enough to close the list, which would
    // otherwise stay behind at the old position.
    Grid().PlaceEditField();
    EXPECT_FALSE(editor.IsListOpen()) << "placed again, the editor closed its list";
    editor.HandleKey(VK_DOWN, 0);
    EXPECT_EQ(editor.HandleKey(VK_ESCAPE, 0), 1);
    EXPECT_FALSE(editor.IsListOpen()) << "Escape closes an open list first";
    EXPECT_TRUE(Grid().IsEditing());
    editor.HandleKey(VK_ESCAPE, 0);
    EXPECT_FALSE(Grid().IsEditing()) << "then gives the edit up";
    EXPECT_TRUE(Grid().IsMarkShown());
    // Giving the edit up must store nothing, not even the unchanged text.
    EXPECT_FALSE(table->edits.contains({1, column}));
}

TEST_F(ListCellEditor, TheScreenshotShowsTheOpenListUnderTheCell)
{
    cDropListEditor& editor = Edit(3);
    // The first Down only opens the list; the other two move through it.
    editor.HandleKey(VK_DOWN, 0);
    editor.HandleKey(VK_DOWN, 0);
    editor.HandleKey(VK_DOWN, 0);
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(window, "table-drop-list");
    ASSERT_FALSE(shot.IsEmpty());
    const cRect at = shot.AreaOf(editor.GetList());
    EXPECT_TRUE(shot.HasInk(at));
    // The one pixel allowed is the border row the list shares with the editor.
    EXPECT_GE(at.top, shot.AreaOf(editor).bottom - 1) << "the list opens under the cell";
}

}  // namespace
