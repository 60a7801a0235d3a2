// The plain shapes: creation drags, the line's handles, diagonal and band,
// the regions of boxes, rounded boxes and ovals, and how each draws.
#include "layout/ShapeObjects.h"

#include "layout/LayoutTesting.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace layouttest {
namespace {

// Exercises the plain shapes through their public calls: drags, drawing, hit tests, scaling,
// moving, turning and copying. The drawing tests paint on a white surface and compare single
// pixels with this colour, taking any other colour as ink. The geometry tests need no surface and
// compare points and rectangles exactly, mostly from tables whose rows name the situation.
constexpr uint32_t kWhite = RGB(255, 255, 255);

// The hollow fill keeps the inside of a shape unpainted, so a pixel that isn't white must come
// from the outline.
cDrawAttributes Solid()
{
    cDrawAttributes attributes;
    attributes.fillPattern = kPatternHollow;
    return attributes;
}

// Passes a rectangle shrunk to one point, the smallest probe IntersectsRect can be given.
bool Hits(const cGraphicObject& object, cPoint p)
{
    return object.IntersectsRect({p.x, p.y, p.x, p.y});
}

class ShapeDrawing : public LayoutTest {
protected:
    cBitmap surface{200, 120};
    cPort port{surface};
};

TEST_F(ShapeDrawing, ABoxDraggedUpAndLeftIsNormalisedWhenTheDragEnds)
{
    // The box starts with both corners on one point. The drag ends with the raw corners (100, 80)
    // and (20, 10), which the end of the drag must put in order.
    cBoxObject box(nullptr, Solid(), {100, 80, 100, 80});
    box.SetOutlineMode();
    box.BeginCreateDrag(port);
    box.TrackCreateDrag(port, {60, 50});
    box.EndCreateDrag(port, {20, 10});
    box.ClearOutlineMode();
    EXPECT_EQ(box.GetRect(), (cRect{20, 10, 100, 80}));
    // (20, 10) is a corner of the last feedback outline, so ink left over there would show.
    EXPECT_EQ(port.GetPixel(20, 10), kWhite) << "the feedback is gone";
}

TEST_F(ShapeDrawing, AFlatBoxInOutlineModeDrawsALineAtItsTop)
{
    // A height of 1 falls under the outline rule for flat boxes: one line at y = 30, with nothing
    // at y = 31.
    cBoxObject box(nullptr, Solid(), {20, 30, 120, 31});
    box.SetOutlineMode();
    box.Draw(port);
    EXPECT_NE(port.GetPixel(20, 30), kWhite);
    EXPECT_NE(port.GetPixel(110, 30), kWhite);
    EXPECT_EQ(port.GetPixel(60, 31), kWhite);
}

TEST_F(ShapeDrawing, ARoundedBoxWithEqualSidesIsDrawnOnePixelWide)
{
    // Left and right are both 50, so drawing widens the right side to 51 and inks column 50 only.
    cRoundBoxObject box(nullptr, Solid(), {50, 20, 50, 90});
    box.Draw(port);
    EXPECT_NE(port.GetPixel(50, 55), kWhite);
    EXPECT_EQ(port.GetPixel(51, 55), kWhite);
}

TEST_F(ShapeDrawing, EachShapeDrawsItsOutline)
{
    const cRect r{20, 20, 180, 100};
    cBoxObject box(nullptr, Solid(), r);
    cRoundBoxObject round(nullptr, Solid(), r);
    cOvalObject oval(nullptr, Solid(), r);
    cLineObject line(nullptr, Solid(), {20, 20}, {180, 100});
    struct Case {
        const char* name;
        // A reference, so each row uses the shape built above and draws through its virtual call.
        cGraphicObject& shape;
        cPoint inked;
        cPoint clear;
    };
    const Case cases[] = {
        {"box: its corner", box, {20, 20}, {100, 60}},
        {"rounded box: its edge, not its corner", round, {100, 20}, {20, 20}},
        {"oval: its top, not its corner", oval, {100, 20}, {20, 20}},
        {"line: its middle, not a corner", line, {100, 60}, {180, 20}},
    };
    for (const Case& c : cases) {
        // The rows share one surface; without this the ink of the previous shape would spoil the
        // check for a clear pixel.
        port.FillRect(cRect{0, 0, 200, 120}, cColor(kWhite));
        c.shape.Draw(port);
        EXPECT_NE(port.GetPixel(c.inked.x, c.inked.y), kWhite) << c.name;
        EXPECT_EQ(port.GetPixel(c.clear.x, c.clear.y), kWhite) << c.name;
    }
}

TEST(Shapes, TheRegionsOfBoxesRoundedBoxesAndOvalsFollowTheirShape)
{
    const cRect r{0, 0, 100, 60};
    const cBoxObject box(nullptr, Solid(), r);
    const cRoundBoxObject round(nullptr, Solid(), r);
    const cOvalObject oval(nullptr, Solid(), r);
    EXPECT_TRUE(Hits(box, {1, 1}));
    // With corners of 15 by 15 the arc has a radius of 7.5, and (1, 1) lies about 9.2 from its
    // centre, so it is outside. At (8, 1) the arc has ended and the straight edge has begun.
    EXPECT_FALSE(Hits(round, {1, 1}));
    EXPECT_TRUE(Hits(round, {8, 1}));
    // Measured from the centre (50, 30), 42/50 squared plus 29/30 squared is about 1.64, which is
    // more than 1 and so outside the ellipse.
    EXPECT_FALSE(Hits(oval, {8, 1}));
    EXPECT_TRUE(Hits(oval, {50, 30}));
}

TEST(Shapes, ALineIsHitWithinSevenPixelsOfIt)
{
    const cLineObject horizontal(nullptr, Solid(), {20, 50}, {120, 50});
    struct Case {
        cPoint point;
        bool hit;
    };
    // The band reaches from y = 43 to 57 and from x = 13 to 127. So 45 and 55 hit while 40 and 60
    // miss, and past the left end 15 hits while 10 misses.
    const Case cases[] = {
        {{70, 50}, true}, {{70, 45}, true}, {{70, 55}, true}, {{70, 40}, false}, {{70, 60}, false},
        {{15, 50}, true}, {{10, 50}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hits(horizontal, c.point), c.hit) << c.point.x << "," << c.point.y;

    const cLineObject rising(nullptr, Solid(), {10, 100}, {100, 10});
    EXPECT_TRUE(Hits(rising, {55, 55}));
    // The point is inside the line's rectangle but far from its diagonal, so the rectangle alone
    // must not decide.
    EXPECT_FALSE(Hits(rising, {20, 20}));

    // A stored line too long for a region of its band is never hit.
    const cLineObject endless(nullptr, Solid(), {0, 0}, {0, 200000});
    // The point is on the line itself; the answer is false because there is no region to test.
    EXPECT_FALSE(Hits(endless, {0, 100}));
}

TEST(Shapes, ALinesEndsHitTheHandlesOfTheCornersTheyAreOn)
{
    const cLineObject line(nullptr, Solid(), {10, 50}, {60, 10});
    EXPECT_EQ(line.HitHandle({10, 50}), 4);
    // One pixel off the end point is still inside its handle square. The end is right of and above
    // the start, which makes it corner 2.
    EXPECT_EQ(line.HitHandle({61, 9}), 2);
    EXPECT_EQ(line.HitHandle({35, 30}), 0);
    EXPECT_EQ(line.GetRect(), (cRect{10, 10, 60, 50}));
}

TEST(Shapes, ScalingALineKeepsTheEndOnTheAnchoredCorner)
{
    struct Case {
        const char* name;
        cPoint start;
        cPoint end;
        uint16_t handle;
        cPoint newStart;
        cPoint newEnd;
    };
    // In the last row the rectangle {10, 10, 50, 30} doubles about its bottom right corner to
    // {-30, -10, 50, 30}. The start stays bottom left at (-30, 30) and the end top right at (50,
    // -10). The second row checks that a reversed line keeps its direction.
    const Case cases[] = {
        {"falling, from handle 3", {10, 10}, {50, 30}, 3, {10, 10}, {90, 50}},
        {"falling backwards, from handle 3", {50, 30}, {10, 10}, 3, {90, 50}, {10, 10}},
        {"rising, from handle 3", {10, 30}, {50, 10}, 3, {10, 50}, {90, 10}},
        {"rising, from handle 1", {10, 30}, {50, 10}, 1, {-30, 30}, {50, -10}},
    };
    for (const Case& c : cases) {
        cLineObject line(nullptr, Solid(), c.start, c.end);
        // Scaling works from the saved points and rectangle, so they have to be recorded first.
        line.SaveRect();
        line.ScaleFromHandle(2.0, 2.0, c.handle);
        EXPECT_EQ(line.GetStartPoint(), c.newStart) << c.name;
        EXPECT_EQ(line.GetEndPoint(), c.newEnd) << c.name;
    }
}

TEST(Shapes, ALineMovesAndTurnsWithItsEnds)
{
    cLineObject line(nullptr, Solid(), {10, 20}, {50, 20});
    line.MoveBy({5, -3});
    EXPECT_EQ(line.GetStartPoint(), (cPoint{15, 17}));
    EXPECT_EQ(line.GetEndPoint(), (cPoint{55, 17}));
    // No centre is given, so the line turns about its middle (35, 17). The start, 20 pixels to the
    // left, goes to 20 pixels below it.
    line.Rotate(true);
    EXPECT_EQ(line.GetStartPoint(), (cPoint{35, 37}));
    EXPECT_EQ(line.GetEndPoint(), (cPoint{35, -3}));
    EXPECT_EQ(line.GetRect(), (cRect{35, -3, 35, 37}));
}

TEST_F(ShapeDrawing, AScaleDragFromTheStartPointMovesTheStartPoint)
{
    cLineObject line(nullptr, Solid(), {10, 10}, {50, 30});
    line.SetOutlineMode();
    line.BeginScaleDrag(port, {10, 10});
    EXPECT_EQ(line.GetEndPoint(), (cPoint{10, 10})) << "the dragged end is the end point";
    // Halving {10, 10, 50, 30} from handle 1 gives {30, 20, 50, 30}. The point that was the start
    // is now the end and moves to (30, 20), while the other stays at (50, 30).
    line.EndScaleDrag(port, 0.5, 0.5, 1);
    line.ClearOutlineMode();
    EXPECT_EQ(line.GetStartPoint(), (cPoint{50, 30}));
    EXPECT_EQ(line.GetEndPoint(), (cPoint{30, 20}));
}

TEST(Shapes, TheLineToolsPointRectangleMakesALineOnThatPoint)
{
    const cLineObject line(nullptr, Solid(), {40, 40}, {40, 40});
    EXPECT_EQ(line.GetRect(), (cRect{40, 40, 40, 40}));
    // Even without length the band is a square reaching 7 pixels to each side, so the line can
    // still be picked.
    EXPECT_TRUE(Hits(line, {40, 40}));
}

TEST(Shapes, DuplicatesAreIndependentCopiesOfTheSameKind)
{
    cGraphicList list;
    const cLineObject line(&list, Solid(), {1, 2}, {30, 40});
    const std::unique_ptr<cGraphicObject> copy = line.Duplicate();
    auto* copied = dynamic_cast<cLineObject*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetStartPoint(), line.GetStartPoint());
    EXPECT_EQ(copied->GetEndPoint(), line.GetEndPoint());
    // The copy is given the same owner as the original.
    EXPECT_EQ(copied->GetOwner(), &list);
    std::vector<std::unique_ptr<cGraphicObject>> shapes;
    shapes.push_back(std::make_unique<cBoxObject>(nullptr, Solid(), cRect{}));
    shapes.push_back(std::make_unique<cRoundBoxObject>(nullptr, Solid(), cRect{}));
    shapes.push_back(std::make_unique<cOvalObject>(nullptr, Solid(), cRect{}));
    for (const std::unique_ptr<cGraphicObject>& shape : shapes) {
        // The clone is a temporary that lives to the end of the statement, long enough for its
        // name to be compared.
        EXPECT_STREQ(shape->Clone()->GetClassName(), shape->GetClassName());
        EXPECT_EQ(shape->Duplicate()->GetKind(), shape->GetKind());
    }
}

}  // namespace
}  // namespace layouttest
