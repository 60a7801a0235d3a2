// The graphic list: ownership of appended and spliced objects, its record
// (version 2 written, version 1 read), the settings it keeps and clears,
// copies, and hit testing from the topmost object down.
#include "layout/GraphicList.h"

#include "core/FontRegistry.h"
#include "layout/GroupObject.h"
#include "layout/LayoutTesting.h"
#include "layout/ShapeObjects.h"
#include "layout/TextObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace layouttest {
namespace {

// The cast relies on Elements() giving the objects without the two sentinels; a sentinel would add
// its Base kind to the result.
std::vector<uint16_t> Kinds(const cGraphicList& list)
{
    std::vector<uint16_t> kinds;
    for (const cListNode* node : list.Elements())
        kinds.push_back(static_cast<const cGraphicObject*>(node)->GetKind());
    return kinds;
}

TEST(GraphicList, AnEmptyListWalksNothing)
{
    const cGraphicList list;
    // The walks compare with the sentinel before the first visit, so this equality is what keeps
    // them from visiting anything in an empty list.
    EXPECT_EQ(list.GetHead(), list.GetTailSentinel());
    EXPECT_EQ(list.GetTail(), list.GetHeadSentinel());
    EXPECT_TRUE(static_cast<const cGraphicObject*>(list.GetHeadSentinel())->IsKind(cObjectKind::Base));
    ASSERT_NE(list.GetFontRegistry(), nullptr);
}

TEST(GraphicList, AppendedAndSplicedObjectsTakeTheListAsOwner)
{
    cGraphicList list;
    cGraphicList other;
    // The box is built with the other list as its owner, so the check below passes only if Append
    // replaces the owner.
    list.Append(std::make_unique<cBoxObject>(&other, cDrawAttributes(), cRect{}));
    EXPECT_EQ(list.GetHead()->GetOwner(), &list);
    auto moved = std::make_unique<cGraphicList>();
    moved->Append(std::make_unique<cOvalObject>(moved.get(), cDrawAttributes(), cRect{}));
    moved->Append(std::make_unique<cTextObject>(moved.get(), cDrawAttributes(), cRect{}));
    // InsertListAfter takes a pointer to the base list class by reference and leaves it null,
    // hence the separate variable.
    std::unique_ptr<cLinkedList> splice = std::move(moved);
    list.InsertListAfter(list.GetHead(), splice);
    EXPECT_EQ(splice, nullptr);
    // The box is kind 0, the oval 2 and the text 6: the spliced objects follow the box in their
    // own order.
    EXPECT_EQ(Kinds(list), (std::vector<uint16_t>{0, 2, 6}));
    for (const cListNode* node : list.Elements())
        EXPECT_EQ(static_cast<const cGraphicObject*>(node)->GetOwner(), &list);
    const auto* text = static_cast<const cTextObject*>(list.GetTail());
    // The moved list is gone after the splice, so a font still tied to its registry would refer to
    // something that no longer exists.
    EXPECT_EQ(text->GetFont()->GetRegistry(), list.GetFontRegistry()) << "the text's font moved with it";
}

TEST(GraphicList, TheRecordIsTheRegistryTheListAndEighteenWords)
{
    RegisterLayoutStreamClasses();
    cGraphicList list;
    list.SetSelectionMode(1);
    list.SetNextTabOrder(5);
    list.SetDesignSetting7(2);
    list.SetDesignSetting8(3);
    const Bytes written = WrittenRoot(list);
    // The least length is the 5 bytes of the class reference, 1 version byte, the 2 bytes that
    // begin the registry and 38 bytes of closing words: 18 settings and the end word, at 2 bytes
    // each.
    ASSERT_GT(written.size(), 5u + 1 + 2 + 38);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 6), Joined({Reference(kStreamIdGraphicList, 1, true, false), {2}}));
    EXPECT_EQ(Bytes(written.begin() + 6, written.begin() + 8), (Bytes{0xF8, 0x24})) << "the registry first";
    // The next tab order, 5, is the seventh word. Design setting 8, with value 3, comes before
    // design setting 7, with value 2.
    const Bytes words = Joined({Le16(0), Le16(1), Le16(1), Le16(0), Le16(0), Le16(0), Le16(5), Le16(0), Le16(1),
                                Le16(1), Le16(1), Le16(0), Le16(8), Le16(0), Le16(0), Le16(0), Le16(3), Le16(2),
                                Le16(0xDEAD)});
    // The words are compared from the end backwards, because the registry and the list before them
    // have no fixed length.
    EXPECT_EQ(Bytes(written.end() - ptrdiff_t(words.size()), written.end()), words);
}

