// The report design manager over report managers that log what they are
// asked: kinds and types, the commands as chores, keeping or replacing the
// current report, a report that refuses to close, the report box, the
// chooser at the start of report design and after reopening, saving, the
// reports of requests and printing a stored report with a retrieve spec.
#include "documents/ReportDesignMgrDoc.h"

#include "controls/StandardControls.h"
#include "core/Constants.h"
#include "documents/DocumentTreeTesting.h"
#include "documents/LayoutChooserDlg.h"
#include "documents/LayoutItem.h"
#include "engine/SavedSpec.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/ListBox.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace treetest {
namespace {

// Gives upper-case digits without leading zeros, so 0x430B reads "0x430B" in log entries and
// traces. The longest result, "0xFFFFFFFF", takes 11 bytes with its terminator.
std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", unsigned(value));
    return text;
}

// The action stays 0 for requests that name no stored item; the run-saved and print cases put the
// item's kind there.
TestRequest Request(uint16_t kind, uint16_t action = 0)
{
    TestRequest request;
    request.kind = kind;
    request.action = action;
    return request;
}

// What a report manager answers.
struct Behaviour {
    // Except for status, nonzero means yes and 0 means refused or failed, so the defaults describe
    // a report that goes along with everything. Status works the other way round: 0 is success and
    // another value is the error to hand back.
    uint16_t opens = 1;   // OpenDocument
    uint16_t starts = 1;  // NewReport
    uint16_t loads = 1;   // LoadReport, OpenStoredReport
    uint16_t closes = 1;  // CanClose
    uint16_t saves = 1;
    uint16_t status = 0;  // ExecuteRequest
    // Given to the report's view. Build::Nothing makes a report that opens and loads but cannot be
    // shown.
    Build build = Build::Window;
    // Runs while the report is previewed, as the preview's buttons would.
    std::function<void()> whilePreviewed;
};

// A report manager that logs, as "<id> what", what it is asked; its active
// document is a test view.
class FakeReport : public cReportMgrDoc {
public:
    // "made" is logged before the view exists, so it is the first entry under a new id. The view
    // logs under "<id> view", which is the text Events() filters on.
    FakeReport(cMeridianDoc& parent, cEngineSession* session, Log& log, std::string id, Behaviour behaviour)
        : cReportMgrDoc(&parent, session), answers(std::move(behaviour)), log_(log), id_(std::move(id))
    {
        Note("made");
        view_ = new TestView(this, session, log, id_ + " view");
        view_->build = answers.build;
    }
    // The report owns its view and deletes it first, so "deleted" comes last for this report.
    ~FakeReport() override
    {
        delete view_;
        Note("deleted");
    }

    // Both arguments go into the entry, so "CanClose 0 1" pins reason 0 and ask 1 as well as the
    // call itself.
    uint16_t CanClose(uint16_t reason, uint16_t ask) override
    {
        Note("CanClose " + std::to_string(reason) + " " + std::to_string(ask));
        return answers.closes;
    }
    uint16_t OpenDocument() override
    {
        Note("OpenDocument");
        return answers.opens;
    }
    void CloseDocument() override
    {
        Note("CloseDocument");
        view_->CloseDocument();
    }
    cMeridianDoc* GetActiveDocument() override { return view_; }
    // Gives the name last accepted by Became(), which is empty until a report has been started or
    // loaded.
    void GetNameString(cString& name) const override { name = report_.c_str(); }
    void PreferencesChanged() override { Note("PreferencesChanged"); }

    uint16_t NewReport() override
    {
        Note("NewReport");
        return Became("Untitled", answers.starts);
    }
    uint16_t LoadReport(const char* name, uint16_t key, uint16_t flag) override
    {
        Note(std::string("LoadReport ") + name + " " + std::to_string(key) + " " + std::to_string(flag));
        return Became(name, answers.loads);
    }
    // Shares the `loads` answer with LoadReport() but logs a different entry, so a test can tell
    // which of the two ways the design manager took.
    uint16_t OpenStoredReport(const char* name) override
    {
        Note(std::string("OpenStoredReport ") + name);
        return Became(name, answers.loads);
    }
    uint16_t Save() override
    {
        Note("Save");
        return answers.saves;
    }
    uint16_t SaveAs() override
    {
        Note("SaveAs");
        return answers.saves;
    }

