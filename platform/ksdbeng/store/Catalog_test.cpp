/*
 * Runs the catalog calls against a real database made anew for each test. Store and Load drive the
 * chunked transfers through to the closing zero-length call, so the tests can deal in whole
 * bodies, and Names unpacks the name list. The tests cover numbering and replacement, refusals,
 * change flags between two sessions on one database, the item list kept per kind, and named blocks
 * up to their size limit.
 */
#include "platform/ksdbeng/values/EngineTestFixture.h"

namespace eng::test {
namespace {

// Not among the kinds with a saved-item list, unlike kRetrieve; the list test depends on that
// difference.
constexpr uint16_t kLayout = 20;
constexpr uint16_t kRetrieve = 8;

class Catalog : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
    }

    // Writes a body chunk by chunk the way the program's stream does, then
    // stores the entry.
    Status Store(CatalogEntry& entry, const std::string& body, uint16_t replace = 1)
    {
        TransferBlock block;
        block.totalSize = static_cast<uint32_t>(body.size());
        if (Status result = EngBeginWriteEntry(sn, entry.Kind(), block))
            return result;
        size_t at = 0;
        // Runs once more after the last byte, with length 0, which is what finishes the body. An
        // empty body sends that closing call alone.
        do {
            block.chunkLength = static_cast<uint32_t>(std::min<size_t>(block.chunkCapacity, body.size() - at));
            std::memcpy(block.chunkBuffer, body.data() + at, block.chunkLength);
            at += block.chunkLength;
            // Leaves out the closing call. The count adds up over all stores of a test, while
            // chunksRead restarts with each Load.
            chunksWritten += block.chunkLength != 0;
            if (Status result = EngWriteEntryChunk(sn, block))
                return result;
        } while (block.chunkLength);
        // For a catalog body `storedSize` is the length the engine received, so a lost chunk would
        // show up later in Load.
        return EngStoreCatalogEntry(sn, entry, block.storedSize, replace);
    }

    static CatalogEntry Entry(uint16_t kind, const char* name)
    {
        CatalogEntry entry;
        entry.SetKind(kind);
        std::strncpy(entry.Name(), name, CatalogEntry::kNameSize - 1);
        return entry;
    }

    // Finds the entry and reads its body to the end. `number` matters only when `name` is null,
    // and mode 0 leaves the entry unopened.
    Status Load(const char* name, uint16_t kind, uint16_t number, CatalogEntry& entry, std::string& body)
    {
        TransferBlock block;
        body.clear();
        if (Status result = EngFindCatalogEntry(sn, name, kind, 0, number, 0, &entry, &block))
            return result;
        size_t expected = block.totalSize;
        chunksRead = 0;
        // A failing call also ends the loop; the size comparison below then reports the missing
        // bytes.
        while (EngReadEntryChunk(sn, block) == 0 && block.chunkLength) {
            EXPECT_LE(block.chunkLength, kChunkCapacity);
            body.append(reinterpret_cast<const char*>(block.chunkBuffer), block.chunkLength);
            ++chunksRead;
        }
        EXPECT_EQ(body.size(), expected);
        return 0;
    }

    std::vector<std::string> Names(uint16_t kind, std::vector<uint16_t> filter = {})
    {
        Buffer names(256);
        for (size_t i = 0; i < filter.size(); ++i) {
            // Ids go in as little-endian words. The rest of the buffer is zero from its
            // construction, and that ends the list.
            names.Data()[2 * i] = uint8_t(filter[i]);
            names.Data()[2 * i + 1] = uint8_t(filter[i] >> 8);
        }
        uint16_t count = 0;
        EXPECT_EQ(EngListCatalogNames(sn, kind, 0, names, count), 0);
        std::vector<std::string> list;
        const char* at = reinterpret_cast<const char*>(names.Data());
        // Steps over each name and its terminator. The count decides where to stop, since the list
        // has no end mark of its own.
        for (uint16_t i = 0; i < count; ++i, at += std::strlen(at) + 1)
            list.emplace_back(at);
        return list;
    }

    SessionNumber sn = 0;
    int chunksWritten = 0;
    int chunksRead = 0;
};

