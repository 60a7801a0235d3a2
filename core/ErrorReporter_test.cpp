/*
 * Raises exceptions of each kind, hands them to the reporter or the loop classifier, and checks
 * the boxes that came up, what was thrown on and what is left of the memory reserve. The fixture
 * fills a memory module with made-up texts, creates a reserve and registers two local engine
 * classes; a box recorder keeps the text, caption, style and reserve state of each box.
 * ReportException is mostly tested through RaiseAndReport, which calls it inside a catch clause,
 * while the classifier and the Show functions are called directly. The last three tests do without
 * the fixture: one has no application, one reads the real resource library, and one puts a real
 * box on the screen.
 */
#include "core/ErrorReporter.h"

#include "core/AppTesting.h"
#include "core/Constants.h"
#include "core/MemoryReserve.h"
#include "platform/ksscl/Application.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/GlobalBlock.h"
#include "platform/kssclutl/ResourceLibrary.h"
#include "platform/ksutil/Memory.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stand-ins for the engine layer's two sibling classes.
class cTestEngineError : public cExceptionClass<cTestEngineError, cMessageException> {
public:
    using cExceptionClass::cExceptionClass;
};

// Carries the detail code that the fixture's fatalDetail callback reads back; 0 stands for no
// detail.
class cTestEngineFatal : public cExceptionClass<cTestEngineFatal, cMessageException> {
public:
    // In detail(detail) the outer name is the member and the inner one the parameter.
    cTestEngineFatal(uint16_t status, uint16_t detail) : cExceptionClass(status), detail(detail) {}
    uint16_t detail;
};

// A framework class whose message is shown before a fatal error is raised
// for the next handler.
class cTestTerminalException
    : public cFrameworkException<cTestTerminalException, 1023, ExceptionFatality::Terminal> {};

// An exception outside the framework's family.
class cForeignException : public cExceptionClass<cForeignException, cExceptionObject> {};

// SetUp stores these two texts and the tests compare against them, so a caption or emergency text
// taken from anywhere else would show as a difference.
constexpr const char* kCaption = "Kestrel error";
constexpr const char* kEmergency = "Not enough memory to show the message.";

// Each test gets a new module, application, recorder and reserve, so blocks spent in one test do
// not count in the next.
class Reporter : public testing::Test {
protected:
    void SetUp() override
    {
        cMemoryModule& m = app.module;
        m.AddString(kDetailGroup, kDetailErrorCaption, kCaption);
        m.AddString(kDetailGroup, kDetailEmergencyText, kEmergency);
        // One pattern serves all these numbers, because the reporter fills %1 with the number:
        // 1030 comes out as "Message 1030.". Numbers left out matter too: 999 has no text, which
        // the emergency box test relies on, and neither has 17, so a box for fatal error 17 could
        // not pass unnoticed.
        for (uint16_t n : {10, 11, 12, 13, 14, 24, 25, 1010, 1023, 1025, 1030, 1037, 1042, 1053})
            m.AddString(kMessageGroup, n, "Message %1.");
        // Details 6, 7 and 8 give a text with a placeholder, a plain text and an empty text; 9 is
        // left out on purpose as the detail that does not exist.
        m.AddString(kDetailGroup, 6, "see %1");
        m.AddString(kDetailGroup, 7, "Detail seven");
        m.AddString(kDetailGroup, 8, "");
        // Status 0x7001 gets no text of its own. With a detail code the text under
        // kEngineTextWithDetail is used instead, so 0x7001 with detail 5 still shows "Engine
        // detail 5".
        m.AddString(kEngineTextGroup, 0x7002, "Engine says %1");
        m.AddString(kEngineTextGroup, 0x7503, "Engine stopped (%1)");
        m.AddString(kEngineTextGroup, kEngineTextWithDetail, "Engine detail %1");
        CreateMemoryReserve(&app);
        // The callback casts without a check, which is valid only for objects that really are
        // cTestEngineFatal, the class registered here as the fatal kind.
        SetEngineExceptionKinds({cTestEngineError::ClassDescriptor(), cTestEngineFatal::ClassDescriptor(),
                                 [](const cMessageException& e) {
                                     return static_cast<const cTestEngineFatal&>(e).detail;
                                 }});
    }
    void TearDown() override
    {
        // The registered kinds outlive the fixture, so they are set back to null descriptors;
        // otherwise later tests would still be judged by these local classes.
        SetEngineExceptionKinds({});
        // The reserve was created with the address of app, so it is freed here, before the
        // fixture's members are destroyed.
        FreeMemoryReserve();
    }

