// The screenshot writer: a picture that cannot be had fails the test that
// asked for it, naming the file and why; one that can is read back with the
// questions tests ask of it.
#include "platform/testkit/GuiTest.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/win/Constants.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kWhite = RGB(255, 255, 255);
constexpr uint32_t kBlue = RGB(0, 0, 160);
constexpr uint32_t kBlack = RGB(0, 0, 0);

// White, a blue bar along the top 30 pixels of 60 and a black dot.
class Painted : public cPane {
public:
    using cPane::cPane;
    // The steps paint over each other, so the white fill has to come after the base class's
    // drawing and before the two marks. Rectangles leave out their right and bottom edges: {0, 0,
    // 30, 4} covers 30 * 4 = 120 pixels and {40, 6, 41, 7} exactly one. The tests count these
    // pixels, so a change here changes their numbers.
    void Draw(cPort& port, const cRect& area) override
    {
        cPane::Draw(port, area);
        port.FillRect(GetBounds(), cColor(kWhite));
        port.FillRect(cRect{0, 0, 30, 4}, cColor(kBlue));
        port.FillRect(cRect{40, 6, 41, 7}, cColor(kBlack));
    }
};

// Each test gets its own window of 120 by 80 with the painted pane at (20, 30), already drawn once
// the constructor is done.
class ScreenshotTest : public testing::Test {
protected:
    ScreenshotTest()
    {
        window.Create(0, cRect::FromSize(0, 0, 120, 80));
        painted = new Painted(&window, cRect::FromSize(20, 30, 60, 10));
        window.Show(1);
        painted->Invalidate();
        painted->Update();
        testkit::Pump();
    }
    // The failures the work reports, which do not fail this test.
    static std::vector<std::string> FailuresOf(const std::function<void()>& work)
    {
        // Declared outside the inner block because the reporter writes into it until its
        // destructor puts the usual reporter back. Only failures reported on this thread are
        // caught.
        testing::TestPartResultArray results;
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            work();
        }
        std::vector<std::string> messages;
        for (int i = 0; i < results.size(); ++i)
            messages.push_back(results.GetTestPartResult(i).message());
        return messages;
    }

    // Members are destroyed in reverse order, so the window goes before the application, and the
    // application before the module whose address it was given.
    cMemoryModule module;
    cApplication app{&module, &module};
    cWindow window;
    Painted* painted = nullptr;  // the window's
};

TEST_F(ScreenshotTest, APictureThatCannotBeHadFailsTheTestNamingTheFileAndWhy)
{
    const cTestDirectory scratch;
    // The temporary stream closes at the end of this statement, leaving a plain file. No folder
    // can be made beneath a plain file, whatever the user's permissions.
    std::ofstream(scratch.path() / "not-a-folder") << "a file where the folder should be";
    const std::string unwritable = (scratch.path() / "not-a-folder" / "pictures").string();
    auto* nothing = new cPane(&window, cRect{0, 0, 0, 0});
    struct Case {
        const char* name;
        std::string folder;  // the output folder, when not the usual one
        std::function<testkit::Screenshot()> write;
        std::string file;  // named in the failure
        const char* why;
    };
    const Case cases[] = {
        {"the folder cannot be written", unwritable,
         [this] { return testkit::WriteScreenshot(*painted, "unwritable"); }, unwritable + "/unwritable.png",
         "could not be written"},
        {"the grab is empty", "", [nothing] { return testkit::WriteScreenshot(*nothing, "empty"); }, "/empty.png",
         "is empty"},
        {"no modal window is up", "", [] { return testkit::WriteModalScreenshotAndClose("no-modal"); }, "no-modal",
         "no modal window is up"},
    };
    const char* usual = std::getenv("KESTREL_TEST_OUTPUT");
    // Copied before the loop, since setenv may invalidate the text getenv pointed to. Afterwards
    // the pointer only tells whether the variable was set at all.
    const std::string usualFolder = usual ? usual : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.folder.empty())
            setenv("KESTREL_TEST_OUTPUT", c.folder.c_str(), 1);
        testkit::Screenshot shot;
        const std::vector<std::string> failures = FailuresOf([&] { shot = c.write(); });
        // Put back before the first ASSERT, which returns from the test on failure and would
        // otherwise leave later tests writing to the scratch path.
        if (usual)
            setenv("KESTREL_TEST_OUTPUT", usualFolder.c_str(), 1);
        else
            unsetenv("KESTREL_TEST_OUTPUT");
        // Fatal, because the next checks index the first message; it also rules out a second
        // failure reported for the same cause.
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(c.file), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find(c.why), std::string::npos) << failures[0];
        EXPECT_TRUE(shot.IsEmpty());
        EXPECT_TRUE(shot.Path().empty());
        EXPECT_TRUE(shot.IsBlank()) << "every check on nothing fails";
    }
}

