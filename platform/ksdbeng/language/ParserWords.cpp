// Reading plain-English requests: the words neither the vocabulary nor a
// field's name knows, read through the field names' head nouns, through
// what the lexical database says they mean, and through their spelling.
//
// Every such reading is a guess the user confirms before the request
// runs; a word read as another spelling is named in the paraphrase. A
// word that fits several fields equally is left to the rules that ask.
#include "platform/ksdbeng/language/ParserState.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/store/Sql.h"
#include "platform/ksdbeng/values/Letters.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

namespace eng {

namespace parse {

namespace {

// A word shares a field name's stem when they begin with this many letters
// alike, and differ only in the last two.
constexpr size_t kSharedStem = 5;
bool SharesStem(const std::string& a, const std::string& b)
{
    size_t shared = 0;
    while (shared < a.size() && shared < b.size() && a[shared] == b[shared])
        ++shared;
    return shared >= kSharedStem && shared + 2 >= std::min(a.size(), b.size());
}

// Typed words shorter than this are never read as another spelling.
constexpr size_t kShortestCorrected = 4;
// Longer words may be two edits away from what they mean.
constexpr size_t kTwoEditsFrom = 8;
// A yes/no field's name and its state are at most this many words apart
// ("the invoice still hasn't been sent").
constexpr size_t kLongestLink = 4;
// A phrase read as one lemma has at most this many words.
constexpr size_t kLongestPhrase = 3;

// The statements that list a field's values once each, built from its id
// only: those from the text bound as ?1 up to the one bound as ?2 (or all
// from ?1 on), through the field's index; and those of the first records
// (only those of several words, for a field whose index reads the rest).
std::string DistinctValues(const Field& field, bool below)
{
    std::string collated = ColumnOf(field.id) + " COLLATE " + std::string(kCollationName);
    std::string query = "SELECT DISTINCT " + collated + " FROM records WHERE " + collated + " >= ?1";
    return below ? query + " AND " + collated + " < ?2" : query;
}

std::string FirstValues(const Field& field, int64_t scanEnd, bool severalWords)
{
    std::string column = ColumnOf(field.id);
    std::string query = "SELECT DISTINCT " + column + " FROM records WHERE id <= " + std::to_string(scanEnd) +
                        " AND " + column + " IS NOT NULL";
    return severalWords ? query + " AND instr(" + column + ", ' ') > 0" : query;
}

// A word with the British spellings of its letters put the American way
// (COLOUR and COLOR, CENTRE and CENTER, TRAVELLED and TRAVELED are one).
std::string SpellingKey(std::string word)
{
    static constexpr std::pair<std::string_view, std::string_view> kBritish[] = {
        {"OUR", "OR"}, {"ISE", "IZE"}, {"ISING", "IZING"}, {"ISATION", "IZATION"}, {"YSE", "YZE"},
        {"TRE", "TER"}, {"LL", "L"}, {"OGUE", "OG"}, {"AE", "E"}, {"OE", "E"}};
    for (const auto& [british, american] : kBritish)
        for (size_t at = word.find(british); at != std::string::npos; at = word.find(british, at + american.size()))
            word.replace(at, british.size(), american);
    return word;
}

int EditsAllowed(std::string_view word)
{
    return word.size() >= kTwoEditsFrom ? 2 : 1;
}


// Adjectives whose measure is a field's kind: age and recency measure a
// date or a number of years (the oldest is the earliest), price money.
// OLD and YOUNG measure a record's own age, from the date it came to be;
// NEW and LONG ("the newest customers", "our longest renters") the time
// since the record began, and RECENT that where nothing else may be meant.
struct KindWord {
    const char* base;
    bool age;
    bool highest;
    bool origin = false;
    bool began = false;
};
constexpr KindWord kKindWords[] = {
    {"OLD", true, false, true}, {"NEW", true, true, true, true}, {"LONG", true, false, true, true},
    {"RECENT", true, true, false, true}, {"YOUNG", true, true, true},
    {"LATE", true, true},       {"EARLY", true, false},     {"DEAR", false, true},     {"EXPENSIVE", false, true},
    {"COSTLY", false, true},    {"PRICY", false, true},     {"PRICEY", false, true},   {"CHEAP", false, false},
    {"INEXPENSIVE", false, false},
};

// The words of a field's name that say when a thing came to be, and the
// lemmas the lexical database relates such a word to ("foaled" through
// "give birth", "built" through "make").
constexpr const char* kOriginWords[] = {"BORN",    "BIRTH",   "BIRTHDAY",    "BIRTHDATE", "DOB",
                                        "BUILT",   "MADE",    "MANUFACTURED", "FOUNDED",  "ESTABLISHED",
                                        "CREATED", "CONSTRUCTED"};
constexpr const char* kOriginLemmas[] = {"give_birth", "birth",   "bear",      "create", "make",
                                         "build",      "produce", "manufacture", "construct"};
// Of those, the ones that say birth itself ("foaled": give birth): sure.
constexpr size_t kBirthLemmas = 3;
const KindWord* KindWordOf(const std::string& base)
{
    for (const KindWord& word : kKindWords)
        if (base == word.base)
            return &word;
    return nullptr;
}

// The positive of a superlative: OLDEST, LATEST, PRICIEST.
const KindWord* KindSuperlative(const std::string& upper)
{
    if (upper.size() > 5 && upper.ends_with("IEST"))
        return KindWordOf(upper.substr(0, upper.size() - 4) + "Y");
    if (upper.size() < 5 || !upper.ends_with("EST"))
        return nullptr;
    std::string stem = upper.substr(0, upper.size() - 3);
    const KindWord* word = KindWordOf(stem);
    return word ? word : KindWordOf(stem + "E");
}

// A word without its plural and its verb endings: TUNINGS and TUNED are TUN.
std::string Stem(std::string word)
{
    for (const char* ending : {"S", "ING", "ED", "ER", "E"})
        if (word.size() > std::strlen(ending) + 2 && word.ends_with(ending))
            word.resize(word.size() - std::strlen(ending));
    return word;
}

}  // namespace

// Whether the head word of a field's name says it tells records apart.
bool IsIdentifier(const std::string& head)
{
    static constexpr const char* kIdentifiers[] = {"NO", "NUMBER", "NUM", "NBR", "ID", "CODE", "REF", "#"};
    return std::any_of(std::begin(kIdentifiers), std::end(kIdentifiers), [&](const char* id) { return head == id; });
}

std::optional<Reader::KindMeasure> Reader::AgeOrPrice(size_t i) const
{
    if (!Free(i) || units_[i].kind != UnitKind::kWord)
        return std::nullopt;
    KindMeasure measure;
    const KindWord* word = nullptr;
    bool least = Is(i, word::kLeast);
    if ((least || Is(i, word::kMost)) && Free(i + 1) && units_[i + 1].kind == UnitKind::kWord) {
        // "most recent", "most recently seen".
        const std::string& next = units_[i + 1].upper;
        word = KindWordOf(next);
        if (!word && next.size() > 4 && next.ends_with("LY"))
            word = KindWordOf(next.substr(0, next.size() - 2));
        measure.units = 2;
    } else {
        word = KindSuperlative(units_[i].upper);
        measure.units = 1;
    }
    if (!word)
        return std::nullopt;
    // "the longest" beside a length (Loa Ft, Length M) is of that.
    if (std::string_view(word->base) == "LONG" && LengthField())
        return std::nullopt;
    measure.highest = word->highest != least;
    measure.origin = word->origin;
    measure.began = word->began;
    measure.fields = word->age ? AgeFields() : PriceFields();
    if (measure.fields.empty())
        return std::nullopt;
    return measure;
}

std::vector<const Field*> Reader::PriceFields() const
{
    // Money held, owed or paid back is not what a record costs.
    static constexpr const char* kNotPrice[] = {"DEPOSIT", "PAID", "OWED", "OWING", "BALANCE", "DUE",
                                                "HELD",    "TIP",  "REFUND", "DISCOUNT", "CREDIT"};
    std::vector<const Field*> money = FieldsOf({ValueKind::kMoney}), prices;
    for (const Field* field : money) {
        size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
        if (std::none_of(names_[f].begin(), names_[f].end(), [](const std::string& w) {
                return std::any_of(std::begin(kNotPrice), std::end(kNotPrice),
                                   [&](const char* n) { return Expansion(w) == n || w == n; });
            }))
            prices.push_back(field);
    }
    return prices.empty() ? money : prices;
}

std::vector<const Field*> Reader::AgeFields() const
{
    std::vector<const Field*> fields;
    for (const Field* field : visible_)
        if (KindOf(*field) == ValueKind::kDate || IsYearField(*field))
            fields.push_back(field);
    return fields;
}

bool Reader::IsYearField(const Field& field) const
{
    size_t f = size_t(std::find(visible_.begin(), visible_.end(), &field) - visible_.begin());
    return f < visible_.size() && KindOf(field) == ValueKind::kNumber &&
           std::any_of(names_[f].begin(), names_[f].end(), [](const std::string& w) { return SameNameWord(w, "YEAR"); });
}

std::optional<Reader::Origin> Reader::OriginField(bool recorded) const
{
    std::vector<const Field*> born, started, related;
    std::vector<const Field*> fields = AgeFields();
    for (const Field* field : fields) {
        size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
        bool birth = false, relates = false;
        for (const std::string& w : names_[f]) {
            birth = birth || std::any_of(std::begin(kOriginWords), std::end(kOriginWords),
                                         [&](const char* origin) { return w == origin; });
            if (meanings_.Available())
                for (size_t l = 0; l < std::size(kOriginLemmas); ++l)
                    if (auto found = meanings_.Related(w).find(kOriginLemmas[l]);
                        found != meanings_.Related(w).end() && found->second <= 1) {
                        relates = true;
                        birth = birth || l < kBirthLemmas;
                    }
        }
        if (birth)
            born.push_back(field);
        else if (StartName(f))
            started.push_back(field);
        else if (relates)
            related.push_back(field);
    }
    // A verb of taking a record down or of starting ("booked", "moved in")
    // names the date the record began, never a birth; age is the thing's
    // own, from its birth when a name says so.
    if (recorded) {
        if (started.size() == 1)
            return Origin{started.front(), true};
        born.clear();
    }
    if (born.size() == 1)
        return Origin{born.front(), true};
    if (born.empty() && started.size() == 1)
        return Origin{started.front(), true};
    if (born.empty() && started.empty() && related.size() == 1)
        return Origin{related.front(), false};
    if (born.empty() && started.empty() && related.empty() && fields.size() == 1)
        return Origin{fields.front(), false};
    return std::nullopt;
}

bool Reader::IsRecordsWord(size_t i) const
{
    return Has(i) && (IsOwnNoun(i) || units_[i].noun ||
                      (units_[i].kind == UnitKind::kWord && units_[i].word &&
                       (*units_[i].word == word::kRecord || *units_[i].word == word::kEntry ||
                        *units_[i].word == word::kOne)));
}

const Field* Reader::MeasuredBy(const KindMeasure& measure, size_t i)
{
    if (measure.fields.size() == 1)
        return measure.fields.front();
    // "the oldest", "the five youngest horses": the records' own age.
    bool ownAge = i == kNone || !Has(i) || IsRecordsWord(i) || (Free(i) && units_[i].kind != UnitKind::kWord);
    // "the most recent jobs": of the date they began only where every
    // other is one they run or are due to, since recency may be of an event.
    if (measure.began && !measure.origin && ownAge)
        if (const Field* began = BarePeriodField(measure.fields, units_.size()))
            return began;
    if (measure.origin && ownAge) {
        std::optional<Origin> origin = OriginField(measure.began);
        if (origin)
            guessed_ = guessed_ || !origin->sure;
        return origin ? origin->field : nullptr;
    }
    if (!Free(i) || units_[i].kind != UnitKind::kWord)
        return NounsField(measure.fields);
    std::string stem = Stem(units_[i].upper);
    const Field* named = nullptr;
    for (const Field* field : measure.fields) {
        size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
        bool shares = std::any_of(names_[f].begin(), names_[f].end(),
                                  [&](const std::string& w) { return Stem(w) == stem; });
        if (shares && named)
            return nullptr;
        if (shares)
            named = field;
    }
    // "the oldest boats": the records' own age; not their newest or
    // longest, which may be of a year built or a length.
    if (!named && measure.origin && !measure.began && IsUnknownWord(i) && !HeldRun(i))
        return MeasuredBy(measure, kNone);
    return named;
}

const Field* Reader::NounsField(const std::vector<const Field*>& fields) const
{
    std::set<std::string> nouns;
    for (const Unit& unit : units_)
        if (unit.noun)
            nouns.insert(Singular(unit.upper));
    if (!ownNoun_.empty())
        nouns.insert(ownNoun_);
    const Field* found = nullptr;
    for (const Field* field : fields) {
        size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
        if (f == visible_.size())
            continue;
        bool holds = std::any_of(names_[f].begin(), names_[f].end(), [&](const std::string& w) {
            return std::any_of(nouns.begin(), nouns.end(), [&](const std::string& n) { return SameNameWord(w, n); });
        });
        if (holds && found)
            return nullptr;
        if (holds)
            found = field;
    }
    return found;
}

void Reader::BecomeField(size_t i, const Field& field, bool plural, bool guess)
{
    Unit& unit = units_[i];
    unit.kind = UnitKind::kField;
    unit.field = &field;
    unit.plural = plural;
    unit.word.reset();
    unit.wordClass = WordClass::kNone;
    guessed_ = guessed_ || guess;
}

bool Reader::PartOfHeldValue(size_t i)
{
    // Runs of up to four value words that hold unit i.
    for (size_t from = i >= kLongestValue - 1 ? i - (kLongestValue - 1) : 0; from <= i; ++from) {
        bool words = true;
        for (size_t k = from; k <= i && words; ++k)
            words = Free(k) && (IsValueWord(k) || ClassAt(k) == WordClass::kArticle);
        if (!words)
            continue;
        for (size_t to = i + 1; to <= from + kLongestValue && to <= units_.size(); ++to) {
            if (to > i + 1 && !(Free(to - 1) && IsValueWord(to - 1)))
                break;
            std::string text = TextOf(from, to - from);
            if (!Holding(text).empty())
                return true;
            if (to == i + 1 && IsUnknownWord(i) && Singular(units_[i].text) != units_[i].text &&
                !Holding((to - from > 1 ? TextOf(from, to - from - 1) + " " : std::string()) +
                         Singular(units_[i].text))
                     .empty())
                return true;
        }
    }
    return false;
}

std::vector<const Field*> Reader::FieldsMeant(const std::map<std::string, int>& related,
                                              std::initializer_list<ValueKind> kinds, int farthest) const
{
    std::vector<const Field*> best;
    int least = 1 << 20;
    for (size_t f = 0; f < visible_.size(); ++f) {
        const Field& field = *visible_[f];
        if (kinds.size() && std::find(kinds.begin(), kinds.end(), KindOf(field)) == kinds.end())
            continue;
        // A number that tells records apart is named by its own words: a
        // word of quantity ("amount" through "number") is no name of it.
        if (!names_[f].empty() && IsIdentifier(names_[f][HeadIndex(names_[f])]))
            continue;
        std::string lemma = LemmaOf(field.name);
        std::string head = names_[f].empty() ? std::string() : LemmaOf(Expansion(names_[f][HeadIndex(names_[f])]));
        // The head of Birth Dt says only that it is a date: a word meaning
        // "date" ("see" someone) names no one date field.
        bool kindOnly = (KindOf(field) == ValueKind::kDate && head == "date") ||
                        (KindOf(field) == ValueKind::kTime && head == "time");
        // Nor is a number that tells records apart (Unit No) any quantity
        // a word may mean: "amount" is no Unit No.
        bool identifier = !names_[f].empty() && IsIdentifier(names_[f][HeadIndex(names_[f])]);
        if ((kindOnly || identifier) && names_[f].size() > 1)
            head.clear();
        int distance = 1 << 20;
        for (const std::string& candidate : {lemma, head, Singular(head)})
            if (auto found = related.find(candidate); found != related.end())
                distance = std::min(distance, found->second);
        // "kilos" of Wt Kg: a synonym of the unit the name ends with.
        for (size_t w = HeadIndex(names_[f]) + 1; w < names_[f].size(); ++w)
            for (const std::string& unit : {LemmaOf(names_[f][w]), LemmaOf(Singular(names_[f][w]))})
                if (auto found = related.find(unit); found != related.end() && found->second == 0)
                    distance = std::min(distance, 0);
        // A related lemma of several words that qualifies the head's word
        // ("weight unit" for Weight) is one step further.
        for (const auto& [word, d] : related)
            if (d + 1 < distance && word.starts_with(head + "_"))
                distance = d + 1;
        if (distance > farthest)
            continue;
        if (distance < least) {
            least = distance;
            best.clear();
        }
        if (distance == least)
            best.push_back(&field);
    }
    return least < (1 << 20) ? best : std::vector<const Field*>();
}

void Reader::Interpret(size_t from)
{
    if (!meanings_.Available())
        return;
    for (size_t i = from; i < units_.size(); ++i)
        JoinStateWord(i);
    for (size_t i = from; i < units_.size(); ++i) {
        if (ThingBegun(i) || VerbOfName(i) || InterpretPhrase(i) || Compound(i) || FillerNamesField(i) ||
            NumberOfNoun(i) || VerbNamesWhen(i) || Behind(i) || DueWhen(i) || NewBeforePeriod(i))
            continue;
        if (IsUnknownWord(i))
            InterpretWord(i);
    }
    for (size_t i = from; i < units_.size(); ++i)
        JoinStateName(i);
}

bool Reader::VerbOfName(size_t i)
{
    // "dropped off" of Drop Off, "checked in" of Check In: a form of the
    // verb a field's two-word name is, with its particle, is that field.
    if (!Free(i + 1) || units_[i + 1].kind != UnitKind::kWord)
        return false;
    // The verb read as the field already ("checked" of Check Out by its
    // -ED form) takes its particle too.
    const Field* found = units_[i].verb ? FieldAt(i) : nullptr;
    if (found) {
        size_t f = size_t(std::find(visible_.begin(), visible_.end(), found) - visible_.begin());
        if (f == visible_.size() || names_[f].size() != 2 || names_[f][1] != units_[i + 1].upper)
            return false;
    } else if (!IsUnknownWord(i)) {
        return false;
    }
    std::vector<std::string> bases = meanings_.BaseForms(units_[i].text, PartOfSpeech::kVerb);
    for (size_t f = 0; f < visible_.size() && !units_[i].verb; ++f) {
        const std::vector<std::string>& name = names_[f];
        bool verb = name.size() == 2 && name[1] == units_[i + 1].upper && name[0] != units_[i].upper &&
                    std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return Upper(b) == name[0]; });
        if (verb && found)
            return false;
        if (verb)
            found = visible_[f];
    }
    if (!found)
        return false;
    units_[i].tokens += units_[i + 1].tokens;
    units_[i].text = TextOf(i, 2);
    BecomeField(i, *found, false, false);
    units_[i].upper = Upper(units_[i].text);
    units_[i].verb = true;
    units_.erase(units_.begin() + static_cast<ptrdiff_t>(i) + 1);
    return true;
}

