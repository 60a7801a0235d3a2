// The field-program language: what a formula is once read, and the reader.
//
// A formula is an optional prefix ("<" entry, ">" exit, "#n" statement
// number; structure and layout programs only) and statements separated by
// ";" or line breaks:
//   statement = IF expr THEN statement [ELSE statement] | BEGIN list END
//             | field "=" expr | GOTO n | GOTO field | GOSUB n | RETURN
//             | CNEXT | CPREV | CHOME | CEND | PGUP | PGDN | STOP
//             | CLEAR [ "(" field { "," field } ")" ]
//             | LOOKUP "(" key "," column "," field ")"        (also LU, LOOKUPR, LUR)
//             | XLOOKUP "(" file "," key "," keyfield "," lookupfield "," field ")"
//             | expr                                 a value for the program's own field
//   expr      = and { OR and };  and = not { AND not };  not = [NOT] cmp
//   cmp       = sum [ ("=" | "<>" | "/=" | "<" | "<=" | ">" | ">=") sum ]
//   sum       = term { ("+" | "-") term };  term = unary { ("*" | "/") unary }
//   unary     = [ "-" | "+" ] primary
//   primary   = number | "text" | field | "#" n | "@" name [ "(" args ")" ] | "(" expr ")"
// Keywords come from the keyword table of the engine's resources and match
// without case. A field is written [name], as a field token, or bare: the
// longest field name that starts there and ends at a word's end, unless the
// word there is a keyword at least as long. Numbers use "." always.
//
// Reading also checks what the place of the formula allows (the mode): a
// construct the mode does not allow fails at its first character, as does
// anything that does not read, a name that names nothing, or a call with
// the wrong number of arguments. Places are 0-based here; the operations
// answer them 1-based.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksdbeng/values/Values.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FieldCatalogue;
struct Field;

// The types values have; kAny stands for a type known only when the
// formula runs.
enum class VType : uint8_t { kEmpty, kError, kNumber, kMoney, kDate, kTime, kYesNo, kText, kAny };

// The type of a field's values in formulas (kAny for pictures).
VType TypeOfField(const Field& field);
VType TypeOfKind(ValueKind kind);
// The field type bits a value of the type is shown as (text for kAny).
uint16_t FieldTypeOf(VType type);

enum class Op : uint8_t {
    kAdd, kSubtract, kMultiply, kDivide,
    kEqual, kUnequal, kLess, kLessEqual, kGreater, kGreaterEqual,
    kAnd, kOr, kNot, kNegate,
};

// The type of a op b for + - * /: kError when the two never go together,
// kAny when it is known only when the formula runs.
VType ArithmeticType(VType a, Op op, VType b);

// Where a formula stands.
enum class FormulaMode : uint8_t {
    kStructure,  // a field's program in the database's structure
    kReport,     // a report's derived column (the derived mode on)
    kUpdate,     // a mass update's program for a field
    kLayout,     // a field's program in a form layout
    kMerge,      // a programmed merge field (the derived mode off)
    kRetrieve,   // an expression inside a retrieve entry
};

// Whole-spec codes a fault stands for in a retrieve.
namespace faultcode {
inline constexpr uint16_t kUnreadable = 2;
inline constexpr uint16_t kBadReference = 7;  // a field that is gone, hidden or a picture
inline constexpr uint16_t kBadFunction = 10;  // an outside lookup or a record-entry function
}  // namespace faultcode

struct FormulaFault {
    size_t at;
    uint16_t code = faultcode::kUnreadable;
};

