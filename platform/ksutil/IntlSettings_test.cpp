#include "platform/ksutil/IntlSettings.h"

#include "platform/ksutil/Number.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(UtilIntlSettings, FilledFromTheLocaleWithFallbacksForWhatItLacks)
{
    const char* saved = std::getenv("LC_ALL");
    const std::string savedValue = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    UtilResetIntlSettings();
    const UtilIntlSettings& intl = *UtilGetIntlSettings();
    EXPECT_STREQ(intl.number.decimalSeparator.text, ".");
    EXPECT_EQ(intl.number.decimalSeparator.length, 1);
    EXPECT_EQ(intl.number.thousandsSeparator.length, 0);  // the C locale groups nothing
    EXPECT_EQ(intl.date.order, kDateMonthDayYear);
    EXPECT_STREQ(intl.date.separator.text, "/");
    EXPECT_EQ(intl.time.clock24, 1);
    EXPECT_STREQ(intl.time.separator.text, ":");
    EXPECT_STREQ(intl.time.amText.text, "AM");
    EXPECT_STREQ(intl.currency.symbol.text, "$");  // the C locale has none
    EXPECT_EQ(intl.currency.digits, 2);
    if (saved)
        setenv("LC_ALL", savedValue.c_str(), 1);
    else
        unsetenv("LC_ALL");
    UtilResetIntlSettings();
}

TEST(UtilIntlSettings, SeparatorsRewrittenInPlaceReachEveryLaterReader)
{
    UtilIntlSettings* intl = UtilGetIntlSettings();
    // The way the start-up check rewrites a separator: length, character, zero.
    UtilIntlText& decimal = intl->number.decimalSeparator;
    decimal.length = 1;
    decimal.text[0] = ',';
    decimal.text[1] = 0;
    intl->number.thousandsSeparator.Set(".");
    EXPECT_EQ(UtilGetIntlSettings(), intl);
    EXPECT_DOUBLE_EQ(UtilTextToReal("1.234,5"), 1234.5);
    EXPECT_EQ(UtilIsNumberText("1.234,5", 0, 0), 1);
    EXPECT_EQ(UtilFormatNumber(-1234.5, UtilGetIntlSettings()->number), "-1.234,50");

    intl->number.thousandsSeparator.Set("a very long separator");  // cut to the capacity
    EXPECT_EQ(intl->number.thousandsSeparator.length, UtilIntlText::kCapacity);
    EXPECT_EQ(std::strlen(intl->number.thousandsSeparator.text), size_t(UtilIntlText::kCapacity));
    UtilResetIntlSettings();
}

}  // namespace
