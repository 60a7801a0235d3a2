/*
 * Builds small form items in memory, runs the reader over them and checks the entries that come
 * back, their put-back and the ends of damaged data. Item sets a filler header before the entry
 * bytes, and EntriesOf drains a reader into a vector. The collected texts are views into the
 * item's bytes, so a test that looks at them must keep the item alive in a variable.
 */
#include "engine/StoredFormReader.h"

#include "core/StreamTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using streamtesting::Joined;

Bytes Item(const Bytes& entries)
{
    // Taken as an entry, 0xEE bytes would be a text line of negative length, so a reader that
    // started at the header would stop at once.
    Bytes item(26, 0xEE);
    item.insert(item.end(), entries.begin(), entries.end());
    return item;
}

std::vector<StoredFormEntry> EntriesOf(const Bytes& item)
{
    cStoredFormReader reader;
    reader.Start(item);
    std::vector<StoredFormEntry> entries;
    StoredFormEntry entry;
    while (reader.Next(entry))
        entries.push_back(entry);
    return entries;
}

TEST(StoredFormReader, AnItemOfOnlyItsHeaderAndEndHasNoEntries)
{
    EXPECT_TRUE(EntriesOf(Item({0xFF})).empty());
}

TEST(StoredFormReader, EachKindIsReadFromItsBytes)
{
    const Bytes item = Item({0x85, 10, 3, 'a', 'b', 'c',                          // text line
                             0, 0, 0, 0, 4, 2, 0, 0, 0, 5, 'N', 'a', 'm', 'e', ':',  // label
                             0, 0, 7, 0, 0x84, 8, 0, 0, 0, 2, '_', '_',              // field
                             0x20, 0, 9, 12, 6, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,  // line of a field
                             0xFF});
    const auto entries = EntriesOf(item);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].kind, 0);
    EXPECT_EQ(entries[0].row, 5);
    EXPECT_EQ(entries[0].column, 10);
    EXPECT_EQ(entries[0].length, 3);
    // Comparing addresses shows that the text lies in the item itself, behind the 26-byte header
    // and the 3 bytes before the text.
    EXPECT_EQ(entries[0].text.data(), reinterpret_cast<const char*>(item.data() + 26 + 3));
    EXPECT_EQ(entries[1].kind, 1);
    EXPECT_EQ(entries[1].row, 4);
    EXPECT_EQ(entries[1].column, 2);
    EXPECT_EQ(entries[1].text, "Name:");
    EXPECT_EQ(entries[2].kind, 2);
    EXPECT_EQ(entries[2].row, 4);
    EXPECT_EQ(entries[2].column, 8);
    EXPECT_EQ(entries[2].length, 2);
    EXPECT_EQ(entries[2].fieldByte, 7);
    EXPECT_EQ(entries[3].kind, 3);
    EXPECT_EQ(entries[3].fieldByte, 9);
    EXPECT_EQ(entries[3].length, 12);
    EXPECT_EQ(entries[3].row, 6);
    EXPECT_EQ(entries[3].column, 3);
    EXPECT_TRUE(entries[3].text.empty());
}

TEST(StoredFormReader, AnEntryPutBackIsReadAgainOnce)
{
    const Bytes item = Item({0x80, 0, 1, 'x', 0x81, 0, 1, 'y', 0xFF});
    cStoredFormReader reader;
    reader.Start(item);
    StoredFormEntry entry;
    ASSERT_TRUE(reader.Next(entry));
    ASSERT_TRUE(reader.Next(entry));
    EXPECT_EQ(entry.text, "y");
    // The second call must change nothing: if it stepped back further, "x" would come next instead
    // of "y".
    reader.PutBack();
    reader.PutBack();
    ASSERT_TRUE(reader.Next(entry));
    EXPECT_EQ(entry.text, "y");
    EXPECT_FALSE(reader.Next(entry));
    EXPECT_FALSE(reader.Next(entry));
}

// Lengths are signed, so 0x90 is -112 and 0xF0 is -16. The last case has its full 18 bytes, which
// leaves the negative length as the one reason to stop.
TEST(StoredFormReader, DamagedItemsEndWhereTheirBytesEnd)
{
    const struct {
        const char* what;
        Bytes item;
        size_t entries;
    } cases[] = {
        {"shorter than its header", Bytes(10, 0x80), 0},
        {"no end byte", Item({0x80, 0, 1, 'x'}), 1},
        {"a text longer than the item", Item({0x80, 0, 9, 'x'}), 0},
        {"a negative length", Item({0x80, 0, 0x90, 'x', 0xFF}), 0},
        {"a label cut in its head", Item({0, 0, 0, 0, 1, 1, 0}), 0},
        {"a line of a field cut short", Item({0x10, 0, 1, 2, 3, 4, 0, 0}), 0},
        {"a field line of negative length", Item(Joined({{0x10, 0, 1, 0xF0, 3, 4}, Bytes(12, 0), {0xFF}})), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntriesOf(c.item).size(), c.entries) << c.what;
}

}  // namespace
