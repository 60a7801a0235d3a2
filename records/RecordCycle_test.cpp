// The record cycle against the real engine: opening a database enters
// record entry with its position and count; editing locks, committing
// writes and unlocks, adding and deleting change the database, cancelling
// gives the stored values back; a second session holding a record makes
// the edit refuse with the holder's name; a commit that fails keeps what
// the user typed; and closing a view never drops an unwritten record
// without asking.
#include "records/RecordsTesting.h"

#include "records/Constants.h"

namespace rectest {
namespace {

class RecordCycle : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        MakeRecords("people", kPeopleFields, kPeople);
        Open("people");
    }
    uint16_t Command(uint16_t command) { return View().DoRecordCommand(command, 0); }
    int32_t Position() const { return Records().GetCurrentPosition(); }
    uint16_t LockCount() const { return Records().GetCursor()->GetLockCount(); }
    // The user types the value into the field of the current record.
    void Type(const char* field, const char* text)
    {
        ASSERT_EQ(View().EnterField(Field(field)), 0);
        View().TypeText(text);
    }
};

TEST_F(RecordCycle, OpeningEntersRecordEntryOnTheFirstRecordWithPositionAndCount)
{
    EXPECT_EQ(database->GetMode(), kModeRecordEntry);
    EXPECT_EQ(database->GetCurrentView(), &View());
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(Value("Name"), "Ann");
    EXPECT_EQ(Pane(2), Text(kGroupRecordTexts, recmsg::kPosition, {"1", "3"}));
    EXPECT_EQ(Pane(3), Text(kGroupRecordTexts, recmsg::kDatabaseCount, {"3"}));
    EXPECT_EQ(LockCount(), 0) << "viewing takes no lock";
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(RecordCycle, MovesWalkTheSetAndStopAtEitherEndWithTheirMessage)
{
    const struct {
        uint16_t command;
        int32_t position;
        uint16_t status;
        std::string bar;
    } steps[] = {
        {kCmdPreviousRecord, 0, recstatus::kAtFirst, Text(kGroupRecordTexts, recmsg::kAtLast)},
        {kCmdNextRecord, 1, 0, ""},
        {kCmdLastRecord, 2, 0, ""},
        {kCmdNextRecord, 2, recstatus::kNoSuchRecord, Text(kGroupRecordTexts, recmsg::kAtLast)},
        {kCmdLastRecord, 2, recstatus::kNoSuchRecord, Text(kGroupRecordTexts, recmsg::kAtLast)},
        {kCmdFirstRecord, 0, 0, ""},
        {kCmdFirstRecord, 0, recstatus::kAtFirst, Text(kGroupRecordTexts, recmsg::kAtFirst)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        app->GetStatusBar()->ClearPane1();
        EXPECT_EQ(Command(step.command), step.status);
        EXPECT_EQ(Position(), step.position);
        EXPECT_EQ(Pane(1), step.bar);
        EXPECT_EQ(Pane(2), Text(kGroupRecordTexts, recmsg::kPosition, {std::to_string(step.position + 1), "3"}));
    }
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(RecordCycle, AnEditLocksTheRecordAndTheNextMoveWritesAndUnlocksIt)
{
    Type("Name", "Anna");
    EXPECT_EQ(LockCount(), 1) << "entering the field locked the record";
    EXPECT_EQ(Stored(0, "Name"), "Ann") << "nothing is written while editing";
    EXPECT_EQ(Command(kCmdNextRecord), 0);
    EXPECT_EQ(Stored(0, "Name"), "Anna");
    EXPECT_EQ(Position(), 1);
    EXPECT_EQ(LockCount(), 0);
    // Editing the next record through the Edit command also locks it.
    EXPECT_EQ(Command(kCmdEditRecord), 0);
    EXPECT_EQ(LockCount(), 1);
    EXPECT_EQ(View().CommitCurrentRecord(), 0);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(RecordCycle, ANewRecordIsAddedOnePastTheLastAndWrittenByTheNextCommand)
{
    EXPECT_EQ(Command(kCmdNewRecord), 0);
    EXPECT_TRUE(Records().IsAdding());
    EXPECT_EQ(Position(), 3);
    EXPECT_EQ(Records().GetCurrentRecordMode(), cCursorMode::kNew);
    EXPECT_EQ(Pane(2), Text(kGroupRecordTexts, recmsg::kPosition, {"4", "4"}));
    ASSERT_NE(Records().GetRecordCopy(), nullptr) << "the record left is kept for ditto";
    Type("Name", "Dee");
    Type("City", "Kyiv");
    EXPECT_EQ(Command(kCmdNewRecord), 0) << "the next new record writes this one";
    EXPECT_EQ(StoredCount(), 4u);
    EXPECT_EQ(Stored(3, "Name"), "Dee");
    EXPECT_EQ(Stored(3, "City"), "Kyiv");
    EXPECT_EQ(Position(), 4);
    // A new record left blank is not written.
    EXPECT_EQ(View().CommitCurrentRecord(), 0);
    EXPECT_EQ(StoredCount(), 4u);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(RecordCycle, DeleteAsksAndTakesTheRecordOutOrKeepsItOnNo)
{
    ASSERT_EQ(Command(kCmdNextRecord), 0);
    boxes->Answer(kBoxAnswerNo);
    EXPECT_EQ(View().DeleteRecord(Position()), recstatus::kCancelled);
    EXPECT_EQ(StoredCount(), 3u);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kDeleteQuestion)}));
    boxes->Answer(kBoxAnswerYes);
    EXPECT_EQ(View().DeleteRecord(Position()), 0);
    EXPECT_EQ(StoredCount(), 2u);
    EXPECT_EQ(Position(), 0) << "the record before the deleted one is current";
    EXPECT_EQ(Value("Name"), "Ann");
    EXPECT_EQ(Stored(1, "Name"), "Cy");
}

TEST_F(RecordCycle, CancelGivesTheStoredValuesBackAndReleasesTheLock)
{
    Type("Name", "Zed");
    ASSERT_EQ(View().AcceptCurrentEdit(), 0);
    EXPECT_EQ(Value("Name"), "Zed");
    boxes->Answer(kBoxAnswerNo);
    EXPECT_EQ(View().CancelChanges(), recstatus::kCancelled);
    EXPECT_EQ(Value("Name"), "Zed");
    boxes->Answer(kBoxAnswerYes);
    EXPECT_EQ(View().CancelChanges(), 0);
    EXPECT_EQ(Value("Name"), "Ann");
    EXPECT_EQ(LockCount(), 0);
    EXPECT_EQ(Stored(0, "Name"), "Ann");
}

TEST_F(RecordCycle, ARecordAnotherUserHoldsRefusesTheEditNamingTheHolder)
{
    OpenOther("people");
    const std::unique_ptr<cEngineRecord> held = LockElsewhere(0);
    EXPECT_EQ(View().EnterField(Field("Name")), recstatus::kLockedByOther);
    const std::vector<std::string> shown = TakeBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(Text(kGroupRecordTexts, recmsg::kLockHeldBy), 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find(Text(kGroupRecordTexts, recmsg::kLockHeldByEnd)), std::string::npos) << shown[0];
    EXPECT_EQ(LockCount(), 0);
    EXPECT_EQ(View().GetEditorField(), 0u) << "no editor opens on a record that cannot be edited";
    // The Edit command gives the plain message.
    EXPECT_EQ(View().BeginRecordEdit(0), recstatus::kLockedByOther);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kLockedByOther)}));
    // Once the other user lets go, the edit goes through.
    held->Unlock();
    Type("Name", "Anne");
    EXPECT_EQ(Command(kCmdNextRecord), 0);
    EXPECT_EQ(Stored(0, "Name"), "Anne");
}

