// The retrieve managers: opening the specification and the data document, the state
// machine between them, the sort dialog, and the saved specs.
#include "documents/RetrieveMgrDoc.h"

#include "documents/DocumentTreeTesting.h"
#include "engine/SavedSpec.h"
#include "platform/kssclutl/Replaceable.h"

#include <gtest/gtest.h>

namespace treetest {
namespace {

// Runs a manager through its states with fake document services and checks the outcome in two
// logs: log for calls on the manager and its documents, fakes.log for service calls such as
// loading a spec or running the sort dialog. SetUp installs a spec factory that makeSpec and
// specOpens control, and a leave button in the fake director. State tests start from
// InstalledManager, which installs an opened manager and empties both logs; opening tests build a
// manager on the stack, so that its destruction falls inside the test.
class RetrieveManager : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        fakes.makeSpecDocument = [this](cRetrieveMgrDoc& manager) -> cMeridianDoc* {
            if (!makeSpec)
                return nullptr;
            // The manager owns the document; this pointer only lets a test compare against it and
            // goes stale with the manager.
            spec = new TestView(&manager, session.get(), log, "spec");
            spec->opens = specOpens;
            return spec;
        };
        fakes.director.items[kToolLeaveSpec] = std::make_unique<TestToolItem>();
        leave = fakes.director.items[kToolLeaveSpec].get();
    }
    void TearDown() override
    {
        // The database document goes before the base teardown, while the session and the logs that
        // an installed manager uses still exist.
        db.reset();
        TreeTest::TearDown();
    }

    // An opened manager installed as the mode document.
    TestManager* InstalledManager()
    {
        auto* manager = new TestManager(db.get(), session.get(), log);
        Install(manager);
        // Opening has logged calls of its own; with both logs emptied, a test counts only what its
        // commands cause.
        log.clear();
        fakes.log.clear();
        return manager;
    }
    // What the manager's retrieve spec holds: its first flag stands for
    // the whole spec, since the copy takes it along.
    static uint16_t RetrieveMark(TestManager& manager) { return manager.GetRetrieveSpec()->GetInverted(); }
    static uint16_t SortMark(TestManager& manager) { return manager.GetSortSpec()->GetCatalogWord(); }

    // Read when the factory runs, so a test sets this and specOpens before OpenDocument.
    bool makeSpec = true;
    uint16_t specOpens = 1;
    TestView* spec = nullptr;
    TestToolItem* leave = nullptr;
};

TEST_F(RetrieveManager, OpeningMakesTheSpecThenTheDataDocument)
{
    struct Case {
        const char* name;
        uint16_t dataDocFlag;
        uint16_t specFlag;
    };
    // The value 2 has bit 0 clear, so the second case shows that bit 1 of GetDataDocFlag does not
    // reach the spec document's flag.
    for (const Case& c : {Case{"data flag set", 1, kSpecDocDataFlag}, Case{"data flag clear", 2, 0}}) {
        log.clear();
        TestManager manager(db.get(), session.get(), log);
        manager.dataDocFlag = c.dataDocFlag;
        ASSERT_EQ(manager.OpenDocument(), 1) << c.name;
        // The whole order is compared: the spec document is open before the data document is made,
        // and ConfigureSpecDocument comes once both are open.
        EXPECT_EQ(log, (Log{"manager made", "manager OpenDocument", "spec made", "spec OpenDocument", "data made",
                            "data OpenDocument", "manager ConfigureSpecDocument"}))
            << c.name;
        EXPECT_EQ(manager.GetSpecDocument()->GetFlags() & kSpecDocDataFlag, c.specFlag) << c.name;
        EXPECT_EQ(manager.IsDataCurrent(), 1) << c.name;
        EXPECT_EQ(manager.GetActiveDocument(), manager.data) << c.name;
    }
}

