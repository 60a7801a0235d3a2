/*
 * Converts small pages, built by hand or read from a golden file, and compares the resulting
 * layout objects with coordinates worked out for cells of 8 by 20 units. Each test gets a new
 * database with five text fields and a new converter. Most page tests go through Converted, which
 * starts an empty layout but keeps the converter's count of bound fields. Describe turns objects
 * into short strings, so that a mismatch is easy to read.
 */
#include "engine/FormConverter.h"

#include "core/StreamTesting.h"
#include "engine/StoredFormFixture.h"
#include "engine/EngineDatabase.h"
#include "engine/SessionTestFixture.h"
#include "platform/kssclutl/MemoryModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enginetest::Golden;
using enginetest::SessionTest;
using streamtesting::Joined;
using Bytes = std::vector<uint8_t>;
using storedform::test::Field;
using storedform::test::Item;
using storedform::test::Label;
using storedform::test::TextLine;

// Character width 8 and line height 14 + 6: cell (row r, column c) of page
// p lies at x = 8c + 10, y = 20 (21p + r).
constexpr int32_t kWidth = 8;
constexpr int32_t kHeight = 20;

// Attributes 0 and 2 hold a 0, which is not equal to an unset attribute when whole objects are
// compared. The font stays null, like the one given to SetFont.
cFormObject TextObject(cFormObjectKind kind, cLayoutRect rect, const char* text)
{
    cFormObject object;
    object.kind = kind;
    object.rect = rect;
    object.text = text;
    object.attributes[0] = 0;
    object.attributes[2] = 0;
    return object;
}

// Leaves attributes and rect at their defaults, as AddLines does, so whole lines compare equal.
cFormObject Line(cLayoutPoint from, cLayoutPoint to)
{
    cFormObject line;
    line.kind = cFormObjectKind::Line;
    line.from = from;
    line.to = to;
    return line;
}

// Gives the kind as its number (0 text, 1 label, 2 field, 3 line), then coordinates and text.
// Field, alignment, attributes and binding are left out, so tests of those compare the objects
// themselves.
std::vector<std::string> Describe(const std::vector<cFormObject>& objects)
{
    std::vector<std::string> described;
    for (const cFormObject& o : objects) {
        std::string text = std::to_string(int(o.kind)) + " ";
        if (o.kind == cFormObjectKind::Line)
            text += std::to_string(o.from.x) + "," + std::to_string(o.from.y) + "-" + std::to_string(o.to.x) + "," +
                    std::to_string(o.to.y);
        else
            text += std::to_string(o.rect.left) + "," + std::to_string(o.rect.top) + "," + std::to_string(o.rect.right) +
                    "," + std::to_string(o.rect.bottom) + " '" + o.text.Bytes() + "'";
        described.push_back(text);
    }
    return described;
}

class FormConverter : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("older.kdb");
        // Alignments 2 and 3 have their own result; 0, 1 and 7 check that the rest become left
        // aligned. The order of creation is the order in which field entries bind.
        for (const auto& [fieldName, alignment] : std::vector<std::pair<const char*, uint16_t>>{
                 {"Name", 0}, {"Notes", 1}, {"City", 2}, {"Zip", 3}, {"Code", 7}}) {
            eng::FieldFormat format;
            format.type = eng::fieldtype::kText;
            format.alignment = alignment;
            eng::FieldId id = 0;
            session->GetDatabase()->CopyStructure(fieldName, 0, format, id);
        }
        converter = std::make_unique<cFormConverter>(*session);
        converter->SetFont(nullptr, kWidth, 14);
    }

    void TearDown() override
    {
        // The converter holds references to the session and its database, so it goes before the
        // fixture takes them down.
        converter.reset();
        SessionTest::TearDown();
    }

    // The layout is new, so object indexes start at 0, but a second call in one test binds the
    // fields after those of the first.
    std::vector<cFormObject> Converted(uint16_t page, const Bytes& item)
    {
        cConvertedLayout layout;
        converter->ConvertPage(page, item, layout);
        return layout.objects;
    }

    std::unique_ptr<cFormConverter> converter;
};

TEST_F(FormConverter, TheLineHeightHasRoomAndAFloor)
{
    EXPECT_EQ(converter->GetLineHeight(), kHeight);
    // 3 + 6 = 9 lies below the floor of 17; in SetUp, 14 + 6 = 20 lies above it.
    converter->SetFont(nullptr, 7, 3);
    EXPECT_EQ(converter->GetLineHeight(), 17);
    EXPECT_EQ(converter->GetCharacterWidth(), 7);
}

