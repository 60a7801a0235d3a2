/*
 * Drives cStatusDialog with a fake clock, so that delays and pump intervals pass by hand and each
 * limit can be met to the tick. The fixture sets up the resources and the application, and files a
 * recording bar under the class name "cThermometer", so that the dialog builds that bar as its
 * progress control. A pump leaves no direct trace, so the tests post chores beforehand and look at
 * what those chores did. Time moves through Advance or Set, and the dialog notices it only at its
 * next SetProgress.
 */
#include "core/StatusDialog.h"

#include "core/Constants.h"
#include "core/ControlsProvider.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/Chore.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourceLibrary.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class Work : public cChore {
public:
    explicit Work(std::function<void()> work) : work_(std::move(work)) {}
    int Do() override
    {
        work_();
        return 0;
    }

private:
    std::function<void()> work_;
};

// The progress bar the test files under the templates' class name: it keeps
// what the dialog hands it.
class cRecordingBar : public cPane, public cProgressBar {
public:
    using cPane::cPane;
    // Keeps the value as handed over, without clamping, so that a test sees just what the dialog
    // passed on.
    void SetPercent(int16_t percent) override { percents.push_back(percent); }
    void ShowActivity() override { ++activity; }
    std::vector<int16_t> percents;
    int activity = 0;

    // Has the shape the class registry calls: the parent arrives as a window identifier and is
    // looked up as an object before the pane is built on it. The director is not needed here.
    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDirector&)
    {
        return new cRecordingBar(ResolveParentObject(LookupWindowObject(windowId)), item);
    }
};

std::unique_ptr<cResourceLibrary> ProgramResources()
{
    std::string error;
    auto library = cResourceLibrary::Load("KSWinRes.dll", error);
    EXPECT_TRUE(library) << error;
    return library;
}

class StatusDialogTest : public testing::Test {
protected:
    // The members are already built when this body runs, so the resources and the application
    // exist. The factory must be filed before the first Make, since the dialog's template is
    // turned into controls through it.
    StatusDialogTest()
    {
        SetDefaultModule(resources_.get());
        const cString name("cThermometer");
        application_.GetClassRegistry().AddFactory(std::make_unique<cString>(name), name.Key(), cRecordingBar::Create);
    }
    // The body of a destructor runs before the members go, so the default module is unset while
    // resources_ still exists and does not point to a deleted library.
    ~StatusDialogTest() override { SetDefaultModule(nullptr); }

    std::unique_ptr<cStatusDialog> Make(uint16_t delayed, uint32_t delay = 2000, uint32_t interval = 1000)
    {
        return std::make_unique<cStatusDialog>(nullptr, kStatusDialogTemplate, delayed, delay, interval);
    }
    // Posts a chore that only a pump runs, and answers whether the pump
    // since the last call ran the one posted before.
    bool PumpedSinceLastAsked()
    {
        // A call with no pump before it leaves its chore queued, so one pump may run several.
        // Comparing the counters, instead of expecting exactly one more, answers rightly in both
        // cases.
        const bool pumped = pumps_ > asked_;
        asked_ = pumps_;
        application_.PostChore(std::make_unique<Work>([this] { ++pumps_; }));
        return pumped;
    }

    testkit::FakeClock clock_{5000};
    cMemoryModule program_{"/opt/kestrel/bin"};
    std::unique_ptr<cResourceLibrary> resources_ = ProgramResources();
    // Declared after program_ and resources_, whose addresses it takes, so it is built after them
    // and destroyed before them.
    cApplication application_{&program_, resources_.get()};
    int pumps_ = 0;
    int asked_ = 0;
};

TEST_F(StatusDialogTest, ADelayedDialogAppearsOnlyAfterTheDelay)
{
    auto dialog = Make(1);
    dialog->Execute();
    EXPECT_FALSE(dialog->IsShown());
    // Exactly the delay is not enough: at 2000 ticks the dialog stays hidden, and at 2001 the next
    // SetProgress shows it.
    clock_.Advance(2000);
    dialog->SetProgress(10);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->WasShown(), 0);
    clock_.Advance(1);
    dialog->SetProgress(20);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->WasShown(), 1);
}