bool Reader::ThingBegun(size_t i)
{
    // "started renting before 2015", "ordered printing": what the date of
    // a verb says was done is part of that date, no field of its own; a
    // verb of the vocabulary too, but no word of relation.
    WordClass verb = ClassAt(i);
    bool word = IsUnknownWord(i) || (Free(i) && units_[i].kind == UnitKind::kWord &&
                                     (verb == WordClass::kDisplayVerb || verb == WordClass::kSortVerb ||
                                      verb == WordClass::kCreate));
    if (i == 0 || !word || !units_[i].upper.ends_with("ING") ||
        !(units_[i - 1].verb || units_[i - 1].upper.ends_with("ED")) ||
        units_[i - 1].kind != UnitKind::kField || KindOf(*units_[i - 1].field) != ValueKind::kDate ||
        !meanings_.IsA(units_[i].text, PartOfSpeech::kVerb))
        return false;
    units_[i - 1].tokens += units_[i].tokens;
    units_[i - 1].text = TextOf(i - 1, 2);
    units_[i - 1].upper = Upper(units_[i - 1].text);
    units_.erase(units_.begin() + static_cast<ptrdiff_t>(i));
    return true;
}

void Reader::JoinStateWord(size_t i)
{
    // "climate controlled", "tax exempt", "gift wrapped": a participle or
    // adjective after a yes/no field's name says its state; "fully paid":
    // an adverb of the whole before it says nothing more. Either is part
    // of the field.
    const Field* state = FieldAt(i);
    if (!state || KindOf(*state) != ValueKind::kYesNo || !Free(i))
        return;
    auto join = [&](size_t first) {
        units_[first].tokens += units_[first + 1].tokens;
        units_[first].text = TextOf(first, 2);
        units_[first].upper = Upper(units_[first].text);
        units_[first].kind = UnitKind::kField;
        units_[first].field = state;
        units_[first].word.reset();
        units_[first].wordClass = WordClass::kNone;
        units_.erase(units_.begin() + static_cast<ptrdiff_t>(first) + 1);
    };
    auto unheld = [&](size_t k) { return IsUnknownWord(k) && Holding(units_[k].text).empty() && NamedBy(k).empty(); };
    // "climate controled": read as spelt right, and confirmed.
    bool spelt = Has(i + 1) && unheld(i + 1) && (meanings_.SpeltRight(units_[i + 1].text) || CorrectEnglish(i + 1));
    // Only a name that is a noun takes a word of its state: "paid late" is
    // no state of Paid.
    if (spelt && unheld(i + 1) && !NamedAsVerb(*state) &&
        ((units_[i + 1].upper.ends_with("ED") && meanings_.IsA(units_[i + 1].text, PartOfSpeech::kVerb)) ||
         meanings_.IsA(units_[i + 1].text, PartOfSpeech::kAdjective)))
        join(i);
    // Only an adverb of the whole: "partly paid" is not paid.
    static constexpr const char* kWhole[] = {"FULLY", "COMPLETELY", "WHOLLY", "ENTIRELY", "TOTALLY"};
    if (i > 0 && unheld(i - 1) &&
        std::any_of(std::begin(kWhole), std::end(kWhole), [&](const char* w) { return units_[i - 1].upper == w; })) {
        units_[i - 1].token = units_[i].token;
        join(i - 1);
    }
}

