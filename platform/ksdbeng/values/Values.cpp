// Typed texts to stored values and back.
#include "platform/ksdbeng/values/Values.h"

#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Field.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

constexpr int kMaxExponent = 308;
constexpr int kMoneyPlaces = 4;
// Any 18-digit number fits an int64_t, so the conversion in UnitsOf cannot overflow.
constexpr size_t kMaxUnitDigits = 18;
constexpr char kBlank = ' ';
constexpr uint8_t kEscape = 0xFF;

// Blanks between the prefix and the rest go too, so "$ 5" without "$" is "5". An empty prefix
// leaves the text as it is.
std::string_view WithoutPrefix(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix ? Trimmed(text.substr(prefix.size())) : text;
}

std::string_view WithoutSuffix(std::string_view text, std::string_view suffix)
{
    return !suffix.empty() && text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix
               ? Trimmed(text.substr(0, text.size() - suffix.size()))
               : text;
}

// Zeros alone become a single "0", which keeps the rule that a Decimal's digits are never empty.
std::string WithoutLeadingZeros(std::string digits)
{
    size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// The places of a fraction that ends in zeros dropped.
Decimal WithoutTrailingZeros(Decimal value)
{
    // Zeros of the whole part stay, as the loop ends at 0 places: "1500" with 3 places becomes
    // "15" with 1. A lone "0" keeps its digit and loses only its places.
    while (value.places > 0 && value.digits.back() == '0') {
        if (value.digits.size() > 1)
            value.digits.pop_back();
        --value.places;
    }
    return value;
}

// Turns a decimal into money units by padding its digits to four places: 123.45 is "12345" with 2
// places, gets "00" and becomes 1234500. None when more than 18 digits are left after the leading
// zeros.
std::optional<int64_t> UnitsOf(const Decimal& value)
{
    Decimal units = value.Rounded(kMoneyPlaces);
    std::string digits = units.digits + std::string(kMoneyPlaces - units.places, '0');
    digits = WithoutLeadingZeros(digits);
    if (digits.size() > kMaxUnitDigits)
        return std::nullopt;
    int64_t result = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    return units.negative ? -result : result;
}

// Upper and lower case of Windows-1252 letters.
uint8_t UpperOf(uint8_t c)
{
    // 0xF7 is the division sign, which sits among the small letters but has no capital; LowerOf
    // leaves out the multiplication sign 0xD7 for the same reason.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<uint8_t>(c - 0x20);
    if (c == 0x9A || c == 0x9C || c == 0x9E)
        return static_cast<uint8_t>(c - 0x10);
    return c;
}

uint8_t LowerOf(uint8_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<uint8_t>(c + 0x20);
    if (c == 0x8A || c == 0x8C || c == 0x8E)
        return static_cast<uint8_t>(c + 0x10);
    return c;
}

bool IsLetter(uint8_t c)
{
    // A letter is a byte that has a case partner; 0xDF, the sharp s, has none in this code page
    // and is named by itself.
    return UpperOf(c) != LowerOf(c) || c == 0xDF;
}

bool Fits(char kind, char c)
{
    switch (kind) {
    case '9': return IsDigit(c);
    case '#': return IsDigit(c) || c == kBlank || c == '+' || c == '-';
    case '@': return IsLetter(static_cast<uint8_t>(c));
    default: return true;
    }
}

// Applies the case first, then fits the result to the template. With the template 999-9999,
// "555-1234" is stored as "5551234"; with !999-9999 it is stored with the hyphen, even if typed
// without it. A text that does not fit sets the answer to 6 and is still returned with its case
// changed.
std::string TextOf(uint16_t caseOption, const std::string& pattern, std::string_view text, uint16_t& answer)
{
    std::string cased = WithCase(text, caseOption);
    InputTemplate shape(pattern);
    if (shape.Empty())
        return cased;
    std::optional<std::string> entered = shape.Entered(cased);
    if (!entered) {
        answer = 6;
        return cased;
    }
    return shape.KeepsLiterals() ? shape.Shown(*entered).value_or(cased) : *entered;
}

// A decimal number as ParseDecimal reads it, with at most `maxDigits`
// significant digits.
std::optional<Decimal> ReadDecimal(std::string_view text, NumberStyle style, std::string_view currency,
                                   size_t maxDigits)
{
    std::string_view s = Trimmed(text);
    Decimal result;
    auto takeSign = [&] {
        if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
            result.negative = s[0] == '-';
            s = Trimmed(s.substr(1));
            return true;
        }
        return false;
    };
    // Parentheses already mean a negative amount, so no further sign is taken after them: "(-5)"
    // is refused, since the loop below stops at the minus.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        result.negative = true;
        s = Trimmed(s.substr(1, s.size() - 2));
    } else {
        takeSign();
    }
    s = WithoutSuffix(WithoutPrefix(s, currency), currency);
    // A sign may also follow the currency symbol, as in "$-5"; the first attempt saw only the
    // symbol.
    if (!result.negative)
        takeSign();
    std::string digits;
    int places = 0;
    bool point = false;
    size_t i = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (IsDigit(c)) {
            digits.push_back(c);
            // Counts a place only for digits after the decimal separator, as `point` adds 1 or 0.
            places += point;
        } else if (c == style.decimal && !point) {
            // A second decimal separator falls through to the break and so refuses the text.
            point = true;
        } else if (c == style.group && !point && !digits.empty()) {
            // Group separators are skipped wherever they stand between the first digit and the
            // decimal separator; the size of the groups is not checked.
            continue;
        } else {
            break;
        }
    }
    if (digits.empty())
        return std::nullopt;
    int exponent = 0;
    // Whatever stopped the loop must be an exponent that runs to the end of the text; anything
    // else makes it no number. The limit on the exponent also bounds the zeros appended below.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::string_view rest = s.substr(i + 1);
        if (!rest.empty() && rest[0] == '+')
            rest.remove_prefix(1);
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), exponent);
        if (error != std::errc() || end != rest.data() + rest.size() || rest.empty() || std::abs(exponent) > kMaxExponent)
            return std::nullopt;
    } else if (i != s.size()) {
        return std::nullopt;
    }
    // Zeros at either end do not count as significant: "0.00120" has two such digits, and a 1
    // followed by twenty zeros has one.
    std::string significant = WithoutLeadingZeros(digits);
    size_t last = significant.find_last_not_of('0');
    if (last != std::string::npos && last + 1 > maxDigits)
        return std::nullopt;
    // The exponent moves the decimal point. "1.5e-3" goes from 1 place to 4 and is 0.0015; "1.5e3"
    // would have -2 places, so two zeros are appended and it becomes "1500" with none.
    places -= exponent;
    if (places < 0) {
        digits.append(-places, '0');
        places = 0;
    }
    result.digits = WithoutLeadingZeros(digits);
    result.places = places;
    // Zero has no sign, so "-0" and "0" give the same value.
    if (result.digits == "0")
        result.negative = false;
    return result;
}

}  // namespace

