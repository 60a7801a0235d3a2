// A user's path through the table view with the program's own commands and
// input: the sample database opened in record entry, the table view chosen,
// a cell edited by keys, the row left with a click (which writes the
// record), a column resized by dragging its border, the layout saved; the
// database closed and opened again shows the value and the width.
#include "records/SamplePathTesting.h"

#include "controls/TableGrid.h"
#include "controls/TablePanes.h"
#include "platform/ksscl/Window.h"
#include "platform/win/Constants.h"
#include "records/Constants.h"
#include "records/TableViewDoc.h"
#include "records/TableViewGrid.h"

namespace rectest {
namespace {

class TableViewPath : public SamplePathTest {
protected:
    TableViewPath() : SamplePathTest(cRect::FromSize(0, 0, 820, 520)) {}
    cRecordSetDoc& Shown() const
    {
        return *dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument()).GetRecordSet();
    }
    cTableEditDoc* Table() const { return dynamic_cast<cTableEditDoc*>(Shown().GetView()); }
    cTableEditGrid& Grid() const { return *Table()->GetGrid(); }
    cTableGrid& Cells() const { return *Grid().GetGrid(); }
    int32_t ColumnOf(const char* field) const
    {
        return Grid().GetColumns().IndexOfId(Current()->GetSession()->GetDatabase()->FindFieldByName(field));
    }
    // The middle of a cell, in the grid pane's own coordinates.
    cPoint CellPoint(int32_t row, int32_t column) const
    {
        cRect rect;
        Cells().CellRect(row, column, rect);
        return {(rect.left + rect.right) / 2 - Cells().GetScrollPosition().x,
                (rect.top + rect.bottom) / 2 - Cells().GetScrollPosition().y};
    }
    std::string StoredIn(int32_t position, const char* field) const
    {
        std::unique_ptr<cResultSet> set = Current()->GetSession()->NewWholeDatabaseResultSet();
        std::unique_ptr<cEngineRecord> record = set->FetchAt(uint32_t(position));
        cString text;
        record->GetFieldText(Current()->GetSession()->GetDatabase()->FindFieldByName(field), text);
        return text.Bytes();
    }
};

TEST_F(TableViewPath, EditACellMoveRowsResizeAColumnAndFindThemAfterReopening)
{
    OpenSample();
    Choose(kCmdTableView);
    ASSERT_NE(Table(), nullptr) << "the table view took over the window";
    EXPECT_TRUE(Shown().IsTableViewCurrent());
    cString name;
    Table()->GetDocName(name);
    EXPECT_STREQ(name.Text(), "Table View");
    EXPECT_EQ(Table()->GetHelpContext(), 10045u);
    EXPECT_EQ(Grid().GetRowCount(), 12);
    ASSERT_EQ(Grid().GetColumns().Count(), 8) << "a column per field of the form";
    EXPECT_STREQ(Grid().GetColumns().At(0)->GetTitle().Text(), "Name");
    EXPECT_EQ(Grid().GetColumns().At(ColumnOf("Salary"))->GetFormat() & 3, 2) << "money is right-aligned";
    testkit::Pump();
    testkit::Screenshot shown = testkit::WriteScreenshot(*app->GetMainWindow(), "table-view");
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_TRUE(shown.HasInk(shown.AreaOf(Cells())));

    // Down twice to the third record, Enter edits its City, the keys type.
    const int32_t city = ColumnOf("City");
    testkit::Click(Cells(), CellPoint(0, city));
    testkit::PressVirtualKey(VK_DOWN, 0, &Cells());
    testkit::PressVirtualKey(VK_DOWN, 0, &Cells());
    EXPECT_EQ(Cells().GetCurrentRow(), 2);
    EXPECT_EQ(Shown().GetCurrentPosition(), 2) << "browsing moves the current record with the cell";
    testkit::PressVirtualKey(VK_RETURN, 0, &Cells());
    ASSERT_TRUE(Cells().IsEditing());
    cCellEditField& editor = *Cells().GetEditField();
    editor.SelectAll();
    for (char key : std::string("BOSTON"))
        testkit::PressVirtualKey(uint16_t(key), 0, &editor);
    testkit::Pump();
    testkit::Screenshot editing = testkit::WriteScreenshot(*app->GetMainWindow(), "table-view-editing");
    ASSERT_FALSE(editing.IsEmpty());
    const std::string before = StoredIn(2, "City");
    EXPECT_NE(before, "boston");

    // A click on another row leaves the record: it is written then.
    testkit::Click(Cells(), CellPoint(5, 0));
    testkit::Pump();
    EXPECT_FALSE(Cells().IsEditing());
    EXPECT_EQ(Shown().GetCurrentPosition(), 5);
    EXPECT_EQ(StoredIn(2, "City"), "boston") << "the row change wrote the record";
    cString shownText;
    Grid().GetCellText(2, Grid().GetColumns().At(city)->GetId(), shownText);
    EXPECT_STREQ(shownText.Text(), "boston");

    // The Name column's border dragged 60 pixels right.
    cColumnHeaderPane& header = *Grid().GetHeader();
    const int32_t border = Grid().GetColumns().At(0)->GetRight() - header.GetScrollPosition().x;
    const int32_t width = Grid().GetColumns().At(0)->GetWidth();
    const int32_t y = Grid().GetHeaderHeight() / 2;
    testkit::MousePress(header, {border, y});
    testkit::MouseMove(header, {border + 30, y});
    testkit::MouseMove(header, {border + 60, y});
    testkit::MouseRelease(header, {border + 60, y});
    testkit::Pump();
    EXPECT_EQ(Grid().GetColumns().At(0)->GetWidth(), width + 60);
    EXPECT_TRUE(Table()->IsLayoutUndoable());

    Choose(kCmdSaveTableLayout);
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
    ASSERT_EQ(Current(), nullptr);

    OpenSample();
    Choose(kCmdTableView);
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Grid().GetColumns().At(0)->GetWidth(), width + 60) << "the layout came back with the form";
    Grid().GetCellText(2, Grid().GetColumns().At(city)->GetId(), shownText);
    EXPECT_STREQ(shownText.Text(), "boston");
    Choose(kCmdFormView);
    EXPECT_EQ(Table(), nullptr) << "and the form view is back";
    Choose(kCmdCloseDatabase);
}

}  // namespace
}  // namespace rectest
