// The texts of values. The display text follows the field's format and the
// database's format block; the raw text and form 2 are the fixed forms the
// exchanges read:
//
//   kind     display                    raw            form 2
//   number   1,234.5 (field decimals)   1234.5         1234.5
//   money    $1,234.57                  1234.57        1234.57
//   date     by the date format         1994/03/05     1994/03/05
//   time     by the time format         15:45:00       15:45:00
//   yes/no   Yes / No                   Y / N          1 / 0
//   text     case option, template      as stored      as stored
//
// A value the field's type cannot read (kept from an older database) is
// shown as it is in every form.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/values/Field.h"
#include "platform/ksdbeng/values/Values.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Field;

// -1 decimals = as many as the value has.
std::string FormatDecimal(const Decimal& value, int decimals, bool grouping, NumberStyle style);
// A number as it is shown: first rounded to the significant digits a typed
// number keeps (a computed 8710.900000000001 is 8710.9), then to the
// decimals. None for a number that is not finite.
std::string FormatNumber(const Decimal& value, int decimals, bool grouping, NumberStyle style);
std::optional<std::string> FormatNumber(double value, int decimals, bool grouping, NumberStyle style);
int MoneyDecimals(const FormatBlock& block);
std::string FormatMoney(int64_t units, const FormatBlock& block, int decimals, bool grouping);
// Money as the raw text has it: '.' for the decimal point, no grouping.
std::string MoneyText(int64_t units, int decimals);

// True when a field shows its values as they are stored: a text field
// without a case option or input template.
inline bool ShownAsStored(const Field& field)
{
    return IsTextKind(KindOf(field.format.type)) && field.format.formatChoice == caseoption::kAsTyped &&
           field.pattern.empty();
}
std::string DisplayText(const Field& field, std::string_view stored, const FormatBlock& block);
std::string RawText(const Field& field, std::string_view stored, const FormatBlock& block);
std::string Form2Text(const Field& field, std::string_view stored, const FormatBlock& block);

// A number or money (the field type bit as `kind`), a day number or minutes
// as EngFormatValue shows it: by the format of `field` (the number field the
// option word names; null: the database's) and the format block. With
// variant 1 `code` chooses decimals + 1 (0 = as many as needed) or the date
// or time format; decimals other than -1 override. Empty for a value out of
// range; none for another kind.
std::optional<std::string> FormattedValue(const Field* field, const FormatBlock& block, double value, uint16_t kind,
                                          uint16_t code, uint16_t variant, int16_t decimals);

// The value of a text of a field as EngParseFieldValue and EngTextToReal
// give it: numbers with '.' as the decimal point, dates as day numbers,
// times in minutes, yes/no 1/0, texts 0.
std::optional<double> ValueOfText(const Field& field, std::string_view text, const FormatBlock& block);

}  // namespace eng
