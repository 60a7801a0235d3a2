// Reading plain-English requests: the dates of a record's life by their
// everyday words. The date a record began ("booked", "moved in", "new
// renters", a bare "this year"), the date it ended ("moved out", "left"),
// and the date it is paid or due up to, whose passing is being behind
// ("behind on rent", "overdue", "in arrears", "the most overdue").
#include "platform/ksdbeng/language/ParserState.h"
#include "platform/ksdbeng/values/Letters.h"

#include <algorithm>
#include <set>

namespace eng {

namespace parse {

namespace {

bool OneOf(const std::string& word, std::initializer_list<const char*> list)
{
    return std::any_of(list.begin(), list.end(), [&](const char* w) { return word == w; });
}

// Words that say a record was taken down or a thing began, typed before a
// date ("bookings taken in 2025", "members who joined last year").
constexpr std::initializer_list<const char*> kRecordedVerbs = {
    "TAKEN",  "PLACED",  "LOGGED",   "ENTERED", "RECORDED", "OPENED", "RAISED", "REGISTERED", "BOOKED",
    "JOINED", "STARTED", "BEGAN",    "BEGUN",   "ENROLLED", "ARRIVED", "RECEIVED", "ADMITTED", "ADDED"};
// The same said with a particle: "moved in", "signed up", "dropped off".
struct Phrasal {
    const char* verb;
    const char* particle;
};
constexpr Phrasal kStartPhrasals[] = {{"MOVED", "IN"},    {"CAME", "IN"},
                                      {"BROUGHT", "IN"},  {"CHECKED", "IN"}, {"SIGNED", "UP"},
                                      {"SIGNED", "ON"},   {"DROPPED", "OFF"}};
constexpr Phrasal kEndPhrasals[] = {{"MOVED", "OUT"}, {"CHECKED", "OUT"}, {"PICKED", "UP"}};
constexpr std::initializer_list<const char*> kEndVerbs = {"LEFT",     "ENDED",    "FINISHED", "CLOSED",  "QUIT",
                                                          "STOPPED",  "COMPLETED", "ENDING",  "ENDS",    "EXPIRING",
                                                          "EXPIRES",  "EXPIRE",    "LAPSES",  "LAPSING"};

// Words of a date field's name that say the record began: the words
// above, and those a bare period means when nothing else is said
// ("jobs from last year" of Date In, "renters this year" of Start Dt).
constexpr std::initializer_list<const char*> kBeganNames = {"START", "STARTED", "IN",      "RECEIVED", "RCVD",
                                                            "RECD",  "OPENED",  "JOINED",  "SINCE",    "ARRIVED",
                                                            "ENROLLED", "ADMITTED", "SIGNUP", "BEGAN"};
// Words of a date field's name that say the record ended.
constexpr std::initializer_list<const char*> kEndedNames = {"END",   "ENDED", "OUT",      "LEFT",
                                                            "CLOSED", "FINISHED", "LEAVING", "COMPLETED"};
// Words of a date field's name that say what a record is paid or runs up
// to, whose passing is being behind for certain (Paid Thru, Expires); and
// those a thing is due by, which a thing done late may no longer be.
constexpr std::initializer_list<const char*> kRunsToNames = {"THRU",    "THROUGH", "TO",         "UNTIL", "TIL",
                                                             "EXPIRES", "EXPIRY",  "EXPIRATION", "EXP",   "RENEWAL"};
constexpr std::initializer_list<const char*> kDueNames = {"DUE", "PROMISED", "DEADLINE", "RETURN", "BY"};

bool NameHas(const std::vector<std::string>& name, std::initializer_list<const char*> words)
{
    return std::any_of(name.begin(), name.end(), [&](const std::string& w) { return OneOf(w, words); });
}

// A word as its verb's stem: RENTAL, RENTED and RENTING are RENT.
std::string VerbStem(std::string word)
{
    for (const char* ending : {"ATION", "MENT", "ING", "AL", "ED", "S", "E"})
        if (word.size() > std::char_traits<char>::length(ending) + 2 && word.ends_with(ending))
            word.resize(word.size() - std::char_traits<char>::length(ending));
    return word;
}

}  // namespace

bool SaysRecorded(const std::string& upper)
{
    return OneOf(upper, kRecordedVerbs);
}

bool Reader::StartName(size_t f) const
{
    const std::vector<std::string>& name = names_[f];
    if (NameHas(name, kRecordedVerbs) || NameHas(name, kBeganNames) || (name.size() == 1 && name.front() == "DATE"))
        return true;
    // Booked On of bookings, Order Date of orders: the records' own noun,
    // or its verb, in the name.
    return !ownNoun_.empty() && std::any_of(name.begin(), name.end(), [&](const std::string& w) {
        return w == ownNoun_ || (w.size() > 3 && w.ends_with("ED") && VerbStem(w) == VerbStem(ownNoun_));
    });
}

size_t Reader::RecordedVerb(size_t i) const
{
    if (!Free(i) || units_[i].kind != UnitKind::kWord)
        return 0;
    const std::string& typed = units_[i].upper;
    for (const Phrasal& phrasal : kStartPhrasals)
        if (typed == phrasal.verb && Free(i + 1) && units_[i + 1].upper == phrasal.particle)
            return 2;
    // "units rented this year" of Unit Rentals: the verb of the records' own noun.
    return SaysRecorded(typed) || OwnNounsVerb(i) ? 1 : 0;
}

bool Reader::LengthField() const
{
    static constexpr std::initializer_list<const char*> kLengths = {"LENGTH", "LEN", "LOA", "FT",  "FEET", "FOOT",
                                                                     "M",      "CM",  "MM",  "INCHES", "IN", "METRES",
                                                                     "METERS", "LONG"};
    for (size_t f = 0; f < visible_.size(); ++f)
        if (IsNumericField(*visible_[f]) && NameHas(names_[f], kLengths))
            return true;
    return false;
}

bool Reader::OwnNounsVerb(size_t i) const
{
    const std::string& typed = units_[i].upper;
    return !ownNoun_.empty() && typed.size() > 4 && typed.ends_with("ED") && VerbStem(typed) == VerbStem(ownNoun_);
}

size_t Reader::EndVerb(size_t i) const
{
    if (!Free(i) || units_[i].kind != UnitKind::kWord)
        return 0;
    for (const Phrasal& phrasal : kEndPhrasals)
        if (units_[i].upper == phrasal.verb && Free(i + 1) && units_[i + 1].upper == phrasal.particle)
            return 2;
    return OneOf(units_[i].upper, kEndVerbs) ? 1 : 0;
}

const Field* Reader::EndField() const
{
    // The date named as an end (Move Out, End Dt); else the one a record
    // runs to (Expires, Lease To).
    for (std::initializer_list<const char*> words : {kEndedNames, kRunsToNames}) {
        const Field* ended = nullptr;
        for (size_t f = 0; f < visible_.size(); ++f)
            if (KindOf(*visible_[f]) == ValueKind::kDate && NameHas(names_[f], words)) {
                if (ended)
                    return nullptr;
                ended = visible_[f];
            }
        if (ended)
            return ended;
    }
    return nullptr;
}

size_t Reader::Gerund(size_t k) const
{
    // "started renting", "began coming": what was started says no more.
    return IsUnknownWord(k) && units_[k].upper.size() > 5 && units_[k].upper.ends_with("ING") ? 1 : 0;
}

void Reader::Join(size_t i, size_t n)
{
    for (size_t k = i + 1; k < i + n; ++k)
        units_[i].tokens += units_[k].tokens;
    units_[i].text = TextOf(i, n);
    units_[i].upper = Upper(units_[i].text);
    units_.erase(units_.begin() + static_cast<ptrdiff_t>(i) + 1, units_.begin() + static_cast<ptrdiff_t>(i + n));
}

bool Reader::StartsPeriod(size_t k)
{
    bool past = false;
    auto dated = [&](size_t at) {
        if (IsKind(at, UnitKind::kDate) || ClassAt(at) == WordClass::kMonth)
            return true;
        if (IsKind(at, UnitKind::kNumber))
            return units_[at].token.number.places == 0 && units_[at].token.number.digits.size() == 4;
        std::optional<Operand> relative = RelativeDate(at, past);
        return relative && !relative->ago;
    };
    return dated(k) || (IsAny(k, {word::kIn, word::kFrom, word::kDuring, word::kOn}) && dated(k + 1));
}

bool Reader::NewBeforePeriod(size_t i)
{
    // "new renters this year", "how many new members since March": the
    // period is of the date the records began; not where New is a value.
    if (!Is(i, word::kNew) || !Holding(units_[i].text).empty())
        return false;
    size_t k = i + 1;
    while (k < i + 3 && Free(k) && (IsUnknownWord(k) || FieldAt(k) || IsOwnNoun(k)) && !StartsPeriod(k))
        ++k;
    if (k == i + 1 || !(StartsPeriod(k) || ClassAt(k) == WordClass::kTemporal))
        return false;
    std::optional<Origin> began = OriginField(true);
    if (!began || !began->sure)
        return false;
    units_[i].filler = true;
    periodOf_ = began->field;
    // What is new is the records: "renters" of a field Renter, "arrivals".
    for (size_t noun = i + 1; noun < k; ++noun)
        if (const Field* field = FieldAt(noun); field && units_[noun].plural && IsTextKind(KindOf(*field))) {
            units_[noun].noun = recordsNamed_ = true;
            Use(noun, 1);
        } else if (noun + 1 == k && !FieldAt(noun)) {
            TakeNoun(noun);
        }
    return true;
}

const Field* Reader::BarePeriodField(const std::vector<const Field*>& dates, size_t i) const
{
    if (periodOf_ && std::find(dates.begin(), dates.end(), periodOf_) != dates.end())
        return periodOf_;
    // "did Ray come in this month": the period of a thing done, which the
    // verb's own date would hold.
    for (size_t k = 0; k < i; ++k)
        if (units_[k].kind == UnitKind::kWord &&
            (units_[k].word == word::kDid || units_[k].word == word::kDo || units_[k].word == word::kDoes))
            return nullptr;
    // "jobs from last year" of Date In beside Promised Dt: the one date a
    // record began, where every other date is one it runs or is due to.
    const Field* began = nullptr;
    for (const Field* field : dates) {
        size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
        if (f == visible_.size())
            return nullptr;
        const std::vector<std::string>& name = names_[f];
        bool starts = NameHas(name, kBeganNames) || (name.size() == 1 && name.front() == "DATE");
        bool ahead = NameHas(name, kRunsToNames) || NameHas(name, kDueNames) || NameHas(name, kEndedNames) ||
                     std::find(name.begin(), name.end(), "NEXT") != name.end();
        if (starts && !ahead) {
            if (began)
                return nullptr;
            began = field;
        } else if (!ahead) {
            return nullptr;
        }
    }
    return began;
}

const Field* Reader::QualifiedDate(const std::vector<const Field*>& dates, size_t k)
{
    // "weddings last year", "this year's weddings" of Event Type and Event
    // Date: the date whose name shares its qualifier with the field that
    // holds the value said.
    std::set<const Field*> holders;
    for (const Term& term : terms_)
        if (IsTextKind(KindOf(*term.field)))
            holders.insert(term.field);
    for (size_t u = k; u < std::min(k + 5, units_.size()); ++u)
        if (IsValueWord(u) && units_[u].kind == UnitKind::kWord)
            for (const std::string& text : {units_[u].text, Singular(units_[u].text)})
                for (const Field* field : Holding(text))
                    holders.insert(field);
    const Field* found = nullptr;
    for (const Field* holder : holders) {
        size_t h = size_t(std::find(visible_.begin(), visible_.end(), holder) - visible_.begin());
        if (h == visible_.size())
            continue;
        for (size_t w = 0; w < names_[h].size(); ++w) {
            if (w == HeadIndex(names_[h]))
                continue;
            for (const Field* date : dates) {
                size_t d = size_t(std::find(visible_.begin(), visible_.end(), date) - visible_.begin());
                if (d == visible_.size() ||
                    std::find(names_[d].begin(), names_[d].end(), names_[h][w]) == names_[d].end())
                    continue;
                if (found && found != date)
                    return nullptr;
                found = date;
            }
        }
    }
    return found;
}

const Field* Reader::DueField(bool& sure) const
{
    const Field* due = nullptr;
    for (size_t f = 0; f < visible_.size(); ++f) {
        if (KindOf(*visible_[f]) != ValueKind::kDate)
            continue;
        bool runsTo = NameHas(names_[f], kRunsToNames);
        if (!runsTo && !NameHas(names_[f], kDueNames))
            continue;
        if (due)
            return nullptr;
        due = visible_[f];
        sure = runsTo;
    }
    return due;
}

size_t Reader::BehindWord(size_t i) const
{
    // "behind", "overdue", "lapsed", "expired", "in arrears", "late payers".
    if (!Free(i) || units_[i].kind != UnitKind::kWord)
        return 0;
    const std::string& typed = units_[i].upper;
    if (OneOf(typed, {"OVERDUE", "BEHIND", "LAPSED", "EXPIRED", "DELINQUENT"}) && !units_[i].word)
        return 1;
    if (Is(i, word::kIn) && Free(i + 1) && units_[i + 1].upper == "ARREARS")
        return 2;
    // LATE only of the records or their paying: "late payers", "paying
    // late", "late on rent", "who's late".
    bool paying = i > 0 && IsUnknownWord(i - 1) && units_[i - 1].upper.starts_with("PAY");
    if (Is(i, word::kLate) && ((IsUnknownWord(i + 1) && !IsUnknownWord(i + 2)) ||
                               IsAny(i + 1, {word::kOn, word::kWith}) || !Has(i + 1) || paying))
        return 1;
    return 0;
}

size_t Reader::PaidUpWord(size_t i) const
{
    // "paid up", "up to date": not behind.
    if (IsUnknownWord(i) && units_[i].upper == "PAID" && Is(i + 1, word::kUp))
        return 2;
    return Is(i, word::kUp) && Is(i + 1, word::kTo) && Is(i + 2, word::kDate) ? 3 : 0;
}

size_t Reader::Behind(size_t i)
{
    size_t n = BehindWord(i);
    size_t paidUp = n ? 0 : PaidUpWord(i);
    n = std::max(n, paidUp);
    if (n && PartOfHeldValue(i + n - 1))
        return 0;
    bool sure = false;
    // "whose insurance has expired": the date named before the word.
    size_t named = i;
    while (named > 0 && Free(named - 1) && (ClassAt(named - 1) == WordClass::kCopula ||
                                             IsAny(named - 1, {word::kHas, word::kHave, word::kHad, word::kAlready})))
        --named;
    const Field* due = nullptr;
    if (n && named > 0 && FieldAt(named - 1) && KindOf(*FieldAt(named - 1)) == ValueKind::kDate) {
        due = FieldAt(--named);
        sure = true;
    } else if (n) {
        named = i;
        due = DueField(sure);
    }
    // Being paid up is of what a record is paid to, not of a thing due.
    if (!due || (paidUp && !sure))
        return 0;
    Use(named, i - named);
    // "late payers": what is late is the records.
    bool lateNoun = Is(i, word::kLate) && IsUnknownWord(i + 1);
    // "behind on rent", "behind with their payments": what is behind.
    size_t k = i + n;
    if (IsAny(k, {word::kOn, word::kWith, word::kIn})) {
        size_t thing = SkipArticles(k + 1);
        thing += Is(thing, word::kTheir) || Is(thing, word::kOur);
        bool paid = (FieldAt(thing) && IsNumericField(*FieldAt(thing))) ||
                    (IsUnknownWord(thing) && (!MoneyNoun(thing).empty() || !NamedBy(thing).empty() ||
                                              units_[thing].upper.starts_with("PAYMENT")));
        if (paid)
            n = thing + 1 - i;
    }
    Join(i, n);
    BecomeField(i, *due, false, !sure);
    units_[i].verb = true;
    units_[i].behind = true;
    for (uint16_t number : {word::kToday, word::kBefore, word::kNot}) {
        if (number == word::kNot && !paidUp)
            continue;
        Unit said = units_[i];
        said.kind = UnitKind::kWord;
        said.field = nullptr;
        said.tokens = 0;
        said.verb = false;
        said.behind = false;
        said.word = number;
        said.wordClass = ClassOf(number);
        units_.insert(units_.begin() + static_cast<ptrdiff_t>(i) + 1, std::move(said));
    }
    if (lateNoun)
        TakeNoun(i + 3);
    return 1;
}

size_t Reader::MostBehind(size_t j, int64_t count, bool& top)
{
    // "the 3 most overdue": the earliest due dates, which are before today
    // when that many are; else all that are behind, the earliest first.
    if (!Is(j, word::kMost) || !FieldAt(j + 1) || !units_[j + 1].behind)
        return 0;
    const Field& due = *FieldAt(j + 1);
    size_t n = 2;
    while (Has(j + n) && units_[j + n].tokens == 0)
        ++n;
    int64_t behind = 0;
    ScanValues(due, "<@DATE", [&](std::string_view) { return ++behind < count; });
    top = behind >= count;
    if (top) {
        Use(j, n);
        return n;
    }
    size_t said = Predicate(due, j + 2, false);
    if (!said)
        return 0;
    Use(j, 2);
    AddSort(due, 'A', 0);
    return said + 2;
}

bool Reader::DueWhen(size_t i)
{
    // "due this month", "due before Friday": the date due by.
    if (!IsUnknownWord(i) || units_[i].upper != "DUE" ||
        !(StartsPeriod(i + 1) || ClassAt(i + 1) == WordClass::kTemporal))
        return false;
    bool sure = false;
    const Field* due = DueField(sure);
    if (!due)
        return false;
    BecomeField(i, *due, false, false);
    units_[i].verb = true;
    return true;
}

size_t Reader::Standing(size_t i, bool negated)
{
    size_t j = i;
    if (Free(j) && units_[j].kind == UnitKind::kWord && units_[j].upper == "HERE")
        ++j;
    else if (Is(j, word::kWith) && IsAny(j + 1, {word::kUs, word::kMe}))
        j += 2;
    bool forSpan = Is(j, word::kFor);
    j += forSpan;
    // A span alone ("more than 5 years") may be any number of years; only
    // FOR, HERE or WITH US, here or just before, say it is how long the
    // records have stood.
    bool after = i > 0 && units_[i - 1].kind == UnitKind::kWord &&
                 (units_[i - 1].word == word::kFor || units_[i - 1].upper == "HERE");
    if (j == i && !after)
        return 0;
    // "stays for more than a week" beside Check Out: how long each lasted.
    for (size_t f = 0; f < visible_.size(); ++f)
        if (KindOf(*visible_[f]) == ValueKind::kDate &&
            (NameHas(names_[f], kEndedNames) || NameHas(names_[f], kDueNames)))
            return 0;
    size_t n = Age(j, negated, true);
    if (!n)
        return 0;
    Use(i, j - i);
    return j - i + n;
}

bool Reader::NoPeriod(size_t from, size_t k)
{
    // "the november ones": a month of no year says no period, unless
    // SINCE takes the latest; "the 12/9 jobs": one day may be any date's.
    for (size_t at = from; at < k; ++at)
        if (Is(at, word::kSince))
            return false;
    std::optional<Operand> operand = DateOperand(*visible_.front(), k);
    if (!operand)
        return false;
    bool day = !operand->value.empty() ||
               (operand->expression && operand->entry.find_first_of("<>&.") == std::string::npos);
    return operand->everyYear || day;
}

}  // namespace parse

}  // namespace eng
