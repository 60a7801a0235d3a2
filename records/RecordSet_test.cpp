// The record set against the real engine: the status report of every
// record status as the user sees it, what an engine failure does to the
// set, the status bar of an empty database and of a retrieve that finds
// nothing, and the form programs' callbacks.
#include "records/RecordsTesting.h"

#include "records/Constants.h"
#include "engine/SavedSpec.h"
#include "records/RecordEntryProgramHandler.h"

namespace rectest {
namespace {

// Runs record entry against a real database and checks what the user would see. The fixture opens
// "people", with Ann of Oslo and Bob of Rome, so a test starts at position 0 on Ann. The tests
// then act through the view, the record set, the manager or the form program handler, and read
// back the answered code, the record set's state, the status bar panes and the boxes shown. A box
// that asks something needs its answer set before the call that raises it. The empty database test
// makes its own data instead.
class RecordSet : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        MakeRecords("people", {"Name", "City"}, {{"Ann", "Oslo"}, {"Bob", "Rome"}});
        Open("people");
    }
};

// The table gives for each code how it is shown, with text group and message as plain numbers. A
// code other than a question must come back unchanged: 31 shows message 150 of group 2500 in a
// stop box and answers 31. A question is replaced by the user's choice, so 24 answers kCancelled
// on No and kGoOn on Yes.
TEST_F(RecordSet, EveryStatusIsReportedAsTheStatusTableSays)
{
    const std::string stop = "stop", question = "question", bar = "bar", kept = "kept", none = "";
    const struct {
        uint16_t code;
        std::string how;
        int16_t group;
        uint16_t message;
    } cases[] = {
        {1, stop, 2500, 163},    {2, none, 0, 0},         {3, stop, 1500, 45},     {4, none, 0, 0},
        {5, none, 0, 0},         {6, stop, 2500, 166},    {7, stop, 2500, 174},    {8, stop, 2500, 175},
        {9, none, 0, 0},         {10, none, 0, 0},        {11, none, 0, 0},        {12, none, 0, 0},
        {13, none, 0, 0},        {14, stop, 2500, 152},   {15, none, 0, 0},        {16, none, 0, 0},
        {17, none, 0, 0},        {18, none, 0, 0},        {19, none, 0, 0},        {20, none, 0, 0},
        {21, none, 0, 0},        {22, kept, 2500, 147},   {23, stop, 2500, 120},   {24, question, 2500, 173},
        {25, stop, 2500, 123},   {26, none, 0, 0},        {27, none, 0, 0},        {28, none, 0, 0},
        {29, none, 0, 0},        {30, bar, 2500, 146},    {31, stop, 2500, 150},   {32, question, 2500, 158},
        {33, stop, 2500, 169},   {34, stop, 2500, 152},   {35, stop, 2500, 153},   {36, stop, 2500, 154},
        {37, stop, 2500, 155},   {38, none, 0, 0},        {39, none, 0, 0},        {40, none, 0, 0},
        {41, stop, 2500, 165},   {42, stop, 2500, 170},   {43, stop, 2500, 171},   {44, stop, 2500, 176},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A known text is put in the first pane so that the three outcomes can be told apart:
        // cleared by a box, replaced by a kept text, or still "before" when nothing is shown.
        app->GetStatusBar()->SetPane1Text(cString("before"));
        // A question goes through both answers, No first; the break at the end of the body stops
        // the other codes after one pass.
        for (bool yes : {false, true}) {
            if (c.how == question)
                boxes->Answer(yes ? kBoxAnswerYes : kBoxAnswerNo);
            const uint16_t answer = View().ReportStatus(c.code);
            const std::vector<std::string> shown = TakeBoxes();
            if (c.how == question) {
                EXPECT_EQ(answer, yes ? recstatus::kGoOn : recstatus::kCancelled);
            } else {
                EXPECT_EQ(answer, c.code);
            }
            if (c.how == stop || c.how == question) {
                // Code 23 and 24 name the field of the engine's last error,
                // which names none here.
                const std::string expected = Text(c.group, c.message, {""});
                EXPECT_EQ(shown, (std::vector<std::string>{expected}));
                EXPECT_EQ(Pane(1), "") << "a box clears the first pane";
            } else {
                EXPECT_TRUE(shown.empty());
            }
            // Code 22 leaves its text standing in the pane, so it can still be read after
            // ReportStatus has returned.
            if (c.how == kept) {
                EXPECT_EQ(Pane(1), Text(c.group, c.message));
            }
            if (c.how == none) {
                EXPECT_EQ(Pane(1), "before") << "nothing shown, the bar is left alone";
            }
            if (c.how != question)
                break;
        }
    }
    EXPECT_EQ(View().ReportStatus(0), 0);
}

