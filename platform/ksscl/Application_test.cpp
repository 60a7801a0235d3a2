// The application's start-up order, the chore queue and the loops.
#include "platform/ksscl/Application.h"

#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Document.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Records the start-up virtuals; the loop ends through the quit command,
// sent from the first chore.
class RecordingApp : public cApplication {
public:
    // One module serves as both the program's own and the resource library, and the log belongs to
    // the test, which reads it after Run.
    RecordingApp(cModule* module, Log& log) : cApplication(module, module), log_(log) {}

    void RegisterClasses() override { log_.push_back("RegisterClasses"); }
    void InitApplication() override
    {
        log_.push_back("InitApplication");
        // The base call has to sit between the two log entries: it creates the window through the
        // virtual below, which puts CreateMainWindow between them.
        cApplication::InitApplication();
        log_.push_back(GetMainWindow() ? "window exists" : "no window");
    }
    std::unique_ptr<cFrameWindow> CreateMainWindow() override
    {
        log_.push_back("CreateMainWindow");
        return cApplication::CreateMainWindow();
    }
    cClipboard* RegisterClipboardFormat() override
    {
        log_.push_back("RegisterClipboardFormat");
        return cApplication::RegisterClipboardFormat();
    }
    void ParseCommandLine() override { log_.push_back("ParseCommandLine"); }
    void MessageLoop() override
    {
        log_.push_back("MessageLoop");
        struct Quit : cChore {
            int Do() override { return GetApplication()->DoCommand(kCmdQuit, nullptr, 0); }
        };
        // Posted before the loop starts, so the quit is already waiting when the loop first works
        // off its chores. Without it the loop would have nothing to end it.
        PostChore(std::make_unique<Quit>());
        cApplication::MessageLoop();
    }
    uint16_t QueryClose() override
    {
        log_.push_back("QueryClose");
        return cApplication::QueryClose();
    }
    void Exit() override { log_.push_back("Exit"); }

private:
    Log& log_;
};

TEST(ApplicationRun, CallsTheStartUpVirtualsInOrderAndEndsThroughTheQuitCommand)
{
    cMemoryModule module;
    Log log;
    RecordingApp app(&module, log);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(log, (Log{"RegisterClasses", "InitApplication", "CreateMainWindow", "window exists",
                        "RegisterClipboardFormat", "ParseCommandLine", "MessageLoop", "QueryClose", "Exit"}));
    // Run stored the object that RegisterClipboardFormat answered.
    EXPECT_NE(app.GetClipboard(), nullptr);
}

class Refusing : public cDocument {
public:
    uint16_t CanClose(uint16_t reason, uint16_t ask) override
    {
        // Keeps both arguments of each question, so the test can check how often it was asked and
        // with what.
        asked.emplace_back(reason, ask);
        return allow;
    }
    uint16_t allow = 0;
    std::vector<std::pair<uint16_t, uint16_t>> asked;
};

TEST(ApplicationQuit, EndsTheLoopOnlyWhenEveryDocumentMayClose)
{
    cMemoryModule module;
    cApplication app(&module, &module);
    // The document enters the application's list through its base constructor, so it has to be
    // created after the application and destroyed before it.
    Refusing document;
    // 1 means that the command was handled, not that the program may end; the document refuses
    // here.
    EXPECT_EQ(app.DoCommand(kCmdQuit, nullptr, 0), 1);
    ASSERT_EQ(document.asked.size(), 1u);
    EXPECT_EQ(document.asked[0], std::make_pair(uint16_t(1), uint16_t(1)));

    // The refused quit left the loop free to run: a chore still ends it.
    struct Agree : cChore {
        Refusing& document;
        explicit Agree(Refusing& d) : document(d) {}
        int Do() override
        {
            document.allow = 1;
            return GetApplication()->DoCommand(kCmdQuit, nullptr, 0);
        }
    };
    app.PostChore(std::make_unique<Agree>(document));
    app.MessageLoop();
    // One question from the refused quit and one from the chore.
    EXPECT_EQ(document.asked.size(), 2u);
}

