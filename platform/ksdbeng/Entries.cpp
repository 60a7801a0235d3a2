// Reading retrieve entries.
//
// Reading happens in three steps. The scanner marks the characters that
// stand at the top level (outside quotes, brackets and parentheses, not
// escaped, not inside a field token) and finds unbalanced ones. The entry
// is then split at top-level ";" and "&", and each condition is read into a
// typed test: its operands are parsed by the field's type into SQL values,
// or read as expressions. A fault anywhere is thrown with its place and the
// whole-spec code it stands for, and caught where the entry was asked for.
#include "platform/ksdbeng/Entries.h"

#include "platform/ksdbeng/Bytes.h"
#include "platform/ksdbeng/Database.h"
#include "platform/ksdbeng/Dates.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/Fields.h"
#include "platform/ksdbeng/Language.h"
#include "platform/ksdbeng/Letters.h"
#include "platform/ksdbeng/Resources.h"
#include "platform/ksdbeng/Session.h"
#include "platform/ksdbeng/Values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>

namespace eng {

namespace {

// Largest count that MAX or MIN takes; ReadTop faults on anything outside 1 to this.
constexpr int64_t kMaxTop = 32767;
// Bounds the recursion of ExprReader, so that a long run of "(" or signs ends in a fault instead
// of using up the stack.
constexpr int kMaxDepth = 64;
// Only the space counts as a blank here; a tab is an ordinary character in a literal and a fault
// in an expression.
constexpr char kBlank = ' ';

// Keyword tokens of the functions an entry may use, and of those that need
// a record being entered or an outside file.
constexpr uint8_t kTokenField = 29;
constexpr uint8_t kTokenDate = 200;
constexpr uint8_t kTokenTime = 201;
constexpr uint8_t kTokenDateOf = 205;
constexpr uint8_t kTokenTimeOf = 206;
// ReadFunction answers these with kBadFunction, while other functions it does not take give the
// general kUnreadable.
constexpr uint8_t kEntryOnlyTokens[] = {130, 131, 136, 137, 139, 141, 143, 207, 220, 221};

// Being noreturn, it may end a branch of a function that returns a value. The place is always an
// index into the whole entry, never into a region, so the caller can point at the character.
[[noreturn]] void FaultAt(size_t at, uint16_t code = speccode::kUnreadable)
{
    throw EntryFault{at, code};
}

// A half-open stretch, begin to end, of the whole entry's text. The text is not copied into parts,
// which keeps every position usable both for Scanner's marks and for faults.
struct Region {
    size_t begin = 0;
    size_t end = 0;
    bool Empty() const { return begin >= end; }
};

// The characters the resource library gives the escape and the end of a
// bracketed name.
struct Marks {
    // These defaults stand when the resource string is not exactly one character long.
    char escape = '\\';
    char close = ']';

    static const Marks& Current()
    {
        // Read once, at the first call, and kept for the life of the process. Scanner and the
        // readers must agree on the marks, so all of them take them from here.
        static const Marks marks = [] {
            Marks m;
            std::string escape = Resources().String(resid::kEscapeCharacter);
            std::string close = Resources().String(resid::kCloseBracket);
            if (escape.size() == 1)
                m.escape = escape[0];
            if (close.size() == 1)
                m.close = close[0];
            return m;
        }();
        return marks;
    }
};

bool IsTokenAt(std::string_view text, size_t i)
{
    // The whole token must fit in what is left of the text; a lead byte near the end is an
    // ordinary character. The casts matter where char is signed and the lead byte lies above 127.
    return i + kTokenSize <= text.size() && static_cast<uint8_t>(text[i]) == kTokenLead &&
           static_cast<uint8_t>(text[i + 1]) == kTokenMark;
}

// Which characters stand at the top level.
class Scanner {
public:
    // One pass marks each character that stands at the top level. In A;"B;C" only the A and the
    // first ";" are marked, so a later split yields two parts, not three. Quotes, brackets,
    // parentheses, escapes and tokens are never marked themselves. Throws when the text is
    // unbalanced, so a Scanner that exists has balanced text.
    explicit Scanner(std::string_view text) : text_(text), plain_(text.size(), 0)
    {
        const Marks& marks = Marks::Current();
        size_t depth = 0, quoteAt = 0;
        bool quoted = false, bracketed = false;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (quoted) {
                // A doubled quote needs no case of its own: the first closes the text and the
                // second opens it again, and neither is marked.
                quoted = c != '"';
            } else if (bracketed) {
                // Here looking ahead is needed: without it the second of two closing marks would
                // count as a character outside the name.
                if (c == marks.close && i + 1 < text.size() && text[i + 1] == marks.close)
                    ++i;
                else
                    bracketed = c != marks.close;
            } else if (IsTokenAt(text, i)) {
                // Steps over the token's remaining bytes (the loop adds the last step), since a
                // byte of the field number may equal a separator or a quote.
                i += kTokenSize - 1;
            } else if (c == marks.escape) {
                // Skips the escaped character, so "\;" does not split. An escape at the very end
                // passes here; PlainText faults on it.
                ++i;
            } else if (c == '"') {
                quoted = true;
                quoteAt = i;
            } else if (c == '[') {
                bracketed = true;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (depth == 0)
                    FaultAt(i);
                --depth;
            } else {
                // Characters inside parentheses stay unmarked, so "(1;2)" is not split.
                plain_[i] = depth == 0;
            }
        }
        // An open quote is reported where it began, as it may have swallowed the rest of the text;
        // an open bracket or parenthesis is reported at the end, where its partner is missed.
        if (quoted)
            FaultAt(quoteAt);
        if (bracketed || depth)
            FaultAt(text.size());
    }

    // False beyond the end, which lets PlainDots ask about the character after the last one. It
    // reads text_ only after both places have passed.
    bool Plain(size_t i) const { return i < plain_.size() && plain_[i]; }
    bool PlainDots(size_t i) const { return Plain(i) && Plain(i + 1) && text_[i] == '.' && text_[i + 1] == '.'; }

