// Running formulas: the evaluator of expressions with every function of
// the language, and the runner of programs with their control statements.
//
// The evaluator computes on values (FormulaValue.h) and asks its host for
// everything beyond them: the record's fields, derived columns and
// aggregates, and the functions that need the session (messages, help,
// ditto, lookups, the layout, the user, the next number, whether a record
// is being added or updated).
//
// A value assigned to a field is empty when every field the expression read
// was empty, so a blank record stays blank; and it is not assigned at all
// when the expression read a field the user may not see (the field reads
// empty, and a value made from it would overwrite what the user cannot
// know).
//
// The runner carries out a program's statements for its own field; a
// statement that only shows a message or help (@MSG, @HELP) gives the
// field no value. GOSUB
// runs another statement's program as a subroutine, at most the resource
// library's depth deep, and at most kMaxGosubCalls times in one run; RETURN
// comes back. Navigation ends the whole run and names where the cursor goes;
// STOP ends it without. Failures that end a run are thrown as RunError.
#pragma once

#include "platform/ksdbeng/formula/Formula.h"
#include "platform/ksdbeng/formula/FormulaValue.h"

#include <cstdint>
#include <vector>

namespace eng {

class FieldCatalogue;

class FormulaHost {
public:
    virtual ~FormulaHost() = default;
    // A field of the record the formula runs on.
    virtual Value FieldValue(const Field& field) = 0;
    // True for a field the user may not see.
    virtual bool Hidden(FieldId) { return false; }
    // "#n", and aggregates; an error where the place has none.
    virtual Value Column(const Expr&) { return Value::Error(); }
    virtual Value Aggregate(const Expr&) { return Value::Error(); }
    // A function that needs the session; `args` are the evaluated arguments.
    virtual Value Call(const Expr&, const std::vector<Value>&) { return Value::Error(); }
};

class Evaluator {
public:
    Evaluator(const FieldCatalogue& fields, const ValueContext& context, FormulaHost& host);

    Value Eval(const Expr& expr);
    // The value for an assignment (the empty rule above).
    Value Result(const Expr& expr);
    // Where the first error came up (the operation that made it); SIZE_MAX
    // while none did.
    size_t ErrorAt() const { return errorAt_; }
    // Whether the last Result read a field hidden from the user.
    bool ReadHidden() const { return hiddenRead_; }
    const ValueContext& Context() const { return context_; }

private:
    Value Node(const Expr& expr);
    Value Call(const Expr& call);
    Value Pure(const Expr& call, const std::vector<Value>& args);
    Value Dynamic(const Value& which);
    Value Read(const Field& field);

    const FieldCatalogue& fields_;
    ValueContext context_;
    FormulaHost& host_;
    size_t fieldsRead_ = 0;
    size_t fieldsFilled_ = 0;
    bool hiddenRead_ = false;
    size_t errorAt_ = SIZE_MAX;
};

// Where a program sends the cursor.
struct Navigation {
    enum class Kind : uint8_t { kNone, kStatement, kField, kMove };
    Kind kind = Kind::kNone;
    uint16_t number = 0;  // kStatement
    FieldId field = 0;    // kField
    uint8_t move = 0;     // kMove: the move's token
};

class ProgramHost : public FormulaHost {
public:
    // Stores a value into a field.
    virtual void Assign(const Field& field, const Value& value) = 0;
    // The program of statement `number` and its field; null when none.
    virtual const Program* Statement(uint16_t, FieldId&) { return nullptr; }
    // A lookup statement with its evaluated arguments (the last one names
    // the target, which the statement gives).
    virtual void Lookup(const Stmt&, const std::vector<Value>&) {}
};

// GOSUBs one run may make in all; beyond it the run ends as too deep.
inline constexpr size_t kMaxGosubCalls = 10000;

class ProgramRunner {
public:
    ProgramRunner(const FieldCatalogue& fields, const ValueContext& context, ProgramHost& host);

    // Runs a program for its own field (0: a derived column, whose value is
    // Result()). Throws RunError.
    Navigation Run(const Program& program, FieldId own);
    // The last value a value statement of the own field computed, and
    // whether one did.
    const Value& Result() const { return result_; }
    bool Assigned() const { return assigned_; }

private:
    enum class Flow : uint8_t { kNext, kStop, kReturn, kNavigate };
    Flow Block(const std::vector<Stmt>& statements, FieldId own);
    Flow Statement(const Stmt& stmt, FieldId own);
    Flow Gosub(uint16_t number);
    void Store(FieldId target, const Expr& expr, FieldId own);

    const FieldCatalogue& fields_;
    ProgramHost& host_;
    Evaluator evaluator_;
    Value result_;
    bool assigned_ = false;
    Navigation navigation_;
    int depth_ = 0;
    size_t calls_ = 0;
};

}  // namespace eng
