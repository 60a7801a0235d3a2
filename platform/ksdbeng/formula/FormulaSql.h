// Formulas inside SQL: an expression of a retrieve entry, or a mass update's
// program for one field, as an SQL expression over the records table.
//
// Values in SQL are in the units a field's column keeps: numbers as REAL;
// money in 1/10000 units, dates as day numbers, times in seconds and yes/no
// as 1/0, all INTEGER; texts as TEXT; NULL for empty and for errors (an
// update's value that is an error ends its statement instead).
//
// In a retrieve entry, arithmetic on numbers, money, dates and times, texts
// joined with +, literals and fields compile to SQL itself, with every
// literal a bound parameter. An update's SQL must store exactly what the
// program run record by record stores, so SQL itself says only number and
// money arithmetic there, checked as the evaluator checks it, and the value
// reaches its field through the same conversion in C++. Anything else is
// evaluated in C++: the function the store registers (Language.h)
//   ks_formula(handle, column, column, ...)
// runs the compiled formula that `handle` (a bound integer) names on the
// values of the columns it reads (each read as a record's value is) and
// answers its value in the units wanted.
// A compiled formula lives as long as some Sql holding it; ks_formula with a
// handle that names none answers NULL. No text of the formula ever becomes
// SQL text.
#pragma once

#include "platform/ksdbeng/formula/Formula.h"
#include "platform/ksdbeng/formula/FormulaValue.h"
#include "platform/ksdbeng/store/Sql.h"
#include "platform/ksdbeng/values/Values.h"

#include <memory>
#include <optional>
#include <string_view>

namespace eng {

class Session;

// A retrieve entry's expression as a value of the kind of the field it is
// tested against: a constant, or SQL (the bare column when it is one field
// of that kind). Throws FormulaFault, also when the expression's type does
// not go with the field's (at the expression's first character).
struct EntryOperand {
    bool constant = true;
    SqlValue value;  // a constant; none for an empty or failed one
    Sql sql;
};
EntryOperand EntryExpression(Session& session, std::string_view text, size_t begin, size_t end, ValueKind kind);

// A mass update's program for a field as the SQL of the field's new column
// value, the value the program run on the record stores; none when the
// program cannot run inside SQL (it assigns other fields, uses lookups,
// @FIELD, the record-entry state or the next number). Reads the record's
// values as they were before the update. With `arithmetic` SQL computes
// number and money arithmetic itself (the SQL of a deep expression may be
// too deep for SQLite to read); without, C++ computes every value.
std::optional<Sql> UpdateSql(Session& session, std::shared_ptr<const Program> program, const Field& target,
                             bool arithmetic = true);

// A run error of an update's program, or a value it gives that its field
// cannot store, ends the SQL statement with an SQL error; this answers
// whether the last statement ended so, and forgets it.
bool TakeUpdateFailure();

}  // namespace eng
