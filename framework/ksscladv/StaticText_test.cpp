// Static text: where lines and characters lie, which lines a rectangle
// meets, the extent that follows the lines, and what is drawn.
#include "framework/ksscladv/StaticText.h"

#include "framework/ksscladv/TextControlFixture.h"
#include "platform/win/Constants.h"

namespace {

using StaticTextTest = textfixture::Fixture<cStaticText>;
using textfixture::FakeStorage;

// Checks where a static text control puts its lines and characters, how its extent and line height
// follow the text and the font, and what reaches the screen. Tests fill the fixture's control
// either with Init, for the single own string, or with Lines, which also hands back the fake
// storage for direct edits. Expected values are built from the control's own line height and text
// widths, so they hold for different fonts. The literal 400 is the extent's width, which the first
// test confirms.
TEST_F(StaticTextTest, TheAlignmentPlacesALineWithinTheExtent)
{
    control->Init("Kestrel text");
    const int32_t width = control->TextWidth(0, 0, -1);
    ASSERT_GT(width, 0);
    EXPECT_EQ(control->GetExtent().Width(), 400);
    struct Case {
        uint16_t alignment;
        int32_t x;
    };
    // With a text 60 wide the three places are 0, 400 - 60 = 340 and 340 / 2 = 170.
    for (const Case c : {Case{kAlignLeft, 0}, Case{kAlignRight, 400 - width}, Case{kAlignCentre, (400 - width) / 2}}) {
        control->SetAlignment(c.alignment, false);
        EXPECT_EQ(control->LineX(0), c.x) << "alignment " << c.alignment;
        EXPECT_EQ(control->LinePosition(0), (cPoint{c.x, 0}));
    }
}

TEST_F(StaticTextTest, WidthsAreMeasuredAfterTheCharactersBeforeThem)
{
    control->Init("abcdef");
    const int32_t all = control->TextWidth(0, 0, -1);
    const int32_t head = control->TextWidth(0, 0, 2);
    EXPECT_EQ(head + control->TextWidth(0, 2, -1), all);
    EXPECT_EQ(control->TextWidth(0, 2, 100), control->TextWidth(0, 2, -1));  // only the characters left
    EXPECT_EQ(control->TextWidth(0, 6, 1), 0);  // past the text
    EXPECT_EQ(control->TextWidth(1, 0, 1), 0);  // no such line
    const int32_t h = control->GetLineHeight();
    // The rectangle covers "cde": it starts where "ab" ends and is one line high.
    EXPECT_EQ(control->CharRect(0, 2, 3), (cRect{head, 0, head + control->TextWidth(0, 2, 3), h}));
    EXPECT_EQ(control->CharRect(0, 3, 0), cRect());
}

TEST_F(StaticTextTest, ARectangleMeetsTheLinesItCrosses)
{
    Lines({cString("one"), cString("two"), cString("three"), cString("four")});
    const int32_t h = control->GetLineHeight();
    ASSERT_GT(h, 0);
    struct Case {
        cRect rect;
        bool meets;
        int32_t first, count;
    };
    const Case cases[] = {
        {{0, 0, 10, 1}, true, 0, 1},
        {{0, h, 10, 2 * h}, true, 1, 1},  // the bottom on a line's top leaves that line out
        {{0, h - 1, 10, 2 * h + 1}, true, 0, 3},
        {{0, 3 * h, 400, 10 * h}, true, 3, 1},
        {{0, 5 * h, 10, 6 * h}, false, 0, 0},
        {{500, 0, 510, h}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t first = -1, count = -1;
        EXPECT_EQ(control->LinesInRect(c.rect, first, count), c.meets) << c.rect.top << ".." << c.rect.bottom;
        // The outputs are compared only when lines are met, so the zeros in the last two rows are
        // not checked.
        if (c.meets) {
            EXPECT_EQ(first, c.first) << c.rect.top;
            EXPECT_EQ(count, c.count) << c.rect.top;
        }
    }
    // The width is the extent's, however short the lines' texts are.
    EXPECT_EQ(control->LinesRect(1, 2), (cRect{0, h, 400, 3 * h}));
    EXPECT_EQ(control->LineAtY(2 * h + h / 2), 2);
}

TEST_F(StaticTextTest, TheExtentFollowsTheLinesAndHeightsSnapToWholeLines)
{
    EXPECT_EQ(control->LineCount(), 1);  // the own string
    const int32_t h = control->GetLineHeight();
    FakeStorage& storage = Lines({cString("a"), cString("b"), cString("c")});
    EXPECT_EQ(control->GetExtent().bottom, 3 * h);
    storage.InsertLine(3, cString("d"));
    // The line went straight into the storage, so the test asks for the new extent itself.
    control->UpdateExtent();
    EXPECT_EQ(control->GetExtent().bottom, 4 * h);
    EXPECT_EQ(control->LastLineIndex(), 3);
    EXPECT_EQ(control->GetScrollStep(SB_VERT), h);
    struct Case {
        int32_t height, snapped;
    };
    // With h = 16, 40 is cut to 32 and 48 stays, being whole lines already. 16, 8 and -3 are not
    // more than one line and come back as they are.
    for (const Case c : {Case{h * 5 / 2, 2 * h}, Case{h, h}, Case{h / 2, h / 2}, Case{-3, -3}, Case{3 * h, 3 * h}})
        EXPECT_EQ(control->SnapHeight(c.height), c.snapped) << c.height;
}

TEST_F(StaticTextTest, ABiggerFontRecalculatesTheLineHeight)
{
    Lines({cString("a"), cString("b")});
    const int32_t before = control->GetLineHeight();
    control->SetFontSize(40);
    EXPECT_GT(control->GetLineHeight(), before);
    // Still two lines, so the bottom moves only because the new line height reached the extent.
    EXPECT_EQ(control->GetExtent().bottom, 2 * control->GetLineHeight());
    control->SetFontStyle(kFontBold);
    // Setting the style has to keep the size set before it.
    EXPECT_EQ(control->GetFont().GetStyle(), kFontBold);
    EXPECT_EQ(control->GetFont().GetPixelHeight(), 40);
}

TEST_F(StaticTextTest, EditsGoToTheStorageAndAreRefusedWithoutOne)
{
    // Starts as true, so the check below shows that a refused delete still writes false to it.
    bool joined = true;
    EXPECT_FALSE(control->StorageInsertChar(0, 0, 'x'));
    EXPECT_FALSE(control->StorageDeleteChars(0, 0, 1, joined));
    EXPECT_FALSE(joined);
    EXPECT_FALSE(control->StorageInsertLine(0, cString("x")));
    FakeStorage& storage = Lines({cString("ab")});
    EXPECT_TRUE(control->StorageInsertChar(0, 1, 'x'));
    EXPECT_TRUE(control->StorageInsertLine(1, cString("cd")));
    EXPECT_EQ(storage.Text(), "axb|cd");
}

TEST_F(StaticTextTest, TheLinesAreDrawnInTheirPlaces)
{
    // The empty middle line leaves a blank band, which shows that the third line is drawn at 2 * h
    // and not moved up.
    Lines({cString("WWWW"), cString(""), cString("WWWW")});
    control->SetAlignment(kAlignRight, true);
    control->Update();
    const int32_t h = control->GetLineHeight();
    const int32_t width = control->TextWidth(0, 0, -1);
    cPort port(*control);
    // True at the first pixel that is not white; the right and bottom edges are left out, so
    // neighbouring bands share no row.
    const auto inked = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x)
                if (port.GetPixel(x, y) != RGB(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(400 - width, 0, 400, h));
    // Stops two pixels short of the text's left edge, so a slight overhang of the first letter
    // does not count.
    EXPECT_FALSE(inked(0, 0, 400 - width - 2, h));
    EXPECT_FALSE(inked(0, h, 400, 2 * h));
    EXPECT_TRUE(inked(400 - width, 2 * h, 400, 3 * h));
}

}  // namespace
