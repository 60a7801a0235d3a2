// Drawing: ports on panes draw into the pane's backing image at any time,
// with the old system's pixel rules, and read the pixels back.
#include "platform/ksscl/Port.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/LineLayout.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Region.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QImage>
#include <QtGlobal>
#include <QWidget>

namespace {

// Draws through ports onto panes and bitmaps, then checks single pixels with GetPixel or compares
// whole copies of a pane's backing image. The fixture gives the port tests an application and a
// shown window with a laid-out pane; the tests open their own ports on that pane, on further panes
// or on bitmaps. Painted is a pane with a picture of its own, so drawing inside a paint can be set
// against drawing outside one. The last two tests check regions and colours without the fixture.
constexpr uint32_t kWhite = RGB(255, 255, 255);
constexpr uint32_t kRed = RGB(255, 0, 0);
constexpr uint32_t kBlack = RGB(0, 0, 0);

// The order of the members matters: they are destroyed in reverse, so the window goes before the
// application, and the application before the module it was given.
class PortTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<cWindow>();
        window->GetWidget()->resize(200, 200);
        pane = new cPane(window.get(), cRect{0, 0, 60, 40});
        window->Show(1);
        // Lets the events of showing the window run, so that the pane is laid out and has a
        // backing image; before that a port would draw on a scratch surface.
        testkit::Pump();
    }
    cMemoryModule module;
    cApplication app{&module, &module};
    std::unique_ptr<cWindow> window;
    cPane* pane = nullptr;
};

// The line from x 2 to x 10 sets pixels 2 to 9. Rectangles are half-open in the same way: {20, 5,
// 30, 15} covers x 20 to 29 and y 5 to 14.
TEST_F(PortTest, LinesLeaveOutTheirEndPointAndRectanglesKeepTheirOutlineInside)
{
    cPort port(*pane);
    port.FillRect(pane->GetBounds(), cColor(kWhite));
    port.SetPen(cPen(1, cColor(kRed)));
    port.MoveTo(2, 5);
    port.LineTo(10, 5);
    EXPECT_EQ(port.GetPixel(2, 5), kRed);
    EXPECT_EQ(port.GetPixel(9, 5), kRed);
    EXPECT_EQ(port.GetPixel(10, 5), kWhite);
    // The position moves to the end point although that pixel is not drawn, so a next LineTo would
    // start there and fill it.
    EXPECT_EQ(port.GetPenPosition(), (cPoint{10, 5}));

    port.SetPen(cPen(1, cColor(kBlack)));
    // With no fill, the white centre at 25, 10 shows that the outline alone was drawn.
    port.SetBrush(cBrush::Hollow());
    port.Rectangle(cRect{20, 5, 30, 15});
    for (cPoint edge : {cPoint{20, 5}, cPoint{29, 5}, cPoint{20, 14}, cPoint{29, 14}})
        EXPECT_EQ(port.GetPixel(edge.x, edge.y), kBlack) << edge.x << "," << edge.y;
    EXPECT_EQ(port.GetPixel(30, 5), kWhite);
    EXPECT_EQ(port.GetPixel(20, 15), kWhite);
    EXPECT_EQ(port.GetPixel(25, 10), kWhite);

    port.FillRect(cRect{40, 5, 45, 10}, cColor::Palette(kPaletteFaceGrey));
    // GetPixel answers a plain RGB value while the palette colour holds an index, so the two are
    // compared by SameAs and not by their raw numbers.
    EXPECT_TRUE(cColor(port.GetPixel(40, 5)).SameAs(cColor::Palette(kPaletteFaceGrey)));
    EXPECT_EQ(port.GetPixel(45, 10), kWhite);
    // The pane is 60 wide, so x 1000 has no pixel to read.
    EXPECT_EQ(port.GetPixel(1000, 5), 0xFFFFFFFFu);
}

