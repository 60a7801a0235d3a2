// The object list's operations on its selection: selecting, bounds, hit
// testing, align, distribute, snap, fit, grouping, stacking order,
// duplicating and replacing.
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GroupObject.h"
#include "layout/LayoutTesting.h"
#include "layout/ShapeObjects.h"
#include "layout/TextObject.h"
#include "platform/ksscl/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layouttest {
namespace {

// A list of boxes, each named by a letter; Order answers the letters in
// drawing order, Selected those selected.
class Boxes {
public:
    explicit Boxes(std::initializer_list<cRect> rects)
    {
        for (const cRect& rect : rects)
            Add(rect);
    }
    cGraphicObject* Add(const cRect& rect)
    {
        auto box = std::make_unique<cBoxObject>(&list, cDrawAttributes(), rect);
        made.push_back(box.get());
        list.Append(std::move(box));
        return made.back();
    }
    // Selects the objects named.
    void Select(const std::string& names) const
    {
        for (const char name : names)
            made[size_t(name - 'a')]->Select();
    }
    // Objects not made through Add have no letter: a group answers G and the rest, such as a
    // duplicate or a text, a question mark.
    std::string Name(const cGraphicObject* object) const
    {
        for (size_t i = 0; i < made.size(); ++i)
            if (made[i] == object)
                return std::string(1, char('a' + i));
        return object->IsKind(cObjectKind::Group) ? "G" : "?";
    }
    // Walks the top level alone, so grouped boxes disappear behind their G: a and c grouped out of
    // abcd read bGd.
    std::string Order() const
    {
        std::string names;
        for (const cListNode* node : list.Elements())
            names += Name(static_cast<const cGraphicObject*>(node));
        return names;
    }
    // Follows the selection mode and skips hidden objects, as IsSelectedObject does; a test on the
    // bare bit of a hidden box asks IsSelected.
    std::string Selected() const
    {
        std::string names;
        for (const cListNode* node : list.Elements())
            if (cGraphicList::IsSelectedObject(*static_cast<const cGraphicObject*>(node)))
                names += Name(static_cast<const cGraphicObject*>(node));
        return names;
    }
    cGraphicObject& operator[](char name) const { return *made[size_t(name - 'a')]; }

