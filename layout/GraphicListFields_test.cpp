// The display fields of a layout: the field collection's geometry, tab
// order and sequence numbers, checking fields against the database, the
// default layout of a set of fields and the flat description of a layout.
#include "engine/EngineRecord.h"
#include "layout/ButtonObject.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/LayoutTesting.h"
#include "layout/ShapeObjects.h"
#include "layout/TextObject.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace layouttest {
namespace {

// Fields numbered 1, 2, 3... with the orders given (one number word for
// tab order and sequence number).
struct Fields {
    // Gives the nth order to the field with id n, so {10, 25, 40} makes fields 1, 2 and 3. The
    // collection is taken last, because it has to see the whole list.
    explicit Fields(std::initializer_list<uint16_t> orders)
    {
        uint16_t id = 1;
        for (const uint16_t order : orders) {
            auto field = std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{0, 0, 10, 10}, id++);
            field->SetSequenceNumber(order);
            list.Append(std::move(field));
        }
        collection = list.CollectDisplayFields(true, true);
    }
    cDisplayField* operator[](size_t i) const { return collection->FieldAt(int32_t(i)); }

    cGraphicList list;
    // Declared after the list and so destroyed before it, which keeps the collection from
    // outliving the fields it was taken from.
    std::unique_ptr<cFieldCollection> collection;
};