TEST_F(PortTest, InvertingTwiceRestoresThePixels)
{
    cPort port(*pane);
    port.FillRect(pane->GetBounds(), cColor(RGB(10, 200, 30)));
    port.FillRect(cRect{0, 0, 10, 10}, cColor(kWhite));
    // A deep copy, so that drawing through the port, which is still open, cannot change the
    // reference as well.
    QImage before = pane->GetBackingImage()->copy();
    for (uint16_t mode : {R2_XORPEN, R2_NOT, R2_NOTXORPEN}) {
        // Puts the copying mode back at the end of each turn, which the check after the loop
        // relies on.
        cPortDrawMode inverting(port, mode);
        port.SetPen(cPen(1, cColor(RGB(0, 255, 0))));
        port.SetBrush(cBrush(cColor(RGB(0, 0, 255))));
        port.Rectangle(cRect{2, 2, 30, 20});
        // Drawn once, the shape must show. With XOR, the blue brush turns a fill pixel of 10, 200,
        // 30 into 10, 200, 225; the second drawing takes 225 XOR 255 back to 30.
        EXPECT_NE(*pane->GetBackingImage(), before) << "mode " << mode;
        port.Rectangle(cRect{2, 2, 30, 20});
        EXPECT_EQ(*pane->GetBackingImage(), before) << "mode " << mode;
    }
    EXPECT_EQ(port.GetDrawMode(), R2_COPYPEN);
    // The mode is R2_COPYPEN again here, so the focus rectangle has to invert by itself.
    port.DrawFocusRect(cRect{5, 5, 25, 15});
    EXPECT_NE(*pane->GetBackingImage(), before);
    port.DrawFocusRect(cRect{5, 5, 25, 15});
    EXPECT_EQ(*pane->GetBackingImage(), before);
}

TEST_F(PortTest, BitsCombineByTheirRasterOperation)
{
    // Source and destination pixels black (0) and white (1) in all four
    // pairings, left to right.
    cBitmap source(4, 1);
    {
        // The inner block closes this port before the bitmap is used as a source.
        cPort bits(source);
        bits.FillRect(cRect{0, 0, 2, 1}, cColor(kBlack));
        bits.FillRect(cRect{2, 0, 4, 1}, cColor(kWhite));
    }
    struct Case {
        uint32_t rop;
        uint32_t expected[4];
    };
    // Each row follows from the source 0 0 1 1 and the destination 0 1 0 1. MERGEPAINT is (NOT
    // source) OR destination, so the third pixel, white onto black, is the one that comes out
    // black.
    const Case cases[] = {
        {SRCCOPY, {kBlack, kBlack, kWhite, kWhite}},
        {SRCAND, {kBlack, kBlack, kBlack, kWhite}},
        {MERGEPAINT, {kWhite, kWhite, kBlack, kWhite}},
    };
    for (const Case& c : cases) {
        cPort port(*pane);
        // The destination is laid down afresh for each operation, as the previous one has
        // overwritten it: black, white, black, white.
        port.FillRect(cRect{0, 0, 4, 1}, cColor(kBlack));
        port.FillRect(cRect{1, 0, 2, 1}, cColor(kWhite));
        port.FillRect(cRect{3, 0, 4, 1}, cColor(kWhite));
        source.DrawImage(port, 0, cPoint{0, 0}, c.rop);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(port.GetPixel(x, 0), c.expected[x]) << "rop " << std::hex << c.rop << " pixel " << x;
    }
}

// A pane that paints itself: what Draw puts into the backing image is what
// the widget shows.
class Painted : public cPane {
public:
    using cPane::cPane;
    void Draw(cPort& port, const cRect& area) override
    {
        cPane::Draw(port, area);
        // Counts the paints, so that a test can tell an Update that drew from one that found
        // nothing to do.
        ++draws;
        port.SetPen(cPen(1, cColor(kBlack)));
        port.SetBrush(cBrush(cColor(kRed)));
        port.Ellipse(cRect{10, 5, 50, 35});
        // DrawText takes its rectangle by non-const reference, because it may grow it, so a named
        // one is needed.
        cRect text{0, 0, 60, 12};
        port.DrawText("Kestrel", text, DT_CENTER | DT_SINGLELINE);
    }
    int draws = 0;
};

TEST_F(PortTest, APaneDrawsIntoItsImageWhatItsWidgetShows)
{
    auto* painted = new Painted(window.get(), cRect{70, 0, 130, 40});
    painted->Update();
    EXPECT_EQ(painted->draws, 1);
    cPort port(*painted);
    // Coordinates are the pane's own, not the window's: 30, 20 is the centre of the ellipse, and
    // 1, 38 lies outside both it and the text.
    EXPECT_EQ(port.GetPixel(30, 20), kRed);
    EXPECT_EQ(port.GetPixel(1, 38), kWhite);
    const QImage shown = painted->GetWidget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(30, 20), QColor(Qt::red));
    painted->Update();
    // Neither the port opened above nor grabbing the widget ran Draw again, and Update draws just
    // what is invalid.
    EXPECT_EQ(painted->draws, 1) << "nothing was invalid";
    painted->Invalidate();
    painted->Update();
    EXPECT_EQ(painted->draws, 2);
    testkit::WriteScreenshot(*painted, "pane-drawn");
}

