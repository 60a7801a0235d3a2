// A user's path with a picture field: a picture pasted into the field on
// the form or into its cell in the table is shown there, written with the
// record, there again when the database is opened again, and copied out as
// it went in; a paste is undone; a field that needs a picture refuses to
// be emptied.
#include "records/SamplePathTesting.h"

#include "controls/PictureFieldPane.h"
#include "controls/TableGrid.h"
#include "core/MenuManager.h"
#include "core/PictureValue.h"
#include "engine/EngineDatabase.h"
#include "engine/SavedLayout.h"
#include "layout/LayoutServices.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Metafile.h"
#include "platform/testkit/MetafileBuilder.h"
#include "platform/win/Constants.h"
#include "records/Constants.h"
#include "records/FormEditPanorama.h"
#include "records/TableViewDoc.h"
#include "records/TableViewGrid.h"

namespace rectest {
namespace {

class PictureFieldPath : public SamplePathTest {
protected:
    // The copy gains a picture field and a form of the name and the
    // picture, before it is opened.
    void SetUp() override
    {
        SamplePathTest::SetUp();
        cEngineSession session(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        const eng::SessionNumber sn = session.GetSessionNumber();
        eng::FieldFormat format;
        format.type = eng::fieldtype::kPicture;
        eng::FieldId photo = 0;
        ASSERT_EQ(eng::EngCopyStructure(sn, "Photo", 0, format, photo), 0);
        ASSERT_EQ(eng::EngCommitDesign(sn), 0);
        if (required_) {
            ASSERT_EQ(session.GetDatabase()->SetFieldRequired(photo, true), 0);
        }
        cSavedLayout form(session);
        form.SetLayout(BuildDefaultFormLayout(
            session, {int16_t(session.GetDatabase()->FindFieldByName("Name")), int16_t(photo)}, cFont()));
        ASSERT_EQ(form.WriteToCatalog("Badges", 0, 0), 0);
        session.Close();
    }
    cFormEditDoc& Form() const { return dynamic_cast<cFormEditDoc&>(ShownView()); }
    uint32_t Photo() const { return uint32_t(Current()->GetSession()->GetDatabase()->FindFieldByName("Photo")); }
    void ClickPhoto()
    {
        const cRect rect = Form().GetFieldRect(Photo());
        ASSERT_FALSE(rect.IsEmpty());
        const cPoint at = Form().GetFormPanorama()->GetScrollPosition();
        testkit::Click(*Form().GetFormPanorama(), {rect.left + 4 - at.x, rect.top + 4 - at.y});
        ASSERT_EQ(Form().GetEditorField(), Photo());
    }

    // ---- The table view ----
    cTableEditDoc& Table() const { return dynamic_cast<cTableEditDoc&>(ShownView()); }
    cTableGrid& Cells() const { return *Table().GetGrid()->GetGrid(); }
    int32_t PhotoColumn() const { return Table().GetGrid()->GetColumns().IndexOfId(int32_t(Photo())); }
    cPoint CellPoint(int32_t row, int32_t column) const
    {
        cRect rect;
        Cells().CellRect(row, column, rect);
        return {(rect.left + rect.right) / 2 - Cells().GetScrollPosition().x,
                (rect.top + rect.bottom) / 2 - Cells().GetScrollPosition().y};
    }
    // The picture cell of the row clicked and Enter pressed: its editor.
    cTablePictureFieldPane* EditPhotoCell(int32_t row)
    {
        testkit::Click(Cells(), CellPoint(row, PhotoColumn()));
        testkit::PressVirtualKey(VK_RETURN, 0, &Cells());
        testkit::Pump();
        return dynamic_cast<cTablePictureFieldPane*>(Cells().GetEditPane());
    }
    // Whether the stored record at the position holds a picture.
    bool StoredPicture(int32_t position) const
    {
        std::unique_ptr<cResultSet> set = Current()->GetSession()->NewWholeDatabaseResultSet();
        std::unique_ptr<cEngineRecord> record = set->FetchAt(uint32_t(position));
        return record && record->HasLongValue(eng::FieldId(Photo()));
    }

    bool required_ = false;
};

// A bitmap of two colours side by side, and its pixels row by row.
cBitmap TwoColourBitmap()
{
    cBitmap drawn(30, 20);
    cPort port(drawn);
    port.FillRect({0, 0, 15, 20}, cColor(RGB(200, 30, 30)));
    port.FillRect({15, 0, 30, 20}, cColor(RGB(20, 40, 220)));
    return drawn;
}

class RequiredPictureFieldPath : public PictureFieldPath {
protected:
    RequiredPictureFieldPath() { required_ = true; }
};

TEST_F(PictureFieldPath, APastedPictureIsKeptOverAReopenAndCopiesOutAgain)
{
    const cMetafile drawn = testkit::MetafileBuilder()
                                .SetWindowExt(100, 100)
                                .CreateBrush(0, RGB(200, 40, 40))
                                .SelectObject(0)
                                .Rectangle(5, 5, 95, 95)
                                .Build();
    cMetafilePicture picture;
    picture.metafile = drawn;
    picture.xExt = 1000;  // 0.01 mm
    picture.yExt = 1000;
    cClipboard().PutMetafilePicture(picture);

    OpenSample();
    ASSERT_EQ(Form().GetFieldOrder().size(), 2u) << "the form with the picture field";
    ClickPhoto();
    Choose(kCmdPaste);
    testkit::Pump();
    testkit::Screenshot pasted = testkit::WriteScreenshot(*app->GetMainWindow(), "form-picture-field");
    ASSERT_FALSE(pasted.IsEmpty());
    cRect inPane = Form().GetFieldRect(Photo()).Offset(-Form().GetFormPanorama()->GetScrollPosition().x,
                                                       -Form().GetFormPanorama()->GetScrollPosition().y);
    const cRect onScreen = inPane.Offset(pasted.AreaOf(*Form().GetFormPanorama()).left,
                                         pasted.AreaOf(*Form().GetFormPanorama()).top);
    EXPECT_TRUE(pasted.HasInk(onScreen)) << "the picture is drawn in the field";
    Choose(kCmdNextRecord);
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);

