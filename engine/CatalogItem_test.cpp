/*
 * Checks catalog items against a real database, so that each store and read passes through the
 * engine and not only through the class. TextItem stands in for the derived items: its body is a
 * list of strings or a run of raw bytes, and it records what ReadBody and OnBodyRead deliver, so
 * both ends of a round trip can be compared. Bodies that the normal write path would not produce
 * are planted as raw bytes and then read back. Besides statuses and exceptions, the tests look at
 * the entry itself, above all its open handle and its bytes after a refused or failed call.
 */
#include "engine/CatalogItem.h"

#include "core/Constants.h"
#include "core/PersistentValues.h"
#include "core/StreamTesting.h"
#include "engine/CatalogStreamContext.h"
#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/PersistentBlock.h"
#include "engine/SavedLayout.h"
#include "engine/SessionTestFixture.h"
#include "engine/StringList.h"
#include "engine/TransferStream.h"
#include "platform/ksdbeng/Engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using enginetest::Golden;
using enginetest::SessionTest;
using enginetest::TextsOf;
using streamtesting::Joined;
using Bytes = std::vector<uint8_t>;
using Strings = std::vector<std::string>;

// An item of any kind whose body is the strings it holds, or bytes given
// as they are; it keeps what it reads.
class TextItem : public cCatalogItem {
public:
    TextItem(cEngineSession& session, uint16_t kind) : cCatalogItem(session, kind) {}

    void WriteBody(cCatalogStreamContext& context) override
    {
        if (raw) {
            // Raw bytes go out without the base's end byte, so that a test can store a body that
            // lacks one.
            context.Write(raw->data(), uint32_t(raw->size()));
            return;
        }
        for (const std::string& text : texts) {
            const cPersistentString value(text.c_str());
            context.WriteObject(&value, cObjectBody::Written, cObjectNumbering::Registered);
        }
        // The end byte must follow the last string, hence the base call comes after the loop.
        cCatalogItem::WriteBody(context);
    }

    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override
    {
        // The id is recorded whatever the class, so an empty `ids` proves that no object was
        // handed over. The object is only looked at, not taken, and ReadBodyFrom stays its owner.
        ids.push_back(classId);
        if (const auto* text = dynamic_cast<const cPersistentString*>(object.get()))
            read.push_back(text->Bytes());
    }

    void OnBodyRead() override { ++bodiesRead; }

    Strings texts;
    // When set, it replaces `texts` as the body, even if it is empty.
    std::optional<Bytes> raw;
    std::vector<uint16_t> ids;
    Strings read;
    // Goes up once per body that delivered an object, however many objects it held.
    int bodiesRead = 0;
};

// GoogleTest runs SetUp before each test, so each one starts from a newly created database and can
// count or list entries without regard to the others.
class CatalogItems : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("catalog.kdb", {{"Name", eng::fieldtype::kText}});
    }

    void StoreRaw(uint16_t kind, const char* name, const Bytes& body)
    {
        TextItem item(*session, kind);
        item.raw = body;
        // Replace is 1 so that the cases of a loop can reuse one name. A failed ASSERT ends only
        // this helper, not the test that called it.
        ASSERT_EQ(item.WriteToCatalog(name, 1, 0), 0);
    }

    // The body the engine keeps for the entry.
    Bytes StoredBody(uint16_t kind, const char* name)
    {
        // The engine is asked directly, not through ReadFromCatalog, so the stored bytes are seen
        // as they are, before any object is made from them.
        cTransferStream stream(*session);
        eng::CatalogEntry entry;
        EXPECT_EQ(eng::EngFindCatalogEntry(session->GetSessionNumber(), name, kind, 0, 0, 0, &entry,
                                           &stream.GetTransferBlock()),
                  0);
        EXPECT_EQ(stream.ReadCatalogBody(0, 0, false), 0);
        return Bytes(stream.Bytes().begin(), stream.Bytes().end());
    }
};

