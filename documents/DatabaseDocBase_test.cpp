// The switch from one mode document to the next: the calls the documents
// receive, in order, on success and after each kind of failure, and the
// views' menus, tool bar and status text.
#include "documents/DatabaseDocBase.h"

#include "documents/DocumentTreeTesting.h"

#include <gtest/gtest.h>

namespace treetest {
namespace {

// Each test starts with the document "old" installed as the record entry mode's document and both
// logs empty, so an expected log begins with the first call the switch itself makes. The documents
// write their calls into one shared log in the order received, which lets a test compare the whole
// sequence at once.
class ModeSwitch : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        // The manager asks the fakes for its spec document; a logging view put here makes the
        // calls on it appear among the manager's own.
        fakes.makeSpecDocument = [this](cRetrieveMgrDoc& manager) -> cMeridianDoc* {
            return new TestView(&manager, session.get(), log, "spec");
        };
        old = NewView("old");
        Install(old);
        // Building and installing the old document logs calls too; they are dropped here so that
        // tests see the switch alone.
        log.clear();
        fakes.log.clear();
    }

    // Owned by the database once installed, so a successful switch deletes it; tests read it
    // afterwards only where the old document stays.
    TestView* old = nullptr;
};

TEST_F(ModeSwitch, ANewManagerIsOpenedShownAndInstalledBeforeTheOldDocumentGoes)
{
    // Kept outside the builder because the database takes over the manager; the pointer serves to
    // compare it with what the database then holds.
    TestManager* manager = nullptr;
    const uint16_t result = db->SwitchTo(cDatabaseMode::kFormDesign, [&](bool mayBuild) -> cMeridianDoc* {
        log.push_back(mayBuild ? "build" : "build refused");
        manager = new TestManager(db.get(), session.get(), log);
        return manager;
    });

    EXPECT_EQ(result, 1);
    const Log expected = {
        "old CanClose 0 1",       // 1
        "build",                  // 2: construction and opening
        "manager made",
        "manager OpenDocument",
        "spec made",
        "spec OpenDocument",
        "data made",
        "data OpenDocument",
        "manager ConfigureSpecDocument",
        "data GetActiveDocument",  // 3: the manager names its data document
        "data GetWindow",          // 4
        "data BuildWindow 1",
        "data SetWindow",
        "data GetAcceleratorId",
        "data UpdateMenus",        // 5
        "data MenusInstalled",
        "data GetToolBarSet",
        "data UpdateToolBar",
        "data UpdateStatusBar",
        "data GetHelpContext",
        "data ActivateWindow",
        "old CloseDocument",       // 6
        "old deleted",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(db->GetModeDocument(), manager);
    EXPECT_EQ(db->GetMode(), 2);
    EXPECT_EQ(db->GetCurrentView(), manager->data);
    ASSERT_NE(db->GetViewWindow(), nullptr);
    EXPECT_EQ(db->GetViewWindow(), manager->data->GetWindow());
    EXPECT_TRUE(db->GetViewWindow()->IsVisible());
    // Exactly one entry each: a second installation of the tool bar or the menus during the switch
    // would fail these two lines.
    EXPECT_EQ(Entries(fakes.log, "tool bar layout"), Log{"tool bar layout 200"});
    EXPECT_EQ(Entries(fakes.log, "install menus"), Log{"install menus"});
}

// One way to fail: what to arrange on the documents, whether the builder throws instead of
// building, and the complete log that must result.
struct FailedSwitch {
    const char* name;
    std::function<void(TestView& old, TestView& next)> arrange;
    bool throwInBuilder;
    Log expected;
};

class ModeSwitchFailure : public ModeSwitch, public testing::WithParamInterface<FailedSwitch> {};

TEST_P(ModeSwitchFailure, LeavesTheOldDocumentCurrentAndAsksItToValidate)
{
    const FailedSwitch& c = GetParam();
    TestView* next = nullptr;
    const uint16_t result = db->SwitchTo(cDatabaseMode::kFormDesign, [&](bool mayBuild) -> cMeridianDoc* {
        log.push_back(mayBuild ? "build" : "build refused");
        // Thrown before the view is made, so that case's log has no "new" entry at all and `next`
        // stays null.
        if (c.throwInBuilder)
            ThrowNotAvailable();
        if (!mayBuild)
            return nullptr;
        next = NewView("new");
        // Runs after "old CanClose 0 1" and before the new document is opened, so what a case sets
        // on `next` decides how its OpenDocument or BuildWindow answers.
        c.arrange(*old, *next);
        return next;
    });
    // The old document's answer is set before the switch asks it.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(db->GetModeDocument(), old);
    EXPECT_EQ(db->GetMode(), 1);
    EXPECT_EQ(db->GetCurrentView(), old);
    EXPECT_EQ(db->GetViewWindow(), old->GetWindow());
}

// The logs differ by how far the new document got: one that refused to open is only deleted, one
// that opened but got no window receives CloseDocument first, and a failed builder leaves nothing
// to delete. ValidateState on the old document comes last in all three.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModeSwitchFailure,
    testing::Values(
        FailedSwitch{"NewDocumentDoesNotOpen", [](TestView&, TestView& next) { next.opens = 0; }, false,
                     {"old CanClose 0 1", "build", "new made", "new OpenDocument", "new deleted",
                      "old ValidateState"}},
        FailedSwitch{"ViewGetsNoWindow", [](TestView&, TestView& next) { next.build = Build::Nothing; }, false,
                     {"old CanClose 0 1", "build", "new made", "new OpenDocument", "new GetActiveDocument",
                      "new GetWindow", "new BuildWindow 1", "new CloseDocument", "new deleted",
                      "old ValidateState"}},
        FailedSwitch{"BuilderFails", [](TestView&, TestView&) {}, true,
                     {"old CanClose 0 1", "build", "old ValidateState"}}),
    [](const testing::TestParamInfo<FailedSwitch>& info) { return std::string(info.param.name); });