// Keyword tokens the engine gives a meaning to.
namespace token {
inline constexpr uint8_t kError = 0;
inline constexpr uint8_t kOr = 1;
inline constexpr uint8_t kAnd = 2;
inline constexpr uint8_t kNot = 3;
inline constexpr uint8_t kClear = 14;
inline constexpr uint8_t kGroup = 21;
inline constexpr uint8_t kMod = 22;
inline constexpr uint8_t kPlatform = 23;
inline constexpr uint8_t kReplace = 24;
inline constexpr uint8_t kReplaceFirst = 25;
inline constexpr uint8_t kReplaceLast = 26;
inline constexpr uint8_t kLayout = 27;
inline constexpr uint8_t kField = 29;
inline constexpr uint8_t kStop = 39;
inline constexpr uint8_t kGosub = 42;
inline constexpr uint8_t kReturn = 43;
inline constexpr uint8_t kGoto = 44;
inline constexpr uint8_t kNextField = 45;
inline constexpr uint8_t kPreviousField = 46;
inline constexpr uint8_t kFirstField = 47;
inline constexpr uint8_t kLastField = 48;
inline constexpr uint8_t kPageUp = 49;
inline constexpr uint8_t kPageDown = 50;
inline constexpr uint8_t kToNumber = 51;
inline constexpr uint8_t kToMoney = 52;
inline constexpr uint8_t kToDate = 53;
inline constexpr uint8_t kToTime = 54;
inline constexpr uint8_t kToYesNo = 55;
inline constexpr uint8_t kSelect = 56;
inline constexpr uint8_t kIsError = 57;
inline constexpr uint8_t kTotal = 100;
inline constexpr uint8_t kAverage = 101;
inline constexpr uint8_t kCount = 102;
inline constexpr uint8_t kMaximum = 103;
inline constexpr uint8_t kMinimum = 104;
inline constexpr uint8_t kColumnVariance = 105;
inline constexpr uint8_t kColumnDeviation = 106;
inline constexpr uint8_t kMonthGroup = 110;
inline constexpr uint8_t kYearGroup = 111;
inline constexpr uint8_t kRate = 119;
inline constexpr uint8_t kGrowth = 120;
inline constexpr uint8_t kFutureValue = 121;
inline constexpr uint8_t kPayment = 122;
inline constexpr uint8_t kPresentValue = 123;
inline constexpr uint8_t kDeviation = 124;
inline constexpr uint8_t kRound = 125;
inline constexpr uint8_t kSign = 126;
inline constexpr uint8_t kWidth = 127;
inline constexpr uint8_t kNum = 128;
inline constexpr uint8_t kAsc = 129;
inline constexpr uint8_t kXLookup = 130;
inline constexpr uint8_t kDitto = 131;
inline constexpr uint8_t kLength = 132;
inline constexpr uint8_t kStr = 133;
inline constexpr uint8_t kChr = 134;
inline constexpr uint8_t kRepeat = 135;
inline constexpr uint8_t kMessage = 136;
inline constexpr uint8_t kHelp = 137;
inline constexpr uint8_t kFileName = 138;
inline constexpr uint8_t kLookup = 139;
inline constexpr uint8_t kExp = 140;
inline constexpr uint8_t kXLookupRange = 141;
inline constexpr uint8_t kLookupRangeStatement = 142;
inline constexpr uint8_t kLookupRange = 143;
inline constexpr uint8_t kUserId = 144;
inline constexpr uint8_t kIf = 150;
inline constexpr uint8_t kThen = 151;
inline constexpr uint8_t kElse = 152;
inline constexpr uint8_t kBegin = 156;
inline constexpr uint8_t kEnd = 157;
inline constexpr uint8_t kXLookupStatement = 158;
inline constexpr uint8_t kXLookupRangeStatement = 159;
inline constexpr uint8_t kToday = 200;
inline constexpr uint8_t kNow = 201;
inline constexpr uint8_t kLookupStatement = 202;
inline constexpr uint8_t kRest = 203;
inline constexpr uint8_t kInt = 204;
inline constexpr uint8_t kDateOf = 205;
inline constexpr uint8_t kTimeOf = 206;
inline constexpr uint8_t kNumber = 207;
inline constexpr uint8_t kAbs = 208;
inline constexpr uint8_t kSqrt = 209;
inline constexpr uint8_t kSum = 210;
inline constexpr uint8_t kAvg = 211;
inline constexpr uint8_t kVar = 212;
inline constexpr uint8_t kMin = 213;
inline constexpr uint8_t kMax = 214;
inline constexpr uint8_t kLeft = 215;
inline constexpr uint8_t kMid = 216;
inline constexpr uint8_t kRight = 217;
inline constexpr uint8_t kDelete = 218;
inline constexpr uint8_t kInstr = 219;
inline constexpr uint8_t kUpdating = 220;
inline constexpr uint8_t kAdding = 221;
inline constexpr uint8_t kDayOfMonth = 222;
inline constexpr uint8_t kMonth = 223;
inline constexpr uint8_t kYear = 224;
inline constexpr uint8_t kDayName = 225;
inline constexpr uint8_t kMonthName = 226;
}  // namespace token

