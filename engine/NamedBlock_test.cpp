/*
 * Checks the entry tables from two sides: through the calls that read and write an entry, and
 * through the raw bytes the database holds afterwards. StoreRaw plants a block byte by byte,
 * WriteEntry and ReadEntry go through the entry calls, and Stored fetches the whole block again.
 * Each helper makes its own cNamedBlock, so nothing passes from one step to the next except what
 * was written to the database. Helpers that write read the block first, because a write relies on
 * what that read leaves in the object.
 */
#include "engine/NamedBlock.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "platform/ksutil/LittleEndian.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using enginetest::Golden;
using enginetest::SessionTest;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t kSettingsBlock = 30;

class NamedBlocks : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("blocks.kdb");
    }

    // Stores the bytes as the block, as another program might have left it.
    void StoreRaw(const Bytes& bytes, uint16_t id = kSettingsBlock)
    {
        cNamedBlock block(id, *session);
        // The contents read are replaced below; the read is here for the selector and the
        // reference that the write goes with. A block never written just leaves the zero contents,
        // so its status does not matter.
        block.Read(0);
        // The resize has to come before the copy, which needs as many bytes as it is given. Empty
        // input leaves an empty block.
        block.Resize(uint32_t(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), block.Contents().begin());
        block.Write();
    }

    Bytes Stored(uint16_t id = kSettingsBlock)
    {
        cNamedBlock block(id, *session);
        block.Read(0);
        return Bytes(block.Contents().begin(), block.Contents().end());
    }

    // Writes the key's entry with a word at byte 24.
    void WriteEntry(const std::string& key, uint16_t word)
    {
        cNamedBlock block(kSettingsBlock, *session);
        // The entry has at least 64 bytes, so a word at byte 24 fits. It stays clear of the key as
        // long as the key has at most 21 characters: bytes 2 to 22, with the terminator at 23. For
        // a key already in the table this is the stored entry, with the spelling it was first
        // written under.
        Bytes entry = ReadNamedBlockEntry(key, 1, block);
        PutWordAt(entry.data(), 24, word);
        WriteNamedBlockEntry(entry, block);
    }

    Bytes ReadEntry(const std::string& key)
    {
        cNamedBlock block(kSettingsBlock, *session);
        return ReadNamedBlockEntry(key, 0, block);
    }
};

// The terminator comes from the zero fill, so the key may have at most size - 3 characters. The
// stamp stays 0, as in an entry that was not found.
Bytes EntryWithKey(const std::string& key, size_t size = 64)
{
    Bytes entry(size, 0);
    std::memcpy(entry.data() + 2, key.data(), key.size());
    return entry;
}

TEST_F(NamedBlocks, ABlockWithoutATableGivesAZeroedEntryWithTheKey)
{
    cNamedBlock block(kSettingsBlock, *session);
    EXPECT_EQ(block.Size(), 4096u);
    EXPECT_EQ(ReadNamedBlockEntry("Ada", 0, block), EntryWithKey("Ada"));
    // A block never written leaves the contents as they were.
    EXPECT_EQ(block.Size(), 4096u);
}

TEST_F(NamedBlocks, EntriesAreWrittenAndStampedAsTheGoldenTable)
{
    WriteEntry("ada", 5);
    WriteEntry("Bob", 7);
    // Compared whole, so header, stamps and reserved bytes count too. The counter starts at 1 in a
    // new table, which makes the stamps 2 for ada and 3 for Bob.
    EXPECT_EQ(Stored(), Golden("named-block.bin"));
    EXPECT_EQ(WordAt(ReadEntry("ADA").data(), 24), 5);
    EXPECT_EQ(WordAt(ReadEntry("bob").data(), 24), 7);
}

TEST_F(NamedBlocks, AnExistingKeyIsReplacedInPlace)
{
    WriteEntry("ada", 5);
    WriteEntry("Bob", 7);
    WriteEntry("ADA", 9);
    const Bytes table = Stored();
    EXPECT_EQ(WordAt(table.data(), entrytable::kCount), 2);
    EXPECT_EQ(table.size(), 16u + 2 * 64);
    const uint8_t* first = table.data() + 16;
    // The entry read under ADA was the one stored under ada, key and all.
    EXPECT_STREQ(reinterpret_cast<const char*>(first + 2), "ada");
    EXPECT_EQ(WordAt(first, 24), 9);
    // Three writes after a counter of 1 give the stamps 2, 3 and 4; the replaced entry takes the
    // newest and gives up its 2.
    EXPECT_EQ(WordAt(first, 0), 4);
}

