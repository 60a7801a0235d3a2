// The evaluator's functions and the program runner.
#include "platform/ksdbeng/formula/FormulaEval.h"

#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Formats.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace eng {

namespace {

constexpr const char* kPlatformName = "WINDOWS";
// The search runs from -99% to 1000% per period. The low end stays above -1 so that 1 + r is
// positive and the power in Rate is defined.
constexpr double kRateLow = -0.99;
constexpr double kRateHigh = 10;
constexpr double kRateTolerance = 1e-10;
// A backstop only: the starting bracket is 10.99 wide and falls below the tolerance after about 37
// halvings.
constexpr int kBisections = 200;
constexpr int kMaxRoundPlaces = 15;

// localtime_r fills the caller's struct, so no static buffer is shared between threads.
std::tm LocalNow()
{
    std::time_t clock = std::time(nullptr);
    std::tm now{};
    localtime_r(&clock, &now);
    return now;
}

double Today()
{
    return static_cast<double>(TodayNumber());
}

// Minutes since local midnight with the seconds as a fraction: 13:30:30 gives 810.5.
double MinutesNow()
{
    std::tm now = LocalNow();
    return now.tm_hour * 60.0 + now.tm_min + now.tm_sec / 60.0;
}

bool AnyError(const std::vector<Value>& args)
{
    return std::any_of(args.begin(), args.end(), [](const Value& v) { return v.IsError(); });
}

// 1-based places of a text, clamped to it.
size_t Place(double n, size_t size)
{
    // Written as a negation so that NaN, which fails every comparison, also lands on the first
    // place.
    if (!(n >= 1))
        return 0;
    // A place past the end becomes size, one past the last character. For a text of 5, place 5
    // gives index 4 and place 6 gives 5. The test comes before the cast, so a huge number is never
    // converted.
    return n > double(size) ? size : static_cast<size_t>(n) - 1;
}

// A number of characters, fractions cut off: 2.9 counts as 2. Negative numbers and NaN count as 0,
// and the result never exceeds size.
size_t Count(double n, size_t size)
{
    if (!(n > 0))
        return 0;
    return n > double(size) ? size : static_cast<size_t>(n);
}

std::string Replaced(const std::string& text, const std::string& old, const std::string& by, uint8_t which)
{
    // An empty search text is found at every position, so the loop below would never advance.
    if (old.empty())
        return text;
    // The search resumes behind each match in the source, so inserted text is not searched again:
    // replacing "aa" by "b" in "aaa" gives "ba".
    if (which == token::kReplace) {
        std::string out;
        size_t from = 0;
        for (size_t at; (at = text.find(old, from)) != std::string::npos; from = at + old.size())
            out.append(text, from, at - from).append(by);
        return out.append(text, from);
    }
    size_t at = which == token::kReplaceFirst ? text.find(old) : text.rfind(old);
    if (at == std::string::npos)
        return text;
    std::string out = text;
    return out.replace(at, old.size(), by);
}

// The rate r at which pmt over np periods is worth pv now.
Value Rate(double pv, double pmt, double np)
{
    // The worth of the payments at rate r minus pv; the wanted rate is where this crosses zero.
    // The formula divides by r, so close to zero its limit, pmt * np, stands in. With pv 100, pmt
    // 60 and np 2 the gap at zero is 20, and the crossing lies near 0.1307.
    auto gap = [&](double r) {
        return std::fabs(r) < 1e-12 ? pmt * np - pv : pmt * (1 - std::pow(1 + r, -np)) / r - pv;
    };
    double low = kRateLow, high = kRateHigh, atLow = gap(low), atHigh = gap(high);
    // Bisection needs opposite signs at the two ends. A pv of -100 with payments of 60 is positive
    // at both, so there is no rate to find and the result is an error.
    if (!std::isfinite(atLow) || !std::isfinite(atHigh) || (atLow > 0) == (atHigh > 0))
        return Value::Error();
    for (int i = 0; i < kBisections && high - low > kRateTolerance; ++i) {
        double middle = (low + high) / 2, atMiddle = gap(middle);
        // The half that still holds the sign change is kept. Only the sign at the low end is
        // compared, so the value at the high end needs no update.
        if ((atMiddle > 0) == (atLow > 0)) {
            low = middle;
            atLow = atMiddle;
        } else {
            high = middle;
        }
    }
    return Value::Checked(VType::kNumber, (low + high) / 2);
}

Value Rounded(const Value& x, double places)
{
    // Places are cut to a whole number and limited before the cast. Negative places round left of
    // the point: 1234 at -2 is scaled to 12.34, rounded to 12 and scaled back to 1200.
    int n = static_cast<int>(std::clamp(std::trunc(places), double(-kMaxRoundPlaces), double(kMaxRoundPlaces)));
    double scale = std::pow(10.0, n);
    // std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    double rounded = std::round(x.number * scale) / scale;
    return Value::Checked(x.type == VType::kMoney ? VType::kMoney : VType::kNumber, rounded);
}

// Only a call standing alone as the whole expression qualifies; the same call inside a larger
// expression does not.
bool IsShowing(const Expr& expr)
{
    return expr.kind == Expr::Kind::kCall && (expr.token == token::kMessage || expr.token == token::kHelp);
}

}  // namespace