// Follows the state from normal to abandoned, through a second abandon that changes nothing, back
// to normal by a retrieve, and finally to failed. The order matters: the disk error must meet a
// normal set to show that it leads to kFailed.
TEST_F(RecordSet, AUserAbortAbandonsTheSetOnceAndTheNextRetrieveBringsItBack)
{
    EXPECT_EQ(Records().MapEngineStatus(eng::status::kCancelled), recstatus::kHandled);
    EXPECT_EQ(Records().GetState(), cRecordSetState::kAbandoned);
    EXPECT_EQ(Records().GetResultSet(), nullptr);
    // The cursor outlives the set but holds no record, which shows as mode kNone.
    EXPECT_EQ(Records().GetCurrentRecordMode(), cCursorMode::kNone);
    // The text starts as "x" so that an empty result proves the call cleared it, and did not
    // merely leave it alone.
    cString text("x");
    Records().GetCurrentFieldText(Field("Name"), text);
    EXPECT_EQ(std::string(text.Bytes()), "") << "no field texts while the set is abandoned";
    EXPECT_EQ(View().CommitCurrentRecord(), 0) << "nothing is written";
    // A blank position is one space, not an empty text.
    EXPECT_EQ(Pane(2), " ");
    // A second abandon changes nothing; an engine failure of another kind
    // marks the set failed and is to be reported.
    EXPECT_EQ(Records().MapEngineStatus(engstatus::kSetGone), recstatus::kHandled);
    EXPECT_EQ(Records().GetState(), cRecordSetState::kAbandoned);
    // Both statuses so far were answered as handled, so the user must not have been shown a box
    // for either.
    EXPECT_TRUE(TakeBoxes().empty());
    // The retrieve makes a new set with its cursor at record 0, hence normal state and Ann as the
    // current name.
    EXPECT_EQ(Records().RunRetrieve(1), 0);
    EXPECT_EQ(Records().GetState(), cRecordSetState::kNormal);
    EXPECT_EQ(Value("Name"), "Ann");
    // A full disk answers kReportError, which leaves the telling to the caller.
    EXPECT_EQ(Records().MapEngineStatus(eng::status::kDiskFull), recstatus::kReportError);
    EXPECT_EQ(Records().GetState(), cRecordSetState::kFailed);
}

TEST_F(RecordSet, TheFormProgramsCallbacksReachTheStatusBarAndTheRecordCopy)
{
    // The handler is fetched from the session, where the engine side finds it, so the test takes
    // the same way in as a form program's callback.
    auto* handler = dynamic_cast<cRecordEntryProgramHandler*>(Session().GetFormProgramHandler());
    ASSERT_NE(handler, nullptr) << "installed while record entry is open";
    handler->OnMessage(cString("Checked."));
    EXPECT_EQ(app->GetStatusBar()->GetMessageText().Bytes(), std::string("Checked."));
    // An empty message clears the first pane.
    handler->OnMessage(cString());
    EXPECT_EQ(Pane(1), "");
    // The start value 9 is neither answer, so the 1 proves that the handler wrote the result; the
    // 0 for id 77 then proves that it wrote again.
    uint16_t shown = 9;
    handler->OnIsFieldInLayout(int16_t(Field("City")), &shown);
    EXPECT_EQ(shown, 1);
    handler->OnIsFieldInLayout(77, &shown);
    EXPECT_EQ(shown, 0);
    // Ditto copies the record that was current when the new one began, no
    // further than the engine's buffer.
    std::vector<char> buffer(eng::kDittoBufferSize, 'x');
    EXPECT_EQ(handler->OnDitto(int16_t(Field("City")), buffer.data(), nullptr), 0) << "no record copy yet";
    EXPECT_EQ(buffer[0], '\0');
    // Starting a new record keeps a copy of the one that was current, Ann's, so the ditto of City
    // now yields the 4 characters of "Oslo".
    ASSERT_EQ(View().DoRecordCommand(kCmdNewRecord, 0), 0);
    EXPECT_EQ(handler->OnDitto(int16_t(Field("City")), buffer.data(), nullptr), 4);
    EXPECT_EQ(std::string(buffer.data()), "Oslo");
    // The value is 100 characters longer than the whole buffer. The count must stay below the
    // buffer's size, because the terminator needs a place too and is looked for at the index equal
    // to the count.
    const std::string longText(eng::kDittoBufferSize + 100, 'y');
    Records().GetRecordCopy()->SetFieldString(Field("City"), longText.c_str());
    const uint16_t copied = handler->OnDitto(int16_t(Field("City")), buffer.data(), nullptr);
    EXPECT_LT(copied, eng::kDittoBufferSize);
    EXPECT_EQ(buffer[copied], '\0');
}

