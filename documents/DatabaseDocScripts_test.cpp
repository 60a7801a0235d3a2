// The script runner's routes: which mode carries out each kind of request,
// what a mass step that cannot reach its mode answers, a text the engine
// cannot read in the middle of a script, a stop asked for in a nested run,
// the assistant menu's scripts, and a run that a step throws out of.
#include "documents/DatabaseDoc.h"

#include "documents/DatabaseTesting.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace dbtest {
namespace {

using Strings = std::vector<std::string>;

// Runs script steps through a real document on a real database file, while a FakeRooms object
// plays the modes and dialogs and logs what it is asked to do. The usual test fills scripts with
// steps, calls Open and then Run, and compares the log, the mode, the status bar and the message
// boxes. Open must come first: it makes the document that Run uses, and it ends by dropping the
// log and boxes of opening, so what is read back belongs to the run. A fixture with rooms of its
// own overrides Rooms().
class ScriptRoutes : public DatabaseTest {
protected:
    // Opens "<name>.kdb" afresh (made first when it does not exist), in
    // record entry; the login defaults are those of `user` when one is
    // given.
    void Open(const std::string& name = "routes", const char* user = nullptr)
    {
        // The previous case's document goes before the files are touched again; whatever its
        // closing logs is wiped by the clear below.
        doc.reset();
        if (!Exists(name + ".kdb"))
            MakeDatabase(name, {"Name"});
        if (user)
            UseLoginDefaults(user, "pw");
        doc = std::make_unique<cDatabaseDoc>(app.get());
        // A failed ASSERT leaves only this function, which is also why Open returns void; the
        // calling test carries on after it.
        ASSERT_EQ(doc->OpenExisting(PathOf(name + ".kdb").c_str()), 1);
        ASSERT_EQ(doc->GetMode(), kModeRecordEntry);
        Rooms().log.clear();
        TakeBoxes();
    }
    // The stand-in the document builds through.
    virtual FakeRooms& Rooms() { return rooms; }
    void TearDown() override
    {
        // The document was built on the base fixture's app, so it has to go before the base tears
        // down.
        doc.reset();
        DatabaseTest::TearDown();
    }
    // Runs the saved script of the name as the menu would.
    uint16_t Run(const char* name)
    {
        // The holder gives the dialog back to the rooms that made it even when RunScript throws,
        // which the last test here relies on.
        const cDialogHolder dialog(Rooms().NewScriptDialog(*doc, *doc->GetSession(), name), Release{&Rooms()});
        return doc->RunScript(*dialog);
    }
    std::string ScriptText(uint16_t number) const { return Text(kAssistantMessageGroup, number); }

    // The deleter carries the rooms because a dialog is returned through DeleteAssistantDialog and
    // not by a plain delete.
    struct Release {
        FakeRooms* rooms;
        void operator()(cQRDlgDir* dialog) const { rooms->DeleteAssistantDialog(dialog); }
    };
    using cDialogHolder = std::unique_ptr<cQRDlgDir, Release>;