// The context is copied, while the catalogue and the host are held by reference and must outlive
// the evaluator.
Evaluator::Evaluator(const FieldCatalogue& fields, const ValueContext& context, FormulaHost& host)
    : fields_(fields), context_(context), host_(host)
{
}

Value Evaluator::Result(const Expr& expr)
{
    // The counters cover one expression, so they restart here. errorAt_ is not reset and keeps the
    // first error over the evaluator's whole life.
    fieldsRead_ = fieldsFilled_ = 0;
    hiddenRead_ = false;
    Value value = Eval(expr);
    // This overrides even an error from the expression. An expression that read no field, such as
    // a constant, keeps its value.
    if (fieldsRead_ > 0 && fieldsFilled_ == 0)
        return Value::Empty();
    return value;
}

// Field reads from both Node and Dynamic come through here, which keeps the counters and the
// hidden mark that Result and ReadHidden rely on complete.
Value Evaluator::Read(const Field& field)
{
    ++fieldsRead_;
    if (host_.Hidden(field.id))
        hiddenRead_ = true;
    Value value = host_.FieldValue(field);
    if (!value.IsEmpty())
        ++fieldsFilled_;
    return value;
}

// Operands are evaluated through here before their parent returns, so the innermost failing
// operation records its position first and outer ones leave it alone. An error absorbed by
// kIsError is recorded too, so a set position does not prove that the final value is an error.
Value Evaluator::Eval(const Expr& expr)
{
    Value value = Node(expr);
    if (value.IsError() && errorAt_ == SIZE_MAX)
        errorAt_ = expr.at;
    return value;
}

Value Evaluator::Node(const Expr& expr)
{
    switch (expr.kind) {
    case Expr::Kind::kNumber:
        // A literal without a definite type counts as a plain number.
        return {expr.type == VType::kAny ? VType::kNumber : expr.type, expr.number, {}};
    case Expr::Kind::kText:
        return Value::Text(expr.text);
    case Expr::Kind::kField:
        if (const Field* field = fields_.Find(expr.field))
            return Read(*field);
        return Value::Error();
    case Expr::Kind::kColumn:
        return host_.Column(expr);
    case Expr::Kind::kCall:
        return Call(expr);
    case Expr::Kind::kUnary: {
        Value operand = Eval(expr.args[0]);
        if (expr.op == Op::kNegate)
            return Negated(operand, context_);
        // An operand that has no truth value makes the negation an error, not a yes.
        std::optional<bool> truth = TruthOf(operand);
        return truth ? Value::YesNo(!*truth) : Value::Error();
    }
    case Expr::Kind::kBinary: {
        // Both sides are evaluated before the operator is looked at, so kAnd and kOr do not
        // short-circuit: fields read and host functions called on the right side take effect even
        // when the left side decides.
        Value a = Eval(expr.args[0]);
        Value b = Eval(expr.args[1]);
        switch (expr.op) {
        case Op::kAnd:
        case Op::kOr: {
            std::optional<bool> x = TruthOf(a), y = TruthOf(b);
            // One side without a truth value makes the whole an error, even if the other side
            // would settle it.
            if (!x || !y)
                return Value::Error();
            return Value::YesNo(expr.op == Op::kAnd ? *x && *y : *x || *y);
        }
        case Op::kAdd:
        case Op::kSubtract:
        case Op::kMultiply:
        case Op::kDivide:
            return Arithmetic(a, expr.op, b, context_);
        // Operators not listed above are handled as comparisons.
        default:
            return Compared(a, expr.op, b, context_);
        }
    }
    case Expr::Kind::kGroup:
        return Value::Error();
    }
    return Value::Error();
}

