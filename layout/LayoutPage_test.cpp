// A page holding one object of every kind, drawn by a panorama as a view
// draws its layout, written as a screenshot and checked where each object
// lies: lines, boxes, rounded boxes and ovals in their colours, texts in
// several fonts, a group, a display field showing its design text, its
// record's value and a picture, a field label, a picture and a button;
// and a designer's path through the tools and the in-place editor.
#include "layout/ButtonObject.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicTools.h"
#include "layout/GroupObject.h"
#include "layout/LayoutTesting.h"
#include "layout/PictureObjects.h"
#include "layout/ShapeObjects.h"
#include "layout/TextEditor.h"
#include "layout/TextObject.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <vector>

namespace layouttest {
namespace {

// Builds layouts on a pane, paints them, and compares sampled pixels of the screenshot with the
// colours and positions the objects were given. The fixture supplies two lists on one pane: the
// first belongs to a document showing design text, the second to one showing record values. The
// first test fills both lists directly, while the second takes objects through the designer tools
// and then switches one list from the design document to the record document. Painting needs an
// invalidated pane and a pumped message queue before each screenshot. Sample points are pane
// coordinates, so they are shifted by the pane's place in the picture.
constexpr uint32_t kYellow = RGB(255, 255, 0);
constexpr uint32_t kPaleBlue = RGB(200, 230, 255);
constexpr uint32_t kPink = RGB(255, 200, 200);
constexpr uint32_t kRed = RGB(255, 0, 0);
constexpr uint32_t kGreen = RGB(0, 160, 0);
constexpr uint32_t kBlue = RGB(0, 0, 255);

cDrawAttributes Attributes(uint32_t pen, uint16_t width, uint32_t fill)
{
    cDrawAttributes attributes;
    attributes.penColour = pen;
    attributes.penStyle = kPenSolid;
    attributes.penWidth = width;
    attributes.fillColour = fill;
    attributes.fillPattern = kPatternSolid;
    return attributes;
}

class LayoutPage : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // The ids come back in the order given here, so fields[0] is the text field and fields[1]
        // the picture field throughout the tests.
        database = std::make_unique<FieldDatabase>(
            "page.kdb", std::initializer_list<std::pair<const char*, uint16_t>>{{"Name", eng::fieldtype::kText},
                                                                               {"Photo", eng::fieldtype::kPicture}});
        fields = database->ids;
        designDoc = std::make_unique<FakeViewDoc>(database->session.get());
        recordDoc = std::make_unique<FakeViewDoc>(database->session.get());
        designDoc->contentMode = kContentDesignText;
        recordDoc->contentMode = kContentRecordValues;
        recordDoc->values[eng::FieldId(fields[0])] = "Ada Lovelace";
        // The colours run from the top left quarter to the bottom right one: the first, red, is
        // expected at the top left and the fourth, yellow, at the bottom right.
        recordDoc->picture = PackedBitmap(kRed, kGreen, kBlue, kYellow);
        pane = new LayoutPane(window.get(), cRect{0, 0, 640, 480});
        pane->SetExtent({0, 0, 640, 480});
        for (FakeViewDoc* doc : {designDoc.get(), recordDoc.get()}) {
            auto list = std::make_unique<cGraphicList>(pane);
            list->SetDocument(doc);
            // The pane gets a plain pointer while the fixture keeps ownership. Moving the
            // unique_ptr afterwards leaves the list at the same address, so the pane's pointer
            // stays good.
            pane->lists.push_back(list.get());
            lists.push_back(std::move(list));
        }
    }
    void TearDown() override
    {
        // The order follows who refers to whom: the window goes while the lists its pane points to
        // still exist, the lists go before the documents set on them, and the documents before the
        // database whose session they use.
        window.reset();
        lists.clear();
        designDoc.reset();
        recordDoc.reset();
        database.reset();
        LayoutTest::TearDown();
    }
    template <class Object>
    Object& Add(cGraphicList& list, std::unique_ptr<Object> object)
    {
        // The reference is taken before the move empties the pointer. It stays usable for as long
        // as the list holds the object.
        Object& added = *object;
        list.Append(std::move(object));
        return added;
    }