    // Declared before the recorder, which takes its address, and therefore destroyed after it.
    cTestApp app;
    cBoxRecorder boxes{&app};
};

// Reads the number through the class the exception really has. An engine exception answers its
// status, being a cMessageException; a class outside these three answers 0, which is why the print
// cancelled row expects 0.
uint16_t NumberOf(const cExceptionObject& e)
{
    if (IsKindOf(cTerminateException::ClassDescriptor(), e))
        return static_cast<const cTerminateException&>(e).GetNumber();
    if (IsKindOf(cFatalErrorException::ClassDescriptor(), e))
        return static_cast<const cFatalErrorException&>(e).GetNumber();
    if (IsKindOf(cMessageException::ClassDescriptor(), e))
        return static_cast<const cMessageException&>(e).GetNumber();
    return 0;
}

// What left the reporter: none when it returned, else the class and number
// of what it threw.
struct Outcome {
    // Stays null when the reporter returned normally.
    const cClassDescriptor* thrown = nullptr;
    uint16_t number = 0;
};

// Raises the exception, takes it in a clause and reports it there, as an
// outermost handler does.
Outcome RaiseAndReport(const std::function<void()>& raise)
{
    // The report runs inside the outer clause, so the caught exception is still alive and current
    // while the reporter decides. The inner try takes what leaves the reporter, be it the same
    // exception passed on or a new one.
    try {
        raise();
    } catch (const cExceptionObject& caught) {
        try {
            ReportException(caught, 0);
            return {};
        } catch (const cExceptionObject& out) {
            // Only the class descriptor and the number are kept, since the exception object itself
            // ends with this clause.
            return {out.GetClass(), NumberOf(out)};
        }
    }
    // Reached only when raise returns normally. ADD_FAILURE records the failure and goes on; the
    // ASSERT macros cannot be used in a function that returns a value.
    ADD_FAILURE() << "nothing was raised";
    return {};
}

struct ReportCase {
    const char* what;
    std::function<void()> raise;
    std::vector<std::string> texts;  // every box shown
    uint16_t style;                  // of those boxes
    const cClassDescriptor* thrown;  // none: the reporter returned
    uint16_t number;
};

