// The pending field store on a real engine: what the field questions
// answer while changes are pending, the name checks, the ordered apply, and
// an apply the engine refuses halfway leaving the structure as it was.
#include "structure/PendingFieldStore.h"

#include "engine/EngineError.h"
#include "engine/SessionTestFixture.h"
#include "structure/Constants.h"
#include "structure/StructureTesting.h"

namespace {

using enginetest::SessionTest;
using namespace structure;

// Each test gets a database with three fields and one record, and a store built over it. Questions
// to the store show pending values and questions to the session's database show committed ones, so
// a test can tell the two apart.
class PendingFieldStore : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        RegisterEngineExceptionTypes();
        session = CreateDatabase("store.kdb", {{"Name", eng::fieldtype::kText}, {"Price", eng::fieldtype::kMoney},
                                               {"Born", eng::fieldtype::kDate}});
        AddRecord(*session, {"Ada", "12.50", "12/10/1815"});
        // The store reads the fields when it is built, so the database must already have them.
        store = std::make_unique<cPendingFieldStore>(*session);
    }
    void TearDown() override
    {
        store.reset();
        SessionTest::TearDown();
    }

    std::vector<std::string> EngineNames() { return structuretest::EngineFieldNames(*session->GetDatabase()); }
    // The field's text in the database's first record.
    std::string FirstRecordText(eng::FieldId field)
    {
        // Reads the value from the engine, not the store. The checks are EXPECT because ASSERT
        // can't be used in a function that returns a value. The buffer starts zeroed, so it reads
        // as empty text if nothing is written to it.
        const eng::SessionNumber sn = session->GetSessionNumber();
        eng::SetHandle set = 0;
        eng::RecordHandle record = 0;
        EXPECT_EQ(eng::EngNewFullResultSet(sn, set), 0);
        EXPECT_EQ(eng::EngFetchNext(sn, set, record), 0);
        std::array<char, 256> text{};
        eng::EngGetFieldText(sn, record, field, text);
        eng::EngFreeRecord(sn, record);
        eng::EngFreeResultSet(sn, set);
        return text.data();
    }
    // Looks up the committed name, so a staged or pending rename doesn't affect it. After an Apply
    // the same name may give another field's id.
    eng::FieldId EngineField(const char* name) { return session->GetDatabase()->FindFieldByName(name); }
    static eng::FieldFormat TypeBlock(uint16_t type)
    {
        eng::FieldFormat block;
        block.type = type;
        return block;
    }

    std::unique_ptr<cPendingFieldStore> store;
};

TEST_F(PendingFieldStore, FieldQuestionsAnswerThePendingNamesAndTypes)
{
    const eng::FieldId name = EngineField("Name");
    store->StageName(name, "Who");
    EXPECT_EQ(store->GetFieldNameString(name), "Name") << "a staged name is not pending yet";
    store->StageType(name, eng::fieldtype::kNumber);
    // Text has no number bit, so turning to a number type resets the decimals to none, which is
    // -1.
    EXPECT_EQ(store->StagedTypeBlock(name).decimals, -1);
    store->CommitStaged();
    // A new field is pending at once, without staging. It follows the three engine fields, hence
    // index 3 and a count of 4.
    store->AddPendingField(kFirstNewFieldId, "Note", TypeBlock(eng::fieldtype::kText), 0);
    EXPECT_EQ(store->GetFieldNameString(name), "Who");
    EXPECT_EQ(store->GetFieldType(name), eng::fieldtype::kNumber);
    EXPECT_EQ(store->GetFieldIdAt(3), kFirstNewFieldId);
    EXPECT_EQ(store->PendingCount(), 4);
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"Name", "Price", "Born"}));

    store->MarkDeleted(EngineField("Price"));
    // With Price marked, the four entries count 3. The discard unmarks Price and drops Note, which
    // gives 3 again, so the lookups by the new id are what show that Note is gone.
    store->DiscardFieldChanges();
    EXPECT_EQ(store->PendingCount(), 3);
    EXPECT_EQ(store->FindEntry(kFirstNewFieldId), nullptr);
    EXPECT_THROW(store->GetFieldType(kFirstNewFieldId), cException);
}