    // Gives one part more than there are separators, empty parts included: "A;B;" becomes "A", "B"
    // and an empty region at 4. Parts are not trimmed, and it is for the caller to refuse empty
    // ones.
    std::vector<Region> Split(Region region, char separator) const
    {
        std::vector<Region> parts;
        size_t start = region.begin;
        for (size_t i = region.begin; i < region.end; ++i) {
            if (Plain(i) && text_[i] == separator) {
                parts.push_back({start, i});
                start = i + 1;
            }
        }
        parts.push_back({start, region.end});
        return parts;
    }

    // The first top-level "..", or npos.
    size_t Dots(Region region) const
    {
        // Both dots must lie inside the region, hence i + 1. Of three dots in a row the first two
        // are taken.
        for (size_t i = region.begin; i + 1 < region.end; ++i)
            if (PlainDots(i))
                return i;
        return std::string_view::npos;
    }

    // A region of blanks only comes back empty with begin moved up to its end, so a fault at begin
    // then points behind the blanks.
    Region Trim(Region region) const
    {
        while (region.begin < region.end && text_[region.begin] == kBlank)
            ++region.begin;
        while (region.end > region.begin && text_[region.end - 1] == kBlank)
            --region.end;
        return region;
    }

private:
    std::string_view text_;
    std::vector<uint8_t> plain_;
};

// ---- Expressions ----------------------------------------------------------

enum class ExprType { kNumber, kMoney, kDate, kTime, kText };

// A value of an expression, in its type's unit: money in units, dates in
// days, times in seconds. A constant one carries its value; another its SQL,
// in which an empty field reads as 0 or "".
struct ExprValue {
    ExprType type = ExprType::kNumber;
    // Decides which members count: when true, number or text; when false, sql. Combine folds two
    // constants at once and builds SQL as soon as one side names a field.
    bool constant = true;
    double number = 0;
    std::string text;
    Sql sql;
    // Each field named, repeats included. ExpressionOperand uses them to tell whether the whole
    // expression is empty.
    std::vector<FieldId> fields;
    // The value is one field with nothing done to it, so its column can be compared directly,
    // without the coalesce in sql. Parentheses, a minus sign and Combine end this state.
    bool bareField = false;

    // Constants go in as parameters, never as text in the statement. Other SQL is parenthesised so
    // that operators put around it cannot regroup it.
    Sql AsSql() const
    {
        if (!constant)
            return Parenthesised(sql);
        return type == ExprType::kText ? SqlParameter(text) : SqlParameter(number);
    }
};

// One token ahead of the parser. Only the member that fits the kind is filled; "at" is the token's
// first character, where faults about it are placed. The field pointer belongs to the catalogue.
struct ExprToken {
    enum class Kind { kEnd, kNumber, kString, kField, kFunction, kOperator, kOpen, kClose, kComma } kind = Kind::kEnd;
    size_t at = 0;
    double number = 0;
    std::string text;
    const Field* field = nullptr;
    uint8_t function = 0;
    char op = 0;
};

double Today()
{
    std::time_t clock = std::time(nullptr);
    std::tm now{};
    localtime_r(&clock, &now);
    // The local calendar day. The C library counts years from 1900 and months from 0, hence the
    // additions.
    return static_cast<double>(DayNumber(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday));
}

double SecondsNow()
{
    std::time_t clock = std::time(nullptr);
    std::tm now{};
    localtime_r(&clock, &now);
    // Local time of day: 13:05:30 gives 46800 + 300 + 30 = 47130.
    return now.tm_hour * 3600.0 + now.tm_min * 60 + now.tm_sec;
}

double WrappedSeconds(double seconds)
{
    // fmod keeps the sign of its first argument, so a time before midnight must be lifted by a
    // day: -3600 becomes 82800, while 90000 becomes 3600.
    double wrapped = std::fmod(seconds, double(kSecondsPerDay));
    return wrapped < 0 ? wrapped + kSecondsPerDay : wrapped;
}

// Reads one expression operand: numbers, texts in quotes, field
// references, @DATE, @TIME, @D("..."), @T("..."), + - * / and parentheses.
class ExprReader {
public:
    // Takes the whole text and a region of it, so that positions stay those of the entry. Reading
    // the first token here means the constructor can already throw. After that token_ is always
    // the next token not yet used, and each parsing method leaves it just behind what it took.
    ExprReader(Session& session, std::string_view text, Region region)
        : session_(session), text_(text), region_(region), at_(region.begin)
    {
        Next();
    }

    ExprValue Read()
    {
        ExprValue value = Sum(0);
        // Something is left that no operator joins, as the second number in "(1) 2".
        if (token_.kind != ExprToken::Kind::kEnd)
            FaultAt(token_.at);
        return value;
    }

private:
    void Next()
    {
        while (at_ < region_.end && text_[at_] == kBlank)
            ++at_;
        // Starts from a fresh token, since ReadString appends to its text. The order of the tests
        // below counts: each helper expects at_ still on its first character, and only the
        // one-character tokens are stepped over here.
        token_ = ExprToken{};
        token_.at = at_;
        if (at_ >= region_.end) {
            token_.kind = ExprToken::Kind::kEnd;
            return;
        }
        char c = text_[at_];
        // A dot begins a number only when a digit follows, as in ".5".
        if (IsDigit(c) || (c == '.' && at_ + 1 < region_.end && IsDigit(text_[at_ + 1])))
            return ReadNumber();
        if (c == '"')
            return ReadString();
        if (c == '[')
            return ReadBracketName();
        if (IsTokenAt(text_, at_))
            return ReadToken();
        if (c == '@')
            return ReadFunction();
        if (IsLetterAZ(c))
            return ReadBareName();
        ++at_;
        switch (c) {
        case '+': case '-': case '*': case '/':
            token_.kind = ExprToken::Kind::kOperator;
            token_.op = c;
            return;
        case '(':
            token_.kind = ExprToken::Kind::kOpen;
            return;
        case ')':
            token_.kind = ExprToken::Kind::kClose;
            return;
        case ',':
            token_.kind = ExprToken::Kind::kComma;
            return;
        default:
            FaultAt(token_.at);
        }
    }