// Feedback inverted twice across a paint leaves the pane's picture as its
// Draw makes it, even when part of the pane waited to be drawn when the
// feedback first went on.
TEST_F(PortTest, FeedbackInvertedTwiceAcrossAPaintLeavesThePicture)
{
    auto* painted = new Painted(window.get(), cRect{70, 0, 130, 40});
    painted->Update();
    // The picture as Draw alone makes it; every case has to come back to exactly this.
    const QImage picture = painted->GetBackingImage()->copy();
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*draw)(cPort&);
    };
    const Case cases[] = {
        {"an XOR rectangle",
         [](cPort& port) {
             cPortDrawMode inverting(port, R2_XORPEN);
             port.SetPen(cPen(1, cColor(RGB(255, 255, 255))));
             port.SetBrush(cBrush::Hollow());
             port.Rectangle(cRect{4, 4, 56, 36});
         }},
        {"an XOR line", [](cPort& port) {
             cPortDrawMode inverting(port, R2_XORPEN);
             // XORed with cyan, the white background turns red and the red ellipse turns white, so
             // the line shows on both.
             port.SetPen(cPen(1, cColor(RGB(0, 255, 255))));
             port.MoveTo(0, 20);
             port.LineTo(60, 20);
         }},
        {"a focus rectangle", [](cPort& port) { port.DrawFocusRect(cRect{8, 8, 52, 32}); }},
        {"an inverted rectangle", [](cPort& port) { port.InvertRect(cRect{0, 10, 60, 22}); }},
    };
    for (const Case& c : cases) {
        // Leaves the whole pane waiting to be drawn. The feedback must bring that drawing forward;
        // if the paint came after the first inversion it would wipe it out, and the second would
        // then leave a mark instead of removing one.
        painted->Invalidate();
        {
            cPort port(*painted);
            c.draw(port);
        }
        // Runs the loop between the two inversions, with the port already closed, so that any
        // paint still waiting falls exactly there.
        testkit::Pump();
        EXPECT_NE(*painted->GetBackingImage(), picture) << c.what << " shows";
        {
            cPort port(*painted);
            c.draw(port);
        }
        testkit::Pump();
        EXPECT_EQ(*painted->GetBackingImage(), picture) << c.what << " is gone";
    }
}

// Fills and pixels copy in every drawing mode; shapes follow it. A focus
// rectangle dots every other device pixel under any mapping.
TEST_F(PortTest, FillsCopyInAnInvertingModeAndFocusDotsAreDevicePixels)
{
    cPort port(*pane);
    port.FillRect(pane->GetBounds(), cColor(kWhite));
    {
        // An XORed red would turn white into cyan, so reading red back proves that the fill and
        // the pixel were copied.
        cPortDrawMode inverting(port, R2_XORPEN);
        port.FillRect(cRect{0, 0, 4, 4}, cColor(kRed));
        port.SetPixel(5, 0, cColor(kRed));
    }
    EXPECT_EQ(port.GetPixel(1, 1), kRed);
    EXPECT_EQ(port.GetPixel(5, 0), kRed);

    port.FillRect(pane->GetBounds(), cColor(kWhite));
    port.SetMapMode(MM_ANISOTROPIC);
    port.SetWindowExt({1, 1});
    port.SetViewportExt({2, 2});
    port.DrawFocusRect(cRect{2, 2, 10, 6});  // device 4, 4 to 20, 12
    // Back to one unit per pixel, so that GetPixel below reads device pixels.
    port.SetMapMode(MM_TEXT);
    // A pixel of the frame is inverted when x + y is even: 4, 4 turns black and 5, 4 stays white.
    for (int32_t x = 4; x < 20; ++x)
        EXPECT_EQ(port.GetPixel(x, 4), (x + 4) % 2 == 0 ? kBlack : kWhite) << x;
    EXPECT_EQ(port.GetPixel(4, 5), kWhite);
    // At the far corner 19 + 11 is even and 18 + 11 is odd.
    EXPECT_EQ(port.GetPixel(19, 11), kBlack);
    EXPECT_EQ(port.GetPixel(18, 11), kWhite);
    // Both this pixel and 10, 8 have an even sum, yet stay white: one lies past the right edge,
    // the other inside the frame.
    EXPECT_EQ(port.GetPixel(20, 4), kWhite);
    EXPECT_EQ(port.GetPixel(10, 8), kWhite);
}

// Where NoteWarning puts its messages; Qt's handler is a plain function with no argument for state
// of our own. While it is null, messages are dropped.
std::vector<std::string>* painterWarnings = nullptr;

