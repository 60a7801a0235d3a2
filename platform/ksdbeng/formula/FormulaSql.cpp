// Compiling formulas into SQL, and ks_formula for what SQL cannot say.
#include "platform/ksdbeng/formula/FormulaSql.h"

#include "platform/ksdbeng/formula/FormulaEval.h"
#include "platform/ksdbeng/formula/FormulaSession.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Dates.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

namespace {

constexpr const char* kMoneyUnits = "10000";
constexpr const char* kNumberLimit = "1.7976931348623157e308";

// ---- Compiled formulas ----------------------------------------------------

// What values mean in the database a callback was made for.
struct DatabaseValues {
    explicit DatabaseValues(Session& session) : format(session.Db().Lang().Format()), order(session.Db().Lang().Order())
    {
    }
    ValueContext Context() const { return {format, order}; }

    FormatBlock format;
    Collation order;
};

struct CompiledFormula : SqlCallback {
    explicit CompiledFormula(Session& session) : values(session) {}
    // ks_formula(handle, column...): the value, or NULL.
    void Call(sqlite3_context* context, int count, sqlite3_value** arguments) const override;

    std::shared_ptr<const Program> program;
    const FieldCatalogue* fields = nullptr;  // the database's, which outlives every Sql made on it
    std::vector<FieldId> columns;            // the arguments after the handle
    DatabaseValues values;
    std::string user, group, fileName;
    std::optional<Field> target;  // an update: the value is this field's new value
    ValueKind wanted = ValueKind::kNumber;  // a retrieve: the value in this kind's units
};

// ks_formula(handle, value, money): a number SQL computed (NULL for an
// error; in currency units when `money` is 1) as the target's column keeps
// it when an update assigns it.
struct StoreInTarget : SqlCallback {
    StoreInTarget(Session& session, const Field& field) : values(session), target(field) {}
    void Call(sqlite3_context* context, int count, sqlite3_value** arguments) const override;

