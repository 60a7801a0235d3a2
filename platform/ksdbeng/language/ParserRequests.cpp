// Reading plain-English requests: the frames of deletes, changes, adds,
// record actions and saved items, and the request and wording a reading
// completes with.
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/language/ParserState.h"
#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/store/Sql.h"
#include "platform/ksdbeng/values/Formats.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>

namespace eng {

namespace parse {

// ---- Delete, change, add ------------------------------------------------------------

void Reader::ReadDelete()
{
    // Use marks units as read, so the later pass of Clauses over the whole request skips them. The
    // verb is claimed first; otherwise it would still be a free word when the records are read.
    Use(verb_, 1);
    if (Is(verb_ - 1, word::kGet))
        Use(verb_ - 1, 1);
    // The verb of "get rid of" is found on RID, so the GET before it and the OF after it are
    // claimed as well. Left free, they would reach Clauses as words about the records.
    if (units_[verb_].word == word::kRid && Is(verb_ + 1, word::kOf))
        Use(verb_ + 1, 1);
    Clauses(0, units_.size());
    // RecordsPhrase and CompleteRecords take a set with no tests to mean all the records. A delete
    // that gives no condition, refers to no earlier records and says neither this record nor all
    // of them is therefore stopped here, before it can be completed as a delete of everything.
    if (!thisRecord_ && terms_.empty() && !anaphora_ && !allRecords_)
        RecordsNeeded();
    OneRecordMeant();
}

namespace {

// (100 + sign * percent) / 100, exactly: the factor a change by a percentage makes.
std::optional<std::string> PercentFactor(const Decimal& percent, int sign)
{
    // The limits keep the sums inside 64 bits: 12 digits cannot overflow stoll, and 6 places make
    // scale at most 1000000. Anything longer gives no factor, and the caller has to do without.
    if (percent.places > 6 || percent.digits.size() > 12)
        return std::nullopt;
    int64_t scale = 1;
    for (int p = 0; p < percent.places; ++p)
        scale *= 10;
    int64_t amount = std::stoll(percent.digits) * (percent.negative ? -1 : 1);
    // Worked in whole numbers so that no binary fraction creeps in. A rise of 7.5% has digits 75
    // and one place: scale is 10, the total 1000 + 75 = 1075, and two more places than the
    // percentage had make it 1.075. A cut of 7.5% gives 925, or 0.925.
    int64_t total = 100 * scale + sign * amount;
    // A cut of more than 100% would turn the sign of the value: 150% off comes to 100 - 150 = -50.
    // No factor is given for it, while a cut of exactly 100% passes with a total of 0.
    if (total < 0)
        return std::nullopt;
    Decimal factor;
    factor.digits = std::to_string(total);
    factor.places = percent.places + 2;
    std::string text = FormatDecimal(factor, -1, false, kPointStyle);
    // Zeroes are dropped only when there is a point, so those of a whole number would stay. A rise
    // of 10% goes from 1.10 to 1.1, and one of 100% from 2.00 to 2, losing its bare point as well.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// The program of a change by an amount: up or down by a number or a
// percentage, or multiplied or divided by a number; none when the amount
// does not fit the verb.
std::optional<std::string> ByAmount(const std::string& reference, uint16_t verb, const Decimal& amount, bool percent)
{
    std::string number = FormatDecimal(amount, -1, false, kPointStyle);
    if (verb == word::kMultiply || verb == word::kDivide) {
        // Multiplying or dividing by a percentage has no reading here, and division by 0 has no
        // result. The empty answer leaves the caller to look for another reading or ask, instead
        // of storing a program that cannot work.
        if (percent || (verb == word::kDivide && amount.digits == "0"))
            return std::nullopt;
        return reference + (verb == word::kMultiply ? " * " : " / ") + number;
    }
    // These four verbs add; whatever other verb gets this far subtracts. A new verb of raising has
    // to be listed here, or it would lower the value.
    bool up = verb == word::kRaise || verb == word::kIncrease || verb == word::kUp || verb == word::kAdd;
    if (!percent)
        return reference + (up ? " + " : " - ") + number;
    // A percentage becomes one multiplication by a factor, so the field is named once in the
    // program: cutting by 5% gives the reference followed by " * 0.95".
    std::optional<std::string> factor = PercentFactor(amount, up ? 1 : -1);
    if (!factor)
        return std::nullopt;
    return reference + " * " + *factor;
}

}  // namespace

// Reads one field with its new value or amount, adds one entry to changes_, and calls itself for a
// further field after AND or a comma. The flag first is true only for the field that follows the
// verb: that one may take an amount said ahead of it, and is asked for when none is found, while a
// later one that cannot be read is dropped without a question.
void Reader::Assignment(size_t& j, uint16_t verb, bool first)
{
    j = SkipArticles(j);
    while (IsAny(j, {word::kAll, word::kEvery, word::kEach, word::kTheir, word::kItsWord}) || IsEveryones(j)) {
        // THEIR and ITS point back to records already spoken of, so they are claimed and passed to
        // Refer, with true for the single ITS. ALL, EVERY and EACH are only stepped over: they
        // stay free for the Clauses pass that ReadUpdate makes afterwards.
        if (IsAny(j, {word::kTheir, word::kItsWord})) {
            bool it = Is(j, word::kItsWord);
            Use(j, 1);
            Refer(it);
        }
        j = SkipArticles(j + 1);
    }
    // MOVE names its records first and its field after TO, the reverse of the other verbs, so it
    // has a reader of its own and none of the steps below apply to it.
    if (verb == word::kMove) {
        Move(j);
        return;
    }
    // "raise rent $10 on ...", "cut by 10% the fee of ...": the amount,
    // wherever it is said, taken before the field and the records are read.
    bool byAmount = verb != word::kSet && verb != word::kSetting && verb != word::kChange && verb != word::kReset &&
                    verb != word::kResetting;
    std::optional<ChangeAmount> amount =
        byAmount && first ? AmountOfChange(verb_ + 1, verb == word::kMultiply || verb == word::kDivide) : std::nullopt;
    // Claiming the amount now keeps it from being taken for a value held by a field, or for part
    // of the records, when the words after the verb are read.
    if (amount) {
        Use(amount->at, amount->units);
        UseParticles(amount->at + amount->units);
    }
    UseParticles(j);
    // "knock off $5 from the rent": FROM after the amount leads to the field.
    while (Has(j) && (!Free(j) || (amount && Is(j, word::kFrom))))
        Use(j++, 1);
    j = SkipArticles(j);
    // "cut the junior fee by 5": a value before the field is a condition;
    // so is a name in the possessive ("set Hale's fee to 350").
    size_t held = FieldAt(j) ? 0 : HeldRunOrPossessive(j);
    // "Greta's amount": the field of the amount first, then whose it is.
    const Field* amountOf = held && !FieldAt(j + held) ? AmountField(j + held) : nullptr;
    if (held && (FieldAt(j + held) || amountOf) && ValueTerm(j, false, false))
        j = SkipArticles(j);
    else if (held && FieldAt(j + held))
        j += held;  // "Marla's deposit": the name is read with the other words of the records
    // Steps over articles and units already claimed, and stops at a field or at the first free
    // word. A field further on, behind words nobody has read yet, is therefore not reached by
    // accident.
    while ((!Free(j) || ClassAt(j) == WordClass::kArticle) && Has(j) && !FieldAt(j))
        ++j;
    // "change Dale's rent to 75": a possessive no value holds whole (a
    // first name) before the field, left to the rules of names.
    if (!FieldAt(j) && Free(j) && units_[j].kind == UnitKind::kWord && units_[j].upper.ends_with("'S") &&
        FieldAt(j + 1))
        ++j;
    const Field* field = amountOf ? amountOf : FieldAt(j);
    // ResolveFieldWord gets a chance to settle a word that is not yet known as a field, which is
    // why FieldAt is asked again just below. If that fails too, a further field ends the chain
    // here, and the first goes on to AmountField and then to a question.
    if (!field && !ResolveFieldWord(j) && !first)
        return;
    if (!amountOf && (field = FieldAt(j))) {
        // A field said in the plural makes the reading a guess, and that flag travels to the
        // outcome so that the change can be confirmed first.
        guessed_ = guessed_ || units_[j].plural;
        Use(j++, 1);
        UseParticles(j);
    } else if (!field && !(field = AmountField(j))) {
        field = AskField(Say(QueryText::kWhichFieldChange),
                         FieldsOf({ValueKind::kNumber, ValueKind::kMoney, ValueKind::kDate, ValueKind::kTime,
                                   ValueKind::kText, ValueKind::kKeyword, ValueKind::kYesNo},
                                  true));
    }
    // Checked before a value is read or asked for, so nobody is questioned about a field that the
    // session may not change or that holds a long value.
    if (!MayChange(session_, field->id) || field->IsLongValue())
        Refuse(QueryText::kRefuseNotChangeable, field->name);
    if (IsAny(j, {word::kField, word::kColumn}))
        Use(j++, 1);
    bool setting = !byAmount;
    ValueKind kind = KindOf(*field);
    // Amounts work only on numbers, money, dates and times. Raising a text or yes/no field is
    // refused by naming the verb, since it is the verb that does not fit the field.
    if (!setting && kind != ValueKind::kNumber && kind != ValueKind::kMoney && kind != ValueKind::kDate &&
        kind != ValueKind::kTime)
        Refuse(QueryText::kCannotUseWord, units_[verb_].text);
    // Finds the first word that leads to the value. BY counts only for verbs of amount, and a verb
    // of amount followed by TO sets the value outright: "raise the rent to 500" stores 500 and
    // adds nothing.
    size_t cue = kNone;
    for (size_t k = j; k < units_.size() && cue == kNone; ++k)
        if (IsAny(k, {word::kTo, word::kEqualSign}) || (!setting && Is(k, word::kBy)))
            cue = k;
    if (cue != kNone && Is(cue, word::kTo))
        OldValue(*field, j, cue);
    // "raise the rent $10", "cut the fee 5%": the amount right after the
    // field is what it changes by.
    bool amountNext = !setting && IsKind(j, UnitKind::kNumber) && (cue == kNone || !Is(cue, word::kBy));
    // The four parts are the field, the value to store, the program that works it out and the
    // words shown. A change by an amount fills only the last two. The empty value is how Complete
    // knows later that the change cannot be made on this record alone.
    Change change{field, {}, {}, {}};
    std::string reference = FieldReference(*field);
    if (std::optional<std::string> program = amount ? ByAmount(reference, verb, amount->number, amount->percent)
                                                    : std::nullopt) {
        change.program = change.shown = *program;
        cue = kNone;
    } else if ((cue != kNone && Is(cue, word::kBy)) || amountNext) {
        size_t k = amountNext ? j : cue + 1;
        if (IsKind(k, UnitKind::kNumber)) {
            const Token& amount = units_[k].token;
            bool percent = amount.percent || IsAny(k + 1, {word::kPercent, word::kPercentSign});
            if (std::optional<std::string> program = ByAmount(reference, verb, amount.number, percent)) {
                change.program = change.shown = *program;
                // Claims the amount, the BY before it if there is one, and a percent word or sign
                // that stands as its own unit. "by 5 percent" takes 1 + 1 + 1 = 3 units, while a
                // bare $10 after the field takes 1.
                Use(k - !amountNext, 1 + !amountNext + (percent && !amount.percent));
            }
        }
    }
    if (change.program.empty() && !setting && (cue == kNone || Is(cue, word::kBy))) {
        // Raising or cutting without an amount: the amount is asked, never
        // taken as the new value.
        QueryQuestion q;
        q.result = queryresult::kTypeNumber;
        q.question = Say(QueryText::kChangeByHowMuch, field->name);
        // The reply may be a plain number or end in a percent sign, which is cut off before the
        // number is parsed in the user's own style. "7.5%" is thus read as 7.5 with percent set.
        std::string typed(Trimmed(Type(q)));
        bool percent = !typed.empty() && typed.back() == '%';
        if (percent)
            typed.pop_back();
        std::optional<Decimal> amount = ParseDecimal(Trimmed(typed), style_, format_.currency);
        std::optional<std::string> program = amount ? ByAmount(reference, verb, *amount, percent) : std::nullopt;
        // A reply that is no number, or does not fit the verb, such as 0 for a division or 150%
        // for a cut, is thrown back as a bad reply instead of becoming a change.
        if (!program)
            throw BadReply{};
        change.program = change.shown = *program;
        if (cue != kNone)
            Use(cue, 1);
    }
    if (change.program.empty()) {
        std::optional<Operand> operand;
        // The value is read from the unit after the cue and claimed together with it, so "to 350"
        // takes two units. Without a cue the value may stand right after the field; when neither
        // place gives one, it is asked for.
        if (cue != kNone && !Is(cue, word::kBy) && (operand = OperandFor(*field, cue + 1)))
            Use(cue, 1 + operand->units);
        else if (cue == kNone && (operand = ValueAfterField(*field, j)))
            Use(j, operand->units);
        else
            operand = AskOperand(*field);
        change.value = operand->value;
        change.program = operand->program;
        change.shown = operand->phrase;
    }
    changes_.push_back(std::move(change));
    if (first)
        ValueQualifiesNoun();
    // "... and State to Ohio": another field of the same change.
    size_t k = j;
    while (k < units_.size() && !Free(k))
        ++k;
    // AND opens another change only when a field follows it and that field has its own TO, equals
    // sign or BY. In "set City to Dayton and State to Ohio", State is followed by TO, so the AND
    // is claimed and Assignment starts again from State. Any other AND is left free for the
    // clauses about the records.
    if (IsAny(k, {word::kAnd, word::kComma}) && FieldAt(SkipArticles(k + 1))) {
        size_t after = SkipArticles(k + 1) + 1;
        if (IsAny(after, {word::kTo, word::kEqualSign}) || (!setting && Is(after, word::kBy))) {
            Use(k, 1);
            j = k + 1;
            Assignment(j, verb, false);
        }
    }
}

// Looks for the field in a fixed order: right after TO, after a held value that follows TO, right
// before TO, as the single field that holds the value, and last by asking. Only the part from TO
// onwards and a field right before it are claimed, so the words for the records remain for
// Clauses.
void Reader::Move(size_t j)
{
    // "move the tennis members to the badminton section", "move the
    // northern shops to region West": the records, then TO and the new
    // value with the field it belongs to; without a field it is asked.
    size_t to = j;
    while (Has(to) && !Is(to, word::kTo))
        ++to;
    size_t k = SkipArticles(to + 1);
    const Field* field = FieldAt(k);
    // Starts from "to region West", where the value follows its field. The branches below set it
    // back to k where the value comes first, as in "to the badminton section".
    size_t value = k + 1, held = 0;
    if (!field && (held = HeldRun(k)) && FieldAt(k + held)) {
        field = FieldAt(k + held);
        value = k;
    }
    // "move Rex's next appt to 10 am": the field named before TO.
    if (!field && to > j && FieldAt(to - 1)) {
        field = FieldAt(to - 1);
        Use(to - 1, 1);
        value = k;
    }
    // "to the Annex": the one field that holds the value.
    if (std::vector<const Field*> holding = held ? Holding(TextOf(k, held)) : std::vector<const Field*>();
        !field && holding.size() == 1) {
        field = holding.front();
        value = k;
    }
    if (!field) {
        field = AskField(Say(QueryText::kWhichFieldChange), FieldsOf({ValueKind::kText, ValueKind::kKeyword}, true));
        value = k;
    }
    if (!MayChange(session_, field->id) || field->IsLongValue())
        Refuse(QueryText::kRefuseNotChangeable, field->name);
    std::optional<Operand> operand = OperandFor(*field, value);
    if (!operand)
        operand = AskOperand(*field);
    size_t last = value + operand->units;
    // A field named after its value is claimed too. In "to the badminton section" the value ends
    // before the fourth unit, the field moves last past it, and TO, the article, the value and the
    // field are all used. Left free, the field name would be read again as part of the records.
    if (FieldAt(last) == field)
        ++last;
    guessed_ = true;
    Use(to, last - to);
    changes_.push_back({field, operand->value, operand->program, operand->phrase});
}

// Returns how many units the cue takes, with 0 for no cue, so a caller can both test for it and
// step over it.
size_t Reader::StatedCue(size_t i) const
{
    // "should be", "must now be", "needs to be", "is now", "now is", "has
    // changed to", "has gone up to": a statement of what a value is to be.
    if (!Free(i) || units_[i].kind != UnitKind::kWord)
        return 0;
    const std::string& typed = units_[i].upper;
    if (typed == "SHOULD" || typed == "MUST") {
        // Adds one when NOW stands between the verb and BE. For "must now be" that puts be two
        // units on, and the result is 3; "should be" gives 2.
        size_t be = i + 1 + Is(i + 1, word::kNow);
        return Is(be, word::kBe) ? be + 1 - i : 0;
    }
    if (typed == "NEEDS" || typed == "OUGHT")
        return Is(i + 1, word::kTo) && Is(i + 2, word::kBe) ? 3 : 0;
    if (IsAny(i, {word::kIs, word::kAre}) && Is(i + 1, word::kNow))
        return 2;
    if (Is(i, word::kNow) && IsAny(i + 1, {word::kIs, word::kAre}))
        return 2;
    if (!IsAny(i, {word::kHas, word::kHave}) || !Has(i + 1) || units_[i + 1].kind != UnitKind::kWord)
        return 0;
    static constexpr const char* kMoved[] = {"CHANGED", "MOVED", "GONE", "RISEN", "DROPPED", "FALLEN"};
    const std::string& moved = units_[i + 1].upper;
    if (!std::any_of(std::begin(kMoved), std::end(kMoved), [&](const char* m) { return moved == m; }))
        return 0;
    // UP or DOWN may stand before TO and is counted when it does: "has gone up to" is 4 units and
    // "has changed to" is 3. Without the TO there is no new value to come, and the words are no
    // cue.
    size_t to = i + 2 + (Has(i + 2) && (units_[i + 2].upper == "UP" || units_[i + 2].upper == "DOWN"));
    return Is(to, word::kTo) ? to + 1 - i : 0;
}

size_t Reader::StatedField() const
{
    // The first field named before the statement's cue, with a value after it.
    for (size_t c = 1; c + 1 < units_.size(); ++c) {
        // The first cue with something after it decides. In "Rex's weight is now 31" the cue
        // starts at unit 2 and takes 2 units, 31 follows it, and weight at unit 1 is returned. If
        // no field stands before that cue the answer is none; later cues and the date form are not
        // tried.
        size_t cue = StatedCue(c);
        if (!cue || !Has(c + cue))
            continue;
        for (size_t f = 0; f < c; ++f)
            if (FieldAt(f))
                return f;
        return kNone;
    }
    return StatedDate();
}

size_t Reader::StatedDate() const
{
    // "batch 140 got bottled today", "Rex was seen yesterday": a date
    // field's verb after GOT, WAS or WERE with the day it happened, in a
    // statement rather than a question.
    if (IsAny(first_, {word::kWhich, word::kWhat, word::kWho, word::kHow, word::kWhen}))
        return kNone;
    // Starts at 1 because a subject has to come before the verb, and stops where the field and the
    // day after the verb would no longer fit. In "Rex was seen yesterday" WAS is at 1, the date
    // field at 2 and the day at 3, so 2 is returned.
    for (size_t c = 1; c + 2 < units_.size(); ++c) {
        // Not "batches that were bottled today", which asks for them.
        bool got = Free(c) && (units_[c].upper == "GOT" || IsAny(c, {word::kWas, word::kWere})) &&
                   !IsAny(c - 1, {word::kThat, word::kWhich, word::kWho});
        const Field* field = got ? FieldAt(c + 1) : nullptr;
        if (!field || KindOf(*field) != ValueKind::kDate)
            continue;
        size_t day = c + 2;
        bool dated = IsKind(day, UnitKind::kDate) || IsAny(day, {word::kToday, word::kYesterday});
        // The day must close the statement or be followed by a sign other than a question mark.
        // "Rex was seen yesterday?" is thereby kept a question and changes nothing.
        bool ends = !Has(day + 1) || (units_[day + 1].kind == UnitKind::kSign && units_[day + 1].text != "?");
        return dated && ends ? c + 1 : kNone;
    }
    return kNone;
}

void Reader::Stated(size_t f)
{
    // "the Hale quote should be 9500", "Rex's weight is now 31": the
    // field named takes the value after the cue, in the records the rest
    // of the request names; always confirmed. After GOT or WAS the field
    // comes first and its value next ("got bottled today").
    const Field& field = *FieldAt(f);
    if (!MayChange(session_, field.id) || field.IsLongValue())
        Refuse(QueryText::kRefuseNotChangeable, field.name);
    size_t value = f + 1;
    if (f == StatedDate()) {
        Use(f - 1, 1);
    } else {
        size_t c = f + 1;
        // The search has no test for the end of the request. It relies on StatedField, which gives
        // a field by this route only when a cue follows it, so Stated must not be called with a
        // field found in some other way.
        while (!StatedCue(c))
            ++c;
        value = c + StatedCue(c);
        Use(c, value - c);
        // "Oscar's fee for his last visit should be 95": the field described
        // by another of the same record's, which says nothing more.
        static constexpr const char* kOwn[] = {"HIS", "HER", "ITS", "THEIR"};
        // The cue has to start exactly four units after the field: the field, FOR, the possessive
        // and one unit for the other field, such as "last visit". Claiming those three keeps the
        // second field from being read as a condition.
        if (c == f + 4 && Is(f + 1, word::kFor) && FieldAt(f + 3) &&
            std::any_of(std::begin(kOwn), std::end(kOwn), [&](const char* own) { return units_[f + 2].upper == own; }))
            Use(f + 1, 3);
    }
    std::optional<Operand> operand = OperandFor(field, value);
    // Stays 0 when the value has to be asked for, since the reply is not among the units and
    // nothing after the cue may then be claimed on its account.
    size_t used = operand ? operand->units : 0;
    if (!operand)
        operand = AskOperand(field);
    Use(f, 1);
    Use(value, used);
    TakeUnitNoun(value + used, field);
    guessed_ = true;
    changes_.push_back({&field, operand->value, operand->program, operand->phrase});
}

void Reader::ReadUpdate()
{
    // A request without a verb, or whose verb StatedMove picks out, is a statement. The flag is
    // kept for the test at the end, where a statement that names no records is asked about.
    bool stated = verb_ == kNone || StatedMove() == verb_;
    size_t cue = 0;
    if (verb_ == kNone && StatedField() == kNone) {
        size_t f = StatedFact(cue);
        StateFact(f, cue);
    } else if (verb_ == kNone) {
        Stated(StatedField());
    } else {
        // Both questions look at the unit of the verb itself, so they are put before Use claims
        // it.
        size_t marked = MarkedState(verb_);
        const Field* state = StateVerb(verb_);
        Use(verb_, 1);
        size_t j = verb_ + 1;
        // The readings are tried from narrow to wide: a verb that is itself a yes/no state, then
        // marking, then ADD with an amount and TO, and last the general Assignment. ADD comes to
        // Assignment only when AddTo has turned it down, and counts there as a verb of raising.
        if (state) {
            if (!MayChange(session_, state->id))
                Refuse(QueryText::kRefuseNotChangeable, state->name);
            changes_.push_back({state, "Y", "\"Y\"", Resources().YesWord()});
            guessed_ = true;
        } else if (marked != kNone)
            MarkAs(marked);
        else if (units_[verb_].word != word::kAdd || !AddTo(j))
            Assignment(j, *units_[verb_].word, true);
    }
    // Runs after the change has been read, when the field, the cue and the value are claimed and
    // the words still free are those about the records. Run earlier, it could take the new value
    // for a condition.
    Clauses(0, units_.size());
    // A statement of a value, or a change whose records are named only by
    // a guessed noun ("the Oakwood quote"), is about some records: which
    // is asked rather than changing every one.
    bool guessedNoun = std::any_of(units_.begin(), units_.end(), [&](const Unit& unit) {
        return unit.noun && !IsOwnNoun(size_t(&unit - units_.data()));
    });
    // An order such as "raise the rent by 5%", with no guessed noun, gets past this test without
    // naming any records and is completed for all of them. That differs from ReadDelete, where the
    // same silence leads to a question.
    if ((stated || guessedNoun) && terms_.empty() && !anaphora_ && !thisRecord_ && !allRecords_)
        RecordsNeeded();
    OneRecordMeant();
}

// Returns the place of AS when it is said, otherwise that of NOT or of the yes/no field at the
// end, and kNone when this is no marking. MarkAs depends on exactly these places.
size_t Reader::MarkedState(size_t i) const
{
    // "mark X as paid", "flag X as not shipped"; "mark batch 132 sold out":
    // AS, or the request's end, after the yes/no field.
    if (!IsUnknownWord(i) || (units_[i].upper != "MARK" && units_[i].upper != "FLAG"))
        return kNone;
    for (size_t k = i + 1; k + 1 < units_.size(); ++k) {
        size_t n = k + 1 + Is(k + 1, word::kNot);
        // After AS comes a yes/no field, with or without NOT, or a word that SettledBy links to a
        // field of what is owed. The second is accepted only without NOT, since MarkAs has no
        // amount to store for something that is not settled.
        if (Is(k, word::kAs) && ((FieldAt(n) && KindOf(*FieldAt(n)) == ValueKind::kYesNo) || (n == k + 1 && SettledBy(n))))
            return k;
    }
    size_t last = units_.size() - 1;
    // Closing signs that stand for no word, such as a full stop, are passed over so that the field
    // can still be seen as the end of the request.
    while (last > i + 1 && units_[last].kind == UnitKind::kSign && !units_[last].word)
        --last;
    if (last > i + 1 && FieldAt(last) && KindOf(*FieldAt(last)) == ValueKind::kYesNo)
        return Is(last - 1, word::kNot) ? last - 1 : last;
    return kNone;
}

bool Reader::IsMarking(size_t i) const
{
    return MarkedState(i) != kNone;
}

void Reader::MarkAs(size_t as)
{
    bool said = Is(as, word::kAs);
    // Without AS the place handed in is already NOT or the field. Stepping back one unit lets both
    // forms read from as + 1 on. For "mark batch 132 sold out" with the field at unit 3, as
    // becomes 2, k is 3, and the claim at the end covers unit 3 alone, leaving the batch to the
    // records.
    if (!said)
        --as;
    bool no = Is(as + 1, word::kNot);
    size_t k = as + 1 + no;
    if (const Field* owed = said && !no ? SettledBy(k) : nullptr) {
        if (!MayChange(session_, owed->id))
            Refuse(QueryText::kRefuseNotChangeable, owed->name);
        // Marking as settled puts 0 into the field of what is owed rather than Y into a yes/no
        // field. It is flagged as a guess because the request did not name that field.
        changes_.push_back({owed, "0", "0", "0"});
        Use(as, 2);
        guessed_ = true;
        return;
    }
    const Field& field = *FieldAt(k);
    if (!MayChange(session_, field.id))
        Refuse(QueryText::kRefuseNotChangeable, field.name);
    std::string stored = no ? "N" : "Y";
    changes_.push_back({&field, stored, "\"" + stored + "\"", no ? Resources().NoWord() : Resources().YesWord()});
    Use(as + !said, k + 1 - as - !said);
}

// Reads the form with an amount, TO and a numeric field. It works on its own copy of j, so after a
// false answer ReadUpdate still has the place where Assignment is to start.
bool Reader::AddTo(size_t j)
{
    if (!IsKind(j, UnitKind::kNumber))
        return false;
    Decimal amount = units_[j].token.number;
    // "add 5% to the rent of ...", "add 5 percent to ...".
    bool percent = units_[j].token.percent || IsAny(j + 1, {word::kPercent, word::kPercentSign});
    size_t to = j + 1;
    // "add 10 guests to the Murphy wedding": what the field counts, named
    // after the amount, is the field.
    size_t counted = FieldAt(to) && IsNumericField(*FieldAt(to)) && Is(to + 1, word::kTo) ? to++ : kNone;
    // "add 20 kg to ...": the unit is the field's own.
    if (!Is(to, word::kTo) && IsKind(to, UnitKind::kWord))
        ++to;
    // At most one word, such as a unit or PERCENT, may have been passed over by now. Anything
    // longer between the amount and TO is not this form.
    if (!Is(to, word::kTo))
        return false;
    size_t k = SkipArticles(to + 1);
    if (IsEveryones(k))
        Use(k++, 1);
    // "add 20 to what Lucky owes": the amount a verb names.
    bool what = counted == kNone && Is(k, word::kWhat);
    k += what;
    // "add 1 to Bernard Cole's visits": the name in the possessive is the condition.
    if ((counted != kNone || what || !FieldAt(k)) && HeldRunOrPossessive(k))
        ValueTerm(k, false, false);
    while (counted == kNone && Has(k) && (!Free(k) || ClassAt(k) == WordClass::kArticle) && !FieldAt(k))
        ++k;
    // When the field was named right after the amount, as in "add 10 guests to the Murphy
    // wedding", it is that field which changes. The words after TO are then about the record, so k
    // goes back.
    if (counted != kNone)
        k = counted;
    const Field* field = FieldAt(k);
    // After WHAT the field has to be one named by a verb, as in "what Lucky owes"; a plain field
    // name there does not make this form.
    if (!field || !IsNumericField(*field) || (what && !units_[k].verb))
        return false;
    if (what)
        Use(to + 1, 1);
    if (!MayChange(session_, field->id))
        Refuse(QueryText::kRefuseNotChangeable, field->name);
    std::optional<std::string> program = ByAmount(FieldReference(*field), word::kIncrease, amount, percent);
    if (!program)
        return false;
    changes_.push_back({field, {}, *program, *program});
    Use(j, to + 1 - j);
    Use(k, 1);
    return true;
}

void Reader::AddValue(const Field& field, const std::string& value)
{
    if (!MayChange(session_, field.id) || field.IsLongValue())
        Refuse(QueryText::kRefuseNotChangeable, field.name);
    // A field has one value in a new record, so a later mention replaces the earlier one. Two
    // entries for the same field would both be sent and shown by Complete.
    std::erase_if(changes_, [&](const Change& c) { return c.field == &field; });
    changes_.push_back({&field, value, {}, value});
}

size_t Reader::AddValueRun(size_t i)
{
    // This list is used only when the stored values do not settle the field and it has to be asked
    // for.
    std::vector<const Field*> changeable = FieldsOf({ValueKind::kText, ValueKind::kKeyword}, true);
    std::string text;
    size_t n = 1;
    const Field* field = nullptr;
    if (IsKind(i, UnitKind::kQuoted)) {
        text = units_[i].text;
        std::vector<const Field*> holding = Holding(text);
        if (holding.size() == 1)
            field = holding.front();
    } else {
        size_t run = 0;
        while (run < kLongestValue && IsValueWord(i + run))
            ++run;
        // Tries the longest run first and shortens it from the end until exactly one field holds
        // the text. Of three words it tests all three, then the first two, then the first. The
        // words left over stay free for the next turn of ReadAdd; if nothing fits, the whole run
        // goes into one question.
        for (size_t w = run; w >= 1 && !field; --w) {
            std::vector<const Field*> holding = Holding(TextOf(i, w));
            if (holding.size() == 1) {
                field = holding.front();
                n = w;
            }
        }
        if (!field)
            n = run;
        text = TextOf(i, n);
    }
    if (field) {
        guessed_ = true;
    } else {
        // The list is cut down before the question is built, because the answer is an index into
        // it. The choice to ignore the word is added last, so an answer equal to the size of the
        // list means that one.
        changeable = Offered(changeable);
        QueryQuestion q;
        q.question = Say(QueryText::kWhichFieldFor, text);
        for (const Field* f : changeable)
            q.choices.push_back(FieldChoice(*f));
        q.choices.push_back(Choice(QueryText::kChoiceIgnoreWord, "IGNORE"));
        size_t k = Choose(q);
        if (k == changeable.size())
            return Ignore(i, n);
        field = changeable[k];
    }
    AddValue(*field, text);
    Use(i, n);
    return n;
}

void Reader::ReadAdd()
{
    Use(verb_, 1);
    size_t j = SkipArticles(verb_ + 1);
    Use(verb_ + 1, j - verb_ - 1);
    if (Is(j, word::kNew))
        Use(j++, 1);
    if (IsAny(j, {word::kRecord, word::kEntry}))
        Use(j++, 1);
    else if ((ClassAt(j) == WordClass::kSortVerb || (IsUnknownWord(j) && Holding(units_[j].text).empty())) &&
             !IsUnknownWord(j + 1)) {
        // The word after ADD is taken for the kind of record when no field holds it as a value, or
        // when it would otherwise ask for sorting. Two unknown words in a row look more like a
        // value, such as a full name, and are left to the loop below.
        recordsNamed_ = true;
        guessed_ = guessed_ || !IsOwnNoun(j);
        Use(j++, 1);
    }
    for (size_t i = 0; i < units_.size(); ++i) {
        // Runs until the unit is claimed, so each branch has to use unit i or leave by an
        // exception. A new branch that does neither would never end.
        while (Free(i)) {
            if (const Field* field = FieldAt(i)) {
                size_t k = i + 1;
                while (IsAny(k, {word::kIs, word::kEqualSign, word::kOf, word::kAs, word::kTo}) ||
                       (Free(k) && units_[k].text == ":"))
                    ++k;
                // The operand is read from behind the linking words, so "Plan: Gold" and "plan is
                // Gold" both begin at Gold. A field with nothing readable after it is asked about
                // rather than left blank.
                std::optional<Operand> operand = OperandFor(*field, k);
                Use(i, k - i);
                if (operand)
                    Use(k, operand->units);
                else
                    operand = AskOperand(*field);
                AddValue(*field, operand->value);
            } else if (IsAny(i, {word::kNamed, word::kCall, word::kDubbed}) &&
                       (IsValueWord(i + 1) || IsKind(i + 1, UnitKind::kQuoted))) {
                Use(i, 1);
                // NAMED points to a text field that has NAME among its words; names_ runs parallel
                // to visible_. Only a single such field is taken. With none or several,
                // AddValueRun finds the field by the stored values or asks.
                std::vector<const Field*> named;
                for (size_t f = 0; f < visible_.size(); ++f)
                    if (std::find(names_[f].begin(), names_[f].end(), "NAME") != names_[f].end() &&
                        KindOf(*visible_[f]) == ValueKind::kText)
                        named.push_back(visible_[f]);
                bool quoted = IsKind(i + 1, UnitKind::kQuoted);
                size_t run = quoted ? 1 : 0;
                while (!quoted && run < kLongestValue && IsValueWord(i + 1 + run))
                    ++run;
                std::string text = quoted ? units_[i + 1].text : TextOf(i + 1, run);
                if (named.size() == 1) {
                    AddValue(*named.front(), text);
                    Use(i + 1, run);
                } else {
                    AddValueRun(i + 1);
                }
            } else if (IsValueWord(i) || IsKind(i, UnitKind::kQuoted)) {
                AddValueRun(i);
            } else if (IsAny(i, {word::kWith, word::kFor, word::kAnd, word::kComma, word::kIn, word::kFrom,
                                 word::kAt, word::kWhose, word::kWho, word::kOf}) ||
                       IsFiller(i)) {
                Use(i, 1);
            } else if (IsKind(i, UnitKind::kNumber) || IsKind(i, UnitKind::kDate) || IsKind(i, UnitKind::kTime)) {
                // A bare number, date or time does not tell its field, so it is asked for, and
                // only fields of a fitting kind are offered. If the value still cannot be read for
                // the field chosen, the reply is a bad one.
                bool date = units_[i].kind != UnitKind::kNumber;
                const Field* field = AskField(
                    Say(QueryText::kWhichFieldNumber, units_[i].text),
                    date ? FieldsOf({ValueKind::kDate, ValueKind::kTime}, true)
                         : FieldsOf({ValueKind::kNumber, ValueKind::kMoney}, true));
                std::optional<Operand> operand = OperandFor(*field, i);
                if (!operand)
                    throw BadReply{};
                Use(i, operand->units);
                AddValue(*field, operand->value);
            } else {
                Unusable(i);
            }
        }
    }
}

namespace {

// Records are counted from 1, and the program reads the number into 32 bits.
bool IsRecordNumber(const Decimal& number)
{
    if (number.places != 0 || number.negative)
        return false;
    std::string_view digits = number.digits;
    // With leading zeroes gone, the length tells the size, and numbers of equal length compare as
    // text just as they do by value. 007 counts as 7, while 0 is stripped to nothing and turned
    // down. 2147483647 is accepted and 2147483648 is not.
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    constexpr std::string_view kLargest = "2147483647";
    return !digits.empty() &&
           (digits.size() < kLargest.size() || (digits.size() == kLargest.size() && digits <= kLargest));
}

}  // namespace

// ---- Record actions and saved items -----------------------------------------------------------

void Reader::ReadRecordAction()
{
    size_t j = verb_;
    if (IsAny(j, {word::kGo, word::kMove, word::kJump, word::kOpen, word::kUse}))
        Use(j++, 1);
    while (Is(j, word::kTo) || ClassAt(j) == WordClass::kArticle)
        Use(j++, 1);
    request_.kind = requestkind::kRecordAction;
    request_.hasAction = true;
    static constexpr std::pair<uint16_t, int8_t> kSteps[] = {{word::kFirst, recordaction::kFirst},
                                                             {word::kLast, recordaction::kLast},
                                                             {word::kPrevious, recordaction::kPrevious},
                                                             {word::kNext, recordaction::kNext}};
    // Runs parallel to kSteps: entry s here is the wording for step s there, so both lists have to
    // be changed together.
    static constexpr QueryText kSaid[] = {QueryText::kSayGoFirst, QueryText::kSayGoLast, QueryText::kSayGoPrevious,
                                          QueryText::kSayGoNext};
    for (size_t s = 0; s < std::size(kSteps); ++s) {
        if (!Is(j, kSteps[s].first))
            continue;
        bool field = Is(j + 1, word::kField);
        request_.actionCode = kSteps[s].second;
        request_.actionFlag = field ? recordaction::kFlagField : recordaction::kFlagRecord;
        // "the next item": the records' own noun, a guess.
        bool noun = IsUnknownWord(j + 1) && !Has(j + 2);
        // An unknown word counts as the noun only when it ends the request. With more behind it
        // the words may mean something else, and it stays unread.
        guessed_ = guessed_ || noun;
        Use(j, 1 + (noun || IsAny(j + 1, {word::kField, word::kRecord, word::kEntry, word::kOne})));
        said_ = Say(kSaid[s], Say(field ? QueryText::kSayFieldWord : QueryText::kSayRecordWord));
        return;
    }
    if (Is(j, word::kRecord)) {
        size_t k = j + 1;
        if (Is(k, word::kNumber) || (Free(k) && units_[k].text == "#"))
            ++k;
        // A number that cannot be a record, such as 0 or 2.5, does not end the reading here. It
        // falls through to the field and form readings and, if they fail too, to the refusal at
        // the end.
        if (IsKind(k, UnitKind::kNumber) && IsRecordNumber(units_[k].token.number)) {
            request_.actionCode = recordaction::kGoToRecord;
            request_.recordNumber = units_[k].token.number.digits;
            said_ = Say(QueryText::kSayGoToRecord, request_.recordNumber);
            Use(j, k + 1 - j);
            return;
        }
    }
    if (const Field* field = FieldAt(j)) {
        request_.actionCode = recordaction::kGoToField;
        request_.columns.push_back({field->id, field->name, {}, {}});
        said_ = Say(QueryText::kSayGoToField, field->name);
        Use(j, 1 + IsAny(j + 1, {word::kField, word::kColumn}));
        return;
    }
    if (FormClause(j) && form_) {
        request_.actionCode = recordaction::kOpenForm;
        // This also tells Complete that the form is what the action opens. Without it, Complete
        // would take the form for an extra that gets lost and refuse the request.
        request_.hasForm = true;
        request_.formId = form_->entryId;
        request_.formName = form_->name;
        said_ = Say(QueryText::kSayOpenForm, form_->name);
        return;
    }
    Refuse(QueryText::kCannotUseWord, Has(j) ? units_[j].text : units_[verb_].text);
}

void Reader::ReadRun()
{
    uint16_t verb = *units_[verb_].word;
    Use(verb_, 1);
    size_t j = SkipArticles(verb_ + 1);
    Use(verb_ + 1, j - verb_ - 1);
    if (Is(j, word::kSave))
        Use(j++, 1);
    struct Noun {
        uint16_t word;
        QueryText said;
        std::vector<uint16_t> kinds;
    };
    const std::vector<uint16_t> reports = {saveditem::kColumnar, saveditem::kFreeForm, saveditem::kLabels,
                                           saveditem::kOlderReport};
    const Noun nouns[] = {
        {word::kRetrieve, QueryText::kNounRetrieve, {saveditem::kRetrieve}},
        {word::kRetrieval, QueryText::kNounRetrieve, {saveditem::kRetrieve}},
        {word::kSearch, QueryText::kNounRetrieve, {saveditem::kRetrieve}},
        {word::kSpec, QueryText::kNounRetrieve, {saveditem::kRetrieve}},
        {word::kUpdate, QueryText::kNounUpdate, {saveditem::kUpdate}},
        {word::kExport, QueryText::kNounExport, {saveditem::kExport}},
        {word::kReport, QueryText::kNounReport, reports},
        {word::kLabel, QueryText::kNounReport, {saveditem::kLabels}},
        {word::kScript, QueryText::kNounScript, {saveditem::kScript}},
    };
    const Noun* noun = nullptr;
    size_t nounAt = kNone;
    // Looks for the noun no further from the start than a saved name can be long, and the earliest
    // one wins. The break leaves only the list of nouns; the test on noun ends the outer loop.
    for (size_t k = j; k < units_.size() && k <= j + kLongestSavedName && !noun; ++k)
        for (const Noun& n : nouns)
            if (Is(k, n.word)) {
                noun = &n;
                nounAt = k;
                break;
            }
    size_t name = j;
    size_t length = 0;
    // With the noun first, as in "report called Dues", the name follows it and ends at a filler or
    // a sign. With the noun after the name, the name is what lies between. Without a noun, it is
    // everything up to the next sign or claimed unit.
    if (noun && nounAt == j) {
        name = j + 1 + IsAny(j + 1, {word::kCall, word::kNamed});
        while (Free(name + length) && !IsFiller(name + length) && units_[name + length].kind != UnitKind::kSign)
            ++length;
    } else if (noun) {
        length = nounAt - j;
    } else {
        while (Free(name + length) && units_[name + length].kind != UnitKind::kSign)
            ++length;
    }
    std::vector<uint16_t> kinds = noun ? noun->kinds : std::vector<uint16_t>{saveditem::kRetrieve, saveditem::kUpdate,
                                                                             saveditem::kExport, saveditem::kScript};
    if (!noun)
        kinds.insert(kinds.end(), reports.begin(), reports.end());
    // PRINT looks among reports whatever noun was said, so a script or an export of the same name
    // is not found by it.
    if (verb == word::kPrint)
        kinds = reports;
    std::optional<SavedItem> item = length ? SavedAt(name, kinds) : std::nullopt;
    // The noun may be part of the name: "the Shipping Labels".
    if ((!item || item->units != length) && noun && nounAt > j) {
        std::optional<SavedItem> named = SavedAt(name, kinds);
        // For "Shipping Labels" the first reading takes Labels for the noun and leaves a name of
        // one unit. If a saved name covers two units from the same place, the noun belongs to it.
        // It is then cleared, so that it is claimed with the name and not a second time.
        if (named && named->units == length + 1) {
            item = named;
            ++length;
            noun = nullptr;
        }
    }
    std::string typed = TextOf(name, length);
    // The saved name has to cover all the words typed. An item that matches only the first of them
    // is refused, so that a different item is not run in its place.
    if (!item || item->units != length) {
        // Saved sorts are not run by themselves.
        for (size_t k = name; !noun && k < name + length; ++k)
            if (Is(k, word::kSort))
                Refuse(QueryText::kCannotUseWord, units_[k].text);
        Refuse(QueryText::kRefuseNoSaved, Say(noun ? noun->said : QueryText::kNounReport), typed);
    }
    if (noun)
        Use(nounAt, 1);
    Use(j, name + length - j);
    bool isReport = std::find(reports.begin(), reports.end(), item->kind) != reports.end();
    request_.kind = verb == word::kPrint ? requestkind::kPrint : requestkind::kRunSaved;
    request_.hasAction = true;
    request_.actionCode = static_cast<int8_t>(item->kind);
    request_.actionName = item->name;
    QueryText nounSaid = isReport ? QueryText::kNounReport
                                  : item->kind == saveditem::kRetrieve ? QueryText::kNounRetrieve
                                  : item->kind == saveditem::kUpdate   ? QueryText::kNounUpdate
                                  : item->kind == saveditem::kExport   ? QueryText::kNounExport
                                                                       : QueryText::kNounScript;
    QueryText said = verb == word::kPrint ? QueryText::kSayPrint
                     : isReport          ? QueryText::kSayShowReport
                                         : QueryText::kSayRun;
    said_ = Say(said, Say(nounSaid), item->name);
}

// ---- The request -------------------------------------------------------------------

std::string Reader::RecordsPhrase(const ReadRetrieve& records) const
{
    if (records.Empty())
        return Say(QueryText::kSayAllRecords);
    std::string phrase;
    // Follows records.order, while EntriesOf goes by the order of the catalogue, so the wording
    // and the request may list the fields differently. An id in the order must also be in fields,
    // or at() throws.
    for (FieldId id : records.order) {
        const Field* field = session_.Db().Fields().Find(id);
        if (!field)
            continue;
        std::string predicates;
        for (const std::vector<ReadTest>& alternative : records.fields.at(id)) {
            if (!predicates.empty())
                predicates += Say(QueryText::kSayOr);
            for (size_t t = 0; t < alternative.size(); ++t)
                predicates += (t ? Say(QueryText::kSayAnd) : std::string()) + alternative[t].phrase;
        }
        // The option kAnyField makes one matching field enough, and the wording has to say OR
        // between fields then. Within a field, alternatives are joined by OR and the tests of one
        // alternative by AND.
        if (!phrase.empty())
            phrase += Say(records.options & retrieveoption::kAnyField ? QueryText::kSayOr : QueryText::kSayAnd);
        phrase += Say(QueryText::kSayWhose, field->name, predicates);
    }
    return Say(QueryText::kSayTheRecords, phrase);
}

namespace {

// Puts a comma between items and AND before the last: three items read as "A, B and C", two as "A
// and B", and a single one stands alone.
std::string Listed(const std::vector<std::string>& items, const QueryGrammar& grammar)
{
    std::string list;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k)
            list += grammar.Text(k + 1 == items.size() ? QueryText::kSayAnd : QueryText::kSayComma);
        list += items[k];
    }
    return list;
}

}  // namespace

FieldTexts Reader::EntriesOf(const ReadRetrieve& records) const
{
    FieldTexts entries;
    const FieldCatalogue& fields = session_.Db().Fields();
    for (size_t k = 0; k < fields.Count(); ++k) {
        auto found = records.fields.find(fields.At(k).id);
        if (found == records.fields.end())
            continue;
        std::string entry;
        // Alternatives are divided by a semicolon and the tests that must hold together by an
        // ampersand. The alternatives {>=1, <5} and {9} become ">=1&<5;9".
        for (const std::vector<ReadTest>& alternative : found->second) {
            if (!entry.empty())
                entry.push_back(';');
            for (size_t t = 0; t < alternative.size(); ++t)
                entry += (t ? "&" : "") + alternative[t].entry;
        }
        entries.emplace_back(found->first, entry);
    }
    return entries;
}

void Reader::CompleteRecords(ParseOutcome& outcome, ReadRetrieve& records)
{
    records = BuildRetrieve();
    // A request to sort that names no records is meant for the ones already found, so it takes
    // over their conditions just as a pronoun does.
    bool sortOnly = action_ == Action::kSort && records.Empty() && !recordsNamed_ && !allRecords_;
    if ((anaphora_ || sortOnly) && context_.present && context_.hasRecords)
        MergeContext(records);
    // Filled only after the earlier conditions have been merged in. Taken before, a request such
    // as one for "them" would go out without its conditions and reach all the records.
    request_.hasRetrieve = !records.Empty();
    request_.retrieveOptions = records.options;
    for (auto& entry : EntriesOf(records))
        request_.retrieve.push_back(std::move(entry));
    outcome.retrieve = records;
}

void Reader::Complete(ParseOutcome& outcome)
{
    ReadRetrieve records;
    auto sortPhrase = [&] {
        std::vector<std::string> levels;
        // The first letter is the direction, with D for descending. A second letter asks for
        // sorting by month (M) or year (Y), or marks the level of a group (R). The group is left
        // out here because the wording of the calculations already names it.
        for (const auto& [field, letters] : sort_) {
            std::string level = field->name;
            if (letters.size() > 1 && letters[1] == 'M')
                level = Say(QueryText::kSayByMonth, level);
            else if (letters.size() > 1 && letters[1] == 'Y')
                level = Say(QueryText::kSayByYear, level);
            if (letters[0] == 'D')
                level = Say(QueryText::kSayDescending, level);
            if (!(letters.size() > 1 && letters[1] == 'R'))
                levels.push_back(level);
        }
        return levels.empty() ? std::string() : Say(QueryText::kSaySortedBy, Listed(levels, grammar_));
    };
    // Sets the changes in the order of the catalogue, not the order they were said in, and words
    // them alike. True gives the plain values, used for a new record and for this record; false
    // gives the programs, used for a change to a set of records.
    auto changesInFieldOrder = [&](bool values) {
        FieldTexts texts;
        std::vector<std::string> shown;
        const FieldCatalogue& fields = session_.Db().Fields();
        for (size_t k = 0; k < fields.Count(); ++k)
            for (const Change& change : changes_)
                if (change.field == &fields.At(k)) {
                    texts.emplace_back(change.field->id, values ? change.value : change.program);
                    shown.push_back(Say(action_ == Action::kAdd ? QueryText::kSayFieldIs : QueryText::kSaySetTo,
                                        change.field->name, change.shown));
                }
        return std::make_pair(texts, Listed(shown, grammar_));
    };
    // A saved item runs as it was saved, and a record action or a request
    // on this record works where the user is: conditions, an order or a
    // form given with them would be lost, so the request is not taken.
    bool here = action_ == Action::kRecordAction || action_ == Action::kRun || thisRecord_;
    bool otherForm = form_ && (action_ == Action::kRun || thisRecord_ ||
                               (action_ == Action::kRecordAction && !request_.hasForm));
    if (here && (!terms_.empty() || !sort_.empty() || anaphora_ || !calculations_.empty() || otherForm ||
                 (action_ == Action::kRun && !columns_.empty())))
        Refuse(QueryText::kRefuseNotCarried);
    switch (action_) {
    case Action::kRecordAction:
    case Action::kRun:
        // ReadRecordAction and ReadRun have already filled in the request and its wording, so only
        // the shared ending is left to do.
        break;
    case Action::kAdd: {
        auto [values, shown] = changesInFieldOrder(true);
        request_.kind = requestkind::kAdd;
        request_.hasUpdate = true;
        request_.update = values;
        said_ = Say(QueryText::kSayAdd, shown);
        break;
    }
    case Action::kDelete:
        request_.kind = requestkind::kDelete;
        if (thisRecord_) {
            request_.thisRecord = true;
            said_ = Say(QueryText::kSayDeleteThis);
        } else {
            CompleteRecords(outcome, records);
            said_ = Say(QueryText::kSayDelete, RecordsPhrase(records));
            outcome.hasRecords = true;
        }
        break;
    case Action::kUpdate: {
        request_.kind = requestkind::kUpdate;
        request_.hasUpdate = true;
        if (thisRecord_) {
            // This record is changed by plain values, and a rise by 10 has only a program. It is
            // refused before anything is filled in.
            for (const Change& change : changes_)
                if (change.value.empty())
                    Refuse(QueryText::kRefuseThisRecordValue);
            auto [values, shown] = changesInFieldOrder(true);
            request_.update = values;
            request_.thisRecord = true;
            said_ = Say(QueryText::kSayChangeThis, shown);
        } else {
            auto [programs, shown] = changesInFieldOrder(false);
            request_.update = programs;
            for (const auto& [field, letters] : sort_)
                request_.sort.emplace_back(field->id, letters);
            CompleteRecords(outcome, records);
            said_ = Say(QueryText::kSayChange, shown, RecordsPhrase(records));
            outcome.hasRecords = true;
        }
        break;
    }
    default: {
        CompleteRecords(outcome, records);
        outcome.hasRecords = true;
        if (calculations_.empty() && columns_.empty()) {
            request_.kind = requestkind::kRetrieve;
            for (const auto& [field, letters] : sort_)
                request_.sort.emplace_back(field->id, letters);
            std::string found = RecordsPhrase(records) + sortPhrase();
            if (form_) {
                request_.hasForm = true;
                request_.formId = form_->entryId;
                request_.formName = form_->name;
                found += Say(QueryText::kSayInForm, form_->name);
            }
            said_ = Say(QueryText::kSayFind, found);
            break;
        }
        bool listed = !columns_.empty();
        request_.kind = listed ? requestkind::kReport : requestkind::kSummary;
        std::vector<RequestColumn> columns;
        // Finds the column of a field or adds it, so that a field grouped by, listed and totalled
        // is one column. The reference is good only until the next column is added, since the
        // vector may move, so it must not be kept.
        auto columnOf = [&](const Field& field) -> RequestColumn& {
            for (RequestColumn& c : columns)
                if (c.id == field.id)
                    return c;
            columns.push_back({field.id, field.name, {}, {}});
            return columns.back();
        };
        if (group_) {
            columnOf(*group_);
            // Records of a group have to lie together, so the group becomes the first sort level
            // and any other level on the same field is removed. Grouped by Plan and sorted by Fee
            // downwards, the order becomes Plan with AR, then Fee.
            std::erase_if(sort_, [&](const auto& s) { return s.first == group_; });
            sort_.insert(sort_.begin(), {group_, "AR"});
        }
        // A column with a negative id belongs to no field and is copied as it is. The others go
        // through columnOf, so one that is already there as the group only gets its heading.
        for (const RequestColumn& c : columns_)
            if (c.id < 0)
                columns.push_back(c);
            else
                columnOf(*session_.Db().Fields().Find(c.id)).heading = c.heading;
        std::vector<std::string> said;
        for (const RequestColumn& c : columns_)
            said.push_back(c.heading.empty() ? c.display : Say(QueryText::kSayCalled, c.display, c.heading));
        std::vector<std::string> calculated;
        // Entry for entry this matches kCalculationSaid, and a letter's place in it picks the
        // wording: T is at 5, the total. The codes of a column are also written out in this order.
        static constexpr std::string_view kCodes = "ACDGLTV";
        static constexpr QueryText kCalculationSaid[] = {QueryText::kAggAverage,   QueryText::kAggCount,
                                                         QueryText::kAggDeviation, QueryText::kAggHighest,
                                                         QueryText::kAggLowest,    QueryText::kAggTotal,
                                                         QueryText::kAggVariance};
        // Per field: which codes are asked per group and overall.
        std::map<FieldId, std::pair<std::string, std::string>> codes;
        for (const Calculation& calculation : calculations_) {
            columnOf(*calculation.field);
            auto& [sub, all] = codes[calculation.field->id];
            // When there is a group, a calculation over everything is done for each group as well,
            // which is also what the wording says.
            if (calculation.perGroup || (group_ && calculation.overall))
                sub.push_back(calculation.code);
            if (calculation.overall)
                all.push_back(calculation.code);
            size_t at = kCodes.find(calculation.code);
            std::string what = calculation.code == 'C' ? Say(QueryText::kAggCount)
                                                       : Say(kCalculationSaid[at], calculation.field->name);
            if (group_)
                what = Say(calculation.overall ? QueryText::kAggForEachAndAll : QueryText::kAggForEach, what,
                           group_->name);
            calculated.push_back(what);
        }
        for (RequestColumn& column : columns) {
            auto found = codes.find(column.id);
            if (found == codes.end())
                continue;
            // Going through kCodes writes each code once, however often it was asked for. S marks
            // the one per group and comes first: an overall total with a group gives STT, one per
            // group only gives ST.
            for (char code : kCodes) {
                if (found->second.first.find(code) != std::string::npos)
                    column.codes += std::string("S") + code;
                if (found->second.second.find(code) != std::string::npos)
                    column.codes.push_back(code);
            }
        }
        for (const auto& [field, letters] : sort_) {
            const FieldId id = field->id;
            bool present = std::any_of(columns.begin(), columns.end(), [&](const RequestColumn& c) { return c.id == id; });
            // A report sorts by its columns: the sort field is shown too.
            if (!present) {
                columnOf(*field);
                // The user did not ask for this column, so it is named in the wording and the
                // reading becomes a guess.
                said.push_back(field->name);
                guessed_ = true;
            }
            request_.sort.emplace_back(field->id, letters);
        }
        request_.columns = columns;
        std::string over = RecordsPhrase(records) + sortPhrase();
        if (listed) {
            std::string what = Listed(said, grammar_);
            if (!calculated.empty())
                what += Say(QueryText::kSayWith, Listed(calculated, grammar_));
            said_ = Say(QueryText::kSayList, what, over);
        } else {
            said_ = Say(QueryText::kSaySummarize, Listed(calculated, grammar_), over);
        }
    }
    }
    if (!said_.empty())
        said_[0] = FoldAZ(said_[0]);
    said_ += Corrections();
    outcome.request = request_;
    outcome.paraphrase = said_;
    outcome.guessed = guessed_;
}

}  // namespace parse

