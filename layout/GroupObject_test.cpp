// The group object: attribute fan-out, moving and scaling its members,
// the union region, its record with its members in order, flat groups and
// the nesting limit of stored layouts.
#include "layout/GroupObject.h"

#include "layout/LayoutTesting.h"
#include "layout/ShapeObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace layouttest {
namespace {

// A group over the rectangle holding the objects; the members keep the
// list as owner, as the list's grouping leaves them.
std::unique_ptr<cGroupObject> MakeGroup(cGraphicList& list, const cRect& rect,
                                        std::vector<std::unique_ptr<cGraphicObject>> members)
{
    // Starts with an empty member list of its own; the group takes no part in the layout until a
    // caller appends it to `list`.
    auto group = std::make_unique<cGroupObject>(&list, cDrawAttributes(), rect);
    for (std::unique_ptr<cGraphicObject>& member : members)
        group->GetMembers()->Append(std::move(member));
    // Comes after the appends, since an owner passed on earlier would find no members to reach.
    // The owner is the layout's list, not the group's member list.
    group->SetOwner(&list);
    return group;
}

// The returned pointer is borrowed: the layout's list owns the group after Append, so it is valid
// only while that list keeps it. It is taken before the move, which leaves `group` null.
cGroupObject* AddGroup(cGraphicList& list, const cRect& rect, std::vector<std::unique_ptr<cGraphicObject>> members)
{
    std::unique_ptr<cGroupObject> group = MakeGroup(list, rect, std::move(members));
    cGroupObject* added = group.get();
    list.Append(std::move(group));
    return added;
}

// Builds the vector by push_back because a braced initialiser list can only be copied from, and
// unique_ptr can't be copied. The comma fold runs left to right, so the argument order becomes the
// member order that the tests index by.
template <class... Objects>
std::vector<std::unique_ptr<cGraphicObject>> Members(std::unique_ptr<Objects>... objects)
{
    std::vector<std::unique_ptr<cGraphicObject>> members;
    (members.push_back(std::move(objects)), ...);
    return members;
}

// Lists the members in list order as borrowed pointers. The static_cast relies on a group's list
// holding graphic objects only.
std::vector<cGraphicObject*> MembersOf(const cGroupObject& group)
{
    std::vector<cGraphicObject*> members;
    for (cListNode* node : group.GetMembers()->Elements())
        members.push_back(static_cast<cGraphicObject*>(node));
    return members;
}

TEST(Group, AttributeChangesGoToTheMembersOnly)
{
    cGraphicList list;
    // The box starts without a fill pattern, so the solid pattern expected below can only come
    // from setting the colour.
    cDrawAttributes none;
    none.fillPattern = kPatternNone;
    cGroupObject* group = AddGroup(list, {0, 0, 50, 50},
                                   Members(std::make_unique<cBoxObject>(&list, none, cRect{0, 0, 10, 10}),
                                           std::make_unique<cOvalObject>(&list, cDrawAttributes(), cRect{20, 20, 50, 50})));
    // A copy from before the change, to show that the group kept its own attributes while both
    // members changed.
    const cDrawAttributes own = group->GetAttributes();
    group->SetFillColor(0x01000003);
    for (cGraphicObject* member : MembersOf(*group)) {
        EXPECT_EQ(member->GetFillColor(), 0x01000003u);
        EXPECT_EQ(member->GetFillPattern(), kPatternSolid);
    }
    EXPECT_EQ(group->GetAttributes(), own);
}

TEST(Group, MovingAGroupMovesEveryMemberAtAnyDepth)
{
    cGraphicList list;
    // The inner group is built but not added to the layout, because the outer group is to own it.
    std::unique_ptr<cGroupObject> innerOwned = MakeGroup(
        list, {10, 10, 20, 20}, Members(std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{10, 10, 20, 20})));
    // Kept for the checks at the end: moving the unique_ptr into the outer group passes on
    // ownership but leaves the object at the same address.
    cGroupObject* inner = innerOwned.get();
    cGroupObject* outer = AddGroup(list, {0, 0, 40, 40},
                                   Members(std::make_unique<cLineObject>(&list, cDrawAttributes(), cPoint{0, 0},
                                                                         cPoint{40, 40}),
                                           std::move(innerOwned)));
    // The box lies two levels down, so it moves only if the inner group hands the offset on: {10,
    // 10, 20, 20} plus (5, -3) gives {15, 7, 25, 17}.
    outer->MoveBy({5, -3});
    EXPECT_EQ(outer->GetRect(), (cRect{5, -3, 45, 37}));
    const auto* line = static_cast<cLineObject*>(MembersOf(*outer)[0]);
    EXPECT_EQ(line->GetStartPoint(), (cPoint{5, -3}));
    EXPECT_EQ(MembersOf(*inner)[0]->GetRect(), (cRect{15, 7, 25, 17}));
}

