// Worksheet day serials and the engine's day numbers, both ways, and the
// texts the worksheet import gives dates, times and numbers.
//
// A worksheet counts days from 1 January 1900 as 1 and keeps a 29 February
// 1900 (serial 60) that never was, so serials below 61 sit one day later
// than the plain count from 30 December 1899 makes them. The engine counts
// 1 January of year 1 as day 1.
#pragma once

#include <cstdint>
#include <string>

namespace filterkit {

// The engine's day number of a worksheet serial; 60 is taken as 1 March 1900.
int64_t DayOfSerial(int64_t serial);
// The serial of an engine day number; never 60.
int64_t SerialOfDay(int64_t day);

// "yyyy/mm/dd" of an engine day number.
std::string DateText(int64_t day);
// "hh:mm:ss" of a day fraction, rounded to the second.
std::string TimeText(double fraction);
// The shortest text that reads back as the number.
std::string NumberText(double value);

}  // namespace filterkit
