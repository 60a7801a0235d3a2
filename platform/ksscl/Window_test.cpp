// The frame window: keys reach commands only through its filter, menus
// route to the current target, and the client area docks its views.
#include "platform/ksscl/Window.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/Menu.h"
#include "platform/ksscl/Pane.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

// A command chore as the program posts one: it waits while busy.
class CommandChore : public cChore {
public:
    // The target is held by reference and must outlive the chore, which runs some time after it
    // was posted.
    CommandChore(cHandler& target, uint16_t command) : target_(target), command_(command) {}
    int Do() override { return target_.DoCommand(command_, nullptr, 1); }
    bool WaitsWhileBusy() const override { return true; }

private:
    cHandler& target_;
    uint16_t command_;
};

// Records the commands it is sent, in order. UpdateCommands enables 0x0101 and checks 0x0102 but
// leaves 0x0103 alone, so that the menu test can see what an entry nobody speaks for looks like.
class Target : public cHandler {
public:
    uint16_t DoCommand(uint16_t command, cObject*, uint32_t) override
    {
        commands.push_back(command);
        return 1;
    }
    void UpdateCommands(cCommandState& state) override
    {
        state.Enable(0x0101, 1);
        state.SetChecked(0x0102, true);
        ++updates;
    }
    std::vector<uint16_t> commands;
    int updates = 0;
};

// Turns Ctrl+O into 0x0101 and F1 into 0x1005 unless the program is busy,
// as the program's frame does.
class KeyFrame : public cFrameWindow {
public:
    uint16_t FilterMessage(const cMessage& message) override
    {
        // Recorded before the busy check, so a test can tell a key that was seen and passed on
        // from one that never arrived.
        seen.push_back(message);
        if (GetApplication()->IsBusy())
            return cFrameWindow::FilterMessage(message);
        uint16_t command = 0;
        // Alt+O arrives as WM_SYSKEYDOWN and so gives no command here.
        if (message.wParam == 'O' && (message.message == WM_KEYDOWN))
            command = 0x0101;
        if (message.wParam == VK_F1)
            command = 0x1005;
        if (!command)
            return cFrameWindow::FilterMessage(message);
        // Posted, not run: the command comes from the loop after the key has been dealt with.
        // Answering 0 then marks the key as consumed.
        GetApplication()->PostChore(std::make_unique<CommandChore>(*target, command));
        return 0;
    }
    Target* target = nullptr;
    std::vector<cMessage> seen;
};

// Supplies a KeyFrame as main window, which the cast in SetUp relies on, and lets a test switch
// the busy state by hand.
class FrameApp : public cApplication {
public:
    explicit FrameApp(cModule* module) : cApplication(module, module) {}
    std::unique_ptr<cFrameWindow> CreateMainWindow() override { return std::make_unique<KeyFrame>(); }
    bool IsBusy() const override { return busy; }
    bool busy = false;
};

// The application is given the module's address, so it is declared after the module and destroyed
// before it.
class FrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        app.InitApplication();
        frame = static_cast<KeyFrame*>(app.GetMainWindow());
        // Must be set before any key is pressed, since the filter dereferences it when it posts a
        // command.
        frame->target = &target;
        pane = new cPane(frame, cRect{0, 0, 100, 100});
        testkit::MakeActive(*frame);
        pane->Activate();
    }
    cMemoryModule module;
    FrameApp app{&module};
    KeyFrame* frame = nullptr;
    cPane* pane = nullptr;
    Target target;
};

TEST_F(FrameTest, AKeyInsideTheFrameBecomesAPostedCommandThroughTheFilter)
{
    testkit::PressKey(Qt::Key_O, Qt::ControlModifier, pane);
    EXPECT_TRUE(target.commands.empty()) << "the command waits for the loop";
    // The filter sees the Ctrl key go down first, as on the old system.
    ASSERT_EQ(frame->seen.size(), 2u);
    EXPECT_EQ(frame->seen[0].wParam, VK_CONTROL);
    EXPECT_EQ(frame->seen[1].message, WM_KEYDOWN);
    EXPECT_EQ(frame->seen[1].wParam, 'O');
    // Runs the loop, which carries out the posted chore.
    testkit::Pump();
    EXPECT_EQ(target.commands, std::vector<uint16_t>{0x0101});

    testkit::PressKey(Qt::Key_X, Qt::AltModifier, pane);
    // The last message is read, so one for the Alt key itself, coming earlier, would not matter.
    EXPECT_EQ(frame->seen.back().wParam, 'X');
    EXPECT_EQ(frame->seen.back().message, WM_SYSKEYDOWN);
    EXPECT_EQ(frame->seen.back().lParam & (1u << 29), 1u << 29);
}

