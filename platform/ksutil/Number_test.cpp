#include "platform/ksutil/Number.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class UtilNumber : public ::testing::Test {
protected:
    void SetUp() override
    {
        UtilIntlSettings& intl = *UtilGetIntlSettings();
        intl.number.decimalSeparator.Set(".");
        intl.number.thousandsSeparator.Set(",");
    }
    void TearDown() override { UtilResetIntlSettings(); }
};

TEST_F(UtilNumber, NumberTextCheck)
{
    struct Case {
        const char* text;
        uint16_t wholeOnly, refuseEmpty;
        uint16_t expected;
    } cases[] = {
        {"", 0, 0, 1},          {"   ", 0, 0, 1},       {"", 0, 1, 0},          {"12", 0, 0, 1},
        {" -12.50 ", 0, 0, 1},  {"+7", 0, 0, 1},        {"1,234,567.8", 0, 0, 1}, {"1234567", 0, 0, 1},
        {"12,34", 0, 0, 0},     {"1,2345", 0, 0, 0},    {",123", 0, 0, 0},      {"1.5e-3", 0, 0, 1},
        {"1.5e", 0, 0, 0},      {"12.5", 1, 0, 0},      {"1e3", 1, 0, 0},       {"-40", 1, 0, 1},
        {"1 2", 0, 0, 0},       {"-", 0, 0, 0},         {".", 0, 0, 0},         {"12.", 0, 0, 1},
        {"abc", 0, 0, 0},       {"7A", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UtilIsNumberText(c.text, c.wholeOnly, c.refuseEmpty), c.expected);
    }
    EXPECT_EQ(UtilIsNumberText(nullptr, 0, 1), 0);
}

TEST_F(UtilNumber, FormattingWithSeparators)
{
    EXPECT_EQ(UtilFormatFixed(1234567.891, 2, 2, ".", ","), "1,234,567.89");
    EXPECT_EQ(UtilFormatFixed(123.0, 0, 3, ".", ","), "123");
    EXPECT_EQ(UtilFormatFixed(100.5, 0, 3, ",", " "), "100,5");
    EXPECT_EQ(UtilFormatFixed(999999.0, 0, 0, ".", "'"), "999'999");
    EXPECT_EQ(UtilFormatFixed(-0.004, 0, 2, ".", ""), "0");
    EXPECT_EQ(UtilFormatFixed(std::numeric_limits<double>::infinity(), 0, 2, ".", ""), "0");

    UtilNumberFormat format = UtilGetIntlSettings()->number;
    format.decimals = 2;
    format.leadingZero = 0;
    EXPECT_EQ(UtilFormatNumber(0.5, format), ".50");
    EXPECT_EQ(UtilFormatNumber(-0.5, format), "-.50");
    EXPECT_EQ(UtilFormatNumber(10.5, format), "10.50");
    format.leadingZero = 1;
    format.decimals = 0;
    EXPECT_EQ(UtilFormatNumber(-1234.4, format), "-1,234");
}

TEST_F(UtilNumber, APointStillSeparatesDecimalsUnlessItGroupsThousands)
{
    UtilIntlSettings& intl = *UtilGetIntlSettings();
    intl.number.decimalSeparator.Set(",");
    intl.number.thousandsSeparator.Set(" ");
    EXPECT_DOUBLE_EQ(UtilTextToReal("1 234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(UtilTextToReal("2.5"), 2.5);
    intl.number.thousandsSeparator.Set(".");
    EXPECT_DOUBLE_EQ(UtilTextToReal("2.500"), 2500.0);
    EXPECT_EQ(UtilTextToLong("-2.147.483.649"), INT32_MIN);
}

}  // namespace