// The rows share one reserve. The second row already ends in TerminateProgram, which gives up
// every block, so the boxes of the later rows also show that reporting works with the reserve
// spent.
TEST_F(Reporter, EachKindOfExceptionGetsItsMessageOrPassesOn)
{
    const cClassDescriptor* terminate = cTerminateException::ClassDescriptor();
    // The last two columns tell the endings apart. The framework's termination class shows 1037
    // and ends the program at once, while the terminal class shows 1023 and only raises a fatal
    // error, leaving the termination to the next handler. In the engine row, 28674 is 0x7002 in
    // decimal.
    const ReportCase cases[] = {
        {"terminate passes on", [] { throw cTerminateException(7); }, {}, 0, terminate, 7},
        {"fatal error ends the program", [] { throw cFatalErrorException(17); }, {}, 0, terminate, 17},
        {"engine fatal passes on", [] { throw cTestEngineFatal(0x7001, 0); }, {}, 0,
         cTestEngineFatal::ClassDescriptor(), 0x7001},
        {"engine user abort is silent", [] { throw cTestEngineError(uint16_t(0x7100)); }, {}, 0, nullptr, 0},
        {"engine disk full shows 1025", [] { throw cTestEngineError(uint16_t(0x7501)); }, {"Message 1025."},
         kBoxIconStop, nullptr, 0},
        {"other engine status shows the engine text", [] { throw cTestEngineError(uint16_t(0x7002)); },
         {"Engine says 28674"}, kBoxIconExclamation, nullptr, 0},
        {"message exception shows its message", [] { throw cMessageException(1042); }, {"Message 1042."},
         kBoxIconStop, nullptr, 0},
        {"file", [] { throw cFileException(); }, {"Message 1030."}, kBoxIconStop, nullptr, 0},
        {"memory", [] { throw cMemoryException(100, 1); }, {"Message 1053."}, kBoxIconStop, nullptr, 0},
        {"graphics", [] { throw cGraphicsException(); }, {"Message 10."}, kBoxIconStop, nullptr, 0},
        {"plain framework base", [] { throw cException(); }, {"Message 10."}, kBoxIconStop, nullptr, 0},
        {"print cancelled passes on unseen", [] { throw cPrintCancelledException(); }, {}, 0,
         cPrintCancelledException::ClassDescriptor(), 0},
        {"framework termination shows and ends", [] { throw cTerminationException(); }, {"Message 1037."},
         kBoxIconStop, terminate, 1037},
        {"terminal framework class raises a fatal error", [] { throw cTestTerminalException(); },
         {"Message 1023."}, kBoxIconStop, cFatalErrorException::ClassDescriptor(), 1023},
        {"unknown kind shows 13 and ends", [] { throw cForeignException(); }, {"Message 13."}, kBoxIconStop,
         terminate, 13},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the boxes of earlier rows would still be in the list that is compared
        // below.
        boxes.boxes.clear();
        const Outcome outcome = RaiseAndReport(c.raise);
        EXPECT_EQ(boxes.Texts(), c.texts);
        // A row without boxes skips this loop, so its style of 0 is never compared.
        for (const cBoxRecorder::Box& box : boxes.boxes) {
            EXPECT_EQ(box.style, c.style);
            EXPECT_EQ(box.caption, kCaption);
            // Error boxes disable the program's windows; the engine's text does not.
            EXPECT_EQ(box.windowsDisabled, c.style == kBoxIconStop);
        }
        EXPECT_EQ(outcome.thrown, c.thrown);
        EXPECT_EQ(outcome.number, c.number);
        // Must hold as well for the rows where the reporter left by throwing.
        EXPECT_EQ(app.disabled, 0) << "every disabling is undone";
    }
}

TEST_F(Reporter, APartOfTheProgramNotBuiltYetIsToldAsInformation)
{
    // The fixture has no text for this number; without one the emergency box would come up
    // instead.
    app.module.AddString(kMessageGroup, kMessageNotAvailable, "Not there yet.");
    const Outcome outcome = RaiseAndReport([] { throw cMessageException(kMessageNotAvailable); });
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Not there yet."});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].style, kBoxIconInformation);
    EXPECT_EQ(outcome.thrown, nullptr);
}

// Three nested handlers stand for a dialog inside a command inside the main loop: the first turns
// the exception into a fatal error, the second turns that into the termination, and the third
// passes it to the classifier.
TEST_F(Reporter, TerminationPassesThroughEveryReporterToTheLoopAndTheReserveStaysSpent)
{
    // Keeps 99 if the innermost clause is never reached, and the comparison below then shows it.
    uint16_t loopAnswer = 99;
    try {
        try {
            try {
                throw cTestTerminalException();  // shows 1023, then a fatal error for the next handler
            } catch (const cExceptionObject& e) {
                ReportException(e, 0);
            }
        } catch (const cExceptionObject& e) {
            ReportException(e, 0);  // the fatal error becomes the termination
        }
    } catch (const cExceptionObject& e) {
        try {
            ReportException(e, 0);  // passed on
        } catch (const cExceptionObject& passed) {
            loopAnswer = ClassifyLoopException(passed);
        }
    }
    // Only the first handler shows a box. The fatal error and the termination travel on silently,
    // so the user reads one message, not three.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Message 1023."}));
    EXPECT_EQ(loopAnswer, kLoopCloseDatabasesAndResume);
    cMemoryReserveState state = GetMemoryReserveState();
    EXPECT_FALSE(state.emergencyHeld);
    EXPECT_FALSE(state.errorBoxHeld);
    EXPECT_EQ(state.smallBlocksHeld, 0);

    // The error-box block is taken after the box even though it was not held before, whereas the
    // emergency block and the small blocks stay spent.
    ShowMessage(1030);  // only the error-box block comes back
    state = GetMemoryReserveState();
    EXPECT_FALSE(state.emergencyHeld);
    EXPECT_TRUE(state.errorBoxHeld);
    EXPECT_EQ(state.smallBlocksHeld, 0);
}

