// The table view over a real database: a record that fails the engine's
// check on leaving its row keeps the user there with everything typed; the
// row being edited shows its unsaved values while painting reads the others
// without moving the record; a column change or a new font is undone once,
// and no longer after a record command; the field being edited in the form
// is edited in the table after the switch; a new record gets its row; a grid
// taller than 16 bits scrolls silently; the column descriptions go to a
// clipboard block only when they fit; and what the user is told when the
// layout could not be saved.
#include "records/RecordsTesting.h"

#include "controls/TableGrid.h"
#include "core/GlobalMemory.h"
#include "documents/Constants.h"
#include "platform/win/Constants.h"
#include "platform/win/GlobalMemory.h"
#include "records/Constants.h"
#include "records/TableViewDoc.h"
#include "records/TableViewGrid.h"
#include "records/TableViewSave.h"

namespace rectest {
namespace {

// Every test starts on a fresh database of three records, already switched to the table view, and
// drives it by grid calls, menu choices and keys. The helpers look the view up at each call and go
// down from the table document to its edit grid and the cell grid inside. A value can sit in the
// open editor, in the current record (Value), in the shown cell (CellText) or on file (Stored),
// and the tests compare these places. TypeInto fills only the editor; leaving the row is what
// writes the record. The layout message test at the end needs no database.
class TableView : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        // Cy's City fails the strict validation set after it was stored.
        MakeRecords("strict", kPeopleFields, kPeople, {}, {{"City", "!<L"}});
        Open("strict");
        // These assertions are fatal, and GoogleTest skips the test body when SetUp fails fatally,
        // so the bodies can count on a table being there.
        ASSERT_EQ(Records().ShowTableView(true), 0);
        testkit::Pump();
        ASSERT_NE(Table(), nullptr);
    }
    // Null while the form is the view shown. Grid() and Cells() dereference the result unchecked,
    // so they may be called only while the table is up.
    cTableEditDoc* Table() const { return dynamic_cast<cTableEditDoc*>(Records().GetView()); }
    cTableEditGrid& Grid() const { return *Table()->GetGrid(); }
    cTableGrid& Cells() const { return *Grid().GetGrid(); }
    // An index in the grid's column order, as AcceptEdit takes it; the other grid calls here take
    // the field id itself.
    int32_t ColumnOf(const char* field) const { return Grid().GetColumns().IndexOfId(Field(field)); }
    std::string CellText(int32_t row, const char* field) const
    {
        cString text;
        Grid().GetCellText(row, Field(field), text);
        return text.Bytes();
    }
    // The user edits the cell and types the text over what it held.
    void TypeInto(int32_t row, const char* field, const char* text)
    {
        ASSERT_EQ(Grid().CellActionById(row, Field(field), 0), 0);
        ASSERT_TRUE(Cells().IsEditing());
        Cells().GetEditField()->SetText(text);
        // The text came by a call and not by keystrokes, so the editor is marked as changed by
        // hand, after the text is in.
        Cells().GetEditField()->SetModify(true);
    }
};

TEST_F(TableView, ARowWhoseRecordFailsItsCheckKeepsTheUserAndWhatWasTyped)
{
    // Only Name is edited, yet City is what gets refused: the check on leaving covers the whole
    // record, not just the field that changed.
    TypeInto(2, "Name", "Cyrus");
    EXPECT_EQ(Records().GetCursor()->GetLockCount(), 1) << "entering the cell locked the record";
    EXPECT_NE(Cells().MoveCurrentCell(0, 0), 0) << "the move is refused";
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kFieldRefusedNamed, {"City"})}))
        << "the message names the field";
    EXPECT_EQ(Records().GetCurrentPosition(), 2);
    EXPECT_EQ(Records().GetCursor()->GetLockCount(), 1);
    // The refusal neither loses nor writes anything: the record in memory holds Cyrus while the
    // file still has Cy.
    EXPECT_EQ(Value("Name"), "Cyrus");
    EXPECT_EQ(Stored(2, "Name"), "Cy");

    // Mended, the next row change writes it.
    TypeInto(2, "City", "Bergen");
    // One write carries both fields, since Cyrus stayed pending in the record after the refused
    // move.
    EXPECT_EQ(Cells().MoveCurrentCell(0, 0), 0);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Records().GetCurrentPosition(), 0);
    EXPECT_EQ(Stored(2, "Name"), "Cyrus");
    EXPECT_EQ(Stored(2, "City"), "Bergen");
}

TEST_F(TableView, PaintingReadsOtherRowsWithoutMovingTheRecordBeingEdited)
{
    TypeInto(1, "City", "Genoa");
    // Takes the editor's text into the record without leaving the row, so from here the record
    // says Genoa and the file still says Rome.
    ASSERT_EQ(Cells().AcceptEdit(1, ColumnOf("City")), 0);
    EXPECT_EQ(CellText(1, "City"), "Genoa") << "the edited row shows its unsaved value";
    EXPECT_EQ(CellText(0, "City"), "Oslo");
    EXPECT_EQ(CellText(2, "Name"), "Cy");
    EXPECT_EQ(Records().GetCurrentPosition(), 1);
    EXPECT_EQ(Records().GetCursor()->GetPosition(), 1) << "the edit's cursor stayed on its record";
    EXPECT_EQ(Stored(1, "City"), "Rome");
    // Invalidate only marks the cells for repainting; Pump lets the painting happen, so the checks
    // after it see what a real paint does to the cursor.
    Cells().Invalidate();
    testkit::Pump();
    EXPECT_EQ(Records().GetCursor()->GetPosition(), 1);
    EXPECT_EQ(Value("City"), "Genoa");
}

