// Day serials and value texts of the worksheet filters.
#include "dbfilters/filterkit/SheetDays.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace filterkit {

namespace {
constexpr int64_t kDayOfEpoch = 693594;  // 30 December 1899
constexpr int64_t kFirstTrueSerial = 61; // 1 March 1900, after the day that never was
constexpr int64_t kDayOf1970 = 719163;
}  // namespace

int64_t DayOfSerial(int64_t serial)
{
    return serial + kDayOfEpoch + (serial < 60 ? 1 : 0);
}

// Day 693655, 1 March 1900, gives 61 and is kept. The day before gives 60, which is below 61 and
// becomes 59, so 60 is skipped.
int64_t SerialOfDay(int64_t day)
{
    const int64_t serial = day - kDayOfEpoch;
    return serial < kFirstTrueSerial ? serial - 1 : serial;
}

std::string DateText(int64_t day)
{
    // Civil date from days since 1970 (proleptic Gregorian).
    int64_t z = day - kDayOf1970 + 719468;
    // Division truncates toward zero, so a negative z is shifted first to round down to its
    // 400-year era.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // Years are counted from March, which puts the leap day last. Months 10 and 11 are thus
    // January and February, and belong to the next calendar year. Day 693655 has era 4, yoe 300
    // and doy 0, giving 1900/03/01.
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld/%02lld/%02lld", (long long)y, (long long)m, (long long)d);
    return text;
}

std::string TimeText(double fraction)
{
    if (!std::isfinite(fraction))
        fraction = 0;
    // Taking the floor off makes -0.25 count as 0.75, or 18:00:00. The remainder turns a fraction
    // that rounds up to 86400 into 00:00:00.
    long long seconds = std::llround((fraction - std::floor(fraction)) * 86400.0) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string NumberText(double value)
{
    char text[32];
    // The characters come without a closing NUL, so the end pointer bounds the string.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace filterkit
