// The display field: what it shows by content mode, the alignment chosen
// by field type and override, the content rectangle, reading order, the
// sequence marker, fitting to the font and copies.
#include "layout/DisplayField.h"

#include "layout/FieldLabelObject.h"
#include "layout/GraphicCollection.h"
#include "layout/GroupObject.h"
#include "layout/LayoutTesting.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace layouttest {
namespace {

// Ink is any pixel that differs from this colour, so the drawing tests count on a new bitmap being
// white.
constexpr uint32_t kWhite = RGB(255, 255, 255);

// A database with a text, a number and a picture field, and a document on
// it that display fields ask.
class DisplayFieldTest : public LayoutTest {
protected:
    void SetUp() override
    {
        // Each object needs the one made before it: the document works on the database's session,
        // and the list is given the document. TearDown releases them in the opposite order.
        LayoutTest::SetUp();
        database = std::make_unique<FieldDatabase>(
            "fields.kdb", std::initializer_list<std::pair<const char*, uint16_t>>{
                              {"Name", eng::fieldtype::kText}, {"Amount", eng::fieldtype::kNumber},
                              {"Photo", eng::fieldtype::kPicture}});
        // The numbers follow the order of the fields above: ids[0] is the text, ids[1] the number,
        // ids[2] the picture field.
        ids = database->ids;
        viewDoc = std::make_unique<FakeViewDoc>(database->session.get());
        list = std::make_unique<cGraphicList>(view);
        list->SetDocument(viewDoc.get());
    }
    void TearDown() override
    {
        list.reset();
        viewDoc.reset();
        database.reset();
        LayoutTest::TearDown();
    }
    cDisplayField& Field(uint16_t number, const cRect& rect = {10, 10, 210, 40})
    {
        auto field = std::make_unique<cDisplayField>(list.get(), cDrawAttributes(), rect, number);
        // The reference is taken before the pointer moves into the list. The list owns the field
        // from then on, so the reference is good only as long as the list keeps it.
        cDisplayField& made = *field;
        list->Append(std::move(field));
        return made;
    }
    std::string Shown(const cDisplayField& field)
    {
        cString text;
        // "(nothing)" stands for a false result. It keeps the case where the document forbids
        // drawing apart from an empty text, which comes back as "".
        return field.PrepareDisplayText(text) ? text.Bytes() : "(nothing)";
    }
    // The columns of the drawing that hold ink, leftmost and rightmost.
    std::pair<int32_t, int32_t> InkColumns(cDisplayField& field)
    {
        cBitmap surface(240, 60);
        cPort port(surface);
        field.Draw(port);
        // The starting values lie outside the surface, so a drawing without ink returns {240, -1}
        // and fails a test that expects its left edge near the start.
        int32_t left = 240, right = -1;
        for (int32_t y = 0; y < 60; ++y)
            for (int32_t x = 0; x < 240; ++x)
                if (port.GetPixel(x, y) != kWhite) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }

