// Field references and field labels: reference equality, and the walk
// that finds a label's display field through groups.
#include "layout/FieldLabelObject.h"

#include "layout/DisplayField.h"
#include "layout/GroupObject.h"
#include "layout/LayoutTesting.h"

#include <gtest/gtest.h>

namespace layouttest {
namespace {

TEST(FieldReference, ReferencesAreEqualByNumberOrByIdentifierAsTheirModeSays)
{
    struct Case {
        cFieldReference a;
        cFieldReference b;
        bool equal;
    };
    // Each reference reads number, mode, identifier. Row three is equal despite numbers 5 and 6,
    // because mode 1 compares the identifiers, 9 and 9. Row five differs although modes 1 and 2
    // both go by identifier: the modes themselves must match first. The last row differs in
    // nothing but the mode.
    const Case cases[] = {
        {{5, 0, 1}, {5, 0, 2}, true},
        {{5, 0, 1}, {6, 0, 1}, false},
        {{5, 1, 9}, {6, 1, 9}, true},
        {{5, 1, 9}, {5, 1, 8}, false},
        {{5, 1, 9}, {5, 2, 9}, false},
        {{5, 0, 9}, {5, 1, 9}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    EXPECT_EQ(cFieldReference(), (cFieldReference{kNoField, 0, 0}));
}

TEST(FieldLabel, ALabelFindsTheFirstFieldOfItsNumberMembersOfGroupsFirst)
{
    cGraphicList list;
    auto group = std::make_unique<cGroupObject>(&list, cDrawAttributes(), cRect{0, 0, 50, 50});
    auto inGroup = std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{0, 0, 10, 10}, 4);
    // Taken before the move: the group owns the field from then on, and the address stays valid
    // for the later comparisons.
    cDisplayField* grouped = inGroup.get();
    group->GetMembers()->Append(std::move(inGroup));
    group->SetOwner(&list);
    list.Append(std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{0, 0, 10, 10}, 3));
    list.Append(std::move(group));
    // A second field of number 4, behind the group, makes the order visible: a walk that left
    // groups for last would return this one instead of the grouped field.
    list.Append(std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{0, 0, 10, 10}, 4));
    auto label = std::make_unique<cFieldLabelObject>(&list, cDrawAttributes(), cRect{});
    cFieldLabelObject* made = label.get();
    list.Append(std::move(label));

    EXPECT_EQ(made->FindDisplayField(), nullptr) << "a label of no field finds none";
    made->SetFieldReference(grouped);
    EXPECT_EQ(made->GetFieldReference(), (cFieldReference{4, 0, 0}));
    EXPECT_EQ(made->FindDisplayField(), grouped);
    made->SetFieldReference(nullptr);
    EXPECT_EQ(made->GetFieldReference(), cFieldReference());

    // An unbound display field is not the label of no field's.
    list.Append(std::make_unique<cDisplayField>(&list, cDrawAttributes(), cRect{0, 0, 10, 10}, kNoField));
    // Reference and new field are now both kNoField in mode 0 and compare equal, so only the early
    // return in FindDisplayField keeps the answer null.
    EXPECT_EQ(made->FindDisplayField(), nullptr);
}

TEST(FieldLabel, AHiddenLabelIsNeverHit)
{
    cGraphicList list;
    cFieldLabelObject label(&list, cDrawAttributes(), {0, 0, 50, 20}, cString("Name"));
    EXPECT_TRUE(label.IsKind(cObjectKind::FieldLabel));
    // The same rectangle is asked before and after Hide, so hiding alone accounts for the changed
    // answer.
    EXPECT_TRUE(label.IntersectsRect({10, 10, 10, 10}));
    label.Hide();
    EXPECT_FALSE(label.IntersectsRect({10, 10, 10, 10}));
}

}  // namespace
}  // namespace layouttest