    void PrintPreview(cCollection<cObject>* extra) override
    {
        std::string commands;
        // A null collection is replaced by an empty one so that the loop has something to run
        // over. Commands that are not keyed objects are left out of the entry.
        for (const cObject* command : extra ? *extra : cCollection<cObject>())
            if (const auto* keyed = dynamic_cast<const cKeyedObject*>(command))
                commands += " " + Hex(keyed->key);
        // One command keyed 0x430B gives "PrintPreview 0x430B", an empty collection gives a bare
        // "PrintPreview", and a null one "PrintPreview alone".
        Note("PrintPreview" + (extra ? commands : std::string(" alone")));
        // Runs before PrintPreview() returns, so the design manager is still in the middle of its
        // request. A test can call back into it here as a preview button would.
        if (answers.whilePreviewed)
            answers.whilePreviewed();
    }
    void Print(uint16_t first, uint16_t second) override
    {
        Note("Print " + std::to_string(first) + " " + std::to_string(second));
    }
    uint16_t ExecuteRequest(cParsedRequest*) override
    {
        Note("ExecuteRequest");
        return answers.status;
    }
    void SetRetrieveSpec(cRetrieveSpec* spec) override
    {
        // 99 stands for a null spec; it differs from the 0 and 1 that the tests expect from real
        // specs.
        Note("SetRetrieveSpec " + std::to_string(spec ? spec->GetInverted() : 99));
    }

    // The rest of the interface does nothing and logs nothing, so a call to one of these never
    // shows up in an expected event list.
    void SetSortSpec(cSortSpec*) override {}
    cSortSpec* GetSortSpec() override { return nullptr; }
    cRetrieveSpec* GetRetrieveSpec() override { return nullptr; }
    cMeridianDoc* CreateDataDocument() override { return nullptr; }
    void ConfigureSpecDocument() override {}
    uint16_t GetDataDocFlag() override { return 0; }
    void ReservedManagerHook() override {}
    void SpecEntryCancelled() override {}
    void SortDialogCancelled() override {}
    void SetupDialogButtons(cSortSpecDlg&) override {}

    const std::string& Id() const { return id_; }
    // Public so that a test can change the answers of a report that is already open, as when the
    // current report is made to refuse closing.
    Behaviour answers;

private:
    void Note(const std::string& what) const { log_.push_back(id_ + " " + what); }
    // Takes the new name only when the answer is nonzero. With `loads` at 0, a report named
    // "Budget" keeps that name after a failed load of "Costs".
    uint16_t Became(const char* name, uint16_t answer)
    {
        if (answer)
            report_ = name;
        return answer;
    }

    Log& log_;
    std::string id_;
    std::string report_;
    TestView* view_ = nullptr;
};

// A session whose user may lack the report design right.
class RightsSession : public cEngineSession {
public:
    using cEngineSession::cEngineSession;
    // Refuses the design kind alone, and only while designDenied is set; other kinds get the real
    // session's answer.
    eng::Status HasItemsOfKind(uint16_t kind) override
    {
        if (kind == eng::rightsmask::kDesign && designDenied)
            return eng::status::kNotPermitted;
        return cEngineSession::HasItemsOfKind(kind);
    }
    bool designDenied = false;
};

// A database document that notes the commands reaching it.
class CommandedDatabase : public TestDatabaseDoc {
public:
    CommandedDatabase(cEngineSession* session, Log& log) : TestDatabaseDoc(session), log_(log) {}
    // Reports the command as handled without passing it to the base class. A mode switch asked for
    // by command is therefore seen in the log but not carried out.
    uint16_t DoCommand(uint16_t command, cObject*, uint32_t) override
    {
        log_.push_back("database " + Hex(command));
        return 1;
    }

private:
    Log& log_;
};

// The default also catches columnar, the third type the fixture registers, so an unknown type
// would read "columnar" too.
const char* TypeName(uint16_t type)
{
    switch (type) {
    case kReportTypeFreeForm: return "free-form";
    case kReportTypeLabels: return "labels";
    default: return "columnar";
    }
}

// Answers the dialog that comes up next from inside its loop (looked for
// again on the next turns while none is up yet).
void AnswerDialog(std::function<void(cDialog&)> act, int turns = 5)
{
    // Must be called before the code that opens the dialog, because that code does not return
    // until the dialog is answered. With turns at 5 the lambda looks up to six times, once at
    // first and then on five retries; after that it gives up silently and `act` never runs.
    testkit::RunSoon([act = std::move(act), turns] {
        // No active window, or one whose director is not a dialog, counts as no dialog being up
        // yet.
        cWindow* window = GetApplication()->GetActiveWindow();
        if (auto* dialog = dynamic_cast<cDialog*>(window ? window->GetDirector() : nullptr))
            act(*dialog);
        else if (turns > 0)
            AnswerDialog(act, turns - 1);
    });
}

// Chooser answers.
void ChooseRow(cDialog& dialog, const char* text)
{
    cListBox* rows = dialog.FindListItem(kChooserList);
    // Text that matches no row leaves the selection as it was, and the open command below is still
    // sent.
    for (int32_t row = 0; row < rows->GetCount(); ++row)
        if (rows->ItemText(row) == text)
            rows->SetCurSel(row);
    // The order matters: the row is selected, the dialog is told about it, and only then is it
    // asked to open.
    dialog.OnListNotify(rows);
    dialog.DoCommand(kChooserOpen);
}
// Keeps the pointer and not a copy of the text, so the text must live until the dialog is
// answered; string literals do.
std::function<void(cDialog&)> Choose(const char* text)
{
    return [text](cDialog& dialog) { ChooseRow(dialog, text); };
}
std::function<void(cDialog&)> ChooseNew(uint16_t radio)
{
    return [radio](cDialog& dialog) {
        // The cast is unchecked, so this answer fits only where the chooser that comes up is a
        // cReportOpenDlg.
        static_cast<cReportOpenDlg&>(dialog).SelectRadioButton(radio);
        dialog.DoCommand(kChooserOpen);
    };
}
void Cancel(cDialog& dialog)
{
    testkit::ClickButtonAsUser(dialog, kCmdCancel);
}