    std::unique_ptr<FieldDatabase> database;
    std::vector<uint16_t> fields;
    std::unique_ptr<FakeViewDoc> designDoc;
    std::unique_ptr<FakeViewDoc> recordDoc;
    LayoutPane* pane = nullptr;
    std::vector<std::unique_ptr<cGraphicList>> lists;
};

TEST_F(LayoutPage, APageWithEveryKindOfObjectIsDrawnAsItsObjectsSay)
{
    cGraphicList& design = *lists[0];
    cGraphicList& record = *lists[1];

    // Shapes.
    Add(design, std::make_unique<cLineObject>(&design, Attributes(kColourBlack, 1, kColourWhite), cPoint{20, 20},
                                              cPoint{120, 90}));
    // This line rises where the first one falls, so the two cross at (70, 55). The colour checks
    // sample x from 40 to 50, left of the crossing, where they are well apart.
    Add(design, std::make_unique<cLineObject>(&design, Attributes(kBlue, 3, kColourWhite), cPoint{20, 90},
                                              cPoint{120, 20}));
    Add(design, std::make_unique<cBoxObject>(&design, Attributes(kColourBlack, 2, kYellow), cRect{140, 20, 240, 90}));
    Add(design, std::make_unique<cRoundBoxObject>(&design, Attributes(kBlue, 3, kPaleBlue), cRect{260, 20, 360, 90}));
    Add(design, std::make_unique<cOvalObject>(&design, Attributes(kGreen, 1, kPink), cRect{380, 20, 480, 90}));
    auto group = std::make_unique<cGroupObject>(&design, cDrawAttributes(), cRect{500, 20, 620, 90});
    group->GetMembers()->Append(std::make_unique<cBoxObject>(&design, Attributes(kRed, 1, kPaleBlue), cRect{500, 20, 560, 60}));
    group->GetMembers()->Append(std::make_unique<cOvalObject>(&design, Attributes(kRed, 1, kYellow), cRect{560, 50, 620, 90}));
    group->SetOwner(&design);
    Add(design, std::move(group));

    // Texts in several fonts; a framed right-aligned one and one with the
    // page keyword.
    cTextObject& serif = Add(design, std::make_unique<cTextObject>(&design, cDrawAttributes(), cRect{20, 110, 240, 110},
                                                                   cString("Serif, 24 bold")));
    // The captions give points and the fonts pixels at 96 per inch: 24 * 96 / 72 is 32, 14 gives
    // 18.7 and so 19, and 12 gives 16. The rectangles start with no height, top and bottom both
    // 110, and the boxes must grow to fit.
    serif.SetFont(cFont("Liberation Serif", 32, kFontBold));
    cTextObject& sans = Add(design, std::make_unique<cTextObject>(&design, cDrawAttributes(), cRect{260, 110, 440, 110},
                                                                  cString("Sans, 14 italic")));
    sans.SetFont(cFont("Liberation Sans", 19, kFontItalic));
    cTextObject& mono = Add(design, std::make_unique<cTextObject>(&design, cDrawAttributes(), cRect{460, 110, 620, 110},
                                                                  cString("Mono, 12")));
    mono.SetFont(cFont("Liberation Mono", 16));
    cTextObject& framed = Add(design, std::make_unique<cTextObject>(&design, Attributes(kBlue, 2, kPaleBlue),
                                                                    cRect{20, 160, 300, 200},
                                                                    cString("Framed, right aligned, page <<Page>>")));
    framed.SetFormatWord(kTextAlignRight);
    // A new text does not take its frame and fill from the attributes passed in: it starts with
    // pen style, pen width and fill pattern 0. Without these calls there would be nothing blue or
    // pale blue to sample.
    framed.SetPenColor(kBlue);
    framed.SetPenStyle(kPenSolid);
    framed.SetPenWidth(2);
    framed.SetFillPattern(kPatternSolid);
    framed.SetFillColor(kPaleBlue);

    // The display field in its three content modes, with a label.
    cDisplayField& designed = Add(design, std::make_unique<cDisplayField>(&design, cDrawAttributes(),
                                                                          cRect{120, 230, 300, 256}, fields[0]));
    // A new display field starts with pen style and width 0, so its frame has to be switched on as
    // well.
    designed.SetPenStyle(kPenSolid);
    designed.SetPenWidth(1);
    // The label is not passed to Add: CreateFieldLabel puts it into the list itself and returns a
    // pointer for the checks below.
    const cFieldLabelObject* label = design.CreateFieldLabel(designed, cString("Name:"));
    cDisplayField& value = Add(record, std::make_unique<cDisplayField>(&record, cDrawAttributes(),
                                                                       cRect{340, 230, 520, 256}, fields[0]));
    value.SetPenStyle(kPenSolid);
    value.SetPenWidth(1);
    cDisplayField& photo = Add(record, std::make_unique<cDisplayField>(&record, cDrawAttributes(),
                                                                       cRect{540, 230, 620, 310}, fields[1]));
    cPictureFormat stretched;
    // Stretching makes the bitmap fill the whole 80 by 80 field, so its quarters meet at (580,
    // 270) and the samples at (560, 250) and (600, 290) fall in opposite ones.
    stretched.sizing = kPictureStretched;
    photo.SetPictureFormat(stretched);

    // A picture and a button.
    cBitmapPictureObject& picture = Add(design, std::make_unique<cBitmapPictureObject>(&design, Attributes(kColourBlack, 1, kColourWhite),
                                                                                       cRect{20, 330, 180, 450}));
    // A bitmap picture starts with pen style 0 but keeps a pen width, so the style alone brings
    // out its frame.
    picture.SetPenStyle(kPenSolid);
    picture.SetPicture(std::make_unique<cPersistentBitmap>(PackedBitmap(kYellow, kBlue, kGreen, kRed),
                                                           std::vector<cPaletteEntry>{}, cPixelRect{}));
    cButtonObject& button =
        Add(design, std::make_unique<cButtonObject>(&design, cDrawAttributes(), cRect{220, 380, 360, 412}));
    button.SetCaption("Run Report");

    pane->Invalidate();
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*window, "layout-page");
    ASSERT_FALSE(shot.IsEmpty());
    const cRect at = shot.AreaOf(*pane);
    const auto pixel = [&](int32_t x, int32_t y) { return shot.Pixel(at.left + x, at.top + y); };
    const auto area = [&](const cRect& r) { return r.Offset(at.left, at.top); };

    // At x from 40 to 50 the falling line runs from y 34 to 41, inside this area's 30 to 45; the
    // rising one runs from 76 to 69, inside the next area's 66 to 80.
    EXPECT_EQ(shot.Ink(area({40, 30, 50, 45})), RGB(0, 0, 0)) << "the thin black line";
    EXPECT_EQ(shot.Ink(area({40, 66, 50, 80})), kBlue) << "the wide blue line";
    EXPECT_EQ(pixel(190, 55), kYellow) << "the box's fill";
    EXPECT_EQ(shot.Ink(area({136, 50, 144, 60})), RGB(0, 0, 0)) << "the box's frame";
    EXPECT_EQ(pixel(310, 55), kPaleBlue) << "the rounded box's fill";
    // This is the corner of the object's own rectangle. White there shows that the fill and frame
    // follow the curve and leave the page visible.
    EXPECT_EQ(pixel(260, 20), RGB(255, 255, 255)) << "a rounded corner";
    // A pen 3 wide around the edge at x 260 also covers 261; a pen drawn too thin or displaced
    // would show here.
    EXPECT_EQ(pixel(261, 55), kBlue) << "the rounded box's wide frame";
    EXPECT_EQ(pixel(430, 55), kPink) << "the oval's fill";
    EXPECT_EQ(pixel(381, 21), RGB(255, 255, 255)) << "outside the oval";
    EXPECT_EQ(pixel(530, 40), kPaleBlue) << "the group's box";
    EXPECT_EQ(pixel(590, 70), kYellow) << "the group's oval";
    for (const cTextObject* text : {&serif, &sans, &mono})
        EXPECT_TRUE(shot.HasInk(area(text->GetRect()))) << text->GetText()->Text();
    EXPECT_GT(serif.GetRect().Height(), mono.GetRect().Height()) << "each box fits its font";
    const cRect f = framed.GetRect();
    // Eight pixels in is beyond the frame of width 2 and still left of the right-aligned text, so
    // only the fill can be there.
    EXPECT_EQ(pixel(f.left + 8, (f.top + f.bottom) / 2), kPaleBlue) << "the framed text's fill, left of its text";
    EXPECT_EQ(pixel(f.left, (f.top + f.bottom) / 2), kBlue) << "its frame";
    // The area stops 5 pixels short of the right edge and 4 short of the top and bottom, which
    // keeps the frame out of it.
    EXPECT_TRUE(shot.HasInk(area({f.right - 60, f.top + 4, f.right - 5, f.bottom - 4}))) << "its text at its right";
    EXPECT_TRUE(shot.HasInk(area(designed.GetRect()))) << "the design text";
    EXPECT_TRUE(shot.HasInk(area(value.GetRect()))) << "the record's value";
    EXPECT_EQ(pixel(560, 250), kRed) << "the picture field's top left";
    EXPECT_EQ(pixel(600, 290), kYellow) << "the picture field's bottom right";
    EXPECT_EQ(pixel(60, 360), kYellow) << "the picture's top left";
    EXPECT_EQ(pixel(140, 420), kRed) << "the picture's bottom right";
    // The face is sampled 10 pixels inside the left edge, clear of the caption, which is looked
    // for from x 250 to 330.
    EXPECT_EQ(pixel(230, 400), cColor::PaletteEntry(kPaletteButtonFace)) << "the button's face";
    EXPECT_TRUE(shot.HasInk(area({250, 385, 330, 407}))) << "the button's caption";
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(shot.HasInk(area(label->GetRect()))) << "the field label";
}

