// The graphic object base: its record (the 35-byte vector), flags,
// selection modes, bounds, handles and hit tests, quarter turns and
// proportional resizing, and drawing.
#include "layout/GraphicObject.h"

#include "core/Length.h"
#include "layout/DrawingResources.h"
#include "layout/LayoutTesting.h"
#include "layout/ShapeObjects.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"

#include <gtest/gtest.h>

namespace layouttest {
namespace {

// Shared attributes for the boxes below. The pen width of 1 matters: half of it in whole pixels is
// 0, so the bounds equal the defining rectangle and tests can use the rectangle's own corners for
// handles and pixels. Style and pattern 2 are the solid ones, which setting a colour leaves
// unchanged.
cDrawAttributes BoxAttributes()
{
    cDrawAttributes attributes;
    attributes.penColour = 0x01000008;
    attributes.penStyle = 2;
    attributes.penWidth = 1;
    attributes.fillColour = 0x01000000;
    attributes.fillPattern = 2;
    return attributes;
}

TEST(GraphicObject, TheBoxOfTheVectorIsWrittenAsItsThirtyFiveBytesAndReadBack)
{
    RegisterLayoutStreamClasses();
    // The record holds the rectangle in layout units while the object holds pixels, so the
    // expected bytes are right only at a fixed resolution.
    SetScreenResolution(96, 96);
    cBoxObject box(nullptr, BoxAttributes(), {10, 20, 110, 60});
    // The flag word is part of the record, so a different starting value stops the test here and
    // not in the byte comparison.
    ASSERT_EQ(box.GetFlags(), 0x0100);
    const Bytes record = {0x01, 0x08, 0x00, 0x00, 0x01, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01,
                          0x02, 0x00, 0x40, 0x01, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0xc0, 0x0d, 0x00,
                          0x00, 0x80, 0x07, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
    ASSERT_EQ(record.size(), 35u);
    EXPECT_EQ(Written([&](cStreamContext& c) { box.Write(c); }), record);

    const auto stream = StreamOf(record);
    cStreamContext context(*stream);
    cBoxObject read{cStreamBlank{}};
    read.Read(context);
    // Reading must use up exactly the 35 bytes; a kind that appends its own fields would otherwise
    // start at the wrong place.
    EXPECT_EQ(stream->GetPosition(), stream->GetLength());
    EXPECT_EQ(read.GetRect(), box.GetRect());
    // The bounds are not in the record, so this holds only if Read derives them again from the
    // rectangle and the pen width.
    EXPECT_EQ(read.GetBounds(), box.GetBounds());
    EXPECT_EQ(read.GetAttributes(), box.GetAttributes());
    EXPECT_EQ(read.GetFlags(), box.GetFlags());
    EXPECT_EQ(read.GetKind(), box.GetKind());
}

TEST(GraphicObject, AnOddKindCodeIsReadIntoTheClassOfTheIdentifier)
{
    RegisterLayoutStreamClasses();
    cBoxObject box(nullptr, BoxAttributes(), {0, 0, 10, 10});
    Bytes bytes = WrittenRoot(box);
    // The kind takes the last two of the record's 35 bytes, offsets 33 and 34, and WrittenRoot
    // puts five bytes before the record. The high byte stays 0, so the code read back is 0x63.
    bytes[5 + 33] = 0x63;  // the kind's low byte
    const std::unique_ptr<cGraphicObject> read = ReadRoot<cGraphicObject>(bytes);
    // The class created follows the stream identifier and not the kind code, which is kept as
    // plain data even when it is unknown. The assertion also stops a null result from being used
    // below.
    ASSERT_NE(dynamic_cast<cBoxObject*>(read.get()), nullptr);
    EXPECT_EQ(read->GetKind(), 0x63);
}

TEST(GraphicObject, SelectionFollowsTheSelectionModeOfTheOwnerList)
{
    cGraphicList list;
    cBoxObject box(&list, BoxAttributes(), {0, 0, 10, 10});
    box.Select();
    EXPECT_EQ(box.GetFlags() & (kFlagSelected | kFlagSelectedAlternate), kFlagSelected);
    // Changing the mode leaves the object's flags alone. Only the bit that IsSelected looks at
    // changes, so the box selected in the first mode counts as unselected in this one.
    list.SetSelectionMode(1);
    EXPECT_FALSE(box.IsSelected());
    box.ToggleSelection();
    // Toggling in mode 1 adds the alternate bit and keeps the first mode's selection beside it.
    EXPECT_EQ(box.GetFlags() & (kFlagSelected | kFlagSelectedAlternate), kFlagSelected | kFlagSelectedAlternate);
    box.ToggleSelection();
    EXPECT_FALSE(box.IsSelected());

    // A hidden object is never taken as selected: toggling selects it.
    box.Select();
    box.Hide();
    box.ToggleSelection();
    EXPECT_TRUE(box.IsSelected());
}

TEST(GraphicObject, FlagsAndMarkersAreSetClearedAndKeptApart)
{
    cBoxObject box(nullptr, BoxAttributes(), {0, 0, 10, 10});
    EXPECT_TRUE(box.HasFlag0100());
    EXPECT_FALSE(box.IsLocked());
    box.SetMarker(5);
    EXPECT_EQ(box.GetMarkerIndex(), 5);
    // 5 is bits 0 and 2, so the first and third marker bits are set and the second is not.
    EXPECT_EQ(box.GetFlags() & kFlagMarkers, kFlagMarker1 | kFlagMarker4);
    // SetMarker replaces the old marker bits. If it only added to them, 5 followed by 2 would give
    // 7.
    box.SetMarker(2);
    EXPECT_EQ(box.GetMarkerIndex(), 2);
    box.Lock();
    box.SetEditing();
    box.SetOutlineMode();
    EXPECT_TRUE(box.IsLocked() && box.IsEditing() && box.IsOutlineMode());
    box.Unlock();
    box.ClearEditing();
    box.ClearOutlineMode();
    // Comparing the whole word shows that each clear removed its own bit and left the marker and
    // the flag set at construction.
    EXPECT_EQ(box.GetFlags(), kFlagMark0100 | kFlagMarker2);
}

TEST(GraphicObject, ColoursGivenToObjectsWithoutFillOrPenMakeThemSolid)
{
    struct Case {
        uint16_t before;
        uint16_t after;
    };
    // 0 and 1 both mean nothing is drawn, so a colour given then would not show; both become 2. A
    // visible pattern such as 7 survives the colour change.
    const Case cases[] = {{0, 2}, {1, 2}, {2, 2}, {7, 7}};
    for (const Case& c : cases) {
        cBoxObject box(nullptr, BoxAttributes(), {0, 0, 10, 10});
        box.SetFillPattern(c.before);
        box.SetPenStyle(c.before);
        box.SetFillColor(0x01000003);
        box.SetPenColor(0x01000005);
        EXPECT_EQ(box.GetFillPattern(), c.after) << c.before;
        EXPECT_EQ(box.GetPenStyle(), c.after) << c.before;
    }
}

TEST(GraphicObject, BoundsGrowByHalfThePenWidth)
{
    struct Case {
        uint16_t width;
        cRect rect;
        cRect bounds;
    };
    // Half the pen width is taken in whole pixels: 5 gives 2, so left 10 becomes 8 and right 30
    // becomes 32, while 1 gives 0.
    const Case cases[] = {
        {1, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {5, {10, 20, 30, 40}, {8, 18, 32, 42}},
        {4, {30, 40, 10, 20}, {8, 18, 32, 42}},  // computed on the normalised rectangle
    };
    for (const Case& c : cases) {
        cBoxObject box(nullptr, BoxAttributes(), {});
        box.SetRect(c.rect);
        // The box was built with width 1, so the expected bounds appear only if changing the width
        // computes them again.
        box.SetPenWidth(c.width);
        EXPECT_EQ(box.GetBounds(), c.bounds) << c.width;
    }
}

TEST(GraphicObject, HandlesAreHitThreePixelsAroundTheBoundsCorners)
{
    cBoxObject box(nullptr, BoxAttributes(), {10, 20, 110, 60});
    struct Case {
        cPoint point;
        uint16_t handle;
    };
    // Each square includes its low edge and excludes its high one: around x 10 it covers 7 to 12,
    // so 6 and 13 miss. Handles are numbered clockwise from the top left.
    const Case cases[] = {
        {{10, 20}, 1}, {{7, 17}, 1}, {{12, 22}, 1}, {{13, 20}, 0}, {{6, 20}, 0},
        {{110, 20}, 2}, {{110, 60}, 3}, {{10, 60}, 4}, {{60, 40}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.HitHandle(c.point), c.handle) << c.point.x << "," << c.point.y;
}

TEST(GraphicObject, ThinObjectsAreHitWithinOnePixelOfTheirLine)
{
    struct Case {
        const char* name;
        cRect rect;
        cPoint point;
        bool hit;
    };
    // A region leaves out its right and bottom edges, so a box from 10 to 12 would cover only x 10
    // and 11. Widened by one pixel either side it covers 9 to 12, which is why 12 hits and 8 does
    // not. The 40-pixel box is not widened, so 9 misses.
    const Case cases[] = {
        {"a box 2 wide, 1 left", {10, 10, 12, 50}, {9, 30}, true},
        {"a box 2 wide, 2 left", {10, 10, 12, 50}, {8, 30}, false},
        {"a box 2 wide, on its right edge", {10, 10, 12, 50}, {12, 30}, true},
        {"a flat box, 1 above", {10, 10, 50, 10}, {30, 9}, true},
        {"a flat box, 2 above", {10, 10, 50, 10}, {30, 8}, false},
        {"a wide box, inside", {10, 10, 50, 50}, {30, 30}, true},
        {"a wide box, 1 outside", {10, 10, 50, 50}, {9, 30}, false},
    };
    for (const Case& c : cases) {
        cBoxObject box(nullptr, BoxAttributes(), c.rect);
        // The rectangle passed is empty, but IntersectsRect grows it by one pixel to the right and
        // down, so it tests exactly the one pixel at the point.
        EXPECT_EQ(box.IntersectsRect({c.point.x, c.point.y, c.point.x, c.point.y}), c.hit) << c.name;
    }
}

TEST(GraphicObject, TheBaseObjectHasNoRegionAndIsNeverHit)
{
    cGraphicObject object(nullptr, BoxAttributes());
    // The base starts with zero rectangles. Giving it an area around the tested point shows that
    // the miss comes from having no region and not from the position.
    object.SetRect({10, 10, 50, 50});
    object.ComputeBounds();
    EXPECT_FALSE(object.IntersectsRect({30, 30, 30, 30}));
    EXPECT_EQ(object.Duplicate(), nullptr);
}

TEST(GraphicObject, QuarterTurnsTurnAboutTheMiddleOrTheCentreGiven)
{
    struct Case {
        const char* name;
        std::vector<bool> turns;
        cPoint centre;
        cRect expected;
    };
    const cRect start{10, 20, 50, 40};
    // The middle of the start is (30, 30), with half sizes 20 and 10. A turn swaps them, giving 20
    // to 40 by 10 to 50 in either direction. About the origin a counter-clockwise turn takes (x,
    // y) to (y, -x): (10, 20) goes to (20, -10) and (50, 40) to (40, -50), and the result is then
    // normalised.
    const Case cases[] = {
        {"one counter-clockwise turn", {true}, cGraphicObject::kDefaultCentre, {20, 10, 40, 50}},
        {"one clockwise turn", {false}, cGraphicObject::kDefaultCentre, {20, 10, 40, 50}},
        {"half a turn", {true, true}, cGraphicObject::kDefaultCentre, start},
        {"there and back", {true, false}, cGraphicObject::kDefaultCentre, start},
        {"about the origin", {true}, {0, 0}, {20, -50, 40, -10}},
    };
    for (const Case& c : cases) {
        cBoxObject box(nullptr, BoxAttributes(), start);
        for (const bool counterClockwise : c.turns)
            box.Rotate(counterClockwise, c.centre);
        EXPECT_EQ(box.GetRect(), c.expected) << c.name;
    }
}

TEST(GraphicObject, ScalingKeepsTheCornerOppositeTheHandleAndTheSavedRectangle)
{
    struct Case {
        uint16_t handle;
        double x;
        double y;
        cRect expected;
    };
    const cRect saved{10, 20, 50, 40};
    // The saved rectangle is 40 by 20. Handle 2 keeps the bottom-left corner (10, 40): width 40 x
    // 0.5 = 20 puts the right at 30, and height 20 x 1.5 = 30 puts the top at 10. Handle 0 names
    // no corner and changes nothing.
    const Case cases[] = {
        {3, 2.0, 2.0, {10, 20, 90, 60}},
        {1, 2.0, 2.0, {-30, 0, 50, 40}},
        {2, 0.5, 1.5, {10, 10, 30, 40}},
        {4, 1.5, 0.5, {-10, 20, 50, 30}},
        {0, 2.0, 2.0, saved},
    };
    for (const Case& c : cases) {
        cBoxObject box(nullptr, BoxAttributes(), saved);
        // Scaling starts from the saved rectangle, not the current one, so repeated steps of a
        // drag do not multiply their factors together.
        box.SaveRect();
        box.ScaleFromHandle(c.x, c.y, c.handle);
        EXPECT_EQ(box.GetRect(), c.expected) << c.handle;
        EXPECT_EQ(box.GetSavedRect(), saved) << c.handle;
    }
}

TEST(GraphicObject, AFlatSavedRectangleScalesFromOnePixel)
{
    cBoxObject box(nullptr, BoxAttributes(), {10, 20, 10, 20});
    box.SaveRect();
    box.ScaleFromHandle(30.0, 10.0, 3);
    // A side of length 0 counts as 1 pixel, since no factor could make 0 grow: 10 + 1 x 30 = 40
    // and 20 + 1 x 10 = 30. The saved rectangle itself stays flat.
    EXPECT_EQ(box.GetRect(), (cRect{10, 20, 40, 30}));
    EXPECT_EQ(box.GetSavedRect(), (cRect{10, 20, 10, 20}));
}

TEST(GraphicObject, CopyFromTakesEverythingButTheLinks)
{
    cGraphicList list;
    cBoxObject box(&list, BoxAttributes(), {1, 2, 3, 4});
    box.SaveRect();
    box.SetMarker(3);
    box.SetOwnerWord(9);
    cBoxObject copy(nullptr, cDrawAttributes(), {});
    copy.CopyFrom(box);
    EXPECT_EQ(copy.GetOwner(), &list);
    EXPECT_EQ(copy.GetAttributes(), box.GetAttributes());
    EXPECT_EQ(copy.GetRect(), box.GetRect());
    EXPECT_EQ(copy.GetSavedRect(), box.GetSavedRect());
    EXPECT_EQ(copy.GetFlags(), box.GetFlags());
    EXPECT_EQ(copy.GetOwnerWord(), 9);
    // The owner pointer is copied, but the copy is not put in the owner's list; that remains a
    // separate step for the caller.
    EXPECT_EQ(copy.GetNext(), nullptr);
}

// Drawing goes to an off-screen port.
class GraphicDrawing : public LayoutTest {
protected:
    // Declared before the port that draws on it, so it is built first and destroyed last.
    cBitmap surface{120, 80};
    cPort port{surface};
};

TEST_F(GraphicDrawing, AHiddenObjectDrawsNothingNotEvenItsMarker)
{
    cBitmap marker(20, 20, 3);
    {
        cPort markerPort(marker);
        // All three cells get the same red, so the test does not depend on which cell the marker
        // picks.
        markerPort.FillRect(cRect{0, 0, 60, 20}, cColor(RGB(255, 0, 0)));
    }
    layoutdraw::SetMarkerPicture(&marker);
    cGraphicList list;
    list.SetMarkersShown(true);
    cBoxObject box(&list, BoxAttributes(), {10, 10, 100, 60});
    box.SetMarker(1);
    box.Hide();
    box.Draw(port);
    EXPECT_EQ(port.GetPixel(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(port.GetPixel(55, 35), RGB(255, 255, 255));
    box.Show();
    box.Draw(port);
    EXPECT_EQ(port.GetPixel(10, 10), RGB(0, 0, 0));
    // The middle of 10 to 100 by 10 to 60 is (55, 35).
    EXPECT_EQ(port.GetPixel(55, 35), RGB(255, 0, 0)) << "the marker sits in the middle";
    // The picture is shared by later drawing and points at a local bitmap, so it must be reset
    // before that bitmap is destroyed.
    layoutdraw::SetMarkerPicture(nullptr);
}

// The marker picture holds three cells side by side: the first for the
// first marker with another, the second for the first alone, the third
// for the others without the first.
TEST_F(GraphicDrawing, EachMarkerBitDrawsItsCellOfTheMarkerPicture)
{
    const uint32_t cellColours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
    cBitmap marker(20, 20, 3);
    {
        cPort markerPort(marker);
        for (int32_t cell = 0; cell < 3; ++cell)
            markerPort.FillRect(cRect{cell * 20, 0, cell * 20 + 20, 20}, cColor(cellColours[cell]));
    }
    layoutdraw::SetMarkerPicture(&marker);
    cGraphicList list;
    list.SetMarkersShown(true);
    const struct {
        uint16_t markers;
        int cell;  // -1: no marker drawn
    } cases[] = {{0, -1}, {1, 1}, {2, 2}, {4, 2}, {1 | 2, 0}, {1 | 4, 0}, {2 | 4, 2}, {1 | 2 | 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markers);
        // The cases share one port, so it is wiped to keep the previous marker's colour from being
        // read as this one's.
        port.FillRect(cRect{0, 0, 120, 80}, cColor(RGB(255, 255, 255)));
        cBoxObject box(&list, BoxAttributes(), {10, 10, 100, 60});
        box.SetMarker(c.markers);
        box.Draw(port);
        EXPECT_EQ(port.GetPixel(55, 35), c.cell < 0 ? RGB(255, 255, 255) : cellColours[c.cell]);
    }
    layoutdraw::SetMarkerPicture(nullptr);
}

TEST_F(GraphicDrawing, AnOutlineDrawnTwiceIsGone)
{
    cBoxObject box(nullptr, BoxAttributes(), {10, 10, 100, 60});
    box.SetOutlineMode();
    box.Draw(port);
    // Checked first, because the last expectation would also pass if the outline had never been
    // drawn.
    EXPECT_NE(port.GetPixel(10, 10), RGB(255, 255, 255));
    box.Draw(port);
    EXPECT_EQ(port.GetPixel(10, 10), RGB(255, 255, 255));
}

TEST_F(GraphicDrawing, HandlesShowAtTheCornersAndAThinBoxHasItsRightOnesAPixelFurther)
{
    cBoxObject box(nullptr, BoxAttributes(), {20, 20, 20, 60});
    port.SetBrush(cBrush::Hollow());
    box.DrawHandles(port);
    // The handles are inverted squares: the right ones are centred on x 21.
    EXPECT_NE(port.GetPixel(23, 18), RGB(255, 255, 255));
    EXPECT_NE(port.GetPixel(17, 18), RGB(255, 255, 255));
    EXPECT_EQ(port.GetPixel(20, 40), RGB(255, 255, 255));
    box.DrawHandles(port);
    EXPECT_EQ(port.GetPixel(23, 18), RGB(255, 255, 255));
}

}  // namespace
}  // namespace layouttest