// The program is busy when the key arrives, so the filter posts nothing. Pumping after the busy
// spell shows that the key was not merely delayed.
TEST_F(FrameTest, NoCommandComesOfAKeyWhileBusy)
{
    app.busy = true;
    testkit::PressKey(Qt::Key_F1, 0, pane);
    app.busy = false;
    testkit::Pump();
    EXPECT_TRUE(target.commands.empty());
    EXPECT_EQ(frame->seen.size(), 1u);
}

// The reverse order of the test before: the chore is posted first and the program turns busy
// afterwards. WaitsWhileBusy holds it through the first pump, and the second one delivers it.
TEST_F(FrameTest, AKeyPostedWhileBusyIsHeldUntilTheBusySpellEnds)
{
    testkit::PressKey(Qt::Key_F1, 0, pane);
    app.busy = true;
    testkit::Pump();
    EXPECT_TRUE(target.commands.empty());
    app.busy = false;
    testkit::Pump();
    EXPECT_EQ(target.commands, std::vector<uint16_t>{0x1005});
}

TEST_F(FrameTest, MenusAskTheCurrentTargetForStatesAndSendItTheirCommands)
{
    auto bar = std::make_unique<cMenu>();
    auto file = std::make_unique<cMenu>();
    file->AppendEntry(0x0101, "&Open...\tCtrl+O");
    file->AppendSeparator();
    file->AppendEntry(0x0102, "&Close");
    file->AppendEntry(0x0103, "E&xit");
    // Kept as a plain pointer because the pop-up itself moves into the bar on the next line.
    cMenu* filePopup = file.get();
    bar->AppendPopup(std::move(file), "&File");
    EXPECT_EQ(frame->SetMenu(bar.get(), 2), nullptr);
    app.SetCurrentTarget(&target);

    // Emitting the signal by hand stands for opening the menu, which is when the current target is
    // asked for its states.
    emit filePopup->GetQMenu()->aboutToShow();
    EXPECT_EQ(target.updates, 1);
    EXPECT_TRUE(bar->IsEnabled(0x0101));
    EXPECT_FALSE(bar->IsEnabled(0x0103));  // reset to grey, not enabled by anyone
    EXPECT_TRUE(bar->IsChecked(0x0102));
    EXPECT_FALSE(bar->IsChecked(0x0101));

    // Each action carries its command number as data, so the entry is found without relying on its
    // text.
    for (QAction* action : filePopup->GetQMenu()->actions())
        if (action->data().toUInt() == 0x0101)
            action->trigger();
    EXPECT_TRUE(target.commands.empty()) << "a menu command waits until the menu is done with the key or click";
    testkit::Pump();
    EXPECT_EQ(target.commands, std::vector<uint16_t>{0x0101}) << "a menu command is sent once, from the loop";

    cMenu other;
    EXPECT_EQ(frame->SetMenu(&other, 2), bar.get());
    // The frame must let go of the menu here: both menus are locals and end before the fixture's
    // frame, whose destructor would still call the installed one.
    EXPECT_EQ(frame->SetMenu(nullptr, 2), &other);
}