// A database of four stored reports, with the tool bar's report box and
// mode buttons, and report managers of the three types that log into `log`.
class ReportDesign : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        // The base class has set up a database and session of its own. They are replaced here, the
        // document before the session it was built on.
        db.reset();
        session.reset();
        auto own = CreateDatabase<RightsSession>("reports.kdb");
        // Taken while the pointer still has its own type, since `session` holds it as a plain
        // engine session. It is borrowed and ends with the session.
        rights = own.get();
        session = std::move(own);
        db = std::make_unique<CommandedDatabase>(session.get(), log);
        // Two columnar reports let a test move between reports of one type ("Budget" to "Costs");
        // the single free-form and label reports serve for changes of type.
        for (const auto& [kind, name] : std::vector<std::pair<uint16_t, const char*>>{
                 {eng::catalogkind::kFreeFormReport, "Sales"},
                 {eng::catalogkind::kMailingLabel, "Addresses"},
                 {eng::catalogkind::kColumnarReport, "Budget"},
                 {eng::catalogkind::kColumnarReport, "Costs"}})
            ASSERT_EQ(documentstest::StoreCatalogEntry(*session, kind, name), 0);
        toolWindow = std::make_unique<cWindow>();
        toolWindow->Create(0, cRect::FromSize(0, 0, 300, 40));
        box = new cMeridianComboBox(toolWindow.get(), cRect::FromSize(4, 4, 200, 24), kToolReportBox,
                                    CBS_DROPDOWNLIST);
        // The same box is registered under its id as a tool bar item and, below, as a tool bar
        // list, so both lookups reach one control.
        fakes.director.items[kToolReportBox] = std::make_unique<TestToolItem>(box);
        fakes.director.items[kToolModeGroup] = std::make_unique<TestToolItem>();
        fakes.toolBarLists[kToolReportBox] = box;
        // Setting a maker hands back the previous one, which is kept for TearDown(). The new
        // makers capture the fixture and must not stay registered after it.
        for (uint16_t type : {kReportTypeFreeForm, kReportTypeLabels, kReportTypeColumnar})
            saved[type] = SetReportManagerMaker(type, [this, type](cMeridianDoc& parent, cEngineSession* on) {
                // Numbers count per type: the first columnar manager is "columnar 1", the next
                // "columnar 2". Tests clear `made` to start again at 1.
                const std::string id = std::string(TypeName(type)) + " " + std::to_string(++made[type]);
                // Looking up `next` creates a default Behaviour when the test has set none. The
                // report gets its own copy, so later changes to `next` reach only managers made
                // afterwards.
                return new FakeReport(parent, on, log, id, next[type]);
            });
    }
    void TearDown() override
    {
        // The database goes first, while the report box and the log that its documents use still
        // exist.
        db.reset();
        // Also puts back makers that a test has set to null.
        for (auto& [type, maker] : saved)
            SetReportManagerMaker(type, maker);
        toolWindow.reset();
        TreeTest::TearDown();
    }

    // Report design starts with the chooser answered by `choose`.
    uint16_t Enter(std::function<void(cDialog&)> choose)
    {
        // Queued before the switch, because the chooser runs inside SwitchTo().
        AnswerDialog(std::move(choose));
        // When the callback may not build, it returns null and leaves `design` alone. A manager it
        // does build is handed to the database, and `design` only borrows it.
        const uint16_t entered = db->SwitchTo(cDatabaseMode::kReportDesign, [this](bool mayBuild) -> cMeridianDoc* {
            return mayBuild ? design = new cReportDesignMgrDoc(db.get(), session.get()) : nullptr;
        });
        // A manager built for a switch that failed is not kept, so the pointer to it is dropped.
        if (!entered)
            design = nullptr;
        return entered;
    }
    // Report design on the stored columnar report "Budget", the log empty.
    void EnterOnBudget()
    {
        // A failed assertion here ends only this helper; the calling test runs on.
        ASSERT_EQ(Enter(Choose("Budget")), 1);
        ASSERT_EQ(Current()->Id(), "columnar 1");
        // Drops the entries from opening, so that a test's expected events start with its own
        // first action.
        log.clear();
    }

    // Null when there is no current report.
    FakeReport* Current() const { return dynamic_cast<FakeReport*>(design->GetCurrentReport()); }
    std::string Selected() const { return box->GetCurSel() < 0 ? "" : box->ItemText(box->GetCurSel()).Bytes(); }
    // Only moves the selection; the test itself must then give the command or call that acts on
    // it. Text that is not in the list leaves the selection unchanged.
    void SelectInBox(const char* text)
    {
        for (int32_t row = 0; row < box->GetCount(); ++row)
            if (box->ItemText(row) == text)
                box->SetCurSel(row);
    }
    // The log without the views' own entries, but for their activation.
    Log Events() const
    {
        Log events;
        // "free-form 1 view ActivateWindow" stays, because it shows when a report came to the
        // front. Other entries containing " view " are dropped.
        for (const std::string& entry : log)
            if (entry.find(" view ") == std::string::npos || entry.ends_with("view ActivateWindow"))
                events.push_back(entry);
        return events;
    }

    RightsSession* rights = nullptr;
    std::unique_ptr<cWindow> toolWindow;
    cMeridianComboBox* box = nullptr;  // the tool window's

    // Answers for managers still to be made, by report type.
    std::map<uint16_t, Behaviour> next;
    std::map<uint16_t, int> made;
    std::map<uint16_t, cReportManagerMaker> saved;
    // Borrowed from the database; it dangles once the mode document is released.
    cReportDesignMgrDoc* design = nullptr;
};