ValueKind KindOf(const Field& field)
{
    return KindOf(field.format.type);
}

NumberStyle StyleOf(const FormatBlock& block)
{
    // Style 2 counts only while numberStyle3 is not set; every other combination gives the point
    // as decimal separator.
    if (!block.numberStyle3 && block.numberStyle == 2)
        return NumberStyle{',', '.'};
    return NumberStyle{};
}

std::string_view Trimmed(std::string_view text)
{
    // Only the blank character is dropped, not tabs or line ends. The result is a view into the
    // caller's text and lives no longer than that.
    size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

Decimal Decimal::Rounded(int wanted) const
{
    if (places <= wanted)
        return *this;
    Decimal result = *this;
    size_t dropped = size_t(places - wanted);
    // Zeros in front make sure that one digit is left of the cut. For 0.005 to 2 places, "5"
    // becomes "05", is cut to "0" and rounds up to "1", which is 0.01.
    std::string padded = std::string(dropped + 1 > digits.size() ? dropped + 1 - digits.size() : 0, '0') + digits;
    size_t keep = padded.size() - dropped;
    bool up = padded[keep] >= '5';
    padded.resize(keep);
    // Carries the rounding leftwards through nines. 9.99 to 1 place is cut to "99", turns into
    // "00" with a carry left over, and the inserted 1 makes it "100" with 1 place, 10.0.
    for (size_t i = padded.size(); up && i-- > 0;) {
        up = padded[i] == '9';
        padded[i] = up ? '0' : static_cast<char>(padded[i] + 1);
    }
    if (up)
        padded.insert(padded.begin(), '1');
    // Puts back the whole-number positions that were cut: 1250 rounded to -2 places is cut to
    // "12", rounds to "13" and becomes "1300".
    if (wanted < 0)
        padded.append(size_t(-wanted), '0');
    result.digits = WithoutLeadingZeros(padded);
    result.places = std::max(wanted, 0);
    if (result.digits == "0")
        result.negative = false;
    return result;
}

Decimal Decimal::Significant(int count) const
{
    // Dropping the excess digits is rounding to that many fewer places, which may be negative:
    // 12345 to 3 digits is rounded to -2 places and gives 12300.
    int excess = static_cast<int>(digits.size()) - count;
    if (excess <= 0)
        return *this;
    // The zeros rounding leaves at the end of the fraction are no digits of the value.
    return WithoutTrailingZeros(Rounded(places - excess));
}

double Decimal::ToDouble() const
{
    std::string text = digits;
    if (places > 0) {
        // Adds zeros until a digit stands before the point: "5" with 3 places becomes "0005", then
        // "0.005".
        if (text.size() <= size_t(places))
            text.insert(0, places + 1 - text.size(), '0');
        text.insert(text.size() - places, 1, '.');
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return negative ? -value : value;
}

std::optional<Decimal> ParseDecimal(std::string_view text, NumberStyle style, std::string_view currency)
{
    // The digit limit applies to typed texts only; DecimalOfStored lifts it, because computed
    // values may be longer.
    return ReadDecimal(text, style, currency, kSignificantDigits);
}

std::optional<Decimal> DecimalOfStored(std::string_view stored)
{
    return ReadDecimal(stored, kPointStyle, {}, SIZE_MAX);
}

Decimal DecimalOfUnits(int64_t units)
{
    Decimal value;
    value.negative = units < 0;
    // Negating as an unsigned number also works for the smallest int64_t, whose magnitude has no
    // signed form. StoredMoney does the same.
    value.digits = std::to_string(value.negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units));
    value.places = kMoneyPlaces;
    return WithoutTrailingZeros(value);
}

std::optional<double> ParseNumber(std::string_view text, NumberStyle style, std::string_view currency)
{
    std::optional<Decimal> value = ParseDecimal(text, style, currency);
    if (!value)
        return std::nullopt;
    double result = value->ToDouble();
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

std::optional<int64_t> ParseMoney(std::string_view text, NumberStyle style, std::string_view currency)
{
    std::optional<Decimal> value = ParseDecimal(text, style, currency);
    // The limit on significant digits comes first, then the rounding to units: "1.00005" becomes
    // 10001 units. Either step can give none.
    return value ? UnitsOf(*value) : std::nullopt;
}

std::optional<bool> ParseYesNo(std::string_view text)
{
    std::string_view word = Trimmed(text);
    // The yes words are asked first, so a word on both lists would mean yes. A word on neither
    // list is refused, not taken as no.
    if (Resources().IsYes(word))
        return true;
    if (Resources().IsNo(word))
        return false;
    return std::nullopt;
}

std::string WithCase(std::string_view text, uint16_t option)
{
    std::string result(text);
    if (option == caseoption::kAsTyped)
        return result;
    bool wordStart = true;
    for (size_t i = 0; i < result.size(); ++i) {
        uint8_t c = static_cast<uint8_t>(result[i]);
        // The escape byte and the byte after it are copied unchanged, since a change of case would
        // alter what that byte says. The pair leaves the start of a word where it was.
        if (c == kEscape) {
            ++i;
            continue;
        }
        bool upper = option == caseoption::kUpper || (option == caseoption::kFirstLetters && wordStart);
        bool lower = option == caseoption::kLower || (option == caseoption::kFirstLetters && !wordStart);
        if (upper)
            result[i] = static_cast<char>(UpperOf(c));
        else if (lower)
            result[i] = static_cast<char>(LowerOf(c));
        // Any character that is no letter starts a new word, so first-letter case turns "o'neil"
        // into "O'Neil" and "3rd" into "3Rd".
        wordStart = !IsLetter(c);
    }
    return result;
}

InputTemplate::InputTemplate(std::string_view text)
{
    if (text.empty())
        return;
    // The template characters as the resource library spells them, in the
    // order of the kinds they stand for here.
    static constexpr std::string_view kKinds = "9#$@\\!";
    std::string marks = Resources().String(resid::kTemplateCharacters);
    // Characters are matched to kinds by position, so a resource text of any other length is
    // useless and the built-in set takes its place.
    if (marks.size() != kKinds.size())
        marks = kKinds;
    auto kindOf = [&](char c) {
        size_t at = marks.find(c);
        return at == std::string::npos ? char(0) : kKinds[at];
    };
    // The keep mark counts only as the first character; further on it becomes an ordinary literal
    // in the loop below.
    if (kindOf(text[0]) == '!') {
        keepLiterals_ = true;
        text.remove_prefix(1);
    }
    for (size_t i = 0; i < text.size(); ++i) {
        char kind = kindOf(text[i]);
        // The escaped character is taken without asking for its kind, so "\9" is a literal 9. A
        // backslash at the very end has nothing to escape and stands for itself.
        if (kind == '\\' && i + 1 < text.size())
            slots_.push_back({text[++i], 0});
        else if (kind && kind != '\\' && kind != '!')
            slots_.push_back({0, kind});
        else
            slots_.push_back({text[i], 0});
    }
}

std::optional<std::string> InputTemplate::Entered(std::string_view text) const
{
    std::string entered;
    size_t i = 0;
    for (const Slot& slot : slots_) {
        if (slot.literal) {
            // A literal may be left out of the typed text. A character equal to it is always taken
            // as the literal, even where the next place would accept it too.
            if (i < text.size() && text[i] == slot.literal)
                ++i;
            continue;
        }
        if (i >= text.size() || !Fits(slot.kind, text[i]))
            return std::nullopt;
        entered.push_back(text[i++]);
    }
    // Characters left over after the last slot mean that the text is too long for the template.
    if (i != text.size())
        return std::nullopt;
    return entered;
}

std::optional<std::string> InputTemplate::Shown(std::string_view entered) const
{
    std::string shown;
    size_t i = 0;
    for (const Slot& slot : slots_) {
        if (slot.literal) {
            shown.push_back(slot.literal);
            continue;
        }
        // Every place needs a fitting character, so a text shorter than the template gives none,
        // not a partly filled one.
        if (i >= entered.size() || !Fits(slot.kind, entered[i]))
            return std::nullopt;
        shown.push_back(entered[i++]);
    }
    if (i != entered.size())
        return std::nullopt;
    return shown;
}

std::string StoredNumber(double value)
{
    // Covers negative zero as well, which would otherwise be written with a sign by the general
    // conversion.
    if (value == 0)
        return "0";
    // Whole numbers, the usual case, the cheap way.
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    // Below 2^53 every whole number is exact in a double and fits an int64_t, so the cast loses
    // nothing.
    if (std::trunc(value) == value && std::fabs(value) < kExactIntegers)
        return std::to_string(static_cast<int64_t>(value));
    char text[400];
    // The fixed format writes no exponent, so the text can be long: the largest double alone has
    // 309 digits before the point.
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc())
        return "0";
    return std::string(text, end);
}

std::string StoredMoney(int64_t units)
{
    bool negative = units < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / kMoneyScale);
    std::string fraction = std::to_string(magnitude % kMoneyScale);
    // The remainder has lost its leading zeros and gets them back before the trailing ones go:
    // 10500 units leave 500, then "0500", then "05", giving "1.05". For a remainder of 0 nothing
    // is left, and the point is omitted.
    fraction.insert(0, kMoneyPlaces - fraction.size(), '0');
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return fraction.empty() ? text : text + "." + fraction;
}

