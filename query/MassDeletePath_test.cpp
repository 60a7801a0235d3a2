// A user's path through mass delete on the sample database: the retrieve
// spec typed on the form, the count asked about (No deletes nothing, Yes
// deletes just the selected records), and a run over every record stopped
// from its progress dialog. And the progress's percentages.
#include "query/QueryTesting.h"

#include "core/Constants.h"
#include "documents/Constants.h"
#include "query/Constants.h"
#include "query/MassDelete.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/win/Tick.h"

#include <limits>

namespace querytest {
namespace {

using namespace query;

class MassDeletePath : public QueryTest {
protected:
    void EnterMode()
    {
        OpenSample();
        ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Mass Delete"}));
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

    // The question's default is No: Enter deletes nothing.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Delete Records..."}));
    const std::vector<cMessageBoxScript::Box> asked = boxes->Shown();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, Text(kGroupDeleteTexts, msg::kDeleteAsk, {"2"}));
    EXPECT_EQ(DefaultMessageBoxAnswer(asked[0].style), kBoxAnswerNo);
    TakeBoxes();
    EXPECT_EQ(Spec().GetLastResult().deleted, 0u);
    EXPECT_EQ(StoredNames().size(), 12u) << "No deletes nothing";

    boxes->Answer(kBoxAnswerYes);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Delete Records..."}));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupDeleteTexts, msg::kDeleteAsk, {"2"})});
    EXPECT_EQ(Spec().GetLastResult().deleted, 2u);
    EXPECT_EQ(StoredNames().size(), 10u);
    for (const std::string& name : StoredNames())
        EXPECT_TRUE(name != "Sofia Brandt" && name != "Daniel Ortiz") << name;
    EXPECT_EQ(StatusText(), Text(kGroupDeleteTexts, msg::kDeletedMany, {"2"}));

    // Nothing is left to select: the box says so and nothing is asked.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Delete Records..."}));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupMassTexts, msg::kNoneSelected)});
}

// A clock a step further on at every look, so that the progress listens at
// each of its updates however fast the deletes go.
class SteppingClock : public cTickSource {
public:
    uint32_t Now() const override { return now_ += 1000; }

private:
    mutable uint32_t now_ = 1000;
    cReplacement<cTickSource*> installed_{SetTickSource, this};
};

TEST_F(MassDeletePath, StopEndsTheRunAfterTheRecordBeingDeletedAndTheCountSaysSo)
{
    EnterMode();
    testkit::Screenshot progress;
    int32_t filled = 0, width = 0;
    WhenUp<cMassDeleteProgressDlg>([&](cMassDeleteProgressDlg& dialog) {
        progress = testkit::WriteScreenshot(*dialog.GetWindow(), "mass-delete-progress");
        // The bar shows the record the text names (10 of 12), not the one
        // before: the run of its fill along a row above the percentage.
        const cRect bar = progress.AreaOf(*dialog.GetProgressControl());
        width = bar.Width();
        filled = progress.RunLength({bar.left + 3, bar.top + 3});
        PressButton(dialog, kCmdCancel);
    });
    boxes->Answer(kBoxAnswerYes);
    {
        SteppingClock clock;
        ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Delete Records..."}));
    }
    const auto& result = Spec().GetLastResult();
    EXPECT_EQ(result.selected, 12u) << "an empty spec selects every record";
    EXPECT_TRUE(result.stopped);
    // The progress is brought up to date, and Stop heard, at the tenth record.
    EXPECT_EQ(result.deleted, 10u);
    EXPECT_EQ(StoredNames().size(), 12u - result.deleted) << "the count is of the records deleted";
    EXPECT_EQ(StatusText(), Text(kGroupDeleteTexts, msg::kDeletedMany, {std::to_string(result.deleted)}));
    EXPECT_FALSE(progress.IsEmpty());
    EXPECT_GT(filled, width * 3 / 4) << "83% of the bar is filled";
    // The deletes the run held are committed when it ends.
    cEngineSession other(PathOf("Contacts.kdb").c_str());
    ASSERT_EQ(other.Open(), 0);
    uint32_t stored = 0;
    EXPECT_EQ(eng::EngCountAllRecords(other.GetSessionNumber(), stored), 0);
    EXPECT_EQ(stored, 12u - result.deleted);
    other.Close();
}

// Leave shows the form with no record; Choose Records comes back to the
// spec; Leave works from the menu and the tool bar alike, every time.
TEST_F(MassDeletePath, LeavingTheSpecShowsTheFormAndChooseRecordsComesBack)
{
    EnterMode();
    auto& manager = dynamic_cast<cMassDeleteDoc&>(*Current()->GetModeDocument());
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Query", "Choose Records..."})) << "the spec is shown";
    EXPECT_TRUE(testkit::IsMenuItemEnabled({"Query", "Delete Records..."}));
    EnterOnForm("State", "WI");
    ClickToolBarControl(kCmdLeaveSpec);
    ASSERT_TRUE(manager.IsDataCurrent());
    auto* form = dynamic_cast<cMassDeleteRecordDoc*>(manager.GetDataDocument());
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->GetWindow(), nullptr);
    const testkit::Screenshot shown = testkit::WriteScreenshot(*app->GetMainWindow(), "mass-delete-form");
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_TRUE(shown.HasInk(shown.AreaOf(*form->GetWindow()))) << "the form is drawn";
    EXPECT_NE(StatusText(), Text(kMessageGroup, kMessageNotAvailable));
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Query", "Delete Records..."}));
    EXPECT_TRUE(testkit::IsMenuItemEnabled({"Mode", "Record Entry"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Choose Records..."}));
    EXPECT_FALSE(manager.IsDataCurrent());
    // Leave again, from the menu this time.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Leave Specification"}));
    EXPECT_TRUE(manager.IsDataCurrent());
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Choose Records..."}));
    ClickToolBarControl(kCmdLeaveSpec);
    EXPECT_TRUE(manager.IsDataCurrent()) << "the button leaves every time";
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
