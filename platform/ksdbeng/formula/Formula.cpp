// Reading formulas: the lexer over the keyword table, the parser to a tree
// with the static types of its values, and the checks of what each place
// allows.
//
// The lexer works on demand, one lexeme ahead of the parser (two where an
// assignment must be told from an expression), so a fault is found where
// reading reaches it: a character no lexeme starts with becomes a bad
// lexeme that fails once the parser takes it.
#include "platform/ksdbeng/formula/Formula.h"

#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"
#include "platform/ksdbeng/values/Values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <optional>

namespace eng {

VType TypeOfField(const Field& field)
{
    return TypeOfKind(KindOf(field));
}

// Pictures have no type to compute with, so they become kAny, which leaves the check to run time.
// Kinds without a case of their own count as text.
VType TypeOfKind(ValueKind kind)
{
    switch (kind) {
    case ValueKind::kNumber: return VType::kNumber;
    case ValueKind::kMoney: return VType::kMoney;
    case ValueKind::kDate: return VType::kDate;
    case ValueKind::kTime: return VType::kTime;
    case ValueKind::kYesNo: return VType::kYesNo;
    case ValueKind::kPicture: return VType::kAny;
    default: return VType::kText;
    }
}

// Not the exact inverse of TypeOfKind: kAny and kError have no stored field type and fall to text,
// so a picture's kAny comes back as text.
uint16_t FieldTypeOf(VType type)
{
    switch (type) {
    case VType::kNumber: return fieldtype::kNumber;
    case VType::kMoney: return fieldtype::kMoney;
    case VType::kDate: return fieldtype::kDate;
    case VType::kTime: return fieldtype::kTime;
    case VType::kYesNo: return fieldtype::kYesNo;
    default: return fieldtype::kText;
    }
}

namespace {

// The lexer and NameAt share this test. It decides where a word stops, so a change here moves the
// end of keywords, function names and field names alike.
bool IsWordChar(char c)
{
    return IsLetterAZ(c) || IsDigit(c) || c == '_';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Keyword lookups go through this folding, which makes IF and if the same word. It folds a copy
// and leaves the formula's text as it was.
std::string Folded(std::string_view word)
{
    std::string folded(word);
    for (char& c : folded)
        c = FoldAZ(c);
    return folded;
}

char CloseBracket()
{
    // Read from the resources at the first call and kept from then on. Anything but a single
    // character there falls back to "]", so the bracket scan always has one character to look for.
    static const char close = [] {
        std::string text = Resources().String(resid::kCloseBracket);
        return text.size() == 1 ? text[0] : ']';
    }();
    return close;
}

// ---- What each place allows ----------------------------------------------

enum class Construct : uint8_t {
    kStatements,      // IF, BEGIN
    kAssignOthers,    // assignments to other fields, CLEAR, STOP
    kFlow,            // GOTO, GOSUB, RETURN, the moves
    kRecordEntry,     // @MSG, @HELP, @DITTO
    kLookupStatement,
    kLookupFunction,
    kOutside,         // outside lookups
    kColumns,         // "#n", aggregates, MB, YB
    kEntryState,      // @ADD, @UPDATE, @NUMBER
    kLayoutName,      // @LAYOUT
};

// One table answers for all modes, and kRetrieve is allowed none of these constructs: a retrieval
// formula is an expression of fields, operators, plain functions and @FIELD. Require turns a false
// answer into the fault.
bool Allows(FormulaMode mode, Construct construct)
{
    using M = FormulaMode;
    bool programs = mode == M::kStructure || mode == M::kLayout;
    switch (construct) {
    case Construct::kStatements: return mode != M::kRetrieve;
    case Construct::kAssignOthers:
    case Construct::kLookupStatement:
    case Construct::kEntryState: return programs || mode == M::kUpdate;
    case Construct::kFlow:
    case Construct::kRecordEntry: return programs;
    case Construct::kLookupFunction:
    case Construct::kOutside: return mode != M::kRetrieve;
    case Construct::kColumns: return mode == M::kReport;
    case Construct::kLayoutName: return programs || mode == M::kUpdate || mode == M::kReport;
    }
    // Each construct returns above, so this is reached only by a value outside the enum, which is
    // refused. Give a new construct its own case or it is refused in each mode.
    return false;
}

// ---- Functions -------------------------------------------------------------

enum class Kind : uint8_t { kPure, kRecordEntry, kEntryState, kLayoutName, kLookup, kOutside, kAggregate, kFieldAccess };

// What the parser must know of a function before it can run: how many arguments it takes, which
// places allow it (kind) and its result type where that is fixed.
struct Function {
    uint8_t token;
    uint8_t least;
    uint8_t most;  // 255: any number
    Kind kind;
    VType result;  // kAny: worked out from the arguments or only when run
};

// The largest real bound in the table is 4, so 255 can't be taken for a count. Call skips the
// upper check when it sees it.
constexpr uint8_t kMany = 255;

// A row does more than give argument counts. ScanFunction accepts an "@" name only if its token
// has a row here, and ScanWord refuses a bare word whose token has one. A row with kAny needs a
// case in CallType if its type can be told from the arguments.
constexpr Function kFunctions[] = {
    {token::kGroup, 0, 0, Kind::kPure, VType::kText},
    {token::kMod, 2, 2, Kind::kPure, VType::kNumber},
    {token::kPlatform, 0, 0, Kind::kPure, VType::kText},
    {token::kReplace, 3, 3, Kind::kPure, VType::kText},
    {token::kReplaceFirst, 3, 3, Kind::kPure, VType::kText},
    {token::kReplaceLast, 3, 3, Kind::kPure, VType::kText},
    {token::kLayout, 0, 0, Kind::kLayoutName, VType::kText},
    {token::kField, 1, 1, Kind::kFieldAccess, VType::kAny},
    {token::kToNumber, 1, 1, Kind::kPure, VType::kNumber},
    {token::kToMoney, 1, 1, Kind::kPure, VType::kMoney},
    {token::kToDate, 1, 1, Kind::kPure, VType::kDate},
    {token::kToTime, 1, 1, Kind::kPure, VType::kTime},
    {token::kToYesNo, 1, 1, Kind::kPure, VType::kYesNo},
    {token::kSelect, 2, kMany, Kind::kPure, VType::kAny},
    {token::kIsError, 0, 1, Kind::kPure, VType::kYesNo},
    {token::kTotal, 1, 3, Kind::kAggregate, VType::kAny},
    {token::kAverage, 1, 3, Kind::kAggregate, VType::kAny},
    {token::kCount, 1, 3, Kind::kAggregate, VType::kNumber},
    {token::kMaximum, 1, 3, Kind::kAggregate, VType::kAny},
    {token::kMinimum, 1, 3, Kind::kAggregate, VType::kAny},
    {token::kColumnVariance, 1, 3, Kind::kAggregate, VType::kAny},
    {token::kColumnDeviation, 1, 3, Kind::kAggregate, VType::kAny},
    {token::kRate, 3, 3, Kind::kPure, VType::kNumber},
    {token::kGrowth, 3, 3, Kind::kPure, VType::kNumber},
    {token::kFutureValue, 3, 3, Kind::kPure, VType::kNumber},
    {token::kPayment, 3, 3, Kind::kPure, VType::kNumber},
    {token::kPresentValue, 3, 3, Kind::kPure, VType::kNumber},
    {token::kDeviation, 1, kMany, Kind::kPure, VType::kNumber},
    {token::kRound, 1, 2, Kind::kPure, VType::kAny},
    {token::kSign, 1, 1, Kind::kPure, VType::kNumber},
    {token::kWidth, 2, 2, Kind::kPure, VType::kText},
    {token::kNum, 1, 1, Kind::kPure, VType::kNumber},
    {token::kAsc, 1, 1, Kind::kPure, VType::kNumber},
    {token::kXLookup, 4, 4, Kind::kOutside, VType::kAny},
    {token::kDitto, 0, 1, Kind::kRecordEntry, VType::kAny},
    {token::kLength, 1, 1, Kind::kPure, VType::kNumber},
    {token::kStr, 1, 2, Kind::kPure, VType::kText},
    {token::kChr, 1, 1, Kind::kPure, VType::kText},
    {token::kRepeat, 2, 2, Kind::kPure, VType::kText},
    {token::kMessage, 1, 1, Kind::kRecordEntry, VType::kYesNo},
    {token::kHelp, 0, 1, Kind::kRecordEntry, VType::kYesNo},
    {token::kFileName, 0, 0, Kind::kPure, VType::kText},
    {token::kLookup, 2, 2, Kind::kLookup, VType::kText},
    {token::kExp, 1, 1, Kind::kPure, VType::kNumber},
    {token::kXLookupRange, 4, 4, Kind::kOutside, VType::kAny},
    {token::kLookupRange, 2, 2, Kind::kLookup, VType::kText},
    {token::kUserId, 0, 0, Kind::kPure, VType::kText},
    {token::kToday, 0, 0, Kind::kPure, VType::kDate},
    {token::kNow, 0, 0, Kind::kPure, VType::kTime},
    {token::kRest, 2, 2, Kind::kPure, VType::kText},
    {token::kInt, 1, 1, Kind::kPure, VType::kAny},
    {token::kDateOf, 1, 1, Kind::kPure, VType::kDate},
    {token::kTimeOf, 1, 1, Kind::kPure, VType::kTime},
    {token::kNumber, 0, 0, Kind::kEntryState, VType::kNumber},
    {token::kAbs, 1, 1, Kind::kPure, VType::kAny},
    {token::kSqrt, 1, 1, Kind::kPure, VType::kNumber},
    {token::kSum, 1, kMany, Kind::kPure, VType::kAny},
    {token::kAvg, 1, kMany, Kind::kPure, VType::kAny},
    {token::kVar, 1, kMany, Kind::kPure, VType::kNumber},
    {token::kMin, 1, kMany, Kind::kPure, VType::kAny},
    {token::kMax, 1, kMany, Kind::kPure, VType::kAny},
    {token::kLeft, 2, 2, Kind::kPure, VType::kText},
    {token::kMid, 3, 3, Kind::kPure, VType::kText},
    {token::kRight, 2, 2, Kind::kPure, VType::kText},
    {token::kDelete, 3, 3, Kind::kPure, VType::kText},
    {token::kInstr, 2, 3, Kind::kPure, VType::kNumber},
    {token::kUpdating, 0, 0, Kind::kEntryState, VType::kYesNo},
    {token::kAdding, 0, 0, Kind::kEntryState, VType::kYesNo},
    {token::kDayOfMonth, 1, 1, Kind::kPure, VType::kNumber},
    {token::kMonth, 1, 1, Kind::kPure, VType::kNumber},
    {token::kYear, 1, 1, Kind::kPure, VType::kNumber},
    {token::kDayName, 1, 1, Kind::kPure, VType::kText},
    {token::kMonthName, 1, 1, Kind::kPure, VType::kText},
};

// Null means the token is a plain word such as IF, or unknown. The lexer relies on that answer to
// tell functions from words.
const Function* FunctionOf(uint8_t token)
{
    for (const Function& f : kFunctions)
        if (f.token == token)
            return &f;
    return nullptr;
}

// ---- Static types -----------------------------------------------------------

bool IsNumeric(VType t)
{
    // Yes/No values count as numbers in arithmetic, so a Yes/No plus a Yes/No is typed as a
    // number.
    return t == VType::kNumber || t == VType::kYesNo;
}

}  // namespace

// Gives the type of a result before any value is known. kError means no values of these types can
// be combined so, while kAny means it can't be told until the formula runs. For instance date -
// date is a number, date + number a date, and number - date an error.
VType ArithmeticType(VType a, Op op, VType b)
{
    using T = VType;
    // This must come before the kAny test: joining to text gives text whatever the other side is,
    // even when its type is unknown.
    if (op == Op::kAdd && (a == T::kText || b == T::kText))
        return T::kText;
    // Text may hold a number, so text * 2 is not refused here, only left untyped.
    if (a == T::kAny || b == T::kAny || a == T::kText || b == T::kText)
        return T::kAny;
    if (IsNumeric(a) && IsNumeric(b))
        return T::kNumber;
    bool additive = op == Op::kAdd || op == Op::kSubtract;
    // Money keeps its type against plain numbers: money * number and number + money are money.
    // Against itself it can be added, subtracted or divided, the last giving a plain ratio, but
    // money * money is an error.
    if (a == T::kMoney || b == T::kMoney) {
        T other = a == T::kMoney ? b : a;
        if (other == T::kMoney)
            return additive ? T::kMoney : op == Op::kDivide ? T::kNumber : T::kError;
        if (!IsNumeric(other))
            return T::kError;
        // Here the other side is numeric, so this is number / money, which is no longer an amount.
        // Money / number falls through and stays money.
        if (op == Op::kDivide && b == T::kMoney)
            return T::kNumber;
        return T::kMoney;
    }
    // Dates and times follow the same rules, each only with itself or a number. A date with a time
    // matches neither round and ends as an error.
    for (T timed : {T::kDate, T::kTime}) {
        if (a == timed && b == timed)
            return op == Op::kSubtract ? T::kNumber : T::kError;
        if (a == timed && IsNumeric(b) && additive)
            return timed;
        if (IsNumeric(a) && b == timed && op == Op::kAdd)
            return timed;
    }
    return T::kError;
}

namespace {

// The type the arguments of a list function share, else a number.
VType SharedType(const std::vector<Expr>& args, VType otherwise)
{
    // With no arguments the fallback stands in for the shared type, so front() is never called on
    // an empty list.
    VType shared = args.empty() ? otherwise : args.front().type;
    for (const Expr& arg : args)
        if (arg.type != shared)
            return otherwise;
    // Text and kAny shared by all arguments still give the fallback, since neither tells what the
    // result will be. Three dates give a date; a date and a number give the fallback.
    return shared == VType::kText || shared == VType::kAny ? otherwise : shared;
}

// Needs the argument count checked first: the cases below use front() and begin() + 1 without
// looking at the size. Call does that check before coming here.
VType CallType(const Function& f, const std::vector<Expr>& args)
{
    if (f.result != VType::kAny)
        return f.result;
    switch (f.token) {
    case token::kRound:
    case token::kInt:
    case token::kAbs:
        // Money stays money through rounding and absolute value; all else, text and dates
        // included, is typed as a number.
        return args.front().type == VType::kMoney ? VType::kMoney : VType::kNumber;
    case token::kSum:
    case token::kAvg:
        // A sum is money only if each argument is money. One plain number among them makes the
        // whole a number.
        return args.front().type == VType::kMoney && SharedType(args, VType::kNumber) == VType::kMoney
                   ? VType::kMoney
                   : VType::kNumber;
    case token::kMin:
    case token::kMax:
        return SharedType(args, VType::kNumber);
    case token::kSelect:
        // The first argument picks and the rest are what can be picked, so only the rest decide
        // the type. The table asks for at least two arguments, which keeps this range valid.
        return SharedType({args.begin() + 1, args.end()}, VType::kAny);
    default:
        return VType::kAny;
    }
}

// ---- Lexer ----------------------------------------------------------------

enum class Sym : uint8_t {
    kNone, kOpen, kClose, kComma, kSemicolon, kPlus, kMinus, kTimes, kSlash,
    kEqual, kUnequal, kLess, kLessEqual, kGreater, kGreaterEqual,
};

// One unit of the formula with its position. Kind tells which of the other members count: number
// for kNumber and kHash, token for kWord and kFunction, field or reference for kField. The text is
// a copy with doubled quotes already made single.
struct Lexeme {
    enum class Kind : uint8_t { kEnd, kBad, kNumber, kText, kField, kWord, kFunction, kHash, kSymbol };
    Kind kind = Kind::kEnd;
    size_t at = 0;
    bool lineBefore = false;  // a line break stands between this and the lexeme before
    Sym sym = Sym::kNone;
    uint8_t token = 0;        // words and functions
    FieldId field = 0;
    uint16_t reference = 0;   // kFieldFault: why the field is no good
    double number = 0;
    std::string text;
};

// Cuts the text into lexemes and queues those the parser has looked at but not taken. It throws no
// formula fault itself: trouble is recorded in the lexeme, as kBad or as a reference code, and the
// parser raises it.
class Lexer {
public:
    // Only the tail is cut off, not the head, so positions stay offsets into the caller's whole
    // text even when reading begins in its middle. The text and the scope are referred to, not
    // copied, and must outlive the lexer.
    Lexer(std::string_view text, size_t begin, size_t end, const FormulaScope& scope)
        : text_(text.substr(0, end)), at_(begin), scope_(scope)
    {
    }

