// The conversion's own objects: a clipping field centred only while its
// value fits and left-aligned when it does not, its stored format kept
// centred; a rule whose rectangle sets its two ends.
#include "reports/ColConvertObjects.h"

#include "layout/GraphicList.h"
#include "layout/LayoutTesting.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"

#include <gtest/gtest.h>

namespace {

// Notes the format a field has while the value it draws is asked for.
class FormatWatchingDoc : public layouttest::FakeViewDoc {
public:
    using FakeViewDoc::FakeViewDoc;
    // Each request overwrites the noted format, so after a draw the last one counts. That matters
    // because the field may ask for its text once to measure it, still centred, and again from the
    // base class's draw, when the bit may be cleared.
    uint16_t GetDisplayFieldText(eng::FieldId field, cDisplayField* asking, cString& text) override
    {
        if (asking)
            formatWhileDrawn = asking->GetFormatWord();
        return FakeViewDoc::GetDisplayFieldText(field, asking, text);
    }
    uint16_t formatWhileDrawn = 0;
};

class ColConvertObjectsTest : public layouttest::LayoutTest {
protected:
    // Built in order of dependence: the document takes the database's session, and the list takes
    // the document as a raw pointer.
    void SetUp() override
    {
        LayoutTest::SetUp();
        database = std::make_unique<layouttest::FieldDatabase>(
            "objects.kdb", std::initializer_list<std::pair<const char*, uint16_t>>{{"Name", eng::fieldtype::kText}});
        name = database->ids[0];
        viewDoc = std::make_unique<FormatWatchingDoc>(database->session.get());
        viewDoc->contentMode = kContentRecordValues;
        list = std::make_unique<cGraphicList>(view);
        list->SetDocument(viewDoc.get());
    }
    // Takes things down in the reverse order, so that nothing outlives what it points to; the base
    // fixture goes last because the list was made on its view.
    void TearDown() override
    {
        list.reset();
        viewDoc.reset();
        database.reset();
        LayoutTest::TearDown();
    }

    // The format the field draws its value with.
    uint16_t DrawnFormat(cColFieldObject& field)
    {
        // The surface is larger than the test field, which ends at 100 by 40.
        cBitmap surface(240, 60);
        cPort port(surface);
        field.Draw(port);
        return viewDoc->formatWhileDrawn;
    }

    std::unique_ptr<layouttest::FieldDatabase> database;
    std::unique_ptr<FormatWatchingDoc> viewDoc;
    std::unique_ptr<cGraphicList> list;
    uint16_t name = 0;
};

// The field is 80 wide with margins of 3, so 74 pixels remain for the value. The third case shows
// that a fitting value is centred without the marker too.
TEST_F(ColConvertObjectsTest, AClippingFieldShowsTheBeginningOfAValueTooWideToCentre)
{
    struct Case {
        const char* name;
        const char* value;
        int16_t clipMarker;
        bool leftAligned;
    } cases[] = {
        {"too wide, clipping: left-aligned", "A value far too wide for its field", 1, true},
        {"fits, clipping: centred", "Ab", 1, false},
        {"fits, not clipping: centred", "Ab", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewDoc->values[name] = c.value;
        cColFieldObject field(list.get(), ColumnTextAttributes(), cRect{20, 10, 100, 40}, name);
        field.SetFont(cFont("Arial", 14));
        field.SetFormatWord(kTextCentred | kTextSingleLine);
        for (uint16_t side = 0; side < 4; ++side)
            field.SetMargin(side, 3);
        field.clipMarker = c.clipMarker;
        // Compares the format seen during the draw, not the one left afterwards; the check below
        // covers that one.
        EXPECT_EQ((DrawnFormat(field) & kTextCentred) == 0, c.leftAligned);
        // What the field keeps stays centred.
        EXPECT_EQ(field.GetFormatWord(), kTextCentred | kTextSingleLine);
    }
}

// The rule starts out with other ends, so the expected points can only come from SetRect.
TEST_F(ColConvertObjectsTest, ARuleTakesItsEndsFromItsRectangle)
{
    cColGraphicObject rule(list.get(), ColumnRuleAttributes(), cPoint{0, 0}, cPoint{5, 0});
    rule.SetRect(cRect{10, 30, 90, 30});
    EXPECT_EQ(rule.GetStartPoint(), (cPoint{10, 30}));
    EXPECT_EQ(rule.GetEndPoint(), (cPoint{90, 30}));
    EXPECT_EQ(rule.GetRect(), (cRect{10, 30, 90, 30}));
    EXPECT_EQ(rule.GetAttributes().penStyle, 1000);
}

}  // namespace