// Builds an example from the database itself: records whose field equals a value really stored
// there, sorted by another field. It falls back to all the records when no short text value is
// found, and leaves out the sorting when no second field is there.
std::string ExampleRequest(Session& session, const QueryGrammar& grammar)
{
    // A short value, so that the example reads as a request one would type.
    constexpr int kLongestExampleValue = 24;
    const FieldCatalogue& fields = session.Db().Fields();
    std::vector<const Field*> texts, others;
    for (size_t k = 0; k < fields.Count(); ++k) {
        const Field& field = fields.At(k);
        // Hidden fields are left out of both lists, so neither their names nor their values can
        // show up in the example.
        if (FieldState(session.Db(), field.id) == entries::kHidden || field.IsLongValue())
            continue;
        (KindOf(field) == ValueKind::kText ? texts : others).push_back(&field);
    }
    // An indexed field first: its values are what one searches by.
    std::vector<const Field*> searched = texts;
    // The partition is stable, so fields keep the order of the catalogue within each half. It
    // works on a copy, and texts keeps its own order for choosing the sort field below.
    std::stable_partition(searched.begin(), searched.end(), [](const Field* field) { return field->choice; });
    const Field* where = nullptr;
    std::string value;
    for (const Field* field : searched) {
        std::string column = ColumnOf(field->id);
        // Takes the value from the first record, by id, that has one of 1 to 24 characters. Blank
        // values are passed over, as they would make an example that says nothing.
        sql::Statement& first = session.Db().Sql().Cached(
            "SELECT " + column + " FROM records WHERE length(" + column + ") BETWEEN 1 AND " +
            std::to_string(kLongestExampleValue) + " ORDER BY id LIMIT 1");
        if (first.Step()) {
            value = std::string(AsText(first.Blob(0)));
            where = field;
        }
        // The statement is cached and used again, so it is reset whether or not a row was found.
        // The value has been copied into a string of its own before that.
        first.Reset();
        if (where)
            break;
    }
    texts.insert(texts.end(), others.begin(), others.end());
    // Text fields come first and the others after them, and the first that is not the searched
    // field is taken. A database with one visible field leaves none, and the example then has no
    // order.
    auto sorted = std::find_if(texts.begin(), texts.end(), [&](const Field* field) { return field != where; });
    std::string found = where ? grammar.Say(QueryText::kSayTheRecords,
                                            grammar.Say(QueryText::kSayWhose, where->name,
                                                        grammar.Say(QueryText::kIsEqual, value)))
                              : grammar.Say(QueryText::kSayAllRecords);
    if (sorted != texts.end())
        found += grammar.Say(QueryText::kSaySortedBy, (*sorted)->name);
    return grammar.Say(QueryText::kSayFind, found);
}

}  // namespace eng
