/*
 * Checks the object stream format byte by byte, and then the graphs, the damage handling, the
 * class registry, the length fields and the pointer map beneath it. Two small classes stand for
 * the program's objects: cNode, with a link and an owned child, and cLeaf, with an empty body.
 * Most graph tests write with one context and read the bytes with another, so that numbers and
 * records start anew on each side. Damage is given as literal bytes, since a correct writer would
 * not produce it.
 */
#include "core/StreamContext.h"

#include "core/Constants.h"
#include "core/PointerMap.h"
#include "core/StreamTesting.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace streamtesting;

// Appears in the expected bytes as 7E 01, since identifiers are written high byte first.
constexpr uint16_t kNodeId = 0x7E01;
constexpr uint16_t kLeafId = 0x7E02;
constexpr uint16_t kNoFactoryId = 0x7E03;

// A node of a test graph: a value, an owned child written with its body,
// and a link to any node, written as a reference. The link goes first so
// that a link to the child is a forward reference.
class cNode : public cObject, public cPersistentObject {
public:
    explicit cNode(uint16_t value = 0) : value(value) {}

    void Read(cStreamContext& context) override
    {
        // Takes the version byte and drops it, as there is one version only. It must still be
        // read, or the value would start one byte early.
        context.ReadByte();
        value = context.ReadWord();
        // The order must match Write. A link to the child is met before the child's body, so it
        // waits in the context and is filled during the next call.
        context.ReadObject(link);
        context.ReadObject(child);
    }
    void Write(cStreamContext& context) const override
    {
        context.WriteByte(1);
        context.WriteWord(value);
        context.WriteObject(link, cObjectBody::Omitted, cObjectNumbering::Registered);
        // Writes the whole chain of children by recursion: the child's own Write runs inside this
        // call. A node without a child ends the chain with FF FF.
        context.WriteObject(child.get(), cObjectBody::Written, cObjectNumbering::Registered);
    }
    uint16_t GetStreamId() const override { return kNodeId; }

    uint16_t value;
    cNode* link = nullptr;
    std::unique_ptr<cNode> child;
};

// Another class, with an empty body.
class cLeaf : public cObject, public cPersistentObject {
public:
    // Read and Write come from the base and do nothing, so a leaf with its body is just the five
    // bytes of its reference.
    uint16_t GetStreamId() const override { return kLeafId; }
};

// Initialised at namespace scope, so that the classes are registered before the first test runs.
const bool registered = [] {
    RegisterStreamClass(kNodeId, []() -> cPersistentObject* { return new cNode; });
    RegisterStreamClass(kLeafId, []() -> cPersistentObject* { return new cLeaf; });
    RegisterStreamClass(kNoFactoryId, nullptr);
    return true;
}();

TEST(ObjectReference, EachFormHasItsBytes)
{
    // Objects of the root class itself: their identifier is written as FF FE and their body is
    // empty, so the cases show bare references.
    const cPersistentObject object;
    const cPersistentObject other;
    struct Case {
        const char* form;
        std::function<void(cStreamContext&)> write;
        Bytes bytes;
    };
    // The last byte carries the flags: 0x80 for a body, 0x20 for anonymous, 0xA0 for both. Each
    // case starts again at number 1.
    const Case cases[] = {
        {"null", [](cStreamContext& c) { c.WriteObject(nullptr, cObjectBody::Written, cObjectNumbering::Registered); },
         {0xFF, 0xFF}},
        {"body, registered",
         [&](cStreamContext& c) { c.WriteObject(&object, cObjectBody::Written, cObjectNumbering::Registered); },
         {0xFF, 0xFE, 0x01, 0x00, 0x80}},
        {"body, anonymous",
         [&](cStreamContext& c) { c.WriteObject(&object, cObjectBody::Written, cObjectNumbering::Anonymous); },
         {0xFF, 0xFE, 0x01, 0x00, 0xA0}},
        {"reference, registered",
         [&](cStreamContext& c) { c.WriteObject(&object, cObjectBody::Omitted, cObjectNumbering::Registered); },
         {0xFF, 0xFE, 0x01, 0x00, 0x00}},
        {"reference, anonymous",
         [&](cStreamContext& c) { c.WriteObject(&object, cObjectBody::Omitted, cObjectNumbering::Anonymous); },
         {0xFF, 0xFE, 0x01, 0x00, 0x20}},
        {"a registered object keeps its number; others take the next",
         [&](cStreamContext& c) {
             c.WriteObject(&object, cObjectBody::Written, cObjectNumbering::Registered);
             // The anonymous object uses up number 2 although nothing can refer to it; the first
             // object still comes back as 1.
             c.WriteObject(&other, cObjectBody::Written, cObjectNumbering::Anonymous);
             c.WriteObject(&object, cObjectBody::Omitted, cObjectNumbering::Registered);
         },
         {0xFF, 0xFE, 0x01, 0x00, 0x80, 0xFF, 0xFE, 0x02, 0x00, 0xA0, 0xFF, 0xFE, 0x01, 0x00, 0x00}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.write), c.bytes) << c.form;
}