TEST(ReportKinds, MapToReportTypesAndBack)
{
    // The two tables are not mirror images: a stored text report maps to the columnar type, but
    // that type maps back to the columnar kind. Kinds that are not reports, kind 0 and the
    // out-of-range type 4 give none.
    const std::pair<uint16_t, uint16_t> kindToType[] = {
        {eng::catalogkind::kMailingLabel, kReportTypeLabels},
        {eng::catalogkind::kFreeFormReport, kReportTypeFreeForm},
        {eng::catalogkind::kColumnarReport, kReportTypeColumnar},
        {kKindStoredTextReport, kReportTypeColumnar},
        {eng::catalogkind::kFormLayout, kReportTypeNone},
        {eng::catalogkind::kRetrieve, kReportTypeNone},
        {0, kReportTypeNone},
    };
    for (const auto& [kind, type] : kindToType)
        EXPECT_EQ(ReportTypeOfKind(kind), type) << kind;
    const std::pair<uint16_t, uint16_t> typeToKind[] = {
        {kReportTypeNone, 0},
        {kReportTypeFreeForm, eng::catalogkind::kFreeFormReport},
        {kReportTypeLabels, eng::catalogkind::kMailingLabel},
        {kReportTypeColumnar, eng::catalogkind::kColumnarReport},
        {4, 0},
    };
    for (const auto& [type, kind] : typeToKind)
        EXPECT_EQ(ReportKindOfType(type), kind) << type;
}

// Each command is given first and its log checked before the loop has run, then checked again
// after pumping. A new report of another type makes its manager before the current report is asked
// to close, while one of the same type asks at once.
TEST_F(ReportDesign, CommandsFromMenusAndToolBarRunAsChoresFromTheLoop)
{
    struct Case {
        uint16_t command;
        const char* dialog;  // the chooser that comes up, or none
        Log effect;          // the first things done
        bool atOnce = false;
    } cases[] = {
        {kCmdNewLabels, nullptr, {"labels 1 made", "columnar 1 CanClose 0 1"}},
        {kCmdNewFreeForm, nullptr, {"free-form 1 made", "columnar 1 CanClose 0 1"}},
        {kCmdNewColumnar, nullptr, {"columnar 1 CanClose 0 1", "columnar 1 NewReport"}},
        {kCmdChooseReport, "cReportListDlg", {}},
        {kCmdCloseAndChooseReport, "cReportOpenDlg", {"columnar 1 CanClose 0 1", "columnar 1 CloseDocument"}},
        {kCmdReportBox, nullptr, {"free-form 1 made", "columnar 1 CanClose 0 1"}},
        {kCmdSaveReport, nullptr, {"columnar 1 Save"}, true},
        {kCmdSaveReportAs, nullptr, {"columnar 1 SaveAs"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.command));
        // Ends the design mode of the previous pass. With `made` cleared too, every case starts on
        // a fresh "columnar 1".
        db->ReleaseModeDocument();
        made.clear();
        EnterOnBudget();
        // Needed by the kCmdReportBox case, which opens what the box shows: the free-form "Sales",
        // hence "free-form 1 made".
        SelectInBox("Sales");
        EXPECT_EQ(design->DoCommand(c.command), 1);
        EXPECT_EQ(Events().empty(), !c.atOnce) << "only saving runs before the loop";
        std::string dialog;
        // If the expected chooser never comes up, `dialog` stays empty and the last comparison of
        // the pass fails.
        if (c.dialog)
            AnswerDialog([&](cDialog& up) {
                dialog = up.GetClassName();
                Cancel(up);
            });
        testkit::Pump();
        const Log events = Events();
        ASSERT_GE(events.size(), c.effect.size());
        // Compares only the first events, since opening and showing a report adds more after them.
        // The size check above keeps the range within the log.
        EXPECT_EQ(Log(events.begin(), events.begin() + std::ptrdiff_t(c.effect.size())), c.effect);
        EXPECT_EQ(dialog, c.dialog ? c.dialog : "");
    }
}