    cGraphicList list;
    // Not updated when the list regroups, reorders or deletes, so letters stay fixed and a deleted
    // box must not be reached through its letter.
    std::vector<cGraphicObject*> made;
};

TEST(GraphicListSelection, PredicatesFollowTheModeAndTheLock)
{
    Boxes boxes{{0, 0, 10, 10}};
    cGraphicObject& box = boxes['a'];
    box.SetFlags(kFlagSelectedAlternate);
    EXPECT_FALSE(cGraphicList::IsSelectedObject(box)) << "mode 0 reads bit 0x0001 only";
    boxes.list.SetSelectionMode(1);
    EXPECT_TRUE(cGraphicList::IsSelectedObject(box));
    box.Lock();
    EXPECT_FALSE(boxes.list.IsSelectedAndFree(box));
    // Locking takes an object out of the free ones without deselecting it; allowing locked objects
    // to be selected lifts that.
    boxes.list.SetLockedSelectable(1);
    EXPECT_TRUE(boxes.list.IsSelectedAndFree(box));
    box.Hide();
    EXPECT_FALSE(cGraphicList::IsSelectedObject(box)) << "hidden objects are never selected";
}

TEST(GraphicListSelection, NextAndPreviousWrapRoundOverHiddenObjects)
{
    struct Case {
        std::string selected;
        std::string hidden;
        bool next;
        std::string expected;
    };
    // A step replaces the selection by one object: from c forward it wraps to a, and with b and c
    // hidden a finds itself again. With nothing selected, next starts at the first visible object
    // and previous at the last; with all hidden nothing gets selected.
    const Case cases[] = {
        {"a", "", true, "b"},   {"c", "", true, "a"},  {"", "a", true, "b"},  {"a", "bc", true, "a"},
        {"", "", false, "c"},   {"a", "", false, "c"}, {"b", "a", false, "c"}, {"", "abc", false, ""},
    };
    for (const Case& c : cases) {
        Boxes boxes{{0, 0, 1, 1}, {2, 2, 3, 3}, {4, 4, 5, 5}};
        boxes.Select(c.selected);
        for (const char name : c.hidden)
            boxes[name].Hide();
        c.next ? boxes.list.SelectNext() : boxes.list.SelectPrevious();
        EXPECT_EQ(boxes.Selected(), c.expected) << c.selected << " hidden " << c.hidden << (c.next ? " next" : " previous");
    }
}

TEST(GraphicListSelection, SelectInBandTakesTheLowEdgeAndNotTheHigh)
{
    struct Case {
        int32_t low, high;
        bool useTop;
        std::string expected;
    };
    // The tops are 0 and 20, the bottoms 15 and 30. A band up to 20 misses b, up to 21 takes it; a
    // band from 15 takes a by its bottom, from 16 no longer. Equal ends make an empty band.
    const Case cases[] = {{10, 10, true, ""}, {0, 20, true, "a"}, {0, 21, true, "ab"}, {15, 31, false, "ab"},
                          {16, 31, false, "b"}};
    for (const Case& c : cases) {
        Boxes boxes{{0, 0, 5, 15}, {0, 20, 5, 30}};
        boxes.list.SelectInBand(c.low, c.high, c.useTop);
        EXPECT_EQ(boxes.Selected(), c.expected) << c.low << ".." << c.high;
    }
}

TEST(GraphicListSelection, ToggleInRectSwapsAndSelectsHiddenOnes)
{
    Boxes boxes{{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {100, 100, 110, 110}};
    boxes.Select("a");
    boxes['c'].Hide();
    // Reaches a, b and c: a is switched off, b on, and c gets its bit although Selected leaves it
    // out. Box d lies outside.
    boxes.list.ToggleSelectionInRect({0, 0, 45, 5});
    EXPECT_EQ(boxes.Selected(), "b");
    EXPECT_TRUE(boxes['c'].IsSelected()) << "the hidden box got its selection bit";
}

TEST(GraphicListSelection, KindsBoundsCountsAndCollections)
{
    Boxes boxes{{0, 0, 10, 10}, {20, 5, 30, 40}};
    auto text = std::make_unique<cTextObject>(&boxes.list, cDrawAttributes(), cRect{50, 50, 60, 60});
    boxes.list.Append(std::move(text));
    EXPECT_EQ(cGraphicList().GetBounds(), cRect{});
    EXPECT_EQ(boxes.list.GetSelectionBounds(), cRect{});
    boxes.list.SelectTexts();
    EXPECT_EQ(boxes.list.CountSelected(), 1);
    boxes.list.SelectKind(cObjectKind::Box, false);
    EXPECT_EQ(boxes.Selected(), "ab") << "the text left the selection";
    EXPECT_EQ(boxes.list.GetSelectionBounds(), (cRect{0, 0, 30, 40}));
    boxes['b'].Lock();
    EXPECT_EQ(boxes.list.CollectSelected(false, false)->Count(), 1);
    EXPECT_EQ(boxes.list.CollectSelected(true, false)->Count(), 2);
}

TEST(GraphicListSelection, DeepCollectionTakesTheMembersOfASelectedGroup)
{
    Boxes boxes{{0, 0, 10, 10}, {20, 0, 30, 10}};
    boxes.Select("ab");
    ASSERT_EQ(boxes.list.GroupSelection(), 0);
    // Members keep selection bits of their own inside a group, and grouping leaves the group
    // itself selected. With both bits cleared the deep walk finds nothing to take.
    boxes['a'].Deselect();
    boxes['b'].Deselect();
    EXPECT_TRUE(boxes.list.CollectSelected(false, true)->IsEmpty()) << "the group itself is never taken";
    boxes['a'].Select();
    const auto members = boxes.list.CollectSelected(false, true);
    ASSERT_EQ(members->Count(), 1);
    EXPECT_EQ(members->At(0), &boxes['a']);
}

TEST(GraphicListSelection, BandsAtAnyDepthAndSelectionCopiedFromAnotherList)
{
    Boxes boxes{{0, 0, 10, 10}, {0, 20, 10, 30}, {0, 40, 10, 50}};
    boxes.Select("ab");
    ASSERT_EQ(boxes.list.GroupSelection(), 0);
    boxes.list.DeselectAll();
    // The members are cleared one by one, so the test does not depend on DeselectAll reaching into
    // the group.
    boxes['a'].Deselect();
    boxes['b'].Deselect();
    boxes.list.SelectInBandDeep(15, 45, true);
    EXPECT_TRUE(boxes['b'].IsSelected());
    EXPECT_TRUE(boxes['c'].IsSelected());
    EXPECT_FALSE(boxes['a'].IsSelected());
    EXPECT_EQ(boxes.Selected(), "c") << "the group itself is not selected";

    Boxes other{{0, 0, 1, 1}, {0, 0, 1, 1}};
    other.Select("b");
    Boxes longer{{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    longer.Select("ac");
    // Copies by position: a is deselected, b selected, and c has no counterpart and keeps its
    // state.
    longer.list.CopySelectionState(other.list);
    EXPECT_EQ(longer.Selected(), "bc") << "as far as the other list goes";
}

TEST(GraphicListSelection, AHandleOfASelectedObjectWinsOverTheObjectOnTop)
{
    Boxes boxes{{0, 0, 50, 50}, {0, 0, 60, 60}};
    boxes.Select("a");
    // The point is the lower right corner of a and also lies within b, which is on top; a is found
    // first because its selection gives it handles.
    const cListHit hit = boxes.list.HitTest({50, 50});
    EXPECT_EQ(hit.object, &boxes['a']);
    EXPECT_NE(hit.handle, 0);
    EXPECT_EQ(boxes.list.HitTest({30, 30}).object, &boxes['b']) << "the topmost object is hit";
}

// ---- Arranging -------------------------------------------------------------------

std::vector<cRect> BoundsOf(const Boxes& boxes)
{
    std::vector<cRect> bounds;
    for (const cGraphicObject* object : boxes.made)
        bounds.push_back(object->GetBounds());
    return bounds;
}

TEST(GraphicListArrange, AlignMovesAgainstTheSelectionBounds)
{
    struct Case {
        // For both axes 0 leaves the objects alone, 1 takes the low edge, 2 the centre and 3 the
        // high edge. The bounds of a and b together are (0,0)-(20,25): aligned right, a ends at 20
        // and begins at 10; aligned to the bottom, it ends at 25 and begins at 15.
        uint16_t vertical, horizontal;
        std::vector<cRect> expected;
    };
    // a (0,0)-(10,10), b (5,20)-(20,25), c locked at (40,40)-(41,41).
    const Case cases[] = {
        {0, 1, {{0, 0, 10, 10}, {0, 20, 15, 25}, {40, 40, 41, 41}}},
        {0, 3, {{10, 0, 20, 10}, {5, 20, 20, 25}, {40, 40, 41, 41}}},
        {1, 0, {{0, 0, 10, 10}, {5, 0, 20, 5}, {40, 40, 41, 41}}},
        {3, 0, {{0, 15, 10, 25}, {5, 20, 20, 25}, {40, 40, 41, 41}}},
        // (20 - 15) / 2 halves down to 2; (25 - 5) / 2 is 10.
        {2, 2, {{5, 7, 15, 17}, {2, 10, 17, 15}, {40, 40, 41, 41}}},
    };
    for (const Case& c : cases) {
        Boxes boxes{{0, 0, 10, 10}, {5, 20, 20, 25}, {40, 40, 41, 41}};
        boxes.Select("ab");
        boxes['c'].Select();
        boxes['c'].Lock();
        // Box c ends up locked and unselected, so it neither moves nor widens the bounds the
        // others are aligned to.
        boxes['c'].Deselect();
        boxes.list.AlignSelection(c.vertical, c.horizontal);
        EXPECT_EQ(BoundsOf(boxes), c.expected) << c.vertical << "/" << c.horizontal;
    }
}

TEST(GraphicListArrange, CentreAlignHalvesTowardMinusInfinity)
{
    Boxes boxes{{0, 0, 3, 1}, {0, 0, 0, 1}};
    boxes.Select("ab");
    // The spare width is 3 - 0 = 3, and half of it, rounded down, puts b at 1.
    boxes.list.AlignSelection(0, 2);
    EXPECT_EQ(boxes['b'].GetBounds().left, 1);
    Boxes negative{{-3, 0, 0, 1}, {-3, 0, -3, 1}};
    negative.Select("ab");
    negative.list.AlignSelection(0, 2);
    EXPECT_EQ(negative['b'].GetBounds().left, -2) << "(3 - 0) >> 1 is 1";
}

TEST(GraphicListArrange, DistributeSpreadsEvenGapsOrBeeps)
{
    struct Case {
        std::vector<cRect> rects;
        std::vector<int32_t> lefts;
        int beeps;
    };
    // In the second case the span of 100 less three widths of 10 leaves 70, two gaps of 35, and
    // the middle box starts at 10 + 35 = 45. The third case lists its boxes out of order, and
    // their positions decide which one is in the middle. In the last the widths add up to 180 in a
    // span of 80, so nothing moves and it beeps.
    const Case cases[] = {
        {{{0, 0, 10, 5}, {90, 0, 100, 5}}, {0, 90}, 0},
        {{{0, 0, 10, 5}, {10, 0, 20, 5}, {90, 0, 100, 5}}, {0, 45, 90}, 0},
        {{{90, 0, 100, 5}, {0, 0, 10, 5}, {20, 0, 30, 5}}, {90, 0, 45}, 0},
        {{{0, 0, 60, 5}, {10, 0, 70, 5}, {20, 0, 80, 5}}, {0, 10, 20}, 1},
    };
    for (const Case& c : cases) {
        Boxes boxes{};
        for (const cRect& rect : c.rects)
            boxes.Add(rect);
        boxes.list.SelectAll();
        int beeps = 0;
        // The handler counts in a local variable, so the earlier one is put back before that
        // variable goes away.
        const cBeepHandler previous = SetBeepHandler([&beeps](uint16_t) { ++beeps; });
        boxes.list.DistributeSelection(true);
        SetBeepHandler(previous);
        std::vector<int32_t> lefts;
        for (const cRect& bounds : BoundsOf(boxes))
            lefts.push_back(bounds.left);
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(beeps, c.beeps);
    }
}

TEST(GraphicListArrange, SnapPointFollowsUnitsAndDivisions)
{
    struct Case {
        uint16_t units, divisions;
        cPoint point, expected;
    };
    // With units 0 the step is 96 divided by the divisions. At step 12, 17 goes down to 12 and the
    // half-way 18 up to 24; -5 lands on 0. In the third case 4 and 6 are nearest to one and two
    // steps, 3.78 and 7.56, cut to 3 and 7.
    const Case cases[] = {
        {0, 8, {17, 18}, {12, 24}},
        {0, 8, {-5, 6}, {0, 12}},
        {1, 10, {4, 6}, {3, 7}},  // 96 / 2.54 / 10 is about 3.78
        {0, 1, {47, 49}, {0, 96}},
    };
    for (const Case& c : cases) {
        cGraphicList list;
        list.SetUnits(c.units);
        list.SetDivisionsPerUnit(c.divisions);
        cPoint point = c.point;
        list.SnapPoint(point);
        EXPECT_EQ(point, c.expected) << c.units << " " << c.divisions;
    }
}

TEST(GraphicListArrange, DivisionsAreClampedAndZeroCannotDivide)
{
    cGraphicList list;
    list.SetDivisionsPerUnit(0);
    EXPECT_EQ(list.GetDivisionsPerUnit(), 1);
    list.SetDivisionsPerUnit(40);
    EXPECT_EQ(list.GetDivisionsPerUnit(), 16);
    // The upper limit depends on the units, 16 before this change and 10 with units 1, so the
    // units are set first.
    list.SetUnits(1);
    list.SetDivisionsPerUnit(16);
    EXPECT_EQ(list.GetDivisionsPerUnit(), 10);
}

TEST(GraphicListArrange, SnapSelectionMovesTopLeftCornersToTheGrid)
{
    Boxes boxes{{17, 5, 27, 15}, {30, 30, 40, 40}};
    boxes.Select("a");
    boxes.list.SnapSelectionToGrid();
    // The step is 12 here: left 17 goes to 12 and top 5 to 0, and the size of 10 by 10 is kept.
    EXPECT_EQ(boxes['a'].GetBounds(), (cRect{12, 0, 22, 10}));
    EXPECT_EQ(boxes['b'].GetBounds(), (cRect{30, 30, 40, 40}));
}

TEST(GraphicListArrange, FitScalesByTheWidthsAndLeavesAZeroWidthSelection)
{
    Boxes boxes{{10, 10, 20, 20}, {20, 10, 30, 30}};
    boxes.Select("ab");
    // The selection is 20 wide and the target 40, so both axes are doubled from the target's
    // corner; the target's height of 10 plays no part and the result is 40 high.
    boxes.list.FitSelectionToRect({0, 0, 40, 10});
    EXPECT_EQ(BoundsOf(boxes), (std::vector<cRect>{{0, 0, 20, 20}, {20, 0, 40, 40}}));
    Boxes line{{5, 0, 5, 10}};
    line.Select("a");
    line.list.FitSelectionToRect({0, 0, 40, 10});
    EXPECT_EQ(line['a'].GetRect(), (cRect{5, 0, 5, 10}));
}

TEST(GraphicListArrange, AttributeChangesSkipLockedObjects)
{
    Boxes boxes{{0, 0, 1, 1}, {0, 0, 1, 1}};
    boxes.Select("ab");
    boxes['b'].Lock();
    boxes.list.SetSelectionPenStyle(7);
    EXPECT_EQ(boxes['a'].GetAttributes().penStyle, 7);
    EXPECT_NE(boxes['b'].GetAttributes().penStyle, 7);
}

TEST(GraphicListArrange, SelectionAttributesComeFromTheShallowestSelectedObject)
{
    Boxes boxes{};
    cDrawAttributes attributes;
    attributes.penStyle = 99;
    std::unique_ptr<cFont> font;
    EXPECT_FALSE(boxes.list.GetSelectionAttributes(attributes, font));
    EXPECT_EQ(attributes.penStyle, 99) << "nothing selected: the record is untouched";

    // A selected group holding a text, then a selected box on top level.
    auto text = std::make_unique<cTextObject>(&boxes.list, cDrawAttributes(), cRect{0, 0, 40, 20}, cString("t"));
    text->SetPenStyle(5);
    text->SetFont(cFont("Liberation Sans", 20));
    boxes.list.Append(std::move(text));
    boxes.list.SelectTexts();
    ASSERT_EQ(boxes.list.GroupSelection(), 0);
    boxes.Add({0, 0, 10, 10});
    boxes['a'].SetPenStyle(7);
    boxes['a'].Select();
    // That the box lies shallower does not matter here, as the group comes first in the list and
    // its text leaves nothing to look for.
    ASSERT_TRUE(boxes.list.GetSelectionAttributes(attributes, font));
    EXPECT_EQ(attributes.penStyle, 5) << "the group's member gave both, so the walk stopped";
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetPixelHeight(), 20);
    uint16_t flags = 0;
    EXPECT_FALSE(boxes.list.GetSelectionTextFlags(flags)) << "the text is inside a group";

    // A group of a box gives no font, so the walk goes on to the top level.
    Boxes shallow{{0, 0, 10, 10}};
    shallow['a'].SetPenStyle(4);
    shallow.Select("a");
    ASSERT_EQ(shallow.list.GroupSelection(), 0);
    shallow.Add({0, 0, 5, 5})->SetPenStyle(6);
    shallow['b'].Select();
    ASSERT_TRUE(shallow.list.GetSelectionAttributesOnly(attributes));
    EXPECT_EQ(attributes.penStyle, 6) << "the top-level box is shallower than the group's member";

    Boxes plain{{0, 0, 10, 10}, {0, 0, 5, 5}};
    plain['b'].SetPenStyle(3);
    plain.Select("b");
    ASSERT_TRUE(plain.list.GetSelectionAttributesOnly(attributes));
    EXPECT_EQ(attributes.penStyle, 3);
    std::unique_ptr<cFont> none;
    EXPECT_FALSE(plain.list.GetSelectionFont(none)) << "boxes have no font";
}

TEST(GraphicListArrange, ResizeKeepsTheCornerOppositeTheHandle)
{
    Boxes boxes{{10, 10, 30, 20}};
    boxes.Select("a");
    // Handle 3 holds the upper left corner: 20 by 10 becomes 40 by 30 from (10,10).
    boxes.list.ResizeSelection(2.0, 3.0, 3);
    EXPECT_EQ(boxes['a'].GetRect(), (cRect{10, 10, 50, 40}));
    // Handle 1 holds the right edge at 50, so halving the width of 40 moves the left edge to 30.
    boxes.list.ResizeSelection(0.5, 1.0, 1);
    EXPECT_EQ(boxes['a'].GetRect(), (cRect{30, 10, 50, 40}));
}

// ---- Structure -----------------------------------------------------------------------

TEST(GraphicListEdits, StackingOrder)
{
    struct Case {
        std::string selected;
        void (cGraphicList::*edit)();
        std::string expected;
    };
    // Selected objects do not pass one another: with a and b selected at the back, neither moves.
    // Otherwise each swaps with its neighbour, so bd sent backward gives badc, and moves to an end
    // keep the selected in their relative order, as in bdac.
    const Case cases[] = {
        {"a", &cGraphicList::SendBackward, "abcd"},  {"b", &cGraphicList::SendBackward, "bacd"},
        {"bd", &cGraphicList::SendBackward, "badc"}, {"ab", &cGraphicList::SendBackward, "abcd"},
        {"d", &cGraphicList::BringForward, "abcd"},  {"c", &cGraphicList::BringForward, "abdc"},
        {"ac", &cGraphicList::BringForward, "badc"}, {"bd", &cGraphicList::SendToBack, "bdac"},
        {"ac", &cGraphicList::BringToFront, "bdac"}, {"", &cGraphicList::BringToFront, "abcd"},
    };
    for (const Case& c : cases) {
        Boxes boxes{{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
        boxes.Select(c.selected);
        (boxes.list.*c.edit)();
        EXPECT_EQ(boxes.Order(), c.expected) << c.selected;
    }
}

TEST(GraphicListEdits, GroupTakesThePlaceOfTheTopmostObjectAndUngroupGivesItBack)
{
    Boxes boxes{{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 50}, {60, 0, 70, 10}};
    boxes.Select("ac");
    ASSERT_EQ(boxes.list.GroupSelection(), 0);
    EXPECT_EQ(boxes.Order(), "bGd");
    EXPECT_EQ(boxes.Selected(), "G");
    // The second object is the group: taking a and c out leaves bd, and the group stands where c
    // was, between them.
    const cGraphicObject* group = boxes.list.NextOf(boxes.list.GetHead());
    EXPECT_EQ(group->GetBounds(), (cRect{0, 0, 50, 50}));
    for (const char name : std::string("ac"))
        EXPECT_EQ(boxes[name].GetOwner(), &boxes.list) << "members keep the layout as owner";
    // The members come back in the group's place and in their old order, so abcd has become bacd;
    // a does not return to its first place.
    boxes.list.UngroupSelection();
    EXPECT_EQ(boxes.Order(), "bacd");
    EXPECT_EQ(boxes.Selected(), "ac");
}

// A list whose first object is a group nested the given number of levels.
void Nest(Boxes& boxes, int levels)
{
    boxes.Add({0, 0, 10, 10});
    boxes.Add({20, 0, 30, 10});
    // Each round groups the whole list and adds a box, so the next round wraps the group of the
    // last; after two rounds the list is a group, holding a group, and a box.
    for (int level = 0; level < levels; ++level) {
        boxes.list.SelectAll();
        ASSERT_EQ(boxes.list.GroupSelection(), 0) << level;
        boxes.Add({40 + level, 0, 50 + level, 10});
    }
}

TEST(GraphicListEdits, GroupingRefusesASelectionWhoseGroupsNestFourteenDeep)
{
    struct Case {
        int levels;
        // The depth is 0 without a group and otherwise one more than the levels; 14 still passes
        // and 15 is refused.
        uint16_t depth;
        uint16_t answer;
    };
        // A selected group holding no group answers 2.
    const Case cases[] = {{0, 0, 0}, {1, 2, 0}, {2, 3, 0}, {13, 14, 0}, {14, 15, kMessageGroupsTooDeep}};
    for (const Case& c : cases) {
        Boxes boxes{};
        Nest(boxes, c.levels);
        boxes.list.SelectAll();
        EXPECT_EQ(boxes.list.GetSelectionGroupDepth(), c.depth) << c.levels;
        const std::string before = boxes.Order();
        EXPECT_EQ(boxes.list.GroupSelection(), c.answer) << c.levels;
        if (c.answer) {
            EXPECT_EQ(boxes.Order(), before) << "refused grouping changes nothing";
        }
    }
}

TEST(GraphicListEdits, DegenerateGroupsDissolve)
{
    Boxes boxes{{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}};
    boxes.Select("b");
    ASSERT_EQ(boxes.list.GroupSelection(), 0);
    // Grouping leaves the new group selected, so the second call wraps the first: a group holding
    // a group holding b.
    ASSERT_EQ(boxes.list.GroupSelection(), 0);
    boxes.list.Append(std::make_unique<cGroupObject>(&boxes.list, cDrawAttributes(), cRect{}));
    EXPECT_EQ(boxes.Order(), "aGcG");
    boxes.list.DissolveDegenerateGroups();
    EXPECT_EQ(boxes.Order(), "abc");
    EXPECT_EQ(boxes['b'].GetOwner(), &boxes.list);
}

TEST(GraphicListEdits, DuplicatesLieOnTopSelectedUnlockedAndOffset)
{
    Boxes boxes{{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}};
    boxes.Select("ab");
    boxes['b'].Lock();
    // A lock does not keep an object from being duplicated, but the copy comes out unlocked; the
    // copies are shifted by 10 both ways, so b at (20,0) gives (30,10).
    EXPECT_EQ(boxes.list.DuplicateSelection(false), 0);
    EXPECT_EQ(boxes.Order(), "abc??");
    EXPECT_EQ(boxes.Selected(), "??");
    const cGraphicObject* last = boxes.list.GetTail();
    EXPECT_EQ(last->GetBounds(), (cRect{30, 10, 40, 20}));
    EXPECT_FALSE(last->IsLocked());
}

TEST(GraphicListEdits, CloneSelectionCopiesTheSelectedAndFreeObjectsOnly)
{
    Boxes boxes{{0, 0, 1, 1}, {2, 2, 3, 3}, {4, 4, 5, 5}};
    boxes.Select("bc");
    // Unlike duplicating, cloning passes over locked objects, so b alone is copied.
    boxes['c'].Lock();
    const std::unique_ptr<cGraphicList> copy = boxes.list.CloneSelection();
    ASSERT_NE(copy->GetHead(), copy->GetTailSentinel());
    EXPECT_EQ(copy->GetHead(), copy->GetTail());
    EXPECT_EQ(copy->GetHead()->GetBounds(), (cRect{2, 2, 3, 3}));
    EXPECT_EQ(copy->GetHead()->GetOwner(), copy.get());
}

TEST(GraphicListEdits, CutAndDeleteTakeSelectedAndFreeObjects)
{
    Boxes boxes{{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    boxes.Select("acd");
    boxes['d'].Lock();
    cListNode* before = nullptr;
    const std::unique_ptr<cGraphicList> cut = boxes.list.CutSelection(before);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(before, &boxes['b']) << "before the last object cut";
    EXPECT_EQ(boxes.Order(), "bd");
    // The cut moves the objects themselves and makes no copies, so the new list holds the very box
    // a.
    EXPECT_EQ(cut->GetHead(), &boxes['a']);
    EXPECT_EQ(boxes.list.DeleteSelection(false), 0);
    EXPECT_EQ(boxes.Order(), "bd") << "the locked one stays";
}

TEST(GraphicListEdits, ReplaceStopsWhenTheOtherListRunsOut)
{
    Boxes boxes{{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    boxes.Select("ac");
    auto other = std::make_unique<cGraphicList>();
    other->Append(std::make_unique<cOvalObject>(other.get(), cDrawAttributes(), cRect{}));
    boxes.list.ReplaceSelected(std::move(other));
    // The first letter is left out because the oval has none of its own; c stays, as the one
    // replacement went to a.
    EXPECT_EQ(boxes.Order().substr(1), "bc");
    EXPECT_TRUE(boxes.list.GetHead()->IsKind(cObjectKind::Oval));
    // The oval was made with the other list as owner, so replacing has to hand it over to this
    // one.
    EXPECT_EQ(boxes.list.GetHead()->GetOwner(), &boxes.list);

    Boxes none{{0, 0, 1, 1}};
    none.list.ReplaceFirstSelected(std::make_unique<cOvalObject>(&none.list, cDrawAttributes(), cRect{}));
    EXPECT_EQ(none.Order(), "a") << "nothing selected: nothing replaced";
}

}  // namespace
}  // namespace layouttest
