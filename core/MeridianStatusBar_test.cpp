/*
 * Exercises the status bar through real windows, mostly by comparing pixels. BarWindow supplies a
 * bar that has been painted once, so its pane rectangles are filled in before a test uses them.
 * Several tests paint a second bar that reaches the wanted state directly and demand identical
 * pixels, which exposes remains of earlier texts or messages. The layout arithmetic is tested
 * apart, without a window, and the last test checks saved screenshots.
 */
#include "core/MeridianStatusBar.h"

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 20;

// A top-level window holding a bar across its width, painted once.
class BarWindow {
public:
    // The bar's constructor may have raised its height to fit the font, so SetFrame puts it back
    // to kHeight at the bottom of the 60-pixel window. Invalidate and Update then force the first
    // full repaint, without which the pane rectangles would be empty and the pixel checks would
    // look at nothing.
    BarWindow()
    {
        window_.Create(0, cRect::FromSize(0, 0, kWidth, 60));
        window_.Show(1);
        bar_ = new cMeridianStatusBar(&window_, kHeight);
        bar_->SetFrame(cRect::FromSize(0, 40, kWidth, kHeight));
        bar_->Invalidate();
        bar_->Update();
    }

    cMeridianStatusBar& bar() { return *bar_; }
    cWindow& window() { return window_; }

    // The bar's pixels inside the rectangle, row by row.
    std::vector<uint32_t> Pixels(const cRect& rect)
    {
        cPort port(*bar_);
        std::vector<uint32_t> pixels;
        // Right and bottom are excluded, so an empty rectangle yields no pixels.
        for (int32_t y = rect.top; y < rect.bottom; ++y)
            for (int32_t x = rect.left; x < rect.right; ++x)
                pixels.push_back(port.GetPixel(x, y));
        return pixels;
    }
    // A single pixel of another colour makes this false; an empty rectangle counts as background.
    bool AllBackground(const cRect& rect)
    {
        const uint32_t grey = cColor::PaletteEntry(kPaletteButtonFace);
        for (uint32_t pixel : Pixels(rect))
            if (pixel != grey)
                return false;
        return true;
    }
    int32_t TextWidth(const char* text)
    {
        cPort port(*bar_);
        // A new port has to be given the bar's font, or the width would not match the text on the
        // bar.
        port.SetFont(bar_->GetFont());
        return port.TextWidth(text);
    }

private:
    cWindow window_;
    cMeridianStatusBar* bar_;  // owned by the window
};

TEST(StatusBarLayout, PanesTwoAndThreeAreTwelveLettersWideFromTheRight)
{
    struct Case {
        int32_t width, height, sideGap, topGap, charWidth;
        cRect first, second, third;
    };
    // The first bar has room for the full 120. In the second both limits meet: 12 * 8 = 96 and
    // (300 - 16 + 4) / 3 = 96. In the third the share of the bar wins, 318 / 3 = 106 against 120,
    // so pane 3 starts at 326 - 106 + 1 = 221.
    for (const Case& c : {Case{600, 19, 4, 3, 10, {3, 3, 350, 17}, {354, 3, 473, 17}, {477, 3, 596, 17}},
                          Case{300, 24, 4, 3, 8, {3, 3, 98, 22}, {102, 3, 197, 22}, {201, 3, 296, 22}},
                          // Narrower, the three panes share the bar.
                          Case{330, 24, 4, 3, 10, {3, 3, 108, 22}, {112, 3, 217, 22}, {221, 3, 326, 22}},
                          Case{60, 24, 4, 3, 10, {3, 3, 18, 22}, {22, 3, 37, 22}, {41, 3, 56, 22}}}) {
        const auto boxes = cMeridianStatusBar::Layout(c.width, c.height, c.sideGap, c.topGap, c.charWidth);
        EXPECT_EQ(boxes[0], c.first) << c.width;
        EXPECT_EQ(boxes[1], c.second) << c.width;
        EXPECT_EQ(boxes[2], c.third) << c.width;
    }
}

