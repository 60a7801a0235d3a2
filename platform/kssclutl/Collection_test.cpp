/*
 * Checks the collections on small objects with an integer value. Most items live on the stack and
 * are only pointed to, which works because the collections leave deletion to an explicit
 * DeleteAll. The order of the items is compared as text made by walking the collection, and
 * identity is checked by pointer wherever two items share a value.
 */
#include "platform/kssclutl/Collection.h"

#include "platform/kssclutl/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts its destructions, so ownership mistakes show.
struct Tracked : cObject {
    explicit Tracked(int value, int* deaths = nullptr) : value(value), deaths(deaths) {}
    ~Tracked() override
    {
        if (deaths)
            ++*deaths;
    }
    // The cast needs the other object to be a Tracked as well. Only the sign of the difference
    // matters to the sorted collection, and the small values used here fit in 16 bits.
    int16_t Compare(const cObject& other) const override
    {
        return int16_t(value - static_cast<const Tracked&>(other).value);
    }
    int value;
    int* deaths;
};

// Works for collections whose walk yields item pointers. Keyed collections yield entries, so their
// test builds its text itself. Each value is followed by a space, the last one too.
template <class Collection>
std::string Values(const Collection& c)
{
    std::string out;
    for (const auto* item : c)
        out += std::to_string(item->value) + " ";
    return out;
}

TEST(Collection, IndexAccessInsertAndRemove)
{
    Tracked a(1), b(2), c(3), d(4);
    cCollection<Tracked> items;
    EXPECT_TRUE(items.IsEmpty());
    items.Add(&a);
    items.Add(&c);
    items.InsertAt(1, &b);
    items.InsertAt(99, &d);  // past the end: appended
    EXPECT_EQ(Values(items), "1 2 3 4 ");
    EXPECT_EQ(items.Count(), 4);
    EXPECT_EQ(items.At(2), &c);
    EXPECT_EQ(items.At(4), nullptr);
    EXPECT_EQ(items.At(-1), nullptr);
    EXPECT_EQ(items.IndexOf(&d), 3);

    *items.ElementAt(0) = &d;  // the slot itself
    EXPECT_EQ(items.At(0), &d);
    EXPECT_EQ(items.ElementAt(4), nullptr);

    // The slots hold d, b, c, d at this point. Taking out index 1 leaves d, c, d, so the text is
    // "4 3 4 ": the same pointer may sit in a collection twice.
    EXPECT_EQ(items.RemoveAt(1), &b);
    EXPECT_EQ(items.RemoveAt(7), nullptr);
    EXPECT_EQ(Values(items), "4 3 4 ");
    items.RemoveAll();
    EXPECT_TRUE(items.IsEmpty());
}

TEST(Collection, OnlyDeleteAllDeletesTheItems)
{
    int deaths = 0;
    {
        cCollection<Tracked> items;
        items.Add(new Tracked(1, &deaths));
        items.Add(new Tracked(2, &deaths));
        items.DeleteAll();
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(items.Count(), 0);
    }
    // Declared after deaths, so it is destroyed while the counter still exists. Its own
    // destruction comes after the last check and does not disturb the count of 2.
    Tracked kept(3, &deaths);
    {
        cCollection<Tracked> items;
        items.Add(&kept);
        items.RemoveAll();
        items.Add(&kept);
    }  // the destructor leaves the items alone
    EXPECT_EQ(deaths, 2);
}

