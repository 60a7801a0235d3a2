// A user's path with a picture field: a picture pasted into the field on
// the form is shown there, written with the record, there again when the
// database is opened again, and copied out as it went in.
#include "records/SamplePathTesting.h"

#include "core/MenuManager.h"
#include "engine/SavedLayout.h"
#include "layout/LayoutServices.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Metafile.h"
#include "platform/testkit/MetafileBuilder.h"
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
    Choose(kCmdTableView);
    auto* table = dynamic_cast<cTableEditDoc*>(&ShownView());
    ASSERT_NE(table, nullptr);
    cString cell;
    table->GetGrid()->GetCellText(0, int32_t(Photo()), cell);
    EXPECT_STREQ(cell.Text(), Text(kGroupRecordTexts, recmsg::kLongValueText).c_str());
    Choose(kCmdFormView);
    Choose(kCmdNextRecord);
    ClickPhoto();
    cClipboard().PutText("something else");
    Choose(kCmdCopy);
    EXPECT_EQ(cClipboard().GetText().Bytes(), "something else") << "no picture in the second record, nothing copied";
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

}  // namespace
}  // namespace rectest