// Picks a field at run time. Text is looked up as a name, even if it consists of digits; other
// values are taken as a 1-based position in the catalogue. With 40 fields, 1 reads At(0), 40 reads
// At(39) and 41 is an error.
Value Evaluator::Dynamic(const Value& which)
{
    const Field* field = nullptr;
    if (which.type == VType::kText)
        field = fields_.FindByName(which.text);
    else if (std::optional<double> n = NumberOf(which, context_); n && *n >= 1 && *n <= double(fields_.Count()))
        field = &fields_.At(static_cast<size_t>(*n) - 1);
    return field ? Read(*field) : Value::Error();
}

Value Evaluator::Call(const Expr& call)
{
    // The functions in this first switch must get their arguments unevaluated, or decide
    // themselves which to evaluate, so they are handled before the common evaluation below.
    switch (call.token) {
    case token::kSelect: {
        Value which = Eval(call.args[0]);
        std::optional<double> n = NumberOf(which, context_);
        if (!n)
            return Value::Error();
        // The argument count includes the selector. With three choices the size is 4, so 1 up to
        // just below 4 is valid and 3.7 picks the third. A number outside that range gives an
        // empty value, not an error.
        if (!(*n >= 1 && *n < double(call.args.size())))
            return Value::Empty();
        // Only the chosen argument is evaluated; the others cause no errors, field reads or
        // messages.
        return Eval(call.args[static_cast<size_t>(*n)]);
    }
    case token::kIsError:
        if (call.args.empty())
            return host_.Call(call, {});
        // This has to come before the AnyError tests below, which would pass the error on instead
        // of answering yes.
        return Value::YesNo(Eval(call.args[0]).IsError());
    // The host receives the expression itself, because an aggregate cannot be worked out from one
    // evaluated argument.
    case token::kTotal:
    case token::kAverage:
    case token::kCount:
    case token::kMaximum:
    case token::kMinimum:
    case token::kColumnVariance:
    case token::kColumnDeviation:
        return host_.Aggregate(call);
    case token::kDitto:
    case token::kHelp:
        return host_.Call(call, {});
    default:
        break;
    }
    // All arguments are evaluated from left to right, even after one has failed.
    std::vector<Value> args;
    args.reserve(call.args.size());
    for (const Expr& arg : call.args)
        args.push_back(Eval(arg));
    switch (call.token) {
    case token::kGroup:
    case token::kLayout:
    case token::kMessage:
    case token::kFileName:
    case token::kLookup:
    case token::kLookupRange:
    case token::kXLookup:
    case token::kXLookupRange:
    case token::kUserId:
    case token::kNumber:
    case token::kUpdating:
    case token::kAdding:
        // A failed argument keeps the host from being called, so no message or lookup happens with
        // it.
        return AnyError(args) ? Value::Error() : host_.Call(call, args);
    case token::kField:
        return args[0].IsError() ? Value::Error() : Dynamic(args[0]);
    default:
        return AnyError(args) ? Value::Error() : Pure(call, args);
    }
}