bool Reader::OfStateName(size_t j, const Field& state) const
{
    if (!Free(j))
        return false;
    size_t f = size_t(std::find(visible_.begin(), visible_.end(), &state) - visible_.begin());
    auto inName = [&](const std::string& word) {
        return std::any_of(names_[f].begin(), names_[f].end(), [&](const std::string& w) {
            return SameNameWord(w, word) || SameNameWord(w, Singular(word));
        });
    };
    if (const Field* field = FieldAt(j)) {
        if (field == &state)
            return true;
        size_t g = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
        return g < visible_.size() && std::all_of(names_[g].begin(), names_[g].end(), inName);
    }
    return IsUnknownWord(j) && inName(units_[j].upper);
}

Reader::StateSpan Reader::StateNameSpan(size_t i, const Field& state) const
{
    StateSpan span;
    // "the invoice still to send", "mark the deposit as paid", "the deposit
    // is paid", "the invoice hasn't been sent": the thing before what is
    // still to do, is to be or is.
    size_t before = i;
    while (before > 0 && i - before < kLongestLink &&
           (IsAny(before - 1, {word::kBe, word::kTo, word::kAs, word::kStill, word::kYet, word::kNot, word::kHas,
                               word::kHave, word::kHad}) ||
            ClassAt(before - 1) == WordClass::kCopula || ClassAt(before - 1) == WordClass::kNegatedVerb))
        --before;
    if (before < i && before > 0 && OfStateName(before - 1, state)) {
        span.thing = before - 1;
        return span;
    }
    if (ClassAt(i + 1) == WordClass::kArticle && OfStateName(i + 2, state))
        span = {i, i + 2};
    else if (size_t done = i + 2 + Is(i + 2, word::kBe); Is(i + 1, word::kTo) && FieldAt(done) == &state)
        span = {i, done};  // "waiting to be collected": one state, said twice
    else if (i > 0 && OfStateName(i - 1, state))
        span = {i - 1, i};
    else
        return span;
    for (size_t k = span.from >= 3 ? span.from - 3 : 0; k < span.from; ++k)
        if (ClassAt(k) == WordClass::kAggregate)
            return {};
    return span;
}

void Reader::JoinStateName(size_t i)
{
    // "paid the deposit", "the deposit received" of Dep Paid: a yes/no
    // field and the rest of its name typed apart are that field; the
    // state before its thing and an article, or after it. Beside a total
    // the thing is the amount to add up ("total of the deposits paid").
    // A word of several fields' names ("paid" of Amt Paid and Dep Paid) is
    // the one yes/no field whose name the words beside it complete.
    std::vector<const Field*> states;
    if (const Field* field = FieldAt(i); field && KindOf(*field) == ValueKind::kYesNo)
        states.push_back(field);
    else if (IsUnknownWord(i))
        for (size_t f = 0; f < visible_.size(); ++f)
            if (KindOf(*visible_[f]) == ValueKind::kYesNo && OfStateName(i, *visible_[f]))
                states.push_back(visible_[f]);
    const Field* state = nullptr;
    StateSpan span;
    for (const Field* candidate : states) {
        StateSpan found = StateNameSpan(i, *candidate);
        if (found.from == kNone && found.thing == kNone)
            continue;
        if (state)
            return;
        state = candidate;
        span = found;
    }
    if (!state)
        return;
    if (!FieldAt(i))
        BecomeField(i, *state, false, false);
    if (span.thing != kNone) {
        units_[i].tokens += units_[span.thing].tokens;
        units_[i].text = units_[span.thing].text + " " + units_[i].text;
        units_[i].upper = Upper(units_[i].text);
        units_.erase(units_.begin() + static_cast<ptrdiff_t>(span.thing));
        return;
    }
    Unit joined = units_[i];
    joined.tokens = 0;
    for (size_t k = span.from; k <= span.to; ++k)
        joined.tokens += units_[k].tokens;
    joined.text = TextOf(span.from, span.to - span.from + 1);
    joined.upper = Upper(joined.text);
    joined.token = units_[span.from].token;
    units_.erase(units_.begin() + static_cast<ptrdiff_t>(span.from), units_.begin() + static_cast<ptrdiff_t>(span.to) + 1);
    units_.insert(units_.begin() + static_cast<ptrdiff_t>(span.from), std::move(joined));
}

