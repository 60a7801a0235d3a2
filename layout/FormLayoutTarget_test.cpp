// Stored forms of older databases as layouts: the converter's objects made
// into texts, labels bound to their fields, display fields and lines, and
// the fields a layout lacks placed below it.
#include "layout/FormLayoutTarget.h"

#include "core/Length.h"
#include "engine/EngineDatabase.h"
#include "engine/SessionTestFixture.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/LayoutTesting.h"
#include "layout/ShapeObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace layouttest {
namespace {

class FormTarget : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        RegisterLayoutStreamClasses();
        // Five fields, so that a layout already holding the first lacks four, enough for two full
        // rows. Amount is the one number field, used for the alignment check.
        session = CreateDatabase("older.kdb", {{"Name", eng::fieldtype::kText},
                                               {"Notes", eng::fieldtype::kText},
                                               {"Amount", eng::fieldtype::kNumber},
                                               {"City", eng::fieldtype::kText},
                                               {"Zip", eng::fieldtype::kText}});
    }
    // Indexes count from 0 in the order of creation: Field(0) is Name, Field(2) is Amount.
    uint16_t Field(uint16_t index) { return uint16_t(FieldAt(*session, index)); }

    template <class Kind>
    std::vector<Kind*> All(const cGraphicList& list)
    {
        // Keeps the list's order, which lets the tests address objects by the order in which they
        // were added.
        std::vector<Kind*> found;
        for (cListNode* node : list.Elements())
            if (auto* object = dynamic_cast<Kind*>(node))
                found.push_back(object);
        return found;
    }
};

TEST_F(FormTarget, AConvertedPageBecomesLabelsBoundToTheirFieldsAndLines)
{
    // A character 8 pixels wide, a line 14 pixels high, in layout units.
    constexpr int32_t width = 8 * 32;
    constexpr int32_t height = 14 * 32;
    cFormConverter converter(*session);
    // No font is given: the grid positions depend only on the cell size, 256 by 448 layout units.
    converter.SetFont(nullptr, width, height);
    cConvertedLayout converted;
    converter.ConvertPage(0, enginetest::Golden("stored-form-page.bin"), converted);
    ASSERT_FALSE(converted.objects.empty());
    const std::unique_ptr<cGraphicList> layout = LayoutFromConverted(converted);
    size_t count = 0;
    for (cListNode* node : layout->Elements())
        count += node != nullptr;
    // Each converted record must yield exactly one object in the list, none dropped and none
    // split.
    EXPECT_EQ(count, converted.objects.size());

    const std::vector<cFieldLabelObject*> labels = All<cFieldLabelObject>(*layout);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(*labels[0]->GetText(), "Name");
    const cDisplayField* name = labels[0]->FindDisplayField();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetFieldNumber(), Field(0));
    EXPECT_EQ(name->GetFormatWord(), 0x10);
    // Columns 6 to 16 of row 1, in pixels.
    const int32_t row = height + 6;
    // In layout units this is left 1546, top 454, right 4106 and bottom 908. At 32 units to a
    // pixel that is about 48, 14, 128 and 28.
    EXPECT_EQ(name->GetRect(), LayoutRectToPixels({{6 * width + 10, row, 16 * width + 10, 2 * row}}));
    EXPECT_EQ(name->GetTextMargins().left, 0);
    EXPECT_EQ(name->GetTextMargins().right, 0);
    EXPECT_FALSE(All<cLineObject>(*layout).empty());
}

TEST_F(FormTarget, TheFieldsALayoutLacksArePlacedTwoToARowBelowIt)
{
    cGraphicList list;
    // Put in directly and not through the target, as a layout read from a database would already
    // hold it.
    list.Append(std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{10, 10, 100, 30}, Field(0)));
    cLayoutFormTarget target(list);
    EXPECT_TRUE(target.HasFieldObject(eng::FieldId(Field(0))));
    EXPECT_FALSE(target.HasFieldObject(eng::FieldId(Field(1))));
    EXPECT_EQ(target.GetBounds(), (cLayoutRect{{10 * 32, 10 * 32, 100 * 32, 30 * 32}}));

    cFormConverter converter(*session);
    converter.AddMissingFields(0, target);
    const std::vector<cDisplayField*> fields = All<cDisplayField>(list);
    // The field held before stays at index 0 and the four new ones follow in database order, so
    // the loop starts at 1.
    ASSERT_EQ(fields.size(), 5u);
    for (uint16_t i = 1; i < 5; ++i) {
        EXPECT_EQ(fields[i]->GetFieldNumber(), Field(i));
        EXPECT_GT(fields[i]->GetRect().top, 30) << "below what the layout held";
        ASSERT_NE(fields[i]->FindFieldLabel(), nullptr) << i;
        // Each label ends to the left of its own field.
        EXPECT_LT(fields[i]->FindFieldLabel()->GetRect().right, fields[i]->GetRect().left);
    }
    // Fields 1 and 2 share the first row, and field 3 opens the second.
    EXPECT_EQ(fields[1]->GetRect().top, fields[2]->GetRect().top) << "two to a row";
    EXPECT_LT(fields[1]->GetRect().left, fields[2]->GetRect().left);
    EXPECT_GT(fields[3]->GetRect().top, fields[1]->GetRect().top);
    // Field 2 is Amount. Its stored alignment stays automatic because the placing code is told
    // type 0 for every field; the right alignment is left to drawing. Labels, in contrast, are
    // stored as right-aligned.
    EXPECT_EQ(fields[2]->GetFormatWord() & kAlignmentBits, kTextAlignAutomatic) << "numbers go right by their type";
    EXPECT_EQ(fields[3]->FindFieldLabel()->GetFormatWord() & kAlignmentBits, kTextAlignRight);
}

TEST_F(FormTarget, OlderFormsConvertByTheirKind)
{
    // The database has no stored form, which still gives a layout, though an empty one; null is
    // kept for kinds that can't be converted.
    const std::unique_ptr<cGraphicList> withoutForm = ConvertOlderForm(*session, eng::openedkind::kOlderKind2);
    ASSERT_NE(withoutForm, nullptr);
    EXPECT_TRUE(withoutForm->IsEmpty());

    // Nothing was saved as a layout here, so the conversion starts from an empty list and places
    // all five fields.
    const std::unique_ptr<cGraphicList> fieldsAdded = ConvertOlderForm(*session, eng::openedkind::kOlderKind1);
    ASSERT_NE(fieldsAdded, nullptr);
    EXPECT_EQ(All<cDisplayField>(*fieldsAdded).size(), 5u);

    // 7 is neither of the two older kinds.
    EXPECT_EQ(ConvertOlderForm(*session, 7), nullptr);
}

}  // namespace
}  // namespace layouttest
