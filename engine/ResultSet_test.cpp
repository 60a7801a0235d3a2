#include "engine/ResultSet.h"

#include "engine/EngineError.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

namespace {

using enginetest::SessionTest;
using Strings = std::vector<std::string>;

// A retrieve specification as the specification classes make one: a record
// of kind 24 whose text is the engine's spec text behind one option byte.
class RetrieveSpec : public cEngineRecord {
public:
    explicit RetrieveSpec(cEngineSession& session) : cEngineRecord(&session, eng::recordkind::kSpec) {}
    uint16_t OptionByteCount() const override { return 1; }
    void WriteOptions(uint8_t* options) const override { *options = 0x00; }
    eng::Status GetText(eng::SessionNumber sn, eng::Buffer& text, uint16_t& length) override
    {
        return eng::EngGetSpecText(sn, GetHandle(), text, eng::speckind::kRetrieve, 1, length);
    }
};

class SortSpec : public cEngineRecord {
public:
    explicit SortSpec(cEngineSession& session) : cEngineRecord(&session, eng::recordkind::kSpec) {}
    eng::Status GetText(eng::SessionNumber sn, eng::Buffer& text, uint16_t& length) override
    {
        return eng::EngGetSpecText(sn, GetHandle(), text, eng::speckind::kSort, 0, length);
    }
};

class ResultSetObjects : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("sets.kdb", {{"Name", eng::fieldtype::kText}});
        for (const char* name : {"Ada", "Bea", "Cy"})
            AddRecord(*session, {name});
        name = FieldAt(*session, 0);
    }

    Strings Walk(cResultSet& set)
    {
        Strings names;
        while (auto record = set.FetchNext())
            names.push_back(Text(*record, name));
        return names;
    }

    eng::FieldId name = 0;
};

TEST_F(ResultSetObjects, FetchingPastTheEndGivesNoRecordAndNoException)
{
    auto set = session->NewWholeDatabaseResultSet();
    EXPECT_EQ(set->GetMode(), cResultSet::kWholeDatabase);
    EXPECT_EQ(Walk(*set), (Strings{"Ada", "Bea", "Cy"}));
    eng::Status status = 0;
    EXPECT_EQ(set->FetchNext(&status), nullptr);
    EXPECT_EQ(status, eng::status::kNoRecord);

    auto first = set->FetchAt(0, &status);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Text(*first, name), "Ada");
    EXPECT_EQ(first->GetKind(), eng::recordkind::kData);
    auto next = set->FetchNext();
    EXPECT_EQ(Text(*next, name), "Bea");
    EXPECT_EQ(Text(*set->FetchPrevious(), name), "Ada");
    EXPECT_EQ(Text(*set->FetchOther(), name), "Ada");
    EXPECT_EQ(set->FetchAt(3, &status), nullptr);
    EXPECT_EQ(status, eng::status::kNoRecord);
    // Fetched records own their handles; they outlive the fetches after them.
    EXPECT_NE(first->GetHandle(), next->GetHandle());
    EXPECT_EQ(Text(*first, name), "Ada");
}

TEST_F(ResultSetObjects, AnyOtherFetchFailureThrows)
{
    auto stale = cResultSet::FromHandle(*session, 999);
    eng::Status status = 0;
    EXPECT_THROW(stale->FetchNext(&status), cEngineError);
    EXPECT_EQ(status, eng::status::kSetUnusable);
}

TEST_F(ResultSetObjects, DestroyingASetClearsTheCurrentSetOnlyWhenItIsThatSet)
{
    EXPECT_EQ(CurrentResultSet(), nullptr);
    auto older = session->NewWholeDatabaseResultSet();
    EXPECT_EQ(CurrentResultSet(), older.get());
    auto newer = session->NewWholeDatabaseResultSet();
    EXPECT_EQ(CurrentResultSet(), newer.get());
    older.reset();
    EXPECT_EQ(CurrentResultSet(), newer.get());
    // A wrapped handle is not built here and leaves the current set alone.
    eng::SetHandle handle = 0;
    ASSERT_EQ(eng::EngNewFullResultSet(session->GetSessionNumber(), handle), 0);
    auto wrapped = cResultSet::FromHandle(*session, handle);
    EXPECT_EQ(CurrentResultSet(), newer.get());
    EXPECT_EQ(Walk(*wrapped).size(), 3u);
    wrapped.reset();
    EXPECT_EQ(CurrentResultSet(), newer.get());
    newer.reset();
    EXPECT_EQ(CurrentResultSet(), nullptr);
}