class Noting : public cChore {
public:
    Noting(Log& log, std::string name, std::function<void()> then = nullptr, bool waits = false)
        : log_(log), name_(std::move(name)), then_(std::move(then)), waits_(waits)
    {
    }
    int Do() override
    {
        log_.push_back(name_);
        // Runs after the name is logged, so whatever the action logs or posts comes later in the
        // log.
        if (then_)
            then_();
        return 1;
    }
    bool WaitsWhileBusy() const override { return waits_; }

private:
    Log& log_;
    std::string name_;
    std::function<void()> then_;
    bool waits_;
};

class BusyApp : public cApplication {
public:
    explicit BusyApp(cModule* module) : cApplication(module, module) {}
    bool IsBusy() const override { return busy; }
    bool busy = false;
};

class Chores : public testing::Test {
protected:
    // Declared before app, which keeps a pointer to it, and so destroyed after it.
    cMemoryModule module;
    BusyApp app{&module};
    Log log;

    void Post(std::string name, std::function<void()> then = nullptr, bool waits = false)
    {
        app.PostChore(std::make_unique<Noting>(log, std::move(name), std::move(then), waits));
    }
};

TEST_F(Chores, RunOnceEachInPostingOrder)
{
    Post("a");
    Post("b");
    Post("c");
    app.PumpMessage();
    // The second pump would log a chore again if the first had left it in the queue.
    app.PumpMessage();
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
}

TEST_F(Chores, OnePostedWhileTheQueueIsWorkedOffWaitsForTheNextPump)
{
    // The new chore joins behind "second" but must not run in the round that is under way, or a
    // chore that reposts itself would keep a pump from returning.
    Post("first", [this] { Post("posted by first"); });
    Post("second");
    app.PumpMessage();
    EXPECT_EQ(log, (Log{"first", "second"}));
    app.PumpMessage();
    EXPECT_EQ(log, (Log{"first", "second", "posted by first"}));
}

TEST_F(Chores, PumpMessageReturnsAtOnceWhenNothingIsPending)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 100; ++i)
        app.PumpMessage();
    // A generous bound: 100 pumps in under a second leave 10 ms for each, which a pump that waited
    // for events would overrun.
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(Chores, WaitingChoresKeepTheirPlaceWhileBusyOrInsideAnEngineCallback)
{
    app.busy = true;
    Post("command", nullptr, true);
    // Does not wait while busy, so it overtakes the command posted before it.
    Post("timer work");
    app.PumpMessage();
    EXPECT_EQ(log, (Log{"timer work"}));

    app.busy = false;
    {
        // The program is no longer busy here, so the callback depth alone holds the command back.
        cEngineCallbackScope callback;
        app.PumpMessage();
        EXPECT_EQ(log, (Log{"timer work"}));
    }
    app.PumpMessage();
    EXPECT_EQ(log, (Log{"timer work", "command"}));
}

TEST_F(Chores, AWaitingChoreRunsFromTheLoopOnceTheBusySpellEnds)
{
    app.busy = true;
    Post("command", nullptr, true);
    // Ends the busy spell from a later chore; nothing else wakes the loop.
    Post("end busy", [this] { app.busy = false; });
    // Two entries mean that both chores ran. The command was passed over in its first round, so
    // the loop has to come back to it without a new event.
    app.RunModalLoop([this] { return log.size() == 2; });
    EXPECT_EQ(log, (Log{"end busy", "command"}));
}

TEST_F(Chores, ACallbackThatPumpsLeavesItsCommandForAfterTheCallback)
{
    Post("outside", [this] {
        // The scope lasts until the lambda returns, so both pumps below run with the depth raised
        // and neither may deliver the command.
        cEngineCallbackScope callback;
        Post("command from a key", nullptr, true);
        app.PumpMessage();
        app.PumpMessage();
        log.push_back("callback returns");
    });
    app.PumpMessage();
    // By now the callback has returned and the depth is back to 0, so the command can run.
    app.PumpMessage();
    EXPECT_EQ(log, (Log{"outside", "callback returns", "command from a key"}));
}

