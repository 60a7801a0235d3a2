// Reads the user's locale once through the C library's locale items. A text
// the locale gives that Windows-1252 cannot hold, or that is empty where a
// value is needed, falls back to the United States form.
#include "platform/ksutil/IntlSettings.h"

#include "platform/ksutil/Text.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string LocaleText(locale_t locale, nl_item item)
{
    const char* value = nl_langinfo_l(item, locale);
    return value ? UtilUtf8ToAnsi(value) : std::string();
}

// The locale's text, or the fallback when it is empty or not representable.
void SetFromLocale(UtilIntlText& target, const std::string& value, const char* fallback)
{
    const bool usable = value.find('?') == std::string::npos && value.size() <= UtilIntlText::kCapacity;
    target.Set(usable && !value.empty() ? value.c_str() : fallback);
}

void ReadDateFormat(const std::string& format, UtilDateFormat& date)
{
    // The order of the day, month and year conversions and the first
    // character between them, as in "%m/%d/%y" or "%d.%m.%Y".
    std::string order;
    std::string separator;
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        const char conversion = format[++i];
        if (conversion == 'd' || conversion == 'e')
            order += 'd';
        else if (conversion == 'm')
            order += 'm';
        else if (conversion == 'y' || conversion == 'Y')
            order += 'y';
        if (separator.empty() && i + 1 < format.size() && format[i + 1] != '%')
            separator = format[i + 1];
    }
    if (order.rfind("dm", 0) == 0)
        date.order = kDateDayMonthYear;
    else if (order.rfind("y", 0) == 0)
        date.order = kDateYearMonthDay;
    else
        date.order = kDateMonthDayYear;
    SetFromLocale(date.separator, separator, "/");
}

void ReadTimeFormat(const std::string& format, UtilTimeFormat& time)
{
    time.clock24 = format.find("%H") != std::string::npos || format.find("%k") != std::string::npos ||
                   format.find("%T") != std::string::npos || format.find("%R") != std::string::npos;
    const size_t hour = format.find_first_of("HIkl");
    const std::string separator =
        hour != std::string::npos && hour + 1 < format.size() && format[hour + 1] != '%' ? format.substr(hour + 1, 1)
                                                                                          : std::string(":");
    SetFromLocale(time.separator, separator, ":");
}

void FillFromLocale(UtilIntlSettings& settings)
{
    settings = UtilIntlSettings();
    locale_t locale = newlocale(LC_ALL_MASK, "", nullptr);
    if (!locale)
        locale = newlocale(LC_ALL_MASK, "C", nullptr);
    if (!locale)
        return;

    SetFromLocale(settings.number.decimalSeparator, LocaleText(locale, RADIXCHAR), ".");
    const std::string thousands = LocaleText(locale, THOUSEP);
    SetFromLocale(settings.number.thousandsSeparator, thousands, "");

    SetFromLocale(settings.currency.symbol, LocaleText(locale, CURRENCY_SYMBOL), "$");
    const char* digits = nl_langinfo_l(FRAC_DIGITS, locale);
    if (digits && *digits >= 0 && *digits <= 9)
        settings.currency.digits = uint16_t(*digits);
    const char* precedes = nl_langinfo_l(P_CS_PRECEDES, locale);
    const char* spaced = nl_langinfo_l(P_SEP_BY_SPACE, locale);
    const bool before = !precedes || *precedes != 0;
    const bool blank = spaced && *spaced == 1;
    std::strcpy(settings.currency.format, before ? (blank ? "$ #" : "$#") : (blank ? "# $" : "#$"));

    ReadDateFormat(LocaleText(locale, D_FMT), settings.date);
    ReadTimeFormat(LocaleText(locale, T_FMT), settings.time);
    SetFromLocale(settings.time.amText, LocaleText(locale, AM_STR), "AM");
    SetFromLocale(settings.time.pmText, LocaleText(locale, PM_STR), "PM");

    const char* measurement = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, locale);
    settings.measure = measurement && *measurement == 2 ? kMeasureUS : kMeasureMetric;
    freelocale(locale);
}

UtilIntlSettings& Settings()
{
    static UtilIntlSettings settings = [] {
        UtilIntlSettings filled;
        FillFromLocale(filled);
        return filled;
    }();
    return settings;
}

}  // namespace

void UtilIntlText::Set(const char* value)
{
    const size_t n = value ? std::min(std::strlen(value), size_t(kCapacity)) : 0;
    std::memcpy(text, value ? value : "", n);
    text[n] = 0;
    length = uint16_t(n);
}

UtilIntlSettings* UtilGetIntlSettings()
{
    return &Settings();
}

void UtilResetIntlSettings()
{
    FillFromLocale(Settings());
}