    void ReadNumber()
    {
        size_t start = at_;
        // Takes the whole run of digits and dots, then demands that all of it was converted:
        // "1.2.3" converts only "1.2" and faults. The decimal mark is always the point here,
        // whatever number style the database uses; literals outside expressions follow that style.
        while (at_ < region_.end && (IsDigit(text_[at_]) || text_[at_] == '.'))
            ++at_;
        auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, token_.number);
        if (error != std::errc() || end != text_.data() + at_)
            FaultAt(start);
        token_.kind = ExprToken::Kind::kNumber;
    }

    void ReadString()
    {
        for (++at_; at_ < region_.end; ++at_) {
            // A doubled quote stands for one: "a""b" reads as a"b. The step after the push skips
            // the second of the pair, and a quote without a partner ends the text.
            if (text_[at_] == '"' && !(at_ + 1 < region_.end && text_[at_ + 1] == '"'))
                break;
            token_.text.push_back(text_[at_]);
            at_ += text_[at_] == '"';
        }
        if (at_ >= region_.end)
            FaultAt(token_.at);
        ++at_;
        token_.kind = ExprToken::Kind::kString;
    }

    void UseField(const Field* field)
    {
        // A field that is unknown, holds a long value or is hidden from this session gives one and
        // the same fault code.
        if (!field || field->IsLongValue() || HiddenFrom(session_, field->id))
            FaultAt(token_.at, speccode::kBadReference);
        token_.kind = ExprToken::Kind::kField;
        token_.field = field;
    }

    void ReadBracketName()
    {
        char close = Marks::Current().close;
        std::string name;
        for (++at_; at_ < region_.end; ++at_) {
            // With the default mark, "[A]]B]" names the field A]B, by the same doubling rule that
            // Scanner follows.
            if (text_[at_] == close && !(at_ + 1 < region_.end && text_[at_ + 1] == close))
                break;
            name.push_back(text_[at_]);
            at_ += text_[at_] == close;
        }
        ++at_;
        UseField(session_.Db().Fields().FindByName(name));
    }

    void ReadToken()
    {
        // Next has seen that a whole token is here. When no field number can be read from it, the
        // null pointer turns into the bad-reference fault in UseField. token_.at still holds the
        // token's start for that fault.
        std::optional<FieldId> id = ReadFieldToken(text_.substr(at_));
        at_ += kTokenSize;
        UseField(id ? session_.Db().Fields().Find(*id) : nullptr);
    }

    // The longest field name that starts here and ends at a word's end.
    void ReadBareName()
    {
        // Field names may hold blanks, so the text cannot be cut into words first; every field is
        // tried instead. With fields "Unit" and "Unit Price", the text "Unit Price * 2" takes the
        // longer one.
        const FieldCatalogue& fields = session_.Db().Fields();
        const Field* best = nullptr;
        for (size_t i = 0; i < fields.Count(); ++i) {
            const Field& field = fields.At(i);
            size_t n = field.name.size();
            if (at_ + n > region_.end || (best && n <= best->name.size()))
                continue;
            // The name must not stop in the middle of a word: "Unit" does not match the start of
            // "Units". The test applies only between two letters; a digit or a sign after the name
            // ends it too.
            bool endsWord = at_ + n == region_.end || !IsLetterAZ(text_[at_ + n]) || !IsLetterAZ(field.name.back());
            if (endsWord && SameName(text_.substr(at_, n), field.name))
                best = &field;
        }
        if (!best)
            FaultAt(at_);
        at_ += best->name.size();
        UseField(best);
    }

    void ReadFunction()
    {
        std::string name = "@";
        for (++at_; at_ < region_.end && (IsLetterAZ(text_[at_]) || IsDigit(text_[at_]) || text_[at_] == '$'); ++at_)
            name.push_back(FoldAZ(text_[at_]));
        // A lone "@" has no keyword to look up. It gets the field token, which is not among the
        // four accepted below, and so ends as unreadable.
        std::optional<uint8_t> token = name.size() > 1 ? Resources().KeywordToken(name) : kTokenField;
        if (!token)
            FaultAt(token_.at);
        // Tested before the general refusal, which would otherwise hide the more exact code.
        if (std::find(std::begin(kEntryOnlyTokens), std::end(kEntryOnlyTokens), *token) != std::end(kEntryOnlyTokens))
            FaultAt(token_.at, speccode::kBadFunction);
        if (*token != kTokenDate && *token != kTokenTime && *token != kTokenDateOf && *token != kTokenTimeOf)
            FaultAt(token_.at);
        token_.kind = ExprToken::Kind::kFunction;
        token_.function = *token;
    }

    void Expect(ExprToken::Kind kind)
    {
        if (token_.kind != kind)
            FaultAt(token_.at);
        Next();
    }

    void Deeper(size_t depth, size_t at)
    {
        // Depth 64 still passes and 65 faults. Parentheses, signs and function arguments each
        // count one level; operators in a chain do not, as they loop.
        if (depth > kMaxDepth)
            FaultAt(at);
    }

    // Operands of the next level joined by the operators given, left first.
    ExprValue Chain(size_t depth, std::string_view operators, ExprValue (ExprReader::*operand)(size_t))
    {
        ExprValue value = (this->*operand)(depth);
        // Folding to the left makes "10 - 4 - 3" come to 3, not 9. The operator and its place are
        // saved before Next, which overwrites token_.
        while (token_.kind == ExprToken::Kind::kOperator && operators.find(token_.op) != std::string_view::npos) {
            char op = token_.op;
            size_t at = token_.at;
            Next();
            value = Combine(value, op, (this->*operand)(depth), at);
        }
        return value;
    }