TEST_F(Catalog, ABodyOfManyChunksComesBackWhole)
{
    std::string body;
    // Slightly more than five full chunks, so the sixth is a partial one.
    for (int i = 0; body.size() < 5 * kChunkCapacity + 123; ++i)
        body += "object " + std::to_string(i) + ";";
    CatalogEntry entry = Entry(kLayout, "Main form");
    ASSERT_EQ(Store(entry, body), 0);
    EXPECT_GE(chunksWritten, 6);
    EXPECT_EQ(entry.EntryId(), 1);
    EXPECT_NE(entry.StoredPosition(), 0u);
    EXPECT_EQ(entry.BodySize(), static_cast<uint16_t>(body.size()));
    // Closing and reopening makes the load below depend on what the database stored rather than on
    // state kept in the session.
    EXPECT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);

    CatalogEntry found;
    std::string read;
    ASSERT_EQ(Load("Main form", kLayout, 0, found, read), 0);
    EXPECT_EQ(read, body);
    EXPECT_EQ(chunksRead, 6);
    EXPECT_EQ(found.EntryId(), entry.EntryId());
    EXPECT_EQ(found.StoredPosition(), entry.StoredPosition());
    EXPECT_STREQ(found.Name(), "Main form");
    // With no name the entry number decides, and it must lead to the same body.
    ASSERT_EQ(Load(nullptr, kLayout, 1, found, read), 0);
    EXPECT_EQ(read, body);
}

TEST_F(Catalog, ReplacingKeepsTheNumberAndStampAndRefusalsLeaveTheOldBody)
{
    CatalogEntry first = Entry(kRetrieve, "Smiths");
    ASSERT_EQ(Store(first, "one"), 0);
    CatalogEntry other = Entry(kRetrieve, "Joneses");
    ASSERT_EQ(Store(other, "two"), 0);
    EXPECT_EQ(other.EntryId(), 2);

    CatalogEntry again = Entry(kRetrieve, "Smiths");
    // With `replace` 0 the existing name is refused; the body "three" must not turn up in the load
    // further down.
    EXPECT_EQ(Store(again, "three", 0), status::kCatalogNameExists);
    ASSERT_EQ(Store(again, "four"), 0);
    // Replacing updates the row in place, so neither id nor position moves on.
    EXPECT_EQ(again.EntryId(), first.EntryId());
    EXPECT_EQ(again.StoredPosition(), first.StoredPosition());
    CatalogEntry found;
    std::string body;
    ASSERT_EQ(Load("Smiths", kRetrieve, 0, found, body), 0);
    EXPECT_EQ(body, "four");

    CatalogEntry unnamed = Entry(kRetrieve, "");
    EXPECT_EQ(Store(unnamed, "x"), status::kCatalogNameInvalid);
    CatalogEntry overlong = Entry(kRetrieve, "");
    // Fills the field to its last byte, so there is no terminator to be found.
    std::memset(overlong.Name(), 'n', CatalogEntry::kNameSize);
    EXPECT_EQ(Store(overlong, "x"), status::kCatalogNameInvalid);
    CatalogEntry bodiless = Entry(kRetrieve, "No body");
    // The refused stores above left the one-byte body "x" pending, so here it is the size 0
    // against 1 that causes the refusal.
    EXPECT_EQ(EngStoreCatalogEntry(sn, bodiless, 0, 1), status::kCatalogItemRefused);
}

TEST_F(Catalog, LookupsThatFindNothingAndEntriesOfAKind)
{
    CatalogEntry found;
    std::string body;
    EXPECT_EQ(Load("Nothing", kLayout, 0, found, body), status::kNoCatalogEntry);
    // Neither name nor number asks for the first entry of the kind, which does not exist yet.
    EXPECT_EQ(EngFindCatalogEntry(sn, nullptr, 25, 0, 0, 0, &found, nullptr), status::kNoCatalogEntry);
    CatalogEntry script = Entry(25, "Monthly");
    ASSERT_EQ(Store(script, "run"), 0);
    EXPECT_EQ(EngFindCatalogEntry(sn, nullptr, 25, 0, 0, 0, &found, nullptr), 0);
    EXPECT_STREQ(found.Name(), "Monthly");
    // Names are compared byte by byte, so case matters.
    EXPECT_EQ(EngFindCatalogEntry(sn, "monthly", 25, 0, 0, 0, &found, nullptr), status::kNoCatalogEntry);
    EXPECT_EQ(EngFindCatalogEntry(sn, nullptr, 2000, 1, 0, 0, &found, nullptr), status::kNoCatalogEntry);
    ASSERT_EQ(EngDeleteCatalogEntry(sn, 25, "Monthly"), 0);
    EXPECT_EQ(EngDeleteCatalogEntry(sn, 25, "Monthly"), status::kNoCatalogEntry);
    EXPECT_EQ(EngFindCatalogEntry(sn, nullptr, 25, 0, 0, 0, &found, nullptr), status::kNoCatalogEntry);
}