TEST_F(RetrieveManager, OpeningFailsWhenADocumentCannotBeMadeOrOpened)
{
    struct Case {
        const char* name;
        bool makeSpec;
        uint16_t specOpens;
        bool makeData;
        uint16_t dataOpens;
    };
    const Case cases[] = {
        {"no spec document", false, 1, true, 1},
        {"the specification document does not open", true, 0, true, 1},
        {"no data document", true, 1, false, 1},
        {"the data document does not open", true, 1, true, 0},
    };
    for (const Case& c : cases) {
        makeSpec = c.makeSpec;
        specOpens = c.specOpens;
        log.clear();
        {
            // The inner block ends the manager's life before the deletions are counted below.
            TestManager manager(db.get(), session.get(), log);
            manager.makeData = c.makeData;
            manager.dataOpens = c.dataOpens;
            EXPECT_EQ(manager.OpenDocument(), 0) << c.name;
            EXPECT_TRUE(Entries(log, "manager ConfigureSpecDocument").empty()) << c.name;
        }
        // The creator deletes the manager, which deletes what it made.
        EXPECT_EQ(Entries(log, "spec deleted").size(), Entries(log, "spec made").size()) << c.name;
        // Made and deleted must match in each case: 0 and 0 when the spec document does not open,
        // 1 and 1 when the data document is made but does not open.
        EXPECT_EQ(Entries(log, "data deleted").size(), Entries(log, "data made").size()) << c.name;
    }
}

TEST_F(RetrieveManager, RetrievingTakesTheEnteredSpecAndShowsTheData)
{
    TestManager* manager = InstalledManager();
    ASSERT_EQ(db->GetCurrentView(), manager->data);

    EXPECT_EQ(manager->DoCommand(kCmdEnterSpec), 1);
    EXPECT_EQ(manager->IsDataCurrent(), 0);
    EXPECT_EQ(db->GetCurrentView(), spec);
    EXPECT_EQ(manager->GetActiveDocument(), spec);

    cRetrieveSpec entered(session.get());
    entered.SetInverted(1);
    // The fake gives this out as the spec document's retrieve spec; it is a local, so the pointer
    // is cleared at the end.
    fakes.enteredSpec = &entered;
    EXPECT_EQ(manager->DoCommand(kCmdRetrieve), 1);
    EXPECT_EQ(manager->IsDataCurrent(), 1);
    EXPECT_EQ(db->GetCurrentView(), manager->data);
    EXPECT_EQ(RetrieveMark(*manager), 1);
    EXPECT_TRUE(manager->data->IsModified());

    // Retrieving again while the data is shown changes nothing.
    entered.SetInverted(0);
    // With the entry back at 0 and the modified mark cleared, a second take would show up in both
    // checks below.
    manager->data->SetFlags(0);
    EXPECT_EQ(manager->DoCommand(kCmdRetrieveAgain), 1);
    EXPECT_EQ(RetrieveMark(*manager), 1);
    EXPECT_FALSE(manager->data->IsModified());
    fakes.enteredSpec = nullptr;
}

TEST_F(RetrieveManager, LeavingTheSpecReloadsItOnceWhenEnteredAgain)
{
    TestManager* manager = InstalledManager();
    manager->GetRetrieveSpec()->SetMatchAny(1);
    manager->GetRetrieveSpec()->SetInverted(1);
    manager->DoCommand(kCmdEnterSpec);
    // The first entry loads nothing, since only leaving the spec or ReloadSpecOnEntry raises the
    // flag.
    EXPECT_TRUE(Entries(fakes.log, "load spec").empty());

    EXPECT_EQ(manager->DoCommand(kCmdLeaveSpec), 1);
    EXPECT_EQ(Entries(log, "manager SpecEntryCancelled").size(), 1u);
    EXPECT_EQ(manager->IsDataCurrent(), 1);
    EXPECT_EQ(manager->GetManagerFlags() & kManagerReloadSpec, kManagerReloadSpec);
    EXPECT_EQ(db->GetCurrentView(), manager->data);

    // Each leave raises the flag and the next entry uses it up: the leave above gives the first
    // load, the cancel here the second.
    manager->DoCommand(kCmdEnterSpec);
    manager->DoCommand(kCmdCancel);
    manager->DoCommand(kCmdEnterSpec);
    EXPECT_EQ(Entries(fakes.log, "load spec"), (Log{"load spec 1", "load spec 1"}));

    // After a retrieve the entry is the manager's again: no reload.
    manager->DoCommand(kCmdRetrieve);
    manager->DoCommand(kCmdEnterSpec);
    EXPECT_EQ(Entries(fakes.log, "load spec").size(), 2u);
}

