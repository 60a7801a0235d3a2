// The about box with its picture, buttons and hot spot; the information
// box's lines of this system's facts; the credits with their rows and balls.
#include "app/AboutBox.h"

#include "app/Constants.h"
#include "app/Credits.h"
#include "app/InfoDialog.h"
#include "app/StartUpTesting.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the about, information and credits boxes through real windows and checks their layout,
// text and pixels. The fixture builds the resource library, the program module and the application
// in that order, since each later one takes pointers to the earlier ones. Tests that construct a
// box directly call RegisterBoxClasses first, while the test of ShowAboutBox leaves that to the
// function itself. Modal boxes are scripted from inside their own loops, with callbacks queued
// before the call that blocks. The ball tests need no window and replace chance with queued
// numbers.
class AboutBoxTest : public testing::Test {
protected:
    // The window classes the about box registers while it is up.
    void RegisterBoxClasses()
    {
        // Both Create functions must have the same type, or the braced list of pairs would not
        // compile. Nothing removes these entries again, so they stay in the fixture's registry for
        // the rest of the test.
        for (auto [name, factory] : {std::pair{"Secret", &cSecretPane::Create}, std::pair{"Space", &cSpacePane::Create}}) {
            auto text = std::make_unique<cShortString>(name);
            const uint32_t key = text->Key();
            application.GetClassRegistry().AddFactory(std::move(text), key, factory);
        }
    }

    // The information box's lines that the picture shows no text in.
    static std::vector<uint16_t> BlankLines(const testkit::Screenshot& shot, const cDialog& info,
                                            std::vector<uint16_t> lines)
    {
        // FindItem's result is dereferenced unchecked, so each number passed in must belong to a
        // control of the dialog.
        std::erase_if(lines, [&](uint16_t line) { return shot.HasInk(shot.AreaOf(*info.FindItem(line))); });
        return lines;
    }

    std::unique_ptr<cResourceLibrary> resources = ShippedResources();
    cProgramModule program{resources.get(), "/opt/kestrel/KSWIN"};
    cApplication application{&program, resources.get()};
};

TEST_F(AboutBoxTest, TheBoxTakesThePicturesSizeWithItsButtonsInTheLowerRightCorner)
{
    RegisterBoxClasses();
    const std::unique_ptr<cBitmap> picture = LoadSignOn(program);
    ASSERT_NE(picture, nullptr);
    cAboutBox about(nullptr, program);
    // Already the final size although the box has not been run: the layout is done by the time the
    // constructor returns.
    const cRect client = about.GetWindow()->GetBounds();
    EXPECT_EQ(client, (cRect{0, 0, picture->GetWidth(), picture->GetHeight()}));

    const cRect ok = about.FindItem(kOwnBoxOkButton)->GetFrame();
    const cRect info = about.FindItem(kAboutInfoButton)->GetFrame();
    EXPECT_EQ(ok.right, client.right - 24);
    EXPECT_EQ(info.left, ok.left);
    EXPECT_EQ(info.Width(), ok.Width());
    EXPECT_EQ(info.Height(), ok.Height());
    // The info button starts its height plus 6 above the bottom and is 4 shorter than in the
    // template, which leaves 10 below it.
    EXPECT_EQ(info.bottom, client.bottom - 10);
    EXPECT_LT(ok.bottom, info.top);
    const cRect hotSpot = about.FindItem(kAboutHotSpot)->GetFrame();
    EXPECT_EQ(hotSpot, cRect::FromSize(client.right - 26, client.bottom - 32, 20, 20));

    // A window manager gives the box a title bar, which names the program.
    cString title;
    about.GetWindow()->GetTitle(title);
    EXPECT_STREQ(title.Text(), "Kestrel");

    about.GetWindow()->Show(1);
    testkit::Pump();
    testkit::WriteScreenshot(*about.GetWindow(), "about-box");
    // The hot spot shows the picture under it.
    cPort spot(*about.FindItem(kAboutHotSpot));
    cPort background(*about.GetWindow()->GetClientView()->FirstChild());
    // The same point in two coordinate systems: (5, 5) inside the hot spot is its frame's corner
    // plus 5 in the pane behind it.
    EXPECT_EQ(spot.GetPixel(5, 5), background.GetPixel(hotSpot.left + 5, hotSpot.top + 5));
}