TEST(FieldCollection, TabOrderFindsTheNextAndWrapsOnlyWithoutFieldsOutOfOrder)
{
    struct Case {
        std::vector<uint16_t> orders;
        int current;  // index, or -1 for none
        // A field id, counted from 1, and not an index as above; 0 means no field.
        uint16_t expected;
    };
    // After {3, 5, 9} at index 1 comes order 9, field 3; at index 2 nothing is higher, so the walk
    // wraps to field 1. A field with order 0 stops that wrap and the answer is 0. Without a
    // current field the lowest order wins, 3 in {5, 3, 7}, and of two equal orders the field
    // standing first, as in {4, 4, 2}.
    const Case cases[] = {
        {{3, 5, 9}, 1, 3}, {{3, 5, 9}, 2, 1}, {{3, 5, 9, 0}, 2, 0}, {{5, 3, 7}, -1, 2},
        {{3, 5, 7}, 0, 2}, {{4, 4, 2}, 2, 1}, {{3, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        cGraphicList list;
        uint16_t id = 1;
        for (const uint16_t order : c.orders) {
            auto field = std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{}, id++);
            field->SetSequenceNumber(order);
            list.Append(std::move(field));
        }
        const auto fields = list.CollectDisplayFields(true, true);
        const cDisplayField* current = c.current < 0 ? nullptr : fields->FieldAt(c.current);
        EXPECT_EQ(fields->NextInTabOrder(current), c.expected) << c.current;
        EXPECT_EQ(list.NextFieldInTabOrder(current), c.expected) << c.current;
    }
}

TEST(FieldCollection, SequenceNumbers)
{
    Fields fields{10, 25, 40};
    // Ten above the highest number in use, 40.
    EXPECT_EQ(fields.collection->NextFreeSequenceNumber(), 50);
    // Numbers run from 1 to 9999, so the values just outside count as unused and the query does
    // not fail on them.
    for (const uint16_t outside : {0, 10000})
        EXPECT_FALSE(fields.collection->IsSequenceNumberUsed(outside));
    EXPECT_TRUE(fields.collection->IsSequenceNumberUsed(25));
    // The mode changes after the collection was built, so the query must read the field as it
    // stands now and not a copy of its number.
    fields[1]->SetIdentifierMode(2);
    EXPECT_FALSE(fields.collection->IsSequenceNumberUsed(25)) << "a computed field keeps no number";

    // 9990 + 10 would be 10000, past the limit, and of the small numbers 1, 2 and 4 are taken.
    Fields full{1, 2, 9990, 4};
    EXPECT_EQ(full.collection->NextFreeSequenceNumber(), 3) << "past 9999 the smallest unused";
    full.collection->Renumber();
    // Renumbering goes by position in tens: the fourth field gets 40, although its old number 4
    // was the third lowest and would have earned 30 by rank.
    EXPECT_EQ(full[3]->GetSequenceNumber(), 40);
    full.list.ClearTabOrder();
    EXPECT_EQ(full[0]->GetSequenceNumber(), 0);
}

TEST(FieldCollection, GeometryOfTheVisibleFields)
{
    cGraphicList list;
    const auto add = [&list](const cRect& rect, uint16_t pattern, bool hidden) {
        cDrawAttributes attributes;
        attributes.fillPattern = pattern;
        auto field = std::make_unique<cDisplayField>(&list, attributes, rect, 1);
        if (hidden)
            field->Hide();
        list.Append(std::move(field));
    };
    EXPECT_FALSE(list.CollectDisplayFields(true, true)->GetGeometry({0, 0, 100, 100}).overlap);
    EXPECT_TRUE(list.CollectDisplayFields(true, true)->GetGeometry({0, 0, 100, 100}).cover);
    add({0, 0, 10, 10}, 2, false);
    // Shares the edge x = 10 with the first field, without a common interior.
    add({10, 0, 20, 10}, 2, false);
    add({30, 0, 40, 10}, 0, true);
    // Lies outside the area asked for, 0 to 100, and has pattern 0 like the hidden one, so either
    // would spoil the cover if it were counted.
    add({500, 0, 510, 10}, 0, false);
    const auto geometry = list.CollectDisplayFields(true, true)->GetGeometry({0, 0, 100, 100});
    EXPECT_TRUE(geometry.overlap) << "touching edges meet";
    EXPECT_TRUE(geometry.cover) << "hidden and unseen fields do not count";
    EXPECT_EQ(geometry.area.right, list.GetHead()->GetBounds().Union(list.NextOf(list.GetHead())->GetBounds()).right);
}

TEST(FieldCollection, SortedIterationKeepsItsCursorAtTheEnds)
{
    Fields fields{0, 0, 0};
    fields.collection->BuildSortedCopy();
    ASSERT_NE(fields.collection->GetLast(), nullptr);
    // Stepping past the last field answers null yet leaves the cursor there, so a caller can still
    // ask for the current field.
    EXPECT_EQ(fields.collection->GetNext(), nullptr);
    EXPECT_EQ(fields.collection->GetCurrent(), fields.collection->GetLast());
    EXPECT_NE(fields.collection->GetFirst(), nullptr);
    EXPECT_EQ(fields.collection->GetPrevious(), nullptr);
    // Null is located at 3, the count, one past the last valid index.
    EXPECT_EQ(fields.collection->Locate(nullptr), 3);
}

TEST(FieldCollection, TextsTravelThroughAnEngineRecordByField)
{
    FieldDatabase database("texts.kdb", {{"Name", eng::fieldtype::kText}, {"City", eng::fieldtype::kText}});
    cGraphicList from;
    cGraphicList to;
    for (cGraphicList* list : {&from, &to}) {
        for (const uint16_t id : database.ids)
            list->Append(std::make_unique<cDisplayField>(list, cDrawAttributes(), cRect{}, id));
        list->Append(std::make_unique<cDisplayField>(list, cDrawAttributes(), cRect{}, kNoField));
    }
    const auto sent = from.CollectDisplayFields(true, true);
    const cString given("=Upper(Name)");
    sent->FieldAt(0)->SetSecondExtraText(&given);
    const std::unique_ptr<cEngineRecord> record = sent->BuildTextRecord(cFieldCollection::kSecondText, *database.session);
    const auto taken = to.CollectDisplayFields(true, true);
    // Sent as the second text and taken as the third: the record files a text under its field, and
    // the slot is chosen anew on each side.
    taken->LoadTextsFromRecord(*record, cFieldCollection::kThirdText);
    ASSERT_NE(taken->FieldAt(0)->GetThirdExtraText(), nullptr);
    EXPECT_STREQ(taken->FieldAt(0)->GetThirdExtraText()->Text(), "=Upper(Name)");
    ASSERT_NE(taken->FieldAt(1)->GetThirdExtraText(), nullptr);
    EXPECT_EQ(taken->FieldAt(1)->GetThirdExtraText()->Length(), 0) << "a field without the text sends it empty";
    EXPECT_EQ(taken->FieldAt(2)->GetThirdExtraText(), nullptr) << "unbound fields take nothing";
    taken->ClearExtraTexts();
    EXPECT_EQ(taken->FieldAt(0)->GetThirdExtraText(), nullptr);
}

// The database as the checks see it.
struct Questions : cFieldQuestions {
    std::set<uint16_t> existing;
    std::set<uint16_t> hidden;
    bool FieldExists(uint16_t id) override { return existing.count(id) > 0; }
    bool IsFieldHidden(uint16_t id) override { return hidden.count(id) > 0; }
};

TEST(GraphicListFields, ValidateDeletesRemovedFieldsAndHidesWhatTheUserMayNotSee)
{
    cGraphicList list;
    const auto add = [&list](uint16_t id, bool hidden) {
        auto field = std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{100, 0, 200, 20}, id);
        if (hidden)
            field->Hide();
        // Taken before the move, because the list owns the field afterwards and the label needs
        // it.
        cDisplayField* made = field.get();
        list.Append(std::move(field));
        list.CreateFieldLabel(*made, cString("label"));
        return made;
    };
    // Its pointer is not kept: id 1 is not among the existing ones, so validation destroys the
    // field.
    add(1, false);
    cDisplayField* secret = add(2, false);
    cDisplayField* shown = add(3, true);
    cDisplayField* unbound = add(kNoField, true);
    Questions questions;
    questions.existing = {2, 3};
    // Field 2 exists but may not be seen, while field 3 may be and starts out hidden, so both
    // directions are tried.
    questions.hidden = {2};
    list.ValidateDisplayFields(questions);
    const auto fields = list.CollectDisplayFields(true, true);
    ASSERT_EQ(fields->Count(), 3);
    EXPECT_EQ(fields->FieldAt(0), secret);
    EXPECT_TRUE(secret->IsHidden());
    EXPECT_TRUE(secret->FindFieldLabel()->IsHidden());
    EXPECT_FALSE(shown->IsHidden());
    EXPECT_FALSE(shown->FindFieldLabel()->IsHidden());
    // An unbound field has no id to look up, so it is neither deleted as missing nor left hidden.
    EXPECT_FALSE(unbound->IsHidden());
    int labels = 0;
    for (const cListNode* node : list.Elements())
        labels += static_cast<const cGraphicObject*>(node)->IsKind(cObjectKind::FieldLabel);
    EXPECT_EQ(labels, 3) << "the removed field's label went with it";
}