TEST(Group, ScalingFromHandleThreeDoublesTheMembersFromTheGroupsCorner)
{
    cGraphicList list;
    cGroupObject* group =
        AddGroup(list, {10, 10, 50, 40},
                 Members(std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{10, 10, 30, 20}),
                         std::make_unique<cLineObject>(&list, cDrawAttributes(), cPoint{30, 40}, cPoint{50, 20})));
    // Sets the rectangles that scaling starts from; BeginScaleDrag does this in a real drag.
    group->SaveRect();
    // The corner (10, 10) stays fixed and distances from it double. The line's start (30, 40) is
    // 20 across and 30 down, so it goes to (10 + 40, 10 + 60) = (50, 70), and its end (50, 20)
    // goes to (90, 30).
    group->ScaleFromHandle(2.0, 2.0, 3);
    const std::vector<cGraphicObject*> members = MembersOf(*group);
    EXPECT_EQ(members[0]->GetRect(), (cRect{10, 10, 50, 30}));
    const auto* line = static_cast<cLineObject*>(members[1]);
    EXPECT_EQ(line->GetStartPoint(), (cPoint{50, 70}));
    EXPECT_EQ(line->GetEndPoint(), (cPoint{90, 30}));
    EXPECT_EQ(group->GetRect(), (cRect{10, 10, 90, 70}));

    // Each step of a drag scales from where the drag began.
    group->ScaleFromHandle(2.0, 2.0, 3);
    // The same factors give the same rectangle because the saved one is still the base. Scaling
    // the current rectangle again would give {10, 10, 90, 50}.
    EXPECT_EQ(members[0]->GetRect(), (cRect{10, 10, 50, 30}));
}

TEST(Group, AFlatGroupMapsItsMembersToTheNewEdge)
{
    cGraphicList list;
    cGroupObject* group = AddGroup(
        list, {10, 10, 10, 50}, Members(std::make_unique<cLineObject>(&list, cDrawAttributes(), cPoint{10, 10}, cPoint{10, 50})));
    // The old width is 0 and counts as 1, which avoids a division by zero. Both ends lie 0 from
    // the old left edge, so both land on the new one, 100. The height still scales from 40 to 80,
    // taking y = 50 to 10 + 40 * 2 = 90.
    group->SetRectAndUpdate({100, 10, 160, 90}, 3);
    const auto* line = static_cast<cLineObject*>(MembersOf(*group)[0]);
    EXPECT_EQ(line->GetStartPoint().x, 100);
    EXPECT_EQ(line->GetEndPoint().x, 100);
    EXPECT_EQ(line->GetEndPoint().y, 90);
}

TEST(Group, TheRegionIsTheUnionOfTheMembersThatHaveOne)
{
    cGraphicList list;
    // A plain base object is the member without a region; the union has to pass over it and still
    // take in the two boxes.
    auto base = std::make_unique<cGraphicObject>(&list, cDrawAttributes());
    base->SetRect({0, 0, 10, 10});
    base->ComputeBounds();
    cGroupObject* group = AddGroup(list, {0, 0, 100, 100},
                                   Members(std::move(base), std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{0, 0, 20, 20}),
                                           std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{80, 80, 100, 100})));
    EXPECT_TRUE(group->IntersectsRect({5, 5, 5, 5}));
    EXPECT_TRUE(group->IntersectsRect({90, 90, 90, 90}));
    // This point is inside the group's rectangle but in neither box, so a hit test on the
    // rectangle alone would wrongly answer true.
    EXPECT_FALSE(group->IntersectsRect({50, 50, 50, 50}));

    // Having a rectangle is not enough for a region: without members the result is null, which
    // callers have to expect.
    cGroupObject* empty = AddGroup(list, {0, 0, 100, 100}, {});
    EXPECT_EQ(empty->GetRegion(), nullptr);
}

TEST(Group, SelectionAndLockingGoToTheMembers)
{
    cGraphicList list;
    cGroupObject* group = AddGroup(list, {0, 0, 10, 10},
                                   Members(std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{0, 0, 10, 10})));
    group->Select();
    group->Lock();
    group->SetOutlineMode();
    const cGraphicObject* member = MembersOf(*group)[0];
    // Checked before the flags are cleared; otherwise the last check would also pass for a member
    // that no call had reached.
    EXPECT_TRUE(member->IsSelected() && member->IsLocked() && member->IsOutlineMode());
    group->Deselect();
    group->Unlock();
    group->ClearOutlineMode();
    EXPECT_FALSE(member->IsSelected() || member->IsLocked() || member->IsOutlineMode());
}