TEST_F(Chores, RunFromTheLoopOfAModalDialogInsideAChore)
{
    cDialog dialog;
    cDialogTemplate empty;
    empty.cx = 100;
    empty.cy = 50;
    dialog.BuildFromTemplate(empty);
    uint16_t result = 0;
    Post("opens the dialog", [&] {
        // Posted before Execute, so only the dialog's own loop, nested inside the running chore,
        // can deliver it and let Execute return.
        Post("inside the dialog", [&] { dialog.DoCommand(kCmdCancel, nullptr, 0); });
        result = dialog.Execute();
    });
    app.RunModalLoop([&] { return result != 0; });
    EXPECT_EQ(log, (Log{"opens the dialog", "inside the dialog"}));
    EXPECT_EQ(result, kCmdCancel);
}

TEST_F(Chores, AnExceptionFromAChoreEndsTheLoopAndReachesItsCaller)
{
    Post("throws", [] { throw cFileException(); });
    Post("stays queued");
    // The condition never holds, so only the exception can end this loop.
    EXPECT_THROW(app.RunModalLoop([] { return false; }), cFileException);
    EXPECT_EQ(log, (Log{"throws"}));
    // The failed loop left the second chore in the queue, and the next pump runs it.
    app.PumpMessage();
    EXPECT_EQ(log, (Log{"throws", "stays queued"}));
}

class Ticking : public cTimedChore {
public:
    Ticking(uint32_t ms, int& count, int keep = 1) : cTimedChore(ms), count_(count), keep_(keep) {}
    int Do() override
    {
        ++count_;
        // Nonzero keeps the chore running; 0 ends it after this run.
        return keep_;
    }

private:
    int& count_;
    int keep_;
};

TEST_F(Chores, TimedChoresRunEachIntervalOfTheClockUntilDeletedOrDone)
{
    // Set up before the chores are made, so that their intervals are measured on the fake clock,
    // which moves only through Advance.
    testkit::FakeClock clock;
    int repeats = 0, once = 0;
    auto repeating = std::make_unique<Ticking>(50, repeats);
    Ticking single(300, once, 0);
    app.PumpMessage();
    EXPECT_EQ(repeats, 0);
    // One millisecond short of the interval of 50, so the next step of 1 lands exactly on it.
    clock.Advance(49);
    app.PumpMessage();
    EXPECT_EQ(repeats, 0);
    clock.Advance(1);
    app.PumpMessage();
    EXPECT_EQ(repeats, 1);
    // The clock now stands at 350. The repeating chore has missed several intervals since 50 but
    // runs once, and the single one, due at 300, runs and ends itself by answering 0.
    clock.Advance(300);
    app.PumpMessage();
    EXPECT_EQ(repeats, 2);  // one run per turn, however late
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(single.IsRunning());
    // Deleting a timed chore is enough to stop it; the long advance below must not reach the
    // deleted object.
    repeating.reset();
    clock.Advance(1000);
    app.PumpMessage();
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(once, 1);
}

TEST_F(Chores, TimedChoresRunFromTheLoopOfAModalDialog)
{
    testkit::FakeClock clock;
    cDialog dialog;
    dialog.BuildFromTemplate(cDialogTemplate{});
    // Only the dialog's own loop can run the chore that closes it.
    struct Closer : cTimedChore {
        cDialog& dialog;
        Closer(cDialog& d) : cTimedChore(50), dialog(d) {}
        int Do() override
        {
            dialog.DoCommand(kCmdOk, nullptr, 0);
            return 0;
        }
    } closer(dialog);
    // The clock moves only once the dialog is being executed, so the chore falls due inside the
    // dialog's loop and not before.
    const uint16_t result = testkit::ExecuteScripted(dialog, [&](cDialog&) { clock.Advance(50); });
    EXPECT_EQ(result, kCmdOk);
}

}  // namespace

namespace {

TEST(ApplicationArguments, BecomeOneLineWithWordsHoldingBlanksQuoted)
{
    // Named strings, because argv needs writable characters that outlive the call.
    std::string program = "KSWIN", spaced = "/home/a b/Sales", plain = "-BCIT100";
    char* argv[] = {program.data(), spaced.data(), plain.data()};
    cApplication::SetArguments(3, argv);
    cMemoryModule module;
    // Created after SetArguments, since the constructor copies the line.
    const cApplication app(&module, &module);
    EXPECT_STREQ(app.GetCommandLine().Text(), "\"/home/a b/Sales\" -BCIT100");
    // With only the program name the line becomes empty, so later tests in this process do not
    // inherit these words.
    cApplication::SetArguments(1, argv);
}

}  // namespace