TEST_F(CatalogItems, TheEntryIsTheGoldenFiftyFiveBytes)
{
    cSavedLayout layout(*session);
    layout.SetLayout(std::make_unique<cPersistentRect>(16, 32, 48, 64));
    // The last argument keeps the entry open, which the check for a nonzero handle below depends
    // on.
    ASSERT_EQ(layout.WriteToCatalog("Main form", 1, 1), 0);
    EXPECT_EQ(StoredBody(eng::catalogkind::kFormLayout, "Main form"), Golden("body-layout.bin"));

    // What the engine assigns is there; the rest is the program's.
    eng::CatalogEntry entry = layout.GetEntry();
    EXPECT_NE(entry.EntryId(), 0);
    EXPECT_NE(entry.StoredPosition(), 0u);
    EXPECT_NE(entry.OpenHandle(), 0);
    EXPECT_EQ(layout.IsStored(), 1);
    // The engine's own values are zeroed so that the remaining bytes can be compared with a fixed
    // file. This is done in a copy: the layout keeps its handle and closes the entry in its
    // destructor.
    entry.SetEntryId(0);
    entry.SetStoredPosition(0);
    entry.SetOpenHandle(0);
    EXPECT_EQ(Bytes(entry.Bytes(), entry.Bytes() + eng::CatalogEntry::kSize), Golden("entry-layout.bin"));
}

TEST_F(CatalogItems, BodiesOfEveryKindGoThroughTheEngineInChunks)
{
    // Kinds of other subsystems' items, with bodies of one to three chunks.
    const uint16_t kinds[] = {eng::catalogkind::kMailingLabel, eng::catalogkind::kFreeFormReport,
                              eng::catalogkind::kColumnarReport, eng::catalogkind::kAssistantScript, 32};
    // The second body holds 40000 + 30000 = 70000 characters, more than 16 bits can count (65535),
    // although each string alone stays below that.
    const Strings bodies[] = {{"short"}, {std::string(40000, 'a'), std::string(30000, 'b')}};
    for (const uint16_t kind : kinds) {
        for (size_t i = 0; i < std::size(bodies); ++i) {
            const std::string name = "item " + std::to_string(i);
            TextItem written(*session, kind);
            written.texts = bodies[i];
            ASSERT_EQ(written.WriteToCatalog(name.c_str(), 1, 0), 0) << kind;
            TextItem read(*session, kind);
            ASSERT_EQ(read.ReadFromCatalog(name.c_str(), 0, eng::findmode::kPlain), 0) << kind;
            EXPECT_EQ(read.read, bodies[i]) << kind;
            // One id is expected per string, so the second body gives two.
            EXPECT_EQ(read.ids, std::vector<uint16_t>(bodies[i].size(), kStreamIdString));
            // Still 1 for the body of two strings: OnBodyRead follows the whole body, not each
            // object.
            EXPECT_EQ(read.bodiesRead, 1);
            EXPECT_EQ(read.GetName(), name);
            // Kinds 20 to 24 keep the size of their body in the entry.
            const bool sized = kind >= eng::catalogkind::kFirstSized && kind <= eng::catalogkind::kLastSized;
            // The written item is examined because it is the store that sets the size. Kind 32
            // lies outside the range and must keep 0.
            EXPECT_EQ(written.GetEntry().BodySize() != 0, sized) << kind;
        }
    }
}