    // The entry point for every nested expression, hence the depth check. Chain reads Terms joined
    // by + and -, and each Term reads Unaries joined by * and /, which gives the usual precedence.
    ExprValue Sum(size_t depth)
    {
        Deeper(depth, token_.at);
        return Chain(depth, "+-", &ExprReader::Term);
    }

    ExprValue Term(size_t depth) { return Chain(depth, "*/", &ExprReader::Unary); }

    ExprValue Unary(size_t depth)
    {
        if (token_.kind == ExprToken::Kind::kOperator && (token_.op == '-' || token_.op == '+')) {
            char op = token_.op;
            size_t at = token_.at;
            Next();
            // Signs recurse without passing through Sum, so they need their own depth check.
            Deeper(depth + 1, at);
            ExprValue value = Unary(depth + 1);
            // A sign makes sense for numbers and money only; before a date, a time or a text it
            // faults, a plus included.
            if (value.type != ExprType::kNumber && value.type != ExprType::kMoney)
                FaultAt(at);
            if (op == '-')
                Negate(value);
            return value;
        }
        return Primary(depth);
    }

    static void Negate(ExprValue& value)
    {
        // A negated column is no longer the column, so it must not be compared directly.
        value.bareField = false;
        if (value.constant) {
            value.number = -value.number;
            return;
        }
        Sql negated = SqlWords("-");
        negated += Parenthesised(value.sql);
        value.sql = negated;
    }

    ExprValue Primary(size_t depth)
    {
        // A copy, because Next replaces token_ before the value is built.
        ExprToken token = token_;
        ExprValue value;
        switch (token.kind) {
        case ExprToken::Kind::kNumber:
            Next();
            value.number = token.number;
            return value;
        case ExprToken::Kind::kString:
            Next();
            value.type = ExprType::kText;
            value.text = token.text;
            return value;
        case ExprToken::Kind::kField:
            Next();
            return FieldValue(*token.field);
        case ExprToken::Kind::kOpen:
            Next();
            Deeper(depth + 1, token.at);
            value = Sum(depth + 1);
            // What follows treats the value as computed, even if only a field stood in the
            // parentheses.
            value.bareField = false;
            Expect(ExprToken::Kind::kClose);
            return value;
        case ExprToken::Kind::kFunction:
            Next();
            return Function(token, depth);
        default:
            FaultAt(token.at);
        }
    }

    ExprValue Function(const ExprToken& token, size_t depth)
    {
        ExprValue value;
        // The clock is read while the entry is read, so the test keeps this day or time as a fixed
        // value however often its SQL runs later. These two take no parentheses.
        if (token.function == kTokenDate || token.function == kTokenTime) {
            value.type = token.function == kTokenDate ? ExprType::kDate : ExprType::kTime;
            value.number = token.function == kTokenDate ? Today() : SecondsNow();
            return value;
        }
        Expect(ExprToken::Kind::kOpen);
        // Faults in the argument are placed at its start, which must be noted before Sum moves on.
        size_t argumentAt = token_.at;
        ExprValue argument = Sum(depth + 1);
        Expect(ExprToken::Kind::kClose);
        // The text must be known now, as it is parsed here and not by the database; a field as
        // argument is refused, while joined constants such as "a" + "b" pass.
        if (!argument.constant || argument.type != ExprType::kText)
            FaultAt(argumentAt);
        const FormatBlock& block = session_.Db().Lang().Format();
        std::optional<int64_t> parsed = token.function == kTokenDateOf
                                            ? ParseDate(Trimmed(argument.text), OrderOf(EffectiveDateFormat(block)))
                                            : ParseTime(Trimmed(argument.text));
        if (!parsed)
            FaultAt(argumentAt);
        value.type = token.function == kTokenDateOf ? ExprType::kDate : ExprType::kTime;
        value.number = static_cast<double>(*parsed);
        return value;
    }

    static ExprValue FieldValue(const Field& field)
    {
        ExprValue value;
        value.constant = false;
        value.bareField = true;
        value.fields.push_back(field.id);
        switch (KindOf(field)) {
        case ValueKind::kMoney: value.type = ExprType::kMoney; break;
        case ValueKind::kDate: value.type = ExprType::kDate; break;
        case ValueKind::kTime: value.type = ExprType::kTime; break;
        case ValueKind::kText:
        case ValueKind::kKeyword: value.type = ExprType::kText; break;
        default: value.type = ExprType::kNumber; break;
        }
        std::string empty = value.type == ExprType::kText ? "''" : "0";
        // An empty field counts as 0 or "" in arithmetic, so that one empty operand does not make
        // the whole result NULL. ExpressionOperand puts the NULL back when every field is empty.
        value.sql = SqlWords("coalesce(" + ColumnOf(field.id) + ", " + empty + ")");
        return value;
    }

    // The type of a op b, or a fault at the operator.
    static ExprType ResultType(ExprType a, char op, ExprType b, size_t at)
    {
        using T = ExprType;
        bool additive = op == '+' || op == '-';
        // Texts can only be joined to texts with "+"; any other use of a text faults.
        if (a == T::kText || b == T::kText) {
            if (a == T::kText && b == T::kText && op == '+')
                return T::kText;
            FaultAt(at);
        }
        if (a == T::kNumber && b == T::kNumber)
            return T::kNumber;
        if (a == T::kMoney || b == T::kMoney) {
            // Money by money is a plain ratio, and money times money has no meaning. The value
            // after FaultAt is never reached; it only gives the conditional its type.
            if (a == T::kMoney && b == T::kMoney)
                return op == '/' ? T::kNumber : additive ? T::kMoney : (FaultAt(at), T::kMoney);
            T other = a == T::kMoney ? b : a;
            // With a number the order matters: money / 2 and money - 2 are money, but 2 / money
            // and 2 - money fault. For "+" and "*" either order will do.
            if (other == T::kNumber && (op != '/' || a == T::kMoney) && (op != '-' || a == T::kMoney))
                return T::kMoney;
            FaultAt(at);
        }
        // Two dates or two times may only be subtracted, giving days or minutes. A number may be
        // added on either side, or subtracted from the right. A date never mixes with a time.
        for (T timed : {T::kDate, T::kTime}) {
            if (a == timed && b == timed && op == '-')
                return T::kNumber;
            if (additive && ((a == timed && b == T::kNumber) || (op == '+' && a == T::kNumber && b == timed)))
                return timed;
        }
        FaultAt(at);
    }