TEST_F(NamedBlocks, KeysAreComparedWithoutCaseForTheLettersAToZOnly)
{
    const struct {
        const char* written;
        const char* asked;
        bool same;
    } cases[] = {
        {"ada", "ADA", true},
        {"Ada Lovelace", "aDA lOVELACE", true},
        {"Ada", "Ada ", false},
        {"\xE9t\xE9", "\xC9T\xC9", false},  // accented letters keep their case
        {"", "", true},
    };
    for (const auto& c : cases) {
        // An empty block is too short for a header and so holds no table; without this, a key
        // written by an earlier case could still be found.
        StoreRaw({});
        WriteEntry(c.written, 3);
        // A key that is found brings back the 3; one that is not gives a zeroed entry and so 0. In
        // the accented case 0xE9 and 0xC9 differ by 0x20, just as a and A do, yet must not match.
        EXPECT_EQ(WordAt(ReadEntry(c.asked).data(), 24), c.same ? 3 : 0) << c.written << " / " << c.asked;
    }
}

TEST_F(NamedBlocks, StampsAreCompressedWhenTheUseCounterWraps)
{
    // A table whose counter is about to wrap, with stamps of two entries.
    Bytes table(16 + 2 * 64, 0);
    // One step below the largest 16-bit value: the first write still gets 0xFFFF, and only the
    // second one wraps.
    PutWordAt(table.data(), entrytable::kUseCounter, 0xFFFE);
    PutWordAt(table.data(), entrytable::kCount, 2);
    PutWordAt(table.data(), entrytable::kEntrySize, 64);
    PutWordAt(table.data(), 16, 0xFFFE);
    std::memcpy(table.data() + 16 + 2, "old", 3);
    PutWordAt(table.data(), 16 + 64, 0x1000);
    std::memcpy(table.data() + 16 + 64 + 2, "older", 5);
    StoreRaw(table);

    WriteEntry("new", 1);
    Bytes stored = Stored();
    EXPECT_EQ(WordAt(stored.data(), entrytable::kUseCounter), 0xFFFF);
    EXPECT_EQ(WordAt(stored.data(), 16 + 128), 0xFFFF);

    WriteEntry("newer", 1);
    stored = Stored();
    // The largest stamp after the division is 0xFFFF / 4 + 1 = 0x4000, so going on from 0x4001
    // keeps the new entry the most recent.
    EXPECT_EQ(WordAt(stored.data(), entrytable::kUseCounter), 0x4001);
    // 0xFFFE / 4 is 0x3FFF, which gives 0x4000. The entry stamped 0xFFFF ends on the same value,
    // so neighbouring stamps can become equal, while 0x1000 becomes 0x401 and stays older.
    EXPECT_EQ(WordAt(stored.data(), 16), 0xFFFE / 4 + 1);
    EXPECT_EQ(WordAt(stored.data(), 16 + 64), 0x1000 / 4 + 1);
    EXPECT_EQ(WordAt(stored.data(), 16 + 128), 0xFFFF / 4 + 1);
    EXPECT_EQ(WordAt(stored.data(), 16 + 192), 0x4001);
}