    // The reference stays good while further lexemes are peeked at, but taking that lexeme ends
    // it. Callers that need the position afterwards must save it first.
    const Lexeme& Peek(size_t ahead = 0)
    {
        // Looking past the end does no harm: Scan goes on answering kEnd.
        while (ahead_.size() <= ahead)
            ahead_.push_back(Scan());
        return ahead_[ahead];
    }

    Lexeme Take()
    {
        // Makes sure there is a front lexeme to move out, so Take may be called without a Peek
        // before it.
        Peek();
        Lexeme taken = std::move(ahead_.front());
        ahead_.pop_front();
        return taken;
    }

    size_t End() const { return text_.size(); }

private:
    Lexeme Scan()
    {
        Lexeme lexeme;
        while (at_ < text_.size() && IsBlank(text_[at_])) {
            // Remembered because a line break can part two statements as a semicolon does; List
            // reads it.
            lexeme.lineBefore |= text_[at_] == '\n' || text_[at_] == '\r';
            ++at_;
        }
        lexeme.at = at_;
        if (at_ >= text_.size())
            return lexeme;
        // The order of these tests matters. A point starts a number only if a digit follows, and a
        // field token is tried before "@", "#" and letters so that none of those readings can
        // claim its first character.
        char c = text_[at_];
        if (IsDigit(c) || (c == '.' && at_ + 1 < text_.size() && IsDigit(text_[at_ + 1])))
            ScanNumber(lexeme);
        else if (c == '"')
            ScanText(lexeme);
        else if (c == '[')
            ScanBracketed(lexeme);
        else if (ReadFieldToken(text_.substr(at_)))
            ScanToken(lexeme);
        else if (c == '@')
            ScanFunction(lexeme);
        else if (c == '#')
            ScanHash(lexeme);
        else if (IsLetterAZ(c))
            ScanWord(lexeme);
        else
            ScanSymbol(lexeme);
        return lexeme;
    }