bool Reader::NumberOfNoun(size_t i)
{
    // "the number of guests" of Guest Count, "number of seats" of No Of
    // Seats: a count a number field holds, not a count of the records;
    // never the number that tells records apart (Batch No).
    static constexpr const char* kCounts[] = {"COUNT", "CNT", "NO", "NUMBER", "NUM", "NBR", "QTY", "QUANTITY"};
    if (i < 2 || !Is(i - 1, word::kOf) || !Is(i - 2, word::kNumber))
        return false;
    const Field* field = NumberNameField(i);
    if (!field)
        return false;
    size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
    bool counts = std::any_of(names_[f].begin(), names_[f].end(), [](const std::string& w) {
        return std::any_of(std::begin(kCounts), std::end(kCounts), [&](const char* c) { return w == c; });
    });
    if (!counts || IsIdentifier(names_[f][HeadIndex(names_[f])]))
        return false;
    units_[i - 2].tokens += units_[i - 1].tokens + units_[i].tokens;
    units_[i - 2].text = TextOf(i - 2, 3);
    units_[i - 2].upper = Upper(units_[i - 2].text);
    units_.erase(units_.begin() + static_cast<ptrdiff_t>(i) - 1, units_.begin() + static_cast<ptrdiff_t>(i) + 1);
    BecomeField(i - 2, *field, false, false);
    return true;
}

bool Reader::VerbNamesWhen(size_t i)
{
    // "events starting after 7pm" of Start Time: a verb's participle, the
    // stem of a word of one date or time field's name, before a time.
    size_t recordedVerb = RecordedVerb(i);
    size_t endVerb = recordedVerb ? 0 : EndVerb(i);
    bool born = std::any_of(std::begin(kOriginWords), std::end(kOriginWords),
                            [&](const char* w) { return Free(i) && units_[i].upper == w; });
    bool recorded = recordedVerb || born;
    if (!Free(i) || i == 0 || units_[i].kind != UnitKind::kWord || units_[i].filler ||
        !(units_[i].upper.ends_with("ING") || units_[i].upper.ends_with("ED") || recorded || endVerb))
        return false;
    auto dated = [&](size_t k) {
        bool year = IsKind(k, UnitKind::kNumber) && units_[k].token.number.places == 0 &&
                    units_[k].token.number.digits.size() == 4;
        return IsKind(k, UnitKind::kTime) || IsKind(k, UnitKind::kDate) || ClassAt(k) == WordClass::kMonth || year;
    };
    // "moved in last month", "started renting before 2015": the verb's
    // particle and what was started are the verb's.
    size_t verbUnits = std::max<size_t>({1, recordedVerb, endVerb});
    verbUnits += (recordedVerb || endVerb) ? Gerund(i + verbUnits) : 0;
    size_t next = i + verbUnits;
    // ... or before a span from another date ("made less than a week before").
    bool span = IsAny(next, {word::kLess, word::kMore, word::kFewer}) && Is(next + 1, word::kThan);
    bool when = ClassAt(next) == WordClass::kTemporal || dated(next) || span ||
                (IsAny(next, {word::kAt, word::kOn, word::kIn, word::kDuring, word::kBetween}) && dated(next + 1)) ||
                ((recordedVerb || endVerb) && StartsPeriod(next));
    if (!when)
        return false;
    std::string stem = Stem(units_[i].upper);
    // "dropped off" of Drop Off: the verb's base and its particle.
    std::set<std::string> bases = {stem};
    if (recordedVerb == 2 || endVerb == 2)
        for (const std::string& base : meanings_.BaseForms(units_[i].text, PartOfSpeech::kVerb))
            bases.insert(Upper(base));
    auto ofVerb = [&](const std::vector<std::string>& name) {
        bool particle = !(recordedVerb == 2 || endVerb == 2) ||
                        std::find(name.begin(), name.end(), units_[i + 1].upper) != name.end();
        return particle && std::any_of(name.begin(), name.end(), [&](const std::string& w) {
                   return bases.count(Stem(w)) || bases.count(w);
               });
    };
    const Field* named = nullptr;
    size_t fitting = 0;
    for (size_t f = 0; f < visible_.size(); ++f) {
        ValueKind kind = KindOf(*visible_[f]);
        if ((kind != ValueKind::kDate && kind != ValueKind::kTime) || !ofVerb(names_[f]))
            continue;
        named = visible_[f];
        ++fitting;
    }
    std::optional<Origin> origin = recorded && !named ? OriginField(recordedVerb != 0) : std::nullopt;
    // "repaired in May" of Repairs may be when they were done: the own
    // noun's verb is the date they began only where nothing else may be meant.
    if (origin && !SaysRecorded(units_[i].upper) && recordedVerb == 1 && OwnNounsVerb(i)) {
        const Field* began = BarePeriodField(FieldsOf({ValueKind::kDate}), i);
        origin = began ? std::optional<Origin>(Origin{began, true}) : std::nullopt;
    }
    if (const Field* ended = endVerb && !named ? EndField() : nullptr)
        origin = Origin{ended, true};
    if (fitting == 1 || origin) {
        if (verbUnits > 1)
            Join(i, verbUnits);
        BecomeField(i, fitting == 1 ? *named : *origin->field, false, fitting != 1 && !origin->sure);
        units_[i].verb = units_[i].verb || recordedVerb || endVerb;
        return true;
    }
    // "visits starting after 2pm" where no name says so: a verb of the
    // vocabulary that says nothing here, the time left to the rules of
    // dates and times, confirmed.
    if (!units_[i].word || fitting > 1 || span)
        return false;
    units_[i].filler = true;
    units_[i].word.reset();
    units_[i].wordClass = WordClass::kNone;
    guessed_ = true;
    return true;
}

bool Reader::FillerNamesField(size_t i)
{
    // "made" of Year Made: a word of the vocabulary that says nothing of
    // its own is the one field whose name's head it is.
    if (!Free(i) || i == 0 || units_[i].kind != UnitKind::kWord || !units_[i].word ||
        units_[i].wordClass != WordClass::kFiller)
        return false;
    std::vector<const Field*> heads = NamedBy(i, nullptr, true);
    if (heads.size() != 1)
        return false;
    BecomeField(i, *heads.front(), false, false);
    return true;
}

bool Reader::Compound(size_t i)
{
    // "turned out" of Turnout Tm: a verb and the word after it, written
    // as one word of a field's name.
    if (!IsUnknownWord(i) || !Free(i + 1) || units_[i + 1].kind != UnitKind::kWord)
        return false;
    for (const std::string& base : meanings_.BaseForms(units_[i].text, PartOfSpeech::kVerb)) {
        std::string joined = Upper(base) + units_[i + 1].upper;
        for (size_t f = 0; f < visible_.size(); ++f)
            if (!names_[f].empty() && names_[f][HeadIndex(names_[f])] == joined) {
                units_[i].tokens += units_[i + 1].tokens;
                units_[i].text += " " + units_[i + 1].text;
                units_[i].upper = Upper(units_[i].text);
                units_.erase(units_.begin() + static_cast<ptrdiff_t>(i) + 1);
                BecomeField(i, *visible_[f], false, false);
                units_[i].verb = true;
                return true;
            }
    }
    return false;
}

std::string Reader::HeldText(const Field& field, const std::string& text)
{
    std::string stored = StoredForm(field, text).value_or(text);
    if (KindOf(field) != ValueKind::kKeyword)
        return stored;
    // A keyword field stores its keywords in one text: the one meant.
    for (size_t from = 0; from <= stored.size();) {
        size_t to = std::min(stored.find(';', from), stored.size());
        std::string keyword(Trimmed(std::string_view(stored).substr(from, to - from)));
        if (Upper(keyword) == Upper(text))
            return keyword;
        from = to + 1;
    }
    return text;
}