TEST_F(NamedBlocks, AFullTableMakesRoomByDroppingTheEntryUsedLongestAgo)
{
    // With the limit of 61440 bytes this is 61424 / 64 = 959 entries. They take 61392 bytes, and
    // one more would need 61456.
    const size_t fits = (eng::kMaxNamedBlockSize - 16) / 64;
    Bytes table(16 + fits * 64, 0);
    // The counter, 969, lies above the largest stamp, 958 + 5 = 963, so the next write is the
    // newest without a wrap.
    PutWordAt(table.data(), entrytable::kUseCounter, uint16_t(fits + 10));
    PutWordAt(table.data(), entrytable::kCount, uint16_t(fits));
    PutWordAt(table.data(), entrytable::kEntrySize, 64);
    for (size_t i = 0; i < fits; ++i) {
        uint8_t* entry = table.data() + 16 + i * 64;
        // Entry 3 was used longest ago.
        PutWordAt(entry, 0, uint16_t(i == 3 ? 1 : i + 5));
        const std::string key = "user" + std::to_string(i);
        std::memcpy(entry + 2, key.data(), key.size());
    }
    StoreRaw(table);

    WriteEntry("newcomer", 1);
    const Bytes stored = Stored();
    EXPECT_EQ(stored.size(), table.size());
    EXPECT_EQ(WordAt(stored.data(), entrytable::kCount), fits);
    EXPECT_EQ(WordAt(ReadEntry("newcomer").data(), 24), 1);
    // Stamp 0 means a zeroed entry, so user3 is gone; any entry of this table has a stamp of at
    // least 1.
    EXPECT_EQ(WordAt(ReadEntry("user3").data(), 0), 0);
    // The last entry took the freed slot.
    EXPECT_STREQ(reinterpret_cast<const char*>(stored.data() + 16 + 3 * 64 + 2), ("user" + std::to_string(fits - 1)).c_str());
}

TEST_F(NamedBlocks, DamagedTablesAreReadOnlyAsFarAsTheirBytesGo)
{
    // The bytes after the header stay zero, so the entries that do fit have empty keys and cannot
    // match the key asked for. The size check keeps the header words inside the vector.
    const auto header = [](uint16_t count, uint16_t size, size_t total) {
        Bytes table(total, 0);
        if (total >= 6) {
            PutWordAt(table.data(), entrytable::kUseCounter, 1);
            PutWordAt(table.data(), entrytable::kCount, count);
            PutWordAt(table.data(), entrytable::kEntrySize, size);
        }
        return table;
    };
    Bytes unterminated = header(1, 32, 16 + 32);
    // Bytes 18 to 47 are bytes 2 to 31 of the only entry, and the block ends there. A comparison
    // that waited for a terminator would run out of the block.
    std::memset(unterminated.data() + 18, 'k', 30);  // a key that fills its entry
    const struct {
        const char* what;
        Bytes table;
    } cases[] = {
        {"shorter than a header", Bytes(5, 0xFF)},
        {"more entries than bytes", header(900, 64, 16 + 64)},
        {"entry size 0", header(3, 0, 200)},
        {"entry size too small for a key", header(3, 2, 200)},
        {"a key without its terminator", unterminated},
    };
    for (const auto& c : cases) {
        StoreRaw(c.table);
        // The answer has 64 bytes even where the table's entries have 32, since a read never gives
        // less. The 30 letters of the unterminated key must not pass for the five asked for.
        EXPECT_EQ(ReadEntry("kkkkk"), EntryWithKey("kkkkk")) << c.what;
        // Writing repairs what it can: the table then holds the entry.
        WriteEntry("kkkkk", 4);
        EXPECT_EQ(WordAt(ReadEntry("kkkkk").data(), 24), 4) << c.what;
    }
}

TEST_F(NamedBlocks, KeysThatDoNotFitTheirEntryAreRefused)
{
    cNamedBlock block(kSettingsBlock, *session);
    // 61 characters fill an entry exactly: 2 bytes of stamp, 61 of key and 1 terminator make 64.
    // With 62 the terminator would be byte 65.
    EXPECT_NO_THROW(ReadNamedBlockEntry(std::string(61, 'k'), 0, block));
    try {
        ReadNamedBlockEntry(std::string(62, 'k'), 0, block);
        FAIL() << "a key of 62 characters fits no entry of 64 bytes";
    } catch (const cEngineError& error) {
        EXPECT_EQ(error.GetStatus(), eng::status::kNoMemory);
    }
    // An entry given with a key that runs to its end is refused as well.
    EXPECT_THROW(WriteNamedBlockEntry(Bytes(64, 'k'), block), cEngineError);
    // A block never written reads as the 4096 zero bytes it was constructed with; a stored table
    // would have another size and a counter that is not 0.
    EXPECT_EQ(Stored(), Bytes(4096, 0));  // nothing was written
}

}  // namespace