    cClipboard().PutText("something else");
    OpenSample();
    ClickPhoto();
    Choose(kCmdCopy);
    cMetafilePicture copied;
    ASSERT_TRUE(cClipboard().GetMetafilePicture(copied)) << "the stored picture went to the clipboard";
    EXPECT_EQ(copied.metafile.GetBits(), drawn.GetBits());
    // The table names the picture in its cell.
    ShowTableView();
    auto* table = dynamic_cast<cTableEditDoc*>(&ShownView());
    ASSERT_NE(table, nullptr);
    cString cell;
    table->GetGrid()->GetCellText(0, int32_t(Photo()), cell);
    EXPECT_STREQ(cell.Text(), Text(kGroupRecordTexts, recmsg::kLongValueText).c_str());
    ShowFormView();
    Choose(kCmdNextRecord);
    ClickPhoto();
    cClipboard().PutText("something else");
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Edit", "Copy"})) << "no picture in the second record to copy";
    EXPECT_EQ(cClipboard().GetText().Bytes(), "something else");
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

TEST_F(PictureFieldPath, ABitmapPastedIntoATableCellIsWrittenOnTheRowChangeAndCopiesOutAsTheSamePixels)
{
    const cBitmap drawn = TwoColourBitmap();
    cClipboard().PutData(kClipBitmap, drawn.Encode(false));
    OpenSample();
    ShowTableView();
    cTablePictureFieldPane* pane = EditPhotoCell(0);
    ASSERT_NE(pane, nullptr) << "a picture cell opens the picture editor";
    EXPECT_EQ(Table().GetRecordSet().GetCurrentField(), Photo());
    Choose(kCmdPaste);
    testkit::Pump();
    ASSERT_EQ(pane->GetEdit().GetPicture().GetKind(), kPictureBitmap);
    testkit::Screenshot shown = testkit::WriteScreenshot(*app->GetMainWindow(), "table-picture-cell");
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_TRUE(shown.HasInk(shown.AreaOf(*pane))) << "the pasted picture is drawn in the cell";
    EXPECT_FALSE(StoredPicture(0));

    // Another row: the record is written.
    testkit::Click(Cells(), CellPoint(1, 0));
    testkit::Pump();
    EXPECT_FALSE(Cells().IsEditing());
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_TRUE(StoredPicture(0)) << "the row change wrote the picture";
    Choose(kCmdCloseDatabase);

    cClipboard().PutText("something else");
    OpenSample();
    ShowTableView();
    pane = EditPhotoCell(0);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetEdit().GetPicture().GetKind(), kPictureBitmap) << "kept as a bitmap";
    Choose(kCmdCopy);
    cClipBytes copied;
    ASSERT_TRUE(cClipboard().GetData(kClipBitmap, copied)) << "the stored picture went to the clipboard as a bitmap";
    EXPECT_FALSE(cClipboard().IsAvailable(kClipMetafile));
    EXPECT_EQ(testkit::PixelsOf(cBitmap::FromBytes(copied)), testkit::PixelsOf(drawn));
    // The form shows the same picture.
    testkit::PressVirtualKey(VK_ESCAPE, 0, pane);
    testkit::Pump();
    EXPECT_FALSE(Cells().IsEditing());
    ShowFormView();
    EXPECT_EQ(Form().ShownPicture(Photo()).GetKind(), kPictureBitmap);
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

TEST_F(PictureFieldPath, TabReachesThePictureCellAndAPasteThereIsUndone)
{
    cClipboard().PutData(kClipBitmap, TwoColourBitmap().Encode(false));
    OpenSample();
    ShowTableView();
    const int32_t name = Table().GetGrid()->GetColumns().IndexOfId(
        int32_t(Current()->GetSession()->GetDatabase()->FindFieldByName("Name")));
    testkit::Click(Cells(), CellPoint(0, name));
    testkit::PressVirtualKey(VK_RETURN, 0, &Cells());
    ASSERT_NE(Cells().GetEditField(), nullptr);
    testkit::PressVirtualKey(VK_TAB, 0, Cells().GetEditField());
    testkit::Pump();
    auto* pane = dynamic_cast<cTablePictureFieldPane*>(Cells().GetEditPane());
    ASSERT_NE(pane, nullptr) << "Tab opens the picture cell's editor";
    EXPECT_EQ(Table().GetRecordSet().GetCurrentField(), Photo()) << "the record set names the field in edit";

    Choose(kCmdPaste);
    EXPECT_TRUE(pane->GetEdit().HasPicture());
    Choose(kCmdUndo);
    EXPECT_FALSE(pane->GetEdit().HasPicture()) << "undo takes the paste back";
    Choose(kCmdUndo);
    EXPECT_TRUE(pane->GetEdit().HasPicture()) << "and undo again brings it back";
    Choose(kCmdUndo);
    // Tab goes on from the picture to the next column, storing nothing new.
    testkit::PressVirtualKey(VK_TAB, 0, pane);
    testkit::Pump();
    EXPECT_EQ(Cells().GetEditPane(), nullptr);
    EXPECT_EQ(Cells().GetActiveColumn(), name);
    testkit::Click(Cells(), CellPoint(1, 0));
    testkit::Pump();
    EXPECT_FALSE(StoredPicture(0)) << "the paste undone leaves the record without a picture";

    // On the form, too.
    ShowFormView();
    ClickPhoto();
    Choose(kCmdPaste);
    EXPECT_EQ(Form().ShownPicture(Photo()).GetKind(), kPictureBitmap);
    Choose(kCmdUndo);
    EXPECT_EQ(Form().ShownPicture(Photo()).GetKind(), kPictureEmpty);
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

TEST_F(PictureFieldPath, DittoFieldBringsThePreviousRecordsPictureIntoTheNewOne)
{
    cClipboard().PutData(kClipBitmap, TwoColourBitmap().Encode(false));
    OpenSample();
    Choose(kCmdLastRecord);
    ClickPhoto();
    Choose(kCmdPaste);
    Choose(kCmdNewRecord);
    ClickPhoto();
    EXPECT_EQ(Form().ShownPicture(Photo()).GetKind(), kPictureEmpty);
    Choose(kCmdDittoField);
    const cPictureValue shown = Form().ShownPicture(Photo());
    ASSERT_EQ(shown.GetKind(), kPictureBitmap);
    EXPECT_EQ(testkit::PixelsOf(shown.GetBitmap()->MakeDrawable()), testkit::PixelsOf(TwoColourBitmap()));
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCancelChanges);
    TakeBoxes();
}

// The same in the table: the new row's picture cell takes the picture of
// the record edited before, marked as changed, and the new record is
// written with it.
TEST_F(PictureFieldPath, DittoFieldInATableCellBringsThePreviousRecordsPictureAndWritesIt)
{
    cClipboard().PutData(kClipBitmap, TwoColourBitmap().Encode(false));
    OpenSample();
    ShowTableView();
    const int32_t last = Table().GetGrid()->GetRowCount() - 1;
    ASSERT_NE(EditPhotoCell(last), nullptr);
    Choose(kCmdPaste);
    Choose(kCmdNewRecord);
    const int32_t added = Table().GetRecordSet().GetCurrentPosition();
    ASSERT_EQ(added, last + 1);
    cTablePictureFieldPane* pane = EditPhotoCell(added);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->GetEdit().HasPicture());
    Choose(kCmdDittoField);
    ASSERT_EQ(pane->GetEdit().GetPicture().GetKind(), kPictureBitmap);
    EXPECT_EQ(testkit::PixelsOf(pane->GetEdit().GetPicture().GetBitmap()->MakeDrawable()),
              testkit::PixelsOf(TwoColourBitmap()));
    EXPECT_TRUE(pane->GetEdit().IsChanged());
    // Another row writes the new record with its picture.
    testkit::Click(Cells(), CellPoint(0, 0));
    testkit::Pump();
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);