std::optional<int64_t> UnitsOfStored(std::string_view stored)
{
    std::optional<Decimal> value = DecimalOfStored(stored);
    return value ? UnitsOf(*value) : std::nullopt;
}

// yyyy/mm/dd and hh:mm:ss, exactly.
std::optional<int64_t> DayOfStored(std::string_view stored)
{
    auto number = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) {
            if (!IsDigit(stored[i]))
                return -1;
            value = value * 10 + (stored[i] - '0');
        }
        return value;
    };
    // The length has to be checked before `number` is called, as it reads the positions without a
    // check of its own. It answers -1 for a part with a character that is no digit.
    if (stored.size() != 10 || stored[4] != '/' || stored[7] != '/')
        return std::nullopt;
    int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!IsValidDate(year, month, day))
        return std::nullopt;
    return DayNumber(year, month, day);
}

std::optional<int64_t> SecondsOfStored(std::string_view stored)
{
    // ParseTime also reads typed times, so the stored layout is checked first to keep other
    // spellings out.
    if (stored.size() != 8 || stored[2] != ':' || stored[5] != ':')
        return std::nullopt;
    return ParseTime(stored);
}

std::optional<double> NumberOfStored(std::string_view stored)
{
    double value = 0;
    auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    // The whole text has to be used up, so "12abc" is none and not 12. Unlike ReadDecimal, this
    // takes no leading blanks or plus sign.
    if (error != std::errc() || end != stored.data() + stored.size())
        return std::nullopt;
    return value;
}