TEST(StatusBar, ThePaneRectanglesComeFromTheFirstFullRepaint)
{
    cWindow window;
    window.Create(0, cRect::FromSize(0, 0, kWidth, 60));
    window.Show(1);
    // BarWindow is not used here because it paints at once, and this test needs to see the bar
    // before its first repaint.
    auto* bar = new cMeridianStatusBar(&window, kHeight);
    bar->SetFrame(cRect::FromSize(0, 40, kWidth, kHeight));
    EXPECT_TRUE(bar->GetPaneRect(1).IsEmpty());
    bar->Invalidate();
    bar->Update();
    cPort port(*bar);
    port.SetFont(bar->GetFont());
    // The bar is 20 high, so its bottom row is 19. The gaps 4 and 3 are the values RefreshRect
    // passes through DeviceMeasure, expected here to come out unchanged.
    const auto boxes = cMeridianStatusBar::Layout(kWidth, kHeight - 1, 4, 3, port.TextWidth("W"));
    for (uint16_t pane = 1; pane <= 3; ++pane)
        EXPECT_EQ(bar->GetPaneRect(pane), boxes[pane - 1].Inflate(-1, -1)) << pane;
}

// The bar speaks in the font of dialogs and menus, and is tall enough that
// its texts keep their descenders.
TEST(StatusBar, TakesTheDialogFontAndTheHeightItsTextsNeed)
{
    cWindow window;
    window.Create(0, cRect::FromSize(0, 0, kWidth, 60));
    window.Show(1);
    auto* bar = new cMeridianStatusBar(&window, kHeight);
    EXPECT_EQ(bar->GetFont(), cFont::Dialog());
    bar->Invalidate();
    bar->Update();
    cPort port(*bar);
    port.SetFont(bar->GetFont());
    EXPECT_GE(bar->GetPaneRect(1).Height(), port.GetTextMetrics().height);
    // No SetFrame follows the constructor in this test, so the frame still has the height the
    // constructor chose: at least 20, and more if the font needs it.
    EXPECT_EQ(bar->GetFrame().Height(), std::max(kHeight, bar->TextHeight()));
}

TEST(StatusBar, ANarrowerTextErasesTheOldOneAndAWiderOneCoversIt)
{
    BarWindow narrower;
    narrower.bar().SetPane1Text("MMMMMMMMMMMM");
    narrower.bar().SetPane1Text("ii");
    cRect beyond = narrower.bar().GetPaneRect(1);
    // Starts one pixel past the end of the new text, where only remains of the wide text could
    // show.
    beyond.left += narrower.TextWidth("ii") + 1;
    EXPECT_TRUE(narrower.AllBackground(beyond));

    BarWindow wider, direct;
    wider.bar().SetPane2Text("ii");
    wider.bar().SetPane2Text("MMMMMMMM");
    direct.bar().SetPane2Text("MMMMMMMM");
    const cRect pane = wider.bar().GetPaneRect(2);
    // Makes sure something was drawn, since two blank panes would also pass the comparison that
    // follows.
    EXPECT_FALSE(wider.AllBackground(pane));
    EXPECT_EQ(wider.Pixels(pane), direct.Pixels(pane));
}

TEST(StatusBar, EndingAMessageBringsThePanesBackWithTheNewText)
{
    BarWindow shown, direct;
    shown.bar().SetPane1Text("Reading the whole database");
    shown.bar().SetPane2Text("Record 12");
    shown.bar().ShowMessageText("Sorting...");
    EXPECT_TRUE(shown.bar().IsInMessageMode());
    // The message covers the pane on screen but leaves its text stored.
    EXPECT_EQ(shown.bar().GetPaneText(2).Bytes(), "Record 12");

    shown.bar().SetPane1Text("Done");
    EXPECT_FALSE(shown.bar().IsInMessageMode());
    // The reference bar never showed the long text or the message, so a trace of either on the
    // first bar makes the comparison fail.
    direct.bar().SetPane2Text("Record 12");
    direct.bar().SetPane1Text("Done");
    const cRect whole = shown.bar().GetBounds();
    EXPECT_EQ(shown.Pixels(whole), direct.Pixels(whole));
}