TEST_F(ReportDesign, AChoreWhoseManagerIsGoneDoesNothing)
{
    EnterOnBudget();
    EXPECT_EQ(design->DoCommand(kCmdNewLabels), 1);
    // Releases the manager while its chore is still queued. The release logs entries of its own,
    // so the log is cleared before the loop runs.
    db->ReleaseModeDocument();
    design = nullptr;
    log.clear();
    testkit::Pump();
    EXPECT_TRUE(Events().empty());
}

// Goes from "Budget" to "Costs" in one manager, then to "Sales" in a new one, then to a new report
// in that second manager. With a change of type the old manager is closed and deleted only after
// the new view has been activated.
TEST_F(ReportDesign, AReportOfTheSameTypeReusesTheCurrentManagerAndAnotherTypeReplacesIt)
{
    EnterOnBudget();
    EXPECT_EQ(design->OpenAndShowReport("Costs", eng::catalogkind::kColumnarReport, 0, 1), 1);
    EXPECT_EQ(Events(), (Log{"columnar 1 CanClose 0 1", "columnar 1 LoadReport Costs 0 1"}));
    EXPECT_EQ(Current()->Id(), "columnar 1");
    EXPECT_EQ(Selected(), "Costs");

    log.clear();
    EXPECT_EQ(design->OpenAndShowReport("Sales", eng::catalogkind::kFreeFormReport, 0, 1), 1);
    EXPECT_EQ(Events(), (Log{"free-form 1 made", "columnar 1 CanClose 0 1", "free-form 1 OpenDocument",
                             "free-form 1 LoadReport Sales 0 1", "free-form 1 view ActivateWindow",
                             "columnar 1 CloseDocument", "columnar 1 deleted"}))
        << "the new report is shown before the old one goes";
    EXPECT_EQ(design->GetCurrentType(), kReportTypeFreeForm);
    EXPECT_EQ(db->GetCurrentView(), Current()->GetActiveDocument());
    EXPECT_EQ(Selected(), "Sales");

    log.clear();
    EXPECT_EQ(design->NewReportOfKind(eng::catalogkind::kFreeFormReport), 1);
    EXPECT_EQ(Events(), (Log{"free-form 1 CanClose 0 1", "free-form 1 NewReport"}));
    // A new report has no catalog entry, so the report list holds it as a temporary item carrying
    // the report's name and kind.
    const cLayoutItem* unsaved = design->GetReportList()->GetTemporary();
    ASSERT_NE(unsaved, nullptr);
    EXPECT_EQ(unsaved->Text(), "Untitled");
    EXPECT_EQ(unsaved->GetKind(), eng::catalogkind::kFreeFormReport);
    EXPECT_EQ(Selected(), "Untitled");
}

TEST_F(ReportDesign, AReportThatCannotBeShownLeavesTheCurrentOneShown)
{
    EnterOnBudget();
    FakeReport* budget = Current();
    // The free-form report still opens and loads; only its view fails to build. The failure thus
    // comes late, when the current report has already agreed to close.
    next[kReportTypeFreeForm].build = Build::Nothing;
    EXPECT_EQ(design->OpenAndShowReport("Sales", eng::catalogkind::kFreeFormReport, 0, 1), 0);
    EXPECT_EQ(Current(), budget);
    EXPECT_EQ(design->GetCurrentType(), kReportTypeColumnar);
    const Log events = Events();
    ASSERT_GE(events.size(), 3u);
    // Only the tail matters here: the old view is activated again before the failed manager is
    // closed and deleted.
    EXPECT_EQ(Log(events.end() - 3, events.end()),
              (Log{"columnar 1 view ActivateWindow", "free-form 1 CloseDocument", "free-form 1 deleted"}))
        << "the old report is shown again";
    EXPECT_EQ(db->GetCurrentView(), budget->GetActiveDocument());
}

