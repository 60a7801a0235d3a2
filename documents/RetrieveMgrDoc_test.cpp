// The retrieve managers: opening the spec and the data document, the state
// machine between them, the sort dialog, and the saved specs.
#include "documents/RetrieveMgrDoc.h"

#include "documents/DocumentTesting.h"
#include "platform/ksscl/ksscl/Button.h"

#include <gtest/gtest.h>

namespace treetest {
namespace {

class RetrieveManager : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        services.makeSpecDocument = [this](cRetrieveMgrDoc& manager) -> cMeridianDoc* {
            if (!makeSpec)
                return nullptr;
            spec = new TestView(&manager, session.get(), log, "spec");
            spec->opens = specOpens;
            return spec;
        };
        toolWindow = std::make_unique<cWindow>();
        leave = new cPushButton(toolWindow.get(), cRect::FromSize(0, 0, 40, 20), kToolLeaveSpec, "Leave");
        services.toolItems[kToolLeaveSpec] = leave;
    }
    void TearDown() override
    {
        db.reset();
        TreeTest::TearDown();
    }

    // An opened manager installed as the mode document.
    TestManager* InstalledManager()
    {
        auto* manager = new TestManager(db.get(), session.get(), log);
        Install(manager);
        log.clear();
        services.log.clear();
        return manager;
    }
    std::string SavedRetrieveText(TestManager& manager)
    {
        return From<TestItem>(manager.GetSavedRetrieveSpec())->spec;
    }

    bool makeSpec = true;
    uint16_t specOpens = 1;
    TestView* spec = nullptr;
    std::unique_ptr<cWindow> toolWindow;
    cPushButton* leave = nullptr;
};

TEST_F(RetrieveManager, OpeningMakesTheSpecThenTheDataDocument)
{
    struct Case {
        const char* name;
        uint16_t dataDocFlag;
        uint16_t specFlag;
    };
    for (const Case& c : {Case{"data flag set", 1, kSpecDocDataFlag}, Case{"data flag clear", 2, 0}}) {
        log.clear();
        TestManager manager(db.get(), session.get(), log);
        manager.dataDocFlag = c.dataDocFlag;
        ASSERT_EQ(manager.OpenDocument(), 1) << c.name;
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
        {"the spec document does not open", true, 0, true, 1},
        {"no data document", true, 1, false, 1},
        {"the data document does not open", true, 1, true, 0},
    };
    for (const Case& c : cases) {
        makeSpec = c.makeSpec;
        specOpens = c.specOpens;
        log.clear();
        {
            TestManager manager(db.get(), session.get(), log);
            manager.makeData = c.makeData;
            manager.dataOpens = c.dataOpens;
            EXPECT_EQ(manager.OpenDocument(), 0) << c.name;
            EXPECT_TRUE(Entries(log, "manager ConfigureSpecDocument").empty()) << c.name;
        }
        // The creator deletes the manager, which deletes what it made.
        EXPECT_EQ(Entries(log, "spec deleted").size(), Entries(log, "spec made").size()) << c.name;
        EXPECT_EQ(Entries(log, "data deleted").size(), Entries(log, "data made").size()) << c.name;
        EXPECT_EQ(services.LiveItems(), 0u) << c.name;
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

    services.enteredSpec = "City = \"Oslo\"";
    EXPECT_EQ(manager->DoCommand(kCmdRetrieve), 1);
    EXPECT_EQ(manager->IsDataCurrent(), 1);
    EXPECT_EQ(db->GetCurrentView(), manager->data);
    EXPECT_EQ(SavedRetrieveText(*manager), "City = \"Oslo\"");
    EXPECT_TRUE(manager->data->IsModified());

    // Retrieving again while the data is shown changes nothing.
    services.enteredSpec = "City = \"Bergen\"";
    manager->data->SetFlags(0);
    EXPECT_EQ(manager->DoCommand(kCmdRetrieveAgain), 1);
    EXPECT_EQ(SavedRetrieveText(*manager), "City = \"Oslo\"");
    EXPECT_FALSE(manager->data->IsModified());
}

TEST_F(RetrieveManager, LeavingTheSpecReloadsItOnceWhenEnteredAgain)
{
    TestManager* manager = InstalledManager();
    From<TestItem>(manager->GetSavedRetrieveSpec())->spec = "Amount > 10";
    manager->DoCommand(kCmdEnterSpec);
    EXPECT_TRUE(Entries(services.log, "load spec").empty());

    EXPECT_EQ(manager->DoCommand(kCmdLeaveSpec), 1);
    EXPECT_EQ(Entries(log, "manager SpecEntryCancelled").size(), 1u);
    EXPECT_EQ(manager->IsDataCurrent(), 1);
    EXPECT_EQ(manager->GetManagerFlags() & kManagerReloadSpec, kManagerReloadSpec);
    EXPECT_EQ(db->GetCurrentView(), manager->data);

    manager->DoCommand(kCmdEnterSpec);
    manager->DoCommand(kCmdCancel);
    manager->DoCommand(kCmdEnterSpec);
    EXPECT_EQ(Entries(services.log, "load spec"), (Log{"load spec 'Amount > 10'", "load spec 'Amount > 10'"}));

    // After a retrieve the entry is the manager's again: no reload.
    manager->DoCommand(kCmdRetrieve);
    manager->DoCommand(kCmdEnterSpec);
    EXPECT_EQ(Entries(services.log, "load spec").size(), 2u);
}

TEST_F(RetrieveManager, TheSpecIsLeftOnlyWhileTheLeaveButtonIsInUse)
{
    TestManager* manager = InstalledManager();
    manager->DoCommand(kCmdEnterSpec);
    leave->Disable();
    EXPECT_EQ(manager->DoCommand(kCmdLeaveSpec), 1);
    EXPECT_EQ(manager->IsDataCurrent(), 0);
    services.toolItems.clear();
    EXPECT_EQ(manager->DoCommand(kCmdCancel), 1);
    EXPECT_EQ(manager->IsDataCurrent(), 0);
    EXPECT_TRUE(Entries(log, "manager SpecEntryCancelled").empty());
}

TEST_F(RetrieveManager, TheSortDialogChangesTheSortSpecUnlessCancelled)
{
    struct Case {
        uint16_t answer;
        std::string sortAfter;
        const char* hook;
        bool modified;
    };
    for (const Case& c : {Case{kCmdCancel, "by Name", "manager SortDialogCancelled", false},
                          Case{2, "by City", "manager SetupDialogButtons", true}}) {
        TestManager* manager = InstalledManager();
        From<TestItem>(manager->GetSavedSortSpec())->spec = "by Name";
        services.sortAnswer = c.answer;
        services.sortEntered = "by City";
        EXPECT_EQ(manager->DoCommand(kCmdSortSpec), 1);
        EXPECT_EQ(From<TestItem>(manager->GetSavedSortSpec())->spec, c.sortAfter);
        EXPECT_EQ(Entries(log, c.hook).size(), 1u);
        EXPECT_EQ(Entries(log, "manager SetupDialogButtons").size(), 1u);
        EXPECT_EQ(Entries(services.log, "sort dialog"), (Log{"sort dialog on 'by Name'", "sort dialog deleted"}));
        EXPECT_EQ(manager->data->IsModified(), c.modified);
        db->ReleaseModeDocument();
    }
}

TEST_F(RetrieveManager, ACommandsFailureIsReportedAndTheCommandHandled)
{
    TestManager* manager = InstalledManager();
    cDocumentServices* installed = SetDocumentServices(nullptr);
    // The base services have no sort dialog.
    EXPECT_EQ(manager->DoCommand(kCmdSortSpec), 1);
    SetDocumentServices(installed);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "This part of Kestrel is not available in this version.");
}

