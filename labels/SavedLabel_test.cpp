// The saved label definition: its body order, and a definition read back
// from the catalog with the same geometry, layout and printer settings.
#include "labels/SavedLabel.h"

#include "core/StreamTesting.h"
#include "engine/CatalogStreamContext.h"
#include "engine/SessionTestFixture.h"
#include "labels/LabelGeometry.h"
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
        cMemoryStream stream;
        cCatalogStreamContext context(stream, session.get());
        item.WriteBody(context);
        return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
    }

    // Three across, with a box on the label and margins of its own.
    void Fill(cSavedLabel& label)
    {
        label.GetGeometry().SetSize(2.625, 1.0);
        label.GetGeometry().SetGaps(0.0, 0.125);
        label.GetGeometry().SetFillOrder(kLabelFillDown);
        label.GetGeometry().SetCopies(2);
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
    EXPECT_EQ(WrittenRoot(label.GetGeometry()), WrittenRoot(cLabelGeometry()));
    EXPECT_TRUE(label.GetLayout().IsEmpty());
}

TEST_F(SavedLabels, TheBodyBeginsWithTheGeometryThenTheLayout)
{
    cSavedLabel label(*session);
    const Bytes body = BodyOf(label);
    const Bytes geometry = WrittenRoot(label.GetGeometry());
    ASSERT_GT(body.size(), geometry.size() + 2);
    EXPECT_TRUE(std::equal(geometry.begin(), geometry.end(), body.begin()));
    EXPECT_EQ(body[geometry.size()], 0xFB);
    EXPECT_EQ(body[geometry.size() + 1], 0xB3);
    EXPECT_EQ(body.back(), 0);
}

TEST_F(SavedLabels, ADefinitionReadBackFromTheCatalogIsTheOneWritten)
{
    cSavedLabel written(*session);
    Fill(written);
    ASSERT_EQ(written.WriteToCatalog("Mailing", 1, 0), 0);

    cSavedLabel read(*session);
    ASSERT_EQ(read.ReadFromCatalog("Mailing", 0, eng::findmode::kPlain), 0);
    EXPECT_EQ(WrittenRoot(read.GetGeometry()), WrittenRoot(written.GetGeometry()));
    EXPECT_FALSE(read.GetLayout().IsEmpty());
    EXPECT_EQ(WrittenRoot(read.GetLayout()), WrittenRoot(written.GetLayout()));
    EXPECT_EQ(WrittenRoot(*read.GetPrinterInfo().GetPageSetup()), WrittenRoot(*written.GetPrinterInfo().GetPageSetup()));
    EXPECT_EQ(read.GetPrinterInfo().GetPrinterSetup() != nullptr, written.GetPrinterInfo().GetPrinterSetup() != nullptr);
    EXPECT_EQ(BodyOf(read), BodyOf(written));

    read.Reset();
    EXPECT_EQ(WrittenRoot(read.GetGeometry()), WrittenRoot(cLabelGeometry()));
    EXPECT_TRUE(read.GetLayout().IsEmpty());
    EXPECT_EQ(read.GetKind(), eng::catalogkind::kMailingLabel);
}

}  // namespace
