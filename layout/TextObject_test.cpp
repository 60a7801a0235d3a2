// The text object: margins by pen width, the fitting and snapping maths,
// fitting measured texts on a view, keyword texts drawn but not stored,
// and the defaults of new objects.
#include "layout/TextObject.h"

#include "layout/LayoutTesting.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace layouttest {
namespace {

TEST(TextFit, MarginsFollowThePenWidth)
{
    struct Case {
        uint16_t width;
        cTextMargins margins;
    };
    // Width 2 gives 1 + 0 + 2 = 3 at the left and top and 1 + 3 = 4 at the right and bottom. Width
    // 5 is odd, and the extra pixel makes the sides equal again.
    const Case cases[] = {{0, {3, 3, 3, 3}}, {1, {3, 3, 3, 3}}, {2, {3, 3, 4, 4}}, {4, {4, 4, 5, 5}}, {5, {5, 5, 5, 5}}};
    for (const Case& c : cases)
        EXPECT_EQ(textfit::MarginsForPenWidth(c.width), c.margins) << c.width;
}

TEST(TextFit, FittedBoxesKeepTheCornerOrEdgeTheAnchorSays)
{
    const cTextMargins m{3, 3, 3, 3};
    struct Case {
        const char* name;
        cRect rect;
        bool multiLine;
        uint16_t anchor;
        uint16_t alignment;
        cRect expected;
    };
    // A text 50 wide and 20 high needs a box 56 x 26.
    const Case cases[] = {
        {"several lines grow the height only", {10, 10, 40, 20}, true, 0, kTextAlignRight, {10, 10, 40, 36}},
        {"left aligned keeps its left", {10, 10, 20, 20}, false, 0, kTextAlignLeft, {10, 10, 66, 36}},
        {"automatic as left", {10, 10, 20, 20}, false, 0, kTextAlignAutomatic, {10, 10, 66, 36}},
        {"right aligned keeps its right", {100, 10, 110, 20}, false, 0, kTextAlignRight, {54, 10, 110, 36}},
        {"centred keeps its middle", {100, 10, 120, 20}, false, 0, kTextAlignCentre, {82, 10, 138, 36}},
        {"never narrower than before", {10, 10, 110, 20}, false, 0, kTextAlignLeft, {10, 10, 110, 36}},
        {"bottom right fixed", {100, 100, 110, 110}, false, 1, kTextAlignLeft, {54, 84, 110, 110}},
        {"bottom left fixed", {100, 100, 110, 110}, false, 2, kTextAlignLeft, {100, 84, 156, 110}},
        {"top left fixed", {100, 100, 110, 110}, false, 3, kTextAlignRight, {100, 100, 156, 126}},
        {"top right fixed", {100, 100, 110, 110}, false, 4, kTextAlignLeft, {54, 100, 110, 126}},
        {"upside down grows upwards", {10, 40, 20, 30}, true, 0, kTextAlignLeft, {10, 40, 20, 14}},
    };
    // In the case that must not get narrower, the box of 100 has 94 inside its margins, which
    // beats the text's 50 and gives 100 again. The top left and several-line cases pass right
    // alignment to show that it counts only for anchor 0 with unbroken text.
    for (const Case& c : cases)
        EXPECT_EQ(textfit::FitRect(c.rect, m, 50, 20, c.multiLine, c.anchor, c.alignment), c.expected) << c.name;
}

TEST(TextFit, DraggedHeightsSnapToWholeLines)
{
    const cTextMargins m{3, 3, 3, 3};
    struct Case {
        int32_t distance;
        int32_t lineHeight;
        int32_t height;
    };
    // A drag of 30 reaches 10 + 30 - 3 = 37, less than two lines of 20, so the height is 20 + 6.
    // For 60 the reach is 67, three lines and 66. With a line height of 2 and no drag the reach is
    // 1 - 3 = -2, which must still give one line.
    const Case cases[] = {
        {8, 20, 26},    // 0.4 lines below the top: one line plus the margins
        {-8, 20, -26},  // above the top: the same upwards
        {0, 20, 26},
        {30, 20, 26},   // 1.5 lines down, less the margin: still one line
        {40, 20, 46},
        {60, 20, 66},
        {0, 2, 8},      // short lines never wrap below zero
        {5, 0, 6},      // no line height: one line of nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(textfit::SnappedHeight(c.distance, c.lineHeight, m), c.height) << c.distance << " " << c.lineHeight;
}

TEST(TextFit, AutomaticAlignmentIsDrawnLeft)
{
    // Automatic alignment loses its alignment bits while the word break bit 0x0010 stays; any
    // other alignment passes unchanged.
    EXPECT_EQ(textfit::DrawingFormat(0x0013), 0x0010);
    EXPECT_EQ(textfit::DrawingFormat(0x0012), 0x0012);
}

// Tests that measure take their list from ShownList. A plain cGraphicList has no view, so texts on
// it keep their rectangle.
class TextObject : public LayoutTest {};

TEST_F(TextObject, ANewTextHasNoFrameNoFillAndTheListsFont)
{
    cGraphicList list;
    cDrawAttributes attributes;
    // This colour must survive the defaults, which the constructor applies before it takes the
    // colour from the attributes.
    attributes.textColour = 0x01000003;
    const cTextObject text(&list, attributes, {0, 0, 10, 10});
    EXPECT_TRUE(text.IsKind(cObjectKind::Text));
    EXPECT_EQ(text.GetPenStyle(), kPatternNone);
    EXPECT_EQ(text.GetFillPattern(), kPatternNone);
    EXPECT_EQ(text.GetPenWidth(), 0);
    EXPECT_EQ(text.GetFormatWord(), kFormatWordBreak);
    EXPECT_EQ(text.GetTextMargins(), (cTextMargins{3, 3, 3, 3}));
    EXPECT_EQ(text.GetTextColor(), 0x01000003u);
    ASSERT_NE(text.GetText(), nullptr);
    EXPECT_TRUE(text.GetText()->IsEmpty());
    EXPECT_EQ(text.GetFont()->GetRegistry(), list.GetFontRegistry());
    // The descriptor has the list's registry but no font of its own until SetFont is called.
    EXPECT_FALSE(text.GetFont()->HasOwnFont());
}

TEST_F(TextObject, WithoutAViewNothingIsMeasuredOrFitted)
{
    cGraphicList list;
    cTextObject text(&list, cDrawAttributes(), {10, 10, 20, 20}, cString("some words"));
    EXPECT_EQ(text.GetLineCount(), 0);
    text.FitToText(0, 0);
    // The far point is ignored altogether: without a line height neither the right edge nor the
    // bottom moves.
    text.SetEndPoint({90, 90});
    EXPECT_EQ(text.GetRect(), (cRect{10, 10, 20, 20}));
}

TEST_F(TextObject, AnUnbrokenTextGetsItsMeasuredWidth)
{
    const std::unique_ptr<cGraphicList> list = ShownList();
    // The box starts only 10 wide, so the measured text and not the old width decides the result.
    cTextObject text(list.get(), cDrawAttributes(), {100, 10, 110, 20}, cString("A line of text"));
    const std::unique_ptr<cPort> port = list->OpenPort();
    port->SetFont(*text.GetFont()->MakeFont());
    const int32_t width = port->TextWidth("A line of text");
    const int32_t lineHeight = port->GetTextMetrics().height;

    text.FitToText(0, 0);
    // The margins add 3 on each side. One pixel of difference is allowed between the port's
    // TextWidth and the width of the line layout.
    EXPECT_NEAR(text.GetRect().Width(), width + 6, 1);
    EXPECT_EQ(text.GetRect().Height(), lineHeight + 6);
    EXPECT_EQ(text.GetRect().left, 100);
    // The fitted box leaves just the measured width between its margins, so counting at that width
    // must not break the line.
    EXPECT_EQ(text.GetLineCount(), 1);

    // Right aligned, it keeps its right edge.
    cTextObject right(list.get(), cDrawAttributes(), {100, 10, 300, 20}, cString("A line of text"));
    // This replaces the whole format word, so the default word break goes as well.
    right.SetFormatWord(kTextAlignRight);
    right.SetAutoSize(1);
    right.FitToText(0, 0);
    EXPECT_EQ(right.GetRect().right, 300);
}

TEST_F(TextObject, ATextNarrowerThanItsWordsGrowsOnlyInHeight)
{
    const std::unique_ptr<cGraphicList> list = ShownList();
    cTextObject text(list.get(), cDrawAttributes(), {10, 10, 30, 20}, cString("several words of text"));
    // The box is 20 wide, which leaves 14 pixels between the margins for the words.
    text.FitToText(1, 0);
    EXPECT_EQ(text.GetRect().left, 10);
    EXPECT_EQ(text.GetRect().right, 30);
    EXPECT_GE(text.GetLineCount(), 4);
    // GetLineCount has just renewed the kept breaks, so their line height belongs to this
    // measurement. At least four lines plus margins must exceed three lines.
    EXPECT_GT(text.GetRect().Height(), 3 * text.GetLineLayout().GetLineHeight());
}

TEST_F(TextObject, AutoSizeZeroKeepsTheRectangleWhateverTheText)
{
    const std::unique_ptr<cGraphicList> list = ShownList();
    cTextObject text(list.get(), cDrawAttributes(), {10, 10, 30, 20});
    // Auto-size goes off before the changes, because SetText and SetFont each fit the box at once.
    text.SetAutoSize(0);
    text.SetText(cString("a long text that would need a wide box"));
    text.SetFont(cFont("Liberation Serif", 30));
    EXPECT_EQ(text.GetRect(), (cRect{10, 10, 30, 20}));
}

TEST_F(TextObject, ADraggedCornerSnapsTheHeightToWholeLines)
{
    const std::unique_ptr<cGraphicList> list = ShownList();
    cTextObject text(list.get(), cDrawAttributes(), {10, 100, 10, 100});
    // No font is set on this port, so the test relies on its metrics matching the list's default
    // font.
    const int32_t lineHeight = list->OpenPort()->GetTextMetrics().height;
    // With a line height of 20 this is a drag of 8: the reach is 10 + 8 - 3 = 15, short of a line,
    // and the minimum of one line applies.
    text.SetEndPoint({80, 100 + lineHeight * 4 / 10});
    EXPECT_EQ(text.GetRect(), (cRect{10, 100, 80, 100 + lineHeight + 6}));
    text.SetEndPoint({80, 100 - lineHeight * 4 / 10});
    // The first drag left the top at 100, so the second starts from there. The bottom ends above
    // the top, since dragging does not order the edges.
    EXPECT_EQ(text.GetRect(), (cRect{10, 100, 80, 100 - lineHeight - 6}));
}

TEST_F(TextObject, APenWidthOfFourGivesMarginsFourFourFiveFive)
{
    cGraphicList list;
    cTextObject text(&list, cDrawAttributes(), {0, 0, 50, 50});
    text.SetPenWidth(4);
    EXPECT_EQ(text.GetTextMargins(), (cTextMargins{4, 4, 5, 5}));
    // The margins are worked out afresh from each width, so going back to a thin pen restores the
    // defaults.
    text.SetPenWidth(1);
    EXPECT_EQ(text.GetTextMargins(), (cTextMargins{3, 3, 3, 3}));
}

TEST_F(TextObject, FontStylesAreSetClearedAndLeftWhenUnchanged)
{
    cGraphicList list;
    cTextObject text(&list, cDrawAttributes(), {0, 0, 50, 50});
    text.SetFont(cFont("Liberation Sans", 16));
    text.SetFontStyle(kFontBold | kFontItalic, true);
    EXPECT_EQ(text.GetFont()->GetFont()->GetStyle(), kFontBold | kFontItalic);
    text.SetFontStyle(kFontBold, false);
    EXPECT_EQ(text.GetFont()->GetFont()->GetStyle(), kFontItalic);
    // With no bits given every style is cleared, even though the flag says on.
    text.SetFontStyle(0, true);
    EXPECT_EQ(text.GetFont()->GetFont()->GetStyle(), 0);
    text.SetFontName("Liberation Mono");
    EXPECT_EQ(text.GetFont()->GetFont()->GetFace(), "Liberation Mono");
    text.SetFontSize(12);
    EXPECT_EQ(text.GetFont()->GetFont()->GetPixelHeight(), cFont::PointsToPixels(12));
    // The answer is the state before the call: set by default at first, then cleared by this very
    // line.
    EXPECT_TRUE(text.SetFormatFlags(kFormatWordBreak, false));
    EXPECT_FALSE(text.SetFormatFlags(kFormatWordBreak, true));
}

TEST_F(TextObject, AKeywordIsDrawnExpandedWhileTheStoredTextKeepsIt)
{
    const std::unique_ptr<cGraphicList> list = ShownList();
    cTextObject text(list.get(), cDrawAttributes(), {0, 0, 300, 40}, cString("<<Page>>"));
    // The page changes after the text was built, so the drawing shows the new number only if the
    // keyword is expanded while drawing.
    document.page = 8888;
    cBitmap expanded(300, 40);
    cPort drawn(expanded);
    text.Draw(drawn);
    cBitmap written(300, 40);
    cPort plain(written);
    plain.SetFont(*text.GetFont()->MakeFont());
    plain.SetBackMode(TRANSPARENT);
    // The box of 300 x 40 less margins of 3. The same font, word break and transparent background
    // make the plain drawing comparable pixel by pixel.
    cRect area{3, 3, 297, 37};
    plain.DrawText("8888", area, DT_WORDBREAK);
    int32_t differing = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 300; ++x)
            differing += drawn.GetPixel(x, y) != plain.GetPixel(x, y);
    EXPECT_EQ(differing, 0);
    // Two bitmaps left entirely black would also be equal, so a corner outside the text must have
    // another colour.
    EXPECT_NE(drawn.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(*text.GetText(), "<<Page>>");
}

TEST_F(TextObject, ADuplicateCopiesTheTextAndSharesTheFontEntry)
{
    cGraphicList list;
    cTextObject text(&list, cDrawAttributes(), {0, 0, 50, 50}, cString("words"));
    text.SetFont(cFont("Liberation Sans", 20));
    // A margin other than the default shows that the copy takes the value over instead of starting
    // with its own.
    text.SetMargin(1, 7);
    const std::unique_ptr<cGraphicObject> copy = text.Duplicate();
    const auto* copied = dynamic_cast<const cTextObject*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(*copied->GetText(), "words");
    // The pointers must differ, as each object owns its string.
    EXPECT_NE(copied->GetText(), text.GetText());
    EXPECT_EQ(copied->GetFont()->key, text.GetFont()->key);
    EXPECT_EQ(copied->GetTextMargins(), text.GetTextMargins());
    // The original and the copy each count as one user of the entry, so both must be alive here.
    EXPECT_EQ(list.GetFontRegistry()->FindEntry(text.GetFont()->key)->referenceCount, 2);
}

}  // namespace
}  // namespace layouttest
