// Panes with trackers and carets: a press that leaves a tracker is tracked
// to its release, the caret shows over the pane's picture but never in it,
// and characters reach the key entries as the old dialog manager let them.
#include "platform/ksscl/Tracker.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Caret.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// Drives a pane in a real window with synthetic mouse and key events and checks what reaches the
// pane and its tracker. The pane and the tracker append entries to one shared journal, so a test
// compares the order of calls across both objects as a list of strings. The fixture points the
// journal at its own log before it builds the pane and clears the pointer afterwards, so both may
// log only while a test runs. The caret test compares images instead, and the key test compares
// the characters collected.
std::vector<std::string>* journal = nullptr;

std::string At(const char* what, cPoint p)
{
    return std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
}

// Each override calls the base first, because the base keeps the start and last points that the
// test reads after the release.
class LoggingTracker : public cTracker {
public:
    using cTracker::cTracker;
    void BeginTracking(cPoint p, uint16_t f) override
    {
        cTracker::BeginTracking(p, f);
        journal->push_back(At("begin", p));
    }
    void ContinueTracking(cPoint p, uint16_t f) override
    {
        cTracker::ContinueTracking(p, f);
        // The suffix records the pane's state at the moment of the call: a move with the button
        // held gives "move 20,30 tracking".
        journal->push_back(At("move", p) + (GetPane()->GetTrackingState() ? " tracking" : ""));
    }
    void EndTracking(cPoint p, uint16_t f) override
    {
        cTracker::EndTracking(p, f);
        journal->push_back(At("end", p));
    }
};

// Sets a tracker on a press when asked to.
class TrackingPane : public cPane {
public:
    using cPane::cPane;
    void DoMouseDown(cPoint p, uint16_t) override
    {
        // Logged before the tracker is set, so "down" stands ahead of the tracker's "begin".
        journal->push_back(At("down", p));
        if (armed)
            SetCurrentTracker(std::make_unique<LoggingTracker>(this));
    }
    void DoMouseUp(cPoint p, uint16_t) override
    {
        journal->push_back(At("up", p) + (GetTrackingState() ? " tracking" : ""));
    }
    void DoMouseMove(cPoint p, uint16_t) override { journal->push_back(At("hover", p)); }
    uint16_t HandleChar(uint16_t character, uint16_t, uint16_t) override
    {
        chars.push_back(character);
        // A nonzero answer marks the character as handled, so the event filter keeps the key from
        // the widget.
        return 1;
    }
    bool WantsAllKeys() const override { return wantsAll; }
    bool armed = true;
    bool wantsAll = false;
    std::vector<uint16_t> chars;
};

class PaneTrackingTest : public testing::Test {
protected:
    void SetUp() override
    {
        journal = &log;
        window = std::make_unique<cWindow>();
        window->GetWidget()->resize(200, 200);
        // The window, as the enclosure, owns the pane and deletes it; the fixture's pointer only
        // borrows it.
        pane = new TrackingPane(window.get(), cRect{10, 10, 110, 90});
        testkit::MakeActive(*window);
    }
    void TearDown() override { journal = nullptr; }
    QWidget* Widget() const { return pane->GetWidget(); }

    // Members are destroyed in reverse order, so the window and its pane go before the log, the
    // application and the module.
    cMemoryModule module;
    cApplication app{&module, &module};
    std::vector<std::string> log;
    std::unique_ptr<cWindow> window;
    TrackingPane* pane = nullptr;
};

TEST_F(PaneTrackingTest, APressThatLeavesATrackerIsTrackedToTheRelease)
{
    QTest::mousePress(Widget(), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(Widget(), QPoint(20, 30));
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(25, 35));
    // The pane's own move entry runs during tracking too, ahead of the tracker's. The release ends
    // the tracking first, which is why "up" carries no suffix.
    EXPECT_EQ(log, (std::vector<std::string>{"down 5,6", "begin 5,6", "hover 20,30", "move 20,30 tracking",
                                             "end 25,35", "up 25,35"}));
    ASSERT_NE(pane->GetTracker(), nullptr);  // it stays until replaced
    EXPECT_EQ(pane->GetTracker()->GetStartPoint(), (cPoint{5, 6}));
    EXPECT_EQ(pane->GetTracker()->GetLastPoint(), (cPoint{25, 35}));
    EXPECT_EQ(pane->GetTrackingState(), 0);

    // Without a tracker a press is only a press; moves are only hovering.
    log.clear();
    pane->SetCurrentTracker(nullptr);
    pane->armed = false;
    QTest::mousePress(Widget(), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(Widget(), QPoint(2, 2));
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"down 1,1", "hover 2,2", "up 3,3"}));
}

TEST_F(PaneTrackingTest, TheCaretShowsOverThePictureButNeverInIt)
{
    {
        cPort port(*pane);
        port.FillRect(pane->GetBounds(), cColor(RGB(255, 255, 255)));
    }
    // A deep copy, so later drawing into the backing image cannot change the reference.
    const QImage backing = pane->GetBackingImage()->copy();
    cCaret caret(*pane, GetWindowMetric(2), 12);
    EXPECT_EQ(pane->GetCaret(), &caret);
    caret.MoveTo({30, 20});
    EXPECT_TRUE(caret.IsVisible());
    caret.Hide();
    caret.Hide();
    caret.Show();
    EXPECT_FALSE(caret.IsVisible());  // hides nest
    caret.Show();
    EXPECT_TRUE(caret.IsVisible());
    // The right edge is 30 plus a width of 2, the bottom 20 plus the height of 12.
    EXPECT_EQ(caret.GetArea(), (cRect{30, 20, 32, 32}));
    testkit::Pump();
    EXPECT_EQ(*pane->GetBackingImage(), backing);
    if (caret.IsLit()) {
        const QImage shown = Widget()->grab().toImage();
        // Column 30 is the caret's first; column 32 is the first past its right edge and must
        // still show the white fill.
        EXPECT_EQ(shown.pixelColor(30, 25), QColor(0, 0, 0));
        EXPECT_EQ(shown.pixelColor(32, 25), QColor(255, 255, 255));
    }
    {
        cCaret replacement(*pane, 1, 5);
        EXPECT_EQ(pane->GetCaret(), &replacement);
    }
    // The first caret is still alive here, but the pane does not go back to it when the
    // replacement goes.
    EXPECT_EQ(pane->GetCaret(), nullptr);
}

TEST_F(PaneTrackingTest, TabEnterAndEscapeReachOnlyViewsThatWantThem)
{
    pane->Activate();
    for (bool wantsAll : {false, true}) {
        pane->wantsAll = wantsAll;
        pane->chars.clear();
        for (int key : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape})
            testkit::PressKey(key, 0, pane);
        const std::vector<uint16_t> expected =
            wantsAll ? std::vector<uint16_t>{'a', '\b', '\t', '\r', 0x1B} : std::vector<uint16_t>{'a', '\b'};
        EXPECT_EQ(pane->chars, expected) << (wantsAll ? "wanting all keys" : "plain");
    }
}

}  // namespace