TEST(GraphicListFields, UnboundFieldsAndButtonsAreFoundInsideGroups)
{
    cGraphicList list;
    list.Append(std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{}, 4));
    auto unbound = std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{}, kNoField);
    unbound->Hide();
    const cDisplayField* lost = unbound.get();
    list.Append(std::move(unbound));
    auto button = std::make_unique<cButtonObject>(&list, cDrawAttributes(), cRect{});
    button->SetScriptName("Monthly");
    list.Append(std::move(button));
    list.Append(std::make_unique<cButtonObject>(&list, cDrawAttributes(), cRect{}));
    EXPECT_EQ(list.FindUnboundDisplayField(), lost);
    list.SelectAll();
    // The answer 0 means the grouping went through; the searches below must now look into the
    // group.
    ASSERT_EQ(list.GroupSelection(), 0);
    EXPECT_EQ(list.FindUnboundDisplayField(), lost) << "hidden and inside a group";
    EXPECT_EQ(list.CollectMarkedObjects()->Count(), 1) << "only the button with a script";
    // With both flags off the hidden unbound field is left out and field 4 remains; with both on
    // the two are found.
    EXPECT_EQ(list.CollectDisplayFields(false, false)->Count(), 1);
    EXPECT_EQ(list.CollectDisplayFields(true, true)->Count(), 2);
}

