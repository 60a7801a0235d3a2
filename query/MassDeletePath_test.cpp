// A user's path through mass delete on the sample database: the retrieve
// spec typed on the form, the count asked about (No deletes nothing, Yes
// deletes just the selected records), and a run over every record stopped
// from its progress dialog. And the progress's percentages.
#include "query/QueryTesting.h"

#include "documents/Constants.h"
#include "query/Constants.h"
#include "query/MassDelete.h"

#include <limits>

namespace querytest {
namespace {

using namespace query;

class MassDeletePath : public QueryTest {
protected:
    void EnterMode()
    {
        OpenSample();
        Choose(uint16_t(kCmdModeBase + kModeMassDelete));
        ASSERT_EQ(Current()->GetMode(), kModeMassDelete);
    }
    cMassDeleteSpecDoc& Spec() const
    {
        auto& manager = dynamic_cast<cMassDeleteDoc&>(*Current()->GetModeDocument());
        return dynamic_cast<cMassDeleteSpecDoc&>(*manager.GetSpecDocument());
    }
    void EnterOnForm(const char* field, const char* text)
    {
        cSpecPanorama& pane = *Spec().GetSpecPanorama();
        ASSERT_EQ(pane.GoToFieldById(Field(field)), 1) << field;
        pane.TypeText(text);
        testkit::PressVirtualKey(VK_TAB, 0, pane.GetFieldEditor());
    }
    std::vector<std::string> StoredNames() const
    {
        std::unique_ptr<cResultSet> all = Session().NewWholeDatabaseResultSet();
        return Values(*all, Field("Name"));
    }
};

TEST_F(MassDeletePath, CountsAsksAndDeletesJustTheSelectedRecords)
{
    EnterMode();
    EnterOnForm("State", "WI");
    ASSERT_TRUE(TakeBoxes().empty());

    boxes->Answer(kBoxAnswerNo);
    Choose(kCmdRunMassDelete);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupDeleteTexts, msg::kDeleteAsk, {"2"})});
    EXPECT_EQ(Spec().GetLastResult().deleted, 0u);
    EXPECT_EQ(StoredNames().size(), 12u) << "No deletes nothing";

    boxes->Answer(kBoxAnswerYes);
    Choose(kCmdRunMassDelete);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupDeleteTexts, msg::kDeleteAsk, {"2"})});
    EXPECT_EQ(Spec().GetLastResult().deleted, 2u);
    EXPECT_EQ(StoredNames().size(), 10u);
    for (const std::string& name : StoredNames())
        EXPECT_TRUE(name != "Sofia Brandt" && name != "Daniel Ortiz") << name;
    EXPECT_EQ(StatusText(), Text(kGroupDeleteTexts, msg::kDeletedMany, {"2"}));

    // Nothing is left to select: the box says so and nothing is asked.
    Choose(kCmdRunMassDelete);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupMassTexts, msg::kNoneSelected)});
}

TEST_F(MassDeletePath, StopEndsTheRunAfterTheRecordBeingDeletedAndTheCountSaysSo)
{
    EnterMode();
    testkit::Screenshot progress;
    WhenUp<cMassDeleteProgressDlg>([&](cMassDeleteProgressDlg& dialog) {
        progress = testkit::WriteScreenshot(*dialog.GetWindow(), "mass-delete-progress");
        dialog.DoCommand(kCmdCancel);
    });
    boxes->Answer(kBoxAnswerYes);
    Choose(kCmdRunMassDelete);
    const auto& result = Spec().GetLastResult();
    EXPECT_EQ(result.selected, 12u) << "an empty spec selects every record";
    EXPECT_TRUE(result.stopped);
    EXPECT_GT(result.deleted, 0u);
    EXPECT_LT(result.deleted, 12u);
    EXPECT_EQ(StoredNames().size(), 12u - result.deleted) << "the count is of the records deleted";
    EXPECT_EQ(StatusText(), Text(kGroupDeleteTexts, msg::kDeletedMany, {std::to_string(result.deleted)}));
    EXPECT_FALSE(progress.IsEmpty());
    // The deletes the run held are committed when it ends.
    cEngineSession other(PathOf("Contacts.kdb").c_str());
    ASSERT_EQ(other.Open(), 0);
    uint32_t stored = 0;
    EXPECT_EQ(eng::EngCountAllRecords(other.GetSessionNumber(), stored), 0);
    EXPECT_EQ(stored, 12u - result.deleted);
    other.Close();
}

// The run's progress window has gone: the spec form takes the user's
// clicks and keys again as the window system delivers them.
TEST_F(MassDeletePath, TheSpecFormTakesClicksAndKeysAfterARun)
{
    EnterMode();
    EnterOnForm("State", "WI");
    boxes->Answer(kBoxAnswerYes);
    Choose(kCmdRunMassDelete);
    ASSERT_EQ(Spec().GetLastResult().deleted, 2u);
    TakeBoxes();
    testkit::MakeActive(*app->GetMainWindow());
    cSpecPanorama& pane = *Spec().GetSpecPanorama();
    const cRect bounds = pane.GetBounds();
    testkit::ClickAsUser(pane, {bounds.Width() / 2, bounds.Height() / 2});
    testkit::PressVirtualKeyAsUser(VK_TAB);
}

TEST(MassDeleteProgress, PercentagesHoldForEveryCount)
{
    struct Case {
        uint32_t number, total;
        uint16_t percent;
    };
    const Case cases[] = {
        {0, 0, 0},           {1, 1, 100},       {5, 10, 50},
        {32768, 65536, 50},  {65536, 65536, 100}, {1, 65537, 0},
        {2000000000u, 4000000000u, 50}, {std::numeric_limits<uint32_t>::max(), std::numeric_limits<uint32_t>::max(), 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cMassDeleteProgressDlg::Percent(c.number, c.total), c.percent) << c.number << " of " << c.total;
}

}  // namespace
}  // namespace querytest