TEST(Collection, SortedCollectionKeepsOrderAndInsertionOrderAmongEquals)
{
    Tracked five(5), one(1), threeA(3), threeB(3), nine(9);
    cSortedCollection<Tracked> sorted;
    for (Tracked* t : {&five, &one, &threeA, &nine, &threeB})
        sorted.Add(t);
    EXPECT_EQ(Values(sorted), "1 3 3 5 9 ");
    EXPECT_EQ(sorted.At(1), &threeA);
    EXPECT_EQ(sorted.At(2), &threeB);
    // Both threes match, and the search answers the lower index, 1, where threeA sits.
    EXPECT_EQ(sorted.Find(Tracked(3)), 1);
    EXPECT_EQ(sorted.Find(Tracked(4)), -1);

    // Changed in place, then put back in order.
    one.value = 7;
    // The items now read 7 3 3 5 9. Add and Find search by halves and rely on the order, so
    // Compact has to run before either is used again. Its sort is stable, which keeps threeA ahead
    // of threeB.
    sorted.Compact();
    EXPECT_EQ(Values(sorted), "3 3 5 7 9 ");

    // A function given at construction decides instead.
    cSortedCollection<Tracked> descending([](const Tracked& a, const Tracked& b) {
        // The operands are swapped: for a = 9 and b = 5 the result is -4, below 0, so the larger
        // value sorts first.
        return int16_t(b.value - a.value);
    });
    // The item named one still holds 7 from the change above, hence the 7 in the expected text.
    for (Tracked* t : {&five, &one, &nine})
        descending.Add(t);
    EXPECT_EQ(Values(descending), "9 7 5 ");
}

TEST(Collection, SortedStringsIgnoreCaseFirst)
{
    cString banana("banana"), apple("Apple"), cherry("cherry"), appleLower("apple");
    cSortedCollection<cString> names;
    for (cString* s : {&banana, &apple, &cherry, &appleLower})
        names.Add(s);
    std::string out;
    for (const cString* s : names)
        out += s->Bytes() + " ";
    EXPECT_EQ(out, "Apple apple banana cherry ");
}

TEST(Collection, ListAndIterator)
{
    Tracked a(1), b(2), c(3);
    cList<Tracked> list;
    list.Add(&a);
    list.Add(&b);
    EXPECT_TRUE(list.Contains(&b));
    EXPECT_FALSE(list.Contains(&c));
    EXPECT_FALSE(list.Remove(&c));
    list.Add(&c);

    cIterator<Tracked> it(list);
    EXPECT_EQ(it.Next(), &a);
    // The walk keeps an index, now 1, and compares it with the current count at each step.
    // Removing c at index 2 moves nothing that is still to be visited, so b comes next and the
    // walk then ends.
    EXPECT_TRUE(list.Remove(&c));  // the collection shrinks under the walk
    EXPECT_EQ(it.Next(), &b);
    EXPECT_EQ(it.Next(), nullptr);
    it.Reset();
    EXPECT_EQ(it.Next(), &a);
    EXPECT_STREQ(list.GetClassName(), "cList");
    EXPECT_NE(list.IsA("cCollection"), nullptr);
}

TEST(Collection, KeyedCollectionsFindByKey)
{
    Tracked a(1), b(2), c(3), d(4);
    cKeyedCollection<Tracked> keyed;
    keyed.Add(30, &a);
    keyed.Add(10, &b);
    keyed.Add(30, &c);
    EXPECT_EQ(keyed.Find(30), &a);  // the first filed under the key
    EXPECT_EQ(keyed.Find(10), &b);
    EXPECT_EQ(keyed.Find(20), nullptr);
    EXPECT_EQ(keyed.KeyAt(1), 10u);
    // Removal takes the earliest entry under the key, so c, filed later under 30, becomes the one
    // that Find answers.
    EXPECT_EQ(keyed.Remove(30), &a);
    EXPECT_EQ(keyed.Find(30), &c);
    EXPECT_EQ(keyed.Remove(20), nullptr);

    cSortedKeyedCollection<Tracked> sorted;
    // With signed comparison this key would be negative and come first; the expected text puts its
    // item last.
    sorted.Add(0x80000000u, &a);
    sorted.Add(2, &b);
    sorted.Add(0, &c);
    sorted.Add(2, &d);
    std::string order;
    for (const auto& entry : sorted)
        order += std::to_string(entry.item->value) + " ";
    EXPECT_EQ(order, "3 2 4 1 ");  // by key, unsigned; equal keys in insertion order
    EXPECT_EQ(sorted.Find(2), &b);
}

}  // namespace
