// The calendar, the date and time formats, and reading typed dates and times.
#include "platform/ksdbeng/values/Dates.h"

#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <cstdio>
#include <vector>

namespace eng {

namespace {

// Day number of 1 January 1970, where the civil-day arithmetic counts from.
constexpr int64_t kEpochDay = 719163;
// The window runs from 1950 to 2049: "49" is 2049 and "50" is 1950.
constexpr int kWindowPivot = 50;     // two-digit years below this are 20yy
constexpr int kMaxDateDigits = 4;
constexpr size_t kShortNameLength = 3;

// A short name, a full name, or three or more letters that begin a full name.
bool NamesWord(std::string_view word, std::string_view shortName, std::string_view fullName)
{
    // With the full name September, "Sept" is accepted through the second test, while a two-letter
    // word can only pass as the short name.
    return SameName(word, shortName) ||
           (word.size() >= kShortNameLength && word.size() <= fullName.size() &&
            SameName(word, fullName.substr(0, word.size())));
}

// 1..12, or 0 when the word names no month.
int MonthOfWord(std::string_view word)
{
    // The list holds twelve short names and then the twelve full ones. A list of any other length
    // names no month, and the size test keeps the indexes in range.
    const auto& months = Resources().MonthNames();
    for (size_t m = 0; m < 12 && months.size() == 24; ++m)
        if (NamesWord(word, months[m], months[12 + m]))
            return static_cast<int>(m + 1);
    return 0;
}

bool IsDayWord(std::string_view word)
{
    for (const std::string& day : Resources().DayNames())
        if (NamesWord(word, day.substr(0, kShortNameLength), day))
            return true;
    return false;
}

const std::string& MonthName(int month, bool full)
{
    // Callers get a reference, so the fallback has to be a static that outlives the call. The
    // month must be 1..12; March is entry 2 when short and 14 when full.
    static const std::string kNone;
    const auto& months = Resources().MonthNames();
    return months.size() == 24 ? months[(full ? 12 : 0) + month - 1] : kNone;
}

std::string DayName(int64_t day, bool full)
{
    const auto& days = Resources().DayNames();
    if (days.size() != 7)
        return {};
    // WeekdayOf gives 0 for Sunday, so the list has to start with Sunday.
    const std::string& name = days[WeekdayOf(day)];
    return full ? name : name.substr(0, kShortNameLength);
}

// One part of a typed date: a number (with its digit count) or a month.
struct DatePart {
    // A part has either digits or a month, never both. Test digits rather than number to see
    // whether it is a number, since a typed 0 is a number too.
    int number = 0;
    int digits = 0;  // 0 for a month name
    int month = 0;
};

// The parts of a date text; none when it holds anything else. A day name
// may only lead, and is left out.
std::optional<std::vector<DatePart>> SplitDate(std::string_view text)
{
    std::vector<DatePart> parts;
    bool separated = true;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (IsDigit(c)) {
            if (!separated && !parts.empty() && parts.back().digits)
                return std::nullopt;
            DatePart part;
            while (i < text.size() && IsDigit(text[i])) {
                // A fifth digit refuses the whole text, which also keeps number at 9999 or less.
                if (++part.digits > kMaxDateDigits)
                    return std::nullopt;
                part.number = part.number * 10 + (text[i++] - '0');
            }
            parts.push_back(part);
            separated = false;
        } else if (IsLetterAZ(c)) {
            size_t start = i;
            while (i < text.size() && IsLetterAZ(text[i]))
                ++i;
            std::string_view word = text.substr(start, i - start);
            DatePart part;
            // Months are tried before day names. No separator is needed between a month name and a
            // number, so "5Mar94" splits into 5, March and 94.
            part.month = MonthOfWord(word);
            if (!part.month) {
                if (!parts.empty() || !IsDayWord(word))
                    return std::nullopt;
                // The index is already past the day name, so the loop goes on with whatever
                // follows it.
                continue;
            }
            parts.push_back(part);
            separated = false;
        } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ') {
            separated = true;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // An empty text, or one of separators alone, gives an empty list and not nullopt. The callers
    // refuse it later through the count of parts in DateOfParts.
    return parts;
}

int YearOf(const DatePart& part)
{
    // The digits typed decide, not the value: "94" is 1994, but "0094" is the year 94.
    if (part.digits <= 2)
        return part.number < kWindowPivot ? 2000 + part.number : 1900 + part.number;
    return part.number;
}

std::optional<int64_t> DayOf(int year, int month, int day)
{
    // DayNumber checks nothing and would turn 31 April into 1 May, so typed dates are checked here
    // first.
    if (!IsValidDate(year, month, day))
        return std::nullopt;
    return DayNumber(year, month, day);
}

std::optional<int64_t> DateOfParts(const std::vector<DatePart>& parts, DateOrder order)
{
    if (parts.size() != 3)
        return std::nullopt;
    // A month name settles the layout whatever the order: "March 5, 1994", "5-Mar-94" and "1994
    // Mar 5" all give the same day. A month name in last place is refused by the digits test
    // below.
    const DatePart &a = parts[0], &b = parts[1], &c = parts[2];
    if (a.month && b.digits && c.digits)
        return DayOf(YearOf(c), a.month, b.number);
    if (b.month && a.digits && c.digits)
        return a.digits == 4 ? DayOf(YearOf(a), b.month, c.number) : DayOf(YearOf(c), b.month, a.number);
    if (!a.digits || !b.digits || !c.digits)
        return std::nullopt;
    // With numbers only, a four-digit start must be the year; otherwise the order decides.
    // "3/5/94" is 5 March 1994 month first and 3 May 1994 day first, but year first it would be
    // day 94 of May 2003 and is refused.
    if (a.digits == 4 || order == DateOrder::kYearMonthDay)
        return DayOf(YearOf(a), b.number, c.number);
    if (order == DateOrder::kDayMonthYear)
        return DayOf(YearOf(c), b.number, a.number);
    return DayOf(YearOf(c), a.number, b.number);
}

std::optional<DatePeriod> MonthPeriod(int year, int month)
{
    if (!IsValidDate(year, month, 1))
        return std::nullopt;
    return DatePeriod{DayNumber(year, month, 1), DayNumber(year, month, DaysInMonth(year, month)), 0};
}

std::string Pad2(int value)
{
    // The remainder also cuts a year to its last two digits: 1994 gives "94" and 2005 gives "05".
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

std::string Year4(int year)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04d", year);
    return text;
}

std::string Plain(int value)
{
    return std::to_string(value);
}

}  // namespace

bool IsValidDate(int year, int month, int day)
{
    // The month test must come before DaysInMonth, which uses the month as an array index without
    // checking it.
    return year >= 1 && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1996 and 2000 are leap years, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int64_t TodayNumber()
{
    std::time_t clock = std::time(nullptr);
    std::tm now{};
    localtime_r(&clock, &now);
    // The day is that of the local time zone. tm_year counts from 1900 and tm_mon from 0.
    return DayNumber(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

int64_t ShiftedByMonths(int64_t day, int months)
{
    CivilDate date = CivilOf(day);
    // Months are counted in one running number, which must not become negative because the
    // division below truncates towards zero. 31 January 1994 plus one month gives 23929, so year
    // 1994 and month 2, and the day is cut to 28. Shifting back then gives 28 January, not the
    // 31st.
    int index = date.year * 12 + date.month - 1 + months;
    int year = index / 12, month = index % 12 + 1;
    return DayNumber(year, month, std::min(date.day, DaysInMonth(year, month)));
}

// The civil-day arithmetic of the proleptic Gregorian calendar, in eras of
// 400 years that start on 1 March.
int64_t DayNumber(int year, int month, int day)
{
    // January and February belong to the year before, which puts a leap day at the very end of the
    // counted year.
    int64_t y = year - (month <= 2);
    // Subtracting 399 makes the truncating division round down for negative years.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yearOfEra = y - era * 400;
    // Months count from March = 0, and (153 * m + 2) / 5 is the number of days before month m: 0,
    // 31, 61, 92 and so on.
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 is the distance from 1 March of year 0 to 1 January 1970.
    // For 1 January of year 1 the day of the era is 306, and 306 - 719468 + 719163 makes it day 1.
    return era * 146097 + dayOfEra - 719468 + kEpochDay;
}

// The exact inverse of DayNumber; the two must keep the same constants.
CivilDate CivilOf(int64_t dayNumber)
{
    int64_t z = dayNumber - kEpochDay + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999 gives year 399; without the last term it would be 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t mp = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February move back to the calendar year they were taken from in DayNumber.
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2));
    return date;
}

// Gives 0 for Sunday to 6 for Saturday. The second remainder keeps days before day 1 in that
// range: -1 gives 6.
int WeekdayOf(int64_t day)
{
    // Day 1 was a Monday.
    return static_cast<int>(((day % 7) + 7) % 7);
}

int EffectiveDateFormat(const FormatBlock& block)
{
    // The flag wins over the number. Without it, 0 or anything from kLocaleDate up falls back to
    // format 1.
    if (block.dateFormatHigh)
        return kLocaleDate;
    return block.dateFormat >= 1 && block.dateFormat < kLocaleDate ? block.dateFormat : 1;
}

int EffectiveTimeFormat(const FormatBlock& block)
{
    if (block.timeFormat4)
        return kLocaleTime;
    return block.timeFormat >= 1 && block.timeFormat < kLocaleTime ? block.timeFormat : 1;
}

// Has to stay in step with the cases of FormatDate, so that a date typed the way a format shows it
// is read in the same order.
DateOrder OrderOf(int dateFormat)
{
    switch (dateFormat) {
    case 2: case 6: case 7: case 8: case 11: case 12: case 14: case 16:
        return DateOrder::kDayMonthYear;
    case 9: case 10: case 13:
        return DateOrder::kYearMonthDay;
    default:
        return DateOrder::kMonthDayYear;
    }
}

std::string FormatDate(int64_t day, int dateFormat)
{
    CivilDate d = CivilOf(day);
    const std::string& fullMonth = MonthName(d.month, true);
    const std::string& shortMonth = MonthName(d.month, false);
    std::string yy = Pad2(d.year), yyyy = Year4(d.year), mm = Pad2(d.month), dd = Pad2(d.day);
    std::string m = Plain(d.month), dn = Plain(d.day);
    switch (dateFormat) {
    case 1: return fullMonth + " " + dn + ", " + yyyy;
    case 2: return dn + "-" + shortMonth + "-" + yy;
    case 3: return m + "/" + dn + "/" + yy;
    case 4: return mm + "/" + dd + "/" + yy;
    case 5: return mm + "/" + dd + "/" + yyyy;
    case 6: return dn + "/" + m + "/" + yy;
    case 7: return dd + "/" + mm + "/" + yy;
    case 8: return dd + "/" + mm + "/" + yyyy;
    case 9: return yy + "/" + mm + "/" + dd;
    case 10: return yyyy + "/" + mm + "/" + dd;
    case 11: return dd + "." + mm + "." + yy;
    case 12: return dd + "." + mm + "." + yyyy;
    case 13: return yyyy + "-" + mm + "-" + dd;
    case 14: return dn + " " + shortMonth + " " + yyyy;
    case 15: return shortMonth + " " + dn + ", " + yyyy;
    case 16: return dn + " " + fullMonth + " " + yyyy;
    case 17: return DayName(day, true) + ", " + fullMonth + " " + dn + ", " + yyyy;
    // The two formats after this one leave out the day, so ParseDate refuses their text, while
    // ParseDatePeriod reads it as a whole month.
    case 18: return DayName(day, false) + ", " + shortMonth + " " + dn + ", " + yyyy;
    case 19: return shortMonth + " " + yyyy;
    case 20: return fullMonth + " " + yyyy;
    default: return m + "/" + dn + "/" + yyyy;
    }
}

std::string FormatTime(int64_t seconds, int timeFormat)
{
    int hour = static_cast<int>(seconds / 3600), minute = static_cast<int>(seconds / 60 % 60);
    int second = static_cast<int>(seconds % 60);
    switch (timeFormat) {
    case 2: return Plain(hour) + ":" + Pad2(minute);
    case 3: return Plain(hour) + ":" + Pad2(minute) + ":" + Pad2(second);
    default: {
        // Hours 0 and 12 both show as 12, told apart by AM and PM; 45296 seconds gives "12:34:56
        // PM".
        int twelve = hour % 12 == 0 ? 12 : hour % 12;
        return Plain(twelve) + ":" + Pad2(minute) + ":" + Pad2(second) + (hour < 12 ? " AM" : " PM");
    }
    }
}

std::string StoredDate(int64_t day)
{
    CivilDate d = CivilOf(day);
    // Padded with the year first, these texts sort in date order, and ParseDate reads them alike
    // under every DateOrder because they start with four digits.
    return Year4(d.year) + "/" + Pad2(d.month) + "/" + Pad2(d.day);
}

std::string StoredTime(int64_t seconds)
{
    return Pad2(static_cast<int>(seconds / 3600)) + ":" + Pad2(static_cast<int>(seconds / 60 % 60)) + ":" +
           Pad2(static_cast<int>(seconds % 60));
}

std::optional<int64_t> ParseDate(std::string_view text, DateOrder order)
{
    std::optional<std::vector<DatePart>> parts = SplitDate(text);
    return parts ? DateOfParts(*parts, order) : std::nullopt;
}

std::optional<int64_t> ParseTime(std::string_view text)
{
    size_t end = text.size();
    while (end && text[end - 1] == ' ')
        --end;
    // A trailing AM/PM, A or P, in any case.
    int half = 0;  // 1 = AM, 2 = PM
    if (end >= 1) {
        // An M counts as part of the mark only when another character stands before it, so the
        // index below cannot run under the start of the text.
        size_t letters = end >= 2 && FoldAZ(static_cast<uint8_t>(text[end - 1])) == 'M' ? 2 : 1;
        uint8_t mark = FoldAZ(static_cast<uint8_t>(text[end - letters]));
        if (end >= letters && (mark == 'A' || mark == 'P')) {
            half = mark == 'A' ? 1 : 2;
            end -= letters;
            while (end && text[end - 1] == ' ')
                --end;
        }
    }
    int fields[3] = {0, 0, 0};
    int count = 0;
    size_t i = 0;
    while (i < end) {
        if (count == 3)
            return std::nullopt;
        int digits = 0, value = 0;
        while (i < end && IsDigit(text[i])) {
            value = value * 10 + (text[i++] - '0');
            if (++digits > 2)
                return std::nullopt;
        }
        if (!digits)
            return std::nullopt;
        fields[count++] = value;
        // A colon must be followed by another field, so "12:" is refused. Missing fields stay 0:
        // "9" is 9:00:00.
        if (i < end && (text[i] != ':' || ++i == end))
            return std::nullopt;
    }
    if (!count)
        return std::nullopt;
    int hour = fields[0], minute = fields[1], second = fields[2];
    // With a half-day mark the hour may be 0 to 12, so "13 PM" is refused.
    if (minute > 59 || second > 59 || hour > (half ? 12 : 23))
        return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon's 12 is added: 12 AM is hour 0 and 12 PM
    // is hour 12.
    if (half)
        hour = hour % 12 + (half == 2 ? 12 : 0);
    return static_cast<int64_t>(hour) * 3600 + minute * 60 + second;
}

std::optional<DatePeriod> ParseDatePeriod(std::string_view text, DateOrder order)
{
    std::optional<std::vector<DatePart>> split = SplitDate(text);
    if (!split)
        return std::nullopt;
    const std::vector<DatePart>& parts = *split;
    // A month name alone has no year, so it yields no day range, only the month in the third
    // value.
    if (parts.size() == 1 && parts[0].month)
        return DatePeriod{0, 0, parts[0].month};
    if (parts.size() == 1 && parts[0].digits == 4) {
        // "0000" has to be stopped here, as DayNumber would take year 0 without complaint.
        if (parts[0].number < 1)
            return std::nullopt;
        return DatePeriod{DayNumber(parts[0].number, 1, 1), DayNumber(parts[0].number, 12, 31), 0};
    }
    // Two parts must include a four-digit year: "Mar 1994", "1994/3" and "3/1994" each cover March
    // 1994, while "3/5" and "Mar 5" are refused.
    if (parts.size() == 2) {
        const DatePart &a = parts[0], &b = parts[1];
        if (a.month && b.digits == 4)
            return MonthPeriod(b.number, a.month);
        if (a.digits == 4 && b.digits && b.digits <= 2)
            return MonthPeriod(a.number, b.number);
        if (a.digits && a.digits <= 2 && b.digits == 4)
            return MonthPeriod(b.number, a.number);
        return std::nullopt;
    }
    std::optional<int64_t> day = DateOfParts(parts, order);
    if (!day)
        return std::nullopt;
    // A complete date is a period whose first and last day are the same.
    return DatePeriod{*day, *day, 0};
}

}  // namespace eng