TEST(Group, ADuplicateHasItsOwnMembersAndACloneIsABox)
{
    cGraphicList list;
    cGroupObject* group = AddGroup(list, {0, 0, 10, 10},
                                   Members(std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{0, 0, 10, 10})));
    // The copy is deep: it has a different member object, but that member's owner is the same
    // layout list.
    std::unique_ptr<cGraphicObject> copy = group->Duplicate();
    auto* copied = dynamic_cast<cGroupObject*>(copy.get());
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(MembersOf(*copied).size(), 1u);
    EXPECT_NE(MembersOf(*copied)[0], MembersOf(*group)[0]);
    EXPECT_EQ(MembersOf(*copied)[0]->GetOwner(), &list);
    // Destroys the copy together with its members. The original's member is read afterwards to
    // show that the two groups share none.
    copy.reset();
    EXPECT_EQ(MembersOf(*group)[0]->GetRect(), (cRect{0, 0, 10, 10}));

    // Selecting first gives the group a flag that the clone has to take over, so the comparison
    // covers more than the flags of a new object.
    group->Select();
    const std::unique_ptr<cGraphicObject> clone = group->Clone();
    EXPECT_TRUE(clone->IsKind(cObjectKind::Box));
    EXPECT_EQ(clone->GetFlags(), group->GetFlags());
}

TEST(Group, AGroupIsWrittenAndReadWithItsMembersInOrder)
{
    // Reading creates objects through the stream class registry, so the classes have to be filed
    // before the round trip.
    RegisterLayoutStreamClasses();
    cGraphicList list;
    AddGroup(list, {0, 0, 100, 100},
             Members(std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{0, 0, 20, 20}),
                     std::make_unique<cOvalObject>(&list, cDrawAttributes(), cRect{30, 30, 50, 50}),
                     std::make_unique<cLineObject>(&list, cDrawAttributes(), cPoint{60, 60}, cPoint{90, 70})));
    const std::unique_ptr<cGraphicList> read = RoundTrip<cGraphicList>(list);
    ASSERT_NE(read, nullptr);
    // The group is the only object in the layout, so it is the head of the list that was read.
    auto* group = dynamic_cast<cGroupObject*>(read->GetHead());
    ASSERT_NE(group, nullptr);
    std::vector<uint16_t> kinds;
    for (const cGraphicObject* member : MembersOf(*group)) {
        kinds.push_back(member->GetKind());
        EXPECT_EQ(member->GetOwner(), read.get()) << "the members keep the layout's list";
    }
    // Box, oval and line, in the order they were appended; a reordered list would change what is
    // drawn on top.
    EXPECT_EQ(kinds, (std::vector<uint16_t>{0, 2, 3}));
    EXPECT_EQ(static_cast<cLineObject*>(MembersOf(*group)[2])->GetEndPoint(), (cPoint{90, 70}));
}

// A layout whose groups nest `depth` deep.
std::unique_ptr<cGraphicList> Nested(int depth)
{
    // Wraps from the inside out: each pass puts the object so far into a new group. Depth 0 gives
    // a bare box, and depth 2 gives a group holding a group holding the box.
    auto list = std::make_unique<cGraphicList>();
    std::unique_ptr<cGraphicObject> inner = std::make_unique<cBoxObject>(list.get(), cDrawAttributes(), cRect{0, 0, 5, 5});
    for (int level = 0; level < depth; ++level) {
        auto group = std::make_unique<cGroupObject>(list.get(), cDrawAttributes(), cRect{0, 0, 5, 5});
        group->GetMembers()->Append(std::move(inner));
        inner = std::move(group);
    }
    list->Append(std::move(inner));
    return list;
}

TEST(Group, StoredGroupsNestedDeeperThanTheLimitAreRefused)
{
    RegisterLayoutStreamClasses();
    EXPECT_NE(RoundTrip<cGraphicList>(*Nested(kMaxGroupNesting)), nullptr);
    // Checks both sides of the limit: kMaxGroupNesting levels are still read, and one more throws
    // instead of giving a shortened layout.
    EXPECT_THROW(RoundTrip<cGraphicList>(*Nested(kMaxGroupNesting + 1)), cStreamException);
    // The limit counts nesting, not groups read one after another.
    EXPECT_NE(RoundTrip<cGraphicList>(*Nested(kMaxGroupNesting)), nullptr);
}

TEST(Group, AGroupRecordWithoutItsMemberListIsRefused)
{
    RegisterLayoutStreamClasses();
    const cGroupObject group(nullptr, cDrawAttributes(), {0, 0, 5, 5});
    Bytes bytes = WrittenRoot(group);
    // The member list's reference becomes the null reference.
    bytes.resize(5 + 1 + 35);
    // The resize keeps the first 41 bytes, the part ahead of the member list, so these two bytes
    // stand where its reference and body were.
    bytes.insert(bytes.end(), {0xFF, 0xFF});
    EXPECT_THROW(ReadRoot<cGraphicObject>(bytes), cStreamException);
}

}  // namespace
}  // namespace layouttest