struct Expr {
    enum class Kind : uint8_t { kNumber, kText, kField, kColumn, kCall, kUnary, kBinary, kGroup };
    Kind kind = Kind::kNumber;
    VType type = VType::kAny;
    Op op = Op::kAdd;
    uint8_t token = 0;   // a call's function; a group's MB or YB
    FieldId field = 0;   // kField
    int16_t column = 0;  // kColumn: derived column n of "#n"
    size_t at = 0;
    double number = 0;
    std::string text;
    std::vector<Expr> args;  // operands, or a call's arguments
};

struct Stmt {
    enum class Kind : uint8_t {
        kValue, kAssign, kIf, kBlock, kGoto, kGotoField, kGosub, kReturn, kMove, kStop, kClear, kLookup
    };
    Kind kind = Kind::kValue;
    size_t at = 0;
    uint8_t token = 0;        // kMove: the move; kLookup: which lookup
    uint16_t number = 0;      // GOTO and GOSUB statement numbers
    FieldId field = 0;        // kAssign and kLookup targets, GOTO field
    std::vector<FieldId> fields;  // CLEAR's fields; none: the program's own
    std::vector<Expr> exprs;  // the value, the condition, a lookup's arguments
    std::vector<Stmt> body;   // a block; IF's THEN and ELSE statements
};

// What a program does, as far as reading tells.
struct ProgramFacts {
    bool navigates = false;      // GOTO, GOSUB, RETURN or a move
    bool recordEntry = false;    // @MSG, @HELP or @DITTO
    bool entryState = false;     // @ADD, @UPDATE, @NUMBER or @LAYOUT
    bool lookups = false;        // any lookup
    bool outside = false;        // an outside lookup
    bool aggregates = false;
    bool columns = false;        // "#n"
    bool dynamicFields = false;  // @FIELD
    bool assignsOthers = false;  // assignments, CLEAR or lookup statements naming fields
    bool valueOnly = true;       // only IF, blocks and values for the own field
    size_t statements = 0;
    std::vector<FieldId> reads;
    std::vector<FieldId> writes;
    std::vector<uint16_t> targets;  // statement numbers of GOTO and GOSUB
    size_t pictureAt = SIZE_MAX;    // an assignment to a picture field, when there is one
    size_t typeErrorAt = SIZE_MAX;  // an operation whose operands never go together
};

struct Program {
    enum class Timing : uint8_t { kUnmarked, kEntry, kExit };
    Timing timing = Timing::kUnmarked;
    uint16_t statement = 0;  // 0: none
    std::vector<Stmt> statements;
    ProgramFacts facts;

    bool Empty() const { return statements.empty(); }
    bool RunsOnExit() const { return timing != Timing::kEntry; }
};

// What the reader resolves names against and what the place allows.
struct FormulaScope {
    FormulaMode mode = FormulaMode::kStructure;
    const FieldCatalogue* fields = nullptr;
    // The order dates of @D literals are read in.
    const FormatBlock* format = nullptr;
    // True for a field the reader must not name (hidden from the user).
    std::function<bool(FieldId)> forbidden;
};

// Reads a whole formula; throws FormulaFault.
Program ReadProgram(std::string_view text, const FormulaScope& scope);
// Reads one expression that fills text[begin, end); throws FormulaFault.
Expr ReadExpression(std::string_view text, size_t begin, size_t end, const FormulaScope& scope,
                    ProgramFacts* facts = nullptr);

// The 1-based place of the first fault of a formula, 0 when it reads.
uint16_t FaultPosition(std::string_view text, const FormulaScope& scope);

// The longest field name at text[at] that ends at a word's end, and how many
// characters of the text it takes (runs of blanks match runs of blanks);
// null when none. Also used to write names back bare.
const Field* NameAt(const FieldCatalogue& fields, std::string_view text, size_t at, size_t& length);
// Whether a word is a keyword of the language (without case).
bool IsKeyword(std::string_view word);

// The most nested a formula may be.
inline constexpr int kMaxNesting = 64;
inline constexpr uint16_t kMaxStatementNumber = 32767;

}  // namespace eng