// Computes the functions that need no host. Call has already turned away error arguments, so the
// code below deals only with empty values and failed conversions.
Value Evaluator::Pure(const Expr& call, const std::vector<Value>& args)
{
    const ValueContext& c = context_;
    auto number = [&](size_t i) { return NumberOf(args[i], c); };
    auto text = [&](size_t i) { return TextOf(args[i], c); };
    // Converts the first count arguments and hands them on together; one that is not a number
    // makes the result an error. The argument count is not tested here, so count must not exceed
    // it.
    auto numbers = [&](size_t count, auto&& with) -> Value {
        std::vector<double> n;
        for (size_t i = 0; i < count; ++i) {
            std::optional<double> v = number(i);
            if (!v)
                return Value::Error();
            n.push_back(*v);
        }
        return with(n);
    };
    // A text beyond the limit ends the run by exception and does not become an error value.
    auto checkedText = [](std::string t) {
        if (t.size() > kMaxTextLength)
            throw RunError{runerror::kStringMemory};
        return Value::Text(std::move(t));
    };
    // An empty argument stays empty before conversion is tried, so a blank date gives a blank day,
    // month or year.
    auto datePart = [&](auto&& part) -> Value {
        if (args[0].IsEmpty())
            return Value::Empty();
        Value day = Converted(args[0], VType::kDate, c);
        if (day.IsError())
            return day;
        return part(static_cast<int64_t>(day.number));
    };
    switch (call.token) {
    case token::kMod:
        return numbers(2, [](const std::vector<double>& n) {
            // The quotient is cut toward zero, so the result takes the sign of the first number:
            // -7 and 3 give -1.
            return n[1] == 0 ? Value::Error() : Value::Checked(VType::kNumber, n[0] - n[1] * std::trunc(n[0] / n[1]));
        });
    case token::kPlatform:
        return Value::Text(kPlatformName);
    case token::kReplace:
    case token::kReplaceFirst:
    case token::kReplaceLast:
        return checkedText(Replaced(text(0), text(1), text(2), call.token));
    case token::kToNumber: return Converted(args[0], VType::kNumber, c);
    case token::kToMoney: return Converted(args[0], VType::kMoney, c);
    case token::kToDate: return Converted(args[0], VType::kDate, c);
    case token::kToTime: return Converted(args[0], VType::kTime, c);
    case token::kToYesNo: return Converted(args[0], VType::kYesNo, c);
    case token::kRate:
        return numbers(3, [](const std::vector<double>& n) { return Rate(n[0], n[1], n[2]); });
    case token::kGrowth:
        return numbers(3, [](const std::vector<double>& n) {
            // Both are divisors in the next step. For 100 growing to 121 over 2 periods the result
            // is 0.1.
            if (n[0] == 0 || n[2] == 0)
                return Value::Error();
            return Value::Checked(VType::kNumber, std::pow(n[1] / n[0], 1 / n[2]) - 1);
        });
    case token::kFutureValue:
        return numbers(3, [](const std::vector<double>& n) {
            // Arguments are payment, rate and periods, with payments at the end of each period:
            // 100 at 0.1 over 3 gives 331. At rate zero the formula would divide by zero, so the
            // payments are simply added up.
            double v = n[1] == 0 ? n[0] * n[2] : n[0] * (std::pow(1 + n[1], n[2]) - 1) / n[1];
            return Value::Checked(VType::kNumber, v);
        });
    case token::kPayment:
        return numbers(3, [](const std::vector<double>& n) {
            if (n[2] == 0)
                return Value::Error();
            // The level payment that pays off n[0]: 1000 at 0.1 over 2 periods gives about 576.19,
            // and at rate zero 500.
            double v = n[1] == 0 ? n[0] / n[2] : n[0] * n[1] / (1 - std::pow(1 + n[1], -n[2]));
            return Value::Checked(VType::kNumber, v);
        });
    case token::kPresentValue:
        return numbers(3, [](const std::vector<double>& n) {
            // The reverse of the payment: 100 per period at 0.1 over 2 periods is worth about
            // 173.55 now.
            double v = n[1] == 0 ? n[0] * n[2] : n[0] * (1 - std::pow(1 + n[1], -n[2])) / n[1];
            return Value::Checked(VType::kNumber, v);
        });
    case token::kDeviation:
    case token::kSum:
    case token::kAvg:
    case token::kVar:
    case token::kMin:
    case token::kMax: {
        std::vector<double> list;
        VType type = call.type == VType::kAny ? VType::kNumber : call.type;
        for (size_t i = 0; i < args.size(); ++i) {
            // Empty arguments are left out, not counted as zero: the average of 4, empty and 8 is
            // 6.
            if (args[i].IsEmpty())
                continue;
            std::optional<double> v = number(i);
            if (!v)
                return Value::Error();
            list.push_back(*v);
        }
        // Besides keeping blanks blank, this guards the division by n and the dereferenced minimum
        // and maximum below.
        if (list.empty())
            return Value::Empty();
        double sum = 0, squares = 0;
        for (double v : list) {
            sum += v;
            squares += v * v;
        }
        // The variance divides by n, not n - 1: 2, 4 and 6 give 56 / 3 - 16, about 2.67. Rounding
        // can push equal values slightly below zero, and the limit at 0 keeps the square root from
        // becoming NaN.
        double n = double(list.size()), mean = sum / n, variance = std::max(0.0, squares / n - mean * mean);
        switch (call.token) {
        case token::kSum: return Value::Checked(type, sum);
        case token::kAvg: return Value::Checked(type, mean);
        case token::kVar: return Value::Checked(VType::kNumber, variance);
        case token::kDeviation: return Value::Checked(VType::kNumber, std::sqrt(variance));
        case token::kMin: return Value::Checked(type, *std::min_element(list.begin(), list.end()));
        default: return Value::Checked(type, *std::max_element(list.begin(), list.end()));
        }
    }
    case token::kRound: {
        // Without a second argument the value is rounded to a whole number.
        std::optional<double> places = args.size() > 1 ? number(1) : 0.0;
        std::optional<double> x = number(0);
        if (!x || !places)
            return Value::Error();
        return Rounded({args[0].type, *x, {}}, *places);
    }
    case token::kInt:
    case token::kAbs:
    case token::kSign:
    case token::kSqrt:
    case token::kExp: {
        std::optional<double> x = number(0);
        if (!x)
            return Value::Error();
        // Money stays money through kInt and kAbs; the other functions of this group give plain
        // numbers.
        VType kept = args[0].type == VType::kMoney ? VType::kMoney : VType::kNumber;
        switch (call.token) {
        case token::kInt: return Value::Checked(kept, std::trunc(*x));
        case token::kAbs: return Value::Checked(kept, std::fabs(*x));
        case token::kSign: return Value::Number(*x > 0 ? 1 : *x < 0 ? -1 : 0);
        case token::kSqrt: return *x < 0 ? Value::Error() : Value::Number(std::sqrt(*x));
        default: return Value::Checked(VType::kNumber, std::exp(*x));
        }
    }
    case token::kWidth: {
        std::optional<double> n = number(1);
        if (!n || *n < 0 || *n > double(kMaxTextLength))
            return Value::Error();
        std::string t = text(0);
        // Pads with spaces or cuts, so the text is exactly n long: "AB" at 4 gets two spaces,
        // "ABCDE" at 4 becomes "ABCD".
        t.resize(static_cast<size_t>(*n), ' ');
        return Value::Text(std::move(t));
    }
    case token::kNum: {
        std::string digits;
        // Only digits, minus signs and the context's decimal sign survive, and that sign is
        // rewritten as a point to suit kPointStyle. With a decimal comma, "1.234,50 kg" becomes
        // "1234.50".
        char decimal = StyleOf(c.format).decimal;
        for (char ch : text(0))
            if ((ch >= '0' && ch <= '9') || ch == '-' || ch == decimal)
                digits.push_back(ch == decimal ? '.' : ch);
        // Text without a digit gives an empty value; digits that still do not parse, as with
        // misplaced minus signs, are an error.
        if (digits.find_first_of("0123456789") == std::string::npos)
            return Value::Empty();
        std::optional<double> n = ParseNumber(digits, kPointStyle);
        return n ? Value::Number(*n) : Value::Error();
    }
    case token::kAsc: {
        std::string t = text(0);
        // The cast to uint8_t keeps bytes above 127 positive where char is signed.
        return t.empty() ? Value::Empty() : Value::Number(static_cast<uint8_t>(t[0]));
    }
    case token::kLength:
        return Value::Number(static_cast<double>(text(0).size()));
    case token::kStr: {
        // One argument gives the value's ordinary text in the context's format; two give a fixed
        // number of decimals in kPointStyle, whatever the context says.
        if (args.size() < 2)
            return Value::Text(text(0));
        std::optional<double> x = number(0), d = number(1);
        if (!x || !d || *d < 0 || *d > kMaxRoundPlaces)
            return Value::Error();
        std::optional<std::string> shown = FormatNumber(*x, static_cast<int>(*d), false, kPointStyle);
        return shown ? Value::Text(std::move(*shown)) : Value::Error();
    }
    case token::kChr: {
        std::optional<double> n = number(0);
        // Zero is refused along with everything outside one byte; a fraction is cut, so 65.9 gives
        // "A".
        if (!n || !(*n >= 1 && *n <= 255))
            return Value::Error();
        return Value::Text(std::string(1, static_cast<char>(static_cast<uint8_t>(*n))));
    }
    case token::kRepeat: {
        std::optional<double> n = number(0);
        std::string t = text(1);
        if (!n || *n < 0)
            return Value::Error();
        // An empty text passes the length test below for any count, and the loop would then spin
        // for nothing.
        if (t.empty())
            return Value::Text({});
        // The length is worked out in floating point before anything is built, so a huge count can
        // neither wrap around nor use up memory first.
        if (*n * double(t.size()) > double(kMaxTextLength))
            throw RunError{runerror::kStringMemory};
        std::string out;
        for (size_t i = 0; i < static_cast<size_t>(*n); ++i)
            out += t;
        return Value::Text(std::move(out));
    }
    case token::kRest: {
        std::string t = text(0);
        std::optional<double> s = number(1);
        if (!s)
            return Value::Error();
        return Value::Text(*s > double(t.size()) ? std::string() : t.substr(Place(*s, t.size())));
    }
    case token::kLeft:
    case token::kRight: {
        std::string t = text(0);
        std::optional<double> n = number(1);
        if (!n)
            return Value::Error();
        // The count is capped at the text's size, which keeps the subtraction for kRight from
        // wrapping below zero.
        size_t count = Count(*n, t.size());
        return Value::Text(call.token == token::kLeft ? t.substr(0, count) : t.substr(t.size() - count));
    }
    case token::kMid:
    case token::kDelete: {
        std::string t = text(0);
        std::optional<double> s = number(1), n = number(2);
        if (!s || !n)
            return Value::Error();
        size_t from = *s > double(t.size()) ? t.size() : Place(*s, t.size());
        // The count is limited to what is left behind the start. For "ABCDE", start 4 and count 9,
        // from is 3 and count 2: kMid gives "DE" and kDelete leaves "ABC".
        size_t count = std::min(Count(*n, t.size()), t.size() - from);
        if (call.token == token::kMid)
            return Value::Text(t.substr(from, count));
        return Value::Text(t.erase(from, count));
    }
    case token::kInstr: {
        std::string t = text(0), u = text(1);
        std::optional<double> s = args.size() > 2 ? number(2) : 1.0;
        if (!s)
            return Value::Error();
        // Zero means not found, and an empty search text counts as not found, although find would
        // report it at the start.
        if (u.empty() || *s > double(t.size()))
            return Value::Number(0);
        // The start is a 1-based place and so is the answer: "an" in "banana" from place 3 is
        // found at index 3 and reported as 4.
        size_t at = t.find(u, Place(*s, t.size()));
        return Value::Number(at == std::string::npos ? 0 : double(at + 1));
    }
    case token::kToday:
        return Value::Date(Today());
    case token::kNow:
        return Value::Time(MinutesNow());
    case token::kDateOf:
        // The argument goes through its text form first, unlike kToDate, which converts the value
        // directly.
        return args[0].IsEmpty() ? Value::Empty() : Converted(Value::Text(text(0)), VType::kDate, c);
    case token::kTimeOf:
        return args[0].IsEmpty() ? Value::Empty() : Converted(Value::Text(text(0)), VType::kTime, c);
    case token::kDayOfMonth:
        return datePart([](int64_t day) { return Value::Number(CivilOf(day).day); });
    case token::kMonth:
        return datePart([](int64_t day) { return Value::Number(CivilOf(day).month); });
    case token::kYear:
        return datePart([](int64_t day) { return Value::Number(CivilOf(day).year); });
    case token::kDayName:
        return datePart([](int64_t day) {
            const auto& names = Resources().DayNames();
            size_t weekday = static_cast<size_t>(WeekdayOf(day));
            return weekday < names.size() ? Value::Text(names[weekday]) : Value::Error();
        });
    case token::kMonthName:
        return datePart([](int64_t day) {
            const auto& names = Resources().MonthNames();
            // The names used here begin at index 12 of the list: month 1 takes entry 12 and month
            // 12 takes entry 23. A shorter list gives an error.
            size_t month = static_cast<size_t>(12 + CivilOf(day).month - 1);
            return month < names.size() ? Value::Text(names[month]) : Value::Error();
        });
    default:
        return Value::Error();
    }
}