    // How much one unit of a number is worth next to a value of `type`.
    static double Scale(ExprType type)
    {
        // Times are kept in seconds but a plain number beside one means minutes, so @TIME + 30
        // adds 1800. A number beside money means whole currency, and beside a date it means days.
        switch (type) {
        case ExprType::kMoney: return double(kMoneyScale);
        case ExprType::kTime: return 60;
        default: return 1;
        }
    }

    static ExprValue Combine(const ExprValue& a, char op, const ExprValue& b, size_t at)
    {
        // Faults before anything is built, so the arithmetic below may rely on types that go
        // together.
        ExprType type = ResultType(a.type, op, b.type, at);
        ExprValue result;
        result.type = type;
        result.constant = a.constant && b.constant;
        // Keeps the fields of both sides, as the final test for emptiness needs all of them.
        result.fields = a.fields;
        result.fields.insert(result.fields.end(), b.fields.begin(), b.fields.end());
        if (type == ExprType::kText) {
            if (result.constant)
                result.text = a.text + b.text;
            else
                result.sql = Joined({a.AsSql(), b.AsSql()}, " || ");
            return result;
        }
        bool additive = op == '+' || op == '-';
        // A plain number added to money or a time counts in its own unit.
        double scaleA = additive && a.type == ExprType::kNumber ? Scale(b.type) : 1;
        // Scaling is for sums and differences only: in "money * 2" the 2 is a factor and must stay
        // as it is.
        double scaleB = additive && b.type == ExprType::kNumber ? Scale(a.type) : 1;
        // Minutes between two times.
        double divisor = a.type == ExprType::kTime && b.type == ExprType::kTime ? 60 : 1;
        if (result.constant) {
            double x = a.number * scaleA, y = b.number * scaleB, value = 0;
            switch (op) {
            case '+': value = x + y; break;
            case '-': value = x - y; break;
            case '*': value = x * y; break;
            default:
                // Without this a constant division by zero would yield infinity or no number at
                // all, and that would go on into the test's value.
                if (y == 0)
                    FaultAt(at);
                value = x / y;
            }
            // 10:30 less 09:00 is 5400 seconds and gives 90. A constant time wraps at midnight:
            // 23:30 plus 60 is 84600 + 3600 = 88200, which becomes 1800, or 00:30.
            value /= divisor;
            result.number = type == ExprType::kTime ? WrappedSeconds(value) : value;
            return result;
        }
        auto scaled = [](const ExprValue& v, double scale) {
            Sql sql = v.AsSql();
            // The factors in use are whole numbers, so the cast loses nothing and the SQL keeps
            // integer arithmetic.
            if (scale != 1)
                sql += " * " + std::to_string(static_cast<int64_t>(scale));
            return sql;
        };
        Sql x = scaled(a, scaleA), y = scaled(b, scaleB);
        result.sql = Parenthesised(x);
        // The 1.0 forces a real quotient; between two whole numbers SQL would otherwise cut 7 / 2
        // down to 3.
        result.sql += op == '/' ? " * 1.0 / " : std::string(" ") + op + " ";
        result.sql += Parenthesised(y);
        if (divisor != 1)
            result.sql += " / 60.0";
        return result;
    }

    Session& session_;
    std::string_view text_;
    Region region_;
    size_t at_;
    ExprToken token_;
};

// What an operand stands for.
struct Operand {
    Interval value;
    // Nonzero when a date operand names a month without a year. Such an operand fits only an
    // equality test, so ReadCompare and RangeOperand look at it before they use value.
    int everyYearMonth = 0;
    bool isPattern = false;
    std::vector<uint16_t> pattern;
};

// Reads one entry for one field: Read splits the text into alternatives and conditions,
// ReadCondition takes the leading signs and picks the kind of test, and ReadOperand turns literals
// and expressions into SQL values. The constructor runs Scanner over the text and so throws when
// it is unbalanced. It keeps the caller's text and references into the session's database, which
// must outlive it.
class EntryReader {
public:
    EntryReader(Session& session, const Field& field, std::string_view text)
        : session_(session), kind_(KindOf(field)), text_(text), scan_(text),
          format_(session.Db().Lang().Format()), order_(session.Db().Lang().Order())
    {
    }

    ParsedEntry Read()
    {
        ParsedEntry entry;
        Region whole = scan_.Trim({0, text_.size()});
        // A blank entry is no fault; it comes back with no tests and no alternatives.
        if (whole.Empty())
            return entry;
        // ";" is split first and "&" inside each part, so "A&B;C" means (A and B) or C, with two
        // alternatives and three tests counted.
        std::vector<Region> alternatives = scan_.Split(whole, ';');
        bool alone = alternatives.size() == 1 && scan_.Split(alternatives[0], '&').size() == 1;
        for (Region alternative : alternatives) {
            std::vector<Test> tests;
            for (Region condition : scan_.Split(alternative, '&')) {
                Region trimmed = scan_.Trim(condition);
                // Catches the empty parts that Split hands on, as in "A;;B" or "A&".
                if (trimmed.Empty())
                    FaultAt(condition.end);
                // Tried before any other reading, so MAX in a text field is this request too; to
                // search for the word itself it must be quoted or escaped.
                if (std::optional<TopN> top = ReadTop(trimmed)) {
                    // MAX and MIN choose among all records, so they must be the entry's only
                    // condition. They are also refused for keyword and picture fields.
                    if (!alone || kind_ == ValueKind::kKeyword || kind_ == ValueKind::kPicture)
                        FaultAt(trimmed.begin);
                    entry.top = top;
                    entry.tests = 1;
                    return entry;
                }
                tests.push_back(ReadCondition(trimmed));
                ++entry.tests;
            }
            entry.alternatives.push_back(std::move(tests));
        }
        return entry;
    }

private:
    bool StartsWith(size_t at, size_t end, std::string_view words) const
    {
        // Callers keep at no greater than end; the unsigned difference would wrap otherwise.
        return end - at >= words.size() && text_.substr(at, words.size()) == words;
    }

