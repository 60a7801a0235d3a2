// Reading plain-English requests: cutting them into units, asking, the
// clauses every kind of request shares, and the frame of finding and
// listing records.
#include "platform/ksdbeng/language/Parser.h"

#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/language/ParserState.h"
#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/store/Sql.h"
#include "platform/ksdbeng/values/Formats.h"
#include "platform/ksdbeng/values/Letters.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

namespace eng {

namespace parse {

namespace {

constexpr size_t kTypeAheadChoices = 8;
// A yes/no field's name is read through a misspelling after UN- or NON-
// only when it is this long.
constexpr size_t kShortestMisspeltState = 6;

bool PluralOf(const std::string& word, const std::string& typed)
{
    if (typed == word + "S" || typed == word + "ES" || typed == word + "'S" || typed == word + "S'")
        return true;
    return word.size() > 1 && word.back() == 'Y' && typed == word.substr(0, word.size() - 1) + "IES";
}

// Blanks folded to one, A-Z folded: how names are compared.
std::string NameKey(std::string_view text)
{
    std::string key;
    for (char c : Upper(text)) {
        if (c == ' ' && (key.empty() || key.back() == ' '))
            continue;
        key.push_back(c);
    }
    while (!key.empty() && key.back() == ' ')
        key.pop_back();
    return key;
}

// "pull up", "bring up", "look up", "dig out": a verb and its particle
// that the owner types for showing records.
bool PhrasalShow(const std::vector<Token>& tokens, size_t t)
{
    static constexpr std::pair<const char*, const char*> kPhrasal[] = {
        {"PULL", "UP"}, {"BRING", "UP"}, {"LOOK", "UP"}, {"CALL", "UP"}, {"DIG", "OUT"}, {"DIG", "UP"},
        {"PULL", "OUT"}, {"LOOK", "FOR"}, {"SEARCH", "FOR"}, {"HUNT", "FOR"}};
    if (t + 1 >= tokens.size() || tokens[t].kind != TokenKind::kWord || tokens[t + 1].kind != TokenKind::kWord)
        return false;
    return std::any_of(std::begin(kPhrasal), std::end(kPhrasal), [&](const auto& phrasal) {
        return tokens[t].upper == phrasal.first && tokens[t + 1].upper == phrasal.second;
    });
}

}  // namespace

namespace {

// The usual abbreviations of the words of field names, with what each
// stands for.
constexpr std::pair<const char*, const char*> kAbbreviations[] = {
    {"TM", "TIME"},       {"DT", "DATE"},        {"QTY", "QUANTITY"},  {"AMT", "AMOUNT"},    {"NO", "NUMBER"},
    {"NUM", "NUMBER"},    {"NBR", "NUMBER"},     {"PREF", "PREFERRED"}, {"DEPT", "DEPARTMENT"}, {"ADDR", "ADDRESS"},
    {"TEL", "TELEPHONE"}, {"TEL", "PHONE"},      {"YR", "YEAR"},       {"WT", "WEIGHT"},     {"HT", "HEIGHT"},
    {"DESC", "DESCRIPTION"}, {"CUST", "CUSTOMER"}, {"EMP", "EMPLOYEE"}, {"MGR", "MANAGER"},  {"ACCT", "ACCOUNT"},
    {"BAL", "BALANCE"},   {"INV", "INVOICE"},    {"SVC", "SERVICE"},   {"REF", "REFERENCE"}, {"CAT", "CATEGORY"},
    {"APPT", "APPOINTMENT"}, {"BDAY", "BIRTHDAY"}, {"PMT", "PAYMENT"}, {"PH", "PHONE"},    {"MTH", "MONTH"},
    {"WK", "WEEK"},       {"HR", "HOUR"},        {"LOC", "LOCATION"},  {"PREV", "PREVIOUS"}, {"ORIG", "ORIGINAL"},
    {"DEP", "DEPOSIT"},   {"OPTS", "OPTIONS"},   {"OPT", "OPTION"},    {"PD", "PAID"},       {"RCVD", "RECEIVED"},
    {"RECD", "RECEIVED"}, {"CNT", "COUNT"},      {"TOT", "TOTAL"},     {"AVG", "AVERAGE"},   {"SZ", "SIZE"},
    {"CAP", "CAPACITY"},  {"DUR", "DURATION"},   {"STAT", "STATUS"},   {"MOB", "MOBILE"},    {"DELIV", "DELIVERY"},
    {"COMM", "COMMISSION"}, {"PKG", "PACKAGE"},  {"DIST", "DISTANCE"}, {"TEMP", "TEMPERATURE"},
    {"NO", "#"},          {"#", "NO"},           {"#", "NUMBER"},      {"MO", "MONTHLY"},    {"MO", "MONTH"},
    {"MTH", "MONTHLY"},   {"VOL", "VOLUME"},     {"WGT", "WEIGHT"},    {"HGT", "HEIGHT"},    {"LEN", "LENGTH"},
    {"PCS", "PIECES"},    {"SAL", "SALARY"},     {"PRC", "PRICE"},
};

// Heads of the names of number fields that count what the word before
// them names (Guest Count, Bottle Qty).
constexpr const char* kCountHeads[] = {"COUNT", "CNT", "QTY", "QUANTITY", "TOTAL", "TALLY"};

// Units a name may end with after its head.
constexpr const char* kNameUnits[] = {"KG", "G", "LB", "LBS", "OZ", "CM", "MM", "M", "KM", "FT", "IN",
                                      "PCT", "HRS", "MINS", "SECS", "MPH", "KPH", "TM", "DT"};

}  // namespace

size_t HeadIndex(const std::vector<std::string>& name)
{
    size_t head = name.empty() ? 0 : name.size() - 1;
    while (head > 0 && std::any_of(std::begin(kNameUnits), std::end(kNameUnits),
                                   [&](const char* unit) { return name[head] == unit; }))
        --head;
    return head;
}

std::string Expansion(const std::string& nameWord)
{
    for (const auto& [abbreviation, word] : kAbbreviations)
        if (nameWord == abbreviation)
            return word;
    return nameWord;
}

bool SameNameWord(const std::string& nameWord, const std::string& typed)
{
    if (nameWord == typed)
        return true;
    return std::any_of(std::begin(kAbbreviations), std::end(kAbbreviations), [&](const auto& abbreviation) {
        return nameWord == abbreviation.first && typed == abbreviation.second;
    });
}

std::string Singular(const std::string& word)
{
    std::string upper = Upper(word);
    if (upper.size() > 3 && upper.ends_with("IES"))
        return word.substr(0, word.size() - 3) + (word.back() == 's' ? "y" : "Y");
    if (upper.size() > 2 && upper.back() == 'S' && !upper.ends_with("SS"))
        return word.substr(0, word.size() - 1);
    return word;
}

bool HissingPlural(const std::string& upper)
{
    return upper.size() > 4 && (upper.ends_with("CHES") || upper.ends_with("SHES") || upper.ends_with("XES") ||
                                upper.ends_with("SSES") || upper.ends_with("ZES"));
}

bool IsSingularOf(const std::string& upper, const std::string& noun)
{
    return !noun.empty() &&
           (Singular(upper) == noun || (HissingPlural(upper) && upper.substr(0, upper.size() - 2) == noun));
}

Reader::Reader(Session& session, const QueryGrammar& grammar, const std::vector<Reply>& replies,
               const QueryContext& context, bool alphabetical)
    : session_(session), grammar_(grammar), replies_(replies), context_(context), alphabetical_(alphabetical),
      format_(session.Db().Lang().Format()), style_(StyleOf(format_)),
      lexicon_(grammar, style_, OrderOf(EffectiveDateFormat(format_)), LexicalDatabase::Shared()),
      meanings_(lexicon_)
{
    const FieldCatalogue& fields = session.Db().Fields();
    for (size_t k = 0; k < fields.Count(); ++k) {
        const Field& field = fields.At(k);
        bool hidden = FieldState(session.Db(), field.id) == entries::kHidden;
        (hidden ? hidden_ : visible_).push_back(&field);
        std::vector<std::string> words;
        for (const Token& token : lexicon_.Tokenize(field.name))
            words.push_back(token.upper);
        (hidden ? hiddenNames_ : names_).push_back(std::move(words));
    }
    std::vector<Token> called = lexicon_.Tokenize(std::filesystem::path(session.Db().Paths().data).stem().string());
    // "Repair Jobs", "repair_jobs", "Storage Units 2024": the last word is
    // the records' noun; numbers and versions beside it say nothing.
    std::erase_if(called, [](const Token& token) {
        return token.kind != TokenKind::kWord ||
               std::any_of(token.upper.begin(), token.upper.end(), [](char c) { return IsDigit(c); });
    });
    if (!called.empty()) {
        const std::string& last = called[TableNounAt(called)].upper;
        ownNoun_ = HissingPlural(last) ? last.substr(0, last.size() - 2) : Singular(last);
    }
}

// ---- Units ------------------------------------------------------------------

Reader::NameMatch Reader::LongestName(const std::vector<Token>& tokens, size_t t,
                                      const std::vector<const Field*>& fields,
                                      const std::vector<std::vector<std::string>>& names)
{
    NameMatch best;
    for (size_t f = 0; f < fields.size(); ++f) {
        const std::vector<std::string>& name = names[f];
        if (name.empty() || t + name.size() > tokens.size())
            continue;
        bool plural = false, same = true;
        for (size_t k = 0; k < name.size() && same; ++k) {
            const Token& token = tokens[t + k];
            if (token.kind == TokenKind::kQuoted)
                same = false;
            else if (!SameNameWord(name[k], token.upper))
                same = (plural = k + 1 == name.size() && (PluralOf(name[k], token.upper) ||
                                                          PluralOf(Expansion(name[k]), token.upper)));
        }
        if (same && (name.size() > best.length || (name.size() == best.length && best.plural && !plural)))
            best = {fields[f], name.size(), plural};
    }
    return best;
}

void Reader::Cut(std::string_view text)
{
    std::vector<Token> tokens = lexicon_.Tokenize(text);
    auto typed = [&](size_t from, size_t count) {
        const Token& last = tokens[from + count - 1];
        size_t end = last.kind == TokenKind::kQuoted ? last.at + last.text.size() + 2 : last.at + last.text.size();
        return std::string(text.substr(tokens[from].at, end - tokens[from].at));
    };
    for (size_t t = 0; t < tokens.size();) {
        if (NumberHyphen(tokens, t)) {
            ++t;
            continue;
        }
        NameMatch best = LongestName(tokens, t, visible_, names_);
        // A request that names a field hidden from the user is not read
        // at all, so that nothing of it reaches the field.
        NameMatch hidden = LongestName(tokens, t, hidden_, hiddenNames_);
        if (hidden.field && hidden.length >= best.length)
            Refuse(QueryText::kRefuseHiddenField, typed(t, hidden.length));
        Unit unit;
        unit.token = tokens[t];
        // "horses" where a field is called Horse and the database Horses:
        // the plural names the records, as the database's own noun.
        if (best.field && best.plural && best.length == 1 &&
            (IsSingularOf(tokens[t].upper, ownNoun_) ||
             (IsRecordNoun(tokens[t].upper) && !ListedWithField(tokens, t))))
            best = {};
        // "which renter has unit B15", "every owner in Ashford": the records.
        bool personNoun = PersonAfterQuantifier(best, tokens[t]);
        if (personNoun)
            best = {};
        std::string joined;
        size_t joinedTokens = best.field ? 0 : JoinedWord(tokens, t, text, joined);
        if (!best.field && !joinedTokens)
            unit.heldPlural = (joinedTokens = HeldPlural(tokens, t, joined)) != 0;
        // "batch 128", "job 1488", "unit B15": the record's number.
        if (best.length <= 1 && !joinedTokens) {
            std::string next;
            if (t + 1 < tokens.size())
                JoinedWord(tokens, t + 1, text, next);
            if (const Field* number = NumberedRecord(tokens, t, t + 1, next))
                best = {number, 1, false};
        }
        if (best.field) {
            unit.kind = UnitKind::kField;
            unit.tokens = best.length;
            unit.text = typed(t, best.length);
            unit.field = best.field;
            unit.plural = best.plural;
        } else {
            static constexpr UnitKind kKinds[] = {UnitKind::kWord, UnitKind::kNumber, UnitKind::kDate,
                                                  UnitKind::kTime, UnitKind::kQuoted, UnitKind::kSign};
            unit.kind = kKinds[static_cast<size_t>(tokens[t].kind)];
            unit.text = unit.kind == UnitKind::kQuoted ? tokens[t].text : typed(t, 1);
            unit.word = tokens[t].word;
            if (joinedTokens) {
                unit.kind = UnitKind::kWord;
                unit.tokens = joinedTokens;
                unit.text = joined;
                unit.word.reset();
                unit.token.kind = TokenKind::kWord;
                unit.token.text = joined;
                unit.token.upper = Upper(joined);
                unit.token.word.reset();
            }
            // "the unpaid ones": ONES, no number, stands for the records described.
            if (unit.word == word::kOne && Upper(tokens[t].text) == "ONES")
                unit.word = word::kRecord;
            if (!joinedTokens)
                EverydayWord(tokens, t, unit, typed);
        }
        unit.upper = Upper(unit.text);
        // "the lowest we've ever made": EVER says nothing of which records.
        unit.filler = unit.kind == UnitKind::kWord && unit.upper == "EVER";
        t += unit.tokens;
        bool misspelt = false;
        if (const Field* state = NegatedState(unit, meanings_.Available() ? &misspelt : nullptr)) {
            if (misspelt) {
                corrected_.emplace_back(unit.text, unit.text.substr(0, unit.upper.starts_with("UN") ? 2 : 3) + state->name);
                guessed_ = true;
            }
            // "unpaid": NOT and the yes/no field, as if typed apart.
            Unit negation = unit;
            size_t prefix = unit.upper.starts_with("UN") ? 2 : 3;
            negation.text = unit.text.substr(0, prefix);
            negation.upper = unit.upper.substr(0, prefix);
            negation.word = word::kNot;
            negation.wordClass = ClassOf(word::kNot);
            units_.push_back(std::move(negation));
            unit.kind = UnitKind::kField;
            unit.field = state;
            unit.text.erase(0, prefix);
            unit.upper.erase(0, prefix);
        }
        if (personNoun) {
            unit.noun = unit.used = recordsNamed_ = true;
            unit.word.reset();
        }
        units_.push_back(std::move(unit));
    }
}

void Reader::EverydayWord(const std::vector<Token>& tokens, size_t t, Unit& unit,
                          const std::function<std::string(size_t, size_t)>& typed)
{
    // Words typed short or without their apostrophe: "avg", "weve".
    static constexpr std::pair<std::string_view, uint16_t> kShortened[] = {
        {"AVG", word::kAverage}, {"AVE", word::kAverage}, {"WEVE", word::kWeHave}, {"IVE", word::kIHave}};
    for (const auto& [typedForm, number] : kShortened)
        if (!unit.word && tokens[t].upper == typedForm)
            unit.word = number;
    // "anything we brewed", "anybody who owes": the records.
    if (!unit.word && (tokens[t].upper == "ANYTHING" || tokens[t].upper == "ANYBODY"))
        unit.word = tokens[t].upper == "ANYTHING" ? word::kEverything : word::kAnyone;
    unit.wordClass = unit.word ? ClassOf(*unit.word) : WordClass::kNone;
    if (const Field* when = DateOfVerb(tokens[t])) {
        // "started last month" of Start Dt: the date a thing was done.
        unit.kind = UnitKind::kField;
        unit.field = when;
        unit.word.reset();
        unit.wordClass = WordClass::kNone;
        unit.verb = true;
    }
    if (PhrasalShow(tokens, t) || PhrasalTotal(tokens, t)) {
        uint16_t meant = PhrasalShow(tokens, t) ? word::kShow : word::kTotal;
        unit.tokens = 2;
        unit.text = typed(t, 2);
        unit.word = meant;
        unit.wordClass = ClassOf(meant);
    }
}

const Field* Reader::DateOfVerb(const Token& token) const
{
    if (!token.word || !token.inflected || !token.upper.ends_with("ED"))
        return nullptr;
    std::string stems[] = {token.upper.substr(0, token.upper.size() - 2), token.upper.substr(0, token.upper.size() - 1)};
    const Field* named = nullptr;
    for (size_t f = 0; f < visible_.size(); ++f) {
        ValueKind kind = KindOf(*visible_[f]);
        if ((kind != ValueKind::kDate && kind != ValueKind::kTime) ||
            std::none_of(names_[f].begin(), names_[f].end(),
                         [&](const std::string& w) { return w == stems[0] || w == stems[1]; }))
            continue;
        if (named)
            return nullptr;
        named = visible_[f];
    }
    return named;
}

const Field* Reader::NegatedState(const Unit& unit, bool* misspelt) const
{
    if (unit.kind != UnitKind::kWord || unit.word)
        return nullptr;
    std::string rest = unit.upper.starts_with("UN") ? unit.upper.substr(2)
                       : unit.upper.starts_with("NON") ? unit.upper.substr(3)
                                                       : std::string();
    if (rest.size() < 3)
        return nullptr;
    const Field* state = nullptr;
    for (size_t f = 0; f < visible_.size(); ++f)
        if (KindOf(*visible_[f]) == ValueKind::kYesNo &&
            std::find(names_[f].begin(), names_[f].end(), rest) != names_[f].end()) {
            if (state)
                return nullptr;
            state = visible_[f];
        }
    if (state || !misspelt)
        return state;
    // "unvacinated": a longer name one letter off, read as another spelling.
    for (size_t f = 0; f < visible_.size(); ++f)
        if (KindOf(*visible_[f]) == ValueKind::kYesNo)
            for (const std::string& w : names_[f])
                if (w.size() >= kShortestMisspeltState && EditDistance(rest, w, 1) == 1) {
                    if (state && state != visible_[f])
                        return nullptr;
                    state = visible_[f];
                }
    if (state)
        *misspelt = true;
    return state;
}

bool Reader::Is(size_t i, uint16_t number) const
{
    return Free(i) && (units_[i].kind == UnitKind::kWord || units_[i].kind == UnitKind::kSign) &&
           units_[i].word == number;
}

bool Reader::IsAny(size_t i, std::initializer_list<uint16_t> numbers) const
{
    return std::any_of(numbers.begin(), numbers.end(), [&](uint16_t n) { return Is(i, n); });
}

WordClass Reader::ClassAt(size_t i) const
{
    return Free(i) && units_[i].kind != UnitKind::kField ? units_[i].wordClass : WordClass::kNone;
}

const Field* Reader::FieldAt(size_t i) const
{
    return Free(i) && units_[i].kind == UnitKind::kField ? units_[i].field : nullptr;
}

bool Reader::IsUnknownWord(size_t i) const
{
    return Free(i) && units_[i].kind == UnitKind::kWord && !units_[i].word && !units_[i].filler;
}

bool Reader::IsValueWord(size_t i) const
{
    if (!Free(i))
        return false;
    const Unit& unit = units_[i];
    if (unit.kind == UnitKind::kNumber)
        return !unit.token.percent;
    if (unit.kind != UnitKind::kWord || unit.filler)
        return false;
    return !unit.word || IsAny(i, {word::kNew, word::kOpen, word::kCurrent, word::kSame, word::kLabel});
}

bool Reader::IsNoun(size_t i) const
{
    // "9x9s" no field holds is a value to ask about, never the records.
    if (IsUnknownWord(i) && std::any_of(units_[i].text.begin(), units_[i].text.end(), [](char c) { return IsDigit(c); }))
        return false;
    if (IsUnknownWord(i) || IsAny(i, {word::kRecord, word::kEntry}))
        return true;
    // ORDER is a noun unless it orders: ORDERS always, ORDER unless BY or OF follows.
    if (ClassAt(i) != WordClass::kSortVerb || !Is(i, word::kOrder))
        return false;
    return units_[i].upper.ends_with("S") || !IsAny(i + 1, {word::kBy, word::kOf, word::kThem, word::kIt});
}

bool Reader::IsOwnNoun(size_t i) const
{
    return Has(i) && units_[i].kind == UnitKind::kWord &&
           (IsSingularOf(units_[i].upper, ownNoun_) || IsRecordNoun(units_[i].upper));
}

size_t Reader::TakeNoun(size_t i)
{
    // "cats" where a field holds Cat names the records that hold it.
    if (!IsNoun(i) || OtherNoun(i) || HeldRun(i) || (IsUnknownWord(i) && !Holding(Singular(units_[i].text)).empty()))
        return 0;
    guessed_ = guessed_ || (GuessedNoun(i) && FieldsQualified(i) < 2);
    recordsNamed_ = true;
    units_[i].noun = true;
    Use(i, 1);
    return 1;
}

size_t Reader::SkipArticles(size_t i) const
{
    while (ClassAt(i) == WordClass::kArticle)
        ++i;
    return i;
}

size_t Reader::Before(size_t i) const
{
    while (i > 0) {
        --i;
        const Unit& unit = units_[i];
        bool passed = unit.kind == UnitKind::kWord &&
                      (unit.wordClass == WordClass::kArticle || unit.word == word::kMe || unit.word == word::kUs);
        if (!passed)
            return i;
    }
    return kNone;
}

void Reader::Use(size_t from, size_t count)
{
    for (size_t i = from; i < from + count && i < units_.size(); ++i)
        units_[i].used = true;
}

size_t Reader::Ignore(size_t i, size_t n)
{
    // The request without the words may not be all the user meant: it is
    // confirmed before it runs.
    guessed_ = true;
    Use(i, n);
    return n;
}

std::string Reader::Shown(size_t i) const
{
    const Unit& unit = units_[i];
    return unit.kind == UnitKind::kQuoted ? "\"" + unit.text + "\"" : unit.text;
}

bool Reader::IsFiller(size_t i) const
{
    if (!Free(i))
        return false;
    const Unit& unit = units_[i];
    if (unit.filler)
        return true;
    if (unit.kind == UnitKind::kSign && !unit.word)
        return unit.text == "." || unit.text == "?" || unit.text == "!" || unit.text == ":" || unit.text == "(" ||
               unit.text == ")";
    if (unit.kind != UnitKind::kWord)
        return false;
    // "how many batches in total", "altogether": the count is the total.
    bool last = !Has(i + 1) || (units_[i + 1].kind == UnitKind::kSign && !units_[i + 1].word);
    bool counted = std::any_of(calculations_.begin(), calculations_.end(), [](const Calculation& c) { return c.code == 'C'; });
    if ((unit.upper == "TOTAL" || unit.upper == "ALTOGETHER") && last && counted)
        return true;
    // "visits per piano": each record, which every calculation is over.
    if (Is(i, word::kPer) && (IsOwnNoun(i + 1) || IsAny(i + 1, {word::kRecord, word::kEntry})) &&
        Singular(units_[i + 1].upper) == units_[i + 1].upper)
        return true;
    // "400 a month", "30 per year": the period an amount is given for.
    auto per = [&](size_t k) { return units_[k].word == word::kPer || units_[k].word == word::kA; };
    auto timeUnit = [&](size_t k) { return IsAny(k, {word::kDay, word::kWeek, word::kMonth, word::kYear}); };
    if (i > 0 && units_[i - 1].kind == UnitKind::kNumber && per(i) && timeUnit(i + 1))
        return true;
    if (i > 1 && units_[i - 2].kind == UnitKind::kNumber && per(i - 1) && timeUnit(i))
        return true;
    // ABOUT before a number would make the number inexact.
    if (Is(i, word::kAbout) && Has(i + 1) && units_[i + 1].kind == UnitKind::kNumber)
        return false;
    switch (unit.wordClass) {
    case WordClass::kFiller:
    case WordClass::kArticle:
    case WordClass::kAuxiliary:
    case WordClass::kCopula:
    case WordClass::kQuestion:
        return true;
    default:
        return IsAny(i, {word::kThat, word::kWhich, word::kTo, word::kBoth, word::kEither, word::kThen,
                         word::kAmong, word::kOnly, word::kUse, word::kSave, word::kOf, word::kFrom, word::kMuch});
    }
}

std::string Reader::TextOf(size_t from, size_t count) const
{
    std::string text;
    for (size_t i = from; i < from + count && i < units_.size(); ++i) {
        if (!text.empty())
            text.push_back(' ');
        text += units_[i].text;
    }
    return text;
}

// ---- Questions ----------------------------------------------------------------

const Reply& Reader::Next(const QueryQuestion& question)
{
    if (nextReply_ >= replies_.size())
        throw Pending{question};
    const Reply& reply = replies_[nextReply_];
    bool typed = question.result >= queryresult::kTypeValue;
    if (typed ? reply.code != 1 : (reply.code < 1 || reply.code > static_cast<int>(question.choices.size())))
        throw BadReply{};
    ++nextReply_;
    return reply;
}

size_t Reader::Choose(QueryQuestion question)
{
    question.typeAhead = question.typeAhead || (alphabetical_ && question.choices.size() > kTypeAheadChoices);
    return static_cast<size_t>(Next(question).code - 1);
}

std::string Reader::Type(QueryQuestion question)
{
    return Next(question).text;
}

const Field* Reader::AskField(const std::string& question, const std::vector<const Field*>& fields)
{
    if (fields.empty())
        Refuse(QueryText::kRetype);
    std::vector<const Field*> offered = Offered(fields);
    QueryQuestion q;
    q.question = question;
    q.fieldChoices = true;
    for (const Field* field : offered)
        q.choices.push_back(FieldChoice(*field));
    return offered[Choose(q)];
}

void Reader::Refuse(QueryText text, std::string_view first, std::string_view second)
{
    throw Refusal{Say(text, first, second)};
}

std::string Reader::Say(QueryText text, std::string_view first, std::string_view second) const
{
    return grammar_.Say(text, first, second);
}

std::vector<const Field*> Reader::Offered(std::vector<const Field*> fields) const
{
    if (alphabetical_)
        std::stable_sort(fields.begin(), fields.end(),
                         [](const Field* a, const Field* b) { return Upper(a->name) < Upper(b->name); });
    return fields;
}

QueryChoice Reader::FieldChoice(const Field& field) const
{
    return {field.name, {}, field.name};
}

QueryChoice Reader::Choice(QueryText text, const char* script) const
{
    return {Say(text), {}, script};
}

// ---- Fields and values --------------------------------------------------------

std::vector<const Field*> Reader::FieldsOf(std::initializer_list<ValueKind> kinds, bool changeable) const
{
    std::vector<const Field*> fields;
    for (const Field* field : visible_) {
        ValueKind kind = KindOf(*field);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            continue;
        if (!changeable || MayChange(session_, field->id))
            fields.push_back(field);
    }
    return fields;
}

std::vector<const Field*> Reader::Holding(const std::string& text)
{
    std::string key = NameKey(text);
    auto known = held_.find(key);
    if (known != held_.end())
        return known->second;
    std::vector<const Field*> holding;
    for (const Field* field : FieldsOf({ValueKind::kText, ValueKind::kKeyword}))
        if (Holds(*field, text))
            holding.push_back(field);
    held_[key] = holding;
    return holding;
}

void Reader::ScanValues(const Field& field, const std::string& entry,
                        const std::function<bool(std::string_view)>& each)
{
    Sql condition;
    try {
        condition = CompileRetrieve(session_, {{field.id, entry}}, 0);
    } catch (const Failure&) {
        return;
    }
    std::string column = ColumnOf(field.id);
    Sql probe =
        SqlWords("SELECT DISTINCT " + column + " FROM records WHERE id <= " + std::to_string(ScanEnd()) + " AND ");
    probe += Parenthesised(condition);
    sql::Statement& statement = session_.Db().Sql().Cached(probe.text);
    BindParameters(statement, probe.parameters);
    while (statement.Step() && each(AsText(statement.Blob(0)))) {
    }
    statement.Reset();
}

bool Reader::InLongerValue(const std::string& text)
{
    std::vector<std::string> words = WordsOf(Upper(text));
    if (words.empty())
        return false;
    auto [known, fresh] = inLonger_.try_emplace(NameKey(text), false);
    if (!fresh)
        return known->second;
    for (const Field* field : FieldsOf({ValueKind::kText, ValueKind::kKeyword})) {
        bool longer = false;
        ScanValues(*field, ".." + EntryText(text) + "..", [&](std::string_view value) {
            // A keyword field holds each of its keywords as a value.
            for (size_t from = 0; from <= value.size() && !longer;) {
                size_t to = KindOf(*field) == ValueKind::kKeyword ? std::min(value.find(';', from), value.size())
                                                                    : value.size();
                std::vector<std::string> held = WordsOf(Upper(value.substr(from, to - from)));
                longer = held.size() > words.size() &&
                         std::search(held.begin(), held.end(), words.begin(), words.end()) != held.end();
                from = to + 1;
            }
            return !longer;
        });
        if (longer)
            return known->second = true;
    }
    return false;
}

bool Reader::SureValue(const std::vector<const Field*>& holding, const std::string& text)
{
    return holding.size() == 1 && !InLongerValue(text);
}

bool Reader::Holds(const Field& field, const std::string& text)
{
    return StoredForm(field, text).has_value();
}

std::optional<std::string> Reader::StoredForm(const Field& field, const std::string& text)
{
    SpecEntries entries{{field.id, EntryText(text)}};
    Sql condition;
    try {
        condition = CompileRetrieve(session_, entries, 0);
    } catch (const Failure&) {
        return std::nullopt;
    }
    std::string column = ColumnOf(field.id);
    Sql probe = SqlWords(field.choice ? "SELECT " + column + " FROM records WHERE "
                                      : "SELECT " + column + " FROM records WHERE id <= " + std::to_string(ScanEnd()) +
                                            " AND ");
    probe += Parenthesised(condition);
    probe += " LIMIT 1";
    sql::Statement& statement = session_.Db().Sql().Cached(probe.text);
    BindParameters(statement, probe.parameters);
    std::optional<std::string> stored;
    if (statement.Step())
        stored.emplace(AsText(statement.Blob(0)));
    statement.Reset();
    return stored;
}

size_t Reader::HeldRun(size_t i)
{
    if (IsKind(i, UnitKind::kQuoted))
        return 1;
    if (!IsValueWord(i))
        return 0;
    size_t run = 0;
    while (run < kLongestValue && Free(i + run) &&
           (units_[i + run].kind == UnitKind::kWord || units_[i + run].kind == UnitKind::kNumber))
        ++run;
    for (size_t n = run; n >= 1; --n)
        if (IsValueWord(i + n - 1) || n > 1)
            if (!Holding(TextOf(i, n)).empty())
                return n;
    return 0;
}

size_t Reader::HeldRunOrPossessive(size_t i)
{
    if (size_t held = HeldRun(i))
        return held;
    // The words up to one in the possessive: "Bernard Cole's".
    for (size_t n = 1; n <= kLongestValue && IsKind(i + n - 1, UnitKind::kWord); ++n)
        if (units_[i + n - 1].upper.ends_with("'S"))
            return n;
    return 0;
}

int64_t Reader::ScanEnd()
{
    if (!scanEnd_) {
        sql::Statement& last = session_.Db().Sql().Cached("SELECT id FROM records ORDER BY id LIMIT 1 OFFSET " +
                                                          std::to_string(kValueScan - 1));
        scanEnd_ = last.Step() ? last.Int(0) : std::numeric_limits<int64_t>::max();
        last.Reset();
    }
    return *scanEnd_;
}

const Field* Reader::FirstField() const
{
    if (visible_.empty())
        throw Refusal{Say(QueryText::kRetype)};
    return visible_.front();
}

// ---- The frame ------------------------------------------------------------------

size_t Reader::FirstContent(size_t i) const
{
    while (Free(i) &&
           (IsAny(i, {word::kPlease, word::kCan, word::kCould, word::kWould, word::kWill, word::kI, word::kIWould,
                      word::kWeWould, word::kWe, word::kYou, word::kWant, word::kWish, word::kLike, word::kTo,
                      word::kLet, word::kLets, word::kMe, word::kUs, word::kJust, word::kNow, word::kOk, word::kThen}) ||
            ClassAt(i) == WordClass::kArticle))
        ++i;
    return i;
}

const Field* Reader::StateVerb(size_t k) const
{
    // "cancel coach 7" beside Trip Cancelled, "vaccinate the rabbits": a
    // yes/no field's own verb leading the request puts the records in its
    // state.
    if (k != first_ || !Has(k + 1))
        return nullptr;
    const Field* named = FieldAt(k);
    if (named && (units_[k].verb || KindOf(*named) != ValueKind::kYesNo))
        return units_[k].verb && KindOf(*named) == ValueKind::kYesNo ? named : nullptr;
    if ((!named && !IsUnknownWord(k)) || !meanings_.Available() || units_[k].upper.ends_with("ED") ||
        units_[k].tokens != 1)
        return nullptr;
    const Field* found = nullptr;
    for (size_t f = 0; f < visible_.size(); ++f) {
        if (KindOf(*visible_[f]) != ValueKind::kYesNo)
            continue;
        const std::string& head = names_[f][HeadIndex(names_[f])];
        // Not the name's own word ("paid invoices" of Paid), only its verb.
        if (!head.ends_with("ED") || head == units_[k].upper || Singular(head) == units_[k].upper ||
            !meanings_.SameVerb(head, units_[k].upper))
            continue;
        if (found)
            return nullptr;
        found = visible_[f];
    }
    return found;
}

bool Reader::CancelsRecords(size_t k)
{
    // "cancel Tony Russo's birthday": where no field keeps a cancelled
    // state or value, cancelling a record removes it, confirmed.
    if (k != FirstContent(0) || !IsUnknownWord(k) || (units_[k].upper != "CANCEL" && units_[k].upper != "CANCELS"))
        return false;
    for (size_t f = 0; f < visible_.size(); ++f)
        for (const std::string& w : names_[f])
            if (w.starts_with("CANCEL"))
                return false;
    if (!Holding("cancelled").empty() || !Holding("canceled").empty())
        return false;
    guessed_ = true;
    return true;
}

void Reader::FindAction()
{
    first_ = FirstContent(0);
    std::vector<std::pair<Action, size_t>> found;
    auto add = [&](Action action, size_t at) {
        for (const auto& [known, where] : found)
            if (known == action)
                return;
        found.emplace_back(action, at);
    };
    auto startsClause = [&](size_t k) {
        return k == first_ ||
               (k > 0 && (Is(k - 1, word::kThen) || Is(k - 1, word::kSemicolon) ||
                          ((Is(k - 1, word::kAnd) || Is(k - 1, word::kComma)) &&
                           (ClassAt(k) == WordClass::kDisplayVerb || ClassAt(k) == WordClass::kUpdateVerb ||
                            ClassAt(k) == WordClass::kSortVerb || ClassAt(k) == WordClass::kCreate))));
    };
    auto follows = [&](size_t k, uint16_t number) {
        for (size_t j = k + 1; j < units_.size(); ++j)
            if (Is(j, number))
                return true;
        return false;
    };
    auto makesRecord = [&](size_t k) {
        for (size_t j = k + 1; j < units_.size() && j <= k + 3; ++j)
            if (IsAny(j, {word::kRecord, word::kEntry, word::kNew}) || IsUnknownWord(j))
                return true;
        return false;
    };
    for (size_t k = 0; k < units_.size(); ++k) {
        if (k == first_)
            EverydayChangeVerb(k);
        WordClass c = ClassAt(k);
        if (c == WordClass::kCrosstab)
            Refuse(QueryText::kRefuseCrosstab);
        bool afterNumber = k > 0 && (units_[k - 1].kind == UnitKind::kNumber ||
                                     units_[k - 1].wordClass == WordClass::kNumberWord);
        if (c == WordClass::kRatio || (c == WordClass::kPercent && !Is(k, word::kPercentSign) && !afterNumber))
            Refuse(QueryText::kRefuseRatio);
        if (c == WordClass::kDelete || CancelsRecords(k))
            add(Action::kDelete, k);
        // "get rid of": a delete, not a finding.
        if (!startsClause(k) || (Is(k, word::kGet) && Is(k + 1, word::kRid)))
            continue;
        bool pluralNoun = units_[k].token.inflected && units_[k].upper.ends_with("S");
        // MOVE changes a value unless it moves to a record or a field.
        size_t target = k + 1;
        while (Is(target, word::kTo) || ClassAt(target) == WordClass::kArticle)
            ++target;
        bool moveTo = Is(k, word::kMove) && follows(k, word::kTo) && !FieldAt(target) &&
                      !IsAny(target, {word::kFirst, word::kLast, word::kNext, word::kPrevious, word::kRecord});
        // "add 3 to the stock of ...": a change by an amount, not a new record.
        bool addTo = Is(k, word::kAdd) && IsKind(k + 1, UnitKind::kNumber) && follows(k, word::kTo);
        if (c == WordClass::kUpdateVerb || moveTo || addTo || IsMarking(k) || StateVerb(k))
            add(Action::kUpdate, k);
        else if ((c == WordClass::kCreate || Is(k, word::kAdd)) && makesRecord(k))
            add(Action::kAdd, k);
        else if (IsAny(k, {word::kGo, word::kMove, word::kJump}) ||
                 (IsAny(k, {word::kOpen, word::kUse}) && follows(k, word::kForm)) ||
                 (IsAny(k, {word::kFirst, word::kLast, word::kNext, word::kPrevious}) &&
                  IsAny(k + 1, {word::kRecord, word::kField})))
            add(Action::kRecordAction, k);
        else if (IsAny(k, {word::kRun, word::kUse}))
            add(Action::kRun, k);
        else if ((Is(k, word::kPrint) || c == WordClass::kDisplayVerb) && SavedReportAt(k + 1))
            add(Action::kRun, k);
        else if (c == WordClass::kDisplayVerb || c == WordClass::kCreate || Is(k, word::kAdd))
            add(Action::kQuery, k);
        else if ((c == WordClass::kSortVerb && !pluralNoun) || Is(k, word::kAlphabetically))
            add(Action::kSort, k);
    }
    // Finding and sorting is one request.
    bool query = std::any_of(found.begin(), found.end(), [](const auto& a) { return a.first == Action::kQuery; });
    std::erase_if(found, [&](const auto& a) { return query && a.first == Action::kSort; });
    if (found.size() > 1)
        Refuse(QueryText::kRefuseTwoActions);
    if (!found.empty()) {
        action_ = found.front().first;
        verb_ = found.front().second;
    } else {
        verb_ = kNone;
        // "Rex's weight is now 31": a change stated, with no verb to do it.
        size_t cue = 0;
        if (StatedField() != kNone || StatedFact(cue) != kNone) {
            action_ = Action::kUpdate;
        } else if (size_t moved = StatedMove(); moved != kNone) {
            action_ = Action::kUpdate;
            verb_ = moved;
        }
    }
}

ParseOutcome Reader::Run()
{
    ParseOutcome outcome;
    try {
        FindRecordNouns();
        Cut(replies_.front().text);
        Interpret(0);
        HoldingVerbs();
        if (units_.empty())
            Refuse(QueryText::kRefuseEmpty);
        bool farewell = std::all_of(units_.begin(), units_.end(), [&](const Unit& unit) {
            size_t i = static_cast<size_t>(&unit - units_.data());
            return IsFiller(i) || IsAny(i, {word::kThank, word::kDone, word::kOk});
        });
        if (farewell && std::any_of(units_.begin(), units_.end(), [&](const Unit& unit) {
                size_t i = static_cast<size_t>(&unit - units_.data());
                return IsAny(i, {word::kThank, word::kDone});
            }))
            throw Ended{};
        Remark();
        FindAction();
        switch (action_) {
        case Action::kDelete: ReadDelete(); break;
        case Action::kUpdate: ReadUpdate(); break;
        case Action::kAdd: ReadAdd(); break;
        case Action::kRecordAction: ReadRecordAction(); break;
        case Action::kRun: ReadRun(); break;
        default: ReadQuery(); break;
        }
        Clauses(0, units_.size());
        if (nextReply_ != replies_.size())
            throw BadReply{};
        Complete(outcome);
        outcome.kind = ParseOutcome::Kind::kComplete;
    } catch (Pending& pending) {
        outcome.kind = ParseOutcome::Kind::kQuestion;
        outcome.question = std::move(pending.question);
    } catch (Refusal& refusal) {
        outcome.kind = ParseOutcome::Kind::kRefused;
        outcome.explanation = std::move(refusal.explanation);
    } catch (const BadReply&) {
        outcome.kind = ParseOutcome::Kind::kBadReply;
    } catch (const Ended&) {
        outcome.kind = ParseOutcome::Kind::kEnded;
    }
    return outcome;
}

void Reader::Clauses(size_t from, size_t to)
{
    for (size_t i = from; i < to && i < units_.size(); ++i) {
        // A word the user has just said is a field is read again as that
        // field; a word still left, say after a rule took the words after
        // it, is asked about, never dropped.
        for (bool again = false; Free(i); again = true) {
            size_t taken = Clause(i);
            if (Free(i) && (taken || again))
                Unusable(i);
        }
    }
}

size_t Reader::Clause(size_t i)
{
    using Rule = size_t (Reader::*)(size_t);
    static constexpr Rule kRules[] = {&Reader::Idiom,      &Reader::Connector,  &Reader::SortClause, &Reader::GroupClause,
                                      &Reader::FormClause, &Reader::Anaphora,   &Reader::ThisRecord,
                                      &Reader::Condition,  &Reader::RecordNoun};
    for (Rule rule : kRules)
        if (size_t n = (this->*rule)(i))
            return n;
    if (IsFiller(i)) {
        Use(i, 1);
        return 1;
    }
    return Unusable(i);
}

size_t Reader::Idiom(size_t i)
{
    // "on the books", "on file", "in the system" at the end: where every
    // record is, which says nothing of which.
    static constexpr const char* kPlaces[] = {"BOOKS", "FILE", "FILES", "RECORD", "RECORDS", "LIST", "REGISTER",
                                              "SYSTEM", "DATABASE"};
    if (!IsAny(i, {word::kOn, word::kIn}))
        return 0;
    // "with citra in it", "with nuts in them": the thing that holds the
    // value, not the records the last request found.
    if (IsAny(i + 1, {word::kIt, word::kThem})) {
        bool holding = false;
        for (size_t j = 0; j < i; ++j)
            holding = holding || units_[j].word == word::kWith || units_[j].word == word::kWithout;
        if (holding) {
            Use(i, 2);
            return 2;
        }
    }
    size_t k = SkipArticles(i + 1);
    if (Free(k) && (units_[k].upper == "OUR" || units_[k].upper == "MY"))
        ++k;
    bool place = Free(k) && units_[k].kind == UnitKind::kWord &&
                 std::any_of(std::begin(kPlaces), std::end(kPlaces), [&](const char* p) { return units_[k].upper == p; });
    bool last = !Has(k + 1) || (units_[k + 1].kind == UnitKind::kSign && !units_[k + 1].word);
    if (!place || !last || !Holding(units_[k].text).empty())
        return 0;
    Use(i, k + 1 - i);
    return k + 1 - i;
}

void Reader::RefuseMissingThing(size_t i)
{
    // "the microchip number", "phone numbers": a numbered thing no field
    // is and no value names is refused rather than asked about.
    if (!meanings_.Available() || !IsUnknownWord(i) || !Is(i + 1, word::kNumber) ||
        !meanings_.SpeltRight(units_[i].text) || !meanings_.IsA(units_[i].text, PartOfSpeech::kNoun) ||
        !Holding(units_[i].text).empty() || !NamedBy(i).empty())
        return;
    Refuse(QueryText::kRefuseNoField, TextOf(i, 2));
}

void Reader::RefuseMissingState(size_t i, size_t count)
{
    // "show me the vacant units": an adjective or participle before the
    // records' noun that no value holds, no field's name has and no field
    // means says a state the database does not keep.
    if (count != 1 || !meanings_.Available() || !Has(i + 1) || i == 0 ||
        !(FieldsQualified(i + 1) || IsOwnNoun(i + 1) || IsRecordsWord(i + 1)) ||
        std::isupper(static_cast<unsigned char>(units_[i].text[0])) || !meanings_.SpeltRight(units_[i].text) ||
        !(meanings_.IsA(units_[i].text, PartOfSpeech::kAdjective) ||
          (units_[i].upper.ends_with("ED") && meanings_.IsA(units_[i].text, PartOfSpeech::kVerb))) ||
        meanings_.IsA(units_[i].text, PartOfSpeech::kNoun) ||
        !Holding(units_[i].text).empty() || !NamedBy(i).empty() || meanings_.MeasureOf(units_[i].text) ||
        !FieldsMeant(meanings_.Related(units_[i].text), {}, 2).empty())
        return;
    Refuse(QueryText::kRefuseNoField, units_[i].text);
}

size_t Reader::Connector(size_t i)
{
    if (Is(i, word::kOr))
        joint_ = Joint::kOr;
    else if (Is(i, word::kComma))
        joint_ = joint_ == Joint::kOr ? Joint::kOr : Joint::kComma;
    else if (IsAny(i, {word::kAnd, word::kBut, word::kAlso, word::kSemicolon}))
        joint_ = Joint::kAnd;
    else if (Is(i, word::kNor)) {
        joint_ = Joint::kAnd;
        negateNext_ = true;
    } else
        return 0;
    Use(i, 1);
    return 1;
}

size_t Reader::Anaphora(size_t i)
{
    bool pronoun =
        IsAny(i, {word::kThem, word::kThey, word::kIt, word::kHim, word::kHer, word::kTheir, word::kItsWord});
    bool demonstrative = IsAny(i, {word::kThese, word::kThose}) &&
                         !(IsAny(i + 1, {word::kWho, word::kWhose, word::kThat, word::kWhich, word::kWith, word::kIn,
                                         word::kWhere, word::kFrom, word::kWithout, word::kHaving}) ||
                           FieldAt(i + 1));
    bool same = Is(i, word::kSame);
    if (!pronoun && !demonstrative && !same)
        return 0;
    size_t n = 1;
    if ((demonstrative || same) && IsAny(i + 1, {word::kRecord, word::kEntry, word::kOne}))
        ++n;
    bool it = IsAny(i, {word::kIt, word::kItsWord}) || units_[i].word == word::kIt;
    Use(i, n);
    // "how many units have a car in them": a request that names its own
    // records refers to those, not to the records of the request before;
    // "which of them are 10x10s" is of the records before.
    bool partitive = i > 0 && units_[i - 1].kind == UnitKind::kWord && units_[i - 1].word == word::kOf;
    if (pronoun && !partitive && NamesOwnRecords(i))
        return n;
    Refer(it);
    return n;
}

void Reader::Refer(bool it)
{
    // IT after a move to a record is that record; otherwise a pronoun
    // stands for the records the last request found.
    if (it && context_.present && context_.kind == requestkind::kRecordAction)
        thisRecord_ = true;
    else if (!context_.present || !context_.hasRecords)
        RecordsNeeded();
    else
        anaphora_ = true;
}

size_t Reader::ThisRecord(size_t i)
{
    // Only deleting and changing work on the record shown.
    if (action_ != Action::kDelete && action_ != Action::kUpdate)
        return 0;
    if (!IsAny(i, {word::kThis, word::kCurrent}) || !IsAny(i + 1, {word::kRecord, word::kEntry, word::kOne}))
        return 0;
    Use(i, 2);
    thisRecord_ = true;
    return 2;
}

size_t Reader::RecordNoun(size_t i)
{
    // The database's own name for its records names them wherever it
    // stands, unless they are named already ("records whose home is ..."
    // in a database of homes).
    if (IsOwnNoun(i) && Free(i) && !recordsNamed_ && !OtherNoun(i) && !HeldRun(i)) {
        recordsNamed_ = true;
        units_[i].noun = true;
        Use(i, 1);
        return 1;
    }
    if (IsAny(i, {word::kRecord, word::kEntry, word::kData, word::kInfo, word::kInformation}) ||
        ClassAt(i) == WordClass::kQuantifier || IsAny(i, {word::kThese, word::kThose})) {
        if (IsAny(i, {word::kAll, word::kEvery, word::kEach, word::kEverything, word::kEveryone, word::kEverybody}))
            allRecords_ = true;
        recordsNamed_ = true;
        Use(i, 1);
        return 1;
    }
    // ORDERS: a noun the vocabulary knows as a verb.
    bool pluralVerb = IsNoun(i) && !IsUnknownWord(i);
    if (!IsNoun(i))
        return 0;
    size_t before = Before(i);
    size_t qualified = FieldsQualified(i);
    if (NounAfterValue(i)) {
        recordsNamed_ = true;
        guessed_ = true;
        units_[i].noun = true;
        Use(i, 1);
        // "the piano unit" is one record: a change or delete of it, where
        // several hold the value, asks which.
        if ((action_ == Action::kUpdate || action_ == Action::kDelete) && !terms_.empty() &&
            SeveralMeet(terms_.back()))
            RecordsNeeded();
        return 1;
    }
    if (!Leads(before, true) || !(EndsNoun(i + 1) || qualified))
        return 0;
    // A plural of a value names the records that hold it.
    std::vector<const Field*> holding = Holding(Singular(units_[i].upper));
    if (!pluralVerb && holding.size() == 1) {
        AddTerm(*holding.front(), {EntryText(Singular(units_[i].text)), Say(QueryText::kIsEqual, Singular(units_[i].text))},
                false, true);
        guessed_ = guessed_ || !SureValue(holding, Singular(units_[i].text));
        Use(i, 1);
        return 1;
    }
    // A second noun for the records ("items ... of stock") is asked about.
    if (OtherNoun(i))
        return 0;
    // "show Dave": a first name; "show Zorblat": a name no record holds and
    // no dictionary knows, which is asked about rather than taken for all.
    if (!IsOwnNoun(i) && IsUnknownWord(i) && std::isupper(static_cast<unsigned char>(units_[i].text[0]))) {
        if (size_t n = FirstName(i))
            return n;
        if (meanings_.Available() && !meanings_.SpeltRight(units_[i].text))
            return 0;
    }
    recordsNamed_ = true;
    guessed_ = guessed_ || !(IsOwnNoun(i) || qualified > 1);
    units_[i].noun = true;
    Use(i, 1);
    return 1;
}

size_t Reader::FieldsQualified(size_t i)
{
    // "events" beside Event Type and Event Date: the plural of a word that
    // only ever qualifies fields' names is what the records are. Not the
    // thing a field counts ("guests" of Guest Count), nor a word a value
    // holds.
    if (!IsUnknownWord(i))
        return 0;
    std::string singular = Singular(units_[i].upper);
    if (singular == units_[i].upper)
        return 0;
    size_t qualified = 0;
    for (size_t f = 0; f < visible_.size(); ++f) {
        const std::vector<std::string>& name = names_[f];
        size_t head = HeadIndex(name);
        for (size_t w = 0; w < name.size(); ++w) {
            if (!SameNameWord(name[w], singular) && !SameNameWord(name[w], units_[i].upper))
                continue;
            if (w >= head || Counts(f))
                return 0;
            ++qualified;
            break;
        }
    }
    return qualified && Holding(units_[i].text).empty() && Holding(singular).empty() ? qualified : 0;
}

bool Reader::NounAfterValue(size_t i) const
{
    // "the rent on the piano unit": a word that qualifies two fields'
    // names or more and heads none, after a value read, is the record
    // that holds the value, not a field to ask about.
    if (!IsUnknownWord(i) || Singular(units_[i].upper) != units_[i].upper || !EndsNoun(i + 1))
        return false;
    size_t before = Before(i);
    if (before == kNone || !units_[before].used || units_[before].noun || units_[before].kind != UnitKind::kWord ||
        units_[before].word)
        return false;
    size_t qualified = 0;
    for (size_t f = 0; f < visible_.size(); ++f)
        for (size_t w = 0; w < names_[f].size(); ++w)
            if (SameNameWord(names_[f][w], units_[i].upper)) {
                if (w >= HeadIndex(names_[f]))
                    return false;
                ++qualified;
                break;
            }
    return qualified > 1;
}

bool Reader::SeveralMeet(const Term& term)
{
    return Meeting(*term.field, term.test.entry, 2) > 1;
}

int64_t Reader::Meeting(const Field& field, const std::string& entry, int64_t limit)
{
    Sql condition;
    try {
        condition = CompileRetrieve(session_, {{field.id, entry}}, 0);
    } catch (const Failure&) {
        return limit;
    }
    Sql probe = SqlWords("SELECT COUNT(*) FROM (SELECT id FROM records WHERE ");
    probe += Parenthesised(condition);
    probe += " LIMIT " + std::to_string(limit) + ")";
    sql::Statement& statement = session_.Db().Sql().Cached(probe.text);
    BindParameters(statement, probe.parameters);
    int64_t meeting = statement.Step() ? statement.Int(0) : limit;
    statement.Reset();
    return meeting;
}

bool Reader::Counts(size_t f) const
{
    const std::vector<std::string>& name = names_[f];
    return IsNumericField(*visible_[f]) && name.size() > 1 &&
           std::any_of(std::begin(kCountHeads), std::end(kCountHeads),
                       [&](const char* c) { return name[HeadIndex(name)] == c; });
}

bool Reader::OtherNoun(size_t i) const
{
    std::string singular = Singular(units_[i].upper);
    return std::any_of(units_.begin(), units_.end(),
                       [&](const Unit& unit) { return unit.noun && Singular(unit.upper) != singular; });
}

bool Reader::Leads(size_t before, bool adjective) const
{
    if (before == kNone || before == verb_)
        return true;
    const Unit& prior = units_[before];
    static constexpr uint16_t kLeaders[] = {word::kOf,    word::kFor,   word::kMany, word::kNew,
                                            word::kCount, word::kWhich, word::kWhat};
    // "my clients", "our members".
    if (prior.upper == "MY" || prior.upper == "OUR" || prior.upper == "YOUR")
        return true;
    if (prior.kind == UnitKind::kNumber || prior.wordClass == WordClass::kDisplayVerb ||
        prior.wordClass == WordClass::kNumberWord ||
        prior.wordClass == WordClass::kQuantifier ||
        (prior.word && std::find(std::begin(kLeaders), std::end(kLeaders), *prior.word) != std::end(kLeaders)))
        return true;
    // "Boston customers", "active employees": a value or yes/no field in
    // the place of a noun's first word.
    bool value = prior.used && !prior.noun &&
                 (prior.kind == UnitKind::kField || (prior.kind == UnitKind::kWord && !prior.word));
    return adjective && value && Leads(Before(before), adjective);
}

bool Reader::EndsNoun(size_t i) const
{
    if (!Has(i) || !Free(i) || units_[i].filler)
        return true;
    const Unit& unit = units_[i];
    if (unit.kind == UnitKind::kField || unit.kind == UnitKind::kSign)
        return true;
    // "orders placed after ...": a word to ask about, after the noun;
    // "items heavier than 10 kilos": a comparison.
    if (unit.kind == UnitKind::kWord && !unit.word)
        return ClassAt(i + 1) == WordClass::kRelation || ClassAt(i + 1) == WordClass::kTemporal ||
               IsAny(i + 1, {word::kBy, word::kLess, word::kThan});
    if (unit.kind != UnitKind::kWord)
        return false;
    switch (unit.wordClass) {
    case WordClass::kCopula:
    case WordClass::kAuxiliary:
    case WordClass::kTemporal:
    case WordClass::kNegatedVerb:
    case WordClass::kRelation:
    case WordClass::kSeparator:
    case WordClass::kDirection:
        return true;
    case WordClass::kSortVerb:
    case WordClass::kTimeUnit:
        return unit.token.inflected && unit.upper.ends_with("D");
    default:
        return IsAny(i, {word::kStill, word::kYet, word::kAlready, word::kWhose, word::kWho, word::kWhom, word::kThat,
                         word::kWhich, word::kWhere, word::kWith,
                         word::kWithout, word::kHaving, word::kFrom, word::kAt, word::kOf, word::kBy, word::kAnd,
                         word::kOr, word::kBut, word::kNot, word::kBetween, word::kNamed, word::kCall, word::kExcept,
                         word::kExcluding, word::kIncluding, word::kPer, word::kLike});
    }
}

size_t Reader::Unusable(size_t i)
{
    if (IsUnknownWord(i)) {
        size_t count = 1;
        while (count < kLongestValue && IsUnknownWord(i + count) && Holding(units_[i + count].text).empty())
            ++count;
        return UnknownWords(i, count);
    }
    const Unit& unit = units_[i];
    if (unit.kind == UnitKind::kNumber || unit.kind == UnitKind::kDate || unit.kind == UnitKind::kTime)
        if (size_t n = FieldlessOperand(i, false))
            return n;
    if (unit.kind == UnitKind::kQuoted)
        if (size_t n = ValueTerm(i, false, false))
            return n;
    // "horses that jump": a word of the vocabulary no rule takes here may
    // be another form of a value held ("jumps").
    if (unit.kind == UnitKind::kWord && unit.word && meanings_.Available() && HeldForm(i)) {
        bool negated = negateNext_;
        negateNext_ = false;
        if (size_t n = ValueTerm(i, negated, false))
            return n;
    }
    // "list the pianos by serial number".
    if (Is(i, word::kBy))
        RefuseMissingThing(SkipArticles(i + 1));
    QueryQuestion q;
    q.question = Say(QueryText::kCannotUseWord, Shown(i));
    q.choices = {Choice(QueryText::kChoiceIgnore, "IGNORE"), Choice(QueryText::kChoiceRetype, "RETYPE")};
    if (Choose(q) == 1)
        Refuse(QueryText::kRetype);
    return Ignore(i, 1);
}

size_t Reader::UnknownWords(size_t i, size_t count)
{
    // "Marcos batches": the records' noun after the words is read apart.
    if (count > 1 && IsOwnNoun(i + count - 1) && !recordsNamed_)
        return UnknownWords(i, count - 1);
    // The database's own name for its records, unless they are named already.
    if (count == 1 && IsOwnNoun(i) && !recordsNamed_ && !OtherNoun(i)) {
        recordsNamed_ = true;
        units_[i].noun = true;
        Use(i, 1);
        return 1;
    }
    // "the vacant units": a word before the records' noun is read apart.
    if (count == 2 && (FieldsQualified(i + 1) || IsOwnNoun(i + 1)) && !recordsNamed_)
        return UnknownWords(i, 1);
    std::string text = TextOf(i, count);
    RefuseMissingThing(i);
    RefuseMissingState(i, count);
    // "how many pets are neutered": a state of the records after IS or ARE
    // that no field holds, ending the request.
    bool ends = !Has(i + 1) || (units_[i + 1].kind == UnitKind::kSign && !units_[i + 1].word);
    bool owned = i > 2 && units_[i - 3].upper.ends_with("'S");  // "Bella's bill is paid": a thing of one record
    if (count == 1 && i > 1 && units_[i - 1].wordClass == WordClass::kCopula && IsRecordsWord(i - 2) && !owned && ends &&
        meanings_.Available() &&
        meanings_.SpeltRight(units_[i].text) && Holding(text).empty() && NamedBy(i).empty() &&
        FieldsMeant(meanings_.Related(units_[i].text), {}, 2).empty() && (meanings_.IsA(units_[i].text, PartOfSpeech::kAdjective) ||
         (units_[i].upper.ends_with("ED") && meanings_.IsA(units_[i].text, PartOfSpeech::kVerb))))
        Refuse(QueryText::kRefuseNoField, text);
    if (count == 1 && NamedBy(i).empty())
        if (size_t n = FirstName(i))
            return n;
    if (count == 1) {
        std::vector<const Field*> named = NamedBy(i);
        if (!named.empty()) {
            Unit& unit = units_[i];
            unit.kind = UnitKind::kField;
            std::vector<const Field*> fitting = FittingComparison(named, i + 1);
            bool narrowed = fitting.size() == 1 && named.size() > 1;
            guessed_ = guessed_ || narrowed;
            unit.field = narrowed ? fitting.front() : AskField(Say(QueryText::kFieldOfWord, text), named);
            return 0;
        }
    }
    std::vector<const Field*> texts = Offered(FieldsOf({ValueKind::kText, ValueKind::kKeyword}));
    QueryQuestion q;
    q.question = Say(count == 1 ? QueryText::kUnknownWord : QueryText::kUnknownWords, text);
    for (const Field* field : texts)
        q.choices.push_back({Say(QueryText::kChoiceValueOf, field->name), {}, field->name});
    q.choices.push_back(Choice(QueryText::kChoiceRecordNoun, "RECORDS"));
    q.choices.push_back(Choice(QueryText::kChoiceIgnore, "IGNORE"));
    q.choices.push_back(Choice(QueryText::kChoiceRetype, "RETYPE"));
    size_t k = Choose(q);
    if (k == texts.size() + 2)
        Refuse(QueryText::kRetype);
    if (k < texts.size()) {
        bool negated = negateNext_;
        negateNext_ = false;
        AddTerm(*texts[k], {EntryText(text), Say(QueryText::kIsEqual, text)}, negated, true);
    } else if (k == texts.size()) {
        recordsNamed_ = true;
    } else {
        return Ignore(i, count);
    }
    Use(i, count);
    return count;
}

size_t Reader::FormClause(size_t i)
{
    // A form is opened to show records, not to delete or change them.
    if (action_ == Action::kDelete || action_ == Action::kUpdate || action_ == Action::kAdd)
        return 0;
    size_t j = i;
    if (IsAny(j, {word::kIn, word::kUse, word::kWith, word::kOn, word::kThrough}))
        ++j;
    j = SkipArticles(j);
    std::optional<SavedItem> item;
    size_t end = j;
    if (Is(j, word::kForm)) {
        item = SavedAt(j + 1, {saveditem::kForm});
        end = item ? j + 1 + item->units : j;
    } else if ((item = SavedAt(j, {saveditem::kForm})) && Is(j + item->units, word::kForm)) {
        end = j + item->units + 1;
    } else {
        item.reset();
        for (size_t n = 1; n <= kLongestSavedName && (IsValueWord(j + n - 1) || IsKind(j + n - 1, UnitKind::kQuoted)); ++n)
            if (Is(j + n, word::kForm))
                Refuse(QueryText::kRefuseNoForm, TextOf(j, n));
        return 0;
    }
    if (!item)
        Refuse(QueryText::kRefuseNoForm, TextOf(j + 1, 1));
    form_ = item;
    Use(i, end - i);
    return end - i;
}

std::optional<SavedItem> Reader::SavedAt(size_t i, const std::vector<uint16_t>& kinds)
{
    if (!Free(i))
        return std::nullopt;
    std::optional<SavedItem> best;
    sql::Statement& rows = session_.Db().Sql().Cached(
        "SELECT kind, entry_id, name, dependency_flags FROM catalog ORDER BY kind, entry_id");
    while (rows.Step()) {
        auto kind = static_cast<uint16_t>(rows.Int(0));
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end() ||
            !SpecUsable(session_, static_cast<uint8_t>(rows.Int(3))))
            continue;
        std::string name(AsText(rows.Blob(2)));
        std::string key = NameKey(name);
        size_t limit = units_[i].kind == UnitKind::kQuoted ? 1 : kLongestSavedName;
        for (size_t n = limit; n >= 1; --n) {
            if (i + n > units_.size() || (best && best->units >= n))
                continue;
            bool free = true;
            for (size_t k = i; k < i + n; ++k)
                free = free && Free(k);
            if (free && NameKey(TextOf(i, n)) == key)
                best = SavedItem{kind, static_cast<uint16_t>(rows.Int(1)), name, n};
        }
    }
    rows.Reset();
    return best;
}

bool Reader::SavedReportAt(size_t i)
{
    // A saved report is named next to its noun, or by its whole name as
    // the rest of the request.
    size_t at = SkipArticles(i);
    bool nounFirst = IsAny(at, {word::kReport, word::kLabel});
    if (nounFirst)
        at += 1 + IsAny(at + 1, {word::kCall, word::kNamed});
    std::optional<SavedItem> report = SavedAt(
        at, {saveditem::kColumnar, saveditem::kFreeForm, saveditem::kLabels, saveditem::kOlderReport});
    if (!report)
        return false;
    size_t end = at + report->units;
    return nounFirst || end == units_.size() || IsAny(end, {word::kReport, word::kLabel});
}

void Reader::RecordsNeeded()
{
    QueryQuestion q;
    q.question = Say(QueryText::kWhichRecords);
    q.choices = {Choice(QueryText::kChoiceAllRecords, "ALL"), Choice(QueryText::kChoiceTypeConditions, "CONDITIONS")};
    if (Choose(q) == 0) {
        allRecords_ = true;
        return;
    }
    QueryQuestion typed;
    typed.result = queryresult::kTypeContinuation;
    typed.question = Say(QueryText::kTypeConditions);
    size_t from = units_.size();
    Cut(Type(typed));
    Interpret(from);
    size_t before = terms_.size();
    joint_ = Joint::kAnd;
    Clauses(from, units_.size());
    if (terms_.size() == before)
        allRecords_ = true;
}

// ---- Query ------------------------------------------------------------------------

void Reader::ReadQuery()
{
    size_t i = first_;
    // "batch 140 got bottled today": a statement, perhaps news of a change
    // rather than a question, is confirmed.
    if (verb_ == kNone && !IsAny(i, {word::kWhat, word::kWhich, word::kWho, word::kHow, word::kWhen, word::kWhere}))
        for (size_t k = i + 1; k < units_.size(); ++k)
            guessed_ = guessed_ || ((units_[k].upper == "GOT" || units_[k].upper == "GOTTEN") &&
                                    !IsAny(k - 1, {word::kWho, word::kThat, word::kWhich}));
    if (verb_ != kNone && verb_ == i && ClassAt(i) == WordClass::kDisplayVerb) {
        Use(i, 1);
        i = FirstContent(i + 1);
    }
    // "how tall is Captain" where no field measures height.
    if (Is(i, word::kHow) && IsUnknownWord(i + 1) && !AgeOrPrice(i + 1) && meanings_.Available())
        if (std::optional<Meanings::Measure> measure = meanings_.MeasureOf(units_[i + 1].text);
            measure && !measure->comparative && !measure->superlative &&
            FieldsMeant(*measure->related, {ValueKind::kNumber, ValueKind::kMoney}, 2).empty())
            Refuse(QueryText::kRefuseNoField, units_[i + 1].text);
    if (HowMuchOfField(i) || TakenIn(i))
        return;
    // "how much does Patel owe": the total of the amount the verb names.
    if (Is(i, word::kHow) && Is(i + 1, word::kMuch))
        for (size_t k = i + 2; k < units_.size(); ++k)
            if (Free(k) && units_[k].verb && units_[k].field && IsNumericField(*units_[k].field)) {
                calculations_.push_back({units_[k].field, 'T', false, true});
                Use(i, 2);
                Use(k, 1);
                return;
            }
    // "how much profit did we make": an amount of a thing no field holds.
    if (Is(i, word::kHow) && Is(i + 1, word::kMuch))
        MissingField(i + 2);
    if (Is(i, word::kHow) && Is(i + 1, word::kMany)) {
        calculations_.push_back({FirstField(), 'C', false, true});
        // "how many times have we done Harvest Moon": a count of the records.
        bool times = Free(i + 2) && units_[i + 2].kind == UnitKind::kWord && units_[i + 2].upper == "TIMES";
        Use(i, 2 + times);
        return;
    }
    if (Is(i, word::kWhat)) {
        question_ = true;
        Use(i, 1);
        ++i;
    }
    while (ClassAt(i) == WordClass::kCopula || ClassAt(i) == WordClass::kQuestion)
        Use(i++, 1);
    // "who has insurance on their stuff": a thing had that no field holds.
    if (units_[0].word == word::kWho && Has(1) && (units_[1].word == word::kHas || units_[1].word == word::kHave))
        MissingField(SkipArticles(2));
    // "and only the paid ones", "but in Ashby": a request that goes on from
    // the last one narrows the records it found.
    if (i == first_ && IsAny(i, {word::kAnd, word::kBut}) && context_.present && context_.hasRecords) {
        Use(i++, 1);
        anaphora_ = true;
        i = FirstContent(i);
    }
    // "their salaries": the fields of the records the last request found.
    if (IsAny(i, {word::kTheir, word::kItsWord}) && FieldAt(i + 1)) {
        bool it = Is(i, word::kItsWord);
        Use(i++, 1);
        Refer(it);
    }
    // "what's the colour of Hop Yard", "the IBU on Hop Yard": a thing of
    // the records that no field holds.
    // So is "the gate code for A05": the thing may be of several words;
    // and "what colour scheme did Emma Clarke pick": the thing of a record
    // a value names after DID or IS.
    size_t k = SkipArticles(i), end = k + 1;
    while (end < k + kLongestValue && (IsUnknownWord(end) || Is(end, word::kNumber)))
        ++end;
    bool ofRecord = question_ && IsAny(end, {word::kDid, word::kDoes, word::kDo, word::kIs, word::kWas}) &&
                    HeldRunOrPossessive(end + 1);
    if (IsAny(end, {word::kOf, word::kOn, word::kFor}) || ofRecord)
        MissingField(k);
    OutputList(i);
}

size_t Reader::OutputList(size_t i)
{
    size_t lead = 0;
    while (IsAny(i + lead, {word::kAll, word::kOnly, word::kJust}))
        ++lead;
    size_t n = OutputItem(i + lead);
    if (!n)
        return i;
    Use(i, lead);
    size_t j = i + lead + n;
    for (;;) {
        size_t k = j;
        if (IsAny(k, {word::kComma, word::kAnd}))
            ++k;
        if (Is(k, word::kAnd))
            ++k;
        if (k == j || !(n = OutputItem(k)))
            return j;
        Use(j, k - j);
        j = k + n;
    }
}

namespace {

struct AggregateWord {
    uint16_t word;
    char code;
    bool perGroupOnly;
    bool questionOnly;  // a superlative that asks for a value only after WHAT
};

constexpr AggregateWord kAggregateWords[] = {
    {word::kTotal, 'T', false, false},     {word::kSum, 'T', false, false},       {word::kSumming, 'T', false, false},
    {word::kTotalling, 'T', false, false}, {word::kAverage, 'A', false, false},   {word::kMean, 'A', false, false},
    {word::kSubtotal, 'T', true, false},   {word::kSubaverage, 'A', true, false}, {word::kVariance, 'V', false, false},
    {word::kMaximum, 'G', false, false},   {word::kMax, 'G', false, false},       {word::kMaxes, 'G', false, false},
    {word::kMinimum, 'L', false, false},   {word::kMin, 'L', false, false},       {word::kHighest, 'G', false, true},
    {word::kGreatest, 'G', false, true},   {word::kLargest, 'G', false, true},    {word::kBiggest, 'G', false, true},
    {word::kLatest, 'G', false, true},     {word::kLowest, 'L', false, true},     {word::kSmallest, 'L', false, true},
    {word::kLeast, 'L', false, true},      {word::kEarliest, 'L', false, true},
};

}  // namespace

size_t Reader::OutputItem(size_t i)
{
    if (size_t income = IncomeItem(i))
        return income;
    size_t k = SkipArticles(i);
    if ((Is(k, word::kCount) || Is(k, word::kNumber)) && (Is(k + 1, word::kOf) || !FieldAt(k + 1))) {
        size_t n = k + 1 + Is(k + 1, word::kOf) - i;
        calculations_.push_back({FirstField(), 'C', false, true});
        Use(i, n);
        return n;
    }
    const AggregateWord* aggregate = nullptr;
    size_t length = 1;
    for (const AggregateWord& a : kAggregateWords)
        if (Is(k, a.word) && (!a.questionOnly || question_))
            aggregate = &a;
    static constexpr AggregateWord kDeviation{word::kStandard, 'D', false, false};
    if (Is(k, word::kStandard) && Is(k + 1, word::kDeviation)) {
        aggregate = &kDeviation;
        length = 2;
    }
    if (aggregate) {
        size_t m = k + length;
        if (Is(m, word::kOf))
            ++m;
        m = SkipArticles(m);
        if (Is(m, word::kAll))
            m = SkipArticles(m + 1);
        // "the average number of visits": the number a field holds.
        if (Is(m, word::kNumber) && Is(m + 1, word::kOf) && FieldAt(m + 2) && IsNumericField(*FieldAt(m + 2)))
            m += 2;
        // "the total outstanding deposits": a state of the records before
        // the amounts added up.
        size_t state = m + Is(m, word::kNot);
        if (const Field* yesNo = FieldAt(state); yesNo && KindOf(*yesNo) == ValueKind::kYesNo && FieldAt(state + 1) &&
                                                 IsNumericField(*FieldAt(state + 1))) {
            AddState(*yesNo, state > m);
            Use(m, state + 1 - m);
            m = state + 1;
        }
        // "the total order amount"
        bool noun = IsNoun(m) && FieldAt(m + 1);
        if (noun) {
            guessed_ = guessed_ || GuessedNoun(m);
            ++m;
        }
        if (!FieldAt(m) && !AggregatedField(m) && !ResolveFieldWord(m))
            return 0;
        const Field& field = *FieldAt(m);
        ValueKind kind = KindOf(field);
        bool numeric = kind == ValueKind::kNumber || kind == ValueKind::kMoney || kind == ValueKind::kTime ||
                       (kind == ValueKind::kDate && (aggregate->code == 'G' || aggregate->code == 'L'));
        if (kind == ValueKind::kPicture || (!numeric && aggregate->code != 'C'))
            return 0;
        // "the total visit fees": a plural of the values summed is no guess.
        calculations_.push_back({&field, aggregate->code, aggregate->perGroupOnly, !aggregate->perGroupOnly});
        Use(i, m + 1 - i);
        m += RepeatedField(m);
        return m + 1 - i;
    }
    if (!FieldAt(k) && !ResolveFieldWord(k))
        return 0;
    const Field& field = *FieldAt(k);
    // "the volunteers": the records where a yes/no field holds, not a
    // column; "who owes": a verb of the field says what the records do.
    if ((KindOf(field) == ValueKind::kYesNo && units_[k].plural) || units_[k].verb)
        return 0;
    RequestColumn column{field.id, field.name, {}, {}};
    bool computed = Arithmetic(k + 1, column, field) > 0;
    column = {field.id, field.name, {}, {}};
    derived_ -= computed;
    if (!computed && (StartsPredicate(field, k + 1) || (KindOf(field) == ValueKind::kYesNo && IsNoun(k + 1))))
        return 0;
    size_t m = k + 1;
    if (IsAny(m, {word::kField, word::kColumn}))
        ++m;
    m += Arithmetic(m, column, field);
    m += Heading(m, column);
    guessed_ = guessed_ || units_[k].plural;
    columns_.push_back(std::move(column));
    Use(i, m - i);
    return m - i;
}

// A field as a field program names it.
std::string FieldReference(const Field& field)
{
    std::string reference = "[";
    for (char c : field.name) {
        reference.push_back(c);
        if (c == ']')
            reference.push_back(c);
    }
    return reference + "]";
}

size_t Reader::Arithmetic(size_t i, RequestColumn& column, const Field& field)
{
    // Only numbers and money are computed with; anything else is asked about.
    auto computable = [](const Field& f) {
        ValueKind kind = KindOf(f);
        return kind == ValueKind::kNumber || kind == ValueKind::kMoney;
    };
    if (!computable(field))
        return 0;
    std::string formula = FieldReference(field);
    size_t j = i;
    for (;;) {
        char op = 0;
        size_t k = j;
        if (IsAny(k, {word::kTimes, word::kStar}))
            op = '*', ++k;
        else if (IsAny(k, {word::kPlus, word::kPlusSign}))
            op = '+', ++k;
        else if (IsAny(k, {word::kMinus, word::kMinusSign}))
            op = '-', ++k;
        else if (Is(k, word::kSlash))
            op = '/', ++k;
        else if (IsAny(k, {word::kMultiply, word::kDivide}) && Is(k + 1, word::kBy))
            op = Is(k, word::kMultiply) ? '*' : '/', k += 2;
        if (!op)
            break;
        std::string operand;
        k = SkipArticles(k);
        if (IsKind(k, UnitKind::kNumber) && !units_[k].token.percent)
            operand = FormatDecimal(units_[k].token.number, -1, false, kPointStyle);
        else if (const Field* other = FieldAt(k); other && computable(*other))
            operand = FieldReference(*other);
        else
            break;
        formula += std::string(" ") + op + " " + operand;
        j = k + 1;
    }
    if (j == i)
        return 0;
    column.id = static_cast<FieldId>(-++derived_);
    column.display = formula;
    return j - i;
}

size_t Reader::Heading(size_t i, RequestColumn& column)
{
    if (!IsAny(i, {word::kCall, word::kNamed, word::kDubbed, word::kAs}))
        return 0;
    size_t j = i + 1;
    if (IsKind(j, UnitKind::kQuoted)) {
        column.heading = units_[j].text;
        return 2;
    }
    while (IsValueWord(j) || FieldAt(j))
        ++j;
    if (j == i + 1)
        return 0;
    column.heading = TextOf(i + 1, j - i - 1);
    return j - i;
}

bool Reader::ResolveFieldWord(size_t i)
{
    // "list jobs" beside Job Type and Job Date names the records.
    if (!IsUnknownWord(i) || NamedBy(i).empty() || FieldsQualified(i))
        return false;
    UnknownWords(i, 1);
    return FieldAt(i) != nullptr;
}

std::vector<const Field*> Reader::NamedBy(size_t i, bool* qualifier, bool headsOnly) const
{
    // The head noun of a field's name (its last word), or any word of a
    // yes/no field's name ("paid" of Paid Up), names the field; another
    // word ("member" of Member No) only qualifies the head.
    std::vector<const Field*> named, verbs;
    std::string singular = Singular(units_[i].upper);
    if (qualifier)
        *qualifier = false;
    for (size_t f = 0; f < visible_.size(); ++f) {
        const std::vector<std::string>& name = names_[f];
        for (size_t w = 0; w < name.size(); ++w) {
            if (!SameNameWord(name[w], units_[i].upper) && !SameNameWord(name[w], singular)) {
                // A form of the head's verb, where no name has the word
                // itself; or of an amount's, its noun ("quote" of Price Quoted).
                bool amount = IsNumericField(*visible_[f]) && name[w].ends_with("ED") && name[w].size() > 4 &&
                              units_[i].upper.size() > 3 && meanings_.SameVerb(name[w], units_[i].upper);
                if (w == HeadIndex(name) &&
                    (SameVerbAsName(name[w], i, KindOf(*visible_[f]) != ValueKind::kYesNo) || amount))
                    verbs.push_back(visible_[f]);
                continue;
            }
            // "guests" of Guest Count: what a count counts names it.
            if (w == HeadIndex(name) || KindOf(*visible_[f]) == ValueKind::kYesNo ||
                (w + 1 == HeadIndex(name) && Counts(f))) {
                named.push_back(visible_[f]);
                break;
            }
            if (qualifier)
                *qualifier = true;
            // Where the records are named, a qualifying word names them:
            // "show all members" beside Member No.
            if (!headsOnly && !NounPosition(i)) {
                named.push_back(visible_[f]);
                break;
            }
        }
    }
    return named.empty() ? verbs : named;
}

bool Reader::SameVerbAsName(const std::string& nameWord, size_t i, bool noun) const
{
    // "owes" of Owed, "I tune" of Last Tuned: the verb a name's word is a
    // form of; not a word of two letters, and a word that may be a noun
    // only after its subject ("the latest service" is no form of Serviced).
    if (nameWord.size() <= 3 || units_[i].upper.size() <= 2 || !meanings_.SameVerb(nameWord, units_[i].upper))
        return false;
    bool subject = i > 0 && (IsAny(i - 1, {word::kI, word::kWe, word::kYou, word::kWho, word::kThat, word::kWhich,
                                           word::kDo, word::kDid, word::kDoes, word::kThey, word::kHe, word::kShe}) ||
                             units_[i - 1].wordClass == WordClass::kFiller || units_[i - 1].wordClass == WordClass::kAuxiliary);
    // "the biggest quote" of Price Quoted: the thing a participle says
    // was done, where the field holds an amount or a date of it.
    bool thing = noun && nameWord.ends_with("ED") && !units_[i].upper.ends_with("ING") &&
                 !units_[i].upper.ends_with("ED") && !IsOwnNoun(i);
    return subject || thing || !meanings_.IsA(units_[i].text, PartOfSpeech::kNoun);
}

bool Reader::NounPosition(size_t i) const
{
    return IsNoun(i) && Leads(Before(i), true) && EndsNoun(i + 1);
}

}  // namespace parse

ParseOutcome ParseRequest(Session& session, const QueryGrammar& grammar, const std::vector<Reply>& replies,
                          const QueryContext& context, bool alphabetical)
{
    if (replies.empty())
        return {};
    parse::Reader reader(session, grammar, replies, context, alphabetical);
    return reader.Run();
}

}  // namespace eng
