// Operators, conversions and the text forms of formula values.
#include "platform/ksdbeng/formula/FormulaValue.h"

#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/values/Collation.h"
#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Formats.h"
#include "platform/ksdbeng/values/Resources.h"

#include <cmath>
#include <cstring>

namespace eng {

namespace {

// The day number of the last day of kLastYear, worked out on the first call and kept.
// Value::Checked uses it as the top of the range of dates.
double LastDay()
{
    static const double last = static_cast<double>(DayNumber(kLastYear, 12, 31));
    return last;
}

// The currency text may fill its array without a closing zero, so strnlen bounds the length. The
// view points into the block and must not outlive it.
std::string_view CurrencyOf(const FormatBlock& block)
{
    return {block.currency, strnlen(block.currency, sizeof block.currency)};
}

// An operand of + - * /: empty counts as 0, yes/no as 1 or 0, a text as the
// number it reads as.
Value Operand(const Value& v, const ValueContext& context)
{
    // Money, dates, times and errors come back unchanged by the default branch, so Arithmetic
    // tests for an error once more after this call.
    switch (v.type) {
    case VType::kEmpty:
    case VType::kYesNo:
        return Value::Number(v.number);
    case VType::kText:
        if (std::optional<double> n = NumberOf(v, context))
            return Value::Number(*n);
        return Value::Error();
    default:
        return v;
    }
}

double Apply(double x, Op op, double y)
{
    // Division by zero gives NAN instead of being tested by the caller: Value::Checked turns
    // whatever is not finite into an error, so 1/0 and 0/0 end alike.
    switch (op) {
    case Op::kAdd: return x + y;
    case Op::kSubtract: return x - y;
    case Op::kMultiply: return x * y;
    default: return y == 0 ? NAN : x / y;
    }
}

// Expects two texts or two values that carry numbers. A text's number is 0, so a text against a
// number would compare wrongly here; Compared writes both as texts before that can happen.
int Order(const Value& a, const Value& b, const ValueContext& context)
{
    if (a.type == VType::kText && b.type == VType::kText)
        return context.order.Compare(a.text, b.text);
    return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

// A text compared with a typed value is read as that type when it can be.
Value AsTypeOf(const Value& text, const Value& other, const ValueContext& context)
{
    // Against money or yes/no the text is read as a plain number, so "1" equals yes. The word
    // "yes" does not read as a number and stays a text, which Compared then sets against the word
    // for yes.
    Value read = other.type == VType::kMoney || other.type == VType::kYesNo ? Converted(text, VType::kNumber, context)
                                                                             : Converted(text, other.type, context);
    if (!read.IsError() && !read.IsEmpty())
        return read;
    return text;
}

}  // namespace

Value Value::Checked(VType type, double n)
{
    // This comes before the range tests because floor and fmod below need a finite number.
    if (!std::isfinite(n))
        return Error();
    switch (type) {
    case VType::kMoney:
        return std::fabs(n) < kMoneyLimit ? Money(n) : Error();
    case VType::kDate: {
        // The fraction is dropped before the range is tested, so 0.5 becomes day 0 and is refused,
        // while the last day plus a fraction is still the last day.
        double day = std::floor(n);
        return day >= 1 && day <= LastDay() ? Date(day) : Error();
    }
    case VType::kTime: {
        // fmod keeps the sign of its operand, so a negative rest gets a day added: 9:30 less 1000
        // minutes is 570 - 1000 = -430, which becomes 1010, or 16:50.
        double wrapped = std::fmod(n, kMinutesPerDay);
        return Time(wrapped < 0 ? wrapped + kMinutesPerDay : wrapped);
    }
    default:
        return {type, n, {}};
    }
}

Value Arithmetic(const Value& a, Op op, const Value& b, const ValueContext& context)
{
    if (a.IsError() || b.IsError())
        return Value::Error();
    // One text operand is enough to make + a join, so this stands before Operand reads texts as
    // numbers: "a" + 1 is "a1", and "5" + 1 is "51", while "5" * 2 is 10.
    if (op == Op::kAdd && (a.type == VType::kText || b.type == VType::kText)) {
        std::string joined = TextOf(a, context) + TextOf(b, context);
        // Too long a text ends the whole program with a message, unlike a failed calculation,
        // which goes on as an error value.
        if (joined.size() > kMaxTextLength)
            throw RunError{runerror::kStringMemory};
        return Value::Text(std::move(joined));
    }
    Value x = Operand(a, context), y = Operand(b, context);
    if (x.IsError() || y.IsError())
        return Value::Error();
    // The types are taken after Operand has run, so an empty, yes/no or text operand counts as a
    // number when the result's type is chosen.
    VType type = ArithmeticType(x.type, op, y.type);
    if (type == VType::kError)
        return Value::Error();
    double result = Apply(x.number, op, y.number);
    return Value::Checked(type, result);
}

Value Negated(const Value& value, const ValueContext& context)
{
    // A text that reads as a number can be negated, and an empty value gives 0; dates and times
    // have no negative and end in the error below.
    Value v = Operand(value, context);
    if (v.type == VType::kNumber || v.type == VType::kMoney)
        return Value::Checked(v.type, -v.number);
    return Value::Error();
}

Value Compared(const Value& a, Op op, const Value& b, const ValueContext& context)
{
    if (a.IsError() || b.IsError())
        return Value::Error();
    int order = 0;
    // Empties are settled before any number is looked at. Their number is 0, so without this an
    // empty value would equal a real 0 instead of being less than it, and less than -5 too.
    if (a.IsEmpty() || b.IsEmpty()) {
        order = a.IsEmpty() && b.IsEmpty() ? 0 : a.IsEmpty() ? -1 : 1;
    } else {
        Value x = a, y = b;
        if (x.type == VType::kText && y.type != VType::kText)
            x = AsTypeOf(x, y, context);
        else if (y.type == VType::kText && x.type != VType::kText)
            y = AsTypeOf(y, x, context);
        // Still one text against another type means AsTypeOf could not read it. Both are then
        // written as texts, so 10 against "abc" compares "10" with "abc" in the database's order.
        if ((x.type == VType::kText) != (y.type == VType::kText)) {
            x = Value::Text(TextOf(x, context));
            y = Value::Text(TextOf(y, context));
        }
        order = Order(x, y, context);
    }
    switch (op) {
    case Op::kEqual: return Value::YesNo(order == 0);
    case Op::kUnequal: return Value::YesNo(order != 0);
    case Op::kLess: return Value::YesNo(order < 0);
    case Op::kLessEqual: return Value::YesNo(order <= 0);
    case Op::kGreater: return Value::YesNo(order > 0);
    default: return Value::YesNo(order >= 0);
    }
}

std::optional<bool> TruthOf(const Value& value)
{
    switch (value.type) {
    case VType::kEmpty:
        return false;
    case VType::kYesNo:
    case VType::kNumber:
    case VType::kMoney:
        return value.number != 0;
    case VType::kText:
        if (std::optional<bool> yes = ParseYesNo(value.text))
            return yes;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::string TextOf(const Value& value, const ValueContext& context)
{
    switch (value.type) {
    case VType::kNumber:
        return FormatNumber(value.number, -1, false, kPointStyle).value_or(std::string());
    case VType::kMoney:
        return MoneyText(std::llround(value.number * kMoneyScale), MoneyDecimals(context.format));
    case VType::kDate:
        return FormatDate(static_cast<int64_t>(value.number), EffectiveDateFormat(context.format));
    case VType::kTime:
        // Rounding to whole seconds can reach the full day, as 1439.995 minutes gives 86400; the
        // remainder brings that back to midnight.
        return FormatTime(std::llround(value.number * 60) % kSecondsPerDay, EffectiveTimeFormat(context.format));
    case VType::kYesNo:
        return value.number != 0 ? Resources().YesWord() : Resources().NoWord();
    case VType::kText:
        return value.text;
    // Empty and error both give an empty text here, so a caller that must tell them apart tests
    // for the error first, as Arithmetic, Compared, Converted and ColumnValueFor do.
    default:
        return {};
    }
}

std::optional<double> NumberOf(const Value& value, const ValueContext& context)
{
    switch (value.type) {
    case VType::kError:
        return std::nullopt;
    case VType::kText:
        return ParseNumber(Trimmed(value.text), StyleOf(context.format), CurrencyOf(context.format));
    // An empty value answers 0, a date its day number and a time its minutes.
    default:
        return value.number;
    }
}

Value Converted(const Value& value, VType to, const ValueContext& context)
{
    // An empty value stays empty whatever type is asked for, so callers cannot rely on the result
    // having the type `to`.
    if (value.IsError() || value.IsEmpty() || value.type == to)
        return value;
    bool numeric = value.type == VType::kNumber || value.type == VType::kMoney || value.type == VType::kYesNo;
    // Numeric types change over directly; going through the text would cut a number to the digits
    // it shows.
    if ((to == VType::kNumber || to == VType::kMoney) && numeric)
        return Value::Checked(to, value.number);
    // All other pairs are read back from their text, as if typed: the number 5 put into a date is
    // the text "5" given to ParseDate, not day 5.
    std::string text(Trimmed(TextOf(value, context)));
    std::optional<double> read;
    switch (to) {
    case VType::kNumber:
    case VType::kMoney:
        read = ParseNumber(text, StyleOf(context.format), CurrencyOf(context.format));
        break;
    case VType::kDate:
        if (auto day = ParseDate(text, OrderOf(EffectiveDateFormat(context.format))))
            read = static_cast<double>(*day);
        break;
    case VType::kTime:
        // ParseTime answers seconds while values hold minutes: 9:30 is 34200 seconds, or 570.
        if (auto seconds = ParseTime(text))
            read = static_cast<double>(*seconds) / 60;
        break;
    case VType::kYesNo:
        if (auto yes = ParseYesNo(text))
            read = *yes ? 1 : 0;
        break;
    case VType::kText:
        return Value::Text(text);
    default:
        break;
    }
    return read ? Value::Checked(to, *read) : Value::Error();
}

Value ValueOfStored(ValueKind kind, std::string_view stored)
{
    if (stored.empty() || kind == ValueKind::kPicture)
        return Value::Empty();
    if (IsTextKind(kind))
        return Value::Text(std::string(stored));
    std::optional<double> n = NumericValueOf(kind, stored);
    // A stored text that does not read as its kind keeps its characters as a text value instead of
    // becoming an error.
    if (!n)
        return Value::Text(std::string(stored));
    switch (kind) {
    case ValueKind::kNumber: return Value::Number(*n);
    case ValueKind::kMoney: return Value::Money(*n);
    case ValueKind::kDate: return Value::Date(*n);
    case ValueKind::kTime: return Value::Time(*n);
    default: return Value::YesNo(*n != 0);
    }
}

SqlValue ColumnUnitsOf(ValueKind kind, const Value& typed)
{
    // Looks at the number alone, so `typed` must already have the kind's type, as Converted leaves
    // it. Money of 12.5 becomes 125000 units.
    switch (kind) {
    case ValueKind::kNumber: return typed.number;
    case ValueKind::kMoney: return int64_t(std::llround(typed.number * kMoneyScale));
    case ValueKind::kDate: return static_cast<int64_t>(typed.number);
    case ValueKind::kTime: return int64_t(std::llround(typed.number * 60) % kSecondsPerDay);
    case ValueKind::kYesNo: return int64_t(typed.number != 0);
    default: return {};
    }
}

std::optional<SqlValue> ColumnValueFor(const Field& field, const Value& value, const ValueContext& context)
{
    if (value.IsEmpty())
        return SqlValue();
    if (value.IsError())
        return std::nullopt;
    ValueKind kind = KindOf(field);
    if (IsTextKind(kind)) {
        // A text field takes the value's text through the field's own storing rules, and the
        // length limit is tested on what those rules give.
        StoreResult result = StoreFormOf(field, TextOf(value, context), context.format);
        if (result.stored.size() > kMaxTextLength)
            throw RunError{runerror::kStringMemory};
        return ColumnValueOf(field, result.stored);
    }
    VType target = TypeOfField(field);
    if (target == VType::kAny)
        return std::nullopt;
    Value typed = Converted(value, target, context);
    if (typed.IsError())
        return std::nullopt;
    return ColumnUnitsOf(kind, typed);
}

std::optional<std::string> StoredFor(const Field& field, const Value& value, const ValueContext& context)
{
    // Built on ColumnValueFor so that the stored text and the column value of one assignment
    // cannot drift apart.
    std::optional<SqlValue> column = ColumnValueFor(field, value, context);
    if (!column)
        return std::nullopt;
    return StoredOf(field, *column);
}

}  // namespace eng