bool Reader::HeldForm(size_t i)
{
    // "kick" of Kicks, "jumped" of Jumps: another form of a word one field
    // holds as a whole value is that value.
    std::set<std::string> forms;
    for (PartOfSpeech pos : {PartOfSpeech::kVerb, PartOfSpeech::kNoun})
        for (const std::string& base : meanings_.BaseForms(units_[i].text, pos)) {
            std::string upper = Upper(base);
            if (upper.find_first_of(" _") != std::string::npos)
                continue;
            for (const char* ending : {"", "S", "ES", "ED", "D", "ING"})
                if (pos == PartOfSpeech::kVerb || std::strlen(ending) <= 2)
                    forms.insert(upper + ending);
        }
    forms.erase(units_[i].upper);
    std::string found;
    for (const std::string& form : forms) {
        // Regular forms only: "born" is no form of a value "Bear".
        const std::string& typed = units_[i].upper;
        size_t shared = 0;
        while (shared < form.size() && shared < typed.size() && form[shared] == typed[shared])
            ++shared;
        if (shared + 1 < std::min(form.size(), typed.size()))
            continue;
        if (Holding(form).empty() ||
            (!meanings_.SameVerb(form, units_[i].text) && Singular(form) != Singular(units_[i].upper)))
            continue;
        if (!found.empty())
            return false;
        found = form;
    }
    std::vector<const Field*> holding = found.empty() ? std::vector<const Field*>() : Holding(found);
    if (holding.size() != 1)
        return false;
    std::string stored = HeldText(*holding.front(), found);
    units_[i].text = stored;
    units_[i].upper = Upper(stored);
    units_[i].word.reset();
    units_[i].wordClass = WordClass::kNone;
    guessed_ = guessed_ || !SureValue(holding, stored);
    return true;
}

bool Reader::InterpretPhrase(size_t i)
{
    // "last name" for Surname: words the lexical database holds as one
    // lemma, a synonym of one field's name; "phone numbers": a field's
    // name and a noun the database holds together with it.
    for (size_t n = kLongestPhrase; n >= 2; --n) {
        if (i + n > units_.size())
            continue;
        bool words = true;
        for (size_t k = i; k < i + n && words; ++k)
            words = Free(k) && (units_[k].kind == UnitKind::kWord || (k == i && units_[k].kind == UnitKind::kField));
        if (!words)
            continue;
        std::string typed = TextOf(i, n);
        std::string last = units_[i + n - 1].text;
        std::string phrase = n > 1 ? TextOf(i, n - 1) + " " + Singular(last) : typed;
        if (!meanings_.IsLemma(phrase) && !meanings_.IsLemma(typed))
            continue;
        if (const Field* field = FieldAt(i); field && n == 2) {
            units_[i].tokens += units_[i + 1].tokens;
            units_[i].text = typed;
            units_[i].upper = Upper(typed);
            units_.erase(units_.begin() + static_cast<ptrdiff_t>(i) + 1);
            return true;
        }
        if (FieldAt(i))
            continue;
        std::map<std::string, int> synonyms;
        for (const auto& [lemma, distance] : meanings_.Related(meanings_.IsLemma(phrase) ? phrase : typed))
            if (distance == 0)
                synonyms.emplace(lemma, 0);
        std::vector<const Field*> fields = FieldsMeant(synonyms, {}, 0);
        if (fields.size() != 1)
            continue;
        units_[i].tokens = 0;
        for (size_t k = i; k < i + n; ++k)
            units_[i].tokens += units_[k].tokens;
        units_[i].text = typed;
        units_[i].upper = Upper(typed);
        BecomeField(i, *fields.front(), Upper(last) != Upper(Singular(last)));
        units_.erase(units_.begin() + static_cast<ptrdiff_t>(i) + 1, units_.begin() + static_cast<ptrdiff_t>(i + n));
        return true;
    }
    return false;
}

bool Reader::InSavedName(size_t i)
{
    if (!savedNames_) {
        savedNames_.emplace();
        sql::Statement& rows = session_.Db().Sql().Cached("SELECT name FROM catalog");
        while (rows.Step()) {
            std::vector<std::string> words;
            for (const Token& token : lexicon_.Tokenize(AsText(rows.Blob(0))))
                words.push_back(token.upper);
            savedNames_->push_back(std::move(words));
        }
        rows.Reset();
    }
    // The whole name, typed around unit i.
    for (const std::vector<std::string>& name : *savedNames_)
        for (size_t w = 0; w < name.size(); ++w) {
            if (name[w] != units_[i].upper || w > i || i - w + name.size() > units_.size())
                continue;
            bool all = true;
            for (size_t k = 0; k < name.size() && all; ++k)
                all = units_[i - w + k].upper == name[k];
            if (all)
                return true;
        }
    return false;
}

bool Reader::InterpretWord(size_t i)
{
    Unit& unit = units_[i];
    // "anything we brewed this year", "something in Bath": the records in
    // play, which the rest of the request narrows.
    if ((unit.upper == "ANYTHING" || unit.upper == "SOMETHING") && Holding(unit.text).empty()) {
        unit.filler = true;
        return true;
    }
    // "mark him as shod": the verb of a marking, whatever else it means.
    if (IsMarking(i))
        return false;
    if (PartOfHeldValue(i) || InSavedName(i) || IsOwnNoun(i) ||
        (IsPartOfDay(unit.upper) && !FieldsOf({ValueKind::kTime}).empty()))
        return false;
    if (HeldForm(i))
        return true;
    // "born in the 1990s", "built before 1950": the date the records came to be.
    bool recorded = SaysRecorded(unit.upper);
    bool origin = recorded || std::any_of(std::begin(kOriginWords), std::end(kOriginWords),
                                          [&](const char* w) { return unit.upper == w; });
    if (origin && (ClassAt(i + 1) == WordClass::kTemporal || IsKind(i + 1, UnitKind::kDate) ||
                   IsAny(i + 1, {word::kIn, word::kOn, word::kDuring, word::kBetween, word::kFrom})))
        if (std::optional<Origin> field = OriginField(recorded)) {
            BecomeField(i, *field->field, false, !field->sure);
            return true;
        }
    bool qualifier = false;
    std::vector<const Field*> heads = NamedBy(i, &qualifier, true);
    std::string singular = Singular(unit.upper);
    // The head noun of one field's name alone ("fee" of Tuning Fee) is
    // that field's name as one says it; a word that also qualifies another
    // field's name is a guess.
    if (heads.size() == 1) {
        size_t f = size_t(std::find(visible_.begin(), visible_.end(), heads.front()) - visible_.begin());
        const std::string& head = names_[f][HeadIndex(names_[f])];
        bool verb = !SameNameWord(head, unit.upper) && !SameNameWord(head, singular);
        BecomeField(i, *heads.front(), !verb && singular != unit.upper && singular == Upper(heads.front()->name),
                    qualifier);
        units_[i].verb = verb;
        return true;
    }
    if (qualifier && heads.empty() && QualifiedNumber(i))
        return true;
    // "livery" of Livery Fee: a word of one field's name alone, typed in
    // the singular and held by no value, names that field; unless it
    // stands where the records are named ("the course whose tutor ...")
    // or qualifies a number that tells records apart ("member" of Member
    // No), which makes it the records' noun.
    bool describedNext = IsAny(i + 1, {word::kWhose, word::kWho, word::kWhom, word::kThat, word::kWhich, word::kWhere,
                                       word::kWith, word::kWithout, word::kHaving, word::kNamed, word::kCall});
    if (qualifier && heads.empty() && singular == unit.upper && Holding(unit.text).empty() && !describedNext) {
        std::vector<const Field*> named;
        for (size_t f = 0; f < visible_.size(); ++f)
            for (size_t w = 0; w < HeadIndex(names_[f]); ++w)
                if (SameNameWord(names_[f][w], unit.upper)) {
                    bool identifier = IsIdentifier(names_[f][HeadIndex(names_[f])]);
                    named.push_back(identifier ? nullptr : visible_[f]);
                    break;
                }
        if (named.size() == 1 && named.front()) {
            BecomeField(i, *named.front(), false, false);
            return true;
        }
    }
    if (heads.size() > 1 || qualifier)
        return false;
    if (KindNoun(i))
        return true;
    if (StateWord(i, true))
        return true;
    // A comparative or superlative is read by the rules of order and amount.
    if (std::optional<Meanings::Measure> measure = meanings_.MeasureOf(unit.text);
        (measure && (measure->comparative || measure->superlative)) || AgeOrPrice(i))
        return false;
    // "vaccinations" of Vaccinated: the noun of a yes/no field's own verb,
    // which shares its stem, is that field.
    for (size_t f = 0; f < visible_.size(); ++f)
        if (KindOf(*visible_[f]) == ValueKind::kYesNo && !names_[f].empty()) {
            const std::string& head = names_[f][HeadIndex(names_[f])];
            std::vector<std::string> verbs = meanings_.BaseForms(head, PartOfSpeech::kVerb);
            const std::map<std::string, int>& related = meanings_.Related(unit.text);
            bool family = SharesStem(head, unit.upper) &&
                          std::any_of(verbs.begin(), verbs.end(), [&](const std::string& v) {
                              auto found = related.find(v);
                              return found != related.end() && found->second <= 1;
                          });
            if (family) {
                BecomeField(i, *visible_[f], false, false);
                return true;
            }
        }
    // A yes/no field is never read through a meaning, which may be its
    // opposite: "inactive" is not "not Active" unless the user says so.
    std::vector<const Field*> meant =
        FieldsMeant(meanings_.Related(unit.text), {ValueKind::kNumber, ValueKind::kMoney, ValueKind::kDate,
                                                   ValueKind::kTime, ValueKind::kText, ValueKind::kKeyword},
                    1);
    // "owe money", "owes us money": the verb's object, read with the verb.
    size_t verb = i > 0 && IsAny(i - 1, {word::kMe, word::kUs}) ? i - 2 : i - 1;
    if (i > 0 && verb < units_.size() && units_[verb].verb && units_[verb].field &&
        IsNumericField(*units_[verb].field) && !MoneyNoun(i).empty())
        return false;
    if (meant.empty())
        if (std::vector<const Field*> money = MoneyNoun(i); money.size() == 1)
            meant = money;
    // A word of a value another field holds ("Acme" of Acme Supply) is that
    // value, whatever else it means; and an adjective that measures a
    // number ("large") is left to the rules of amounts.
    bool valueElsewhere = false;
    for (const Field* field : FieldsOf({ValueKind::kText}))
        valueElsewhere = valueElsewhere || (meant.size() == 1 && field != meant.front() && field->choice &&
                                            ValueBegins(*field, unit.text));
    if (meant.size() == 1 && !valueElsewhere && !(IsNumericField(*meant.front()) && meanings_.MeasureOf(unit.text))) {
        // "weigh" of Weight, "vaccinations" of Vaccinated: a word of the
        // name's own family, which shares its stem, is no guess.
        size_t f = size_t(std::find(visible_.begin(), visible_.end(), meant.front()) - visible_.begin());
        std::string head = names_[f].empty() ? std::string() : Expansion(names_[f][HeadIndex(names_[f])]);
        BecomeField(i, *meant.front(), false, !SharesStem(head, unit.upper));
        return true;
    }
    if (!meant.empty())
        return false;
    if (const Field* dated = DateOfVerb(i)) {
        BecomeField(i, *dated, false);
        units_[i].verb = true;
        return true;
    }
    if (StateWord(i, false) || Correct(i))
        return true;
    // A verb that only links the records to a condition: "members who live
    // in Millbrook", "items stored in the yard".
    if (HeldByMeaning(i))
        return true;
    // A participle, regular or not (stored, sold, kept), or any form of a
    // verb after the records' noun (members live in ...).
    bool participle = unit.upper.ends_with("ED") || !meanings_.IsFormOf(unit.text, LemmaOf(unit.text));
    bool afterNoun = i > 0 && (IsUnknownWord(i - 1) || IsNoun(i - 1));
    bool linking = i == 0 || IsAny(i - 1, {word::kWho, word::kThat, word::kWhich}) ||
                   ClassAt(i - 1) == WordClass::kCopula || afterNoun;
    linking = linking && (participle || !afterNoun || !meanings_.IsA(unit.text, PartOfSpeech::kNoun));
    bool beforeCondition = IsAny(i + 1, {word::kIn, word::kAt, word::kOn, word::kFrom, word::kBy});
    // "events that happened before 2025", "meetings held in May": a verb
    // of taking place says only that the date is the records' own.
    auto took = meanings_.Related(unit.text).find("happen");
    bool occurred = took != meanings_.Related(unit.text).end() && took->second == 0;
    if (occurred && linking && (beforeCondition || ClassAt(i + 1) == WordClass::kTemporal)) {
        unit.filler = true;
        return true;
    }
    if (meanings_.IsA(unit.text, PartOfSpeech::kVerb) && linking && beforeCondition) {
        unit.filler = true;
        guessed_ = true;
        return true;
    }
    return false;
}

