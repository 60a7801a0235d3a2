// Reading plain-English requests: the everyday verbs of changing a value
// (bump, hike, knock off, drop, put, make, update) and the amount a change
// by an amount is by, wherever the request says it.
//
// An everyday verb is read as a change only where the rest of the request
// makes it one: a field to change and, for raising and lowering, an amount
// (DROP with no amount may be a delete; MAKE with no field makes a record).
#include "platform/ksdbeng/language/ParserState.h"
#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/store/Sql.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>

namespace eng {

namespace parse {

namespace {

// Everyday verbs of raising and lowering a value by an amount, and of
// setting it; the vocabulary's verb each stands for.
struct EverydayVerb {
    const char* typed;
    uint16_t verb;
    bool needsOff = false;  // KNOCK $5 OFF, TAKE 10% OFF
};
constexpr EverydayVerb kEverydayVerbs[] = {
    {"BUMP", word::kRaise},          {"HIKE", word::kRaise},  {"UP", word::kRaise},    {"DROP", word::kCut},
    {"SLASH", word::kCut},           {"TRIM", word::kCut},    {"KNOCK", word::kCut, true},
    {"TAKE", word::kCut, true},      {"SHAVE", word::kCut, true}, {"PUT", word::kSet},  {"PUSH", word::kSet}, {"UPDATE", word::kSet},
    {"MAKE", word::kSet},
};

bool IsParticle(const Unit& unit)
{
    return !unit.used && unit.kind == UnitKind::kWord &&
           (unit.upper == "UP" || unit.upper == "DOWN" || unit.upper == "OFF");
}

// At most this many records are offered when one is meant and several fit.
constexpr size_t kMostRecordsOffered = 8;

// A stored number as typed: 1001 of 1001.0.
std::string TypedNumber(std::string stored)
{
    if (stored.find('.') == std::string::npos)
        return stored;
    while (stored.back() == '0')
        stored.pop_back();
    if (stored.back() == '.')
        stored.pop_back();
    return stored;
}

}  // namespace

std::optional<Reader::ChangeAmount> Reader::AmountOfChange(size_t from, bool byOnly) const
{
    // "by 5", "by 10 percent" anywhere; else the one amount in money or a
    // percentage that no comparison takes ("$10" of "raise rent $10 on the
    // units over $150").
    for (size_t k = from; k + 1 < units_.size(); ++k) {
        if (!Is(k, word::kBy))
            continue;
        if (IsKind(k + 1, UnitKind::kNumber)) {
            const Token& amount = units_[k + 1].token;
            bool word = !amount.percent && IsAny(k + 2, {word::kPercent, word::kPercentSign});
            return ChangeAmount{k, size_t(2 + word), amount.number, amount.percent || word};
        }
        // "by ten dollars", "by five percent".
        size_t n = 0;
        if (std::optional<int64_t> value = NumberWords(k + 1, n); value && *value > 0) {
            bool word = IsAny(k + 1 + n, {word::kPercent, word::kPercentSign});
            Decimal amount;
            amount.digits = std::to_string(*value);
            return ChangeAmount{k, 1 + n + word, amount, word};
        }
    }
    if (byOnly)
        return std::nullopt;
    std::optional<ChangeAmount> found;
    for (size_t k = from; k < units_.size(); ++k) {
        if (!IsKind(k, UnitKind::kNumber))
            continue;
        const Token& amount = units_[k].token;
        bool word = !amount.percent && IsAny(k + 1, {word::kPercent, word::kPercentSign});
        // "5 dollars": a noun for money after the number.
        bool money = !amount.percent && !word && !MoneyNoun(k + 1).empty();
        if (!amount.currency && !amount.percent && !word && !money)
            continue;
        bool compared = k > 0 && (ClassAt(k - 1) == WordClass::kRelation || ClassAt(k - 1) == WordClass::kTemporal ||
                                  IsAny(k - 1, {word::kThan, word::kBetween, word::kAnd, word::kTo, word::kFor,
                                                word::kAt, word::kOr, word::kExactly}));
        if (compared)
            continue;
        if (found)
            return std::nullopt;
        found = ChangeAmount{k, size_t(1 + word + money), amount.number, amount.percent || word};
    }
    return found;
}

bool Reader::IsEveryones(size_t i) const
{
    // "raise everyone's rent": every record's.
    return Free(i) && (units_[i].upper == "EVERYONE'S" || units_[i].upper == "EVERYBODY'S");
}

void Reader::UseParticles(size_t at)
{
    // "bump the rent up $10", "knock $5 off the fee": the particle of the
    // verb, beside the verb, the field or the amount.
    while (Has(at) && IsParticle(units_[at]))
        Use(at++, 1);
}

bool Reader::IsAmountWord(size_t j) const
{
    static constexpr const char* kAmountWords[] = {"AMOUNT", "SUM", "FIGURE"};
    if (!IsUnknownWord(j))
        return false;
    std::string singular = Singular(units_[j].upper);
    return std::any_of(std::begin(kAmountWords), std::end(kAmountWords), [&](const char* w) { return singular == w; }) ||
           !MoneyNoun(j).empty();
}

const Field* Reader::AmountField(size_t j)
{
    // "change Greta's amount to 55": a word for an amount of money names
    // the money fields, the one there is or the one the user picks.
    std::vector<const Field*> money = IsAmountWord(j) ? FieldsOf({ValueKind::kMoney}, true) : std::vector<const Field*>();
    if (money.empty())
        return nullptr;
    Use(j, 1);
    guessed_ = true;
    return money.size() == 1 ? money.front() : AskField(Say(QueryText::kWhichFieldChange), money);
}

std::optional<Operand> Reader::ValueAfterField(const Field& field, size_t j)
{
    // "make Dale's rent 150": a value straight after the field set, with
    // no TO before it.
    if (!IsKind(j, UnitKind::kNumber) && !IsKind(j, UnitKind::kDate) && !IsKind(j, UnitKind::kTime))
        return std::nullopt;
    return OperandFor(field, j);
}

void Reader::EverydayChangeVerb(size_t k)
{
    if (!Free(k) || units_[k].tokens != 1 || units_[k].token.inflected || NamesOwnField(k))
        return;
    const EverydayVerb* everyday = nullptr;
    for (const EverydayVerb& v : kEverydayVerbs)
        if (units_[k].upper == v.typed)
            everyday = &v;
    if (!everyday)
        return;
    size_t field = kNone, to = kNone;
    bool off = false, down = false;
    for (size_t j = k + 1; j < units_.size(); ++j) {
        if (field == kNone && FieldAt(j))
            field = j;
        if (to == kNone && IsAny(j, {word::kTo, word::kEqualSign}))
            to = j;
        off = off || (Free(j) && units_[j].upper == "OFF");
        down = down || (Free(j) && units_[j].upper == "DOWN");
    }
    if (field == kNone || (everyday->needsOff && !off))
        return;
    uint16_t verb = everyday->verb;
    if (verb == word::kSet) {
        // "put the rent on the piano unit to 150", "make Dale's rent 150":
        // a field and, after TO or right after the field, its new value.
        auto value = [&](size_t j) {
            return IsKind(j, UnitKind::kNumber) || IsKind(j, UnitKind::kDate) || IsKind(j, UnitKind::kTime);
        };
        // "put B15's rent at 140": AT and the value says where it is put.
        size_t at = field + 1;
        while (Has(at) && !Is(at, word::kAt))
            ++at;
        if (to == kNone && units_[k].upper == "PUT" && value(at + 1)) {
            units_[at].word = word::kTo;
            units_[at].wordClass = ClassOf(word::kTo);
            to = at;
        }
        if (to == kNone && !(Is(k, word::kMake) && value(field + 1)))
            return;
    } else {
        // "bump Max's fee to 70": TO gives the new value, as after RAISE.
        if (to == kNone && !AmountOfChange(k + 1, false))
            return;
        if (down)
            verb = word::kCut;
    }
    // A verb read through one of its meanings as a field ("bump") is the verb.
    Unit& unit = units_[k];
    unit.kind = UnitKind::kWord;
    unit.field = nullptr;
    unit.plural = unit.verb = false;
    unit.word = verb;
    unit.wordClass = ClassOf(verb);
}

bool Reader::NamesOwnField(size_t k) const
{
    // "make" beside a field called Make: the word is that field's own.
    const Field* field = units_[k].kind == UnitKind::kField ? units_[k].field : nullptr;
    size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
    return field && f < names_.size() &&
           std::any_of(names_[f].begin(), names_[f].end(),
                       [&](const std::string& w) { return SameNameWord(w, units_[k].upper); });
}

void Reader::OldValue(const Field& field, size_t from, size_t to)
{
    // "from 120 to 135": the value the records hold now, which they must
    // hold to be changed.
    for (size_t k = from; k < to; ++k) {
        if (!Is(k, word::kFrom))
            continue;
        std::optional<Operand> old = OperandFor(field, k + 1);
        // Not "from Acme to East" where Acme is a customer, not a region.
        ValueKind kind = KindOf(field);
        bool text = kind == ValueKind::kText || kind == ValueKind::kKeyword;
        std::vector<const Field*> holding = old && text ? Holding(TextOf(k + 1, old->units)) : std::vector<const Field*>();
        bool fieldsOwn = !text || (holding.size() == 1 && holding.front() == &field);
        if (old && k + 1 + old->units == to && fieldsOwn) {
            AddTerm(field, {old->entry, Say(QueryText::kIsEqual, old->phrase)}, false, true);
            Use(k, 1 + old->units);
        }
        return;
    }
}

void Reader::ValueQualifiesNoun()
{
    // "the rent on the piano unit": after THE and a value some field holds,
    // a word that only qualifies field names (Unit of Unit No and Unit
    // Size) and heads none is the records' noun, the value the condition;
    // a guess, confirmed with the change.
    for (size_t k = 1; k + 1 < units_.size(); ++k) {
        if (!Is(k - 1, word::kThe) || recordsNamed_)
            continue;
        size_t held = HeldRun(k);
        size_t noun = k + held;
        if (!held || !IsUnknownWord(noun) || Singular(units_[noun].upper) != units_[noun].upper)
            continue;
        bool qualifier = false;
        if (!NamedBy(noun, &qualifier, true).empty() || !qualifier)
            continue;
        units_[noun].noun = true;
        recordsNamed_ = true;
        guessed_ = true;
        Use(noun, 1);
        return;
    }
}

bool Reader::OneRecordNamed() const
{
    // "the kayak locker", "Omar's cannondale job": THE or a possessive
    // before the records' own noun in the singular, with no word for
    // every record.
    bool every = std::any_of(units_.begin(), units_.end(), [](const Unit& unit) {
        return unit.word == word::kAll || unit.word == word::kEvery || unit.word == word::kEach;
    });
    for (size_t i = 1; i < units_.size() && !every; ++i) {
        if (!units_[i].noun || Singular(units_[i].upper) != units_[i].upper)
            continue;
        for (size_t k = i; k-- > 0 && i - k <= kLongestValue + 1;)
            if (units_[k].word == word::kThe || units_[k].word == word::kThis || units_[k].word == word::kThat ||
                units_[k].upper.ends_with("'S"))
                return true;
    }
    return false;
}

const Field* Reader::TellsApart() const
{
    const Field* found = nullptr;
    for (size_t f = 0; f < visible_.size(); ++f)
        if (!names_[f].empty() && IsIdentifier(names_[f][HeadIndex(names_[f])])) {
            if (found)
                return FirstField();
            found = visible_[f];
        }
    return found ? found : FirstField();
}

void Reader::OneRecordMeant()
{
    // A change or delete of the one record named ("put the fee on the kayak
    // locker to 130") where its conditions hold for several: which one is
    // asked, never all of them changed.
    if (terms_.empty() || allRecords_ || anaphora_ || thisRecord_ || !OneRecordNamed())
        return;
    ReadRetrieve records = BuildRetrieve();
    Sql condition;
    try {
        condition = CompileRetrieve(session_, EntriesOf(records), records.options);
    } catch (const Failure&) {
        return;
    }
    const Field& apart = *TellsApart();
    Sql probe = SqlWords("SELECT " + ColumnOf(apart.id) + " FROM records WHERE ");
    probe += Parenthesised(condition);
    probe += " ORDER BY id LIMIT " + std::to_string(kMostRecordsOffered);
    sql::Statement& statement = session_.Db().Sql().Cached(probe.text);
    BindParameters(statement, probe.parameters);
    std::vector<std::string> values;
    while (statement.Step()) {
        std::string value(AsText(statement.Blob(0)));
        values.push_back(IsNumericField(apart) ? TypedNumber(value) : value);
    }
    statement.Reset();
    if (values.size() < 2)
        return;
    QueryQuestion q;
    q.question = Say(QueryText::kWhichRecords);
    for (const std::string& value : values)
        q.choices.push_back({value, apart.name, value});
    const std::string& chosen = values[Choose(q)];
    AddTerm(apart, {EntryText(chosen), Say(QueryText::kIsEqual, chosen)}, false, true);
}

}  // namespace parse

}  // namespace eng