// Field names and types as a default layout asks them.
struct Source : cFieldSource {
    std::map<uint16_t, std::string> names;
    cString GetFieldName(uint16_t id) override { return cString(names[id].c_str()); }
    uint16_t GetFieldType(uint16_t id) override { return id == 2 ? 2 : 8; }
};

TEST(GraphicListFields, TheDefaultLayoutPutsFieldsInTwoColumnsWithLabelsLeft)
{
    cGraphicList list;
    Source source;
    source.names = {{1, "Name"}, {2, "Amount"}, {3, "A rather long field name indeed"}, {4, "City"}};
    list.BuildFieldLayout({1, 2, 3, 4}, nullptr, source, {0, 0}, true, false);
    const auto fields = list.CollectDisplayFields(true, true);
    ASSERT_EQ(fields->Count(), 4);
    const cRect first = fields->FieldAt(0)->GetRect();
    EXPECT_EQ(first.left, 144) << "140 snapped to the 12-unit grid";
    EXPECT_EQ(first.Width(), 135);
    // The second column starts 276 after the first; field 0 ends at 144 + 135 = 279, which leaves
    // 141 units for the gap and the label.
    EXPECT_EQ(fields->FieldAt(1)->GetRect().left, 420);
    EXPECT_EQ(fields->FieldAt(1)->GetRect().top, first.top) << "fields 0 and 1 share a row";
    EXPECT_EQ(fields->FieldAt(2)->GetRect().left, 144);
    const int32_t pitch = fields->FieldAt(2)->GetRect().top - first.top;
    EXPECT_GT(pitch, first.Height());
    EXPECT_EQ(pitch % 12, 0) << "rows lie whole grid steps apart";
    // 15 snaps to 12, so with a pitch of 24, say, the rows would begin at 36 and 60.
    EXPECT_EQ(first.top - 12, pitch) << "the first row lies a pitch below 15 snapped";
    for (int32_t i = 0; i < 4; ++i) {
        const cFieldLabelObject* label = fields->FieldAt(i)->FindFieldLabel();
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->GetRect().right, fields->FieldAt(i)->GetRect().left - 5);
        EXPECT_LE(label->GetRect().Width(), 135 + 12 + 12) << "the widest label stays within its limit";
    }
}

TEST(GraphicListFields, DescribeObjectsWritesEachObjectThenTheEndWord)
{
    EXPECT_EQ(cGraphicList().DescribeObjects(), (Bytes{0xFF, 0xFF}));
    cGraphicList list;
    auto box = std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{1, 2, 3, 4});
    box->Select();
    box->Lock();
    list.Append(std::move(box));
    auto field = std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{0, 0, 10, 10}, 5);
    field->SetSequenceNumber(7);
    field->SetIdentifierMode(1);
    const cString name("Qty");
    field->SetFirstExtraText(&name);
    list.Append(std::move(field));
    const Bytes bytes = list.DescribeObjects();
    // A field's record holds its bounds, which are asked for here because they need not equal the
    // rectangle given.
    const cRect fieldBounds = list.GetTail()->GetBounds();
    // The box takes 22 bytes: three words and four 32-bit coordinates. The field opens with 8,
    // adds its number 7, mode 1 and the name with a closing zero, then its bounds, 30 bytes in
    // all; the end word brings the total to 54.
    const Bytes expected = Joined({Le16(0), Le16(1), Le16(1), Le32(1), Le32(2), Le32(3), Le32(4), Le16(8), Le16(0),
                                   Le16(0), Le16(7), Le16(1), {'Q', 't', 'y', 0}, Le32(uint32_t(fieldBounds.left)),
                                   Le32(uint32_t(fieldBounds.top)), Le32(uint32_t(fieldBounds.right)),
                                   Le32(uint32_t(fieldBounds.bottom)), Le16(0xFFFF)});
    EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace layouttest
