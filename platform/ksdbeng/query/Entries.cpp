// Reading retrieve entries.
//
// Reading happens in three steps. The scanner marks the characters that
// stand at the top level (outside quotes, brackets and parentheses, not
// escaped, not inside a field token) and finds unbalanced ones. The entry
// is then split at top-level ";" and "&", and each condition is read into a
// typed test: its operands are parsed by the field's type into SQL values,
// or read as expressions. A fault anywhere is thrown with its place and the
// whole-spec code it stands for, and caught where the entry was asked for.
#include "platform/ksdbeng/query/Entries.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/formula/FormulaSql.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"
#include "platform/ksdbeng/values/Values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>

namespace eng {

namespace {

// Largest count a MAX or MIN entry may ask for: 32767 is accepted and 32768 is a fault.
constexpr int64_t kMaxTop = 32767;
constexpr char kBlank = ' ';

// The place is a zero-based offset into the entry text. Because this never returns, callers can
// use it as a guard and go on as if the check had passed, without a return value on the failing
// path.
[[noreturn]] void FaultAt(size_t at, uint16_t code = speccode::kUnreadable)
{
    throw EntryFault{at, code};
}

// A half-open range of offsets into the entry, end excluded. Offsets are passed about instead of
// substrings so that the scanner's marks still apply and faults name places in the whole entry.
struct Region {
    size_t begin = 0;
    size_t end = 0;
    bool Empty() const { return begin >= end; }
};

// The characters the resource library gives the escape and the end of a
// bracketed name.
struct Marks {
    char escape = '\\';
    char close = ']';

    // The resources are read once, on the first call, and the result serves the whole process. A
    // resource string that is not exactly one character long leaves the default mark in place.
    static const Marks& Current()
    {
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
    // A token cut short by the end of the text does not count. The bytes are compared unsigned
    // because char may be signed.
    return i + kTokenSize <= text.size() && static_cast<uint8_t>(text[i]) == kTokenLead &&
           static_cast<uint8_t>(text[i + 1]) == kTokenMark;
}

// Which characters stand at the top level.
class Scanner {
public:
    // One pass sets a mark for each plain character outside parentheses. Quotes, brackets,
    // parentheses, escapes, tokens and what they cover stay unmarked: in "a;(b;c)" only the "a"
    // and the first ";" are marked. Unbalanced text throws from here, so an EntryReader for it is
    // never built.
    explicit Scanner(std::string_view text) : text_(text), plain_(text.size(), 0)
    {
        const Marks& marks = Marks::Current();
        size_t depth = 0, quoteAt = 0;
        bool quoted = false, bracketed = false;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (quoted) {
                // A doubled quote closes and at once reopens the quoted text, which leaves the
                // marks right without a special case. The escape has no meaning in here.
                quoted = c != '"';
            } else if (bracketed) {
                // A doubled closing mark belongs to the name, so both are passed over and the name
                // goes on.
                if (c == marks.close && i + 1 < text.size() && text[i + 1] == marks.close)
                    ++i;
                else
                    bracketed = c != marks.close;
            } else if (IsTokenAt(text, i)) {
                // The whole token is skipped, since its later bytes could equal a quote, a
                // parenthesis or a separator.
                i += kTokenSize - 1;
            } else if (c == marks.escape) {
                // The escaped character is skipped unseen, so an escaped quote or parenthesis
                // opens nothing.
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
                plain_[i] = depth == 0;
            }
        }
        // An open quote is reported where it began; an open bracket or parenthesis is reported at
        // the end of the text.
        if (quoted)
            FaultAt(quoteAt);
        if (bracketed || depth)
            FaultAt(text.size());
    }

    // An offset past the end is simply not plain, which lets PlainDots ask about the character
    // after the last one.
    bool Plain(size_t i) const { return i < plain_.size() && plain_[i]; }
    bool PlainDots(size_t i) const { return Plain(i) && Plain(i + 1) && text_[i] == '.' && text_[i + 1] == '.'; }

