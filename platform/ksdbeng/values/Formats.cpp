// Display, raw and form-2 texts, and the formatting and parsing of the
// exchanges.
#include "platform/ksdbeng/values/Formats.h"

#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Field.h"
#include "platform/ksdbeng/values/Resources.h"

#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Turns stored field texts and computed values into the texts that are shown or exchanged, and
// reads typed texts back as doubles. DisplayText splits the work: text kinds get their case option
// and template, while the others are read from their stored form and laid out by the format block.
// Numbers and money meet in FormatDecimal, which does the digit grouping and the padding of
// decimals. FormattedValue and ValueOfText deal in doubles instead, with dates as day numbers and
// times in minutes. The code keeps no state of its own; besides its arguments it reads the shared
// Resources() for the yes and no words.
constexpr int kFloating = -1;
constexpr uint8_t kSeparatorOff = 2;
constexpr uint8_t kSymbolAfter = 2;
constexpr uint8_t kSymbolBlank = 1;
constexpr int kMaxMoneyDecimals = 4;
constexpr uint16_t kVariantCode = 1;
constexpr int16_t kNoOverride = -1;

std::string_view CurrencyOf(const FormatBlock& block)
{
    // The length is bounded by the array, so a symbol that fills it without a closing zero is
    // still read correctly. The view points into the block and must not outlive it.
    return {block.currency, strnlen(block.currency, sizeof block.currency)};
}

bool Grouping(const Field& field)
{
    // Any value other than kSeparatorOff groups, including one that was never set to a known
    // option.
    return field.format.separator != kSeparatorOff;
}

std::string DisplayedText(const Field& field, std::string_view stored)
{
    // Case comes before the template, so the template is matched against the cased text. When the
    // template cannot shape that text, the cased text is shown alone.
    std::string cased = WithCase(stored, field.format.formatChoice);
    InputTemplate shape(field.pattern);
    if (shape.Empty() || shape.KeepsLiterals())
        return cased;
    return shape.Shown(cased).value_or(cased);
}

// The display text of a value of a field that is not text; none for a
// stored text the field's type cannot read.
std::optional<std::string> TypedDisplay(const Field& field, std::string_view stored, const FormatBlock& block)
{
    switch (KindOf(field)) {
    case ValueKind::kNumber:
        // The stored text is read as an exact Decimal and never passes through a double here, so
        // no binary rounding can creep into the digits.
        if (std::optional<Decimal> exact = DecimalOfStored(stored))
            return FormatNumber(*exact, field.format.decimals, Grouping(field), StyleOf(block));
        break;
    case ValueKind::kMoney:
        if (std::optional<int64_t> units = UnitsOfStored(stored))
            return FormatMoney(*units, block, MoneyDecimals(block), Grouping(field));
        break;
    case ValueKind::kDate:
        if (std::optional<int64_t> day = DayOfStored(stored))
            return FormatDate(*day, EffectiveDateFormat(block));
        break;
    case ValueKind::kTime:
        if (std::optional<int64_t> seconds = SecondsOfStored(stored))
            return FormatTime(*seconds, EffectiveTimeFormat(block));
        break;
    case ValueKind::kYesNo:
        // Only the exact stored letters count. Anything else falls to the nullopt at the end, and
        // DisplayText then shows it as stored.
        if (stored == "Y" || stored == "N")
            return WithCase(stored == "Y" ? Resources().YesWord() : Resources().NoWord(), field.format.formatChoice);
        break;
    default:
        break;
    }
    return std::nullopt;
}

}  // namespace

std::string FormatDecimal(const Decimal& value, int decimals, bool grouping, NumberStyle style)
{
    // Negative decimals mean no rounding: the value keeps the places it has.
    Decimal shown = decimals >= 0 ? value.Rounded(decimals) : value;
    int places = shown.places;
    std::string digits = shown.digits;
    // Pads on the left so that at least one digit stands before the point: digits "5" with 2
    // places become "005", which splits into "0" and "05" and gives 0.05.
    if (digits.size() <= size_t(places))
        digits.insert(0, places + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - places);
    std::string fraction = digits.substr(digits.size() - places);
    // Rounding does not have to leave as many places as were asked for, so the missing ones are
    // filled: 1.5 at 2 decimals becomes 1.50.
    if (decimals > places)
        fraction.append(decimals - places, '0');
    std::string text = shown.negative ? "-" : "";
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three; the test on
        // i keeps one from leading. For 1234567 that is at i = 1 and i = 4, giving 1,234,567.
        if (grouping && i && (whole.size() - i) % 3 == 0)
            text.push_back(style.group);
        text.push_back(whole[i]);
    }
    if (!fraction.empty())
        text.append(1, style.decimal).append(fraction);
    return text;
}

std::string FormatNumber(const Decimal& value, int decimals, bool grouping, NumberStyle style)
{
    return FormatDecimal(value.Significant(kSignificantDigits), decimals, grouping, style);
}

std::optional<std::string> FormatNumber(double value, int decimals, bool grouping, NumberStyle style)
{
    // Takes the route through the stored text of the number, so a computed value is rounded in the
    // same way as a stored one.
    if (std::optional<Decimal> exact = DecimalOfStored(StoredNumber(value)))
        return FormatNumber(*exact, decimals, grouping, style);
    return std::nullopt;
}

int MoneyDecimals(const FormatBlock& block)
{
    // The setting holds decimals + 1, so 1..5 mean 0..4 decimals. Anything else, 0 included, gives
    // 2.
    return block.moneyDecimals >= 1 && block.moneyDecimals <= kMaxMoneyDecimals + 1 ? block.moneyDecimals - 1 : 2;
}

