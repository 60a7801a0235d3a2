#include "engine/EngineRecord.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/ResultSet.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

namespace {

using enginetest::SessionTest;
using Strings = std::vector<std::string>;

class EngineRecords : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("records.kdb", {{"Name", eng::fieldtype::kText},
                                                 {"City", eng::fieldtype::kText},
                                                 {"Photo", eng::fieldtype::kPicture}});
        nameField = FieldAt(*session, 0);
        cityField = FieldAt(*session, 1);
    }

    std::unique_ptr<cEngineRecord> First()
    {
        return session->NewWholeDatabaseResultSet()->FetchNext();
    }

    Strings Names()
    {
        Strings names;
        auto set = session->NewWholeDatabaseResultSet();
        while (auto record = set->FetchNext())
            names.push_back(Text(*record, nameField));
        return names;
    }

    eng::FieldId nameField = 0;
    eng::FieldId cityField = 0;
};

TEST_F(EngineRecords, FieldTextsGoInAndComeOut)
{
    cEngineRecord record(session.get(), eng::recordkind::kPlain);
    EXPECT_EQ(record.GetKind(), eng::recordkind::kPlain);
    EXPECT_NE(record.GetHandle(), 0);
    cString text("stale");
    EXPECT_TRUE(record.GetFieldText(nameField, text).IsEmpty());
    EXPECT_EQ(record.FieldHasText(nameField), 0);

    record.SetFieldString(nameField, "Ada Lovelace");
    EXPECT_EQ(Text(record, nameField), "Ada Lovelace");
    EXPECT_EQ(record.FieldHasText(nameField), 1);
    // Texts keep every byte, zeros too.
    const std::string binary("\x01\x00" "A\x00", 4);
    record.SetFieldText(cityField, binary);
    EXPECT_EQ(Text(record, cityField), binary);

    // A text object too small for the text is left as it is.
    cShortString small("kept");
    record.SetFieldString(nameField, std::string(60, 'n').c_str());
    EXPECT_EQ(record.GetFieldTextInto(nameField, small), eng::status::kNoMemory);
    EXPECT_EQ(small.Bytes(), "kept");
    cString large;
    EXPECT_EQ(record.GetFieldTextInto(nameField, large), 0);
    EXPECT_EQ(large.Length(), 60);

    // The stored form; an empty value says so.
    EXPECT_EQ(record.GetFieldTextForm2(nameField, large), 0);
    EXPECT_EQ(large.Length(), 60);
    record.SetFieldText(nameField, {});
    EXPECT_EQ(record.GetFieldTextForm2(nameField, large), eng::status::kEmptyValue);
    EXPECT_TRUE(large.IsEmpty());
}

TEST_F(EngineRecords, AFailingFieldReadThrowsInsteadOfGivingAnEmptyText)
{
    cEngineRecord record(session.get(), eng::recordkind::kPlain);
    cString text;
    EXPECT_THROW(record.GetFieldText(999, text), cEngineError);
    EXPECT_THROW(record.GetFieldTextInto(999, text), cEngineError);
    EXPECT_THROW(record.FieldHasText(999), cEngineError);
    EXPECT_THROW(record.SetFieldString(999, "x"), cEngineError);
    // A record without a session has no handle and frees nothing.
    cEngineRecord none(nullptr, eng::recordkind::kPlain);
    EXPECT_EQ(none.GetHandle(), 0);
    EXPECT_EQ(none.GetSessionNumber(), 0);
}

TEST_F(EngineRecords, RecordsAreAddedUpdatedAndDeleted)
{
    {
        cEngineRecord record(session.get(), eng::recordkind::kPlain);
        record.SetFieldString(nameField, "Ada");
        EXPECT_EQ(record.AddToDatabase(0), 0);
    }
    AddRecord(*session, {"Bea"});
    auto fetched = First();
    fetched->SetFieldString(nameField, "Ann");
    EXPECT_EQ(fetched->Update(0), 0);
    EXPECT_EQ(fetched->GetLockCount(), 0);
    EXPECT_EQ(Names(), (Strings{"Ann", "Bea"}));

    EXPECT_EQ(fetched->DeleteFromDatabase(), 0);
    EXPECT_EQ(Names(), Strings{"Bea"});
    // A second delete fails; the status comes back for the caller to judge.
    EXPECT_NE(fetched->DeleteFromDatabase(), 0);
}

