#include "platform/ksutil/Text.h"

#include "platform/ksutil/IntlSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UtilText, CasePairsOfWindows1252)
{
    struct Pair {
        uint8_t lower, upper;
    } pairs[] = {{'a', 'A'}, {'z', 'Z'}, {0xE0, 0xC0}, {0xE9, 0xC9}, {0xFE, 0xDE},
                 {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(int(p.lower));
        EXPECT_EQ(UtilToUpper(p.lower), p.upper);
        EXPECT_EQ(UtilToLower(p.upper), p.lower);
        EXPECT_TRUE(UtilIsLetter(p.lower));
        EXPECT_TRUE(UtilIsLetter(p.upper));
    }
    // No case partner: sharp s, mu, the arithmetic signs, digits, punctuation.
    for (const uint8_t c : {uint8_t(0xDF), uint8_t(0xB5), uint8_t(0xF7), uint8_t(0xD7), uint8_t('5'), uint8_t('-')}) {
        EXPECT_EQ(UtilToUpper(c), c);
        EXPECT_EQ(UtilToLower(c), c);
    }
    EXPECT_FALSE(UtilIsLetter(0xF7));
    EXPECT_FALSE(UtilIsLetter(0xD7));
    EXPECT_FALSE(UtilIsLetter('1'));
    EXPECT_FALSE(UtilIsLetter(0x80));  // the euro sign
    EXPECT_TRUE(UtilIsDigit('0'));
    EXPECT_FALSE(UtilIsDigit(0xB2));  // superscript two is not a digit
}

TEST(UtilText, CharacterClassesFollowTheSeparatorsOfTheSettings)
{
    UtilIntlSettings& intl = *UtilGetIntlSettings();
    intl.number.decimalSeparator.Set(",");
    intl.number.thousandsSeparator.Set(".");
    intl.date.separator.Set("-");
    intl.time.separator.Set(":");
    intl.time.amText.Set("AM");
    intl.time.pmText.Set("PM");
    // The masks of the number field's kinds, the digit and letter classes.
    struct Case {
        uint32_t mask;
        const char* accepted;
        const char* refused;
    } cases[] = {
        {0x00C0, "0123456789-+,Ee", "A.: /"},  // real number
        {0x0040, "7-+", ",.Ea"},                // whole number
        {0x0300, "7-,.", "+Ea"},                // grouped real number
        {0x0100, "7-.", ",+a"},                 // grouped whole number
        {0x0008, "7-: APMapm", ",/.X"},         // date and time
        {0x0C00, "7Aa\xE9\xC9\x9A", "-+ ,.\xD7"},  // letters or digits
        {0x0800, "0189", "A\xB2-"},           // digits
        {0x0400, "Az\xDF\xFF\x8C", "7_"},       // letters
        {0, "", "7A-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        for (const char* p = c.accepted; *p; ++p)
            EXPECT_NE(UtilIsCharClass(uint8_t(*p), c.mask), 0) << *p;
        for (const char* p = c.refused; *p; ++p)
            EXPECT_EQ(UtilIsCharClass(uint8_t(*p), c.mask), 0) << *p;
    }
    UtilResetIntlSettings();
}

TEST(UtilText, CompareByLengthAndMode)
{
    EXPECT_EQ(UtilCompareText("BCIT", "bcit", 4, 4, kCompareIgnoreCase), 0);
    EXPECT_NE(UtilCompareText("BCIT", "bcit", 4, 4, kCompareExact), 0);
    // Only the given lengths count.
    EXPECT_EQ(UtilCompareText("BCIT1000", "BCIT", 4, 4, kCompareExact), 0);
    EXPECT_LT(UtilCompareText("BCI", "BCIT", -1, -1, kCompareExact), 0);
    EXPECT_GT(UtilCompareText("b", "a", -1, -1, kCompareExact), 0);
    EXPECT_EQ(UtilCompareText(nullptr, "", -1, -1, kCompareExact), 0);
}

TEST(UtilText, WordSearchForwardAndBack)
{
    const char* text = "abc  def, g1";
    struct Case {
        int32_t from;
        int32_t forward;
        int32_t back;
    } cases[] = {
        {0, 5, -1},   // at the first word: the next is def; none before
        {2, 5, 0},    // inside abc
        {3, 5, 0},    // after abc
        {5, 10, 0},   // at def
        {7, 10, 5},   // inside def
        {10, -1, 5},  // at the last word
        {12, -1, 10}, // at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(UtilFindWordForward(text, -1, c.from), c.forward);
        EXPECT_EQ(UtilFindWordBack(text, -1, c.from), c.back);
    }
    EXPECT_EQ(UtilFindWordForward("", 0, 0), -1);
    EXPECT_EQ(UtilFindWordBack("  ", -1, 2), -1);
    EXPECT_TRUE(UtilIsWordChar(0xE9));
    EXPECT_FALSE(UtilIsWordChar('-'));
}

TEST(UtilText, Utf8ConversionRoundTripsEveryByte)
{
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += char(c);
    EXPECT_EQ(UtilUtf8ToAnsi(UtilAnsiToUtf8(all)), all);
    EXPECT_EQ(UtilAnsiToUtf8("\x80 caf\xE9"), "\xE2\x82\xAC caf\xC3\xA9");
    EXPECT_EQ(UtilUtf8ToAnsi("\xE2\x80\x9Cq\xE2\x80\x9D"), "\x93q\x94");
    // A character the page lacks, and bytes that are not UTF-8.
    EXPECT_EQ(UtilUtf8ToAnsi("\xE4\xB8\xAD"), "?");
    EXPECT_EQ(UtilUtf8ToAnsi("caf\xE9"), "caf\xE9");
    EXPECT_EQ(UtilUtf8ToAnsi("\xC3"), "\xC3");
}

TEST(Ansi, EveryAnsiByteRoundTripsThroughUnicode)
{
    for (int b = 0; b < 256; ++b) {
        uint8_t back = 0;
        ASSERT_TRUE(UtilUnicodeToAnsi(UtilAnsiToUnicode(uint8_t(b)), back)) << b;
        EXPECT_EQ(back, b);
    }
    uint8_t c;
    EXPECT_TRUE(UtilUnicodeToAnsi(0x20AC, c));
    EXPECT_EQ(c, 0x80);
    EXPECT_FALSE(UtilUnicodeToAnsi(0x4E2D, c));
}

}  // namespace
