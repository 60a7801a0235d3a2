// Copying a design into a new database: the fields keep their ids (a gap
// left by a removed field too), their properties and searches; the
// catalog, the named blocks, the record options and the database's texts
// come along unless only the fields are asked for; the members only when
// asked; a target that has a design of its own is refused untouched.
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <cstring>

namespace eng::test {
namespace {

constexpr uint16_t kNamedBlock = 7001;

// Each test starts from a source database holding the fields Name and Price, with a gap between
// their ids, plus settings, two saved items, a named block and one record. The tests differ in the
// target they hand over and the flags they pass.
class DesignCopy : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        source = CreateDatabase("source.kdb");
        name = AddField(source, "Name");
        // Gone is made between the other two fields and removed again below, so Price keeps an id
        // that a copy numbering its fields afresh would not reproduce.
        const FieldId gone = AddField(source, "Gone");
        FieldFormat money;
        money.type = fieldtype::kMoney;
        money.decimals = 2;
        // The 0 fills a parameter that EngCopyStructure ignores; price receives the id of the
        // field it creates.
        ASSERT_EQ(EngCopyStructure(source, "Price", 0, money, price), 0);
        // In spite of its name this call removes the field.
        ASSERT_EQ(EngSetStructureWord(source, gone), 0);
        ASSERT_EQ(EngSetFieldPropertyC(source, name, 1), 0);
        // The length has to be given: built from the literal alone the string would end at the
        // first zero and hold only Small. Two words of five letters, each with its zero, make 12
        // bytes.
        const std::string values("Small\0Large\0", 12);
        ASSERT_EQ(EngSetFieldTexts(source, name, 2, values), 0);
        ASSERT_EQ(EngSetFieldAttribute(source, price, 5), 0);
        ASSERT_EQ(EngSetRecordOptions(source, 1, 1), 0);
        ASSERT_EQ(EngSetRecordOptionNumber(source, 417), 0);
        ASSERT_EQ(EngSetDatabaseTexts(source, "Stock", "kept by the store"), 0);
        StoreEntry(source, catalogkind::kFreeFormReport, "Prices", "report body");
        StoreEntry(source, catalogkind::kRetrieve, "Large ones", "spec body");
        const std::vector<uint8_t> block = {1, 2, 3};
        uint32_t reference = kNamedBlock;
        ASSERT_EQ(EngWriteNamedBlock(source, block, reference, 0), 0);
        // The record is there to be left behind; without it the count of 0 in the copy would prove
        // nothing.
        AddRecord(source, {{name, "Small"}});
    }

    // Saves a catalog entry in the order the engine takes it: announce the size, send the body,
    // end it with an empty chunk, then store the entry with the storedSize the same block brought
    // back. A failed ASSERT leaves this helper only, not the SetUp that called it.
    static void StoreEntry(SessionNumber sn, uint16_t kind, const char* entryName, const std::string& body)
    {
        TransferBlock block;
        block.totalSize = uint32_t(body.size());
        ASSERT_EQ(EngBeginWriteEntry(sn, kind, block), 0);
        block.chunkLength = uint32_t(body.size());
        // The whole body goes as one chunk, so it must fit chunkBuffer; "report body" takes 11
        // bytes.
        std::memcpy(block.chunkBuffer, body.data(), body.size());
        ASSERT_EQ(EngWriteEntryChunk(sn, block), 0);
        block.chunkLength = 0;
        ASSERT_EQ(EngWriteEntryChunk(sn, block), 0);
        CatalogEntry entry;
        entry.SetKind(kind);
        // Copying at most one byte less than the size leaves the last byte of the name as the
        // entry was made with it.
        std::strncpy(entry.Name(), entryName, CatalogEntry::kNameSize - 1);
        ASSERT_EQ(EngStoreCatalogEntry(sn, entry, block.storedSize, 1), 0);
    }

    // Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    static std::vector<std::string> Names(SessionNumber sn, uint16_t kind)
    {
        Buffer names(256);
        uint16_t count = 0;
        EXPECT_EQ(EngListCatalogNames(sn, kind, 0, names, count), 0);
        std::vector<std::string> list;
        const char* at = reinterpret_cast<const char*>(names.Data());
        // The names lie one after another, each ended by a zero: after "Prices" the next one
        // starts 7 bytes on. The count ends the walk, not the contents of the buffer.
        for (uint16_t i = 0; i < count; ++i, at += std::strlen(at) + 1)
            list.emplace_back(at);
        return list;
    }

    static std::string Body(SessionNumber sn, uint16_t kind, const char* entryName)
    {
        CatalogEntry entry;
        TransferBlock block;
        if (EngFindCatalogEntry(sn, entryName, kind, 0, 0, 0, &entry, &block) != 0)
            return "<none>";
        std::string body;
        while (EngReadEntryChunk(sn, block) == 0 && block.chunkLength)
            body.append(reinterpret_cast<const char*>(block.chunkBuffer), block.chunkLength);
        return body;
    }

    // Lists the phases in the order they were reported since Recorded() was last cleared, so a
    // test clears it just before the copy.
    std::vector<int> Phases() const
    {
        std::vector<int> phases;
        for (const Callback& call : Recorded())
            if (call.name == "copyDesignPhase") {
                // The phases belong to the source session, although the writing is done in the
                // target.
                EXPECT_EQ(call.sn, source);
                phases.push_back(call.value);
            }
        return phases;
    }