TEST_F(FormConverter, AGoldenPageBecomesLabelsFieldsAndLines)
{
    const std::vector<cFormObject> objects = Converted(0, Golden("stored-form-page.bin"));
    cFormObject label = TextObject(cFormObjectKind::FieldLabel, {18, 20, 50, 40}, "Name");
    // Bindings are positions in the expected list below: the label is 0 and its field 1.
    label.boundTo = 1;
    cFormObject name;
    name.kind = cFormObjectKind::DisplayField;
    // Row 1, ten cells from column 6: 6 * 8 + 10 = 58 to 16 * 8 + 10 = 138.
    name.rect = {58, 20, 138, 40};
    name.field = FieldAt(*session, 0);
    name.alignment = 0x10;
    name.attributes[0] = 0;
    name.attributes[2] = 0;
    name.boundTo = 0;
    // Copied for the settings both fields share; the second has no label before it, so the binding
    // is cleared, and its several lines set attributes 1 and 3.
    cFormObject notes = name;
    notes.rect = {18, 60, 82, 100};
    notes.field = FieldAt(*session, 1);
    notes.boundTo.reset();
    notes.attributes[1] = 3;
    notes.attributes[3] = 3;
    const std::vector<cFormObject> expected = {
        label, name, notes,
        // The box's top: the strokes of four characters in one line.
        Line({14, 10}, {38, 10}),
        // Its corners reach down to the bottom of row 0.
        Line({14, 10}, {14, 20}), Line({38, 10}, {38, 20})};
    // The strings show where a difference lies; the comparison after it also covers ids,
    // alignment, attributes and bindings.
    EXPECT_EQ(Describe(objects), Describe(expected));
    EXPECT_EQ(objects, expected);
}

TEST_F(FormConverter, TextLinesSplitIntoTextsAroundLineDrawingCharacters)
{
    // The lines are in row 2, so cells span y 40 to 60 with the middle at 50. The literal before
    // "cd" is split because c and d are hex digits and would be read as part of the escape.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> objects;
    } cases[] = {
        {"only line characters and spaces", "  \xC4\xC4  \xB3 ", {"3 26,50-42,50", "3 62,40-62,60"}},
        {"texts on both sides", "ab\xC4" "cd", {"0 10,40,26,60 'ab'", "0 34,40,50,60 'cd'", "3 26,50-34,50"}},
        {"spaces belong to their run", " a b ", {"0 10,40,50,60 ' a b '"}},
        {"OEM letters become ANSI", "caf\x82", {"0 10,40,42,60 'caf\xE9'"}},
        {"two crossing lines", "\xC5\xC5", {"3 10,50-26,50", "3 14,40-14,60", "3 22,40-22,60"}},
    };
    // The cases can share one converter: text lines bind no fields, and the grid is cleared for
    // each page.
    for (const auto& c : cases)
        EXPECT_EQ(Describe(Converted(0, Item({TextLine(2, 0, c.text)}))), c.objects) << c.what;
}

TEST_F(FormConverter, BoxesOfSeveralRowsJoinTheirVerticalStrokes)
{
    // The left side is made of 10 to 20, 20 to 40 and 40 to 50, which meet and give one line from
    // 10 to 50.
    const Bytes item = Item({TextLine(0, 0, "\xDA\xBF"), TextLine(1, 0, "\xB3\xB3"), TextLine(2, 0, "\xC0\xD9")});
    EXPECT_EQ(Describe(Converted(0, item)),
              (std::vector<std::string>{"3 14,10-22,10", "3 14,50-22,50", "3 14,10-14,50", "3 22,10-22,50"}));
}

TEST_F(FormConverter, PagesFollowOneAnotherDownTheLayout)
{
    // Two pages of 21 rows lie above, so row 0 becomes row 42 and row 20 becomes row 62. Column 79
    // is the last one, so its right edge is 650.
    const auto objects = Converted(2, Item({Label(0, 0, "P3"), TextLine(20, 79, "z")}));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].rect.top, 42 * kHeight);
    EXPECT_EQ(objects[1].rect, (cLayoutRect{79 * kWidth + 10, 62 * kHeight, 80 * kWidth + 10, 63 * kHeight}));
}