// ---- The runner --------------------------------------------------------------

ProgramRunner::ProgramRunner(const FieldCatalogue& fields, const ValueContext& context, ProgramHost& host)
    : fields_(fields), host_(host), evaluator_(fields, context, host)
{
}

Navigation ProgramRunner::Run(const Program& program, FieldId own)
{
    navigation_ = {};
    result_ = {};
    assigned_ = false;
    // A RunError thrown inside a subroutine skips the decrement in Gosub, so a runner used again
    // has to start from zero.
    depth_ = 0;
    calls_ = 0;
    // The returned flow is not needed: a stop and a normal end both leave navigation_ at kNone,
    // and a navigation has already filled it in.
    Block(program.statements, own);
    return navigation_;
}

ProgramRunner::Flow ProgramRunner::Block(const std::vector<Stmt>& statements, FieldId own)
{
    // The first statement that changes the flow ends this block, and the enclosing blocks pass the
    // same flow on.
    for (const Stmt& stmt : statements)
        if (Flow flow = Statement(stmt, own); flow != Flow::kNext)
            return flow;
    return Flow::kNext;
}

void ProgramRunner::Store(FieldId target, const Expr& expr, FieldId own)
{
    Value value = evaluator_.Result(expr);
    // Leaves result_ and assigned_ as they were too, so an earlier value of the run still stands.
    if (evaluator_.ReadHidden())
        return;
    // Also true for a derived column, where both are 0: the value is kept for Result() and no
    // field is assigned.
    if (target == own) {
        result_ = value;
        assigned_ = true;
    }
    if (const Field* field = target ? fields_.Find(target) : nullptr)
        host_.Assign(*field, value);
}

