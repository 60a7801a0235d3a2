// Reading plain-English requests: the field a total or an average is of,
// named by any word of its name ("total deposits" of Dep Held, "sum of
// labor charges" of Labor Chg), in the singular or the plural; and the
// everyday ways of asking for a total ("add up the fees", "how much rent
// do we collect", "my monthly livery income").
//
// Only numbers and money are added up, so a word after TOTAL, SUM or
// AVERAGE that a word of one such field's name is names that field, even
// where elsewhere it would only qualify the name; among several it is asked.
#include "platform/ksdbeng/language/ParserState.h"

#include <algorithm>
#include <array>

namespace eng {

namespace parse {

bool PhrasalTotal(const std::vector<Token>& tokens, size_t t)
{
    static constexpr const char* kVerbs[] = {"ADD", "SUM", "TOTAL", "TOT"};
    return t + 1 < tokens.size() && tokens[t + 1].upper == "UP" &&
           std::any_of(std::begin(kVerbs), std::end(kVerbs), [&](const char* v) { return tokens[t].upper == v; });
}

namespace {

// Verbs of money taken in ("how much rent do we collect") and nouns of it
// ("my livery income"): a total of the amount they take in.
constexpr const char* kIncomeVerbs[] = {"COLLECT", "GET", "TAKE", "EARN", "MAKE", "BRING", "RECEIVE", "PAY",
                                        "CHARGE", "BILL", "IN", "GOT", "TOOK", "TAKEN", "MADE", "BROUGHT", "PAID"};
constexpr const char* kIncomeNouns[] = {"INCOME", "REVENUE", "TAKINGS", "EARNINGS", "TURNOVER"};
// The period an amount is had for, which a total over the records says nothing more of.
constexpr const char* kPeriods[] = {"MONTHLY", "WEEKLY", "YEARLY", "ANNUAL", "DAILY"};

template <size_t N>
bool Listed(const char* const (&words)[N], const std::string& upper)
{
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return upper == w; });
}

// A verb of the list in any of its regular forms: COLLECTS, CHARGED, TAKING.
bool IncomeVerb(const std::string& upper)
{
    return std::any_of(std::begin(kIncomeVerbs), std::end(kIncomeVerbs), [&](const char* verb) {
        std::string base = verb;
        std::string stem = base.ends_with("E") ? base.substr(0, base.size() - 1) : base;
        return upper == base || upper == base + "S" || upper == stem + "ED" || upper == stem + "ING";
    });
}

}  // namespace

size_t Reader::HowMuchOfField(size_t i)
{
    // "how much rent do we collect", "how much labor is still unpaid": the
    // total of the number or money field named, over the records the rest
    // of the request names.
    size_t k = SkipArticles(i + 2);
    // "how much is owed", "how much was the rent on B15".
    if (ClassAt(k) == WordClass::kCopula)
        k = SkipArticles(k + 1);
    bool howMuch = Is(i, word::kHow) && Is(i + 1, word::kMuch);
    if (!howMuch || (!FieldAt(k) && !AggregatedField(k)))
        return 0;
    const Field* field = FieldAt(k);
    if (units_[k].verb || !IsNumericField(*field))
        return 0;
    size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
    if (names_[f].empty() || IsIdentifier(names_[f][HeadIndex(names_[f])]))
        return 0;
    calculations_.push_back({field, 'T', false, true});
    Use(i, k + 1 - i);
    RepeatedField(k);
    for (size_t j = k + 1; j < units_.size(); ++j)
        if ((IsUnknownWord(j) || IsAny(j, {word::kGet, word::kMake})) && IncomeVerb(units_[j].upper)) {
            units_[j].filler = true;
            units_[j].word.reset();
            units_[j].wordClass = WordClass::kNone;
        }
    // "... in total", "... altogether": the total it is.
    size_t last = units_.size() - 1;
    while (last > k && units_[last].kind == UnitKind::kSign && !units_[last].word)
        --last;
    if (last > k && IsAny(last, {word::kTotal, word::kAltogether}))
        Use(last - Is(last - 1, word::kIn), 1 + Is(last - 1, word::kIn));
    return k + 1 - i;
}

size_t Reader::TakenIn(size_t i)
{
    // "what do we take in a month", "how much have we made": the total of
    // the money taken in: the money field named after the verb, or the one
    // whose name says the period named ("a month" of Mo Rent), or the one
    // there is; asked among several.
    size_t k = Is(i, word::kWhat) ? i + 1 : Is(i, word::kHow) && Is(i + 1, word::kMuch) ? i + 2 : kNone;
    if (k == kNone || !IsAny(k, {word::kDo, word::kDid, word::kDoes, word::kHave, word::kHas}) ||
        !IsAny(k + 1, {word::kWe, word::kI, word::kYou, word::kThey}))
        return 0;
    size_t verb = k + 2;
    // "made" read as Bike Make is the verb here.
    const Field* named = FieldAt(verb);
    if (!Free(verb) || (units_[verb].kind != UnitKind::kWord && !(named && !IsNumericField(*named))) ||
        !IncomeVerb(units_[verb].upper))
        return 0;
    // "take in", "bring in"; not the IN of "made in November".
    const std::string& typed = units_[verb].upper;
    bool particle = typed.starts_with("TAK") || typed.starts_with("TOOK") || typed.starts_with("BR");
    size_t end = verb + 1 + (particle && Is(verb + 1, word::kIn));
    std::vector<const Field*> money = FieldsOf({ValueKind::kMoney});
    // "... in rent", "... in delivery fees": the field taken in.
    size_t at = SkipArticles(end + (Is(end, word::kIn) && FieldAt(SkipArticles(end + 1))));
    const Field* field = FieldAt(at) && IsNumericField(*FieldAt(at)) ? FieldAt(at) : nullptr;
    if (field) {
        end = at + 1;
    } else {
        std::vector<const Field*> periodic = PeriodFields(money);
        field = periodic.size() == 1 ? periodic.front()
                : money.size() == 1  ? money.front()
                                     : AskField(Say(QueryText::kFieldOfWord, TextOf(verb, end - verb)), money);
        guessed_ = guessed_ || periodic.size() == 1;
    }
    calculations_.push_back({field, 'T', false, true});
    Use(i, end - i);
    return end - i;
}