TEST(ObjectReference, NumbersUseAllTwentyOneBits)
{
    cMemoryStream stream;
    cStreamContext context(stream);
    const cLeaf leaf;
    // Uses up the numbers 1 to 0x12344 on made-up addresses. They serve only as keys and are not
    // followed, so no objects need to exist there.
    for (uint32_t n = 1; n < 0x12345; ++n)
        context.GetObjectNumber(reinterpret_cast<const cPersistentObject*>(uintptr_t(n) * 16));
    stream.SetLength(0);
    context.WriteObject(&leaf, cObjectBody::Written, cObjectNumbering::Registered);
    // The leaf gets 0x12345, and with the body bit the word is 0x812345, so all three bytes differ
    // and a wrong byte order would show.
    EXPECT_EQ(Bytes(stream.GetData(), stream.GetData() + stream.GetLength()), (Bytes{0x7E, 0x02, 0x45, 0x23, 0x81}));
}

TEST(ObjectGraph, SharedForwardAndSelfReferencesComeBackAsWritten)
{
    // root links to its child, whose body comes after the link; the child
    // links to itself; the grandchild links back to the root.
    cNode root(0x1111);
    root.child = std::make_unique<cNode>(0x2222);
    root.link = root.child.get();
    root.child->link = root.child.get();
    root.child->child = std::make_unique<cNode>(0x3333);
    root.child->child->link = &root;

    // Numbers follow the first mention, not the bodies: the root takes 1, its link gives the child
    // 2 before the child is written, and the grandchild takes 3.
    const Bytes bytes = WrittenRoot(root);
    const Bytes expected = {
        0x7E, 0x01, 0x01, 0x00, 0x80, 0x01, 0x11, 0x11,  // root, number 1
        0x7E, 0x01, 0x02, 0x00, 0x00,                    //   link: forward to number 2
        0x7E, 0x01, 0x02, 0x00, 0x80, 0x01, 0x22, 0x22,  //   child, number 2
        0x7E, 0x01, 0x02, 0x00, 0x00,                    //     link: itself
        0x7E, 0x01, 0x03, 0x00, 0x80, 0x01, 0x33, 0x33,  //     child, number 3
        0x7E, 0x01, 0x01, 0x00, 0x00,                    //       link: back to the root
        0xFF, 0xFF,                                      //       no child
    };
    ASSERT_EQ(bytes, expected);

    const auto read = ReadRoot<cNode>(bytes);
    ASSERT_TRUE(read && read->child && read->child->child);
    EXPECT_EQ(read->value, 0x1111);
    EXPECT_EQ(read->child->value, 0x2222);
    EXPECT_EQ(read->child->child->value, 0x3333);
    // This link was read before the child existed, so it shows that the waiting variable was
    // filled when body 2 arrived.
    EXPECT_EQ(read->link, read->child.get());
    EXPECT_EQ(read->child->link, read->child.get());
    EXPECT_EQ(read->child->child->link, read.get());
    // Writing the graph just read must give the same bytes, which also covers what the checks
    // above do not compare.
    EXPECT_EQ(WrittenRoot(*read), bytes);
}

TEST(ObjectGraph, ReferencesOutsideTheBodiesResolveAndAnonymousOnesLeaveTheVariable)
{
    cNode shared(7);
    cLeaf leaf;
    const Bytes bytes = Written([&](cStreamContext& c) {
        c.WriteObject(&shared, cObjectBody::Omitted, cObjectNumbering::Registered);  // before the body
        c.WriteObject(&shared, cObjectBody::Written, cObjectNumbering::Registered);
        c.WriteObject(&shared, cObjectBody::Omitted, cObjectNumbering::Registered);  // after it
        c.WriteObject(&leaf, cObjectBody::Omitted, cObjectNumbering::Anonymous);
    });
    const auto stream = StreamOf(bytes);
    // One context serves all four reads; the record of number 1 that joins them lives in it.
    cStreamContext context(*stream);
    cNode* before = nullptr;
    std::unique_ptr<cNode> body;
    cNode* after = nullptr;
    // Starts out pointing to a real object, so that a store of null would be noticed.
    cPersistentObject* untouched = &leaf;
    EXPECT_EQ(context.ReadObject(before), nullptr);
    EXPECT_EQ(before, nullptr);  // filled once the body comes
    // This one call makes the node, puts it into `body`, fills `before` through the waiting
    // record, and then reads the node's value.
    const cPersistentObject* made = context.ReadObject(body);
    EXPECT_EQ(made, body.get());
    EXPECT_EQ(context.ReadObject(after), nullptr);
    EXPECT_EQ(context.ReadObject(untouched), nullptr);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->value, 7);
    EXPECT_EQ(before, body.get());
    EXPECT_EQ(after, body.get());
    EXPECT_EQ(untouched, &leaf);
}