TEST(GraphicList, ReadingKeepsObjectsAndSettingsAndClearsTheRest)
{
    RegisterLayoutStreamClasses();
    cGraphicList list;
    list.Append(std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{0, 0, 10, 10}));
    list.Append(std::make_unique<cLineObject>(&list, cDrawAttributes(), cPoint{0, 0}, cPoint{9, 9}));
    list.SetLockedSelectable(1);
    list.SetSnapToFontHeight(0);
    // The user value and the auxiliary object are set only to show that they do not survive: the
    // list that is read has 0 and null.
    list.SetUserValue(77);
    list.SetAuxiliaryObject(std::make_unique<cObject>());
    const std::unique_ptr<cGraphicList> read = RoundTrip<cGraphicList>(list);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Kinds(*read), (std::vector<uint16_t>{0, 3}));
    EXPECT_EQ(read->GetLockedSelectable(), 1);
    EXPECT_EQ(read->GetSnapToFontHeight(), 0);
    EXPECT_EQ(read->GetUserValue(), 0u);
    EXPECT_EQ(read->GetAuxiliaryObject(), nullptr);
    EXPECT_EQ(read->GetView(), nullptr);
    // This walk begins at the head sentinel and runs to null, so it covers both sentinels as well.
    // Their owner matters because LinkAfter passes a node's owner on to the node linked to it.
    for (const cListNode* node = read->GetHeadSentinel(); node; node = node->GetNextNode())
        EXPECT_EQ(static_cast<const cGraphicObject*>(node)->GetOwner(), read.get());
}

TEST(GraphicList, AVersionOneRecordHoldsTheListBeforeTheRegistry)
{
    RegisterLayoutStreamClasses();
    cGraphicList list;
    list.Append(std::make_unique<cTextObject>(&list, cDrawAttributes(), cRect{0, 0, 40, 20}, cString("older")));
    static_cast<cTextObject*>(list.GetHead())->SetFont(cFont("Liberation Mono", 14));
    list.SetNextTabOrder(3);
    // The version 2 record, rearranged into the older order.
    const Bytes current = WrittenRoot(list);
    // The registry is written behind a bare reference to the list, as in the real record, to learn
    // its length. The 5 bytes of that reference are taken off again below.
    const Bytes registry = Written([&](cStreamContext& c) {
        c.WriteObject(&list, cObjectBody::Omitted, cObjectNumbering::Registered);
        c.WriteObject(list.GetFontRegistry(), cObjectBody::Written, cObjectNumbering::Registered);
    });
    // The registry starts at byte 6, after the 5-byte reference and the version byte, so this is
    // the offset of the first byte behind it.
    const size_t registryEnd = 6 + (registry.size() - 5);
    const Bytes words(current.end() - 38, current.end());
    Bytes body(current.begin() + ptrdiff_t(registryEnd), current.end() - 38);
    // The older order is reference, version 1, list, registry, words. Only whole pieces change
    // places, so the length is the same and size minus 2 below is still the low byte of the end
    // word.
    Bytes older = Joined({Bytes(current.begin(), current.begin() + 5), {1}, body,
                          Bytes(current.begin() + 6, current.begin() + ptrdiff_t(registryEnd)), words});
    older[current.size() - 2] = 0x12;  // any end word reads
    const std::unique_ptr<cGraphicList> read = ReadRoot<cGraphicList>(older);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetNextTabOrder(), 3);
    const auto* text = dynamic_cast<const cTextObject*>(read->GetHead());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text->GetText(), "older");
    // In this order the text comes out of the stream before the registry does, so the check shows
    // that its font is tied to the registry read later.
    EXPECT_EQ(text->GetFont()->GetRegistry(), read->GetFontRegistry());
    EXPECT_EQ(text->GetFont()->GetFont()->GetFace(), "Liberation Mono");
}