    DatabaseValues values;
    Field target;
};

// ks_formula(handle, value, money): the value an operation computed in SQL
// (in currency units when `money` is 1) when Value::Checked keeps it, else
// NULL.
struct CheckResult : SqlCallback {
    void Call(sqlite3_context* context, int count, sqlite3_value** arguments) const override;
};

// ks_formula(handle): an update's value that SQL computed as NULL, an error.
struct NoValue : SqlCallback {
    void Call(sqlite3_context* context, int count, sqlite3_value** arguments) const override;
};

bool& PendingUpdateFailure()
{
    static bool pending = false;
    return pending;
}

// Ends the update's statement: a program failed, or gave its field a value
// the field cannot store, on a record.
void FailUpdate(sqlite3_context* result)
{
    PendingUpdateFailure() = true;
    sqlite3_result_error(result, "update program gave no value", -1);
}

// ---- Values and units ---------------------------------------------------

// A number as SQL reads it back exactly.
std::string SqlNumber(double value)
{
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "NULL";
}

// Whether a value of the type may stand for a value of the kind.
bool Fits(VType type, ValueKind kind)
{
    using T = VType;
    if (type == T::kAny)
        return true;
    switch (kind) {
    case ValueKind::kNumber:
    case ValueKind::kMoney: return type == T::kNumber || type == T::kMoney || type == T::kYesNo;
    case ValueKind::kDate: return type == T::kDate || type == T::kNumber;
    case ValueKind::kTime: return type == T::kTime || type == T::kNumber;
    case ValueKind::kYesNo: return type == T::kYesNo || type == T::kNumber;
    case ValueKind::kText:
    case ValueKind::kKeyword: return type == T::kText;
    default: return false;
    }
}

// A value in the units a column of the kind keeps; none for empty, errors,
// and what does not convert.
SqlValue UnitsOf(const Value& value, ValueKind kind, const ValueContext& context)
{
    if (value.IsEmpty() || value.IsError())
        return {};
    if (IsTextKind(kind))
        return TextOf(value, context);
    VType wanted = TypeOfKind(kind);
    bool numeric = value.type == VType::kNumber || value.type == VType::kMoney || value.type == VType::kYesNo;
    Value v = numeric && (wanted == VType::kDate || wanted == VType::kTime)
                  ? Value::Checked(wanted, value.number)
                  : Converted(value, wanted, context);
    if (v.IsError() || v.IsEmpty())
        return {};
    return ColumnUnitsOf(kind, v);
}

// A column's value as the record it belongs to has it: read through its
// stored form, as a record's values are.
Value ValueOfColumn(sqlite3_value* cell, const Field& field)
{
    std::string stored;
    AppendStored(cell, field, stored);
    return ValueOfStored(KindOf(field), stored);
}

void ResultOf(sqlite3_context* context, const SqlValue& value)
{
    if (const auto* integer = std::get_if<int64_t>(&value))
        sqlite3_result_int64(context, *integer);
    else if (const auto* real = std::get_if<double>(&value))
        sqlite3_result_double(context, *real);
    else if (const auto* text = std::get_if<std::string>(&value))
        sqlite3_result_text(context, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(context);
}

// The value an update stores into its target's column; the statement ends
// when the value is none the field can store.
void StoreResult(sqlite3_context* result, const std::optional<SqlValue>& value)
{
    if (!value)
        return FailUpdate(result);
    ResultOf(result, *value);
}

// What a formula evaluated inside SQL reaches: the columns it was handed.
class ColumnHost : public ProgramHost {
public:
    ColumnHost(const CompiledFormula& formula, sqlite3_value** cells) : formula_(formula), cells_(cells) {}

    Value FieldValue(const Field& field) override
    {
        if (sqlite3_value* cell = Cell(field.id))
            return ValueOfColumn(cell, field);
        return Value::Empty();
    }
    sqlite3_value* Cell(FieldId id) const
    {
        auto at = std::find(formula_.columns.begin(), formula_.columns.end(), id);
        return at == formula_.columns.end() ? nullptr : cells_[at - formula_.columns.begin() + 1];
    }
    Value Call(const Expr& call, const std::vector<Value>&) override
    {
        switch (call.token) {
        case token::kUserId: return Value::Text(formula_.user);
        case token::kGroup: return Value::Text(formula_.group);
        case token::kFileName: return Value::Text(formula_.fileName);
        default: return Value::Error();
        }
    }
    void Assign(const Field&, const Value&) override {}

private:
    const CompiledFormula& formula_;
    sqlite3_value** cells_;
};

// ---- SQL of the expressions SQL can say -----------------------------------

struct Typed {
    Sql sql;
    VType type;
};

Sql Words(const std::string& words)
{
    return SqlWords(words);
}

Sql Scaled(const Sql& sql, const char* factor)
{
    Sql scaled = Parenthesised(sql);
    scaled += std::string(" * ") + factor;
    return scaled;
}

Sql Operation(const Sql& a, const char* op, const Sql& b)
{
    Sql sql = Parenthesised(a);
    sql += std::string(" ") + op + " ";
    sql += Parenthesised(b);
    return sql;
}

bool IsArithmetic(Op op)
{
    return op == Op::kAdd || op == Op::kSubtract || op == Op::kMultiply || op == Op::kDivide;
}

const char* OperatorOf(Op op)
{
    switch (op) {
    case Op::kAdd: return "+";
    case Op::kSubtract: return "-";
    case Op::kMultiply: return "*";
    default: return "* 1.0 /";
    }
}

class NativeCompiler {
public:
    NativeCompiler(Session& session) : db_(session.Db()) {}

    std::optional<Typed> Compile(const Expr& expr)
    {
        switch (expr.kind) {
        case Expr::Kind::kNumber:
            return Literal(expr);
        case Expr::Kind::kText:
            return Typed{SqlParameter(expr.text), VType::kText};
        case Expr::Kind::kField:
            return Column(expr.field);
        case Expr::Kind::kUnary: {
            if (expr.op != Op::kNegate)
                return std::nullopt;
            std::optional<Typed> operand = Compile(expr.args[0]);
            if (!operand || (operand->type != VType::kNumber && operand->type != VType::kMoney &&
                             operand->type != VType::kYesNo))
                return std::nullopt;
            Sql sql = Words("-");
            sql += Parenthesised(operand->sql);
            return Typed{sql, operand->type == VType::kMoney ? VType::kMoney : VType::kNumber};
        }
        case Expr::Kind::kBinary:
            return Binary(expr);
        default:
            return std::nullopt;
        }
    }

private:
    std::optional<Typed> Literal(const Expr& expr)
    {
        switch (expr.type) {
        case VType::kDate:
            return Typed{SqlParameter(static_cast<int64_t>(expr.number)), VType::kDate};
        case VType::kTime:
            return Typed{SqlParameter(static_cast<int64_t>(std::llround(expr.number * 60))), VType::kTime};
        default:
            return Typed{SqlParameter(expr.number), VType::kNumber};
        }
    }

    std::optional<Typed> Column(FieldId id)
    {
        const Field* field = db_.Fields().Find(id);
        if (!field || field->IsLongValue())
            return std::nullopt;
        VType type = TypeOfField(*field);
        std::string column = SelectedColumn(db_, *field);
        return Typed{Words("coalesce(" + column + (type == VType::kText ? ", '')" : ", 0)")),
                     type == VType::kYesNo ? VType::kNumber : type};
    }

    std::optional<Typed> Binary(const Expr& expr)
    {
        if (!IsArithmetic(expr.op))
            return std::nullopt;
        std::optional<Typed> a = Compile(expr.args[0]), b = Compile(expr.args[1]);
        if (!a || !b)
            return std::nullopt;
        VType type = ArithmeticType(a->type, expr.op, b->type);
        if (type == VType::kText) {
            if (a->type != VType::kText || b->type != VType::kText)
                return std::nullopt;
            return Typed{Operation(a->sql, "||", b->sql), VType::kText};
        }
        if (type == VType::kAny || type == VType::kError)
            return std::nullopt;
        Sql x = a->sql, y = b->sql;
        bool additive = expr.op == Op::kAdd || expr.op == Op::kSubtract;
        // A plain number next to money or a time counts in currency units or minutes.
        for (auto [unit, factor] : {std::pair{VType::kMoney, kMoneyUnits}, std::pair{VType::kTime, "60"}}) {
            bool scaleA = a->type == VType::kNumber && b->type == unit && (additive || expr.op == Op::kDivide);
            bool scaleB = b->type == VType::kNumber && a->type == unit && additive;
            if (scaleA)
                x = Scaled(x, factor);
            if (scaleB)
                y = Scaled(y, factor);
        }
        Sql sql = Operation(x, OperatorOf(expr.op), y);
        if (a->type == VType::kTime && b->type == VType::kTime)
            sql += " / 60.0";
        return Typed{sql, type};
    }

    Database& db_;
};

// SQL in the formula's units turned into the units of the kind, checked as
// a value of it is; none when the kinds do not go together.
std::optional<Sql> InUnitsOf(const Typed& typed, ValueKind kind)
{
    const Sql& x = typed.sql;
    auto wrap = [](const char* before, const Sql& inner, const char* after) {
        Sql sql = Words(before);
        sql += Parenthesised(inner);
        sql += after;
        return sql;
    };
    switch (kind) {
    case ValueKind::kNumber: {
        if (typed.type != VType::kNumber && typed.type != VType::kMoney)
            return std::nullopt;
        Sql value = typed.type == VType::kMoney ? Operation(x, "* 1.0 /", Words(kMoneyUnits)) : x;
        Sql sql = Words("CASE WHEN ");
        sql += Parenthesised(value);
        sql += std::string(" BETWEEN -") + kNumberLimit + " AND " + kNumberLimit + " THEN ";
        sql += Parenthesised(value);
        sql += " END";
        return sql;
    }
    case ValueKind::kMoney: {
        if (typed.type != VType::kMoney && typed.type != VType::kNumber)
            return std::nullopt;
        Sql units = typed.type == VType::kNumber ? Scaled(x, kMoneyUnits) : x;
        Sql sql = Words("CASE WHEN abs(");
        sql += units;
        sql += ") < " + SqlNumber(kMoneyLimit * kMoneyScale) + " THEN CAST(round(";
        sql += units;
        sql += ") AS INTEGER) END";
        return sql;
    }
    case ValueKind::kDate: {
        if (typed.type != VType::kDate && typed.type != VType::kNumber)
            return std::nullopt;
        Sql sql = Words("CASE WHEN ");
        sql += Parenthesised(x);
        sql += " >= 1 AND ";
        sql += Parenthesised(x);
        sql += " < " + std::to_string(DayNumber(kLastYear, 12, 31) + 1) + " THEN CAST(";
        sql += Parenthesised(x);
        sql += " AS INTEGER) END";
        return sql;
    }
    case ValueKind::kTime: {
        if (typed.type != VType::kTime && typed.type != VType::kNumber)
            return std::nullopt;
        Sql seconds = typed.type == VType::kNumber ? Scaled(x, "60") : x;
        Sql sql = wrap("(CAST(round(", seconds, ") AS INTEGER) % 86400 + 86400) % 86400");
        return sql;
    }
    case ValueKind::kYesNo:
        if (typed.type != VType::kNumber)
            return std::nullopt;
        return wrap("(", x, " <> 0)");
    case ValueKind::kText:
    case ValueKind::kKeyword:
        return typed.type == VType::kText ? std::optional<Sql>(x) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// SQL of whether every field read is empty.
std::string AllEmpty(Database& db, const std::vector<FieldId>& reads)
{
    std::string test;
    for (size_t i = 0; i < reads.size(); ++i)
        test += (i ? " AND " : "") + SelectedColumn(db, db.Fields().Require(reads[i])) + " IS NULL";
    return test;
}

// NULL when every field the expression reads is empty.
Sql EmptyWhenFieldsAre(Database& db, const std::vector<FieldId>& reads, const Sql& value)
{
    if (reads.empty())
        return value;
    Sql sql = Words("CASE WHEN " + AllEmpty(db, reads));
    sql += " THEN NULL ELSE ";
    sql += Parenthesised(value);
    sql += " END";
    return sql;
}

// ks_formula running the program over the columns it reads: for an update
// also the target's, which it keeps when the program assigns nothing; for a
// retrieve the value in the units of `wanted`.
Sql FormulaCall(Session& session, std::shared_ptr<const Program> program, const Field* target,
                ValueKind wanted = ValueKind::kNumber)
{
    Database& db = session.Db();
    auto formula = std::make_shared<CompiledFormula>(session);
    formula->fields = &db.Fields();
    formula->user = SessionText(session, token::kUserId);
    formula->group = SessionText(session, token::kGroup);
    formula->fileName = SessionText(session, token::kFileName);
    formula->wanted = wanted;
    formula->columns = program->facts.reads;
    if (target) {
        formula->target = *target;
        if (std::find(formula->columns.begin(), formula->columns.end(), target->id) == formula->columns.end())
            formula->columns.push_back(target->id);
    }
    formula->program = std::move(program);
    Sql sql = Words("ks_formula(");
    sql.Parameter(LendToSql(formula));
    for (FieldId id : formula->columns)
        sql += ", " + SelectedColumn(db, db.Fields().Require(id));
    sql += ")";
    sql.holds.push_back(formula);
    return sql;
}

// ---- Update programs in SQL, storing what they store record by record ----
//
// An update said in SQL must leave every record as running its program on
// the record leaves it. SQL says number and money arithmetic over number
// and money fields and number literals as the evaluator computes it:
//   - every value a REAL, money in currency units, NULL for an error;
//   - a field read as its record holds it: an empty one counts as the
//     number 0 (so whether a value is money depends on which money fields
//     are empty, and that is SQL too);
//   - each operation's result checked as Value::Checked checks it: not
//     finite, or money of 10^14 or more, is an error. Money is checked by
//     Value::Checked itself, in C++. A result that is never money needs the
//     check only where SQL could lose an infinity: as a divisor (x / inf
//     is 0) and at the end; anywhere else an infinity stays one, and an
//     infinity less one is NULL already.
// The value goes into the target's column through ColumnValueFor, in C++,
// as the value of the program run record by record does; only a number
// goes into a number field as SQL computed it. A record whose columns hold
// what their types do not keep there (a text an older database kept) runs
// the program in C++ instead.

constexpr const char* kInfinity = "9e999";

class ExactCompiler {
public:
    // Whether a value is money, as the set of the patterns of empty and
    // filled money fields under which it is: bit p stands for the pattern
    // in which the money field of place i is filled when bit i of p is.
    using Patterns = uint64_t;

    struct Part {
        Sql value;
        Patterns money = 0;
        VType type = VType::kNumber;
        bool unchecked = false;  // an operation's result that may be infinite
    };

    // `reads`: every field the expression reads.
    ExactCompiler(Database& db, const std::vector<FieldId>& reads) : db_(db)
    {
        // When only money fields are read, a record with all of them empty
        // gets no value at all: whether it would be money does not matter.
        onlyMoney_ = std::all_of(reads.begin(), reads.end(), [&](FieldId id) {
            const Field* field = db.Fields().Find(id);
            return field && KindOf(*field) == ValueKind::kMoney;
        });
    }

    // The value of an expression, checked; none when SQL cannot say it.
    std::optional<Part> Compiled(const Expr& expr)
    {
        std::optional<Part> part = Compile(expr);
        if (part)
            Check(*part);
        return part;
    }

    // True when each column the SQL reads holds what its type keeps there.
    Sql Guard() const { return Words(guards_.empty() ? "1" : guards_); }
    // What the SQL needs alive while it runs.
    std::shared_ptr<const void> Holds() const { return checker_; }

    // SQL of whether the value is money: 1 or 0.
    Sql IsMoney(Patterns money) const
    {
        if (Always(money) || !money)
            return Words(money ? "1" : "0");
        std::string patterns;
        for (Patterns p = 0; p < Patterns(1) << moneyFields_.size(); ++p)
            if (money >> p & 1)
                patterns += (patterns.empty() ? "" : ", ") + std::to_string(p);
        return Words("(" + Pattern() + " IN (" + patterns + "))");
    }

private:
    static constexpr size_t kMaxMoneyFields = 6;  // 2^6 patterns in Patterns

    std::optional<Part> Compile(const Expr& expr)
    {
        switch (expr.kind) {
        case Expr::Kind::kNumber:
            if (expr.type != VType::kNumber && expr.type != VType::kAny)
                return std::nullopt;
            return Part{SqlParameter(expr.number), 0, VType::kNumber};
        case Expr::Kind::kField:
            return Column(expr.field);
        case Expr::Kind::kUnary: {
            std::optional<Part> operand = expr.op == Op::kNegate ? Compile(expr.args[0]) : std::nullopt;
            if (!operand)
                return std::nullopt;
            Sql negated = Words("(-");
            negated += operand->value;
            negated += ")";
            return Computed(Part{negated, operand->money, operand->type});
        }
        case Expr::Kind::kBinary:
            return Binary(expr);
        default:
            return std::nullopt;
        }
    }

    std::optional<Part> Column(FieldId id)
    {
        const Field* field = db_.Fields().Find(id);
        if (!field)
            return std::nullopt;
        std::string column = SelectedColumn(db_, *field);
        switch (KindOf(*field)) {
        case ValueKind::kNumber:
            // Numbers order before every text and blob.
            Require("(" + column + " < '' OR " + column + " IS NULL)");
            return Part{Words("coalesce(" + column + " * 1.0, 0.0)"), 0, VType::kNumber};
        case ValueKind::kMoney: {
            Require("typeof(" + column + ") IN ('integer', 'null')");
            size_t place = std::find(moneyFields_.begin(), moneyFields_.end(), column) - moneyFields_.begin();
            if (place == moneyFields_.size()) {
                if (place == kMaxMoneyFields)
                    return std::nullopt;
                moneyFields_.push_back(column);
            }
            Patterns filled = 0;
            for (Patterns p = 0; p < 64; ++p)
                if (p >> place & 1)
                    filled |= Patterns(1) << p;
            return Part{Words("coalesce(" + column + " * 1.0 / " + kMoneyUnits + ", 0.0)"), filled, VType::kMoney};
        }
        default:
            return std::nullopt;
        }
    }

    std::optional<Part> Binary(const Expr& expr)
    {
        if (!IsArithmetic(expr.op))
            return std::nullopt;
        std::optional<Part> a = Compile(expr.args[0]), b = Compile(expr.args[1]);
        if (!a || !b)
            return std::nullopt;
        VType type = ArithmeticType(a->type, expr.op, b->type);
        if (type != VType::kNumber && type != VType::kMoney)
            return std::nullopt;
        if (expr.op == Op::kDivide)
            Check(*b);
        // Money divided by money is a number; money with a number, money.
        Patterns money = expr.op == Op::kDivide ? a->money & ~b->money : a->money | b->money;
        // Every part is a call, a parameter or in parentheses already, and a REAL.
        Sql sql = Words("(");
        sql += a->value;
        sql += std::string(" ") + (expr.op == Op::kDivide ? "/" : OperatorOf(expr.op)) + " ";
        sql += b->value;
        sql += ")";
        return Computed(Part{sql, money, type});
    }

    // An operation's result: a value that may be money is checked at once.
    Part Computed(Part part)
    {
        part.unchecked = true;
        if (part.money)
            Check(part);
        return part;
    }

    bool Always(Patterns money) const
    {
        Patterns all = moneyFields_.size() == kMaxMoneyFields ? ~Patterns(0)
                                                              : (Patterns(1) << (1 << moneyFields_.size())) - 1;
        return ((onlyMoney_ ? money | 1 : money) & all) == all;
    }

    // The pattern of filled money fields of a record, as a number.
    std::string Pattern() const
    {
        std::string sum;
        for (size_t i = 0; i < moneyFields_.size(); ++i)
            sum += (i ? " + " : "") + std::to_string(1 << i) + " * (" + moneyFields_[i] + " IS NOT NULL)";
        return "(" + sum + ")";
    }

    // The value when it is finite and, as money, below the limit; else NULL.
    void Check(Part& part)
    {
        if (!part.unchecked)
            return;
        part.unchecked = false;
        if (!part.money) {
            Sql sql = Words("nullif(nullif(");
            sql += part.value;
            sql += std::string(", ") + kInfinity + "), -" + kInfinity + ")";
            part.value = sql;
            return;
        }
        if (!checker_) {
            checker_ = std::make_shared<CheckResult>();
            checkHandle_ = LendToSql(checker_);
        }
        Sql sql = Words("ks_formula(");
        sql.Parameter(checkHandle_);
        sql += ", ";
        sql += part.value;
        sql += ", ";
        sql += IsMoney(part.money);
        sql += ")";
        part.value = sql;
    }

    void Require(const std::string& test)
    {
        if (guards_.find(test) == std::string::npos)
            guards_ += (guards_.empty() ? "" : " AND ") + test;
    }

    Database& db_;
    bool onlyMoney_ = false;
    std::string guards_;
    std::vector<std::string> moneyFields_;  // the columns of the money fields read, by place
    std::shared_ptr<CheckResult> checker_;
    int64_t checkHandle_ = 0;
};

// The exact SQL of an update's value statement for the target; none when
// the expression is not one SQL says exactly. `inCpp` runs the program in
// C++, for the records SQL cannot compute.
std::optional<Sql> ExactUpdate(Session& session, const Expr& expr, const std::vector<FieldId>& reads,
                               const Field& target, const Sql& inCpp)
{
    Database& db = session.Db();
    ExactCompiler compiler(db, reads);
    std::optional<ExactCompiler::Part> part = compiler.Compiled(expr);
    if (!part)
        return std::nullopt;
    Sql stored;
    if (KindOf(target) == ValueKind::kNumber) {
        // NULL here is an error: the empty values were taken apart before.
        auto none = std::make_shared<NoValue>();
        stored = Words("coalesce(");
        stored += part->value;
        stored += ", ks_formula(";
        stored.Parameter(LendToSql(none));
        stored += "))";
        stored.holds.push_back(none);
    } else {
        auto store = std::make_shared<StoreInTarget>(session, target);
        stored = Words("ks_formula(");
        stored.Parameter(LendToSql(store));
        stored += ", ";
        stored += part->value;
        stored += ", ";
        stored += compiler.IsMoney(part->money);
        stored += ")";
        stored.holds.push_back(store);
    }
    if (std::shared_ptr<const void> held = compiler.Holds())
        stored.holds.push_back(held);
    if (reads.empty())
        return stored;
    Sql sql = Words("CASE WHEN " + AllEmpty(db, reads) + " THEN NULL WHEN ");
    sql += compiler.Guard();
    sql += " THEN ";
    sql += stored;
    sql += " ELSE ";
    sql += inCpp;
    sql += " END";
    return sql;
}

std::shared_ptr<const Program> AsProgram(Expr expr, const ProgramFacts& facts)
{
    auto program = std::make_shared<Program>();
    program->facts = facts;
    Stmt stmt;
    stmt.kind = Stmt::Kind::kValue;
    stmt.exprs.push_back(std::move(expr));
    program->statements.push_back(std::move(stmt));
    return program;
}

class NoHost : public FormulaHost {
public:
    explicit NoHost(Session& session) : session_(session) {}
    Value FieldValue(const Field&) override { return Value::Empty(); }
    Value Call(const Expr& call, const std::vector<Value>&) override
    {
        return Value::Text(SessionText(session_, call.token));
    }

private:
    Session& session_;
};

// Whether a program gives only its own field a value, with nothing beyond
// the record's values: so it can run inside SQL.
bool ValueOnly(const std::vector<Stmt>& statements, FieldId own)
{
    for (const Stmt& stmt : statements) {
        switch (stmt.kind) {
        case Stmt::Kind::kValue:
        case Stmt::Kind::kStop:
            break;
        case Stmt::Kind::kAssign:
            if (stmt.field != own)
                return false;
            break;
        case Stmt::Kind::kClear:
            if (!stmt.fields.empty() && (stmt.fields.size() != 1 || stmt.fields[0] != own))
                return false;
            break;
        case Stmt::Kind::kIf:
        case Stmt::Kind::kBlock:
            if (!ValueOnly(stmt.body, own))
                return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

}  // namespace

EntryOperand EntryExpression(Session& session, std::string_view text, size_t begin, size_t end, ValueKind kind)
{
    FormulaScope scope = ScopeOf(session, FormulaMode::kRetrieve);
    ProgramFacts facts;
    Expr expr = ReadExpression(text, begin, end, scope, &facts);
    if (facts.typeErrorAt != SIZE_MAX)
        throw FormulaFault{facts.typeErrorAt};
    if (!Fits(expr.type, kind))
        throw FormulaFault{begin};
    EntryOperand operand;
    ValueContext context = ContextOf(session);
    if (facts.reads.empty()) {
        NoHost host(session);
        Evaluator evaluator(session.Db().Fields(), context, host);
        Value value = evaluator.Eval(expr);
        if (value.IsError())
            throw FormulaFault{evaluator.ErrorAt() == SIZE_MAX ? expr.at : evaluator.ErrorAt()};
        operand.value = UnitsOf(value, kind, context);
        return operand;
    }
    operand.constant = false;
    Database& db = session.Db();
    if (expr.kind == Expr::Kind::kField && TypeOfKind(KindOf(db.Fields().Require(expr.field))) == TypeOfKind(kind)) {
        operand.sql = Words(ColumnOf(expr.field));
        return operand;
    }
    if (std::optional<Typed> native = NativeCompiler(session).Compile(expr))
        if (std::optional<Sql> units = InUnitsOf(*native, kind)) {
            operand.sql = EmptyWhenFieldsAre(db, facts.reads, *units);
            return operand;
        }
    operand.sql = FormulaCall(session, AsProgram(std::move(expr), facts), nullptr, kind);
    return operand;
}

std::optional<Sql> UpdateSql(Session& session, std::shared_ptr<const Program> program, const Field& target,
                             bool arithmetic)
{
    const ProgramFacts& facts = program->facts;
    if (facts.lookups || facts.entryState || facts.dynamicFields || facts.navigates || facts.recordEntry ||
        !ValueOnly(program->statements, target.id))
        return std::nullopt;
    const auto& statements = program->statements;
    bool single = statements.size() == 1 && (statements[0].kind == Stmt::Kind::kValue ||
                                             statements[0].kind == Stmt::Kind::kAssign);
    Sql inCpp = FormulaCall(session, program, &target);
    if (arithmetic && single && !IsTextKind(KindOf(target)))
        if (std::optional<Sql> exact = ExactUpdate(session, statements[0].exprs[0], facts.reads, target, inCpp))
            return exact;
    return inCpp;
}

namespace {

void CompiledFormula::Call(sqlite3_context* result, int count, sqlite3_value** arguments) const
{
    if (size_t(count) != columns.size() + 1)
        return sqlite3_result_null(result);
    ValueContext context = values.Context();
    ColumnHost host(*this, arguments);
    try {
        ProgramRunner runner(*fields, context, host);
        runner.Run(*program, target ? target->id : 0);
        if (!target)
            return ResultOf(result, UnitsOf(runner.Result(), wanted, context));
        // A field the program gives no value keeps the one it has.
        if (!runner.Assigned())
            return sqlite3_result_value(result, host.Cell(target->id));
        StoreResult(result, ColumnValueFor(*target, runner.Result(), context));
    } catch (const RunError&) {
        // A failed retrieve expression matches nothing; a failed update
        // program ends the whole statement, which then changes no record.
        if (!target)
            return sqlite3_result_null(result);
        FailUpdate(result);
    } catch (const std::exception&) {
        sqlite3_result_error_nomem(result);
    }
}

void CheckResult::Call(sqlite3_context* result, int count, sqlite3_value** arguments) const
{
    if (count != 3 || sqlite3_value_type(arguments[1]) == SQLITE_NULL)
        return sqlite3_result_null(result);
    Value value = Value::Checked(sqlite3_value_int(arguments[2]) ? VType::kMoney : VType::kNumber,
                                 sqlite3_value_double(arguments[1]));
    if (value.IsError())
        return sqlite3_result_null(result);
    sqlite3_result_double(result, value.number);
}

void StoreInTarget::Call(sqlite3_context* result, int count, sqlite3_value** arguments) const
{
    if (count != 3)
        return sqlite3_result_null(result);
    double number = sqlite3_value_double(arguments[1]);
    Value value = sqlite3_value_type(arguments[1]) == SQLITE_NULL ? Value::Error()
                  : sqlite3_value_int(arguments[2])                ? Value::Money(number)
                                                                   : Value::Number(number);
    try {
        StoreResult(result, ColumnValueFor(target, value, values.Context()));
    } catch (const std::exception&) {
        sqlite3_result_error_nomem(result);
    }
}

void NoValue::Call(sqlite3_context* result, int, sqlite3_value**) const
{
    FailUpdate(result);
}

}  // namespace

bool TakeUpdateFailure()
{
    return std::exchange(PendingUpdateFailure(), false);
}

}  // namespace eng