TEST_F(ReportDesign, ACurrentReportThatRefusesToCloseBlocksEveryOtherReport)
{
    EnterOnBudget();
    FakeReport* budget = Current();
    // Set on the live report, because `next` would affect only managers made later.
    budget->answers.closes = 0;
    struct Case {
        const char* what;
        std::function<void()> ask;
        Log events;
    } cases[] = {
        {"open another columnar report",
         [&] { design->OpenAndShowReport("Costs", eng::catalogkind::kColumnarReport, 0, 1); },
         {"columnar 1 CanClose 0 1"}},
        {"open a free-form report",
         [&] { design->OpenAndShowReport("Sales", eng::catalogkind::kFreeFormReport, 0, 1); },
         {"free-form 1 made", "columnar 1 CanClose 0 1", "free-form 1 CloseDocument", "free-form 1 deleted"}},
        {"a new columnar report",
         [&] { design->NewReportOfKind(eng::catalogkind::kColumnarReport); },
         {"columnar 1 CanClose 0 1"}},
        {"new labels",
         [&] { design->NewReportOfKind(eng::catalogkind::kMailingLabel); },
         {"labels 1 made", "columnar 1 CanClose 0 1", "labels 1 CloseDocument", "labels 1 deleted"}},
    };
    for (const Case& c : cases) {
        log.clear();
        // Each rejected manager is then number 1 of its type again, as the expected events have
        // it.
        made.clear();
        c.ask();
        EXPECT_EQ(Events(), c.events) << c.what;
        EXPECT_EQ(Current(), budget) << c.what;
        EXPECT_EQ(design->GetCurrentType(), kReportTypeColumnar) << c.what;
        // The refusal must leave no trace in the tool bar either: the box still shows "Budget" and
        // no unsaved entry has been added.
        EXPECT_EQ(Selected(), "Budget") << c.what;
        EXPECT_FALSE(design->GetReportList()->HasTemporary()) << c.what;
    }
}

// Without changes, opening the current report again succeeds and does nothing. With changes, the
// report is asked to close and then loaded afresh from the same name.
TEST_F(ReportDesign, TheCurrentReportOpenedAgainIsLoadedOnlyWhenItHasChanges)
{
    EnterOnBudget();
    struct Case {
        uint16_t flags;
        Log events;
    } cases[] = {
        {0, {}},
        {kDocModified, {"columnar 1 CanClose 0 1", "columnar 1 LoadReport Budget 0 1"}},
    };
    for (const Case& c : cases) {
        log.clear();
        Current()->SetFlags(c.flags);
        // The last argument is 0 here and yet the load is logged with a final 1, so that number
        // does not simply repeat the argument.
        EXPECT_EQ(design->OpenAndShowReport("Budget", eng::catalogkind::kColumnarReport, 0, 0), 1);
        EXPECT_EQ(Events(), c.events) << c.flags;
        EXPECT_EQ(Current()->Id(), "columnar 1");
    }
}

TEST_F(ReportDesign, AStoredTextReportOpensThroughTheColumnarManagerAsAnUnsavedColumnarReport)
{
    // Starting on a free-form report forces a columnar manager to be made for the text report.
    ASSERT_EQ(Enter(Choose("Sales")), 1);
    log.clear();
    // "Old" is not in the catalog; the fake accepts any name. The report comes in through
    // OpenStoredReport() and is then listed as an unsaved columnar one under its old name.
    EXPECT_EQ(design->OpenAndShowReport("Old", kKindStoredTextReport, 0, 0), 1);
    const Log events = Events();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(Log(events.begin(), events.begin() + 4), (Log{"columnar 1 made", "free-form 1 CanClose 0 1",
                                                             "columnar 1 OpenDocument", "columnar 1 OpenStoredReport Old"}));
    EXPECT_EQ(design->GetCurrentType(), kReportTypeColumnar);
    const cLayoutItem* unsaved = design->GetReportList()->GetTemporary();
    ASSERT_NE(unsaved, nullptr);
    EXPECT_EQ(unsaved->Text(), "Old");
    EXPECT_EQ(unsaved->GetKind(), eng::catalogkind::kColumnarReport);
    EXPECT_EQ(Selected(), "Old");
}

TEST_F(ReportDesign, ChoosingTheUnsavedReportInTheReportBoxDoesNothing)
{
    ASSERT_EQ(Enter(ChooseNew(kChooserNewLabels)), 1);
    EXPECT_EQ(Current()->Id(), "labels 1");
    EXPECT_EQ(design->GetReportList()->GetTemporary()->GetKind(), eng::catalogkind::kMailingLabel);
    log.clear();
    SelectInBox("Untitled");
    // Answers 1 although nothing is asked of the report, not even whether it may close.
    EXPECT_EQ(design->PickReportFromToolBar(), 1);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Current()->Id(), "labels 1");
    EXPECT_TRUE(design->GetReportList()->HasTemporary()) << "the unsaved entry stays";

    // A stored report of the same type reuses the labels manager, and loading it takes the unsaved
    // entry out of the list.
    SelectInBox("Addresses");
    EXPECT_EQ(design->PickReportFromToolBar(), 1);
    EXPECT_EQ(Events(), (Log{"labels 1 CanClose 0 1", "labels 1 LoadReport Addresses 0 1"}));
    EXPECT_FALSE(design->GetReportList()->HasTemporary());
}

