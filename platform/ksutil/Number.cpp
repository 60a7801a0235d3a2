// One scanner reads number texts for both the check and the conversions, so
// that a text the check accepts converts to the value it shows. Conversions
// to and from binary go through the locale-independent character
// conversions of the standard library: the process locale (which a GUI
// library may set) never changes what a number text means.
#include "platform/ksutil/Number.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

struct Separators {
    std::string decimal;
    std::string thousands;
    bool pointIsDecimal;  // '.' also separates decimals
};

Separators CurrentSeparators()
{
    const UtilNumberFormat& number = UtilGetIntlSettings()->number;
    const char* decimal = number.decimalSeparator.text[0] ? number.decimalSeparator.text : ".";
    const std::string thousands = number.thousandsSeparator.text;
    return Separators{decimal, thousands, thousands != "."};
}

struct NumberScan {
    std::string ascii;  // sign, digits, '.', fraction, 'e', exponent
    size_t end = 0;     // first character after the number
    bool digits = false;
    bool wellGrouped = true;
    bool fraction = false;
    bool exponent = false;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

bool StartsWith(const char* text, const std::string& part)
{
    return !part.empty() && std::strncmp(text, part.c_str(), part.size()) == 0;
}

// Integer digits with optional grouping: the first group holds 1 to 3
// digits and every later one exactly 3.
void ScanIntegerPart(const char* text, const Separators& seps, NumberScan& scan, size_t& i)
{
    size_t groupLength = 0;
    bool grouped = false;
    for (;;) {
        if (IsDigitChar(text[i])) {
            scan.ascii += text[i++];
            scan.digits = true;
            ++groupLength;
            continue;
        }
        const size_t sepLength = seps.thousands.size();
        if (scan.digits && StartsWith(text + i, seps.thousands) && IsDigitChar(text[i + sepLength])) {
            if ((grouped && groupLength != 3) || (!grouped && groupLength > 3))
                scan.wellGrouped = false;
            grouped = true;
            groupLength = 0;
            i += sepLength;
            continue;
        }
        break;
    }
    if (grouped && groupLength != 3)
        scan.wellGrouped = false;
}

size_t DecimalSeparatorAt(const char* text, const Separators& seps)
{
    if (StartsWith(text, seps.decimal))
        return seps.decimal.size();
    return seps.pointIsDecimal && *text == '.' ? 1 : 0;
}

NumberScan Scan(const char* text)
{
    const Separators seps = CurrentSeparators();
    NumberScan scan;
    size_t i = 0;
    while (IsBlank(text[i]))
        ++i;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-')
            scan.ascii += '-';
        ++i;
    }
    ScanIntegerPart(text, seps, scan, i);
    if (const size_t sep = DecimalSeparatorAt(text + i, seps); sep && IsDigitChar(text[i + sep])) {
        scan.fraction = true;
        scan.digits = true;
        scan.ascii += '.';
        for (i += sep; IsDigitChar(text[i]); ++i)
            scan.ascii += text[i];
    } else if (sep && scan.digits) {
        i += sep;  // "12." is 12
    }
    if (scan.digits && (text[i] == 'E' || text[i] == 'e')) {
        size_t k = i + 1;
        if (text[k] == '+' || text[k] == '-')
            ++k;
        if (IsDigitChar(text[k])) {
            scan.exponent = true;
            scan.ascii += 'e';
            scan.ascii.append(text + i + 1, k - i - 1);
            for (i = k; IsDigitChar(text[i]); ++i)
                scan.ascii += text[i];
        }
    }
    scan.end = i;
    return scan;
}

// The integer part of a scan (digits before any '.' or 'e'), as a value held
// at [low, high].
int64_t IntegerValue(const NumberScan& scan, int64_t low, int64_t high)
{
    if (!scan.digits)
        return 0;
    const bool negative = !scan.ascii.empty() && scan.ascii[0] == '-';
    int64_t value = 0;
    for (size_t i = negative ? 1 : 0; i < scan.ascii.size() && IsDigitChar(scan.ascii[i]); ++i) {
        value = value * 10 + (scan.ascii[i] - '0');
        if (value > high - low)
            break;
    }
    value = negative ? -value : value;
    return value < low ? low : (value > high ? high : value);
}

std::string Grouped(const std::string& digits, const char* thousands)
{
    if (!thousands || !*thousands || digits.size() <= 3)
        return digits;
    std::string out;
    const size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, head);
    for (size_t i = head; i < digits.size(); i += 3) {
        out += thousands;
        out.append(digits, i, 3);
    }
    return out;
}

}  // namespace

uint16_t UtilIsNumberText(const char* text, uint16_t wholeOnly, uint16_t refuseEmpty)
{
    if (!text)
        text = "";
    size_t blanks = 0;
    while (IsBlank(text[blanks]))
        ++blanks;
    if (text[blanks] == 0)
        return refuseEmpty ? 0 : 1;
    const NumberScan scan = Scan(text);
    size_t i = scan.end;
    while (IsBlank(text[i]))
        ++i;
    if (text[i] != 0 || !scan.digits || !scan.wellGrouped)
        return 0;
    if (wholeOnly && (scan.fraction || scan.exponent))
        return 0;
    return 1;
}

int16_t UtilTextToInt(const char* text)
{
    return int16_t(IntegerValue(Scan(text ? text : ""), INT16_MIN, INT16_MAX));
}

int32_t UtilTextToLong(const char* text)
{
    return int32_t(IntegerValue(Scan(text ? text : ""), INT32_MIN, INT32_MAX));
}

double UtilTextToReal(const char* text)
{
    const NumberScan scan = Scan(text ? text : "");
    if (!scan.digits)
        return 0.0;
    double value = 0.0;
    const char* first = scan.ascii.data();
    const auto [ptr, error] = std::from_chars(first, first + scan.ascii.size(), value);
    if (error == std::errc::result_out_of_range)
        return scan.ascii[0] == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return value;
}

std::string UtilFormatFixed(double value, int minDecimals, int maxDecimals, const char* decimalSeparator,
                            const char* thousandsSeparator)
{
    if (!std::isfinite(value))
        value = 0.0;
    maxDecimals = maxDecimals < 0 ? 0 : (maxDecimals > 20 ? 20 : maxDecimals);
    minDecimals = minDecimals < 0 ? 0 : (minDecimals > maxDecimals ? maxDecimals : minDecimals);
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, maxDecimals);
    std::string text(buffer, result.ptr);

    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    const size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    while (int(fraction.size()) > minDecimals && fraction.back() == '0')
        fraction.pop_back();

    std::string out;
    if (negative && (whole.find_first_not_of('0') != std::string::npos ||
                     fraction.find_first_not_of('0') != std::string::npos))
        out += '-';
    out += Grouped(whole, thousandsSeparator);
    if (!fraction.empty()) {
        out += decimalSeparator && *decimalSeparator ? decimalSeparator : ".";
        out += fraction;
    }
    return out;
}

std::string UtilFormatNumber(double value, const UtilNumberFormat& format)
{
    std::string text = UtilFormatFixed(value, format.decimals, format.decimals, format.decimalSeparator.text,
                                       format.thousandsSeparator.text);
    if (!format.leadingZero) {
        const size_t zero = text[0] == '-' ? 1 : 0;
        if (text.compare(zero, 1, "0") == 0 && text.size() > zero + 1 && !IsDigitChar(text[zero + 1]))
            text.erase(zero, 1);
    }
    return text;
}