TEST_F(Catalog, NamesAreListedAllOrByTheIdsAsked)
{
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
        CatalogEntry entry = Entry(25, name);
        ASSERT_EQ(Store(entry, "x"), 0);
    }
    EXPECT_EQ(Names(25), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // Asked for as 3, 1 but listed in entry id order.
    EXPECT_EQ(Names(25, {3, 1}), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_TRUE(Names(2001).empty());

    char block[110];
    std::fill(std::begin(block), std::end(block), '#');
    Buffer fixed = Buffer::Fixed(block, 12);
    // A zero first word means no filter. Left as '#', the bytes would be read as ids 0x2323 and
    // match nothing.
    std::memset(block, 0, 4);
    uint16_t count = 0;
    // The three names need 6 + 5 + 6 = 17 bytes with their terminators, more than the 12 offered.
    EXPECT_EQ(EngListCatalogNames(sn, 25, 0, fixed, count), status::kNoMemory);
    EXPECT_EQ(std::string(block + 12, 98), std::string(98, '#'));
}

TEST_F(Catalog, ADatabaseKeepsItsIdentityAcrossSessionsAndAnotherHasItsOwn)
{
    DatabaseIdentity mine{}, again{}, theirs{};
    ASSERT_EQ(EngGetDatabaseIdentity(sn, mine), 0);
    // A second session on the same database must see the same identity.
    SessionNumber same = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(same), 0);
    ASSERT_EQ(EngGetDatabaseIdentity(same, again), 0);
    EXPECT_EQ(mine, again);
    EXPECT_NE(mine, DatabaseIdentity{}) << "made at random, never left empty";
    ASSERT_EQ(EngGetDatabaseIdentity(CreateDatabase("other.kdb"), theirs), 0);
    EXPECT_NE(mine, theirs);
}

TEST_F(Catalog, TheChangeFlagTellsOfOtherSessionsStores)
{
    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    // Neither 0 nor 1, so the check also shows that the call sets the flag.
    uint8_t changed = 9;
    EXPECT_EQ(EngGetChangeFlag(sn, changed), 0);
    EXPECT_EQ(changed, 0);
    CatalogEntry entry = Entry(kLayout, "Form");
    ASSERT_EQ(Store(entry, "body"), 0);
    EXPECT_EQ(EngGetChangeFlag(sn, changed), 0);
    // The storing session marks its own change as seen; only the other one is told.
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(EngGetChangeFlag(other, changed), 0);
    EXPECT_EQ(changed, 1);
    // Asking does not clear the flag, so the second question gets the same answer.
    EXPECT_EQ(EngMustCheckLayout(other, changed), 0);
    EXPECT_EQ(changed, 1);
    CatalogEntry found;
    // A successful find marks the changes as seen, and mode 1 gives the entry an open handle.
    ASSERT_EQ(EngFindCatalogEntry(other, "Form", kLayout, 0, 0, 1, &found, nullptr), 0);
    EXPECT_NE(found.OpenHandle(), 0);
    EXPECT_EQ(EngGetChangeFlag(other, changed), 0);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(EngEndCatalogSearch(other, found), 0);
    EXPECT_EQ(found.OpenHandle(), 0);
}