TEST_F(RecordCycle, TheOtherUserCannotEditARecordThisViewHolds)
{
    Type("City", "Bergen");
    OpenOther("people");
    otherSet = other->NewWholeDatabaseResultSet();
    std::unique_ptr<cEngineRecord> record = otherSet->FetchAt(0);
    EXPECT_EQ(record->Lock(), eng::status::kLockedByOther);
    EXPECT_EQ(Command(kCmdNextRecord), 0);
    EXPECT_EQ(record->Lock(), 0) << "the write let go of the lock";
}

TEST_F(RecordCycle, ClosingTheViewWritesTheRecordItWasEditing)
{
    Type("City", "Paris");
    EXPECT_EQ(View().CanCloseView(), 1);
    EXPECT_EQ(Stored(0, "City"), "Paris");
}

TEST_F(RecordCycle, ClosingAsksBeforeDroppingARecordThatCouldNotBeWritten)
{
    Type("City", "Paris");
    ASSERT_EQ(View().AcceptCurrentEdit(), 0);
    // The record's lock is lost and another user takes it: the write back
    // is refused.
    std::unique_ptr<cResultSet> again = Session().NewWholeDatabaseResultSet();
    std::unique_ptr<cEngineRecord> same = again->FetchAt(0);
    ASSERT_EQ(eng::EngUnlockRecord(Session().GetSessionNumber(), same->GetHandle()), 0);
    OpenOther("people");
    const std::unique_ptr<cEngineRecord> taken = LockElsewhere(0);
    boxes->Answer(kBoxAnswerOk);
    boxes->Answer(kBoxAnswerNo);
    EXPECT_EQ(View().CanCloseView(), 0) << "No keeps the view, and what was typed";
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupRecordTexts, 174), Text(kGroupRecordTexts, 158)}));
    EXPECT_EQ(Value("City"), "Paris");
    boxes->Answer(kBoxAnswerOk);
    boxes->Answer(kBoxAnswerYes);
    EXPECT_EQ(View().CanCloseView(), 1) << "Yes gives the record up";
    EXPECT_EQ(Stored(0, "City"), "Oslo");
}