    std::unique_ptr<FieldDatabase> database;
    std::unique_ptr<FakeViewDoc> viewDoc;
    std::unique_ptr<cGraphicList> list;
    std::vector<uint16_t> ids;
};

TEST_F(DisplayFieldTest, TheTextShownFollowsTheContentMode)
{
    cDisplayField& field = Field(ids[0]);
    cDisplayField& unbound = Field(kNoField);
    cDisplayField& byIdentifier = Field(ids[1]);
    // From here on the identifier and name text are shown in design modes. The field number stays
    // ids[1], and that is what record modes still ask the document for.
    byIdentifier.SetIdentifierMode(1);
    byIdentifier.SetFieldIdentifier(42);
    const cString name("Total");
    byIdentifier.SetNameText(&name);
    viewDoc->values[eng::FieldId(ids[0])] = "Ada Lovelace";
    const std::string info = "Field " + std::to_string(ids[0]);
    struct Case {
        uint16_t mode;
        std::string field;
        const char* byIdentifier;
    };
    // The fake has a value only for ids[0]. For the other field it refuses in record modes, which
    // gives "(nothing)". Mode 9 is neither a design nor a record mode, so bound fields give an
    // empty text.
    const Case cases[] = {
        {kContentDesignText, info, "42: Total"},
        {kContentDesignState2, info, "42: Total"},
        {kContentRecordValues, "Ada Lovelace", "(nothing)"},
        {kContentRecordValues5, "Ada Lovelace", "(nothing)"},
        {9, "", ""},
    };
    for (const Case& c : cases) {
        viewDoc->contentMode = c.mode;
        EXPECT_EQ(Shown(field), c.field) << c.mode;
        EXPECT_EQ(Shown(byIdentifier), c.byIdentifier) << c.mode;
        // The unbound field shows its marker in record modes too, because field number 0 is
        // settled before the document is asked.
        EXPECT_EQ(Shown(unbound), "(no field)") << c.mode;
    }
    // Preparing a text must leave the stored one alone, or a record's value could be saved with
    // the layout.
    EXPECT_EQ(field.GetText(), nullptr) << "the shown text is not stored";
}

TEST_F(DisplayFieldTest, AFieldTheDatabaseLostShowsTheMarkerInDesignAndNothingInRecordViews)
{
    // Lies above the highest number in use, so the database cannot know it.
    const uint16_t lost = uint16_t(*std::max_element(ids.begin(), ids.end()) + 50);
    cDisplayField& field = Field(lost);
    // A value is there on purpose: if the field asked the document after all, this text would show
    // up in the record modes.
    viewDoc->values[eng::FieldId(lost)] = "never asked";
    struct Case {
        uint16_t mode;
        const char* shown;
    };
    const Case cases[] = {
        {kContentDesignText, "(no field)"},
        {kContentDesignState2, "(no field)"},
        {kContentRecordValues, ""},
        {kContentRecordValues5, ""},
    };
    for (const Case& c : cases) {
        viewDoc->contentMode = c.mode;
        EXPECT_EQ(Shown(field), c.shown) << c.mode;
        cBitmap surface(240, 60);
        cPort port(surface);
        // Drawing takes its own way through the answers, so it is tried as well as the text.
        EXPECT_NO_THROW(field.Draw(port)) << c.mode;
    }
}

// The document the layout was given went first (a view closed while
// another held the layout, which gave it back): the fields ask no document
// then, as in a layout that was given none, and still draw.
TEST_F(DisplayFieldTest, AFieldWhoseDocumentHasGoneAsksNoneAndStillDraws)
{
    cDisplayField& field = Field(ids[0]);
    viewDoc->contentMode = kContentRecordValues;
    viewDoc->values[eng::FieldId(ids[0])] = "Ada Lovelace";
    // Makes sure the document did answer before it goes, so that the empty text below is due to
    // its absence.
    ASSERT_EQ(Shown(field), "Ada Lovelace");
    viewDoc.reset();
    EXPECT_EQ(list->GetGivenDocument(), nullptr);
    EXPECT_EQ(list->GetDocument(), nullptr);
    // A field without a document still counts as known and gets no marker. Shown by number, it has
    // nobody to ask for a text and stays empty.
    EXPECT_EQ(Shown(field), "") << "shown as without a document: no value";
    cBitmap surface(240, 60);
    cPort port(surface);
    EXPECT_NO_THROW(field.Draw(port));
}

TEST_F(DisplayFieldTest, ANumberIsDrawnRightInRecordViewsAndLeftUnderAnOverride)
{
    cDisplayField& amount = Field(ids[1]);
    viewDoc->values[eng::FieldId(ids[1])] = "12";
    viewDoc->contentMode = kContentRecordValues;
    const auto [left, right] = InkColumns(amount);
    // The frame runs from 10 to 210, and "12" is much narrower than 60, so ink that begins past
    // 150 can only be aligned right.
    EXPECT_GT(left, 150) << "automatic alignment puts a number right";
    EXPECT_LE(right, 210);

    // 0 is an override, not the absence of one: it holds no alignment bits and so forces the left
    // side. kBorderOverrideOwn gives the choice back to the field.
    viewDoc->borderOverride = 0;
    const auto [overriddenLeft, overriddenRight] = InkColumns(amount);
    EXPECT_LT(overriddenLeft, 30);
    EXPECT_LT(overriddenRight, 60);

    cDisplayField& text = Field(ids[0]);
    viewDoc->borderOverride = kBorderOverrideOwn;
    // The same characters as in the number field, so that only the field type can account for the
    // other side.
    viewDoc->values[eng::FieldId(ids[0])] = "12";
    EXPECT_LT(InkColumns(text).first, 30) << "a text field stays left";
}

TEST_F(DisplayFieldTest, AutoSizeChoosesBetweenBreakingAndOneLine)
{
    // The box is 50 wide and 30 high, too narrow for the value on one line. The surfaces are 200
    // high, so that lines running out below the box can be seen.
    cDisplayField& field = Field(ids[0], {10, 10, 60, 40});
    viewDoc->values[eng::FieldId(ids[0])] = "many words in a long value";
    viewDoc->contentMode = kContentRecordValues;
    cBitmap broken(240, 200);
    cPort brokenPort(broken);
    // A new field has auto size 1, so this drawing breaks the text; the second one is made after
    // switching it to 0.
    field.Draw(brokenPort);
    field.SetAutoSize(0);
    cBitmap single(240, 200);
    cPort singlePort(single);
    field.Draw(singlePort);
    // Rows are scanned from the top down, so the last row with ink that was seen is the lowest
    // one.
    const auto lowestInk = [](cPort& port) {
        int32_t lowest = -1;
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 240; ++x)
                if (port.GetPixel(x, y) != kWhite)
                    lowest = y;
        return lowest;
    };
    EXPECT_GT(lowestInk(brokenPort), 60) << "broken into lines below the box";
    EXPECT_LT(lowestInk(singlePort), 40) << "one line, cut at the box";
}