namespace {

// Words of a thing still to be done: the state a yes/no field of a done
// thing (Paid, Shipped) does not hold.
constexpr const char* kPendingWords[] = {"OWE",     "OWES",     "OWING",   "OWED",   "WAITING", "AWAITING",
                                         "PENDING", "OUTSTANDING", "DUE",  "UNSETTLED", "OVERDUE"};

// The verb of the other side of a thing done (what is paid is received);
// empty for another verb.
std::string Converse(const std::string& verb)
{
    static constexpr std::pair<std::string_view, std::string_view> kConverse[] = {
        {"receive", "pay"}, {"buy", "sell"}, {"borrow", "lend"}, {"hire", "rent"}};
    for (const auto& [one, other] : kConverse) {
        if (verb == one)
            return std::string(other);
        if (verb == other)
            return std::string(one);
    }
    return {};
}

}  // namespace

bool Reader::StateWord(size_t i, bool pendingOnly)
{
    // "dispatched", "sent" of Shipped; "owes", "still waiting" of not
    // Paid, not Shipped; "barefoot" of not Shod (its related "unshod"):
    // the one yes/no field the lexical database relates the word to,
    // always confirmed, since a related word may mean another state.
    Unit& unit = units_[i];
    bool pending = std::any_of(std::begin(kPendingWords), std::end(kPendingWords),
                               [&](const char* w) { return unit.upper == w; });
    if (pendingOnly != pending)
        return false;
    // Only a verb or an adjective says a state: a noun's more general word
    // ("mo" is a time) says none.
    std::vector<std::string> bases;
    for (PartOfSpeech pos : {PartOfSpeech::kVerb, PartOfSpeech::kAdjective})
        for (const std::string& base : meanings_.BaseForms(unit.text, pos))
            bases.push_back(base);
    if (bases.empty())
        return false;
    const std::map<std::string, int>& typed = meanings_.Related(unit.text);
    std::vector<const Field*> related, opposite, done;
    for (size_t f = 0; f < visible_.size(); ++f) {
        if (KindOf(*visible_[f]) != ValueKind::kYesNo || names_[f].empty())
            continue;
        const std::string& head = names_[f][HeadIndex(names_[f])];
        std::string lemma = LemmaOf(head);
        std::vector<std::string> verbs = meanings_.BaseForms(head, PartOfSpeech::kVerb);
        bool participle = head.ends_with("ED") ||
                          std::any_of(verbs.begin(), verbs.end(), [&](const std::string& v) { return v != lemma; });
        if (!participle && !meanings_.IsA(head, PartOfSpeech::kAdjective))
            continue;
        auto near = [&](const std::map<std::string, int>& words, const std::string& word) {
            auto found = words.find(word);
            return found != words.end() && found->second <= 1;
        };
        const std::map<std::string, int>& named = meanings_.Related(head);
        bool relates = near(typed, lemma) ||
                       std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return near(named, b); });
        for (const std::string& base : verbs)
            relates = relates || near(typed, base) ||
                      std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return Converse(b) == base; });
        if (near(typed, "un" + lemma) || near(typed, "non" + lemma))
            opposite.push_back(visible_[f]);
        else if (relates)
            related.push_back(visible_[f]);
        if (participle)
            done.push_back(visible_[f]);
    }
    const Field* field = nullptr;
    bool negated = pending || !opposite.empty();
    if (pending) {
        std::vector<const Field*> both;
        for (const Field* f : related)
            if (std::find(done.begin(), done.end(), f) != done.end())
                both.push_back(f);
        const std::vector<const Field*>& fields = both.size() == 1 ? both : done.empty() ? related : done;
        field = fields.size() == 1 ? fields.front() : nullptr;
    } else if (opposite.size() == 1) {
        field = opposite.front();
    } else if (opposite.empty() && related.size() == 1) {
        field = related.front();
    }
    if (!field)
        return false;
    BecomeField(i, *field, false);
    if (negated) {
        Unit negation = units_[i];
        negation.kind = UnitKind::kWord;
        negation.field = nullptr;
        negation.tokens = 0;
        negation.word = word::kNot;
        negation.wordClass = ClassOf(word::kNot);
        units_.insert(units_.begin() + static_cast<ptrdiff_t>(i), std::move(negation));
    }
    return true;
}