TEST_F(CatalogItems, ABodyWithoutObjectsRaisesNoObjectAndClosesTheEntry)
{
    // All three give a count of 0 by different ways. The first stops at once. In the second the
    // null reference is read and skipped, then the end byte stops the loop. In the third the
    // leading 0 ends the body, so the byte 0x0C after it is never looked at.
    const struct {
        const char* what;
        Bytes body;
    } cases[] = {
        {"only the end byte", {0x00}},
        {"a null reference", {0xFF, 0xFF, 0x00}},
        {"the end byte before a block", {0x00, 0x0C}},
    };
    for (const auto& c : cases) {
        StoreRaw(eng::catalogkind::kAssistantScript, "empty", c.body);
        TextItem item(*session, eng::catalogkind::kAssistantScript);
        try {
            // Holding the entry open is what gives the handle check below its force: the 0 there
            // shows that the entry was closed before the exception left.
            item.ReadFromCatalog("empty", 0, eng::findmode::kHoldOpen);
            // Reached only if no exception came; FAIL then ends the test.
            FAIL() << c.what;
        } catch (const cEngineError& error) {
            EXPECT_EQ(error.GetStatus(), eng::status::kNoObject) << c.what;
        }
        EXPECT_EQ(item.GetEntry().OpenHandle(), 0) << c.what;
        EXPECT_EQ(item.bodiesRead, 0);
    }
}

TEST_F(CatalogItems, DamagedBodiesRaiseTheStreamExceptionAndChangeNothing)
{
    // A complete string object without an end byte. The cases that begin with it show that an
    // object already read well is still withheld when the damage comes after it.
    const Bytes string = Joined({{0xF8, 0x2D, 0x01, 0x00, 0x80}, {0x01, 0x04, 0x00}, {'k', 'e', 'p', 't'}});
    const struct {
        const char* what;
        Bytes body;
    } cases[] = {
        {"no end byte", string},
        {"a one-byte class without a factory", Joined({string, {0x05, 0x00}})},
        {"a class of the general format that is not registered", {0x90, 0x01, 0x01, 0x00, 0x80, 0x00}},
        {"a reference without its object", {0xF8, 0x2D, 0x02, 0x00, 0x00, 0x00}},
        {"a block longer than the body", {0x0C, 0xFF, 0xFF, 0x01, 0x00}},
        {"a string cut short", Bytes(string.begin(), string.end() - 2)},
        {"nothing at all", {}},
    };
    for (const auto& c : cases) {
        StoreRaw(eng::catalogkind::kAssistantScript, "damaged", c.body);
        // Each case gets a new item, so that nothing recorded in an earlier case can hide or fake
        // a delivery.
        TextItem item(*session, eng::catalogkind::kAssistantScript);
        // ReadFromCatalog closes the entry and rethrows with a bare throw, so the exception
        // arrives with its own type.
        EXPECT_THROW(item.ReadFromCatalog("damaged", 0, eng::findmode::kHoldOpen), cStreamException) << c.what;
        // Nothing of a damaged body reaches the item, and the entry is closed.
        EXPECT_TRUE(item.ids.empty()) << c.what;
        EXPECT_EQ(item.bodiesRead, 0);
        EXPECT_EQ(item.GetEntry().OpenHandle(), 0);
    }
}

TEST_F(CatalogItems, ANameThatIsNotThereIsReturnedAndLeavesTheItem)
{
    TextItem item(*session, eng::catalogkind::kAssistantScript);
    // This status is not one of the fatal ones, so it comes back as a value.
    EXPECT_EQ(item.ReadFromCatalog("missing", 0, eng::findmode::kPlain), eng::status::kNoCatalogEntry);
    EXPECT_EQ(item.IsStored(), 0);
    // With a null name the entry number is the key, and nothing has been stored that could have
    // the number 7.
    EXPECT_EQ(item.ReadFromCatalog(nullptr, 7, eng::findmode::kPlain), eng::status::kNoCatalogEntry);
    EXPECT_EQ(cCatalogItem::FindEntry(*session, eng::catalogkind::kAssistantScript, "missing", eng::findmode::kPlain),
              eng::status::kNoCatalogEntry);
}