TEST_F(RetrieveManager, TheSpecIsLeftOnlyWhileTheLeaveButtonIsInUse)
{
    TestManager* manager = InstalledManager();
    manager->DoCommand(kCmdEnterSpec);
    // State 0 blocks the leave even though the item is there; the command still answers 1.
    leave->SetState(0);
    EXPECT_EQ(manager->DoCommand(kCmdLeaveSpec), 1);
    EXPECT_EQ(manager->IsDataCurrent(), 0);
    // Now the item is missing altogether, and kCmdCancel takes the same path as kCmdLeaveSpec.
    fakes.director.items.clear();
    EXPECT_EQ(manager->DoCommand(kCmdCancel), 1);
    EXPECT_EQ(manager->IsDataCurrent(), 0);
    EXPECT_TRUE(Entries(log, "manager SpecEntryCancelled").empty());
}

TEST_F(RetrieveManager, TheSortDialogChangesTheSortSpecUnlessCancelled)
{
    struct Case {
        uint16_t answer;
        uint16_t sortAfter;
        const char* hook;
        bool modified;
    };
    cSortSpec entered(session.get());
    entered.SetCatalogWord(7);
    fakes.sortEntered = &entered;
    // On cancel the sort word stays 3 and the data unmodified; an answer other than kCmdCancel,
    // here 2, takes the entered spec, so the word becomes 7.
    for (const Case& c : {Case{kCmdCancel, 3, "manager SortDialogCancelled", false},
                          Case{2, 7, "manager SetupDialogButtons", true}}) {
        TestManager* manager = InstalledManager();
        manager->GetSortSpec()->SetCatalogWord(3);
        fakes.sortAnswer = c.answer;
        EXPECT_EQ(manager->DoCommand(kCmdSortSpec), 1);
        EXPECT_EQ(SortMark(*manager), c.sortAfter);
        EXPECT_EQ(Entries(log, c.hook).size(), 1u);
        EXPECT_EQ(Entries(log, "manager SetupDialogButtons").size(), 1u);
        EXPECT_EQ(Entries(fakes.log, "sort dialog"), (Log{"sort dialog on 3", "sort dialog deleted"}));
        EXPECT_EQ(manager->data->IsModified(), c.modified);
        // Releases this case's manager so that the next round can install its own.
        db->ReleaseModeDocument();
    }
    fakes.sortEntered = nullptr;
}

TEST_F(RetrieveManager, ACommandsFailureIsReportedAndTheCommandHandled)
{
    TestManager* manager = InstalledManager();
    {
        // The base services have no sort dialog.
        const cReplacement baseServices(SetDocumentServices, nullptr);
        EXPECT_EQ(manager->DoCommand(kCmdSortSpec), 1);
    }
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].text, "This part of Kestrel is not available in this version.");
}

TEST_F(RetrieveManager, RequestsAndPreferencesGoToTheDocuments)
{
    TestManager* manager = InstalledManager();
    TestRequest request{3, 0, 0, "", 0};
    EXPECT_EQ(manager->ExecuteRequest(As<cParsedRequest>(&request)), kRequestNotApplicable);
    // The request above went to the data document; after the switch the same one goes to the spec
    // document, so each logs one.
    manager->DoCommand(kCmdEnterSpec);
    manager->ExecuteRequest(As<cParsedRequest>(&request));
    manager->PreferencesChanged();
    EXPECT_EQ(Entries(log, "data ExecuteRequest").size(), 1u);
    EXPECT_EQ(Entries(log, "spec ExecuteRequest").size(), 1u);
    const auto spec = std::find(log.begin(), log.end(), "spec PreferencesChanged");
    const auto data = std::find(log.begin(), log.end(), "data PreferencesChanged");
    // Both entries must be found first: a missing data entry would be end(), and the order check
    // would still pass.
    ASSERT_NE(spec, log.end());
    ASSERT_NE(data, log.end());
    EXPECT_LT(spec, data);
    // Closing closes both.
    log.clear();
    manager->CloseDocument();
    EXPECT_EQ(Entries(log, "spec CloseDocument").size(), 1u);
    EXPECT_EQ(Entries(log, "data CloseDocument").size(), 1u);
}

