// Date and time texts under the international settings: the checks of the
// date and time fields and the conversions both ways.
//
// A date is three numbers in the settings' order (month-day-year,
// day-month-year or year-month-day) separated by the settings' date
// separator or by '/', '-' or '.'. A year of one or two digits is taken in
// 2000 to 2049 below 50 and in 1950 to 1999 from 50 on. The day must exist
// in its month.
//
// A time is hours, then optionally minutes and seconds, separated by the
// settings' time separator or ':', then optionally a blank and a day-half
// text (the settings' or "AM"/"PM", in any case); hours alone need the
// day-half text. With a day-half text the hours run from 1 to 12, otherwise
// from 0 to 23.
#pragma once

#include <cstdint>
#include <string>

struct UtilDate {
    int16_t year = 0;
    uint8_t month = 0;  // 1 to 12
    uint8_t day = 0;    // 1 to 31
};

struct UtilTime {
    uint8_t hour = 0;  // 0 to 23
    uint8_t minute = 0;
    uint8_t second = 0;
};

// Nonzero when the text (blanks around it allowed) is a date or a time.
uint16_t UtilIsDateText(const char* text);
uint16_t UtilIsTimeText(const char* text);

// Nonzero when the text is a date or a time; the value is then filled.
uint16_t UtilTextToDate(const char* text, UtilDate& date);
uint16_t UtilTextToTime(const char* text, UtilTime& time);

// In the settings' order and separators: the year with four digits; the
// time with two-digit minutes and seconds, on the settings' clock.
std::string UtilDateToText(const UtilDate& date);
std::string UtilTimeToText(const UtilTime& time, bool withSeconds);