std::vector<const Field*> Reader::PeriodFields(const std::vector<const Field*>& fields)
{
    // "a month", "per week", "each year": the money had for a period; the
    // fields whose names say it (MO of Mo Rent, Weekly), which the words
    // are then taken for.
    static constexpr std::pair<uint16_t, std::array<const char*, 4>> kPeriodWords[] = {
        {word::kMonth, {"MONTH", "MONTHLY", "MO", "MTH"}},
        {word::kWeek, {"WEEK", "WEEKLY", "WK", "WKLY"}},
        {word::kYear, {"YEAR", "YEARLY", "ANNUAL", "YR"}},
    };
    for (size_t k = 1; k < units_.size(); ++k) {
        if (!IsAny(k - 1, {word::kA, word::kPer, word::kEach, word::kEvery}))
            continue;
        for (const auto& entry : kPeriodWords) {
            if (!Is(k, entry.first))
                continue;
            const auto& names = entry.second;
            std::vector<const Field*> named;
            for (const Field* field : fields) {
                size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
                if (f < names_.size() && std::any_of(names_[f].begin(), names_[f].end(), [&](const std::string& w) {
                        return std::find(names.begin(), names.end(), w) != names.end();
                    }))
                    named.push_back(field);
            }
            if (!named.empty())
                Use(k - 1, 2);
            return named;
        }
    }
    return {};
}

size_t Reader::IncomeItem(size_t i)
{
    // "my monthly livery income", "our rent revenue": the total of the one
    // money field named before a noun of money taken in.
    size_t k = SkipArticles(i);
    while (Free(k) && (units_[k].upper == "MY" || units_[k].upper == "OUR"))
        ++k;
    if (Free(k) && !FieldAt(k) && Listed(kPeriods, units_[k].upper))
        ++k;
    if (!Free(k + 1) || units_[k + 1].kind != UnitKind::kWord || !Listed(kIncomeNouns, units_[k + 1].upper))
        return 0;
    if (!FieldAt(k) && !AggregatedField(k, true))
        return 0;
    const Field* field = FieldAt(k);
    if (!IsNumericField(*field))
        return 0;
    calculations_.push_back({field, 'T', false, true});
    Use(i, k + 2 - i);
    return k + 2 - i;
}

bool Reader::AggregatedField(size_t m, bool beforeNoun)
{
    // Not a word that qualifies the noun after it ("batch" of "batch size").
    // Nor the records' own noun ("total batches" beside Batch Cost).
    if (!IsUnknownWord(m) || (IsUnknownWord(m + 1) && !beforeNoun) || IsOwnNoun(m))
        return false;
    std::string singular = Singular(units_[m].upper);
    std::vector<const Field*> named;
    for (size_t f = 0; f < visible_.size(); ++f) {
        ValueKind kind = KindOf(*visible_[f]);
        if (kind != ValueKind::kNumber && kind != ValueKind::kMoney)
            continue;
        // A number that tells records apart is never added up.
        if (names_[f].empty() || IsIdentifier(names_[f][HeadIndex(names_[f])]))
            continue;
        if (std::any_of(names_[f].begin(), names_[f].end(), [&](const std::string& w) {
                return SameNameWord(w, units_[m].upper) || SameNameWord(w, singular);
            }))
            named.push_back(visible_[f]);
    }
    if (named.empty())
        return false;
    const Field* field = named.size() == 1 ? named.front() : AskField(Say(QueryText::kFieldOfWord, units_[m].text), named);
    BecomeField(m, *field, singular != units_[m].upper, false);
    return true;
}

size_t Reader::RepeatedField(size_t m)
{
    // "total deposits we're holding" of Dep Held: after the field added
    // up, its own verb with its subject names it again and says nothing
    // more; the units taken, 0 for none.
    const Field* field = Has(m) && units_[m].kind == UnitKind::kField ? units_[m].field : nullptr;
    size_t k = m + 1;
    while (IsAny(k, {word::kWe, word::kI, word::kYou, word::kThey, word::kWeHave, word::kIHave, word::kAre,
                     word::kHave, word::kThat, word::kWhich}) ||
           (Free(k) && (units_[k].upper == "WE'RE" || units_[k].upper == "WERE" || units_[k].upper == "THEY'RE")))
        ++k;
    if (!field || k == m + 1 || !Free(k))
        return 0;
    size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
    bool own = FieldAt(k) == field ||
               (IsUnknownWord(k) && std::any_of(names_[f].begin(), names_[f].end(), [&](const std::string& w) {
                    return w == units_[k].upper || meanings_.SameVerb(w, units_[k].upper);
                }));
    if (!own)
        return 0;
    Use(m + 1, k - m);
    return k - m;
}

}  // namespace parse

}  // namespace eng
