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

#include <charconv>
#include <cmath>

namespace eng {

namespace {

constexpr const char* kMoneyUnits = "10000";
constexpr const char* kNumberLimit = "1.7976931348623157e308";

// ---- Compiled formulas ----------------------------------------------------

struct CompiledFormula : SqlCallback {
    // ks_formula(handle, column...): the value, or NULL.
    void Call(sqlite3_context* context, int count, sqlite3_value** arguments) const override;

    std::shared_ptr<const Program> program;
    const FieldCatalogue* fields = nullptr;  // the database's, which outlives every Sql made on it
    std::vector<std::pair<FieldId, ValueKind>> columns;  // the arguments after the handle
    FormatBlock format;
    Collation order;
    std::string user, group, fileName;
    std::optional<Field> target;  // an update: the value is this field's new value
    FieldId keep = 0;             // an update: the target's own column, kept when nothing is assigned
    ValueKind wanted = ValueKind::kNumber;  // a retrieve: the value in this kind's units
};

std::optional<RunError>& PendingUpdateError()
{
    static std::optional<RunError> pending;
    return pending;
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
    switch (kind) {
    case ValueKind::kNumber: return v.number;
    case ValueKind::kMoney: return static_cast<int64_t>(std::llround(v.number * kMoneyScale));
    case ValueKind::kDate: return static_cast<int64_t>(v.number);
    case ValueKind::kTime: return static_cast<int64_t>(std::llround(v.number * 60) % kSecondsPerDay);
    case ValueKind::kYesNo: return static_cast<int64_t>(v.number != 0);
    default: return {};
    }
}

Value ValueOfColumn(sqlite3_value* cell, ValueKind kind)
{
    int type = sqlite3_value_type(cell);
    if (type == SQLITE_NULL || kind == ValueKind::kPicture)
        return Value::Empty();
    if (IsTextKind(kind) || type == SQLITE_TEXT || type == SQLITE_BLOB) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        return Value::Text(std::string(text ? text : "", sqlite3_value_bytes(cell)));
    }
    double n = sqlite3_value_double(cell);
    switch (kind) {
    case ValueKind::kMoney: return Value::Money(n / kMoneyScale);
    case ValueKind::kDate: return Value::Date(n);
    case ValueKind::kTime: return Value::Time(n / 60);
    case ValueKind::kYesNo: return Value::YesNo(n != 0);
    default: return Value::Number(n);
    }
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

// The column value of a stored text, as the records table keeps it.
SqlValue ColumnValueOf(const Field& field, const std::string& stored)
{
    if (stored.empty())
        return {};
    Value value = ValueOfStored(KindOf(field), stored);
    if (value.type == VType::kText)
        return stored;
    switch (KindOf(field)) {
    case ValueKind::kNumber: return value.number;
    case ValueKind::kMoney: return static_cast<int64_t>(std::llround(value.number * kMoneyScale));
    case ValueKind::kTime: return static_cast<int64_t>(std::llround(value.number * 60));
    default: return static_cast<int64_t>(value.number);
    }
}

// What a formula evaluated inside SQL reaches: the columns it was handed.
class ColumnHost : public ProgramHost {
public:
    ColumnHost(const CompiledFormula& formula, sqlite3_value** cells) : formula_(formula), cells_(cells) {}

