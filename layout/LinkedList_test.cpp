// Persistent list links: list operations, the three records, relinking on
// read whatever the stored links say, and refused bodies.
#include "layout/LinkedList.h"

#include "core/PersistentValues.h"
#include "layout/LayoutTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layouttest {
namespace {

// A node that notes its deletion.
class Noted : public cListNode {
public:
    // The node keeps the address of the caller's vector, so the vector must outlive the node. The
    // tests therefore declare it before the list that owns the nodes.
    Noted(std::vector<int>& deleted, int id) : deleted_(&deleted), id(id) {}
    ~Noted() override { deleted_->push_back(id); }

    std::vector<int>* deleted_;
    int id;
};

// The pointers are borrowed: the list still owns the nodes, and the result is good only while the
// list lives. The sentinels are not in it, so an empty list gives an empty vector.
std::vector<cListNode*> Walk(const cLinkedList& list)
{
    std::vector<cListNode*> nodes;
    for (cListNode* node : list.Elements())
        nodes.push_back(node);
    return nodes;
}

// Both directions agree with the walk forward.
void ExpectLinked(const cLinkedList& list)
{
    // The outer ends come first: nothing may lie before the head sentinel or after the tail
    // sentinel.
    const cListNode* head = list.GetHeadSentinel();
    const cListNode* tail = list.GetTailSentinel();
    EXPECT_EQ(head->GetPrev(), nullptr);
    EXPECT_EQ(tail->GetNext(), nullptr);
    // Starting from the head sentinel lets the loop check the first element's back link too. The
    // tail sentinel is visited like any node, so in an empty list the loop runs once, for the
    // tail, whose previous must be the head.
    const cListNode* previous = head;
    for (const cListNode* node = head->GetNextNode(); node; node = node->GetNextNode()) {
        EXPECT_EQ(node->GetPrev(), previous);
        previous = node;
    }
    // The forward chain must end at the tail sentinel itself and not at a node whose next is null
    // by mistake.
    EXPECT_EQ(previous, tail);
}

TEST(LinkedList, AnEmptyListHasOnlyItsSentinels)
{
    const cLinkedList list;
    // With no element, First and Last give the opposite sentinel and not null, so code that steps
    // through a list has to compare with the sentinels to find the end.
    EXPECT_EQ(list.First(), list.GetTailSentinel());
    EXPECT_EQ(list.Last(), list.GetHeadSentinel());
    EXPECT_TRUE(Walk(list).empty());
    ExpectLinked(list);
}

TEST(LinkedList, AppendLinkAfterAndDeleteNextKeepBothDirections)
{
    std::vector<int> deleted;
    cLinkedList list;
    auto* a = new Noted(deleted, 1);
    auto* c = new Noted(deleted, 3);
    list.Append(std::unique_ptr<cListNode>(a));
    list.Append(std::unique_ptr<cListNode>(c));
    // The middle node is made last and linked between two nodes already in the list. This makes
    // LinkAfter mend the back link of the node behind it as well as the forward link of a.
    auto* b = new Noted(deleted, 2);
    a->LinkAfter(b);
    EXPECT_EQ(Walk(list), (std::vector<cListNode*>{a, b, c}));
    ExpectLinked(list);

    // The node after a is b, so id 2 is noted at once and a must then be joined directly to c.
    a->DeleteNext();
    EXPECT_EQ(deleted, std::vector<int>{2});
    EXPECT_EQ(Walk(list), (std::vector<cListNode*>{a, c}));
    ExpectLinked(list);
}

TEST(LinkedList, DeleteNextAtTheEndOfAChainDoesNothing)
{
    // Neither the bare link nor the node belongs to a list, so there is no sentinel behind them
    // and their next is null.
    cListLink link;
    link.DeleteNext();
    EXPECT_EQ(link.GetNext(), nullptr);
    cListNode node;
    node.DeleteNext();
    EXPECT_EQ(node.GetNext(), nullptr);
}

TEST(LinkedList, DestroyingAListDeletesEveryElementOnce)
{
    // The vector stands outside the inner block, because the nodes write to it while the list is
    // being destroyed.
    std::vector<int> deleted;
    {
        cLinkedList list;
        for (int id = 1; id <= 3; ++id)
            list.Append(std::make_unique<Noted>(deleted, id));
    }
    // The ids come in list order, first element to last. An element left undeleted would be
    // missing here, and one deleted twice could show as a repeated id.
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

TEST(LinkedList, InsertListAfterSplicesInOrderAndDeletesTheOtherList)
{
    struct Case {
        const char* name;
        int others;
        std::vector<int> expected;
    };
    // With two others the list 1, 2 takes in 11, 12 behind its first element and becomes 1, 11,
    // 12, 2. With none, the neighbours 1 and 2 must stay joined to each other.
    const Case cases[] = {
        {"two others", 2, {1, 11, 12, 2}},
        {"an empty other", 0, {1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int> deleted;
        cLinkedList list;
        auto* first = new Noted(deleted, 1);
        list.Append(std::unique_ptr<cListNode>(first));
        list.Append(std::make_unique<Noted>(deleted, 2));
        auto other = std::make_unique<cLinkedList>();
        for (int i = 1; i <= c.others; ++i)
            other->Append(std::make_unique<Noted>(deleted, 10 + i));
        // The call takes over the other list and leaves the caller's pointer null. Its elements
        // change owner without being deleted, so the vector stays empty until the receiving list
        // goes.
        list.InsertListAfter(first, other);
        EXPECT_EQ(other, nullptr) << c.name;
        EXPECT_TRUE(deleted.empty()) << c.name << ": the moved nodes live on";
        std::vector<int> ids;
        for (cListNode* node : Walk(list))
            ids.push_back(static_cast<Noted*>(node)->id);
        EXPECT_EQ(ids, c.expected) << c.name;
        ExpectLinked(list);
    }
}

TEST(LinkedList, AnEmptyListIsWrittenAsItsSentinelsAndACountOfZero)
{
    const cLinkedList list;
    // Objects are numbered in the order they are met: the list is 1, its head 2 and its tail 3.
    const Bytes written = WrittenRoot(list);
    // version, head (number 2) with its link to the tail (3) and no prev,
    // the tail with no next and its prev the head, then the count.
    const Bytes head = Joined({Reference(kStreamIdListNode, 2, true, false), {1, 1},
                               Reference(kStreamIdListNode, 3, false, false), NullReference()});
    // The head was already written, so the tail's previous link is only a reference to number 2
    // and no second body follows.
    const Bytes tail = Joined({Reference(kStreamIdListNode, 3, true, false), {1, 1}, NullReference(),
                               Reference(kStreamIdListNode, 2, false, false)});
    EXPECT_EQ(written, Joined({Reference(kStreamIdLinkedList, 1, true, false), {1}, head, tail, Le32(0)}));

    // The classes are registered before the read, where the bytes have just stream ids to tell
    // which class to build.
    RegisterLayoutStreamClasses();
    const std::unique_ptr<cLinkedList> read = ReadRoot<cLinkedList>(written);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->First(), read->GetTailSentinel());
    EXPECT_EQ(read->Last(), read->GetHeadSentinel());
    ExpectLinked(*read);
}

TEST(LinkedList, ElementsReadBackInOrderAndAreRelinkedWhateverTheSentinelsSay)
{
    RegisterLayoutStreamClasses();
    cLinkedList list;
    // Plain nodes carry no id, so the checks after reading rest on the number of elements and on
    // the links.
    for (int i = 0; i < 3; ++i)
        list.Append(std::make_unique<cListNode>());
    const Bytes written = WrittenRoot(list);
    const std::unique_ptr<cLinkedList> read = ReadRoot<cLinkedList>(written);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Walk(*read).size(), 3u);
    ExpectLinked(*read);

    // The head's stored next names the tail, whose body came before: the
    // list is relinked through its elements all the same.
    EXPECT_NE(read->GetHeadSentinel()->GetNextNode(), read->GetTailSentinel());
}

TEST(LinkedList, AStoredLinkFilledLaterDoesNotUndoTheRelinking)
{
    RegisterLayoutStreamClasses();
    // A list whose head names object 9 as its next, then, after the list, the
    // body of object 9: the link is filled in late, and must not take the
    // list's head away from its elements.
    const Bytes node9 = Joined({Reference(kStreamIdListNode, 9, true, false), {1, 1}, NullReference(), NullReference()});
    const Bytes head = Joined({Reference(kStreamIdListNode, 2, true, false), {1, 1},
                               Reference(kStreamIdListNode, 9, false, false), NullReference()});
    const Bytes tail =
        Joined({Reference(kStreamIdListNode, 3, true, false), {1, 1}, NullReference(), NullReference()});
    // The element is object 4, and no stored link leads to it or away from it. Its place in the
    // list comes solely from standing after a count of 1.
    const Bytes element =
        Joined({Reference(kStreamIdListNode, 4, true, true), {1, 1}, NullReference(), NullReference()});
    const Bytes bytes = Joined({Reference(kStreamIdLinkedList, 1, true, false), {1}, head, tail, Le32(1), element, node9});
    const auto stream = StreamOf(bytes);
    // One context serves both reads, since the head's open reference to number 9 can be filled
    // only by a context that remembers it.
    cStreamContext context(*stream);
    std::unique_ptr<cLinkedList> list;
    context.ReadObject(list);
    // This pointer owns object 9. Were the node also linked into the list, two owners would hold
    // it.
    std::unique_ptr<cListNode> late;
    // Reading the body of object 9 is the moment when the stored link could be filled. The list is
    // checked after it and must still hold its one element.
    context.ReadObject(late);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Walk(*list).size(), 1u);
    ExpectLinked(*list);
}

TEST(LinkedList, BodiesThatAreNoListAreRefusedWithTheStreamException)
{
    RegisterLayoutStreamClasses();
    // The last case stores a string where a node belongs. With the value classes registered the
    // string's id is a known one, so the refusal must come from its not being a node.
    RegisterValueStreamClasses();
    // This head and tail are sound, with null links, so each case is refused for the one thing its
    // name tells.
    const Bytes head = Joined({Reference(kStreamIdListNode, 2, true, false), {1, 1}, NullReference(), NullReference()});
    const Bytes tail = Joined({Reference(kStreamIdListNode, 3, true, false), {1, 1}, NullReference(), NullReference()});
    const Bytes list = Reference(kStreamIdLinkedList, 1, true, false);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The cases follow the order of the record: first the head, then the count, then the elements.
    // The count 0xFFFFFFF0 promises over four thousand million elements with no byte behind it, so
    // reading has to stop with the exception.
    const Case cases[] = {
        {"a null head", Joined({list, {1}, NullReference(), tail, Le32(0)})},
        {"a head without its body", Joined({list, {1}, Reference(kStreamIdListNode, 7, false, false), tail, Le32(0)})},
        {"a count beyond the bytes", Joined({list, {1}, head, tail, Le32(0xFFFFFFF0)})},
        {"a null element", Joined({list, {1}, head, tail, Le32(1), NullReference(), {0, 0, 0, 0}})},
        {"an element of no node class",
         Joined({list, {1}, head, tail, Le32(1), Reference(kStreamIdString, 5, true, true), {1, 0, 0, 0, 0}})},
    };
    for (const Case& c : cases)
        EXPECT_THROW(ReadRoot<cLinkedList>(c.bytes), cStreamException) << c.name;
}

}  // namespace
}  // namespace layouttest
