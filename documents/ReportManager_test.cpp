// The report managers' shared operations: the modified test over the
// manager and its two documents, and the close question.
#include "documents/ReportManager.h"

#include "documents/DocumentTreeTesting.h"

#include <gtest/gtest.h>

namespace treetest {
namespace {

// Drives the shared operations on an opened manager whose spec document is a test view that writes
// to a log. SetUp installs the spec factory before OpenDocument, which needs it, and MarkOnly then
// puts the manager and its documents into the modified state a case needs. The close cases script
// the message box's answer, and the preference case reads the order of calls from the log.
class ReportManager : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        fakes.makeSpecDocument = [this](cRetrieveMgrDoc& owner) -> cMeridianDoc* {
            return new TestView(&owner, session.get(), log, "spec");
        };
        manager = std::make_unique<TestManager>(db.get(), session.get(), log);
        ASSERT_EQ(manager->OpenDocument(), 1);
    }
    void TearDown() override
    {
        // The manager was built on the db and session pointers and the log, so it goes while the
        // base fixture still has them.
        manager.reset();
        TreeTest::TearDown();
    }

    static void Mark(cDocument* document, bool modified)
    {
        // The whole flag word is replaced, so a mark from an earlier case cannot linger.
        document->SetFlags(modified ? kDocModified : 0);
    }
    void MarkOnly(const char* which)
    {
        // A word that matches no document, such as "nothing", clears the mark on all three.
        Mark(manager.get(), std::string(which) == "manager");
        Mark(manager->GetSpecDocument(), std::string(which) == "spec");
        Mark(manager->GetDataDocument(), std::string(which) == "data");
    }

    std::unique_ptr<TestManager> manager;
};

TEST_F(ReportManager, IsModifiedWhenAnyOfItsDocumentsIs)
{
    struct Case {
        const char* modified;
        uint16_t answer;
    };
    for (const Case& c : {Case{"nothing", 0}, Case{"manager", 1}, Case{"spec", 1}, Case{"data", 1}}) {
        MarkOnly(c.modified);
        EXPECT_EQ(cReportManager::IsModified(*manager), c.answer) << c.modified;
    }
}

TEST_F(ReportManager, TheCloseQuestionDecidesWhetherToSave)
{
    struct Case {
        const char* name;
        const char* modified;
        uint16_t button;  // 0: no question
        uint16_t saveAnswer;
        uint16_t result;
        int saves;
    };
    const Case cases[] = {
        {"nothing to save", "nothing", 0, 1, 1, 0},
        {"cancel keeps it open", "spec", kBoxAnswerCancel, 1, 0, 0},
        {"no closes without saving", "data", kBoxAnswerNo, 1, 1, 0},
        {"yes saves", "data", kBoxAnswerYes, 1, 1, 1},
        {"yes with a failed save keeps it open", "manager", kBoxAnswerYes, 0, 0, 1},
    };
    for (const Case& c : cases) {
        MarkOnly(c.modified);
        cMessageBoxScript script;
        // With nothing modified no answer is scripted, and the count of shown boxes below must be
        // 0.
        if (c.button)
            script.Answer(c.button);
        int saves = 0;
        const uint16_t result = cReportManager::QueryClose(*manager, [&] {
            ++saves;
            return c.saveAnswer;
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(saves, c.saves) << c.name;
        // Stops the test before Shown()[0] is read from an empty list.
        ASSERT_EQ(script.Shown().size(), c.button ? 1u : 0u) << c.name;
        if (c.button) {
            EXPECT_EQ(script.Shown()[0].caption, "Kestrel");
            EXPECT_EQ(script.Shown()[0].style & kBoxButtonMask, kBoxYesNoCancel);
        }
    }
}

TEST_F(ReportManager, PreferencesGoToTheSpecThenTheDataDocument)
{
    // Drops what opening the manager logged, so the exact comparison sees these two calls alone.
    log.clear();
    cReportManager::ApplyPreferences(*manager);
    EXPECT_EQ(log, (Log{"spec PreferencesChanged", "data PreferencesChanged"}));
}

}  // namespace
}  // namespace treetest