TEST_F(ScreenshotTest, TheFileWrittenIsReadBackAndAnswersWhatItShows)
{
    const testkit::Screenshot whole = testkit::WriteScreenshot(window, "testkit-painted-window");
    ASSERT_FALSE(whole.IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(whole.Path()));
    EXPECT_EQ(whole.Bounds(), cRect::FromSize(0, 0, 120, 80));
    EXPECT_FALSE(whole.IsBlank());
    const cRect pane = whole.AreaOf(*painted);
    EXPECT_EQ(pane, cRect::FromSize(20, 30, 60, 10));
    EXPECT_EQ(whole.Pixel(pane.left, pane.top), kBlue);
    EXPECT_EQ(whole.Pixel(-1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(whole.Background(pane), kWhite);
    // The bar's 120 pixels and the dot make 121 of the pane's 600, which leaves white as the most
    // frequent colour.
    EXPECT_EQ(whole.CountUnlike(pane, kWhite), 30 * 4 + 1);
    EXPECT_EQ(whole.Ink(pane), kBlack) << "the black is farther from white than the blue";
    EXPECT_EQ(whole.Ink(pane.Offset(0, 12)), 0xFFFFFFFFu) << "nothing is drawn below the pane";
    EXPECT_EQ(whole.RunLength(pane.TopLeft()), 30);
    EXPECT_TRUE(whole.HasInk(pane));
    // The strip under the bar, 30 wide and 6 high; the dot at x = 40 lies to its right.
    EXPECT_FALSE(whole.HasInk({pane.left, pane.top + 4, pane.left + 30, pane.bottom}));

    const testkit::Screenshot part = testkit::WriteScreenshot(*painted, "testkit-painted-pane");
    EXPECT_EQ(part.Bounds(), cRect::FromSize(0, 0, 60, 10));
    EXPECT_EQ(part.AreaOf(*painted), part.Bounds());
    // The window reaches 20 pixels left of the pane and 30 above it, so its uncut area would start
    // at (-20, -30).
    EXPECT_EQ(part.AreaOf(window), part.Bounds()) << "cut to the picture";
    painted->Hide();
    // The picture was taken while the pane was still shown: the answer follows the view's present
    // state, not the pixels.
    EXPECT_TRUE(whole.AreaOf(*painted).IsEmpty()) << "a hidden view is nowhere";
}

TEST_F(ScreenshotTest, AListsHighlightedRowIsFoundByItsBand)
{
    auto* list = new cListBox(&window, cRect::FromSize(0, 0, 100, 80), 7);
    for (const char* row : {"Customers", "Invoices", "Orders", "Suppliers"})
        list->AddString(row);
    // -1 selects nothing, so no band may be found; the others cover the first row, a middle one
    // and the last.
    for (int32_t chosen : {-1, 0, 1, 3}) {
        SCOPED_TRACE(chosen);
        list->SetCurSel(chosen);
        testkit::Pump();
        // Every turn overwrites the same file, which is harmless as the picture is read back
        // before the next selection.
        EXPECT_EQ(testkit::HighlightedRow(testkit::WriteScreenshot(*list, "testkit-list"), *list), chosen);
    }
}

}  // namespace