TEST_F(DisplayFieldTest, APictureFieldWithoutAPictureTakesAPointOfRoom)
{
    cDisplayField& photo = Field(ids[2], {20, 30, 120, 90});
    // The fake has no picture for the field, so the bounds have neither width nor height and sit
    // at the frame's top left corner.
    EXPECT_EQ(photo.GetBounds(), (cRect{20, 30, 20, 30}));
    cDisplayField& name = Field(ids[0], {20, 30, 220, 90});
    const cRect bounds = name.GetBounds();
    EXPECT_EQ(bounds.left, 20);
    EXPECT_EQ(bounds.top, 30);
    EXPECT_LT(bounds.right, 220) << "the room of the text, not of the box";
}

// Drawing an area draws the fields whose bounds meet it: a field decides
// that without measuring its text where its corner settles it, and must
// answer as its bounds would.
TEST_F(DisplayFieldTest, AFieldMeetsTheAreasItsBoundsMeet)
{
    viewDoc->contentMode = kContentRecordValues;
    viewDoc->values[eng::FieldId(ids[0])] = "Ada";
    cDisplayField& shortText = Field(ids[0], {100, 100, 300, 130});
    cDisplayField& photo = Field(ids[2], {100, 100, 300, 130});
    // With margins of -20 on all sides the text's end moves 40 units back in each direction and
    // may pass the corner. That is the case in which MeetsRect must not trust the corner alone.
    cDisplayField& inward = Field(kNoField, {100, 100, 300, 130});
    for (uint16_t side = 0; side < 4; ++side)
        inward.SetMargin(side, -20);
    struct Case {
        const char* what;
        cRect area;
        bool meetsShortText;
    };
    // The second row touches the field in one point, (100, 100), and counts as meeting it, so
    // edges belong to the area. The third and fourth rows lie inside the frame but past the text,
    // where the frame alone would give the wrong answer.
    const Case cases[] = {
        {"the whole field inside", {0, 0, 400, 400}, true},
        {"only the corner inside", {90, 90, 100, 100}, true},
        {"right of the short text, inside the frame", {200, 100, 400, 400}, false},
        {"below the text, inside the frame", {100, 128, 400, 400}, false},
        {"above and left of the corner", {0, 0, 90, 90}, false},
        {"right of the frame", {310, 0, 400, 400}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shortText.MeetsRect(c.area), c.meetsShortText) << c.what;
        // The expectation is worked out from the measured bounds, so the short cut is held to the
        // same answer as the full way for a text, a missing picture and negative margins.
        for (const cDisplayField* field : {&shortText, &photo, &inward})
            EXPECT_EQ(field->MeetsRect(c.area), RectsMeet(field->GetBounds(), c.area)) << c.what;
    }
}