TEST_F(AboutBoxTest, TheHotSpotsClassesLiveOnlyWhileTheBoxIsUp)
{
    std::vector<bool> registered;
    // Queued before ShowAboutBox, which does not return until the box closes. The callback runs
    // inside the box's loop and also closes it; without that the test would hang.
    testkit::RunSoon([&] {
        registered.push_back(application.GetClassRegistry().Lookup("Secret") != nullptr);
        registered.push_back(application.GetClassRegistry().Lookup("Space") != nullptr);
        testkit::WriteModalScreenshotAndClose("about-box-running");
    });
    ShowAboutBox(application, program);
    EXPECT_EQ(registered, (std::vector<bool>{true, true}));
    // ShowAboutBox has returned, so its registrations have been undone and both lookups find
    // nothing.
    EXPECT_EQ(application.GetClassRegistry().Lookup("Secret"), nullptr);
    EXPECT_EQ(application.GetClassRegistry().Lookup("Space"), nullptr);
}

TEST_F(AboutBoxTest, TheInfoButtonOpensTheInformationBoxOverTheAboutBox)
{
    RegisterBoxClasses();
    cAboutBox about(nullptr, program);
    bool shown = false;
    std::vector<uint16_t> blank;
    const uint16_t result = testkit::ExecuteScripted(about, [&](cDialog& box) {
        // Queued ahead of the command below, because DoCommand runs the information box modally
        // and comes back only when this callback has closed it.
        testkit::RunSoon([&] {
            cWindow* up = GetApplication()->GetActiveWindow();
            // Null when no window is active or when the active one belongs to another dialog;
            // shown then stays false.
            const auto* info = dynamic_cast<const cInfoDialog*>(up ? up->GetDirector() : nullptr);
            shown = info != nullptr;
            const testkit::Screenshot shot = testkit::WriteModalScreenshotAndClose("info-box-over-about");
            // Closed, the box is still there until its loop ends. The
            // program file named is not there, so it has no time stamp.
            if (info)
                blank = BlankLines(shot, *info,
                                   {kInfoMemoryLine, kInfoProgramMemoryLine, kInfoDisksLine, kInfoSystemLine,
                                    kInfoProcessorLine});
        });
        box.DoCommand(kAboutInfoButton, nullptr, 0);
        // Reached once the information box has closed; it ends the about box and gives
        // ExecuteScripted its result.
        box.DoCommand(kOwnBoxOkButton, nullptr, 0);
    });
    // Checked as well as blank, which would also be empty if the information box had never come
    // up.
    EXPECT_TRUE(shown) << "the information box was up";
    EXPECT_EQ(blank, std::vector<uint16_t>{}) << "lines without text";
    EXPECT_EQ(result, kOwnBoxOkButton);
}