TEST_F(TableView, AColumnChangeIsUndoneOnceAndNotAfterARecordCommand)
{
    const int16_t width = Grid().GetColumns().At(0)->GetWidth();
    // The two calls stand in for a user's drag: the first sets the width, the second reports the
    // finished resize.
    Grid().SetColumnWidth(0, width + 40);
    Grid().OnColumnResized(0, width + 40);
    ASSERT_TRUE(Table()->IsLayoutUndoable());
    ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Undo"}));
    EXPECT_EQ(Grid().GetColumns().At(0)->GetWidth(), width);
    EXPECT_FALSE(Table()->IsLayoutUndoable());

    // The same change again, so that the record command is the only difference from the undo
    // above.
    Grid().SetColumnWidth(0, width + 40);
    Grid().OnColumnResized(0, width + 40);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Next Record"}));
    EXPECT_FALSE(Table()->IsLayoutUndoable());
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Edit", "Undo"}));
    EXPECT_EQ(Grid().GetColumns().At(0)->GetWidth(), width + 40) << "the record command made it final";
    EXPECT_EQ(Records().GetCurrentPosition(), 1);
    EXPECT_EQ(Cells().GetCurrentRow(), 1) << "the grid follows the record command";
}

TEST_F(TableView, TheFieldBeingEditedInTheFormIsEditedInTheTableAfterTheSwitch)
{
    // The fixture opens in the table, so the test first goes back to the form.
    ASSERT_EQ(Records().ShowTableView(false), 0);
    testkit::Pump();
    // Moves to record 1, so that finding the editor in row 1 later shows the position was carried
    // over and not just left at 0.
    ASSERT_EQ(View().MoveNext(), 0);
    ASSERT_EQ(View().EnterField(Field("City")), 0);
    View().TypeText("Bari");
    ASSERT_EQ(Records().ShowTableView(true), 0);
    testkit::Pump();
    ASSERT_NE(Table(), nullptr);
    ASSERT_TRUE(Cells().IsEditing());
    EXPECT_EQ(Cells().GetActiveRow(), 1);
    EXPECT_EQ(Cells().GetActiveColumnId(), Field("City"));
    cString text;
    Cells().GetEditField()->GetText(text);
    EXPECT_STREQ(text.Text(), "Bari") << "the typed value came along";
    // Going to row 0 leaves record 1, which stores the value begun in the form.
    EXPECT_EQ(Cells().MoveCurrentCell(0, 0), 0);
    EXPECT_EQ(Stored(1, "City"), "Bari");
}

TEST_F(TableView, ANewRecordGetsARowOfItsOwnAndIsWrittenWhenTheUserLeavesIt)
{
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "New Record"}));
    EXPECT_EQ(Grid().GetRowCount(), 4) << "the new record's row";
    // Records 0 to 2 exist, so the new one takes position 3.
    EXPECT_EQ(Records().GetCurrentPosition(), 3);
    EXPECT_EQ(Cells().GetCurrentRow(), 3);
    TypeInto(3, "Name", "Dee");
    // This moves the editor within the same row, so the record is not left between the two fields.
    TypeInto(3, "City", "Bonn");
    EXPECT_EQ(CellText(3, "Name"), "Dee");
    EXPECT_EQ(Cells().MoveCurrentCell(0, 0), 0);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(StoredCount(), 4u);
    EXPECT_EQ(Stored(3, "City"), "Bonn");
    EXPECT_EQ(CellText(3, "City"), "Bonn") << "read back from the records";
}

