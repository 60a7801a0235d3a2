// The form programs against the real engine: a field's exit program sends
// the cursor to the field it names, programs that name each other stop
// with status 13 instead of moving the cursor for ever, Escape held down
// cancels a program with 22, and fields the user may not enter are
// skipped.
#include "records/RecordsTesting.h"

#include "platform/win/Constants.h"
#include "platform/win/Keyboard.h"
#include "records/Constants.h"

namespace rectest {
namespace {

const std::vector<std::string> kFields{"Name", "City", "Notes", "Code"};
const std::vector<Row> kOne{{"Ann", "Oslo", "", "7"}};

// Escape held down, as the user stops a program.
class EscapeHeld : public cKeySource {
public:
    bool IsDown(uint16_t key) const override { return key == VK_ESCAPE; }
    bool TakePress(uint16_t key) override { return key == VK_ESCAPE; }
};

class FieldMovement : public RecordsTest {
protected:
    void OpenWith(const std::map<std::string, std::string>& programs)
    {
        MakeRecords("forms", kFields, kOne, programs);
        Open("forms");
    }
    uint32_t Id(const char* name) const { return Field(name); }
};

TEST_F(FieldMovement, AFieldsExitProgramSendsTheCursorToTheFieldItNames)
{
    OpenWith({{"Name", "GOTO [Notes]"}});
    uint32_t next = Id("City");
    EXPECT_EQ(View().LeaveField(0, Id("Name"), next), 0);
    EXPECT_EQ(next, Id("Notes")) << "the program's field, not the one proposed";
    // A field without a program lets the proposal stand.
    next = Id("Code");
    EXPECT_EQ(View().LeaveField(0, Id("City"), next), 0);
    EXPECT_EQ(next, Id("Code"));
    // Advancing from Name follows the program too.
    next = 0;
    EXPECT_EQ(View().AdvanceField(Id("Name"), next), 0);
    EXPECT_EQ(next, Id("Notes"));
}

TEST_F(FieldMovement, EnteringARecordAtAFieldLocksItAndLeavesTheFieldAsItsProgramSays)
{
    OpenWith({{"Name", "GOTO [Notes]"}});
    uint32_t next = Id("City");
    EXPECT_EQ(View().EnterRecordAtField(0, Id("Name"), next), 0);
    EXPECT_EQ(next, Id("Notes"));
    EXPECT_EQ(Records().GetCursor()->GetLockCount(), 1);
    // A record already held is not locked again.
    next = Id("Code");
    EXPECT_EQ(View().EnterRecordAtField(0, Id("City"), next), 0);
    EXPECT_EQ(next, Id("Code"));
    EXPECT_EQ(Records().GetCursor()->GetLockCount(), 1);
}

TEST_F(FieldMovement, EntryProgramsThatNameEachOtherStopWithStatus13)
{
    OpenWith({{"City", "<GOTO [Notes]"}, {"Notes", "<GOTO [City]"}});
    uint32_t next = 99;
    EXPECT_EQ(View().RunFieldEntryChain(0, Id("City"), next), recstatus::kFieldLoop);
    EXPECT_EQ(next, 0u);
    next = 99;
    EXPECT_EQ(View().FollowFieldChain(0, Id("City"), next), 0) << "City itself can be entered";
    EXPECT_EQ(next, Id("City"));
    // Advancing from Name reaches City, whose program loops.
    next = 0;
    EXPECT_EQ(View().AdvanceField(Id("Name"), next), recstatus::kFieldLoop);
    EXPECT_TRUE(TakeBoxes().empty()) << "a loop shows nothing";
}

TEST_F(FieldMovement, ExitProgramsThatNameEachOtherAcrossFieldsTheUserMayNotEnterStopWithStatus13)
{
    OpenWith({{"City", "GOTO [Notes]"}, {"Notes", "GOTO [City]"}});
    cEngineDatabase& fields = *Session().GetDatabase();
    ASSERT_EQ(fields.SetFieldAttribute(eng::FieldId(Id("City")), 1), 0);
    ASSERT_EQ(fields.SetFieldAttribute(eng::FieldId(Id("Notes")), 1), 0);
    uint32_t next = 99;
    EXPECT_EQ(View().FollowFieldChain(0, Id("City"), next), recstatus::kFieldLoop);
    EXPECT_EQ(next, 0u);
}

TEST_F(FieldMovement, EscapeHeldDownCancelsTheProgramAndTheStatusBarSaysSo)
{
    OpenWith({{"City", "<Notes = \"entered\""}});
    EscapeHeld escape;
    cReplacement<cKeySource*> keys{SetKeySource, &escape};
    uint32_t next = 99;
    const uint16_t status = View().RunFieldEntryProgram(0, Id("City"), next);
    EXPECT_EQ(status, recstatus::kCancelled);
    EXPECT_EQ(next, 0u);
    EXPECT_EQ(View().ReportStatus(status), recstatus::kCancelled);
    EXPECT_EQ(Pane(1), Text(kGroupRecordTexts, 147));
    EXPECT_EQ(Value("Notes"), "") << "the program did not run";
}

TEST_F(FieldMovement, FieldsTheUserMayNotEnterAreSkipped)
{
    OpenWith({});
    ASSERT_EQ(Session().GetDatabase()->SetFieldAttribute(eng::FieldId(Id("City")), 1), 0);
    uint32_t next = 0;
    EXPECT_EQ(View().NextEnterableField(0, Id("Name"), next), 0);
    EXPECT_EQ(next, Id("Notes"));
    // From the last field the walk goes round to the first.
    EXPECT_EQ(View().NextEnterableField(0, Id("Code"), next), 0);
    EXPECT_EQ(next, Id("Name"));
    // A proposal of a field that cannot be entered comes to rest on the
    // next one that can.
    next = Id("City");
    EXPECT_EQ(View().LeaveField(0, Id("Name"), next), 0);
    EXPECT_EQ(next, Id("Notes"));
}

TEST_F(FieldMovement, TheRecordEntryProgramNamesTheFieldToStartIn)
{
    MakeRecords("start", kFields, kOne);
    // The structure's record-entry program is statement 3.
    {
        cEngineSession session(PathOf("start.kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        cEngineRecord table(&session, 24);
        table.SetFieldString(session.GetDatabase()->FindFieldByName("Notes"), "#3 GOTO [Code]");
        WriteProgramTable(session, table, 3);
        session.Close();
    }
    Open("start");
    uint32_t field = 0;
    EXPECT_EQ(View().EnterRecord(0, field), 0);
    EXPECT_EQ(field, Id("Code"));
    EXPECT_EQ(Records().GetCursor()->GetLockCount(), 1);
}

}  // namespace
}  // namespace rectest