    SessionNumber source = 0;
    FieldId name = 0, price = 0;
};

TEST_F(DesignCopy, TheWholeDesignComesWithItsIdsAndNoRecords)
{
    const SessionNumber target = CreateDatabase("target.kdb");
    Recorded().clear();
    ASSERT_EQ(EngCopyDesign(source, target, false, false), 0);
    // The commit, 2, comes after 3 and 4 because the numbers are names and not an order; 5 is
    // missing as no members were asked for.
    EXPECT_EQ(Phases(), (std::vector<int>{0, 1, 3, 4, 2, -1}));

    uint16_t count = 0;
    ASSERT_EQ(EngCountFields(target, count), 0);
    EXPECT_EQ(count, 2);
    FieldId id = 0;
    ASSERT_EQ(EngFindFieldId(target, "Price", id), 0);
    EXPECT_EQ(id, price) << "the id after the removed field's stays";
    FieldFormat format;
    ASSERT_EQ(EngGetFieldFormat(target, price, format), 0);
    EXPECT_EQ(format.type, fieldtype::kMoney);
    EXPECT_EQ(format.decimals, 2);
    uint16_t word = 0;
    EXPECT_EQ(EngGetFieldAttribute(target, price, word), 0);
    EXPECT_EQ(word, 5);
    EXPECT_EQ(EngGetFieldPropertyC(target, name, word), 0);
    EXPECT_EQ(word, 1) << "the search choice";
    Buffer values(64);
    ASSERT_EQ(EngListFieldTexts(target, name, count, values), 0);
    EXPECT_EQ(count, 2);
    // This comparison stops at the first zero, so it sees only the first word; the count above
    // stands for the second.
    EXPECT_STREQ(reinterpret_cast<const char*>(values.Data()), "Small");

    uint16_t first = 0, second = 0;
    ASSERT_EQ(EngGetRecordOptions(target, first, second), 0);
    EXPECT_EQ(first + second, 2);
    uint32_t number = 0;
    ASSERT_EQ(EngGetRecordOptionNumber(target, number), 0);
    EXPECT_EQ(number, 417u);
    std::array<char, 40> title{}, note{};
    ASSERT_EQ(EngGetDatabaseTexts(target, title, note), 0);
    EXPECT_STREQ(title.data(), "Stock");

    EXPECT_EQ(Names(target, catalogkind::kFreeFormReport), std::vector<std::string>{"Prices"});
    EXPECT_EQ(Body(target, catalogkind::kFreeFormReport, "Prices"), "report body");
    EXPECT_EQ(Body(target, catalogkind::kRetrieve, "Large ones"), "spec body");
    Buffer block(16);
    uint32_t reference = 0;
    uint16_t read = 0;
    ASSERT_EQ(EngReadNamedBlock(target, block, kNamedBlock, 0, reference, read), 0);
    EXPECT_EQ(block.Data()[2], 3);

    // Starts at 9 so that the 0 expected below can come only from the call.
    uint32_t records = 9;
    ASSERT_EQ(EngCountAllRecords(target, records), 0);
    EXPECT_EQ(records, 0u);
    // The id is the one the source gave out; the add works because the copy made a record column
    // for that same id.
    AddRecord(target, {{name, "Large"}});
    EXPECT_EQ(Column(target, name), std::vector<std::string>{"Large"}) << "the copy takes records of its own";
}

TEST_F(DesignCopy, OnlyTheFieldsWhenAskedAndTheMembersOnlyWhenAsked)
{
    uint8_t offered = 9;
    ASSERT_EQ(EngQueryCopyOption(source, offered), 0);
    EXPECT_EQ(offered, 0) << "no members to take along";

    const SessionNumber target = CreateDatabase("fields.kdb");
    // Both flags are set: the catalog, named blocks and system records are skipped, while the
    // member tables are copied but have no rows here.
    ASSERT_EQ(EngCopyDesign(source, target, true, true), 0);
    uint16_t count = 0;
    ASSERT_EQ(EngCountFields(target, count), 0);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(Names(target, catalogkind::kFreeFormReport).empty());
    EXPECT_TRUE(Names(target, catalogkind::kRetrieve).empty());
    uint32_t number = 0;
    ASSERT_EQ(EngGetRecordOptionNumber(target, number), 0);
    EXPECT_EQ(number, 417u) << "the record options are the fields' own";
}

TEST_F(DesignCopy, ATargetWithADesignOfItsOwnIsRefusedAndKeepsIt)
{
    const SessionNumber target = CreateDatabase("target.kdb");
    // One field is enough to make the target count as having a design.
    const FieldId own = AddField(target, "Own", fieldtype::kNumber);
    Recorded().clear();
    EXPECT_EQ(EngCopyDesign(source, target, false, false), status::kFieldRefused);
    // The refusal comes before the start phase is reported, so not even 0 or -1 arrives.
    EXPECT_TRUE(Phases().empty());
    uint16_t count = 0;
    ASSERT_EQ(EngCountFields(target, count), 0);
    EXPECT_EQ(count, 1);
    uint16_t type = 0;
    EXPECT_EQ(EngGetFieldType(target, own, type), 0);
    EXPECT_EQ(type, fieldtype::kNumber);
    EXPECT_TRUE(Names(target, catalogkind::kFreeFormReport).empty());
    EXPECT_EQ(EngCopyDesign(source, source, false, false), status::kFieldRefused) << "never into itself";
}

}  // namespace
}  // namespace eng::test