TEST(StatusBar, ClearingLeavesMessageModeAndEmptiesThePanes)
{
    BarWindow bar;
    bar.bar().SetPane1Text("one");
    bar.bar().SetPane3Text("three");
    bar.bar().ShowMessageText("message");
    bar.bar().ClearPanes();
    EXPECT_FALSE(bar.bar().IsInMessageMode());
    for (uint16_t pane = 1; pane <= 3; ++pane) {
        EXPECT_TRUE(bar.bar().GetPaneText(pane).IsEmpty()) << pane;
        EXPECT_TRUE(bar.AllBackground(bar.bar().GetPaneRect(pane))) << pane;
    }
    bar.bar().SetPane2Text("two");
    // Outside message mode the clearing erases just this pane's rectangle, a different path from
    // the full repaint above.
    bar.bar().ClearPane2();
    EXPECT_TRUE(bar.AllBackground(bar.bar().GetPaneRect(2)));
}

TEST(StatusBar, WhileSuppressedNothingIsStoredOrDrawn)
{
    BarWindow bar;
    bar.bar().SetPane1Text("kept");
    bar.bar().SetSuppress(1);
    // The picture is taken after the flag is set, so it would also differ if one of the following
    // calls drew something.
    const std::vector<uint32_t> before = bar.Pixels(bar.bar().GetBounds());
    bar.bar().SetPane1Text("lost");
    bar.bar().SetPane2Text("lost");
    bar.bar().ShowMessageText("lost");
    bar.bar().ClearPanes();
    EXPECT_EQ(bar.bar().GetPaneText(1).Bytes(), "kept");
    EXPECT_TRUE(bar.bar().GetPaneText(2).IsEmpty());
    EXPECT_FALSE(bar.bar().IsInMessageMode());
    EXPECT_EQ(bar.Pixels(bar.bar().GetBounds()), before);
}

// The panes show their texts in sunken boxes; a message covers them, boxes
// and all, and leaves the right of the bar empty.
TEST(StatusBar, Screenshot)
{
    BarWindow panes, message;
    panes.bar().SetPane1Text("Kestrel");
    panes.bar().SetPane2Text("Record 12 of 340");
    panes.bar().SetPane3Text("Sorted");
    // This text is drawn first and then covered, so the picture also shows that a message hides
    // the pane texts.
    message.bar().SetPane1Text("hidden");
    message.bar().ShowMessageText("Searching the database...");
    struct Case {
        BarWindow& bar;
        const char* file;
        bool texts[3];  // whether the pane's rectangle has ink
        bool boxes;     // whether the boxes of panes 2 and 3 are drawn
    };
    for (const Case& c : {Case{panes, "status-bar-panes", {true, true, true}, true},
                          Case{message, "status-bar-message", {true, false, false}, false}}) {
        SCOPED_TRACE(c.file);
        const testkit::Screenshot shot = testkit::WriteScreenshot(c.bar.window(), c.file);
        const cRect bar = shot.AreaOf(c.bar.bar());
        ASSERT_EQ(bar, cRect::FromSize(0, 40, kWidth, kHeight));
        // The check stops at row 38, two rows short of the bar's top at 40.
        EXPECT_FALSE(shot.HasInk({0, 0, kWidth, 38})) << "the window above the bar is left alone";
        const uint32_t background = shot.Background(bar);
        for (uint16_t pane = 1; pane <= 3; ++pane) {
            // Pane rectangles are relative to the bar, while the screenshot covers the window, so
            // they are moved by the bar's position.
            const cRect text = c.bar.bar().GetPaneRect(pane).Offset(bar.left, bar.top);
            EXPECT_EQ(shot.HasInk(text), c.texts[pane - 1]) << pane;
            if (pane == 1)
                continue;  // a message's first letters lie on pane 1's edge
            // The column just left of the text rectangle is the box's left line, because the text
            // is inset by one pixel: a box starting at 477 has its text at 478.
            const cRect edge{text.left - 1, text.top, text.left, text.bottom};
            EXPECT_EQ(shot.CountUnlike(edge, background) > 0, c.boxes) << pane;
        }
    }
}

}  // namespace