TEST(InfoLines, ReportThisSystemsFactsInTheProgramsFormats)
{
    const auto resources = ShippedResources();
    const cProgramModule program(resources.get(), "/opt/kestrel/KSWIN");
    cSystemFacts facts;
    facts.stampKnown = true;
    facts.programStamp = {1994, 3, 7, 16, 5};
    facts.freeMemory = 3000ull << 20;
    // The 12345 bytes over 42 MB must not show in the text, which gives whole megabytes.
    facts.programMemory = (42ull << 20) + 12345;
    facts.programDiskFree = 20480ull << 20;
    facts.settingsDiskFree = 512ull << 20;
    // A disk with nothing free is still listed, as 0 MB, and not left out.
    facts.temporaryDiskFree = 0;
    facts.processor = "x86_64";
    facts.processors = 8;
    facts.system = "Linux 6.1.0";
    std::vector<std::pair<uint16_t, std::string>> lines;
    for (const auto& [control, text] : InfoLines(program, facts))
        lines.emplace_back(control, text.Text());
    // The order counts too, since the vectors are compared element by element: the processor line
    // comes before the system line.
    const std::vector<std::pair<uint16_t, std::string>> expected = {
        {kInfoExecutableLine, "Executable - 03/07/1994, 16:05"},
        {kInfoMemoryLine, "Available Memory - 3000 MB."},
        {kInfoProgramMemoryLine, "Memory used by Kestrel - 42 MB."},
        {kInfoDisksLine, "Free Disk Space - Program 20480 MB, Settings 512 MB, Temporary 0 MB."},
        {kInfoProcessorLine, "x86_64 CPU, 8 processors."},
        {kInfoSystemLine, "System - Linux 6.1.0."},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(AboutBoxTest, TheInformationBoxFillsItsLinesWhenItStarts)
{
    cScratchProgram scratch;
    const cProgramModule installed(resources.get(), scratch.File());
    cInfoDialog info(nullptr, installed);
    cString executable;
    info.GetItemText(kInfoExecutableLine, executable);
    // The file's time stamp differs from run to run, so only the length is compared. That works
    // because the format pads each part: 03/07/1994 and 16:05 take as many characters as any other
    // stamp with a four-digit year.
    EXPECT_EQ(std::string(executable.Text()).size(), std::string("Executable - 03/07/1994, 16:05").size())
        << executable.Text();
    cString memory;
    info.GetItemText(kInfoMemoryLine, memory);
    EXPECT_EQ(std::string(memory.Text()).rfind("Available Memory - ", 0), 0u) << memory.Text();
    cString system;
    info.GetItemText(kInfoSystemLine, system);
    // This is the text the line would have if the system's name came back empty.
    EXPECT_NE(std::string(system.Text()), "System - .");
    info.GetWindow()->Show(1);
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*info.GetWindow(), "info-box");
    EXPECT_EQ(BlankLines(shot, info,
                         {kInfoExecutableLine, kInfoMemoryLine, kInfoProgramMemoryLine, kInfoDisksLine,
                          kInfoSystemLine, kInfoProcessorLine}),
              std::vector<uint16_t>{})
        << "lines without text";
    EXPECT_EQ(testkit::ExecuteScripted(info, [](cDialog& box) { box.DoCommand(kOwnBoxOkButton, nullptr, 0); }),
              kOwnBoxOkButton);
}

// A random source that answers the queued numbers, then 0.
struct cQueuedRandom {
    std::deque<uint32_t> numbers;
    cBouncingBall::Random Source()
    {
        // The returned function refers back to this object, so the queue must outlive the ball
        // that draws from it. It also means that numbers queued later reach a ball that already
        // exists.
        return [this] {
            if (numbers.empty())
                return uint32_t(0);
            const uint32_t n = numbers.front();
            numbers.pop_front();
            return n;
        };
    }
};

struct cBallCase {
    const char* name;
    int16_t x, y, dx, dy;
    // The numbers queued for the one move, in the order they are drawn.
    uint32_t r1, r2;
    int16_t xAfter, yAfter, dxAfter, dyAfter;
};

void PrintTo(const cBallCase& c, std::ostream* out)
{
    *out << c.name;
}

class BouncingBall : public testing::TestWithParam<cBallCase> {};

TEST_P(BouncingBall, TurnsAtTheEdgesByTheRandomAmounts)
{
    const cBallCase& c = GetParam();
    cQueuedRandom random{{0, 0}};  // the place it starts at
    cBouncingBall ball(2, 300, 200, random.Source());
    ball.Place(c.x, c.y, c.dx, c.dy);
    // Set only now, because the constructor has drawn two numbers of its own for the starting
    // place. The assignment replaces whatever is still queued, so the move begins with r1.
    random.numbers = {c.r1, c.r2};
    ball.Move();
    // On a turn the new step is taken from the old place. From x 299 a step of 2 would reach 301,
    // past 300, so the step becomes -5 and x ends at 294.
    EXPECT_EQ(ball.GetX(), c.xAfter);
    // At the bottom, 99 + 2 + 80 is 181, over 180, so the step becomes -2 and y ends at 97. At the
    // top, -89 - 1 is exactly -90, which already counts as past the edge.
    EXPECT_EQ(ball.GetY(), c.yAfter);
    EXPECT_EQ(ball.GetDx(), c.dxAfter);
    EXPECT_EQ(ball.GetDy(), c.dyAfter);
}

// Speed 2 in an area of 300 by 200: the right edge is x > 300, the left
// edge x <= -90; the bottom edge y + 80 > 180, the top edge y <= -90.
INSTANTIATE_TEST_SUITE_P(
    Moves, BouncingBall,
    testing::Values(cBallCase{"inside it keeps its steps", 100, 50, 2, 1, 7, 7, 102, 51, 2, 1},
                    cBallCase{"past the right edge it turns left", 299, 50, 2, 1, 2, 0, 294, 51, -5, 1},
                    cBallCase{"past the left edge it turns right", -89, 50, -2, 1, 1, 0, -86, 51, 3, 1},
                    cBallCase{"at the bottom it turns up", 100, 99, 2, 2, 0, 1, 102, 97, 2, -2},
                    cBallCase{"at the top it turns down", 100, -89, 2, -1, 0, 0, 102, -88, 2, 1}));

TEST(BouncingBallStart, StartsInTheUpperHalfMovingRightAndDown)
{
    cQueuedRandom random{{1234, 567}};
    cBouncingBall ball(1, 300, 200, random.Source());
    // The first number gives x within the full width, 1234 % 300 = 34; the second gives y within
    // half the height, 567 % 100 = 67.
    EXPECT_EQ(ball.GetX(), 1234 % 300);
    EXPECT_EQ(ball.GetY(), 567 % 100);
    EXPECT_EQ(ball.GetDx(), 1);
    EXPECT_EQ(ball.GetDy(), 1);
}

TEST_F(AboutBoxTest, TheCreditsScrollTheirRowsUnderTwoBallsUntilClosed)
{
    RegisterBoxClasses();
    uint32_t seed = 7;
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same numbers on each
    // run.
    cCreditsDialog credits(nullptr, program, [&seed] { return seed = seed * 1103515245u + 12345u; });
    // The credits run as soon as they are constructed, so the test can tick them by hand without a
    // modal loop.
    ASSERT_TRUE(credits.IsRunning());
    ASSERT_EQ(credits.GetBalls().size(), 2u);
    EXPECT_EQ(credits.GetScrollPosition(), -1);
    // Far enough that the first rows (14 to 17) have come up from below.
    for (int i = 0; i < 100; ++i)
        credits.Tick();
    // Each tick scrolls by 2: from -1, a hundred ticks lead to 199.
    EXPECT_EQ(credits.GetScrollPosition(), 199);
    cView& space = *credits.FindItem(kCreditsSpace);
    EXPECT_EQ(space.GetFrame(), credits.GetWindow()->GetBounds());
    cString title;
    credits.GetWindow()->GetTitle(title);
    EXPECT_STREQ(title.Text(), "Kestrel");
    credits.GetWindow()->Show(1);
    testkit::Pump();
    testkit::WriteScreenshot(*credits.GetWindow(), "credits");

    // A ball inverts what lies under it: drawn twice, it is gone again.
    cBitmap surface(space.GetBounds().Width(), space.GetBounds().Height());
    cPort port(surface);
    port.FillRect(space.GetBounds(), cColor(RGB(0, 0, 0)));
    // With an area of 300 by 200 these put the ball at exactly (40, 30).
    cQueuedRandom random{{40, 30}};
    const cBouncingBall ball(1, 300, 200, random.Source());
    ball.Draw(port);
    // This point lies 40 right of and 40 below the ball's place, inside it, and black inverts to
    // white. The next one, at x 39, is a pixel left of the ball and stays black.
    EXPECT_EQ(port.GetPixel(80, 70), RGB(255, 255, 255));
    EXPECT_EQ(port.GetPixel(39, 70), RGB(0, 0, 0));
    ball.Draw(port);
    EXPECT_EQ(port.GetPixel(80, 70), RGB(0, 0, 0));

    // Ending the credits also drops the balls and sets the scroll position back to where it began.
    credits.DoCommand(kOwnBoxOkButton, nullptr, 0);
    EXPECT_FALSE(credits.IsRunning());
    EXPECT_TRUE(credits.GetBalls().empty());
    EXPECT_EQ(credits.GetScrollPosition(), -1);
}

TEST_F(AboutBoxTest, TheCreditsWriteNoSettingsAnywhere)
{
    cScratchProgram scratch;
    RegisterBoxClasses();
    {
        cCreditsDialog credits(nullptr, program, [] { return uint32_t(3); });
        testkit::ExecuteScripted(credits, [](cDialog& screen) {
            // The script is handed a plain cDialog, but the object is the credits dialog built
            // above, so the downcast holds.
            auto& running = static_cast<cCreditsDialog&>(screen);
            for (int i = 0; i < 20; ++i)
                running.Tick();
            cView& space = *running.FindItem(kCreditsSpace);
            static_cast<cPane&>(space).DoMouseDown({10, 10}, kMouseButtonHeld);
            static_cast<cPane&>(space).DoMouseDown({10, 10}, 0);  // the right button closes it
        });
        EXPECT_FALSE(credits.IsRunning());
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Directory()))
        files.push_back(entry.path().filename().string());
    // The comparison is with the whole list, so a single additional file anywhere below the
    // directory fails the test.
    EXPECT_EQ(files, std::vector<std::string>{"KSWIN"}) << "only the program file is there";
}

}  // namespace