StoreResult StoreFormOf(const Field& field, std::string_view text, const FormatBlock& block)
{
    std::string_view typed = Trimmed(text);
    StoreResult result;
    // Nothing but blanks is the empty value for every kind of field: an empty stored text with
    // answer 0.
    if (typed.empty())
        return result;
    // Only numbers and amounts read the style and the currency.
    auto currency = [&] { return std::string_view(block.currency, strnlen(block.currency, sizeof block.currency)); };
    // Stores a parsed value through its formatter. Without a value, the stored text stays empty
    // and the answer is 3.
    auto take = [&](auto value, auto&& stored) {
        if (value)
            result.stored = stored(*value);
        else
            result.answer = 3;
    };
    switch (KindOf(field)) {
    case ValueKind::kNumber:
        take(ParseNumber(typed, StyleOf(block), currency()), StoredNumber);
        break;
    case ValueKind::kMoney:
        take(ParseMoney(typed, StyleOf(block), currency()), StoredMoney);
        break;
    case ValueKind::kDate:
        take(ParseDate(typed, OrderOf(EffectiveDateFormat(block))), StoredDate);
        break;
    case ValueKind::kTime:
        take(ParseTime(typed), StoredTime);
        break;
    case ValueKind::kYesNo:
        take(ParseYesNo(typed), [](bool yes) { return std::string(yes ? "Y" : "N"); });
        break;
    case ValueKind::kText:
    case ValueKind::kKeyword:
        // Unlike the other kinds, a refused text is still stored here: TextOf sets the answer
        // itself and returns the text.
        result.stored = TextOf(field.format.formatChoice, field.pattern, typed, result.answer);
        break;
    case ValueKind::kPicture:
        // No typed text can become a picture, so anything but blanks is refused.
        result.answer = 3;
        break;
    }
    return result;
}

