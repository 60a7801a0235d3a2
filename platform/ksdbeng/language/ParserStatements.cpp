// Reading plain-English requests: changes stated as facts of a named
// record ("Noor Haddad access time is 7 am", "Bev Marchetti moved to
// Liberty", "Marla Pruitt paid thru end of December"), and the dates such
// statements give: the end of a month or year, a day of the week.
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/language/ParserState.h"
#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>

namespace eng {

namespace parse {

bool Reader::AsksSomething() const
{
    // "what is Noor's access time", "is Noor's access time 7 am", "... 7 am?"
    if (IsAny(first_, {word::kWhat, word::kWhich, word::kWho, word::kHow, word::kWhen, word::kWhere}) ||
        ClassAt(first_) == WordClass::kQuestion || ClassAt(first_) == WordClass::kCopula ||
        ClassAt(first_) == WordClass::kAuxiliary)
        return true;
    return std::any_of(units_.begin(), units_.end(),
                       [](const Unit& unit) { return unit.kind == UnitKind::kSign && unit.text == "?"; });
}

bool Reader::NamedAsVerb(const Field& field) const
{
    // Paid Thru, Started, Shipped On: a name that begins with a verb's
    // participle says what was done, so its value after it states it.
    size_t f = size_t(std::find(visible_.begin(), visible_.end(), &field) - visible_.begin());
    if (f == visible_.size() || names_[f].empty())
        return false;
    const std::string& first = names_[f].front();
    if (first.size() > 3 && first.ends_with("ED"))
        return true;
    std::vector<std::string> bases = meanings_.BaseForms(first, PartOfSpeech::kVerb);
    return std::any_of(bases.begin(), bases.end(), [&](const std::string& base) { return Upper(base) != first; });
}

bool Reader::LastsUntil(const Field& field) const
{
    // Paid Thru, Valid To, Insured Until: the last word says until when.
    static constexpr const char* kUntil[] = {"THRU", "THROUGH", "UNTIL", "TILL", "TIL", "TO"};
    size_t f = size_t(std::find(visible_.begin(), visible_.end(), &field) - visible_.begin());
    return f < visible_.size() && names_[f].size() > 1 &&
           std::any_of(std::begin(kUntil), std::end(kUntil), [&](const char* w) { return names_[f].back() == w; });
}

size_t Reader::StatedFact(size_t& cue)
{
    // A record named by a whole value (or its possessive), then a field,
    // then IS or, where the field's name is a verb's, nothing, and a value.
    if (AsksSomething())
        return kNone;
    size_t named = HeldRunOrPossessive(first_);
    size_t f = first_ + named;
    const Field* field = named ? FieldAt(f) : nullptr;
    if (!field || units_[f].verb || !NamesFew(first_, named))
        return kNone;
    cue = IsAny(f + 1, {word::kIs, word::kAre}) ? 1 : 0;
    if (!cue && !NamedAsVerb(*field))
        return kNone;
    size_t value = f + 1 + cue;
    if (!Free(value) || units_[value].kind == UnitKind::kSign || ClassAt(value) == WordClass::kRelation ||
        ClassAt(value) == WordClass::kTemporal || IsAny(value, {word::kNot, word::kNow}))
        return kNone;
    return f;
}

const Field* Reader::FieldOfOperand(const Field& field, size_t i) const
{
    ValueKind kind = IsKind(i, UnitKind::kTime) ? ValueKind::kTime
                     : IsKind(i, UnitKind::kDate) ? ValueKind::kDate
                                                  : KindOf(field);
    if (kind == KindOf(field))
        return nullptr;
    std::vector<const Field*> fields = FieldsOf({kind});
    return fields.size() == 1 ? fields.front() : nullptr;
}

std::vector<const Field*> Reader::FittingComparison(const std::vector<const Field*>& fields, size_t i) const
{
    // "jobs where parts were over $100" beside Parts Cost and Parts Used:
    // the fields a comparison with a number can be of.
    while (ClassAt(i) == WordClass::kCopula || ClassAt(i) == WordClass::kAuxiliary)
        ++i;
    if (ClassAt(i) != WordClass::kRelation)
        return fields;
    size_t k = i + 1 + Is(i + 1, word::kThan);
    bool number = IsKind(k, UnitKind::kNumber) && !units_[k].token.percent;
    std::vector<const Field*> fitting;
    for (const Field* field : fields)
        if (!number || IsNumericField(*field))
            fitting.push_back(field);
    return fitting;
}

bool Reader::NamesFew(size_t i, size_t n)
{
    // "Noor Haddad", "Tom Reid's": the value of a record or two, not a
    // town all the records of a query share ("Fairview access time is 7").
    static constexpr int64_t kFew = 3;
    std::string text = TextOf(i, n);
    if (Upper(text).ends_with("'S"))
        text.resize(text.size() - 2);
    std::vector<const Field*> holding = Holding(text);
    return std::any_of(holding.begin(), holding.end(),
                       [&](const Field* field) { return Meeting(*field, EntryText(text), kFew + 1) <= kFew; });
}

size_t Reader::StatedMove()
{
    // "Bev Marchetti moved to Liberty": a record named by a whole value
    // that moved to a place; the place is the field that holds it.
    if (AsksSomething())
        return kNone;
    size_t named = HeldRunOrPossessive(first_);
    size_t moved = first_ + named;
    if (!named || !Is(moved, word::kMove) || !units_[moved].token.inflected || !Is(moved + 1, word::kTo))
        return kNone;
    return moved;
}

void Reader::StateFact(size_t f, size_t cue)
{
    // Always confirmed, with the change stated; the records are the ones
    // the value before it names.
    const Field& field = *FieldAt(f);
    if (!MayChange(session_, field.id) || field.IsLongValue())
        Refuse(QueryText::kRefuseNotChangeable, field.name);
    size_t value = f + 1 + cue;
    std::optional<Operand> operand = OperandFor(field, value);
    size_t used = operand ? operand->units : 0;
    // "Wes Tolliver paid off everything he owes": a yes/no field's own
    // verb states its state; OFF, UP or IN FULL after it say no more.
    if (!operand && !cue && KindOf(field) == ValueKind::kYesNo) {
        static constexpr const char* kDone[] = {"OFF", "UP"};
        if (Free(value) && std::any_of(std::begin(kDone), std::end(kDone),
                                       [&](const char* w) { return units_[value].upper == w; }))
            used = 1;
        else if (Free(value + 1) && Is(value, word::kIn) && units_[value + 1].upper == "FULL")
            used = 2;
        operand = Operand{"Y", Resources().YesWord(), used, false, false, "Y", "\"Y\""};
    }
    if (!operand)
        operand = AskOperand(field);
    Use(f, 1 + cue);
    Use(value, used);
    TakeUnitNoun(value + used, field);
    guessed_ = true;
    changes_.push_back({&field, operand->value, operand->program, operand->phrase});
}

void Reader::Remark()
{
    // "Bandit has left the yard, delete him", "Pepper has had shoes put on,
    // mark her as shod": a remark on a record named by a value, then after
    // a comma what to do to it. The remark says why, not which: the value
    // stands for the pronoun of the command (or follows its verb), and the
    // reading is confirmed.
    size_t comma = 0;
    while (comma < units_.size() && !Is(comma, word::kComma))
        ++comma;
    size_t start = SkipArticles(0);
    size_t named = start < comma ? HeldRunOrPossessive(start) : 0;
    if (!named && IsUnknownWord(start) && !Holding(Singular(units_[start].text)).empty())
        named = 1;  // "the rabbits": a value in the plural
    if (!named || start + named >= comma || comma + 1 >= units_.size())
        return;
    size_t verb = comma + 1;
    while (IsAny(verb, {word::kPlease, word::kThen, word::kNow}))
        ++verb;
    bool command = ClassAt(verb) == WordClass::kUpdateVerb || ClassAt(verb) == WordClass::kDelete ||
                   (IsUnknownWord(verb) && (units_[verb].upper == "MARK" || units_[verb].upper == "FLAG"));
    if (!command)
        return;
    size_t pronoun = verb + 1;
    while (pronoun < units_.size() &&
           !IsAny(pronoun, {word::kHim, word::kHer, word::kIt, word::kThem, word::kTheir, word::kItsWord}) &&
           units_[pronoun].upper != "HIS")
        ++pronoun;
    // A command that names its own records ("..., delete Rufus") is left
    // as it was.
    for (size_t k = verb + 1; k < units_.size() && pronoun == units_.size(); ++k)
        if (units_[k].kind == UnitKind::kWord && HeldRun(k))
            return;
    std::vector<Unit> read(units_.begin() + static_cast<ptrdiff_t>(verb),
                           units_.begin() + static_cast<ptrdiff_t>(std::min(pronoun, verb + 1)));
    read.insert(read.end(), units_.begin(), units_.begin() + static_cast<ptrdiff_t>(start + named));
    size_t rest = pronoun < units_.size() ? pronoun + 1 : verb + 1;
    if (pronoun < units_.size())
        read.insert(read.end(), units_.begin() + static_cast<ptrdiff_t>(verb) + 1,
                    units_.begin() + static_cast<ptrdiff_t>(pronoun));
    read.insert(read.end(), units_.begin() + static_cast<ptrdiff_t>(rest), units_.end());
    // "Rosa Lindqvist moved to Ashby, change her town": the new value the
    // remark gives, where the command gives none.
    bool valued = std::any_of(units_.begin() + static_cast<ptrdiff_t>(verb), units_.end(), [](const Unit& unit) {
        return unit.word == word::kTo || unit.word == word::kEqualSign;
    });
    for (size_t to = start + named; to + 1 < comma && !valued; ++to)
        if (size_t held = Is(to, word::kTo) ? HeldRun(to + 1) : 0; held && to + 1 + held == comma) {
            read.insert(read.end(), units_.begin() + static_cast<ptrdiff_t>(to),
                        units_.begin() + static_cast<ptrdiff_t>(comma));
            valued = true;
        }
    units_ = std::move(read);
    guessed_ = true;
}

std::optional<Operand> Reader::EndOf(size_t i)
{
    // "end of December", "end of the year", "end of next month": the last
    // day of that month (the next one to come, this one included) or year.
    if (!Is(i, word::kEnd) || !Is(i + 1, word::kOf))
        return std::nullopt;
    size_t k = SkipArticles(i + 2);
    CivilDate today = CivilOf(TodayNumber());
    int year = today.year, month = 0;
    size_t end = k + 1;
    if (ClassAt(k) == WordClass::kMonth) {
        std::optional<DatePeriod> period = ParseDatePeriod(units_[k].text, OrderOf(EffectiveDateFormat(format_)));
        if (!period || !period->everyYearMonth)
            return std::nullopt;
        month = period->everyYearMonth;
        const Decimal* typedYear = IsKind(k + 1, UnitKind::kNumber) ? &units_[k + 1].token.number : nullptr;
        if (typedYear && typedYear->places == 0 && typedYear->digits.size() == 4) {
            year = std::stoi(typedYear->digits);
            ++end;
        } else if (month < today.month) {
            ++year;
        }
    } else {
        bool next = Is(k, word::kNext);
        if (next || Is(k, word::kThis))
            ++k;
        if (!IsAny(k, {word::kYear, word::kMonth}))
            return std::nullopt;
        end = k + 1;
        if (Is(k, word::kYear)) {
            year += next;
            month = 12;
        } else {
            CivilDate shifted = CivilOf(ShiftedByMonths(TodayNumber(), next ? 1 : 0));
            year = shifted.year;
            month = shifted.month;
        }
    }
    int64_t last = DayNumber(year, month, DaysInMonth(year, month));
    std::string stored = StoredDate(last);
    return Operand{stored, FormatDate(last, EffectiveDateFormat(format_)), end - i, false, false, stored,
                   "@D(" + Quoted(stored) + ")"};
}

std::optional<Operand> Reader::Weekday(size_t i)
{
    // "due back before Friday": the coming Friday, today included; "last
    // Friday": the one before today. Which week is meant is a guess.
    bool last = Is(i, word::kLast);
    size_t k = i + last;
    if (!IsUnknownWord(k))
        return std::nullopt;
    const std::vector<std::string>& days = Resources().DayNames();
    size_t day = 0;
    while (day < days.size() && Upper(days[day]) != units_[k].upper)
        ++day;
    if (day == days.size())
        return std::nullopt;
    int64_t date = TodayNumber();
    if (last)
        --date;
    while (WeekdayOf(date) != static_cast<int>(day))
        date += last ? -1 : 1;
    guessed_ = true;
    std::string stored = StoredDate(date);
    return Operand{stored, FormatDate(date, EffectiveDateFormat(format_)), k + 1 - i, false, false, stored,
                   "@D(" + Quoted(stored) + ")"};
}

}  // namespace parse

}  // namespace eng