TEST_F(CatalogItems, NamesOfMoreThanThirtyOneCharactersAreRefused)
{
    // 31 characters and the terminator fill the 32 bytes of the name field exactly, so this is the
    // longest name that can be stored.
    const std::string longest(31, 'n');
    TextItem item(*session, eng::catalogkind::kAssistantScript);
    item.texts = {"body"};
    ASSERT_EQ(item.WriteToCatalog(longest.c_str(), 1, 0), 0);
    const eng::CatalogEntry stored = item.GetEntry();
    EXPECT_EQ(item.GetName(), longest);
    // Index 31 is the last byte of the field and must be left for the terminator.
    EXPECT_EQ(stored.Name()[31], 0);

    // One character more, 32 in all, is refused before the body is written; the comparison after
    // it covers the whole entry, not just the name.
    EXPECT_EQ(item.WriteToCatalog((longest + "n").c_str(), 1, 0), eng::status::kCatalogNameInvalid);
    EXPECT_EQ(std::memcmp(item.GetEntry().Bytes(), stored.Bytes(), eng::CatalogEntry::kSize), 0);
    EXPECT_EQ(cCatalogItem::FindEntry(*session, eng::catalogkind::kAssistantScript, (longest + "n").c_str(),
                                      eng::findmode::kPlain),
              eng::status::kNoCatalogEntry);
    // A name cut to 31 characters would be another item's.
    EXPECT_EQ(session->ListCatalogNames(eng::catalogkind::kAssistantScript, 0)->Count(), 1);
    EXPECT_EQ(item.SetName((longest + "n").c_str()), eng::status::kCatalogNameInvalid);
    EXPECT_EQ(item.GetName(), longest);
    // A short name after the longest one shows that none of the earlier characters remain behind
    // it.
    EXPECT_EQ(item.SetName("Short"), 0);
    EXPECT_EQ(item.GetName(), "Short");
}

TEST_F(CatalogItems, AFailedStoreLeavesTheEntryAsItWas)
{
    TextItem first(*session, eng::catalogkind::kAssistantScript);
    first.texts = {"one"};
    ASSERT_EQ(first.WriteToCatalog("taken", 1, 0), 0);
    TextItem second(*session, eng::catalogkind::kAssistantScript);
    second.texts = {"two"};
    ASSERT_EQ(second.WriteToCatalog("mine", 1, 0), 0);
    // WriteToCatalog puts the new name into the entry before it asks the engine to store it, so
    // equal bytes after the failure prove that the snapshot was put back.
    const eng::CatalogEntry before = second.GetEntry();
    // Replace 0 forbids overwriting, and the name belongs to the first item.
    EXPECT_EQ(second.WriteToCatalog("taken", 0, 0), eng::status::kCatalogNameExists);
    EXPECT_EQ(std::memcmp(second.GetEntry().Bytes(), before.Bytes(), eng::CatalogEntry::kSize), 0);
    TextItem read(*session, eng::catalogkind::kAssistantScript);
    ASSERT_EQ(read.ReadFromCatalog("taken", 0, eng::findmode::kPlain), 0);
    // The refused store must not have touched the other item's body either.
    EXPECT_EQ(read.read, Strings{"one"});
}