class FailingCommit : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        // Cy's City fails the strict validation set after it was stored.
        MakeRecords("strict", kPeopleFields, kPeople, {}, {{"City", "!<L"}});
        Open("strict");
        ASSERT_EQ(View().MoveLast(), 0);
    }
};

TEST_F(FailingCommit, NothingTypedIsLostTheRecordStaysInEditAndTheMessageSaysWhy)
{
    ASSERT_EQ(View().EnterField(Session().GetDatabase()->FindFieldByName("Name")), 0);
    View().TypeText("Cyrus");
    EXPECT_EQ(View().DoRecordCommand(kCmdNextRecord, 0), recstatus::kCheckFailed);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kFieldRefusedNamed, {"City"})}))
        << "the message names the field";
    EXPECT_EQ(Records().GetCurrentPosition(), 2) << "the move did not happen";
    EXPECT_EQ(Records().GetCursor()->GetLockCount(), 1) << "the record is still locked for editing";
    EXPECT_EQ(Value("Name"), "Cyrus") << "what the user typed is kept";
    EXPECT_EQ(Stored(2, "Name"), "Cy");
    // Through CommitForLeave the editor goes to the refused field.
    EXPECT_EQ(View().CommitForLeave(), recstatus::kCheckFailed);
    TakeBoxes();
    EXPECT_EQ(View().GetEditorField(), uint32_t(Field("City")));
    // Closing does not drop it either: the user is asked and may stay.
    EXPECT_EQ(View().CanCloseView(), 0);
    EXPECT_EQ(Value("Name"), "Cyrus");
    // Mended, it is written.
    View().TypeText("Bergen");
    EXPECT_EQ(View().DoRecordCommand(kCmdFirstRecord, 0), 0);
    EXPECT_EQ(Stored(2, "Name"), "Cyrus");
    EXPECT_EQ(Stored(2, "City"), "Bergen");
}

}  // namespace
}  // namespace rectest