    // Regions come back untrimmed, and empty ones are kept so the caller can fault them. "a;"
    // gives {0,1} and {2,2}; a region without a separator comes back whole.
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
        // Both dots must lie inside the region. In "1...5" the match is at offset 1, so the third
        // dot is left to the upper bound.
        for (size_t i = region.begin; i + 1 < region.end; ++i)
            if (PlainDots(i))
                return i;
        return std::string_view::npos;
    }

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

// What an operand stands for.
struct Operand {
    // An operand takes one of two forms: a pattern, with value left unset, or a value. A date that
    // names a month of every year also sets everyYearMonth, which callers must test before they
    // use value.
    Interval value;
    int everyYearMonth = 0;
    bool isPattern = false;
    std::vector<uint16_t> pattern;
};

// Reads one entry for one field. It borrows the session, the text and the language's format and
// order, so it must not outlive them; ReadEntry uses it as a temporary.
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
        // A blank entry is no fault: it returns with no alternatives and a test count of 0.
        if (whole.Empty())
            return entry;
        std::vector<Region> alternatives = scan_.Split(whole, ';');
        // MAX and MIN are accepted only as the whole entry, so this is worked out before any
        // condition is read.
        bool alone = alternatives.size() == 1 && scan_.Split(alternatives[0], '&').size() == 1;
        for (Region alternative : alternatives) {
            std::vector<Test> tests;
            for (Region condition : scan_.Split(alternative, '&')) {
                Region trimmed = scan_.Trim(condition);
                // A missing condition is a fault at the place where it should have ended: in
                // "5;;7" that is offset 2, the second ";".
                if (trimmed.Empty())
                    FaultAt(condition.end);
                if (std::optional<TopN> top = ReadTop(trimmed)) {
                    if (!alone || kind_ == ValueKind::kKeyword || kind_ == ValueKind::kPicture)
                        FaultAt(trimmed.begin);
                    // A MAX or MIN entry counts as one test but leaves alternatives empty, so
                    // users of the result must look at top as well.
                    entry.top = top;
                    entry.tests = 1;
                    return entry;
                }
                // The count runs over the whole entry: "1..5&/3;9" gives two alternatives, with
                // two tests and one, and a count of 3.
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
        // The caller must keep at no greater than end, as the unsigned subtraction would wrap
        // otherwise.
        return end - at >= words.size() && text_.substr(at, words.size()) == words;
    }

    size_t SkipBlanks(size_t at, size_t end) const
    {
        while (at < end && text_[at] == kBlank)
            ++at;
        return at;
    }

    // Returns nothing when the condition is not a MAX or MIN at all, and faults once the word is
    // recognised but its count is bad. The word must be followed by the end, a blank or a digit,
    // so "max5" is a top entry and "maximum" is ordinary text. A quoted "max" starts with the
    // quote and so stays a literal.
    std::optional<TopN> ReadTop(Region r) const
    {
        if (r.end - r.begin < 3)
            return std::nullopt;
        std::string word;
        for (size_t i = r.begin; i < r.begin + 3; ++i)
            word.push_back(FoldAZ(text_[i]));
        size_t after = r.begin + 3;
        bool ends = after == r.end || text_[after] == kBlank || IsDigit(text_[after]);
        if ((word != "MAX" && word != "MIN") || !ends)
            return std::nullopt;
        TopN top;
        top.highest = word == "MAX";
        size_t at = SkipBlanks(after, r.end);
        // Without a number the count keeps TopN's default.
        if (at == r.end)
            return top;
        int64_t count = 0;
        // The number must fill the rest of the region: "MAX 10x" faults at the "x", while "MAX 0"
        // faults at the number.
        auto [end, error] = std::from_chars(text_.data() + at, text_.data() + r.end, count);
        if (error != std::errc() || count < 1 || count > kMaxTop)
            FaultAt(at);
        if (end != text_.data() + r.end)
            FaultAt(static_cast<size_t>(end - text_.data()));
        top.count = count;
        return top;
    }

    // Reads one trimmed, non-empty condition in a fixed order: negation, relation, the empty test,
    // the sound test, then a range, pattern or comparison as the kind of field allows.
    Test ReadCondition(Region r)
    {
        Test test;
        size_t at = r.begin;
        if (text_[at] == '/') {
            test.negated = true;
            at = SkipBlanks(at + 1, r.end);
            if (at < r.end && text_[at] == '/')
                FaultAt(at);
        }
        size_t opAt = at;
        std::optional<Relation> relation;
        bool unequal = false;
        // Longer signs come before their first characters; otherwise "<=5" would match "<" and
        // leave "=5" as the operand.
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
        // "<>" is kept as a negated equality, so "/<>5" negates twice and tests for equal to 5.
        if (unequal)
            test.negated = !test.negated;
        at = SkipBlanks(at, r.end);
        Region rest{at, r.end};
        bool equalSign = relation == Relation::kEqual && !unequal;
        // Only a lone "=", with or without "/" before it, passes without an operand. It comes
        // before the picture check because it is the one condition a picture field accepts.
        if (equalSign && rest.Empty())
            return test;  // "=": empty
        if (kind_ == ValueKind::kPicture)
            FaultAt(r.begin);
        if (at < r.end && text_[at] == '~') {
            // The sound test takes no relation. The fault points at the relation if there is one,
            // else at the "~" that a field of this kind cannot use.
            if (relation || !IsTextKind(kind_))
                FaultAt(relation ? opAt : at);
            return ReadSounds(test, {at + 1, r.end});
        }
        if (rest.Empty())
            FaultAt(r.end);
        size_t dots = scan_.Dots(rest);
        // Text fields branch off first because ".." there may be a wildcard instead of a range.
        if (IsTextKind(kind_))
            return ReadTextTest(test, relation, opAt, rest, dots);
        if (dots != std::string_view::npos) {
            if (kind_ == ValueKind::kYesNo)
                FaultAt(dots);
            // A sign before a range qualifies its lower bound, so only ">" and ">=" make sense:
            // ">5..10" is read and "<5..10" faults at the sign.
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
        // Text that yields no sound code is a fault, so a kSounds test never holds an empty code.
        if (code.empty())
            FaultAt(r.begin);
        test.kind = Test::Kind::kSounds;
        test.sound = code;
        return test;
    }

    Test ReadTextTest(Test test, std::optional<Relation> relation, size_t opAt, Region rest, size_t dots)
    {
        // For text, ".." means a range only if a bound carries a sign: ">=A..C" and "A..<C" are
        // ranges, while "A..C" is a pattern. "<>" after the dots does not count as such a sign.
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
            // A pattern can be matched but not ordered, so "=a.." is accepted and ">a.." faults at
            // the sign.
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
            // A month of every year is no single stretch of time, so only equality, negated or
            // not, can be tested against it.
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

    // Reads both bounds around the dots. ">5..<10" excludes both ends; without signs both are
    // included. A bound left out keeps Test's defaults for its side and value.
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
        // A second ".." is a fault at its own place, offset 4 in "1..2..3".
        if (size_t again = scan_.Dots(high); again != std::string_view::npos)
            FaultAt(again);
        bool openAllowed = !IsTextKind(kind_);
        // Fields other than text may leave one side open, as in "..5" or "5..", but not both. A
        // sign needs its operand, so ">..5" and "5..<" are faults.
        if (low.Empty() && (relation || !openAllowed || high.Empty()))
            FaultAt(low.Empty() && high.Empty() && !relation ? rest.end : dots);
        if (high.Empty() && (highOperator || !openAllowed))
            FaultAt(rest.end);
        test.kind = Test::Kind::kRange;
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
        // A bound needs a value that can be ordered, so wildcards and months of every year are
        // refused. In a text range "A?..<C" faults at the "A".
        if (operand.everyYearMonth || operand.isPattern)
            FaultAt(r.begin);
        return operand.value;
    }

    // The text of a literal or quoted operand, escapes taken out.
    std::string PlainText(Region r) const
    {
        // Reads the first character unchecked, so the region must not be empty.
        if (text_[r.begin] == '"')
            return QuotedText(r);
        std::string plain;
        for (size_t i = r.begin; i < r.end; ++i) {
            if (text_[i] == Marks::Current().escape) {
                // The escape is dropped and the next character kept whatever it is, even a quote.
                // An escape with nothing after it is a fault, as is a bare quote inside a literal.
                if (++i >= r.end)
                    FaultAt(r.end);
            } else if (text_[i] == '"') {
                FaultAt(i);
            }
            plain.push_back(text_[i]);
        }
        return plain;
    }

    // A doubled quote stands for one quote and the escape is an ordinary character. The closing
    // quote must end the operand, so "a"b faults at offset 3, the "b".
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
        if (i + 1 != r.end)
            FaultAt(i + 1);
        return plain;
    }

    // A literal's weights with wildcards; none when it holds no wildcard.
    std::optional<std::vector<uint16_t>> Pattern(Region r) const
    {
        std::vector<uint16_t> pattern;
        bool wild = false;
        // Characters become collation weights, so a pattern follows the database's order. "a..b?"
        // gives the weight of a, kAnyRun, the weight of b and kAnyOne. Only plain dots and
        // question marks are wildcards; escaped ones are pushed by weight like other characters.
        for (size_t i = r.begin; i < r.end; ++i) {
            if (text_[i] == Marks::Current().escape && i + 1 < r.end) {
                pattern.push_back(order_.Weight(static_cast<uint8_t>(text_[++i])));
            } else if (scan_.PlainDots(i)) {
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
        if (!wild)
            return std::nullopt;
        return pattern;
    }

    // The first character decides, so a literal that begins with a parenthesis must be quoted or
    // escaped. The region must not be empty.
    bool IsExpression(Region r) const
    {
        char c = text_[r.begin];
        return c == '(' || c == '@' || c == '[' || IsTokenAt(text_, r.begin);
    }

    Operand ReadOperand(Region r)
    {
        Operand operand;
        // Expressions are taken out before PlainText, which would fault on a quote inside them.
        if (IsExpression(r)) {
            operand.value = ExpressionOperand(r);
            return operand;
        }
        bool quoted = text_[r.begin] == '"';
        std::string plain = PlainText(r);
        if (IsTextKind(kind_)) {
            // Quoted text is never a pattern, so its dots and question marks stand for themselves.
            // For the rest, PlainText has by now refused a trailing escape.
            std::optional<std::vector<uint16_t>> pattern = quoted ? std::nullopt : Pattern(r);
            if (pattern) {
                operand.isPattern = true;
                operand.pattern = *pattern;
            } else {
                operand.value = Single(plain);
            }
            return operand;
        }
        std::string_view currency(format_.currency, strnlen(format_.currency, sizeof format_.currency));
        NumberStyle style = StyleOf(format_);
        // A parse that yields nothing becomes a fault at the start of the operand, so the value is
        // read only when there is one.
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
        // Dates end up here: text kinds have returned above and ReadCondition has refused
        // pictures. A date may cover a period, so low and high hold its first and last day, and
        // single tells whether they are the same.
        default: {
            DatePeriod period = need(ParseDatePeriod(plain, OrderOf(EffectiveDateFormat(format_))));
            operand.everyYearMonth = period.everyYearMonth;
            operand.value.low = SqlParameter(period.first);
            operand.value.high = SqlParameter(period.last);
            operand.value.single = period.first == period.last;
        }
        }
        return operand;
    }

    // Both ends hold the same parameter, so comparisons and ranges can treat a point like a
    // period.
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
        EntryOperand operand;
        try {
            // The whole text goes in with the operand's offsets, so the place in a FormulaFault is
            // used as it stands. It is turned into an EntryFault so that callers have one type to
            // catch.
            operand = EntryExpression(session_, text_, r.begin, r.end, kind_);
        } catch (const FormulaFault& fault) {
            FaultAt(fault.at, fault.code);
        }
        if (operand.constant)
            return Single(operand.value);
        Interval interval;
        // The SQL is parenthesised so that operators placed around it later cannot regroup its
        // parts.
        interval.low = Parenthesised(operand.sql);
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

// Gives callers the same mark the scanner and PlainText use, so text they escape with it is read
// back as meant.
char EngEntryEscape()
{
    return Marks::Current().escape;
}

// Throws EntryFault for an entry that cannot be read, so the caller must catch it; no partly read
// entry is returned.
ParsedEntry ReadEntry(Session& session, const Field& field, std::string_view text)
{
    return EntryReader(session, field, text).Read();
}

}  // namespace eng