TEST_F(DisplayFieldTest, FieldsCompareInReadingOrder)
{
    // Starts further right than both others but lies higher, so it must come first: the top edge
    // decides before the left one.
    cDisplayField& upper = Field(ids[0], {50, 10, 60, 20});
    cDisplayField& left = Field(ids[0], {10, 30, 20, 40});
    cDisplayField& right = Field(ids[0], {40, 30, 50, 40});
    EXPECT_EQ(upper.Compare(left), -1);
    EXPECT_EQ(left.Compare(upper), 1);
    EXPECT_EQ(left.Compare(right), -1);
    EXPECT_EQ(right.Compare(left), 1);
    // There is no result for equality; a field compared with itself gives 1.
    EXPECT_EQ(left.Compare(left), 1);
}

TEST_F(DisplayFieldTest, TheSequenceMarkerIsHitOnlyWhereTheDesignerShowsIt)
{
    cDisplayField& field = Field(ids[0], {10, 10, 210, 40});
    const cRect marker = field.GetSequenceMarkerRect();
    EXPECT_EQ(marker, (cRect{166, 12, 208, 32}));
    // A point without width or height. It hits only because the test rectangle is widened by one
    // before the two are intersected.
    const cRect spot{marker.left + 1, marker.top + 1, marker.left + 1, marker.top + 1};
    struct Case {
        uint16_t designer;
        uint16_t mode;
        bool hit;
    };
    // The marker needs both the form designer and mode 2 or 4. The last row has a fitting mode
    // without the designer, the two before it the designer with other modes.
    const Case cases[] = {{1, 2, true}, {1, 4, true}, {1, 0, false}, {1, 3, false}, {0, 2, false}};
    for (const Case& c : cases) {
        viewDoc->formDesigner = c.designer;
        viewDoc->contentMode = c.mode;
        EXPECT_EQ(field.HitsSequenceMarker(spot), c.hit) << c.designer << " " << c.mode;
    }
}

TEST_F(DisplayFieldTest, AFontChangeSnapsTheHeightOnlyWhileTheListSnaps)
{
    // The frame is only 3 high, less than one line of either font, so any snapping shows as a
    // change of height.
    cDisplayField& field = Field(ids[0], {10, 10, 210, 13});
    list->SetSnapToFontHeight(0);
    field.SetFont(cFont("Liberation Sans", 30));
    EXPECT_EQ(field.GetRect(), (cRect{10, 10, 210, 13}));
    list->SetSnapToFontHeight(1);
    field.SetFont(cFont("Liberation Sans", 20));
    const std::unique_ptr<cPort> port = list->OpenPort();
    port->SetFont(cFont("Liberation Sans", 20));
    // One line of the new font plus 6 for the top and bottom margins. The top edge stays at 10 and
    // the bottom edge moves.
    EXPECT_EQ(field.GetRect(), (cRect{10, 10, 210, 10 + port->GetTextMetrics().height + 6}));
}