TEST_F(ReportDesign, CancellingTheChooserKeepsTheModeAtTheStartAndGoesToRecordEntryAfterReopening)
{
    TestView* records = NewView("records");
    Install(records);
    EXPECT_EQ(Enter(Cancel), 0);
    EXPECT_EQ(db->GetMode(), kModeRecordEntry);
    EXPECT_EQ(db->GetModeDocument(), records);
    // The maker adds an entry to `made` for each type it builds, so an empty map shows that no
    // report manager was made before the choice.
    EXPECT_TRUE(made.empty());

    EnterOnBudget();
    AnswerDialog(Cancel);
    // Answers 1 even though the chooser is cancelled. The old report is gone by then, so the
    // manager asks the database for record entry.
    EXPECT_EQ(design->CloseAndChooseReport(), 1);
    EXPECT_EQ(Events(), (Log{"columnar 1 CanClose 0 1", "columnar 1 CloseDocument", "columnar 1 deleted",
                             "database " + Hex(kCmdModeBase + kModeRecordEntry)}));
    // `design` can still be examined because CommandedDatabase only notes the mode command and
    // does not leave report design.
    EXPECT_EQ(design->GetCurrentReport(), nullptr);
    EXPECT_EQ(design->GetCurrentType(), kReportTypeNone);
}

// Here the old report is closed and deleted before the next one is chosen, unlike
// OpenAndShowReport(), which shows the new one first.
TEST_F(ReportDesign, ReopeningShowsTheReportChosenNext)
{
    EnterOnBudget();
    AnswerDialog(Choose("Sales"));
    EXPECT_EQ(design->CloseAndChooseReport(), 1);
    const Log events = Events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(Log(events.begin(), events.begin() + 3),
              (Log{"columnar 1 CanClose 0 1", "columnar 1 CloseDocument", "columnar 1 deleted"}));
    EXPECT_EQ(Current()->Id(), "free-form 1");
    EXPECT_EQ(db->GetCurrentView(), Current()->GetActiveDocument());
    EXPECT_EQ(Selected(), "Sales");
}

// Each request gets a manager of its own, which is opened, run and deleted while the free-form
// report stays current. An error status such as 0x7777 is returned and skips the preview. A form
// layout or a retrieve request makes no manager and answers 0.
TEST_F(ReportDesign, RequestsPreviewOrPrintAReportThatIsGoneAfterwards)
{
    ASSERT_EQ(Enter(Choose("Sales")), 1);
    struct Case {
        uint16_t kind;
        uint16_t action;
        const char* name;
        uint16_t status;  // of the columnar manager's run
        uint16_t result;
        Log events;
    } cases[] = {
        {eng::requestkind::kReport, 0, "", 0, 0,
         {"columnar 1 made", "columnar 1 OpenDocument", "columnar 1 ExecuteRequest", "columnar 1 PrintPreview 0x430B",
          "columnar 1 CloseDocument", "columnar 1 deleted"}},
        {eng::requestkind::kSummary, 0, "", 0x7777, 0x7777,
         {"columnar 1 made", "columnar 1 OpenDocument", "columnar 1 ExecuteRequest", "columnar 1 CloseDocument",
          "columnar 1 deleted"}},
        {eng::requestkind::kRunSaved, eng::catalogkind::kMailingLabel, "Addresses", 0, 0,
         {"labels 1 made", "labels 1 OpenDocument", "labels 1 LoadReport Addresses 0 1", "labels 1 PrintPreview alone",
          "labels 1 CloseDocument", "labels 1 deleted"}},
        {eng::requestkind::kPrint, eng::saveditem::kOlderReport, "Old", 0, 0,
         {"columnar 1 made", "columnar 1 OpenDocument", "columnar 1 OpenStoredReport Old", "columnar 1 Print 0 0",
          "columnar 1 CloseDocument", "columnar 1 deleted"}},
        {eng::requestkind::kPrint, eng::catalogkind::kFormLayout, "Main", 0, 0, {}},
        {eng::requestkind::kRetrieve, 0, "", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.action));
        log.clear();
        made.clear();
        // Only the columnar manager runs requests in these cases; the labels manager loads a
        // stored report and keeps the default status 0.
        next[kReportTypeColumnar].status = c.status;
        TestRequest request = Request(c.kind, c.action);
        fakes.actionName = c.name;
        EXPECT_EQ(design->ExecuteRequest(As<cParsedRequest>(&request)), c.result);
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(design->GetRequestReport(), nullptr);
        EXPECT_EQ(Current()->Id(), "free-form 1") << "the current report stays";
    }
}

TEST_F(ReportDesign, AReportKindWithoutAManagerAnswersNothing)
{
    EnterOnBudget();
    // With no columnar maker the request answers 0, but "Costs" still opens, because the current
    // columnar manager is reused and none has to be made.
    SetReportManagerMaker(kReportTypeColumnar, nullptr);
    TestRequest request = Request(eng::requestkind::kReport);
    EXPECT_EQ(design->ExecuteRequest(As<cParsedRequest>(&request)), 0);
    EXPECT_EQ(design->OpenAndShowReport("Costs", eng::catalogkind::kColumnarReport, 0, 0), 1)
        << "the current one is reused";
    SetReportManagerMaker(kReportTypeLabels, nullptr);
    // Without a labels maker, asking for a new report answers 1 and opening a stored one answers
    // 0. Both keep the current report and show no message.
    EXPECT_EQ(design->NewReportOfKind(eng::catalogkind::kMailingLabel), 1);
    EXPECT_EQ(design->OpenAndShowReport("Addresses", eng::catalogkind::kMailingLabel, 0, 0), 0);
    EXPECT_EQ(Current()->Id(), "columnar 1");
    EXPECT_TRUE(boxes->Shown().empty());
}