void NoteWarning(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (painterWarnings)
        painterWarnings->push_back(message.toStdString());
}

TEST_F(PortTest, APaneNotLaidOutYetTakesDrawingWithoutComplaint)
{
    // The window is neither shown nor pumped, so its pane has no layout when the port opens.
    cWindow hidden;
    auto* fresh = new cPane(&hidden, cRect{0, 0, 50, 20});
    std::vector<std::string> warnings;
    painterWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(NoteWarning);
    {
        // The port closes inside the block, while the handler is still installed, so complaints
        // made on closing count too.
        cPort port(*fresh);
        port.FillRect(cRect{0, 0, 10, 10}, cColor(kRed));
        port.DrawTextAt(2, 2, "early");
    }
    qInstallMessageHandler(previous);
    painterWarnings = nullptr;
    // The message after the check is evaluated just when the check fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(PortTest, TextMeasuresAndGrowsWhateverThePen)
{
    cBitmap surface(200, 200);
    cPort port(surface);
    for (const cPen& pen : {cPen(1, cColor(kBlack)), cPen(1, cColor(kColorTransparent))}) {
        port.SetPen(pen);
        // Made anew for each pen, since DrawText moves its bottom edge from 20 to 10 plus the
        // text's height.
        cRect box{10, 10, 50, 20};
        const int32_t height = port.DrawText("several words to break", box, DT_WORDBREAK | cPort::kTextGrow);
        EXPECT_GT(height, 2 * port.GetTextMetrics().height) << pen.IsNull();
        EXPECT_EQ(box.bottom, 10 + height) << pen.IsNull();
    }
}

TEST_F(PortTest, ALineLayoutBreaksAtWordsAndDrawsAsItBroke)
{
    cBitmap surface(200, 100);
    cPort port(surface);
    cLineLayout lines;
    port.LayoutText("one two three\r\nfour", 60, lines);
    // An assertion that stops the test, because the checks below read the last line.
    ASSERT_GE(lines.GetLineCount(), 3);
    // "one two three" takes indexes 0 to 12 and CR LF 13 and 14, so "four" starts at 15.
    EXPECT_EQ(lines.GetLines().back().start, 15) << "the line after the break starts past CR LF";
    EXPECT_EQ(lines.GetLines().back().length, 4);
    EXPECT_LE(lines.GetWidth(), 60);
    EXPECT_EQ(lines.GetHeight(), lines.GetLineCount() * port.GetTextMetrics().height);
    cLineLayout unbroken;
    port.LayoutText("one two three", 10000, unbroken);
    EXPECT_EQ(unbroken.GetLineCount(), 1);
    EXPECT_EQ(unbroken.GetWidth(), port.TextWidth("one two three"));

    // Drawn right-aligned, the widest line ends at the rectangle's right.
    port.FillRect(cRect{0, 0, 200, 100}, cColor(kWhite));
    EXPECT_EQ(port.DrawLines("one two three", unbroken, cRect{0, 0, 180, 40}, DT_RIGHT), unbroken.GetHeight());
    // Stays -1 when nothing was drawn, which fails the lower bound. The bounds leave the last
    // glyph up to ten pixels of blank space at its right.
    int32_t rightmost = -1;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 200; ++x)
            if (port.GetPixel(x, y) != kWhite)
                rightmost = std::max(rightmost, x);
    EXPECT_GE(rightmost, 170);
    EXPECT_LT(rightmost, 180);
}