TEST_F(FormConverter, FieldsBindInOrderAndTakeTheirAlignment)
{
    const Bytes item = Item({Field(0, 0, 4), Field(1, 0, 4), Label(2, 0, "City"), Field(2, 10, 4), Field(3, 0, 4),
                             Field(4, 0, 4), Field(5, 0, 4)});
    const auto objects = Converted(0, item);
    std::vector<std::pair<eng::FieldId, uint16_t>> fields;
    for (const cFormObject& object : objects)
        if (object.kind == cFormObjectKind::DisplayField)
            fields.push_back({object.field, object.alignment});
    // Five fields in the database: the sixth field entry binds to none.
    EXPECT_EQ(fields, (std::vector<std::pair<eng::FieldId, uint16_t>>{
                          {1, 0x10}, {2, 0x10}, {3, 0x12}, {4, 0x11}, {5, 0x10}}));
    // The label is the third entry and its field the fourth, and each holds the index of the
    // other.
    EXPECT_EQ(objects[2].boundTo, 3u);
    EXPECT_EQ(objects[3].boundTo, 2u);
    EXPECT_FALSE(objects[0].boundTo);
}

TEST_F(FormConverter, EntriesOutsideTheGridAreLeftOutOrCut)
{
    // Row 21 is the first below the grid. Columns 78, 76 and 75 leave room for 2, 4 and 5 cells,
    // so text, strokes and field all end at x = 650.
    const Bytes item = Item({TextLine(21, 0, "below the page"), TextLine(3, 78, "abcd"), TextLine(4, 76, "\xC4\xC4\xC4\xC4\xC4"),
                             Label(30, 0, "x"), Field(2, 75, 20),
                             Joined({{0, 0, 0, 0, 1, 0x90, 0, 0, 0, 1}, {'y'}})});
    EXPECT_EQ(Describe(Converted(0, item)), (std::vector<std::string>{
                                                "0 634,60,650,80 'ab'",
                                                "2 610,40,650,60 ''",
                                                "3 618,90-650,90",
                                            }));
}

TEST_F(FormConverter, MissingFieldsAreAddedAfterANote)
{
    cMemoryModule module;
    module.AddString(4520, 80, "Fields added:");
    SetDefaultModule(&module);
    cConvertedLayout layout;
    // Binds Name and Notes, which leaves City, Zip and Code missing.
    converter->ConvertPage(0, Item({Field(1, 0, 4), Field(2, 0, 4)}), layout);
    ASSERT_EQ(layout.objects.size(), 2u);

    // Each call works on its own copy, so both start from the same two objects.
    cConvertedLayout withNote = layout;
    converter->AddMissingFields(1, withNote);
    ASSERT_EQ(withNote.objects.size(), 3u);
    EXPECT_EQ(withNote.objects[2].text.Bytes(), "Fields added:");
    // The lower field ends at 60 and the gap is 50, so the note starts at 110; its 13 characters
    // are 8 wide each.
    EXPECT_EQ(withNote.objects[2].rect, (cLayoutRect{10, 60 + 50, 10 + 13 * kWidth, 110 + kHeight}));
    EXPECT_EQ(withNote.placeBelow, withNote.objects[2].rect);
    ASSERT_EQ(withNote.fieldsToPlace.size(), 3u);
    EXPECT_EQ(withNote.fieldsToPlace[0].field, 3);
    EXPECT_EQ(withNote.fieldsToPlace[0].name.Bytes(), "City");
    EXPECT_EQ(withNote.fieldsToPlace[2].name.Bytes(), "Code");

    cConvertedLayout withoutNote = layout;
    // Flag 2 has no bit besides the one that is masked out, so no note is added and the fields go
    // below the bounds of the two objects.
    converter->AddMissingFields(2, withoutNote);
    EXPECT_EQ(withoutNote.objects.size(), 2u);
    EXPECT_EQ(withoutNote.fieldsToPlace.size(), 3u);
    EXPECT_EQ(withoutNote.placeBelow, (cLayoutRect{10, 20, 42, 60}));

    // A form whose pages bind every field.
    cFormConverter another(*session);
    // The first converter has already used two fields, so a new one is needed to bind from the
    // first field.
    another.SetFont(nullptr, kWidth, 14);
    cConvertedLayout complete;
    another.ConvertPage(0, Item({Field(0, 0, 1), Field(1, 0, 1), Field(2, 0, 1)}), complete);
    // The count goes on over the page, so these two entries take the fourth and fifth field.
    another.ConvertPage(1, Item({Field(0, 0, 1), Field(1, 0, 1)}), complete);
    // The flag asks for a note, but with no field missing neither note nor fields are added.
    another.AddMissingFields(1, complete);
    EXPECT_EQ(complete.objects.size(), 5u);
    EXPECT_TRUE(complete.fieldsToPlace.empty());
    // The module is a local object, so it must stop being the default before it is destroyed.
    SetDefaultModule(nullptr);
}

TEST_F(FormConverter, ADatabaseWithoutAStoredFormGivesAnEmptyLayout)
{
    const auto layout = converter->ConvertStoredForm();
    // The layout has to exist even without a form, since the next line reads through the pointer.
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->objects.empty());
}

}  // namespace