    size_t SkipBlanks(size_t at, size_t end) const
    {
        while (at < end && text_[at] == kBlank)
            ++at;
        return at;
    }

    std::optional<TopN> ReadTop(Region r) const
    {
        if (r.end - r.begin < 3)
            return std::nullopt;
        std::string word;
        for (size_t i = r.begin; i < r.begin + 3; ++i)
            word.push_back(FoldAZ(text_[i]));
        size_t after = r.begin + 3;
        // "MAX", "MAX 5" and "max5" qualify, but "MAXIMUM" is left to be read as an ordinary
        // condition.
        bool ends = after == r.end || text_[after] == kBlank || IsDigit(text_[after]);
        if ((word != "MAX" && word != "MIN") || !ends)
            return std::nullopt;
        TopN top;
        top.highest = word == "MAX";
        size_t at = SkipBlanks(after, r.end);
        // The bare word is complete; count keeps the default that TopN gives it.
        if (at == r.end)
            return top;
        int64_t count = 0;
        auto [end, error] = std::from_chars(text_.data() + at, text_.data() + r.end, count);
        // Conversion also fails on a number too large for 64 bits. From here on there is no way
        // back to an ordinary condition: whatever follows the word must be a count and nothing
        // else.
        if (error != std::errc() || count < 1 || count > kMaxTop)
            FaultAt(at);
        if (end != text_.data() + r.end)
            FaultAt(static_cast<size_t>(end - text_.data()));
        top.count = count;
        return top;
    }

    Test ReadCondition(Region r)
    {
        Test test;
        size_t at = r.begin;
        if (text_[at] == '/') {
            test.negated = true;
            at = SkipBlanks(at + 1, r.end);
            // One slash negates; a second one faults rather than cancelling the first.
            if (at < r.end && text_[at] == '/')
                FaultAt(at);
        }
        size_t opAt = at;
        std::optional<Relation> relation;
        bool unequal = false;
        // The first match wins, so the two-character signs must come before "<" and ">"; otherwise
        // "<=5" would be read as "<" with the operand "=5".
        static const std::pair<std::string_view, Relation> kRelations[] = {
            {"<=", Relation::kLessEqual}, {">=", Relation::kGreaterEqual}, {"<>", Relation::kEqual},
            {"<", Relation::kLess},       {">", Relation::kGreater},       {"=", Relation::kEqual},
        };
        for (const auto& [words, meaning] : kRelations) {
            if (StartsWith(at, r.end, words)) {
                relation = meaning;
                unequal = words == "<>";
                at += words.size();
                break;
            }
        }
        // "<>" is kept as equality turned round. With a slash before it the two cancel, so "/<>5"
        // tests for equal to 5.
        if (unequal)
            test.negated = !test.negated;
        at = SkipBlanks(at, r.end);
        Region rest{at, r.end};
        bool equalSign = relation == Relation::kEqual && !unequal;
        // Must come before the checks for an operand, which would refuse it. With a slash it asks
        // for fields that are not empty, and these two are the only tests a picture field passes.
        if (equalSign && rest.Empty())
            return test;  // "=": empty
        if (kind_ == ValueKind::kPicture)
            FaultAt(r.begin);
        if (at < r.end && text_[at] == '~') {
            // Sounds-like stands alone and for text kinds only. The fault points at the relation
            // when there is one, else at the "~".
            if (relation || !IsTextKind(kind_))
                FaultAt(relation ? opAt : at);
            return ReadSounds(test, {at + 1, r.end});
        }
        if (rest.Empty())
            FaultAt(r.end);
        size_t dots = scan_.Dots(rest);
        // Taken apart before the range rules because in a text ".." is usually a wildcard, not a
        // range.
        if (IsTextKind(kind_))
            return ReadTextTest(test, relation, opAt, rest, dots);
        if (dots != std::string_view::npos) {
            if (kind_ == ValueKind::kYesNo)
                FaultAt(dots);
            // The sign before a range belongs to its low end, so only ">" and ">=" make sense
            // there.
            if (relation && relation != Relation::kGreater && relation != Relation::kGreaterEqual)
                FaultAt(opAt);
            return ReadRange(test, relation, rest, dots);
        }
        if (kind_ == ValueKind::kYesNo && relation && relation != Relation::kEqual)
            FaultAt(opAt);
        return ReadCompare(test, relation.value_or(Relation::kEqual), rest);
    }

    Test ReadSounds(Test test, Region operand)
    {
        Region r = scan_.Trim(operand);
        if (r.Empty())
            FaultAt(operand.end);
        std::string code = SoundCode(PlainText(r));
        // A text that yields no code has nothing to be compared by.
        if (code.empty())
            FaultAt(r.begin);
        test.kind = Test::Kind::kSounds;
        test.sound = code;
        return test;
    }

    Test ReadTextTest(Test test, std::optional<Relation> relation, size_t opAt, Region rest, size_t dots)
    {
        // "A..B" alone is a pattern: begins with A, ends with B. A ">" or ">=" in front or a "<"
        // or "<=" behind the dots makes it a range, as in ">=A..<B". "<>" behind the dots does not
        // count as such a sign.
        bool lowOperator = relation == Relation::kGreater || relation == Relation::kGreaterEqual;
        bool highOperator = false;
        if (dots != std::string_view::npos) {
            size_t after = SkipBlanks(dots + 2, rest.end);
            highOperator = StartsWith(after, rest.end, "<") && !StartsWith(after, rest.end, "<>");
        }
        if (dots != std::string_view::npos && (lowOperator || highOperator))
            return ReadRange(test, relation, rest, dots);
        Operand operand = ReadOperand(scan_.Trim(rest));
        if (operand.isPattern) {
            // A pattern has no order, so only equality fits; "<>" passes too, as it arrives as a
            // negated kEqual.
            if (relation && relation != Relation::kEqual)
                FaultAt(opAt);
            test.kind = Test::Kind::kPattern;
            test.pattern = operand.pattern;
            return test;
        }
        test.kind = Test::Kind::kCompare;
        test.relation = relation.value_or(Relation::kEqual);
        test.value = operand.value;
        return test;
    }

