// A small cursor over the text reads numbers, separators and the day-half
// text; each check is the matching conversion with its value thrown away.
#include "platform/ksutil/DateTime.h"

#include "platform/ksutil/IntlSettings.h"
#include "platform/ksutil/Text.h"

#include <cstdio>
#include <cstring>

namespace {

class Cursor {
public:
    // A null text is read as an empty one, so the conversions refuse it instead of reading through
    // it. Leading blanks are gone before the first number.
    explicit Cursor(const char* text) : p_(text ? text : "") { SkipBlanks(); }

    void SkipBlanks()
    {
        while (*p_ == ' ' || *p_ == '\t')
            ++p_;
    }
    bool AtEnd() const { return *p_ == 0; }

    // Reads 1 to maxDigits digits; answers the count read (0: none).
    int Number(int maxDigits, int& value)
    {
        int count = 0;
        value = 0;
        while (count < maxDigits && *p_ >= '0' && *p_ <= '9') {
            value = value * 10 + (*p_++ - '0');
            ++count;
        }
        // A digit still waiting means the number is longer than allowed. With four digits allowed,
        // "20000" reads 2000, sees the last 0 and answers 0; value and position are then of no
        // use.
        return (*p_ >= '0' && *p_ <= '9') ? 0 : count;  // too many digits
    }

    // Takes the settings' separator or one of the fallback characters.
    bool Separator(const UtilIntlText& separator, const char* fallbacks)
    {
        // The settings' text is tried first and as a whole, since it may be longer than one
        // character: " - " has to match before the fallback '-' is looked for.
        if (separator.length && std::strncmp(p_, separator.text, separator.length) == 0) {
            p_ += separator.length;
            return true;
        }
        // strchr also finds the terminating zero, so without the test of *p_ the cursor would step
        // past the end of the text.
        if (*p_ && std::strchr(fallbacks, *p_)) {
            ++p_;
            return true;
        }
        return false;
    }

    // Takes the rest of the text when it is one of the texts, in any case.
    bool RestIs(const char* text) const
    {
        // Does not move the cursor, so DayHalf can try several texts at the same place. An empty
        // settings text never matches.
        return text && *text && UtilCompareText(p_, text, -1, -1, kCompareIgnoreCase) == 0;
    }

private:
    const char* p_;
};

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12 already, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int FullYear(int value, int digits)
{
    if (digits > 2)
        return value;
    // Goes by the digits typed, not the value: "49" is 2049 and "50" is 1950, but "0049" stays the
    // year 49.
    return value < 50 ? 2000 + value : 1900 + value;
}

// Day half: 0 none, 1 morning, 2 afternoon; -1 when the rest is not one.
int DayHalf(Cursor& cursor, const UtilTimeFormat& format)
{
    cursor.SkipBlanks();
    if (cursor.AtEnd())
        return 0;
    if (cursor.RestIs(format.amText.text) || cursor.RestIs("AM"))
        return 1;
    if (cursor.RestIs(format.pmText.text) || cursor.RestIs("PM"))
        return 2;
    return -1;
}

}  // namespace

uint16_t UtilTextToDate(const char* text, UtilDate& date)
{
    const UtilDateFormat& format = UtilGetIntlSettings()->date;
    Cursor cursor(text);
    int part[3] = {};
    int digits[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !cursor.Separator(format.separator, "/-."))
            return 0;
        // Any of the three places may hold the year, so each may have four digits here; month and
        // day are held to two once the order is known.
        digits[i] = cursor.Number(4, part[i]);
        if (digits[i] == 0)
            return 0;
    }
    cursor.SkipBlanks();
    if (!cursor.AtEnd())
        return 0;

    // Positions for month-day-year, which also serve for any order value not tested below.
    int yearAt = 2, monthAt = 0, dayAt = 1;
    if (format.order == kDateDayMonthYear)
        dayAt = 0, monthAt = 1;
    else if (format.order == kDateYearMonthDay)
        yearAt = 0, monthAt = 1, dayAt = 2;
    if (digits[monthAt] > 2 || digits[dayAt] > 2)
        return 0;
    const int year = FullYear(part[yearAt], digits[yearAt]);
    const int month = part[monthAt];
    const int day = part[dayAt];
    // The order of the tests matters: DaysInMonth is reached only with a month from 1 to 12. The
    // caller's date is written after this, so a refused text leaves it as it was.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return 0;
    date.year = int16_t(year);
    date.month = uint8_t(month);
    date.day = uint8_t(day);
    return 1;
}

