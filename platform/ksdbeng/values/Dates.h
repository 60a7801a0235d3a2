// Dates and times: day numbers, the date and time formats of the lists the
// program offers, and reading dates and times as users type them.
//
// A date is a day number: 1 January of year 1 is day 1, on the Gregorian
// calendar carried back (so 5 March 1994 is day 727992). Dates run from
// 1/1/1 to 12/31/9999. A time is a count of seconds after midnight,
// 0..86399.
//
// Date formats 1..21 (21 is the locale's short date, here m/d/yyyy) and time
// formats 1..4 (4 is the locale's time, here as format 1) are numbered as in
// the program's lists.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

inline constexpr int kLastYear = 9999;
inline constexpr int64_t kSecondsPerDay = 86400;

bool IsValidDate(int year, int month, int day);
// The day number of a valid date.
int64_t DayNumber(int year, int month, int day);
CivilDate CivilOf(int64_t day);
// 0 = Sunday.
int WeekdayOf(int64_t day);
int DaysInMonth(int year, int month);
// Today's day number on the local clock.
int64_t TodayNumber();
// The same day `months` calendar months later (earlier when negative), the
// last day of a shorter month standing in for a day it lacks.
int64_t ShiftedByMonths(int64_t day, int months);

// The order in which a date's parts are typed.
enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };

inline constexpr int kLocaleDate = 21;
inline constexpr int kLocaleTime = 4;
int EffectiveDateFormat(const FormatBlock& block);
int EffectiveTimeFormat(const FormatBlock& block);
DateOrder OrderOf(int dateFormat);

std::string FormatDate(int64_t day, int dateFormat);
std::string FormatTime(int64_t seconds, int timeFormat);
// The stored forms: yyyy/mm/dd and hh:mm:ss.
std::string StoredDate(int64_t day);
std::string StoredTime(int64_t seconds);

// Numbers separated by / - . or blanks in the given order (a first part of
// four digits means year first), or with a month name: "5 Mar 1994",
// "March 5, 1994", "5-Mar-94". A leading day name is skipped. Two-digit
// years 00..49 fall in the 2000s, 50..99 in the 1900s.
std::optional<int64_t> ParseDate(std::string_view text, DateOrder order);
// h, h:mm or h:mm:ss on the 24-hour clock, or with AM/PM (A/P).
std::optional<int64_t> ParseTime(std::string_view text);

// What a date operand of a retrieve stands for: a run of days (one day, a
// month of a year, a year), or a month of every year.
struct DatePeriod {
    int64_t first = 0;
    int64_t last = 0;
    int everyYearMonth = 0;  // 1..12 for a month without a year
};
std::optional<DatePeriod> ParseDatePeriod(std::string_view text, DateOrder order);

}  // namespace eng
