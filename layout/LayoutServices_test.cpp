// The first form layout of a new database, made of its fields, and the
// database's answers about fields.
#include "layout/LayoutServices.h"

#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicCollection.h"
#include "layout/LayoutTesting.h"
#include "platform/ksscl/Font.h"

#include <gtest/gtest.h>

namespace layouttest {
namespace {

// The design view of a form: fields show their names.
class FieldNamesDoc : public FakeViewDoc {
public:
    using FakeViewDoc::FakeViewDoc;
    // Replaces the base's made-up "Name 3" texts with the names stored in the database. The
    // session and its database are used unchecked, so the document must be built with a session
    // that has one.
    uint16_t GetFieldInfoText(eng::FieldId field, cString& text) override
    {
        text = GetSession()->GetDatabase()->GetFieldNameString(field);
        return 0;
    }
};

class DefaultForm : public LayoutTest {
protected:
    // The order follows the raw pointers: the layout was given the document and the pane, and the
    // document was given the database's session. Each goes before what it points to, and the
    // window goes last, in the base class.
    void TearDown() override
    {
        layout.reset();
        doc.reset();
        database.reset();
        LayoutTest::TearDown();
    }

    // The fields of the sample database that ships with the program.
    std::unique_ptr<FieldDatabase> database = std::make_unique<FieldDatabase>(
        "contacts.kdb", std::initializer_list<std::pair<const char*, uint16_t>>{
                            {"Name", eng::fieldtype::kText},    {"Company", eng::fieldtype::kText},
                            {"City", eng::fieldtype::kText},    {"State", eng::fieldtype::kText},
                            {"Phone", eng::fieldtype::kText},   {"Hired", eng::fieldtype::kDate},
                            {"Salary", eng::fieldtype::kMoney}, {"Active", eng::fieldtype::kYesNo}});
    std::unique_ptr<FieldNamesDoc> doc;
    std::unique_ptr<cGraphicList> layout;
};

TEST_F(DefaultForm, TheSampleDatabasesFieldsStandInTwoColumnsWithTheirNamesLeft)
{
    // The database helper keeps unsigned numbers while the builder takes signed ones, so the list
    // is copied with conversion.
    const std::vector<int16_t> ids(database->ids.begin(), database->ids.end());
    layout = BuildDefaultFormLayout(*database->session, ids, cFont("Liberation Sans", 16));
    ASSERT_NE(layout, nullptr);
    const auto fields = layout->CollectDisplayFields(true, true);
    ASSERT_EQ(fields->Count(), 8);
    for (int32_t i = 0; i < fields->Count(); ++i) {
        const cDisplayField& field = *fields->FieldAt(i);
        // The collected fields must come in the order the numbers were passed in, since the
        // position checks below rely on the index.
        EXPECT_EQ(field.GetFieldNumber(), database->ids[size_t(i)]);
        const cFieldLabelObject* label = field.FindFieldLabel();
        ASSERT_NE(label, nullptr) << i;
        EXPECT_STREQ(label->GetText()->Text(), database->session->GetDatabase()->GetFieldNameString(field.GetFieldNumber()).Text());
    }
    // With two fields to a row, indices 6 and 7 (Salary and Active) form the fourth row. Equal
    // tops show that rows are filled across, not column by column.
    EXPECT_EQ(fields->FieldAt(6)->GetRect().top, fields->FieldAt(7)->GetRect().top) << "four rows of two";
    // The first field must end before the label of its right-hand neighbour begins, or the two
    // columns would overlap.
    EXPECT_LT(fields->FieldAt(0)->GetRect().right, fields->FieldAt(1)->FindFieldLabel()->GetRect().left);

    // Shown as the form designer shows it, field frames outlined.
    doc = std::make_unique<FieldNamesDoc>(database->session.get());
    doc->drawMode = kDrawModeOutline;
    auto* pane = new LayoutPane(window.get(), cRect{0, 0, 640, 480});
    pane->SetExtent({0, 0, 640, 480});
    // The builder sets neither owner nor document on the list, so both are given before the pane
    // is asked to draw it.
    layout->SetOwner(pane);
    layout->SetDocument(doc.get());
    pane->lists.push_back(layout.get());
    pane->Invalidate();
    // Lets the pending paint run, so that the screenshot shows the layout.
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*window, "default-form");
    ASSERT_FALSE(shot.IsEmpty());
    // Object bounds are relative to the pane; its place in the screenshot is added to them below
    // to find the pixels to check.
    const cRect at = shot.AreaOf(*pane);
    for (int32_t i = 0; i < fields->Count(); ++i) {
        EXPECT_TRUE(shot.HasInk(fields->FieldAt(i)->GetBounds().Offset(at.left, at.top))) << "field " << i;
        EXPECT_TRUE(shot.HasInk(fields->FieldAt(i)->FindFieldLabel()->GetBounds().Offset(at.left, at.top)))
            << "label " << i;
    }
}

TEST_F(DefaultForm, TheDocumentServicesAnswerTheFieldLayoutAsAnObjectList)
{
    cLayoutDocumentServices services;
    const std::vector<int16_t> ids(database->ids.begin(), database->ids.end());
    const std::unique_ptr<cPersistentObject> made = services.NewFieldLayout(*database->session, ids, cFont());
    // The service returns the general persistent type, so the cast shows which class was really
    // made. The pointer only borrows; the object stays owned by the unique_ptr.
    const auto* list = dynamic_cast<const cGraphicList*>(made.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->CollectDisplayFields(true, true)->Count(), 8);
}

TEST_F(DefaultForm, TheDatabaseAnswersWhichFieldsExist)
{
    cDatabaseFields fields(*database->session->GetDatabase());
    EXPECT_TRUE(fields.FieldExists(database->ids[0]));
    // 0x7FFF is 32767, the largest signed 16-bit number, far above what eight new fields are
    // expected to use.
    EXPECT_FALSE(fields.FieldExists(0x7FFF));
    EXPECT_FALSE(fields.IsFieldHidden(database->ids[0]));
    // Index 6 is Salary, the one money field in the fixture, so an answer about another field
    // would not match.
    EXPECT_EQ(fields.GetFieldType(database->ids[6]), eng::fieldtype::kMoney);
}

}  // namespace
}  // namespace layouttest