TEST_F(StatusDialogTest, WithoutTheDelayExecuteShowsAtOnceWithTheFocusOnCancel)
{
    auto dialog = Make(0);
    dialog->Execute();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->WasShown(), 1);
    testkit::Pump();  // the window becomes the active one
    EXPECT_TRUE(dialog->FindItem(kStatusCancelCommand)->HasFocus());
}

TEST_F(StatusDialogTest, MessagesArePumpedOnlyOnceThePumpIntervalHasPassed)
{
    auto dialog = Make(0);
    dialog->Execute();
    // Its answer is dropped; the call is made to post the first chore, without which the first
    // pump would have nothing to run.
    PumpedSinceLastAsked();
    struct Step {
        uint32_t advance;
        uint16_t percent;
        bool pumps;
    };
    // With an interval of 1000, the elapsed ticks run 500, 1000, 1001: only the third step pumps,
    // and the count then starts again. The repeated 5 shows that an unchanged percent still pumps.
    for (const Step& step : {Step{500, 1, false}, Step{500, 2, false}, Step{1, 3, true}, Step{500, 4, false},
                             Step{500, 5, false}, Step{1, 5, true}, Step{3000, 5, true}}) {
        clock_.Advance(step.advance);
        dialog->SetProgress(step.percent);
        EXPECT_EQ(PumpedSinceLastAsked(), step.pumps) << "at " << clock_.Now();
    }
}

TEST_F(StatusDialogTest, ATickCounterThatWrapsDoesNotStallThePump)
{
    clock_.Set(0xFFFFFE00);
    auto dialog = Make(1, 2000, 1000);
    dialog->Execute();
    PumpedSinceLastAsked();
    // 0xFFFFFE00 + 0x1000 wraps to 0xE00, yet the difference modulo 2^32 is still 0x1000, or 4096
    // ticks, which is beyond both the delay of 2000 and the interval of 1000.
    clock_.Advance(0x1000);  // past 2^32
    dialog->SetProgress(50);
    EXPECT_TRUE(PumpedSinceLastAsked());
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(StatusDialogTest, CancelIsHeardThroughThePumpAndKeepsTheDialogOpen)
{
    auto dialog = Make(0);
    dialog->Execute();
    auto* cancel = dynamic_cast<cPushButton*>(dialog->FindItem(kStatusCancelCommand));
    ASSERT_NE(cancel, nullptr);
    // The press waits in the queue, so it reaches the dialog only when SetProgress pumps.
    application_.PostChore(std::make_unique<Work>([cancel] { cancel->Press(); }));
    clock_.Advance(1000);
    dialog->SetProgress(10);
    EXPECT_EQ(dialog->IsCancelled(), 0) << "no pump yet";
    clock_.Advance(1);
    dialog->SetProgress(20);
    EXPECT_EQ(dialog->IsCancelled(), 1);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetResult(), 0);
    dialog->SetProgress(30);
    EXPECT_EQ(dialog->IsCancelled(), 1);
}

TEST_F(StatusDialogTest, TheCloseBoxIsRefused)
{
    auto dialog = Make(0);
    EXPECT_EQ(dialog->FalseQuery(0, 0, 0), 0);
}

TEST_F(StatusDialogTest, TheBarTakesEachPercentAndShowsTheActivityWhereThereIsNoCount)
{
    auto dialog = Make(0);
    dialog->Execute();
    auto* bar = dynamic_cast<cRecordingBar*>(dialog->GetProgressControl());
    ASSERT_NE(bar, nullptr);
    dialog->SetProgress(40);
    // A percent above 100 is passed on unchanged; the dialog leaves the range to the bar.
    dialog->SetProgress(150);
    dialog->ShowActivity();
    EXPECT_EQ(bar->percents, (std::vector<int16_t>{40, 150}));
    EXPECT_EQ(bar->activity, 1);
}

TEST_F(StatusDialogTest, OtherWindowsAreDisabledWhileTheDialogLives)
{
    cWindow other;
    other.Create(0, cRect::FromSize(0, 0, 100, 100));
    other.Show(1);
    {
        // The inner scope ends the dialog's life, which is what enables the other window again.
        auto dialog = Make(0);
        dialog->Execute();
        EXPECT_FALSE(other.IsEnabled());
    }
    EXPECT_TRUE(other.IsEnabled());
}

}  // namespace