std::string FormatMoney(int64_t units, const FormatBlock& block, int decimals, bool grouping)
{
    // Rounded first: what rounds to zero shows no sign.
    Decimal value = decimals >= 0 ? DecimalOfUnits(units).Rounded(decimals) : DecimalOfUnits(units);
    bool negative = value.negative;
    // The sign is taken off here and put back in front of the whole text, so that it precedes the
    // symbol: -$5.00 and not $-5.00.
    value.negative = false;
    std::string number = FormatDecimal(value, decimals, grouping, StyleOf(block));
    std::string symbol(CurrencyOf(block));
    std::string blank = block.symbolBlank == kSymbolBlank && !symbol.empty() ? " " : "";
    std::string text = block.symbolPosition == kSymbolAfter ? number + blank + symbol : symbol + blank + number;
    return negative ? "-" + text : text;
}

std::string MoneyText(int64_t units, int decimals)
{
    // Rounds to `decimals` like the display does. A minus sign is kept, but no currency symbol is
    // added.
    return FormatDecimal(DecimalOfUnits(units), decimals, false, kPointStyle);
}

std::string DisplayText(const Field& field, std::string_view stored, const FormatBlock& block)
{
    if (stored.empty())
        return {};
    if (IsTextKind(KindOf(field)))
        return DisplayedText(field, stored);
    // An unreadable stored text is returned unchanged rather than hidden, so old values stay
    // visible.
    return TypedDisplay(field, stored, block).value_or(std::string(stored));
}

std::string RawText(const Field& field, std::string_view stored, const FormatBlock& block)
{
    // Money is the one kind rewritten here, since its number of decimals depends on the database's
    // setting; the rest already have their raw form in the record.
    if (KindOf(field) == ValueKind::kMoney)
        if (std::optional<int64_t> units = UnitsOfStored(stored))
            return MoneyText(*units, MoneyDecimals(block));
    return std::string(stored);
}

std::string Form2Text(const Field& field, std::string_view stored, const FormatBlock& block)
{
    if (KindOf(field) == ValueKind::kYesNo && (stored == "Y" || stored == "N"))
        return stored == "Y" ? "1" : "0";
    return RawText(field, stored, block);
}

std::optional<double> ValueOfText(const Field& field, std::string_view text, const FormatBlock& block)
{
    switch (KindOf(field)) {
    case ValueKind::kNumber:
        // The decimal point is fixed to '.' here whatever style the block shows numbers in; only
        // the currency symbol comes from the block.
        return ParseNumber(text, kPointStyle, CurrencyOf(block));
    case ValueKind::kMoney:
        if (auto units = ParseMoney(text, kPointStyle, CurrencyOf(block)))
            return static_cast<double>(*units) / kMoneyScale;
        return std::nullopt;
    case ValueKind::kDate:
        // The order of day, month and year follows the date format in effect, so the same digits
        // can give another day once that format changes.
        if (auto day = ParseDate(Trimmed(text), OrderOf(EffectiveDateFormat(block))))
            return static_cast<double>(*day);
        return std::nullopt;
    case ValueKind::kTime:
        // ParseTime counts seconds, the caller wants minutes: 15:45:00 is 56700 seconds and gives
        // 945.
        if (auto seconds = ParseTime(Trimmed(text)))
            return static_cast<double>(*seconds) / 60;
        return std::nullopt;
    case ValueKind::kYesNo:
        if (auto yes = ParseYesNo(text))
            return *yes ? 1.0 : 0.0;
        return std::nullopt;
    default:
        return 0.0;
    }
}

std::optional<std::string> FormattedValue(const Field* field, const FormatBlock& block, double value, uint16_t kind,
                                          uint16_t code, uint16_t variant, int16_t decimalsOverride)
{
    bool variantGiven = variant == kVariantCode;
    switch (kind) {
    case fieldtype::kNumber:
    case fieldtype::kMoney: {
        bool money = kind == fieldtype::kMoney;
        // Later choices win: first the setting of the database or field, then the variant's code
        // (3 means 2 decimals, 0 as many as needed), last an override other than -1.
        int decimals = money ? MoneyDecimals(block) : field ? field->format.decimals : kFloating;
        if (variantGiven)
            decimals = code ? code - 1 : kFloating;
        if (decimalsOverride != kNoOverride)
            decimals = decimalsOverride;
        bool grouping = !field || Grouping(*field);
        // Checked before llround, whose result is unspecified for a NaN or an infinity.
        if (!std::isfinite(value))
            return std::string();
        if (money)
            return FormatMoney(std::llround(value * kMoneyScale), block, decimals, grouping);
        return FormatNumber(value, decimals, grouping, StyleOf(block)).value_or(std::string());
    }
    case fieldtype::kDate: {
        double day = std::trunc(value);
        // Written as a negated range so that a NaN, which fails both comparisons, is rejected too.
        // The check must precede the cast to an integer.
        if (!(day >= 1 && day <= double(DayNumber(kLastYear, 12, 31))))
            return std::string();
        int format = variantGiven && code >= 1 && code <= kLocaleDate ? code : EffectiveDateFormat(block);
        return FormatDate(static_cast<int64_t>(day), format);
    }
    case fieldtype::kTime: {
        if (!std::isfinite(value))
            return std::string();
        // Minutes become whole seconds within one day, so 1440 shows as midnight. The remainder
        // keeps the sign of the value: -1 gives -60, which the last step turns into 86340, or
        // 23:59:00.
        int64_t seconds = std::llround(value * 60) % kSecondsPerDay;
        int format = variantGiven && code >= 1 && code <= kLocaleTime ? code : EffectiveTimeFormat(block);
        return FormatTime(seconds < 0 ? seconds + kSecondsPerDay : seconds, format);
    }
    default:
        // None says the kind has no format here, while the empty text above says the value is out
        // of range.
        return std::nullopt;
    }
}

}  // namespace eng