TEST_F(EngineRecords, AFailedUpdateThrowsAndKeepsTheRecordLocked)
{
    // A record that was never stored cannot be written back.
    cEngineRecord record(session.get(), eng::recordkind::kPlain);
    record.SetFieldString(nameField, "Nobody");
    EXPECT_THROW(record.Update(0), cEngineError);
    EXPECT_EQ(record.GetLockCount(), 1);
    EXPECT_EQ(Names(), Strings{});
}

TEST_F(EngineRecords, NumberedSystemRecordsAreWrittenBackAsSuch)
{
    eng::Status status = 0;
    EXPECT_EQ(session->ReadNumberedRecord(2, &status), nullptr);
    EXPECT_EQ(status, eng::status::kNoRecord);

    auto record = session->ReadNumberedRecord(eng::recordkind::kRecheckRecord, &status);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(record->GetKind(), eng::recordkind::kRecheckRecord);
    uint32_t size = 0;
    uint8_t* data = record->LockData(&size, &status);
    ASSERT_GT(size, 0u);
    data[0] = 0x5A;
    EXPECT_EQ(record->Update(0), 0);
    record.reset();

    record = session->ReadNumberedRecord(eng::recordkind::kRecheckRecord);
    EXPECT_EQ(record->LockData(&size, nullptr)[0], 0x5A);
}

TEST_F(EngineRecords, EmptinessCountsTextsAndStoredLongValues)
{
    cEngineRecord record(session.get(), eng::recordkind::kPlain);
    EXPECT_EQ(record.IsEmpty(), 1);
    EXPECT_EQ(record.HasNoLongValues(), 1);
    record.SetFieldString(cityField, "Oslo");
    EXPECT_EQ(record.IsEmpty(), 0);
    record.Clear();
    EXPECT_EQ(record.IsEmpty(), 1);
    // The long-value walk ends where it began, so it can be walked again.
    EXPECT_EQ(record.HasNoLongValues(), 1);
    EXPECT_EQ(record.HasNoLongValues(), 1);
}

TEST_F(EngineRecords, ClearingAFetchedRecordLeavesItsLongValues)
{
    AddRecord(*session, {"Ada", "Oslo"});
    auto fetched = First();
    EXPECT_NO_THROW(fetched->Clear());
    EXPECT_EQ(fetched->IsEmpty(), 1);
}

// ---- Locks -------------------------------------------------------------------

class EngineRecordLocks : public EngineRecords {
protected:
    void SetUp() override
    {
        EngineRecords::SetUp();
        AddRecord(*session, {"Ada", "Oslo"});
    }

    // The first record as a session sees it, from a fresh fetch.
    std::unique_ptr<cEngineRecord> FirstOf(cEngineSession& on) { return on.NewWholeDatabaseResultSet()->FetchNext(); }
};