// An exception from OpenDocument, unlike one of the builder's, leaves SwitchTo; the log therefore
// ends with the deletion.
TEST_F(ModeSwitch, AnOpenThatThrowsDeletesTheNewDocumentAndKeepsTheOldCurrent)
{
    EXPECT_THROW(db->SwitchTo(cDatabaseMode::kFormDesign,
                              [&](bool) -> cMeridianDoc* {
                                  TestView* next = NewView("new");
                                  next->opens = TestView::kThrows;
                                  return next;
                              }),
                 cWindowCreationException);
    EXPECT_EQ(log, (Log{"old CanClose 0 1", "new made", "new OpenDocument", "new deleted"}));
    EXPECT_EQ(db->GetModeDocument(), old);
    EXPECT_EQ(db->GetMode(), 1);
    EXPECT_EQ(db->GetCurrentView(), old);
    EXPECT_EQ(db->GetViewWindow(), old->GetWindow());
}

// The builder is still called once, with false, so that a caller can learn of the refusal.
TEST_F(ModeSwitch, ARefusedCloseBuildsNothing)
{
    old->closes = 0;
    const uint16_t result = db->SwitchTo(cDatabaseMode::kFormDesign, [&](bool mayBuild) -> cMeridianDoc* {
        log.push_back(mayBuild ? "build" : "build refused");
        return mayBuild ? NewView("new") : nullptr;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(log, (Log{"old CanClose 0 1", "build refused", "old ValidateState"}));
    EXPECT_EQ(db->GetModeDocument(), old);
}

TEST_F(ModeSwitch, AFailingBuilderIsReportedOnce)
{
    db->SwitchTo(cDatabaseMode::kFormDesign, [&](bool) -> cMeridianDoc* { ThrowNotAvailable(); });
    // An assertion rather than an expectation, since the next line reads the first box.
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].text, "This part of Kestrel is not available in this version.");
}

// The empty log shows that neither the builder ran nor the old document was asked to close.
TEST_F(ModeSwitch, TheSameModeAgainChangesNothing)
{
    EXPECT_EQ(db->SwitchTo(cDatabaseMode::kRecordEntry, [&](bool) -> cMeridianDoc* { return NewView("new"); }), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(db->GetModeDocument(), old);
}

TEST_F(ModeSwitch, AViewOwningMenusAndToolBarIsNotInstalledAgain)
{
    // The view has owned both bars since SetUp, so only the status text and the help context are
    // brought up to date.
    db->InstallDocumentUI(old);
    EXPECT_EQ(log, (Log{"old UpdateStatusBar", "old GetHelpContext"}));

    // Hiding the view gives both up; showing it again installs both.
    log.clear();
    ASSERT_EQ(db->ActivateModeView(old), 1);
    EXPECT_EQ(Entries(log, "old UpdateMenus").size(), 1u);
    EXPECT_EQ(Entries(log, "old UpdateToolBar").size(), 1u);
}

TEST_F(ModeSwitch, AViewOfToolBarSetZeroGetsTheDefaultLayout)
{
    TestView* next = NewView("new");
    next->toolBarSet = 0;
    // The view was built before the switch; the builder merely hands it over, and the database
    // owns it from then on.
    ASSERT_EQ(db->SwitchTo(cDatabaseMode::kFormDesign, [next](bool) { return next; }), 1);
    EXPECT_EQ(Entries(fakes.log, "tool bar layout"), Log{"tool bar layout 100"});
}

// Closing the view directly clears the current view and its window and gives up both bars, but
// does not delete the document, which can still be queried below.
TEST_F(ModeSwitch, AClosingViewLeavesTheDatabaseWindow)
{
    old->CloseDocument();
    EXPECT_EQ(db->GetCurrentView(), nullptr);
    EXPECT_EQ(db->GetViewWindow(), nullptr);
    EXPECT_EQ(old->GetWindow(), nullptr);
    EXPECT_EQ(fakes.GetMenuDocument(), nullptr);
    EXPECT_EQ(fakes.GetToolBarDocument(), nullptr);
}

}  // namespace
}  // namespace treetest