// A designer's path: a text drawn with the text tool and typed in place, a
// display field drawn with its tool and bound to a field with a label, then
// the same layout shown with a record's values.
TEST_F(LayoutPage, ATextTypedInPlaceAndAFieldDrawnShowOnTheFormAndItsRecord)
{
    cGraphicList& design = *lists[0];
    designDoc->formDesigner = 1;
    FakeDesigner designer;
    designer.surface = pane;
    designer.edited = &design;

    // The text tool: pressed at (40, 40), dragged to (300, 52), released.
    cTextTool textTool(&designer);
    EXPECT_EQ(textTool.GetToolKind(), kToolKindText);
    // The object starts as an empty rectangle at the point of the press. SetEndPoint then plays
    // the drag, and ComputeBounds has to follow so that the bounds match the new end before the
    // tool completes the object.
    cGraphicObject& drawn = Add(design, textTool.CreateObject(&design, cDrawAttributes(), cRect{40, 40, 40, 40}, nullptr));
    drawn.SetEndPoint({300, 52});
    drawn.ComputeBounds();
    ASSERT_NE(textTool.CompleteObject(drawn, 0), 0);
    // A cast to a reference throws when the tool made something other than a text, so the test
    // fails here and not in a later call.
    auto& text = dynamic_cast<cTextObject&>(drawn);

    // Editing starts in place; the user types and inserts the date keyword.
    text.SetEditing();
    design.SetEditedObject(&text);
    cTextEditor* editor = cTextEditor::Current();
    ASSERT_NE(editor, nullptr);
    // These are virtual keys pressed without shift, so the letters arrive in lower case; the
    // stored text checked later begins with "total" and a space.
    for (const uint16_t key : {uint16_t('T'), uint16_t('O'), uint16_t('T'), uint16_t('A'), uint16_t('L'), VK_SPACE})
        testkit::PressVirtualKey(key, 0, editor);
    ASSERT_EQ(text.DoEditorCommand(kCmdInsertDateKeyword, nullptr, 0), 1);
    testkit::Pump();
    const testkit::Screenshot editing = testkit::WriteScreenshot(*window, "layout-editing");
    ASSERT_FALSE(editing.IsEmpty());
    const cRect inPane = editing.AreaOf(*pane);
    EXPECT_TRUE(editing.HasInk(editor->GetSurfaceFrame().Offset(inPane.left, inPane.top))) << "the typed text";

    // The display field tool: the new-field dialog binds the field and
    // makes its label.
    designer.chosenField = fields[0];
    // These two values stand for the user's answers in the dialog, so they must be set before
    // CompleteObject asks for them.
    designer.checksLabel = 1;
    cDisplayFieldTool fieldTool(&designer);
    // Making the tool is enough to end the editing, so the editor pointer taken above must not be
    // used from here on.
    EXPECT_EQ(cTextEditor::Current(), nullptr) << "a new tool ends the editing";
    cGraphicObject& field = Add(design, fieldTool.CreateObject(&design, cDrawAttributes(), cRect{160, 120, 360, 146}, nullptr));
    field.SetPenStyle(kPenSolid);
    field.SetPenWidth(1);
    ASSERT_NE(fieldTool.CompleteObject(field, 0), 0);
    const cFieldLabelObject* label = static_cast<cDisplayField&>(field).FindFieldLabel();
    ASSERT_NE(label, nullptr);

    // The keyword is stored as typed and expanded only in drawing. The check also shows that the
    // typed words reached the object when the editing ended.
    EXPECT_EQ(text.GetText()->Bytes(), "total <<Date>>") << "the stored text keeps the keyword";
    EXPECT_TRUE(designDoc->IsModified());
    pane->Invalidate();
    testkit::Pump();
    const testkit::Screenshot designed = testkit::WriteScreenshot(*window, "layout-designed");
    ASSERT_FALSE(designed.IsEmpty());
    const cRect at = designed.AreaOf(*pane);
    const auto area = [&](const cRect& r) { return r.Offset(at.left, at.top); };
    EXPECT_TRUE(designed.HasInk(area(text.GetRect()))) << "the text, its date expanded";
    EXPECT_GT(text.GetRect().Width(), 200);
    EXPECT_TRUE(designed.HasInk(area(label->GetRect()))) << "the field's label";
    // The strip reaches 3 pixels to each side of the field's left edge and keeps clear of the
    // corners, so the frame is the ink expected in it.
    EXPECT_EQ(designed.Ink(area({field.GetRect().left - 3, 125, field.GetRect().left + 3, 140})), RGB(0, 0, 0))
        << "the field's frame";

    // The same layout in a record view shows the record's value.
    design.SetDocument(recordDoc.get());
    pane->Invalidate();
    testkit::Pump();
    const testkit::Screenshot shown = testkit::WriteScreenshot(*window, "layout-record");
    ASSERT_FALSE(shown.IsEmpty());
    // Shrinking the rectangle by 2 on each side leaves out the frame of width 1, so ink inside
    // must come from the value. The offset from the previous screenshot still holds because the
    // pane has not moved.
    EXPECT_TRUE(shown.HasInk(area(field.GetRect().Inflate(-2, -2)))) << "the record's value";
}

}  // namespace
}  // namespace layouttest
