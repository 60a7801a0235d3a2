// The values formulas compute with, and what the operators do with them.
//
// A value is empty, an error, or typed: a number; money in currency units;
// a date as its day number; a time in minutes after midnight; yes/no as 1
// or 0; a text. In arithmetic an empty value counts as 0, in a text as "";
// an empty value is less than any other and equal to another empty one. An
// error goes through every operation (only @ERROR looks at it). A text used
// as a number is read as a typed number is; a text that does not read gives
// an error. Division by zero, results too large to keep, and dates outside
// 1/1/1..12/31/9999 give errors; times wrap at 24 hours.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/formula/Formula.h"
#include "platform/ksdbeng/store/Sql.h"
#include "platform/ksdbeng/values/Values.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Collation;
struct Field;

// A failure that ends a running program: the number of the engine's message
// that tells the user why.
struct RunError {
    uint16_t message;
};
namespace runerror {
inline constexpr uint16_t kStackOverflow = 2;
inline constexpr uint16_t kTooManyGosubs = 3;
inline constexpr uint16_t kTooManyReturns = 4;
inline constexpr uint16_t kReturnMissing = 5;
inline constexpr uint16_t kBadGosub = 6;
inline constexpr uint16_t kBadGoto = 7;
inline constexpr uint16_t kStringMemory = 8;
}  // namespace runerror

struct Value {
    VType type = VType::kEmpty;
    double number = 0;
    std::string text;

    static Value Empty() { return {}; }
    static Value Error() { return {VType::kError, 0, {}}; }
    static Value Number(double n) { return {VType::kNumber, n, {}}; }
    static Value Money(double n) { return {VType::kMoney, n, {}}; }
    static Value Date(double day) { return {VType::kDate, day, {}}; }
    static Value Time(double minutes) { return {VType::kTime, minutes, {}}; }
    static Value YesNo(bool yes) { return {VType::kYesNo, yes ? 1.0 : 0.0, {}}; }
    static Value Text(std::string t) { return {VType::kText, 0, std::move(t)}; }
    // A number of the kind, checked: an error when it cannot be kept.
    static Value Checked(VType type, double n);

    bool IsEmpty() const { return type == VType::kEmpty; }
    bool IsError() const { return type == VType::kError; }
};

// What values need of the database they come from.
struct ValueContext {
    const FormatBlock& format;
    const Collation& order;
};

inline constexpr double kMinutesPerDay = 1440;
inline constexpr size_t kMaxTextLength = 32767;

Value Arithmetic(const Value& a, Op op, const Value& b, const ValueContext& context);
Value Negated(const Value& value, const ValueContext& context);
// A yes/no value, or an error.
Value Compared(const Value& a, Op op, const Value& b, const ValueContext& context);
// The truth of a condition: yes/no, a number other than 0, a yes or no
// word; empty is false. None for anything else.
std::optional<bool> TruthOf(const Value& value);

// The value as a text: numbers as short as they read back, money with the
// database's decimals, dates and times in the database's formats, yes/no
// as its word.
std::string TextOf(const Value& value, const ValueContext& context);
// The value as a number (a text read as one); none when it is no number.
std::optional<double> NumberOf(const Value& value, const ValueContext& context);
// Strict conversion (@TONUMBER and the others): an error when it fails.
Value Converted(const Value& value, VType to, const ValueContext& context);

// The value of a stored text of a field of that kind.
Value ValueOfStored(ValueKind kind, std::string_view stored);
// What a value assigned to a field stores: the value read again by the
// field's type (a number into a date, time or yes/no field as its text
// typed there); none when it does not fit (an error, a text that is no
// value of the type). An empty value stores empty. ColumnValueFor is the
// value as the field's column keeps it, StoredFor as its stored text; the
// one is the other read by the field's type (Fields.h).
std::optional<SqlValue> ColumnValueFor(const Field& field, const Value& value, const ValueContext& context);
// A value of the type of a kind other than text, as the kind's column keeps
// it: the number, money units, the day number, seconds, 1 or 0.
SqlValue ColumnUnitsOf(ValueKind kind, const Value& typed);
std::optional<std::string> StoredFor(const Field& field, const Value& value, const ValueContext& context);

}  // namespace eng
