// The codecs of the older stored reports' texts, as tables of cases:
// escapes decoded and written canonically, heading normalisation, width
// prefixes, measures and widths in points.
#include "reports/StoredAttributes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

const auto On = AttributeOnEscape;
const auto Off = AttributeOffEscape;

TEST(StoredAttributes, DecodesEscapesIntoCharactersWithTheirSets)
{
    struct Case {
        std::string text;
        AttributedText expected;
    } cases[] = {
        {On(0) + "ab" + Off(0) + "c", {{'a', 1}, {'b', 1}, {'c', 0}}},
        {On(3) + On(15) + "x" + Off(15) + "y", {{'x', 0x8008}, {'y', 0x0008}}},
        // A pair with another second byte is ignored.
        {"a" + std::string{char(0xFF), char(0x41)} + "b", {{'a', 0}, {'b', 0}}},
        // A cut escape ends the text.
        {"ab" + std::string{char(0xFF)}, {{'a', 0}, {'b', 0}}},
        {On(2), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeAttributedText(c.text), c.expected) << c.text;
}

TEST(StoredAttributes, EncodesInTheCanonicalOrder)
{
    struct Case {
        AttributedText text;
        std::string expected;
    } cases[] = {
        {{{'a', 3}, {'b', 1}}, On(0) + On(1) + "a" + Off(1) + "b" + Off(0)},
        {{{'a', 0x8001}, {'b', 0x0006}}, On(0) + On(15) + "a" + Off(15) + Off(0) + On(1) + On(2) + "b" + Off(2) + Off(1)},
        {{{'p', 0}}, "p"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeAttributedText(c.text), c.expected);
    // The length with its terminator, as the stored texts count it.
    EXPECT_EQ(EncodeAttributedText(cases[0].text).size() + 1, 11u);
    // What was written decodes to the same characters.
    for (const Case& c : cases)
        EXPECT_EQ(DecodeAttributedText(EncodeAttributedText(c.text)), c.text);
}

TEST(StoredAttributes, StripsEscapesOrFillsTheirPlace)
{
    const std::string text = On(1) + "Ti" + Off(1) + "tle" + std::string{char(0xFF)};
    EXPECT_EQ(StripAttributeEscapes(text), "Title");
    EXPECT_EQ(StripAttributeEscapes(text, "  "), "  Ti  tle");
}

TEST(StoredAttributes, NormalisedHeadingsLoseAttributesOnPrefixAndSeparators)
{
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {On(0) + "20:Sales", "20:" + On(0) + "Sales" + Off(0)},
        {On(0) + "Sales!Region!Total" + Off(0),
         On(0) + "Sales" + Off(0) + "!" + On(0) + "Region" + Off(0) + "!" + On(0) + "Total" + Off(0)},
        {"A" + On(1) + "!B!C!D" + Off(1), "A!" + On(1) + "B" + Off(1) + "!" + On(1) + "C!D" + Off(1)},
        // Already canonical: unchanged.
        {"x" + On(0) + "y" + Off(0), "x" + On(0) + "y" + Off(0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeHeadingText(c.text), c.expected) << c.text;
}

TEST(StoredAttributes, ReadsWidthPrefixes)
{
    struct Case {
        const char* text;
        int32_t first;
        int32_t second;
        const char* rest;
    } cases[] = {
        {"20:Sales", 20, 0, "Sales"},
        {"2.5\":Name", -9000, 0, "Name"},
        {"12 Months", 12, 0, "Months"},
        {"100 Units", 0, 0, "100 Units"},
        {"  1in : 2in Price", -3600, -7200, "Price"},
        {"10:15 Tax", 10, 15, "Tax"},
        {"10:0 Tax", 10, 0, "0 Tax"},
        // More than 8 inches is not a measure; the digit rule stops at the point.
        {"8.5\"Wide", 8, 0, ".5\"Wide"},
        {"81", 0, 0, "81"},
        {"0:Zero", 0, 0, "0:Zero"},
        {"3cm x", -4251, 0, "x"},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        const cWidthPrefix prefix = ParseWidthPrefix(text);
        EXPECT_EQ(prefix.first, c.first) << c.text;
        EXPECT_EQ(prefix.second, c.second) << c.text;
        EXPECT_EQ(text.substr(prefix.length), c.rest) << c.text;
    }
}

TEST(StoredAttributes, ReadsMeasures)
{
    struct Case {
        const char* text;
        size_t length;  // 0: not a measure
        int32_t units;
    } cases[] = {
        {"3cm", 3, 4251},
        {"8.5\"", 4, 30600},
        {"2 IN rest", 4, 7200},
        {".5in", 4, 1800},
        {"1 .5in", 0, 0},
        {"1.2.3in", 0, 0},
        {"1 2in", 0, 0},
        {"12", 0, 0},
        {"12ix", 0, 0},
        {"in", 0, 0},
        {"1234567890123.5in", 0, 0},
        {"123456789012.5in", 16, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        const std::optional<cMeasure> measure = ParseMeasure(c.text);
        EXPECT_EQ(measure.has_value(), c.length != 0) << c.text;
        if (measure && c.length) {
            EXPECT_EQ(measure->length, c.length) << c.text;
            EXPECT_EQ(measure->units, c.units) << c.text;
        }
    }
}

TEST(StoredAttributes, TurnsPageMeasuresAndWidthsIntoUnitsAndPoints)
{
    struct MeasureCase {
        const char* text;
        int32_t units;
    } measures[] = {{"10", 10}, {"1.5in", -5400}, {"8.5\"", -30600}, {"2.54 CM", -3600}, {"", 0}, {"x", 0}};
    for (const MeasureCase& c : measures)
        EXPECT_EQ(MeasureTextToUnits(c.text), c.units) << c.text;

    struct PointCase {
        int32_t width;
        int32_t pitch;
        int32_t points;
    } points[] = {{-3600, 10, 72}, {20, 12, 120}, {0, 10, 0}, {-7200, 17, 144}, {10, 17, 42}, {5, 0, 0}};
    for (const PointCase& c : points)
        EXPECT_EQ(WidthToPoints(c.width, c.pitch), c.points) << c.width << " at " << c.pitch;
}

}  // namespace