// Text copies in the text colour whatever the pen and the drawing mode,
// is cut at its box where it runs out of it, and leaves the pen, the mode
// and the clip as they were.
TEST_F(PortTest, TextIsCutAtItsBoxAndLeavesThePortsToolsAsTheyWere)
{
    constexpr uint32_t kCyan = RGB(0, 255, 255);  // red XORed onto white
    const char* wide = "a text far wider than its box";
    struct Case {
        const char* what;
        const char* text;
        bool laidOut;
        cRect box;
    };
    const Case cases[] = {
        {"a text that fits", "Ada", false, {10, 10, 150, 40}},
        {"a text running out of its box", wide, false, {10, 10, 60, 40}},
        {"a text running out of a short box", "Ada", false, {10, 10, 150, 18}},
        {"lines that fit", "Ada", true, {10, 10, 150, 40}},
        {"lines running out of their box", wide, true, {10, 10, 60, 40}},
    };
    for (const Case& c : cases) {
        cBitmap surface(300, 60);
        cPort port(surface);
        port.FillRect(cRect{0, 0, 300, 60}, cColor(kWhite));
        // A red pen and an XOR mode are set on purpose: text must ignore both, and the line at the
        // end must still use both.
        port.SetPen(cPen(1, cColor(kRed)));
        port.SetTextColor(cColor(kBlack));
        port.SetBackMode(TRANSPARENT);
        port.SetDrawMode(R2_XORPEN);
        cRect box = c.box;
        if (c.laidOut) {
            cLineLayout lines;
            port.LayoutText(c.text, 10000, lines);
            port.DrawLines(c.text, lines, box, 0);
        } else {
            port.DrawText(c.text, box, DT_SINGLELINE);
        }
        bool black = false;
        // Starts inside out, so the first pixel found sets all four sides, and with no ink left
        // stays greater than right. Right and bottom are the last inked pixels, hence the strict
        // comparisons with the box.
        cRect ink{300, 60, -1, -1};
        for (int32_t y = 0; y < 50; ++y)
            for (int32_t x = 0; x < 300; ++x)
                if (const uint32_t pixel = port.GetPixel(x, y); pixel != kWhite) {
                    black = black || pixel == kBlack;
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
                }
        // A whole line of black text holds black pixels; XORed it would not.
        if (c.box.Height() >= port.GetTextMetrics().height) {
            EXPECT_TRUE(black) << c.what << ": copied in the text colour";
        }
        EXPECT_LE(ink.left, ink.right) << c.what << ": drawn";
        EXPECT_GE(ink.left, c.box.left) << c.what;
        EXPECT_LT(ink.right, c.box.right) << c.what;
        EXPECT_GE(ink.top, c.box.top) << c.what;
        EXPECT_LT(ink.bottom, c.box.bottom) << c.what;

        // This square lies outside the box of every case, so a clip left over from the text would
        // swallow it.
        port.FillRect(cRect{200, 50, 210, 60}, cColor(kRed));
        EXPECT_EQ(port.GetPixel(205, 55), kRed) << c.what << ": no clip is left behind";
        port.MoveTo(0, 52);
        port.LineTo(100, 52);
        EXPECT_EQ(port.GetPixel(50, 52), kCyan) << c.what << ": the pen and the mode are the port's again";
    }
}

TEST(Region, CombinesShapesAndRefusesAPolygonOfTwoPointsOrTooTall)
{
    cRegion region(cRect{0, 0, 10, 10});
    region.Combine(cRegion::Ellipse(cRect{20, 0, 40, 20}));
    EXPECT_TRUE(region.Contains({5, 5}));
    EXPECT_TRUE(region.Contains({30, 10}));
    // The centre is 30, 10 and the radius 10; this point is about 12.7 away, though inside the
    // bounding rectangle.
    EXPECT_FALSE(region.Contains({21, 1}));  // outside the ellipse's curve
    EXPECT_TRUE(region.Intersects(cRect{8, 8, 25, 9}));
    EXPECT_FALSE(region.Intersects(cRect{11, 11, 19, 19}));
    EXPECT_THROW(cRegion::Polygon({{0, 0}, {5, 5}}), cGraphicsException);
    const int32_t limit = cRegion::kMaxPolygonHeight;
    // A height of exactly the limit is accepted. At half height the slanted side is at x 5, so x 1
    // is inside. Starting at -1 makes the next polygon one too tall.
    EXPECT_TRUE(cRegion::Polygon({{0, 0}, {10, 0}, {0, limit}}).Contains({1, limit / 2}));
    EXPECT_THROW(cRegion::Polygon({{0, -1}, {10, 0}, {0, limit}}), cGraphicsException);
    EXPECT_THROW(cRegion::Ellipse(cRect{0, 0, 10, 200000}), cGraphicsException);
}

TEST(Color, PaletteReferencesStayReferencesAndResolveWhenAsked)
{
    const cColor face = cColor::Palette(kPaletteFaceGrey);
    // The colour keeps the index and not the RGB value behind it; Resolve looks that up when
    // asked.
    EXPECT_EQ(face.GetRGB(), PALETTEINDEX(12));
    EXPECT_TRUE(face.IsPaletteEntry());
    EXPECT_EQ(cColor::Palette(kPaletteBlack).Resolve(), kBlack);
    EXPECT_EQ(cColor::Palette(kPaletteWindow).Resolve(), kWhite);
    EXPECT_TRUE(cColor(RGB(1, 2, 3)).ResolvesTo(RGB(1, 2, 3)));
    EXPECT_FALSE(cColor(kColorTransparent).IsPaletteEntry());
}

}  // namespace