    // Signs and exponents are not part of a number: "-5" is a minus and 5, and "1E5" is 1 followed
    // by a word. Both ".5" and "5." are read.
    void ScanNumber(Lexeme& lexeme)
    {
        size_t start = at_;
        while (at_ < text_.size() && IsDigit(text_[at_]))
            ++at_;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            while (at_ < text_.size() && IsDigit(text_[at_]))
                ++at_;
        }
        // from_chars always uses the point as decimal sign, whatever the locale. Digits too many
        // for a double give a range error and so a bad lexeme.
        auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, lexeme.number);
        lexeme.kind = error == std::errc() && end == text_.data() + at_ ? Lexeme::Kind::kNumber : Lexeme::Kind::kBad;
    }

    void ScanText(Lexeme& lexeme)
    {
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_[at_] == '"') {
                // A doubled quote stands for one quote inside the text: "a""b" reads as a"b. Only
                // a single quote ends it.
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                    lexeme.text.push_back('"');
                    ++at_;
                    continue;
                }
                ++at_;
                lexeme.kind = Lexeme::Kind::kText;
                return;
            }
            lexeme.text.push_back(text_[at_]);
        }
        // The text ran out before a closing quote. The position stays at the opening quote, so
        // that is where the fault will point.
        lexeme.kind = Lexeme::Kind::kBad;
    }

    // Shared by names in brackets, field tokens and bare names. A field that doesn't exist and one
    // the scope forbids get the same fault code, and the lexeme stays a kField so that Unexpected
    // can report that code instead of a general one.
    void UseField(Lexeme& lexeme, const Field* field)
    {
        lexeme.kind = Lexeme::Kind::kField;
        if (!field || (scope_.forbidden && scope_.forbidden(field->id)))
            lexeme.reference = faultcode::kBadReference;
        else
            lexeme.field = field->id;
    }

    void ScanBracketed(Lexeme& lexeme)
    {
        char close = CloseBracket();
        std::string name;
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_[at_] == close) {
                // As with quotes, a doubled closing bracket stands for one in the name: with "]",
                // [A]]B] names the field A]B.
                if (at_ + 1 < text_.size() && text_[at_ + 1] == close) {
                    name.push_back(close);
                    ++at_;
                    continue;
                }
                ++at_;
                UseField(lexeme, scope_.fields ? scope_.fields->FindByName(name) : nullptr);
                return;
            }
            name.push_back(text_[at_]);
        }
        lexeme.kind = Lexeme::Kind::kBad;
        // Unlike an unclosed text, an unclosed bracket is reported at the end of the text, where
        // the closing bracket was still awaited.
        lexeme.at = text_.size();
    }

    void ScanToken(Lexeme& lexeme)
    {
        // Scan has just read a token at this very position, so the value is there and needs no
        // test.
        std::optional<FieldId> id = ReadFieldToken(text_.substr(at_));
        at_ += kTokenSize;
        UseField(lexeme, scope_.fields ? scope_.fields->Find(*id) : nullptr);
    }

    // The "@" is part of the spelling that is looked up, and "$" may stand in the name besides
    // word characters.
    void ScanFunction(Lexeme& lexeme)
    {
        size_t start = at_++;
        while (at_ < text_.size() && (IsWordChar(text_[at_]) || text_[at_] == '$'))
            ++at_;
        lexeme.kind = Lexeme::Kind::kFunction;
        // "@" with no name after it is a short way to write @FIELD, so @("Price") and
        // @FIELD("Price") read alike.
        if (at_ == start + 1) {
            lexeme.token = token::kField;
            return;
        }
        std::optional<uint8_t> found = Resources().KeywordToken(Folded(text_.substr(start, at_ - start)));
        // Call uses FunctionOf's answer without a null test, so a name without a row in the
        // function table must be stopped here.
        if (!found || *found == token::kError || !FunctionOf(*found))
            lexeme.kind = Lexeme::Kind::kBad;
        else
            lexeme.token = *found;
    }

    void ScanHash(Lexeme& lexeme)
    {
        size_t start = ++at_;
        while (at_ < text_.size() && IsDigit(text_[at_]))
            ++at_;
        int value = 0;
        auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, value);
        // The test at_ == start catches "#" without digits. A number too long for an int leaves
        // value at 0, so the error code has to be tested besides the range.
        if (at_ == start || error != std::errc() || value > kMaxStatementNumber) {
            lexeme.kind = Lexeme::Kind::kBad;
            return;
        }
        lexeme.kind = Lexeme::Kind::kHash;
        lexeme.number = value;
    }

    // A bare word may be a keyword or the start of a field name that holds blanks, so both
    // readings are tried from the same place and the text decides between them.
    void ScanWord(Lexeme& lexeme)
    {
        size_t end = at_;
        while (end < text_.size() && IsWordChar(text_[end]))
            ++end;
        std::string_view word = text_.substr(at_, end - at_);
        std::optional<uint8_t> keyword = Resources().KeywordToken(Folded(word));
        size_t length = 0;
        const Field* field = scope_.fields ? NameAt(*scope_.fields, text_, at_, length) : nullptr;
        // A keyword wins over a field of the same length; a longer field name wins over the
        // keyword. With a field "End Date", the text "End Date" is the field although END is a
        // keyword, while a field named just "End" has to be put in brackets.
        if (field && (!keyword || length > word.size())) {
            at_ += length;
            UseField(lexeme, field);
            return;
        }
        at_ = end;
        // The word is neither a field nor a usable keyword, so it is most likely a misspelt field
        // name. It becomes a field lexeme with a bad reference, which gives a more fitting fault
        // than an unreadable one.
        if (!keyword || *keyword == token::kError || FunctionOf(*keyword)) {
            lexeme.kind = Lexeme::Kind::kField;
            lexeme.reference = faultcode::kBadReference;
            return;
        }
        lexeme.kind = Lexeme::Kind::kWord;
        lexeme.token = *keyword;
    }

    void ScanSymbol(Lexeme& lexeme)
    {
        // Longer spellings must stand before their first characters: with "<" ahead of "<=", the
        // text "<=" would come out as two symbols.
        static constexpr std::pair<std::string_view, Sym> kSymbols[] = {
            {"<=", Sym::kLessEqual}, {">=", Sym::kGreaterEqual}, {"<>", Sym::kUnequal}, {"/=", Sym::kUnequal},
            {"(", Sym::kOpen},       {")", Sym::kClose},         {",", Sym::kComma},    {";", Sym::kSemicolon},
            {"+", Sym::kPlus},       {"-", Sym::kMinus},         {"*", Sym::kTimes},    {"/", Sym::kSlash},
            {"=", Sym::kEqual},      {"<", Sym::kLess},          {">", Sym::kGreater},
        };
        for (const auto& [spelling, sym] : kSymbols) {
            if (text_.substr(at_, spelling.size()) == spelling) {
                at_ += spelling.size();
                lexeme.kind = Lexeme::Kind::kSymbol;
                lexeme.sym = sym;
                return;
            }
        }
        lexeme.kind = Lexeme::Kind::kBad;
        // Steps over the character so that a lexeme scanned ahead begins after it and scanning
        // always moves on.
        ++at_;
    }

    std::string_view text_;
    size_t at_;
    const FormulaScope& scope_;
    // A deque because adding at its end leaves references to its elements valid. Statement holds
    // the first lexeme while it peeks at the second; in a vector that could leave the reference
    // dangling.
    std::deque<Lexeme> ahead_;
};