TEST_F(ReportDesign, SavingAReportFromARequestsPreviewNeedsTheReportDesignRight)
{
    ASSERT_EQ(Enter(Choose("Sales")), 1);
    for (const bool denied : {true, false}) {
        SCOPED_TRACE(denied);
        log.clear();
        made.clear();
        rights->designDenied = denied;
        // 9 is neither expected answer, so the check also fails if the preview callback never
        // runs.
        uint16_t saved = 9;
        // Called during the preview, SaveReportAs() acts on the request's columnar report and not
        // on the current free-form one.
        next[kReportTypeColumnar].whilePreviewed = [&] { saved = design->SaveReportAs(); };
        TestRequest request = Request(eng::requestkind::kReport);
        design->ExecuteRequest(As<cParsedRequest>(&request));
        EXPECT_EQ(saved, denied ? 0 : 1);
        EXPECT_EQ(Entries(log, "columnar 1 SaveAs").size(), denied ? 0u : 1u);
        EXPECT_TRUE(Entries(log, "free-form 1 Save").empty()) << "the current report is not the one saved";
    }
}

TEST_F(ReportDesign, SavingTheCurrentReportTakesItsUnsavedEntryOut)
{
    ASSERT_EQ(Enter(ChooseNew(kChooserNewColumnar)), 1);
    ASSERT_TRUE(design->GetReportList()->HasTemporary());
    struct Case {
        uint16_t saves;
        bool unsavedLeft;
    } cases[] = {{0, true}, {1, false}};
    // The failing save has to come first, since the successful one removes the entry. The command
    // answers 1 in both cases, so only the list shows whether the save worked.
    for (const Case& c : cases) {
        Current()->answers.saves = c.saves;
        EXPECT_EQ(design->DoCommand(kCmdSaveReport), 1);
        EXPECT_EQ(design->GetReportList()->HasTemporary(), c.unsavedLeft) << c.saves;
    }
}

TEST_F(ReportDesign, ModeButtonsShowReportDesign)
{
    EnterOnBudget();
    EXPECT_EQ(fakes.director.items[kToolModeGroup]->selection, kCmdModeBase + kModeReportDesign);
    EXPECT_EQ(Selected(), "Budget");
}

TEST_F(ReportDesign, PrintingAStoredReportTakesTheRetrieveSpecChosen)
{
    cSavedRetrieveSpec overdue(*session);
    // Inverting the stored spec makes it recognisable: it logs as "SetRetrieveSpec 1".
    overdue.GetSpec().SetInverted(1);
    ASSERT_EQ(overdue.WriteToCatalog("Overdue", 1, 0), 0);
    // Stands apart from the database's mode document, so the choice and the printing run without
    // entering report design.
    cReportDesignMgrDoc printing(db.get(), session.get());
    struct Case {
        // Row 0 prints without setting a spec, row 1 sets one that is not inverted, and row 2 sets
        // the stored "Overdue".
        int32_t spec;  // row of the retrieve-spec list
        Log events;
    } cases[] = {
        {0, {"free-form 1 made", "free-form 1 OpenDocument", "free-form 1 LoadReport Sales 0 1",
             "free-form 1 Print 1 0", "free-form 1 CloseDocument", "free-form 1 deleted"}},
        {1, {"free-form 1 made", "free-form 1 OpenDocument", "free-form 1 LoadReport Sales 0 1",
             "free-form 1 SetRetrieveSpec 0", "free-form 1 Print 1 0", "free-form 1 CloseDocument",
             "free-form 1 deleted"}},
        {2, {"free-form 1 made", "free-form 1 OpenDocument", "free-form 1 LoadReport Sales 0 1",
             "free-form 1 SetRetrieveSpec 1", "free-form 1 Print 1 0", "free-form 1 CloseDocument",
             "free-form 1 deleted"}},
    };
    for (const Case& c : cases) {
        log.clear();
        made.clear();
        std::string dialog;
        AnswerDialog([&](cDialog& up) {
            dialog = up.GetClassName();
            auto& specs = dynamic_cast<cComboBox&>(*up.FindItem(kChooserSpecSelector));
            // Must come before ChooseRow(), which also sends the open command and so ends the
            // choice.
            specs.SetCurSel(c.spec);
            ChooseRow(up, "Sales");
        });
        printing.RunReportChoice();
        EXPECT_EQ(dialog, "cReportPickDlg");
        EXPECT_EQ(Events(), c.events) << c.spec;
    }
    AnswerDialog(Cancel);
    log.clear();
    printing.RunReportChoice();
    EXPECT_TRUE(Events().empty()) << "a cancelled choice prints nothing";
}

}  // namespace
}  // namespace treetest