    Test ReadCompare(Test test, Relation relation, Region rest)
    {
        Region r = scan_.Trim(rest);
        Operand operand = ReadOperand(r);
        if (operand.everyYearMonth) {
            if (relation != Relation::kEqual)
                FaultAt(r.begin);
            test.kind = Test::Kind::kMonth;
            test.month = operand.everyYearMonth;
            return test;
        }
        test.kind = Test::Kind::kCompare;
        test.relation = relation;
        test.value = operand.value;
        return test;
    }

    // Reads "low..high" with optional signs: ">5..<10" leaves out both ends, and "5..10" or
    // ">=5..<=10" takes them in. The low sign has already been read and comes in as relation; the
    // high one is read here.
    Test ReadRange(Test test, std::optional<Relation> relation, Region rest, size_t dots)
    {
        Region low = scan_.Trim({rest.begin, dots});
        size_t highAt = SkipBlanks(dots + 2, rest.end);
        Side highSide = Side::kInclusive;
        if (StartsWith(highAt, rest.end, "<=")) {
            highAt += 2;
        } else if (StartsWith(highAt, rest.end, "<")) {
            highAt += 1;
            highSide = Side::kStrict;
        }
        bool highOperator = highAt != SkipBlanks(dots + 2, rest.end);
        Region high = scan_.Trim({highAt, rest.end});
        // "1..5..9" is refused at the second pair of dots.
        if (size_t again = scan_.Dots(high); again != std::string_view::npos)
            FaultAt(again);
        // "5.." and "..5" are open ranges for the kinds that are not text. A sign always needs its
        // operand, so "5..<" faults, and so does ".." alone, at its end.
        bool openAllowed = !IsTextKind(kind_);
        if (low.Empty() && (relation || !openAllowed || high.Empty()))
            FaultAt(low.Empty() && high.Empty() && !relation ? rest.end : dots);
        if (high.Empty() && (highOperator || !openAllowed))
            FaultAt(rest.end);
        test.kind = Test::Kind::kRange;
        // A side left out is not touched and keeps the default of Test.
        if (!low.Empty()) {
            test.lowSide = relation == Relation::kGreater ? Side::kStrict : Side::kInclusive;
            test.low = RangeOperand(low);
        }
        if (!high.Empty()) {
            test.highSide = highSide;
            test.high = RangeOperand(high);
        }
        return test;
    }

    Interval RangeOperand(Region r)
    {
        Operand operand = ReadOperand(r);
        // A month of every year or a pattern has no single place in the order, so it cannot bound
        // a range.
        if (operand.everyYearMonth || operand.isPattern)
            FaultAt(r.begin);
        return operand.value;
    }

    // The text of a literal or quoted operand, escapes taken out.
    std::string PlainText(Region r) const
    {
        // Only an opening quote makes the operand quoted; a quote further on faults below unless
        // it is escaped. "A\;B" gives A;B.
        if (text_[r.begin] == '"')
            return QuotedText(r);
        std::string plain;
        for (size_t i = r.begin; i < r.end; ++i) {
            if (text_[i] == Marks::Current().escape) {
                if (++i >= r.end)
                    FaultAt(r.end);
            } else if (text_[i] == '"') {
                FaultAt(i);
            }
            plain.push_back(text_[i]);
        }
        return plain;
    }

    std::string QuotedText(Region r) const
    {
        std::string plain;
        size_t i = r.begin + 1;
        for (; i < r.end; ++i) {
            if (text_[i] == '"') {
                if (i + 1 < r.end && text_[i + 1] == '"') {
                    plain.push_back('"');
                    ++i;
                    continue;
                }
                break;
            }
            plain.push_back(text_[i]);
        }
        // The closing quote must be the operand's last character: in "A"B the fault is at the B.
        if (i + 1 != r.end)
            FaultAt(i + 1);
        return plain;
    }

    // A literal's weights with wildcards; none when it holds no wildcard.
    std::optional<std::vector<uint16_t>> Pattern(Region r) const
    {
        std::vector<uint16_t> pattern;
        bool wild = false;
        for (size_t i = r.begin; i < r.end; ++i) {
            // An escaped character loses its special meaning and gives its ordinary weight, so
            // "\?" looks for a question mark.
            if (text_[i] == Marks::Current().escape && i + 1 < r.end) {
                pattern.push_back(order_.Weight(static_cast<uint8_t>(text_[++i])));
            } else if (scan_.PlainDots(i)) {
                // In "A..C?" this gives the weight of A, kAnyRun, the weight of C and kAnyOne.
                // Only top-level characters work as wildcards: a "?" inside parentheses is an
                // ordinary one.
                pattern.push_back(kAnyRun);
                wild = true;
                ++i;
            } else if (scan_.Plain(i) && text_[i] == '?') {
                pattern.push_back(kAnyOne);
                wild = true;
            } else {
                pattern.push_back(order_.Weight(static_cast<uint8_t>(text_[i])));
            }
        }
        // Without a wildcard the operand is compared as a plain value, so that relations such as
        // "<" can apply to it.
        if (!wild)
            return std::nullopt;
        return pattern;
    }

    bool IsExpression(Region r) const
    {
        // Everything else is a literal in the field's own format, so "5+3" is not calculated but
        // "(5+3)" is. A text that really begins with one of these characters needs quotes or an
        // escape.
        char c = text_[r.begin];
        return c == '(' || c == '@' || c == '[' || IsTokenAt(text_, r.begin);
    }