    Value FieldValue(const Field& field) override
    {
        for (size_t i = 0; i < formula_.columns.size(); ++i)
            if (formula_.columns[i].first == field.id)
                return ValueOfColumn(cells_[i + 1], formula_.columns[i].second);
        return Value::Empty();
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
        if (expr.op != Op::kAdd && expr.op != Op::kSubtract && expr.op != Op::kMultiply && expr.op != Op::kDivide)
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

// NULL when every field the expression reads is empty.
Sql EmptyWhenFieldsAre(Database& db, const std::vector<FieldId>& reads, const Sql& value)
{
    if (reads.empty())
        return value;
    Sql sql = Words("CASE WHEN ");
    for (size_t i = 0; i < reads.size(); ++i)
        sql += (i ? " AND " : "") + SelectedColumn(db, db.Fields().Require(reads[i])) + " IS NULL";
    sql += " THEN NULL ELSE ";
    sql += Parenthesised(value);
    sql += " END";
    return sql;
}

// ks_formula over the columns the formula reads (and `keep`).
Sql FormulaCall(Session& session, std::shared_ptr<CompiledFormula> formula, const std::vector<FieldId>& reads)
{
    Database& db = session.Db();
    formula->fields = &db.Fields();
    formula->format = db.Lang().Format();
    formula->order = db.Lang().Order();
    formula->user = SessionText(session, token::kUserId);
    formula->group = SessionText(session, token::kGroup);
    formula->fileName = SessionText(session, token::kFileName);
    std::vector<FieldId> columns = reads;
    if (formula->keep && std::find(columns.begin(), columns.end(), formula->keep) == columns.end())
        columns.push_back(formula->keep);
    Sql sql = Words("ks_formula(");
    std::string list;
    for (FieldId id : columns) {
        const Field& field = db.Fields().Require(id);
        formula->columns.emplace_back(id, KindOf(field));
        list += ", " + SelectedColumn(db, field);
    }
    sql.Parameter(LendToSql(formula));
    sql += list + ")";
    sql.holds.push_back(formula);
    return sql;
}

std::shared_ptr<const Program> AsProgram(Expr expr)
{
    auto program = std::make_shared<Program>();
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
    auto formula = std::make_shared<CompiledFormula>();
    formula->program = AsProgram(std::move(expr));
    formula->wanted = kind;
    operand.sql = FormulaCall(session, formula, facts.reads);
    return operand;
}

std::optional<Sql> UpdateSql(Session& session, std::shared_ptr<const Program> program, const Field& target)
{
    const ProgramFacts& facts = program->facts;
    if (facts.lookups || facts.entryState || facts.dynamicFields || facts.navigates || facts.recordEntry ||
        !ValueOnly(program->statements, target.id))
        return std::nullopt;
    Database& db = session.Db();
    const auto& statements = program->statements;
    bool single = statements.size() == 1 && (statements[0].kind == Stmt::Kind::kValue ||
                                             statements[0].kind == Stmt::Kind::kAssign);
    if (single && !IsTextKind(KindOf(target))) {
        if (std::optional<Typed> native = NativeCompiler(session).Compile(statements[0].exprs[0]))
            if (std::optional<Sql> units = InUnitsOf(*native, KindOf(target)))
                return EmptyWhenFieldsAre(db, facts.reads, *units);
    }
    auto formula = std::make_shared<CompiledFormula>();
    formula->program = std::move(program);
    formula->target = target;
    formula->keep = target.id;
    return FormulaCall(session, formula, formula->program->facts.reads);
}

namespace {

void CompiledFormula::Call(sqlite3_context* context, int count, sqlite3_value** arguments) const
{
    if (size_t(count) != columns.size() + 1)
        return sqlite3_result_null(context);
    ValueContext values{format, order};
    ColumnHost host(*this, arguments);
    try {
        ProgramRunner runner(*fields, values, host);
        runner.Run(*program, target ? target->id : 0);
        if (target) {
            if (!runner.Assigned()) {
                Value old = host.FieldValue(*target);
                std::optional<std::string> stored = StoredFor(*target, old, values);
                return ResultOf(context, ColumnValueOf(*target, stored.value_or(std::string())));
            }
            std::optional<std::string> stored = StoredFor(*target, runner.Result(), values);
            return ResultOf(context, ColumnValueOf(*target, stored.value_or(std::string())));
        }
        ResultOf(context, UnitsOf(runner.Result(), wanted, values));
    } catch (const RunError& error) {
        // A failed retrieve expression matches nothing; a failed update
        // program ends the whole statement, which then changes no record.
        if (!target)
            return sqlite3_result_null(context);
        PendingUpdateError() = error;
        sqlite3_result_error(context, "update program failed", -1);
    } catch (const std::exception&) {
        sqlite3_result_error_nomem(context);
    }
}

}  // namespace

std::optional<RunError> TakeUpdateError()
{
    std::optional<RunError> error = PendingUpdateError();
    PendingUpdateError().reset();
    return error;
}

}  // namespace eng
