// The international settings: one process-wide record, filled from the
// user's locale on first use. The program may rewrite fields in place (the
// start-up check replaces unusable number separators), and every later
// reader, the utility library's own checks and conversions included, sees
// the change.
#pragma once

#include <cstdint>

// A length-prefixed text: 16-bit length, the characters, a terminating zero.
struct UtilIntlText {
    static constexpr uint16_t kCapacity = 7;  // characters, without the zero

    uint16_t length = 0;
    char text[kCapacity + 1] = {};

    // Keeps at most kCapacity characters.
    void Set(const char* value);
};

// The form of numbers. Callers copy it and change the decimals for their use.
struct UtilNumberFormat {
    uint16_t decimals = 2;
    uint16_t leadingZero = 1;  // 1: "0.5", 0: ".5"
    UtilIntlText decimalSeparator;
    UtilIntlText thousandsSeparator;
};

struct UtilCurrencyFormat {
    UtilIntlText symbol;
    uint16_t digits = 2;
    // Where the symbol goes: '$' stands for the symbol and '#' for the
    // number, as in "$#", "# $" or "#$".
    char format[8] = "$#";
};

enum : uint16_t { kDateMonthDayYear = 0, kDateDayMonthYear = 1, kDateYearMonthDay = 2 };

struct UtilDateFormat {
    uint16_t order = kDateMonthDayYear;
    UtilIntlText separator;
};

struct UtilTimeFormat {
    uint16_t clock24 = 0;  // 1: 0 to 23 hours, 0: 1 to 12 with the day-half texts
    UtilIntlText separator;
    UtilIntlText amText;
    UtilIntlText pmText;
};

enum : uint16_t { kMeasureMetric = 0, kMeasureUS = 1 };

struct UtilIntlSettings {
    UtilNumberFormat number;
    UtilCurrencyFormat currency;
    UtilDateFormat date;
    UtilTimeFormat time;
    uint16_t measure = kMeasureUS;
};

// The one settings record of the process.
UtilIntlSettings* UtilGetIntlSettings();
// Fills the record again from the locale, undoing changes (tests use it).
void UtilResetIntlSettings();