// ---- Parser -------------------------------------------------------------

[[noreturn]] void FaultAt(size_t at, uint16_t code = faultcode::kUnreadable)
{
    throw FormulaFault{at, code};
}

// Where an expression's text begins.
size_t StartOf(const Expr& expr)
{
    // A binary expression carries the position of its operator, so its text begins with its
    // leftmost operand. For 1+2 the node's own position is 1 and this answers 0.
    return expr.kind == Expr::Kind::kBinary ? StartOf(expr.args.front()) : expr.at;
}

// Keeps the order of first use, so reads and writes list each field once however often the formula
// names it.
void AddOnce(std::vector<FieldId>& ids, FieldId id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// Recursive descent, with one method for each level of precedence. From loosest to tightest: OR,
// AND, NOT, comparisons, + and -, * and /, signs. While it builds the tree it also fills the facts
// about what the formula does. The first fault throws and ends the reading, whereas a type error
// is only noted in the facts.
class Parser {
public:
    // The facts are written as reading goes on, so after a fault they describe only the part read
    // before it.
    Parser(std::string_view text, size_t begin, size_t end, const FormulaScope& scope, ProgramFacts& facts)
        : lexer_(text, begin, end, scope), scope_(scope), facts_(facts)
    {
    }

    std::vector<Stmt> Statements()
    {
        std::vector<Stmt> list = List(0);
        // List also stops at END and ELSE. Outside a block these belong to nothing, so anything
        // but the end of the text is a fault.
        if (Peek().kind != Lexeme::Kind::kEnd)
            Unexpected();
        return list;
    }

    Expr WholeExpression()
    {
        Expr expr = Or(0);
        // The whole range must be one expression. In "a b" the second name is left over and the
        // fault points at it.
        if (Peek().kind != Lexeme::Kind::kEnd)
            Unexpected();
        return expr;
    }

private:
    const Lexeme& Peek(size_t ahead = 0) { return lexer_.Peek(ahead); }

    bool IsSym(Sym sym, size_t ahead = 0) { return Peek(ahead).kind == Lexeme::Kind::kSymbol && Peek(ahead).sym == sym; }
    bool IsWord(uint8_t word) { return Peek().kind == Lexeme::Kind::kWord && Peek().token == word; }

    // Fails at the next lexeme. If that is a field that couldn't be used, its own code is passed
    // on, so a wrong name is told from wrong grammar.
    [[noreturn]] void Unexpected()
    {
        const Lexeme& next = Peek();
        FaultAt(next.at, next.kind == Lexeme::Kind::kField && next.reference ? next.reference : faultcode::kUnreadable);
    }

    void Expect(Sym sym)
    {
        if (!IsSym(sym))
            Unexpected();
        lexer_.Take();
    }

    void Require(Construct construct, size_t at)
    {
        if (Allows(scope_.mode, construct))
            return;
        // A known function that retrieval doesn't allow is reported as a bad function; in all
        // other cases the text counts as unreadable here.
        bool retrieveFunction = scope_.mode == FormulaMode::kRetrieve &&
                                (construct == Construct::kRecordEntry || construct == Construct::kEntryState ||
                                 construct == Construct::kLayoutName || construct == Construct::kLookupFunction ||
                                 construct == Construct::kOutside);
        FaultAt(at, retrieveFunction ? faultcode::kBadFunction : faultcode::kUnreadable);
    }

    // Bounds the recursion, since a long run of "(" or NOT would otherwise use up the stack.
    // Parentheses, arguments, signs, NOT, IF and BEGIN each go one deeper. Chains such as a+b+c
    // are read in loops and add nothing.
    void Deeper(int depth)
    {
        if (depth > kMaxNesting)
            FaultAt(Peek().at);
    }

    // ---- Statements -----------------------------------------------------

    bool EndsList()
    {
        // ELSE ends a list too. Neither caller of List accepts it there, so the fault falls on the
        // ELSE.
        return Peek().kind == Lexeme::Kind::kEnd || IsWord(token::kEnd) || IsWord(token::kElse);
    }

    std::vector<Stmt> List(int depth)
    {
        std::vector<Stmt> list;
        while (true) {
            // Empty statements are skipped, so doubled, leading and trailing semicolons are all
            // fine.
            while (IsSym(Sym::kSemicolon))
                lexer_.Take();
            if (EndsList())
                return list;
            list.push_back(Statement(depth));
            // The line break is looked at only once the statement can't go on. A line that starts
            // with "-" therefore continues the expression on the line above and doesn't begin a
            // new statement.
            if (IsSym(Sym::kSemicolon) || EndsList() || Peek().lineBefore)
                continue;
            Unexpected();
        }
    }

    Stmt Statement(int depth)
    {
        Deeper(depth);
        // Counts nested statements as well: IF a THEN b counts two, the IF and its branch.
        ++facts_.statements;
        const Lexeme& next = Peek();
        Stmt stmt;
        stmt.at = next.at;
        // NOT is lexed as a word like IF but begins an expression, so it has to be kept away from
        // the keyword statements.
        if (next.kind == Lexeme::Kind::kWord && next.token != token::kNot)
            return KeywordStatement(depth);
        // The second lexeme is peeked at only after a usable field. In modes without assignments
        // Price = 5 goes on to Or and is read as a comparison.
        if (next.kind == Lexeme::Kind::kField && !next.reference && IsSym(Sym::kEqual, 1) && AssignsHere())
            return Assignment();
        stmt.kind = Stmt::Kind::kValue;
        stmt.exprs.push_back(Or(depth));
        return stmt;
    }

    // The same modes in which Allows grants kAssignOthers, and the two should be kept in step. It
    // is asked as a question because "=" after a field is no fault elsewhere.
    bool AssignsHere() const
    {
        return scope_.mode == FormulaMode::kStructure || scope_.mode == FormulaMode::kLayout ||
               scope_.mode == FormulaMode::kUpdate;
    }

    Stmt Assignment()
    {
        Stmt stmt;
        Lexeme target = lexer_.Take();
        lexer_.Take();  // "="
        stmt.kind = Stmt::Kind::kAssign;
        stmt.at = target.at;
        stmt.field = target.field;
        NoteWrite(target.field, target.at);
        stmt.exprs.push_back(Or(0));
        return stmt;
    }

    // Called for each field a statement stores into, be it by assignment, CLEAR or lookup. Besides
    // the list it keeps the place of the first write to a long-value field; SIZE_MAX means there
    // has been none.
    void NoteWrite(FieldId id, size_t at)
    {
        AddOnce(facts_.writes, id);
        const Field* field = scope_.fields ? scope_.fields->Find(id) : nullptr;
        if (field && field->IsLongValue() && facts_.pictureAt == SIZE_MAX)
            facts_.pictureAt = at;
    }

    FieldId FieldReference()
    {
        const Lexeme& next = Peek();
        if (next.kind != Lexeme::Kind::kField || next.reference)
            Unexpected();
        return lexer_.Take().field;
    }

    uint16_t StatementNumber()
    {
        const Lexeme& next = Peek();
        // Only whole numbers in range pass, so 0 and 2.5 are refused before the cast below could
        // cut them short.
        if (next.kind != Lexeme::Kind::kNumber || next.number < 1 || next.number > kMaxStatementNumber ||
            std::floor(next.number) != next.number)
            Unexpected();
        auto number = static_cast<uint16_t>(lexer_.Take().number);
        // Each jump adds its target, so a number used twice stands here twice.
        facts_.targets.push_back(number);
        return number;
    }

    Stmt KeywordStatement(int depth)
    {
        // The keyword is taken first and its copy kept, because its position serves the faults
        // raised further down.
        Lexeme word = lexer_.Take();
        Stmt stmt;
        stmt.at = word.at;
        stmt.token = word.token;
        // Shared by the jumps and moves. It runs before any operand is read, so a mode without
        // them faults at the keyword itself.
        auto flow = [&] {
            Require(Construct::kFlow, word.at);
            facts_.navigates = true;
            facts_.valueOnly = false;
        };
        switch (word.token) {
        case token::kIf:
            Require(Construct::kStatements, word.at);
            stmt.kind = Stmt::Kind::kIf;
            stmt.exprs.push_back(Or(depth + 1));
            if (!IsWord(token::kThen))
                Unexpected();
            lexer_.Take();
            // The first body entry is the THEN branch and a second, if there is one, the ELSE
            // branch. In IF a THEN IF b THEN c ELSE d the inner IF reads on first and so gets the
            // ELSE. A semicolon before ELSE ends the IF and leaves the ELSE without an owner.
            stmt.body.push_back(Statement(depth + 1));
            if (IsWord(token::kElse)) {
                lexer_.Take();
                stmt.body.push_back(Statement(depth + 1));
            }
            return stmt;
        case token::kBegin:
            Require(Construct::kStatements, word.at);
            stmt.kind = Stmt::Kind::kBlock;
            stmt.body = List(depth + 1);
            if (!IsWord(token::kEnd))
                Unexpected();
            lexer_.Take();
            return stmt;
        case token::kGoto:
            flow();
            // GOTO has two forms, told apart by what follows: a number is a statement to run next,
            // anything else must be a field to move to.
            if (Peek().kind == Lexeme::Kind::kNumber) {
                stmt.kind = Stmt::Kind::kGoto;
                stmt.number = StatementNumber();
            } else {
                stmt.kind = Stmt::Kind::kGotoField;
                stmt.field = FieldReference();
            }
            return stmt;
        case token::kGosub:
            flow();
            stmt.kind = Stmt::Kind::kGosub;
            stmt.number = StatementNumber();
            return stmt;
        case token::kReturn:
            flow();
            stmt.kind = Stmt::Kind::kReturn;
            return stmt;
        case token::kNextField:
        case token::kPreviousField:
        case token::kFirstField:
        case token::kLastField:
        case token::kPageUp:
        case token::kPageDown:
            flow();
            stmt.kind = Stmt::Kind::kMove;
            return stmt;
        case token::kStop:
            Require(Construct::kAssignOthers, word.at);
            facts_.valueOnly = false;
            stmt.kind = Stmt::Kind::kStop;
            return stmt;
        case token::kClear:
            Require(Construct::kAssignOthers, word.at);
            stmt.kind = Stmt::Kind::kClear;
            if (IsSym(Sym::kOpen)) {
                lexer_.Take();
                do {
                    // Saved now, since FieldReference takes the lexeme that holds it.
                    size_t at = Peek().at;
                    stmt.fields.push_back(FieldReference());
                    // The loop condition takes the comma only when there is one, so a trailing
                    // comma leaves FieldReference facing ")" and faults.
                    NoteWrite(stmt.fields.back(), at);
                } while (IsSym(Sym::kComma) && (lexer_.Take(), true));
                Expect(Sym::kClose);
                facts_.assignsOthers = true;
                facts_.valueOnly = false;
            }
            return stmt;
        case token::kLookupStatement:
        case token::kLookupRangeStatement:
        case token::kXLookupStatement:
        case token::kXLookupRangeStatement:
            return LookupStatement(std::move(stmt), depth);
        default:
            FaultAt(word.at);
        }
    }

    // Expects the token and position already set in the statement. The lookup's result goes into a
    // field, so the field counts as written and the statement as more than a value.
    Stmt LookupStatement(Stmt stmt, int depth)
    {
        bool outside = stmt.token == token::kXLookupStatement || stmt.token == token::kXLookupRangeStatement;
        Require(Construct::kLookupStatement, stmt.at);
        facts_.lookups = true;
        facts_.outside |= outside;
        facts_.assignsOthers = true;
        facts_.valueOnly = false;
        stmt.kind = Stmt::Kind::kLookup;
        Expect(Sym::kOpen);
        // Each expression must be followed by a comma because the target field always comes last.
        // That makes three arguments in all, or five for an outside lookup.
        for (int i = 0; i < (outside ? 4 : 2); ++i) {
            stmt.exprs.push_back(Or(depth + 1));
            Expect(Sym::kComma);
        }
        size_t at = Peek().at;
        stmt.field = FieldReference();
        NoteWrite(stmt.field, at);
        Expect(Sym::kClose);
        return stmt;
    }

    // ---- Expressions ----------------------------------------------------

    Expr Binary(Expr left, Op op, size_t at, Expr right, VType type)
    {
        Expr expr;
        expr.kind = Expr::Kind::kBinary;
        expr.op = op;
        expr.at = at;
        expr.type = type;
        expr.args.push_back(std::move(left));
        expr.args.push_back(std::move(right));
        return expr;
    }

    // Entry to the expression levels and the place where depth is checked. The loop makes chains
    // lean left: a OR b OR c becomes (a OR b) OR c.
    Expr Or(int depth)
    {
        Deeper(depth);
        Expr expr = And(depth);
        while (IsWord(token::kOr)) {
            size_t at = lexer_.Take().at;
            expr = Binary(std::move(expr), Op::kOr, at, And(depth), VType::kYesNo);
        }
        return expr;
    }

    Expr And(int depth)
    {
        Expr expr = Not(depth);
        while (IsWord(token::kAnd)) {
            size_t at = lexer_.Take().at;
            expr = Binary(std::move(expr), Op::kAnd, at, Not(depth), VType::kYesNo);
        }
        return expr;
    }

    // NOT takes a whole comparison, so NOT a = b means NOT (a = b). Since it stands above the
    // comparisons, it can't follow an operator such as "=" unless it is in parentheses.
    Expr Not(int depth)
    {
        if (!IsWord(token::kNot))
            return Compare(depth);
        size_t at = lexer_.Take().at;
        Deeper(depth + 1);
        Expr expr;
        expr.kind = Expr::Kind::kUnary;
        expr.op = Op::kNot;
        expr.at = at;
        expr.type = VType::kYesNo;
        expr.args.push_back(Not(depth + 1));
        return expr;
    }

    std::optional<Op> Relation()
    {
        if (Peek().kind != Lexeme::Kind::kSymbol)
            return std::nullopt;
        switch (Peek().sym) {
        case Sym::kEqual: return Op::kEqual;
        case Sym::kUnequal: return Op::kUnequal;
        case Sym::kLess: return Op::kLess;
        case Sym::kLessEqual: return Op::kLessEqual;
        case Sym::kGreater: return Op::kGreater;
        case Sym::kGreaterEqual: return Op::kGreaterEqual;
        default: return std::nullopt;
        }
    }

    Expr Compare(int depth)
    {
        Expr expr = Sum(depth);
        // An if and not a loop: comparisons don't chain. In 1 < 2 < 3 the second "<" is left over
        // and the caller faults there.
        if (std::optional<Op> op = Relation()) {
            size_t at = lexer_.Take().at;
            expr = Binary(std::move(expr), *op, at, Sum(depth), VType::kYesNo);
        }
        return expr;
    }

    Expr Arithmetic(Expr left, Op op, size_t at, Expr right)
    {
        VType type = ArithmeticType(left.type, op, right.type);
        // Only the first type error is kept. The result goes on as kAny, which ArithmeticType
        // doesn't refuse, so one mistake isn't reported again further up the tree.
        if (type == VType::kError) {
            if (facts_.typeErrorAt == SIZE_MAX)
                facts_.typeErrorAt = at;
            type = VType::kAny;
        }
        return Binary(std::move(left), op, at, std::move(right), type);
    }

    // Each right operand is a whole Term, so in 1 + 2 * 3 the product is built first. The loop
    // groups from the left: 10 - 4 - 3 is (10 - 4) - 3, which is 3 and not 9.
    Expr Sum(int depth)
    {
        Expr expr = Term(depth);
        while (IsSym(Sym::kPlus) || IsSym(Sym::kMinus)) {
            Op op = Peek().sym == Sym::kPlus ? Op::kAdd : Op::kSubtract;
            size_t at = lexer_.Take().at;
            expr = Arithmetic(std::move(expr), op, at, Term(depth));
        }
        return expr;
    }

    Expr Term(int depth)
    {
        Expr expr = Unary(depth);
        while (IsSym(Sym::kTimes) || IsSym(Sym::kSlash)) {
            Op op = Peek().sym == Sym::kTimes ? Op::kMultiply : Op::kDivide;
            size_t at = lexer_.Take().at;
            expr = Arithmetic(std::move(expr), op, at, Unary(depth));
        }
        return expr;
    }

    // Signs bind tighter than * and /, and several may follow each other, as in 2 - -3.
    Expr Unary(int depth)
    {
        if (!IsSym(Sym::kMinus) && !IsSym(Sym::kPlus))
            return Primary(depth);
        bool negate = Peek().sym == Sym::kMinus;
        size_t at = lexer_.Take().at;
        Deeper(depth + 1);
        Expr operand = Unary(depth + 1);
        // A plus sign leaves no node in the tree; the operand is returned as it is, with its own
        // position.
        if (!negate)
            return operand;
        Expr expr;
        expr.kind = Expr::Kind::kUnary;
        expr.op = Op::kNegate;
        expr.at = at;
        VType t = operand.type;
        // The negative of a date or time has no meaning, so it is noted like any other type error
        // and reading goes on.
        if (t == VType::kDate || t == VType::kTime) {
            if (facts_.typeErrorAt == SIZE_MAX)
                facts_.typeErrorAt = at;
            t = VType::kAny;
        }
        // A negated Yes/No is a plain number, and negated text stays untyped until it is run.
        expr.type = t == VType::kMoney ? VType::kMoney : IsNumeric(t) ? VType::kNumber : VType::kAny;
        expr.args.push_back(std::move(operand));
        return expr;
    }

    Expr Primary(int depth)
    {
        // A copy, not a reference: the cases below take the lexeme and still need its position.
        const Lexeme next = Peek();
        Expr expr;
        expr.at = next.at;
        switch (next.kind) {
        case Lexeme::Kind::kNumber:
            expr.kind = Expr::Kind::kNumber;
            expr.type = VType::kNumber;
            expr.number = lexer_.Take().number;
            return expr;
        case Lexeme::Kind::kText:
            expr.kind = Expr::Kind::kText;
            expr.type = VType::kText;
            expr.text = lexer_.Take().text;
            return expr;
        case Lexeme::Kind::kField:
            if (next.reference)
                Unexpected();
            return FieldExpr(lexer_.Take().field, next.at);
        case Lexeme::Kind::kHash:
            Require(Construct::kColumns, next.at);
            facts_.columns = true;
            expr.kind = Expr::Kind::kColumn;
            expr.column = static_cast<int16_t>(lexer_.Take().number);
            return expr;
        case Lexeme::Kind::kFunction:
            return Call(depth);
        case Lexeme::Kind::kSymbol:
            // Parentheses leave no node of their own; the shape of the tree already holds the
            // grouping.
            if (next.sym == Sym::kOpen) {
                lexer_.Take();
                expr = Or(depth + 1);
                Expect(Sym::kClose);
                return expr;
            }
            Unexpected();
        default:
            Unexpected();
        }
    }

    Expr FieldExpr(FieldId id, size_t at)
    {
        Expr expr;
        expr.kind = Expr::Kind::kField;
        expr.at = at;
        expr.field = id;
        const Field* field = scope_.fields ? scope_.fields->Find(id) : nullptr;
        // Retrieval can't use long values such as pictures, so even reading one is refused, with
        // the code of a bad reference.
        if (scope_.mode == FormulaMode::kRetrieve && field && field->IsLongValue())
            FaultAt(at, faultcode::kBadReference);
        expr.type = field ? TypeOfField(*field) : VType::kAny;
        // @FIELD with a literal comes through here too, so a field named that way is listed among
        // the reads.
        AddOnce(facts_.reads, id);
        return expr;
    }

    // Checks the place and notes in the facts what the function needs. Call runs it before the
    // arguments are read, so a function that isn't allowed faults at its name even when its
    // arguments are wrong as well.
    void RequireFunction(const Function& f, size_t at)
    {
        switch (f.kind) {
        case Kind::kRecordEntry:
            Require(Construct::kRecordEntry, at);
            facts_.recordEntry = true;
            facts_.valueOnly = false;
            return;
        case Kind::kEntryState:
            Require(Construct::kEntryState, at);
            facts_.entryState = true;
            return;
        case Kind::kLayoutName:
            Require(Construct::kLayoutName, at);
            facts_.entryState = true;
            return;
        case Kind::kLookup:
            Require(Construct::kLookupFunction, at);
            facts_.lookups = true;
            return;
        case Kind::kOutside:
            Require(Construct::kOutside, at);
            facts_.lookups = facts_.outside = true;
            return;
        case Kind::kAggregate:
            Require(Construct::kColumns, at);
            facts_.aggregates = true;
            return;
        case Kind::kFieldAccess:
        case Kind::kPure:
            return;
        }
    }

    // Reads one argument, where index is the number already read. The month and year group words
    // are no expressions and would fail in Primary, so they are caught here.
    Expr Argument(const Function& f, size_t index, int depth)
    {
        const Lexeme& next = Peek();
        bool group = next.kind == Lexeme::Kind::kWord &&
                     (next.token == token::kMonthGroup || next.token == token::kYearGroup);
        if (!group)
            return Or(depth + 1);
        // The group words stand only as the third argument of an aggregate.
        if (f.kind != Kind::kAggregate || index != 2)
            FaultAt(next.at);
        Expr expr;
        expr.kind = Expr::Kind::kGroup;
        expr.at = next.at;
        expr.token = lexer_.Take().token;
        return expr;
    }

    Expr Call(int depth)
    {
        Lexeme name = lexer_.Take();
        // The lexer passes on no function without a row in the table, so the answer is never null.
        const Function& f = *FunctionOf(name.token);
        RequireFunction(f, name.at);
        Expr expr;
        expr.kind = Expr::Kind::kCall;
        expr.at = name.at;
        expr.token = name.token;
        // The parentheses may be left out; the count check below then sees no arguments. Thus
        // @TODAY and @TODAY() are the same call.
        if (IsSym(Sym::kOpen)) {
            lexer_.Take();
            if (!IsSym(Sym::kClose)) {
                do {
                    expr.args.push_back(Argument(f, expr.args.size(), depth));
                } while (IsSym(Sym::kComma) && (lexer_.Take(), true));
            }
            Expect(Sym::kClose);
        }
        // This has to come before all that follows: CheckArguments, FieldAccess, Constant and
        // CallType count on the arguments being there.
        if (expr.args.size() < f.least || (f.most != kMany && expr.args.size() > f.most))
            FaultAt(name.at);
        CheckArguments(f, expr);
        if (f.token == token::kField)
            return FieldAccess(std::move(expr));
        if (f.token == token::kDateOf || f.token == token::kTimeOf)
            return Constant(std::move(expr));
        expr.type = CallType(f, expr.args);
        // @DITTO has the type of the field it names. Without an argument it keeps the kAny that
        // CallType gave it.
        if (f.token == token::kDitto && !expr.args.empty())
            expr.type = expr.args.front().type;
        return expr;
    }

    void CheckArguments(const Function& f, const Expr& call)
    {
        auto fieldOnly = [&](const Expr& arg) {
            // It is the finished expression that is tested, so a field named through @FIELD with a
            // literal passes just as a plain name does.
            if (arg.kind != Expr::Kind::kField)
                FaultAt(StartOf(arg));
        };
        if ((f.token == token::kDitto || f.token == token::kHelp) && !call.args.empty())
            fieldOnly(call.args.front());
        if (f.kind != Kind::kAggregate)
            return;
        // The first two arguments of an aggregate must name a column, by field or by "#n".
        // Something computed, such as Price * 2, is refused where its text begins.
        for (size_t i = 0; i < call.args.size() && i < 2; ++i)
            if (call.args[i].kind != Expr::Kind::kField && call.args[i].kind != Expr::Kind::kColumn)
                FaultAt(StartOf(call.args[i]));
        if (call.args.size() == 3 && call.args[2].kind != Expr::Kind::kGroup)
            FaultAt(StartOf(call.args[2]));
    }

    // @FIELD with a literal argument names its field at once.
    Expr FieldAccess(Expr call)
    {
        // Fields are counted from 1 in formulas and from 0 in the catalogue, so @FIELD(1) is
        // At(0). A number that is no whole position in range, such as 0 or 2.5, is handled like a
        // computed argument.
        const Expr& arg = call.args.front();
        const Field* field = nullptr;
        if (scope_.fields && arg.kind == Expr::Kind::kText)
            field = scope_.fields->FindByName(arg.text);
        else if (scope_.fields && arg.kind == Expr::Kind::kNumber && arg.number >= 1 &&
                 arg.number <= double(scope_.fields->Count()) && std::floor(arg.number) == arg.number)
            field = &scope_.fields->At(static_cast<size_t>(arg.number) - 1);
        else {
            if (scope_.mode == FormulaMode::kRetrieve)
                FaultAt(call.at, faultcode::kBadFunction);
            // Which field is meant shows only when the formula runs, so it is not among the reads,
            // and this flag says that the list may be incomplete.
            facts_.dynamicFields = true;
            return call;
        }
        // The field was found without UseField, so the test for forbidden fields has to be made
        // again here.
        if (!field || (scope_.forbidden && scope_.forbidden(field->id)))
            FaultAt(arg.at, faultcode::kBadReference);
        return FieldExpr(field->id, call.at);
    }

    // @D and @T of a literal are read as the formula is.
    Expr Constant(Expr call)
    {
        bool date = call.token == token::kDateOf;
        call.type = date ? VType::kDate : VType::kTime;
        const Expr& arg = call.args.front();
        // Any other argument stays a call to be worked out when run; only its type is settled now.
        if (arg.kind != Expr::Kind::kText)
            return call;
        // The order of day, month and year comes from the scope's format, and is month, day, year
        // without one. The same literal can thus give different dates in different scopes.
        std::optional<int64_t> value =
            date ? ParseDate(Trimmed(arg.text), scope_.format ? OrderOf(EffectiveDateFormat(*scope_.format))
                                                              : DateOrder::kMonthDayYear)
                 : ParseTime(Trimmed(arg.text));
        if (!value)
            FaultAt(arg.at);
        Expr constant;
        constant.kind = Expr::Kind::kNumber;
        constant.type = call.type;
        constant.at = call.at;
        // Times are divided as doubles so that a remainder survives: a parsed value of 90 becomes
        // 1.5. The node is a kNumber that keeps the date or time type, so arithmetic on it is
        // still checked as such.
        constant.number = date ? static_cast<double>(*value) : static_cast<double>(*value) / 60;
        return constant;
    }

    Lexer lexer_;
    const FormulaScope& scope_;
    ProgramFacts& facts_;
};

// The prefix of a structure or layout program: "<" or ">", then "#" and
// the statement number. Answers where the statements begin.
size_t ReadPrefix(std::string_view text, Program& program)
{
    // No blanks are skipped, so the prefix must begin with the very first character. For "<#12
    // A=1" the timing is kEntry, the statement 12 and the answer 4.
    size_t at = 0;
    if (at < text.size() && (text[at] == '<' || text[at] == '>')) {
        program.timing = text[at] == '<' ? Program::Timing::kEntry : Program::Timing::kExit;
        ++at;
    }
    if (at < text.size() && text[at] == '#') {
        size_t start = ++at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        int number = 0;
        auto [end, error] = std::from_chars(text.data() + start, text.data() + at, number);
        // A number too long for an int leaves number at 0, which the range test would let through,
        // so that error is tested by itself. "#" without digits gives another error and is
        // accepted as statement 0.
        if (error == std::errc::result_out_of_range || number > kMaxStatementNumber)
            FaultAt(start);
        program.statement = static_cast<uint16_t>(number);
    }
    return at;
}

}  // namespace