    std::unique_ptr<cDatabaseDoc> doc;
};

// The leading 0 is the parse status of a step the engine could read. For kRunSaved, action holds
// the catalog kind of the saved item; answer is what the mode gives back, 0 for success. Mind the
// order: Request in DatabaseDoc_test.cpp takes answer before action.
FakeItem Step(uint16_t kind, const char* name, uint16_t action = 0, uint16_t answer = 0)
{
    return FakeItem{0, FakeRequest{kind, action, name, answer, 0}};
}

// ---- Routes by kind ------------------------------------------------------------------

TEST_F(ScriptRoutes, EachKindOfRequestGoesToTheModeThatOwnsIt)
{
    // A report runs beside record entry: the retrieve spec is put aside first and reset last, and
    // the mode stays as it was. A retrieve goes to the record entry already open, so nothing is
    // built or closed for it.
    const Log report{"spec detached", "reports execute r asking", "reports deleted", "spec reset"};
    const Log records{"records execute f asking"};
    // The new mode is built and given its request while record entry still exists; record entry is
    // closed and deleted after that, and the operation runs last. A request that fails can
    // therefore still fall back to record entry.
    const Log update{"build update",  "update execute u asking", "records closed",
                     "records deleted", "update run"};
    const Log erase{"build delete",  "delete execute d asking", "records closed",
                    "records deleted", "delete run"};
    // Here mode is the one expected after the run. An empty log is an expectation too: a saved
    // sort and the kinds 4, 8 and 9 reach no mode, yet the run answers 1 and shows the done text.
    struct Case {
        const char* name;
        FakeItem step;
        Log log;
        uint16_t mode;
    } cases[] = {
        {"report", Step(eng::requestkind::kReport, "r"), report, kModeRecordEntry},
        {"summary report", Step(eng::requestkind::kSummary, "r"), report, kModeRecordEntry},
        {"print a saved report", Step(eng::requestkind::kPrint, "r"), report, kModeRecordEntry},
        {"records", Step(eng::requestkind::kRetrieve, "f"), records, kModeRecordEntry},
        {"records sorted", Step(eng::requestkind::kAdd, "f"), records, kModeRecordEntry},
        {"mass update", Step(eng::requestkind::kUpdate, "u"), update, kModeMassUpdate},
        {"mass delete", Step(eng::requestkind::kDelete, "d"), erase, kModeMassDelete},
        {"an action on the record shown", Step(eng::requestkind::kRecordAction, "f"), records, kModeRecordEntry},
        {"saved export", Step(eng::requestkind::kRunSaved, "mine", eng::catalogkind::kExport),
         {"spec detached", "export mine", "spec reset"}, kModeRecordEntry},
        {"saved retrieve", Step(eng::requestkind::kRunSaved, "f", eng::catalogkind::kRetrieve), records,
         kModeRecordEntry},
        {"saved mass update", Step(eng::requestkind::kRunSaved, "u", eng::catalogkind::kMassUpdate), update,
         kModeMassUpdate},
        {"saved text report", Step(eng::requestkind::kRunSaved, "r", eng::saveditem::kOlderReport), report,
         kModeRecordEntry},
        {"saved labels", Step(eng::requestkind::kRunSaved, "r", eng::catalogkind::kMailingLabel), report,
         kModeRecordEntry},
        {"saved free-form report", Step(eng::requestkind::kRunSaved, "r", eng::catalogkind::kFreeFormReport), report,
         kModeRecordEntry},
        {"saved columnar report", Step(eng::requestkind::kRunSaved, "r", eng::catalogkind::kColumnarReport), report,
         kModeRecordEntry},
        {"saved sort", Step(eng::requestkind::kRunSaved, "s", eng::catalogkind::kSort), {}, kModeRecordEntry},
        {"kind 4", Step(4, "x"), {}, kModeRecordEntry},
        {"kind 8", Step(8, "x"), {}, kModeRecordEntry},
        {"kind 9", Step(9, "x"), {}, kModeRecordEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A mass update or delete leaves the document in its own mode, so each case needs a
        // document that starts in record entry again.
        Open();
        rooms.scripts["one"] = {c.step};
        EXPECT_EQ(Run("one"), 1);
        EXPECT_EQ(rooms.log, c.log);
        EXPECT_EQ(doc->GetMode(), c.mode);
        EXPECT_EQ(StatusText(), ScriptText(kTextScriptDone));
        EXPECT_TRUE(TakeBoxes().empty());
    }
}

// ---- Mass steps -------------------------------------------------------------------------

// Each failure keeps the database in record entry and drops the mass
// operation's manager; a mode not reached and a missing right answer
// their own codes.
TEST_F(ScriptRoutes, AMassStepThatCannotReachItsModeSaysWhyAndLeavesRecordEntryInPlace)
{
    // Made before the loop because Open would otherwise make a database without members. EVE's
    // fifth flag, mass update, is 0 in "0000011", so she is refused; ADA has every right.
    MakeDatabase("members", {"Name"}, {{"ADA", "PW", enginetest::kEveryRight}, {"EVE", "PW", "0000011"}});
    const std::string notPermitted = Text(kGroupDocumentMessages, kMessageNotPermitted);
    // The field refusing names the mode that will not close, answer is what the mode returns for
    // the request, and result is the code expected from the document. With record entry refusing,
    // the log stays empty: the close is asked about before the new mode is built.
    struct Case {
        const char* name;
        const char* user;
        std::string refusing;
        uint16_t answer;
        uint16_t result;
        Log log;
    } cases[] = {
        {"without the right", "eve", "", 0, kStepNoRights, {}},
        {"record entry will not close", "ada", "records", 0, kStepModeNotReached, {}},
        {"the request fails", "ada", "", 7, 7,
         {"build update", "update execute u asking", "update closed", "update deleted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rooms.refusingToClose = c.refusing;
        Open("members", c.user);
        FakeRequest request{eng::requestkind::kUpdate, 0, "u", c.answer, 0};
        // The request is handed over without a script around it, so the step's own code can be
        // read. A script run would turn a failure such as 7 into the answer 0.
        EXPECT_EQ(doc->RunMassUpdateRequest(As<cParsedRequest>(&request)), c.result);
        EXPECT_EQ(rooms.log, c.log);
        EXPECT_EQ(doc->GetMode(), kModeRecordEntry);
        // A missing right is told to the user in a box; the other two failures are reported by
        // their code alone.
        EXPECT_EQ(TakeBoxes(), c.result == kStepNoRights ? Strings{notPermitted} : Strings{});
    }

    rooms.refusingToClose.clear();
    Open("members", "ada");
    rooms.unavailableModes = {kModeMassDelete};
    FakeRequest request{eng::requestkind::kDelete, 0, "d", 0, 0};
    // A mode that cannot be built gives the same code as a record entry that will not close, but
    // this time with a box.
    EXPECT_EQ(doc->RunMassDeleteRequest(As<cParsedRequest>(&request)), kStepModeNotReached);
    EXPECT_EQ(doc->GetMode(), kModeRecordEntry);
    EXPECT_EQ(TakeBoxes().size(), 1u) << "the mode that is not there is reported";
}

// ---- Texts the engine cannot read --------------------------------------------------------

TEST_F(ScriptRoutes, AnUnreadableStepInTheMiddleIsClarifiedAndTheUserDecidesWhetherToGoOn)
{
    // The status 33 makes the first step unreadable. The log line "clarify 0 33 1" holds the
    // step's place counted from 0, its status, and 1 because another step follows.
    rooms.scripts["mixed"] = {FakeItem{33, {}}, Step(eng::requestkind::kRetrieve, "f")};
    // With 0 from the clarification the run goes on, and with 2 it ends and answers 0. The
    // retrieve that follows runs silently: the unreadable step has already used up the first
    // step's question.
    struct Case {
        uint16_t clarified;
        uint16_t answer;
        Log log;
        std::string status;
    } cases[] = {
        {0, 1, {"clarify 0 33 1", "records execute f silently"}, ScriptText(kTextScriptDone)},
        {2, 0, {"clarify 0 33 1"}, ScriptText(kTextScriptStopped)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clarified);
        Open();
        rooms.clarifyAnswer = c.clarified;
        EXPECT_EQ(Run("mixed"), c.answer);
        EXPECT_EQ(rooms.log, c.log);
        EXPECT_EQ(StatusText(), c.status);
        EXPECT_TRUE(TakeBoxes().empty()) << "a step the user stopped asks nothing more";
    }
}

// ---- Stop keys ---------------------------------------------------------------------------------

TEST_F(ScriptRoutes, SpaceInANestedRunStopsTheRunsAroundItToo)
{
    Open();
    rooms.scripts["inner"] = {Step(eng::requestkind::kRetrieve, "one"), Step(eng::requestkind::kRetrieve, "two")};
    rooms.scripts["outer"] = {Step(eng::requestkind::kRunSaved, "inner", eng::catalogkind::kAssistantScript),
                              Step(eng::requestkind::kRetrieve, "after")};
    testkit::FakeKeyboard keys;
    int steps = 0;
    // The hook is called for the step that starts the inner script as well, so that step counts as
    // 1 and the inner retrieve "one" as 2. Space is thus pressed during "one", and neither "two"
    // nor "after" may run.
    rooms.duringStep = [&] {
        if (++steps == 2)
            keys.Press(VK_SPACE);
    };
    EXPECT_EQ(Run("outer"), 1) << "every step that ran succeeded";
    EXPECT_EQ(rooms.log, Log{"records execute one asking"});
    EXPECT_EQ(StatusText(), ScriptText(kTextScriptStopped));
    EXPECT_EQ(doc->IsScriptRunning(), 0);
    EXPECT_EQ(doc->GetNestingDepth(), 0);

    rooms.duringStep = nullptr;
    rooms.log.clear();
    EXPECT_EQ(Run("outer"), 1);
    // The nested run asks at its own first step, "one". After it returns, the outer run is past
    // its first step, so "after" runs silently.
    EXPECT_EQ(rooms.log, (Log{"records execute one asking", "records execute two silently",
                             "records execute after silently"}))
        << "the stop was the last run's only";
}

// ---- The assistant menu's scripts ------------------------------------------------------------

// The names the assistant's preferences keep for its menu.
class ListedRooms : public FakeRooms {
public:
    std::vector<cString> LoadScriptNames(cEngineSession&) override { return names; }
    // The place in this list is the script's number in the menu: kCmdListedScript + 1 stands for
    // names[1].
    std::vector<cString> names;
};

class ListedScripts : public ScriptRoutes {
protected:
    FakeRooms& Rooms() override { return listed; }
    // Derived members are destroyed before those of the base, so listed would be gone before doc;
    // the reset in TearDown keeps the document from outliving its rooms.
    ListedRooms listed;
};

// Three commands cover a name with a script, a name without one and a number past the end of the
// list. The command answers 1 in all three, so the outcome has to be read from the log and the
// status bar.
TEST_F(ListedScripts, AListedScriptRunsFromTheMessageLoopAndOneThatIsGoneIsNamedInTheStatusBar)
{
    listed.names = {cString("weekly"), cString("gone")};
    listed.scripts["weekly"] = {Step(eng::requestkind::kRetrieve, "f")};
    Open();

    EXPECT_EQ(doc->DoCommand(kCmdListedScript), 1);
    EXPECT_TRUE(listed.log.empty()) << "not inside the command";
    // The command leaves the run to a message, and Pump delivers it; without this call the script
    // would not have started yet.
    testkit::Pump();
    EXPECT_EQ(listed.log, Log{"records execute f asking"});
    EXPECT_EQ(StatusText(), ScriptText(kTextScriptDone));

    listed.log.clear();
    EXPECT_EQ(doc->DoCommand(kCmdListedScript + 1), 1);
    testkit::Pump();
    EXPECT_TRUE(listed.log.empty());
    EXPECT_EQ(StatusText(), Text(kAssistantMessageGroup, kMessageScriptNotRunnable, {"gone"}));

    // The earlier commands may have made dialogs as well, so the count is compared with its value
    // just before this command.
    const int dialogs = listed.scriptDialogs;
    EXPECT_EQ(doc->DoCommand(kCmdListedScript + 2), 1);
    testkit::Pump();
    EXPECT_EQ(listed.scriptDialogs, dialogs) << "no name, no script";
    EXPECT_TRUE(TakeBoxes().empty());
}

// ---- A step that throws ----------------------------------------------------------------------

// The running and confirm flags tell the mass operations whether to ask
// their questions: a run that ends by an exception must not leave them set,
// nested runs included.
TEST_F(ScriptRoutes, ARunThatAStepThrowsOutOfLeavesNoRunBehind)
{
    Open();
    rooms.scripts["inner"] = {Step(eng::requestkind::kRetrieve, "boom")};
    rooms.scripts["outer"] = {Step(eng::requestkind::kRetrieve, "f"),
                              Step(eng::requestkind::kRunSaved, "inner", eng::catalogkind::kAssistantScript)};
    int steps = 0;
    // The retrieve "f" is step 1, the start of the inner script step 2 and "boom" step 3, so the
    // exception leaves two runs at once.
    rooms.duringStep = [&] {
        if (++steps == 3)
            throw cMemoryException(64, 1);
    };
    EXPECT_THROW(Run("outer"), cMemoryException);
    EXPECT_EQ(doc->IsScriptRunning(), 0);
    EXPECT_EQ(doc->GetNestingDepth(), 0);
    // Confirm rests at 1 between runs, meaning that the next operation asks; a run that has passed
    // its first step must put it back on the way out.
    EXPECT_EQ(doc->GetConfirm(), 1);

    rooms.duringStep = nullptr;
    rooms.log.clear();
    rooms.scripts["again"] = {Step(eng::requestkind::kRetrieve, "f")};
    EXPECT_EQ(Run("again"), 1);
    EXPECT_EQ(rooms.log, Log{"records execute f asking"}) << "the next run asks its questions again";
}

}  // namespace
}  // namespace dbtest