TEST_F(FrameTest, TheClientAreaDocksViewsAndFillsTheRestWithTheDocumentWindow)
{
    // Takes the fixture's pane out, so that only the views made below share the client area.
    delete pane;
    // The far view is made before the near one and the filling window last. The given widths of 10
    // are replaced by the full width; only the heights 20 and 30 count.
    auto* bottom = new cPane(frame, cRect{0, 0, 10, 20});
    bottom->SetSizing(kSizeStretch, kSizeDockFar);
    auto* top = new cPane(frame, cRect{0, 0, 10, 30});
    top->SetSizing(kSizeStretch, kSizeDockNear);
    auto* document = new cDocWindow(frame, nullptr);
    document->Create(kWindowFillsFrame, cRect{});
    frame->GetWidget()->resize(500, 400);
    testkit::Pump();
    const QWidget* client = frame->GetChildHost();
    // Measured from the real client widget, as the frame's 500 by 400 need not all be client area.
    const int width = client->width(), height = client->height();
    EXPECT_EQ(top->GetFrame(), (cRect{0, 0, width, 30}));
    EXPECT_EQ(bottom->GetFrame(), (cRect{0, height - 20, width, height}));
    EXPECT_EQ(document->GetFrame(), (cRect{0, 30, width, height - 20}));
}

}  // namespace

// A new frame leaves its place to the window manager; a place it is given
// is answered back, and one off every screen keeps only its size.
TEST(FramePlacement, TheWindowManagerPlacesANewFrameAndAGivenPlaceHolds)
{
    cMemoryModule module;
    cApplication app{&module, &module};
    cFrameWindow frame;
    EXPECT_FALSE(frame.GetWidget()->testAttribute(Qt::WA_Moved)) << "a new frame asks for no place";
    frame.SetPlacement(cRect::FromSize(120, 80, 500, 300));
    frame.Show(1);
    testkit::Pump();
    EXPECT_EQ(frame.GetPlacement(), cRect::FromSize(120, 80, 500, 300));
    // This rectangle touches no screen, so the frame takes the size 400 by 250 but stays at 120,
    // 80 from the call before.
    frame.SetPlacement(cRect::FromSize(-30000, -30000, 400, 250));
    EXPECT_EQ(frame.GetPlacement(), cRect::FromSize(120, 80, 400, 250));
}

TEST(Menu, EntriesKeepTheirTextsAndPopupsStayWhenTheyAskTo)
{
    struct Kept : cMenu {
        uint16_t KeepQuestion() const override { return 1; }
    };
    cMenu menu;
    menu.AppendEntry(0x2020, "&1 %1");
    auto kept = std::make_unique<Kept>();
    kept->AppendEntry(0x4606, "Word processor");
    menu.AppendPopup(std::move(kept), "&Tools");
    menu.AppendSeparator();
    menu.AppendPopup(std::make_unique<cMenu>(), "&Help");
    // A pop-up counts as one entry whatever it holds: the command, Tools, the separator and Help
    // make 4, with the separator at index 2.
    EXPECT_EQ(menu.GetCount(), 4);
    EXPECT_EQ(menu.GetCommand(0), 0x2020);
    EXPECT_TRUE(menu.IsSeparator(2));
    menu.SetEntryText(0x2020, "&1 C:/DATA/SALES.KSD");
    cString text;
    ASSERT_TRUE(menu.GetEntryText(0x2020, text));
    EXPECT_EQ(text, "&1 C:/DATA/SALES.KSD");
    EXPECT_TRUE(menu.GetEntryText(0x4606, text)) << "pop-ups are searched";
    EXPECT_FALSE(menu.GetEntryText(0x9999, text));

    // Emptied from the last entry on, as the menu manager does.
    for (int32_t i = menu.GetCount() - 1; i >= 0; --i)
        menu.RemoveEntry(i);
    // Kept answers 1 to KeepQuestion, so its pop-up outlasts RemoveEntry and moves from index 1 to
    // 0 once the entry before it is gone.
    EXPECT_EQ(menu.GetCount(), 1);
    ASSERT_NE(menu.GetPopup(0), nullptr);
    EXPECT_EQ(menu.GetPopup(0)->GetCommand(0), 0x4606);

    // The reset and the calls after it reach 0x4606 although it sits inside the pop-up.
    menu.ResetStates(MF_GRAYED);
    EXPECT_FALSE(menu.IsEnabled(0x4606));
    menu.Enable(0x4606, 1);
    EXPECT_TRUE(menu.IsEnabled(0x4606));
    menu.Disable(0x4606);
    EXPECT_FALSE(menu.IsEnabled(0x4606));
}
