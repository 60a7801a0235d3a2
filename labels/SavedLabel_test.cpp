// The saved label definition: its body order, and a definition read back
// from the catalog with the same geometry, layout and printer settings.
#include "labels/SavedLabel.h"

#include "core/StreamTesting.h"
#include "engine/CatalogStreamContext.h"
#include "engine/SecurityRecalculation.h"
#include "engine/SessionTestFixture.h"
#include "labels/LabelGeometry.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/LayoutClasses.h"
#include "layout/ShapeObjects.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "printing/PrinterInfo.h"

#include <gtest/gtest.h>

namespace {

using enginetest::SessionTest;
using streamtesting::Bytes;
using streamtesting::WrittenRoot;

// Checks label definitions through their bytes: two members count as equal when they write the
// same stream, so no field-by-field comparison is needed. Each test gets a new session on a
// database with the single text field "Name", and the stream classes a label body consists of are
// registered before anything is read. BodyOf serialises a definition without the catalog, while
// the read-back test goes through the catalog itself.
class SavedLabels : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        RegisterLayoutStreamClasses();
        RegisterPrintStreamClasses();
        RegisterLabelGeometryStreamClass();
        session = CreateDatabase("labels.kdb", {{"Name", eng::fieldtype::kText}});
    }

    Bytes BodyOf(cSavedLabel& item)
    {
        // The stream and context are new on each call, so object numbers handed out for one
        // definition cannot affect the bytes of the next.
        cMemoryStream stream;
        cCatalogStreamContext context(stream, session.get());
        item.WriteBody(context);
        return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
    }

    // Three across, with a box on the label and margins of its own.
    void Fill(cSavedLabel& label)
    {
        // These values differ from the 4 x 2 inch default, so a geometry that was not read back
        // cannot pass for the written one.
        label.GetGeometry().SetSize(2.625, 1.0);
        label.GetGeometry().SetGaps(0.0, 0.125);
        label.GetGeometry().SetFillOrder(kLabelFillDown);
        label.GetGeometry().SetCopies(2);
        // The box is built with the layout as its owner and appended to that same layout, so the
        // two must stay in step.
        label.GetLayout().Append(
            std::make_unique<cBoxObject>(&label.GetLayout(), cDrawAttributes(), cRect{10, 10, 200, 60}));
        label.GetPrinterInfo().SetMargins(cLength(0.1875, kAxisHorizontal), cLength(0.1875, kAxisHorizontal),
                                          cLength(0.5, kAxisVertical), cLength(0.5, kAxisVertical));
    }
};

TEST_F(SavedLabels, AFreshDefinitionIsKindTwentyOneWithTheDefaultGeometry)
{
    cSavedLabel label(*session);
    EXPECT_EQ(label.GetKind(), eng::catalogkind::kMailingLabel);
    // A default-built cLabelGeometry is the reference, so this check follows the defaults if they
    // change.
    EXPECT_EQ(WrittenRoot(label.GetGeometry()), WrittenRoot(cLabelGeometry()));
    EXPECT_TRUE(label.GetLayout().IsEmpty());
}

TEST_F(SavedLabels, TheBodyBeginsWithTheGeometryThenTheLayout)
{
    cSavedLabel label(*session);
    const Bytes body = BodyOf(label);
    const Bytes geometry = WrittenRoot(label.GetGeometry());
    // The two extra bytes are the layout's class id. This is an assertion that stops the test,
    // because the lines below index the body up to geometry.size() + 1.
    ASSERT_GT(body.size(), geometry.size() + 2);
    EXPECT_TRUE(std::equal(geometry.begin(), geometry.end(), body.begin()));
    // The id 0xFBB3 is stored high byte first, so 0xFB comes before 0xB3.
    EXPECT_EQ(body[geometry.size()], 0xFB);
    EXPECT_EQ(body[geometry.size() + 1], 0xB3);
    // The inherited body is written last, so this final zero byte belongs to it and not to the
    // label's own members.
    EXPECT_EQ(body.back(), 0);
}

TEST_F(SavedLabels, ADefinitionReadBackFromTheCatalogIsTheOneWritten)
{
    cSavedLabel written(*session);
    Fill(written);
    // Zero is the success result of both catalog calls.
    ASSERT_EQ(written.WriteToCatalog("Mailing", 1, 0), 0);

    cSavedLabel read(*session);
    ASSERT_EQ(read.ReadFromCatalog("Mailing", 0, eng::findmode::kPlain), 0);
    EXPECT_EQ(WrittenRoot(read.GetGeometry()), WrittenRoot(written.GetGeometry()));
    EXPECT_FALSE(read.GetLayout().IsEmpty());
    EXPECT_EQ(WrittenRoot(read.GetLayout()), WrittenRoot(written.GetLayout()));
    EXPECT_EQ(WrittenRoot(*read.GetPrinterInfo().GetPageSetup()), WrittenRoot(*written.GetPrinterInfo().GetPageSetup()));
    // A printer setup may be missing, so only its presence is compared here instead of
    // dereferencing it. The whole-body comparison below covers its contents.
    EXPECT_EQ(read.GetPrinterInfo().GetPrinterSetup() != nullptr, written.GetPrinterInfo().GetPrinterSetup() != nullptr);
    EXPECT_EQ(BodyOf(read), BodyOf(written));

    // Resetting the definition that was read, not a new one, shows that loaded members are really
    // replaced by defaults and that the kind survives.
    read.Reset();
    EXPECT_EQ(WrittenRoot(read.GetGeometry()), WrittenRoot(cLabelGeometry()));
    EXPECT_TRUE(read.GetLayout().IsEmpty());
    EXPECT_EQ(read.GetKind(), eng::catalogkind::kMailingLabel);
}

TEST_F(SavedLabels, AdjustingToTheDatabaseDropsTheFieldsOfFieldsGoneAndSaysSo)
{
    cSavedLabel label(*session);
    cGraphicList& layout = label.GetLayout();
    // The database has one field, so name + 40 is an id that none of its fields has.
    const auto name = uint16_t(session->GetDatabase()->GetFieldIdAt(0));
    // The same field twice (a label may show a field more than once) and a
    // field the database no longer has.
    for (const uint16_t field : {name, name, uint16_t(name + 40)})
        layout.Append(std::make_unique<cDisplayField>(&layout, cDrawAttributes(), cRect{0, 0, 90, 20}, field));
    // Three display fields go in and two remain, so the snapshots differ. The second call finds
    // nothing to remove and must answer false.
    EXPECT_TRUE(label.AdjustToDatabase(*session));
    const std::unique_ptr<cFieldCollection> left = layout.CollectDisplayFields(true, true);
    EXPECT_EQ(left->Count(), 2);
    EXPECT_FALSE(label.AdjustToDatabase(*session)) << "nothing left to change";
}

TEST_F(SavedLabels, TheSecurityRecalculationMakesLabelDefinitionsForKindTwentyOne)
{
    RegisterSavedLabelKind();
    const std::unique_ptr<cCatalogItem> item = MakeSavedItem(eng::catalogkind::kMailingLabel, *session);
    EXPECT_NE(dynamic_cast<cSavedLabel*>(item.get()), nullptr);
    // The registration is not tied to the fixture, so it is replaced by an empty maker before
    // later tests run.
    RegisterSavedItemMaker(eng::catalogkind::kMailingLabel, nullptr);
}

}  // namespace