// Finds the longest field name that stands in the text at this place, and its length there. Null
// and length 0 mean none. With fields Unit and Unit Price, the text "unit  price*2" gives Unit
// Price and length 11, both blanks included.
const Field* NameAt(const FieldCatalogue& fields, std::string_view text, size_t at, size_t& length)
{
    const Field* best = nullptr;
    length = 0;
    for (size_t index = 0; index < fields.Count(); ++index) {
        const Field& field = fields.At(index);
        std::string_view name = field.name;
        size_t i = at, n = 0;
        while (n < name.size() && i < text.size()) {
            if (name[n] == ' ') {
                if (text[i] != ' ')
                    break;
                // A run of blanks in the name matches a run of any length in the text. That is why
                // the length is measured in the text and not taken from the name.
                while (n < name.size() && name[n] == ' ')
                    ++n;
                while (i < text.size() && text[i] == ' ')
                    ++i;
            } else if (FoldAZ(name[n]) == FoldAZ(text[i])) {
                ++n, ++i;
            } else {
                break;
            }
        }
        bool whole = n == name.size() && !name.empty();
        // Keeps Rate from matching the start of Rates. A name that ends in something other than a
        // word character, such as Rate%, has a clear end and may be followed by a letter.
        bool endsWord = i >= text.size() || !IsWordChar(text[i]) || !IsWordChar(name.back());
        // Only a longer match replaces the one found, so of two names that match equally far the
        // earlier in the catalogue is used.
        if (whole && endsWord && i - at > length) {
            best = &field;
            length = i - at;
        }
    }
    return best;
}

