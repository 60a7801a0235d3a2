/*
 * Checks the date and time conversions against tables of texts, under settings that each test
 * changes in place through UtilGetIntlSettings. A row holds the text and the expected values, or a
 * mark that the text must be refused, and goes through both the check and the conversion. The last
 * test goes the other way, from values to texts, and reads some of them back.
 */
#include "platform/ksutil/DateTime.h"

#include "platform/ksutil/IntlSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class UtilDateTime : public ::testing::Test {
protected:
    // The settings outlive a test, so a separator or clock left behind would change what the next
    // one reads.
    void TearDown() override { UtilResetIntlSettings(); }

    static void UseDates(uint16_t order, const char* separator)
    {
        UtilIntlSettings& intl = *UtilGetIntlSettings();
        intl.date.order = order;
        intl.date.separator.Set(separator);
    }
    static void UseTimes(uint16_t clock24)
    {
        // The separator and day-half texts differ from the built-in ":", "AM" and "PM", so the
        // tests can tell the settings' texts from the fallbacks.
        UtilIntlSettings& intl = *UtilGetIntlSettings();
        intl.time.clock24 = clock24;
        intl.time.separator.Set(".");
        intl.time.amText.Set("vorm.");
        intl.time.pmText.Set("nachm.");
    }
};

TEST_F(UtilDateTime, DatesInEachOrder)
{
    // The rows sit on the edges of the rules: 49 and 50 on either side of the century split, 29
    // February in 1900 (refused) and 2000 (accepted), and 12/31/1999 refused in day-first order
    // because 31 is then the month.
    struct Case {
        uint16_t order;
        const char* separator;
        const char* text;
        int year, month, day;  // year 0: not a date
    } cases[] = {
        {kDateMonthDayYear, "/", "12/31/1999", 1999, 12, 31},
        {kDateMonthDayYear, "/", " 2/29/2024 ", 2024, 2, 29},
        {kDateMonthDayYear, "/", "2/29/2023", 0, 0, 0},
        {kDateMonthDayYear, "/", "2-3-49", 2049, 2, 3},
        {kDateMonthDayYear, "/", "2.3.50", 1950, 2, 3},
        {kDateMonthDayYear, "/", "13/1/2000", 0, 0, 0},
        {kDateMonthDayYear, "/", "4/31/2000", 0, 0, 0},
        {kDateMonthDayYear, "/", "0/1/2000", 0, 0, 0},
        {kDateMonthDayYear, "/", "1/1", 0, 0, 0},
        {kDateMonthDayYear, "/", "1/1/2000/1", 0, 0, 0},
        {kDateMonthDayYear, "/", "1/1/20000", 0, 0, 0},
        {kDateMonthDayYear, "/", "1//2000", 0, 0, 0},
        {kDateMonthDayYear, "/", "", 0, 0, 0},
        {kDateMonthDayYear, "/", "a/b/c", 0, 0, 0},
        {kDateDayMonthYear, ".", "31.12.1999", 1999, 12, 31},
        {kDateDayMonthYear, ".", "12/31/1999", 0, 0, 0},
        {kDateYearMonthDay, "-", "1999-12-31", 1999, 12, 31},
        {kDateYearMonthDay, " - ", "1999 - 12 - 31", 1999, 12, 31},
        {kDateYearMonthDay, "-", "1900-2-29", 0, 0, 0},
        {kDateYearMonthDay, "-", "2000-2-29", 2000, 2, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UseDates(c.order, c.separator);
        UtilDate date;
        EXPECT_EQ(UtilIsDateText(c.text), c.year ? 1 : 0);
        // The assertion ends the test on a wrong answer, so the fields below are compared only
        // after the expected one.
        ASSERT_EQ(UtilTextToDate(c.text, date), c.year ? 1 : 0);
        if (c.year) {
            EXPECT_EQ(date.year, c.year);
            EXPECT_EQ(date.month, c.month);
            EXPECT_EQ(date.day, c.day);
        }
    }
}

TEST_F(UtilDateTime, TimesOnBothClocks)
{
    UseTimes(1);
    // Refusals come from different steps: "24:00" fails the hour limit, "13:00 pm" the 1 to 12
    // range of a day half, "10:" the number due after a separator, and "10:30 later" the day-half
    // text.
    struct Case {
        const char* text;
        int hour, minute, second;  // hour -1: not a time
    } cases[] = {
        {"13.05", 13, 5, 0},         {"13:05:09", 13, 5, 9},   {" 0.00 ", 0, 0, 0},
        {"9.30 nachm.", 21, 30, 0},  {"12:00 VORM.", 0, 0, 0}, {"12:15 pm", 12, 15, 0},
        {"9 PM", 21, 0, 0},          {"9", -1, 0, 0},          {"24:00", -1, 0, 0},
        {"13:00 pm", -1, 0, 0},      {"10:60", -1, 0, 0},      {"10:30:61", -1, 0, 0},
        {"10:", -1, 0, 0},           {"10:30 later", -1, 0, 0}, {"1:2:3:4", -1, 0, 0},
        {"", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UtilTime time;
        EXPECT_EQ(UtilIsTimeText(c.text), c.hour >= 0 ? 1 : 0);
        ASSERT_EQ(UtilTextToTime(c.text, time), c.hour >= 0 ? 1 : 0);
        if (c.hour >= 0) {
            EXPECT_EQ(time.hour, c.hour);
            EXPECT_EQ(time.minute, c.minute);
            EXPECT_EQ(time.second, c.second);
        }
    }
}

TEST_F(UtilDateTime, TextsFollowTheSettingsAndReadBack)
{
    const UtilDate date{2024, 3, 7};
    UseDates(kDateMonthDayYear, "/");
    EXPECT_EQ(UtilDateToText(date), "3/7/2024");
    UseDates(kDateDayMonthYear, ".");
    EXPECT_EQ(UtilDateToText(date), "7.3.2024");
    UseDates(kDateYearMonthDay, "-");
    const std::string text = UtilDateToText(date);
    // Only the year-first order pads month and day to two digits; the two orders above give 3 and
    // 7 bare.
    EXPECT_EQ(text, "2024-03-07");
    UtilDate back;
    ASSERT_EQ(UtilTextToDate(text.c_str(), back), 1);
    EXPECT_EQ(back.day, 7);

    const UtilTime evening{21, 5, 9};
    UseTimes(1);
    EXPECT_EQ(UtilTimeToText(evening, true), "21.05.09");
    UseTimes(0);
    EXPECT_EQ(UtilTimeToText(evening, false), "9.05 nachm.");
    // Half past midnight is hour 0, which the 12-hour clock shows as 12.
    EXPECT_EQ(UtilTimeToText(UtilTime{0, 30, 0}, false), "12.30 vorm.");
    UtilTime read;
    // Still on the 12-hour clock, so the text is "9.05.09 nachm." and 21 comes back only if the
    // day half is read as well.
    ASSERT_EQ(UtilTextToTime(UtilTimeToText(evening, true).c_str(), read), 1);
    EXPECT_EQ(read.hour, 21);
    EXPECT_EQ(read.second, 9);
}

}  // namespace