std::optional<double> NumericValueOf(ValueKind kind, std::string_view stored)
{
    if (stored.empty())
        return std::nullopt;
    switch (kind) {
    case ValueKind::kNumber:
        return NumberOfStored(stored);
    case ValueKind::kMoney:
        if (auto units = UnitsOfStored(stored))
            return static_cast<double>(*units) / kMoneyScale;
        return std::nullopt;
    case ValueKind::kDate:
        if (auto day = DayOfStored(stored))
            return static_cast<double>(*day);
        return std::nullopt;
    case ValueKind::kTime:
        // Stored seconds become minutes with a fraction: "01:30:30" is 5430 seconds, or 90.5.
        if (auto seconds = SecondsOfStored(stored))
            return static_cast<double>(*seconds) / 60;
        return std::nullopt;
    case ValueKind::kYesNo:
        if (stored == "Y" || stored == "N")
            return stored == "Y" ? 1.0 : 0.0;
        return std::nullopt;
    default:
        // Text, keyword and picture values that are not empty count as 0; the empty ones were
        // answered with none above.
        return 0.0;
    }
}

// The words are views into the given text, which must outlive them. They keep their order and
// repetitions: "a; b;;a" gives "a", "b" and "a".
std::vector<std::string_view> KeywordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    while (true) {
        size_t end = text.find(';');
        std::string_view word = Trimmed(text.substr(0, end));
        if (!word.empty())
            words.push_back(word);
        if (end == std::string_view::npos)
            return words;
        text.remove_prefix(end + 1);
    }
}

}  // namespace eng