TEST_F(DisplayFieldTest, ACopyHasItsOwnTextsTheSameFormatAndNoSpareValue)
{
    cDisplayField& field = Field(ids[0]);
    const cString name("name"), second("second"), third("third");
    field.SetNameText(&name);
    field.SetSecondExtraText(&second);
    field.SetThirdExtraText(&third);
    cPictureFormat format;
    format.sizing = 2;
    field.SetPictureFormat(format);
    field.SetSpareValue(77);
    field.SetFirstValue(5);
    field.SetFormatOption(3);
    field.SetFormatFlag2(true);
    const std::unique_ptr<cGraphicObject> copy = field.Duplicate();
    const auto* copied = dynamic_cast<const cDisplayField*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(*copied->GetNameText(), "name");
    // The texts are equal but the pointers differ: each field owns its own, and changing one
    // leaves the other as it was.
    EXPECT_NE(copied->GetNameText(), field.GetNameText());
    EXPECT_EQ(*copied->GetThirdExtraText(), "third");
    EXPECT_EQ(copied->GetPictureFormat(), format);
    EXPECT_EQ(copied->GetSpareValue(), 0u);
    EXPECT_EQ(copied->GetFirstValue(), 5u);
    // Option 3 goes to bits 12 and 13, which is 0x3000. The second flag is inverted, so switching
    // it on leaves bit 14 clear; switched off, the word would be 0x7000.
    EXPECT_EQ(copied->GetFieldFormatWord(), 0x3000);
    EXPECT_EQ(copied->GetFieldReference(), field.GetFieldReference());
}

TEST_F(DisplayFieldTest, FramelessFieldsAreOutlinedByTheDrawMode)
{
    cDisplayField& field = Field(ids[0], {10, 10, 210, 40});
    viewDoc->contentMode = 9;  // nothing but the outline is drawn
    struct Case {
        uint16_t drawMode;
        bool outlined;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        viewDoc->drawMode = c.drawMode;
        cBitmap surface(240, 60);
        cPort port(surface);
        field.Draw(port);
        // Two neighbouring points of the left edge are looked at because a dotted line may leave
        // one of them blank.
        EXPECT_EQ(port.GetPixel(10, 25) != kWhite || port.GetPixel(10, 26) != kWhite, c.outlined) << c.drawMode;
    }
}

TEST_F(DisplayFieldTest, ALabelFindsItsFieldAndTheFieldItsLabel)
{
    cDisplayField& field = Field(ids[1], {200, 10, 400, 40});
    cFieldLabelObject* label = list->CreateFieldLabel(field, cString("Amount"));
    ASSERT_NE(label, nullptr);
    // The two searches must lead to each other: the label finds the field by its reference, and
    // the field finds the label in the same list.
    EXPECT_EQ(label->FindDisplayField(), &field);
    EXPECT_EQ(field.FindFieldLabel(), label);
    EXPECT_EQ(label->GetRect().right, field.GetRect().left - 4);
    EXPECT_EQ(*label->GetText(), "Amount");
    EXPECT_TRUE(label->IsSelected());

    // A label that would begin left of the surface starts at its edge.
    cDisplayField& near = Field(ids[0], {10, 50, 200, 70});
    const cFieldLabelObject* edge = list->CreateFieldLabel(near, cString("Name"));
    EXPECT_EQ(edge->GetRect().left, 0);
    // With the usual gap of 4 the label would end at 6, too close to the edge for its text.
    // Starting at 0 instead, it keeps its width and reaches past that point.
    EXPECT_GT(edge->GetRect().right, near.GetRect().left - 4);
}

TEST_F(DisplayFieldTest, ALabelIsFoundInsideGroupsNestedDeeperThanAnyFixedStack)
{
    cDisplayField& field = Field(ids[0]);
    auto label = std::make_unique<cFieldLabelObject>(list.get(), cDrawAttributes(), cRect{0, 0, 9, 9}, cString("Name"));
    label->SetFieldReference(&field);
    // Taken before the label moves into the innermost group, as the plain pointer is what the
    // search result is compared with.
    cFieldLabelObject* nested = label.get();
    std::unique_ptr<cGraphicObject> inner = std::move(label);
    // Each pass puts the object built so far into a new group, so the label ends up 30 groups deep
    // and the search has to go down through all of them.
    for (int depth = 0; depth < 30; ++depth) {
        auto group = std::make_unique<cGroupObject>(list.get(), cDrawAttributes(), cRect{0, 0, 9, 9});
        group->GetMembers()->Append(std::move(inner));
        inner = std::move(group);
    }
    list->Append(std::move(inner));
    EXPECT_EQ(field.FindFieldLabel(), nested);
}

}  // namespace
}  // namespace layouttest