uint16_t UtilTextToTime(const char* text, UtilTime& time)
{
    const UtilTimeFormat& format = UtilGetIntlSettings()->time;
    Cursor cursor(text);
    // Minutes and seconds that are not given stay 0.
    int value[3] = {};
    int parts = 0;
    while (parts < 3) {
        // A missing separator ends the numbers, and DayHalf has to account for the rest. Once a
        // separator is taken, a number must follow, so "10:" is refused.
        if (parts > 0 && !cursor.Separator(format.separator, ":"))
            break;
        if (cursor.Number(2, value[parts]) == 0)
            return 0;
        ++parts;
    }
    const int half = DayHalf(cursor, format);
    // Refuses leftovers such as the ":4" of "1:2:3:4", and a bare "9", which could be either half
    // of the day.
    if (half < 0 || (parts == 1 && half == 0))
        return 0;
    int hour = value[0];
    if (half != 0) {
        if (hour < 1 || hour > 12)
            return 0;
        // The remainder turns 12 into 0 before the half is added: 12 in the morning is 0, 12 in
        // the afternoon 12, and 9 in the afternoon 21.
        hour = hour % 12 + (half == 2 ? 12 : 0);
    }
    if (hour > 23 || value[1] > 59 || value[2] > 59)
        return 0;
    time.hour = uint8_t(hour);
    time.minute = uint8_t(value[1]);
    time.second = uint8_t(value[2]);
    return 1;
}

uint16_t UtilIsDateText(const char* text)
{
    UtilDate date;
    return UtilTextToDate(text, date);
}

uint16_t UtilIsTimeText(const char* text)
{
    UtilTime time;
    return UtilTextToTime(text, time);
}

std::string UtilDateToText(const UtilDate& date)
{
    const UtilDateFormat& format = UtilGetIntlSettings()->date;
    // An empty separator in the settings would run the numbers together, so '/' takes its place,
    // which UtilTextToDate accepts under any settings.
    const char* sep = format.separator.length ? format.separator.text : "/";
    char buffer[64];
    if (format.order == kDateDayMonthYear)
        std::snprintf(buffer, sizeof buffer, "%d%s%d%s%04d", date.day, sep, date.month, sep, date.year);
    else if (format.order == kDateYearMonthDay)
        std::snprintf(buffer, sizeof buffer, "%04d%s%02d%s%02d", date.year, sep, date.month, sep, date.day);
    else
        std::snprintf(buffer, sizeof buffer, "%d%s%d%s%04d", date.month, sep, date.day, sep, date.year);
    return buffer;
}

std::string UtilTimeToText(const UtilTime& time, bool withSeconds)
{
    const UtilTimeFormat& format = UtilGetIntlSettings()->time;
    const char* sep = format.separator.length ? format.separator.text : ":";
    char buffer[64];
    int n = 0;
    // The 12-hour form shows hours 0 and 12 both as 12, without a leading zero; only the day half
    // added at the end tells them apart.
    if (format.clock24)
        n = std::snprintf(buffer, sizeof buffer, "%02d%s%02d", time.hour, sep, time.minute);
    else
        n = std::snprintf(buffer, sizeof buffer, "%d%s%02d", time.hour % 12 == 0 ? 12 : time.hour % 12, sep,
                          time.minute);
    // n is the length written so far, so each further piece starts on the terminating zero of the
    // one before.
    if (withSeconds)
        n += std::snprintf(buffer + n, sizeof buffer - size_t(n), "%s%02d", sep, time.second);
    if (!format.clock24) {
        const UtilIntlText& half = time.hour < 12 ? format.amText : format.pmText;
        std::snprintf(buffer + n, sizeof buffer - size_t(n), " %s", half.length ? half.text : (time.hour < 12 ? "AM" : "PM"));
    }
    return buffer;
}