TEST_F(PendingFieldStore, NamesAreCleanedAndRefusedWithTheMessageThatSaysWhy)
{
    const eng::FieldId price = EngineField("Price");
    // Makes "Born" free in the pending definition while the engine still has it.
    store->StageName(EngineField("Born"), "Birthday");
    store->CommitStaged();
    const struct {
        const char* typed;
        eng::FieldId field;
        uint16_t message;
    } cases[] = {
        {"   ", 0, msg::kNameEmpty},
        {" name ", 0, msg::kNameInUse},
        {"PRICE", price, 0},            // the field keeps its own name
        {"price", 0, msg::kNameInUse},
        {"Born", 0, 0},                 // given up by a pending rename
        {"Tab\tin it", 0, msg::kNameRefused},
        {"Street   and  number", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleaning comes first: three blanks become an empty name, and " name " becomes "name",
        // which equals Name because case is ignored. Field 0 exempts no entry, while passing price
        // lets that field match itself.
        EXPECT_EQ(store->RefuseName(c.field, cPendingFieldStore::CleanName(c.typed)), c.message);
    }
    EXPECT_EQ(store->RefuseName(0, cString(std::string(kNameEditLimit + 2, 'x'))), msg::kNameRefused);
    EXPECT_EQ(cPendingFieldStore::CleanName("  Street   and  number "), "Street and number");
}

TEST_F(PendingFieldStore, ApplyRemovesRenamesRetypesAndAddsAndTheRecordsKeepTheirValues)
{
    const eng::FieldId name = EngineField("Name");
    const eng::FieldId price = EngineField("Price");
    // A swap of names needs the placeholder pass.
    store->StageName(name, "Born");
    store->StageName(EngineField("Born"), "Name");
    store->StageType(price, eng::fieldtype::kText);
    store->CommitStaged();
    // The name is still taken by the old Price here. That works because the rename to Cost is
    // pending before Apply, and Apply renames before it makes new fields.
    store->AddPendingField(kFirstNewFieldId, "Price", TypeBlock(eng::fieldtype::kYesNo), 0);
    store->AddPendingField(kFirstNewFieldId + 1, "Dropped", TypeBlock(eng::fieldtype::kText), 0);
    // A new entry marked deleted has no engine field to remove and is not made either, so
    // "Dropped" is missing from the names below.
    store->MarkDeleted(kFirstNewFieldId + 1);
    store->StageName(price, "Cost");
    store->CommitStaged();
    ASSERT_TRUE(store->HasChanges());

    EXPECT_TRUE(store->Apply());
    EXPECT_FALSE(store->HasChanges());
    // Renaming keeps each field's place: Name became Born, Price became Cost, Born became Name,
    // and the new Price comes last.
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"Born", "Cost", "Name", "Price"}));
    EXPECT_EQ(store->FindEntry(kFirstNewFieldId), nullptr) << "the new field took the engine's id";
    EXPECT_EQ(session->GetDatabase()->GetFieldType(price), eng::fieldtype::kText);
    // Values stay with the field id, not the name: "Ada" is now under Born, and the date under
    // Name.
    EXPECT_EQ(FirstRecordText(name), "Ada");
    EXPECT_EQ(FirstRecordText(EngineField("Name")), "12/10/1815");
    EXPECT_NE(FirstRecordText(price).find("12.5"), std::string::npos) << "the money value kept as text";
}

TEST_F(PendingFieldStore, TwoFieldsMaySwapTheirNames)
{
    store->StageName(EngineField("Name"), "Price");
    store->StageName(EngineField("Price"), "Name");
    store->CommitStaged();
    store->Apply();
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"Price", "Name", "Born"}));
    EXPECT_FALSE(store->HasChanges());
}

TEST_F(PendingFieldStore, AnApplyTheEngineRefusesHalfwayLeavesTheStructureAsItWas)
{
    // Step 1 removes Born, step 2 renames Name to Note, step 3 makes a field
    // whose name the engine refuses.
    store->MarkDeleted(EngineField("Born"));
    store->StageName(EngineField("Name"), "Note");
    store->CommitStaged();
    // The entry is added without the check RefuseName makes, so the control character is refused
    // only when Apply makes the field, after the removal and the rename have run inside the
    // transaction.
    store->AddPendingField(kFirstNewFieldId, "Bad\x01name", TypeBlock(eng::fieldtype::kText), 0);
    EXPECT_THROW(store->Apply(), cException);

    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"Name", "Price", "Born"}));
    EXPECT_TRUE(store->HasChanges()) << "the pending definition stays for the user to mend";
    // The entry keeps its new id, since ids are taken over only after a successful commit.
    ASSERT_NE(store->FindEntry(kFirstNewFieldId), nullptr);
    // Closing and reopening the database shows that the undo holds in the stored file too.
    session.reset();
    session = OpenDatabase("store.kdb");
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"Name", "Price", "Born"}));
}

}  // namespace

namespace {

TEST(ProgramOrder, TheStatementNumberFollowsTheOptionalMarks)
{
    const struct {
        const char* program;
        uint16_t number;
    } cases[] = {
        {"#12 Price * 2", 12}, {"<#12 Price", 12}, {">12", 12}, {"12", 12}, {"<12 Total", 12},
        {"x#12", 0},           {"< 12", 0},        {"#", 0},    {"", 0},   {nullptr, 0},
        {"#99999999", 0xFFFF},
    };
    // "<#12 Price" skips "<" and "#", reads 12 and stops at the blank. In "< 12" a blank follows
    // the mark, so no digits are found and the answer is 0. 99999999 is held at 0xFFFF; cut to 16
    // bits it would give 57599.
    for (const auto& c : cases)
        EXPECT_EQ(cPendingFieldStore::ProgramOrder(c.program), c.number) << (c.program ? c.program : "(none)");
}

}  // namespace