TEST_F(ResultSetObjects, SetsAreBuiltFromSpecificationsWithTheirOptionBytes)
{
    RetrieveSpec retrieve(*session);
    const eng::Buffer text = retrieve.GetTextHandle();
    ASSERT_GE(text.Size(), 1u);
    EXPECT_EQ(text.Data()[0], 0x00);
    uint16_t length = 0;
    eng::Buffer engineText(1024);
    retrieve.GetText(session->GetSessionNumber(), engineText, length);
    EXPECT_EQ(text.Size(), length);

    auto retrieved = session->NewResultSet(retrieve, nullptr);
    EXPECT_EQ(retrieved->GetMode(), cResultSet::kRetrieved);
    EXPECT_EQ(CurrentResultSet(), retrieved.get());
    EXPECT_EQ(Walk(*retrieved), (Strings{"Ada", "Bea", "Cy"}));

    // An empty sort specification gives the set of the retrieve alone.
    SortSpec sort(*session);
    auto fromSpec = session->NewResultSetForSpecs(retrieve, sort);
    EXPECT_EQ(fromSpec->GetMode(), cResultSet::kFromSpec);
    EXPECT_EQ(Walk(*fromSpec).size(), 3u);
    // The specifications are unlocked again.
    EXPECT_EQ(retrieve.GetLockCount(), 0);
    EXPECT_EQ(sort.GetLockCount(), 0);
}

TEST_F(ResultSetObjects, ASortSpecificationWithEntriesGivesARetrievedSet)
{
    RetrieveSpec retrieve(*session);
    SortSpec sort(*session);
    // Level 1, descending.
    sort.SetFieldText(name, std::string_view("\x01\x00" "D\x00", 4));
    EXPECT_EQ(sort.IsEmpty(), 0);
    auto sorted = session->NewResultSetForSpecs(retrieve, sort);
    EXPECT_EQ(sorted->GetMode(), cResultSet::kRetrieved);
    EXPECT_EQ(Walk(*sorted), (Strings{"Cy", "Bea", "Ada"}));
    EXPECT_EQ(retrieve.GetLockCount(), 0);
}

TEST_F(ResultSetObjects, TheStateOfASetDependsOnHowItWasBuilt)
{
    RetrieveSpec retrieve(*session);
    EXPECT_EQ(session->NewWholeDatabaseResultSet()->GetState(), 0);
    EXPECT_EQ(session->NewResultSet(retrieve, nullptr)->GetState(), 1);
    EXPECT_EQ(std::make_unique<cResultSet>(retrieve)->GetState(), 1);
}

TEST_F(ResultSetObjects, ARecordJustStoredJoinsASet)
{
    auto set = session->NewWholeDatabaseResultSet();
    cEngineRecord record(session.get(), eng::recordkind::kPlain);
    record.SetFieldText(name, "Dee");
    record.AddToDatabase(0);
    record.AddToResultSet(*set);
    EXPECT_EQ(Walk(*set), (Strings{"Ada", "Bea", "Cy", "Dee"}));
}

TEST_F(ResultSetObjects, TheSetTextIsCutToTheCallersBuffer)
{
    auto set = session->NewWholeDatabaseResultSet();
    cString text("stale");
    EXPECT_TRUE(set->ReadSetText(text).IsEmpty());
    char buffer[4] = {'x', 'x', 'x', 'x'};
    set->ReadSetTextInto(buffer);
    EXPECT_EQ(buffer[0], 0);
}

}  // namespace