TEST(ObjectGraph, DamagedStreamsRaiseTheStreamException)
{
    const Bytes leafBody = {0x7E, 0x02, 0x01, 0x00, 0x80};
    struct Case {
        const char* fault;
        Bytes bytes;
    };
    // The cases fail at different steps: number 0 is refused before the class is looked up, a
    // missing factory before an object is made, and a leaf in a node's link only when the made
    // object is offered to the variable. In the fourth, the node itself is good and its child is a
    // reference without a body.
    const Case cases[] = {
        {"unregistered class", {0x7E, 0x7F, 0x01, 0x00, 0x80}},
        {"registered without factory", {0x7E, 0x03, 0x01, 0x00, 0x80}},
        {"registered number 0", {0x7E, 0x02, 0x00, 0x00, 0x80}},
        {"reference where the owner wants a body", {0x7E, 0x01, 0x01, 0x00, 0x80, 0x01, 0x00, 0x00,  //
                                                    0xFF, 0xFF, 0x7E, 0x01, 0x01, 0x00, 0x00}},
        {"a leaf where a node is linked", {0x7E, 0x01, 0x01, 0x00, 0x80, 0x01, 0x00, 0x00,  //
                                           0x7E, 0x02, 0x02, 0x00, 0x80, 0xFF, 0xFF}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(ReadRoot<cNode>(c.bytes), cStreamException) << c.fault;
    // A leaf read as a node is refused; read as what it is, it reads.
    EXPECT_THROW(ReadRoot<cNode>(leafBody), cStreamException);
    EXPECT_TRUE(ReadRoot<cLeaf>(leafBody));

    // A node variable waiting for number 1 when a leaf turns out to be 1.
    const auto stream = StreamOf({0x7E, 0x02, 0x01, 0x00, 0x00, 0x7E, 0x02, 0x01, 0x00, 0x80});
    cStreamContext context(*stream);
    cNode* waiting = nullptr;
    std::unique_ptr<cPersistentObject> leaf;
    // A reference's identifier is not compared with the variable's class, so this read passes and
    // the variable waits under number 1.
    context.ReadObject(waiting);
    // The leaf goes into its own variable first; the throw comes afterwards, when the waiting node
    // variable refuses it.
    EXPECT_THROW(context.ReadObject(leaf), cStreamException);
    EXPECT_TRUE(leaf);  // its holder owns it all the same
    EXPECT_EQ(waiting, nullptr);
}

TEST(ObjectGraph, EveryTruncationRaisesTheStreamException)
{
    cNode root(1);
    root.child = std::make_unique<cNode>(2);
    // A link to the root itself puts a five-byte reference in the middle of the stream, so that
    // cuts fall inside a reference as well as inside the values. The whole stream is 25 bytes
    // long.
    root.link = &root;
    ExpectEveryTruncationRefused<cNode>(WrittenRoot(root));
}

TEST(ObjectGraph, BodiesNestedBeyondAnyWrittenGraphAreRefused)
{
    // Builds a chain by hand: each ten-byte head is an anonymous node with version 1, value 0 and
    // a null link, and the next head stands where its child belongs. Number 0 is allowed here
    // because the nodes are anonymous.
    const auto nested = [](int depth) {
        Bytes bytes;
        for (int i = 0; i < depth; ++i) {
            const Bytes head = {0x7E, 0x01, 0x00, 0x00, 0xA0, 0x01, 0x00, 0x00, 0xFF, 0xFF};
            bytes.insert(bytes.end(), head.begin(), head.end());
        }
        // The two bytes are the null child of the innermost node, which closes the chain.
        for (int i = 0; i < 2; ++i)
            bytes.push_back(0xFF);
        return bytes;
    };
    // 200 bodies stay below the limit of 256. The longer chain is refused at its 257th body, long
    // before its end and before the recursion can use up the stack.
    EXPECT_TRUE(ReadRoot<cNode>(nested(200)));
    EXPECT_THROW(ReadRoot<cNode>(nested(100000)), cStreamException);
}

TEST(StreamClassRegistry, FirstRegistrationWinsAndUnknownIdentifiersAnswerNone)
{
    // 0x7A10, 0x7C10 and 0x7E10 share their first slot.
    const cStreamFactory first = []() -> cPersistentObject* { return new cLeaf; };
    const cStreamFactory second = []() -> cPersistentObject* { return new cNode; };
    EXPECT_EQ(RegisterStreamClass(0x7A10, first), 0);
    EXPECT_EQ(RegisterStreamClass(0x7C10, second), 0);
    // A repeated identifier is accepted and takes a slot of its own, but the lookup below still
    // answers the first factory.
    EXPECT_EQ(RegisterStreamClass(0x7A10, second), 0);
    EXPECT_EQ(FindStreamClass(0x7A10), first);
    EXPECT_EQ(FindStreamClass(0x7C10), second);
    // Shares the first slot of the others, so the search has to pass their entries and stop at a
    // free slot instead of answering a neighbour's factory.
    EXPECT_EQ(FindStreamClass(0x7E10), nullptr);
    EXPECT_EQ(FindStreamClass(0x0001), nullptr);
    EXPECT_EQ(RegisterStreamClass(0, first), 1);
    EXPECT_NE(FindStreamClass(kStreamIdPersistentObject), nullptr);
}

TEST(LengthFields, PatchAndCloseWriteIntoTheFieldAndComeBack)
{
    const Bytes bytes = Written([](cStreamContext& c) {
        c.WriteByte(0xAA);
        const uint32_t count = c.WriteLongField(0);
        // The count field starts at 1, after the single byte, and this one at 5. Closing it at
        // position 11 gives 11 - 5 - 4 = 2, the size of the word written in between.
        const uint32_t length = c.WriteLongField(0xFFFFFFFF);
        c.WriteWord(0x0102);
        EXPECT_EQ(c.CloseLengthField(length), 2u);
        EXPECT_EQ(c.PatchLong(0x11223344, count), 0x11223344u);
        // Lands at the end only if both patches brought the stream back to where it was.
        c.WriteByte(0xBB);
    });
    EXPECT_EQ(bytes, (Bytes{0xAA, 0x44, 0x33, 0x22, 0x11, 0x02, 0x00, 0x00, 0x00, 0x02, 0x01, 0xBB}));
}

TEST(LengthFields, ReadBytesRefusesCountsBeyondTheStream)
{
    const auto stream = StreamOf({1, 2, 3});
    cStreamContext context(*stream);
    EXPECT_THROW(context.ReadBytes(0xFFFFFFF0), cStreamException);
    // The refused count has not moved the stream, so the read of three bytes below still starts at
    // the first.
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_EQ(context.ReadBytes(3), (Bytes{1, 2, 3}));
    // At the very end of the stream a count of 0 is still allowed and gives an empty vector.
    EXPECT_EQ(context.ReadBytes(0), Bytes{});
}

TEST(PointerMap, FindsEveryKeyAcrossCollisionsAndGrowth)
{
    cPointerMap map;
    EXPECT_EQ(map.Capacity(), 8u);
    // Key 0 is refused, as the map needs it for its own use and answers 0 for what it does not
    // find.
    EXPECT_FALSE(map.Insert(0, 5));
    // Multiples of 8 all want the same first slot; addresses collide the same way.
    std::vector<uintptr_t> keys;
    for (uintptr_t k = 1; k <= 40; ++k)
        keys.push_back(k * 8);
    // Adds the odd numbers 1 to 79. None is a multiple of 8, so the 80 keys are all different and
    // the count below is exact.
    for (uintptr_t k = 1; k <= 40; ++k)
        keys.push_back(2 * k - 1);
    for (uintptr_t key : keys)
        EXPECT_TRUE(map.Insert(key, key + 1000));
    EXPECT_EQ(map.Count(), 80u);
    // At least twice the number of keys: the map stays no more than half full as it grows.
    EXPECT_GE(map.Capacity(), 160u);
    for (uintptr_t key : keys)
        EXPECT_EQ(map.Find(key), key + 1000) << key;
    // A multiple of 8 that was not inserted, as the largest is 320; the search has to end without
    // a match.
    EXPECT_EQ(map.Find(1000), 0u);
    EXPECT_EQ(map.Find(0), 0u);
    map.Clear();
    EXPECT_EQ(map.Find(8), 0u);
    EXPECT_EQ(cPointerMap(4096).Capacity(), 4096u);
    // A capacity asked for is rounded up to a power of two: 4096 stays, and 4097 becomes 8192.
    EXPECT_EQ(cPointerMap(4097).Capacity(), 8192u);
}

}  // namespace