// Takes two ways of replacing the set, the menu command and the suspend and resume pair, and
// expects both records with the cursor at the start after each.
TEST_F(RecordSet, AllRecordsAndTheSuspensionAroundACopyBringEveryRecordBackUnderTheUnnamedSpecs)
{
    // The cursor moves to Bob first; otherwise position 0 after the menu command would prove
    // nothing.
    ASSERT_EQ(View().DoRecordCommand(kCmdNextRecord, 0), 0);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "All Records"}));
    EXPECT_EQ(Records().GetCurrentPosition(), 0);
    EXPECT_EQ(Records().CountRecords(), 2u);
    EXPECT_EQ(Manager().IsUnnamed(), 1);
    EXPECT_EQ(Manager().GetSavedRetrieveSpec()->GetName(), Text(6000, 45));
    // A copy or report takes the records away and gives them back.
    uint16_t refused = 9;
    // The start value 9 shows that the call sets `refused` itself; 0 means that nothing kept the
    // records from being given up.
    EXPECT_EQ(database->SuspendRecordEntry(refused), nullptr);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(Records().GetResultSet(), nullptr);
    EXPECT_EQ(Pane(2), " ");
    // The resume makes a set again, since the suspension left none, and its cursor is back on Ann.
    database->ResumeRecordEntry(nullptr);
    ASSERT_NE(Records().GetResultSet(), nullptr);
    EXPECT_EQ(Value("Name"), "Ann");
    // Positions are counted from 0 inside and from 1 on the bar, so position 0 of two records is
    // shown with the texts "1" and "2".
    EXPECT_EQ(Pane(2), Text(kGroupRecordTexts, recmsg::kPosition, {"1", "2"}));
    EXPECT_TRUE(TakeBoxes().empty());
}

// Leaves the data side by the menu and returns by the command that retrieves again, checking on
// each side both the manager's flag and the view the database shows.
TEST_F(RecordSet, TheRetrieveSpecSideAndBackRunTheRetrieveAgain)
{
    // Starting from Bob makes the later position 0 evidence of a new retrieve rather than of a
    // cursor that never moved.
    ASSERT_EQ(View().DoRecordCommand(kCmdNextRecord, 0), 0);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Find Records..."}));
    EXPECT_FALSE(Manager().IsDataCurrent());
    EXPECT_NE(database->GetCurrentView(), &View()) << "the specification side is shown";
    // The answer 1 means that the manager took the command.
    EXPECT_EQ(Manager().DoCommand(kCmdRetrieveAgain), 1);
    EXPECT_TRUE(Manager().IsDataCurrent());
    EXPECT_EQ(database->GetCurrentView(), &View());
    EXPECT_EQ(Records().GetCurrentPosition(), 0) << "the retrieve ran again";
    EXPECT_EQ(Pane(2), Text(kGroupRecordTexts, recmsg::kPosition, {"1", "2"}));
    EXPECT_TRUE(TakeBoxes().empty()) << "records were found: no question";
}

// Built on the plain fixture, because the other one would already have opened "people". With no
// record the position is blank while the count still shows 0, and a delete answers kNoRecord.
TEST_F(RecordsTest, AnEmptyDatabaseOpensWithABlankPositionAndItsCount)
{
    MakeRecords("empty", {"Name"}, {});
    Open("empty");
    EXPECT_EQ(database->GetMode(), kModeRecordEntry);
    EXPECT_EQ(Pane(2), " ");
    EXPECT_EQ(Pane(3), Text(kGroupRecordTexts, recmsg::kDatabaseCount, {"0"}));
    EXPECT_EQ(View().DeleteRecord(0), recstatus::kNoRecord);
    // A retrieve from the form that finds nothing asks whether to change
    // it; No shows the empty records.
    boxes->Answer(kBoxAnswerNo);
    // The retrieve finds nothing and asks at once, inside this call, so the answer had to be set
    // beforehand. No brings the data side up with no records; Yes, in the second round, stays on
    // the specification.
    Manager().TakeRetrieveSpec(nullptr);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kEmptyRetrieve)}));
    EXPECT_TRUE(Manager().IsDataCurrent());
    boxes->Answer(kBoxAnswerYes);
    Manager().TakeRetrieveSpec(nullptr);
    EXPECT_FALSE(Manager().IsDataCurrent()) << "Yes keeps the specification for another try";
}

}  // namespace
}  // namespace rectest