TEST_F(Reporter, DetailFollowsTheMessageOnItsOwnLineUnlessItIsEmpty)
{
    struct Case {
        uint16_t detail;
        const char* text;
    } cases[] = {
        {0, "Message 1030."},
        {7, "Message 1030.\nDetail seven"},
        {8, "Message 1030."},             // empty detail text
        {9, "Message 1030."},             // no such detail text
        {6, "Message 1030.\nsee 1030"},   // the number fills the detail's placeholder too
    };
    // Details 8 and 9 must also leave out the line feed, not just the text, so that the box does
    // not end in an empty line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        boxes.boxes.clear();
        EXPECT_EQ(ShowMessageEx(1030, c.detail), 0);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{c.text}));
    }
    std::vector<std::string> aroundEachBox;
    // The log is not cleared between the cases, so five boxes must leave ten entries, each box
    // disabling and enabling the windows exactly once.
    for (size_t i = 0; i < std::size(cases); ++i)
        aroundEachBox.insert(aroundEachBox.end(), {"disable", "enable 1"});
    EXPECT_EQ(app.log, aroundEachBox);
}

// The reserve starts with four small blocks, as the 1030 row shows. The recorder reads the count
// while the box is up, so the first box of a low memory message already sees three.
TEST_F(Reporter, LowMemoryMessagesGiveUpOneSmallBlockBeforeTheirBox)
{
    struct Case {
        uint16_t number;
        std::vector<uint16_t> smallHeldAtEachBox;
    } cases[] = {
        {10, {3, 2, 1, 0, 0}},
        {11, {3, 2, 1, 0, 0}},
        {1053, {3, 2, 1, 0, 0}},  // the fifth finds none left and still shows its box
        {1030, {4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Every case needs a full reserve; otherwise message 11 would start with the none that
        // message 10 left.
        FreeMemoryReserve();
        CreateMemoryReserve(&app);
        boxes.boxes.clear();
        for (size_t i = 0; i < c.smallHeldAtEachBox.size(); ++i)
            ShowMessage(c.number);
        // Stops the test on a difference, because the loop below indexes the expected counts by
        // box number.
        ASSERT_EQ(boxes.boxes.size(), c.smallHeldAtEachBox.size());
        for (size_t i = 0; i < boxes.boxes.size(); ++i) {
            EXPECT_EQ(boxes.boxes[i].reserve.smallBlocksHeld, c.smallHeldAtEachBox[i]) << "box " << i;
            EXPECT_FALSE(boxes.boxes[i].reserve.errorBoxHeld) << "given up for the time of the box";
        }
        EXPECT_TRUE(GetMemoryReserveState().errorBoxHeld) << "taken again after the box";
    }
}

TEST_F(Reporter, AnAllocationThatStaysShortIsReportedAfterTheReserveIsSpent)
{
    // Each failure asks the callback, which gives up a small block, until
    // none is left; the fifth failure then reaches the caller.
    UtilFailNextAllocations(5);
    // Four failures are answered with the four small blocks and the fifth becomes the exception.
    // By then the failures are used up, so the text of the box can be built normally.
    const Outcome outcome = RaiseAndReport([] { BlockAllocEx(64, kBlockThrowWhenShort); });
    EXPECT_EQ(outcome.thrown, nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Message 1053.");
    EXPECT_EQ(boxes.boxes[0].reserve.smallBlocksHeld, 0);
    // The emergency block is kept for the case where no error box can be built, which did not
    // happen here.
    EXPECT_TRUE(boxes.boxes[0].reserve.emergencyHeld);
}

TEST_F(Reporter, WhenNoErrorBoxCanBeBuiltTheEmergencyBoxShowsAndTheWorkEnds)
{
    struct Case {
        const char* what;
        uint16_t number;
        int failedAllocations;
    } cases[] = {
        {"no text for the message", 999, 0},
        {"no memory for the text", 1030, 5},  // four small blocks do not help
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreeMemoryReserve();
        CreateMemoryReserve(&app);
        boxes.boxes.clear();
        // Set after the new reserve is made, so that creating the reserve does not use up the
        // failures meant for the message text. A count of 0 makes nothing fail.
        UtilFailNextAllocations(c.failedAllocations);
        const Outcome outcome = RaiseAndReport([&] { throw cMessageException(c.number); });
        ASSERT_EQ(boxes.boxes.size(), 1u);
        const cBoxRecorder::Box& box = boxes.boxes[0];
        EXPECT_EQ(box.text, kEmergency);
        EXPECT_EQ(box.caption, kCaption);
        EXPECT_EQ(box.style, kBoxSystemModal | kBoxIconStop);
        EXPECT_TRUE(box.windowsDisabled);
        // The emergency block is given up before the emergency box, not after it.
        EXPECT_FALSE(box.reserve.emergencyHeld);
        // The reporter does not return after an emergency box: it throws the termination with the
        // number of the message that could not be shown, here 999 or 1030.
        EXPECT_EQ(outcome.thrown, cTerminateException::ClassDescriptor());
        EXPECT_EQ(outcome.number, c.number);
        // The windows are enabled again although the way out was a throw.
        EXPECT_EQ(app.disabled, 0);
    }
}

TEST_F(Reporter, EngineTextsThatCannotBeShownFallBackToMessage14)
{
    // Neither 0x7999 nor 0x7998 has a text in the module. The first goes through the reporter and
    // the second through the classifier, so both fallbacks are covered.
    RaiseAndReport([] { throw cTestEngineError(uint16_t(0x7999)); });
    ClassifyLoopException(cTestEngineFatal(0x7998, 0));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Message 14.", "Message 14."}));
}

TEST_F(Reporter, TheLoopClassifierShowsWhatEachKindNeedsAndSaysWhatToDo)
{
    // For an engine fatal error the status decides the answer and the detail only the text: 0x7503
    // resumes with or without a detail, 0x7001 is passed on. A plain engine error gets message 25
    // like other message exceptions, not the engine's text it gets from the reporter.
    struct Case {
        const char* what;
        std::function<uint16_t()> classify;
        std::vector<std::string> texts;
        uint16_t answer;
    } cases[] = {
        {"engine fatal error after which the program goes on",
         [] { return ClassifyLoopException(cTestEngineFatal(0x7503, 0)); },
         {"Engine stopped (0)"}, kLoopCloseDatabasesAndResume},
        {"engine fatal error with a detail code",
         [] { return ClassifyLoopException(cTestEngineFatal(0x7503, 77)); }, {"Engine detail 77"},
         kLoopCloseDatabasesAndResume},
        {"other engine fatal error", [] { return ClassifyLoopException(cTestEngineFatal(0x7001, 5)); },
         {"Engine detail 5"}, kLoopPassOn},
        {"termination", [] { return ClassifyLoopException(cTerminateException(13)); }, {},
         kLoopCloseDatabasesAndResume},
        {"fatal error", [] { return ClassifyLoopException(cFatalErrorException(17)); }, {"Message 24."},
         kLoopCloseDatabasesAndPassOn},
        {"message exception", [] { return ClassifyLoopException(cMessageException(1042)); }, {"Message 25."},
         kLoopCloseDatabasesAndResume},
        {"engine error", [] { return ClassifyLoopException(cTestEngineError(uint16_t(0x7002))); },
         {"Message 25."}, kLoopCloseDatabasesAndResume},
        {"framework exception", [] { return ClassifyLoopException(cFileException()); }, {"Message 25."},
         kLoopCloseDatabasesAndPassOn},
        {"foreign exception", [] { return ClassifyLoopException(cForeignException()); }, {}, kLoopPassOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.boxes.clear();
        // Has to come before the texts are compared, since this call puts up the boxes.
        EXPECT_EQ(c.classify(), c.answer);
        EXPECT_EQ(boxes.Texts(), c.texts);
        // Here even the engine's texts come in a stop box with the windows disabled, unlike the
        // exclamation box the reporter uses for an engine error.
        for (const cBoxRecorder::Box& box : boxes.boxes) {
            EXPECT_EQ(box.style, kBoxIconStop);
            EXPECT_TRUE(box.windowsDisabled);
        }
    }
}

// Uses neither the fixture nor a reserve, so the message has to get by without an application and
// without blocks to give up.
TEST(ReporterWithoutApplication, TakesItsTextsFromTheDefaultModule)
{
    cMemoryModule module;
    module.AddString(kMessageGroup, 1030, "No file %1");
    SetDefaultModule(&module);
    cBoxRecorder boxes;
    ShowMessage(1030);
    // Reset before the first ASSERT, which may leave the test early; the default module must not
    // go on pointing at a local object.
    SetDefaultModule(nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "No file 1030");
}

// Checks the real library, since the other tests would pass with any texts: a message missing
// there would show up only as an emergency box.
TEST(ReporterTexts, TheResourceLibraryHoldsEveryTextTheReporterShows)
{
    std::string error;
    const std::unique_ptr<cResourceLibrary> library = cResourceLibrary::Load("KSWinRes.dll", error);
    ASSERT_TRUE(library) << error;
    // The reporter's own numbers, then those of the framework's classes.
    const uint16_t messages[] = {10, 11, 12, 13, 14, 24, 25, 1025, 1053, kMessageNotAvailable,
                                 cException().MessageNumber(), cFileException().MessageNumber(),
                                 cStreamException().MessageNumber(), cResourceException().MessageNumber(),
                                 cClipboardException().MessageNumber(), cMemoryException().MessageNumber(),
                                 cPrinterException().MessageNumber(), cTerminationException().MessageNumber()};
    std::string text;
    for (uint16_t n : messages) {
        EXPECT_TRUE(library->FindString(kMessageGroup, n, text)) << "message " << n;
        // A text can be found and still be empty, hence the second check.
        EXPECT_FALSE(text.empty()) << "message " << n;
    }
    for (uint16_t n : {kDetailErrorCaption, kDetailEmergencyText}) {
        EXPECT_TRUE(library->FindString(kDetailGroup, n, text)) << "detail " << n;
        EXPECT_FALSE(text.empty()) << "detail " << n;
    }
}

TEST(ErrorBoxOnScreen, PutsUpTheMessageWithTheStopIconAndOneButton)
{
    std::string error;
    const std::unique_ptr<cResourceLibrary> library = cResourceLibrary::Load("KSWinRes.dll", error);
    ASSERT_TRUE(library) << error;
    cMemoryModule own;
    cApplication application(&own, library.get());
    cTestApp app;
    app.resources = library.get();
    CreateMemoryReserve(&app);
    testkit::Screenshot shot;
    // Queued before ShowMessage, which does not return while its box is up; the queued call takes
    // the picture and closes the box.
    testkit::RunSoon([&] { shot = testkit::WriteModalScreenshotAndClose("error-box"); });
    ShowMessage(kMessageOutOfMemoryShown);
    // The reserve holds on to app, a local of this test, so it is freed before app goes.
    FreeMemoryReserve();
    EXPECT_FALSE(shot.Path().empty()) << "no box was up";
    EXPECT_EQ(app.log, (std::vector<std::string>{"disable", "enable 1"}));
    // The icon on the left in a colour the message does not have, the
    // message beside it, and the one button at the bottom right.
    const cRect box = shot.Bounds();
    // The areas are shares of the box, so they do not depend on its exact size. For a box of 400
    // by 160 the icon is sought in x 0 to 50 and the message from 50 on, both in y 0 to 80, and
    // the button in x 300 to 400 below that. The second button is ruled out in x 50 to 266; the
    // strip up to 300 is left unchecked because the one button may reach into it.
    const int32_t w = box.Width(), h = box.Height();
    const cRect icon{0, 0, w / 8, h / 2};
    const cRect message{w / 8, 0, w, h / 2};
    EXPECT_TRUE(shot.HasInk(icon));
    EXPECT_TRUE(shot.HasInk(message));
    EXPECT_NE(shot.Ink(icon), shot.Ink(message));
    EXPECT_TRUE(shot.HasInk({w * 3 / 4, h / 2, w, h})) << "a button";
    EXPECT_FALSE(shot.HasInk({w / 8, h / 2, w * 2 / 3, h})) << "no second button";
}

}  // namespace