    // The region must be trimmed and not empty, since its first character decides how it is read;
    // the callers see to that.
    Operand ReadOperand(Region r)
    {
        Operand operand;
        if (IsExpression(r)) {
            operand.value = ExpressionOperand(r);
            return operand;
        }
        bool quoted = text_[r.begin] == '"';
        std::string plain = PlainText(r);
        if (IsTextKind(kind_)) {
            // Quotes switch the wildcards off. PlainText has run before this in either case, so
            // stray quotes and dangling escapes have already faulted.
            std::optional<std::vector<uint16_t>> pattern = quoted ? std::nullopt : Pattern(r);
            if (pattern) {
                operand.isPattern = true;
                operand.pattern = *pattern;
            } else {
                operand.value = Single(plain);
            }
            return operand;
        }
        // strnlen stays within the array even when the symbol fills it without a terminator.
        std::string_view currency(format_.currency, strnlen(format_.currency, sizeof format_.currency));
        NumberStyle style = StyleOf(format_);
        // Turns a parser's "not readable" into a fault at the operand's start.
        auto need = [&](auto parsed) {
            if (!parsed)
                FaultAt(r.begin);
            return *parsed;
        };
        switch (kind_) {
        case ValueKind::kNumber:
            operand.value = Single(need(ParseNumber(plain, style, currency)));
            break;
        case ValueKind::kMoney:
            operand.value = Single(need(ParseMoney(plain, style, currency)));
            break;
        case ValueKind::kTime:
            operand.value = Single(need(ParseTime(plain)));
            break;
        case ValueKind::kYesNo:
            operand.value = Single(int64_t(need(ParseYesNo(plain))));
            break;
        default: {
            // A date operand may cover several days, such as a whole month, so low and high differ
            // and single is false; a full date gives both ends the same day. Pictures do not reach
            // this branch, as ReadCondition refuses them.
            DatePeriod period = need(ParseDatePeriod(plain, OrderOf(EffectiveDateFormat(format_))));
            operand.everyYearMonth = period.everyYearMonth;
            operand.value.low = SqlParameter(period.first);
            operand.value.high = SqlParameter(period.last);
            operand.value.single = period.first == period.last;
        }
        }
        return operand;
    }

    static Interval Single(SqlValue value)
    {
        Interval interval;
        interval.low = SqlParameter(value);
        interval.high = interval.low;
        return interval;
    }

    // An expression's value in the unit the tested field keeps.
    Interval ExpressionOperand(Region r)
    {
        ExprValue value = ExprReader(session_, text_, r).Read();
        // Brings the expression's unit to the field's: money read for a number field is divided by
        // kMoneyScale, a number for a money field is multiplied by it, and a number for a time
        // field counts as minutes. Yes/no fields take no expression and leave it at 0.
        double scale = 0;  // 0: the types do not go together
        switch (kind_) {
        case ValueKind::kNumber:
            scale = value.type == ExprType::kNumber ? 1 : value.type == ExprType::kMoney ? 1.0 / kMoneyScale : 0;
            break;
        case ValueKind::kMoney:
            scale = value.type == ExprType::kMoney ? 1 : value.type == ExprType::kNumber ? double(kMoneyScale) : 0;
            break;
        case ValueKind::kDate:
            scale = value.type == ExprType::kDate || value.type == ExprType::kNumber ? 1 : 0;
            break;
        case ValueKind::kTime:
            scale = value.type == ExprType::kTime ? 1 : value.type == ExprType::kNumber ? 60 : 0;
            break;
        case ValueKind::kText:
        case ValueKind::kKeyword:
            scale = value.type == ExprType::kText ? 1 : 0;
            break;
        default:
            break;
        }
        if (scale == 0)
            FaultAt(r.begin);
        if (value.constant) {
            if (value.type == ExprType::kText)
                return Single(value.text);
            double scaled = value.number * scale;
            if (kind_ == ValueKind::kNumber)
                return Single(scaled);
            // Money, dates and times are kept as whole units, so a fraction left by a division is
            // rounded to the nearest one, halves away from zero.
            return Single(static_cast<int64_t>(std::llround(scaled)));
        }
        Sql sql;
        // The bare column keeps an empty field NULL, where the coalesce in value.sql would turn it
        // into 0 or "".
        if (value.bareField && scale == 1) {
            sql = SqlWords(ColumnOf(value.fields.front()));
        } else {
            // Empty when every field it names is empty.
            sql += "CASE WHEN ";
            // For two fields A and B the result is NULL only if both are NULL; if one is, it
            // counts as 0 or "". The list is never empty here, because only a field makes a value
            // non-constant.
            for (size_t i = 0; i < value.fields.size(); ++i)
                sql += (i ? " AND " : "") + ColumnOf(value.fields[i]) + " IS NULL";
            sql += " THEN NULL ELSE ";
            sql += Parenthesised(value.sql);
            // The one scale below 1 is written as a division by kMoneyScale, since to_string would
            // round the fraction to six decimals. The ".0" keeps that division real.
            if (scale != 1)
                sql += scale < 1 ? " / " + std::to_string(kMoneyScale) + ".0" : " * " + std::to_string(int64_t(scale));
            sql += " END";
        }
        Interval interval;
        interval.low = Parenthesised(sql);
        interval.high = interval.low;
        return interval;
    }

    Session& session_;
    ValueKind kind_;
    std::string_view text_;
    Scanner scan_;
    const FormatBlock& format_;
    const Collation& order_;
};

}  // namespace

bool HiddenFrom(Session& session, FieldId fid)
{
    uint8_t hidden = 0;
    return EngIsFieldHidden(session.Number(), fid, hidden) == 0 && hidden;
}

ParsedEntry ReadEntry(Session& session, const Field& field, std::string_view text)
{
    // The reader lives for this call only. An EntryFault passes through to the caller, with its
    // place counted from the start of text.
    return EntryReader(session, field, text).Read();
}

}  // namespace eng