TEST_F(CatalogItems, EntriesAreFoundNamedListedAndDeleted)
{
    // The names are stored out of alphabetical order, so the list expected below cannot come from
    // the order of storing.
    for (const char* name : {"beta", "Alpha", "gamma"}) {
        TextItem item(*session, eng::catalogkind::kSort);
        item.texts = {name};
        ASSERT_EQ(item.WriteToCatalog(name, 1, 0), 0);
    }
    EXPECT_EQ(TextsOf(*session->ListCatalogNames(eng::catalogkind::kSort, 0)), (Strings{"Alpha", "beta", "gamma"}));
    const uint16_t beta = cCatalogItem::FindEntryId(*session, eng::catalogkind::kSort, "beta");
    const uint16_t gamma = cCatalogItem::FindEntryId(*session, eng::catalogkind::kSort, "gamma");
    EXPECT_NE(beta, 0);
    EXPECT_EQ(cCatalogItem::FindEntryId(*session, eng::catalogkind::kSort, "delta"), 0);
    // The ids are given in reverse and mixed with two that match no entry of this kind; the answer
    // comes in name order and leaves those two out.
    const uint16_t ids[] = {gamma, beta, 0, 1};
    EXPECT_EQ(TextsOf(*session->ListCatalogNamesOfIds(eng::catalogkind::kSort, ids)), (Strings{"beta", "gamma"}));
    // No ids name no entries (the engine would take an empty filter as all).
    EXPECT_EQ(session->ListCatalogNamesOfIds(eng::catalogkind::kSort, {})->Count(), 0);
    // Kinds of the older format are asked apart; this database has none.
    EXPECT_EQ(session->ListCatalogNames(eng::catalogkind::kStoredReports + 1, 0)->Count(), 0);

    // The old text makes it visible that a successful lookup replaces the string's content.
    cString name("stale");
    EXPECT_EQ(cCatalogItem::FindEntryName(*session, eng::catalogkind::kSort, beta, name), 0);
    EXPECT_EQ(name.Bytes(), "beta");
    // A null name with entry number 0 asks whether the kind has any entry at all.
    EXPECT_EQ(cCatalogItem::FindEntry(*session, eng::catalogkind::kSort, nullptr, eng::findmode::kPlain), 0);

    TextItem item(*session, eng::catalogkind::kSort);
    ASSERT_EQ(item.ReadFromCatalog(nullptr, gamma, eng::findmode::kPlain), 0);
    EXPECT_EQ(item.read, Strings{"gamma"});
    // The item was found by number, so this deletion relies on the lookup having filled the name
    // into the entry.
    EXPECT_EQ(item.DeleteOwnEntry(), 0);
    EXPECT_EQ(cCatalogItem::DeleteEntry(*session, eng::catalogkind::kSort, "beta"), 0);
    // Deleting a second time returns a status and does not throw.
    EXPECT_EQ(cCatalogItem::DeleteEntry(*session, eng::catalogkind::kSort, "beta"), eng::status::kNoCatalogEntry);
    EXPECT_EQ(TextsOf(*session->ListCatalogNames(eng::catalogkind::kSort, 0)), Strings{"Alpha"});
}

TEST_F(CatalogItems, ResetKeepsTheKindAndCopiesTakeAllButTheBodySize)
{
    TextItem item(*session, eng::catalogkind::kFreeFormReport);
    item.texts = {"report"};
    ASSERT_EQ(item.WriteToCatalog("Report", 1, 1), 0);
    // Without this check the handle test after Reset could pass on an entry that was never open.
    EXPECT_NE(item.GetEntry().OpenHandle(), 0);

    // The copy starts with another kind, so that taking over the kind shows.
    TextItem copy(*session, eng::catalogkind::kAssistantScript);
    // 77 is only a mark: it survives the copy because CopyEntry puts the size back after assigning
    // the entry.
    copy.GetEntry().SetBodySize(77);
    copy.CopyEntry(item);
    EXPECT_EQ(copy.GetKind(), eng::catalogkind::kFreeFormReport);
    EXPECT_EQ(copy.GetName(), "Report");
    EXPECT_EQ(copy.GetEntry().StoredPosition(), item.GetEntry().StoredPosition());
    EXPECT_EQ(copy.GetEntry().OpenHandle(), item.GetEntry().OpenHandle());
    EXPECT_EQ(copy.GetEntry().BodySize(), 77);

    // Reset deletes nothing from the catalog; IsStored answers 0 because the position in the
    // item's own entry was cleared.
    item.Reset();
    EXPECT_EQ(item.GetKind(), eng::catalogkind::kFreeFormReport);
    EXPECT_EQ(item.GetName(), "");
    EXPECT_EQ(item.IsStored(), 0);
    EXPECT_EQ(item.GetEntry().OpenHandle(), 0);
}

}  // namespace