ProgramRunner::Flow ProgramRunner::Statement(const Stmt& stmt, FieldId own)
{
    switch (stmt.kind) {
    case Stmt::Kind::kValue:
        // A message or help shown is no value for the field.
        if (IsShowing(stmt.exprs[0]))
            evaluator_.Eval(stmt.exprs[0]);
        else
            Store(own, stmt.exprs[0], own);
        return Flow::kNext;
    case Stmt::Kind::kAssign:
        Store(stmt.field, stmt.exprs[0], own);
        return Flow::kNext;
    case Stmt::Kind::kIf: {
        // Uses Eval, not Result, so the rule about all-empty fields does not apply to conditions.
        // A condition without a truth value counts as false and takes the second branch if there
        // is one.
        std::optional<bool> truth = TruthOf(evaluator_.Eval(stmt.exprs[0]));
        if (truth.value_or(false))
            return Statement(stmt.body[0], own);
        return stmt.body.size() > 1 ? Statement(stmt.body[1], own) : Flow::kNext;
    }
    case Stmt::Kind::kBlock:
        return Block(stmt.body, own);
    case Stmt::Kind::kGoto:
        // The target is recorded first; kNavigate then unwinds every block and subroutine up to
        // Run.
        navigation_ = {Navigation::Kind::kStatement, stmt.number, 0, 0};
        return Flow::kNavigate;
    case Stmt::Kind::kGotoField:
        navigation_ = {Navigation::Kind::kField, 0, stmt.field, 0};
        return Flow::kNavigate;
    case Stmt::Kind::kMove:
        navigation_ = {Navigation::Kind::kMove, 0, 0, stmt.token};
        return Flow::kNavigate;
    case Stmt::Kind::kGosub:
        return Gosub(stmt.number);
    case Stmt::Kind::kReturn:
        // RETURN is valid only inside a subroutine; at the top level there is nothing to come back
        // to.
        if (depth_ == 0)
            throw RunError{runerror::kTooManyReturns};
        return Flow::kReturn;
    case Stmt::Kind::kStop:
        return Flow::kStop;
    case Stmt::Kind::kClear:
        // Without a list the program's own field is cleared. Clearing it counts as assigning it an
        // empty value, which a derived column sees through Result().
        if (stmt.fields.empty() || std::find(stmt.fields.begin(), stmt.fields.end(), own) != stmt.fields.end()) {
            result_ = Value::Empty();
            assigned_ = true;
        }
        for (FieldId id : stmt.fields.empty() ? std::vector<FieldId>{own} : stmt.fields)
            if (const Field* field = id ? fields_.Find(id) : nullptr)
                host_.Assign(*field, Value::Empty());
        return Flow::kNext;
    case Stmt::Kind::kLookup: {
        std::vector<Value> args;
        // Arguments that failed are passed on as error values, unlike in function calls, so the
        // host has to deal with them.
        for (const Expr& arg : stmt.exprs)
            args.push_back(evaluator_.Eval(arg));
        host_.Lookup(stmt, args);
        return Flow::kNext;
    }
    }
    return Flow::kNext;
}

