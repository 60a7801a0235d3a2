// Number texts under the international settings: the check that validated
// fields use, the conversions of the string library (which never fail: a
// text that is not a number gives what its leading number gives, else 0),
// and the formatting of numbers with separators.
//
// A number text is: blanks, an optional sign, digits in which the thousands
// separator may group threes, optionally the decimal separator and more
// digits, optionally an exponent (E, an optional sign, digits), blanks. The
// decimal separator '.' is also taken when the settings name another one
// and '.' is not their thousands separator.
#pragma once

#include "platform/ksutil/IntlSettings.h"

#include <cstdint>
#include <string>

// Nonzero when the whole text is a number. With `wholeOnly` set, no decimals
// or exponent are allowed; with `refuseEmpty` set, an empty or blank text is
// not a number (else it is taken as a field left empty).
uint16_t UtilIsNumberText(const char* text, uint16_t wholeOnly, uint16_t refuseEmpty);

// The value of the number the text begins with; out-of-range values are held
// at the type's limits.
int16_t UtilTextToInt(const char* text);
int32_t UtilTextToLong(const char* text);
double UtilTextToReal(const char* text);

// Fixed-point text of a value rounded to `maxDecimals` places, trailing
// zeros dropped down to `minDecimals`, with the given separators (the
// thousands separator may be empty).
std::string UtilFormatFixed(double value, int minDecimals, int maxDecimals, const char* decimalSeparator,
                            const char* thousandsSeparator);
// The value in the form of a number format record (its decimals, leading
// zero and separators).
std::string UtilFormatNumber(double value, const UtilNumberFormat& format);
