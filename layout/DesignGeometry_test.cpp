// The designers' grid settings and the tracker's geometry: division counts
// out of range, ruler ticks, the move threshold, snapping, Shift
// constraints, the axis lock of a move and the resize factors.
#include "layout/DesignGrid.h"
#include "layout/DesignTracker.h"
#include "layout/GraphicList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the grid and tracker arithmetic with tables of inputs and expected results, without
// opening a window. Most functions under test depend on their arguments alone, so their cases can
// stand in any order. The axis lock is the exception: it remembers its state between calls, and
// its steps must run in the order written.
TEST(DesignGrid, DivisionCountsOutOfRangeBecomeHalfTheMost)
{
    struct Case {
        int32_t divisions;
        bool centimetres;
        uint16_t expected;
    };
    // Both limits are tried from each side: 16 per inch and 10 per centimetre stand, while 17
    // becomes 8 and 11 becomes 5.
    for (const Case& c : std::vector<Case>{
             {0, false, 8}, {17, false, 8}, {-3, false, 8}, {16, false, 16}, {1, false, 1},
             {0, true, 5}, {11, true, 5}, {10, true, 10}, {4, true, 4}})
        EXPECT_EQ(ValidDivisions(c.divisions, c.centimetres), c.expected) << c.divisions << " " << c.centimetres;
}

TEST(DesignGrid, RulerTicksHalveInInchesAndAreEvenOtherwise)
{
    struct Case {
        uint16_t divisions;
        bool centimetres;
        std::vector<int32_t> starts;  // of divisions 0, 1, 2, ...
    };
    // A lower start means a longer tick. Of 16 divisions, number 8 is the half inch and starts at
    // 5, number 4 the quarter at 8, number 2 at 11 and number 1 at 14. Ten divisions cannot be
    // halved evenly, so each tick inside the unit starts at 11.
    for (const Case& c : std::vector<Case>{
             {16, false, {0, 14, 11, 14, 8, 14, 11, 14, 5, 14, 11, 14, 8, 14, 11, 14, 0}},
             {8, false, {0, 11, 8, 11, 5, 11, 8, 11, 0}},
             {4, false, {0, 8, 5, 8, 0}},
             {2, false, {0, 5, 0}},
             {10, false, {0, 11, 11, 11, 11, 11, 11, 11, 11, 11, 0}},
             {4, true, {0, 11, 11, 11, 0}},
         }) {
        std::vector<int32_t> starts;
        for (int32_t i = 0; i <= c.divisions; ++i)
            starts.push_back(RulerTickStart(i, c.divisions, c.centimetres));
        EXPECT_EQ(starts, c.starts) << c.divisions << (c.centimetres ? " cm" : " in");
    }
}

TEST(DesignGrid, SnappingAndTheMoveThresholdFollowTheStep)
{
    cGraphicList list;
    list.SetDivisionsPerUnit(4);
    // With a step of 24 the midpoints are 12 and 36: a point on a midpoint goes up, one pixel less
    // goes down.
    for (const auto& [in, out] : std::vector<std::pair<int32_t, int32_t>>{{35, 24}, {36, 48}, {0, 0}, {11, 0}, {12, 24}}) {
        cPoint point{in, in};
        list.SnapPoint(point);
        EXPECT_EQ(point, (cPoint{out, out})) << in;
    }
    EXPECT_EQ(MoveThreshold(96, 4), 11) << "a step of 24 starts a move at 11 pixels";
    // Both axes moved by 10, under the threshold of 11; the next case reaches 11 on one axis
    // alone, and that is enough.
    EXPECT_FALSE(LeftStart({100, 100}, {110, 90}, {11, 11}));
    EXPECT_TRUE(LeftStart({100, 100}, {100, 111}, {11, 11}));
    EXPECT_EQ(MoveThreshold(96, 0), 0);
}

TEST(DesignTracker, ShiftMakesSquaresAndStraightLines)
{
    struct Case {
        cPoint point;
        bool line;
        cPoint expected;
    };
    const cPoint anchor{100, 100};
    // The longer side sets the size and each axis keeps its direction: from 100,100 the point
    // 70,140 is 30 left and 40 down, so it becomes 60,140.
    for (const Case& c : std::vector<Case>{
             {{130, 110}, false, {130, 130}},
             {{70, 140}, false, {60, 140}},
             {{130, 110}, true, {130, 100}},  // flat: rise under half the run
             {{130, 120}, true, {130, 130}},  // diagonal
             {{110, 60}, true, {100, 60}},    // upright
             {{80, 70}, true, {70, 70}},
         })
        EXPECT_EQ(ConstrainToSquare(c.point, anchor, c.line), c.expected) << c.point.x << "," << c.point.y;
}

TEST(DesignTracker, AShiftMoveKeepsTheFirstAxisUntilShiftIsLetGo)
{
    cAxisLock lock;
    cPoint anchor{100, 100};
    EXPECT_EQ(lock.Apply({105, 105}, anchor, true), (cPoint{105, 105})) << "equal moves decide nothing";
    EXPECT_EQ(lock.Lock(), 0);
    EXPECT_EQ(lock.Apply({120, 104}, anchor, true), (cPoint{120, 100}));
    EXPECT_EQ(lock.Apply({125, 180}, anchor, true), (cPoint{125, 100})) << "the lock holds";
    EXPECT_EQ(lock.Apply({130, 180}, anchor, false), (cPoint{130, 180}));
    EXPECT_EQ(anchor, (cPoint{130, 180})) << "a step without Shift moves the anchor";
    // From the new anchor 130,180 the point is 1 across and 10 down, so the vertical axis wins and
    // x stays at 130.
    EXPECT_EQ(lock.Apply({131, 190}, anchor, true), (cPoint{130, 190})) << "and a new lock is found";
    EXPECT_EQ(ClampToRect({-5, 9000}, {0, 0, 3672, 7920}), (cPoint{0, 7920}));
}

TEST(DesignTracker, ResizeFactorsAndAnchorsByHandle)
{
    const cRect rect{100, 100, 200, 150};
    struct Case {
        uint16_t handle;
        cPoint point;
        double x, y;
        cPoint anchor;
    };
    // The factor is the distance from the opposite corner over the old side. Handle 1 at 50,50
    // lies 150 and 100 from 200,150, and the sides are 100 and 50, which gives 1.5 and 2.0. Handle
    // 0 scales nothing and returns the anchor passed in.
    for (const Case& c : std::vector<Case>{
             {1, {50, 50}, 1.5, 2.0, {200, 150}},
             {2, {300, 125}, 2.0, 0.5, {100, 150}},
             {3, {150, 200}, 0.5, 2.0, {100, 100}},
             {4, {150, 175}, 0.5, 1.5, {200, 100}},
             {0, {150, 175}, 1.0, 1.0, {7, 7}},
         }) {
        double x = 0, y = 0;
        ResizeFactors(rect, c.handle, c.point, x, y);
        EXPECT_DOUBLE_EQ(x, c.x) << c.handle;
        EXPECT_DOUBLE_EQ(y, c.y) << c.handle;
        EXPECT_EQ(ResizeAnchor(rect, c.handle, {7, 7}), c.anchor) << c.handle;
    }
    double x = 0, y = 0;
    ResizeFactors({10, 10, 11, 10}, 3, {15, 14}, x, y);
    EXPECT_DOUBLE_EQ(x, 5.0) << "a side of 1 or less counts as 1";
    EXPECT_DOUBLE_EQ(y, 4.0);
}

}  // namespace
