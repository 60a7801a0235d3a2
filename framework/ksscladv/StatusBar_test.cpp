// The status bar: the strip a shorter text marks for drawing, its lines
// and text, and clicks it does not take.
#include "framework/ksscladv/StatusBar.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/Templates.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Checks the status bar through a subclass that records the rectangles passed to Invalidate, and
// through pixels read back from a shown window. The fixture places a bar 24 high with margin 6,
// pumps the messages and clears the record, so a test sees only the marks made after set-up.
// WidthOf measures as the bar does, on a scratch bitmap with the same font, which makes the
// expected strips exact.
class WatchedBar : public cStatusBar {
public:
    using cStatusBar::cStatusBar;
    void Invalidate(const cRect* area = nullptr, bool erase = true) override
    {
        // A null area stands for the whole bar and is recorded as its bounds.
        marked.push_back(area ? *area : GetBounds());
        cStatusBar::Invalidate(area, erase);
    }
    std::vector<cRect> marked;
};

int32_t WidthOf(const char* text, const cFont& font)
{
    cBitmap scratch(1, 1);
    cPort port(scratch);
    port.SetFont(font);
    return port.TextWidth(text);
}

class StatusBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<cWindow>();
        window->Create(0, cRect{0, 0, 400, 100});
        bar = new WatchedBar(window.get(), cRect{0, 70, 400, 94}, 6);
        window->Show(1);
        testkit::Pump();
        bar->marked.clear();
    }
    // The application is given pointers to the module, so the module is declared first. The window
    // comes last and is destroyed before both.
    cMemoryModule module;
    cApplication app{&module, &module};
    std::unique_ptr<cWindow> window;
    WatchedBar* bar = nullptr;
};

TEST_F(StatusBarTest, AShorterTextMarksOnlyTheTailOfTheOldOne)
{
    const char* longer = "Retrieving records from the database";
    const char* shorter = "Ready";
    bar->SetText(longer);
    EXPECT_TRUE(bar->marked.empty());  // a longer text covers the old one
    bar->SetText(shorter);
    const int32_t margin = bar->GetMargin();
    ASSERT_EQ(bar->marked.size(), 1u);
    // With widths of 35 and 200 the strip would run from 6 + 35 = 41 to 6 + 200 = 206; its bottom,
    // 24, is the bar's height, 94 - 70.
    EXPECT_EQ(bar->marked[0], (cRect{margin + WidthOf(shorter, bar->GetFont()), bar->GetPaneMetric(2),
                                     margin + WidthOf(longer, bar->GetFont()), 24}));
    cString text;
    bar->GetText(text);
    EXPECT_EQ(text, shorter);
}

TEST_F(StatusBarTest, TheBarDrawsItsLinesAndTextOnTheButtonFace)
{
    bar->SetText("Ready");
    bar->Invalidate();
    bar->Update();
    cPort port(*bar);
    const uint32_t face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(port.GetPixel(200, 0), RGB(0, 0, 0));
    EXPECT_EQ(port.GetPixel(200, bar->GetPaneMetric(1)), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Right of the text and below both lines, so only the background shows here.
    EXPECT_EQ(port.GetPixel(300, 12), face);
    bool inked = false;
    for (int32_t x = 6; x < 6 + WidthOf("Ready", bar->GetFont()); ++x)
        for (int32_t y = 2; y < 24; ++y)
            inked = inked || port.GetPixel(x, y) != face;
    EXPECT_TRUE(inked);
    EXPECT_EQ(bar->AcceptsClicks(), 0);
}

TEST_F(StatusBarTest, ABarFromAnItemKeepsItsTextAtTheItemMargin)
{
    // Lives on the stack inside the fixture's window and goes before that window does.
    cStatusBar fromItem(window.get(), testkit::TemplateItem("cStatusBar", 0, 0, 0, 100, 12, "Form 1"));
    EXPECT_EQ(fromItem.GetMargin(), 10);
    cString text;
    fromItem.GetText(text);
    EXPECT_EQ(text, "Form 1");
    EXPECT_EQ(fromItem.GetBackground(), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