TEST_F(Catalog, TheSavedItemListOfAKindFollowsStoresAndDeletes)
{
    CatalogEntry smiths = Entry(kRetrieve, "Smiths");
    smiths.SetDependencyFlags(0x05);
    ASSERT_EQ(Store(smiths, "a"), 0);
    CatalogEntry jones = Entry(kRetrieve, "Jones");
    ASSERT_EQ(Store(jones, "b"), 0);
    CatalogEntry layout = Entry(kLayout, "Not listed");
    ASSERT_EQ(Store(layout, "c"), 0);
    ASSERT_EQ(EngDeleteCatalogEntry(sn, kRetrieve, "Smiths"), 0);

    Buffer block(4096);
    uint32_t reference = 0;
    uint16_t value = 0;
    ASSERT_EQ(EngReadNamedBlock(sn, block, kRetrieve, 0, reference, value), 0);
    // One 8-byte header and one 44-byte entry: Smiths was removed and the layout never added.
    ASSERT_EQ(block.Size(), 8u + 44);
    EXPECT_EQ(block.Data()[6], 1);
    // The flags of Jones. A 5 here would mean that the entry of Smiths had not been fully removed.
    EXPECT_EQ(block.Data()[8 + 6], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(block.Data() + 8 + 11), "Jones");
    Buffer none(16);
    // A marker to show that reading a block that does not exist leaves the buffer's content alone.
    none.Data()[0] = 'k';
    ASSERT_EQ(EngReadNamedBlock(sn, none, kLayout, 0, reference, value), 0);
    EXPECT_EQ(none.Size(), 16u);
    EXPECT_EQ(none.Data()[0], 'k');
}

TEST_F(Catalog, ABoundedReadStopsWhenTheCallerSetsCapacityToZero)
{
    CatalogEntry entry = Entry(kLayout, "Big");
    ASSERT_EQ(Store(entry, std::string(3 * kChunkCapacity, 'b')), 0);
    TransferBlock block;
    CatalogEntry found;
    ASSERT_EQ(EngFindCatalogEntry(sn, "Big", kLayout, 0, 0, 0, &found, &block), 0);
    ASSERT_EQ(EngReadEntryChunk(sn, block), 0);
    EXPECT_EQ(block.chunkLength, kChunkCapacity);
    // Two chunks are still unread; the next call must end the transfer regardless, and the one
    // after it finds none.
    block.chunkCapacity = 0;
    ASSERT_EQ(EngReadEntryChunk(sn, block), 0);
    EXPECT_EQ(block.chunkLength, 0u);
    EXPECT_EQ(EngReadEntryChunk(sn, block), status::kFatal);
}

// The entry table of named block 30 grows entry by entry; the engine keeps
// whatever size the program writes and hands it back whole.
TEST_F(Catalog, ANamedBlockGrowsFromFourToSixtyKilobytesThroughTheBuffer)
{
    Buffer contents(4096);
    uint32_t reference = 0;
    uint16_t value = 0;
    ASSERT_EQ(EngReadNamedBlock(sn, contents, 30, 0, reference, value), 0);
    EXPECT_EQ(contents.Size(), 4096u);  // never written: left as it was
    for (size_t size : {size_t(4096), size_t(20000), kMaxNamedBlockSize}) {
        std::vector<uint8_t> data(size);
        // The size is part of the pattern, so bytes left over from a smaller round would differ:
        // the first byte is 0 for 4096 and 32 for 20000.
        for (size_t i = 0; i < size; ++i)
            data[i] = static_cast<uint8_t>(i * 7 + size);
        // Sets `reference` to 30, which the write below uses as the block's id.
        ASSERT_EQ(EngReadNamedBlock(sn, contents, 30, 1, reference, value), 0);
        ASSERT_EQ(EngWriteNamedBlock(sn, data, reference, 1), 0);
        // Starts at 4096 bytes each time, so larger blocks have to grow it.
        Buffer read(4096);
        ASSERT_EQ(EngReadNamedBlock(sn, read, 30, 0, reference, value), 0);
        ASSERT_EQ(read.Size(), size);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), read.Data())) << size;
    }
    std::vector<uint8_t> tooBig(kMaxNamedBlockSize + 1);
    EXPECT_EQ(EngWriteNamedBlock(sn, tooBig, reference, 1), status::kCannotWrite);
    char small[100];
    Buffer fixed = Buffer::Fixed(small, sizeof small);
    // The block now has the largest size allowed, and a 100-byte fixed buffer cannot be resized to
    // that.
    EXPECT_EQ(EngReadNamedBlock(sn, fixed, 30, 0, reference, value), status::kNoMemory);
}

}  // namespace
}  // namespace eng::test