TEST_F(RetrieveManager, RequestsAndPreferencesGoToTheDocuments)
{
    TestManager* manager = InstalledManager();
    TestRequest request{3, 0, 0, "", 0};
    EXPECT_EQ(manager->ExecuteRequest(As<cParsedRequest>(&request)), kRequestNotApplicable);
    manager->DoCommand(kCmdEnterSpec);
    manager->ExecuteRequest(As<cParsedRequest>(&request));
    manager->PreferencesChanged();
    EXPECT_EQ(Entries(log, "data ExecuteRequest").size(), 1u);
    EXPECT_EQ(Entries(log, "spec ExecuteRequest").size(), 1u);
    const auto spec = std::find(log.begin(), log.end(), "spec PreferencesChanged");
    const auto data = std::find(log.begin(), log.end(), "data PreferencesChanged");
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
    EXPECT_EQ(From<TestItem>(manager.GetSavedRetrieveSpec())->name, "(Untitled)");
    EXPECT_EQ(From<TestItem>(manager.GetSavedSortSpec())->name, "(Untitled)");
    EXPECT_EQ(manager.WasCreatedHere(), 1);
    EXPECT_EQ(manager.GetOptions().GetWord(), 1);
    EXPECT_EQ(manager.GetOptions().Bit0(), 1);
}

TEST_F(RetrieveManager, ASavedSpecTheSubclassMadeIsKept)
{
    TestManager manager(db.get(), session.get(), log);
    TestItem* own = services.NewItem();
    own->name = "Regional";
    manager.SetSavedSortSpec(As<cCatalogItem>(own));
    ASSERT_EQ(manager.OpenDocument(), 1);
    EXPECT_EQ(manager.GetSavedSortSpec(), As<cCatalogItem>(own));
    EXPECT_EQ(Entries(services.log, "new saved"), Log{"new saved retrieve spec"});
    EXPECT_EQ(manager.GetOptions().GetWord(), 0);
}

TEST_F(RetrieveManager, AFailureMakingTheSavedSpecsLeavesNeither)
{
    services.failSavedSpecs = true;
    {
        TestManager manager(db.get(), session.get(), log);
        EXPECT_THROW(manager.OpenDocument(), cMemoryException);
        EXPECT_EQ(manager.GetSavedRetrieveSpec(), nullptr);
        EXPECT_EQ(manager.GetSavedSortSpec(), nullptr);
    }
    EXPECT_EQ(services.LiveItems(), 0u);
    EXPECT_TRUE(Entries(log, "spec made").empty());
}

TEST_F(RetrieveManager, CopiesOfOtherSavedItemsGoIntoTheSavedSpecs)
{
    TestManager manager(db.get(), session.get(), log);
    ASSERT_EQ(manager.OpenDocument(), 1);
    TestItem* other = services.NewItem();
    other->spec = "by Date";
    manager.CopySavedSortSpecFrom(As<cCatalogItem>(other), 7);
    other->spec = "Date > 2020";
    manager.CopySavedRetrieveSpecFrom(As<cCatalogItem>(other), 8);
    EXPECT_EQ(*From<std::string>(manager.GetSortSpec()), "by Date");
    EXPECT_EQ(*From<std::string>(manager.GetRetrieveSpec()), "Date > 2020");
    EXPECT_EQ(Entries(services.log, "copy item"), (Log{"copy item 7", "copy item 8"}));
    services.DeleteCatalogItem(As<cCatalogItem>(other));
}

}  // namespace
}  // namespace treetest