// Scroll ranges are 32-bit: a grid far taller than 16 bits of pixels
// scrolls to its end, and nobody is told anything.
TEST_F(TableView, AGridTallerThanSixteenBitsScrollsToItsEndWithoutAWord)
{
    // Only the grid's row count changes; the database keeps its three records. Even at one pixel a
    // row, 100000 rows pass 65535.
    Grid().SetRowCount(100000);
    EXPECT_GT(Cells().ScrollRange(SB_VERT), 65535);
    Cells().HandleKey(VK_END, 0);
    testkit::Pump();
    EXPECT_EQ(Cells().GetScrollPosition().y, Cells().ScrollRange(SB_VERT));
    // The last page must be showing. With bounds 400 high and rows of 20, 20 rows fit, so the
    // first visible row is at least 100000 - 20 - 1 = 99979; the extra 1 allows for a row partly
    // in view.
    EXPECT_GE(Cells().FirstVisibleRow(), 100000 - Cells().GetBounds().Height() / Grid().GetRowHeight() - 1);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(TableView, ANewFontScalesTheColumnsAndIsUndoneOnce)
{
    testkit::FakeCommonDialogs dialogs;
    cLogFont chosen;
    chosen.SetFaceName("Liberation Serif");
    // A negative height in a Windows font description means character height, without internal
    // leading. A present height of 13 asks for -26, twice the size.
    chosen.height = -2 * Grid().GetViewInfo().GetCellFont()->GetFont()->GetPixelHeight();
    dialogs.AnswerFont(chosen, RGB(0, 0, 160));
    const int16_t width = Grid().GetColumns().At(0)->GetWidth();
    const int16_t rowHeight = Grid().GetRowHeight();
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table Font..."}));
    EXPECT_STREQ(Grid().GetViewInfo().GetCellFont()->GetFont()->GetFace().Text(), "Liberation Serif");
    EXPECT_EQ(Grid().GetViewInfo().GetColor(), RGB(0, 0, 160));
    EXPECT_GT(Grid().GetRowHeight(), rowHeight);
    EXPECT_GT(Grid().GetColumns().At(0)->GetWidth(), width) << "the widths grow with the font";
    ASSERT_TRUE(Table()->IsLayoutUndoable());
    // A single undo takes back the column widths and the row height together.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Undo"}));
    EXPECT_EQ(Grid().GetColumns().At(0)->GetWidth(), width);
    EXPECT_EQ(Grid().GetRowHeight(), rowHeight);
    EXPECT_FALSE(Table()->IsLayoutUndoable());

    // The one prepared answer was used up by the first choice. A cancelled dialog must not leave
    // an undo step for a change that never happened.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table Font..."}));  // cancelled: nothing answered
    EXPECT_EQ(Grid().GetRowHeight(), rowHeight);
    EXPECT_FALSE(Table()->IsLayoutUndoable());
}

TEST_F(TableView, TheColumnDescriptionsGoIntoABlockOnlyWhenTheyFit)
{
    const std::vector<uint8_t> descriptions = Grid().WriteColumnDescriptions();
    // More than two bytes, so that the block one byte short still has the two bytes read below.
    ASSERT_GT(descriptions.size(), 2u);
    struct Case {
        const char* what;
        uint32_t size;
        uint16_t rendered;
    };
    for (const Case& c : {Case{"room enough", uint32_t(descriptions.size()), 1},
                          Case{"one byte short", uint32_t(descriptions.size() - 1), 0}}) {
        // Zero-filled, so that a first id of 0 shows nothing was written into the block that is
        // too small.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, c.size);
        EXPECT_EQ(Table()->RenderClipboardFormat(5, block), c.rendered) << c.what;
        {
            // The inner scope ends the lock before GlobalFree, which must not be given a locked
            // block.
            cGlobalLock lock(block);
            const auto* bytes = static_cast<const uint8_t*>(lock.GetPointer());
            // The id is stored low byte first: bytes 34 12 read as 0x1234.
            const uint16_t firstId = uint16_t(bytes[0] | bytes[1] << 8);
            EXPECT_EQ(firstId, c.rendered ? uint16_t(Field("Name")) : 0) << c.what;
        }
        GlobalFree(block);
    }
}

TEST(TableLayoutSave, EachRefusalHasItsMessage)
{
    struct Case {
        eng::Status status;
        bool explained;
        int16_t group;
        uint16_t number;
        bool stop;
        bool statusFirst;
    };
    // The group is written as 6500 because its constant is private to the source file under test.
    // kLockedByOther appears twice, since `explained` chooses between texts 21 and 140. 0x7123 is
    // a status the switch does not name, so it takes the default: text 3 with the status as first
    // placeholder.
    const Case cases[] = {
        {0, false, 0, 0, false, false},
        {engstatus::kRecordUnchanged, false, kGroupRecordTexts, 172, true, false},
        {eng::status::kDiskFull, false, 6500, 7, false, false},
        {eng::status::kCatalogFull, false, 6500, 6, false, false},
        {eng::status::kLockedByOther, true, 6500, 21, true, false},
        {eng::status::kLockedByOther, false, 6500, 140, true, false},
        {eng::status::kCatalogNameInvalid, false, 6500, 20, false, false},
        {eng::status::kCatalogEntryOpen, false, 6500, 22, false, false},
        {eng::status::kCannotWrite, false, 6500, 31, false, false},
        {0x7123, false, 6500, 3, false, true},
    };
    for (const Case& c : cases) {
        const cSaveLayoutMessage message = SaveLayoutMessageFor(c.status, c.explained);
        EXPECT_EQ(message.group, c.group) << std::hex << c.status;
        EXPECT_EQ(message.number, c.number) << std::hex << c.status;
        EXPECT_EQ(message.stop, c.stop) << std::hex << c.status;
        EXPECT_EQ(message.statusFirst, c.statusFirst) << std::hex << c.status;
    }
    // Four digits at least, in capitals and padded with zeros: 0x21 would give 0021.
    EXPECT_EQ(HexStatus(0x7123), "7123");
}

}  // namespace
}  // namespace rectest