TEST(GraphicList, AReadThatFailsLeavesTheListAsItWas)
{
    RegisterLayoutStreamClasses();
    cGraphicList list;
    list.Append(std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{0, 0, 10, 10}));
    cGraphicList other;
    // Two ovals are written against the one box in the target, so objects taken over in part would
    // show in the kinds.
    other.Append(std::make_unique<cOvalObject>(&other, cDrawAttributes(), cRect{}));
    other.Append(std::make_unique<cOvalObject>(&other, cDrawAttributes(), cRect{}));
    Bytes cut = WrittenRoot(other);
    // Three bytes less removes the end word and half of the last setting, so the read fails only
    // after the objects have been read.
    cut.resize(cut.size() - 3);
    // Read is called on the list itself and begins at the version byte, so the 5 bytes of the
    // class reference are skipped.
    const auto stream = StreamOf(Bytes(cut.begin() + 5, cut.end()));
    cStreamContext context(*stream);
    EXPECT_THROW(list.Read(context), cStreamException);
    EXPECT_EQ(Kinds(list), std::vector<uint16_t>{0});
    EXPECT_EQ(list.GetHead()->GetOwner(), &list);
}

TEST(GraphicList, HitsFindHandlesOfSelectedObjectsFirstThenTheTopmostObject)
{
    cGraphicList list;
    list.Append(std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{0, 0, 100, 100}));
    list.Append(std::make_unique<cBoxObject>(&list, cDrawAttributes(), cRect{50, 50, 150, 150}));
    cGraphicObject* back = list.GetHead();
    cGraphicObject* front = list.GetTail();
    // The point (60, 60) lies in both boxes, and the one appended last is on top.
    EXPECT_EQ(list.HitTest({60, 60}).object, front);
    EXPECT_EQ(list.HitTest({10, 10}).object, back);
    // The point (100, 100) is a corner of the back box but inside the front one, so it can tell a
    // handle hit from a plain object hit.
    EXPECT_EQ(list.HitTest({100, 100}).handle, 0) << "no handle of an unselected object";
    back->Select();
    const cListHit hit = list.HitTest({100, 100});
    EXPECT_EQ(hit.object, back);
    // Handles count from 1 clockwise from the top left, so 3 is the bottom right. The selected
    // back box wins although the front box covers the point.
    EXPECT_EQ(hit.handle, 3);
    back->Hide();
    EXPECT_EQ(list.HitTest({100, 100}).handle, 0) << "a hidden object's handles are not hit";
    EXPECT_EQ(list.HitTest({300, 300}).object, nullptr);
}

TEST(GraphicList, ACloneIsADeepCopyWithItsOwnRegistry)
{
    cGraphicList list;
    list.SetNextTabOrder(4);
    auto text = std::make_unique<cTextObject>(&list, cDrawAttributes(), cRect{0, 0, 40, 20}, cString("copied"));
    text->SetFont(cFont("Liberation Sans", 16));
    list.Append(std::move(text));
    const std::unique_ptr<cGraphicList> copy = list.Clone();
    EXPECT_EQ(copy->GetNextTabOrder(), 4);
    // Each list has its own registry, so the copied font has to be tied to the copy's registry, as
    // checked below.
    EXPECT_NE(copy->GetFontRegistry(), list.GetFontRegistry());
    const auto* copied = static_cast<const cTextObject*>(copy->GetHead());
    EXPECT_NE(copied, list.GetHead());
    EXPECT_EQ(copied->GetOwner(), copy.get());
    EXPECT_EQ(copied->GetFont()->GetRegistry(), copy->GetFontRegistry());
    EXPECT_EQ(copied->GetFont()->GetFont()->GetFace(), "Liberation Sans");
}

}  // namespace
}  // namespace layouttest