TEST_F(EngineRecordLocks, NestedLocksAskTheEngineOnceEachWay)
{
    auto record = First();
    EXPECT_EQ(record->Unlock(), 0);
    EXPECT_EQ(record->GetLockState(), 0);
    // Another handle changes the record, so the engine flags the lock.
    auto other = First();
    other->Lock();
    other->SetFieldString(nameField, "Ann");
    other->Update(0);
    uint16_t flag = 0;
    EXPECT_EQ(record->LockWithFlag(&flag), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(Text(*record, nameField), "Ann");
    EXPECT_EQ(record->Lock(), 0);
    EXPECT_EQ(record->GetLockCount(), 2);
    EXPECT_EQ(record->GetLockState(), 1);
    // The inner unlock only counts; the outer one frees the engine's lock.
    record->Unlock();
    EXPECT_EQ(record->GetLockCount(), 1);
    EXPECT_EQ(record->GetLockState(), 1);
    record->Unlock();
    EXPECT_EQ(record->GetLockCount(), 0);
    EXPECT_EQ(record->GetLockState(), 0);
}

TEST_F(EngineRecordLocks, TheEnginesAnswerDecidesWhetherTheLockIsHeld)
{
    auto held = First();
    ASSERT_EQ(held->Lock(), 0);
    EXPECT_EQ(held->GetLockCount(), 1);
    // Locked already by this session through another handle: held.
    auto again = First();
    EXPECT_EQ(again->Lock(), eng::status::kAlreadyLocked);
    EXPECT_EQ(again->GetLockCount(), 1);
    // Locked by another session: not held, and the holder is named.
    auto second = OpenSecondSession(*session, "records.kdb");
    auto theirs = FirstOf(*second);
    EXPECT_EQ(theirs->Lock(), eng::status::kLockedByOther);
    EXPECT_EQ(theirs->GetLockCount(), 0);
    cString holder;
    EXPECT_NE(std::string(theirs->GetLockInfo(holder).Bytes()), "");
    EXPECT_TRUE(held->GetLockInfo(holder).IsEmpty()) << "this session holds the lock itself";
}

TEST_F(EngineRecordLocks, AStoredRecordIsNoLongerLocked)
{
    auto fetched = First();
    fetched->Lock();
    fetched->SetFieldString(nameField, "Ann");
    fetched->Update(0);
    EXPECT_EQ(fetched->GetLockCount(), 0);
    EXPECT_EQ(fetched->GetLockState(), 0);
    // An update refused because another session holds the record leaves the
    // lock counted as held, and unlocking asks the engine.
    auto second = OpenSecondSession(*session, "records.kdb");
    auto theirs = FirstOf(*second);
    ASSERT_EQ(theirs->Lock(), 0);
    fetched->SetFieldString(nameField, "Bea");
    eng::Status refused = 0;
    try {
        fetched->Update(0);
    } catch (const cEngineError& e) {
        refused = e.GetStatus();
    }
    EXPECT_EQ(refused, eng::status::kLockedByOther);
    EXPECT_EQ(fetched->GetLockCount(), 1);
    EXPECT_EQ(fetched->Unlock(), 0);
    EXPECT_EQ(fetched->GetLockCount(), 0);
    EXPECT_EQ(theirs->GetLockState(), 1) << "their lock stays theirs";
    EXPECT_EQ(Text(*FirstOf(*second), nameField), "Ann");
}

TEST_F(EngineRecordLocks, ACopyLocksOnlyTheTargetAtTheEngine)
{
    auto source = First();
    cEngineRecord target(session.get(), eng::recordkind::kPlain);
    target.CopyFrom(*source);
    // The source only counts as locked while it is read, so the engine is
    // never asked for a lock on it.
    EXPECT_EQ(source->GetLockCount(), 0);
    EXPECT_EQ(source->GetLockState(), 0);
    EXPECT_EQ(target.GetLockCount(), 0);
    // A source held locked by its owner stays locked.
    source->Lock();
    target.CopyFrom(*source);
    EXPECT_EQ(source->GetLockCount(), 1);
    EXPECT_EQ(source->GetLockState(), 1);
}

// ---- Copies ------------------------------------------------------------------

TEST_F(EngineRecords, CopyingARecordOntoItselfChangesNothing)
{
    AddRecord(*session, {"Ada", "Oslo"});
    auto record = First();
    record->CopyFrom(*record);
    record->CopyVisibleFields(*record);
    EXPECT_EQ(Text(*record, nameField), "Ada");
    EXPECT_EQ(record->GetLockCount(), 0);
}

TEST_F(EngineRecords, DataRecordsAreCopiedWhole)
{
    AddRecord(*session, {"Ada", "Oslo"});
    auto source = First();
    cEngineRecord target(session.get(), eng::recordkind::kPlain);
    target.CopyFrom(*source);
    EXPECT_EQ(Text(target, nameField), "Ada");
    EXPECT_EQ(Text(target, cityField), "Oslo");
    EXPECT_EQ(source->GetLockCount(), 0);
    EXPECT_EQ(target.GetLockCount(), 0);
}

TEST_F(EngineRecords, OtherRecordsAreCopiedFieldByField)
{
    // A specification record cannot be copied as a block.
    cEngineRecord source(session.get(), eng::recordkind::kSpec);
    const std::string entry("\x02\x00" "D\x00", 4);
    source.SetFieldText(nameField, entry);

    cEngineRecord target(session.get(), eng::recordkind::kSpec);
    target.SetFieldString(cityField, "stays only in a guarded copy");
    target.CopyFromGuarded(source);
    EXPECT_EQ(Text(target, nameField), entry);
    EXPECT_EQ(Text(target, cityField), "stays only in a guarded copy");

    // An ordinary copy empties the target first; the guarded one set the
    // flag back.
    target.CopyFrom(source);
    EXPECT_EQ(Text(target, nameField), entry);
    EXPECT_EQ(Text(target, cityField), "");

    target.SetFieldString(cityField, "emptied");
    target.CopyVisibleFields(source);
    EXPECT_EQ(Text(target, nameField), entry);
    EXPECT_EQ(Text(target, cityField), "");
    EXPECT_EQ(source.GetLockCount(), 0);
}

}  // namespace