bool IsKeyword(std::string_view word)
{
    return Resources().KeywordToken(Folded(word)).has_value();
}

Program ReadProgram(std::string_view text, const FormulaScope& scope)
{
    Program program;
    size_t begin = 0;
    // Other modes have no prefix; there a leading "<" or "#" reaches the lexer like any other
    // text.
    if (scope.mode == FormulaMode::kStructure || scope.mode == FormulaMode::kLayout)
        begin = ReadPrefix(text, program);
    // The parser writes straight into the program's own facts, so they are complete once
    // Statements returns.
    Parser parser(text, begin, text.size(), scope, program.facts);
    program.statements = parser.Statements();
    return program;
}

// Reads the part of the text from begin up to end, which must hold one expression and nothing
// more. Fault positions count from the start of the whole text, not from begin.
Expr ReadExpression(std::string_view text, size_t begin, size_t end, const FormulaScope& scope, ProgramFacts* facts)
{
    // The parser always needs facts to write to; these serve callers that pass null and are
    // dropped on return.
    ProgramFacts ignored;
    Parser parser(text, begin, end, scope, facts ? *facts : ignored);
    return parser.WholeExpression();
}

// Answers 0 if the program reads without a fault, else the position counted from 1, so that a
// fault at the very first character (1) can be told from none.
uint16_t FaultPosition(std::string_view text, const FormulaScope& scope)
{
    try {
        ReadProgram(text, scope);
        return 0;
    } catch (const FormulaFault& fault) {
        // Positions too large for 16 bits are held at 65535; a plain cast would wrap round and
        // could even give 0, which means no fault.
        return static_cast<uint16_t>(std::min<size_t>(fault.at + 1, UINT16_MAX));
    }
}

}  // namespace eng