const std::vector<std::pair<std::string, const Field*>>& Reader::HeldWords(char first)
{
    auto known = heldWords_.find(first);
    if (known != heldWords_.end())
        return known->second;
    std::set<std::pair<std::string, const Field*>> words;
    auto read = [&](sql::Statement& rows, const Field* field) {
        while (rows.Step())
            for (std::string& word : WordsOf(AsText(rows.Blob(0))))
                if (word.size() >= kShortestCorrected && FoldAZ(word[0]) == first)
                    words.emplace(std::move(word), field);
        rows.Reset();
    };
    std::string low(1, first), high(1, static_cast<char>(first + 1));
    for (const Field* field : FieldsOf({ValueKind::kText})) {
        // An index reads the values that begin with the letter as a range
        // of its order; values of several words holding the letter later on
        // ("Acme Supply" for S) are read from the first records, as are all
        // the values of a field without an index.
        if (field->choice) {
            sql::Statement& range = session_.Db().Sql().Cached(DistinctValues(*field, first < 'Z'));
            range.Bind(1, low);
            if (first < 'Z')
                range.Bind(2, high);
            read(range, field);
        }
        read(session_.Db().Sql().Cached(FirstValues(*field, ScanEnd(), field->choice)), field);
    }
    return heldWords_[first] = std::vector<std::pair<std::string, const Field*>>(words.begin(), words.end());
}

bool Reader::ValueBegins(const Field& field, const std::string& word)
{
    // The values from the word up to the word with its last letter the
    // next one, in the collation's order: those that begin with it.
    std::string upper = Upper(word), next = upper;
    if (upper.empty() || upper.back() < 'A' || upper.back() >= 'Z')
        return false;
    ++next.back();
    sql::Statement& range = session_.Db().Sql().Cached(DistinctValues(field, true) + " LIMIT 1");
    range.Bind(1, upper);
    range.Bind(2, next);
    bool found = range.Step();
    range.Reset();
    return found;
}

bool Reader::Correct(size_t i)
{
    Unit& unit = units_[i];
    // Only a word the dictionary does not know is read as another.
    if (unit.upper.size() < kShortestCorrected || meanings_.SpeltRight(unit.text))
        return false;
    int allowed = EditsAllowed(unit.upper);
    struct Candidate {
        int distance;
        std::string text;
        const Field* field;
        std::optional<uint16_t> word;
        bool plural;
    };
    std::vector<Candidate> candidates;
    // A misspelling keeps its first letter, and a word read as a yes/no
    // field is one edit away: "unpaid" is never read as Paid.
    auto consider = [&](int distance, std::string text, const Field* field, std::optional<uint16_t> number,
                        bool plural = false) {
        if (distance > allowed || FoldAZ(text[0]) != unit.upper[0] ||
            (field && KindOf(*field) == ValueKind::kYesNo && distance > 1))
            return;
        for (const Candidate& c : candidates)
            if (Upper(c.text) == Upper(text))
                return;
        candidates.push_back({distance, std::move(text), field, number, plural});
    };
    // A word of a name, typed perhaps in the plural.
    auto nameDistance = [&](const std::string& word, bool& plural) {
        int distance = EditDistance(unit.upper, word, allowed);
        plural = false;
        if (unit.upper.back() == 'S' && word.back() != 'S' && std::isalpha(static_cast<unsigned char>(unit.upper[unit.upper.size() - 2]))) {
            int singular = EditDistance(unit.upper.substr(0, unit.upper.size() - 1), word, allowed);
            plural = singular < distance;
            distance = std::min(distance, singular);
        }
        return distance;
    };
    // After a number, the words of number fields' names: "a dozen gests"
    // of Guest Count.
    bool afterNumber = i > 0 && (units_[i - 1].kind == UnitKind::kNumber || ClassAt(i - 1) == WordClass::kNumberWord);
    // Field names of one word, and the head nouns of the longer ones.
    for (size_t f = 0; f < visible_.size(); ++f)
        if (!names_[f].empty()) {
            size_t headAt = HeadIndex(names_[f]);
            for (size_t w = 0; w < names_[f].size(); ++w) {
                if (w != headAt && !(afterNumber && IsNumericField(*visible_[f]) && names_[f][w].size() > 2))
                    continue;
                const std::string word = Expansion(names_[f][w]);
                bool plural = false;
                int distance = nameDistance(word, plural);
                consider(distance, names_[f].size() == 1 ? visible_[f]->name : word, visible_[f], std::nullopt,
                         plural);
            }
        }
    // The engine's words one edit away.
    std::set<std::string> variants;
    const std::string& w = unit.upper;
    for (size_t k = 0; k <= w.size(); ++k) {
        if (k < w.size())
            variants.insert(w.substr(0, k) + w.substr(k + 1));
        if (k + 1 < w.size())
            variants.insert(w.substr(0, k) + w[k + 1] + w[k] + w.substr(k + 2));
        for (char c = 'A'; c <= 'Z'; ++c) {
            variants.insert(w.substr(0, k) + c + w.substr(k));
            if (k < w.size())
                variants.insert(w.substr(0, k) + c + w.substr(k + 1));
        }
    }
    for (const std::string& variant : variants) {
        bool inflected = false;
        std::optional<uint16_t> number = lexicon_.Find(variant, &inflected);
        if (variant != w && number && !inflected)
            consider(1, variant, nullptr, number);
    }
    // A held word, typed perhaps in the plural ("weddngs" of Wedding).
    for (const auto& [held, field] : HeldWords(unit.upper[0])) {
        bool plural = false;
        consider(nameDistance(Upper(held), plural), held, nullptr, std::nullopt);
    }
    if (candidates.empty())
        return CorrectEnglish(i);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    if (candidates.size() > 1 && candidates[1].distance == candidates[0].distance)
        return false;
    const Candidate& meant = candidates.front();
    std::string said = meant.field ? meant.field->name : meant.text;
    // A word of the vocabulary is said as a word, not as a name.
    if (meant.word)
        for (char& c : said)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    corrected_.emplace_back(unit.text, said);
    if (meant.field) {
        BecomeField(i, *meant.field, meant.plural);
    } else if (meant.word) {
        unit.word = meant.word;
        unit.wordClass = ClassOf(*meant.word);
        unit.text = meant.text;
        unit.upper = Upper(meant.text);
        unit.token.upper = unit.upper;
        guessed_ = true;
    } else {
        unit.text = meant.text;
        unit.upper = Upper(meant.text);
        guessed_ = true;
    }
    return true;
}

bool Reader::CorrectEnglish(size_t i)
{
    // "recieved", "happend": the dictionary's likeliest word, as close as a
    // misspelling of a name would be, read in its place and then by the
    // rules of meaning.
    Unit& unit = units_[i];
    // A name, a possessive or a plural possessive is nobody's misspelling.
    bool name = i > 0 && std::isupper(static_cast<unsigned char>(unit.text[0]));
    if (name || unit.upper.find('\'') != std::string::npos)
        return false;
    int allowed = EditsAllowed(unit.upper);
    for (const std::string& suggestion : meanings_.Suggestions(unit.text)) {
        std::string upper = Upper(suggestion);
        // "colour" is spelt right where "color" is.
        if (SpellingKey(upper) == SpellingKey(unit.upper))
            return false;
        if (upper.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ'") != std::string::npos || upper[0] != unit.upper[0] ||
            EditDistance(unit.upper, upper, allowed) > allowed)
            continue;
        corrected_.emplace_back(unit.text, suggestion);
        guessed_ = true;
        unit.text = suggestion;
        unit.upper = upper;
        unit.token.upper = upper;
        bool inflected = false;
        unit.word = lexicon_.Find(upper, &inflected);
        unit.wordClass = unit.word ? ClassOf(*unit.word) : WordClass::kNone;
        if (!unit.word)
            InterpretWord(i);
        return true;
    }
    return false;
}

bool Reader::QualifiedNumber(size_t i)
{
    // "member 1010", "member number 1012": the first word of a number
    // field's name before a number names that field.
    size_t number = i + 1 + Is(i + 1, word::kNumber);
    if (!IsKind(number, UnitKind::kNumber))
        return false;
    std::vector<const Field*> fields, identifiers;
    for (size_t f = 0; f < visible_.size(); ++f)
        if (IsNumericField(*visible_[f]) && !names_[f].empty() &&
            (names_[f].front() == units_[i].upper || names_[f].front() == Singular(units_[i].upper))) {
            fields.push_back(visible_[f]);
            if (IsIdentifier(names_[f][HeadIndex(names_[f])]))
                identifiers.push_back(visible_[f]);
        }
    // "batch 128" beside Batch No and Batch Cost: the number that tells
    // the records apart.
    if (fields.size() > 1 && identifiers.size() == 1)
        fields = identifiers;
    if (fields.size() != 1)
        return false;
    // Before a number, the name without its No or ID is the name.
    bool sure = identifiers.size() == 1 && fields.front() == identifiers.front();
    if (number == i + 2) {
        units_[i].tokens += units_[i + 1].tokens;
        units_[i].text += " " + units_[i + 1].text;
        units_.erase(units_.begin() + static_cast<ptrdiff_t>(i) + 1);
    }
    BecomeField(i, *fields.front(), false, !sure);
    return true;
}