ProgramRunner::Flow ProgramRunner::Gosub(uint16_t number)
{
    // The depth limit alone does not bound the work: two GOSUBs at each of 20 levels would make
    // about two million calls. The count covers the whole run, so call 10000 still runs and the
    // next one throws.
    if (depth_ >= Resources().GosubLimit() || ++calls_ > kMaxGosubCalls)
        throw RunError{runerror::kTooManyGosubs};
    FieldId field = 0;
    const Program* program = host_.Statement(number, field);
    // A program made only of cursor moves can never reach a RETURN, so it is refused before any of
    // it runs.
    bool movesOnly = program && std::all_of(program->statements.begin(), program->statements.end(), [](const Stmt& s) {
        return s.kind == Stmt::Kind::kMove || s.kind == Stmt::Kind::kGoto || s.kind == Stmt::Kind::kGotoField;
    });
    if (!program || program->Empty() || movesOnly)
        throw RunError{runerror::kBadGosub};
    ++depth_;
    // The subroutine works for the field the host gave with it, not for the caller's.
    Flow flow = Block(program->statements, field);
    --depth_;
    // Running off the end is an error; a subroutine has to leave by RETURN, STOP or navigation.
    if (flow == Flow::kNext)
        throw RunError{runerror::kReturnMissing};
    // A RETURN is used up here and the caller goes on with its next statement, while STOP and
    // navigation travel on and end the whole run.
    return flow == Flow::kReturn ? Flow::kNext : flow;
}

}  // namespace eng
