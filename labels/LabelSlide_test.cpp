// The slide close-up: reading order, and where fields that slide left, up
// or under the line above end up for empty, short and full neighbours.
#include "labels/LabelSlide.h"

#include <gtest/gtest.h>

namespace {

using Object = cLabelSlideLayout::Object;

Object Field(cRect rect, uint16_t slide = 0)
{
    return {rect, rect, slide, true};
}

// A content of the width from the field's left, as high as the field.
cRect Text(const cRect& field, int32_t width)
{
    return {field.left, field.top, field.left + width, field.bottom};
}

TEST(LabelSlide, ReadingOrderGoesByRowsThenAcross)
{
    // Two rows; the second row's first field starts left of the first row's
    // second one, and a field only a little lower still reads in its row.
    const cLabelSlideLayout layout({Field({200, 0, 300, 20}), Field({0, 30, 100, 50}), Field({0, 0, 100, 20}),
                                    Field({110, 2, 190, 22})});
    EXPECT_EQ(layout.GetReadingOrder(), (std::vector<size_t>{2, 3, 0, 1}));
}

TEST(LabelSlide, AFieldSlidingLeftStartsAfterWhatItsNeighbourShows)
{
    const cRect first{10, 10, 110, 30};
    const cRect second{130, 10, 230, 30};  // 20 pixels after the first
    const cLabelSlideLayout layout({Field(first), Field(second, kSlideLeft)});
    struct Case {
        const char* what;
        int32_t firstShows;
        int32_t secondLeft;
    };
    const Case cases[] = {
        {"first empty: at its left edge plus the distance", 0, 10 + 20},
        {"first short: after its text and 3 pixels", 40, 10 + 40 + 3 + 20},
        {"first full: not beyond its own right edge", 200, 110 + 20},
    };
    for (const Case& c : cases) {
        const std::vector<cRect> finals = layout.Arrange({Text(first, c.firstShows), Text(second, 50)});
        EXPECT_EQ(finals[1].left, c.secondLeft) << c.what;
        EXPECT_EQ(finals[1].Width(), 100) << c.what;
        EXPECT_EQ(finals[1].top, 10) << c.what;
    }
}

TEST(LabelSlide, FieldsSlideUpUnderEmptyOnesAndUnderTheLineAbove)
{
    const cRect name{10, 10, 200, 30};
    const cRect company{10, 35, 200, 55};
    const cRect street{10, 60, 200, 80};
    const cRect left{10, 90, 90, 110};
    const cRect right{100, 90, 200, 130};  // the taller of the line
    const cRect below{10, 140, 200, 160};
    const cLabelSlideLayout layout({Field(name), Field(company, kSlideUp), Field(street, kSlideUp), Field(left),
                                    Field(right), Field(below, kSlideUnderLineAbove)});
    // No company: the street moves up by the company's height and the gap
    // above it, to stand 5 pixels under the name.
    std::vector<cRect> finals = layout.Arrange(
        {Text(name, 50), cRect{}, Text(street, 50), Text(left, 30), Text(right, 30), Text(below, 30)});
    EXPECT_EQ(finals[1].Height(), 0);
    EXPECT_EQ(finals[2].top, 30 + 5);
    // Under the line above, the field stays under the lowest object of it,
    // wherever across that lies.
    EXPECT_EQ(finals[5].top, 130 + 10);

    finals = layout.Arrange(
        {Text(name, 50), Text(company, 50), Text(street, 50), Text(left, 30), Text(right, 30), Text(below, 30)});
    EXPECT_EQ(finals[2].top, 60);
}

TEST(LabelSlide, ObjectsThatAreNotFieldsKeepTheirRoom)
{
    const cRect box{10, 10, 110, 30};
    const cRect field{130, 10, 230, 30};
    const cLabelSlideLayout layout({{box, box, 0, false}, Field(field, kSlideLeft)});
    const std::vector<cRect> finals = layout.Arrange({box, Text(field, 10)});
    EXPECT_EQ(finals[0], box);
    EXPECT_EQ(finals[1], field);
}

TEST(LabelSlide, AnEmptyFieldThatSlidesTakesNoRoomItself)
{
    const cRect first{10, 10, 110, 30};
    const cRect second{130, 10, 230, 30};
    const cLabelSlideLayout layout({Field(first), Field(second, kSlideLeft)});
    const std::vector<cRect> finals = layout.Arrange({Text(first, 100), cRect{}});
    EXPECT_EQ(finals[1].Width(), 0);
    EXPECT_EQ(finals[1].left, 110);
}

}  // namespace