bool Reader::HeldByMeaning(size_t i)
{
    // "swimmers", "who swim": a word related to a value of one word of the
    // same word family (Swimming), read as that value; a relation across
    // families ("born" to Support, through "bear") is no reading.
    const std::map<std::string, int>& related = meanings_.Related(units_[i].text);
    std::string typed = LemmaOf(units_[i].text);
    std::vector<std::string> values;
    for (const auto& [lemma, distance] : related) {
        size_t stem = 0;
        while (stem < lemma.size() && stem < typed.size() && lemma[stem] == typed[stem])
            ++stem;
        if (stem < kShortestCorrected || lemma == typed || lemma.find('_') != std::string::npos ||
            meanings_.IsFormOf(typed, lemma))
            continue;
        if (std::vector<const Field*> holding = Holding(lemma); !holding.empty())
            values.push_back(HeldText(*holding.front(), lemma));
    }
    if (values.size() != 1)
        return false;
    units_[i].text = values.front();
    units_[i].upper = Upper(values.front());
    guessed_ = true;
    return true;
}

std::optional<std::string> Reader::CloseValue(const Field& field, const std::string& typed)
{
    // A named field's value that matches nothing but is a misspelling of
    // one it holds: that one, confirmed.
    if (!meanings_.Available() || Holds(field, typed))
        return std::nullopt;
    std::string upper = Upper(typed);
    int allowed = EditsAllowed(upper);
    char first = upper.empty() ? 0 : upper[0];
    bool range = field.choice && first >= 'A' && first <= 'Z';
    sql::Statement& rows =
        session_.Db().Sql().Cached(range ? DistinctValues(field, first < 'Z') : FirstValues(field, ScanEnd(), false));
    if (range) {
        rows.Bind(1, std::string(1, first));
        if (first < 'Z')
            rows.Bind(2, std::string(1, static_cast<char>(first + 1)));
    }
    std::vector<std::pair<int, std::string>> close;
    while (rows.Step()) {
        std::string value(AsText(rows.Blob(0)));
        int distance = EditDistance(upper, Upper(value), allowed);
        if (distance <= allowed && !value.empty() && FoldAZ(value[0]) == upper[0])
            close.emplace_back(distance, value);
    }
    rows.Reset();
    std::sort(close.begin(), close.end());
    if (close.empty() || (close.size() > 1 && close[1].first == close[0].first))
        return std::nullopt;
    corrected_.emplace_back(typed, close.front().second);
    guessed_ = true;
    return close.front().second;
}

bool Reader::KindNoun(size_t i)
{
    // "amount", "price", "cost", "fee", "charged": a word that says only
    // what kind of value is meant names a field by that kind, never
    // through what else it may mean ("amount" is also a number): the one
    // money field, confirmed, or the exact synonym among several; else
    // which is asked.
    static constexpr const char* kMoneyKindWords[] = {"AMOUNT", "SUM", "PRICE",   "COST",
                                                      "CHARGE", "FEE", "CHARGED", "PRICED"};
    std::string singular = Singular(units_[i].upper);
    if (!std::any_of(std::begin(kMoneyKindWords), std::end(kMoneyKindWords),
                     [&](const char* w) { return singular == w; }))
        return false;
    std::vector<const Field*> money = FieldsOf({ValueKind::kMoney});
    if (money.empty())
        return false;
    // "the highest fee I charge": after its subject the word is the verb of
    // a money field named already, and says no more.
    bool named = std::any_of(units_.begin(), units_.end(), [](const Unit& unit) {
        return unit.kind == UnitKind::kField && KindOf(*unit.field) == ValueKind::kMoney;
    });
    if (named && i > 0 && IsAny(i - 1, {word::kI, word::kWe, word::kYou, word::kThey})) {
        units_[i].filler = true;
        return true;
    }
    std::vector<const Field*> exact = FieldsMeant(meanings_.Related(units_[i].text), {ValueKind::kMoney}, 0);
    if (money.size() == 1 || exact.size() == 1) {
        BecomeField(i, *(money.size() == 1 ? money : exact).front(), false, true);
        return true;
    }
    const Field* field = AskField(Say(QueryText::kFieldOfWord, units_[i].text), money);
    BecomeField(i, *field, false, false);
    return true;
}

std::vector<const Field*> Reader::MoneyNoun(size_t i) const
{
    // A noun for money ("dollars", "pounds") names the money fields.
    static constexpr const char* kMoneyWords[] = {"monetary_unit", "money", "currency", "payment"};
    if (!meanings_.Available() || !IsUnknownWord(i))
        return {};
    const std::map<std::string, int>& related = meanings_.Related(units_[i].text);
    for (const char* anchor : kMoneyWords)
        if (auto found = related.find(anchor); found != related.end() && found->second <= 1)
            return FieldsOf({ValueKind::kMoney});
    return {};
}

const Field* Reader::DateOfVerb(size_t i) const
{
    // "seen" of Last Visit: a verb the lexical database holds as a sense
    // of one date field's head ("visit" is also "see"), to be confirmed.
    std::vector<std::string> bases = meanings_.BaseForms(units_[i].text, PartOfSpeech::kVerb);
    if (bases.empty())
        return nullptr;
    const Field* found = nullptr;
    for (size_t f = 0; f < visible_.size(); ++f) {
        if (KindOf(*visible_[f]) != ValueKind::kDate || names_[f].empty())
            continue;
        std::string head = LemmaOf(Expansion(names_[f][HeadIndex(names_[f])]));
        if (head == "date")
            continue;
        const std::map<std::string, int>& related = meanings_.Related(head);
        bool sense = std::any_of(bases.begin(), bases.end(), [&](const std::string& base) {
            auto at = related.find(base);
            return at != related.end() && at->second == 0;
        });
        if (sense && found)
            return nullptr;
        if (sense)
            found = visible_[f];
    }
    return found;
}

const Field* Reader::SettledBy(size_t i) const
{
    // "mark Bruno as paid" beside Amt Owed: a word of settling, where no
    // yes/no field says it, clears the one amount still owed.
    static constexpr const char* kSettled[] = {"PAID", "SETTLED", "CLEARED"};
    if (!IsUnknownWord(i) ||
        !std::any_of(std::begin(kSettled), std::end(kSettled), [&](const char* w) { return units_[i].upper == w; }))
        return nullptr;
    const Field* owed = nullptr;
    for (size_t f = 0; f < visible_.size(); ++f) {
        if (KindOf(*visible_[f]) != ValueKind::kMoney)
            continue;
        bool pending = std::any_of(names_[f].begin(), names_[f].end(), [&](const std::string& w) {
            return w == "BALANCE" || std::any_of(std::begin(kPendingWords), std::end(kPendingWords),
                                                 [&](const char* p) { return w == p; });
        });
        if (pending && owed)
            return nullptr;
        if (pending)
            owed = visible_[f];
    }
    return owed;
}

std::string Reader::Corrections() const
{
    if (corrected_.empty())
        return {};
    std::vector<std::string> meant;
    for (const auto& [typed, read] : corrected_)
        meant.push_back(read);
    std::string list;
    for (size_t k = 0; k < meant.size(); ++k) {
        if (k)
            list += grammar_.Text(k + 1 == meant.size() ? QueryText::kSayAnd : QueryText::kSayComma);
        list += meant[k];
    }
    return Say(QueryText::kSayDidYouMean, list);
}

const Field* Reader::MeasuredField(size_t i, int& direction, bool& superlative, bool& comparative)
{
    if (!IsUnknownWord(i))
        return nullptr;
    std::optional<Meanings::Measure> measure = meanings_.MeasureOf(units_[i].text);
    if (!measure)
        return nullptr;
    direction = measure->direction;
    superlative = measure->superlative;
    comparative = measure->comparative;
    // "heavier" of Weight: the adjective's own attribute names one field,
    // sure; a word further off is a guess.
    std::vector<const Field*> fields = FieldsMeant(*measure->related, {ValueKind::kNumber, ValueKind::kMoney}, 1);
    if (fields.size() == 1)
        return fields.front();
    if (fields.empty())
        fields = FieldsMeant(*measure->related, {ValueKind::kNumber, ValueKind::kMoney}, 2);
    if (fields.size() == 1) {
        guessed_ = true;
        return fields.front();
    }
    if (fields.empty())
        fields = FieldsOf({ValueKind::kNumber, ValueKind::kMoney});
    if (fields.size() == 1) {
        guessed_ = true;
        return fields.front();
    }
    std::string title = units_[i].text;
    title[0] = FoldAZ(title[0]);
    return AskField(Say(QueryText::kSuperlativeField, title), fields);
}

}  // namespace parse

}  // namespace eng