TEST_F(RetrieveManager, TheSavedSpecsAreMadeAndNamedWhenMissing)
{
    TestManager manager(db.get(), session.get(), log);
    ASSERT_EQ(manager.OpenDocument(), 1);
    EXPECT_EQ(manager.GetSavedRetrieveSpec()->GetName(), "(Untitled)");
    EXPECT_EQ(manager.GetSavedSortSpec()->GetName(), "(Untitled)");
    // The addresses are compared, not the contents: the manager hands out the spec inside the
    // saved item.
    EXPECT_EQ(manager.GetRetrieveSpec(), &manager.GetSavedRetrieveSpec()->GetSpec());
    EXPECT_EQ(manager.GetSortSpec(), &manager.GetSavedSortSpec()->GetSpec());
    EXPECT_EQ(manager.WasCreatedHere(), 1);
    EXPECT_EQ(manager.GetOptions().GetWord(), 1);
    EXPECT_EQ(manager.GetOptions().Bit0(), 1);
}

TEST_F(RetrieveManager, ASavedSpecTheSubclassMadeIsKept)
{
    TestManager manager(db.get(), session.get(), log);
    auto own = std::make_unique<cSavedSortSpec>(*session);
    // Ownership moves to the manager below, so this pointer is what is left to recognise the item
    // by.
    cSavedSortSpec* kept = own.get();
    manager.SetSavedSortSpec(std::move(own));
    ASSERT_EQ(manager.OpenDocument(), 1);
    EXPECT_EQ(manager.GetSavedSortSpec(), kept);
    EXPECT_EQ(manager.GetSavedSortSpec()->GetName(), "");
    EXPECT_EQ(manager.GetSavedRetrieveSpec()->GetName(), "(Untitled)");
    // The sort spec was already there, so the step that sets the word to 1 was skipped.
    EXPECT_EQ(manager.GetOptions().GetWord(), 0);
}

TEST_F(RetrieveManager, AFailureMakingTheSavedSpecsLeavesNeither)
{
    // On a session without an open database the specs cannot be made.
    cEngineSession closed(PathOf("closed.kdb").c_str());
    TestManager manager(db.get(), &closed, log);
    // OpenDocument passes the exception on after deleting the specs; no protected block stands
    // around this direct call.
    EXPECT_THROW(manager.OpenDocument(), cException);
    EXPECT_EQ(manager.GetSavedRetrieveSpec(), nullptr);
    EXPECT_EQ(manager.GetSavedSortSpec(), nullptr);
    // The throw comes before the base opening, so the spec factory is not reached.
    EXPECT_TRUE(Entries(log, "spec made").empty());
}

TEST_F(RetrieveManager, CopiesOfOtherSavedItemsGoIntoTheSavedSpecs)
{
    TestManager manager(db.get(), session.get(), log);
    ASSERT_EQ(manager.OpenDocument(), 1);
    cSavedSortSpec sorted(*session);
    sorted.GetSpec().SetCatalogWord(9);
    // Writing to the catalog gives the item its name, which the copy below must bring along.
    ASSERT_EQ(sorted.WriteToCatalog("By date", 1, 0), 0);
    cSavedRetrieveSpec recent(*session);
    recent.GetSpec().SetInverted(1);
    manager.CopySavedSortSpecFrom(sorted);
    manager.CopySavedRetrieveSpecFrom(recent);
    EXPECT_EQ(SortMark(manager), 9);
    EXPECT_EQ(manager.GetSavedSortSpec()->GetName(), "By date");
    EXPECT_EQ(RetrieveMark(manager), 1);
}

}  // namespace
}  // namespace treetest