    OpenSample();
    EXPECT_TRUE(StoredPicture(added)) << "the copied picture was written";
    Choose(kCmdCloseDatabase);
}

TEST_F(RequiredPictureFieldPath, ClearingARequiredPictureIsRefusedAndTheRecordKeepsIt)
{
    cClipboard().PutData(kClipBitmap, TwoColourBitmap().Encode(false));
    OpenSample();
    ShowTableView();
    ASSERT_NE(EditPhotoCell(0), nullptr);
    Choose(kCmdPaste);
    testkit::Click(Cells(), CellPoint(1, 0));
    testkit::Pump();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    ASSERT_TRUE(StoredPicture(0)) << "a required field takes a picture";

    // Delete clears it in the cell; leaving the row is refused.
    cTablePictureFieldPane* pane = EditPhotoCell(0);
    ASSERT_NE(pane, nullptr);
    testkit::PressVirtualKey(VK_DELETE, 0, pane);
    EXPECT_FALSE(pane->GetEdit().HasPicture());
    testkit::Click(Cells(), CellPoint(2, 0));
    testkit::Pump();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kValueNotTaken)});
    EXPECT_EQ(Cells().GetEditPane(), pane) << "the user stays in the cell";
    EXPECT_EQ(Table().GetRecordSet().GetCurrentPosition(), 0);
    Choose(kCmdUndo);
    EXPECT_TRUE(pane->GetEdit().HasPicture());
    testkit::Click(Cells(), CellPoint(2, 0));
    testkit::Pump();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_TRUE(StoredPicture(0));

    // On the form the cleared picture is refused as the record is left.
    ShowFormView();
    Choose(kCmdFirstRecord);
    ClickPhoto();
    testkit::PressVirtualKey(VK_DELETE, 0, Form().GetFormPanorama());
    EXPECT_EQ(Form().ShownPicture(Photo()).GetKind(), kPictureEmpty) << "Delete clears the picture on the form";
    Choose(kCmdNextRecord);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kValueNotTaken)});
    EXPECT_EQ(Form().GetRecordSet().GetCurrentPosition(), 0);
    EXPECT_EQ(Form().GetEditorField(), Photo());
    Choose(kCmdUndo);
    Choose(kCmdNextRecord);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Form().GetRecordSet().GetCurrentPosition(), 1);
    Choose(kCmdCloseDatabase);
    OpenSample();
    ShowTableView();
    EXPECT_TRUE(StoredPicture(0)) << "the record kept its picture";
    Choose(kCmdCloseDatabase);
}

}  // namespace
}  // namespace rectest
